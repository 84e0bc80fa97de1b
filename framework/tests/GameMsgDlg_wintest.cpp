// Countdown boxes on template 143: the answers of a box left alone per
// style, the counter, keys, growing to fit, and the modeless notice that
// closes the main window once however it goes, with its link opened through
// the shell seam (no browser starts).
#include "GameMsgDlg.h"

#include "dialogs/GameMsgDlg_rc.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The main window: counts WM_CLOSE and stays.
class CMainWindow : public CWnd {
public:
    int m_nCloses = 0;
    CMainWindow()
    {
        EXPECT_TRUE(CreateEx(0, nullptr, "测试游戏", WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, 0, 500, 400,
                             nullptr, nullptr));
    }

protected:
    // The base handler is left out because it would destroy the window; this way a second close
    // would be counted too.
    void OnClose() { ++m_nCloses; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMainWindow, CWnd)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

void Pump()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

BOOL CALLBACK FindBoxProc(HWND h, LPARAM l)
{
    char cls[16] = {};
    ::GetClassNameA(h, cls, sizeof cls);
    // "#32770" is the system's class for dialogs, and the counter control tells this box from
    // other ones. Returning FALSE ends the enumeration at the first match.
    if (std::string(cls) == "#32770" && ::IsWindowVisible(h) && ::GetDlgItem(h, IDC_MSG_COUNTER)) {
        *reinterpret_cast<HWND*>(l) = h;
        return FALSE;
    }
    return TRUE;
}

// The visible box of this thread, or null.
HWND FindBox()
{
    HWND hFound = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindBoxProc, reinterpret_cast<LPARAM>(&hFound));
    return hFound;
}

// What a probe saw of the box while it was up.
struct Seen {
    bool bFound = false;
    bool bCancelEnabled = false;
    bool bCancelVisible = false;
    bool bIcon = false;
    std::string title, counter;
    RECT rcBox = {}, rcOk = {}, rcText = {};
};

// A timer callback gets no data of its own, so the action and the findings pass through these
// globals; RunModal() resets both before a box opens.
Seen g_seen;
std::function<void(HWND)> g_action;

// Must run before the action, which may close the box and take its controls with it.
void Look(HWND hBox)
{
    g_seen.bFound = true;
    HWND hCancel = ::GetDlgItem(hBox, IDCANCEL);
    g_seen.bCancelEnabled = ::IsWindowEnabled(hCancel) != FALSE;
    g_seen.bCancelVisible = ::IsWindowVisible(hCancel) != FALSE;
    g_seen.bIcon = ::SendDlgItemMessageA(hBox, IDC_MSG_ICON, STM_GETICON, 0, 0) != 0;
    char buf[128] = {};
    ::GetWindowTextA(hBox, buf, sizeof buf);
    g_seen.title = buf;
    ::GetDlgItemTextA(hBox, IDC_MSG_COUNTER, buf, sizeof buf);
    g_seen.counter = buf;
    ::GetWindowRect(hBox, &g_seen.rcBox);
    ::GetWindowRect(::GetDlgItem(hBox, IDOK), &g_seen.rcOk);
    ::GetWindowRect(::GetDlgItem(hBox, IDC_MSG_TEXT), &g_seen.rcText);
}

// Comes round every 10 ms until the box is visible. The timer is stopped before the action, so one
// box is looked at and acted on once, even if the action lets other messages through.
VOID CALLBACK Probe(HWND, UINT, UINT_PTR nId, DWORD)
{
    HWND hBox = FindBox();
    if (hBox == nullptr)
        return;
    ::KillTimer(nullptr, nId);
    Look(hBox);
    if (g_action)
        g_action(hBox);
}

// Runs a modal box with a probe that looks at it and then acts.
int RunModal(CWnd* pMain, const char* text, int* pnSeconds, UINT nStyle, std::function<void(HWND)> action,
             int nExtraHeight = 0, int nExtraWidth = 0, BOOL bHideCancel = FALSE)
{
    g_seen = Seen();
    g_action = std::move(action);
    ::SetTimer(nullptr, 0, 10, Probe);
    // The call blocks until the box is answered; its own message loop delivers the timer, so
    // Probe() runs inside it.
    return GameShowMessageBox(pMain, text, "确定", "取消", pnSeconds, nStyle, nExtraHeight, nExtraWidth,
                              bHideCancel);
}

// The counter's own ticks, driven at once instead of once a second.
void TickUntilGone(HWND hBox)
{
    // A modal box is hidden when answered and destroyed later, a modeless one may be gone at once,
    // so both are asked. The limit of 100 ends the loop if no answer comes.
    for (int i = 0; i < 100 && ::IsWindow(hBox) && ::IsWindowVisible(hBox); ++i)
        ::SendMessageA(hBox, WM_TIMER, GAME_MSG_TIMER, 0);
}

struct ShellCall {
    std::string verb, file, params;
};
std::vector<ShellCall> g_shell;
// ShellExecute reports success with a value above 32, so 42 means a started program and the 2 in a
// later row a failure.
INT_PTR g_shellAnswer = 42;

HINSTANCE RecordShell(HWND, LPCSTR pszVerb, LPCSTR pszFile, LPCSTR pszParams, LPCSTR, int)
{
    g_shell.push_back({pszVerb ? pszVerb : "", pszFile ? pszFile : "", pszParams ? pszParams : ""});
    return reinterpret_cast<HINSTANCE>(g_shellAnswer);
}

CString SignLink(LPCTSTR pszLink, int nFlag)
{
    CString s;
    s.Format("%s?uid=7&flag=%d", pszLink, nFlag);
    return s;
}

// No browser may start in this program.
struct NoBrowser : ::testing::Environment {
    void SetUp() override { SetGameShellExecute(&RecordShell); }
};
// The initialiser runs before main(), so the recorder is in place before the first test. The
// framework deletes the object.
const auto* const g_noBrowser = ::testing::AddGlobalTestEnvironment(new NoBrowser);

} // namespace

TEST(GameMsgDlg, LeftAloneEachStylePressesItsButton)
{
    CMainWindow main;
    // The bit of value 1 enables Cancel, and the counter then answers 2 instead of 1: 33 is 32 + 1
    // and 65 is 64 + 1, while 0, 16 and 48 lack it. The style 1 alone is the row without an icon.
    struct Row { UINT style; int answer; bool cancelEnabled; bool icon; } rows[] = {
        {0, 1, false, true}, {16, 1, false, true}, {48, 1, false, true},
        {33, 2, true, true}, {65, 2, true, true}, {1, 2, true, false},
    };
    for (const Row& r : rows) {
        // The seconds left are written back to this variable, so each row needs a fresh 3.
        int nSeconds = 3;
        const int nAnswer = RunModal(&main, "一行", &nSeconds, r.style, TickUntilGone);
        EXPECT_EQ(r.answer, nAnswer) << r.style;
        EXPECT_EQ(0, nSeconds) << r.style;
        ASSERT_TRUE(g_seen.bFound) << r.style;
        EXPECT_EQ(r.cancelEnabled, g_seen.bCancelEnabled) << r.style;
        EXPECT_EQ(r.icon, g_seen.bIcon) << r.style;
        EXPECT_EQ("测试游戏", g_seen.title) << r.style;
        // The probe looks within milliseconds, long before the first tick of a second, so it sees
        // the starting value.
        EXPECT_EQ("3", g_seen.counter) << r.style;
    }
    EXPECT_EQ(0, main.m_nCloses); // modal boxes end nothing
}

TEST(GameMsgDlg, ButtonsKeysAndCounter)
{
    CMainWindow main;
    // The keys are posted, not sent, because only queued messages pass through the filter of the
    // box's message loop. Escape is tested through the IDCANCEL command, into which a dialog turns
    // that key.
    struct Row {
        const char* label; UINT style; BOOL hideCancel; std::function<void(HWND)> action; int answer;
    } rows[] = {
        {"OK pressed", 33, FALSE, [](HWND h) { ::SendMessageA(h, WM_COMMAND, IDOK, 0); }, 1},
        {"Cancel pressed", 33, FALSE, [](HWND h) { ::SendMessageA(h, WM_COMMAND, IDCANCEL, 0); }, 2},
        // A hidden Cancel that is still enabled is pressed by the counter.
        {"hidden Cancel", 33, TRUE, TickUntilGone, 2},
        {"hidden Cancel, disabled", 16, TRUE, TickUntilGone, 1},
        // Enter and Space press OK even with the focus on Cancel.
        {"Space on Cancel", 33, FALSE,
         [](HWND h) {
             ::SetFocus(::GetDlgItem(h, IDCANCEL));
             ::PostMessageA(::GetDlgItem(h, IDCANCEL), WM_KEYDOWN, VK_SPACE, 0);
         }, 1},
        {"Enter on Cancel", 65, FALSE,
         [](HWND h) {
             ::SetFocus(::GetDlgItem(h, IDCANCEL));
             ::PostMessageA(::GetDlgItem(h, IDCANCEL), WM_KEYDOWN, VK_RETURN, 0);
         }, 1},
        // Cancel disabled: Escape does not answer; the counter then presses OK.
        {"Escape when Cancel is disabled", 48, FALSE,
         [](HWND h) {
             ::SendMessageA(h, WM_COMMAND, IDCANCEL, 0);
             TickUntilGone(h);
         }, 1},
    };
    for (const Row& r : rows) {
        int nSeconds = 5;
        EXPECT_EQ(r.answer, RunModal(&main, "问题", &nSeconds, r.style, r.action, 0, 0, r.hideCancel)) << r.label;
        EXPECT_EQ(!r.hideCancel, g_seen.bCancelVisible) << r.label;
        if (r.hideCancel) {
            // With Cancel hidden, OK moves to the middle; two pixels are allowed for the halves
            // lost in the divisions.
            const int nMid = (g_seen.rcOk.left + g_seen.rcOk.right) / 2;
            const int nBoxMid = (g_seen.rcBox.left + g_seen.rcBox.right) / 2;
            EXPECT_LE(std::abs(nMid - nBoxMid), 2) << r.label << ": OK centred";
        }
    }

    // The counter shows each new value, and the seconds left come back.
    int nSeconds = 4;
    std::vector<std::string> shown;
    RunModal(&main, "计时", &nSeconds, 33, [&shown](HWND h) {
        // From 4, two ticks show 3 and 2. The timer with id 99 does not count, so 2 seconds are
        // also what comes back after OK.
        char buf[8];
        for (int i = 0; i < 2; ++i) {
            ::SendMessageA(h, WM_TIMER, GAME_MSG_TIMER, 0);
            ::GetDlgItemTextA(h, IDC_MSG_COUNTER, buf, sizeof buf);
            shown.push_back(buf);
        }
        ::SendMessageA(h, WM_TIMER, 99, 0); // another timer: no tick
        ::SendMessageA(h, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ((std::vector<std::string>{"3", "2"}), shown);
    EXPECT_EQ(2, nSeconds);

    // A count of 0 would never run out: it starts at 10.
    nSeconds = 0;
    RunModal(&main, "零", &nSeconds, 0, [](HWND h) { ::SendMessageA(h, WM_COMMAND, IDOK, 0); });
    EXPECT_EQ("10", g_seen.counter);
}

TEST(GameMsgDlg, GrowsForTheTextsOwnLines)
{
    CMainWindow main;
    auto close = [](HWND h) { ::SendMessageA(h, WM_COMMAND, IDOK, 0); };
    int n = 10;
    RunModal(&main, "一行", &n, 0, close);
    // The size for one line is the measure for the rows below, whose dh and dw are differences
    // from it.
    const RECT base = g_seen.rcBox;
    const int nBaseHeight = base.bottom - base.top, nBaseWidth = base.right - base.left;

    // The first text has no line break and so adds no height, however long it is. Six lines would
    // need more room, but with an extra width of 30 the height stays as it was.
    struct Row { const char* label; const char* text; int extraH, extraW; int dh; int dw; } rows[] = {
        {"long line", "很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长", 0, 0, 0, 0},
        {"extra width turns measuring off", "一\r\n二\r\n三\r\n四\r\n五\r\n六", 0, 30, 0, 30},
        {"extra height", "一行", 25, 0, 25, 0},
    };
    for (const Row& r : rows) {
        RunModal(&main, r.text, &n, 0, close, r.extraH, r.extraW);
        EXPECT_EQ(nBaseHeight + r.dh, g_seen.rcBox.bottom - g_seen.rcBox.top) << r.label;
        EXPECT_EQ(nBaseWidth + r.dw, g_seen.rcBox.right - g_seen.rcBox.left) << r.label;
    }
    // More lines than 1010 holds: the box and the text grow by the same amount.
    RunModal(&main, "一\r\n二\r\n三\r\n四\r\n五\r\n六", &n, 0, close);
    const int nGrowth = g_seen.rcBox.bottom - g_seen.rcBox.top - nBaseHeight;
    EXPECT_GT(nGrowth, 0);
    EXPECT_EQ(nBaseWidth, g_seen.rcBox.right - g_seen.rcBox.left);
    EXPECT_EQ(g_seen.rcOk.top - base.top, (g_seen.rcOk.top - g_seen.rcBox.top)) << "OK moved down";
}

TEST(GameNoticeDlg, ClosesTheMainWindowOnceHoweverItGoes)
{
    struct Row { const char* label; std::function<void(HWND)> end; UINT style; } rows[] = {
        {"OK", [](HWND h) { ::SendMessageA(h, WM_COMMAND, IDOK, 0); }, 33},
        {"Cancel", [](HWND h) { ::SendMessageA(h, WM_COMMAND, IDCANCEL, 0); }, 33},
        {"counter, Cancel enabled", TickUntilGone, 65},
        {"counter, Cancel disabled", TickUntilGone, 0},
        {"destroyed", [](HWND h) { ::DestroyWindow(h); }, 0},
    };
    for (const Row& r : rows) {
        CMainWindow main;
        CGameNoticeDlg* pDlg = GameShowNoticeBox(&main, "通知", "确定", "取消", 2, r.style, 0, 0, FALSE, TRUE);
        ASSERT_NE(nullptr, pDlg) << r.label;
        // The handle is kept because the dialog object may no longer exist once the box has ended;
        // what follows does not touch pDlg.
        HWND hBox = pDlg->m_hWnd;
        EXPECT_TRUE(::IsWindowVisible(hBox)) << r.label;
        EXPECT_EQ(0, main.m_nCloses);
        r.end(hBox);
        Pump();
        EXPECT_FALSE(::IsWindow(hBox)) << r.label;
        EXPECT_EQ(1, main.m_nCloses) << r.label;
    }
}

TEST(GameNoticeDlg, ShowingItAgainLeavesTheRunningBoxAlone)
{
    CMainWindow main;
    CGameNoticeDlg* pDlg = GameShowNoticeBox(&main, "通知", "确定", "取消", 5, 33, 0, 0, FALSE, FALSE);
    ASSERT_NE(nullptr, pDlg);
    HWND hBox = pDlg->m_hWnd;
    // A second call is refused while the box is up and must neither hide it nor close the main
    // window.
    EXPECT_FALSE(pDlg->CreateAndShow());
    Pump();
    EXPECT_TRUE(::IsWindowVisible(hBox));
    EXPECT_EQ(0, main.m_nCloses);
    ::SendMessageA(hBox, WM_COMMAND, IDOK, 0);
    Pump();
    EXPECT_FALSE(::IsWindow(hBox));
    EXPECT_EQ(1, main.m_nCloses);
}

TEST(GameNoticeDlg, OkOpensTheSignedLinkThroughTheShell)
{
    SetGameLinkSigner(&SignLink);
    // A first try that succeeds ends the matter with one call; the answer 2 brings a second one
    // with the verb open and the link without quotes. The other rows expect no call.
    struct Row {
        const char* label; const char* link; INT_PTR answer; int button; std::vector<ShellCall> calls;
    } rows[] = {
        {"iexplore", "http://a.example/r", 42, IDOK,
         {{"", "iexplore", "\"http://a.example/r?uid=7&flag=3\""}}},
        {"open after a failed iexplore", "https://a.example/r", 2, IDOK,
         {{"", "iexplore", "\"https://a.example/r?uid=7&flag=3\""}, {"open", "https://a.example/r?uid=7&flag=3", ""}}},
        {"not a web address", "file:///c:/windows/system32/calc.exe", 42, IDOK, {}},
        {"Cancel opens nothing", "http://a.example/r", 42, IDCANCEL, {}},
        {"no link", "", 42, IDOK, {}},
    };
    for (const Row& r : rows) {
        CMainWindow main;
        g_shell.clear();
        g_shellAnswer = r.answer;
        CGameNoticeDlg* pDlg = GameShowLinkNoticeBox(&main, "成绩", "查看成绩", "退出", r.link, 3, 10, 33, 0, 0,
                                                     FALSE, TRUE);
        ASSERT_NE(nullptr, pDlg);
        char caption[32] = {};
        ::GetDlgItemTextA(pDlg->m_hWnd, IDOK, caption, sizeof caption);
        EXPECT_STREQ("查看成绩", caption);
        ::SendMessageA(pDlg->m_hWnd, WM_COMMAND, static_cast<WPARAM>(r.button), 0);
        Pump();
        ASSERT_EQ(r.calls.size(), g_shell.size()) << r.label;
        for (size_t i = 0; i < g_shell.size(); ++i) {
            EXPECT_EQ(r.calls[i].verb, g_shell[i].verb) << r.label;
            EXPECT_EQ(r.calls[i].file, g_shell[i].file) << r.label;
            EXPECT_EQ(r.calls[i].params, g_shell[i].params) << r.label;
        }
        EXPECT_EQ(1, main.m_nCloses) << r.label;
    }
    // The signer is global, so it is taken out again for the tests that follow.
    SetGameLinkSigner(nullptr);
    // With the answer for success one call per address is enough; a failure would bring a second
    // and upset the count below.
    g_shellAnswer = 42;

    // The scheme may be in capitals, but something has to follow it. A quote in the address would
    // end the quoted argument early and turn the rest into further arguments, so it is refused, as
    // is a line break.
    struct Url { const char* url; bool opened; } urls[] = {
        {"http://x", true}, {"HTTPS://x", true}, {"http://", false}, {"ftp://x", false},
        {"http://x\" -nohome", false}, {"http://x\r\ny", false}, {"c:\\x.exe", false},
    };
    for (const Url& u : urls) {
        g_shell.clear();
        EXPECT_EQ(u.opened, GameOpenUrlInBrowser(u.url) != FALSE) << u.url;
        EXPECT_EQ(u.opened ? 1u : 0u, g_shell.size()) << u.url;
    }
}

TEST(GameMsgDlg, OpeningSoundIsAWaveResource)
{
    HMODULE hModule = ::GetModuleHandleA(nullptr);
    // The resource has to be linked into this test program, since it is looked up in the running
    // module.
    HRSRC hRes = ::FindResourceA(hModule, MAKEINTRESOURCEA(IDW_GAME_MSG_SOUND), "sound");
    ASSERT_NE(nullptr, hRes);
    const char* pData = static_cast<const char*>(::LockResource(::LoadResource(hModule, hRes)));
    ASSERT_NE(nullptr, pData);
    // A wave file starts with RIFF and a size of four bytes, so WAVE stands at offset 8.
    EXPECT_EQ(0, memcmp(pData, "RIFF", 4));
    EXPECT_EQ(0, memcmp(pData + 8, "WAVE", 4));
}

TEST(GameMsgDlg, ApplicationBoxesThroughTheUiInterface)
{
    // No main window in this program: the boxes keep the template's title.
    CGameMsgBoxUi ui;
    IAppUi& appUi = ui;
    // Style 0 keeps Cancel visible though disabled; it takes the hide flag in the last row to make
    // it vanish.
    struct Row { int style; BOOL hide; int answer; bool cancelVisible; } rows[] = {
        {0, FALSE, 1, true}, {33, FALSE, 2, true}, {65, TRUE, 2, false},
    };
    for (const Row& r : rows) {
        // This call goes around RunModal(), so its preparation is repeated here.
        g_seen = Seen();
        g_action = TickUntilGone;
        ::SetTimer(nullptr, 0, 10, Probe);
        EXPECT_EQ(r.answer, appUi.ShowMessageBox("退出游戏？", 5, r.style, r.hide)) << r.style;
        EXPECT_EQ("游戏", g_seen.title);
        EXPECT_EQ(r.cancelVisible, g_seen.bCancelVisible) << r.style;
    }
    // A modeless box returns at once, so it can be searched for and ticked directly, without the
    // probe.
    appUi.ShowNoticeBox("通知", 3, 0);
    HWND hBox = FindBox();
    ASSERT_NE(nullptr, hBox);
    TickUntilGone(hBox);
    Pump();
    EXPECT_FALSE(::IsWindow(hBox));
}
