/*
 * Turns a purchase record into a view and paints it as a pop-up. ShowBuyResult builds m_view
 * first; the painting, the choice of buttons and the OK button then read its state, so the view
 * has to be in place before the window shows. A window still open from an earlier result is reused
 * with the new view. The close and OK buttons destroy the window, and the next result creates it
 * again.
 */
#include "PropBuyResultDlg.h"

#include "Dc.h"
#include "PropBuyDlg.h"
#include "TeskApp.h"
#include "ZflLog.h"
#include "dialogs/PropBuyResultDlg_rc.h"

BEGIN_MESSAGE_MAP(CPropBuyResultDlg, CPropsPopupDlg)
    ON_BN_CLICKED(IDC_PROP_RESULT_CLOSE, OnCloseResult)
    ON_BN_CLICKED(IDC_PROP_RESULT_OK, OnResultOk)
    ON_BN_CLICKED(IDC_PROP_RESULT_TOP_UP, OnTopUp)
    ON_STN_CLICKED(IDC_PROP_RESULT_FORGOT, OnForgotPassword)
END_MESSAGE_MAP()

CPropBuyResultDlg::CPropBuyResultDlg() : CPropsPopupDlg(IDD_PROP_BUY_RESULT, 388, 196, 378, 186, 28)
{
    // Registers the static as a link before the window exists; its click arrives through
    // ON_STN_CLICKED.
    AddLink(IDC_PROP_RESULT_FORGOT);
    LoadSkin1Image(m_background, "buyprops_bk.bmp");
    LoadSkin1Image(m_frame, "PropsBottom.bmp");
    LoadSkin1Image(m_pictures[0], "ffql_props.png");
    LoadSkin1Image(m_pictures[1], "jfylm_props.png");
    LoadSkin1Image(m_smile, "smile.png");
    LoadSkin1Image(m_cry, "cry.png");
    m_titleFont.CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "楷体_GB2312");
    CreatePropsFont(m_font14, 14);
}

CPropBuyResultDlg::~CPropBuyResultDlg()
{
    // The window has to go while this is still a CPropBuyResultDlg: in the base destructor virtual
    // calls no longer reach this class.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CPropBuyResultDlg::OnInitDialog()
{
    CPropsPopupDlg::OnInitDialog();
    SetWindowText("购买结果");
    if (CWnd* p = GetDlgItem(IDC_PROP_RESULT_CLOSE))
        p->MoveWindow(356, 6, 16, 16);
    // OK and top-up share one rectangle; ArrangeButtons shows one of them.
    for (int nId : {IDC_PROP_RESULT_OK, IDC_PROP_RESULT_TOP_UP})
        if (CWnd* p = GetDlgItem(nId))
            p->MoveWindow(147, 142, 85, 34);
    if (CWnd* p = GetDlgItem(IDC_PROP_RESULT_FORGOT))
        p->MoveWindow(237, 160, 55, 16);
    return TRUE;
}

void CPropBuyResultDlg::ShowBuyResult(const PropBuyRecord& record, int nSafeBoxSilver, CWnd* pParent)
{
    const CTeskApp* pApp = App();
    // Membership at this moment picks the price from which the missing silver is computed.
    const BOOL bMember = pApp != nullptr && pApp->IsMember(pApp->GetUserId());
    // The view is replaced before the state is tested, so a result that shows nothing still
    // changes what GetView returns.
    m_view = MakePropResultView(record, nSafeBoxSilver, bMember);
    ZflLogWrite("buy result: state %d %s", m_view.nState, (LPCTSTR)m_view.strText);
    if (m_view.nState == PROP_RESULT_NONE || !CreatePopup(pParent))
        return;
    // Needs the controls, so it follows CreatePopup; it also resets the buttons of a window reused
    // from an earlier result.
    ArrangeButtons();
    MoveWindow(GetPopupRect(), FALSE);
    Invalidate(FALSE);
    ShowWindow(SW_SHOW);
}

void CPropBuyResultDlg::ArrangeButtons()
{
    // With 5000 in the box and a price of 18000 the top-up button shows; a refused password shows
    // OK with the forgot link beside it.
    const BOOL bTopUp = m_view.nState == PROP_RESULT_NOT_ENOUGH && m_view.nSafeBoxSilver != -1;
    if (CWnd* p = GetDlgItem(IDC_PROP_RESULT_TOP_UP))
        p->ShowWindow(bTopUp ? SW_SHOW : SW_HIDE);
    if (CWnd* p = GetDlgItem(IDC_PROP_RESULT_OK))
        p->ShowWindow(bTopUp ? SW_HIDE : SW_SHOW);
    if (CWnd* p = GetDlgItem(IDC_PROP_RESULT_FORGOT))
        p->ShowWindow(m_view.nState == PROP_RESULT_PASSWORD ? SW_SHOW : SW_HIDE);
}

void CPropBuyResultDlg::PaintPopup(CDC& dc, const CRect& rc)
{
    const int nKind = m_view.nKind;
    // The kind indexes m_pictures as nKind - 1, so a value other than 1 or 2 has to leave before
    // that.
    if (nKind != PROP_CLEAR_NEGATIVE && nKind != PROP_SCORE_JUMP)
        return;
    const HDC hDC = dc.GetSafeHdc();
    m_background.Draw(hDC, rc);
    CFont* pOld = dc.SelectObject(&m_font14);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.TextOut(10, 6, "购买结果");

    const CRect& box = kPropPictureBox;
    m_frame.Draw(hDC, box);
    m_pictures[nKind - 1].Draw(hDC, box);

    const BOOL bSuccess = m_view.nState == PROP_RESULT_SUCCESS;
    (bSuccess ? m_smile : m_cry).Draw(hDC, box.right + 20, box.top + 20, 24, 24);
    dc.SelectObject(&m_titleFont);
    const char* pszTitle = bSuccess ? "恭喜您，购买成功！" : "很遗憾，购买失败！";
    dc.TextOut(box.right + 46, box.top + 22, pszTitle);
    // Measured while the title font is still selected. A title 20 pixels high puts the text below
    // it at 38 + 32 + 20 = 90, which leaves 42 pixels down to 132.
    const int nTitleHeight = dc.GetTextExtent(pszTitle).cy;

    CString text;
    if (bSuccess)
        text = nKind == PROP_CLEAR_NEGATIVE ? "（您当前的积分已为0）" : "（您当前的积分已为30）";
    else
        text.Format("（%s）", (LPCTSTR)m_view.strText);
    dc.SelectObject(&m_font14);
    CRect rcText(box.right + 40, box.top + 32 + nTitleHeight, 360, 132);
    // DT_NOPREFIX draws an '&' in a server's text as it is instead of underlining the next
    // character.
    dc.DrawText(text, &rcText, DT_WORDBREAK | DT_NOPREFIX);
    // Takes the dialog's own font out of the caller's DC again.
    dc.SelectObject(pOld);
}

void CPropBuyResultDlg::OnCloseResult()
{
    DestroyWindow();
}

void CPropBuyResultDlg::OnResultOk()
{
    if (m_view.nState == PROP_RESULT_NEED_PASSWORD)
        OpenPropsPage(PROPS_PAGE_PROTECT_PWD);
    DestroyWindow();
}

void CPropBuyResultDlg::OnTopUp()
{
    // Unlike OK, this leaves the pop-up open, so the missing amount stays readable.
    OpenPropsPage(PROPS_PAGE_TOP_UP);
}

void CPropBuyResultDlg::OnForgotPassword()
{
    OpenPropsPage(PROPS_PAGE_PROTECT_PWD);
}
