/*
 * Runs the deposit on top of the transfer base class: it reads the amount, asks, sends it through
 * the game channel, and then either closes or shows why it failed.
 */
#include "DepositDlg.h"

#include "GameChannel.h"

#include "dialogs/DepositDlg_rc.h"

CDepositDlg::CDepositDlg(CWnd* pParent) : CSilverTransferDlg(IDD_DEPOSIT, IDC_DEPOSIT_AMOUNT, "Save", pParent) {}

void CDepositDlg::OnOK()
{
    int nAmount = 0;
    if (!ReadAmount(nAmount))
        return;
    CString strQuestion;
    strQuestion.Format("确定要从【%s】划出【%d两】银子到保险箱?", (LPCTSTR)m_strName, nAmount);
    if (ShowBox(strQuestion, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;

    ShowStatus("正在存银子，请您稍候......");
    CString strText;
    int nCode = 0;
    CGameChannel* pChannel = GetChannel();
    // Without a channel nothing is sent: nCode stays 0 and the text stays empty, so the lookup
    // below supplies "操作失败！".
    const BOOL bOk = pChannel != nullptr && pChannel->DepositSilver(strText, nAmount, nCode);
    HideStatus();
    if (bOk) {
        ShowBox("银子已经存入保险箱！");
        RememberAmount(nAmount);
        EndDialog(IDOK);
        return;
    }
    if (strText.IsEmpty())
        LookupSafeBoxErrorText(strText, nCode);
    ShowBox(strText);
    if (nCode == 60092) {
        ShowAmount(nAmount);
        if (CWnd* pBox = GetAmountBox())
            pBox->SetFocus();
    }
}
