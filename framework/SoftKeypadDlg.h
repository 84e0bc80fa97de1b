// CSoftKeypadDlg: the framework's shuffled keypad on template 175, buttons
// 230..239 (digits), 240 (delete), 241 (OK) and display 242. The program's
// template 175 is the game's inner web dialog, without these controls: the
// keypad opens only where a template holds them (IsAvailable).
#pragma once

#include "KeypadDialog.h"

enum {
    IDD_SOFT_KEYPAD = 175,
    IDC_SOFT_KEYPAD_DIGIT0 = 230,
    IDC_SOFT_KEYPAD_DELETE = 240,
    IDC_SOFT_KEYPAD_OK = 241,
    IDC_SOFT_KEYPAD_DISPLAY = 242,
};

class CSoftKeypadDlg : public CKeypadDialog {
public:
    explicit CSoftKeypadDlg(CWnd* pParent = nullptr, UINT nIDTemplate = IDD_SOFT_KEYPAD);

    // TRUE when the template holds all twelve buttons and the display.
    static BOOL IsAvailable(UINT nIDTemplate = IDD_SOFT_KEYPAD);
};
