// CDepositDlg (template 171): silver from the game (the name shown) into
// the safe box, with the recent amounts under [DEPOSIT] Save.
#pragma once

#include "SafeBoxDialog.h"

class CDepositDlg : public CSilverTransferDlg {
public:
    explicit CDepositDlg(CWnd* pParent = nullptr);

protected:
    // Asks, deposits, and closes with OK on success; a refusal keeps the
    // dialog, and 60092 puts the amount the server allows in the box.
    void OnOK() override;
};
