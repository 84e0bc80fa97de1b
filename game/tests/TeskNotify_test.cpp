// The notification dispatch of the game and the framework, through
// CTeskNotify with recording panes: which calls each id makes, in order,
// what hostile rows leave alone, the deferred queue during the deal, and
// what the handlers write into the application state.
#include "TeskFakes.h"

#include <gtest/gtest.h>

#include "LogCapture.h"

#include <climits>
#include <functional>
#include <memory>

using fakes::Bytes;
using fakes::Log;

namespace {

// The daily log of the whole program, in a file of its own: the drops
// the hostile rows write are read back.
class LogEnvironment : public ::testing::Environment {
public:
    // Runs once, before the first test. Until then and after TearDown m_log is null, so Text() may
    // only be called from inside a test.
    void SetUp() override { m_log = std::make_unique<CLogCapture>("NotifyTest"); }
    void TearDown() override { m_log.reset(); }
    // Returns the whole capture so far, with the lines of every earlier test. A test therefore
    // notes the size before it acts and looks only at what was added after it.
    std::string Text() const { return m_log->Text(); }

private:
    std::unique_ptr<CLogCapture> m_log;
};

// The static initialiser registers the environment before main runs the tests. Google Test takes
// ownership of the object and deletes it, so this pointer must not be deleted here.
LogEnvironment* const g_log = static_cast<LogEnvironment*>(::testing::AddGlobalTestEnvironment(new LogEnvironment));

const int kOwnUser = 5000;
const int kOwnChair = 1;

// Own user 5000 at chair 1 of table 5 (or, as a watcher, watching chair 2);
// zhao 6000, sun 7000 (a member) and li 8000 at chairs 0, 2, 3; a watcher
// 9000 of chair 2.
struct World {
    // With bWatcher the own record goes to watcher slot 0, still carrying chair 2, and seat 1 is
    // not filled. Without it the own user sits at seat 1 and watcher slot 0 is not filled. The
    // other watcher is in slot 1 in both cases.
    explicit World(BOOL bWatcher = FALSE)
    {
        CString line;
        // The user, table, chair and watcher fields vary together. A player gets "5000|5|1|0" in
        // the middle of the line, a watcher "5000|5|2|1". They have to agree with the records
        // filled in below, since the handlers compare ids, chairs and the table number with them.
        line.Format("88|127.0.0.1|31|0|0|%d|5|%d|%d|0|title|0|0|0|0", kOwnUser, bWatcher ? 2 : kOwnChair,
                    bWatcher ? 1 : 0);
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(host.state.ApplyHallCommandLine(line));
        host.state.SetMachineId("00112233445566778899aabbccddeef");
        // Points into the fake frame of the same host, so it lives as long as the host does. A
        // test that takes the panes away must null it as well as clear bFrame.
        host.state.pTable = &host.frame.table;
        *host.state.GetSeatRecord(0) = fakes::Seat(6000, 0, "zhao");
        *host.state.GetSeatRecord(2) = fakes::Seat(7000, 2, "sun", 1);
        *host.state.GetSeatRecord(3) = fakes::Seat(8000, 3, "li");
        if (bWatcher) {
            PlayerRecord me = fakes::Seat(kOwnUser, 2, "qian");
            me.nWatcher = 1;
            *host.state.GetWatcherRecord(0) = me;
        } else {
            *host.state.GetSeatRecord(kOwnChair) = fakes::Seat(kOwnUser, kOwnChair, "qian");
        }
        PlayerRecord watcher = fakes::Seat(9000, 2, "zhou");
        watcher.nWatcher = 1;
        *host.state.GetWatcherRecord(1) = watcher;
    }

    // Sends one body through the real dispatcher and returns a copy of the calls it caused. State
    // changes stay in this World, so several calls in a row build on each other.
    Log Dispatch(int nId, const fakes::Bytes& body)
    {
        // Cleared before the call, so the result holds the calls of this id alone and nothing left
        // by a setup or an earlier dispatch.
        host.log.clear();
        notify.DispatchGameNotify(nId, body.data(), body.size());
        return host.log;
    }

    // Must be declared before notify. The handler is given this address when it is built, and
    // being destroyed first it still has a live host while its destructor runs.
    fakes::Host host;
    CTeskNotify notify{&host};
};

// Writes the words as consecutive 32-bit ints from offset 0. nSize is the least size of the body:
// with 0 it is just as long as the words, so five words make the 20 bytes the call rows expect,
// while Words({0, 2}, 28) leaves 20 zero bytes after the two words.
Bytes Words(std::initializer_list<int32_t> words, size_t nSize = 0)
{
    Bytes b(nSize);
    int i = 0;
    for (int32_t w : words)
        b.Int(4 * i++, w);
    return b;
}

// A user at table 5, the table of the World, so that an entering user belongs here. An nSize below
// the record's 136 bytes cuts the tail off after the record is complete, which is how the short
// bodies of 135 and 20 bytes are made.
Bytes WireSeat(int nUserId, int nChair, int nPortrait, size_t nSize = sizeof(WirePlayer))
{
    WirePlayer w = {};
    w.nUserId = nUserId;
    w.nChairNo = nChair;
    w.nTableNo = 5;
    w.nPortrait = nPortrait;
    std::strcpy(w.szName, "wu");
    Bytes b;
    // Copies the record as it lies in memory, so the body has the same layout and padding as
    // WirePlayer. The struct was zeroed first, which leaves the fields not set here at 0.
    b.Raw(0, &w, sizeof w);
    b.v.resize(nSize);
    return b;
}

// Only the banker's chair, at offset 24, is set; the rest is zero. nBanker is written unchecked,
// so -1 and 4 reach the handler. The full record has 336 bytes, and a smaller nSize cuts it.
Bytes StartRecord(int nBanker, size_t nSize = sizeof(GameStartRecord))
{
    Bytes b(sizeof(GameStartRecord));
    b.Int(24, nBanker);
    b.v.resize(nSize);
    return b;
}

// A play of `count` cards by `chair`: 85 ints as the server sends them.
Bytes Play(int nChair, int nCount, size_t nSize = 340)
{
    Bytes b(340);
    // The word at offset 8 is the chair after nChair, wrapping from 3 to 0. The count at offset 80
    // is written as given, even when it is 1000 or -1, so that the handler has to judge it.
    b.Int(4, nChair).Int(8, (nChair + 1) % 4).Int(80, nCount);
    // Capped at 27 ids, so a false count never makes the builder write outside the record: the
    // last id ends at 84 + 4 * 27 = 192. For a count of -1 the loop does not run.
    for (int i = 0; i < nCount && i < 27; ++i)
        b.Int(84 + 4 * i, i);
    // A body may end right behind its last id. Three cards need 84 + 3 * 4 = 96 bytes, so Play(2,
    // 3, 96) is accepted, while Play(2, 5, 96) would need 104 and is dropped.
    b.v.resize(nSize);
    return b;
}

// The ids stay zero; only the chair and the count are set. The 120 bytes hold a header of 12 and
// 27 ids of 4, so a count of 27 fits exactly and the same count in 100 bytes does not. Two cards
// fit in 20.
Bytes Shown(int nChair, int nCount, size_t nSize = 120)
{
    Bytes b(120);
    b.Int(4, nChair).Int(8, nCount);
    b.v.resize(nSize);
    return b;
}

// One dispatch and the complete list of calls it may cause. An empty list means the id must leave
// the panes and the host alone. A row that gives no setup leaves the std::function empty, which
// has to be tested before it is called.
struct Row {
    const char* label;
    int nId;
    Bytes body;
    Log expected;
    std::function<void(fakes::Host&)> setup;
};

} // namespace

// Compares whole call lists, so a missing call, an extra one and a swapped pair all fail. A change
// to the order in which a handler visits its panes has to be made here too.
TEST(TeskNotify, EachIdCallsItsPanesInOrder)
{
    // Marks a game as under way. The rows that use it repeat an accepted leave, enter or table
    // change and expect silence, which shows that the running game alone holds it back.
    auto playing = [](fakes::Host& h) { h.frame.table.bRunning = TRUE; };
    // Some numbers: a period stored as 830 reads 8点30分, hours times 100 plus minutes. Starts lie
    // from offset 28 and ends from 60, eight of each in 92 bytes, so a count of 1000 still lists
    // eight. Deductions arrive negative and are shown positive; INT_MIN has no positive int, so it
    // is shown as 2147483647. In a random table one player of 136 bytes follows a 64-byte header,
    // so a game start begins at 200 and ends at 536. Text is written without a closing zero:
    // "hello" at offset 16 gives 21 bytes.
    Row rows[] = {
        // --- the framework's ids -------------------------------------------------------
        {"system text", 60031, Bytes(16).Text(16, "hello"),
         {"table.OnSystemText len=21", "list.OnSystemText len=21", "chat.AddSystemTextLine len=21"}},
        {"call for me", 201200, Words({6000, 0, 0, 0, kOwnUser}),
         {"chat.AddCallPlayerLine len=20", "host.PlayGameSound 29012 1"}},
        {"call for another", 201200, Words({6000, 0, 0, 0, 7000}), {"chat.AddCallPlayerLine len=20"}},
        {"chat from others", 201210, Bytes(48).Text(48, "hi"), {"chat.ShowUserChat len=50"}},
        {"aborted, left", 211000, Words({0, 2}, 28),
         {"frame.SetTableOpen 0", "table.CleanUpTable", "host.HideStatusText", "host.CloseChannel",
          "host.BringMainWindowToFront", "table.EnableStartButton 0", "notice 10 0 sun 已经离开，游戏结束。"}},
        {"aborted, forced", 211000, Words({0, 0, 1, 0, 0, -30, -500}),
         {"frame.SetTableOpen 0", "table.CleanUpTable", "host.HideStatusText", "host.CloseChannel",
          "host.BringMainWindowToFront", "table.EnableStartButton 0",
          "notice 10 0 zhao 已经强行退出，游戏结束。(扣除500两,30分)"}},
        {"aborted, forced, amounts at the int limits", 211000, Words({0, 3, 1, 0, 0, INT_MIN, INT_MIN}),
         {"frame.SetTableOpen 0", "table.CleanUpTable", "host.HideStatusText", "host.CloseChannel",
          "host.BringMainWindowToFront", "table.EnableStartButton 0",
          "notice 10 0 li 已经强行退出，游戏结束。(扣除2147483647两,2147483647分)"}},
        {"aborted, chair 8 has no name", 211000, Words({0, 8}, 28),
         {"frame.SetTableOpen 0", "table.CleanUpTable", "host.HideStatusText", "host.CloseChannel",
          "host.BringMainWindowToFront", "table.EnableStartButton 0", "notice 10 0  已经离开，游戏结束。"}},
        {"user leaves", 211010, Words({7000, 2}).Int(28, 5),
         {"chat.AddUserLeaveTableLine user=7000", "list.RemovePlayerRow 7000", "table.OnSeatLeft user=7000"}},
        {"user leaves another table", 211010, Words({7000, 2}).Int(28, 6), {}},
        {"user leaves another chair", 211010, Words({7000, 3}).Int(28, 5), {}},
        {"user leaves during a game", 211010, Words({7000, 2}).Int(28, 5), {}, playing},
        {"user enters", 211011, WireSeat(8100, 3, 7),
         {"host.LoadPortrait 7", "chat.AddUserEnterTableLine user=8100", "list.InsertPlayerRow user=8100",
          "table.OnSeatEntered user=8100"}},
        {"user enters during a game", 211011, WireSeat(8100, 3, 7), {}, playing},
        {"watcher leaves", 211020, Words({9000}),
         {"chat.AddWatcherLeaveLine user=9000", "list.RemoveWatcherRow user=9000"}},
        {"unknown watcher leaves", 211020, Words({9999}), {}},
        {"hall relay", 211025, Words({77}), {"host.RelayToHall 77"}},
        {"random table, no game data", 211028, Words({0, 9, 1, kOwnUser}).Raw(64, WireSeat(kOwnUser, 0, 1).data(), 136),
         {"app.LoadSeatPortraits", "chat.AddRandomTableLine len=200", "list.ReloadSeatRows",
          "table.ResetSeatCodeNames"}},
        {"random table with a game start", 211028,
         Words({0, 9, 1, kOwnUser}).Raw(64, WireSeat(kOwnUser, 0, 1).data(), 136).Raw(200, StartRecord(1).data(), 336),
         {"app.LoadSeatPortraits", "chat.AddRandomTableLine len=536", "list.ReloadSeatRows",
          "table.ResetSeatCodeNames", "chat.AddRoundLine", "table.OnNewGame", "send 400010 len=16 wait=0"}},
        {"random table with half a game start", 211028,
         Words({0, 9, 1, kOwnUser}).Raw(64, WireSeat(kOwnUser, 0, 1).data(), 136).Raw(200, StartRecord(1).data(), 335),
         {"app.LoadSeatPortraits", "chat.AddRandomTableLine len=535", "list.ReloadSeatRows",
          "table.ResetSeatCodeNames"}},
        {"scores", 211030, Words({1, 0, 0, 0, 0, 7000}, 72), {"list.ApplyScoresUpdate len=72"}},
        {"silver short", 211110, Words({7000}), {"notice 30 0 sun的银子不够了，这一桌游戏结束。"}},
        {"score short", 211130, Words({6000}), {"notice 30 0 zhao的积分不够了，这一桌游戏结束。"}},
        {"score over", 211132, Words({8000}), {"notice 30 0 li的积分超出限制，这一桌游戏结束。"}},
        {"user bout limit", 211134, Words({7000, 0, 0, 12}),
         {"notice 30 0 sun的总局数超出限制(12局)，这一桌游戏结束。"}},
        {"table bout limit", 211136, Words({0, 0, 40}), {"notice 30 0 这一桌的局数超出限制(40局)，游戏结束。"}},
        {"out of hours, no periods", 211137, Words({0, 0, 0}), {"notice 60 0 已超出限定时间，不能继续游戏。"}},
        {"out of hours, two periods", 211137, Words({0, 0, 2}, 92).Int(28, 830).Int(32, 1905).Int(60, 1200).Int(64, 2300),
         {"notice 60 24 已超出限定时间，不能继续游戏。下列时间段开放：\r\n\r\n8点30分 ~ 12点00分\r\n19点05分 ~ 23点00分\r\n"}},
        {"out of hours, count 1000 keeps eight", 211137, Words({0, 0, 1000}, 92),
         {"notice 60 96 已超出限定时间，不能继续游戏。下列时间段开放：\r\n\r\n0点00分 ~ 0点00分\r\n0点00分 ~ 0点00分\r\n"
          "0点00分 ~ 0点00分\r\n0点00分 ~ 0点00分\r\n0点00分 ~ 0点00分\r\n0点00分 ~ 0点00分\r\n"
          "0点00分 ~ 0点00分\r\n0点00分 ~ 0点00分\r\n"}},
        {"server text without its zero", 211138, Bytes(8).Text(8, "bye"), {"notice 60 0 bye"}},
        {"chat message", 211200, Bytes(36).Text(36, "x"), {"chat.ShowChatNotice len=37"}},
        {"result link", 211410, Bytes(32).Text(32, "msg|http://h/r"),
         {"table.SetClosingFlag", "host.CloseChannel", "link-notice 60 [msg] [http://h/r]"}},
        {"result link without a bar", 211410, Bytes(32).Text(32, "http://h/r"),
         {"table.SetClosingFlag", "host.CloseChannel", "link-notice 60 [] [http://h/r]"}},
        {"safe box", 211420, Words({7000, 2, 1, 100, 5555}, 28),
         {"list.ApplySafeBoxTransfer len=28", "chat.AddSafeBoxTransferLine len=28", "table.OnSafeBoxTransfer len=28"}},
        {"safe box, kind 0", 211420, Words({7000, 2, 0, 100, 5555}, 28), {}},
        {"safe box, empty seat", 211420, Words({7000, 5, 1, 100, 5555}, 28), {}},
        {"clothing", 211430, Words({7000, 2, 4}),
         {"table.OnClothingChanged len=12", "list.OnClothingChanged len=12", "chat.AddClothingLine len=12"}},
        {"clothing unchanged", 211430, Words({7000, 2, 1}), {}},
        {"member", 211440, Words({6000, 0, 1}),
         {"table.OnSeatMemberChanged len=12", "list.OnMemberChanged len=12", "chat.AddMemberChangedLine len=12"}},
        {"member unchanged", 211440, Words({7000, 2, 1}), {}},
        {"table changed", 211700, Words({0, 0, 6, kOwnChair, 0}, 68),
         {"app.LoadSeatPortraits", "chat.AddTableChangedLine len=68", "table.OnTableChanged len=68",
          "list.ReloadSeatRowsOnTableChange"}},
        {"table changed during a game", 211700, Words({0, 0, 6, kOwnChair, 0}, 68), {}, playing},
        {"amulet", 211900, Bytes(68), {"chat.AddMemberAmuletLine len=68", "table.OnMemberAmulet len=68"}},
        {"player names", 211910, Bytes(416), {"chat.AddPlayerNamesLine len=416", "table.OnPlayerNames"}},
        {"qr code", 211920, Bytes(32).Text(32, "q"), {"table.ShowPhoneQrCode len=33"}},
        {"lottery status", 214100, Bytes(40),
         {"table.OnLotteryStatus len=40", "list.OnLotteryStatus len=40", "chat.AddLotteryStatusLine len=40"}},
        {"lottery status ex", 214101, Bytes(24),
         {"table.OnLotteryStatusEx len=24", "list.OnLotteryStatusEx len=24", "chat.AddLotteryStatusExLine len=24"}},
        {"lottery draw", 214102, Bytes(48),
         {"table.OnLotteryDraw len=48", "list.OnLotteryDraw len=48", "chat.AddLotteryDrawLine len=48"}},
        {"lottery broadcast", 214103, Bytes(52),
         {"table.OnLotteryBroadcast len=52", "list.OnLotteryBroadcast len=52", "chat.AddLotteryBroadcastLine len=52"}},
        {"recharge", 230000, Bytes(116), {"list.ApplyRecharge len=116", "chat.AddRechargeLine len=116"}},
        {"wealth set", 230001, Bytes(156), {"list.ApplyWealthSet len=156", "host.OnSeatWealthChanged len=156"}},
        {"game score", 230002, Bytes(16), {"list.ApplyGameScore len=16", "chat.AddGameScoreLine len=16"}},
        {"unknown id", 123456, Bytes(64), {}},
        // --- the game's ids ---------------------------------------------------------------
        {"player ready", 201160, Words({6000, 31, 5, 0}), {"chat.AddStartedLine 6000", "table.OnPlayerReady len=16"}},
        {"game start", 211040, StartRecord(2), {"chat.AddRoundLine", "table.OnNewGame", "send 400010 len=16 wait=0"}},
        {"game start with an advert page", 211040, StartRecord(2),
         {"chat.AddRoundLine", "table.OnNewGame", "advert.ClickLinkByText 刷新排名", "send 400010 len=16 wait=0"},
         [](fakes::Host& h) { std::strcpy(h.state.GetAdvertBuffer(), "http://ad/"); }},
        {"game result", 211080, Words({0x80000}, 1152),
         {"list.ApplyGameResult len=1152", "table.OnGameResult flags=524288", "advert.AddRoundRecord flags=524288"}},
        {"table reset", 211300, Bytes(), {"table.OnTableReset"}},
        {"advert url", 211400, Bytes(32).Text(32, "http://ad/x"), {"advert.NavigateTo http://ad/x"}},
        {"see cards asked", 221050, Words({7000}), {"list.ShowSeeCardsRequest 7000"}},
        {"see cards asked, refused by the option", 221050, Words({7000}), {},
         [](fakes::Host& h) { h.bRejectSeeCards = TRUE; }},
        {"see cards asked by an unwelcome user", 221050, Words({7000}), {},
         [](fakes::Host& h) { h.state.GetSeatRecord(2)->nUnwelcome = 1; }},
        {"see cards changed", 221160, Bytes(24), {"table.OnSeeCardsChanged len=24", "chat.AddSeeCardsLine len=24"}},
        {"cards thrown", 221170, Play(2, 3), {"table.OnCardsThrown len=340 chair=2"}},
        {"cards thrown, ids up to the body's end", 221170, Play(2, 3, 96), {"table.OnCardsThrown len=96 chair=2"}},
        {"cards revealed", 221175, Play(3, 2), {"table.OnSeatCardsRevealed len=340"}},
        {"cards shown", 221200, Shown(0, 27), {"table.OnCardsShown len=120"}},
        {"passed", 223100, Words({0, 3, 0, 1}, 40), {"table.OnPassed len=40 chair=3"}},
        {"seat flags", 400010, Bytes(36), {"table.OnSeatFlags len=36"}},
        {"seat gains", 400030, Bytes(36), {"table.OnSeatGains len=36"}},
        {"quit asked, reason without its zero", 401006,
         Words({7000}).Text(16, "0123456789012345678901234567890123456789012345678901234567890123xx"),
         {"list.ShowQuitRequest 7000 0123456789012345678901234567890123456789012345678901234567890123",
          "chat.Append  <c=2906200>sun请求退出 \r\n"}},
        {"quit agreed", 401007, Words({7000, 0, 0, 0, kOwnUser, 1}),
         {"chat.Append  <c=2906200>sun答应qian的退出请求 \r\n"}},
        {"quit refused", 401007, Words({7000, 0, 0, 0, kOwnUser, 0}),
         {"chat.Append  <c=2906200>sun拒绝qian的退出请求 \r\n"}},
        {"hand opened", 401011, Words({2}, 112), {"table.OnHandOpened len=112"}},
        {"another chair offline", 401030, Words({0, 0, 0, 2, 1}), {"chat.Append <c=255>[系统]<>sun<c=255>断线了!\r\n"}},
        {"another chair online", 401030, Words({0, 0, 0, 2, 0}), {"chat.Append <c=255>[系统]<>sun<c=255>上线了!\r\n"}},
        {"own chair offline", 401030, Words({0, 0, 0, kOwnChair, 1}),
         {"chat.Append <c=255>[系统]<>qian<c=255>断线了!\r\n", "send 401030 len=20 wait=0"}},
        {"member skill", 401401, Bytes(12).Text(12, "zz"), {"table.OnMemberSkillUsed len=14"}},
        {"401402", 401402, Bytes(4), {}},
        {"prop bought", 401404, Bytes(324), {"props.OnPropBuyResult len=324"}},
        {"activity entry", 402000, Bytes(20), {"table.ShowExchangeButton len=20"}},
        {"tickets for me", 402001, Words({kOwnUser, 0, 0, 0, 3}),
         {"chat.Append  <z=kv系统通知> 恭喜您获得<c=255> 3 <>张兑换券 \r\n", "table.OnTicketsGained len=20"}},
        {"tickets for another", 402001, Words({7000, 0, 0, 0, 3}), {}},
    };
    for (Row& row : rows) {
        // Puts the label into each failure message, as the failing line is the same for all rows.
        SCOPED_TRACE(row.label);
        // A new World per row, so no record, flag or queued notify carries over and the rows can
        // be reordered freely.
        World world;
        if (row.setup)
            row.setup(world.host);
        EXPECT_EQ(world.Dispatch(row.nId, row.body), row.expected);
    }
}

namespace {

// Has no expected calls: every row must cause none, and must leave a line with its id in the log.
struct HostileRow {
    const char* label;
    int nId;
    Bytes body;
};

} // namespace

// Checks four things for each row: no call to a pane or the host, a log line, an unchanged seat
// and an unchanged banker. A drop that happens after part of the work was done would fail one of
// them.
TEST(TeskNotify, HostileRowsAreDroppedAndLogged)
{
    // Most short bodies are one byte below a length accepted elsewhere, such as 135 of 136 or 1151
    // of 1152. Counts come too large and also as -1, which passes a check that looks only at the
    // upper limit. Scores take 20 bytes plus 52 for each user, so a count of 2 needs 124 bytes and
    // is refused in 72.
    HostileRow rows[] = {
        {"system text, short", 60031, Bytes(15)},
        {"chat, short", 201210, Bytes(47)},
        {"aborted, short", 211000, Bytes(27)},
        {"user enters chair 8", 211011, WireSeat(8100, 8, 7)},
        {"user enters chair -1", 211011, WireSeat(8100, -1, 7)},
        {"user enters, short", 211011, WireSeat(8100, 3, 7, 135)},
        {"random table, count 1000", 211028, Words({0, 9, 1000}, 200)},
        {"scores, count beyond the body", 211030, Words({2, 0, 0, 0, 0, 7000}, 72)},
        {"scores, count 1000", 211030, Words({1000}, 72)},
        {"scores, count -1", 211030, Words({-1}, 72)},
        {"out of hours, periods beyond the body", 211137, Words({0, 0, 2}, 64)},
        {"safe box, chair 8", 211420, Words({7000, 8, 1, 100, 5555}, 28)},
        {"safe box, chair -1", 211420, Words({7000, -1, 1, 100, 5555}, 28)},
        {"table changed, count 1000", 211700, Words({0, 0, 6, kOwnChair, 1000}, 68)},
        {"player names, short", 211910, Bytes(415)},
        {"wealth set, short", 230001, Bytes(155)},
        {"player ready, chair 4", 201160, Words({6000, 31, 5, 4})},
        {"game start, banker -1", 211040, StartRecord(-1)},
        {"game start, banker 4", 211040, StartRecord(4)},
        {"game start, short", 211040, StartRecord(2, 335)},
        {"game result, short", 211080, Bytes(1151)},
        {"cards thrown, count 28", 221170, Play(2, 28)},
        {"cards thrown, count -1", 221170, Play(2, -1)},
        {"cards thrown, ids beyond the body", 221170, Play(2, 5, 96)},
        {"cards thrown, chair 4", 221170, Play(4, 3)},
        {"cards thrown, chair -1", 221170, Play(-1, 3)},
        {"cards revealed, count 1000", 221175, Play(3, 1000)},
        {"cards shown, ids beyond the body", 221200, Shown(0, 27, 100)},
        {"passed, chair 8", 223100, Words({0, 8, 0, 1}, 40)},
        {"passed, short", 223100, Words({0, 3, 0})},
        {"hand opened, chair 4", 401011, Words({4}, 112)},
        {"hand opened, short", 401011, Words({2}, 111)},
        {"online report, chair 4", 401030, Words({0, 0, 0, 4, 1})},
        {"prop bought, short", 401404, Bytes(323)},
    };
    for (HostileRow& row : rows) {
        SCOPED_TRACE(row.label);
        // A new handler per row also matters for the log: its first drop is written whole, whereas
        // a shared one would fold the later rows into a count.
        World world;
        size_t nBefore = g_log->Text().size();
        // A copy and not a pointer, taken before the dispatch. Seat 3 is watched because the short
        // enter row aims at that chair and would overwrite li if it were imported.
        const PlayerRecord before = *world.host.state.GetSeatRecord(3);
        EXPECT_EQ(world.Dispatch(row.nId, row.body), Log{});
        std::string added = g_log->Text().substr(nBefore);
        // The id with its colon is searched for, not the full text, since the wording differs
        // between a wrong length and a wrong chair. The added lines are printed on failure.
        EXPECT_NE(added.find("notify " + std::to_string(row.nId) + ":"), std::string::npos) << added;
        EXPECT_EQ(std::memcmp(&before, world.host.state.GetSeatRecord(3), sizeof before), 0);
        // -1 is the value while no game start has been taken. A banker of 4 that got as far as the
        // table state would show here.
        EXPECT_EQ(world.host.tableState.GetBankerChair(), -1);
    }
}

// Without a main frame every handler skips the panes and still does its
// own part: state, notices, the connection and the hall.
namespace {

DWORD g_dwNow = 0;
// A plain function, as SetLogClock is given a function to call. Time stands still unless the test
// moves g_dwNow, so the result does not depend on the speed of the machine.
DWORD FakeClock()
{
    return g_dwNow;
}

// Counts line ends, so text without a closing "\r\n" adds nothing and an empty string gives 0. The
// search resumes two characters on, behind the pair just found.
size_t Lines(const std::string& text)
{
    size_t n = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++n;
    return n;
}

} // namespace

// A server flooding malformed pushes fills no log: the first drop is written
// whole, the rest once a second as a count.
TEST(TeskNotify, AFloodOfHostileRowsWritesALineASecond)
{
    World world;
    // Set before the first dispatch, so that all drops of this handler are timed by the same
    // clock.
    world.notify.SetLogClock(FakeClock);
    g_dwNow = 1000;
    const size_t nBefore = g_log->Text().size();
    // 3000 rounds of three bad bodies make 9000 drops. The clock moves in every fourth round, from
    // 1000 to 1750, so all of them fall within one second of the first.
    for (int i = 0; i < 3000; ++i) {
        world.Dispatch(211011, WireSeat(8100, 3, 7, 20)); // short
        world.Dispatch(221170, Play(9, 3));                // chair 9
        world.Dispatch(211030, Words({1000}, 72));        // count beyond the body
        g_dwNow += i % 4 == 0 ? 1 : 0;                     // 750 ms in all
    }
    std::string added = g_log->Text().substr(nBefore);
    // Drops of different ids share one limit: 221170 and 211030 get no first line of their own.
    EXPECT_EQ(Lines(added), 1u) << added;
    EXPECT_NE(added.find("notify 211011: body of 20 bytes dropped"), std::string::npos) << added;

    // Now 2750, more than a second after the line written at 1000, so the next drop may write
    // again.
    g_dwNow += 1000;
    world.Dispatch(401030, Words({0, 0, 0, 4, 1}));
    added = g_log->Text().substr(nBefore);
    // The flood's line, then the count of what was held back, then the new drop in full. The count
    // is 9000 - 1 = 8999, as the first was already written.
    EXPECT_EQ(Lines(added), 3u) << added;
    EXPECT_NE(added.find("notify: rows dropped (8999 times)\r\n"), std::string::npos) << added;
    EXPECT_NE(added.find("notify 401030: dropped, chair 4"), std::string::npos) << added;

    // What is left at the end is counted at exit.
    world.Dispatch(60031, Bytes(3));
    // Both drops come at the same clock value as the last written line, so they are only counted.
    world.Dispatch(60031, Bytes(3));
    EXPECT_EQ(Lines(g_log->Text().substr(nBefore)), 3u);
    world.notify.FlushDropLog();
    added = g_log->Text().substr(nBefore);
    EXPECT_EQ(Lines(added), 4u) << added;
    EXPECT_NE(added.find("notify: rows dropped (2 times)\r\n"), std::string::npos) << added;
    // The first flush set the count back, so a second one finds nothing to report and writes no
    // line of zero.
    world.notify.FlushDropLog();
    EXPECT_EQ(Lines(g_log->Text().substr(nBefore)), 4u);
}

// An idle table's assignment carries no game data: nothing is dropped, so
// nothing is logged; a cut start record is.
TEST(TeskNotify, ARandomTableWithoutGameDataLogsNoDrop)
{
    World world;
    // Exactly 200 bytes: the 64-byte header and one player of 136. Nothing is left over for a game
    // start.
    const Bytes players = Words({0, 9, 1, kOwnUser}).Raw(64, WireSeat(kOwnUser, 0, 1).data(), 136);
    size_t nBefore = g_log->Text().size();
    world.Dispatch(211028, players);
    EXPECT_EQ(g_log->Text().substr(nBefore), "");
    Bytes cut = players;
    // Makes the body 300 bytes long. The logged size is 100, the part behind the players, and it
    // is logged under the id that carried it, not under 211040.
    cut.Raw(200, StartRecord(1).data(), 100);
    world.Dispatch(211028, cut);
    EXPECT_NE(g_log->Text().substr(nBefore).find("notify 211028: body of 100 bytes dropped"), std::string::npos);
}

// Each expected list is what remains of the full one once the table, list, chat and frame calls
// are gone. The order of the remaining host calls and sends must stay the same.
TEST(TeskNotify, WithoutPanesOnlyTheHostIsCalled)
{
    struct Case {
        int nId;
        Bytes body;
        Log expected;
    } cases[] = {
        {211000, Words({0, 2}, 28),
         {"host.HideStatusText", "host.CloseChannel", "host.BringMainWindowToFront",
          "notice 10 0 sun 已经离开，游戏结束。"}},
        {211410, Bytes(32).Text(32, "a|b"), {"host.CloseChannel", "link-notice 60 [a] [b]"}},
        {211025, Words({5}), {"host.RelayToHall 5"}},
        {211011, WireSeat(8100, 3, 7), {"host.LoadPortrait 7"}},
        {211040, StartRecord(2), {"send 400010 len=16 wait=0"}},
        {221170, Play(2, 3), {}},
        {230001, Bytes(156), {"host.OnSeatWealthChanged len=156"}},
        {401030, Words({0, 0, 0, kOwnChair, 1}), {"send 401030 len=20 wait=0"}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.nId);
        World world;
        // Both are needed: the flag makes the host act as if it had no frame, and the state holds
        // a table pointer of its own that would still lead to the fake pane.
        world.host.bFrame = false;
        world.host.state.pTable = nullptr;
        EXPECT_EQ(world.Dispatch(c.nId, c.body), c.expected);
    }
}

// The dispatches share one World on purpose, so each finds the seats as the one before left them:
// chair 2 is empty after the first and chair 3 after the second.
TEST(TeskNotify, AWatcherOfTheLeavingChairIsToldTheWatchIsOver)
{
    World watcher(TRUE);
    // The notice comes last, after the seat has been cleared, yet it still names sun. The name has
    // to be taken before the record is wiped.
    EXPECT_EQ(watcher.Dispatch(211010, Words({7000, 2}).Int(28, 5)),
              (Log{"chat.AddUserLeaveTableLine user=7000", "list.RemovePlayerRow 7000", "table.OnSeatLeft user=7000",
                   "notice 30 0 sun 已经离开，旁观结束。"}));
    EXPECT_EQ(watcher.host.state.GetSeatRecord(2)->nUserId, 0);
    // A watcher of another chair only sees the seat go.
    EXPECT_EQ(watcher.Dispatch(211010, Words({8000, 3}).Int(28, 5)),
              (Log{"chat.AddUserLeaveTableLine user=8000", "list.RemovePlayerRow 8000", "table.OnSeatLeft user=8000"}));
    // A watcher never asks for the seat flags at a game start.
    EXPECT_EQ(watcher.Dispatch(211040, StartRecord(0)), (Log{"chat.AddRoundLine", "table.OnNewGame"}));
    // Nor answers an offline report of the chair it watches.
    EXPECT_EQ(watcher.Dispatch(401030, Words({0, 0, 0, 0, 1})),
              (Log{"chat.Append <c=255>[系统]<>zhao<c=255>断线了!\r\n"}));
}

TEST(TeskNotify, HandlersWriteTheStateBeforeThePanes)
{
    World world;
    CGameState& state = world.host.state;

    // A seat taken: cleared and imported from the wire record.
    PlayerRecord* pSeat = state.GetSeatRecord(3);
    // A leftover score that the wire record, with its zero fields, does not contain. It would
    // survive if the new user were merely written over li's record field by field.
    pSeat->nScore = 999;
    world.Dispatch(211011, WireSeat(8100, 3, 7));
    EXPECT_EQ(pSeat->nUserId, 8100);
    EXPECT_EQ(pSeat->nScore, 0);
    EXPECT_STREQ(pSeat->szName, "wu");

    // A seat left: the record is cleared.
    world.Dispatch(211010, Words({8100, 3}).Int(28, 5));
    EXPECT_EQ(pSeat->nUserId, 0);

    // A watcher left: cleared also without a list pane.
    world.host.frame.bPlayers = false;
    // The list pane is gone at this point, so the record can only have been cleared by the handler
    // itself.
    world.Dispatch(211020, Words({9000}));
    EXPECT_EQ(state.FindPlayer(9000), nullptr);

    // Scores: every listed user, seat or watcher; the level name cut to 15
    // bytes without splitting a character.
    Bytes scores = Words({2});
    // Users start at offset 20 and take 52 bytes each: id at 20, score at 28, silver at 32, level
    // at 36 and name from 40. The second one starts at 72. The name has 14 one-byte characters and
    // then wider ones, so a cut at 15 bytes would fall inside 中, and the whole character is left
    // out.
    scores.Int(20, 7000).Int(28, 120).Int(32, 3400).Int(36, 6).Text(40, "12345678901234中文");
    scores.Int(72, kOwnUser).Int(80, -5).Int(84, 10).Int(88, 1).Text(92, "abc");
    // The short name "abc" ends long before its field does. The body is filled up to 20 + 2 * 52 =
    // 124, or the count of 2 would be refused.
    scores.Grow(124);
    world.Dispatch(211030, scores);
    // Points at the record in the state and not at a copy, so the safe box check further down
    // reads the new silver through it.
    const PlayerRecord* pSun = state.FindPlayer(7000);
    EXPECT_EQ(pSun->nScore, 120);
    EXPECT_EQ(pSun->nSilver, 3400);
    EXPECT_EQ(pSun->nLevelId, 6);
    EXPECT_STREQ(pSun->szLevelName, "12345678901234");
    EXPECT_EQ(state.FindPlayer(kOwnUser)->nScore, -5);
    EXPECT_STREQ(state.FindPlayer(kOwnUser)->szLevelName, "abc");

    // The safe box: the seat's silver is the silver now.
    world.Dispatch(211420, Words({7000, 2, 2, 100, 4321}, 28));
    // The last word replaces the silver: 3400 becomes 4321. The 100 in the word before it is
    // neither added nor subtracted.
    EXPECT_EQ(pSun->nSilver, 4321);

    // The advert address: kept (at most 255 characters) and sent to the pane.
    std::string longUrl = "http://ad/" + std::string(300, 'x');
    // The address has 310 characters. The pane must get the same 255 that are kept, so the cut
    // comes before the call.
    EXPECT_EQ(world.Dispatch(211400, Bytes(32).Text(32, longUrl.c_str())),
              Log{"advert.NavigateTo " + longUrl.substr(0, 255)});
    EXPECT_EQ(std::string(state.GetAdvertBuffer()), longUrl.substr(0, 255));

    // A game start: the table state takes it and shows its info box.
    world.Dispatch(211040, StartRecord(3));
    EXPECT_EQ(world.host.tableState.GetBankerChair(), 3);
    EXPECT_TRUE(world.host.tableState.IsInfoBoxVisible());
}

// While the table pane deals, plays, passes, revealed, shown and opened
// cards wait; the pane drains them in arrival order after the deal.
TEST(TeskNotify, TablePlaysWaitForTheDealInArrivalOrder)
{
    World world;
    fakes::Table& table = world.host.frame.table;
    CTeskNotify& notify = world.notify;
    // Set by hand in place of a real deal. From here the five table ids are queued, and their
    // dispatches return an empty log.
    table.bDealing = TRUE;
    EXPECT_EQ(world.Dispatch(221170, Play(2, 3)), Log{});
    EXPECT_EQ(world.Dispatch(223100, Words({0, 3, 0, 1})), Log{});
    EXPECT_EQ(world.Dispatch(221175, Play(0, 1, 88)), Log{});
    EXPECT_EQ(world.Dispatch(221200, Shown(3, 2, 20)), Log{});
    EXPECT_EQ(world.Dispatch(401011, Words({2}, 400)), Log{});
    // Other ids are not held back.
    EXPECT_EQ(world.Dispatch(211300, Bytes()), Log{"table.OnTableReset"});
    // ASSERT, because the rest of the test reads the queue and makes no sense with another count.
    ASSERT_EQ(notify.GetDeferredCount(), 5);

    // The copies: what came, zero-filled to the record's size, cut beyond it.
    const DeferredNotify* pFirst = notify.PeekDeferredNotify();
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->nValue, 0);
    EXPECT_EQ(pFirst->nId, 221170);
    EXPECT_EQ(pFirst->nLength, 340);
    // The sizes after queueing, not those sent. 88 bytes grew to 340, 16 to 40 and 20 to 120,
    // while 400 were cut to 112.
    struct Copy {
        int nId, nLength;
    } expected[] = {{221170, 340}, {223100, 40}, {221175, 340}, {221200, 120}, {401011, 112}};

    table.bDealing = FALSE;
    // The replay below does not go through Dispatch, so the log has to be emptied by hand, or the
    // table reset from above would still stand in front.
    world.host.log.clear();
    int i = 0;
    // Peek does not remove the entry; it returns null once the queue is empty, which ends the
    // loop.
    while (const DeferredNotify* p = notify.PeekDeferredNotify()) {
        // Keeps the index inside expected, and also ends the test if Pop should fail to remove an
        // entry and the loop would otherwise never finish.
        ASSERT_LT(i, 5);
        EXPECT_EQ(p->nId, expected[i].nId);
        EXPECT_EQ(p->nLength, expected[i].nLength);
        if (p->nId == 223100) {
            // 16 bytes came: the rest of the 40 are zero.
            for (int b = 16; b < 40; ++b)
                EXPECT_EQ(p->pBody[b], 0) << b;
        }
        // Replay first and pop second: the body belongs to the queued entry, so p and p->pBody
        // must not be used after the pop.
        notify.ReplayDeferredNotify(p->nId, p->pBody, p->nLength);
        notify.PopDeferredNotify();
        ++i;
    }
    EXPECT_EQ(world.host.log, (Log{"table.OnCardsThrown len=340 chair=2", "table.OnPassed len=40 chair=3",
                                   "table.OnSeatCardsRevealed len=340", "table.OnCardsShown len=120",
                                   "table.OnHandOpened len=112"}));
    EXPECT_EQ(notify.GetDeferredCount(), 0);
    notify.PopDeferredNotify(); // an empty queue stays empty
    EXPECT_EQ(notify.PeekDeferredNotify(), nullptr);
}

TEST(TeskNotify, ReplayReachesTheTableOnlyForHeldBackIds)
{
    World world;
    fakes::Table& table = world.host.frame.table;
    Bytes reset;
    world.host.log.clear();
    // Dispatched directly, both ids would reach the table, and 211040 would also send 400010.
    // Through the replay they do nothing at all, as neither is ever queued.
    world.notify.ReplayDeferredNotify(211300, reset.data(), reset.size());
    world.notify.ReplayDeferredNotify(211040, StartRecord(1).data(), 336);
    EXPECT_EQ(world.host.log, Log{});
    // A replay during a deal goes to the table, never back into the queue.
    table.bDealing = TRUE;
    world.notify.ReplayDeferredNotify(223100, Words({0, 1, 2, 0}, 40).data(), 40);
    // If a replay were queued again while the flag is set, a pane draining the queue in a loop
    // would never reach its end.
    EXPECT_EQ(world.host.log, Log{"table.OnPassed len=40 chair=1"});
    EXPECT_EQ(world.notify.GetDeferredCount(), 0);
}

TEST(TeskNotify, QueuedRecordsGoWithTheHandler)
{
    // Run under the sanitizers: the destructor frees what is still queued.
    World world;
    world.host.frame.table.bDealing = TRUE;
    // Each play is valid, with chairs 0 to 3 and one card, so all 40 are queued and none is
    // dropped. They are left there deliberately when the World goes out of scope.
    for (int i = 0; i < 40; ++i)
        world.Dispatch(221170, Play(i % 4, 1));
    EXPECT_EQ(world.notify.GetDeferredCount(), 40);
}
