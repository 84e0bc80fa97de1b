/*
 * Gives the props' pop-ups their shared window behaviour, and helpers for fonts, skin colour,
 * pictures and web pages. A derived class registers its link controls and implements PaintPopup;
 * the base creates and places the window, then calls PaintPopup for each paint on a buffer already
 * filled with the key colour. The list of link IDs drives both the colouring and the cursor of
 * those controls.
 */
#include "PropsPopupDlg.h"

#include "Dc.h"
#include "LayeredAttributes.h"
#include "TeskApp.h"
#include "Util.h"
#include "kvSkin.h"

#include <algorithm>

// The negative height asks for a character height of nPixels rather than a cell height that
// includes internal leading.
void CreatePropsFont(CFont& font, int nPixels, int nWeight, BOOL bUnderline, LPCTSTR pszFace)
{
    // GB2312: with the ANSI character set Wine draws the Chinese text as boxes.
    font.CreateFont(-nPixels, 0, 0, 0, nWeight, 0, bUnderline ? 1 : 0, 0, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, pszFace);
}

COLORREF GetSkinTableColor()
{
    const COLORREF crDefault = RGB(0, 64, 0);
    CTeskApp* pApp = GetTeskApp();
    // Without an application or a skin manager the dark green default is used, so callers get a
    // colour even before a skin exists.
    CGameSkin* pSkin = pApp ? pApp->GetSkinManager() : nullptr;
    return pSkin ? pSkin->GetColor("CommColors", "TableColor", crDefault) : crDefault;
}

void LoadSkin1Image(CDibImage& image, LPCTSTR pszName)
{
    CString strFolder;
    GetModuleDir(strFolder);
    // No separator is added here, so the folder from GetModuleDir has to end in a backslash.
    image.Load(strFolder + "skins\\skin1\\" + pszName);
}

void OpenPropsPage(PropsPage page)
{
    CTeskApp* pApp = GetTeskApp();
    if (pApp == nullptr)
        return;
    const CString url = PropsPageUrl(page, pApp->GetAppIniPath());
    if (pApp->IsNoHallMode())
        pApp->OpenUrlInBrowser(url, FALSE);
    else
        pApp->AskHallOpenUrl(url, 1);
}

BEGIN_MESSAGE_MAP(CPropsPopupDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_NCHITTEST()
    ON_WM_CTLCOLOR()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CPropsPopupDlg::CPropsPopupDlg(UINT nIDTemplate, int nRightOffset, int nBottomOffset, int cx, int cy,
                               int nDragStrip)
    : CDialog(nIDTemplate), m_nRightOffset(nRightOffset), m_nBottomOffset(nBottomOffset), m_size(cx, cy),
      m_nDragStrip(nDragStrip)
{
    CreatePropsFont(m_linkFont, 13, FW_NORMAL, TRUE);
}

BOOL CPropsPopupDlg::CreatePopup(CWnd* pParent)
{
    if (HasWindow())
        return TRUE;
    return Create(m_lpszTemplateName, pParent);
}

CTeskApp* CPropsPopupDlg::App() const
{
    return GetTeskApp();
}

CRect CPropsPopupDlg::MainRect()
{
    CRect rc;
    CWnd* pMain = AfxGetMainWnd();
    if (pMain != nullptr && pMain->GetSafeHwnd() != nullptr)
        pMain->GetWindowRect(&rc);
    else
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rc, 0);
    return rc;
}

CRect CPropsPopupDlg::GetPopupRect() const
{
    const CRect main = MainRect();
    // The offsets run from the main window's bottom-right corner to the pop-up's top-left one.
    // With that corner at (1000, 700), offsets 300 and 200 and a size of 290 x 180, the pop-up
    // spans (700, 500) to (990, 680).
    const int x = main.right - m_nRightOffset;
    const int y = main.bottom - m_nBottomOffset;
    return CRect(x, y, x + m_size.cx, y + m_size.cy);
}

BOOL CPropsPopupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    skinppSetDialogEraseBkgnd(m_hWnd, TRUE);
    ModifyStyleEx(0, WS_EX_LAYERED);
    SetLayeredAttributes(m_hWnd, PROPS_KEY_COLOR, 0, LWA_COLORKEY);
    // The place is worked out once here, from where the main window stands when the pop-up is
    // created.
    MoveWindow(GetPopupRect(), FALSE);
    return TRUE;
}

void CPropsPopupDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CMemoryDC mem(&dc, &rc);
    // Pixels that PaintPopup leaves untouched keep the key colour and so stay transparent on
    // screen.
    mem.FillSolidRect(&rc, PROPS_KEY_COLOR);
    mem.SetBkMode(TRANSPARENT);
    PaintPopup(mem, rc);
}

BOOL CPropsPopupDlg::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CPropsPopupDlg::OnNcHitTest(CPoint point)
{
    const LRESULT hit = CDialog::OnNcHitTest(point);
    CPoint client = point;
    ScreenToClient(&client);
    // Reporting the strip as a caption lets Windows move the pop-up itself. Only client hits are
    // changed, and a strip height of 0 turns dragging off.
    if (hit == HTCLIENT && client.y >= 0 && client.y < m_nDragStrip)
        return HTCAPTION;
    return hit;
}

BOOL CPropsPopupDlg::IsLink(int nId) const
{
    return std::find(m_links.begin(), m_links.end(), nId) != m_links.end();
}

HBRUSH CPropsPopupDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor == CTLCOLOR_STATIC && pWnd != nullptr && IsLink(pWnd->GetDlgCtrlID())) {
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(RGB(0, 0, 255));
        pDC->SelectObject(&m_linkFont);
        // The null brush keeps the control from filling its background, so what the pop-up painted
        // stays visible behind the text. It is a stock object and needs no deletion.
        return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

BOOL CPropsPopupDlg::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (pWnd != nullptr && IsLink(pWnd->GetDlgCtrlID())) {
        ::SetCursor(::LoadCursorA(nullptr, IDC_HAND));
        // The parent is asked before the child control sets its own cursor; TRUE ends the
        // processing, so the hand stays.
        return TRUE;
    }
    return CDialog::OnSetCursor(pWnd, nHitTest, message);
}
