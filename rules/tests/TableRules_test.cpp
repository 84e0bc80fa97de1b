// Rules objects: construction values, settings, the rule variant and the
// wild-card list.
#include "TableRules.h"
#include "ZflSystem.h"
#include "CardText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The folder and the file name are joined without a separator, so the path lies beside the program
// just when the folder already ends in one.
std::string SettingsPath()
{
    return std::string(ZflGetProgramFolder()) + "Tesksvr.ini";
}

// Writes Tesksvr.ini beside the test program for one test and removes it.
class SettingsFile {
public:
    // Creates or overwrites the file at once, so a rules object built after this line sees the
    // text. When the file cannot be opened nothing is written.
    explicit SettingsFile(const std::string& text)
    {
        // Binary mode keeps the "\r\n" in the text as it stands; text mode on Windows would turn
        // it into "\r\r\n".
        FILE* f = std::fopen(SettingsPath().c_str(), "wb");
        if (f) {
            std::fputs(text.c_str(), f);
            std::fclose(f);
        }
    }
    // Ties the file to a scope, so that settings from one test do not reach the next, also when an
    // ASSERT leaves the test early.
    ~SettingsFile() { std::remove(SettingsPath().c_str()); }
};

// Makes inherited members public through using-declarations and adds no state or override, so an
// object of this class behaves just like a CTableRules. A member must be at least protected in
// CTableRules to be listed here.
class ExposedRules : public CTableRules {
public:
    using CTableRules::m_nRoomID;
    using CTableRules::m_nChairCount;
    using CTableRules::m_dwRuleOptions;
    using CTableRules::m_nCardCount;
    using CTableRules::m_nHandSize;
    using CTableRules::m_nMinRunLengths;
    using CTableRules::m_nThrowTime;
    using CTableRules::m_nWinningBid;
    using CTableRules::m_nLastPlayChair;
    using CTableRules::m_nTurnChair;
    using CTableRules::m_nTeam;
    using CTableRules::m_nBaseScore;
    using CTableRules::m_nGamesStarted;
    using CTableRules::m_StartParams;
    using CTableRules::m_mapUsers;
    using CTableRules::m_nMultiplier;
    using CTableRules::m_nBonusUnits;
    using CTableRules::m_nBombCounters;
    using CTableRules::m_nLastPlayCards;
};

} // namespace

// Pins what a default-constructed object holds. The settings file is removed first, because a
// leftover one would replace the defaults under test.
TEST(RulesObject, ConstructionValuesAndDefaultsWithoutSettingsFile)
{
    std::remove(SettingsPath().c_str());
    ExposedRules rules;
    EXPECT_EQ(rules.m_nRoomID, -1);
    EXPECT_EQ(rules.m_nChairCount, 4);
    EXPECT_EQ(rules.m_dwRuleOptions, 8u);
    EXPECT_EQ(rules.m_nCardCount, 108);
    EXPECT_EQ(rules.m_nHandSize, 27);
    EXPECT_EQ(rules.m_nThrowTime, 30);
    EXPECT_EQ(rules.m_nWinningBid, 100);
    // Run in a loop with the index in the message, so a failure names the entry that differs.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(rules.m_nMinRunLengths[i], MIN_RUN_LENGTHS[i]) << i;
    EXPECT_EQ(rules.m_nLastPlayChair, -1);
    EXPECT_EQ(rules.m_nTurnChair, -1);
    const RulesSettings& s = rules.Settings();
    EXPECT_EQ(s.nBaseScoreMin, 1);
    EXPECT_EQ(s.nBaseScoreMul, 1);
    EXPECT_EQ(s.nFirstThrowTime, 30);
    EXPECT_EQ(s.nSecondThrowTime, 30);
    EXPECT_EQ(s.nMobileRoom, 0);
    EXPECT_EQ(s.nKickRoom, 0);
    EXPECT_EQ(s.nZuoPaiRoom, 0);
    EXPECT_EQ(s.nZuoPaiBout1, 2);
    EXPECT_EQ(s.nZuoPaiBout2, 5);
    EXPECT_FALSE(rules.BigJokersWild());
    EXPECT_FALSE(rules.AllJokersWild());
    EXPECT_EQ(rules.WildCount(), 0);
    // A multiplier of 1 and zero bonus units are neutral: a table without bombs neither scales nor
    // shifts a score.
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(rules.m_nMultiplier[c], 1);
        EXPECT_EQ(rules.m_nBonusUnits[c], 0);
    }
}

// In the file the section names the setting and the key names the room. A default-constructed
// object has room id -1, so "-1=" lines apply to it, while "7=0" and "5=9" belong to other rooms
// and must be ignored.
TEST(RulesObject, ReadsTheClientKeyAtEveryConstruction)
{
    {
        // Lives to the end of the inner block, so the file is gone when the second object is built
        // below.
        SettingsFile file("[ZuoPaiRoom]\r\n-1=1\r\n[KickRoom]\r\n-1=1\r\n7=0\r\n"
                          "[basescoremul]\r\n-1=3\r\n[ZuoPaiBout1]\r\n5=9\r\n");
        CTableRules rules;
        EXPECT_EQ(rules.Settings().nZuoPaiRoom, 1);
        EXPECT_EQ(rules.Settings().nKickRoom, 1);
        EXPECT_EQ(rules.Settings().nBaseScoreMul, 3);
        EXPECT_EQ(rules.Settings().nZuoPaiBout1, 2) << "another room's key";
        // The owner-less reset answers basescoremul.
        EXPECT_EQ(rules.Reset(1), 3);
    }
    // Falls back to 0 now that the file is gone, which shows that settings are not carried over
    // from one object to another.
    CTableRules after;
    EXPECT_EQ(after.Settings().nZuoPaiRoom, 0);
}

// A construction and the variant's reset that follows read the file once;
// every later reset reads it again.
TEST(RulesObject, TheVariantAfterConstructionKeepsItsReadLaterResetsReadAgain)
{
    // Later objects in this test are built while no file should exist, so a leftover one must go
    // first.
    std::remove(SettingsPath().c_str());
    const std::string on = "[ZuoPaiRoom]\r\n-1=1\r\n[basescoremin]\r\n-1=4\r\n";
    // Held by pointer so that the file can vanish and come back at chosen points of the test.
    std::unique_ptr<SettingsFile> file(new SettingsFile(on));
    CTableRules rules;
    file.reset(); // the file goes between the construction and the variant
    // The file no longer exists here. A fresh read would give the defaults 0 and 1, so the 1 and 4
    // expected next can only come from the read made at construction.
    rules.SetRuleVariant(ROOM_OPTION_BIG_JOKERS_WILD);
    EXPECT_EQ(rules.Settings().nZuoPaiRoom, 1);
    EXPECT_EQ(rules.Settings().nBaseScoreMin, 4);
    EXPECT_TRUE(rules.BigJokersWild());

    // Pairs a label with one kind of reset. The lambdas capture nothing, so they convert to plain
    // function pointers.
    struct Step { const char* what; void (*run)(CTableRules&); };
    const Step steps[] = {
        {"a second variant", [](CTableRules& r) { r.SetRuleVariant(0); }},
        {"a full reset", [](CTableRules& r) { r.Reset(1); }},
        {"a partial reset", [](CTableRules& r) { r.ResetPartial(); }},
    };
    for (const Step& step : steps) {
        // Built without a file, so it starts with the defaults. The variant set next uses up the
        // one reset that keeps the construction's read, and whatever the step does then counts as
        // a later reset.
        CTableRules later;
        later.SetRuleVariant(0);
        // The file appears only after construction and the first variant, so finding 1 and 4
        // afterwards proves that the step itself read it.
        file.reset(new SettingsFile(on));
        step.run(later);
        EXPECT_EQ(later.Settings().nZuoPaiRoom, 1) << step.what;
        EXPECT_EQ(later.Settings().nBaseScoreMin, 4) << step.what;
        // Needed before the next round for two reasons: the next object must be built without a
        // file, and reset(new SettingsFile) writes the new file before it destroys the old holder,
        // whose destructor would then delete the file just written.
        file.reset();
    }
    // A reset without the full flag reads only the base score pair.
    file.reset(new SettingsFile("[ZuoPaiRoom]\r\n-1=0\r\n[basescoremin]\r\n-1=6\r\n"));
    // The object still holds 1 and 4 from its construction. The file now says 0 and 6, and just
    // the 6 is taken over.
    rules.Reset(0);
    EXPECT_EQ(rules.Settings().nZuoPaiRoom, 1);
    EXPECT_EQ(rules.Settings().nBaseScoreMin, 6);
}

// Compares three depths of reset on one object. Reset(0) clears the bomb counters but leaves
// users, teams and base score; ResetPartial clears the base score but leaves users and counters;
// Reset(1) also empties the user map and puts the teams back to -1.
TEST(RulesObject, FullResetEmptiesPlayersPartialKeepsThem)
{
    ExposedRules rules;
    TableUser* user = new TableUser;
    user->nUserID = 42;
    rules.m_mapUsers[42] = user;
    // Each value set here differs from its cleared state (-1 for a team, 0 for the score and the
    // counter), so a reset that touches it cannot go unnoticed.
    rules.m_nTeam[1] = 1;
    rules.m_nBaseScore = 7;
    rules.m_nBombCounters[0][0] = 1;
    rules.Reset(0);
    EXPECT_EQ(rules.m_mapUsers.size(), 1u);
    EXPECT_EQ(rules.m_nTeam[1], 1);
    EXPECT_EQ(rules.m_nBaseScore, 7);
    EXPECT_EQ(rules.m_nBombCounters[0][0], 0);
    // Set again because Reset(0) has just cleared it; otherwise the check after ResetPartial could
    // not tell kept from cleared.
    rules.m_nBombCounters[0][0] = 1;
    rules.ResetPartial();
    EXPECT_EQ(rules.m_mapUsers.size(), 1u);
    EXPECT_EQ(rules.m_nBaseScore, 0);
    EXPECT_EQ(rules.m_nBombCounters[0][0], 1) << "a partial reset keeps the bomb counters";
    rules.Reset(1);
    EXPECT_TRUE(rules.m_mapUsers.empty());
    EXPECT_EQ(rules.m_nTeam[1], -1);
}

// The list holds suit-face tally indexes, 57 for the small and 58 for the big joker, once for each
// deck. With both bits set (0x60) the big-joker rule wins and the list is 58 58. 0x9F sets every
// bit of the low byte except those two and must leave no wild card.
TEST(RulesObject, WildListFollowsTheRoomOptions)
{
    struct Case {
        DWORD options;
        bool big, all;
        std::vector<int> list;
    } cases[] = {
        {0, false, false, {}},
        {0x20, true, false, {58, 58}},
        {0x40, false, true, {57, 57, 58, 58}},
        {0x60, true, false, {58, 58}},
        {0x9F, false, false, {}},
    };
    for (const Case& c : cases) {
        CTableRules rules;
        // Fills the list with four entries first, so the second call must also clear it: with
        // option 0, a list that was merely left alone would still show 57 57 58 58.
        rules.SetRuleVariant(0x40);
        rules.SetRuleVariant(c.options);
        EXPECT_EQ(!!rules.BigJokersWild(), c.big) << c.options;
        EXPECT_EQ(!!rules.AllJokersWild(), c.all) << c.options;
        // Must be an ASSERT, since the loop and the terminator check index the list by the
        // expected length.
        ASSERT_EQ(rules.WildCount(), static_cast<int>(c.list.size())) << c.options;
        for (size_t i = 0; i < c.list.size(); ++i)
            EXPECT_EQ(rules.WildList()[i], c.list[i]) << c.options;
        // The entries are followed directly by -1, so a reader can walk the list without the
        // count; an empty list starts with -1.
        EXPECT_EQ(rules.WildList()[c.list.size()], -1);
    }
}

// ---- recognition --------------------------------------------------------------

namespace {

// The values are the room option bits themselves and go straight to SetRuleVariant.
enum Variant { PLAIN = 0, BIG = 0x20, ALL = 0x40 };
const char* VariantName(int v) { return v == BIG ? "big" : (v == ALL ? "all" : "plain"); }

// Recognises a written set on a fresh rules object, so no state passes from one case to the next.
// It also checks, for every set, that the returned type equals the one in the record and that the
// reserved fields are zero.
PlayRecord Recognize(int variant, const std::string& text, int n = CARD_LIST_SIZE)
{
    CTableRules rules;
    rules.SetRuleVariant(variant);
    std::vector<int> cards = cardtext::List(text, n);
    PlayRecord rec;
    // Filled with a non-zero pattern so that a field RecognizeCards forgets to write shows up as
    // garbage instead of passing for a zero.
    std::memset(&rec, 0x5A, sizeof(rec));
    const DWORD type = rules.RecognizeCards(n, cards.data(), &rec);
    EXPECT_EQ(type, static_cast<DWORD>(rec.nType)) << text;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rec.nReserved[i], 0) << text;
    return rec;
}

// One expected recognition. Type 0 means the cards form no play. For runs the value is that of the
// lowest unit, so "10 J Q K A" has 8, and for triples with pairs it is that of the lowest triple.
struct RecognizeCase {
    int variant;
    const char* cards;
    DWORD type;
    int value;
    int wild;
};

// A refused set must also report value 0; its wild mark is not compared.
void CheckCases(const RecognizeCase* cases, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        const RecognizeCase& c = cases[i];
        const PlayRecord rec = Recognize(c.variant, c.cards);
        const std::string label = std::string(VariantName(c.variant)) + ": " + c.cards;
        EXPECT_EQ(static_cast<DWORD>(rec.nType), c.type) << label;
        // The label carries variant and cards, because the failing line number is the same for
        // every row of a table.
        if (c.type != 0) {
            EXPECT_EQ(rec.nValue, c.value) << label;
            EXPECT_EQ(rec.nWild, c.wild) << label;
        } else {
            EXPECT_EQ(rec.nValue, 0) << label;
        }
    }
}

} // namespace

// These sets give the same result whichever jokers are wild. Four jokers stay a joker bomb with
// value 17 even where they could stand for other cards.
TEST(Recognition, PlainPlaysInEveryVariant)
{
    const char* const sets[] = {"3 3", "3 4", "10 J Q K A", "J Q K A 2", "2 2 2 2",
                                "3 4 5 6 7 8 9 10 J Q K A", "3 3 4 4 5 5", "3 3 4 4",
                                "K K K A A A 2 2 2", "Q Q Q K K K A A A", "SJ SJ BJ BJ"};
    // Runs parallel to the array above: entry i here belongs to set i there, so a row must be
    // added to both at the same place. The variant and the card text in these rows are overwritten
    // in the loop.
    const RecognizeCase expected[] = {
        {0, "3 3", PLAY_PAIR, 1, 0},
        {0, "3 4", 0, 0, 0},
        {0, "10 J Q K A", PLAY_STRAIGHT, 8, 0},
        {0, "J Q K A 2", 0, 0, 0},
        {0, "2 2 2 2", PLAY_BOMB, 13, 0},
        {0, "3 4 5 6 7 8 9 10 J Q K A", PLAY_STRAIGHT, 1, 0},
        {0, "3 3 4 4 5 5", PLAY_PAIRS_RUN, 1, 0},
        {0, "3 3 4 4", 0, 0, 0},
        {0, "K K K A A A 2 2 2", 0, 0, 0},
        {0, "Q Q Q K K K A A A", PLAY_TRIPLES_RUN, 10, 0},
        {0, "SJ SJ BJ BJ", PLAY_JOKER_BOMB, 17, 0},
    };
    for (int variant : {PLAIN, BIG, ALL})
        for (size_t i = 0; i < sizeof(sets) / sizeof(sets[0]); ++i) {
            // Works on a copy, so the expected rows stay unchanged for the next variant.
            RecognizeCase c = expected[i];
            c.variant = variant;
            c.cards = sets[i];
            CheckCases(&c, 1);
        }
}

TEST(Recognition, TableOfCases)
{
    // Jokers take the best play they can reach. "SJ BJ" is a pair of value 15 when just the big
    // joker is wild, since it must act as a small one, and 16 when both are. "J Q K A BJ" has
    // value 8 because the joker becomes the 10. In "6 6 6 6 7 7 7 SJ SJ BJ BJ 8" one joker
    // completes the 7s and three the 8s, giving three units of four from value 4 with the wild
    // mark.
    const RecognizeCase cases[] = {
        // singles, pairs and triples, jokers among them
        {PLAIN, "SJ", PLAY_SINGLE, 15, 0},
        {ALL, "BJ", PLAY_SINGLE, 16, 0},
        {PLAIN, "SJ BJ", 0, 0, 0},
        {BIG, "SJ BJ", PLAY_PAIR, 15, 0},
        {ALL, "SJ BJ", PLAY_PAIR, 16, 0},
        {ALL, "SJ SJ", PLAY_PAIR, 15, 0},
        {BIG, "BJ BJ", PLAY_PAIR, 16, 0},
        {BIG, "5 BJ", PLAY_PAIR, 3, 0},
        {BIG, "5 SJ", 0, 0, 0},
        {ALL, "5 SJ", PLAY_PAIR, 3, 0},
        {PLAIN, "5 BJ", 0, 0, 0},
        {ALL, "5 5 SJ", PLAY_TRIPLE, 3, 0},
        {ALL, "5 SJ BJ", PLAY_TRIPLE, 3, 0},
        {BIG, "5 BJ BJ", PLAY_TRIPLE, 3, 0},
        {BIG, "5 SJ BJ", 0, 0, 0},
        {BIG, "5 5 SJ", 0, 0, 0},
        {PLAIN, "7 7 7", PLAY_TRIPLE, 5, 0},
        // joker bombs
        {PLAIN, "SJ SJ BJ", 0, 0, 0},
        {BIG, "SJ SJ BJ", PLAY_JOKER_BOMB, 16, 0},
        {ALL, "SJ BJ BJ", PLAY_JOKER_BOMB, 16, 0},
        {BIG, "SJ SJ BJ BJ", PLAY_JOKER_BOMB, 17, 0},
        // bombs
        {BIG, "5 5 5 BJ", PLAY_BOMB, 3, 0},
        {BIG, "5 5 5 SJ", 0, 0, 0},
        {ALL, "5 5 5 SJ", PLAY_BOMB, 3, 0},
        {ALL, "5 SJ SJ BJ", PLAY_BOMB, 3, 0},
        {PLAIN, "5 5 5 5 5 5 5 5", PLAY_BOMB, 3, 0},
        {ALL, "5 5 5 5 5 5 5 5 SJ SJ BJ BJ", PLAY_BOMB, 3, 0},
        {BIG, "A A A A A A A A BJ BJ", PLAY_BOMB, 12, 0},
        {PLAIN, "5 5 5 5 6", 0, 0, 0},
        {ALL, "5 5 5 5 6", 0, 0, 0},
        // straights and runs with wild jokers
        {BIG, "J Q K A BJ", PLAY_STRAIGHT, 8, 0},
        {BIG, "3 4 5 6 BJ", PLAY_STRAIGHT, 1, 0},
        {BIG, "3 4 6 7 BJ", PLAY_STRAIGHT, 1, 0},
        {BIG, "3 4 5 6 SJ", 0, 0, 0},
        {ALL, "3 4 5 6 SJ", PLAY_STRAIGHT, 1, 0},
        {ALL, "Q K A SJ BJ", PLAY_STRAIGHT, 8, 0},
        {ALL, "K A 2 SJ BJ", 0, 0, 0},
        {PLAIN, "3 4 5 6 BJ", 0, 0, 0},
        {ALL, "3 3 4 5 5 SJ", PLAY_PAIRS_RUN, 1, 0},
        {BIG, "K K A A BJ BJ", PLAY_PAIRS_RUN, 10, 0},
        {ALL, "3 3 3 4 4 5 5 5 SJ", PLAY_TRIPLES_RUN, 1, 0},
        // linked bombs
        {PLAIN, "5 5 5 5 6 6 6 6 7 7 7 7", PLAY_BOMB_RUN, 3, 0},
        {PLAIN, "5 5 5 5 6 6 6 6 7 7 7 BJ", 0, 0, 0},
        {BIG, "5 5 5 5 6 6 6 6 7 7 7 BJ", PLAY_BOMB_RUN, 3, 0},
        {ALL, "5 5 5 5 6 6 6 6 7 7 7 BJ", PLAY_BOMB_RUN, 3, 0},
        {PLAIN, "5 5 5 5 5 6 6 6 6 6 7 7 7 7 7", PLAY_BOMB_RUN, 3, 0},
        {PLAIN, "5 5 5 5 5 6 6 6 6 7 7 7 7", 0, 0, 0},
        {PLAIN, "Q Q Q Q K K K K A A A A 2 2 2 2", 0, 0, 0},
        {PLAIN, "3 3 3 3 4 4 4 4 5 5 5 5 6 6 6 6", PLAY_BOMB_RUN, 1, 0},
        // the wild form: jokers placed on missing faces
        {ALL, "5 5 5 5 6 6 6 6 7 SJ SJ BJ", PLAY_BOMB_RUN, 3, 1},
        {ALL, "6 6 6 6 7 7 7 7 SJ SJ BJ BJ", PLAY_BOMB_RUN, 4, 0},
        {ALL, "6 6 6 6 7 7 7 SJ SJ BJ BJ 8", PLAY_BOMB_RUN, 4, 1},
        {BIG, "5 5 5 5 6 6 6 6 7 7 BJ BJ", PLAY_BOMB_RUN, 3, 0},
        // triples with pairs
        {PLAIN, "3 3 3 4 4 4 5 5 5 7 7 8 8 9 9", PLAY_TRIPLES_WITH_PAIRS, 1, 0},
        {PLAIN, "3 3 3 4 4 4 5 5 5 6 6 7 7 8 8", PLAY_TRIPLES_WITH_PAIRS, 1, 0},
        {PLAIN, "3 3 4 4 5 5 9 9 9 10 10 10 J J J", PLAY_TRIPLES_WITH_PAIRS, 7, 0},
        {PLAIN, "9 9 9 10 10 10 J J J Q Q K K A A", PLAY_TRIPLES_WITH_PAIRS, 7, 0},
        {PLAIN, "3 3 3 4 4 4 5 5 5 6 6 6 7 7 8 8 9 9 10 10", 0, 0, 0},
        {PLAIN, "3 3 3 4 4 4 5 5 5 7 7 8 8 10 10", 0, 0, 0},
        {ALL, "3 3 3 4 4 4 5 5 5 7 7 8 8 9 SJ", PLAY_TRIPLES_WITH_PAIRS, 1, 0},
        {BIG, "3 3 4 4 5 5 6 6 6 7 7 7 8 8 BJ", PLAY_TRIPLES_WITH_PAIRS, 4, 0},
        // the triples may lie above the pairs even when the pairs could
        // take the jokers
        {ALL, "3 3 4 4 5 5 8 8 8 9 9 9 SJ SJ BJ", PLAY_TRIPLES_WITH_PAIRS, 6, 0},
        {ALL, "3 3 4 4 5 5 6 6 6 7 7 7 SJ SJ BJ", PLAY_TRIPLES_RUN, 1, 0},
        // filler inside the set
        {PLAIN, "x 5 x x 5 x", PLAY_PAIR, 3, 0},
        {PLAIN, "", 0, 0, 0},
    };
    // The array's own size is passed, so new rows are picked up without further changes.
    CheckCases(cases, sizeof(cases) / sizeof(cases[0]));
}

// The three jokers could bring the 3s, 4s and 5s to four cards each, but that is 12 of the 15
// cards and strands three 6s. As three 7s they complete the triples from 3 to 7, hence value 1.
TEST(Recognition, LinkedBombRaisedPastItsUnitsIsRefused)
{
    // Fifteen cards of a five-unit triples run. Raising the unit size to 4
    // gives three units of 4 that would leave the 6s outside the run.
    const RecognizeCase cases[] = {
        {ALL, "3 3 3 4 4 4 5 5 5 6 6 6 SJ SJ BJ", PLAY_TRIPLES_RUN, 1, 0},
        {ALL, "3 3 3 4 4 4 5 5 5 6 6 6 SJ BJ BJ", PLAY_TRIPLES_RUN, 1, 0},
    };
    CheckCases(cases, sizeof(cases) / sizeof(cases[0]));
}

TEST(Recognition, RunsLongerThanTwelveUnitsAreRefused)
{
    // A run can span values 1 to 12, from 3 to A. Twelve singles and a joker would need a
    // thirteenth value, while 4 to A with a joker fits because the joker becomes the 3. The last
    // row has 26 cards, thirteen pairs, and fails for the same reason.
    const RecognizeCase cases[] = {
        // 3 up to the A plus a wild joker: thirteen units cannot fit.
        {BIG, "3 4 5 6 7 8 9 10 J Q K A BJ", 0, 0, 0},
        {ALL, "3 4 5 6 7 8 9 10 J Q K A SJ BJ", 0, 0, 0},
        {PLAIN, "3 4 5 6 7 8 9 10 J Q K A", PLAY_STRAIGHT, 1, 0},
        {ALL, "4 5 6 7 8 9 10 J Q K A SJ", PLAY_STRAIGHT, 1, 0},
        // The long plays reach their own tests.
        {PLAIN, "3 3 4 4 5 5 6 6 7 7 8 8 9 9", PLAY_PAIRS_RUN, 1, 0},
        {PLAIN, "3 3 4 4 5 5 6 6 7 7 8 8 9 9 10 10 J J Q Q K K A A", PLAY_PAIRS_RUN, 1, 0},
        {PLAIN, "3 3 3 4 4 4 5 5 5 6 6 6 7 7 7", PLAY_TRIPLES_RUN, 1, 0},
        {BIG, "3 3 3 4 4 4 5 5 5 6 6 6 7 7 BJ", PLAY_TRIPLES_RUN, 1, 0},
        {ALL, "3 3 4 4 5 5 6 6 7 7 8 8 9 9 10 10 J J Q Q K K A SJ BJ BJ", 0, 0, 0},
    };
    CheckCases(cases, sizeof(cases) / sizeof(cases[0]));
}

// In the first row one joker becomes a 4 and two become 5s, so the triples are 3 4 5 over the
// pairs 7 8 9 and the value is 1. Jokers may also supply a whole pair: with "K K A A BJ BJ" they
// are the Qs. "10 10 J J" with two jokers gives two more triples below Q K A instead, and the
// five-unit triples run is preferred, with value 8.
TEST(Recognition, TriplesWithPairsValueWithThreeWildJokers)
{
    // The jokers complete the triples; the value is the triples' first.
    const RecognizeCase cases[] = {
        {ALL, "3 3 3 4 4 5 SJ SJ BJ 7 7 8 8 9 9", PLAY_TRIPLES_WITH_PAIRS, 1, 0},
        {ALL, "6 6 6 7 7 8 SJ BJ BJ 10 10 J J Q Q", PLAY_TRIPLES_WITH_PAIRS, 4, 0},
        {ALL, "3 3 4 4 5 5 9 9 10 10 J SJ SJ BJ BJ", PLAY_TRIPLES_WITH_PAIRS, 1, 0},
        {ALL, "3 3 4 4 5 9 9 10 10 J SJ SJ BJ BJ K", 0, 0, 0},
        {ALL, "3 3 4 4 5 5 9 9 9 10 10 J SJ BJ BJ", PLAY_TRIPLES_WITH_PAIRS, 7, 0},
        // jokers that make a group's whole first value
        {BIG, "3 3 3 4 4 4 5 5 5 K K A A BJ BJ", PLAY_TRIPLES_WITH_PAIRS, 1, 0},
        {ALL, "3 3 3 4 4 4 5 5 5 K K SJ SJ BJ BJ", PLAY_TRIPLES_WITH_PAIRS, 1, 0},
        {BIG, "9 9 J J Q Q Q K K K A A A BJ BJ", PLAY_TRIPLES_WITH_PAIRS, 10, 0},
        {BIG, "10 10 J J Q Q Q K K K A A A BJ BJ", PLAY_TRIPLES_RUN, 8, 0},
        {BIG, "3 3 3 4 4 4 5 5 5 K K A A SJ BJ", 0, 0, 0},
        {PLAIN, "3 3 3 4 4 4 5 5 5 K K A A 2 2", 0, 0, 0},
    };
    CheckCases(cases, sizeof(cases) / sizeof(cases[0]));
}

TEST(Recognition, CardIdsOutsideTheDecksAreNotCounted)
{
    CTableRules rules;
    // Leaves 16 spare entries on each side of the tally, so that a write just outside it lands in
    // memory the test owns.
    int tally[TALLY_BUFFER_SIZE + 32];
    for (int& t : tally)
        t = 0;
    // The tally proper starts after the front margin; an index from -16 to -1 would hit the
    // entries checked below.
    int* sft = tally + 16;
    const int cards[] = {108, 5, -1, 200, 107, -108, 0x7fffffff};
    // Of the seven ids just 5 and 107 lie in 0..107, so the count is 2. They land at tally indexes
    // 6 and 58.
    EXPECT_EQ(rules.CountCardsBySuitFace(cards, 7, sft), 2);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(tally[i], 0) << "before the tally " << i;
    EXPECT_EQ(sft[6], 1);
    EXPECT_EQ(sft[58], 1);
    EXPECT_EQ(rules.SuitFaceIndex(108), -1);
    EXPECT_EQ(rules.SuitFaceIndex(-1), -1);
    EXPECT_EQ(rules.SuitFaceIndex(104), 57);
    PlayRecord rec = {};
    // The invalid id is dropped and not treated as an unknown card, so what remains is a single
    // and not a refused set.
    const int pair[] = {5, 108};
    EXPECT_EQ(rules.RecognizeCards(2, pair, &rec), static_cast<DWORD>(PLAY_SINGLE));
}

// Each set is recognised three times: as written, spread out in reverse order, and with the suits
// exchanged. The three records must be identical, also where the variant refuses the set.
TEST(Recognition, OrderFillerAndSuitCopyDoNotMatter)
{
    const char* const sets[] = {"3 3 3 4 4 4 5 5 5 7 7 8 8 9 9", "5 5 5 5 6 6 6 6 7 7 7 BJ",
                                "3 4 5 6 BJ", "3 3 4 5 5 SJ", "6 6 6 6 7 7 7 7 SJ SJ BJ BJ"};
    for (int variant : {PLAIN, BIG, ALL})
        for (const char* text : sets) {
            CTableRules rules;
            rules.SetRuleVariant(variant);
            std::vector<int> cards = cardtext::List(text, CARD_LIST_SIZE);
            PlayRecord a = {}, b = {}, c = {};
            rules.RecognizeCards(CARD_LIST_SIZE, cards.data(), &a);
            std::vector<int> reversed(CARD_LIST_SIZE, -1);
            // Counts the cards alone, so that the loops below leave the filler out.
            const int n = static_cast<int>(cardtext::Ids(text).size());
            // Card i goes to every second slot counted from the end, with -1 in between. The
            // lowest slot used is CARD_LIST_SIZE + 1 - 2n, so the list needs at least 2n - 1
            // slots: 29 for the 15-card set.
            for (int i = 0; i < n; ++i)
                reversed[CARD_LIST_SIZE - 1 - 2 * i] = cards[i];
            rules.RecognizeCards(CARD_LIST_SIZE, reversed.data(), &b);
            // The other copy of each card (ids differ by 13 within a suit pair).
            std::vector<int> other = cards;
            // Swaps the two suits inside each block of 26 ids and keeps the value: 5 becomes 18,
            // 18 becomes 5, and 30 becomes 43. The mapping is one to one, so no id appears twice.
            // Jokers, from 104 up, have no such partner and stay.
            for (int i = 0; i < n; ++i)
                if (other[i] < 104)
                    other[i] = (other[i] % 26 + 13) % 26 + other[i] / 26 * 26;
            rules.RecognizeCards(CARD_LIST_SIZE, other.data(), &c);
            // A byte comparison is sound because all three records were zeroed first; it covers
            // every field at once.
            EXPECT_EQ(0, std::memcmp(&a, &b, sizeof(a))) << text;
            EXPECT_EQ(0, std::memcmp(&a, &c, sizeof(a))) << text;
        }
}

// ---- comparison and bombs -------------------------------------------------------

namespace {

// Recognises both plays under one variant and compares them in the order given. Both must be valid
// plays, since ComparePlays works from their records.
int Compare(int variant, const std::string& first, const std::string& second)
{
    CTableRules rules;
    rules.SetRuleVariant(variant);
    std::vector<int> a = cardtext::List(first), b = cardtext::List(second);
    PlayRecord ra = {}, rb = {};
    rules.RecognizeCards(HAND_SIZE, a.data(), &ra);
    rules.RecognizeCards(HAND_SIZE, b.data(), &rb);
    EXPECT_NE(ra.nType, 0) << first;
    EXPECT_NE(rb.nType, 0) << second;
    return rules.ComparePlays(HAND_SIZE, a.data(), &ra, b.data(), &rb);
}

} // namespace

TEST(Comparison, TableOfCases)
{
    const std::string bomb6 = "3 3 3 3 3 3", bomb5A = "A A A A A A";
    // Results are seen from the first play: 1 it wins, 0 equal, -1 it loses, -2 the two cannot be
    // compared, as with a pair against a triple or straights of different length. In the wild
    // variants bombs go by level first: seven 5s and a linked bomb of 12 cards both have level 7,
    // and the seven win with fewer cards. Joker bombs are the exception: four jokers also have
    // level 7 and fewer cards, yet lose to seven 3s.
    struct Case {
        int variant;
        const char* first;
        const char* second;
        int result;
    } cases[] = {
        {PLAIN, "5 5", "4 4", 1},
        {PLAIN, "5 5", "5 5", 0},
        {PLAIN, "4 4", "5 5", -1},
        {PLAIN, "5 5", "4 4 4", -2},
        {PLAIN, "3 4 5 6 7", "3 4 5 6 7 8", -2},
        {PLAIN, "4 5 6 7 8", "3 4 5 6 7", 1},
        {PLAIN, "SJ", "2", 1},
        {PLAIN, "BJ", "SJ", 1},
        {PLAIN, "3 3 3 3 3 3", "A A A A A", 1},
        {PLAIN, "A A A A A", "3 3 3 3 3 3", -1},
        {PLAIN, "6 6 6 6", "5 5 5 5", 1},
        {PLAIN, "5 5 5 5", "5 5 5 5", 0},
        {PLAIN, "5 5 5 5 6 6 6 6 7 7 7 7", "A A A A A A A A", 1},
        {PLAIN, "A A A A A A A A", "5 5 5 5 6 6 6 6 7 7 7 7", -1},
        {PLAIN, "5 5 5 5 6 6 6 6 7 7 7 7", "3 3 3 3 3 4 4 4 4 4 5 5 5 5 5", -1},
        {PLAIN, "6 6 6 6 7 7 7 7 8 8 8 8", "5 5 5 5 6 6 6 6 7 7 7 7", 1},
        {PLAIN, "SJ SJ BJ BJ", "5 5 5 5 6 6 6 6 7 7 7 7", 1},
        {PLAIN, "5 5 5 5 6 6 6 6 7 7 7 7", "SJ SJ BJ BJ", -1},
        {PLAIN, "SJ SJ BJ BJ", "SJ SJ BJ BJ", 1},
        {PLAIN, "3 3 3 3", "2", 1},
        {PLAIN, "2", "3 3 3 3", -1},
        {PLAIN, "3 3 3 4 4 4 5 5 5 7 7 8 8 9 9", "3 3 3 4 4 4 5 5 5 6 6 7 7 8 8", 0},
        {PLAIN, "4 4 4 5 5 5 6 6 6 8 8 9 9 10 10", "3 3 3 4 4 4 5 5 5 7 7 8 8 9 9", 1},
        // wild variants: bomb levels
        {ALL, "5 5 5 5 5 5 5 5", "3 3 3 3 4 4 4 4 5 5 5 5", 1},
        {ALL, "5 5 5 5 5 5 5", "3 3 3 3 4 4 4 4 5 5 5 5", 1},
        {ALL, "3 3 3 3 4 4 4 4 5 5 5 5", "5 5 5 5 5 5 5", -1},
        {BIG, "SJ SJ BJ", "3 3 3 3 3 3", -1},
        {BIG, "3 3 3 3 3 3", "SJ SJ BJ", 1},
        {ALL, "SJ SJ BJ BJ", "3 3 3 3 3 3 3", -1},
        {ALL, "3 3 3 3 3 3 3", "SJ SJ BJ BJ", 1},
        {ALL, "SJ SJ BJ BJ", "3 3 3 3 3 3", 1},
        {ALL, "SJ SJ BJ", "3 3 3 3 3", 1},
        {ALL, "6 6 6 6 6", "5 5 5 5 5", 1},
        {ALL, "5 5 5 5 5", "5 5 5 5 SJ", 0},
        {ALL, "2", "3 3 3 3", -1},
        {ALL, "3 3 3 3", "2", 1},
        {BIG, "5 BJ", "4 4", 1},
        {BIG, "5 5", "4 4 4", -2},
        {ALL, "3 4 5 6 7 8", "3 4 5 6 7", -2},
        // equal levels (8): fewer cards win
        {BIG, "3 3 3 3 4 4 4 4 5 5 5 5 6 6 6 6", "7 7 7 7 7 7 7 7", -1},
        {BIG, "7 7 7 7 7 7 7 7", "3 3 3 3 4 4 4 4 5 5 5 5 6 6 6 6", 1},
        {BIG, "3 3 3 3 3 4 4 4 4 4 5 5 5 5 5", "3 3 3 3 4 4 4 4 5 5 5 5 6 6 6 6", 1},
        {BIG, "6 6 6 6 7 7 7 7 8 8 8 8", "5 5 5 5 6 6 6 6 7 7 7 7", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Compare(c.variant, c.first, c.second), c.result)
            << VariantName(c.variant) << ": " << c.first << " vs " << c.second;
}

TEST(Comparison, TwoJokerBombsInTheWildVariants)
{
    // Both orders give -1: four jokers cannot lie on the table and in a hand
    // within one deal.
    EXPECT_EQ(Compare(ALL, "SJ SJ BJ BJ", "SJ SJ BJ BJ"), -1);
    EXPECT_EQ(Compare(BIG, "SJ SJ BJ", "SJ BJ BJ"), -1);
    EXPECT_EQ(Compare(BIG, "SJ BJ BJ", "SJ SJ BJ"), -1);
}

TEST(Comparison, CardsAndHighestCard)
{
    CTableRules rules;
    // Ids 0 and 13 are the same value in two suits, and suits do not count. Id 12 is a 2 and beats
    // 11, an A; the jokers rank by their own order.
    EXPECT_EQ(rules.CompareCards(0, 13), 0);
    EXPECT_EQ(rules.CompareCards(12, 11), 1);
    EXPECT_EQ(rules.CompareCards(104, 105), -1);
    // Both cards are equally high, and the one met first is returned; the -1 entries are skipped.
    const int same[] = {-1, 13, 0, -1};
    EXPECT_EQ(rules.GetHighestCard(same, 4), 13);
    const int mixed[] = {3, 104, 12, 105, 25};
    EXPECT_EQ(rules.GetHighestCard(mixed, 5), 105);
    const int none[] = {-1, -1};
    EXPECT_EQ(rules.GetHighestCard(none, 2), -1);
    // With no card to compare against the answer is false, even for a big joker.
    EXPECT_FALSE(rules.IsCardAtLeastHighest(105, none, 2));
    // An equal card is enough: 105 is itself the highest in the set.
    EXPECT_TRUE(rules.IsCardAtLeastHighest(105, mixed, 5));
    EXPECT_FALSE(rules.IsCardAtLeastHighest(12, mixed, 5));
}

// The level of a plain bomb is its card count. For most linked bombs here it is units plus cards
// per unit: 12 cards as 3 x 4 give 7, 16 as 4 x 4 give 8, 30 as 5 x 6 give 11. The counts 14, 21
// and 28 are expected to give 8. Other types have level 0.
TEST(Bombs, LevelTable)
{
    struct Case {
        DWORD type;
        int count;
        int level;
    } cases[] = {
        {PLAY_JOKER_BOMB, 4, 7}, {PLAY_JOKER_BOMB, 3, 6}, {PLAY_BOMB, 4, 4},
        {PLAY_BOMB, 5, 5},       {PLAY_BOMB, 8, 8},       {PLAY_BOMB, 12, 12},
        {PLAY_BOMB_RUN, 12, 7},  {PLAY_BOMB_RUN, 15, 8},  {PLAY_BOMB_RUN, 16, 8},
        {PLAY_BOMB_RUN, 18, 9},  {PLAY_BOMB_RUN, 20, 9},  {PLAY_BOMB_RUN, 21, 8},
        {PLAY_BOMB_RUN, 24, 10}, {PLAY_BOMB_RUN, 25, 10}, {PLAY_BOMB_RUN, 28, 8},
        {PLAY_BOMB_RUN, 30, 11}, {PLAY_BOMB_RUN, 14, 8},  {PLAY_PAIR, 2, 0},
        {PLAY_STRAIGHT, 12, 0},  {0, 4, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTableRules::GetBombLevel(c.type, c.count), c.level) << c.type << "/" << c.count;
    // One bomb bit is enough, whatever other flags are set beside it.
    EXPECT_TRUE(CTableRules::IsBombType(PLAY_BOMB | PLAY_PAIR));
    EXPECT_TRUE(CTableRules::IsBombType(PLAY_BOMB_RUN));
    EXPECT_TRUE(CTableRules::IsBombType(PLAY_JOKER_BOMB));
    EXPECT_FALSE(CTableRules::IsBombType(PLAY_TRIPLES_WITH_PAIRS | PLAY_STRAIGHT));
}

// From level 5 up a bomb sets the multiplier of the thrower and the chair opposite to 2 to the
// power of level - 4. From level 6 the thrower also takes 2 x (level - 5) units from each other
// chair, the partner included. Six cards thus give a multiplier of 4 and 6 units, paid as three
// times 2; a linked bomb of 16 cards, level 8, gives 16 and 18 units.
TEST(Bombs, AddBombBonus)
{
    struct Case {
        DWORD type;
        int count;
        int chair;
        bool earned;
        int multipliers[4];
        int units[4];
    } cases[] = {
        {PLAY_BOMB, 4, 0, false, {1, 1, 1, 1}, {0, 0, 0, 0}},
        {PLAY_BOMB, 5, 1, true, {1, 2, 1, 2}, {0, 0, 0, 0}},
        {PLAY_BOMB, 6, 2, true, {4, 1, 4, 1}, {-2, -2, 6, -2}},
        {PLAY_JOKER_BOMB, 4, 3, true, {1, 8, 1, 8}, {-4, -4, -4, 12}},
        {PLAY_BOMB_RUN, 16, 0, true, {16, 1, 16, 1}, {18, -6, -6, -6}},
        {PLAY_PAIR, 2, 0, false, {1, 1, 1, 1}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        CTableRules rules;
        // Fresh arrays for every case, because AddBombBonus updates what it is given and the units
        // would add up across cases.
        int multipliers[4] = {1, 1, 1, 1}, units[4] = {0, 0, 0, 0};
        EXPECT_EQ(!!rules.AddBombBonus(c.type, c.count, c.chair, multipliers, units), c.earned);
        int sum = 0;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(multipliers[i], c.multipliers[i]) << c.type << "/" << c.count << " " << i;
            EXPECT_EQ(units[i], c.units[i]) << c.type << "/" << c.count << " " << i;
            sum += units[i];
        }
        EXPECT_EQ(sum, 0) << "bonus units sum to zero";
    }
    // A weaker bomb does not lower a multiplier.
    CTableRules rules;
    // Five cards would set a multiplier of 2. The higher 8 is kept, neither replaced nor doubled,
    // yet the call still reports a bonus as earned.
    int multipliers[4] = {8, 1, 8, 1}, units[4] = {};
    EXPECT_TRUE(rules.AddBombBonus(PLAY_BOMB, 5, 0, multipliers, units));
    EXPECT_EQ(multipliers[0], 8);
}

// In the plain variant the multiplier depends on how many bombs of each kind a chair has thrown,
// not on a single bomb. One bomb of five cards gives nothing and two give 2; bombs of four need
// four throws for 2; one of six gives 2 and two give 4. Chair 3 shares the result as the partner
// of chair 1, while chairs 0 and 2 stay at 1.
TEST(Bombs, CountersAndMultipliersOfThePlainVariant)
{
    struct Case {
        std::vector<std::string> plays;  // by chair 1
        int multiplier;                  // chairs 1 and 3 after the plays
        bool changed;
    } cases[] = {
        {{"SJ SJ BJ BJ", "3 3 3 3 3 3"}, 4, true},
        {{"3 3 3 3 3 3"}, 2, true},
        {{"3 3 3 3 3", "4 4 4 4 4"}, 2, true},
        {{"3 3 3 3 3"}, 1, false},
        {{"3 3 3 3", "4 4 4 4", "5 5 5 5"}, 1, false},
        {{"3 3 3 3", "4 4 4 4", "5 5 5 5", "6 6 6 6"}, 2, true},
        {{"3 3 3 3 3 3", "4 4 4 4 4 4"}, 4, true},
        {{"3 3 3 3 3 3 3"}, 4, true},
        {{"3 3 3 3 3 3 3 3 3"}, 4, true},
        {{"5 5 5 5 6 6 6 6 7 7 7 7"}, 4, true},
        {{"5 5 5", "6 6"}, 1, false},
    };
    for (const auto& c : cases) {
        // A new object for each case, since the bomb counters collect over all throws recorded on
        // it.
        ExposedRules rules;
        std::vector<int> cards;
        for (const std::string& play : c.plays) {
            cards = cardtext::List(play, CARD_LIST_SIZE);
            PlayRecord rec = {};
            const DWORD type = rules.RecognizeCards(CARD_LIST_SIZE, cards.data(), &rec);
            // Every play is recorded, including the triple and the pair of the last case, which
            // must leave the multiplier alone.
            rules.RecordLastPlay(1, cards.data(), type);
        }
        int multipliers[4] = {1, 1, 1, 1};
        // The return value tells whether a multiplier was changed, so it is false for plays that
        // earn nothing.
        EXPECT_EQ(!!rules.UpdateBombMultipliers(multipliers), c.changed) << c.plays[0];
        EXPECT_EQ(multipliers[1], c.multiplier) << c.plays[0];
        EXPECT_EQ(multipliers[3], c.multiplier) << c.plays[0];
        EXPECT_EQ(multipliers[0], 1);
        EXPECT_EQ(multipliers[2], 1);
    }
}

TEST(Bombs, ApplyBombBonusByVariant)
{
    // The same six 3s go through both variants. With wild jokers they are a level 6 bomb:
    // multiplier 4 and units 6, -2, -2, -2. In the plain variant they give a multiplier of 2 and
    // no units.
    const std::vector<int> cards = cardtext::List("3 3 3 3 3 3", CARD_LIST_SIZE);
    {
        ExposedRules rules;
        rules.SetRuleVariant(ALL);
        // Recorded before the bonus is applied, the order a server table uses too; the throw must
        // already be in the bomb counters, which the plain multiplier is based on.
        rules.RecordLastPlay(0, cards.data(), PLAY_BOMB);
        rules.ApplyBombBonus(0, cards.data(), PLAY_BOMB);
        EXPECT_EQ(rules.m_nMultiplier[0], 4);
        EXPECT_EQ(rules.m_nMultiplier[2], 4);
        EXPECT_EQ(rules.m_nBonusUnits[0], 6);
        EXPECT_EQ(rules.m_nBonusUnits[1], -2);
        EXPECT_EQ(rules.BombCounters(0)[BOMB_COUNT_6], 1);
    }
    {
        ExposedRules rules;
        rules.RecordLastPlay(0, cards.data(), PLAY_BOMB);
        rules.ApplyBombBonus(0, cards.data(), PLAY_BOMB);
        EXPECT_EQ(rules.m_nMultiplier[0], 2);
        EXPECT_EQ(rules.m_nBonusUnits[0], 0);
    }
}

TEST(Recognition, SetsWithoutJokersAgreeInEveryVariant)
{
    // Random sets of plain cards, mostly near plays: the wild variants differ
    // only where jokers are held.
    unsigned seed = 12345;
    // A small linear congruential generator with a fixed seed, so each run tests the same sets and
    // a reported round can be repeated. The unsigned arithmetic wraps by definition, and the
    // result lies in 0..32767.
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    CTableRules plain, big, all;
    big.SetRuleVariant(BIG);
    all.SetRuleVariant(ALL);
    for (int round = 0; round < 3000; ++round) {
        std::vector<int> cards(CARD_LIST_SIZE, -1);
        // Marks the ids already dealt, so that repeated copies of a value come from different
        // suits and decks.
        std::vector<char> used(CARD_COUNT, 0);
        // The first value is 1..10, with 1 to 8 units of 1 to 5 cards each. That makes up to 40
        // cards, and with the stray one below the list needs 41 slots.
        const int start = 1 + next() % 10, units = 1 + next() % 8, each = 1 + next() % 5;
        int n = 0;
        // Stops at value 13, the 2, so some sets reach past the A and cannot be runs. Each value
        // has eight ids, v - 1 and every thirteenth one after it, so five copies can be found.
        for (int v = start; v < start + units && v <= 13; ++v)
            for (int k = 0; k < each; ++k)
                for (int id = v - 1; id < 104; id += 13)
                    if (!used[id]) {
                        used[id] = 1;
                        cards[n++] = id;
                        break;
                    }
        // Punching a hole or adding a stray card turns many valid plays into near misses, so
        // refusals are compared as well as plays.
        if (next() % 2 && n > 0)
            cards[next() % n] = -1;
        // Drawn below 104, which keeps jokers out; a joker would rightly make the variants differ.
        if (next() % 2)
            cards[n++] = static_cast<int>(next() % 104);
        PlayRecord a = {}, b = {}, c = {};
        plain.RecognizeCards(CARD_LIST_SIZE, cards.data(), &a);
        big.RecognizeCards(CARD_LIST_SIZE, cards.data(), &b);
        all.RecognizeCards(CARD_LIST_SIZE, cards.data(), &c);
        // Stops at the first difference, where the round number identifies the set.
        ASSERT_EQ(0, std::memcmp(&a, &b, sizeof(a))) << round;
        ASSERT_EQ(0, std::memcmp(&a, &c, sizeof(a))) << round;
    }
}

// Calls the run detectors directly with a minimum of two units. "3 3 4 4" passes here although
// RecognizeCards refuses it as a play. The other limits still hold: "A A 2 2" does not link, and
// "3 3 3 4 4" is neither run because its units differ in size.
TEST(Recognition, PartialRunsOfTheCardArea)
{
    CTableRules rules;
    struct Case {
        const char* cards;
        bool pairs, triples;
    } cases[] = {
        {"3 3 4 4", true, false},     {"3 3 5 5", false, false},
        {"K K A A", true, false},     {"A A 2 2", false, false},
        {"3 3 3 4 4 4", false, true}, {"3 3 3 4 4", false, false},
    };
    for (const auto& c : cases) {
        std::vector<int> ids = cardtext::List(c.cards);
        // Zeroed for each case, so no counts from the previous set can add to this one.
        int sft[TALLY_BUFFER_SIZE] = {};
        rules.CountCardsBySuitFace(ids.data(), HAND_SIZE, sft);
        PlayRecord rec = {};
        EXPECT_EQ(rules.DetectPairsRun(sft, &rec, 2) != 0, c.pairs) << c.cards;
        EXPECT_EQ(rules.DetectTriplesRun(sft, &rec, 2) != 0, c.triples) << c.cards;
    }
}
