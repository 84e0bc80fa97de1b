// CWithdrawDlg (template 172): silver from the safe box into the game (the
// name shown), answering the server's challenge when the box has a
// protection password, with the recent amounts under [DEPOSIT] Take.
#pragma once

#include "SafeBoxDialog.h"

// The response of a password dialog that ended with OK; the dialog
// forgets it.
template <class Dialog>
BOOL TakeChallengeResponse(Dialog& dialog, int& nResponse)
{
    if (dialog.DoModal() != IDOK)
        return FALSE;
    nResponse = dialog.GetResult();
    dialog.WipeResult();
    return TRUE;
}

// Asks the player for the response to a challenge: on the keypad when the
// keypad template holds its controls, else in CProtectPwdDlg. FALSE unless
// the dialog ended with OK.
BOOL AskChallengeResponse(CWnd* pParent, int nChallenge, int& nResponse, UINT nKeypadTemplate);
// The same in CProtectPwdDlg alone.
BOOL AskProtectPwdResponse(CWnd* pParent, int nChallenge, int& nResponse);

class CWithdrawDlg : public CSilverTransferDlg {
public:
    explicit CWithdrawDlg(CWnd* pParent = nullptr);

protected:
    // The challenge, the response (0 when the box has no password), the
    // withdrawal; closes with OK on success, Cancel on a refusal.
    void OnOK() override;
    // AskChallengeResponse on the framework's keypad template 175.
    virtual BOOL AskResponse(int nChallenge, int& nResponse);
};
