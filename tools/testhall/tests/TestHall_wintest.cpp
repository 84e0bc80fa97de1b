// The client end to end as the hall starts it: Tesk.exe launched by the
// test hall (in this process) against the test game server, which
// scripts/testserver starts beside this program. The client's own daily log
// (Game<date>.log beside Tesk.exe) shows its status and box texts.
#include "ClientTest.h"

#include <cstdio>
#include <vector>

TEST_F(ClientTest, StartsAnnouncesAndClosesAsAPlayer)
{
    StartToTable();
    EXPECT_TRUE(hall.HasLogLine("main-window table 4"));
    EXPECT_EQ(1, server.Count(201001));
    HWND hMain = hall.GetClientWindow();
    char title[256] = {};
    GetWindowTextA(hMain, title, sizeof title);
    EXPECT_STREQ("Tesk 测试房间", title);
    Close();
    ASSERT_TRUE(hall.WaitClientExit(20000)) << ClientLog();
    EXPECT_EQ(1, server.Count(201130));
    EXPECT_EQ(1, server.Count(201120));
    EXPECT_EQ(0, server.Count(201125));
    ASSERT_EQ(1u, hall.GetReports().size());
    const TestHallReport& r = hall.GetReports()[0];
    EXPECT_EQ(2u, r.dwKind);
    // Slot 0 is the main window handle as an int. Slots 1 to 3 are the default launch's user 5000,
    // table 4 and chair 2, slot 7 is game id 1007 and slot 9 is room id 33. Slot 5 is 0 for a
    // player and 1 in the watcher test below.
    const int expected[10] = {static_cast<int>(reinterpret_cast<intptr_t>(hMain)), 5000, 4, 2, 0, 0, 0, 1007, 0, 33};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(expected[i], r.anValues[i]) << "report int " << i;
}

TEST_F(ClientTest, AWatcherLeavesWithoutTheRunningGameQuery)
{
    // The one difference from the player's run. The close then sends no 201130, but 201120 still
    // arrives once.
    launch.nWatcher = 1;
    StartToTable();
    Close();
    ASSERT_TRUE(hall.WaitClientExit(20000)) << ClientLog();
    EXPECT_EQ(0, server.Count(201130));
    EXPECT_EQ(1, server.Count(201120));
    ASSERT_EQ(1u, hall.GetReports().size());
    EXPECT_EQ(1, hall.GetReports()[0].anValues[5]);
}

TEST_F(ClientTest, ARefusedLeaveInARandomSeatRoomKeepsTheWindowOpen)
{
    launch.nRoomFlags = 0x40;
    StartToTable();
    // The payload is a little-endian 32-bit number: 1e 00 00 00 is 30, the number of seconds the
    // box text shows. The answer must be set before Close, since the close triggers the query.
    server.Say("answer 201125 210085 1e000000");
    Close();
    ASSERT_TRUE(WaitClientLog("box: 系统已经为您分配了随机桌位，\r\n\r\n必须再等 30 秒钟才能离开。")) << ClientLog();
    // Half a second more gives a client that wrongly goes on closing time to show it by ending,
    // reporting or sending 201120.
    hall.Pump(500);
    EXPECT_TRUE(hall.IsClientRunning());
    EXPECT_TRUE(hall.GetReports().empty());
    EXPECT_EQ(0, server.Count(201120));
    // Left alone, the style-0 box presses OK at zero; the window stays.
    ASSERT_TRUE(WaitClientLog("box: answer 1")) << ClientLog();
    EXPECT_TRUE(hall.IsClientRunning());
    // Any other answer lets the close go on.
    server.Say("answer 201125 10 -");
    Close();
    ASSERT_TRUE(hall.WaitClientExit(20000)) << ClientLog();
    // One 201125 for each of the two closes, but a single report, from the close that went
    // through.
    EXPECT_EQ(2, server.Count(201125));
    EXPECT_EQ(1u, hall.GetReports().size());
}

TEST_F(ClientTest, ARunningGameAsksAndAnUnansweredQuestionKeepsTheWindowOpen)
{
    // Room flag bit 1: the question box (without it the quit-request dialog).
    launch.nRoomFlags = 2;
    StartToTable();
    server.Say("answer 201130 210030 00000000");
    Close();
    ASSERT_TRUE(WaitClientLog("box: 游戏还没有结束，现在退出要扣你分，还要扣你银子。确定退出吗？")) << ClientLog();
    hall.Pump(500);
    EXPECT_TRUE(hall.IsClientRunning());
    EXPECT_EQ(0, server.Count(201120));
    // Left alone, the question presses Cancel at zero: the window stays.
    ASSERT_TRUE(WaitClientLog("box: answer 2")) << ClientLog();
    EXPECT_TRUE(hall.IsClientRunning());
    server.Say("answer 201130 10 00000000");
    Close();
    ASSERT_TRUE(hall.WaitClientExit(20000)) << ClientLog();
    EXPECT_EQ(1, server.Count(201120));
}

TEST_F(ClientTest, AVersionMismatchShowsItsTextAndReportsTheRequiredVersion)
{
    // The rows hold for a client of major version 11 with a minor above 1 and below 5. A higher
    // major (12.0) reports 12 and 0, a higher minor (11.5) reports 0 and 5, and an older server
    // version (10.9, 11.1) reports 0 and 0.
    struct Case {
        int nMajor, nMinor;
        const char* pszText;
        int nRequiredMajor, nRequiredMinor;
    } cases[] = {
        {12, 0, "您的游戏程序太旧了,必须下载新的程序才能玩游戏。", 12, 0},
        {11, 5, "您的游戏程序需要更新。", 0, 5},
        {10, 9, "服务正在更新中，请稍候再试。", 0, 0},
        {11, 1, "服务正在更新中，请稍候再试。", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nMajor) + "." + std::to_string(c.nMinor));
        server.Say("reset");
        server.Say("version " + std::to_string(c.nMajor) + " " + std::to_string(c.nMinor));
        ClearClientLog();
        // The hall lives through all rows and its reports pile up, so the check is for one more
        // than before this start.
        size_t nReports = hall.GetReports().size();
        Start();
        ASSERT_TRUE(hall.WaitClientExit(30000)) << ClientLog();
        EXPECT_NE(std::string::npos, ClientLog().find(std::string("status: ") + c.pszText)) << ClientLog();
        EXPECT_EQ(nullptr, hall.GetClientWindow());
        ASSERT_EQ(nReports + 1, hall.GetReports().size());
        const TestHallReport& r = hall.GetReports().back();
        EXPECT_EQ(2u, r.dwKind);
        EXPECT_EQ(0, r.anValues[0]);
        // A mismatch puts the required major in slot 4 and the required minor in slot 8; both are
        // 0 in the normal report.
        EXPECT_EQ(c.nRequiredMajor, r.anValues[4]);
        EXPECT_EQ(c.nRequiredMinor, r.anValues[8]);
    }
}

TEST_F(ClientTest, NoServerShowsTheConnectionFailureAndReports)
{
    launch.nPort = RefusingLoopbackPort();
    Start();
    ASSERT_TRUE(hall.WaitClientExit(30000)) << ClientLog();
    EXPECT_NE(std::string::npos, ClientLog().find("status: 无法连接游戏服务器，请稍后再试。")) << ClientLog();
    ASSERT_EQ(1u, hall.GetReports().size());
    EXPECT_EQ(0, hall.GetReports()[0].anValues[0]);
}

TEST_F(ClientTest, TheHallsProxySettingsAreUsedAndAFailedProxyNamesItsHost)
{
    // ZedoVida.ini lives in the hall's folder, beside TeskHall.exe.
    std::string ini = ProgramFolder() + "ZedoVida.ini";
    struct Case {
        int nProxyPort;
        bool bConnects;
    } cases[] = {{EnvPort("TESK_PROXY_PORT"), true}, {RefusingLoopbackPort(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nProxyPort);
        server.Say("reset");
        ClearClientLog();
        WritePrivateProfileStringA("PROXY", "Need", "1", ini.c_str());
        WritePrivateProfileStringA("PROXY", "Sock", "3", ini.c_str());
        WritePrivateProfileStringA("PROXY", "Host", "127.0.0.1", ini.c_str());
        WritePrivateProfileStringA("PROXY", "Port", std::to_string(c.nProxyPort).c_str(), ini.c_str());
        size_t nReports = hall.GetReports().size();
        Start();
        if (c.bConnects) {
            ASSERT_TRUE(WaitClientLog("hall: start data applied")) << ClientLog();
            EXPECT_EQ(1, server.Count(201001));
            Close();
        }
        ASSERT_TRUE(hall.WaitClientExit(30000)) << ClientLog();
        if (!c.bConnects) {
            EXPECT_NE(std::string::npos,
                      ClientLog().find("status: 无法连接代理服务器【127.0.0.1】，请检查设置是否正确。"))
                << ClientLog();
        }
        EXPECT_EQ(nReports + 1, hall.GetReports().size());
    }
    WritePrivateProfileStringA("PROXY", "Need", "0", ini.c_str());
}

TEST_F(ClientTest, WithoutACommandLineTheClientStartsTheHallAndEnds)
{
    std::string mark = ProgramFolder() + "hall-started.mark";
    // A mark left by an earlier run would make the final check pass without a hall having started.
    DeleteFileA(mark.c_str());
    // The variable is inherited from this process by the client and from there by TeskHall.exe,
    // whose main creates the named file when it has no arguments.
    SetEnvironmentVariableA("TESK_HALL_STARTED_MARK", mark.c_str());
    ASSERT_TRUE(hall.StartClient(ClientPath(), ""));
    ASSERT_TRUE(hall.WaitClientExit(20000));
    SetEnvironmentVariableA("TESK_HALL_STARTED_MARK", nullptr);
    // The headless question answers Yes: the hall of gmrl.ini was started.
    EXPECT_TRUE(hall.PumpUntil(10000, [&] { return GetFileAttributesA(mark.c_str()) != INVALID_FILE_ATTRIBUTES; }));
    EXPECT_EQ(0, server.Count(201001));
    DeleteFileA(mark.c_str());
}

TEST_F(ClientTest, BlocksFromAnotherWindowOrTooShortAreIgnored)
{
    // The hall must not send start data by itself here, or the check below that none was applied
    // would fail.
    hall.SetSendStartData(false);
    Start();
    ASSERT_TRUE(hall.PumpUntil(30000, [&] { return hall.GetClientWindow() != nullptr; })) << ClientLog();
    std::vector<BYTE> start = hall.MakeStartData();
    hall.SendBlock(1, start, hall.GetStrangerWindow());
    EXPECT_TRUE(WaitClientLog("hall: block kind 1 from window")) << ClientLog();
    std::vector<BYTE> removeUser(16, 0);
    hall.SendBlock(6, removeUser, nullptr, 8);
    EXPECT_TRUE(WaitClientLog("hall: block kind 6 of 8 bytes ignored")) << ClientLog();
    std::vector<BYTE> watcher(320, 0);
    hall.SendBlock(4, watcher, nullptr, 304);
    EXPECT_TRUE(WaitClientLog("hall: block kind 4 of 304 bytes ignored")) << ClientLog();
    // Long enough for its kind, short of what its counts need.
    hall.SendBlock(1, start, nullptr, 992);
    EXPECT_TRUE(WaitClientLog("hall: start data refused")) << ClientLog();
    // Must come before the good block is sent, which does write this line.
    EXPECT_EQ(std::string::npos, ClientLog().find("hall: start data applied"));
    hall.SendBlock(1, start);
    EXPECT_TRUE(WaitClientLog("hall: start data applied")) << ClientLog();
    Close();
    ASSERT_TRUE(hall.WaitClientExit(20000)) << ClientLog();
}

TEST_F(ClientTest, TheClientEndsWhenTheHallWindowGoes)
{
    StartToTable();
    HWND hHall = hall.GetWindow();
    // Cleared first, so the messages that DestroyWindow raises find 0 in the window's user data.
    SetWindowLongPtrA(hHall, GWLP_USERDATA, 0);
    DestroyWindow(hHall);
    ASSERT_TRUE(hall.WaitClientExit(20000)) << ClientLog();
    // Losing the hall ends the client without the 201120 that an ordinary close sends.
    EXPECT_EQ(0, server.Count(201120));
    EXPECT_NE(std::string::npos, ClientLog().find("hall: window gone"));
}

namespace {

struct WindowSearch {
    DWORD dwProcess;
    HWND hFound;
};

BOOL CALLBACK FindDialogOfProcess(HWND hWnd, LPARAM lParam)
{
    auto* s = reinterpret_cast<WindowSearch*>(lParam);
    DWORD dwProcess = 0;
    GetWindowThreadProcessId(hWnd, &dwProcess);
    char cls[32] = {};
    GetClassNameA(hWnd, cls, sizeof cls);
    // The status text (1009) tells the wait dialog from the table's pop-ups.
    if (dwProcess != s->dwProcess || std::strcmp(cls, "#32770") != 0 || GetDlgItem(hWnd, 1009) == nullptr)
        return TRUE;
    s->hFound = hWnd;
    return FALSE;
}

// The client's wait dialog (template 142), shown or hidden.
HWND FindWaitDialog(HWND hClientMain)
{
    WindowSearch search = {0, nullptr};
    GetWindowThreadProcessId(hClientMain, &search.dwProcess);
    EnumWindows(FindDialogOfProcess, reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

int Occurrences(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

} // namespace

// Another program posts and sends the client's private messages with
// pointers it made up: to the main window, the communication thread and the
// wait dialog. None is read; each is dropped with a log line, the client
// stays up, takes the server's next push and closes in order.
TEST_F(ClientTest, ForgedPointersFromAnotherProgramAreDropped)
{
    StartToTable();
    HWND hMain = hall.GetClientWindow();
    HWND hWait = FindWaitDialog(hMain);
    ASSERT_NE(nullptr, hWait);
    const DWORD dwComm = GetWindowThreadProcessId(hWait, nullptr);
    const UINT kPacket = 0x7E9, kStatus = 0x8550, kSkin = 0x85B4;
    const uintptr_t values[] = {0x1000, 0x110000, reinterpret_cast<uintptr_t>(hMain)};
    for (uintptr_t v : values) {
        PostMessageA(hMain, kPacket, v, v);
        PostThreadMessageA(dwComm, kPacket, v, v);
        PostThreadMessageA(dwComm, kStatus, v, 0);
        PostMessageA(hWait, kSkin, v, 0);
        DWORD_PTR result = 0;
        SendMessageTimeoutA(hWait, kSkin, v, 0, SMTO_NORMAL, 5000, &result);
    }
    PostMessageA(hMain, kPacket, 0, 0);
    PostThreadMessageA(dwComm, kPacket, 0, 0);
    ASSERT_TRUE(hall.PumpUntil(20000, [&] { return Occurrences(ClientLog(), "dropped") >= 17; })) << ClientLog();
    const std::string log = ClientLog();
    EXPECT_EQ(8, Occurrences(log, "packet: dropped one this process did not hand over")) << log;
    EXPECT_EQ(3, Occurrences(log, "status: dropped a text this process did not hand over")) << log;
    EXPECT_EQ(6, Occurrences(log, "wait dialog: dropped a skin command this process did not hand over")) << log;
    EXPECT_TRUE(hall.IsClientRunning());
    // The real push after them is still handled: relayed to the hall.
    ASSERT_EQ("ok 1", server.Say("push 211025 07000000"));
    EXPECT_TRUE(hall.PumpUntil(20000, [&] { return hall.HasLogLine("relay 7"); })) << ClientLog();
    Close();
    ASSERT_TRUE(hall.WaitClientExit(20000)) << ClientLog();
    EXPECT_EQ(1u, hall.GetReports().size());
}

// A server that floods the client with pushes: the client's log does not
// grow with them, and the close still ends in order, the communication
// thread stopped and not killed.
TEST_F(ClientTest, AFloodOfPushesNeitherFillsTheLogNorHoldsTheClose)
{
    StartToTable();
    const size_t nLogBefore = ClientLog().size();
    ASSERT_EQ("ok 1", server.Say("push 401999 0102030405060708 0 20000"));
    Close();
    ASSERT_TRUE(hall.WaitClientExit(30000)) << ClientLog();
    const std::string log = ClientLog();
    EXPECT_EQ(std::string::npos, log.find("terminated")) << log;
    EXPECT_LT(log.size() - nLogBefore, 4096u) << log;
    EXPECT_EQ(1u, hall.GetReports().size());
}

TEST_F(ClientTest, TheHallsClickSoundIsAWaveFile)
{
    // What the protection-password link plays: share\sound\common\hit.wav.
    FILE* f = std::fopen((ProgramFolder() + "share\\sound\\common\\hit.wav").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<unsigned char> bytes(100000);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    ASSERT_GT(bytes.size(), 44u);
    auto dword = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24; };
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(dword(4), bytes.size() - 8);
    EXPECT_EQ(dword(40), bytes.size() - 44);
}
