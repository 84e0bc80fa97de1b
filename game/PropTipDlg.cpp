/*
 * Draws the hover tip as a layered window: a tiled box with one line of text over an arrow, with
 * the rest keyed out. ShowTipAt does nothing until CreateTip has made the window, while the text,
 * arrow position and background may be set earlier and are used by the next paint.
 */
#include "PropTipDlg.h"

#include "Dc.h"
#include "DrawHelpers.h"
#include "LayeredAttributes.h"
#include "PropsPopupDlg.h"
#include "dialogs/PropTipDlg_rc.h"
#include "kvSkin.h"

BEGIN_MESSAGE_MAP(CPropTipDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CPropTipDlg::CPropTipDlg() : CDialog(IDD_PROP_TIP)
{
    CreatePropsFont(m_font, 13);
    LoadSkin1Image(m_arrow, "PropsArrow.bmp");
}

CPropTipDlg::~CPropTipDlg()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CPropTipDlg::CreateTip(CWnd* pParent)
{
    // An existing window counts as success, so a repeated call creates no second one.
    return GetSafeHwnd() != nullptr || Create(IDD_PROP_TIP, pParent);
}

BOOL CPropTipDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    skinppSetDialogEraseBkgnd(m_hWnd, TRUE);
    ModifyStyleEx(0, WS_EX_LAYERED);
    // Only LWA_COLORKEY is given, so the alpha of 0 is ignored and does not make the window
    // invisible.
    SetLayeredAttributes(m_hWnd, PROPS_KEY_COLOR, 0, LWA_COLORKEY);
    LoadTipBackground();
    return TRUE;
}

void CPropTipDlg::LoadTipBackground()
{
    m_hBackground = skinppGetBitmapRes("PropsTipBK");
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

void CPropTipDlg::SetTipText(LPCTSTR pszText)
{
    m_strText = pszText;
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

void CPropTipDlg::ShowTipAt(const CRect& rect)
{
    if (GetSafeHwnd() == nullptr)
        return;
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Invalidate(FALSE);
}

void CPropTipDlg::HideTip()
{
    if (GetSafeHwnd() != nullptr && IsWindowVisible())
        ShowWindow(SW_HIDE);
}

void CPropTipDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CMemoryDC mem(&dc, &rc);
    CRect box = rc;
    box.bottom -= ARROW_HEIGHT;
    TileBitmap(mem.GetSafeHdc(), box, m_hBackground, GetSkinTableColor());
    CFont* pOld = mem.SelectObject(&m_font);
    mem.SetBkMode(TRANSPARENT);
    mem.SetTextColor(RGB(0, 0, 0));
    mem.TextOut(8, 3, m_strText);
    mem.SelectObject(pOld);
    // Only the box and the arrow show: the strips beside the arrow are keyed out.
    mem.FillSolidRect(0, box.bottom, m_nArrowX, ARROW_HEIGHT, PROPS_KEY_COLOR);
    // With a client width of 86 and the arrow at 34, the two strips cover x 0 to 34 and 49 to 86.
    mem.FillSolidRect(m_nArrowX + ARROW_WIDTH, box.bottom, rc.right - m_nArrowX - ARROW_WIDTH, ARROW_HEIGHT,
                      PROPS_KEY_COLOR);
    // If the picture cannot be drawn, its place is keyed out too and just the box shows.
    if (!m_arrow.Draw(mem.GetSafeHdc(), m_nArrowX, box.bottom, ARROW_WIDTH, ARROW_HEIGHT))
        mem.FillSolidRect(m_nArrowX, box.bottom, ARROW_WIDTH, ARROW_HEIGHT, PROPS_KEY_COLOR);
}

// OnPaint covers the whole client area, so erasing first would only add flicker.
BOOL CPropTipDlg::OnEraseBkgnd(CDC*) { return TRUE; }
