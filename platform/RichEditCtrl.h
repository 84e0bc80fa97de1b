// CRichEditCtrl: a RichEdit 2.0 control (class "RichEdit20A"; load it
// first with AfxInitRichEdit2). Character formats are the narrow
// CHARFORMATA.
#pragma once

#include "Wnd.h"

#include <richedit.h>
#include <richole.h>

class CString;

class CRichEditCtrl : public CWnd {
    DECLARE_DYNAMIC(CRichEditCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    DWORD GetDefaultCharFormat(CHARFORMATA& cf) const;
    BOOL SetSelectionCharFormat(CHARFORMATA& cf);
    void SetSel(long nStartChar, long nEndChar);
    void GetSel(long& nStartChar, long& nEndChar) const;
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
    CString GetSelText() const;
    void HideSelection(BOOL bHide, BOOL bPerm);
    int GetLineCount() const;
    BOOL LineScroll(int nLines, int nChars = 0);
    long GetTextLength() const;
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    DWORD SetEventMask(DWORD dwEventMask);
    DWORD GetEventMask() const;
    // The control's OLE interface, AddRef'd: the caller releases it.
    IRichEditOle* GetIRichEditOle() const;
};
