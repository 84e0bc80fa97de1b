// The application entry and loop: AfxWinMain runs InitInstance, the loop
// and ExitInstance; a timer's PostQuitMessage ends the loop without
// OnClose; a failed InitInstance still runs ExitInstance; the
// PreTranslateMessage chain runs from the target up to the main window.
#include "WinApp.h"
#include "Wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shared log of what ran, in order. It outlives each test, so every test or case clears it before
// recording.
std::vector<std::string> g_events;

// Main window that ends the message loop from a timer. It deletes itself in PostNcDestroy, so it
// must be created with new, and no pointer to it may be used after its window is destroyed.
class CQuitOnTimerWnd : public CWnd {
public:
    void OnTimer(UINT_PTR nIDEvent)
    {
        // Stopped first so that the timer is logged once even if the loop keeps running for a
        // moment.
        KillTimer(nIDEvent);
        g_events.push_back("timer");
        // The 7 travels in the quit message and comes back as the result of AfxWinMain.
        PostQuitMessage(7);
    }
    void OnClose()
    {
        g_events.push_back("close");
        CWnd::OnClose();
    }
    void PostNcDestroy() override { delete this; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CQuitOnTimerWnd, CWnd)
    ON_WM_TIMER()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

class CEntryApp : public CWinApp {
public:
    explicit CEntryApp(bool succeed) : CWinApp("entry"), m_succeed(succeed) {}
    // The window is created and made the main window even when the start is meant to fail, so that
    // the failure path has a window to destroy.
    BOOL InitInstance() override
    {
        g_events.push_back("init");
        CQuitOnTimerWnd* pWnd = new CQuitOnTimerWnd;
        if (!pWnd->CreateEx(0, AfxRegisterWndClass(0), "main", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                            nullptr, nullptr))
            return FALSE;
        m_pMainWnd = pWnd;
        pWnd->SetTimer(1, 10);
        return m_succeed;
    }
    int ExitInstance() override
    {
        g_events.push_back("exit");
        // The base class passes on the quit code, 7 in the first test; 3 marks the failed start,
        // so the two paths cannot be confused.
        return m_succeed ? CWinApp::ExitInstance() : 3;
    }

private:
    bool m_succeed;
};

} // namespace

TEST(AppEntry, TimerQuitEndsTheLoopAndExitInstanceRuns)
{
    g_events.clear();
    // AfxWinMain takes no application argument and works on the existing CWinApp object, so this
    // one must be constructed before the call.
    CEntryApp app(true);
    EXPECT_EQ(7, AfxWinMain(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_HIDE));
    // There is no "close" entry: quitting ends the loop without asking the window to close.
    EXPECT_EQ((std::vector<std::string>{"init", "timer", "exit"}), g_events);
    EXPECT_NE(nullptr, app.m_pszExeName);
    EXPECT_STREQ("entry", app.m_pszAppName);
    // Quitting does not itself destroy the window; if it is still there, destroying it also frees
    // the object.
    if (app.m_pMainWnd != nullptr)
        app.m_pMainWnd->DestroyWindow();
}

TEST(AppEntry, FailedInitInstanceDestroysTheMainWindowAndExits)
{
    g_events.clear();
    CEntryApp app(false);
    EXPECT_EQ(3, AfxWinMain(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_HIDE));
    EXPECT_EQ((std::vector<std::string>{"init", "exit"}), g_events);
    EXPECT_EQ(nullptr, app.m_pMainWnd) << "destroyed, and forgotten as the main window";
    MSG msg;
    // Empties the thread's queue, since a leftover message, a quit above all, could disturb the
    // loop of a later test on this thread.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

namespace {
// Logs each key press offered to it before dispatch and, with m_eat set, claims it. OnKey logs
// separately, which tells a filtered message from a delivered one.
class CFilterWnd : public CWnd {
public:
    CFilterWnd(const char* name, bool eat) : m_eat(eat), m_name(name) {}
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            g_events.push_back(m_name);
        // A nonzero result stops the chain and the dispatch.
        return m_eat && pMsg->message == WM_KEYDOWN;
    }
    LRESULT OnKey(WPARAM, LPARAM)
    {
        g_events.push_back(m_name + " dispatched");
        return 0;
    }
    bool m_eat;
    DECLARE_MESSAGE_MAP()

private:
    std::string m_name;
};
BEGIN_MESSAGE_MAP(CFilterWnd, CWnd)
    ON_MESSAGE(WM_KEYDOWN, OnKey)
END_MESSAGE_MAP()
} // namespace

TEST(AppLoop, PreTranslateRunsFromTheTargetUpToTheMainWindow)
{
    CWinApp app("chain");
    CFilterWnd top("top", false), middle("middle", false), inner("inner", false);
    ASSERT_TRUE(top.CreateEx(0, AfxRegisterWndClass(0), "top", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr));
    ASSERT_TRUE(middle.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &top, 1));
    ASSERT_TRUE(inner.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &middle, 2));
    // The walk up the parents ends at this window, so it must be set before pumping.
    app.m_pMainWnd = &top;

    struct {
        bool middleEats;
        std::vector<std::string> events;
    } cases[] = {
        {false, {"inner", "middle", "top", "inner dispatched"}},
        {true, {"inner", "middle"}}, // taken: no one further, never dispatched
    };
    for (const auto& c : cases) {
        g_events.clear();
        middle.m_eat = c.middleEats;
        // Clears the message of the previous case; a stale WM_KEYDOWN would end the loop below
        // before anything was pumped.
        app.m_msgCur.message = WM_NULL;
        // Posted, not sent: a sent message goes straight to the window procedure and bypasses
        // PreTranslateMessage.
        inner.PostMessage(WM_KEYDOWN, 'A', 1);
        // Other queued messages (paints) may come first.
        for (int i = 0; i < 50 && app.m_msgCur.message != WM_KEYDOWN; ++i)
            ASSERT_TRUE(app.PumpMessage());
        app.m_msgCur.message = WM_NULL;
        EXPECT_EQ(c.events, g_events);
    }
    // The window objects live on the stack, so the application lets go of top first; destroying
    // top then takes both children with it.
    app.m_pMainWnd = nullptr;
    top.DestroyWindow();
}
