// CEdit: an edit control.
#pragma once

#include "Wnd.h"

// Typed wrappers for edit control messages, adding no data to CWnd.
class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    void GetRect(LPRECT lpRect) const;
    void SetRect(LPCRECT lpRect);
    void LimitText(int nChars = 0);
};
