// CWebPopupDlg: a framed web page over the table, dragged by any point of
// its area: CInnerWebDlg (dialog 175, the membership purchase page near the
// main window's bottom right) and CExchangeDlg (dialog 3001, the prize
// exchange page centred over the table). The opener creates the window,
// shows it and posts it the page's address (PostPage), which its web
// control (in the place of static 3002) navigates to; the close button or
// the page's member-close link destroys the window, the object stays with
// its opener for the next opening. Pop-up windows owned by the table pane,
// placed in screen coordinates (win32).
#pragma once

#include "AfxString.h"
#include "Dialog.h"
#include "DibImage.h"
#include "GameHtmlCtrl.h"
#include "GdiObject.h"

// Where a pop-up draws its four borders (top, bottom, left, right, each
// stretched into its rectangle), its page and its close button.
struct WebPopupLayout {
    UINT nTemplate;
    int nCloseId;
    SIZE size;
    const char* borderFiles[4];
    RECT borders[4];
    RECT page;
    RECT close;
};

class CWebPopupDlg : public CDialog {
public:
    enum { BORDER_TOP, BORDER_BOTTOM, BORDER_LEFT, BORDER_RIGHT };

    explicit CWebPopupDlg(const WebPopupLayout& layout);
    ~CWebPopupDlg() override;

    // Creates the window, hidden, owned by the table pane; pMainWnd is the
    // main window the pop-up's place follows.
    BOOL CreatePopup(CWnd* pPane, CWnd* pMainWnd);
    // Posts the window the page's address, handed over; FALSE, with the copy
    // freed, when the post failed.
    BOOL PostPage(LPCTSTR pszUrl);
    // The address of the page shown; empty before one arrived.
    const CString& GetPageUrl() const { return m_strPageUrl; }
    const WebPopupLayout& GetLayout() const { return m_layout; }
    CGameHtmlCtrl& GetPage() { return m_page; }

    BOOL OnInitDialog() override;

protected:
    // The window's rectangle on the screen, from the pane and the main window.
    virtual CRect PlaceOnScreen(CWnd* pPane, CWnd* pMainWnd) = 0;
    // Drawn over the borders.
    virtual void DrawTitle(CDC&) {}

    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnNcHitTest(CPoint point);
    void OnCloseButton();
    void OnCancel() override;
    LRESULT OnPageArrived(WPARAM wParam, LPARAM lParam);
    LRESULT OnUrlCommand(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void PlaceChildren();

    const WebPopupLayout& m_layout;
    CDibImage m_borders[4];
    CGameHtmlCtrl m_page;
    CWnd* m_pPane = nullptr;
    CWnd* m_pMainWnd = nullptr;
    CString m_strPageUrl;
};

// The membership purchase page: 326 x 263 at (width - 350, height - 300) of
// the main window.
class CInnerWebDlg : public CWebPopupDlg {
public:
    static const WebPopupLayout kLayout;
    CInnerWebDlg() : CWebPopupDlg(kLayout) {}

protected:
    CRect PlaceOnScreen(CWnd* pPane, CWnd* pMainWnd) override;
};

// The prize exchange page: 580 x 460 centred over the table pane, titled
// "奖品兑换".
class CExchangeDlg : public CWebPopupDlg {
public:
    static const WebPopupLayout kLayout;
    CExchangeDlg();

protected:
    CRect PlaceOnScreen(CWnd* pPane, CWnd* pMainWnd) override;
    void DrawTitle(CDC& dc) override;

private:
    CFont m_font;
};
