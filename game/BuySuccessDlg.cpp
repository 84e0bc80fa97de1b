/*
 * Shows a popup that confirms a purchase, drawn through COfferArt. The kind must be set before
 * ShowToast, because PaintPopup reads it and draws nothing for a kind other than the two it knows.
 */
#include "BuySuccessDlg.h"

#include "Dc.h"
#include "TeskApp.h"
#include "dialogs/BuySuccessDlg_rc.h"

BEGIN_MESSAGE_MAP(CBuySuccessDlg, CPropsPopupDlg)
    ON_BN_CLICKED(IDC_BUY_SUCCESS_CLOSE, CloseSuccessToast)
    ON_BN_CLICKED(IDC_BUY_SUCCESS_OK, CloseSuccessToast)
END_MESSAGE_MAP()

CBuySuccessDlg::CBuySuccessDlg() : CPropsPopupDlg(IDD_BUY_SUCCESS, 236, 145, 226, 135, 26) {}

CBuySuccessDlg::~CBuySuccessDlg()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CBuySuccessDlg::OnInitDialog()
{
    CPropsPopupDlg::OnInitDialog();
    SetWindowText("购买结果");
    if (CWnd* p = GetDlgItem(IDC_BUY_SUCCESS_CLOSE))
        p->MoveWindow(210, 4, 12, 12);
    if (CWnd* p = GetDlgItem(IDC_BUY_SUCCESS_OK))
        p->MoveWindow(120, 99, 70, 23);
    return TRUE;
}

void CBuySuccessDlg::ShowToast(CWnd* pParent)
{
    if (!CreatePopup(pParent))
        return;
    // Moved without a repaint and then invalidated as a whole, so a window that was already up
    // shows the kind set last.
    MoveWindow(GetPopupRect(), FALSE);
    Invalidate(FALSE);
    ShowWindow(SW_SHOW);
}

void CBuySuccessDlg::PaintPopup(CDC& dc, const CRect& rc)
{
    if (m_nKind != PROP_CLEAR_NEGATIVE && m_nKind != PROP_SCORE_JUMP)
        return;
    m_art.DrawCard(dc, rc, "购买结果", m_nKind);
    CFont* pOld = dc.SelectObject(&m_art.m_font15);
    dc.SetTextColor(COfferArt::kTextColor);
    dc.TextOut(COfferArt::kPictureBox.right + 12, COfferArt::kPictureBox.top + 24, "恭喜您，购买成功！");
    // The old font goes back before DrawPrice uses the same dc.
    dc.SelectObject(pOld);
    const CTeskApp* pApp = App();
    m_art.DrawPrice(dc, m_nKind, pApp != nullptr && pApp->IsMember(pApp->GetUserId()));
}

void CBuySuccessDlg::CloseSuccessToast()
{
    DestroyWindow();
}
