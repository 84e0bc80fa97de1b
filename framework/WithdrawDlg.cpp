/*
 * Runs a withdrawal in two server calls: the first asks for a challenge, the second sends the
 * amount with the response. The response comes from the shuffled keypad or the password dialog,
 * and both go through TakeChallengeResponse, which wipes the dialog's own copy.
 */
#include "WithdrawDlg.h"

#include "GameApp.h"
#include "GameChannel.h"
#include "ProtectPwdDlg.h"
#include "SoftKeypadDlg.h"

#include "dialogs/WithdrawDlg_rc.h"

BOOL AskChallengeResponse(CWnd* pParent, int nChallenge, int& nResponse, UINT nKeypadTemplate)
{
    if (CSoftKeypadDlg::IsAvailable(nKeypadTemplate)) {
        CSoftKeypadDlg keypad(pParent, nKeypadTemplate);
        keypad.SetKeypadChallenge(nChallenge);
        return TakeChallengeResponse(keypad, nResponse);
    }
    return AskProtectPwdResponse(pParent, nChallenge, nResponse);
}

BOOL AskProtectPwdResponse(CWnd* pParent, int nChallenge, int& nResponse)
{
    CProtectPwdDlg dialog(pParent);
    if (CGameApp* pApp = GetGameApp())
        dialog.m_strName = pApp->GetWindowTitle();
    dialog.SetChallenge(nChallenge);
    return TakeChallengeResponse(dialog, nResponse);
}

CWithdrawDlg::CWithdrawDlg(CWnd* pParent) : CSilverTransferDlg(IDD_WITHDRAW, IDC_WITHDRAW_AMOUNT, "Take", pParent)
{
}

BOOL CWithdrawDlg::AskResponse(int nChallenge, int& nResponse)
{
    return AskChallengeResponse(this, nChallenge, nResponse, IDD_SOFT_KEYPAD);
}

void CWithdrawDlg::OnOK()
{
    int nAmount = 0;
    if (!ReadAmount(nAmount))
        return;
    CGameChannel* pChannel = GetChannel();
    if (pChannel == nullptr)
        return;

    ShowStatus("正在查询保护密码，请稍等......");
    CString strText;
    BYTE challenge[kSafeBoxChallengeAnswerSize] = {};
    int nCode = 0;
    const BOOL bChallenge = pChannel->QuerySafeBoxChallenge(strText, challenge, nCode);
    HideStatus();
    int nResponse = 0;
    if (bChallenge) {
        int nChallenge = 0;
        if (!ReadChallengeNumber(challenge, nChallenge, strText)) {
            ShowBox(strText);
            return;
        }
        // Cancelling the question leaves this dialog open with nothing withdrawn, so the player
        // can try again.
        if (!AskResponse(nChallenge, nResponse))
            return;
    } else if (nCode != GA_SAFEBOX_NO_PASSWORD) {
        // Only the code for a box without a password goes on, with nResponse still 0; other
        // failures stop here.
        ShowBox(strText);
        return;
    }

    ShowStatus("正在取银子，请您稍等......");
    // Emptied so that the test after the call sees only text from the withdrawal, not from the
    // challenge query.
    strText.Empty();
    const BOOL bOk = pChannel->WithdrawSilver(strText, nAmount, nResponse);
    // The response has been sent, so it is cleared from the stack before a message box can hold
    // this function open.
    WipeSecret(&nResponse, sizeof nResponse);
    HideStatus();
    if (bOk) {
        strText.Format("银子已经成功划入 %s", (LPCTSTR)m_strName);
        RememberAmount(nAmount);
    } else if (strText.IsEmpty()) {
        LookupSafeBoxErrorText(strText, 0);
    }
    ShowBox(strText);
    EndDialog(bOk ? IDOK : IDCANCEL);
}
