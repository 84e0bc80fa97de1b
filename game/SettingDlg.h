// CSettingDlg (dialog 145, "设置"): the player's game settings, four check
// boxes over the GAMESET options. The caller copies the options in before
// DoModal and takes them back after OK; the three values without a check
// box come back as they went in (win32).
#pragma once

#include "Dialog.h"
#include "GameSettings.h"

class CSettingDlg : public CDialog {
public:
    explicit CSettingDlg(CWnd* pParent = nullptr);

    TeskGameOptions m_options = {};

    BOOL OnInitDialog() override;

protected:
    void OnOK() override;
};
