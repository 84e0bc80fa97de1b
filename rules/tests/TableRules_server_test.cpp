// The server side of the rules: start checks, dealing and the developer deck
// file, throw validation, finishing order, settlement, time-outs and win
// records, a whole game on a recorded deck, and random games.
#include "GameRecords.h"
#include "ServerTable.h"
#include "ZflLog.h"
#include "ZflSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <sstream>

namespace {

// Joins the two strings as they stand, adding no separator, so the folder string has to bring its
// own trailing one.
std::string ProgramFile(const char* pName) { return std::string(ZflGetProgramFolder()) + pName; }

// A file beside the test program for one test.
class ProgramFileScope {
public:
    // An existing file of the same name is overwritten here and deleted by the destructor. Declare
    // the scope before the table, so that the settings are on disk whenever the rules read them.
    ProgramFileScope(const char* pName, const std::string& text) : m_path(ProgramFile(pName))
    {
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete before the test goes on. Binary mode keeps the written "\r\n" pairs
        // from being changed on Windows.
        std::ofstream(m_path, std::ios::binary) << text;
    }
    // Runs on early exits too, such as a failed ASSERT in the test body, so a later test does not
    // pick up this one's settings.
    ~ProgramFileScope() { std::remove(m_path.c_str()); }

private:
    std::string m_path;
};

// Writes a deck file that asks for a replay (Made=1). Each id is followed by a bar, the last one
// included: 5 and 7 give "Total=5|7|". The ids are not checked, which lets tests write broken
// lists.
std::string TestDeckText(const std::vector<int>& cards)
{
    std::string total;
    for (int id : cards)
        total += std::to_string(id) + "|";
    return "[Card]\r\nMade=1\r\nTotal=" + total + "\r\n";
}

// Fisher-Yates shuffle of 0..107 driven by a small generator of its own. The same seed gives the
// same deck on any platform, which std::shuffle does not promise, so a failing seed can be run
// again.
std::vector<int> Permutation(uint32_t seed)
{
    std::vector<int> deck(CARD_COUNT);
    std::iota(deck.begin(), deck.end(), 0);
    // The right side is computed in 32 bits and wraps before it is widened: seed 1 gives
    // 2654435762. Changing the type of seed would change the decks.
    uint64_t s = seed * 2654435761u + 1;
    for (int i = CARD_COUNT; i > 1; --i) {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        // The index comes from the high bits, because the low bits of a generator modulo a power
        // of two repeat after short periods. The remainder lies in 0..i-1, so a card may be
        // swapped with itself.
        std::swap(deck[i - 1], deck[(s >> 33) % i]);
    }
    return deck;
}

// ---- start checks -----------------------------------------------------------

struct StartCase {
    // Shown by SCOPED_TRACE when an expectation fails, which tells the rows of the loop apart.
    const char* name;
    int chairEmpty;      // -1: all seated
    int lowScoreChair;   // chair with score 99 (minimum 100), -1 none
    int highScoreChair;  // chair with score 5000 (maximum 4000), -1 none
    int gamesOfChair3;   // games already played by chair 3 (limit 5 per player)
    int tableGames;      // games already started at the table (limit 5)
    int result;
    // Chair that the check reports through its out parameter; -1 when no single chair is the
    // reason.
    int outChair;
};

// The limits count games already played: with a limit of 5, a player at 4 may start and one at 5
// is refused. A refusal for the table's own limit names no chair, unlike the refusals caused by a
// player.
const StartCase kStartCases[] = {
    {"all fine", -1, -1, -1, 0, 0, START_OK, -1},
    {"chair 2 empty", 2, -1, -1, 0, 0, START_CHAIR_EMPTY, 2},
    {"score below minimum", -1, 1, -1, 0, 0, START_SCORE_LOW, 1},
    {"score above maximum", -1, -1, 3, 0, 0, START_SCORE_HIGH, 3},
    {"player at its game limit", -1, -1, -1, 5, 0, START_PLAYER_LIMIT, 3},
    {"player one below its limit", -1, -1, -1, 4, 0, START_OK, -1},
    {"table at its game limit", -1, -1, -1, 0, 5, START_TABLE_LIMIT, -1},
};

TEST(ServerStart, TableOfStartConditions)
{
    for (const StartCase& sc : kStartCases) {
        SCOPED_TRACE(sc.name);
        ServerTable t;
        for (int c = 0; c < CHAIR_COUNT; ++c) {
            // The skipped chair keeps a null player pointer, which is why the counter checks
            // further down test the pointer before using it.
            if (c == sc.chairEmpty)
                continue;
            TableUser* p = new TableUser;
            p->nUserID = 1001 + c;
            p->nScore = c == sc.lowScoreChair ? 99 : c == sc.highScoreChair ? 5000 : 1000;
            p->nGames = c == 3 ? sc.gamesOfChair3 : 0;
            t.AddUser(p, c);
        }
        StartParameters params = ServerTable::OpenParameters();
        params.nMinScore = 100;
        params.nMaxScore = 4000;
        params.nGamesPerPlayer = 5;
        params.nGamesPerTable = 5;
        // The warm-up starts need limits of their own: with params, the table limit of 5 would
        // apply to them as well.
        StartParameters open = ServerTable::OpenParameters();
        open.nGamesPerTable = 1000;
        // 77 is neither a chair nor -1. In rows without warm-up games, a matching out value
        // therefore shows that the checked call wrote it.
        int nOut = 77;
        // Raise the table's count first with games that start and end.
        for (int g = 0; g < sc.tableGames; ++g) {
            // The warm-up uses the real start path, so m_nGamesStarted rises as it does in play
            // instead of being set by hand.
            ASSERT_EQ(START_OK, t.CheckStartConditions(&nOut, open));
            // Takes back the game that the start has just counted for each player. Without this,
            // five warm-up starts would bring the players to 5 games as well, and the row could be
            // refused for the player limit instead of the table limit.
            for (int c = 0; c < CHAIR_COUNT; ++c)
                t.m_pChairPlayer[c]->nGames -= 1;
            t.Reset(0);
        }
        // Counters are compared with a snapshot, not with fixed numbers, because the rows begin
        // with different game counts. An empty chair is noted as 0 and skipped later.
        int before[CHAIR_COUNT] = {};
        for (int c = 0; c < CHAIR_COUNT; ++c)
            before[c] = t.m_pChairPlayer[c] ? t.m_pChairPlayer[c]->nGames : 0;
        const int nStarted = t.m_nGamesStarted;
        EXPECT_EQ(sc.result, t.CheckStartConditions(&nOut, params));
        EXPECT_EQ(sc.outChair, nOut);
        // A refused start raises no counter; a start raises each by one.
        const int raise = sc.result == START_OK ? 1 : 0;
        for (int c = 0; c < CHAIR_COUNT; ++c) {
            if (t.m_pChairPlayer[c]) {
                EXPECT_EQ(before[c] + raise, t.m_pChairPlayer[c]->nGames) << "chair " << c;
            }
        }
        EXPECT_EQ(nStarted + raise, t.m_nGamesStarted);
        EXPECT_EQ(sc.result == START_OK, (t.m_dwStatus & STATUS_STARTED) != 0);
    }
}

// With flag bit 4 set on the four chairs the deposit minimum applies: 10 is below 100, so chair 1
// is reported. The refusal must leave its game count at 0.
TEST(ServerStart, DepositBelowMinimumWhenEveryChairPlaysForSilver)
{
    ServerTable t;
    t.SeatPlayers();
    for (int c = 0; c < CHAIR_COUNT; ++c)
        t.m_dwFlagsA[c] = 4;
    t.m_pChairPlayer[1]->nDeposit = 10;
    StartParameters params = ServerTable::OpenParameters();
    params.nMinDeposit = 100;
    int nOut = -1;
    EXPECT_EQ(START_DEPOSIT_LOW, t.CheckStartConditions(&nOut, params));
    EXPECT_EQ(1, nOut);
    EXPECT_EQ(0, t.m_pChairPlayer[1]->nGames);
}

// The first three requests counted for 2 are accepted and the fourth is refused. Seat 9 does not
// exist and gets a dash in place of a seat letter, so an out-of-range seat still yields a
// printable name.
TEST(ServerStart, CountRequestAndSeatNames)
{
    ServerTable t;
    t.SeatPlayers();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(t.CountRequest(2));
    EXPECT_FALSE(t.CountRequest(2));
    char name[64];
    t.SeatPlayerName(0, name, sizeof name);
    EXPECT_STREQ("游戏玩家【甲】", name);
    t.SeatPlayerName(9, name, sizeof name);
    EXPECT_STREQ("游戏玩家【-】", name);
}

// ---- deck and dealing ---------------------------------------------------------

TEST(ServerDeal, EveryChairHoldsTwentySevenOfOneCompleteDeck)
{
    // An empty file in place of any real one holds no deck to replay. Together with the cleared
    // fixed deck, this leaves the deal to the table itself.
    ProgramFileScope file("test.ini", "");
    ServerTable t;
    t.m_FixedDeck.clear();
    t.SeatPlayers();
    int nOut;
    ASSERT_EQ(START_OK, t.CheckStartConditions(&nOut, ServerTable::OpenParameters()));
    EXPECT_TRUE(t.IsDeckComplete());
    // Four hands of 27 are 108 cards. The set drops repeats, so it reaches 108 only if no card is
    // dealt twice and none is missing.
    std::set<int> all;
    for (int c = 0; c < CHAIR_COUNT; ++c) {
        const auto hand = t.Hand(c);
        EXPECT_EQ(HAND_SIZE, static_cast<int>(hand.size()));
        all.insert(hand.begin(), hand.end());
    }
    EXPECT_EQ(static_cast<size_t>(CARD_COUNT), all.size());
    // The first game's first player holds the card at deck position 54.
    EXPECT_EQ(t.HolderOf(t.DeckCard(54)), t.m_nFirstPlayerChair);
    // The chair chosen as first player must also be the one whose turn it is once the start
    // returns.
    EXPECT_EQ(t.m_nFirstPlayerChair, t.GetTurnChair());
}

TEST(ServerDeal, RecordedDeckIsReplayedAndBadFilesAreIgnored)
{
    const std::vector<int> recorded = Permutation(5);
    std::vector<int> duplicate = recorded;
    // The list keeps its 108 entries but has one card twice and another missing, so counting
    // entries is not enough to refuse it.
    duplicate[10] = duplicate[11];
    std::vector<int> outOfRange = recorded;
    // 108 is the first id past the deck, whose ids run from 0 to 107.
    outOfRange[3] = 108;
    std::vector<int> identity(CARD_COUNT);
    std::iota(identity.begin(), identity.end(), 0);
    // A short list swaps its cards to the front: 0..107 becomes 5 7 2 3 4 0 6 1 8 ...
    std::vector<int> fiveSeven = identity;
    std::swap(fiveSeven[0], fiveSeven[5]);
    std::swap(fiveSeven[1], fiveSeven[7]);
    // The short list "5|7" ends without a bar and still counts as two cards. In the refused rows
    // one bad entry rejects the whole list: "5|7|5|" must not leave even its valid first two cards
    // in front.
    struct Case {
        const char* name;
        std::string text;
        std::vector<int> fromIdentity;  // the list 0..107 after the replay
        std::vector<int> dealtFirst;    // the deal begins so; empty: the file is ignored
    } cases[] = {
        {"whole recorded deck", TestDeckText(recorded), recorded, recorded},
        {"the first two cards only", "[Card]\r\nMade=1\r\nTotal=5|7\r\n", fiveSeven, {5, 7}},
        {"a card twice", TestDeckText(duplicate), identity, {}},
        {"a card twice in a short list", "[Card]\r\nMade=1\r\nTotal=5|7|5|\r\n", identity, {}},
        {"an id of 108", TestDeckText(outOfRange), identity, {}},
        {"a negative id", "[Card]\r\nMade=1\r\nTotal=5|-1|\r\n", identity, {}},
        {"not a number", "[Card]\r\nMade=1\r\nTotal=1|x|3|\r\n", identity, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ProgramFileScope file("test.ini", k.text);
        {
            // The replay is first called directly on the list 0..107, where its effect can be
            // predicted exactly. It returns the number of cards placed, 0 for a refused file, and
            // a refused file must leave the list untouched.
            ServerTable t;
            std::vector<int> list = identity;
            EXPECT_EQ(static_cast<int>(k.dealtFirst.size()), t.ReplayTestDeck(list.data()));
            EXPECT_EQ(k.fromIdentity, list);
        }
        // A second table goes through the normal start with the same file, to show that the deal
        // uses the replay and that a bad file still gives a complete deck.
        ServerTable t;
        t.m_FixedDeck.clear();
        t.SeatPlayers();
        int nOut;
        ASSERT_EQ(START_OK, t.CheckStartConditions(&nOut, ServerTable::OpenParameters()));
        EXPECT_TRUE(t.IsDeckComplete());
        std::vector<int> deck;
        for (int i = 0; i < t.DeckSize(); ++i)
            deck.push_back(t.DeckCard(i));
        EXPECT_EQ(CARD_COUNT, static_cast<int>(std::set<int>(deck.begin(), deck.end()).size()));
        // Only the listed cards are compared, since a short list fixes just the front of the deal:
        // for "5|7" that is two positions. For an ignored file, the deal must differ from the
        // intact recorded deck.
        if (!k.dealtFirst.empty())
            EXPECT_TRUE(std::equal(k.dealtFirst.begin(), k.dealtFirst.end(), deck.begin()));
        else
            EXPECT_NE(recorded, deck);
    }
}

// Made=0 asks for no replay, so the start writes its own deal into Total. The text has the
// bar-separated form that a replay reads, so a recorded deal can be played again by setting Made
// to 1.
TEST(ServerDeal, WithoutReplayTheDealIsRecordedIntoAnExistingFile)
{
    ProgramFileScope file("test.ini", "[Card]\r\nMade=0\r\n");
    ServerTable t;
    t.m_FixedDeck.clear();
    t.SeatPlayers();
    int nOut;
    ASSERT_EQ(START_OK, t.CheckStartConditions(&nOut, ServerTable::OpenParameters()));
    // Large enough for a whole deck: 10 one-digit, 90 two-digit and 8 three-digit ids make 214
    // digits, and with 108 bars the text is 322 characters long.
    char total[4096];
    ZflGetProfileString("Card", "Total", "", total, sizeof total, ProgramFile("test.ini").c_str());
    std::string want;
    for (int i = 0; i < CARD_COUNT; ++i)
        want += std::to_string(t.DeckCard(i)) + "|";
    EXPECT_EQ(want, total);
}

TEST(ServerDeal, ArrangedDealGivesNewPlayersPreparedBombs)
{
    // Room 77 turns the arranged deal on; players with at most 2 games get
    // three bombs, at most 5 two, others one.
    ProgramFileScope file("Tesksvr.ini", "[ZuoPaiRoom]\r\n77=1\r\n");
    // The second argument is the room number, which has to match the key 77 in the settings for
    // the arranged deal to apply.
    ServerTable t(0, 77);
    const int games[CHAIR_COUNT] = {0, 2, 4, 9};
    for (int c = 0; c < CHAIR_COUNT; ++c) {
        TableUser* p = new TableUser;
        p->nUserID = 1001 + c;
        p->nScore = 1000;
        // Chair 0 thus begins at -1 and counts 0 games when the cards are dealt. The limits are
        // judged after the raise, so chair 1, with 2 games, still gets three bombs.
        p->nGames = games[c] - 1;  // the start raises it
        t.AddUser(p, c);
    }
    int nOut;
    ASSERT_EQ(START_OK, t.CheckStartConditions(&nOut, ServerTable::OpenParameters()));
    EXPECT_TRUE(t.IsDeckComplete());
    const int wantBombs[CHAIR_COUNT] = {3, 3, 2, 1};
    for (int c = 0; c < CHAIR_COUNT; ++c) {
        // Four-of-a-kind of one copy (one card of each suit).
        int bombs = 0;
        const auto hand = t.Hand(c);
        for (int face = 0; face < 13; ++face)
            for (int copy = 0; copy < 2; ++copy) {
                // A card id is face + 13 * copy + 26 * suit. Face 0 of copy 1 is therefore 13, 39,
                // 65 and 91. The highest id reached is 12 + 13 + 78 = 103, so the jokers, 104 to
                // 107, are never counted.
                int n = 0;
                for (int s = 0; s < 4; ++s)
                    n += std::count(hand.begin(), hand.end(), face + 13 * copy + 26 * s) ? 1 : 0;
                bombs += n == 4 ? 1 : 0;
            }
        // A lower bound, because the cards dealt beside the prepared bombs can form further ones
        // by chance.
        EXPECT_GE(bombs, wantBombs[c]) << "chair " << c;
    }
}

// ---- throws -------------------------------------------------------------------

// A started table whose chair 0 holds the first 27 cards of a known deck.
class StartedTable : public ::testing::Test {
protected:
    // Deals known hands in blocks of 27 ids. The table is kept in a member instead of being
    // returned, because ASSERT_EQ can only be used in a function that returns void.
    void Start(DWORD dwOptions)
    {
        m_pTable.reset(new ServerTable(dwOptions));
        // Chair c gets deck positions c, c + 4, ... (deal start chair 0 below).
        std::vector<int> deck(CARD_COUNT);
        // Position i * 4 + c gets id c * 27 + i. For c = 1, positions 1, 5 and 9 hold 27, 28 and
        // 29, so dealing one card at a time gives that chair 27..53.
        for (int c = 0; c < CHAIR_COUNT; ++c)
            for (int i = 0; i < HAND_SIZE; ++i)
                deck[i * 4 + c] = c * HAND_SIZE + i;
        // Must be set before the start check, because a successful start deals the cards.
        m_pTable->m_FixedDeck = deck;
        m_pTable->SeatPlayers();
        int nOut;
        ASSERT_EQ(START_OK, m_pTable->CheckStartConditions(&nOut, ServerTable::OpenParameters()));
    }
    // The chair that holds card id 0 holds ids 0..26.
    int ChairOf(int nCard) { return m_pTable->HolderOf(nCard); }

    std::unique_ptr<ServerTable> m_pTable;
};

TEST_F(StartedTable, ThrowValidationRefusesForgedCards)
{
    Start(0);
    ServerTable& t = *m_pTable;
    const int chair = ChairOf(0);  // holds ids 0..26: faces 3..2 of suit 0, and 3 of the next
    // The start may have given the lead to another chair, so the turn is moved to the holder of
    // card 0.
    t.SetTurnChair(chair);
    // Ids 0 and 13 are the two copies of one card and make a real pair, while 0 and 0 is the same
    // physical card twice. Both claim the type pair, so only the check for repeats tells them
    // apart.
    struct Case {
        const char* name;
        std::vector<int> cards;
        DWORD type;
        bool accepted;
    } cases[] = {
        {"one card repeated four times as a bomb", {0, 0, 0, 0}, PLAY_BOMB, false},
        {"repeated card as a pair", {0, 0}, PLAY_PAIR, false},
        {"an id of 108", {108}, PLAY_SINGLE, false},
        {"an id below -1", {-5}, PLAY_SINGLE, false},
        {"a card of another chair", {27}, PLAY_SINGLE, false},
        {"no card", {}, 0, false},
        {"claimed type differs", {0, 13}, PLAY_SINGLE, false},
        {"own pair", {0, 13}, PLAY_PAIR, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        int list[CARD_LIST_SIZE];
        ClearCardArray(list, CARD_LIST_SIZE);
        std::copy(k.cards.begin(), k.cards.end(), list);
        int out[CARD_LIST_SIZE];
        EXPECT_EQ(k.accepted, t.ValidatThrow(chair, list, static_cast<int>(k.cards.size()), k.type, out) != FALSE);
        // Holds for the accepted pair as well: validation only judges a throw, and the cards leave
        // the hand in RemovePlayedCards.
        EXPECT_EQ(HAND_SIZE, t.CardsLeft(chair));
    }
    // A forged play never takes cards the chair does not hold.
    int forged[CARD_LIST_SIZE];
    ClearCardArray(forged, CARD_LIST_SIZE);
    // The foreign card is placed first on purpose. It must be skipped without ending the removal,
    // so the chair's own card 0 behind it still goes and the returned count is 1.
    forged[0] = 27;
    forged[1] = 0;
    const int other = ChairOf(27);
    EXPECT_EQ(1, t.RemovePlayedCards(chair, forged));
    EXPECT_EQ(HAND_SIZE, t.CardsLeft(other));
    EXPECT_EQ(HAND_SIZE - 1, t.CardsLeft(chair));
}

// Cards 0 and 13 are a pair but are sent as a single. Besides refusing, the table must log the
// cards, the room and both types, so that a mismatch between client and server can be traced.
TEST_F(StartedTable, TypeErrorIsLogged)
{
    Start(0);
    ServerTable& t = *m_pTable;
    const int chair = ChairOf(0);
    int list[CARD_LIST_SIZE], out[CARD_LIST_SIZE];
    ClearCardArray(list, CARD_LIST_SIZE);
    list[0] = 0;
    list[1] = 13;
    EXPECT_FALSE(t.ValidatThrow(chair, list, 2, PLAY_SINGLE, out));
    ZflLocalTime now;
    ZflGetLocalTime(&now);
    char path[512];
    ZflLogFileName(now, path, sizeof path);
    // Read as soon as the throw is refused, so the test also needs the log lines to have reached
    // the file by the time ValidatThrow returns.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(std::string::npos, text.str().find("ValidatThrow失败 , 0, 13")) << path;
    // This table is built without a room number, which shows in the log as -1.
    EXPECT_NE(std::string::npos, text.str().find("m_nRoomID=-1, PC客户端"));
    EXPECT_NE(std::string::npos, text.str().find("client dwtype=0x1,  server type=0x2"));
}

TEST_F(StartedTable, ThrowMustBeatTheTable)
{
    Start(0);
    ServerTable& t = *m_pTable;
    GameDriver d(t, 0);
    const int first = t.GetTurnChair();
    const std::vector<int> hand = t.Hand(first);
    // The lowest single of the hand, then the next chair tries a lower one.
    ASSERT_TRUE(d.Throw({hand[0]}));
    const int next = t.GetTurnChair();
    EXPECT_NE(first, next);
    // -1 means no card looked at yet. Cards are compared by GetCardValueIndex and not by id,
    // because an id also encodes copy and suit.
    int lowest = -1;
    for (int id : t.Hand(next))
        if (lowest < 0 || t.GetCardValueIndex(id) < t.GetCardValueIndex(lowest))
            lowest = id;
    // An equal value does not beat the table either. If even the lowest card of the next chair is
    // higher, there is no losing single to try and the check is left out.
    if (t.GetCardValueIndex(lowest) <= t.GetCardValueIndex(hand[0])) {
        EXPECT_FALSE(d.Throw({lowest}));
    }
    EXPECT_TRUE(t.m_dwStatus & STATUS_TO_BEAT);
    // Everyone else passes: the player who threw leads again on a clear table.
    for (int i = 0; i < 3; ++i)
        d.Pass();
    // A refused throw does not move the turn, so the three passes come from the other three chairs
    // and bring the turn back to the one that threw.
    EXPECT_EQ(first, t.GetTurnChair());
    EXPECT_EQ(1, d.m_nNewLead);
    EXPECT_FALSE(t.m_dwStatus & STATUS_TO_BEAT);
}

// ---- finishing order and settlement -----------------------------------------

TEST(ServerFinish, FinishingFlagsByOrder)
{
    struct Case {
        std::vector<int> order;
        DWORD flags;
    } cases[] = {
        {{0, 2}, FINISH_FIRST_SECOND_PARTNERS | FINISH_GAME_OVER},
        {{0, 1, 2}, FINISH_FIRST_THIRD_PARTNERS | FINISH_GAME_OVER},
        {{0, 1, 3}, FINISH_SECOND_THIRD_PARTNERS | FINISH_GAME_OVER},
        {{1, 3}, FINISH_FIRST_SECOND_PARTNERS | FINISH_GAME_OVER},
        {{3, 0}, 0},
    };
    for (const Case& k : cases) {
        ServerTable t;
        t.SeatPlayers();
        int nOut;
        ASSERT_EQ(START_OK, t.CheckStartConditions(&nOut, ServerTable::OpenParameters()));
        DWORD flags = 0;
        for (int c : k.order) {
            int cards[CARD_LIST_SIZE];
            t.ListChairCards(c, cards, CARD_LIST_SIZE);
            // The hand must be empty before RecordFinisher is called, since a chair with cards is
            // not taken as a finisher.
            t.RemovePlayedCards(c, cards);
            flags = t.RecordFinisher(c);
        }
        EXPECT_EQ(k.flags, flags);
        // A chair that still holds cards is no finisher.
        EXPECT_EQ(flags, t.RecordFinisher((k.order.back() + 1) % 4));
    }
}

struct SettleCase {
    const char* name;
    DWORD options;
    std::vector<int> order;   // finishing order
    // Written to the table after the start, so the result does not depend on the cards that were
    // dealt.
    int multiplierOfFirst;    // the wild variants' multiplier of the first chair out
    int bonus[4];
    int feeRule;
    int fixedFee;
    bool silver;              // every chair plays for silver (flag bit 4)
    // Expected score changes with the fixed fee already taken off: 40 - 5 = 35 for a winner and
    // -40 - 5 = -45 for a loser.
    int diffs[4];
    // Empty braces in a row give four zeros, meaning no deposit moves.
    int depositDiffs[4];
};

// The base score is 10 and the finishing factor is 4, 2 or 1, for partners out first and second,
// first and third, or second and third. The side of the first chair out wins: order 1, 0, 2 pays
// chairs 1 and 3 ten each. Multiplier 4 with factor 2 gives 10 * 2 * 4 = 80. Bonus units count by
// the base score: chair 0 loses 40 and gains 6 * 10, which makes 20. Silver pays 32 * 4 = 128.
const SettleCase kSettleCases[] = {
    {"plain, partners first and second", 0, {0, 2}, 1, {0, 0, 0, 0}, 0, 0, false,
     {40, -40, 40, -40}, {}},
    {"plain, partners first and third", 0, {1, 0, 3}, 1, {0, 0, 0, 0}, 0, 0, false,
     {-20, 20, -20, 20}, {}},
    {"plain, partners second and third", 0, {1, 0, 2}, 1, {0, 0, 0, 0}, 0, 0, false,
     {-10, 10, -10, 10}, {}},
    {"plain, fee rule 8 doubles the winners' gain", 0, {0, 2}, 1, {0, 0, 0, 0}, 8, 0, false,
     {80, -40, 80, -40}, {}},
    {"plain, fee rule 11 takes a fixed fee from every chair", 0, {0, 2}, 1, {0, 0, 0, 0}, 11, 5,
     false, {35, -45, 35, -45}, {}},
    {"all wild, first and third, multiplier 4", ROOM_OPTION_ALL_JOKERS_WILD, {0, 1, 2}, 4,
     {0, 0, 0, 0}, 0, 0, false, {80, -80, 80, -80}, {}},
    {"big wild, bonus units", ROOM_OPTION_BIG_JOKERS_WILD, {3, 1}, 1, {6, -2, -2, -2}, 0, 0,
     false, {20, 20, -60, 20}, {}},
    // Deposits of 5000 at table 1: unit 32 (the power of two below 50).
    {"all wild with silver", ROOM_OPTION_ALL_JOKERS_WILD, {0, 2}, 1, {0, 0, 0, 0}, 0, 0, true,
     {40, -40, 40, -40}, {128, -128, 128, -128}},
    {"big wild with silver: scores only", ROOM_OPTION_BIG_JOKERS_WILD, {0, 2}, 1, {0, 0, 0, 0}, 0,
     0, true, {40, -40, 40, -40}, {0, 0, 0, 0}},
};

TEST(ServerSettle, TableOfSettlements)
{
    for (const SettleCase& k : kSettleCases) {
        SCOPED_TRACE(k.name);
        ServerTable t(k.options);
        t.SeatPlayers();
        StartParameters params = ServerTable::OpenParameters();
        params.nFeeRule = k.feeRule;
        params.nFixedFee = k.fixedFee;
        for (int c = 0; c < 4 && k.silver; ++c)
            t.m_dwFlagsA[c] = 4;
        int nOut;
        ASSERT_EQ(START_OK, t.CheckStartConditions(&nOut, params));
        // The expected amounts in the table are worked out for a base score of 10, so another base
        // ends the test here instead of failing in each row.
        ASSERT_EQ(10, t.m_nBaseScore);
        t.m_nMultiplier[k.order[0]] = k.multiplierOfFirst;
        for (int c = 0; c < 4; ++c)
            t.m_nBonusUnits[c] = k.bonus[c];
        for (int c : k.order) {
            int cards[CARD_LIST_SIZE];
            t.ListChairCards(c, cards, CARD_LIST_SIZE);
            t.RemovePlayedCards(c, cards);
            t.RecordFinisher(c);
        }
        // Makes sure that the row's order really ends a game before it is settled.
        ASSERT_TRUE(t.m_dwFinishFlags & FINISH_GAME_OVER);
        GameResultRecord r = {};
        t.BuildResultRecord(&r, 0, 0);
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(k.diffs[c], r.nScoreDiff[c]) << "chair " << c;
            EXPECT_EQ(k.depositDiffs[c], r.nDepositDiff[c]) << "chair " << c;
            // The fee is reported separately from the difference that already contains it. With a
            // fee of 5, a winner shows 35 in nScoreDiff, 5 in nFee and 40 in nLastDiff.
            EXPECT_EQ(k.fixedFee, r.nFee[c]) << "chair " << c;
        }
        EXPECT_EQ(k.order[0], r.nFirstOut);
        // Scores and deposits are compared only after this call. They must have moved exactly
        // once, from the 1000 and 5000 that SeatPlayers gives.
        t.ApplyResultToPlayers(&r);
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(1000 + k.diffs[c], t.m_pChairPlayer[c]->nScore);
            EXPECT_EQ(5000 + (k.silver ? k.depositDiffs[c] : 0), t.m_pChairPlayer[c]->nDeposit);
        }
        EXPECT_EQ(k.options ? k.multiplierOfFirst : 1, r.nSettleMultiplier);
        // The last game's differences are kept before the fees.
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(r.nScoreDiff[c] + k.fixedFee, r.nLastDiff[c]);
    }
}

// The pass with the log switched off comes first and relies on the file having been removed. In
// the other order, the lines of the first pass would still be in the file.
TEST(ServerSettle, ScoreLogLinesWhileSwitchedOn)
{
    ZflLocalTime now;
    ZflGetLocalTime(&now);
    char name[64];
    std::snprintf(name, sizeof name, "积分记录_%04d_%02d_%02d.log", now.nYear, now.nMonth, now.nDay);
    const std::string path = ProgramFile(name);
    std::remove(path.c_str());
    for (bool on : {false, true}) {
        EnableScoreLog(on);
        ServerTable t(ROOM_OPTION_BIG_JOKERS_WILD);
        t.SeatPlayers();
        int nOut;
        ASSERT_EQ(START_OK, t.CheckStartConditions(&nOut, ServerTable::OpenParameters()));
        for (int c : {0, 2}) {
            int cards[CARD_LIST_SIZE];
            t.ListChairCards(c, cards, CARD_LIST_SIZE);
            t.RemovePlayedCards(c, cards);
            t.RecordFinisher(c);
        }
        GameResultRecord r = {};
        t.BuildResultRecord(&r, 0, 0);
        // Switched off straight after the record is built, so that later settlements do not write
        // to the log.
        EnableScoreLog(FALSE);
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // If no file was written, the stream fails to open and the text stays empty, so a missing
        // file and an empty one both pass.
        if (!on) {
            EXPECT_TRUE(text.str().empty());
            continue;
        }
        // User 1002 sits in chair 1 and loses to chairs 0 and 2: 10 * 4 * 1 gives -40. OldScore is
        // still 1000 because the result has not been applied to the players.
        EXPECT_NE(std::string::npos,
                  text.str().find("UserID:1002 roomtype:1 BaseScore:10 winorlose:0 nDouble:4 "
                                  "mutiply:1 contribute:0 ScoreDiffs:-40 OldScore:1000\r\n"))
            << text.str();
    }
    std::remove(path.c_str());
}

// Ends a started game with these chairs going out in order.
void FinishInOrder(ServerTable& t, const std::vector<int>& order)
{
    for (int c : order) {
        int cards[CARD_LIST_SIZE];
        t.ListChairCards(c, cards, CARD_LIST_SIZE);
        t.RemovePlayedCards(c, cards);
        t.RecordFinisher(c);
    }
}

TEST(ServerSettle, MemberFunctionsDoubleAGainAndCancelALoss)
{
    // Chances of 100 make both member functions certain, which takes the random draw out of the
    // test.
    ProgramFileScope file("Tesksvr.ini",
                          "[memberfunction]\r\nopenfunction=1\r\nDoubleopen=1\r\n"
                          "Doublechance=100\r\nReduceopen=1\r\nReducechance=100\r\n");
    ServerTable t;
    t.SeatPlayers();
    t.m_pChairPlayer[0]->dwFlags = 1;  // members: chair 0 wins, chair 1 loses
    t.m_pChairPlayer[1]->dwFlags = 1;
    int nOut;
    ASSERT_EQ(START_OK, t.CheckStartConditions(&nOut, ServerTable::OpenParameters()));
    FinishInOrder(t, {0, 2});
    GameResultRecord r = {};
    t.BuildResultRecord(&r, 0, 0);
    // Without the functions the result would be 40, -40, 40, -40. Chair 0 is doubled to 80 and the
    // loss of chair 1 becomes 0, while chairs 2 and 3 are no members and keep theirs.
    const int want[4] = {80, 0, 40, -40};
    // For a doubled gain the change is the amount added, 40. For a cancelled loss it is the loss
    // itself with its sign, -40, and not the 40 that the player was spared.
    const int change[4] = {40, -40, 0, 0};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(want[c], r.nScoreDiff[c]) << "chair " << c;
        EXPECT_EQ(change[c], r.nMemberChange[c]) << "chair " << c;
    }
    int32_t list[8] = {};
    // The list holds pairs of user id and change, for changed chairs only, and the call returns
    // the number of pairs. The size is passed in bytes; eight integers have room for four chairs.
    ASSERT_EQ(2, t.ListMemberChanges(list, sizeof list));
    EXPECT_EQ(1001, list[0]);
    EXPECT_EQ(40, list[1]);
    EXPECT_EQ(1002, list[2]);
    EXPECT_EQ(-40, list[3]);
}

// The table has room number -1, so the key -1 turns the mobile rules on. Building the result then
// updates the win records: users 1001 and 1002 begin at 3021, and the other two have no record and
// count from 0.
TEST(ServerSettle, MobileRoomKeepsWinStreaks)
{
    ProgramFileScope settings("Tesksvr.ini", "[MobileRoom]\r\n-1=1\r\n");
    ProgramFileScope records("TeskRecord.ini", "[Record1]\r\n1001=3021\r\n1002=3021\r\n");
    ServerTable t;
    t.SeatPlayers();
    int nOut;
    ASSERT_EQ(START_OK, t.CheckStartConditions(&nOut, ServerTable::OpenParameters()));
    FinishInOrder(t, {2, 0});
    GameResultRecord r = {};
    t.BuildResultRecord(&r, 0, 0);
    EXPECT_EQ(3031, t.ReadWinRecord(0));
    EXPECT_EQ(3000, t.ReadWinRecord(1));
    EXPECT_EQ(1011, t.ReadWinRecord(2));
    EXPECT_EQ(0, t.ReadWinRecord(3));
}

TEST(ServerSettle, WinRecordStreaks)
{
    // A win after 3021 gives 3031, and a loss gives 3000, keeping the thousands and clearing the
    // rest. The first win on an empty record gives 1011, while a loss leaves it at 0. From 5000 a
    // win gives 5011, so the thousands stay.
    struct Case {
        int stored;
        bool won;
        int result;
    } cases[] = {
        {3021, true, 3031}, {3021, false, 3000}, {0, true, 1011}, {0, false, 0}, {5000, true, 5011},
    };
    for (const Case& k : cases) {
        // The section number is the user id divided by 1000 without remainder: 12345 is kept under
        // Record12, and 1001 under Record1.
        ProgramFileScope file("TeskRecord.ini",
                              "[Record12]\r\n12345=" + std::to_string(k.stored) + "\r\n");
        ServerTable t;
        EXPECT_EQ(k.result, t.UpdateWinRecord(12345, k.won)) << k.stored;
        // Reads the value back from the file, to show that the update was stored and not just
        // returned. The default of -1 keeps a missing key from passing for a stored 0.
        EXPECT_EQ(k.result, static_cast<int>(ZflGetProfileInt("Record12", "12345", -1,
                                                              ProgramFile("TeskRecord.ini").c_str())));
    }
}

// ---- time-outs ------------------------------------------------------------------

// Puts a card into a chair's hand, from another hand or from the played cards.
void Give(ServerTable& t, int nCard, int nChair)
{
    if (t.HoldsCard(nChair, nCard))
        return;
    if (t.CardState(nCard) == DECK_STATE_HELD) {
        t.MoveCard(nCard, nChair);
        return;
    }
    t.SetCardState(nCard, DECK_STATE_HELD);
    t.SetCardHolder(nCard, nChair);
    t.AddToTally(nChair, nCard);
}

TEST_F(StartedTable, TimedOutChairPassesOrLeadsItsLowestCards)
{
    Start(0);
    ServerTable& t = *m_pTable;
    GameDriver d(t, 0);
    // The leader's hand becomes 3, 5, 5, 7: the time-out plays the single 3.
    const int chair = t.GetTurnChair();
    int drop[CARD_LIST_SIZE];
    t.ListChairCards(chair, drop, CARD_LIST_SIZE);
    // Empties the hand without calling RecordFinisher, so the chair stays in the game and can be
    // given new cards.
    t.RemovePlayedCards(chair, drop);
    for (int id : {0, 2, 15, 4})
        Give(t, id, chair);
    int nRequest = 0, nSize = 0;
    unsigned char body[GameDriver::THROW_BODY];
    // The time-out only prepares a request and its body. The play itself happens when the test
    // passes the cards on through the driver below.
    ASSERT_TRUE(t.OnGameTimer(&nRequest, &nSize, body));
    EXPECT_EQ(221080, nRequest);
    int32_t type, count;
    int list[CARD_LIST_SIZE];
    // The fields are copied out of the byte buffer because it need not be aligned for 32-bit
    // access. The type is at offset 80, the count at 100 and the cards from 104.
    std::memcpy(&type, body + 80, 4);
    std::memcpy(&count, body + 100, 4);
    std::memcpy(list, body + 104, sizeof list);
    EXPECT_EQ(static_cast<int32_t>(PLAY_SINGLE), type);
    EXPECT_EQ(1, count);
    EXPECT_EQ(0, list[0]);
    // The size covers only the cards played, four bytes each, after 104 bytes of fixed fields. One
    // card makes 108.
    EXPECT_EQ(104 + 4, nSize);
    // Running out of time also switches the chair to automatic play.
    EXPECT_TRUE(t.IsAutoPlay(chair));
    ASSERT_TRUE(d.ThrowTyped(list, PLAY_SINGLE));
    // The next chair plays the four jokers; the one after cannot beat them
    // and its time-out passes.
    const int next = t.GetTurnChair();
    int jokers[CARD_LIST_SIZE];
    ClearCardArray(jokers, CARD_LIST_SIZE);
    for (int j = 0; j < 4; ++j) {
        jokers[j] = 104 + j;
        Give(t, 104 + j, next);
    }
    ASSERT_TRUE(d.ThrowTyped(jokers, PLAY_JOKER_BOMB));
    ASSERT_NE(next, t.GetTurnChair());
    ASSERT_TRUE(t.OnGameTimer(&nRequest, &nSize, body));
    // With a play on the table that the chair cannot beat, the timer gives another request with a
    // body of fixed length and no card list.
    EXPECT_EQ(223000, nRequest);
    EXPECT_EQ(96, nSize);
}

// ---- turn timer and the next game --------------------------------------------

class RecordingOwner : public CRulesOwner {
public:
    int OnRulesReset(CTableRules*) override { return 1; }
    void StartTimer(CTableRules*, int nKind, int nSeconds) override
    {
        kinds.push_back(nKind);
        seconds.push_back(nSeconds);
    }
    // A recognisable value that the test looks for again in the table record.
    int TableRecordValue(CTableRules*, int, int) override { return 17; }
    // Chair and state are packed into one number: chair 3 gives 7 when switched on and 6 when
    // switched off.
    void OnAutoPlay(CTableRules*, int nChair, BOOL bOn) override { autoPlay.push_back(nChair * 2 + (bOn ? 1 : 0)); }
    std::vector<int> kinds, seconds, autoPlay;
};

// Built directly on CTableRules so that the test can pass in its own owner. The deck is added in
// the order 0..107 without shuffling, which makes the deal the same on each run.
class OwnedTable : public CTableRules {
public:
    explicit OwnedTable(CRulesOwner* pOwner) : CTableRules(pOwner) {}
    void ShuffleDeck() override
    {
        std::vector<int> deck(CARD_COUNT);
        std::iota(deck.begin(), deck.end(), 0);
        AppendDeckItems(deck.data(), CARD_COUNT);
    }
};

TEST(ServerTimer, EveryTurnStartsTheOwnersTimer)
{
    // Declared before the table and therefore destroyed after it, so the owner pointer stays valid
    // for the table's whole life.
    RecordingOwner owner;
    OwnedTable t(&owner);
    for (int c = 0; c < CHAIR_COUNT; ++c) {
        TableUser* p = new TableUser;
        p->nUserID = 1001 + c;
        p->nScore = 1000;
        t.AddUser(p, c);
    }
    int nOut;
    ASSERT_EQ(START_OK, t.CheckStartConditions(&nOut, ServerTable::OpenParameters()));
    // The first play of a game has the first throw time plus 5 seconds.
    ASSERT_FALSE(owner.seconds.empty());
    EXPECT_EQ(256, owner.kinds.back());
    EXPECT_EQ(35, owner.seconds.back());
    const int chair = t.GetTurnChair();
    int list[CARD_LIST_SIZE], out[CARD_LIST_SIZE];
    ClearCardArray(list, CARD_LIST_SIZE);
    // The chair leads on a clear table, so any single card it holds is a legal play.
    list[0] = t.FirstCardOf(chair);
    ASSERT_TRUE(t.ValidatThrow(chair, list, 1, PLAY_SINGLE, out));
    // The steps of a play in order: validation fills out with the cards, the play is recorded, the
    // cards leave the hand, and only then does the turn move on.
    t.RecordLastPlay(chair, out, PLAY_SINGLE);
    t.RemovePlayedCards(chair, out);
    t.MarkPlaying();
    int nNewLead = 0;
    const int next = t.AdvanceAfterPlay(&nNewLead);
    // The turn goes down by one chair, and adding 3 avoids a negative remainder: after chair 0
    // comes chair 3.
    EXPECT_EQ((chair + 3) % 4, next);
    // An ordinary turn has 30 seconds; the 35 above were 30 plus the 5 extra for the first play.
    EXPECT_EQ(30, owner.seconds.back());
    // A chair on automatic play gets no time; the table record asks the owner.
    t.SetAutoPlay(next, TRUE);
    EXPECT_EQ(0, t.TurnTimeLimit(next, 256));
    EXPECT_EQ(next * 2 + 1, owner.autoPlay.back());
    TableInfoRecord info;
    // Building the table record for a chair also ends that chair's automatic play, which is why
    // the owner's last entry below is next * 2, the value for off.
    t.BuildTableInfo(&info, sizeof info, next, 0);
    EXPECT_EQ(17, info.nOwnerValue);
    EXPECT_EQ(next * 2, owner.autoPlay.back());
}

TEST(ServerGame, NextGameStartsWithTheFirstChairOut)
{
    for (bool partnersFirst : {false, true}) {
        SCOPED_TRACE(partnersFirst ? "first two out are partners" : "first two out are opponents");
        ServerTable t;
        t.SeatPlayers();
        int nOut;
        ASSERT_EQ(START_OK, t.CheckStartConditions(&nOut, ServerTable::OpenParameters()));
        // A chair other than the first game's leader goes out first, so a leader simply kept from
        // that game cannot pass for the right one.
        const int first = (t.m_nFirstPlayerChair + 1) % 4;
        const std::vector<int> order = partnersFirst ? std::vector<int>{first, (first + 2) % 4}
                                                     : std::vector<int>{first, (first + 1) % 4, (first + 2) % 4};
        for (int c : order) {
            int cards[CARD_LIST_SIZE];
            t.ListChairCards(c, cards, CARD_LIST_SIZE);
            t.RemovePlayedCards(c, cards);
            t.RecordFinisher(c);
        }
        ASSERT_TRUE(t.m_dwFinishFlags & FINISH_GAME_OVER);
        // Has to run between the games: it uses the finishing order of the game just ended, which
        // the next start clears.
        t.ChooseNextGameChairs(0, 0);
        ASSERT_EQ(START_OK, t.CheckStartConditions(&nOut, ServerTable::OpenParameters()));
        EXPECT_EQ(2, t.m_nGamesStarted);
        EXPECT_EQ(first, t.DeckHolder(0)) << "the deal starts at the first chair out";
        // The first chair out leads, unless the first two out were partners:
        // then the marker card decides again.
        const int want = partnersFirst ? t.HolderOf(t.DeckCard(54)) : first;
        EXPECT_EQ(want, t.m_nFirstPlayerChair);
        EXPECT_EQ(want, t.GetTurnChair());
        EXPECT_EQ(0, t.m_nFinishedCount);
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(HAND_SIZE, t.CardsLeft(c));
    }
}

// ---- whole games --------------------------------------------------------------

TEST(ServerGame, WholeGameOnARecordedDeck)
{
    const std::vector<int> recorded = Permutation(11);
    ProgramFileScope file("test.ini", TestDeckText(recorded));
    ServerTable t(0);
    t.m_FixedDeck.clear();
    t.SeatPlayers();
    int nOut;
    ASSERT_EQ(START_OK, t.CheckStartConditions(&nOut, ServerTable::OpenParameters()));
    for (int i = 0; i < CARD_COUNT; ++i)
        ASSERT_EQ(recorded[i], t.DeckCard(i));
    GameStartRecord start;
    {
        unsigned char buf[sizeof(GameStartRecord)];
        t.BuildGameStart(buf, sizeof buf, 1, 0);
        ASSERT_TRUE(ParseGameStartRecord(buf, sizeof buf, &start));
    }
    // The start record was built for chair 1, so it has to carry that chair's cards, in the order
    // in which Hand lists them.
    const auto hand1 = t.Hand(1);
    EXPECT_TRUE(std::equal(hand1.begin(), hand1.end(), start.nOwnCards));
    EXPECT_EQ(t.GetTurnChair(), start.nTurnChair);
    EXPECT_EQ(10, start.nBaseScore);
    EXPECT_EQ(recorded[54], start.nMarkerCard);

    GameDriver d(t, 0);
    // The cap of 3000 turns makes a game that never ends fail at the next check instead of hanging
    // the test run.
    for (int turn = 0; turn < 3000 && !d.Over(); ++turn)
        d.PlayTurn(6);
    ASSERT_TRUE(d.Over());
    // A game without passes or time-outs would leave those paths untried, so both must have
    // happened at least once.
    EXPECT_GT(d.m_nPasses, 0);
    EXPECT_GT(d.m_nTimeouts, 0);
    EXPECT_TRUE(d.m_bAllRecognised);
    EXPECT_TRUE(d.m_bAllBeat);
    EXPECT_FALSE(d.m_bPlayedTwice);
    EXPECT_FALSE(d.m_bTimeoutRefused);

    unsigned char tbuf[sizeof(TableInfoRecord)];
    t.BuildTableInfo(tbuf, sizeof tbuf, 0, 0);
    TableInfoRecord info;
    ASSERT_TRUE(ParseTableInfoRecord(tbuf, sizeof tbuf, &info));
    EXPECT_EQ(t.m_nFinishedCount, info.nFinishedCount);
    for (int i = 0; i < t.m_nFinishedCount; ++i)
        EXPECT_EQ(t.m_nFinishOrder[i], info.nFinishOrder[i]);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(t.CardsLeft(c), info.nCardsLeft[c]);

    unsigned char rbuf[sizeof(GameResultRecord)] = {};
    t.BuildResultRecord(rbuf, 0, 0);
    GameResultRecord result;
    ASSERT_TRUE(ParseGameResultRecord(rbuf, sizeof rbuf, &result));
    EXPECT_EQ(t.m_nFinishOrder[0], result.nFirstOut);
    const int F = t.m_nFinishOrder[0];
    int sum = 0;
    for (int c = 0; c < 4; ++c) {
        sum += result.nScoreDiff[c];
        // Partners have chair numbers of the same parity. If chair 3 is out first, chairs 1 and 3
        // must gain and chairs 0 and 2 must not.
        EXPECT_EQ(c % 2 == F % 2, result.nScoreDiff[c] > 0) << "chair " << c;
        EXPECT_EQ(t.CardsLeft(c), CountValidCards(result.nCardsHeld[c], HAND_SIZE));
    }
    EXPECT_EQ(0, sum);
    // The winners' gain: base score times the finishing factor and multiplier.
    const int d4 = (t.m_dwFinishFlags & FINISH_FIRST_SECOND_PARTNERS) ? 4
                 : (t.m_dwFinishFlags & FINISH_FIRST_THIRD_PARTNERS) ? 2 : 1;
    // If the first two out are partners and the multiplier is 1, this is 10 * 4 * 1 = 40.
    EXPECT_EQ(10 * d4 * result.nSettleMultiplier, result.nScoreDiff[F]);
    // Applying the result moves the players' scores.
    t.ApplyResultToPlayers(&result);
    EXPECT_EQ(1000 + result.nScoreDiff[0], t.m_pChairPlayer[0]->nScore);
}

// Plays 36 games, 12 seeds for each of three option values. The trace names both numbers, which is
// enough to repeat a failing game.
TEST(ServerGame, RandomGamesKeepTheirInvariants)
{
    for (DWORD options : {0u, 0x20u, 0x40u}) {
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(testing::Message() << "options 0x" << std::hex << options << std::dec
                                            << ", seed " << seed);
            ServerTable t(options);
            // The option values differ by amounts that are not multiples of 7, so no two of the 36
            // games share a deck seed.
            t.m_FixedDeck = Permutation(seed * 7 + options);
            t.SeatPlayers();
            int nOut;
            ASSERT_EQ(START_OK, t.CheckStartConditions(&nOut, ServerTable::OpenParameters()));
            std::set<int> held;
            for (int c = 0; c < CHAIR_COUNT; ++c)
                for (int id : t.Hand(c))
                    held.insert(id);
            EXPECT_EQ(static_cast<size_t>(CARD_COUNT), held.size());
            GameDriver d(t, options);
            // The argument runs from 3 to 7 with the seed (seed 5 gives 3, seed 4 gives 7), so the
            // games do not all use the same setting for the driver.
            for (int turn = 0; turn < 3000 && !d.Over(); ++turn)
                d.PlayTurn(static_cast<int>(seed % 5) + 3);
            ASSERT_TRUE(d.Over());
            EXPECT_TRUE(d.m_bAllRecognised);
            EXPECT_TRUE(d.m_bAllBeat);
            EXPECT_FALSE(d.m_bPlayedTwice);
            EXPECT_FALSE(d.m_bTimeoutRefused);
            // Cards played and cards held make the deck.
            size_t left = 0;
            for (int c = 0; c < CHAIR_COUNT; ++c)
                left += t.Hand(c).size();
            // Together with the check that no card was played twice, this total shows that no card
            // was lost or added during the game.
            EXPECT_EQ(static_cast<size_t>(CARD_COUNT), d.m_played.size() + left);
            GameResultRecord r = {};
            t.BuildResultRecord(&r, 0, 0);
            int sum = 0, bonus = 0;
            for (int c = 0; c < 4; ++c) {
                sum += r.nScoreDiff[c];
                bonus += r.nBonusUnits[c];
            }
            // Zero-sum without fees: the bonus units also sum to zero.
            EXPECT_EQ(0, sum);
            EXPECT_EQ(0, bonus);
        }
    }
}

}  // namespace
