// Two UI threads pass thread messages back and forth through their
// ON_THREAD_MESSAGE maps, after a timer on a window of the first one has
// ticked; threads end on WM_QUIT with ExitInstance's code; a self-deleting
// worker deletes itself; a new thread sees the application's main window.
#include "WinApp.h"
#include "Wnd.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Runs real threads and checks their messages, exit codes and object lifetime. In the ping test
// two threads are created suspended, given each other's ID and resumed; a timer on the first one
// starts a number that travels between their queues until it reaches kRounds and an event wakes
// the test. The worker tests hold a duplicated handle, because the thread object may be gone
// before the wait ends. The last test tries to subclass a window that belongs to another thread.
const UINT WM_PING = WM_APP + 40;
const int kRounds = 10;
const int kTicks = 3;

class CTickWnd : public CWnd {
public:
    // Also declares CPingThread ahead of its definition; OnTimer is defined after that class
    // because it reads the peer field.
    class CPingThread* owner = nullptr;
    int ticks = 0;
    DWORD tickThread = 0;
    void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTickWnd, CWnd)
    ON_WM_TIMER()
END_MESSAGE_MAP()

class CPingThread : public CWinThread {
    DECLARE_DYNCREATE(CPingThread)
public:
    // Set by the test before the thread runs.
    DWORD peer = 0;
    bool starter = false;
    HANDLE done = nullptr;
    HWND inheritedMain = nullptr;

    // Seen by the thread.
    CTickWnd tick;
    int pings = 0;
    // Pings start at 1, so -1 means that none has arrived.
    int lastValue = -1;
    bool handlerOnOwnThread = true;
    std::atomic<int> idleCalls{0};
    HWND mainSeen = nullptr;

    BOOL InitInstance() override
    {
        if (CWnd* pMain = AfxGetMainWnd())
            mainSeen = pMain->m_hWnd;
        // Window and timer are made here, on the new thread, because a window's messages go to the
        // thread that created it.
        if (starter) {
            tick.owner = this;
            if (!tick.CreateEx(0, AfxRegisterWndClass(0), "tick", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr))
                return FALSE;
            tick.SetTimer(1, 10);
        }
        return TRUE;
    }
    int ExitInstance() override
    {
        // A window can be destroyed by its own thread alone, and the test deletes this object from
        // another one, so it has to happen here.
        if (tick.m_hWnd != nullptr)
            tick.DestroyWindow();
        CWinThread::ExitInstance();
        // The offset tells this value from the 0 posted with WM_QUIT: five pings give 105.
        return 100 + pings;
    }
    BOOL OnIdle(LONG lCount) override
    {
        ++idleCalls;
        return CWinThread::OnIdle(lCount);
    }
    void OnPing(WPARAM wParam, LPARAM)
    {
        ++pings;
        lastValue = static_cast<int>(wParam);
        // Combined with the earlier value, so one call on a wrong thread stays visible to the end.
        handlerOnOwnThread = handlerOnOwnThread && AfxGetThread() == this &&
                             GetCurrentThreadId() == m_nThreadID;
        // b receives 1, 3, 5, 7 and 9, a receives 2, 4, 6, 8 and 10; at 10 a sets the event and
        // sends nothing further.
        if (static_cast<int>(wParam) >= kRounds)
            SetEvent(done);
        else
            ::PostThreadMessageA(peer, WM_PING, wParam + 1, 0);
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CPingThread, CWinThread)
BEGIN_MESSAGE_MAP(CPingThread, CWinThread)
    ON_THREAD_MESSAGE(WM_PING, OnPing)
END_MESSAGE_MAP()

void CTickWnd::OnTimer(UINT_PTR nIDEvent)
{
    tickThread = GetCurrentThreadId();
    // Equality rather than >= lets a single tick, the third, start the exchange.
    if (++ticks == kTicks) {
        KillTimer(nIDEvent);
        PostThreadMessageA(owner->peer, WM_PING, 1, 0);
    }
}

// Suspended, so the caller can fill in the fields before InitInstance reads them. With automatic
// deletion off the object outlives its thread, and the caller has to delete it.
CPingThread* StartSuspended()
{
    CWinThread* p = AfxBeginThread(RUNTIME_CLASS(CPingThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    CPingThread* pThread = dynamic_cast<CPingThread*>(p);
    if (pThread != nullptr)
        pThread->m_bAutoDelete = FALSE;
    return pThread;
}

} // namespace

TEST(WinThread, TimerThenThreadMessagesBetweenTwoThreads)
{
    CWnd mainWnd;
    ASSERT_TRUE(mainWnd.CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    CWinApp app("threads");
    // Must be set before the threads resume, since InitInstance looks the main window up.
    app.m_pMainWnd = &mainWnd;

    HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    CPingThread* a = StartSuspended();
    CPingThread* b = StartSuspended();
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    // Each thread needs the other's ID, so both must exist before either one runs.
    a->peer = b->m_nThreadID;
    b->peer = a->m_nThreadID;
    a->starter = true;
    a->done = b->done = done;
    a->ResumeThread();
    b->ResumeThread();

    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(done, 10000));
    // Odd values went to b, even ones to a; the last (kRounds) ended it.
    EXPECT_EQ(kRounds / 2, a->pings);
    EXPECT_EQ(kRounds / 2, b->pings);
    EXPECT_EQ(kRounds, a->lastValue);
    EXPECT_EQ(kRounds - 1, b->lastValue);
    EXPECT_TRUE(a->handlerOnOwnThread);
    EXPECT_TRUE(b->handlerOnOwnThread);
    EXPECT_EQ(kTicks, a->tick.ticks);
    EXPECT_EQ(a->m_nThreadID, a->tick.tickThread) << "the timer ticks on the window's thread";
    EXPECT_EQ(mainWnd.m_hWnd, a->mainSeen) << "a new thread sees the application's main window";

    for (CPingThread* t : {a, b}) {
        t->PostThreadMessage(WM_QUIT, 0, 0);
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(t->m_hThread, 5000));
        // Fetched after the wait, because a running thread has no final exit code yet.
        DWORD code = 0;
        GetExitCodeThread(t->m_hThread, &code);
        EXPECT_EQ(static_cast<DWORD>(100 + t->pings), code) << "ExitInstance's value is the exit code";
        EXPECT_GT(t->idleCalls.load(), 0);
        // Comes last, as the thread handle and the counters are read from the object.
        delete t;
    }
    CloseHandle(done);
    app.m_pMainWnd = nullptr;
    mainWnd.DestroyWindow();
}

namespace {
std::atomic<int> g_workerRuns{0};
std::atomic<int> g_liveWorkers{0};

class CCountedThread : public CWinThread {
public:
    CCountedThread(AFX_THREADPROC pfn, LPVOID param) : CWinThread(pfn, param) { ++g_liveWorkers; }
    ~CCountedThread() override { --g_liveWorkers; }
};

UINT __cdecl WorkerProc(LPVOID param)
{
    ++g_workerRuns;
    return static_cast<UINT>(reinterpret_cast<UINT_PTR>(param));
}
} // namespace

TEST(WinThread, WorkersRunTheirFunctionAndDeleteThemselves)
{
    // The plain form.
    CWinThread* p = AfxBeginThread(WorkerProc, reinterpret_cast<LPVOID>(7), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(nullptr, p);
    EXPECT_TRUE(p->m_bAutoDelete);
    HANDLE h = nullptr;
    // The duplicate stays valid when the thread object closes its own handle, so the wait and the
    // exit code do not depend on p.
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), p->m_hThread, GetCurrentProcess(), &h, 0, FALSE,
                                DUPLICATE_SAME_ACCESS));
    p->ResumeThread();
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(h, 5000));
    DWORD code = 0;
    GetExitCodeThread(h, &code);
    EXPECT_EQ(7u, code);
    CloseHandle(h);
    EXPECT_EQ(1, g_workerRuns.load());

    // The object goes when the thread ends.
    CCountedThread* pCounted = new CCountedThread(WorkerProc, reinterpret_cast<LPVOID>(3));
    ASSERT_TRUE(pCounted->CreateThread(CREATE_SUSPENDED));
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), pCounted->m_hThread, GetCurrentProcess(), &h, 0,
                                FALSE, DUPLICATE_SAME_ACCESS));
    // Read before resuming; afterwards the object may disappear at any moment.
    EXPECT_EQ(1, g_liveWorkers.load());
    pCounted->ResumeThread();
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(h, 5000));
    CloseHandle(h);
    // Holds if the object is deleted before its thread ends, not some time later.
    EXPECT_EQ(0, g_liveWorkers.load());
    EXPECT_EQ(nullptr, AfxBeginThread(static_cast<CRuntimeClass*>(nullptr)));
    EXPECT_EQ(nullptr, AfxBeginThread(RUNTIME_CLASS(CWnd))) << "not a thread class";
}

namespace {
// Written by the other thread before it sets the event and read by the test after waiting for it.
HWND g_otherThreadWindow = nullptr;
UINT __cdecl MakeWindowAndWait(LPVOID param)
{
    g_otherThreadWindow = CreateWindowExA(0, "STATIC", "theirs", WS_POPUP, 0, 0, 10, 10, nullptr,
                                          nullptr, nullptr, nullptr);
    SetEvent(static_cast<HANDLE>(param));
    MSG msg;
    // GetMessage gives 0 for WM_QUIT and -1 for an error; both leave the loop, and the window is
    // then destroyed on its own thread.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        DispatchMessageA(&msg);
    DestroyWindow(g_otherThreadWindow);
    return 0;
}
} // namespace

TEST(WinThread, WindowsOfAnotherThreadCannotBeSubclassed)
{
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    CWinThread* p = AfxBeginThread(MakeWindowAndWait, ready, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(nullptr, p);
    p->m_bAutoDelete = FALSE;
    p->ResumeThread();
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(ready, 5000));
    CWnd wnd;
    EXPECT_FALSE(wnd.SubclassWindow(g_otherThreadWindow));
    char text[16] = {};
    // Fetching the text sends a message to the other thread, whose loop must still be answering;
    // "theirs" has 6 characters.
    EXPECT_EQ(6, GetWindowTextA(g_otherThreadWindow, text, sizeof text)) << "the window still works";
    p->PostThreadMessage(WM_QUIT, 0, 0);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(p->m_hThread, 5000));
    delete p;
    CloseHandle(ready);
}
