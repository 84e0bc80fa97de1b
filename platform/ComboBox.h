// CComboBox: a combo box control.
#pragma once

#include "Wnd.h"

class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int AddString(LPCTSTR lpszString);
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    // nIndex -1 is the edit field (CBS_DROPDOWN) or the selection field.
    int SetItemHeight(int nIndex, UINT cyItemHeight);
};
