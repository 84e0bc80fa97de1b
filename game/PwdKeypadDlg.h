// CPwdKeypadDlg (template 347 "请输入保护密码"): the purchase's keypad. The
// digits are shuffled onto buttons 348..357 ("←" 358, "确定" 359, display
// 360); the result is the response to the challenge handed in before it
// opens, never the typed digits, which are wiped when it ends.
#pragma once

#include "KeypadDialog.h"

class CPwdKeypadDlg : public CKeypadDialog {
public:
    explicit CPwdKeypadDlg(CWnd* pParent = nullptr);

    // TRUE when the program holds template 347 with its controls.
    static BOOL IsAvailable();
};
