// The program's own message boxes on dialog template 143: an icon, a text,
// OK and Cancel and a seconds counter that presses a button by itself when
// it runs out (Cancel when it is enabled, else OK). CGameMsgDlg is modal and
// returns the button; CGameNoticeDlg is modeless, deletes itself and, when
// its window goes for whatever reason, posts WM_CLOSE to the main window:
// every notice ends the game. UI thread only.
#pragma once

#include "AfxString.h"
#include "AppUi.h"
#include "Dialog.h"

class CGameMsgDlg : public CDialog {
public:
    explicit CGameMsgDlg(CWnd* pParent = nullptr);

    CString m_strOkText;      // empty keeps the template's caption
    CString m_strCancelText;
    CString m_strText;
    CString m_strTitle;       // the main window's title; empty keeps the template's
    BOOL m_bFocusOk = FALSE;
    BOOL m_bHideCancel = FALSE; // hidden, but pressed by the counter when enabled
    int m_nExtraHeight = 0;
    int m_nExtraWidth = 0;
    int m_nSeconds = 10;
    COLORREF m_crText = 0;
    UINT_PTR m_nTimer = 0;
    UINT m_nStyle = 0;        // the system message box's style values

    virtual void DisableCancel();
    // Grows the box when the text's own lines need more height than 1010
    // has; only when no extra width or height was given.
    virtual void FitTextHeight();
    virtual void ApplyExtraHeight();
    virtual void ApplyExtraWidth();
    virtual void HideCancelButton();

    BOOL OnInitDialog() override;
    // Enter and Space anywhere in the box press OK.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnCancel() override;
    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void KillCountdown();
    DECLARE_MESSAGE_MAP()
};

class CGameNoticeDlg : public CGameMsgDlg {
public:
    // pMainWnd gets WM_CLOSE when the notice goes.
    explicit CGameNoticeDlg(CWnd* pMainWnd);

    CString m_strLink;    // a web address that OK opens, signed with m_nLinkFlag
    int m_nLinkFlag = 0;

    // Creates and shows the modeless box; when that fails the object is
    // deleted and FALSE answered. A box already shown answers FALSE and
    // keeps running.
    BOOL CreateAndShow();
    BOOL OnInitDialog() override;

protected:
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

private:
    HWND m_hMainWnd;
    bool m_bCreating = false;   // inside CreateAndShow: it deletes, not PostNcDestroy
    bool m_bInitDone = false;   // the window existed: its end closes the game
};

// --- The application's operations (the main window is the owner) -------------

// Runs a modal box; writes the seconds left back and answers 1 for OK, 2 for
// Cancel, -1 when the box could not be made. A count of 0 or less starts at 10.
int GameShowMessageBox(CWnd* pMainWnd, LPCTSTR pszText, LPCTSTR pszOk, LPCTSTR pszCancel,
                       int* pnSeconds, UINT nStyle, int nExtraHeight, int nExtraWidth,
                       BOOL bHideCancel);
// Shows a modeless notice and returns at once; null when it could not be made.
CGameNoticeDlg* GameShowNoticeBox(CWnd* pMainWnd, LPCTSTR pszText, LPCTSTR pszOk,
                                  LPCTSTR pszCancel, int nSeconds, UINT nStyle, int nExtraHeight,
                                  int nExtraWidth, BOOL bHideCancel, BOOL bFocusOk);
// The same with a link that OK opens.
CGameNoticeDlg* GameShowLinkNoticeBox(CWnd* pMainWnd, LPCTSTR pszText, LPCTSTR pszOk,
                                      LPCTSTR pszCancel, LPCTSTR pszLink, int nLinkFlag,
                                      int nSeconds, UINT nStyle, int nExtraHeight,
                                      int nExtraWidth, BOOL bHideCancel, BOOL bFocusOk);

// The application's boxes over the main window (AfxGetMainWnd), with the
// captions "确定" and "取消". A frame derives from it for the chat pane and
// the safe-box pane, which this base does not have.
class CGameMsgBoxUi : public IAppUi {
public:
    int ShowMessageBox(LPCTSTR pszText, int nSeconds, int nStyle, BOOL bHideCancel) override;
    void ShowNoticeBox(LPCTSTR pszText, int nSeconds, int nStyle) override;
    BOOL AppendChatText(LPCTSTR) override { return FALSE; }
    BOOL SafeBoxTransfer(int) override { return FALSE; }
};

// --- Opening web addresses --------------------------------------------------------

// The shell call behind every browser start; tests replace it so that no
// browser starts. Answers the previous one.
typedef HINSTANCE (*GameShellExecuteFn)(HWND hWnd, LPCSTR pszVerb, LPCSTR pszFile,
                                        LPCSTR pszParameters, LPCSTR pszDirectory, int nShow);
GameShellExecuteFn SetGameShellExecute(GameShellExecuteFn pfn);
// Signs a notice's link (the application's MakeSignedUrl); without one the
// link opens as it is. Answers the previous one.
typedef CString (*GameLinkSigner)(LPCTSTR pszLink, int nFlag);
GameLinkSigner SetGameLinkSigner(GameLinkSigner pfn);
// Opens an http or https address with "iexplore" (the address as one quoted
// argument), and with the verb "open" when that fails. Anything else, or an
// address with quotes or control characters, is refused: FALSE.
BOOL GameOpenUrlInBrowser(LPCTSTR pszUrl);
