// CHtmlView: the stand-in of the web browser control's view; the real
// engine cannot be had here. It navigates as the browser does as far as
// the client can see: OnBeforeNavigate2 on the user-interface thread (a
// cancel fetches nothing), the page fetched over HTTP(S) on a worker
// thread through CInternetSession (with a time-out and a size cap), then
// OnNavigateComplete2 and OnDocumentComplete, or OnNavigateError with the
// HTTP status or a navigation error code. Redirects, link clicks and
// targeted links are new navigations through OnBeforeNavigate2 in the same
// view (no second window). No script runs: "javascript:" addresses and
// "about:blank" fetch nothing. It paints the address, the title and one
// row per link (a click follows it); GetHtmlDocument lists the links.
// Post data reach OnBeforeNavigate2, but the page is always fetched with GET.
#pragma once

#include "Collections.h"
#include "HtmlPage.h"
#include "View.h"

#include <oaidl.h>

#include <memory>
#include <vector>

class CHtmlView;
struct CHtmlFetchJob;

// Navigation errors besides HTTP statuses (the browser's INET_E_* values).
enum : DWORD {
    HTMLVIEW_E_CANNOT_CONNECT = 0x800C0004,
    HTMLVIEW_E_NOT_FOUND = 0x800C0005, // the host name does not resolve
    HTMLVIEW_E_DOWNLOAD = 0x800C0008,
    HTMLVIEW_E_TIMEOUT = 0x800C000B,
    HTMLVIEW_E_UNKNOWN_PROTOCOL = 0x800C000D,
    HTMLVIEW_E_REDIRECT = 0x800C0014, // too many redirects
};

// Posted to the view by its fetch thread: wParam the job (HandoverKind::WebPage).
#define WM_HTMLVIEW_FETCHED (WM_USER + 0x2F0)

// One Navigate call as the browser object received it.
struct CHtmlNavigateCall {
    CString strUrl;
    VARTYPE vtFlags = VT_EMPTY, vtTarget = VT_EMPTY, vtPostData = VT_EMPTY, vtHeaders = VT_EMPTY;
    DWORD dwFlags = 0;
    CString strTarget;
    CString strHeaders;
    std::vector<BYTE> postData;
};

// The browser object behind a view (m_pBrowserApp): Navigate takes the
// automation arguments the browser control takes, and keeps the last call.
class CHtmlBrowser {
public:
    explicit CHtmlBrowser(CHtmlView* pView) : m_pView(pView) {}
    CHtmlBrowser(const CHtmlBrowser&) = delete;
    CHtmlBrowser& operator=(const CHtmlBrowser&) = delete;

    // URL a BSTR; flags VT_I4; target frame and headers VT_BSTR; post data
    // a one-dimensional VT_UI1 safe array; any of the variants may be
    // empty or null. E_INVALIDARG for a null URL or another variant type.
    HRESULT Navigate(BSTR URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData, VARIANT* Headers);
    const CHtmlNavigateCall& GetLastCall() const { return m_last; }

private:
    CHtmlView* m_pView;
    CHtmlNavigateCall m_last;
};

// The shown page's links, in page order.
class CHtmlDocument {
public:
    CHtmlDocument(CHtmlView* pView, LPCTSTR pszUrl, const HtmlPage& page);

    const CString& GetUrl() const { return m_strUrl; }
    const CString& GetTitle() const { return m_strTitle; }
    int GetLinkCount() const { return static_cast<int>(m_links.size()); }
    // Inner text, the address resolved against the page, the target frame.
    const HtmlPageLink& GetLink(int nIndex) const { return m_links.at(static_cast<size_t>(nIndex)); }
    // As a click: a new navigation of the view. FALSE for no such link.
    BOOL ClickLink(int nIndex);

private:
    CHtmlView* m_pView;
    CString m_strUrl;
    CString m_strTitle;
    std::vector<HtmlPageLink> m_links;
};

class CHtmlView : public CView {
    DECLARE_DYNCREATE(CHtmlView)
public:
    CHtmlView();
    ~CHtmlView() override;

    // A new window starts afresh: no page, no navigation running. The view
    // may be created again after its window was destroyed.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;

    // Navigates without the automation variants. A relative address goes
    // against the page shown.
    void Navigate2(LPCTSTR lpszURL, DWORD dwFlags = 0, LPCTSTR lpszTargetFrameName = nullptr,
                   LPCTSTR lpszHeaders = nullptr, LPVOID lpvPostData = nullptr, DWORD dwPostDataLen = 0);
    // Ends the running navigation; its page is dropped when it comes.
    void Stop();
    CString GetLocationURL() const { return m_strLocation; }
    CString GetLocationName() const { return m_strTitle; }
    BOOL GetBusy() const { return m_bBusy; }
    // The page shown, null before the first page and after an error.
    CHtmlDocument* GetHtmlDocument() const { return m_pDocument.get(); }
    // Stand-in settings: the time a fetch may take and the bytes of a page
    // that are read (the rest is not).
    void SetFetchLimits(DWORD dwTimeoutMs, DWORD dwMaxBytes);
    // Fetch threads whose page has not come back yet.
    int GetFetchesRunning() const { return static_cast<int>(m_running.size()); }
    // Fetch threads of every view in the process that have not ended yet
    // (abandoned ones included).
    static int GetFetchThreadsAlive();
    // The row of a link as painted, in client coordinates.
    BOOL GetLinkRect(int nIndex, LPRECT lpRect) const;

    // --- Browser events -----------------------------------------------------
    virtual void OnBeforeNavigate2(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName,
                                   CByteArray& baPostedData, LPCTSTR lpszHeaders, BOOL* pbCancel);
    virtual void OnNavigateComplete2(LPCTSTR strURL);
    virtual void OnDocumentComplete(LPCTSTR lpszURL);
    // dwError: the HTTP status (400 and above) or an HTMLVIEW_E_* value. A
    // cancel keeps the previous page on show.
    virtual void OnNavigateError(LPCTSTR lpszURL, LPCTSTR lpszFrame, DWORD dwError, BOOL* pbCancel);
    virtual void OnTitleChange(LPCTSTR lpszText);

    void OnDraw(CDC* pDC) override;

    // Null while the view has no window.
    CHtmlBrowser* m_pBrowserApp = nullptr;

    // --- Internals ------------------------------------------------------------
    // One navigation: the events, then the fetch. The browser object and
    // the document call it.
    void BeginNavigation(LPCTSTR lpszURL, DWORD dwFlags, LPCTSTR lpszTargetFrameName, LPCTSTR lpszHeaders,
                         const CByteArray& postData, bool bRedirect = false);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDestroy();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnTimer(UINT_PTR nIDEvent);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    LRESULT OnFetched(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void Complete(CHtmlFetchJob& job);
    void ShowPage(LPCTSTR lpszURL, const HtmlPage& page);
    void Fail(LPCTSTR lpszURL, DWORD dwError);
    bool PostJob(CHtmlFetchJob* pJob);
    // The fetches still running are told that nobody waits for them, and
    // the pages already posted are freed: the window is going.
    void AbandonFetches();
    int LinkAt(CPoint point) const;

    CHtmlBrowser m_browser;
    int m_nLineHeight = 16;
    std::unique_ptr<CHtmlDocument> m_pDocument;
    CString m_strLocation;
    CString m_strTitle;
    CString m_strError;
    CString m_strPendingUrl;
    CString m_strPendingTarget;
    UINT m_nSerial = 0;
    int m_nRedirects = 0;
    BOOL m_bBusy = FALSE;
    int m_nPressedLink = -1;
    DWORD m_dwTimeoutMs = 30000;
    DWORD m_dwMaxBytes = 2u << 20;
    std::vector<CHtmlFetchJob*> m_running;
};
