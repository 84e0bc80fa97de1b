// The main frame base in process, with the test game server behind the
// channel: the keep-alive with its reply times, packets through the
// communication thread, the close after another player left (or not, once
// the table is closed), and the skin switch through the skinning library.
#include "ServerControl.h"

#include "GameApp.h"
#include "GameChannel.h"
#include "GameCommThread.h"
#include "GameFrameWnd.h"
#include "GameMessages.h"
#include "GameMsgDlg.h"
#include "GameNotifyBase.h"
#include "GameSkin.h"
#include "NoticeDownload.h"
#include "ZflHandover.h"
#include "ZflSystem.h"
#include "kvSkin.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The user field of the command line built in SetUp, and the value the keep-alive bodies must
// start with.
const int kUser = 7001;

// The application with the framework's handler, whose notices it records.
class FrameApp : public CGameApp, public IGameNotifyHost {
public:
    FrameApp() : CGameApp("FrameTest", 31324, 11, 3), handler(this)
    {
        // The test starts nothing the hall would: no hall window to watch.
        m_bNoHallMode = TRUE;
    }
    // These three hand out the fixture's own members, so the tests can reach the same channel,
    // skin and handler objects directly through app.
    CGameChannel* GetChannel() override { return &channel; }
    CGameSkin* GetSkinManager() override { return &skin; }
    CGameNotifyBase* GetNotifyHandler() override { return &handler; }
    void SetNoticePeriod(int nSeconds) { m_roomBlock.nNoticePeriod = nSeconds; }

    CGameState& GetGameState() override { return *this; }
    // The qualified call is needed: a plain GetFrame() would come straight back to this override
    // and recurse. CloseChannel below is the same.
    IGameFrame* GetFrame() override { return CGameApp::GetFrame(); }
    void ShowNotice(LPCTSTR pszText, int, int) override { notices.push_back(pszText); }
    void ShowLinkNotice(LPCTSTR pszText, LPCTSTR, int) override { notices.push_back(pszText); }
    void HideStatusText() override {}
    void CloseChannel() override { CGameApp::CloseChannel(); }
    void RelayToHall(int) override {}
    void PlayGameSound(int, int) override {}
    void LoadPortraitImage(int) override {}
    void OnSeatWealthChanged(const NotifyBody&) override {}

    CGameChannel channel;
    CGameSkin skin;
    CGameNotifyBase handler;
    std::vector<std::string> notices;
};

// Records what reaches the frame, so that a test can pump messages until a counter or list shows
// the expected state.
class TestFrame : public CGameFrameWnd {
public:
    int nCloses = 0;
    int nDisconnects = 0;
    int nSkinChanged = 0;
    BOOL bIconicAtSkinChange = FALSE;
    std::vector<std::pair<int, std::vector<BYTE>>> notifies;

    void OnSkinChanged() override
    {
        ++nSkinChanged;
        // Sampled inside the callback, because the window is restored again by the time the test
        // looks.
        bIconicAtSkinChange = IsIconic();
    }
    void OnDisconnected() override { ++nDisconnects; }

protected:
    // The body is copied, since the test reads it after this call has returned. Passing it on to
    // the base keeps the real effect, such as a pushed abort closing the table.
    void DispatchNotify(int nId, const BYTE* pBody, int nLength) override
    {
        notifies.push_back({nId, std::vector<BYTE>(pBody, pBody + nLength)});
        CGameFrameWnd::DispatchNotify(nId, pBody, nLength);
    }
    // Counted instead of the close sequence.
    void OnClose() { ++nCloses; }
    DECLARE_MESSAGE_MAP()
};

// OnClose is reached through this map, not through a virtual call. Naming CGameFrameWnd as the
// base lets other messages go on to the frame's own handlers.
BEGIN_MESSAGE_MAP(TestFrame, CGameFrameWnd)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

int g_nBrowserDone = 0;

// Empties the thread's queue without waiting. Only posted messages are returned by PeekMessage, so
// a sent WM_GAME_BROWSER_DONE would not be counted; the count rises after the message has been
// dispatched.
void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        if (msg.message == WM_GAME_BROWSER_DONE)
            ++g_nBrowserDone;
    }
}

// Runs the message loop until the condition holds, or returns false after more than ms
// milliseconds. The condition is tested before the clock, so one that already holds succeeds
// without pumping. The unsigned subtraction stays right when the tick count wraps.
template <class Pred> bool PumpUntil(DWORD ms, Pred pred)
{
    DWORD start = GetTickCount();
    while (!pred()) {
        if (GetTickCount() - start > ms)
            return false;
        // Wakes on input or after 20 ms at the latest, so conditions that no message announces,
        // such as the server's request count, are still polled.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        Pump();
    }
    return true;
}

// Turns a hex dump into 32-bit integers stored low byte first: "591b0000" is read from its last
// pair backwards as 00, 00, 1b, 59 and gives 0x1B59, which is 7001. A tail shorter than eight
// digits is ignored.
std::vector<int> IntsOfHex(const std::string& hex)
{
    std::vector<int> out;
    for (size_t i = 0; i + 8 <= hex.size(); i += 8) {
        unsigned v = 0;
        for (int b = 3; b >= 0; --b)
            v = (v << 8) | static_cast<unsigned>(std::stoul(hex.substr(i + 2 * b, 2), nullptr, 16));
        out.push_back(static_cast<int>(v));
    }
    return out;
}

// The bodies of every logged request with the id, in order.
std::vector<std::vector<int>> RequestBodies(const std::string& log, int nId)
{
    std::vector<std::vector<int>> bodies;
    // The space after the number keeps an id from matching a longer one that begins with the same
    // digits.
    const std::string key = "request id=" + std::to_string(nId) + " ";
    for (size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1)) {
        size_t body = log.find("body=", at) + 5;
        bodies.push_back(IntsOfHex(log.substr(body, log.find('\n', body) - body)));
    }
    return bodies;
}

// Binary mode writes the line ends exactly as given. The assertion leaves only this function, so a
// caller carries on after a failed open.
void WriteText(const std::string& path, const char* text)
{
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, f) << path;
    fputs(text, f);
    fclose(f);
}

HINSTANCE RecordShell(HWND, LPCSTR pszVerb, LPCSTR pszFile, LPCSTR pszParameters, LPCSTR, int);
std::vector<std::string> g_shellCalls;
// Stands in for the shell call and records "verb|file|parameters", with a null string recorded as
// empty.
HINSTANCE RecordShell(HWND, LPCSTR pszVerb, LPCSTR pszFile, LPCSTR pszParameters, LPCSTR, int)
{
    g_shellCalls.push_back(std::string(pszVerb ? pszVerb : "") + "|" + (pszFile ? pszFile : "") + "|" +
                           (pszParameters ? pszParameters : ""));
    // ShellExecute reports success with a value above 32, so the caller sees a successful start.
    return reinterpret_cast<HINSTANCE>(42);
}

class FrameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Runs before the first fixture object is built, so server and app are constructed with
        // Winsock already started.
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        RegisterZflWindowClass();
    }
    void SetUp() override
    {
        ASSERT_NE(EnvPort("TESK_SERVER_PORT"), 0) << "run through scripts/testserver";
        ASSERT_TRUE(server.Ok());
        ASSERT_EQ("ok", server.Say("reset"));
        ASSERT_TRUE(app.ApplyHallCommandLine(("88|127.0.0.1|31|0|9|" + std::to_string(kUser) + "|5|2|0").c_str()));
        // The thread must be running before SetNotifyThread below can be given its id, and that
        // target is set before the connection is opened.
        ASSERT_TRUE(app.StartCommThread());
        app.channel.SetChannelCipher();
        app.channel.SetClientVersion(11, 3);
        app.channel.SetNotifyThread(app.GetCommThread()->m_nThreadID);
        BOOL bProxyFailed = FALSE;
        ASSERT_TRUE(app.channel.ConnectServer("", "127.0.0.1", EnvPort("TESK_SERVER_PORT"), bProxyFailed));
        frame = new TestFrame;
        ASSERT_TRUE(frame->Create(nullptr, "frame test"));
        app.m_pMainWnd = frame;
        app.AnnounceMainWindow(frame);
        // Kept apart from the frame pointer so that TearDown can ask whether the window still
        // exists without touching the object. It stays null if SetUp stops early, and IsWindow
        // then fails.
        hFrame = frame->GetSafeHwnd();
    }
    // Also runs after a failed SetUp. The connection goes first, then the window, then the thread;
    // the last Pump clears messages still queued while app is alive.
    void TearDown() override
    {
        app.channel.CloseConnection();
        if (IsWindow(hFrame))
            frame->DestroyWindow();
        app.m_pMainWnd = nullptr;
        app.StopCommThread();
        Pump();
    }

    // Declared before app and therefore destroyed after it.
    ServerControl server;
    FrameApp app;
    TestFrame* frame = nullptr;
    HWND hFrame = nullptr;
};

} // namespace

TEST_F(FrameTest, TheKeepAliveCarriesTheReplyTimesAndStartsThemAfresh)
{
    // Holds back the reply that CheckClientVersion waits for, so that there is a known time for
    // the first keep-alive to report.
    ASSERT_EQ("ok", server.Say("delay 201001 250"));
    CString text;
    int nMajor = 0, nMinor = 0;
    ASSERT_TRUE(app.channel.CheckClientVersion(text, nMajor, nMinor));
    frame->StartKeepAlive(1);
    EXPECT_NE(0u, frame->GetTimerId(GAME_TIMER_KEEP_ALIVE));
    // Two are needed: the first carries the measured times, the second shows that sending them
    // cleared them.
    ASSERT_TRUE(PumpUntil(8000, [&] { return server.Count(201020) >= 2; }));
    std::vector<std::vector<int>> bodies = RequestBodies(server.Log(), 201020);
    ASSERT_GE(bodies.size(), 2u);
    ASSERT_EQ(4u, bodies[0].size());
    EXPECT_EQ(kUser, bodies[0][0]);
    // Slightly under the 250 ms delay, to leave room for a coarse clock.
    EXPECT_GE(bodies[0][1], 240) << "mean reply time";
    EXPECT_GE(bodies[0][2], bodies[0][1]) << "longest reply time";
    EXPECT_EQ(0, bodies[0][3]);
    // Nothing was waited for since: no times.
    EXPECT_EQ((std::vector<int>{kUser, 0, 0, 0}), bodies[1]);
    frame->StartKeepAlive(0);
    EXPECT_EQ(0u, frame->GetTimerId(GAME_TIMER_KEEP_ALIVE));
}

TEST_F(FrameTest, PacketsComeThroughTheCommunicationThreadAndForgedOnesAreDropped)
{
    ASSERT_EQ("ok 1", server.Say("push 211999 aabb"));
    ASSERT_TRUE(PumpUntil(5000, [&] { return !frame->notifies.empty(); }));
    EXPECT_EQ(211999, frame->notifies[0].first);
    EXPECT_EQ((std::vector<BYTE>{0xAA, 0xBB}), frame->notifies[0].second);
    EXPECT_NE(0u, frame->GetLastPacketTick());

    // Pointers nobody handed over.
    ZflOrigin origin = {};
    // Both blocks are locals that were never registered as handed over. They stay in scope until
    // the end of the test, beyond the handling of the message.
    ZflMessage message = {};
    frame->PostMessage(WM_GAME_PACKET, reinterpret_cast<WPARAM>(&origin), reinterpret_cast<LPARAM>(&message));
    ASSERT_EQ("ok 1", server.Say("push 211998 -"));
    ASSERT_TRUE(PumpUntil(5000, [&] { return frame->notifies.size() == 2; }));
    // The real packet being second in the list shows that the forged message, posted before it was
    // pushed, added no entry.
    EXPECT_EQ(211998, frame->notifies[1].first);

    ASSERT_EQ("ok 1", server.Say("close"));
    ASSERT_TRUE(PumpUntil(5000, [&] { return frame->nDisconnects == 1; }));
    EXPECT_EQ(2u, frame->notifies.size());
    // Nothing is left registered, so each packet handed over was also taken.
    EXPECT_EQ(0, ZflHandoverCount(HandoverKind::Packet));
}

TEST_F(FrameTest, ThePlayerExitClosesAfterThreeSecondsOnlyWhileTheTableIsOpen)
{
    // The server aborts the game: the table is closed, and the exit's
    // timer then leaves the window alone.
    ASSERT_EQ("ok 1", server.Say("push 211000 " + std::string(56, '0')));
    ASSERT_TRUE(PumpUntil(5000, [&] { return !frame->IsTableOpen(); }));
    // 6001 differs from kUser, so it is another player who leaves.
    HallRemoveUser block = {0, 6001, 5, 0};
    frame->OnPlayerExit(block);
    EXPECT_NE(0u, frame->GetTimerId(GAME_TIMER_PLAYER_EXIT));
    ASSERT_TRUE(PumpUntil(8000, [&] { return frame->GetTimerId(GAME_TIMER_PLAYER_EXIT) == 0; }));
    // The timer may be gone while a close it posted is still queued; pumping once more makes the
    // zero count below meaningful.
    Pump();
    EXPECT_EQ(0, frame->nCloses);
    EXPECT_TRUE(IsWindow(hFrame));

    frame->SetTableOpen(TRUE);
    // Taken before the exit is reported, so the measured span cannot come out shorter than the
    // timer's wait. The check allows 100 ms below three seconds.
    DWORD dwStart = GetTickCount();
    frame->OnPlayerExit(block);
    ASSERT_TRUE(PumpUntil(8000, [&] { return frame->nCloses == 1; }));
    EXPECT_GE(GetTickCount() - dwStart, 2900u);
}

TEST_F(FrameTest, ChoosingTheCurrentSkinChangesNothingAndAnotherIsAppliedWhileMinimised)
{
    const std::string root = std::string(ZflGetProgramFolder()) + "frameskin\\";
    CreateDirectoryA(root.c_str(), nullptr);
    CreateDirectoryA((root + "skins").c_str(), nullptr);
    std::vector<std::string> inis;
    for (const char* name : {"skin1", "skin2"}) {
        CreateDirectoryA((root + "skins\\" + name).c_str(), nullptr);
        inis.push_back(root + "skins\\" + name + "\\skin.ini");
        WriteText(inis.back(), "[SKIN]\r\nName=test\r\n");
    }
    const std::string settings = root + "FrameTest.ini";
    // A file left by an earlier run could otherwise supply the saved path checked below.
    DeleteFileA(settings.c_str());
    app.skin.SetLocations(root.c_str(), settings.c_str());
    app.skin.ListSkins();
    app.skin.SetSkinPath(inis[0].c_str());
    // Looked up rather than assumed, because the listing order is not fixed here. With two skins
    // listed, 1 - nCurrent is the other one: 0 gives 1 and 1 gives 0.
    const int nCurrent = app.skin.FindCurrentSkinIndex();
    ASSERT_GE(nCurrent, 0);
    frame->ShowWindow(SW_SHOWNORMAL);
    // The length of the log so far, used below as an offset so that only entries added by this
    // test are examined.
    const int nLogBefore = KvSkinReadLog(nullptr, 0);

    frame->SendMessage(WM_GAME_SKIN_COMMAND, ID_SKIN_FIRST + nCurrent);
    EXPECT_FALSE(frame->IsIconic());
    EXPECT_EQ(0u, frame->GetTimerId(GAME_TIMER_SKIN));

    // SendMessage returns after the handler has run, so the minimised state can be checked at
    // once; the skin change itself only follows while messages are pumped.
    frame->SendMessage(WM_GAME_SKIN_COMMAND, ID_SKIN_FIRST + (1 - nCurrent));
    EXPECT_TRUE(frame->IsIconic());
    ASSERT_TRUE(PumpUntil(5000, [&] { return frame->nSkinChanged == 1; }));
    EXPECT_TRUE(frame->bIconicAtSkinChange);
    EXPECT_FALSE(frame->IsIconic());
    EXPECT_STRCASEEQ(inis[1].c_str(), app.skin.GetCurrentSkinPath());
    char saved[300] = {};
    GetPrivateProfileStringA("SKIN", "Path", "", saved, sizeof saved, settings.c_str());
    EXPECT_STRCASEEQ(inis[1].c_str(), saved);
    std::vector<char> log(static_cast<size_t>(KvSkinReadLog(nullptr, 0)) + 1);
    KvSkinReadLog(log.data(), static_cast<int>(log.size()));
    const std::string added(log.data() + nLogBefore);
    // Exactly one switch in the added text also proves that choosing the current skin did not
    // reach the library.
    EXPECT_EQ(1, [&] {
        int n = 0;
        for (size_t at = added.find("switch "); at != std::string::npos; at = added.find("switch ", at + 1))
            ++n;
        return n;
    }()) << added;
    EXPECT_NE(std::string::npos, added.find("switch " + inis[1] + " 1")) << added;

    // "More skins" opens the skins page in the browser, whose block comes back.
    GameShellExecuteFn pfnOld = SetGameShellExecute(&RecordShell);
    g_shellCalls.clear();
    // Pump shares this counter between tests, so it is reset before the command.
    g_nBrowserDone = 0;
    frame->SendMessage(WM_GAME_SKIN_COMMAND, ID_SKIN_MORE);
    ASSERT_TRUE(PumpUntil(5000, [&] { return g_nBrowserDone == 1; }));
    SetGameShellExecute(pfnOld);
    EXPECT_EQ(0, ZflHandoverCount(HandoverKind::BrowserJob));
    ASSERT_EQ(1u, g_shellCalls.size());
    EXPECT_NE(std::string::npos, g_shellCalls[0].find("skin/FrameTest/")) << g_shellCalls[0];
    // Unloaded before its files are deleted. RemoveDirectory takes only empty folders, hence the
    // order from the innermost outwards.
    app.skin.UnloadSkin();
    for (const std::string& ini : inis) {
        DeleteFileA(ini.c_str());
        RemoveDirectoryA(ini.substr(0, ini.rfind('\\')).c_str());
    }
    DeleteFileA(settings.c_str());
    RemoveDirectoryA((root + "skins").c_str());
    RemoveDirectoryA(root.c_str());
}

TEST_F(FrameTest, ANoticePeriodOfZeroOrLessStartsNoNoticeTimer)
{
    struct Case {
        int nPeriod;
        // The largest int is included because that many seconds, times 1000, no longer fits in 32
        // bits; a timer is still expected.
        bool bTimer;
    } cases[] = {{0, false}, {-5, false}, {1, true}, {0x7FFFFFFF, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nPeriod);
        // Set before the message, whose handling decides whether the timer starts.
        app.SetNoticePeriod(c.nPeriod);
        frame->SendMessage(WM_GAME_HALL_ENTERED);
        EXPECT_EQ(c.bTimer, frame->GetTimerId(GAME_TIMER_NOTICE) != 0);
        frame->KillTimer(GAME_TIMER_NOTICE);
        Pump();
    }
}

TEST_F(FrameTest, ANoticeReportIsTakenOnlyForAJobOfTheFramesList)
{
    // A whole notice in a file that a forged report names: the frame would
    // read and delete it.
    const std::string path = std::string(ZflGetProgramFolder()) + "forged_notice.txt";
    WriteText(path, "<notify>forged");
    auto forged = MakeNotifyJob(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(hFrame)), "h", "/p", path.c_str());
    // Marked as finished, so the job looks ready to be read and its refusal has to rest on where
    // the pointer came from.
    forged->bDone = 1;
    frame->SendMessage(WM_GAME_NOTIFY_READY, reinterpret_cast<WPARAM>(forged.get()));
    // Handed over, but not one of the frame's jobs.
    ZflHandoverGive(HandoverKind::NoticeJob, forged.get());
    frame->SendMessage(WM_GAME_NOTIFY_READY, reinterpret_cast<WPARAM>(forged.get()));
    // The second report used up the registration although the job was refused. The file still
    // being there shows that neither report was acted on.
    EXPECT_EQ(0, ZflHandoverCount(HandoverKind::NoticeJob));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path.c_str()));
    DeleteFileA(path.c_str());
}
