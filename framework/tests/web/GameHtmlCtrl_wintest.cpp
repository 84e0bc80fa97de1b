// The framework's web control against the test server's web site, with a
// hall window on a thread of its own that answers sign queries and records
// what the client posts it: pages through the host filter, redirects, 404,
// the link click by text, the URL commands (old and new links signed only
// for the listed host, the hall commands, member close to the parent), the
// browser start through the shell seam, and every command freed once.
#include "GameApp.h"
#include "GameCommThread.h"
#include "GameHtmlCtrl.h"
#include "GameMessages.h"
#include "GameMsgDlg.h"
#include "HallLink.h"
#include "MachineId.h"

#include "Dialog.h"
#include "DlgTemplate.h"
#include "HostListFile.h"
#include "PumpUntil.h"
#include "ServerControl.h"
#include "WindowThread.h"
#include "ZflHandover.h"
#include "ZflSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace {

const int kUser = 5000;
const char kSign[] = "sign-ok";

// --- The hall: sign answers, posted messages ---------------------------------------

struct HallRecord {
    std::mutex lock;
    std::vector<std::string> posted; // "0x86ef 5000"
    std::atomic<int> nQueries{0};
};
HallRecord g_hall;

LRESULT CALLBACK HallProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_GAME_HALL_SIGN_QUERY) {
        ++g_hall.nQueries;
        HallSignAnswer answer = {};
        answer.nUserId = kUser;
        std::strcpy(answer.szSign, kSign);
        answer.nQuery = static_cast<int>(lParam);
        std::vector<BYTE> sealed;
        EncryptHallData(ZflGetHallLinkKey(), &answer, sizeof answer, sealed);
        COPYDATASTRUCT cds = {WM_GAME_CD_SIGN_ANSWER, sizeof answer, sealed.data()};
        DWORD_PTR r;
        SendMessageTimeoutA(reinterpret_cast<HWND>(wParam), WM_COPYDATA, reinterpret_cast<WPARAM>(hWnd),
                            reinterpret_cast<LPARAM>(&cds), SMTO_NORMAL, 5000, &r);
        return 0;
    }
    if (uMsg == WM_GAME_HALL_CHANGE_CLOTHING || uMsg == WM_GAME_HALL_BECOME_MEMBER) {
        char line[32];
        std::snprintf(line, sizeof line, "0x%x %d", uMsg, static_cast<int>(wParam));
        std::lock_guard<std::mutex> guard(g_hall.lock);
        g_hall.posted.push_back(line);
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

HWND g_hHall = nullptr;

// --- The shell seam ----------------------------------------------------------------

struct ShellCall {
    std::string verb, file, params;
};
std::mutex g_shellLock;
std::vector<ShellCall> g_shell;
std::atomic<int> g_nShellAnswer{42};

HINSTANCE RecordShell(HWND, LPCSTR pszVerb, LPCSTR pszFile, LPCSTR pszParams, LPCSTR, int)
{
    std::lock_guard<std::mutex> guard(g_shellLock);
    g_shell.push_back({pszVerb ? pszVerb : "", pszFile ? pszFile : "", pszParams ? pszParams : ""});
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(g_nShellAnswer.load()));
}

size_t ShellCount()
{
    std::lock_guard<std::mutex> guard(g_shellLock);
    return g_shell.size();
}

// --- The client side ---------------------------------------------------------------

class TestApp : public CGameApp {
public:
    TestApp() : CGameApp("WebTest", 31324, 11, 3) {}
};

// Records what the control let through and what came of it.
class CRecordingCtrl : public CGameHtmlCtrl {
public:
    std::vector<std::string> events;
    void OnBeforeNavigate2(LPCTSTR url, DWORD nFlags, LPCTSTR target, CByteArray& post, LPCTSTR headers,
                           BOOL* pbCancel) override
    {
        CGameHtmlCtrl::OnBeforeNavigate2(url, nFlags, target, post, headers, pbCancel);
        events.push_back(std::string(*pbCancel ? "cancel " : "before ") + url);
    }
    void OnNavigateComplete2(LPCTSTR url) override { events.push_back(std::string("complete ") + url); }
    void OnDocumentComplete(LPCTSTR url) override { events.push_back(std::string("document ") + url); }
    void OnNavigateError(LPCTSTR url, LPCTSTR, DWORD dwError, BOOL* pbCancel) override
    {
        events.push_back(std::string("error ") + url + " " + std::to_string(dwError));
        *pbCancel = FALSE;
    }
};

// The pop-up that owns the control: it takes the member-close command.
class CPopup : public CDialog {
public:
    std::vector<std::string> commands;

protected:
    LRESULT OnUrlCommand(WPARAM wParam, LPARAM)
    {
        CAppUrlCommand* pCommand = TakeUrlCommand(wParam);
        if (pCommand == nullptr) {
            commands.push_back("ignored");
            return 0;
        }
        commands.push_back(pCommand->IsMemberCloseCommand() ? "member close" : pCommand->GetUrl().str());
        delete pCommand;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPopup, CDialog)
    ON_MESSAGE(WM_GAME_URL_COMMAND, OnUrlCommand)
END_MESSAGE_MAP()

class WebControlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_hall.Start([] { g_hHall = MakeTestWindow(HALL_FRAME_CLASS, HallProc); }, [] { DestroyWindow(g_hHall); });
    }
    static void TearDownTestSuite() { s_hall.Stop(); }
    void SetUp() override
    {
        ASSERT_TRUE(control.Ok());
        ASSERT_EQ("ok", control.Say("reset"));
        ASSERT_GT(nHttpPort, 0);
        // The hall folder: its host list names the web side with its port.
        const std::string hall = std::string(ZflGetProgramFolder()) + "webhall\\";
        for (const char* dir : {"", "Share", "Share\\advert"})
            CreateDirectoryA((hall + dir).c_str(), nullptr);
        ASSERT_TRUE(WriteHostListFile(hall + "Share\\advert\\domain.dat", {listed}));
        ini = hall + "gmrl.ini";
        ZflWriteProfileString("SYSTEM", "ExePath", (hall + "ZedoVida.exe").c_str(), ini.c_str());
        SetHallIniPathForTest(ini.c_str());
        const std::string line = "1007|127.0.0.1|33|" + std::to_string(reinterpret_cast<intptr_t>(g_hHall)) +
                                 "|9|" + std::to_string(kUser) + "|4|2|0";
        ASSERT_TRUE(app.ApplyHallCommandLine(line.c_str()));
        ASSERT_TRUE(app.StartCommThread());
        pfnOldShell = SetGameShellExecute(&RecordShell);
        g_shell.clear();
        g_nShellAnswer = 42;
        nLive = CAppUrlCommand::LiveCount();

        dlg.Item(DlgTemplate::Static, 3002, SS_LEFT, 3, 30, 160, 115, "web");
        ASSERT_TRUE(popup.CreateIndirect(dlg.Get(), nullptr));
        ::GetWindowRect(::GetDlgItem(popup.m_hWnd, 3002), &rcStatic);
        ASSERT_TRUE(ctrl.CreateFromStatic(3002, &popup));
        ctrl.SetHostListFile(GetDomainDatPath());
        ctrl.EnableHostFilter(1);
    }
    void TearDown() override
    {
        if (ctrl.m_hWnd)
            ctrl.DestroyWindow();
        popup.DestroyWindow();
        PumpUntil([] { return CHtmlView::GetFetchThreadsAlive() == 0 && ZflHandoverCount(HandoverKind::BrowserJob) == 0; });
        EXPECT_EQ(nLive, CAppUrlCommand::LiveCount()) << "every command released once";
        EXPECT_EQ(0, ZflHandoverCount(HandoverKind::UrlCommand));
        SetGameShellExecute(pfnOldShell);
        app.StopCommThread();
        SetHallIniPathForTest(nullptr);
    }

    std::string Url(const std::string& host, const std::string& path) { return "http://" + host + path; }
    int Gets(const std::string& path)
    {
        const std::string r = control.Say("httpcount " + path);
        return r.compare(0, 3, "ok ") == 0 ? std::atoi(r.c_str() + 3) : -1;
    }
    // Waits until the event has come n times since the events were cleared.
    bool WaitFor(const std::string& event, size_t n = 1)
    {
        return PumpUntil([&] { return static_cast<size_t>(std::count(ctrl.events.begin(), ctrl.events.end(), event)) >= n; });
    }
    bool LoadIndex()
    {
        ctrl.events.clear();
        ctrl.Navigate(Url(listed, "/web/index.html").c_str());
        return WaitFor("document " + Url(listed, "/web/index.html"));
    }
    // Clicks the index page's link with this text.
    void Click(const char* pszText)
    {
        ctrl.events.clear();
        ctrl.ClickLinkByText(pszText);
    }

    ServerControl control;
    const int nHttpPort = EnvPort("TESK_HTTP_PORT");
    const std::string listed = "127.0.0.1:" + std::to_string(nHttpPort);
    const std::string unlisted = "localhost:" + std::to_string(nHttpPort);
    TestApp app;
    std::string ini;
    GameShellExecuteFn pfnOldShell = nullptr;
    int nLive = 0;
    DlgTemplate dlg{WS_POPUP | WS_CAPTION, 200, 160, "pop-up"};
    CPopup popup;
    CRecordingCtrl ctrl;
    RECT rcStatic = {};
    static CTestWindowThread s_hall;
};
CTestWindowThread WebControlTest::s_hall;

} // namespace

TEST_F(WebControlTest, AListedPageLoadsOnceAndTheUnlistedHostIsRefused)
{
    // The control stands where the static stood, with its id.
    CRect rc;
    ctrl.GetWindowRect(&rc);
    EXPECT_EQ(CRect(rcStatic), rc);
    popup.ScreenToClient(&rc);
    EXPECT_EQ(3002, ctrl.GetDlgCtrlID());
    EXPECT_TRUE(rc.Width() > 0 && rc.Height() > 0);

    ASSERT_TRUE(LoadIndex());
    const std::string index = Url(listed, "/web/index.html");
    EXPECT_EQ((std::vector<std::string>{"before " + index, "complete " + index, "document " + index}), ctrl.events);
    EXPECT_EQ(1, Gets("/web/index.html"));
    EXPECT_STREQ("测试首页", ctrl.GetLocationName());

    // The same server under its other name, straight and through a redirect.
    ctrl.events.clear();
    ctrl.Navigate(Url(unlisted, "/web/unlisted.html").c_str());
    ctrl.Navigate(Url(listed, "/web/to-unlisted").c_str());
    ASSERT_TRUE(WaitFor("cancel " + Url(unlisted, "/web/unlisted.html"), 2));
    EXPECT_EQ(1, Gets("/web/to-unlisted"));
    EXPECT_EQ(0, Gets("/web/unlisted.html"));

    // A page the server does not have.
    ctrl.Navigate(Url(listed, "/web/missing.html").c_str());
    ASSERT_TRUE(WaitFor("error " + Url(listed, "/web/missing.html") + " 404"));
}

TEST_F(WebControlTest, TheRankingLinkIsClickedByItsText)
{
    ASSERT_TRUE(LoadIndex());
    Click("刷新排名");
    ASSERT_TRUE(WaitFor("document " + Url(listed, "/web/rank.html")));
    EXPECT_EQ(1, Gets("/web/rank.html"));
    // No link has this text: nothing happens.
    Click("刷新");
    EXPECT_TRUE(ctrl.events.empty());
    ctrl.ClickLinkByText(nullptr);
}

TEST_F(WebControlTest, OldLinksOpenInTheControlSignedForTheListedHostOnly)
{
    ASSERT_TRUE(LoadIndex());
    const int nQueries = g_hall.nQueries;
    Click("本页打开");
    const std::string signedOld = Url(listed, "/web/old.html") + "?uid=5000&sign=" + kSign;
    ASSERT_TRUE(WaitFor("document " + signedOld));
    EXPECT_EQ("cancel kvnold://" + listed + "/web/old.html", ctrl.events.front());
    EXPECT_EQ(1, Gets("/web/old.html?uid=5000&sign=sign-ok"));
    EXPECT_EQ(nQueries + 1, g_hall.nQueries.load());

    // To the unlisted host: no sign asked for, and the filter refuses it.
    ASSERT_TRUE(LoadIndex());
    Click("本页打开别处");
    ASSERT_TRUE(WaitFor("cancel " + Url(unlisted, "/web/old.html")));
    EXPECT_EQ(nQueries + 1, g_hall.nQueries.load());
    EXPECT_EQ(1, Gets("/web/old.html"));

    // A redirect to an old link is a command too.
    ctrl.Navigate(Url(listed, "/web/to-old").c_str());
    ASSERT_TRUE(PumpUntil([&] { return Gets("/web/old.html") == 2; }));
}

TEST_F(WebControlTest, NewLinksReachTheShellSignedForTheListedHostOnly)
{
    ASSERT_TRUE(LoadIndex());
    Click("浏览器打开");
    ASSERT_TRUE(PumpUntil([] { return ShellCount() == 1; }));
    Click("浏览器打开别处");
    ASSERT_TRUE(PumpUntil([] { return ShellCount() == 2; }));
    // The shell answers 32 (failure): the address goes to "open".
    g_nShellAnswer = 32;
    Click("浏览器打开");
    ASSERT_TRUE(PumpUntil([] { return ShellCount() == 4; }));
    const std::string signedNew = Url(listed, "/web/new.html") + "?uid=5000&sign=" + kSign;
    const ShellCall expected[] = {
        {"", "iexplore", "\"" + signedNew + "\""},
        {"", "iexplore", "\"" + Url(unlisted, "/web/new.html") + "\""},
        {"", "iexplore", "\"" + signedNew + "\""},
        {"open", signedNew, ""},
    };
    std::lock_guard<std::mutex> guard(g_shellLock);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(expected[i].verb, g_shell[i].verb) << i;
        EXPECT_EQ(expected[i].file, g_shell[i].file) << i;
        EXPECT_EQ(expected[i].params, g_shell[i].params) << i;
    }
    EXPECT_EQ(0, Gets("/web/new.html"));
}

TEST_F(WebControlTest, TheBrowserGetsAtMost1023BytesOfWholeCharacters)
{
    // 1018 bytes of address, then two-byte characters across the limit.
    std::string url = "http://" + unlisted + "/";
    url.resize(1018, 'a');
    url += "刷新排名";
    app.OpenUrlInBrowser(url.c_str(), FALSE);
    ASSERT_TRUE(PumpUntil([] { return ShellCount() == 1; }));
    std::lock_guard<std::mutex> guard(g_shellLock);
    const std::string got = g_shell[0].params.substr(1, g_shell[0].params.size() - 2);
    EXPECT_EQ(url.substr(0, 1022), got); // 1018 + two whole characters
}

TEST_F(WebControlTest, HallCommandsPostTheirMessageAndMemberCloseGoesToTheParent)
{
    ASSERT_TRUE(LoadIndex());
    {
        std::lock_guard<std::mutex> guard(g_hall.lock);
        g_hall.posted.clear();
    }
    Click("换装");
    Click("成为会员");
    EXPECT_EQ("cancel kvnapp://becomemember/", ctrl.events.back());
    ASSERT_TRUE(PumpUntil([] {
        std::lock_guard<std::mutex> guard(g_hall.lock);
        return g_hall.posted.size() == 2;
    }));
    {
        std::lock_guard<std::mutex> guard(g_hall.lock);
        EXPECT_EQ("0x86ef 5000", g_hall.posted[0]);
        EXPECT_EQ("0x86f0 5000", g_hall.posted[1]);
    }

    // Member close: released here without posting to the parent, handed to
    // the parent with it.
    Click("关闭");
    EXPECT_EQ("cancel kvnapp://memberclose/", ctrl.events.back());
    ctrl.SetPostToParent(1);
    Click("关闭");
    ASSERT_TRUE(PumpUntil([&] { return !popup.commands.empty(); }));
    EXPECT_EQ((std::vector<std::string>{"member close"}), popup.commands);
    EXPECT_EQ(0, Gets("/web/unlisted.html"));
    // A redirect to an application command is handled as the command.
    ctrl.Navigate(Url(listed, "/web/to-app").c_str());
    ASSERT_TRUE(PumpUntil([] {
        std::lock_guard<std::mutex> guard(g_hall.lock);
        return g_hall.posted.size() == 3;
    }));
}

TEST_F(WebControlTest, ForgedCommandsAreIgnoredAndQueuedOnesFreedWithTheControl)
{
    ASSERT_TRUE(LoadIndex());
    std::string junk(64, 'x');
    ctrl.PostMessage(WM_GAME_URL_COMMAND, reinterpret_cast<WPARAM>(junk.data()), 0);
    popup.PostMessage(WM_GAME_URL_COMMAND, reinterpret_cast<WPARAM>(junk.data()), 0);
    // A command made elsewhere and never handed over is not taken either.
    CAppUrlCommand stranger(&ctrl, ("kvnold://" + listed + "/web/old.html").c_str());
    ctrl.PostMessage(WM_GAME_URL_COMMAND, reinterpret_cast<WPARAM>(&stranger), 0);
    ctrl.Navigate(Url(listed, "/web/rank.html").c_str());
    ASSERT_TRUE(WaitFor("document " + Url(listed, "/web/rank.html")));
    EXPECT_EQ((std::vector<std::string>{"ignored"}), popup.commands);
    EXPECT_EQ(0, Gets("/web/old.html"));

    // Old links queued to the control when it goes are freed with it.
    ASSERT_TRUE(LoadIndex());
    Click("本页打开");
    Click("浏览器打开");
    EXPECT_EQ(nLive + 3, CAppUrlCommand::LiveCount()); // two queued and the stranger
    ctrl.DestroyWindow();
    EXPECT_EQ(nLive + 1, CAppUrlCommand::LiveCount());
    EXPECT_EQ(0, ZflHandoverCount(HandoverKind::UrlCommand));
    EXPECT_EQ(0u, ShellCount());
}
