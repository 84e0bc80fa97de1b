// Threads and the application: message loop, idle time, thread-message
// maps, the global Afx* functions and the message-box seam.
#include "WinApp.h"

#include "AfxState.h"
#include "DocTemplate.h"
#include "Exception.h"
#include "GdiObject.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <process.h>

// Runs threads and the application on top of the Win32 message queue. AfxWinMain fills in the
// application object that its own constructor registered, then calls InitInstance and Run. A
// further thread started by AfxBeginThread enters ThreadEntry, which runs either a worker function
// or the same InitInstance and Run pair. Run alternates idle calls with PumpMessage, which offers
// each message to PreTranslateMessage before dispatch. The per-thread state links a running thread
// to its CWinThread object, and AfxGetThread and AfxGetMainWnd read that link.
IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinThread, CCmdTarget)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
END_MESSAGE_MAP()

namespace {
CWinApp* g_pApp = nullptr;
DWORD g_appThreadId = 0;
int DefaultMessageBox(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType);
AFX_MESSAGEBOX_HANDLER g_pfnMessageBox = &DefaultMessageBox;
void ReportThreadException(const char* where, const char* what)
{
    char text[300];
    std::snprintf(text, sizeof text, "%s: uncaught exception: %s\n", where, what);
    OutputDebugStringA(text);
}
} // namespace

// --- CWinThread ------------------------------------------------------------

CWinThread::CWinThread() = default;

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
    : m_pfnThreadProc(pfnThreadProc), m_pThreadParams(pParam)
{
}

// Can run on the object's own thread, through ThreadEntry, or on the creating thread when
// CreateThread failed. The link is therefore cleared only when it points at this object, so the
// creator keeps its own.
CWinThread::~CWinThread()
{
    if (m_hThread != nullptr && m_bOwnsHandle)
        CloseHandle(m_hThread);
    AfxThreadState& st = AfxGetThreadState();
    if (st.pThread == this)
        st.pThread = nullptr;
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize,
                              LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    unsigned id = 0;
    // Always created suspended, so m_hThread and m_nThreadID are stored before ThreadEntry can
    // run. Otherwise a short auto-deleting thread could free the object while this method still
    // writes to it.
    uintptr_t h = _beginthreadex(lpSecurityAttrs, nStackSize, &CWinThread::ThreadEntry, this,
                                 CREATE_SUSPENDED, &id);
    if (h == 0)
        return FALSE;
    m_hThread = reinterpret_cast<HANDLE>(h);
    m_nThreadID = id;
    if ((dwCreateFlags & CREATE_SUSPENDED) == 0)
        ::ResumeThread(m_hThread);
    return TRUE;
}

DWORD CWinThread::ResumeThread() { return ::ResumeThread(m_hThread); }
BOOL CWinThread::SetThreadPriority(int nPriority) { return ::SetThreadPriority(m_hThread, nPriority); }

BOOL CWinThread::PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostThreadMessageA(m_nThreadID, message, wParam, lParam);
}

CWnd* CWinThread::GetMainWnd()
{
    return m_pMainWnd;
}

// Start routine for worker and UI threads. It links the object to this thread's state, runs the
// worker function or InitInstance and Run, turns an escaped exception into exit code -1, and then
// tears down in a fixed order.
unsigned __stdcall CWinThread::ThreadEntry(void* pParam)
{
    CWinThread* pThread = static_cast<CWinThread*>(pParam);
    AfxThreadState& st = AfxGetThreadState();
    st.pThread = pThread;
    // A new thread sees the application's main window through an object of
    // its own (handle maps are per thread).
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pThread->m_pMainWnd == nullptr && pApp->m_pMainWnd != nullptr &&
        ::IsWindow(pApp->m_pMainWnd->m_hWnd)) {
        pThread->m_pInheritedMainWnd = new CWnd;
        pThread->m_pInheritedMainWnd->Attach(pApp->m_pMainWnd->m_hWnd);
        pThread->m_pMainWnd = pThread->m_pInheritedMainWnd;
    }
    // Make the queue before anyone posts to the thread.
    MSG msg;
    ::PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);

    unsigned nResult = 0;
    try {
        if (pThread->m_pfnThreadProc != nullptr)
            nResult = pThread->m_pfnThreadProc(pThread->m_pThreadParams);
        else if (!pThread->InitInstance())
            nResult = static_cast<unsigned>(pThread->ExitInstance());
        else
            nResult = static_cast<unsigned>(pThread->Run());
    } catch (CException* e) {
        ReportThreadException("thread", "CException");
        e->Delete();
        nResult = static_cast<unsigned>(-1);
    } catch (const std::exception& e) {
        ReportThreadException("thread", e.what());
        nResult = static_cast<unsigned>(-1);
    } catch (...) {
        ReportThreadException("thread", "unknown");
        nResult = static_cast<unsigned>(-1);
    }

    if (CWnd* pInherited = pThread->m_pInheritedMainWnd) {
        if (pThread->m_pMainWnd == pInherited)
            pThread->m_pMainWnd = nullptr;
        // Detach must come before delete: ~CWnd destroys the window of an object that is still
        // bound, and this handle is the application's main window.
        pInherited->Detach();
        delete pInherited;
        pThread->m_pInheritedMainWnd = nullptr;
    }
    AfxGetThreadState().pThread = nullptr;
    // The object may be gone after this call, so the exit code is kept in a local. The thread
    // state is ended last because the CWinThread destructor still asks for it.
    pThread->Delete();
    AfxDeleteTempGdiObjects();
    AfxTermThreadState();
    return nResult;
}

// A plain CWinThread without a worker function therefore ends at once through ExitInstance. A UI
// thread class has to override this and return TRUE to enter Run.
BOOL CWinThread::InitInstance() { return FALSE; }

int CWinThread::ExitInstance()
{
    return static_cast<int>(m_msgCur.wParam);
}

void CWinThread::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    // Repeated mouse moves, paints and caret blinks do not end idle time.
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        // Windows can deliver a mouse move without any movement. Two moves at (10, 10) start one
        // idle round, and a move to (11, 10) starts another.
        if (m_nMsgLast == pMsg->message && m_ptCursorLast.x == pMsg->pt.x &&
            m_ptCursorLast.y == pMsg->pt.y)
            return FALSE;
        m_ptCursorLast = pMsg->pt;
        m_nMsgLast = pMsg->message;
        return TRUE;
    }
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118; // WM_SYSTIMER
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    // Cleanup happens on the first call of an idle round only. Temporary objects from
    // CWnd::FromHandle die here, so their pointers must not be kept across messages.
    if (lCount == 0) {
        CWnd::DeleteTempMap();
        AfxDeleteTempMenus();
        AfxDeleteTempGdiObjects();
    }
    return FALSE;
}

// Searches the most derived map first and then the base maps, so a derived entry hides a base
// entry for the same message. An exception from the handler is reported and swallowed, and the
// message still counts as handled.
BOOL CWinThread::DispatchThreadMessageEx(MSG* pMsg)
{
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->nSig != AfxSig_end; ++e) {
            if (e->nMessage == pMsg->message && e->nSig == AfxSig_vwl) {
                auto pfn = AfxFromPmsg<void (CWinThread::*)(WPARAM, LPARAM)>(e->pfn);
                try {
                    (this->*pfn)(pMsg->wParam, pMsg->lParam);
                } catch (CException* ex) {
                    ReportThreadException("thread message", "CException");
                    ex->Delete();
                } catch (const std::exception& ex) {
                    ReportThreadException("thread message", ex.what());
                } catch (...) {
                    ReportThreadException("thread message", "unknown");
                }
                return TRUE;
            }
        }
    }
    return FALSE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->hwnd == nullptr)
        return DispatchThreadMessageEx(pMsg);
    // From the target window up through its parents to the main window.
    CWnd* pMainWnd = GetMainWnd();
    // With no main window the stop handle is null and the walk runs to the topmost parent.
    // GetParent returns the owner of a popup, so a dialog owned by the main window also leads up
    // to it.
    HWND hWndStop = pMainWnd != nullptr ? pMainWnd->m_hWnd : nullptr;
    for (HWND h = pMsg->hwnd; h != nullptr; h = ::GetParent(h)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(h);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (h == hWndStop)
            return FALSE;
    }
    // A window outside the main window's tree: the main window still gets
    // its chance (its accelerators).
    if (pMainWnd != nullptr && CWnd::FromHandlePermanent(hWndStop) == pMainWnd)
        return pMainWnd->PreTranslateMessage(pMsg);
    return FALSE;
}

BOOL CWinThread::PumpMessage()
{
    // GetMessageA returns 0 for WM_QUIT, and m_msgCur then holds the quit code that ExitInstance
    // reads.
    if (!::GetMessageA(&m_msgCur, nullptr, 0, 0))
        return FALSE;
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageA(&m_msgCur);
    }
    return TRUE;
}

int CWinThread::Run()
{
    // Starts idle, so OnIdle runs before the first message if the queue is empty. OnIdle gets 0,
    // 1, 2 and so on until it returns FALSE; then PumpMessage blocks in GetMessageA. A message
    // that IsIdleMessage accepts sets the count back to 0 for a new round.
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    for (;;) {
        while (bIdle && !::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        }
        do {
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

// --- CWinApp -----------------------------------------------------------------

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_pszAppName(lpszAppName)
{
    g_pApp = this;
    g_appThreadId = ::GetCurrentThreadId();
    m_nThreadID = g_appThreadId;
    // GetCurrentThread returns a pseudo handle that must not be closed, so m_bOwnsHandle is
    // cleared for the base destructor.
    m_hThread = ::GetCurrentThread();
    m_bOwnsHandle = false;
    m_bAutoDelete = FALSE;
    AfxGetThreadState().pThread = this;
}

CWinApp::~CWinApp()
{
    delete m_pDocTemplate;
    if (g_pApp == this)
        g_pApp = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run()
{
    // Nothing to run without a main window.
    if (m_pMainWnd == nullptr)
        ::PostQuitMessage(0);
    return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    return CWinThread::OnIdle(lCount);
}

int CWinApp::ExitInstance()
{
    return static_cast<int>(m_msgCur.wParam);
}

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const
{
    return ::LoadIconA(AfxFindResourceHandle(lpszResourceName, RT_GROUP_ICON), lpszResourceName);
}

HICON CWinApp::LoadIcon(UINT nIDResource) const { return LoadIcon(MAKEINTRESOURCEA(nIDResource)); }
// Nested waits share one saved cursor. Going from 0 to 1 saves the cursor that was showing; going
// from 1 to 2 does not, or the wait cursor itself would be saved. Dropping from 2 to 1 keeps the
// wait cursor, and reaching 0 puts the saved one back.
void CWinApp::DoWaitCursor(int nCode)
{
    m_nWaitCursorCount += nCode;
    if (m_nWaitCursorCount > 0) {
        HCURSOR hcurWait = ::LoadCursorA(nullptr, IDC_WAIT);
        HCURSOR hcurPrev = ::SetCursor(hcurWait);
        if (nCode > 0 && m_nWaitCursorCount == 1)
            m_hcurWaitCursorRestore = hcurPrev;
    } else {
        // Clamped so that an extra -1 cannot leave a negative count, which would keep the next
        // wait from being seen as the first.
        m_nWaitCursorCount = 0;
        ::SetCursor(m_hcurWaitCursorRestore);
    }
}

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT)
{
    HWND hWndOwner = nullptr;
    // The last active popup is used so that a box raised while a dialog is open belongs to that
    // dialog and not to the frame behind it.
    if (CWnd* pMain = AfxGetMainWnd()) {
        if (::IsWindow(pMain->m_hWnd))
            hWndOwner = ::GetLastActivePopup(pMain->m_hWnd);
    }
    if (hWndOwner == nullptr)
        hWndOwner = ::GetActiveWindow();
    return g_pfnMessageBox(hWndOwner, lpszPrompt, m_pszAppName ? m_pszAppName : "", nType);
}

// --- Globals -------------------------------------------------------------------

CWinApp* AfxGetApp() { return g_pApp; }

CWinThread* AfxGetThread()
{
    CWinThread* pThread = AfxGetThreadState().pThread;
    // Covers the application's own thread when its state holds no thread object. Another thread
    // that was not started through CWinThread gets null.
    if (pThread == nullptr && g_pApp != nullptr && ::GetCurrentThreadId() == g_appThreadId)
        pThread = g_pApp;
    return pThread;
}

CWnd* AfxGetMainWnd()
{
    if (CWinThread* pThread = AfxGetThread())
        return pThread->GetMainWnd();
    return g_pApp != nullptr ? g_pApp->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetInstanceHandle()
{
    if (g_pApp != nullptr && g_pApp->m_hInstance != nullptr)
        return g_pApp->m_hInstance;
    return ::GetModuleHandleA(nullptr);
}

HINSTANCE AfxGetResourceHandle() { return AfxGetInstanceHandle(); }
HINSTANCE AfxFindResourceHandle(LPCTSTR, LPCTSTR) { return AfxGetResourceHandle(); }

CWinThread* AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority, UINT nStackSize,
                           DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    if (pThreadClass == nullptr || !pThreadClass->IsDerivedFrom(RUNTIME_CLASS(CWinThread)))
        return nullptr;
    CWinThread* pThread = static_cast<CWinThread*>(pThreadClass->CreateObject());
    if (pThread == nullptr)
        return nullptr;
    // Suspension is forced so that the priority is set before the thread runs and while the object
    // surely exists. On failure ThreadEntry never ran, so Delete has to be called here.
    if (!pThread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
        pThread->Delete();
        return nullptr;
    }
    pThread->SetThreadPriority(nPriority);
    if ((dwCreateFlags & CREATE_SUSPENDED) == 0)
        pThread->ResumeThread(); // the object may be gone once the thread ends
    return pThread;
}

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority,
                           UINT nStackSize, DWORD dwCreateFlags,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    if (pfnThreadProc == nullptr)
        return nullptr;
    CWinThread* pThread = new CWinThread(pfnThreadProc, pParam);
    if (!pThread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
        pThread->Delete();
        return nullptr;
    }
    pThread->SetThreadPriority(nPriority);
    if ((dwCreateFlags & CREATE_SUSPENDED) == 0)
        pThread->ResumeThread();
    return pThread;
}

BOOL AfxPreTranslateMessage(MSG* pMsg)
{
    if (CWinThread* pThread = AfxGetThread())
        return pThread->PreTranslateMessage(pMsg);
    for (HWND h = pMsg->hwnd; h != nullptr; h = ::GetParent(h)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(h);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
    }
    return FALSE;
}

// --- Message boxes ---------------------------------------------------------------

int AfxDefaultMessageBoxAnswer(UINT nType)
{
    // Indexed by the MB_ type value, so the row order must follow the values 0 to 6. A zero marks
    // a button that the box does not have.
    static const int buttons[][3] = {
        {IDOK, 0, 0},                   // MB_OK
        {IDOK, IDCANCEL, 0},            // MB_OKCANCEL
        {IDABORT, IDRETRY, IDIGNORE},   // MB_ABORTRETRYIGNORE
        {IDYES, IDNO, IDCANCEL},        // MB_YESNOCANCEL
        {IDYES, IDNO, 0},               // MB_YESNO
        {IDRETRY, IDCANCEL, 0},         // MB_RETRYCANCEL
        {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, // MB_CANCELTRYCONTINUE
    };
    UINT kind = nType & MB_TYPEMASK;
    if (kind >= sizeof buttons / sizeof buttons[0])
        kind = 0;
    // MB_DEFBUTTON1 to MB_DEFBUTTON4 are 0x000 to 0x300, so the shift gives 0 to 3. The loop steps
    // back to a button that exists: MB_YESNO with MB_DEFBUTTON3 gives 2, that slot is 0, so def
    // becomes 1 and the answer is IDNO.
    UINT def = (nType & MB_DEFMASK) >> 8;
    while (def > 0 && (def > 2 || buttons[kind][def] == 0))
        --def;
    return buttons[kind][def];
}

namespace {
int DefaultMessageBox(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    const char* headless = std::getenv("TESK_HEADLESS");
    if (headless != nullptr && *headless != '\0') {
        OutputDebugStringA(lpszText ? lpszText : "");
        return AfxDefaultMessageBoxAnswer(nType);
    }
    return ::MessageBoxA(hWndOwner, lpszText, lpszCaption, nType);
}
} // namespace

AFX_MESSAGEBOX_HANDLER AfxSetMessageBoxHandler(AFX_MESSAGEBOX_HANDLER pfnHandler)
{
    AFX_MESSAGEBOX_HANDLER old = g_pfnMessageBox;
    // Null brings the default back, so the pointer is never null and its callers need no check.
    g_pfnMessageBox = pfnHandler != nullptr ? pfnHandler : &DefaultMessageBox;
    return old;
}

int AfxCallMessageBox(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    return g_pfnMessageBox(hWndOwner, lpszText, lpszCaption, nType);
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    if (CWinApp* pApp = AfxGetApp())
        return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    return g_pfnMessageBox(::GetActiveWindow(), lpszText, "", nType);
}

int AfxMessageBoxOwned(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    return g_pfnMessageBox(hWndOwner, lpszText, lpszCaption ? lpszCaption : "", nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    // Starts zeroed, so a missing string gives empty text; LoadStringA cuts a longer one at 1023
    // characters.
    char text[1024] = {};
    ::LoadStringA(AfxGetResourceHandle(), nIDPrompt, text, sizeof text);
    return AfxMessageBox(text, nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}

// --- Start-up helpers ----------------------------------------------------------------

void AfxEnableControlContainer()
{
    // Hosted controls and rich-edit OLE objects need OLE on this thread.
    ::OleInitialize(nullptr);
}

BOOL AfxInitRichEdit()
{
    // Loaded once and not freed, because the library registers the rich-edit window class and its
    // windows run the library's code. Later calls repeat the first result, even a failure.
    static HMODULE s_hRichEdit = ::LoadLibraryA("RICHED32.DLL");
    return s_hRichEdit != nullptr;
}

BOOL AfxInitRichEdit2()
{
    static HMODULE s_hRichEdit2 = ::LoadLibraryA("RICHED20.DLL");
    return s_hRichEdit2 != nullptr;
}

// --- The entry ---------------------------------------------------------------------------

int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return -1;
    pApp->m_hInstance = hInstance;
    pApp->m_hPrevInstance = hPrevInstance;
    pApp->m_lpCmdLine = lpCmdLine;
    pApp->m_nCmdShow = nCmdShow;
    static char s_exeName[MAX_PATH];
    // For C:\Apps\Tool.exe, base ends up at Tool.exe and cutting at the last dot leaves Tool. The
    // buffer is static because m_pszExeName keeps pointing into it.
    if (pApp->m_pszExeName == nullptr) {
        char path[MAX_PATH] = {};
        ::GetModuleFileNameA(nullptr, path, MAX_PATH);
        const char* base = path;
        for (const char* p = path; *p; ++p) {
            if (*p == '\\' || *p == '/')
                base = p + 1;
        }
        std::snprintf(s_exeName, sizeof s_exeName, "%s", base);
        if (char* dot = std::strrchr(s_exeName, '.'))
            *dot = '\0';
        pApp->m_pszExeName = s_exeName;
    }
    if (pApp->m_pszAppName == nullptr)
        pApp->m_pszAppName = pApp->m_pszExeName;

    // Stays -1 when an exception escapes InitInstance, Run or ExitInstance.
    int nReturnCode = -1;
    try {
        if (!pApp->InitInstance()) {
            if (pApp->m_pMainWnd != nullptr)
                pApp->m_pMainWnd->DestroyWindow();
            nReturnCode = pApp->ExitInstance();
        } else {
            nReturnCode = pApp->Run();
        }
    } catch (const std::exception& e) {
        ReportThreadException("application", e.what());
    } catch (...) {
        ReportThreadException("application", "unknown");
    }
    return nReturnCode;
}
