#include "SkinButton.h"

#include "SkinButtonColours.h"
#include "WinApp.h"

#include <mmsystem.h>
#include <shellapi.h>

#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CSkinButton, CButton)

BEGIN_MESSAGE_MAP(CSkinButton, CButton)
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_KILLFOCUS()
    ON_WM_ACTIVATE()
    ON_WM_ENABLE()
    ON_WM_CANCELMODE()
    ON_WM_SETCURSOR()
    ON_WM_GETDLGCODE()
    ON_WM_SYSCOLORCHANGE()
    ON_MESSAGE(BM_SETSTYLE, OnSetStyle)
    ON_MESSAGE(BM_SETCHECK, OnSetCheck)
    ON_MESSAGE(BM_GETCHECK, OnGetCheck)
    ON_WM_CTLCOLOR_REFLECT()
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

namespace {

// The check-box types: only a button taken over from one of these toggles.
bool IsCheckBoxType(DWORD dwType)
{
    return dwType == BS_CHECKBOX || dwType == BS_AUTOCHECKBOX || dwType == BS_3STATE || dwType == BS_AUTO3STATE;
}

// An icon's size: twice its hot spot each way.
bool ReadIconSize(HICON hIcon, int& cx, int& cy)
{
    ICONINFO ii;
    if (!::GetIconInfo(hIcon, &ii))
        return false;
    cx = static_cast<int>(ii.xHotspot) * 2;
    cy = static_cast<int>(ii.yHotspot) * 2;
    if (ii.hbmColor)
        ::DeleteObject(ii.hbmColor);
    if (ii.hbmMask)
        ::DeleteObject(ii.hbmMask);
    return true;
}

// The icon's colour pixels, each that is not black turned to its grey
// level, over the icon's own mask. Null for a monochrome icon.
HICON MakeGreyIcon(HICON hIcon)
{
    ICONINFO ii;
    if (!::GetIconInfo(hIcon, &ii))
        return nullptr;
    HICON hGrey = nullptr;
    BITMAP bm;
    if (ii.hbmColor && ::GetObjectA(ii.hbmColor, sizeof bm, &bm) == sizeof bm) {
        const int cx = static_cast<int>(ii.xHotspot) * 2;
        const int cy = static_cast<int>(ii.yHotspot) * 2;
        HDC hScreen = ::GetDC(nullptr);
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = cx;
        bi.bmiHeader.biHeight = -cy;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        std::vector<RGBQUAD> pixels(static_cast<size_t>(cx) * static_cast<size_t>(cy));
        HBITMAP hBitmap = ::CreateBitmap(cx, cy, bm.bmPlanes, bm.bmBitsPixel, nullptr);
        if (hBitmap && ::GetDIBits(hScreen, ii.hbmColor, 0, static_cast<UINT>(cy), pixels.data(), &bi,
                                   DIB_RGB_COLORS) != 0) {
            for (RGBQUAD& p : pixels) {
                if (p.rgbRed == 0 && p.rgbGreen == 0 && p.rgbBlue == 0)
                    continue;
                const BYTE grey = SkinGreyLevel(p.rgbRed, p.rgbGreen, p.rgbBlue);
                p.rgbRed = p.rgbGreen = p.rgbBlue = grey;
            }
            ::SetDIBits(hScreen, hBitmap, 0, static_cast<UINT>(cy), pixels.data(), &bi, DIB_RGB_COLORS);
            ICONINFO grey = {TRUE, 0, 0, ii.hbmMask, hBitmap};
            hGrey = ::CreateIconIndirect(&grey);
        }
        if (hBitmap)
            ::DeleteObject(hBitmap);
        ::ReleaseDC(nullptr, hScreen);
    }
    if (ii.hbmColor)
        ::DeleteObject(ii.hbmColor);
    if (ii.hbmMask)
        ::DeleteObject(ii.hbmMask);
    return hGrey;
}

} // namespace

CSkinButton::CSkinButton() { ResetColours(); }

CSkinButton::~CSkinButton()
{
    DropBackground();
    FreeImages();
    if (m_hCursor)
        ::DestroyCursor(m_hCursor);
    if (m_hMenu)
        ::DestroyMenu(m_hMenu);
}

void CSkinButton::ResetColours()
{
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
    for (int i = 0; i < SKINBTN_COLOUR_COUNT; ++i)
        m_colours[i] = i % 2 == 0 ? face : text;
}

void CSkinButton::Repaint(BOOL bRepaint)
{
    if (bRepaint && m_hWnd)
        Invalidate();
}

void CSkinButton::FreeImages()
{
    for (StateIcon* p : {&m_hot, &m_normal}) {
        if (p->hIcon)
            ::DestroyIcon(p->hIcon);
        *p = StateIcon();
    }
    for (StateBitmap* p : {&m_hotBitmap, &m_normalBitmap}) {
        if (p->hBitmap)
            ::DeleteObject(p->hBitmap);
        if (p->hMask)
            ::DeleteObject(p->hMask);
        *p = StateBitmap();
    }
}

// --- Setters -----------------------------------------------------------------------------

int CSkinButton::LoadStateIcons(int nHotId, int nNormalId)
{
    HINSTANCE hInstance = AfxGetResourceHandle();
    auto load = [hInstance](int nId) -> HICON {
        if (nId <= 0)
            return nullptr;
        return static_cast<HICON>(::LoadImageA(hInstance, MAKEINTRESOURCEA(nId), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
    };
    HICON hHot = load(nHotId);
    HICON hNormal = nNormalId == SKINBTN_GREY_ICON ? reinterpret_cast<HICON>(static_cast<INT_PTR>(SKINBTN_GREY_ICON))
                                                   : load(nNormalId);
    const int nResult = SetStateIcons(hHot, hNormal);
    // An icon asked for that is not in the resources is a failure too.
    const bool bMissing = (nHotId > 0 && hHot == nullptr) || (nNormalId > 0 && hNormal == nullptr);
    return bMissing ? SKINBTN_BAD_ICON : nResult;
}

int CSkinButton::SetStateIcons(HICON hHot, HICON hNormal)
{
    FreeImages();
    const HICON hGreyMarker = reinterpret_cast<HICON>(static_cast<INT_PTR>(SKINBTN_GREY_ICON));
    int nResult = SKINBTN_OK;
    if (hHot != nullptr) {
        if (ReadIconSize(hHot, m_hot.cx, m_hot.cy))
            m_hot.hIcon = hHot;
        else
            nResult = SKINBTN_BAD_ICON;
    }
    // Icons given to the button are its own: one it does not keep goes.
    if (nResult != SKINBTN_OK && hNormal != nullptr && hNormal != hGreyMarker) {
        ::DestroyIcon(hNormal);
        hNormal = nullptr;
    }
    if (hNormal == hGreyMarker)
        hNormal = m_hot.hIcon ? MakeGreyIcon(m_hot.hIcon) : nullptr;
    if (hNormal != nullptr && nResult == SKINBTN_OK) {
        if (ReadIconSize(hNormal, m_normal.cx, m_normal.cy))
            m_normal.hIcon = hNormal;
        else
            nResult = SKINBTN_BAD_ICON;
    }
    Repaint(TRUE);
    return nResult;
}

int CSkinButton::SetStateColour(int nIndex, COLORREF crColour, BOOL bRepaint)
{
    if (nIndex < 0 || nIndex >= SKINBTN_COLOUR_COUNT)
        return SKINBTN_BAD_INDEX;
    m_colours[nIndex] = crColour;
    Repaint(bRepaint);
    return SKINBTN_OK;
}

int CSkinButton::ShiftStateColour(int nIndex, int nOffset, BOOL bRepaint)
{
    if (nIndex < 0 || nIndex >= SKINBTN_COLOUR_COUNT)
        return SKINBTN_BAD_INDEX;
    if (!SkinShiftColour(m_colours[nIndex], nOffset))
        return SKINBTN_BAD_OFFSET;
    Repaint(bRepaint);
    return SKINBTN_OK;
}

COLORREF CSkinButton::GetStateColour(int nIndex) const
{
    return nIndex >= 0 && nIndex < SKINBTN_COLOUR_COUNT ? m_colours[nIndex] : 0;
}

void CSkinButton::SetHoverTip(LPCTSTR pszText, BOOL bActivate)
{
    if (pszText == nullptr || m_hWnd == nullptr)
        return;
    if (m_toolTip.GetSafeHwnd() == nullptr) {
        m_toolTip.Create(this);
        m_toolTip.Activate(FALSE);
        m_toolTip.SetMaxTipWidth(400);
    }
    if (m_toolTip.GetToolCount() == 0) {
        CRect rc;
        GetClientRect(&rc);
        m_toolTip.AddTool(this, pszText, &rc, 1);
    }
    m_toolTip.UpdateTipText(pszText, this, 1);
    m_toolTip.Activate(bActivate);
}

int CSkinButton::SetPressStyle(int nStyle, BOOL bRepaint)
{
    if (nStyle == 0)
        m_ptPressOffset = CPoint(1, 1);
    else if (nStyle == 1)
        m_ptPressOffset = CPoint(0, 2);
    else
        return SKINBTN_BAD_STYLE;
    Repaint(bRepaint);
    return SKINBTN_OK;
}

void CSkinButton::SetUrl(LPCTSTR pszUrl)
{
    std::memset(m_szUrl, 0, sizeof m_szUrl);
    if (pszUrl != nullptr)
        std::strncpy(m_szUrl, pszUrl, sizeof m_szUrl - 1);
}

// --- Taking over and messages ------------------------------------------------------------

void CSkinButton::PreSubclassWindow()
{
    DWORD dwType = GetStyle() & 0x1F;
    m_nButtonType = static_cast<int>(dwType);
    m_bToggle = IsCheckBoxType(dwType & BS_TYPEMASK);
    if ((dwType & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
        m_bDefault = TRUE;
        m_nButtonType = BS_PUSHBUTTON;
    }
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW, SWP_FRAMECHANGED);
    CButton::PreSubclassWindow();
}

BOOL CSkinButton::PreTranslateMessage(MSG* pMsg)
{
    if (m_toolTip.GetSafeHwnd() == nullptr && m_hWnd != nullptr) {
        m_toolTip.Create(this);
        m_toolTip.Activate(FALSE);
        m_toolTip.SetMaxTipWidth(400);
    }
    if (m_toolTip.GetSafeHwnd())
        m_toolTip.RelayEvent(pMsg);
    // A double click is two presses.
    if (pMsg->message == WM_LBUTTONDBLCLK)
        pMsg->message = WM_LBUTTONDOWN;
    return CButton::PreTranslateMessage(pMsg);
}

void CSkinButton::OnMouseMove(UINT nFlags, CPoint point)
{
    CButton::OnMouseMove(nFlags, point);
    if (((nFlags & MK_LBUTTON) && !m_bHovering) || !m_bFlat)
        return;
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    if (::WindowFromPoint(ptScreen) == m_hWnd && (m_bTrackInactive || ::GetActiveWindow() != nullptr)) {
        if (!m_bHovering) {
            m_bHovering = TRUE;
            Invalidate();
            PlayStateSound(m_hoverSound, SND_NOSTOP);
            TRACKMOUSEEVENT tme = {sizeof tme, TME_LEAVE, m_hWnd, 0};
            ::TrackMouseEvent(&tme);
        }
    } else {
        CancelHover();
    }
}

void CSkinButton::CancelHover()
{
    if (m_bFlat && m_bHovering) {
        m_bHovering = FALSE;
        Invalidate();
    }
}

LRESULT CSkinButton::OnMouseLeave(WPARAM, LPARAM)
{
    CancelHover();
    return 0;
}

void CSkinButton::OnKillFocus(CWnd* pNewWnd)
{
    CButton::OnKillFocus(pNewWnd);
    CancelHover();
}

void CSkinButton::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CButton::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_INACTIVE)
        CancelHover();
}

void CSkinButton::OnEnable(BOOL bEnable)
{
    CButton::OnEnable(bEnable);
    if (bEnable)
        return;
    // A disabled button gives its focus on; focus elsewhere stays there.
    // Disabling has already taken the focus away when the button had it.
    CWnd* pParent = GetParent();
    const HWND hFocus = ::GetFocus();
    if (pParent != nullptr && (hFocus == nullptr || hFocus == m_hWnd)) {
        CWnd* pNext = pParent->GetNextDlgTabItem(this);
        if (pNext != nullptr && pNext->m_hWnd != m_hWnd)
            pNext->SetFocus();
        else
            pParent->SetFocus();
    }
    CancelHover();
}

void CSkinButton::OnCancelMode()
{
    CButton::OnCancelMode();
    CancelHover();
}

BOOL CSkinButton::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_hCursor != nullptr) {
        ::SetCursor(m_hCursor);
        return TRUE;
    }
    return CButton::OnSetCursor(pWnd, nHitTest, message);
}

UINT CSkinButton::OnGetDlgCode()
{
    UINT nCode = CButton::OnGetDlgCode();
    nCode &= ~static_cast<UINT>(DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
    return nCode | (m_bDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

void CSkinButton::OnSysColorChange()
{
    CButton::OnSysColorChange();
    DropBackground();
    ResetColours();
    Repaint(TRUE);
}

LRESULT CSkinButton::OnSetStyle(WPARAM wParam, LPARAM lParam)
{
    const DWORD dwType = static_cast<DWORD>(wParam) & BS_TYPEMASK;
    if (dwType == BS_PUSHBUTTON)
        m_bDefault = FALSE;
    else if (dwType == BS_DEFPUSHBUTTON)
        m_bDefault = TRUE;
    return DefWindowProc(BM_SETSTYLE, (wParam & ~static_cast<WPARAM>(BS_TYPEMASK)) | BS_OWNERDRAW, lParam);
}

LRESULT CSkinButton::OnSetCheck(WPARAM wParam, LPARAM)
{
    if (m_bToggle) {
        m_nChecked = wParam == BST_CHECKED || wParam == BST_INDETERMINATE ? 1 : 0;
        Invalidate();
    }
    return 0;
}

LRESULT CSkinButton::OnGetCheck(WPARAM, LPARAM) { return m_nChecked; }

HBRUSH CSkinButton::CtlColor(CDC*, UINT) { return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)); }

BOOL CSkinButton::OnClicked()
{
    SetFocus();
    PlayStateSound(m_clickSound, 0);
    if (m_bToggle) {
        m_nChecked = m_nChecked ? 0 : 1;
        Invalidate();
    } else if (m_hMenu != nullptr) {
        m_bMenuShown = TRUE;
        Invalidate();
        UpdateWindow();
        HMENU hSub = ::GetSubMenu(m_hMenu, 0);
        if (m_hMenuCallback != nullptr)
            ::SendMessageA(m_hMenuCallback, m_nMenuCallbackMessage, reinterpret_cast<WPARAM>(hSub),
                           m_lMenuCallbackParam);
        CRect rc;
        GetWindowRect(&rc);
        const UINT nCommand = static_cast<UINT>(::TrackPopupMenuEx(
            hSub, TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, rc.left, rc.bottom,
            m_hMenuOwner ? m_hMenuOwner : m_hWnd, nullptr));
        m_bMenuShown = FALSE;
        Invalidate();
        if (nCommand != 0 && m_hMenuOwner != nullptr)
            ::PostMessageA(m_hMenuOwner, WM_COMMAND, MAKEWPARAM(nCommand, 0), 0);
    } else if (m_szUrl[0] != '\0') {
        SHELLEXECUTEINFOA sei = {};
        sei.cbSize = sizeof sei;
        sei.fMask = SEE_MASK_FLAG_NO_UI;
        sei.lpVerb = "open";
        sei.lpFile = m_szUrl;
        sei.nShow = SW_SHOWMAXIMIZED;
        ::ShellExecuteExA(&sei);
    }
    // The parent gets BN_CLICKED too.
    return FALSE;
}

void CSkinButton::PlayStateSound(const StateSound& sound, DWORD dwExtraFlags)
{
    if (sound.pSound != nullptr)
        ::PlaySoundA(sound.pSound, sound.hModule, sound.dwFlags | dwExtraFlags);
    else if (sound.szName[0] != '\0')
        ::PlaySoundA(sound.szName, sound.hModule, sound.dwFlags | dwExtraFlags);
}

// --- Drawing -----------------------------------------------------------------------------

void CSkinButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const UINT nState = lpDrawItemStruct->itemState;
    if (m_bToggle)
        m_bPressed = (nState & ODS_SELECTED) || m_nChecked;
    else
        m_bPressed = (nState & ODS_SELECTED) || m_bMenuShown;
    m_bFocused = (nState & ODS_FOCUS) != 0;
    m_bDisabled = (nState & ODS_DISABLED) != 0;

    CRect rc(lpDrawItemStruct->rcItem);
    pDC->SetBkMode(TRANSPARENT);
    if (!m_bFlat && (m_bFocused || m_bDefault)) {
        CBrush black;
        black.CreateSolidBrush(RGB(0, 0, 0));
        pDC->FrameRect(&rc, &black);
        rc.DeflateRect(1, 1);
    }

    if (m_bParentBackground)
        DrawParentBackground(pDC, rc);
    else
        OnDrawBackground(pDC, &rc);

    if (!m_bPressed) {
        if (!m_bFlat) {
            auto line = [pDC](int nColour, int x0, int y0, int x1, int y1, int x2, int y2) {
                CPen pen;
                pen.CreatePen(PS_SOLID, 1, ::GetSysColor(nColour));
                CPen* pOld = pDC->SelectObject(&pen);
                pDC->MoveTo(x0, y0);
                pDC->LineTo(x1, y1);
                pDC->LineTo(x2, y2);
                pDC->SelectObject(pOld);
            };
            line(COLOR_BTNHIGHLIGHT, rc.left, rc.bottom - 1, rc.left, rc.top, rc.right, rc.top);
            line(COLOR_3DLIGHT, rc.left + 1, rc.bottom - 2, rc.left + 1, rc.top + 1, rc.right - 1, rc.top + 1);
            line(COLOR_3DDKSHADOW, rc.left, rc.bottom - 1, rc.right - 1, rc.bottom - 1, rc.right - 1, rc.top - 1);
            line(COLOR_BTNSHADOW, rc.left + 1, rc.bottom - 2, rc.right - 2, rc.bottom - 2, rc.right - 2, rc.top);
        } else if (m_bHovering && m_bFlatBorder) {
            OnDrawBorder(pDC, &rc);
        }
    } else if (!m_bFlat) {
        CBrush shadow;
        shadow.CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW));
        pDC->FrameRect(&rc, &shadow);
    } else if (m_bFlatBorder) {
        OnDrawBorder(pDC, &rc);
    }

    CString strCaption;
    GetWindowText(strCaption);
    const BOOL bHasCaption = !strCaption.IsEmpty();
    CRect rcCaption(lpDrawItemStruct->rcItem);
    if (m_hot.hIcon != nullptr)
        DrawStateIcon(pDC, bHasCaption, &lpDrawItemStruct->rcItem, &rcCaption, m_bPressed, m_bDisabled);
    if (m_hotBitmap.hBitmap != nullptr) {
        pDC->SetBkColor(RGB(255, 255, 255));
        DrawStateBitmap(pDC, bHasCaption, &lpDrawItemStruct->rcItem, &rcCaption, m_bPressed, m_bDisabled);
    }
    if (bHasCaption)
        DrawCaption(pDC, strCaption, &lpDrawItemStruct->rcItem, &rcCaption, m_bPressed, m_bDisabled);

    if (m_bFocused && (!m_bFlat || m_bFlatFocus)) {
        CRect rcFocus = rc;
        rcFocus.DeflateRect(3, 3);
        pDC->DrawFocusRect(&rcFocus);
    }
}

int CSkinButton::OnDrawBackground(CDC* pDC, CRect* pRect)
{
    COLORREF cr = m_colours[SKINBTN_NORMAL_BACK];
    if (m_bHovering || m_bPressed)
        cr = m_colours[SKINBTN_HOT_BACK];
    else if (m_bFocused)
        cr = m_colours[SKINBTN_FOCUS_BACK];
    pDC->FillSolidRect(pRect, cr);
    return 0;
}

int CSkinButton::OnDrawBorder(CDC*, CRect*) { return 0; }

BOOL CSkinButton::UseHotImage(BOOL bPressed) const
{
    return m_bToggle ? bPressed : (bPressed || m_bHovering);
}

CRect CSkinButton::PlaceImage(BOOL bHasCaption, const RECT* rcItem, CRect* rcCaption, BOOL bPressed, int cx,
                              int cy) const
{
    const CRect item(*rcItem);
    CRect rcImage(item.left, item.top + (item.Height() - cy) / 2, 0, 0);
    switch (m_nImageAlign) {
    case 1:
        rcImage.left = item.left + (item.Width() - cx) / 2;
        if (bHasCaption) {
            rcImage.top = item.top + m_nMarginY;
            rcCaption->top += cy;
        }
        break;
    case 2: {
        CRect client;
        GetClientRect(&client);
        rcImage.left = client.right - m_nMarginX - cx;
        break;
    }
    default:
        if (bHasCaption) {
            rcImage.left = item.left + m_nMarginX;
            rcCaption->left += m_nMarginX + cx;
        } else {
            rcImage.left = item.left + (item.Width() - cx) / 2;
        }
        break;
    }
    rcImage.right = rcImage.left + cx;
    rcImage.bottom = rcImage.top + cy;
    if (bPressed && !m_bToggle)
        rcImage.OffsetRect(m_ptPressOffset.x, m_ptPressOffset.y);
    return rcImage;
}

void CSkinButton::DrawStateIcon(CDC* pDC, BOOL bHasCaption, RECT* rcItem, CRect* rcCaption, BOOL bPressed,
                                BOOL bDisabled)
{
    const StateIcon& icon = UseHotImage(bPressed) || m_normal.hIcon == nullptr ? m_hot : m_normal;
    const CRect rcImage = PlaceImage(bHasCaption, rcItem, rcCaption, bPressed, icon.cx, icon.cy);
    pDC->DrawState(rcImage.TopLeft(), CSize(icon.cx, icon.cy), icon.hIcon, bDisabled ? DSS_DISABLED : DSS_NORMAL);
}

void CSkinButton::DrawStateBitmap(CDC* pDC, BOOL bHasCaption, RECT* rcItem, CRect* rcCaption, BOOL bPressed,
                                  BOOL bDisabled)
{
    const StateBitmap& bm = UseHotImage(bPressed) || m_normalBitmap.hBitmap == nullptr ? m_hotBitmap
                                                                                       : m_normalBitmap;
    const CRect rcImage = PlaceImage(bHasCaption, rcItem, rcCaption, bPressed, bm.cx, bm.cy);
    HDC hDC = pDC->GetSafeHdc();
    HDC hImage = ::CreateCompatibleDC(hDC);
    HDC hWork = ::CreateCompatibleDC(hDC);
    HBITMAP hComposed = ::CreateCompatibleBitmap(hDC, bm.cx, bm.cy);
    HGDIOBJ hOldImage = ::SelectObject(hImage, bm.hMask ? bm.hMask : bm.hBitmap);
    HGDIOBJ hOldWork = ::SelectObject(hWork, hComposed);
    const bool bGrey = bDisabled && m_bGreyDisabledBitmaps;
    // The image over what lies beneath it (white for the disabled look):
    // the mask ANDed, the image ORed.
    if (bGrey)
        ::PatBlt(hWork, 0, 0, bm.cx, bm.cy, WHITENESS);
    else
        ::BitBlt(hWork, 0, 0, bm.cx, bm.cy, hDC, rcImage.left, rcImage.top, SRCCOPY);
    if (bm.hMask)
        ::BitBlt(hWork, 0, 0, bm.cx, bm.cy, hImage, 0, 0, SRCAND);
    ::SelectObject(hImage, bm.hBitmap);
    ::BitBlt(hWork, 0, 0, bm.cx, bm.cy, hImage, 0, 0, bm.hMask ? SRCPAINT : SRCCOPY);
    ::SelectObject(hWork, hOldWork);
    ::SelectObject(hImage, hOldImage);
    if (bGrey) {
        pDC->DrawState(rcImage.TopLeft(), CSize(bm.cx, bm.cy), hComposed, DSS_DISABLED);
    } else {
        ::SelectObject(hWork, hComposed);
        ::BitBlt(hDC, rcImage.left, rcImage.top, bm.cx, bm.cy, hWork, 0, 0, SRCCOPY);
        ::SelectObject(hWork, hOldWork);
    }
    ::DeleteObject(hComposed);
    ::DeleteDC(hWork);
    ::DeleteDC(hImage);
}

void CSkinButton::DrawCaption(CDC* pDC, LPCTSTR pszCaption, RECT*, CRect* rcCaption, BOOL bPressed,
                              BOOL bDisabled)
{
    if (bPressed && !m_bToggle)
        rcCaption->OffsetRect(m_ptPressOffset.x, m_ptPressOffset.y);
    CRect rcText = *rcCaption;
    pDC->DrawText(pszCaption, -1, &rcText, DT_WORDBREAK | DT_CENTER | DT_CALCRECT);
    rcText.OffsetRect((rcCaption->Width() - rcText.Width()) / 2, (rcCaption->Height() - rcText.Height()) / 2);
    pDC->SetBkMode(TRANSPARENT);
    if (bDisabled) {
        rcText.OffsetRect(1, 1);
        pDC->SetTextColor(::GetSysColor(COLOR_BTNHIGHLIGHT));
        pDC->DrawText(pszCaption, -1, &rcText, DT_WORDBREAK | DT_CENTER);
        rcText.OffsetRect(-1, -1);
        pDC->SetTextColor(::GetSysColor(COLOR_BTNSHADOW));
        pDC->DrawText(pszCaption, -1, &rcText, DT_WORDBREAK | DT_CENTER);
        return;
    }
    COLORREF cr = m_colours[SKINBTN_NORMAL_TEXT];
    if (m_bHovering || m_bPressed)
        cr = m_colours[SKINBTN_HOT_TEXT];
    else if (m_bFocused)
        cr = m_colours[SKINBTN_FOCUS_TEXT];
    pDC->SetTextColor(cr);
    pDC->DrawText(pszCaption, -1, &rcText, DT_WORDBREAK | DT_CENTER);
}

void CSkinButton::DrawParentBackground(CDC* pDC, const CRect& rect)
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return;
    if (m_dcBackground.GetSafeHdc() == nullptr) {
        CRect rcWindow;
        GetWindowRect(&rcWindow);
        pParent->ScreenToClient(&rcWindow);
        CClientDC parentDC(pParent);
        m_dcBackground.CreateCompatibleDC(&parentDC);
        m_bmpBackground.CreateCompatibleBitmap(&parentDC, rect.Width(), rect.Height());
        m_hOldBackground = ::SelectObject(m_dcBackground.GetSafeHdc(), m_bmpBackground.GetSafeHandle());
        m_dcBackground.BitBlt(0, 0, rect.Width(), rect.Height(), &parentDC, rcWindow.left, rcWindow.top, SRCCOPY);
    }
    pDC->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &m_dcBackground, 0, 0, SRCCOPY);
}

void CSkinButton::DropBackground()
{
    if (m_dcBackground.GetSafeHdc() == nullptr)
        return;
    ::SelectObject(m_dcBackground.GetSafeHdc(), m_hOldBackground);
    m_hOldBackground = nullptr;
    m_dcBackground.DeleteDC();
    m_bmpBackground.DeleteObject();
}
