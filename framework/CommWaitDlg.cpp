/*
 * Runs a wait window with a status text, an animated bar and a backdrop taken from the skin. A
 * skin path travels as a heap buffer: SendCommWaitSkin registers it and sends the message,
 * OnSkinCommand claims and frees it, and LoadSkinValues reads the ini and recolours the bar. The
 * first load in OnInitDialog takes the same route as later skin changes. ShowWait and HideWait
 * only show and hide the window, so the skin and the controls last until it is destroyed.
 */
#include "CommWaitDlg.h"

#include "AfxPath.h"
#include "CommonHelpers.h"
#include "Dc.h"
#include "GameApp.h"
#include "HallLink.h"
#include "Util.h"
#include "ZflHandover.h"
#include "ZflLog.h"
#include "ZflSystem.h"
#include "dialogs/CommWaitDlg_rc.h"

#include <cstring>

namespace {
const UINT_PTR kHideTimer = 100;
const UINT kColourPeriodMs = 200;
// A COLORREF keeps red in its low byte, so this equals "46 70 26" in the ini, and the next one
// "115 148 66".
const COLORREF kDefaultBarPeak = 0x1A462E;
const COLORREF kDefaultBarFar = 0x429473;
// The sender allocates this size and the receiver writes to its last byte, so both must use the
// same constant.
const size_t kSkinPathSize = 260;

char* HeapSkinPath(LPCTSTR pszSkinIni)
{
    // The parentheses zero the buffer. At most 259 characters are copied, so the last byte stays
    // zero, and a null path gives an empty string.
    char* pPath = new char[kSkinPathSize]();
    if (pszSkinIni)
        std::strncpy(pPath, pszSkinIni, kSkinPathSize - 1);
    return pPath;
}
} // namespace

BOOL SendCommWaitSkin(HWND hWaitDlg, LPCTSTR pszSkinIni)
{
    if (hWaitDlg == nullptr || !::IsWindow(hWaitDlg))
        return FALSE;
    char* pPath = HeapSkinPath(pszSkinIni);
    // The pointer must be registered before the message goes out, because the handler drops one
    // that it cannot claim.
    ZflHandoverGive(HandoverKind::SkinPath, pPath);
    ::SendMessageA(hWaitDlg, WM_GAME_SKIN_COMMAND, reinterpret_cast<WPARAM>(pPath), 0);
    // Not taken (the dialog went meanwhile): still ours.
    if (ZflHandoverTake(HandoverKind::SkinPath, pPath))
        delete[] pPath;
    // TRUE says that there was a window to send to, not that the skin was taken.
    return TRUE;
}

BEGIN_MESSAGE_MAP(CCommWaitDlg, CDialog)
    ON_MESSAGE(WM_GAME_SKIN_COMMAND, OnSkinCommand)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
    ON_WM_COPYDATA()
END_MESSAGE_MAP()

CCommWaitDlg::CCommWaitDlg() = default;

CCommWaitDlg::~CCommWaitDlg()
{
    // OnDestroy clears the handle after deleting the bitmap, so this frees only one that is still
    // held.
    if (m_hBackground)
        ::DeleteObject(m_hBackground);
}

BOOL CCommWaitDlg::Create(CWnd* pParent)
{
    return CDialog::Create(IDD_COMM_WAIT, pParent);
}

BOOL CCommWaitDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bar.SubclassDlgItem(IDC_WAIT_BAR, this);
    m_bar.StartColourCycle(kColourPeriodMs);
    CGameApp* pApp = GetGameApp();
    // The window belongs to this thread, so the message is handled before the call returns and the
    // skin is in place when the dialog is first shown. An empty path gives the default colours.
    SendCommWaitSkin(m_hWnd, pApp ? (LPCTSTR)pApp->GetSkinPath() : "");
    return TRUE;
}

LRESULT CCommWaitDlg::OnSkinCommand(WPARAM wParam, LPARAM)
{
    char* pPath = reinterpret_cast<char*>(wParam);
    // The pointer is claimed before it is read, since wParam alone proves nothing about it. A
    // successful claim moves ownership here, so the sender's own claim then fails and the buffer
    // is deleted once.
    if (!ZflHandoverTake(HandoverKind::SkinPath, pPath)) {
        ZflLogWrite("wait dialog: dropped a skin command this process did not hand over (%#lx)",
                    static_cast<unsigned long>(wParam));
        return 0;
    }
    pPath[kSkinPathSize - 1] = '\0';
    m_strSkinIni = pPath;
    delete[] pPath;
    LoadSkinValues();
    Invalidate();
    return 0;
}

void CCommWaitDlg::LoadSkinValues()
{
    // The old bitmap goes first, because the new skin may name none and the window must then fall
    // back to the plain background.
    if (m_hBackground) {
        ::DeleteObject(m_hBackground);
        m_hBackground = nullptr;
    }
    // Setting the defaults before the ini is read covers the case of an empty path.
    m_crPeak = kDefaultBarPeak;
    m_crFar = kDefaultBarFar;
    if (!m_strSkinIni.IsEmpty()) {
        char name[258] = {};
        ZflGetProfileString("BitmapResource", "CommDlgBK", "", name, sizeof name, m_strSkinIni);
        CString folder, path;
        SplitPathParts(m_strSkinIni, PATH_PART_DRIVE | PATH_PART_DIR, folder);
        if (name[0] && !AfxJoinContainedPath(folder, name, path))
            ZflLogWrite("wait dialog: CommDlgBK \"%s\" is outside the skin's folder: not loaded", name);
        if (!path.IsEmpty())
            m_hBackground = static_cast<HBITMAP>(
                ::LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
        char colour[64] = {};
        ZflGetProfileString("CommColors", "WaitBarfg", "", colour, sizeof colour, m_strSkinIni);
        m_crPeak = ParseRgb(colour, kDefaultBarPeak);
        ZflGetProfileString("CommColors", "WaitBarbg", "", colour, sizeof colour, m_strSkinIni);
        m_crFar = ParseRgb(colour, kDefaultBarFar);
    }
    if (m_bar.GetSafeHwnd())
        m_bar.SetRampColours(m_crPeak, m_crFar);
}

void CCommWaitDlg::PaintBackground(HDC hDC)
{
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    if (m_hBackground) {
        BITMAP bm = {};
        ::GetObjectA(m_hBackground, sizeof bm, &bm);
        HDC hMem = ::CreateCompatibleDC(hDC);
        // The previous object is selected back before the memory DC is deleted, since a bitmap
        // cannot be deleted while it is selected in a DC.
        HGDIOBJ hOld = ::SelectObject(hMem, m_hBackground);
        ::SetStretchBltMode(hDC, COLORONCOLOR);
        ::StretchBlt(hDC, 0, 0, rc.right, rc.bottom, hMem, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
        ::SelectObject(hMem, hOld);
        ::DeleteDC(hMem);
    } else {
        ::FillRect(hDC, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
    }
}

BOOL CCommWaitDlg::OnEraseBkgnd(CDC* pDC)
{
    if (!m_hBackground)
        return static_cast<BOOL>(Default());
    PaintBackground(pDC->GetSafeHdc());
    return TRUE;
}

void CCommWaitDlg::OnPaint()
{
    CPaintDC dc(this);
    PaintBackground(dc.GetSafeHdc());
    // The bands come last because the background fills the whole client area, the bar's place
    // included.
    if (m_bar.GetSafeHwnd())
        m_bar.DrawBands();
}

void CCommWaitDlg::OnShowWindow(BOOL bShow, UINT nStatus)
{
    Default();
    if (!m_bar.GetSafeHwnd())
        return;
    // The colour cycle runs only while the window is shown.
    if (bShow)
        m_bar.StartColourCycle(kColourPeriodMs);
    else
        m_bar.StopColourCycle();
}

void CCommWaitDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kHideTimer && m_nHideTimer) {
        // A Windows timer repeats until it is killed, so it is stopped here to hide the window
        // once.
        KillTimer(kHideTimer);
        m_nHideTimer = 0;
        ShowWindow(SW_HIDE);
    }
    Default();
}

HBRUSH CCommWaitDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // Static controls paint no background of their own, so the backdrop shows through behind the
    // text. The stock brush needs no deleting.
    if (nCtlColor == CTLCOLOR_STATIC) {
        ::SetBkMode(pDC->GetSafeHdc(), TRANSPARENT);
        return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    }
    return reinterpret_cast<HBRUSH>(Default());
}

void CCommWaitDlg::OnDestroy()
{
    if (m_hBackground) {
        ::DeleteObject(m_hBackground);
        m_hBackground = nullptr;
    }
    if (m_nHideTimer) {
        KillTimer(kHideTimer);
        m_nHideTimer = 0;
    }
    if (m_bar.GetSafeHwnd())
        m_bar.StopColourCycle();
    Default();
}

BOOL CCommWaitDlg::OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCds)
{
    // WM_COPYDATA's wParam names the sender; the application checks it.
    if (pCds && pCds->dwData == WM_GAME_CD_SIGN_ANSWER) {
        if (CGameApp* pApp = GetGameApp())
            pApp->OnHallSignAnswer(pWnd ? pWnd->GetSafeHwnd() : nullptr, pCds);
    }
    return static_cast<BOOL>(Default());
}

void CCommWaitDlg::ShowWait(LPCTSTR pszText, int nSeconds)
{
    Invalidate();
    SetDlgItemText(IDC_WAIT_TEXT, pszText);
    // On top, but never the active window: activation moving off this
    // thread's window at a hide would wait for the user-interface thread,
    // which may itself be waiting for this one.
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (nSeconds > 0)
        m_nHideTimer = SetTimer(kHideTimer, static_cast<UINT>(nSeconds) * 1000u);
}

void CCommWaitDlg::HideWait()
{
    ShowWindow(SW_HIDE);
}

CString CCommWaitDlg::GetStatusText() const
{
    CString s;
    GetDlgItemText(IDC_WAIT_TEXT, s);
    return s;
}
