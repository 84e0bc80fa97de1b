// CRichEditCtrl.
#include "RichEditCtrl.h"

#include "AfxString.h"

// Drives a rich edit control through window messages. Text, selection and formats stay in the
// control, and the methods pack arguments into the structures the messages expect and unpack the
// answers. GetSelText builds on GetSel to size its buffer.
IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The Rich Edit library must be loaded first, since it registers this window class.
    return CWnd::Create("RichEdit20A", nullptr, dwStyle, rect, pParentWnd, nID);
}

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMATA& cf) const
{
    // The control tells the structure's version by its size, so this must be set before sending.
    cf.cbSize = sizeof cf;
    return static_cast<DWORD>(SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf)));
}

BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMATA& cf)
{
    cf.cbSize = sizeof cf;
    return static_cast<BOOL>(SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)));
}

void CRichEditCtrl::SetSel(long nStartChar, long nEndChar)
{
    // A range of 0 to -1 selects all the text.
    CHARRANGE cr = {nStartChar, nEndChar};
    SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cr));
}

void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const
{
    CHARRANGE cr = {0, 0};
    SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&cr));
    nStartChar = cr.cpMin;
    nEndChar = cr.cpMax;
}

void CRichEditCtrl::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo)
{
    SendMessage(EM_REPLACESEL, static_cast<WPARAM>(bCanUndo), reinterpret_cast<LPARAM>(lpszNewText));
}

CString CRichEditCtrl::GetSelText() const
{
    long nStart = 0;
    long nEnd = 0;
    GetSel(nStart, nEnd);
    CString text;
    // Narrow text may take two bytes a character.
    const int nMax = nEnd > nStart ? static_cast<int>(nEnd - nStart) * 2 : 0;
    const int nGot = static_cast<int>(SendMessage(EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(text.GetBuffer(nMax))));
    // The count is held between 0 and nMax, so the string's length never passes the space asked
    // for.
    text.ReleaseBuffer(nGot < 0 ? 0 : (nGot > nMax ? nMax : nGot));
    return text;
}

void CRichEditCtrl::HideSelection(BOOL bHide, BOOL bPerm)
{
    SendMessage(EM_HIDESELECTION, static_cast<WPARAM>(bHide), bPerm);
}

int CRichEditCtrl::GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }

BOOL CRichEditCtrl::LineScroll(int nLines, int nChars)
{
    // The message takes the horizontal amount first, the reverse of this method's parameters.
    return static_cast<BOOL>(SendMessage(EM_LINESCROLL, static_cast<WPARAM>(nChars), nLines));
}

long CRichEditCtrl::GetTextLength() const { return static_cast<long>(SendMessage(WM_GETTEXTLENGTH)); }

BOOL CRichEditCtrl::SetReadOnly(BOOL bReadOnly)
{
    return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(bReadOnly)));
}

DWORD CRichEditCtrl::SetEventMask(DWORD dwEventMask)
{
    // Replaces the whole mask and answers the old one. To add an event, combine its bit with
    // GetEventMask.
    return static_cast<DWORD>(SendMessage(EM_SETEVENTMASK, 0, static_cast<LPARAM>(dwEventMask)));
}

DWORD CRichEditCtrl::GetEventMask() const { return static_cast<DWORD>(SendMessage(EM_GETEVENTMASK)); }

IRichEditOle* CRichEditCtrl::GetIRichEditOle() const
{
    IRichEditOle* pOle = nullptr;
    // The control adds a reference to the interface it hands out, so the caller must Release it.
    SendMessage(EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&pOle));
    return pOle;
}
