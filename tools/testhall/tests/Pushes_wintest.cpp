// Pushes reaching a client at its table, end to end with the test hall and
// the test server: every notice that ends the game shows its text and
// closes the client when it goes; an aborted game in both forms; the hall
// relay; and hostile bodies, which the client drops and logs while it
// stays up.
#include "ClientTest.h"

#include <vector>

namespace {

class PushTest : public ClientTest {
protected:
    // Seated beside the own chair 2 of table 4: zhao at 0 and sun at 3.
    void SeatOthers()
    {
        ASSERT_EQ(server.Say("seat 4 0 6000 zhao"), "ok");
        ASSERT_EQ(server.Say("seat 4 3 7000 sun"), "ok");
    }
    // The notice a push brings: its text, after its second button was
    // pressed (OK would open a link notice's address); the client ends.
    std::string NoticeOf(const std::string& push)
    {
        EXPECT_EQ(server.Say(push), "ok 1") << push;
        std::string text = PressBox(IDCANCEL);
        EXPECT_TRUE(hall.WaitClientExit(20000)) << ClientLog();
        return text;
    }
    // The drops a log accounts for: the lines given, and the counts of the
    // drops not logged whole.
    static int CountDropped(const std::string& log, const std::vector<std::string>& lines)
    {
        int n = 0;
        for (const std::string& line : lines)
            n += CountOf(log, line);
        const std::string counted = "notify: rows dropped (";
        for (size_t at = log.find(counted); at != std::string::npos; at = log.find(counted, at + 1))
            n += std::atoi(log.c_str() + at + counted.size());
        return n;
    }
};

} // namespace

TEST_F(PushTest, EndingNoticesShowTheirTextsAndCloseTheClient)
{
    struct Row {
        const char* push;
        const char* text;
    } rows[] = {
        {"notify end-silver-short user=6000", "zhao的银子不够了，这一桌游戏结束。"},
        {"notify end-score-short user=7000", "sun的积分不够了，这一桌游戏结束。"},
        {"notify end-score-over user=5000", "玩家5000的积分超出限制，这一桌游戏结束。"},
        {"notify end-user-bout-limit user=6000 limit=12", "zhao的总局数超出限制(12局)，这一桌游戏结束。"},
        {"notify end-table-bout-limit limit=40", "这一桌的局数超出限制(40局)，游戏结束。"},
        {"notify end-out-of-hours count=0", "已超出限定时间，不能继续游戏。"},
        {"notify end-out-of-hours count=2 starts=830,1905 ends=1200,2300",
         "已超出限定时间，不能继续游戏。下列时间段开放：\r\n\r\n8点30分 ~ 12点00分\r\n19点05分 ~ 23点00分\r\n"},
        // A text without its zero ends at the body's end.
        {"notify end-server-text text=bye len=11", "bye"},
        {"notify result-link-notice text=本局结束|http://127.0.0.1/r", "本局结束"},
        {"notify game-aborted chair=0", "zhao 已经离开，游戏结束。"},
        {"notify game-aborted chair=3 forced=1 score=-30 silver=-500", "sun 已经强行退出，游戏结束。(扣除500两,30分)"},
        // The abort stands without a name for a chair beyond the table.
        {"notify game-aborted chair=8", " 已经离开，游戏结束。"},
        // A count beyond the eight periods the body holds reads eight.
        {"notify end-out-of-hours count=1000",
         "已超出限定时间，不能继续游戏。下列时间段开放：\r\n\r\n0点00分 ~ 0点00分\r\n0点00分 ~ 0点00分\r\n"
         "0点00分 ~ 0点00分\r\n0点00分 ~ 0点00分\r\n0点00分 ~ 0点00分\r\n0点00分 ~ 0点00分\r\n"
         "0点00分 ~ 0点00分\r\n0点00分 ~ 0点00分\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.push);
        SeatOthers();
        StartToTable();
        EXPECT_EQ(NoticeOf(row.push), row.text);
        server.Say("reset");
        ClearClientLog();
    }
}

TEST_F(PushTest, AWatcherIsToldWhenTheWatchedPlayerLeaves)
{
    launch.nWatcher = 1;
    StartToTable();
    // The watched chair 2 takes a player, who then leaves.
    ASSERT_EQ(server.Say("notify user-enter-table user=6000 table=4 chair=2 name=zhao"), "ok 1");
    EXPECT_EQ(NoticeOf("notify user-leave-table user=6000 chair=2 table=4"), "zhao 已经离开，旁观结束。");
}

TEST_F(PushTest, HallRelayReachesTheHall)
{
    StartToTable();
    ASSERT_EQ(server.Say("notify hall-relay value=77"), "ok 1");
    EXPECT_TRUE(hall.PumpUntil(10000, [&] { return hall.HasLogLine("relay 77"); }));
    Close();
    EXPECT_TRUE(hall.WaitClientExit(20000));
}

TEST_F(PushTest, HostileBodiesAreDroppedAndTheClientStaysUp)
{
    struct Row {
        const char* push;
        const char* logged;
    } rows[] = {
        {"notify end-silver-short user=6000 len=3", "notify 211110: body of 3 bytes dropped"},
        {"notify user-enter-table user=8100 chair=-1", "notify 211011: dropped, chair -1"},
        {"notify user-enter-table user=8100 chair=8", "notify 211011: dropped, chair 8"},
        {"notify scores-update count=1000", "notify 211030: dropped, entry count 1000"},
        {"notify random-table-assigned table=4 count=1000", "notify 211028: dropped, player count 1000"},
        {"notify cards-thrown chair=8 count=1", "notify 221170: dropped, chair 8"},
        {"notify cards-shown chair=1 count=1000", "notify 221200: dropped, card count 1000"},
        {"notify game-start banker=-1", "notify 211040: dropped, banker chair -1"},
        {"notify report-online chair=4 offline=1", "notify 401030: dropped, chair 4"},
        {"notify game-aborted chair=0 len=27", "notify 211000: body of 27 bytes dropped"},
    };
    SeatOthers();
    StartToTable();
    int nRelay = 100;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.push);
        ASSERT_EQ(server.Say(row.push), "ok 1");
        // Pushes are taken in order: the relay behind the row shows it handled.
        const std::string relay = std::to_string(++nRelay);
        ASSERT_EQ(server.Say("notify hall-relay value=" + relay), "ok 1");
        EXPECT_TRUE(hall.PumpUntil(10000, [&] { return hall.HasLogLine("relay " + relay); }));
    }
    EXPECT_TRUE(hall.IsClientRunning());
    EXPECT_EQ(FindClientBox(hall.GetClientProcessId()).hWnd, nullptr);
    // Still at the table: the next notice is shown.
    EXPECT_EQ(NoticeOf("notify end-table-bout-limit limit=8"), "这一桌的局数超出限制(8局)，游戏结束。");
    // Every row is in the log: the first in full, the others each in a
    // line of its own or in a count of the rows dropped within a second of
    // a line (the last count when the client closed).
    const std::string log = ClientLog();
    EXPECT_EQ(CountOf(log, rows[0].logged), 1) << log;
    std::vector<std::string> lines;
    for (const Row& row : rows)
        lines.push_back(row.logged);
    EXPECT_EQ(CountDropped(log, lines), static_cast<int>(sizeof rows / sizeof rows[0])) << log;
}

// A server flooding malformed pushes grows the log by two lines a second
// at most: one push in full, the count of the others.
TEST_F(PushTest, AFloodOfHostilePushesLeavesTheLogSmall)
{
    StartToTable();
    const size_t nLogBefore = ClientLog().size();
    // 20000 end-silver-short pushes of 3 bytes, where the row reads 4.
    const int nPushes = 20000;
    ASSERT_EQ(server.Say("push 211110 010203 0 " + std::to_string(nPushes)), "ok 1");
    ASSERT_EQ(server.Say("notify hall-relay value=99"), "ok 1");
    EXPECT_TRUE(hall.PumpUntil(60000, [&] { return hall.HasLogLine("relay 99"); }));
    Close();
    ASSERT_TRUE(hall.WaitClientExit(30000)) << ClientLog();
    const std::string log = ClientLog().substr(nLogBefore);
    EXPECT_LT(log.size(), 4096u) << log;
    EXPECT_EQ(CountDropped(log, {"notify 211110: body of 3 bytes dropped"}), nPushes) << log;
}

// The hall's end skips the close sequence; the drops are counted still.
TEST_F(PushTest, DropsAreCountedWhenTheHallEndsTheClient)
{
    StartToTable();
    ASSERT_EQ(server.Say("push 211110 010203 0 3"), "ok 1");
    ASSERT_EQ(server.Say("notify hall-relay value=98"), "ok 1");
    ASSERT_TRUE(hall.PumpUntil(10000, [&] { return hall.HasLogLine("relay 98"); }));
    HWND hHall = hall.GetWindow();
    SetWindowLongPtrA(hHall, GWLP_USERDATA, 0);
    DestroyWindow(hHall);
    ASSERT_TRUE(hall.WaitClientExit(20000)) << ClientLog();
    const std::string log = ClientLog();
    EXPECT_EQ(CountDropped(log, {"notify 211110: body of 3 bytes dropped"}), 3) << log;
}
