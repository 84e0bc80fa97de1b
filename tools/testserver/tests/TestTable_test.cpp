// The test server's real tables: whole games of computer players, a client
// at its chair, watchers, a player coming back, leaving, and refusals.
#include "TestTable.h"

#include "CardArray.h"
#include "PlayHint.h"
#include "ZflWire.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace {

int32_t Int(const std::vector<uint8_t>& body, int nIndex)
{
    return static_cast<int32_t>(ZflGetU32(body.data() + 4 * nIndex));
}

// The ids of an "ids=1,2,3" field of a log line.
std::vector<int> LoggedIds(const std::string& line)
{
    std::vector<int> ids;
    const size_t at = line.find("ids=");
    if (at == std::string::npos)
        return ids;
    std::istringstream in(line.substr(at + 4, line.find(' ', at) - at - 4));
    std::string id;
    while (std::getline(in, id, ','))
        if (id != "-")
            ids.push_back(std::stoi(id));
    return ids;
}

bool Has(const std::string& line, const char* part) { return line.find(part) != std::string::npos; }

// A 221080 body as the client builds it: type at 80, count at 100, ids at 104.
std::vector<uint8_t> ThrowBody(const std::vector<int>& ids, DWORD dwType)
{
    std::vector<uint8_t> body(104 + 4 * ids.size(), 0);
    ZflPutU32(body.data() + 80, dwType);
    ZflPutU32(body.data() + 100, static_cast<DWORD>(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i)
        ZflPutU32(body.data() + 104 + 4 * i, static_cast<DWORD>(ids[i]));
    return body;
}

DWORD TypeOf(const std::vector<int>& ids, DWORD dwOptions)
{
    CTableRules rules;
    rules.SetRuleVariant(dwOptions);
    int list[CARD_LIST_SIZE];
    ClearCardArray(list, CARD_LIST_SIZE);
    std::copy(ids.begin(), ids.end(), list);
    PlayRecord rec;
    return rules.RecognizeCards(CARD_LIST_SIZE, list, &rec);
}

// What one game left in the log and the result.
struct GameCheck {
    int nThrows = 0, nPasses = 0, nRefused = 0;
    int nBotThrows = 0, nBotPasses = 0;
    std::set<int> played;
    bool bPlayedTwice = false;
};

GameCheck CheckLog(const std::vector<std::string>& log)
{
    GameCheck g;
    for (const std::string& line : log) {
        if (Has(line, " refused"))
            ++g.nRefused;
        if (Has(line, "throw ") && Has(line, " accepted")) {
            ++g.nThrows;
            g.nBotThrows += Has(line, "bot ") ? 1 : 0;
            for (int id : LoggedIds(line))
                g.bPlayedTwice |= !g.played.insert(id).second;
        }
        if (Has(line, "pass ") && Has(line, " accepted")) {
            ++g.nPasses;
            g.nBotPasses += Has(line, "bot ") ? 1 : 0;
        }
    }
    return g;
}

} // namespace

TEST(TestTable, WholeGamesOfFourComputerPlayers)
{
    for (DWORD dwOptions : {0u, 0x20u, 0x40u}) {
        for (uint32_t nSeed : {1u, 2u, 3u}) {
            CTestTable table(33, 1, dwOptions);
            table.SetSeed(nSeed);
            table.SetBotDelay(0);
            table.SeatBots(0);
            ASSERT_TRUE(table.IsPlaying()) << "four ready players start at once";
            table.Tick(0);
            ASSERT_EQ(1, table.GamesFinished()) << "options " << dwOptions << " seed " << nSeed;
            const std::vector<std::string> log = table.TakeLog();
            const GameCheck g = CheckLog(log);
            EXPECT_EQ(0, g.nRefused) << "every play of the search is accepted";
            EXPECT_FALSE(g.bPlayedTwice);
            // The played cards and the hands left are the whole two decks.
            const GameResultRecord& r = table.LastResult();
            std::set<int> all = g.played;
            for (int c = 0; c < 4; ++c)
                for (int id : r.nCardsHeld[c])
                    if (id >= 0) {
                        EXPECT_TRUE(all.insert(id).second) << id;
                    }
            EXPECT_EQ(108u, all.size());
            EXPECT_EQ(*all.begin(), 0);
            EXPECT_EQ(*all.rbegin(), 107);
            EXPECT_TRUE(r.dwFinishFlags & FINISH_GAME_OVER);
            long long nSum = 0;
            for (int c = 0; c < 4; ++c)
                nSum += r.nScoreDiff[c];
            EXPECT_EQ(0, nSum) << "options " << dwOptions << " seed " << nSeed;
            const auto result = std::find_if(log.begin(), log.end(),
                                             [](const std::string& l) { return Has(l, "result game=1"); });
            ASSERT_NE(log.end(), result);
            EXPECT_TRUE(Has(*result, " sum=0")) << *result;
            // The next game starts by itself among computer players.
            EXPECT_TRUE(table.IsPlaying());
        }
    }
}

TEST(TestTable, ClientAtItsChairWithThreeComputerPlayers)
{
    CTestTable table(33, 4, 0);
    table.SetSeed(7);
    table.SetBotDelay(500);
    CTestTable::Reply r = table.Enter(1, 5000, 2, false, nullptr, 0);
    ASSERT_EQ(CTestTable::CODE_ENTERED_EX, r.nCode);
    ASSERT_EQ(60u + 4 * sizeof(WirePlayer), r.body.size());
    EXPECT_EQ(4, Int(r.body, 2));
    WirePlayer w;
    std::memcpy(&w, r.body.data() + 60 + 2 * sizeof w, sizeof w);
    EXPECT_EQ(5000, w.nUserId);
    EXPECT_EQ(2, w.nChairNo);
    EXPECT_EQ(4, w.nTableNo);
    EXPECT_FALSE(table.IsPlaying());
    // The computer players are ready at once.
    table.QuerySeatFlags(1);
    std::vector<CTestTable::Push> pushes = table.TakePushes();
    ASSERT_EQ(1u, pushes.size());
    EXPECT_EQ(400010, pushes[0].nId);
    EXPECT_EQ((std::vector<int>{2, 2, 0, 2}),
              (std::vector<int>{Int(pushes[0].body, 5), Int(pushes[0].body, 6), Int(pushes[0].body, 7),
                                Int(pushes[0].body, 8)}));
    table.Start(1, 10);
    ASSERT_TRUE(table.IsPlaying());
    pushes = table.TakePushes();
    ASSERT_EQ(1u, pushes.size());
    EXPECT_EQ(211040, pushes[0].nId);
    ASSERT_EQ(sizeof(GameStartRecord), pushes[0].body.size());
    GameStartRecord start;
    std::memcpy(&start, pushes[0].body.data(), sizeof start);
    EXPECT_EQ(27, CountValidCards(start.nOwnCards, HAND_SIZE));
    std::vector<int> own(start.nOwnCards, start.nOwnCards + 27);
    std::sort(own.begin(), own.end());
    std::vector<int> held = table.Hand(2);
    std::sort(held.begin(), held.end());
    EXPECT_EQ(held, own);
    EXPECT_EQ(table.TurnChair(), start.nTurnChair);

    // Play it out: the client leads with its lowest single and passes
    // otherwise; the computer players move when their delay has passed.
    int now = 10, nClientTurns = 0;
    while (table.GamesFinished() == 0 && now < 10000000) {
        if (table.TurnChair() == 2) {
            ++nClientTurns;
            if (table.Leads()) {
                const std::vector<int> h = table.Hand(2);
                const std::vector<int> one = {h.back()};
                r = table.Throw(1, ThrowBody(one, TypeOf(one, 0)).data(), 108, now);
            } else {
                r = table.Pass(1, now);
            }
            ASSERT_EQ(CTestTable::CODE_OK, r.nCode);
            ASSERT_EQ(24u, r.body.size());
            EXPECT_EQ(table.GamesFinished() ? -1 : table.TurnChair(), Int(r.body, 0));
        } else {
            ASSERT_GE(table.NextEventMs(), 0) << "a computer player is due";
            EXPECT_GE(table.NextEventMs(), now);
            now = table.NextEventMs();
            table.Tick(now);
        }
    }
    ASSERT_EQ(1, table.GamesFinished());
    EXPECT_GT(nClientTurns, 0);
    EXPECT_FALSE(table.IsPlaying()) << "the client must press start again";
    const GameCheck g = CheckLog(table.TakeLog());
    EXPECT_EQ(0, g.nRefused);
    // Every play of the others reached the client; its own did not.
    int nThrows = 0, nPasses = 0;
    bool bResult = false;
    for (const CTestTable::Push& p : table.TakePushes()) {
        EXPECT_EQ(1, p.nConnection);
        if (p.nId == 221170) {
            ASSERT_EQ(340u, p.body.size());
            EXPECT_NE(2, Int(p.body, 1));
            const int n = Int(p.body, 20);
            EXPECT_GT(n, 0);
            EXPECT_EQ(-1, Int(p.body, 21 + n)) << "ids end with -1";
            ++nThrows;
        } else if (p.nId == 223100) {
            ASSERT_EQ(40u, p.body.size());
            EXPECT_NE(2, Int(p.body, 1));
            ++nPasses;
        } else if (p.nId == 211080) {
            ASSERT_EQ(sizeof(GameResultRecord), p.body.size());
            bResult = true;
        }
    }
    EXPECT_TRUE(bResult);
    EXPECT_EQ(g.nBotThrows, nThrows);
    EXPECT_EQ(g.nBotPasses, nPasses);
    EXPECT_EQ(nClientTurns, g.nThrows - g.nBotThrows + g.nPasses - g.nBotPasses);
    EXPECT_GT(nThrows, 0);
    // The next game needs the client's start; the computer players are ready.
    table.Start(1, now);
    EXPECT_TRUE(table.IsPlaying());
}

TEST(TestTable, RefusedPlaysAndBodies)
{
    // A seat whose first lead is the client's (the marker card decides it).
    std::unique_ptr<CTestTable> pTable;
    int nChair = -1;
    for (int k = 0; k < 40 && nChair < 0; ++k) {
        pTable.reset(new CTestTable(33, 1, 0));
        pTable->SetSeed(11);
        pTable->SetBotDelay(0);
        pTable->Enter(1, 5000, k % 4, false, nullptr, 0);
        pTable->Start(1, 0);
        if (pTable->TurnChair() == k % 4)
            nChair = k % 4;
    }
    ASSERT_GE(nChair, 0);
    CTestTable& table = *pTable;
    ASSERT_TRUE(table.Leads());
    const std::vector<int> hand = table.Hand(nChair);
    table.TakeLog();
    table.TakePushes();
    struct Row {
        const char* what;
        int nConnection;
        std::vector<uint8_t> body;
    };
    std::vector<int> notHeld;
    for (int id = 0; id < 108 && notHeld.empty(); ++id)
        if (std::find(hand.begin(), hand.end(), id) == hand.end())
            notHeld.push_back(id);
    const std::vector<int> one = {hand[0]};
    std::vector<uint8_t> huge = ThrowBody(one, PLAY_SINGLE);
    ZflPutU32(huge.data() + 100, 1000); // a count far beyond the body
    const Row rows[] = {
        {"another connection", 9, ThrowBody(one, PLAY_SINGLE)},
        {"a card not held", 1, ThrowBody(notHeld, PLAY_SINGLE)},
        {"a card twice", 1, ThrowBody({hand[0], hand[0]}, PLAY_PAIR)},
        {"an id outside the decks", 1, ThrowBody({108}, PLAY_SINGLE)},
        {"a wrong type", 1, ThrowBody(one, PLAY_PAIR)},
        {"no cards", 1, ThrowBody({}, PLAY_SINGLE)},
        {"a short body", 1, std::vector<uint8_t>(60, 0)},
    };
    for (const Row& row : rows) {
        const CTestTable::Reply r =
            table.Throw(row.nConnection, row.body.data(), static_cast<int>(row.body.size()), 1);
        EXPECT_EQ(CTestTable::CODE_THROW_REFUSED, r.nCode) << row.what;
        EXPECT_EQ(nChair, table.TurnChair()) << row.what;
    }
    EXPECT_EQ(CTestTable::CODE_PASS_REFUSED, table.Pass(9, 1).nCode);
    EXPECT_EQ(CTestTable::CODE_PASS_REFUSED, table.Pass(1, 1).nCode) << "no pass on a lead";
    for (const std::string& line : table.TakeLog())
        EXPECT_TRUE(Has(line, " refused")) << line;
    EXPECT_TRUE(table.TakePushes().empty()) << "refusals tell no one";
    // The oversized count reads only the ids the body holds.
    EXPECT_EQ(CTestTable::CODE_OK, table.Throw(1, huge.data(), static_cast<int>(huge.size()), 2).nCode);
    EXPECT_EQ(26u, table.Hand(nChair).size());
}

TEST(TestTable, WatchersAndAPlayerComingBack)
{
    CTestTable table(33, 1, 0);
    table.SetSeed(5);
    table.SetBotDelay(1000);
    table.Enter(1, 5000, 3, false, nullptr, 0);
    // Before the game a watcher sees an idle record.
    CTestTable::Reply r = table.Enter(2, 6000, 3, true, nullptr, 0);
    ASSERT_EQ(CTestTable::CODE_ENTERED, r.nCode);
    ASSERT_EQ(sizeof(TableInfoRecord), r.body.size());
    TableInfoRecord rec;
    std::memcpy(&rec, r.body.data(), sizeof rec);
    EXPECT_EQ(0, rec.dwStatus);
    table.Start(1, 0);
    std::vector<CTestTable::Push> pushes = table.TakePushes();
    std::map<int, std::vector<int>> ids;
    for (const CTestTable::Push& p : pushes)
        ids[p.nConnection].push_back(p.nId);
    EXPECT_EQ((std::vector<int>{201160}), std::vector<int>(ids[2].begin(), ids[2].begin() + 1));
    GameStartRecord start;
    for (const CTestTable::Push& p : pushes)
        if (p.nConnection == 2 && p.nId == 211040) {
            std::memcpy(&start, p.body.data(), sizeof start);
            EXPECT_EQ(0, CountValidCards(start.nOwnCards, HAND_SIZE)) << "a watcher's start hides the hand";
        }
    // A watcher during the game: the running record, without the hand.
    r = table.Enter(3, 6001, 0, true, nullptr, 0);
    std::memcpy(&rec, r.body.data(), sizeof rec);
    EXPECT_EQ(CTestTable::CODE_ENTERED, r.nCode);
    EXPECT_TRUE(rec.dwStatus & 0x100);
    EXPECT_EQ(0, CountValidCards(rec.nOwnCards, HAND_SIZE));
    EXPECT_EQ(27, rec.nCardsLeft[0]);
    // The player's connection drops; the chair waits; the player comes back.
    table.Disconnected(1);
    EXPECT_TRUE(table.IsPlaying());
    EXPECT_EQ(CTestTable::CODE_ENTER_REFUSED, table.Enter(4, 7000, 3, false, nullptr, 2000).nCode)
        << "another user may not take a held chair";
    r = table.Enter(5, 5000, 3, false, nullptr, 3000);
    ASSERT_EQ(CTestTable::CODE_ENTERED, r.nCode);
    std::memcpy(&rec, r.body.data(), sizeof rec);
    EXPECT_EQ(static_cast<int>(table.Hand(3).size()), CountValidCards(rec.nOwnCards, HAND_SIZE));
    EXPECT_EQ(table.TurnChair(), rec.nTurnChair);
    // Seconds left on the turn: the first throw time (30 s, plus 5 for the
    // game's first play) less the 3 s gone.
    EXPECT_EQ(32, rec.nOwnerValue);
    r = table.GameData(5, 4000);
    std::memcpy(&rec, r.body.data(), sizeof rec);
    EXPECT_EQ(31, rec.nOwnerValue);
    EXPECT_EQ(CTestTable::CODE_RUNNING, table.RunningQuery().nCode);
    EXPECT_EQ(0, Int(table.RunningQuery().body, 0));
    // Leaving ends the game; the others hear of it.
    table.TakePushes();
    table.Leave(5, 5000);
    EXPECT_FALSE(table.IsPlaying());
    EXPECT_EQ(CTestTable::CODE_OK, table.RunningQuery().nCode);
    pushes = table.TakePushes();
    ASSERT_EQ(2u, pushes.size());
    EXPECT_EQ(211010, pushes[0].nId);
    EXPECT_EQ(5000, Int(pushes[0].body, 0));
    EXPECT_EQ(3, Int(pushes[0].body, 1));
    EXPECT_FALSE(table.HasConnection(5));
    EXPECT_TRUE(table.HasConnection(3));
}

TEST(TestTable, EnterRefusals)
{
    CTestTable table(33, 1, 0);
    EXPECT_EQ(CTestTable::CODE_ENTER_REFUSED, table.Enter(1, 5000, 4, false, nullptr, 0).nCode);
    EXPECT_EQ(CTestTable::CODE_ENTER_REFUSED, table.Enter(1, 5000, -1, false, nullptr, 0).nCode);
    EXPECT_EQ(CTestTable::CODE_ENTER_REFUSED, table.Enter(1, 0, 1, false, nullptr, 0).nCode);
    // A computer player gives way to a client at an idle table.
    EXPECT_EQ(CTestTable::CODE_ENTERED_EX, table.Enter(1, 5000, 1, false, nullptr, 0).nCode);
    EXPECT_EQ(CTestTable::CODE_ENTERED_EX, table.Enter(2, 5001, 2, false, nullptr, 0).nCode);
    EXPECT_EQ(CTestTable::CODE_ENTER_REFUSED, table.Enter(3, 5002, 2, false, nullptr, 0).nCode);
    EXPECT_EQ(1, table.ChairOf(1));
    EXPECT_EQ(2, table.ChairOf(2));
}

// Chat goes to the table's other connections (201210) or to all of them
// (211200); a second client takes a computer player's chair, and the first
// sees the computer player go and the client come.
TEST(TestTable, ChatAndASecondClient)
{
    CTestTable table(1, 4, 0);
    table.SetBotDelay(0);
    table.Enter(1, 5000, 2, false, nullptr, 0);
    table.Enter(2, 5001, 3, false, nullptr, 0);
    std::vector<CTestTable::Push> pushes = table.TakePushes();
    ASSERT_EQ(pushes.size(), 2u);
    EXPECT_EQ(pushes[0].nConnection, 1);
    EXPECT_EQ(pushes[0].nId, 211010);
    EXPECT_EQ(Int(pushes[0].body, 1), 3);
    EXPECT_EQ(pushes[1].nId, 211011);
    WirePlayer w;
    ASSERT_EQ(pushes[1].body.size(), sizeof w);
    std::memcpy(&w, pushes[1].body.data(), sizeof w);
    EXPECT_EQ(w.nUserId, 5001);
    EXPECT_EQ(w.nChairNo, 3);
    EXPECT_EQ(w.nTableNo, 4);

    std::vector<uint8_t> body(128, 0);
    std::memcpy(body.data() + 48, "hi", 2);
    table.Chat(1, 201210, body.data(), (int)body.size(), 0);
    pushes = table.TakePushes();
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].nConnection, 2);
    EXPECT_EQ(pushes[0].nId, 201210);
    EXPECT_EQ(Int(pushes[0].body, 0), 5000);
    EXPECT_STREQ((const char*)pushes[0].body.data() + 48, "hi");

    // An unterminated text stops at the body's end and at 79 bytes.
    std::vector<uint8_t> longBody(48 + 100, 'x');
    table.Chat(2, 201211, longBody.data(), (int)longBody.size(), 0);
    pushes = table.TakePushes();
    ASSERT_EQ(pushes.size(), 2u);
    for (const CTestTable::Push& p : pushes) {
        EXPECT_EQ(p.nId, 211200);
        EXPECT_EQ(Int(p.body, 0), 5001);
        EXPECT_EQ(Int(p.body, 2), 8);
        EXPECT_EQ(std::string((const char*)p.body.data() + 36), std::string(79, 'x'));
    }

    EXPECT_FALSE(table.BotChat(2, true, "no bot"));
    EXPECT_FALSE(table.BotChat(4, true, "no chair"));
    ASSERT_TRUE(table.BotChat(0, false, "bot"));
    pushes = table.TakePushes();
    ASSERT_EQ(pushes.size(), 2u);
    EXPECT_EQ(pushes[0].nId, 201210);
    EXPECT_EQ(Int(pushes[0].body, 0), table.UserAt(0));

    // Computer players' sexes as set before they sit.
    CTestTable other(1, 5, 0);
    const int sexes[4] = {0, 1, 0, 0};
    other.SetBotSexes(sexes);
    const CTestTable::Reply entered = other.Enter(3, 5002, 2, false, nullptr, 0);
    ASSERT_EQ(60u + 4 * sizeof(WirePlayer), entered.body.size());
    WirePlayer bot;
    std::memcpy(&bot, entered.body.data() + 60 + sizeof bot, sizeof bot);
    EXPECT_EQ(bot.nSex, 1);
    std::memcpy(&bot, entered.body.data() + 60, sizeof bot);
    EXPECT_EQ(bot.nSex, 0);

    // A computer player's member skill: 401401 with its name to everyone.
    EXPECT_FALSE(table.BotMemberSkill(2, 1, 5));
    ASSERT_TRUE(table.BotMemberSkill(0, 3, -20));
    pushes = table.TakePushes();
    ASSERT_EQ(pushes.size(), 2u);
    EXPECT_EQ(pushes[0].nId, 401401);
    EXPECT_EQ(Int(pushes[0].body, 1), 3);
    EXPECT_EQ(Int(pushes[0].body, 2), -20);
    EXPECT_GT(pushes[0].body.size(), 13u);
    EXPECT_EQ(pushes[0].body.back(), 0);
    EXPECT_STRNE((const char*)pushes[0].body.data() + 12, "");
}

namespace {

// The client on chair 2 (connection 1) plays the running game out: its
// lowest single when it leads, else a pass. The time reached.
int PlayOut(CTestTable& table, int now)
{
    while (table.IsPlaying() && now < 10000000) {
        if (table.TurnChair() == 2) {
            const std::vector<int> h = table.Hand(2);
            const std::vector<int> one = {h.back()};
            if (table.Leads())
                table.Throw(1, ThrowBody(one, TypeOf(one, 0)).data(), 108, now);
            else
                table.Pass(1, now);
        } else {
            now = std::max(now, table.NextEventMs());
            table.Tick(now);
        }
    }
    return now;
}

} // namespace

// A chair's flag word on cue reaches the game start's flag (word 11);
// the fee notice on cue fills every result's notice words for each chair.
TEST(TestTable, ChairFlagsAndTheFeeNoticeOnCue)
{
    CTestTable table(33, 4, 0);
    table.SetSeed(3);
    table.SetBotDelay(0);
    table.Enter(1, 5000, 2, false, nullptr, 0);
    EXPECT_FALSE(table.SetChairFlags(4, 0x4000));
    ASSERT_TRUE(table.SetChairFlags(0, 0x4000));
    table.SetFeeNotice(3);
    table.TakePushes();
    table.Start(1, 10);
    ASSERT_TRUE(table.IsPlaying());
    std::vector<CTestTable::Push> pushes = table.TakePushes();
    ASSERT_FALSE(pushes.empty());
    ASSERT_EQ(211040, pushes[0].nId);
    EXPECT_EQ(1, Int(pushes[0].body, 11));
    int now = PlayOut(table, 10);
    ASSERT_EQ(1, table.GamesFinished());
    const GameResultRecord& r = table.LastResult();
    EXPECT_EQ(8, r.nFeeRule);
    EXPECT_EQ((std::vector<int>{0, 3, 3, 3, 3, 3}), std::vector<int>(r.nFeeNotice, r.nFeeNotice + 6));

    // Off again: the next result has none; the flags stay with the chair.
    table.SetFeeNotice(0);
    table.TakePushes();
    table.Start(1, now);
    pushes = table.TakePushes();
    ASSERT_FALSE(pushes.empty());
    EXPECT_EQ(1, Int(pushes[0].body, 11));
    PlayOut(table, now);
    ASSERT_EQ(2, table.GamesFinished());
    EXPECT_EQ(0, table.LastResult().nFeeRule);
}

// With answers on, a client's chat is answered by the next chair's computer
// player, after the bot delay, with the quick phrases of the first page in
// turn; a watcher's chat and a table without them get none.
TEST(TestTable, ComputerPlayersAnswerChat)
{
    CTestTable table(1, 4, 0);
    table.SetBotDelay(500);
    table.Enter(1, 5000, 3, false, nullptr, 0);
    table.Enter(2, 5009, 3, true, nullptr, 0);
    std::vector<uint8_t> body(128, 0);
    std::memcpy(body.data() + 48, "hi", 2);
    table.Chat(1, 201210, body.data(), (int)body.size(), 1000);
    table.TakePushes();
    EXPECT_EQ(table.NextEventMs(), -1) << "answers are off at first";

    table.SetBotAnswers(true);
    table.Chat(2, 201211, body.data(), (int)body.size(), 1000);
    table.TakePushes();
    EXPECT_EQ(table.NextEventMs(), -1) << "a watcher gets no answer";
    table.Chat(1, 201210, body.data(), (int)body.size(), 1000);
    table.Chat(1, 201211, body.data(), (int)body.size(), 1100);
    table.TakePushes();
    EXPECT_EQ(table.NextEventMs(), 1500);
    table.Tick(1499);
    EXPECT_TRUE(table.TakePushes().empty());
    const char* const phrases[] = {"快点出牌呀，脑子转快点嘛。", "万水千山总是情，点个赞儿行不行。"};
    for (int i = 0; i < 2; ++i) {
        table.Tick(1500 + 100 * i);
        const std::vector<CTestTable::Push> pushes = table.TakePushes();
        ASSERT_EQ(pushes.size(), 2u) << i; // the client and the watcher
        EXPECT_EQ(pushes[0].nId, 211200);
        EXPECT_EQ(Int(pushes[0].body, 0), table.UserAt(0)) << "the chair after 3";
        EXPECT_EQ(Int(pushes[0].body, 2), 8);
        EXPECT_STREQ((const char*)pushes[0].body.data() + 36, phrases[i]);
    }
    EXPECT_EQ(table.NextEventMs(), -1);
}

TEST(TestTable, SeeCardsAndQuitRequestsGoBetweenTheirPeople)
{
    CTestTable table(33, 1, 0);
    table.SetSeed(3);
    table.Enter(1, 5000, 1, false, nullptr, 0);
    table.Enter(4, 7000, 3, false, nullptr, 0);
    table.Enter(2, 6000, 1, true, nullptr, 0);  // watches the client at chair 1
    table.Enter(3, 6001, 0, true, nullptr, 0);  // watches a computer player
    table.Start(1, 0);
    table.Start(4, 0);
    ASSERT_TRUE(table.IsPlaying());
    table.TakePushes();
    auto Only = [](const std::vector<CTestTable::Push>& pushes) {
        std::vector<std::pair<int, int>> out;
        for (const CTestTable::Push& p : pushes)
            out.push_back({p.nConnection, p.nId});
        return out;
    };
    auto Body = [](std::initializer_list<std::pair<int, int32_t>> words, size_t n) {
        std::vector<uint8_t> body(n, 0);
        for (auto w : words)
            ZflPutU32(body.data() + 4 * w.first, static_cast<DWORD>(w.second));
        return body;
    };

    // The watcher of chair 1 asks its player; the other watcher's player is a bot.
    table.AskSeeCards(2);
    table.AskSeeCards(3);
    std::vector<CTestTable::Push> pushes = table.TakePushes();
    ASSERT_EQ((std::vector<std::pair<int, int>>{{1, 221050}}), Only(pushes));
    EXPECT_EQ(6000, Int(pushes[0].body, 0));

    // Allowed: the others hear of it, the watcher gets the hand.
    std::vector<uint8_t> permit = Body({{4, 6000}, {5, 1}}, 24);
    table.PermitSeeCards(1, permit.data(), static_cast<int>(permit.size()));
    pushes = table.TakePushes();
    ASSERT_EQ((std::vector<std::pair<int, int>>{{4, 221160}, {2, 221160}, {3, 221160}, {2, 221200}}), Only(pushes));
    EXPECT_EQ((std::vector<int>{5000, 6000, 1}),
              (std::vector<int>{Int(pushes[0].body, 0), Int(pushes[0].body, 4), Int(pushes[0].body, 5)}));
    EXPECT_EQ(1, Int(pushes[3].body, 1));
    EXPECT_EQ(27, Int(pushes[3].body, 2));
    std::vector<int> shown;
    for (int i = 0; i < 27; ++i)
        shown.push_back(Int(pushes[3].body, 3 + i));
    EXPECT_EQ(table.Hand(1), shown);
    // Refused, or from a watcher, or cut short: no hand.
    permit = Body({{4, 6000}, {5, 0}}, 24);
    table.PermitSeeCards(1, permit.data(), static_cast<int>(permit.size()));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{4, 221160}, {2, 221160}, {3, 221160}}), Only(table.TakePushes()));
    permit = Body({{4, 6000}, {5, 1}}, 24);
    table.PermitSeeCards(2, permit.data(), static_cast<int>(permit.size()));
    table.PermitSeeCards(1, permit.data(), 20);
    EXPECT_TRUE(table.TakePushes().empty());

    // A computer player asks to quit: only the seated clients hear it.
    EXPECT_TRUE(table.BotAskQuit(2, "有事先走"));
    EXPECT_FALSE(table.BotAskQuit(1, "the client's chair"));
    EXPECT_FALSE(table.BotAskQuit(4, ""));
    pushes = table.TakePushes();
    ASSERT_EQ((std::vector<std::pair<int, int>>{{1, 401006}, {4, 401006}}), Only(pushes));
    ASSERT_EQ(80u, pushes[0].body.size());
    EXPECT_EQ(90000 + 10 + 2, Int(pushes[0].body, 0));
    EXPECT_STREQ("有事先走", reinterpret_cast<const char*>(pushes[0].body.data() + 16));
    // The client's answer goes to the table but not back to it.
    std::vector<uint8_t> answer = Body({{4, 90012}, {5, 1}}, 40);
    table.AnswerQuit(1, answer.data(), static_cast<int>(answer.size()));
    pushes = table.TakePushes();
    ASSERT_EQ((std::vector<std::pair<int, int>>{{4, 401007}, {2, 401007}, {3, 401007}}), Only(pushes));
    EXPECT_EQ((std::vector<int>{5000, 90012, 1}),
              (std::vector<int>{Int(pushes[0].body, 0), Int(pushes[0].body, 4), Int(pushes[0].body, 5)}));
    // A client's own request goes to the other player, its reason cut to 63 bytes.
    std::vector<uint8_t> ask(16 + 64, 'r');
    table.AskQuit(1, ask.data(), static_cast<int>(ask.size()));
    pushes = table.TakePushes();
    ASSERT_EQ((std::vector<std::pair<int, int>>{{4, 401006}}), Only(pushes));
    EXPECT_EQ(std::string(63, 'r'), reinterpret_cast<const char*>(pushes[0].body.data() + 16));
}

// A client's quit requests count per chair in the table record (words
// 15..18) and the computer players told to answer do so after their delay.
TEST(TestTable, QuitRequestsCountAndComputerPlayersAnswer)
{
    CTestTable table(33, 4, 0);
    table.SetSeed(3);
    table.SetBotDelay(1000000);
    table.Enter(1, 5000, 2, false, nullptr, 0);
    EXPECT_FALSE(table.SetBotQuitAnswer(4, CTestTable::QUIT_ANSWER_YES));
    EXPECT_FALSE(table.SetBotQuitAnswer(0, 7));
    ASSERT_TRUE(table.SetBotQuitAnswer(1, CTestTable::QUIT_ANSWER_YES));
    ASSERT_TRUE(table.SetBotQuitAnswer(3, CTestTable::QUIT_ANSWER_NO));
    table.Start(1, 0);
    ASSERT_TRUE(table.IsPlaying());
    table.TakePushes();
    table.TakeLog();

    std::vector<uint8_t> ask(80, 0);
    std::memcpy(ask.data() + 16, "有事\n先走", std::strlen("有事\n先走"));
    table.AskQuit(1, ask.data(), static_cast<int>(ask.size()), 2000);
    const std::vector<std::string> log = table.TakeLog();
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ("table=4 quit ask chair=2 count=1 reason=有事?先走", log[0]);
    EXPECT_TRUE(table.TakePushes().empty()) << "no other client to ask";
    EXPECT_EQ(2000 + CTestTable::QUIT_ANSWER_MS, table.NextEventMs());
    table.Tick(2000 + CTestTable::QUIT_ANSWER_MS - 1);
    EXPECT_TRUE(table.TakePushes().empty());
    table.Tick(2000 + CTestTable::QUIT_ANSWER_MS);
    std::vector<CTestTable::Push> pushes = table.TakePushes();
    ASSERT_EQ(2u, pushes.size());
    for (const CTestTable::Push& p : pushes) {
        EXPECT_EQ(1, p.nConnection);
        EXPECT_EQ(401007, p.nId);
        EXPECT_EQ(5000, Int(p.body, 4));
    }
    EXPECT_EQ((std::vector<int>{90041, 1, 90043, 0}),
              (std::vector<int>{Int(pushes[0].body, 0), Int(pushes[0].body, 5), Int(pushes[1].body, 0),
                                Int(pushes[1].body, 5)}));

    table.AskQuit(1, ask.data(), 16, 3000);
    std::vector<uint8_t> info = table.GameData(1, 3000).body;
    EXPECT_EQ((std::vector<int>{0, 0, 2, 0}),
              (std::vector<int>{Int(info, 15), Int(info, 16), Int(info, 17), Int(info, 18)}));
    // The chair left and taken again: counted afresh.
    table.Leave(1, 4000);
    table.Enter(1, 5000, 2, false, nullptr, 4000);
    info = table.GameData(1, 4000).body;
    EXPECT_EQ(0, Int(info, 17));
}

// Throw times set for the table's games, and the next result's words
// scripted: the client gets them, the log says them.
TEST(TestTable, ThrowTimesAndAScriptedResult)
{
    CTestTable table(33, 4, 0);
    table.SetSeed(7);
    table.SetBotDelay(0);
    table.SetThrowTimes(3, 2);
    table.Enter(1, 5000, 2, false, nullptr, 0);
    int now = 10;
    const auto playOut = [&](int nGames) {
        table.Start(1, now);
        now = PlayOut(table, now);
        ASSERT_EQ(nGames, table.GamesFinished());
    };
    const int members[4] = {1, -2, 3, -4};
    table.ScriptNextResult(0x80000 | 0x30000, 3, 8, members);
    playOut(1);
    std::vector<CTestTable::Push> pushes = table.TakePushes();
    ASSERT_FALSE(pushes.empty());
    ASSERT_EQ(211040, pushes[0].nId);
    GameStartRecord start;
    std::memcpy(&start, pushes[0].body.data(), sizeof start);
    EXPECT_EQ(3, start.nFirstThrowTime);
    EXPECT_EQ(2, start.nThrowTime);
    ASSERT_EQ(1, table.GamesFinished());
    const GameResultRecord& rec = table.LastResult();
    EXPECT_EQ(0x80000 | 0x30000, rec.dwFinishFlags);
    EXPECT_EQ(3, rec.nSettleMultiplier);
    EXPECT_EQ(8, rec.nFeeRule);
    EXPECT_EQ(-4, rec.nMemberChange[3]);
    std::string line;
    for (const std::string& l : table.TakeLog())
        if (Has(l, "result game=1"))
            line = l;
    EXPECT_TRUE(Has(line, " flags=0xb0000 ")) << line;
    EXPECT_TRUE(Has(line, " members=1,-2,3,-4 ")) << line;
    EXPECT_TRUE(Has(line, " mult=3 fee=8")) << line;
    EXPECT_TRUE(Has(line, " bonus=")) << line;
    EXPECT_TRUE(Has(line, " sum=0 ")) << line;
    // The script is for one result.
    playOut(2);
    EXPECT_EQ(0, table.LastResult().nMemberChange[3]);
    EXPECT_NE(8, table.LastResult().nFeeRule);
}

// A seed fixes the deck and the first lead (the trusteeship end-to-end test
// leads first at chair 3 with seed 13).
TEST(TestTable, ASeedFixesTheFirstLead)
{
    const auto firstLead = [](uint32_t nSeed) {
        CTestTable table(33, 4, 0);
        table.SetSeed(nSeed);
        table.SetBotDelay(0);
        table.Enter(1, 5000, 3, false, nullptr, 0);
        table.Start(1, 10);
        EXPECT_TRUE(table.Leads());
        return std::make_pair(table.TurnChair(), table.Hand(0));
    };
    EXPECT_EQ(firstLead(11), firstLead(11));
    EXPECT_EQ(3, firstLead(13).first);
}
