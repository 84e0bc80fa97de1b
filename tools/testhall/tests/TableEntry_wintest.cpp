// The main frame end to end: entering the table after the hall's start
// data, a refused entry, the disconnect notice, another player's exit by the
// hall's word and the notice file from the test server's web side.
#include "ClientTest.h"
#include "HallLink.h"

#include <vector>

namespace {

// Two lowercase digits a byte, high half first: "Az" gives "417a". Empty input gives "-", so the
// word still holds its place in a space-separated server command.
std::string Hex(const std::string& bytes)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string s;
    // Unsigned, because a Chinese text's bytes above 0x7f would be negative as plain char and
    // index before the digit table.
    for (unsigned char c : bytes) {
        s += kDigits[c >> 4];
        s += kDigits[c & 15];
    }
    return s.empty() ? "-" : s;
}

// The int's four bytes in memory order, low byte first on Windows: 6001 is 0x1771 and gives
// "71170000".
std::string IntHex(int n)
{
    return Hex(std::string(reinterpret_cast<const char*>(&n), 4));
}

// The temp folder's notice files left behind.
int NoticeFilesLeft()
{
    int n = 0;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((ClientFolder() + "temp\\*.txt").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    // FindFirstFile has already delivered the first match, so it is counted before the next one is
    // asked for.
    do
        ++n;
    while (FindNextFileA(h, &fd));
    FindClose(h);
    return n;
}

} // namespace

TEST_F(ClientTest, EnteringSendsTheEnterRequestWithTheRoomsBodyLength)
{
    struct Case {
        int nFlags;
        const char* pszLength;
    } cases[] = {{0, "len=108 "}, {0x40, "len=244 "}};
    // Both passes run in one fixture, so each starts by resetting the server, clearing the
    // client's log and deleting the settings file; the reports pile up and are compared with the
    // count taken before the start.
    const std::string settings = ClientFolder() + "Tesk.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nFlags);
        server.Say("reset");
        server.Say("tables idle");
        ClearClientLog();
        DeleteFileA(settings.c_str());
        launch.nRoomFlags = c.nFlags;
        size_t nReports = hall.GetReports().size();
        StartToTable();
        std::string log = server.Log();
        size_t at = log.find("request id=200110 ");
        ASSERT_NE(std::string::npos, at) << log;
        // The search is cut to the request's own line, so another request's length cannot satisfy
        // it; the space ending "len=108 " keeps a longer number such as 1080 from matching.
        EXPECT_NE(std::string::npos, log.substr(at, log.find('\n', at) - at).find(c.pszLength)) << log;
        EXPECT_NE(std::string::npos, log.find("answer id=200110 code=200510")) << log;
        EXPECT_EQ("ok 0 0 5000 0", server.Say("seats 4"));
        // Maximised over the work area, its borders outside it.
        HWND hMain = hall.GetClientWindow();
        EXPECT_TRUE(IsWindowVisible(hMain));
        EXPECT_TRUE(IsZoomed(hMain));
        RECT rcWork, rcMain;
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
        GetWindowRect(hMain, &rcMain);
        // The expected rectangle grows by the frame on each side: with a 4-pixel frame, a work
        // area of 0,0,1024,768 becomes -4,-4,1028,772.
        InflateRect(&rcWork, GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME));
        EXPECT_TRUE(EqualRect(&rcWork, &rcMain)) << rcMain.left << "," << rcMain.top << " " << rcMain.right << ","
                                                 << rcMain.bottom;
        Close();
        ASSERT_TRUE(hall.WaitClientExit(20000)) << ClientLog();
        EXPECT_EQ(nReports + 1, hall.GetReports().size());
        // The options are saved at exit, as they stand.
        char value[16] = {};
        // The file was deleted before the start, so "0" can only have been written during this
        // run; a key left out would read "none".
        GetPrivateProfileStringA("GAMESET", "SortFlag", "none", value, sizeof value, settings.c_str());
        EXPECT_STREQ("0", value);
    }
}

TEST_F(ClientTest, ARefusedEntryShowsTheTextAndClosesThreeSecondsLater)
{
    // The answer is set before the client starts, so its first enter request already meets the
    // refusal.
    server.Say("answer 200110 210060 -");
    Start();
    ASSERT_TRUE(WaitClientLog("enter: refused: 进入游戏失败，请重新开始。", 30000)) << ClientLog();
    DWORD dwRefused = GetTickCount();
    ASSERT_TRUE(hall.WaitClientExit(20000)) << ClientLog();
    // The clock starts when the polling sees the log line, a little after the client wrote it, so
    // 2500 ms is asked of the three seconds. The unsigned difference stays right when the tick
    // count wraps.
    EXPECT_GE(GetTickCount() - dwRefused, 2500u);
    EXPECT_EQ(0, server.Count(201020));
    ASSERT_EQ(1u, hall.GetReports().size());
    EXPECT_EQ(2u, hall.GetReports()[0].dwKind);
    EXPECT_NE(0, hall.GetReports()[0].anValues[0]);
}

TEST_F(ClientTest, ALostConnectionShowsTheDisconnectNoticeWhichEndsTheClient)
{
    for (const char* pszClose : {"close", "close reset"}) {
        SCOPED_TRACE(pszClose);
        server.Say("reset");
        ClearClientLog();
        size_t nReports = hall.GetReports().size();
        StartToTable();
        server.Say(pszClose);
        ASSERT_TRUE(WaitClientLog("notice: 与服务器连接断开。")) << ClientLog();
        EXPECT_EQ("与服务器连接断开。", PressBox(IDOK));
        ASSERT_TRUE(hall.WaitClientExit(20000)) << ClientLog();
        // Counted from before this pass, since the first pass has already left its report.
        ASSERT_EQ(nReports + 1, hall.GetReports().size());
        // No game was running: an ordinary report.
        EXPECT_EQ(2u, hall.GetReports().back().dwKind);
        EXPECT_EQ(0, hall.GetReports().back().anValues[6]);
    }
}

TEST_F(ClientTest, AListedPlayerRemovedByTheHallLeavesTheTableAndTheClientCloses)
{
    server.Say("tables idle");
    server.Say("seat 4 0 6001 李四");
    StartToTable();
    // Another table, another hall window, a chair beyond the seats: nothing.
    hall.SendBlock(WM_GAME_CD_REMOVE_USER, hall.MakeRemoveUser(6001, 5, 0));
    // Each of the three blocks differs from the valid one further down in a single field: table 5
    // for 4, a foreign window, chair 8 for 0.
    hall.SendBlock(WM_GAME_CD_REMOVE_USER, hall.MakeRemoveUser(6001, 4, 0, hall.GetStrangerWindow()));
    hall.SendBlock(WM_GAME_CD_REMOVE_USER, hall.MakeRemoveUser(6001, 4, 8));
    // All three blocks must be logged as received first; otherwise the checks for no effect could
    // pass before the client had looked at them.
    ASSERT_TRUE(WaitClientLog("hall: remove-user block", 20000, 3)) << ClientLog();
    EXPECT_EQ(0, server.Count(201120));
    EXPECT_EQ(std::string::npos, ClientLog().find("已经退出"));
    EXPECT_TRUE(hall.IsClientRunning());

    hall.SendBlock(WM_GAME_CD_REMOVE_USER, hall.MakeRemoveUser(6001, 4, 0));
    ASSERT_TRUE(WaitClientLog("status: 李四已经退出,游戏结束。")) << ClientLog();
    DWORD dwShown = GetTickCount();
    EXPECT_EQ("ok", server.Say("wait 201120 1 5000"));
    // The leave request names that user and chair.
    std::string log = server.Log();
    size_t at = log.find("request id=201120 ");
    ASSERT_NE(std::string::npos, at) << log;
    std::string line = log.substr(at, log.find('\n', at) - at);
    // User 6001, the number 33, table 4 and chair 0 as consecutive ints: the body begins 71170000
    // 21000000 04000000 00000000, without the spaces.
    EXPECT_NE(std::string::npos, line.find("body=" + IntHex(6001) + IntHex(33) + IntHex(4) + IntHex(0))) << line;
    ASSERT_TRUE(hall.WaitClientExit(20000)) << ClientLog();
    EXPECT_GE(GetTickCount() - dwShown, 2500u);
    EXPECT_EQ(1u, hall.GetReports().size());
}

TEST_F(ClientTest, TheNoticeFileIsTakenOnlyWhenItBeginsWithTheTag)
{
    const std::string path = "/notify/game/1007.txt";
    // The client keeps asking for the file while it runs, so each step below only swaps the
    // server's answer and waits for the next fetch.
    launch.nNoticePeriod = 1;
    server.Say("http " + path + " 200 " + Hex("<notify>欢迎光临"));
    StartToTable();
    // The count includes the tag: 8 bytes of "<notify>" and four Chinese characters of two bytes
    // each make 16. The later texts give 8 + 4 = 12 and 8 + 3 = 11, so each wait matches its own
    // text.
    ASSERT_TRUE(WaitClientLog("notice: 16 bytes shown")) << ClientLog();
    // Capitals, and a first read of three bytes.
    server.Say("http " + path + " 200 " + Hex("<NOTIFY>公告"));
    ASSERT_TRUE(WaitClientLog("notice: 12 bytes shown")) << ClientLog();
    // With three bytes the first read ends inside the tag, which has to be recognised across
    // reads.
    server.Say("http " + path + " 200 " + Hex("<notify>abc") + " 0 3");
    ASSERT_TRUE(WaitClientLog("notice: 11 bytes shown")) << ClientLog();
    // Other text, and a missing file.
    server.Say("http " + path + " 200 " + Hex("hello, world"));
    ASSERT_TRUE(WaitClientLog("notice: refused")) << ClientLog();
    server.Say("http " + path + " 404 " + Hex("<notify>not found"));
    int nRefused = CountOf(ClientLog(), "notice: refused");
    // Two more refusals are awaited, because the first may still belong to a fetch of "hello,
    // world" under way when the answer changed.
    ASSERT_TRUE(WaitClientLog("notice: refused", 20000, nRefused + 2)) << ClientLog();
    // 17 is the length of the 404 body, 8 + 9, which would be logged had the tag alone decided.
    EXPECT_EQ(std::string::npos, ClientLog().find("notice: 17 bytes shown"));
    Close();
    ASSERT_TRUE(hall.WaitClientExit(20000)) << ClientLog();
    // The reply's number follows "ok ", hence the 3; five different answers were waited for, so at
    // least five requests came.
    EXPECT_GE(std::stoi(server.Say("httpcount " + path).substr(3)), 5);
    EXPECT_EQ(0, NoticeFilesLeft());
}

TEST_F(ClientTest, WithoutANoticeServerNothingIsShown)
{
    launch.strNoticeHost = "127.0.0.1:" + std::to_string(RefusingLoopbackPort());
    launch.nNoticePeriod = 1;
    StartToTable();
    // The second refusal shows that the client goes on asking after a failed connection.
    ASSERT_TRUE(WaitClientLog("notice: refused", 20000, 2)) << ClientLog();
    EXPECT_EQ(std::string::npos, ClientLog().find("bytes shown"));
    Close();
    ASSERT_TRUE(hall.WaitClientExit(20000)) << ClientLog();
    EXPECT_EQ(0, NoticeFilesLeft());
}
