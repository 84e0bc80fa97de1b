// The table pane's game against a recording window side, the recording
// request port and a real notification handler: the start, throw and pass
// flows with their answers, the timers fired by hand, entering the table,
// the reload and the reactions to hostile rows.
#include "TableFlow.h"

#include "RecordingTable.h"
#include "TableFixture.h"
#include "TeskFakes.h"
#include "ZflSystem.h"
#include "dialogs/TableView_rc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>
#include <unistd.h>

using fakes::Bytes;
using fakes::Log;

namespace {

// The id in the hall line, in the own seat record and in the request bodies checked below.
const int kOwnUser = 123;
const int kChairs = 4;

// User 123 at chair `nChair` of table 5 (or watching it), the other chairs
// held by 201..203, and the table pane installed as the drawable elements'
// context and as the frame's table pane.
class TableFlowTest : public ::testing::Test {
protected:
    // Rebuilds the hall line and the four seat records. The other chairs get 201 + chair, so with
    // the own chair 0 they hold 202, 203 and 204. For a watcher, or for chair -1, four strangers
    // sit at the table. The failing ASSERT would leave only this helper, not the test that called
    // it.
    void Seat(int nChair, bool bWatcher = false, int nOptions = 0, int nFlags = 0)
    {
        char line[160];
        std::snprintf(line, sizeof line, "1007|127.0.0.1|31|0|0|%d|5|%d|%d|0|t|0|%d|%d|0", kOwnUser, nChair,
                      bWatcher ? 1 : 0, nOptions, nFlags);
        ASSERT_TRUE(host.state.ApplyHallCommandLine(line));
        for (int c = 0; c < kChairs; ++c)
            *host.state.GetSeatRecord(c) = fakes::Seat(c == nChair && !bWatcher ? kOwnUser : 201 + c, c, "p");
    }
    // Installs the pane as drawing context and as the frame's table pane before the first Seat
    // call. The settings path goes to the pane here, ahead of any use of the file.
    void SetUp() override
    {
        // A file of its own for each test, so that game counts and code name picks written by one
        // test are not found by the next.
        char path[] = "/tmp/tesk-tableflow-XXXXXX";
        const int fd = mkstemp(path);
        ASSERT_GE(fd, 0);
        // Only the name is needed from here on; the profile functions open the file themselves.
        close(fd);
        strSettings = path;
        table.strSettings = strSettings;
        CDrawElement::SetGameState(&host.state);
        CDrawElement::SetTableState(&host.tableState);
        CDrawElement::SetTableHost(&table);
        host.frame.pTableView = &table;
        Seat(0);
    }
    // The context pointers are static and outlive the fixture, so they are cleared before the host
    // and the pane they point to are destroyed.
    void TearDown() override
    {
        CDrawElement::SetGameState(nullptr);
        CDrawElement::SetTableState(nullptr);
        CDrawElement::SetTableHost(nullptr);
        std::remove(strSettings.c_str());
    }
    // A game starts: the own hand, chair `nTurn` leads.
    void NewGame(std::vector<int> hand, int nTurn, bool bFinishDeal = true)
    {
        GameStartRecord start = {};
        start.nTurnChair = nTurn;
        start.nBankerChair = 0;
        // The first turn and later turns get different times, 20 and 15 seconds, so a test can
        // tell which one is on the clock.
        start.nFirstThrowTime = 20;
        start.nThrowTime = 15;
        for (int i = 0; i < HAND_SIZE; ++i) {
            // Places past the given hand become -1. Zero would not do for an empty place, as 0 is
            // the id of the 3 of suit 0.
            start.nOwnCards[i] = i < (int)hand.size() ? hand[i] : -1;
            start.nPartnerCards[i] = -1;
        }
        start.nMarkerCard = -1;
        ASSERT_TRUE(host.tableState.SetGameStart(start));
        table.OnNewGame();
        if (bFinishDeal)
            FinishDeal();
    }
    // The deal's ticks on timer 123 to its end (27 of them).
    void FinishDeal()
    {
        for (int i = 0; i < 30 && table.Fire(CTableFlow::TIMER_DEAL); ++i) {
        }
        ASSERT_FALSE(table.IsDealing());
    }
    // The 85-int throw body: chair, next chair, next leads, cards left, type, lead flag, ids.
    static Bytes Thrown(int nChair, int nNext, int bNextLeads, int nLeft, int nType, int bLead, std::vector<int> ids)
    {
        Bytes b(340);
        b.Int(4, nChair).Int(8, nNext).Int(12, bNextLeads).Int(20, nLeft).Int(56, nType).Int(60, bLead);
        b.Int(80, (int)ids.size());
        for (size_t i = 0; i < ids.size(); ++i)
            b.Int(84 + 4 * (int)i, ids[i]);
        return b;
    }
    // Scripts the reply to a request id. It must be set before the action, because a waiting
    // request is answered within the call. The entry serves repeated requests too: one call covers
    // four throws in the test of the fourth time-out.
    void Answer(int nId, int nCode, std::vector<BYTE> body = {}, BOOL bOk = TRUE)
    {
        fakes::Answer& a = host.port.answers[nId];
        a.nCode = nCode;
        a.body = std::move(body);
        a.bOk = bOk;
    }
    // Lays the values out as consecutive 32-bit integers, so the value at index i is read at
    // offset 4 * i.
    static std::vector<BYTE> Ints(std::initializer_list<int32_t> values)
    {
        std::vector<BYTE> b(values.size() * 4);
        std::memcpy(b.data(), std::data(values), b.size());
        return b;
    }
    // Counts the requests with this id since the list was last cleared, whether or not they were
    // answered well.
    int Sent(int nId) const
    {
        return (int)std::count_if(host.port.sent.begin(), host.port.sent.end(),
                                  [&](const fakes::Request& r) { return r.nId == nId; });
    }
    // Compares whole lines, so a sound or a message has to match to the last character.
    bool Logged(const std::string& line) const
    {
        return std::find(host.log.begin(), host.log.end(), line) != host.log.end();
    }
    CCardArea& Cards() { return table.GetCardArea(); }
    CSeatPainter& Painter() { return table.GetPainter(); }
    // Seat 3 shows the own hand whatever the own chair is. The card has to be in the hand, since
    // its slot is looked up by id.
    void SelectOwn(int nCard) { Cards().SetSelected(3, Cards().FindHandSlot(3, nCard), TRUE); }
    // One second of the pane base's clock, when it runs.
    bool Tick()
    {
        if (!table.bClock)
            return false;
        table.OnTableTimer(CTableFlow::TIMER_CLOCK);
        return true;
    }

    // The order matters: the pane is built with a reference to the host, so the host is declared
    // first and destroyed last.
    fakes::Host host;
    RecordingTable table{host};
    std::string strSettings;
};

// --- Start ----------------------------------------------------------------------------------

TEST_F(TableFlowTest, StartIsSentOnceAndMarksTheOwnSeatReadyAtOnce)
{
    // Entering a table without a running game offers the start button and gives the player 30
    // seconds to press it.
    table.OnTableEntered();
    ASSERT_TRUE(table.Shown(IDC_TABLE_START));
    ASSERT_TRUE(table.Running(CTableFlow::TIMER_START_DEADLINE));
    EXPECT_EQ(table.timers[CTableFlow::TIMER_START_DEADLINE], 30000u);

    table.OnStartButton();
    // The second press must not send a second start; the first has already hidden the button and
    // marked the seat.
    table.OnStartButton();
    ASSERT_EQ(Sent(201160), 1);
    const fakes::Request& start = host.port.sent.back();
    // The start does not wait for an answer, so the ready mark and the chat line come from the
    // press itself and not from a reply.
    EXPECT_FALSE(start.bWait);
    EXPECT_EQ(start.body.size(), 32u);
    EXPECT_EQ(start.Int(0), kOwnUser);
    // The body repeats the values of the hall line: user 123, then 31, table 5 and chair 0, at
    // offsets 0, 4, 8 and 12.
    EXPECT_EQ(start.Int(4), 31);
    EXPECT_EQ(start.Int(8), 5);
    EXPECT_EQ(start.Int(12), 0);
    EXPECT_FALSE(table.Shown(IDC_TABLE_START));
    EXPECT_TRUE(Painter().IsSeatReady(3));
    EXPECT_TRUE(table.AreReadyMarksShown());
    EXPECT_FALSE(table.Running(CTableFlow::TIMER_START_DEADLINE));
    EXPECT_TRUE(Logged("chat.AddStartedLine 123"));
}

TEST_F(TableFlowTest, AStartThatCannotBeSentShowsTheTextAndClosesTheClient)
{
    table.OnTableEntered();
    // The send itself fails here, in contrast to a refusal, which arrives as a code with the send
    // flag TRUE.
    host.port.answers[201160] = {FALSE, 0, {}, "与服务器连接断开。"};
    table.OnStartButton();
    EXPECT_TRUE(Logged("box 与服务器连接断开。"));
    EXPECT_TRUE(Logged("WM_CLOSE"));
    // The button stays because the start did not go out; nothing was marked ready.
    EXPECT_TRUE(table.Shown(IDC_TABLE_START));
}

TEST_F(TableFlowTest, TheStartDeadlineClosesTheClientAndAWatcherGetsNoStart)
{
    table.OnTableEntered();
    // Fire stands for the 30 seconds running out. The deadline closes the client and does not send
    // a start in the player's place.
    ASSERT_TRUE(table.Fire(CTableFlow::TIMER_START_DEADLINE));
    EXPECT_TRUE(Logged("WM_CLOSE"));
    EXPECT_FALSE(table.Running(CTableFlow::TIMER_START_DEADLINE));

    host.log.clear();
    // User 123 now watches chair 0 and holds no seat. A second pane is built so that nothing of
    // the first one's state is left in it.
    Seat(0, true);
    RecordingTable watcher(host);
    CDrawElement::SetTableHost(&watcher);
    watcher.OnTableEntered();
    // Calls the handler although the button is hidden, to show that the check does not rest on the
    // button's visibility.
    watcher.OnStartButton();
    EXPECT_FALSE(watcher.Shown(IDC_TABLE_START));
    EXPECT_EQ(Sent(201160), 0);
}

// --- Entering -------------------------------------------------------------------------------

TEST_F(TableFlowTest, EnteringARunningGameShowsTheRecordedHandWithoutStartOrDeadline)
{
    // The record of a game in progress. It has to be stored before OnTableEntered, which looks
    // there to decide between showing the game and offering a start.
    TableInfoRecord record = {};
    record.dwStatus = 0x101;
    record.nTurnChair = 0;
    record.nOwnerValue = 12; // seconds left on the turn
    record.nPlayCount = 3;
    for (int i = 0; i < HAND_SIZE; ++i) {
        // Five known cards, 3 to 7 of one suit, at the front of the own hand. The other chairs are
        // known by their count alone.
        record.nOwnCards[i] = i < 5 ? Card(F3 + i, 0) : -1;
        record.nPartnerCards[i] = -1;
    }
    for (int c = 0; c < kChairs; ++c)
        record.nCardsLeft[c] = c == 0 ? 5 : 20;
    // Nobody has played yet; 0 would name chair 0 as the last to play.
    record.nLastPlayChair = -1;
    host.state.StoreGameData(&record, sizeof record);
    host.state.SetJoinedAsPlayer(TRUE);

    table.OnTableEntered();
    EXPECT_FALSE(table.Shown(IDC_TABLE_START));
    EXPECT_FALSE(table.Running(CTableFlow::TIMER_START_DEADLINE));
    // The own count comes from the card ids and that of seat 1 from nCardsLeft, since no ids were
    // given for the partner.
    EXPECT_EQ(Cards().CountHandCards(3), 5);
    EXPECT_EQ(Cards().CountHandCards(1), 20);
    EXPECT_TRUE(table.bClock);
    EXPECT_EQ(Painter().GetTurnSeat(), 3);
    // The clock continues with the 12 seconds of the record and does not begin a full turn.
    EXPECT_EQ(Painter().GetCountdown(), 12);
    EXPECT_TRUE(table.Shown(IDC_TABLE_THROW));
    EXPECT_EQ(Sent(400010), 0) << "a running game needs no seat flags";
}

TEST_F(TableFlowTest, AnAnonymousRoomsWatcherAsksForTheHandAfter100Ms)
{
    struct Case {
        int nFlags;
        bool bTimer;
    } cases[] = {{1 << 3, true}, {0, false}};
    for (const Case& c : cases) {
        Seat(2, true, 0, c.nFlags);
        RecordingTable watcher(host);
        CDrawElement::SetTableHost(&watcher);
        watcher.OnTableEntered();
        EXPECT_EQ(watcher.Running(CTableFlow::TIMER_WATCHER_HAND), c.bTimer) << c.nFlags;
        EXPECT_EQ(watcher.Shown(IDC_TABLE_SEE_CARDS), !c.bTimer) << c.nFlags;
        if (!c.bTimer)
            continue;
        EXPECT_EQ(watcher.timers[CTableFlow::TIMER_WATCHER_HAND], 100u);
        // Nothing may go out on entry; the request belongs to the timer, which then stops so that
        // it is asked once.
        EXPECT_EQ(Sent(401010), 0);
        ASSERT_TRUE(watcher.Fire(CTableFlow::TIMER_WATCHER_HAND));
        EXPECT_EQ(Sent(401010), 1);
        EXPECT_FALSE(watcher.Running(CTableFlow::TIMER_WATCHER_HAND));
    }
    CDrawElement::SetTableHost(&table);
}

// --- Throw ----------------------------------------------------------------------------------

TEST_F(TableFlowTest, NothingIsThrownWithoutASelectionOrOffTurn)
{
    NewGame({Card(F3, 0), Card(F5, 1), Card(FK, 2)}, 1);
    // A valid selection is made on purpose, so that the turn is the one thing left to prevent the
    // throw.
    SelectOwn(Card(F3, 0));
    table.ThrowCards();
    EXPECT_EQ(Sent(221080), 0) << "chair 1 is on turn";

    host.tableState.ClearTableFlags();
    // Now the turn is right and the selection is missing, the opposite of the first half.
    NewGame({Card(F3, 0), Card(F5, 1), Card(FK, 2)}, 0);
    ASSERT_EQ(Painter().GetTurnSeat(), 3);
    table.ThrowCards();
    EXPECT_EQ(Sent(221080), 0) << "nothing selected";
}

TEST_F(TableFlowTest, AThrowSendsTheSortedPlayAndMovesTheTurnOn)
{
    NewGame({Card(F3, 0), Card(F5, 1), Card(F5, 2), Card(FK, 2)}, 0);
    ASSERT_TRUE(table.Shown(IDC_TABLE_THROW));
    EXPECT_FALSE(table.Shown(IDC_TABLE_PASS)) << "a free lead cannot pass";
    // With no pass button to share the row, the throw button starts at 480 in the 1024 wide view.
    EXPECT_EQ(table.rects[IDC_TABLE_THROW].left, 1024 / 2 - 32);
    SelectOwn(Card(F5, 1));
    SelectOwn(Card(F5, 2));
    table.UpdateThrowButton();
    // Selecting through the card area does not touch the buttons, so UpdateThrowButton was called
    // to judge the two fives as a play.
    EXPECT_TRUE(table.Enabled(IDC_TABLE_THROW));
    // Code 10 accepts the play. The first value is the next chair, here 1, and the second tells
    // whether that chair leads.
    Answer(221080, 10, Ints({1, 0, 0, 0, 0, 0}));

    table.ThrowCards();
    ASSERT_EQ(Sent(221080), 1);
    const fakes::Request& r = host.port.sent.back();
    EXPECT_TRUE(r.bWait);
    // A head of 104 bytes and 4 for each card: 112 for the pair. The type is at 80, the count at
    // 100 and the ids from 104 on.
    ASSERT_EQ(r.body.size(), 104u + 4 * 2);
    EXPECT_EQ(r.Int(80), (int)PLAY_PAIR);
    EXPECT_EQ(r.Int(100), 2);
    // The fives have ids 54 (suit 2) and 28 (suit 1). They were selected the other way round, so
    // the order comes from the sorting.
    EXPECT_EQ(r.Int(104), Card(F5, 2)) << "higher suit first";
    EXPECT_EQ(r.Int(108), Card(F5, 1));
    EXPECT_EQ(Cards().CountHandCards(3), 2);
    EXPECT_EQ(Cards().CountPlayedCards(3), 2);
    // The turn moves on the answer alone, without a notification: the next chair 1 is shown at
    // seat 0.
    EXPECT_EQ(Painter().GetTurnSeat(), 0);
    EXPECT_FALSE(table.Shown(IDC_TABLE_THROW));
}

TEST_F(TableFlowTest, ACorrectionIsPlayedOnceThenTheTableIsReloaded)
{
    // The play selected is the 3, yet the server wants another one. Code 221100 carries the count
    // at index 4 and the ids behind it.
    NewGame({Card(F3, 0), Card(F7, 0), Card(F9, 1)}, 0);
    SelectOwn(Card(F3, 0));
    // Corrected to the 9 and a card the hand does not hold.
    Answer(221080, 221100, Ints({0, 0, 0, 0, 2, Card(F9, 1), Card(FA, 3)}));
    // An empty table for the reload to succeed with. The last player is set to -1, as zero would
    // stand for chair 0.
    TableInfoRecord record = {};
    record.nLastPlayChair = -1;
    Answer(201140, 10, std::vector<BYTE>((const BYTE*)&record, (const BYTE*)&record + sizeof record));

    table.ThrowCards();
    ASSERT_EQ(Sent(221080), 2);
    // The last request is the reload, so the one before it is the corrected throw. It got the same
    // correction again and was not tried a third time.
    EXPECT_EQ(host.port.sent[host.port.sent.size() - 2].Int(104), Card(F9, 1)) << "only the held id";
    EXPECT_EQ(host.port.sent[host.port.sent.size() - 2].Int(100), 1);
    EXPECT_EQ(Sent(201140), 1);
    EXPECT_TRUE(Logged("host.PlayGameSound 2005 4"));
    EXPECT_FALSE(Logged("relaunch"));

    // A correction naming nothing the hand holds reloads at once.
    host.port.sent.clear();
    NewGame({Card(F3, 0)}, 0);
    SelectOwn(Card(F3, 0));
    Answer(221080, 221100, Ints({0, 0, 0, 0, 1, Card(FA, 3)}));
    table.ThrowCards();
    // With the ace not in the hand no card is left to play, so no second throw goes out and the
    // table is fetched after the first.
    EXPECT_EQ(Sent(221080), 1);
    EXPECT_EQ(Sent(201140), 1);
}

TEST_F(TableFlowTest, AFailedReloadRelaunchesTheClient)
{
    NewGame({Card(F3, 0)}, 0);
    SelectOwn(Card(F3, 0));
    // Both the throw and the reload after it are refused, which leaves the client no way to bring
    // its table up to date.
    Answer(221080, 60031);
    Answer(201140, 60031);
    table.ThrowCards();
    ASSERT_EQ(Sent(201140), 1);
    // Gives the place of a line's first occurrence. Comparing two places gives their order, which
    // means something only once both are known to be in the log, hence the three ASSERT_NE.
    const auto at = [&](const std::string& s) { return std::find(host.log.begin(), host.log.end(), s); };
    ASSERT_NE(at("relaunch"), host.log.end());
    ASSERT_NE(at("host.CloseChannel"), host.log.end());
    ASSERT_NE(at("WM_CLOSE"), host.log.end());
    // The new client has to be launched before the channel is closed, and the window is asked to
    // close last.
    EXPECT_LT(at("relaunch"), at("host.CloseChannel"));
    EXPECT_LT(at("host.CloseChannel"), at("WM_CLOSE"));
    EXPECT_FALSE(table.bClock) << "the clean-up stops the clock";
}

TEST_F(TableFlowTest, WhileClosingRefusalsReloadNothing)
{
    NewGame({Card(F3, 0)}, 0);
    SelectOwn(Card(F3, 0));
    // The same refusal as in the test before, but a client on its way out must not start a reload
    // or a relaunch.
    table.SetClosingFlag();
    Answer(221080, 60031);
    table.ThrowCards();
    EXPECT_EQ(Sent(201140), 0);
}

// --- Pass -------------------------------------------------------------------------------------

TEST_F(TableFlowTest, APassByHandStopsTheAutomaticPass)
{
    // Chair 2 leads so that the own chair is not on turn until the play below hands it over.
    NewGame({Card(F3, 0), Card(F4, 0)}, 2);
    // Switches the automatic pass on for this pane. The hand of a 3 and a 4 cannot beat the 2 that
    // follows.
    table.nCannotBeat = 2;
    // Chair 3 plays a 2 and hands the turn to chair 0, the own chair.
    const Bytes b = Thrown(3, 0, 0, 26, PLAY_SINGLE, 1, {Card(F2, 0)});
    table.OnCardsThrown(NotifyBody(b.data(), b.size()));
    ASSERT_TRUE(table.Running(CTableFlow::TIMER_AUTO_PASS));
    EXPECT_EQ(table.timers[CTableFlow::TIMER_AUTO_PASS], 2000u);
    EXPECT_TRUE(table.IsPassTipShown());
    EXPECT_TRUE(table.Shown(IDC_TABLE_PASS));
    EXPECT_TRUE(table.Enabled(IDC_TABLE_PASS));
    Answer(223000, 10, Ints({1, 0, 0, 0, 0, 0}));

    table.PassCards();
    // The timer's message was already queued when the pass went out.
    table.OnTableTimer(CTableFlow::TIMER_AUTO_PASS);
    EXPECT_EQ(Sent(223000), 1);
    EXPECT_FALSE(table.Running(CTableFlow::TIMER_AUTO_PASS));
    // The accepted pass moved the turn to chair 1; a second pass would have gone out in that
    // player's time.
    EXPECT_EQ(Painter().GetTurnSeat(), 0);
}

TEST_F(TableFlowTest, TheAutomaticPassPassesOnceWhileTheClockRuns)
{
    NewGame({Card(F3, 0)}, 2);
    table.nCannotBeat = 2;
    const Bytes b = Thrown(3, 0, 0, 26, PLAY_SINGLE, 1, {Card(F2, 0)});
    table.OnCardsThrown(NotifyBody(b.data(), b.size()));
    Answer(223000, 10, Ints({1, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(table.Fire(CTableFlow::TIMER_AUTO_PASS));
    // A late tick after the automatic pass itself must find nothing to do, or the client would
    // pass twice for one turn.
    table.OnTableTimer(CTableFlow::TIMER_AUTO_PASS);
    EXPECT_EQ(Sent(223000), 1);
}

TEST_F(TableFlowTest, NoPassOnAFreeLeadOrOffTurn)
{
    // Chair 0 leads with nothing on the table to beat, so a pass is refused. In the second game
    // chair 1 is on turn.
    NewGame({Card(F3, 0)}, 0);
    table.PassCards();
    NewGame({Card(F3, 0)}, 1);
    table.PassCards();
    EXPECT_EQ(Sent(223000), 0);
}

// --- Reactions ---------------------------------------------------------------------------------

TEST_F(TableFlowTest, ALeadClearsTheOtherSeatsPlayedCardsAndABeatingPlayLeavesThem)
{
    NewGame({Card(F3, 0)}, 1);
    // The lead flag is the sixth argument. Chair 1 leads with 1, and chair 2 beats the play with
    // 0, so the first card stays beside the second.
    Bytes lead = Thrown(1, 2, 0, 26, PLAY_SINGLE, 1, {Card(F5, 0)});
    table.OnCardsThrown(NotifyBody(lead.data(), lead.size()));
    Bytes beat = Thrown(2, 3, 0, 26, PLAY_SINGLE, 0, {Card(F7, 0)});
    table.OnCardsThrown(NotifyBody(beat.data(), beat.size()));
    const int nSeat1 = CDrawElement::ChairToSeat(1), nSeat2 = CDrawElement::ChairToSeat(2);
    EXPECT_EQ(Cards().CountPlayedCards(nSeat1), 1);
    EXPECT_EQ(Cards().CountPlayedCards(nSeat2), 1);
    // The hand shrinks to the 26 cards the notification names as left.
    EXPECT_EQ(Cards().CountHandCards(nSeat2), 26);
    // A new lead by chair 3 opens a round, so the cards of the round before go from seats 0 and 1
    // and this single is the play to beat.
    Bytes lead2 = Thrown(3, 0, 0, 26, PLAY_SINGLE, 1, {Card(F9, 0)});
    table.OnCardsThrown(NotifyBody(lead2.data(), lead2.size()));
    EXPECT_EQ(Cards().CountPlayedCards(nSeat1), 0);
    EXPECT_EQ(Cards().CountPlayedCards(nSeat2), 0);
    EXPECT_EQ(Cards().GetPlayToBeatType(), (DWORD)PLAY_SINGLE);
    EXPECT_EQ(Painter().GetTurnSeat(), 3);
}

TEST_F(TableFlowTest, HostileRowsChangeNothing)
{
    NewGame({Card(F3, 0), Card(F4, 0)}, 1);
    // Taken before the rows, since one table goes through them all and must come out of each with
    // the same hands.
    const int nBefore[4] = {Cards().CountHandCards(0), Cards().CountHandCards(1), Cards().CountHandCards(2),
                            Cards().CountHandCards(3)};
    // Chairs below 0, above 3 and far above, and counts the body cannot hold: the 16-byte row
    // announces 27 ids and has room for one after offset 12.
    struct Case {
        const char* label;
        Bytes body;
        int nId;
    } cases[] = {
        {"throw chair -1", Thrown(-1, 2, 0, 20, PLAY_SINGLE, 1, {Card(F5, 0)}), 221170},
        {"throw chair 4", Thrown(4, 2, 0, 20, PLAY_SINGLE, 1, {Card(F5, 0)}), 221170},
        {"pass chair 1000", Bytes(40).Int(4, 1000).Int(8, 2), 223100},
        {"shown chair 5", Bytes(12).Int(4, 5).Int(8, 0), 221200},
        {"shown count 1000", Bytes(12).Int(4, 1).Int(8, 1000), 221200},
        {"shown count beyond the body", Bytes(16).Int(4, 1).Int(8, 27).Int(12, Card(F3, 1)), 221200},
        {"revealed chair -2", Bytes(340).Int(4, -2).Int(80, 1), 221175},
        {"opened chair 8", Bytes(112).Int(0, 8), 401011},
    };
    for (const Case& c : cases) {
        NotifyBody body(c.body.data(), c.body.size());
        // The handlers are called directly, so each has to check its own body; the dispatcher does
        // not stand in front of them here.
        switch (c.nId) {
        case 221170: table.OnCardsThrown(body); break;
        case 223100: table.OnPassed(body); break;
        case 221200: table.OnCardsShown(body); break;
        case 221175: table.OnSeatCardsRevealed(body); break;
        case 401011: table.OnHandOpened(body); break;
        }
        for (int s = 0; s < 4; ++s) {
            EXPECT_EQ(Cards().CountHandCards(s), nBefore[s]) << c.label << " seat " << s;
            EXPECT_EQ(Cards().CountPlayedCards(s), 0) << c.label << " seat " << s;
        }
        // The turn must stay as well: several rows name a valid next chair, which may not be used
        // when the acting chair is refused.
        EXPECT_EQ(Painter().GetTurnSeat(), CDrawElement::ChairToSeat(1)) << c.label;
    }
}

TEST_F(TableFlowTest, APlayOrPassNamingNoNextChairMovesNoTurn)
{
    NewGame({Card(F3, 0)}, 1);
    const int nSeat1 = CDrawElement::ChairToSeat(1);
    // The acting chair 1 is valid in these rows, so its cards are shown; only the next chair
    // cannot be used. The rows share one table, and the card counted in the last row is that of
    // the second.
    struct Case {
        const char* label;
        Bytes body;
        int nId;
        int nPlayed;
    } cases[] = {
        {"the game's last play", Thrown(1, -1, 0, 0, PLAY_SINGLE, 0, {Card(F5, 0)}), 221170, 1},
        {"a next chair of 9", Thrown(1, 9, 0, 20, PLAY_SINGLE, 0, {Card(F6, 0)}), 221170, 1},
        {"a pass to chair 7", Bytes(40).Int(4, 1).Int(8, 7).Int(12, 1), 223100, 1},
    };
    for (const Case& c : cases) {
        NotifyBody body(c.body.data(), c.body.size());
        if (c.nId == 221170)
            table.OnCardsThrown(body);
        else
            table.OnPassed(body);
        EXPECT_EQ(Cards().CountPlayedCards(nSeat1), c.nPlayed) << c.label;
        EXPECT_EQ(Painter().GetTurnSeat(), nSeat1) << c.label;
    }
    // The row set the flag for a new lead too, yet without a valid next chair the round has to go
    // on.
    EXPECT_EQ(Cards().GetPlayToBeatSeat(), nSeat1) << "the pass to chair 7 keeps the play to beat";
}

TEST_F(TableFlowTest, CountsAreClampedToTheHandAndTheBody)
{
    NewGame({Card(F3, 0)}, 1);
    // 1000 played ids in a 340-byte body, 1000 cards left.
    Bytes b = Thrown(1, 2, 0, 1000, PLAY_SINGLE, 1, {});
    // Announces far more ids than the body's 64 places. Two limits apply, the 64 of the body and
    // the 27 of a hand, and the smaller one wins.
    b.Int(80, 1000);
    for (int i = 0; i < 64; ++i)
        b.Int(84 + 4 * i, i);
    table.OnCardsThrown(NotifyBody(b.data(), b.size()));
    const int nSeat = CDrawElement::ChairToSeat(1);
    EXPECT_EQ(Cards().CountPlayedCards(nSeat), 27);
    // The count left is limited to 27 minus the cards played, so the 1000 in the body gives 27 -
    // 27 = 0.
    EXPECT_EQ(Cards().CountHandCards(nSeat), 0) << "no hand left once 27 are played";

    // A body of 100 bytes ends after the four ids at offsets 84 to 96, so the count of 1000 has to
    // be cut to 4.
    Bytes r(100);
    r.Int(4, 2).Int(80, 1000);
    for (int i = 21; i < 25; ++i)
        r.Int(4 * i, i);
    table.OnSeatCardsRevealed(NotifyBody(r.data(), r.size()));
    EXPECT_EQ(Cards().CountPlayedCards(CDrawElement::ChairToSeat(2)), 4) << "only what the body holds";
    EXPECT_TRUE(Logged("wait 2000"));
}

TEST_F(TableFlowTest, ANoChairPlayerDoesNotTakeAMinusOneChairForItsOwnSeat)
{
    // The own chair is -1 here, the same number as the chair in the body. A bare comparison of the
    // two would treat the play as the own one and change seat 3.
    Seat(-1, false);
    NewGame({}, 1);
    const int nOwnBefore = Cards().CountHandCards(3);
    const Bytes b = Thrown(-1, 1, 0, 0, PLAY_SINGLE, 1, {Card(F5, 0)});
    table.OnCardsThrown(NotifyBody(b.data(), b.size()));
    EXPECT_EQ(Cards().CountHandCards(3), nOwnBefore);
    EXPECT_EQ(Cards().CountPlayedCards(3), 0);
}

TEST_F(TableFlowTest, CardsShownOnlyWhenTheCountMatches)
{
    // Watches chair 0 in a room with flag bit 3, where the hand stays covered until it is sent.
    Seat(0, true, 0, 1 << 3);
    RecordingTable watcher(host);
    CDrawElement::SetTableHost(&watcher);
    TableInfoRecord record = {};
    record.dwStatus = 0x101;
    record.nLastPlayChair = -1;
    for (int c = 0; c < kChairs; ++c)
        record.nCardsLeft[c] = 2;
    // Puts two cards in front of each chair; the count in OnCardsShown is checked against this.
    host.state.StoreGameData(&record, sizeof record);
    watcher.OnTableEntered();
    ASSERT_FALSE(watcher.GetCardArea().IsHandFaceUp(3));

    // Three ids for a hand of two: the body is well formed, but taking it would change the size of
    // the hand, so the cards stay face down.
    Bytes wrong = Bytes(24).Int(4, 0).Int(8, 3).Int(12, Card(F3, 0)).Int(16, Card(F4, 0)).Int(20, Card(F5, 0));
    watcher.OnCardsShown(NotifyBody(wrong.data(), wrong.size()));
    EXPECT_FALSE(watcher.GetCardArea().IsHandFaceUp(3));
    Bytes right = Bytes(20).Int(4, 0).Int(8, 2).Int(12, Card(F3, 0)).Int(16, Card(FK, 0));
    watcher.OnCardsShown(NotifyBody(right.data(), right.size()));
    EXPECT_TRUE(watcher.GetCardArea().IsHandFaceUp(3));
    // The 3 came first in the body and the king is first in the hand: the cards are sorted from
    // high to low when they are turned up.
    EXPECT_EQ(watcher.GetCardArea().GetHandSlot(3, watcher.GetCardArea().FirstCardIndex(3)).nCard, Card(FK, 0));
    EXPECT_TRUE(watcher.GetCardArea().IsPartnerShown());

    // The permission withdrawn: the hand turns face down with its sound.
    Bytes withdrawn = Bytes(24).Int(16, kOwnUser).Int(20, 0);
    // The body names the user at offset 16 and the permission at 20. The own user with 0 takes the
    // sight of the cards back.
    watcher.OnSeeCardsChanged(NotifyBody(withdrawn.data(), withdrawn.size()));
    EXPECT_FALSE(watcher.GetCardArea().IsHandFaceUp(3));
    EXPECT_TRUE(Logged("sound koudi.mp3"));
    CDrawElement::SetTableHost(&table);
}

TEST_F(TableFlowTest, AMembersMarkShowsWhileHeSitsAtTheTable)
{
    // Chair 1 (the left seat) is taken by a member, then left.
    const PlayerRecord member = fakes::Seat(301, 1, "m", 1);
    *host.state.GetSeatRecord(1) = member;
    // The chair's record is filled before the call, as it would be when the notification reaches
    // the pane.
    table.OnSeatEntered(member);
    const int nSeat = CDrawElement::ChairToSeat(1);
    // The marks are numbered by seat and not by chair, so chair 1 switches the mark of seat 0.
    EXPECT_TRUE(table.Shown(IDC_TABLE_MEMBER_MARK0 + nSeat));
    for (int c = 0; c < kChairs; ++c)
        if (c != 1)
            EXPECT_FALSE(table.Shown(IDC_TABLE_MEMBER_MARK0 + CDrawElement::ChairToSeat(c))) << c;
    EXPECT_STREQ(table.GetPainter().GetPlate(nSeat).szName, "m");
    // Leaving has to clear both the mark and the name plate, or the next player at this seat would
    // be shown with them.
    table.OnSeatLeft(member);
    EXPECT_FALSE(table.Shown(IDC_TABLE_MEMBER_MARK0 + nSeat));
    EXPECT_STREQ(table.GetPainter().GetPlate(nSeat).szName, "");
}

TEST_F(TableFlowTest, FinishingPlacesAndTheResultsFourth)
{
    // Places go out in the order of the calls. Chair 2 reported twice keeps place 1 and uses up no
    // second one; chair 1 comes with a 3 and gets none; so chair 0 is second.
    table.RecordFinishOrder(2, 0);
    table.RecordFinishOrder(2, 0);
    table.RecordFinishOrder(1, 3);
    table.RecordFinishOrder(0, 0);
    EXPECT_EQ(table.GetFinishPlace(2), 1);
    EXPECT_EQ(table.GetFinishPlace(0), 2);
    EXPECT_EQ(table.GetFinishPlace(1), 0);

    // The result can give place 4 to the last holder, if the chair is valid and has no place yet.
    // Chair 0 keeps its 2, chairs 7 and -1 are ignored, and the flag 0x20000 prevents the fourth
    // place.
    struct Case {
        const char* label;
        int32_t dwFlags;
        int nLast;
        int nExpectChair3;
        int nExpectChair0;
    } cases[] = {
        {"the holder gets 4", 0, 3, 4, 2},
        {"0x20000 gives none", 0x20000, 3, 0, 2},
        {"a placed chair keeps its place", 0, 0, 0, 2},
        {"chair 7 is refused", 0, 7, 0, 2},
        {"chair -1 is refused", 0, -1, 0, 2},
    };
    for (const Case& c : cases) {
        // The places live in the pane, so each row starts with a new one and records chairs 2 and
        // 0 again.
        RecordingTable t(host);
        CDrawElement::SetTableHost(&t);
        t.RecordFinishOrder(2, 0);
        t.RecordFinishOrder(0, 0);
        GameResultRecord result = {};
        result.dwFinishFlags = c.dwFlags;
        result.nLastHolder = c.nLast;
        // Marks the hands as empty. A zeroed record would show 27 times the card with id 0 at each
        // chair.
        for (auto& hand : result.nCardsHeld)
            std::fill(std::begin(hand), std::end(hand), -1);
        t.OnGameResult(result);
        EXPECT_EQ(t.GetFinishPlace(3), c.nExpectChair3) << c.label;
        EXPECT_EQ(t.GetFinishPlace(0), c.nExpectChair0) << c.label;
        EXPECT_EQ(t.GetFinishPlace(2), 1) << c.label;
    }
    CDrawElement::SetTableHost(&table);
}

TEST_F(TableFlowTest, TheResultShowsTheHandsLeftAndThenOffersTheStartAgain)
{
    NewGame({Card(F3, 0)}, 0);
    ASSERT_TRUE(table.bClock);
    GameResultRecord result = {};
    result.dwFinishFlags = 0x80000;
    result.nLastHolder = 1;
    for (auto& hand : result.nCardsHeld)
        std::fill(std::begin(hand), std::end(hand), -1);
    // The result stops the clock, clears the cards, sets the table idle and brings back the start
    // button with its deadline, so the next game begins from the same point as after entering.
    table.OnGameResult(result);
    EXPECT_FALSE(table.bClock);
    EXPECT_TRUE(Logged("sound clap.mp3"));
    EXPECT_TRUE(table.Shown(IDC_TABLE_START));
    EXPECT_TRUE(table.Running(CTableFlow::TIMER_START_DEADLINE));
    EXPECT_TRUE(host.tableState.IsIdle());
    EXPECT_EQ(Cards().CountHandCards(3), 0);
}

TEST_F(TableFlowTest, PlayBoutCountsTheDaysGamesAndOffersAtTheSixthAndTwelfth)
{
    // Raises the day's count in the file and returns the new value. The key joins user and date
    // with two digits for month and day: 123At20160803.
    EXPECT_EQ(CTableFlow::CountGameOfDay(strSettings.c_str(), 123, 2016, 8, 3), 1);
    char buf[16] = {};
    ZflGetProfileString("PlayBout", "123At20160803", "", buf, sizeof buf, strSettings.c_str());
    EXPECT_STREQ(buf, "1");
    EXPECT_EQ(CTableFlow::CountGameOfDay(strSettings.c_str(), 123, 2016, 8, 3), 2);
    EXPECT_EQ(CTableFlow::CountGameOfDay(strSettings.c_str(), 123, 2016, 8, 4), 1) << "a new day, a new key";
    // A file that cannot be written counts nothing, whatever it holds.
    EXPECT_EQ(CTableFlow::CountGameOfDay("no_such_folder/Tesk.ini", 123, 2016, 8, 3), 0);
    // The count passes when both numbers agree, and differing pairs give 0: 6 and 6 give 6, while
    // 7 and 6 give 0.
    const int checked[][3] = {{6, 6, 6}, {12, 12, 12}, {7, 6, 0}, {13, 12, 0}, {1, 0, 0}};
    for (const auto& c : checked)
        EXPECT_EQ(CTableFlow::CheckedGameCount(c[0], c[1]), c[2]) << c[0] << " " << c[1];

    // The sixth game offers kind 2 below a score of 30, and the twelfth offers kind 1 below 0. The
    // limits themselves, 30 and 0, offer nothing, nor do other counts however low the score is.
    struct Case {
        int nGames, nScore, nOffer;
    } cases[] = {{6, 29, 2}, {6, 30, 0}, {7, 29, 0}, {12, -1, 1}, {12, 0, 0}, {5, -100, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CTableFlow::OfferKindFor(c.nGames, c.nScore), c.nOffer) << c.nGames << " " << c.nScore;

    // Through the result: the sixth game of 3 August with a score of 29.
    ZflWriteProfileString("PlayBout", "123At20160803", "5", strSettings.c_str());
    // The score is read from the own seat's record. One point more and the sixth game would make
    // no offer.
    host.state.GetSeatRecord(0)->nScore = 29;
    GameResultRecord result = {};
    // No last holder, so the result hands out no place and the offer is what remains to be seen.
    result.nLastHolder = -1;
    for (auto& hand : result.nCardsHeld)
        std::fill(std::begin(hand), std::end(hand), -1);
    table.OnGameResult(result);
    EXPECT_TRUE(Logged("offer 2"));
}

TEST_F(TableFlowTest, MemberSkillTextsStayInTheBody)
{
    // Catches the texts at the point where they would be queued for rolling, so they can be
    // compared as a whole.
    struct LoggingTable : RecordingTable {
        using RecordingTable::RecordingTable;
        std::vector<std::string> texts;
        void QueueRollText(LPCTSTR t, int) override { texts.push_back(t); }
    } t(host);
    // The name ends with the last byte of the body and has no zero behind it, so reading has to
    // stop at the body's size.
    Bytes unterminated = Bytes(12).Int(4, 1).Int(8, -5).Text(12, "abcdef");
    t.OnMemberSkillUsed(NotifyBody(unterminated.data(), unterminated.size()));
    // The value is shown without its sign, and INT_MIN has no positive counterpart in an int. The
    // text therefore shows the largest one, 2147483647.
    Bytes lowest = Bytes(16).Int(4, 1).Int(8, INT_MIN).Text(12, "ab");
    t.OnMemberSkillUsed(NotifyBody(lowest.data(), lowest.size()));
    Bytes none = Bytes(16).Int(8, 0).Text(12, "ab");
    t.OnMemberSkillUsed(NotifyBody(none.data(), none.size()));
    // Three calls give two texts, as a value of 0 announces nothing.
    ASSERT_EQ(t.texts.size(), 2u);
    EXPECT_EQ(t.texts[0], "abcdef发动会员“护身符”功能，免扣5积分，真是坚不可摧！");
    EXPECT_NE(t.texts[1].find("2147483647"), std::string::npos);
}

TEST_F(TableFlowTest, ReadyPlayersAndTheNewGame)
{
    table.OnTableEntered();
    // The same layout as the start request: the user at offset 0 and his chair at 12. User 202
    // sits at chair 1.
    Bytes ready = Bytes(32).Int(0, 202).Int(12, 1);
    table.OnPlayerReady(NotifyBody(ready.data(), ready.size()));
    EXPECT_TRUE(Painter().IsSeatReady(CDrawElement::ChairToSeat(1)));
    EXPECT_TRUE(table.Running(CTableFlow::TIMER_START_DEADLINE)) << "another chair's start";

    // The new game takes away what belongs to waiting: the button, its deadline and the ready
    // marks.
    NewGame({Card(F3, 0)}, 1);
    EXPECT_FALSE(table.Shown(IDC_TABLE_START));
    EXPECT_FALSE(table.Running(CTableFlow::TIMER_START_DEADLINE));
    EXPECT_FALSE(table.AreReadyMarksShown());
    EXPECT_EQ(Sent(402002), 1);
    NewGame({Card(F3, 0)}, 1);
    EXPECT_EQ(Sent(402002), 1) << "the player information goes once";
}

TEST_F(TableFlowTest, KindButtonsToggle)
{
    // Two 3s, a single 5 and three 7s, so each kind button finds exactly one group and the number
    // selected tells which.
    NewGame({Card(F3, 0), Card(F3, 1), Card(F5, 0), Card(F7, 0), Card(F7, 1), Card(F7, 2)}, 0);
    table.OnKindButton(IDC_TABLE_PAIRS);
    EXPECT_EQ(Cards().CountSelected(3), 2);
    // Index 1 is the pairs button. Pressing another kind releases it, so that a following press
    // selects the pairs again and does not clear them.
    EXPECT_TRUE(table.IsKindToggled(1));
    table.OnKindButton(IDC_TABLE_SINGLES);
    EXPECT_EQ(Cards().CountSelected(3), 1) << "singles replace the pairs";
    EXPECT_FALSE(table.IsKindToggled(1));
    table.OnKindButton(IDC_TABLE_SINGLES);
    EXPECT_EQ(Cards().CountSelected(3), 0) << "a second press leaves nothing selected";
    table.OnKindButton(IDC_TABLE_TRIPLES);
    EXPECT_EQ(Cards().CountSelected(3), 3);
    // Three 7s form a play that may be led, and the kind button updates the throw button itself.
    EXPECT_TRUE(table.Enabled(IDC_TABLE_THROW));
}


TEST_F(TableFlowTest, AChatBubbleStaysItsSevenSecondsOnTheTablesTimers)
{
    // User 202 at chair 1 says something: the bubble of chair 1's seat.
    Bytes chat = Bytes(128).Int(0, 202).Text(48, "hello");
    table.OnTableEntered();
    table.ShowUserChatOnTable(NotifyBody(chat.data(), chat.size()));
    const int nSeat = CDrawElement::ChairToSeat(1);
    // The bubble timers follow one another by seat, so the chat's timer ids have to agree with the
    // pane's for OnTableTimer to pass the tick on.
    const UINT nTimer = CTableFlow::TIMER_BUBBLE_FIRST + nSeat;
    ASSERT_TRUE(table.GetChat().IsBubbleShown(nSeat));
    EXPECT_EQ(table.timers[nTimer], 7000u);
    ASSERT_TRUE(table.Fire(nTimer));
    EXPECT_FALSE(table.GetChat().IsBubbleShown(nSeat));
    EXPECT_FALSE(table.Running(nTimer));
}

TEST_F(TableFlowTest, CodeNamePicksAreWrittenAtARandomTableAndReadBackOnEntry)
{
    // Writes -1, meaning no pick, for the four seats, so picks from an earlier table cannot show
    // at this one.
    table.ResetSeatCodeNames();
    for (const char* key : {"0", "1", "2", "3"}) {
        char value[8] = {};
        ZflGetProfileString("NEWNAMEID", key, "", value, sizeof value, strSettings.c_str());
        EXPECT_STREQ(value, "-1") << key;
    }
    EXPECT_TRUE(Logged("advert.ReloadBoardRows"));

    // An edited file: only indexes of the twenty code names count.
    struct Case {
        const char* key;
        const char* value;
        int nPick;
    } cases[] = {{"0", "7", 7}, {"1", "19", 19}, {"2", "20", -1}, {"3", "-5", -1}};
    for (const Case& c : cases)
        ZflWriteProfileString("NEWNAMEID", c.key, c.value, strSettings.c_str());
    Seat(0, true);
    RecordingTable watcher(host);
    // The new pane has to read the file edited above; with a path of its own it would find no
    // picks.
    watcher.strSettings = strSettings;
    CDrawElement::SetTableHost(&watcher);
    watcher.OnTableEntered();
    for (int s = 0; s < 4; ++s) {
        // The key is the seat. 19 is the last valid index, so 20 is refused just like -5, and both
        // end as no pick.
        EXPECT_EQ(watcher.GetPainter().GetCodenamePick(s), cases[s].nPick) << s;
        EXPECT_TRUE(watcher.GetPainter().IsCodenameEnabled(s)) << s;
    }
    CDrawElement::SetTableHost(&table);
}

TEST_F(TableFlowTest, APlayDuringTheDealIsAppliedWhenTheDealEnds)
{
    NewGame({Card(F3, 0), Card(F4, 0)}, 1, false);
    ASSERT_TRUE(table.IsDealing());
    ASSERT_TRUE(table.Running(CTableFlow::TIMER_DEAL));
    // Chair 1 leads at once and hands the turn to the own chair 0.
    const Bytes b = Thrown(1, 0, 0, 26, PLAY_SINGLE, 1, {Card(F5, 0)});
    // Goes through the notification handler, as holding back during the deal is its work; calling
    // OnCardsThrown would apply the play at once.
    table.notify.DispatchGameNotify(221170, b.data(), b.size());
    const int nSeat1 = CDrawElement::ChairToSeat(1);
    EXPECT_EQ(Cards().CountPlayedCards(nSeat1), 0) << "held back";
    // The last tick ends the deal and replays what was held, so afterwards the turn has already
    // moved to the own seat.
    FinishDeal();
    EXPECT_EQ(Cards().CountPlayedCards(nSeat1), 1);
    EXPECT_EQ(Painter().GetTurnSeat(), 3);
    EXPECT_TRUE(table.Shown(IDC_TABLE_PASS)) << "the own turn after the replayed lead";
    EXPECT_EQ(table.notify.GetDeferredCount(), 0);
}


TEST_F(TableFlowTest, PlaysAndPassesHeldBackDuringTheDealReplayInOrder)
{
    NewGame({Card(F3, 0), Card(F4, 0)}, 1, false);
    // Chair 1 leads, chair 2 passes: the turn reaches chair 3, then the own.
    const Bytes play = Thrown(1, 2, 0, 26, PLAY_SINGLE, 1, {Card(F5, 0)});
    table.notify.DispatchGameNotify(221170, play.data(), play.size());
    // A pass body has the passing chair at offset 4, the next chair at 8 and the flag for a new
    // lead at 12.
    const Bytes pass = Bytes(40).Int(4, 2).Int(8, 3).Int(12, 0);
    table.notify.DispatchGameNotify(223100, pass.data(), pass.size());
    EXPECT_EQ(table.notify.GetDeferredCount(), 2);
    FinishDeal();
    EXPECT_EQ(Cards().CountPlayedCards(CDrawElement::ChairToSeat(1)), 1);
    // The order decides the result: the other way round the play would come last and leave the
    // turn at chair 2.
    EXPECT_EQ(Painter().GetTurnSeat(), CDrawElement::ChairToSeat(3)) << "the play, then the pass";
    EXPECT_EQ(table.notify.GetDeferredCount(), 0);
}

TEST_F(TableFlowTest, AFaceUpHandKeepsEveryCardNotPlayed)
{
    // The partner's hand lies open (room option bit 0): five cards at
    // places 11..15. Each play takes a card from another place.
    Seat(0, false, 1);
    // Built by hand because NewGame leaves the partner's cards at -1, and this test needs them
    // open.
    GameStartRecord start = {};
    start.nTurnChair = 2;
    start.nThrowTime = 15;
    for (int i = 0; i < HAND_SIZE; ++i)
        start.nOwnCards[i] = start.nPartnerCards[i] = -1;
    const int partner[] = {Card(F3, 0), Card(F5, 1), Card(F7, 2), Card(F9, 3), Card(FK, 0)};
    for (int i = 0; i < 5; ++i)
        start.nPartnerCards[i] = partner[i];
    start.nOwnCards[0] = Card(F4, 0);
    start.nMarkerCard = -1;
    ASSERT_TRUE(host.tableState.SetGameStart(start));
    table.OnNewGame();
    FinishDeal();
    ASSERT_TRUE(Cards().IsHandFaceUp(CCardArea::TOP_SEAT));
    ASSERT_EQ(Cards().CountHandCards(CCardArea::TOP_SEAT), 5);
    // Reads the ids actually held, as a count alone would not notice a wrong card being removed.
    const auto heldIds = [&] {
        int ids[HAND_SIZE];
        const int n = Cards().GetHandCards(CCardArea::TOP_SEAT, ids);
        return std::vector<int>(ids, ids + n);
    };
    for (int nLeft = 4; nLeft >= 2; --nLeft) {
        std::vector<int> before = heldIds();
        // First the lowest place, then the highest, then a middle one.
        const size_t k = nLeft == 4 ? 0 : (nLeft == 3 ? before.size() - 1 : 1);
        // The card to play is taken from the hand as it lies now, since the places can shift after
        // a removal. With k = 0, 3 and 1 the hand goes from five cards to two.
        const int nPlayed = before[k];
        const Bytes b = Thrown(2, 3, 0, nLeft, PLAY_SINGLE, 1, {nPlayed});
        table.OnCardsThrown(NotifyBody(b.data(), b.size()));
        before.erase(before.begin() + (long)k);
        std::vector<int> after = heldIds();
        // Sorted on both sides because the test is about which cards are left and not about where
        // they lie.
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        ASSERT_EQ(after, before) << nLeft << " left";
        // Three passes bring the turn round from chair 3 to chair 2. The last one sets the flag
        // for a new lead, so the partner's next card opens a round again.
        const Bytes pass = Bytes(40).Int(4, 3).Int(8, 0).Int(12, 0);
        table.OnPassed(NotifyBody(pass.data(), pass.size()));
        const Bytes own = Bytes(40).Int(4, 0).Int(8, 1).Int(12, 0);
        table.OnPassed(NotifyBody(own.data(), own.size()));
        const Bytes left = Bytes(40).Int(4, 1).Int(8, 2).Int(12, 1);
        table.OnPassed(NotifyBody(left.data(), left.size()));
    }
}

TEST_F(TableFlowTest, ANewGameDuringTheDealDropsTheInterruptedDealsPlays)
{
    NewGame({Card(F3, 0), Card(F4, 0)}, 1, false);
    // Both notifications belong to the first deal. Replayed into the next game they would put a
    // card before chair 1 and move the turn.
    const Bytes play = Thrown(1, 2, 0, 26, PLAY_SINGLE, 1, {Card(F5, 0)});
    table.notify.DispatchGameNotify(221170, play.data(), play.size());
    const Bytes pass = Bytes(40).Int(4, 2).Int(8, 3).Int(12, 0);
    table.notify.DispatchGameNotify(223100, pass.data(), pass.size());
    ASSERT_EQ(table.notify.GetDeferredCount(), 2);
    // The next game starts before the first deal is over; chair 2 leads it.
    NewGame({Card(F6, 0), Card(F7, 0)}, 2, false);
    EXPECT_EQ(table.notify.GetDeferredCount(), 0);
    FinishDeal();
    // The turn alone would not prove it: the dropped play also must not show up at a seat once the
    // second deal is over.
    for (int c = 0; c < kChairs; ++c)
        EXPECT_EQ(Cards().CountPlayedCards(CDrawElement::ChairToSeat(c)), 0) << c;
    EXPECT_EQ(Painter().GetTurnSeat(), CDrawElement::ChairToSeat(2)) << "the new game's turn";
    // A play of the new deal is still held back and replayed.
    NewGame({Card(F6, 0), Card(F7, 0)}, 1, false);
    // The same play, now sent during the third deal: emptying the queue must not stop later
    // notifications from being held back.
    table.notify.DispatchGameNotify(221170, play.data(), play.size());
    FinishDeal();
    EXPECT_EQ(Cards().CountPlayedCards(CDrawElement::ChairToSeat(1)), 1);
}

TEST_F(TableFlowTest, AGameAbortedDuringTheDealStopsItWithoutTurnsOrButtons)
{
    NewGame({Card(F3, 0), Card(F4, 0)}, 0, false);
    const Bytes play = Thrown(1, 2, 0, 26, PLAY_SINGLE, 1, {Card(F5, 0)});
    table.notify.DispatchGameNotify(221170, play.data(), play.size());
    ASSERT_TRUE(table.IsDealing());
    // The clean-up has to stop the deal timer and empty the queue together. With the queue left
    // full, the next deal's end would replay a play of the aborted game.
    table.CleanUpTable();
    EXPECT_FALSE(table.IsDealing());
    EXPECT_FALSE(table.Running(CTableFlow::TIMER_DEAL));
    EXPECT_EQ(table.notify.GetDeferredCount(), 0);
    // Ticks that would still be queued change nothing.
    for (int i = 0; i < 30 && table.Fire(CTableFlow::TIMER_DEAL); ++i) {
    }
    // The own chair was to lead, so a deal that ran to its end would have started the countdown
    // and shown the buttons.
    EXPECT_FALSE(Painter().IsCountdownRunning()) << "no first turn";
    EXPECT_FALSE(table.Shown(IDC_TABLE_THROW));
    EXPECT_FALSE(table.Shown(IDC_TABLE_TRUSTEESHIP));
    EXPECT_EQ(Cards().CountPlayedCards(CDrawElement::ChairToSeat(1)), 0);
    EXPECT_FALSE(Logged("sound open.mp3"));
}

// --- Hints and trusteeship ------------------------------------------------------------------

TEST_F(TableFlowTest, TheHintButtonSelectsAHintOrPasses)
{
    NewGame({Card(F3, 0), Card(F9, 0), Card(FK, 1)}, 3);
    // Against the 8 the hand has two answers, the 9 and the king. The 3 is too low and has to be
    // left out of the hints.
    const Bytes eight = Thrown(3, 0, 0, 26, PLAY_SINGLE, 1, {Card(F8, 0)});
    table.OnCardsThrown(NotifyBody(eight.data(), eight.size()));
    table.OnHintButton();
    EXPECT_EQ(Cards().CountSelected(3), 1);
    // The weakest card that beats the 8 comes first, and the selection is made ready to throw.
    EXPECT_TRUE(Cards().IsSelected(3, Cards().FindHandSlot(3, Card(F9, 0))));
    EXPECT_TRUE(table.Enabled(IDC_TABLE_THROW));
    table.OnHintButton();
    EXPECT_TRUE(Cards().IsSelected(3, Cards().FindHandSlot(3, Card(FK, 1)))) << "the next beats the 9";
    // Past the last hint the button starts over; it passes only when there was no hint from the
    // beginning.
    table.OnHintButton();
    EXPECT_TRUE(Cards().IsSelected(3, Cards().FindHandSlot(3, Card(F9, 0)))) << "and back to the first";
    EXPECT_EQ(Sent(223000), 0);

    // Nothing beats a 2: the button passes.
    NewGame({Card(F3, 0), Card(F9, 0)}, 3);
    const Bytes two = Thrown(3, 0, 0, 26, PLAY_SINGLE, 1, {Card(F2, 0)});
    table.OnCardsThrown(NotifyBody(two.data(), two.size()));
    Answer(223000, 10, Ints({1, 0, 0, 0, 0, 0}));
    table.OnHintButton();
    EXPECT_EQ(Sent(223000), 1);
}

TEST_F(TableFlowTest, ATimeOutOnALeadPlaysTheLastCardAndLaterTurnsGoAfter1700Ms)
{
    NewGame({Card(F3, 0), Card(F5, 1), Card(FK, 2)}, 0);
    ASSERT_TRUE(Painter().IsFreeLead());
    Answer(221080, 10, Ints({1, 0, 0, 0, 0, 0}));
    // One second left, so that the next tick of the clock is the time-out.
    Painter().SetCountdown(1);
    ASSERT_TRUE(Tick());
    ASSERT_EQ(Sent(221080), 1);
    EXPECT_EQ(host.port.sent.back().Int(100), 1);
    EXPECT_EQ(host.port.sent.back().Int(104), Card(F3, 0)) << "the last card of the hand, sorted high to low";
    // A time-out hands the following turns to the client too, and it adds to the count that later
    // decides whether the player can take them back.
    EXPECT_TRUE(Painter().IsTrusteeship());
    EXPECT_EQ(table.GetAutoTrusteeCount(), 1);
    EXPECT_FALSE(table.Enabled(IDC_TABLE_TRUSTEESHIP));

    // Chair 3 plays a 4 to the own chair: the client answers after 1700 ms
    // with the normal throw time on the clock, and the play buttons stay hidden.
    const Bytes four = Thrown(3, 0, 0, 26, PLAY_SINGLE, 1, {Card(F4, 0)});
    table.OnCardsThrown(NotifyBody(four.data(), four.size()));
    ASSERT_TRUE(table.Running(CTableFlow::TIMER_AUTO_PLAY));
    EXPECT_EQ(table.timers[CTableFlow::TIMER_AUTO_PLAY], 1700u);
    // 15 is the normal throw time; the first turn's 20 no longer applies.
    EXPECT_EQ(Painter().GetCountdown(), 15);
    ASSERT_TRUE(table.Fire(CTableFlow::TIMER_AUTO_PLAY));
    ASSERT_EQ(Sent(221080), 2);
    // The 5 and the king are left and both beat the 4; the lower one is played.
    EXPECT_EQ(host.port.sent.back().Int(104), Card(F5, 1)) << "the play that beats the 4";
    EXPECT_FALSE(table.Running(CTableFlow::TIMER_AUTO_PLAY));
    EXPECT_EQ(table.GetAutoTrusteeCount(), 1) << "automatic turns are not time-outs";
}

TEST_F(TableFlowTest, ATimeOutWhenNotLeadingPassesAlsoWhenTheHandCouldBeat)
{
    NewGame({Card(F3, 0), Card(FA, 1)}, 3);
    const Bytes four = Thrown(3, 0, 0, 26, PLAY_SINGLE, 1, {Card(F4, 0)});
    table.OnCardsThrown(NotifyBody(four.data(), four.size()));
    Answer(223000, 10, Ints({1, 0, 0, 0, 0, 0}));
    // The ace in the hand could beat the 4. A time-out still passes, while on a lead, where
    // passing is not possible, it plays a card.
    Painter().SetCountdown(1);
    ASSERT_TRUE(Tick());
    EXPECT_EQ(Sent(223000), 1);
    EXPECT_EQ(Sent(221080), 0);
    EXPECT_TRUE(Painter().IsTrusteeship());
}

TEST_F(TableFlowTest, NoTimeOutPlayOffTurnForAWatcherOrWithoutTheClock)
{
    NewGame({Card(F3, 0), Card(FA, 1)}, 1);
    // Called without a tick, as the expiry has to check the turn and the clock itself before it
    // acts for the player.
    table.OnCountdownExpired();
    EXPECT_FALSE(Painter().IsTrusteeship()) << "chair 1 is on turn";
    NewGame({Card(F3, 0), Card(FA, 1)}, 0);
    table.bClock = false;
    table.OnCountdownExpired();
    EXPECT_FALSE(Painter().IsTrusteeship()) << "the clock does not run";
    EXPECT_EQ(Sent(221080), 0);
}

// Four time-outs in one game, each taken back by a click: the third writes
// its warning once, after the fourth the clicks do nothing.
TEST_F(TableFlowTest, TheThirdTimeOutWarnsAndTheFourthKeepsTheTurns)
{
    // Six single cards, enough for four automatic leads without the hand running out.
    NewGame({Card(F3, 0), Card(F4, 0), Card(F5, 0), Card(F6, 0), Card(F7, 0), Card(F8, 0)}, 0);
    Answer(221080, 10, Ints({0, 1, 0, 0, 0, 0})); // the own chair leads again
    const std::string warning = std::string("chat.Append ") + "系统：您已第三次托管，本盘若再次托管，不可取消\n";
    for (int n = 1; n <= 4; ++n) {
        Painter().SetCountdown(1);
        ASSERT_TRUE(Tick()) << n;
        ASSERT_TRUE(Painter().IsTrusteeship()) << n;
        EXPECT_EQ(table.GetAutoTrusteeCount(), n);
        // Appears with the third time-out and is not repeated at the fourth, so the count stays at
        // one line.
        EXPECT_EQ(std::count(host.log.begin(), host.log.end(), warning), n >= 3 ? 1 : 0) << n;
        // A right click off the cards takes the turns back while the count is at most 3.
        table.OnTableRButtonDown(CPoint(2, 2));
        // Up to the third time-out the click gives the turns back; at the fourth the count is
        // above 3 and trusteeship stays for the rest of the game.
        EXPECT_EQ(Painter().IsTrusteeship() != FALSE, n > 3) << n;
        if (n <= 3) {
            EXPECT_TRUE(table.Enabled(IDC_TABLE_TRUSTEESHIP));
            EXPECT_TRUE(table.Shown(IDC_TABLE_THROW)) << "the own turn's buttons come back";
        }
    }
    EXPECT_EQ(Sent(221080), 4);
    table.OnTableLButtonDown(CPoint(2, 2));
    EXPECT_TRUE(Painter().IsTrusteeship()) << "left clicks do nothing either";
    table.OnTrusteeshipButton();
    // Pressing the button adds nothing to the count, which stands for time-outs alone.
    EXPECT_EQ(table.GetAutoTrusteeCount(), 4);
}

TEST_F(TableFlowTest, TheTrusteeshipButtonPlaysAtOnceAndIsNotCounted)
{
    NewGame({Card(F5, 0), Card(F5, 1)}, 0);
    Answer(221080, 10, Ints({1, 0, 0, 0, 0, 0}));
    table.OnTrusteeshipButton();
    EXPECT_TRUE(Painter().IsTrusteeship());
    EXPECT_FALSE(table.Enabled(IDC_TABLE_TRUSTEESHIP));
    ASSERT_EQ(Sent(221080), 1) << "the own turn is played at once";
    // Two fives are the whole hand, and the automatic lead prefers to finish with the pair over
    // leading a single.
    EXPECT_EQ(host.port.sent.back().Int(100), 2) << "the hand is one pair: played whole";
    // Trusteeship by choice is not held against the player, so it also writes no warning to the
    // chat.
    EXPECT_EQ(table.GetAutoTrusteeCount(), 0);
    EXPECT_FALSE(std::any_of(host.log.begin(), host.log.end(),
                             [](const std::string& l) { return l.rfind("chat.Append", 0) == 0; }));

    // A watcher's button does nothing.
    Seat(0, true);
    RecordingTable watcher(host);
    CDrawElement::SetTableHost(&watcher);
    watcher.OnTrusteeshipButton();
    EXPECT_FALSE(watcher.GetPainter().IsTrusteeship());
    CDrawElement::SetTableHost(&table);
}

TEST_F(TableFlowTest, InTrusteeshipThePartnersPlayIsPassed)
{
    NewGame({Card(FA, 0), Card(F3, 1)}, 1);
    // Chair 1 is on turn, so the button only switches the mode on and sends nothing yet.
    table.OnTrusteeshipButton();
    Answer(223000, 10, Ints({1, 0, 0, 0, 0, 0}));
    // Chair 2, the partner of chair 0, plays a 4 and hands the turn on.
    const Bytes partner = Thrown(2, 3, 0, 26, PLAY_SINGLE, 1, {Card(F4, 0)});
    table.OnCardsThrown(NotifyBody(partner.data(), partner.size()));
    const Bytes pass = Bytes(40).Int(4, 3).Int(8, 0).Int(12, 0);
    table.OnPassed(NotifyBody(pass.data(), pass.size()));
    // Chair 3 passed, so the play to beat is still the partner's 4. The automatic turn leaves it
    // standing and does not spend the ace on it.
    ASSERT_TRUE(table.Fire(CTableFlow::TIMER_AUTO_PLAY));
    EXPECT_EQ(Sent(223000), 1);
    EXPECT_EQ(Sent(221080), 0) << "the ace would beat it";
}

TEST_F(TableFlowTest, DuringTheDealARightClickCancelsTrusteeshipAndALeftClickDoesNot)
{
    NewGame({Card(F3, 0), Card(F4, 0)}, 1, false);
    ASSERT_TRUE(table.IsDealing());
    // Set directly, as the deal has no turn that could time out.
    Painter().SetTrusteeship(TRUE);
    table.OnTableLButtonDown(CPoint(2, 2));
    EXPECT_TRUE(Painter().IsTrusteeship());
    // The two buttons differ during the deal alone in this test: the left click before left the
    // mode on, and the right click at the same point ends it.
    table.OnTableRButtonDown(CPoint(2, 2));
    EXPECT_FALSE(Painter().IsTrusteeship());
    FinishDeal();
}

} // namespace

// --- Voices ----------------------------------------------------------------------------------

namespace {

// Answers scripted picks, then 0.
class Picks : public IVoiceRandom {
public:
    explicit Picks(std::vector<int> v) : m_v(std::move(v)) {}
    // Ignores the bound it is given, so a script has to stay within the number of sounds the voice
    // chooses from.
    int Below(int) override { return m_next < m_v.size() ? m_v[m_next++] : 0; }

private:
    std::vector<int> m_v;
    size_t m_next = 0;
};

} // namespace

class TableVoicesTest : public TableFlowTest {
protected:
    // The sounds played since the last call.
    std::vector<std::string> Sounds()
    {
        // Starts after the last line seen and keeps the sound names without their prefix. Reading
        // moves the mark past the whole log, so a second call returns nothing new.
        std::vector<std::string> out;
        for (size_t i = m_nSeen; i < host.log.size(); ++i)
            if (host.log[i].compare(0, 6, "sound ") == 0)
                out.push_back(host.log[i].substr(6));
        m_nSeen = host.log.size();
        return out;
    }
    void Throw(const Bytes& b)
    {
        // Discards earlier sounds, such as those of the deal, so the next Sounds call returns what
        // this play alone caused.
        Sounds();
        table.OnCardsThrown(NotifyBody(b.data(), b.size()));
    }
    size_t m_nSeen = 0;
};

TEST_F(TableVoicesTest, NotifiedPlaysAreNamedOrBeatenInTheSeatsVoice)
{
    // The voice follows the record of the chair that plays: 1 selects the female files, and the
    // chairs left at 0 use the male ones.
    host.state.GetSeatRecord(2)->nSex = 1;
    // The pairs are named by their face and use no pick. The straight takes the first value and
    // the bomb the second, whose sound is boomya2.
    Picks picks({1, 2});
    table.SetVoiceRandom(&picks);
    NewGame({Card(F3, 0)}, 1);
    // 25 cards left keeps the play well above the ten at which a seat's first play is silent.
    Throw(Thrown(1, 2, 0, 25, PLAY_PAIR, 1, {Card(F5, 0), Card(F5, 1)}));
    EXPECT_EQ((std::vector<std::string>{"CardSound\\MaleSound\\55.mp3"}), Sounds());
    Throw(Thrown(2, 3, 0, 25, PLAY_PAIR, 0, {Card(F6, 0), Card(F6, 1)}));
    EXPECT_EQ((std::vector<std::string>{"CardSound\\FemaleSound\\female_66.mp3"}), Sounds());
    // A notified play is its own play to beat: a straight not led beats.
    const std::vector<int> run = {Card(F3, 1), Card(F4, 1), Card(F5, 2), Card(F6, 1), Card(F7, 1)};
    Throw(Thrown(3, 0, 0, 22, PLAY_STRAIGHT, 0, run));
    EXPECT_EQ((std::vector<std::string>{"CardSound\\MaleSound\\guanshang.mp3",
                                        "CardSound\\Snd_abtsingle.mp3"}),
              Sounds());
    // And a bomb not led cries.
    Throw(Thrown(1, 2, 0, 21, PLAY_BOMB, 0, {Card(F9, 0), Card(F9, 1), Card(F9, 2), Card(F9, 3)}));
    EXPECT_EQ((std::vector<std::string>{"CardSound\\MaleSound\\boomya2.mp3",
                                        "CardSound\\Snd_bombsmall.mp3"}),
              Sounds());
}

TEST_F(TableVoicesTest, TheOwnThrowBeatsThePlayBeforeIt)
{
    // The hand needs the four nines for the bomb; the loop adds two each of 3 to 8, with none of
    // the two fives that chair 3 plays.
    Picks picks({0});
    table.SetVoiceRandom(&picks);
    const std::vector<int> bomb = {Card(F9, 0), Card(F9, 1), Card(F9, 2), Card(F9, 3)};
    std::vector<int> hand = bomb;
    for (int f = F3; f <= F8; ++f)
        for (int s = 0; s < 2; ++s)
            hand.push_back(Card(f, s));
    NewGame(hand, 3);
    Throw(Thrown(3, 0, 0, 25, PLAY_PAIR, 1, {Card(F5, 2), Card(F5, 3)}));
    Sounds();
    for (int c : bomb)
        SelectOwn(c);
    table.UpdateThrowButton();
    Answer(221080, 10, Ints({1, 0, 0, 0, 0, 0}));
    // The own throw is judged against the pair on the table, so the bomb counts as beating it and
    // takes a cry, here pick 0.
    table.ThrowCards();
    ASSERT_EQ(Sent(221080), 1);
    EXPECT_EQ((std::vector<std::string>{"CardSound\\MaleSound\\Boom.mp3", "CardSound\\Snd_bombsmall.mp3"}),
              Sounds());
}

TEST_F(TableVoicesTest, TheFirstPlayToTenCardsIsSilentUntilTheNextGame)
{
    NewGame({Card(F3, 0)}, 1);
    // Reaching ten cards or fewer for the first time marks the seat and suppresses the voice of
    // that one play; the next play, with nine left, is heard again.
    Throw(Thrown(1, 2, 0, 10, PLAY_SINGLE, 1, {Card(F5, 0)}));
    EXPECT_TRUE(Sounds().empty());
    Throw(Thrown(1, 2, 0, 9, PLAY_SINGLE, 1, {Card(F6, 0)}));
    EXPECT_EQ((std::vector<std::string>{"CardSound\\MaleSound\\6.mp3"}), Sounds());
    // Another seat has its own mark.
    Throw(Thrown(2, 3, 0, 8, PLAY_SINGLE, 0, {Card(F7, 0)}));
    EXPECT_TRUE(Sounds().empty());
    table.bClock = false;  // the game is over
    // Clears the marks. Without it the last throw would be heard as 5.mp3, since chair 1 was
    // marked in the game before.
    table.PrepareNextGame();
    NewGame({Card(F3, 0)}, 1);
    Throw(Thrown(1, 2, 0, 10, PLAY_SINGLE, 1, {Card(F5, 0)}));
    EXPECT_TRUE(Sounds().empty()) << "the marks are cleared with the next game";
}

TEST_F(TableVoicesTest, SilenceForCardKeepsTheThrowPassAndEffectSounds)
{
    // The voices give way to one plain sound for a throw and one for a pass, and the bomb's effect
    // stays.
    table.bSilenceForCard = true;
    NewGame({Card(F3, 0)}, 1);
    // Ten cards are left, where the voice would be silent. The plain throw sound is not subject to
    // that rule.
    Throw(Thrown(1, 2, 0, 10, PLAY_BOMB, 1, {Card(F9, 0), Card(F9, 1), Card(F9, 2), Card(F9, 3)}));
    EXPECT_EQ((std::vector<std::string>{"CardSound\\throw.mp3", "CardSound\\Snd_bombsmall.mp3"}), Sounds());
    const Bytes pass = Bytes(40).Int(4, 2).Int(8, 3);
    table.OnPassed(NotifyBody(pass.data(), pass.size()));
    EXPECT_EQ((std::vector<std::string>{"CardSound\\pass.mp3"}), Sounds());
}

TEST_F(TableVoicesTest, PassesSpeakInThePassersVoice)
{
    host.state.GetSeatRecord(2)->nSex = 1;
    // Both passes draw from the same script: the first value goes to chair 2 and the second to
    // chair 3, each in the voice of its own record.
    Picks picks({1, 2});
    table.SetVoiceRandom(&picks);
    NewGame({Card(F3, 0)}, 1);
    // Drops what the new game played, as the passes go to the pane directly and not through the
    // Throw helper.
    Sounds();
    const Bytes pass2 = Bytes(40).Int(4, 2).Int(8, 3);
    table.OnPassed(NotifyBody(pass2.data(), pass2.size()));
    const Bytes pass3 = Bytes(40).Int(4, 3).Int(8, 0);
    table.OnPassed(NotifyBody(pass3.data(), pass3.size()));
    EXPECT_EQ((std::vector<std::string>{"CardSound\\FemaleSound\\female_guo.mp3",
                                        "CardSound\\MaleSound\\buyao.mp3"}),
              Sounds());
}
