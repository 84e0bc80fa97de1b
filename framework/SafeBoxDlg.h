// CSafeBoxDlg (template 170): the safe box's silver and the way to the
// withdraw (220) and deposit (221) dialogs, which get the hub's name and
// amount; when one of them ends with OK the hub does too.
#pragma once

#include "SafeBoxDialog.h"

class CSafeBoxDlg : public CSafeBoxDialog {
public:
    explicit CSafeBoxDlg(CWnd* pParent = nullptr);

    int m_nBoxSilver = 0; // shown in 203
    int m_nAmount = 0;    // handed to the transfer dialogs

    BOOL OnInitDialog() override;

protected:
    // The hub's name and amount go to the dialog; its OK ends the hub.
    void RunTransfer(CSilverTransferDlg& dialog);
    void OnWithdraw();
    void OnDeposit();
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()
};
