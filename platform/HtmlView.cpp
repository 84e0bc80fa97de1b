// The web view stand-in: navigation, fetch thread, painting.
#include "HtmlView.h"

#include "Dc.h"
#include "FrameWnd.h"
#include "GbkText.h"
#include "GdiObject.h"
#include "InternetSession.h"
#include "WinApp.h"
#include "ZflHandover.h"

#include <process.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>

// One fetch, from the view to its thread and back.
struct CHtmlFetchJob {
    HWND hWnd = nullptr;
    UINT nSerial = 0;
    CString strUrl;
    CString strHeaders;
    DWORD dwTimeoutMs = 0;
    DWORD dwMaxBytes = 0;
    bool bBlank = false;
    // The outcome.
    DWORD dwStatus = 0;
    DWORD dwError = 0;
    CString strLocation;
    std::string body;
    // Nobody waits any more: the thread frees the job (under FetchLock).
    bool bAbandoned = false;
};

namespace {

const UINT_PTR kTimeoutTimer = 0x4854;
const int kMaxRedirects = 10;
const int kMargin = 4;
const COLORREF kAddressColor = RGB(96, 96, 96);
const COLORREF kLinkColor = RGB(0, 0, 238);

std::atomic<int> g_nFetchThreads{0};

std::mutex& FetchLock()
{
    static std::mutex* pLock = new std::mutex;
    return *pLock;
}

DWORD NavigationError(DWORD dwInternetError)
{
    switch (dwInternetError) {
    case ERROR_INTERNET_TIMEOUT: return HTMLVIEW_E_TIMEOUT;
    case ERROR_INTERNET_NAME_NOT_RESOLVED: return HTMLVIEW_E_NOT_FOUND;
    case ERROR_INTERNET_CANNOT_CONNECT:
    case ERROR_INTERNET_CONNECTION_ABORTED:
    case ERROR_INTERNET_CONNECTION_RESET: return HTMLVIEW_E_CANNOT_CONNECT;
    case ERROR_INTERNET_UNRECOGNIZED_SCHEME: return HTMLVIEW_E_UNKNOWN_PROTOCOL;
    default: return HTMLVIEW_E_DOWNLOAD;
    }
}

// The job goes back to its view, or is freed when nobody waits for it.
void ReturnJob(CHtmlFetchJob* pJob)
{
    std::lock_guard<std::mutex> lock(FetchLock());
    if (!pJob->bAbandoned) {
        ZflHandoverGive(HandoverKind::WebPage, pJob);
        if (::PostMessageA(pJob->hWnd, WM_HTMLVIEW_FETCHED, reinterpret_cast<WPARAM>(pJob), 0))
            return;
        ZflHandoverTake(HandoverKind::WebPage, pJob);
    }
    delete pJob;
}

// A job posted to this window, taken from the registry; null for anything else.
CHtmlFetchJob* TakeJob(WPARAM wParam, HWND hWnd)
{
    CHtmlFetchJob* pJob = reinterpret_cast<CHtmlFetchJob*>(wParam);
    if (!ZflHandoverHolds(HandoverKind::WebPage, pJob) || pJob->hWnd != hWnd ||
        !ZflHandoverTake(HandoverKind::WebPage, pJob))
        return nullptr;
    return pJob;
}

// A plain CRT thread, not AfxBeginThread's: with many short framework
// threads ending, a test program's exit now and then hung in winpthreads'
// key deletion (a thread-exit destructor's read lock never released).
unsigned __stdcall FetchThread(void* pParam)
{
    CHtmlFetchJob* pJob = static_cast<CHtmlFetchJob*>(pParam);
    try {
        CInternetSession session;
        DWORD dwTimeout = pJob->dwTimeoutMs;
        // The view's timer ends the navigation; these end the thread.
        ::InternetSetOptionA(session, INTERNET_OPTION_CONNECT_TIMEOUT, &dwTimeout, sizeof dwTimeout);
        ::InternetSetOptionA(session, INTERNET_OPTION_RECEIVE_TIMEOUT, &dwTimeout, sizeof dwTimeout);
        ::InternetSetOptionA(session, INTERNET_OPTION_SEND_TIMEOUT, &dwTimeout, sizeof dwTimeout);
        // Redirects come back to the view, which filters them as new navigations.
        const DWORD dwFlags = INTERNET_FLAG_TRANSFER_BINARY | INTERNET_FLAG_NO_AUTO_REDIRECT | INTERNET_FLAG_NO_UI;
        const bool bHeaders = !pJob->strHeaders.IsEmpty();
        std::unique_ptr<CStdioFile> pFile(session.OpenURL(pJob->strUrl, 1, dwFlags,
                                                          bHeaders ? (LPCTSTR)pJob->strHeaders : nullptr,
                                                          bHeaders ? static_cast<DWORD>(-1) : 0));
        if (CHttpFile* pHttp = dynamic_cast<CHttpFile*>(pFile.get())) {
            pHttp->QueryInfoStatusCode(pJob->dwStatus);
            pHttp->QueryInfo(HTTP_QUERY_LOCATION, pJob->strLocation);
        }
        char buffer[8192];
        while (pJob->body.size() < pJob->dwMaxBytes) {
            const UINT nWant = static_cast<UINT>(std::min<size_t>(sizeof buffer, pJob->dwMaxBytes - pJob->body.size()));
            const UINT nGot = pFile->Read(buffer, nWant);
            if (nGot == 0)
                break;
            pJob->body.append(buffer, nGot);
        }
        pFile->Close();
        if (pJob->dwStatus == 0)
            pJob->dwError = HTMLVIEW_E_DOWNLOAD;
    } catch (CInternetException* e) {
        pJob->dwError = NavigationError(e->m_dwError);
        e->Delete();
    } catch (CException* e) {
        pJob->dwError = HTMLVIEW_E_DOWNLOAD;
        e->Delete();
    }
    ReturnJob(pJob);
    --g_nFetchThreads;
    return 0;
}

bool StartFetchThread(CHtmlFetchJob* pJob)
{
    const uintptr_t h = _beginthreadex(nullptr, 0, &FetchThread, pJob, 0, nullptr);
    if (h == 0)
        return false;
    ::CloseHandle(reinterpret_cast<HANDLE>(h));
    return true;
}

bool IsAbsent(const VARIANT* v) { return v == nullptr || v->vt == VT_EMPTY || v->vt == VT_NULL || v->vt == VT_ERROR; }

} // namespace

// --- CHtmlBrowser ------------------------------------------------------------------

HRESULT CHtmlBrowser::Navigate(BSTR URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData,
                               VARIANT* Headers)
{
    if (URL == nullptr)
        return E_INVALIDARG;
    CHtmlNavigateCall call;
    call.strUrl = AfxWideToGbk(URL, static_cast<int>(::SysStringLen(URL)));
    call.vtFlags = Flags ? Flags->vt : static_cast<VARTYPE>(VT_EMPTY);
    call.vtTarget = TargetFrameName ? TargetFrameName->vt : static_cast<VARTYPE>(VT_EMPTY);
    call.vtPostData = PostData ? PostData->vt : static_cast<VARTYPE>(VT_EMPTY);
    call.vtHeaders = Headers ? Headers->vt : static_cast<VARTYPE>(VT_EMPTY);
    if (!IsAbsent(Flags)) {
        if (Flags->vt != VT_I4)
            return E_INVALIDARG;
        call.dwFlags = static_cast<DWORD>(Flags->lVal);
    }
    for (auto [pVar, pText] : {std::make_pair(TargetFrameName, &call.strTarget), std::make_pair(Headers, &call.strHeaders)}) {
        if (IsAbsent(pVar))
            continue;
        if (pVar->vt != VT_BSTR)
            return E_INVALIDARG;
        if (pVar->bstrVal != nullptr)
            *pText = AfxWideToGbk(pVar->bstrVal, static_cast<int>(::SysStringLen(pVar->bstrVal)));
    }
    if (!IsAbsent(PostData)) {
        if (PostData->vt != (VT_ARRAY | VT_UI1) || PostData->parray == nullptr ||
            ::SafeArrayGetDim(PostData->parray) != 1)
            return E_INVALIDARG;
        LONG lower = 0, upper = -1;
        ::SafeArrayGetLBound(PostData->parray, 1, &lower);
        ::SafeArrayGetUBound(PostData->parray, 1, &upper);
        void* pData = nullptr;
        if (upper >= lower && SUCCEEDED(::SafeArrayAccessData(PostData->parray, &pData))) {
            const BYTE* p = static_cast<const BYTE*>(pData);
            call.postData.assign(p, p + (upper - lower + 1));
            ::SafeArrayUnaccessData(PostData->parray);
        }
    }
    m_last = call;
    if (m_pView != nullptr) {
        CByteArray post;
        for (BYTE b : call.postData)
            post.Add(b);
        m_pView->BeginNavigation(call.strUrl, call.dwFlags, call.strTarget, call.strHeaders, post);
    }
    return S_OK;
}

// --- CHtmlDocument -----------------------------------------------------------------

CHtmlDocument::CHtmlDocument(CHtmlView* pView, LPCTSTR pszUrl, const HtmlPage& page)
    : m_pView(pView), m_strUrl(pszUrl), m_strTitle(page.strTitle), m_links(page.links)
{
    for (HtmlPageLink& link : m_links)
        link.strHref = HtmlResolveUrl(m_strUrl, link.strHref);
}

BOOL CHtmlDocument::ClickLink(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetLinkCount())
        return FALSE;
    // The navigation may replace this document: copy what it needs.
    const HtmlPageLink link = m_links[static_cast<size_t>(nIndex)];
    CHtmlView* pView = m_pView;
    CByteArray none;
    pView->BeginNavigation(link.strHref, 0, link.strTarget, nullptr, none);
    return TRUE;
}

// --- CHtmlView ---------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CHtmlView, CView)

BEGIN_MESSAGE_MAP(CHtmlView, CView)
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_HTMLVIEW_FETCHED, OnFetched)
END_MESSAGE_MAP()

CHtmlView::CHtmlView() : m_browser(this) {}

CHtmlView::~CHtmlView()
{
    if (m_hWnd != nullptr)
        AbandonFetches();
}

BOOL CHtmlView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    m_pDocument.reset();
    m_strLocation.Empty();
    m_strTitle.Empty();
    m_strError.Empty();
    m_strPendingUrl.Empty();
    m_strPendingTarget.Empty();
    ++m_nSerial;
    m_nRedirects = 0;
    m_bBusy = FALSE;
    m_nPressedLink = -1;
    if (!CView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext))
        return FALSE;
    CClientDC dc(m_hWnd);
    CGdiObject* pOld = dc.SelectStockObject(DEFAULT_GUI_FONT);
    TEXTMETRIC tm = {};
    if (dc.GetTextMetrics(&tm))
        m_nLineHeight = tm.tmHeight + tm.tmExternalLeading + 2;
    dc.SelectObject(pOld);
    m_pBrowserApp = &m_browser;
    return TRUE;
}

int CHtmlView::GetFetchThreadsAlive()
{
    return g_nFetchThreads;
}

void CHtmlView::SetFetchLimits(DWORD dwTimeoutMs, DWORD dwMaxBytes)
{
    m_dwTimeoutMs = dwTimeoutMs ? dwTimeoutMs : 1;
    m_dwMaxBytes = dwMaxBytes;
}

void CHtmlView::Navigate2(LPCTSTR lpszURL, DWORD dwFlags, LPCTSTR lpszTargetFrameName, LPCTSTR lpszHeaders,
                          LPVOID lpvPostData, DWORD dwPostDataLen)
{
    CByteArray post;
    const BYTE* p = static_cast<const BYTE*>(lpvPostData);
    for (DWORD i = 0; p != nullptr && i < dwPostDataLen; ++i)
        post.Add(p[i]);
    BeginNavigation(lpszURL, dwFlags, lpszTargetFrameName, lpszHeaders, post);
}

void CHtmlView::Stop()
{
    ++m_nSerial;
    if (m_hWnd != nullptr)
        KillTimer(kTimeoutTimer);
    m_bBusy = FALSE;
}

void CHtmlView::BeginNavigation(LPCTSTR lpszURL, DWORD dwFlags, LPCTSTR lpszTargetFrameName, LPCTSTR lpszHeaders,
                                const CByteArray& postData, bool bRedirect)
{
    if (m_hWnd == nullptr || lpszURL == nullptr)
        return;
    const CString strUrl = HtmlUrlScheme(lpszURL).IsEmpty() && !m_strLocation.IsEmpty()
                               ? HtmlResolveUrl(m_strLocation, lpszURL)
                               : HtmlCleanUrl(lpszURL);
    const CString strTarget(lpszTargetFrameName ? lpszTargetFrameName : "");
    const CString strHeaders(lpszHeaders ? lpszHeaders : "");
    CByteArray post;
    post.Append(postData);
    const UINT nSerial = m_nSerial;
    BOOL bCancel = FALSE;
    OnBeforeNavigate2(strUrl, dwFlags, strTarget, post, strHeaders, &bCancel);
    // The handler may have cancelled, started another navigation or destroyed the window.
    if (bCancel || m_hWnd == nullptr || nSerial != m_nSerial)
        return;
    const CString scheme = HtmlUrlScheme(strUrl);
    if (scheme == "javascript:")
        return;

    ++m_nSerial;
    KillTimer(kTimeoutTimer);
    m_strPendingUrl = strUrl;
    m_strPendingTarget = strTarget;
    if (!bRedirect)
        m_nRedirects = 0;
    m_bBusy = TRUE;
    CHtmlFetchJob* pJob = new CHtmlFetchJob;
    pJob->hWnd = m_hWnd;
    pJob->nSerial = m_nSerial;
    pJob->strUrl = strUrl;
    pJob->strHeaders = strHeaders;
    pJob->dwTimeoutMs = m_dwTimeoutMs;
    pJob->dwMaxBytes = m_dwMaxBytes;
    if (strUrl.CompareNoCase("about:blank") == 0) {
        pJob->bBlank = true;
        PostJob(pJob);
        return;
    }
    if (scheme != "http:" && scheme != "https:") {
        pJob->dwError = HTMLVIEW_E_UNKNOWN_PROTOCOL;
        PostJob(pJob);
        return;
    }
    m_running.push_back(pJob);
    ++g_nFetchThreads;
    if (!StartFetchThread(pJob)) {
        --g_nFetchThreads;
        m_running.pop_back();
        pJob->dwError = HTMLVIEW_E_DOWNLOAD;
        PostJob(pJob);
        return;
    }
    SetTimer(kTimeoutTimer, m_dwTimeoutMs);
}

bool CHtmlView::PostJob(CHtmlFetchJob* pJob)
{
    // Answered through the queue like a fetched page, so the events always
    // come after the navigation call has returned.
    ZflHandoverGive(HandoverKind::WebPage, pJob);
    if (PostMessage(WM_HTMLVIEW_FETCHED, reinterpret_cast<WPARAM>(pJob), 0))
        return true;
    ZflHandoverTake(HandoverKind::WebPage, pJob);
    delete pJob;
    return false;
}

LRESULT CHtmlView::OnFetched(WPARAM wParam, LPARAM)
{
    CHtmlFetchJob* pJob = TakeJob(wParam, m_hWnd);
    if (pJob == nullptr)
        return 0;
    std::unique_ptr<CHtmlFetchJob> owned(pJob);
    m_running.erase(std::remove(m_running.begin(), m_running.end(), pJob), m_running.end());
    if (pJob->nSerial == m_nSerial)
        Complete(*pJob);
    return 0;
}

void CHtmlView::Complete(CHtmlFetchJob& job)
{
    KillTimer(kTimeoutTimer);
    m_bBusy = FALSE;
    if (job.bBlank) {
        ShowPage(job.strUrl, HtmlPage());
    } else if (job.dwError != 0) {
        Fail(job.strUrl, job.dwError);
    } else if (job.dwStatus / 100 == 3 && !job.strLocation.IsEmpty()) {
        if (++m_nRedirects > kMaxRedirects) {
            Fail(job.strUrl, HTMLVIEW_E_REDIRECT);
            return;
        }
        CByteArray none;
        BeginNavigation(HtmlResolveUrl(job.strUrl, job.strLocation), 0, m_strPendingTarget, nullptr, none, true);
    } else if (job.dwStatus >= 400) {
        Fail(job.strUrl, job.dwStatus);
    } else {
        ShowPage(job.strUrl, ReadHtmlPage(job.body.data(), job.body.size()));
    }
}

void CHtmlView::ShowPage(LPCTSTR lpszURL, const HtmlPage& page)
{
    const CString strUrl(lpszURL);
    const UINT nSerial = m_nSerial;
    m_pDocument.reset(new CHtmlDocument(this, strUrl, page));
    m_strLocation = strUrl;
    m_strError.Empty();
    const bool bNewTitle = m_strTitle != page.strTitle;
    m_strTitle = page.strTitle;
    Invalidate();
    if (bNewTitle)
        OnTitleChange(m_strTitle);
    if (m_hWnd == nullptr || nSerial != m_nSerial)
        return;
    OnNavigateComplete2(strUrl);
    if (m_hWnd != nullptr && nSerial == m_nSerial)
        OnDocumentComplete(strUrl);
}

void CHtmlView::Fail(LPCTSTR lpszURL, DWORD dwError)
{
    const CString strUrl(lpszURL);
    const UINT nSerial = m_nSerial;
    BOOL bCancel = FALSE;
    OnNavigateError(strUrl, m_strPendingTarget, dwError, &bCancel);
    if (bCancel || m_hWnd == nullptr || nSerial != m_nSerial)
        return;
    m_pDocument.reset();
    m_strLocation = strUrl;
    m_strTitle.Empty();
    if (dwError >= 0x80000000u)
        m_strError.Format("0x%08lX", static_cast<unsigned long>(dwError));
    else
        m_strError.Format("HTTP %lu", static_cast<unsigned long>(dwError));
    Invalidate();
}

void CHtmlView::AbandonFetches()
{
    {
        std::lock_guard<std::mutex> lock(FetchLock());
        for (CHtmlFetchJob* pJob : m_running)
            pJob->bAbandoned = true;
    }
    m_running.clear();
    MSG msg;
    while (::PeekMessageA(&msg, m_hWnd, WM_HTMLVIEW_FETCHED, WM_HTMLVIEW_FETCHED, PM_REMOVE))
        delete TakeJob(msg.wParam, m_hWnd);
    ++m_nSerial;
    m_bBusy = FALSE;
}

LRESULT CHtmlView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Here rather than in a handler: CHtmlCtrl replaces WM_DESTROY's.
    if (message == WM_NCDESTROY) {
        AbandonFetches();
        m_pBrowserApp = nullptr;
    }
    return CView::WindowProc(message, wParam, lParam);
}

void CHtmlView::OnDestroy()
{
    if (CFrameWnd* pFrame = GetParentFrame()) {
        if (pFrame->GetActiveView() == this)
            pFrame->SetActiveView(nullptr, FALSE);
    }
    CWnd::OnDestroy();
}

void CHtmlView::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kTimeoutTimer) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    KillTimer(kTimeoutTimer);
    if (!m_bBusy)
        return;
    // The late page finds a newer serial and is dropped.
    ++m_nSerial;
    m_bBusy = FALSE;
    Fail(m_strPendingUrl, HTMLVIEW_E_TIMEOUT);
}

// --- Painting and clicks -------------------------------------------------------------

BOOL CHtmlView::OnEraseBkgnd(CDC*)
{
    return TRUE; // OnDraw fills everything
}

void CHtmlView::OnDraw(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, RGB(255, 255, 255));
    CFont* pGui = CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    CFont* pOld = pDC->SelectObject(pGui);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(kAddressColor);
    pDC->TextOut(kMargin, kMargin, m_strLocation);
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->TextOut(kMargin, kMargin + m_nLineHeight, m_strError.IsEmpty() ? m_strTitle : m_strError);
    if (m_pDocument != nullptr && m_pDocument->GetLinkCount() > 0) {
        LOGFONTA lf = {};
        ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
        lf.lfUnderline = TRUE;
        CFont underlined;
        underlined.CreateFontIndirect(&lf);
        pDC->SelectObject(&underlined);
        pDC->SetTextColor(kLinkColor);
        for (int i = 0; i < m_pDocument->GetLinkCount(); ++i) {
            CRect row;
            GetLinkRect(i, &row);
            if (row.top >= rc.bottom)
                break;
            pDC->TextOut(row.left + kMargin, row.top, m_pDocument->GetLink(i).strText);
        }
        pDC->SelectObject(pGui);
    }
    pDC->SelectObject(pOld);
}

BOOL CHtmlView::GetLinkRect(int nIndex, LPRECT lpRect) const
{
    if (m_pDocument == nullptr || nIndex < 0 || nIndex >= m_pDocument->GetLinkCount() || lpRect == nullptr)
        return FALSE;
    CRect rc;
    GetClientRect(&rc);
    const int top = kMargin + (2 + nIndex) * m_nLineHeight;
    *lpRect = CRect(0, top, rc.right, top + m_nLineHeight);
    return TRUE;
}

int CHtmlView::LinkAt(CPoint point) const
{
    for (int i = 0; m_pDocument != nullptr && i < m_pDocument->GetLinkCount(); ++i) {
        CRect row;
        if (GetLinkRect(i, &row) && row.PtInRect(point))
            return i;
    }
    return -1;
}

void CHtmlView::OnLButtonDown(UINT, CPoint point)
{
    m_nPressedLink = LinkAt(point);
    Default();
}

void CHtmlView::OnLButtonUp(UINT, CPoint point)
{
    const int nLink = LinkAt(point);
    const bool bClick = nLink >= 0 && nLink == m_nPressedLink;
    m_nPressedLink = -1;
    Default();
    if (bClick && m_pDocument != nullptr)
        m_pDocument->ClickLink(nLink);
}

BOOL CHtmlView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT) {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        if (LinkAt(pt) >= 0) {
            ::SetCursor(::LoadCursorA(nullptr, IDC_HAND));
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// --- Events: the browser's defaults ---------------------------------------------------

void CHtmlView::OnBeforeNavigate2(LPCTSTR, DWORD, LPCTSTR, CByteArray&, LPCTSTR, BOOL* pbCancel)
{
    *pbCancel = FALSE;
}

void CHtmlView::OnNavigateComplete2(LPCTSTR) {}
void CHtmlView::OnDocumentComplete(LPCTSTR) {}
void CHtmlView::OnNavigateError(LPCTSTR, LPCTSTR, DWORD, BOOL* pbCancel) { *pbCancel = FALSE; }
void CHtmlView::OnTitleChange(LPCTSTR) {}
