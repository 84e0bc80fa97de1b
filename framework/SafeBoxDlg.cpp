/*
 * Shows the box's silver and runs one transfer dialog at a time through RunTransfer. A cancelled
 * transfer returns to this dialog, with the shown silver unchanged.
 */
#include "SafeBoxDlg.h"

#include "DepositDlg.h"
#include "Dc.h"
#include "WithdrawDlg.h"

#include "dialogs/SafeBoxDlg_rc.h"

// OnCtlColor is not virtual, so its entry here is what puts this class's version ahead of the
// base's.
BEGIN_MESSAGE_MAP(CSafeBoxDlg, CSafeBoxDialog)
    ON_BN_CLICKED(IDC_SAFEBOX_WITHDRAW, OnWithdraw)
    ON_BN_CLICKED(IDC_SAFEBOX_DEPOSIT, OnDeposit)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CSafeBoxDlg::CSafeBoxDlg(CWnd* pParent) : CSafeBoxDialog(IDD_SAFEBOX, pParent) {}

BOOL CSafeBoxDlg::OnInitDialog()
{
    CSafeBoxDialog::OnInitDialog();
    SetDlgItemInt(IDC_SAFEBOX_SILVER, static_cast<UINT>(m_nBoxSilver), TRUE);
    return TRUE;
}

void CSafeBoxDlg::RunTransfer(CSilverTransferDlg& dialog)
{
    // Both values must be set before DoModal, because the dialog's OnInitDialog reads them.
    dialog.m_strName = m_strName;
    dialog.m_nAmount = m_nAmount;
    if (dialog.DoModal() == IDOK)
        EndDialog(IDOK);
}

void CSafeBoxDlg::OnWithdraw()
{
    CWithdrawDlg dialog(this);
    RunTransfer(dialog);
}

void CSafeBoxDlg::OnDeposit()
{
    CDepositDlg dialog(this);
    RunTransfer(dialog);
}

HBRUSH CSafeBoxDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The base call keeps the text transparent; only the colour is added.
    HBRUSH hBrush = CSafeBoxDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd != nullptr && pWnd->GetDlgCtrlID() == IDC_SAFEBOX_SILVER)
        pDC->SetTextColor(RGB(0, 0, 0));
    return hBrush;
}
