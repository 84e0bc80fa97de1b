// CDialog: modal (a nested loop of its own, so PreTranslateMessage and
// thread messages keep working) and modeless (Create) dialogs from
// templates, with data exchange (DDX_Control, DDX_Text).
#pragma once

#include "Wnd.h"

#include <vector>

class CString;

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);

    // Modeless. A WS_POPUP template makes a top-level window owned by the
    // parent's top-level window (the desktop's when the parent is null).
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);
    // A modal dialog from an in-memory template (DoModal then uses it).
    BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);

    // Runs the dialog modally; -1 when it cannot be made or is already up.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // Dialog keys (Tab, Enter, Escape) through IsDialogMessage, for modal
    // and modeless dialogs alike.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void GotoDlgCtrl(CWnd* pWndCtrl);

    UINT m_nIDHelp = 0;
    LPCTSTR m_lpszTemplateName = nullptr;
    LPCDLGTEMPLATE m_lpDialogTemplate = nullptr;
    CWnd* m_pParentWnd = nullptr;

    // The dialog procedure of every CDialog: WM_INITDIALOG to OnInitDialog.
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    BOOL CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd);
    LPCDLGTEMPLATE LoadTemplate(LPCTSTR lpszTemplateName) const;
    void OnIdOk() { OnOK(); }
    void OnIdCancel() { OnCancel(); }
    DECLARE_MESSAGE_MAP()

private:
    bool m_bInModalLoop = false;
    bool m_bContinueModal = false;
    int m_nModalResult = -1;
};

// TRUE when the program holds the dialog template and it has a control of
// every id listed.
BOOL AfxDialogTemplateHasControls(LPCTSTR lpszTemplateName, const int* pIds, int nCount);

// A copy of a dialog template resource with dwRemove taken from its style
// and dwAdd put in (a form or bar made a child); empty when there is none.
std::vector<BYTE> AfxLoadRestyledTemplate(LPCTSTR lpszTemplateName, DWORD dwRemove, DWORD dwAdd);

// Data exchange between a dialog's controls and its members.
class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
    {
    }
    BOOL m_bSaveAndValidate; // TRUE: controls to members
    CWnd* m_pDlgWnd;
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC) { return PrepareCtrl(nIDC); }
    // Ends the exchange: focus goes back to the last prepared control.
    [[noreturn]] void Fail();

private:
    HWND m_hWndLastControl = nullptr;
};

// Binds rControl to the dialog's control once (PreSubclassWindow runs then).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// A number that does not parse fails the exchange with a message.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
