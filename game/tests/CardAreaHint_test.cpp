// The card area's advice: the hint search's situation, the cannot-beat
// test, the lead choice, bomb breaking, the hint cycle over random hands
// and trusteeship's choice.
#include "TableFixture.h"

#include "CardArray.h"
#include "PlayHint.h"
#include "RoomRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace {

// Sets up one card area whose own seat is 3, the seat all the hint tests deal to and read the
// selection from. A test sets seat and room options through ctx.app, deals hands, puts a play on
// the table with Beat and then asks the area for advice. ctx is declared before area, so it is
// built first and destroyed last.
class CardAreaHintTest : public ::testing::Test {
protected:
    CardAreaHintTest()
    {
        area.ResetHands();
        area.ResetPlayedLayout();
        area.SetSeatTeams();
    }
    // The ids are passed without padding, so the count alone tells where the list ends. An empty
    // hand passes 0 together with a pointer that must not be read.
    void Deal(int nSeat, std::vector<int> ids)
    {
        area.SetHandCards(nSeat, static_cast<int>(ids.size()), ids.data());
    }
    void Beat(int nSeat, DWORD dwType, std::vector<int> ids)
    {
        area.SetPlayToBeat(nSeat, dwType, ids.data(), static_cast<int>(ids.size()));
    }
    // Reads 27 entries whatever the caller's count, drops the negative ones and sorts the rest, so
    // that two selections compare equal whatever order their places have. {7, -1, 3, -1, ...}
    // becomes {3, 7}.
    static std::vector<int> Ids(const int* pList)
    {
        std::vector<int> v;
        for (int i = 0; i < 27; ++i)
            if (pList[i] >= 0)
                v.push_back(pList[i]);
        std::sort(v.begin(), v.end());
        return v;
    }
    static std::vector<int> Sorted(std::vector<int> v)
    {
        std::sort(v.begin(), v.end());
        return v;
    }
    std::vector<int> Selected() const
    {
        int out[27];
        area.GetSelectedCards(3, out);
        return Ids(out);
    }
    TableContext ctx;
    CCardArea area;
};

// Takes the four suits and leaves Card's third argument at its default, so the four ids differ and
// none of them is the twin of another.
std::vector<int> Four(int nFace)
{
    return {Card(nFace, 0), Card(nFace, 1), Card(nFace, 2), Card(nFace, 3)};
}

} // namespace

TEST_F(CardAreaHintTest, TablePlayRecordHasTheThrowBodysLayout)
{
    // The -1 in the middle is deliberate: three entries go in, but the record must hold the count
    // 2 and the two cards side by side at 21 and 22, with -1 from 23 to the end at 84.
    Beat(2, PLAY_PAIR, {Card(F9, 0), -1, Card(F9, 1)});
    int table[85];
    area.GetTablePlay(table);
    EXPECT_EQ(CDrawElement::SeatToChair(2), table[1]);
    EXPECT_EQ(PLAY_PAIR, static_cast<DWORD>(table[14]));
    EXPECT_EQ(2, table[20]);
    EXPECT_EQ(Card(F9, 0), table[21]);
    EXPECT_EQ(Card(F9, 1), table[22]);
    for (int i = 23; i < 85; ++i)
        ASSERT_EQ(-1, table[i]) << i;
    for (int i : {0, 2, 3, 4, 5, 13, 15, 19})
        EXPECT_EQ(0, table[i]) << i;
}

// For each own chair: the cards left of the play's seat, the next holder
// in playing order (seats 2, 1, 0) and the holders left.
TEST_F(CardAreaHintTest, SituationForEachOwnChair)
{
    struct Row {
        std::vector<int> counts; // cards of seats 0..3
        int bNextIsPartner, nHolders;
    } rows[] = {
        {{5, 6, 7, 8}, 0, 4}, // seat 2 holds: an opponent is next
        {{5, 6, 0, 8}, 1, 3}, // seat 2 is out: the partner is next
        {{5, 0, 0, 8}, 0, 2}, // only seat 0 is left before the own turn
        {{0, 0, 0, 8}, 0, 1},
    };
    // The situation's hand comes from this list, while the counts come from the hands dealt to the
    // area. That is why seat 3 can hold eight cards in the rows although the list has two.
    const std::vector<int> hand = {Card(F3, 0), Card(F5, 1)};
    for (int own = 0; own < 4; ++own) {
        ctx.app.Seat(own, false, 0x20);
        for (const Row& r : rows) {
            for (int s = 0; s < 4; ++s)
                Deal(s, std::vector<int>(r.counts[s], 0));
            Deal(3, std::vector<int>(r.counts[3], 1));
            // Chairs and seats differ by a turn of the table: seat = (chair - own + 3) % 4. With
            // own chair 2 the beating chair is 3, and (3 - 2 + 3) % 4 gives seat 0, so
            // nBeaterCardsLeft must be r.counts[0] for every own chair.
            const int nBeatChair = (own + 1) % 4; // seat 0
            int table[85];
            CCardArea::MakeTablePlay(nBeatChair, PLAY_SINGLE, List27({Card(F4, 0)}).data(), table);
            HintSituation s;
            area.BuildHintSituation(List27(hand).data(), table, s);
            EXPECT_EQ(0, s.nPresetAnswer);
            EXPECT_EQ(Card(F4, 0), s.nToBeat[0]);
            EXPECT_EQ(-1, s.nToBeat[1]);
            EXPECT_EQ(Card(F5, 1), s.nHand[1]);
            EXPECT_EQ(0, s.bLeading);
            EXPECT_EQ(0x20, s.dwRoomOptions);
            EXPECT_EQ(r.counts[0], s.nBeaterCardsLeft) << "own " << own;
            EXPECT_EQ(r.bNextIsPartner, s.bNextIsPartner) << "own " << own << " seat 2 " << r.counts[2];
            EXPECT_EQ(r.nHolders, s.nHoldersLeft);
            EXPECT_EQ(0, s.nUnread1 | s.nUnread2 | s.nLeadStyle);
        }
        // Leading: nothing to beat, no beater's count.
        int table[85];
        // A record from the own chair with type 0 and no card list stands for a lead. The last row
        // left eight cards at the own seat, so the 0 expected below shows that the count is not
        // simply read from the chair in the record.
        CCardArea::MakeTablePlay(own, 0, nullptr, table);
        HintSituation s;
        area.BuildHintSituation(List27(hand).data(), table, s);
        EXPECT_EQ(1, s.bLeading);
        EXPECT_EQ(0, s.nBeaterCardsLeft);
    }
}

TEST_F(CardAreaHintTest, CheckCannotBeatOverVariantPlayAndHandSize)
{
    const std::vector<int> jokers = {104, 105, 106, 107};
    // The expected answers are 0 when something beats the play, 1 when the search ran and found
    // nothing, and 2 when the answer is known without a search. Hand size decides many of the 2s:
    // three cards against a bomb of four give 2 in a plain room, but 1 in a wild room, where two
    // cards against four still give 2.
    struct Row {
        int nOptions;
        DWORD dwType;
        std::vector<int> beat, hand;
        int nExpected;
        const char* what;
    } rows[] = {
        {0, PLAY_JOKER_BOMB, jokers, Four(F2), 2, "a joker bomb without wild cards: never"},
        {0x40, PLAY_JOKER_BOMB, {104, 105, 106, 107}, {Card(F3, 0), Card(F4, 0)}, 2,
         "two cards against four, wild room"},
        {0x40, PLAY_JOKER_BOMB, {104, 105, 106, 107}, {Card(F3, 0), Card(F4, 0), Card(F5, 0)}, 1,
         "three cards in a wild room are searched"},
        {0, PLAY_PAIR, {Card(F5, 0), Card(F5, 1)}, {Card(F2, 0)}, 2, "one card against a pair"},
        {0, PLAY_BOMB, Four(F9), {Card(FK, 0), Card(FK, 1), Card(FK, 2)}, 2, "three against four"},
        {0x20, PLAY_BOMB, Four(F9), {Card(FK, 0), Card(FK, 1), 105}, 1,
         "three with a wild joker: searched, no bomb"},
        {0x20, PLAY_BOMB, Four(F9), {Card(F10, 0), Card(F10, 1), Card(F10, 2), 105}, 0,
         "three 10s and a wild joker"},
        {0, PLAY_BOMB, Four(F9), {Card(F3, 0), Card(F3, 1), Card(F3, 2), Card(F3, 3)}, 1,
         "four 3s are below four 9s"},
        {0, PLAY_SINGLE, {Card(F10, 0)}, {Card(F3, 0), Card(F4, 0), Card(FJ, 0)}, 0, "the J"},
        {0, PLAY_SINGLE, {Card(F10, 0)}, {Card(F3, 0), Card(F4, 0), Card(F5, 0)}, 1, "all below"},
        {0, PLAY_PAIR, {Card(FK, 0), Card(FK, 1)},
         {Card(FA, 0), Card(F3, 0), Card(F3, 1), Card(F5, 0), Card(F7, 0)}, 1, "no pair above K"},
    };
    for (const Row& r : rows) {
        ctx.app.Seat(3, false, r.nOptions);
        Deal(3, r.hand);
        Beat(0, r.dwType, r.beat);
        EXPECT_EQ(r.nExpected, area.CheckCannotBeat()) << r.what;
    }
}

TEST_F(CardAreaHintTest, LeadChoice)
{
    // The lead is the lowest value held one to three times, with all its cards. In 3333 77 the 3s
    // are held four times and so passed over for the pair of 7s. If nothing but fours is held, as
    // in 5555 3333, the lowest four goes. An empty hand gives 0 cards.
    struct Row {
        std::vector<int> hand, lead;
    } rows[] = {
        {{Card(F3, 0), Card(F5, 0), Card(F5, 1), Card(F9, 0)}, {Card(F3, 0)}},
        {{Card(F3, 0), Card(F3, 1), Card(F3, 2), Card(F3, 3), Card(F7, 0), Card(F7, 1)},
         {Card(F7, 0), Card(F7, 1)}},
        {{Card(F5, 0), Card(F5, 1), Card(F5, 2), Card(F5, 3), Card(F3, 0), Card(F3, 1), Card(F3, 2),
          Card(F3, 3)},
         Four(F3)},
        {{105, 104, Card(F2, 0), Card(F2, 1), Card(F2, 2), Card(F2, 3)}, {104}},
        {{105, 104, 106}, {104, 106}},
        {{}, {}},
    };
    for (const Row& r : rows) {
        int out[27];
        const int n = CCardArea::ChooseLeadCards(List27(r.hand).data(), out);
        EXPECT_EQ(Sorted(r.lead), Ids(out));
        EXPECT_EQ(static_cast<int>(r.lead.size()), n);
    }
}

TEST_F(CardAreaHintTest, BreakingBombs)
{
    // This hand is 5555 6 7 8 9 A A with one bomb, and twoBombs is 5555 6666 7 8 9. The same
    // straight from 5 to 9 takes one card out of one bomb in the first hand, which is accepted,
    // and one out of both bombs in the second, which counts as breaking.
    std::vector<int> hand = Four(F5);
    for (int f : {F6, F7, F8, F9})
        hand.push_back(Card(f, 0));
    hand.push_back(Card(FA, 0));
    hand.push_back(Card(FA, 1));
    std::vector<int> twoBombs = Four(F5);
    for (int c : Four(F6))
        twoBombs.push_back(c);
    for (int f : {F7, F8, F9})
        twoBombs.push_back(Card(f, 1));
    struct Row {
        // A reference, so the rows share the two hands built above, which have to be complete
        // before the table is initialised.
        const std::vector<int>& hand;
        std::vector<int> cand;
        BOOL bBreaks;
        const char* what;
    } rows[] = {
        {hand, {Card(F5, 0)}, TRUE, "a single from the four 5s"},
        {hand, {Card(F5, 0), Card(F5, 1)}, TRUE, "a pair from the four 5s"},
        {hand, {Card(F6, 0)}, FALSE, "a lone 6"},
        {hand, {Card(FA, 0), Card(FA, 1)}, FALSE, "the pair of aces"},
        {hand, {Card(F5, 0), Card(F6, 0), Card(F7, 0), Card(F8, 0), Card(F9, 0)}, FALSE,
         "a straight may take one"},
        {twoBombs, {Card(F5, 0), Card(F6, 0), Card(F7, 1), Card(F8, 1), Card(F9, 1)}, TRUE,
         "a straight through two bombs"},
        {hand, Four(F5), FALSE, "a bomb never breaks"},
        {hand, {Card(F5, 0), Card(FA, 0)}, FALSE, "no play"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.bBreaks, CCardArea::BreaksBombs(List27(r.hand).data(), List27(r.cand).data())) << r.what;
}

TEST_F(CardAreaHintTest, CycleSkipsASingleSplitFromABomb)
{
    // Against a single 3: the lone 5, then not an ace of the four but the
    // four aces as a bomb, then back to the 5.
    std::vector<int> hand = Four(FA);
    hand.push_back(Card(F5, 0));
    Deal(3, hand);
    Beat(0, PLAY_SINGLE, {Card(F3, 0)});
    int out[27];
    ASSERT_EQ(1, area.CycleHint(FALSE, out));
    EXPECT_EQ((std::vector<int>{Card(F5, 0)}), Ids(out));
    // The suggestion is selected before the next call because CycleHint takes no current
    // suggestion as an argument. FALSE starts a new cycle and TRUE goes on in the present one.
    area.SelectCards(3, out);
    ASSERT_EQ(4, area.CycleHint(TRUE, out));
    EXPECT_EQ(Sorted(Four(FA)), Ids(out));
    area.SelectCards(3, out);
    ASSERT_EQ(1, area.CycleHint(TRUE, out));
    EXPECT_EQ((std::vector<int>{Card(F5, 0)}), Ids(out)) << "wrapped";
}

// Random hands against random plays of another hand, every variant: each
// suggestion beats the table and the one before, none splits a bomb, the
// cycle comes back to its first suggestion, and an empty cycle means the
// forced search finds nothing either.
TEST_F(CardAreaHintTest, CycleByPropertiesOverRandomHands)
{
    // The seed is constant, so a failure can be repeated with the same library. std::shuffle may
    // use the generator differently in another standard library, so the hands there can differ,
    // and the checks state properties and rough minimums instead of exact plays.
    std::mt19937 gen(20240607);
    int nCycles = 0, nSkips = 0, nLongest = 0;
    for (int nOptions : {0, 0x20, 0x40}) {
        ctx.app.Seat(3, false, nOptions);
        for (int round = 0; round < 150; ++round) {
            std::vector<int> deck(108);
            for (int i = 0; i < 108; ++i)
                deck[i] = i;
            std::shuffle(deck.begin(), deck.end(), gen);
            // Gives 8 to 27 cards from the front of the deck. The other hand takes entries 27 to
            // 53, so the two never share a card even at the largest size.
            const int nCards = 8 + static_cast<int>(gen() % 20);
            const std::vector<int> hand(deck.begin(), deck.begin() + nCards);
            // The play to beat: another hand's lead or a hint against its lead.
            std::vector<int> other = List27(std::vector<int>(deck.begin() + 27, deck.begin() + 54));
            int lead[27];
            HintSituation s = {};
            std::copy(other.begin(), other.end(), s.nHand);
            // The zeroed situation would name card id 0 in all 27 entries, so they are set to -1
            // for a lead with nothing to beat.
            std::fill(s.nToBeat, s.nToBeat + 27, -1);
            s.bLeading = 1;
            s.dwRoomOptions = nOptions;
            CPlayHint hint;
            hint.LoadSituation(s);
            if (hint.SearchPlay(lead) == 0)
                continue;
            CRoomRules rules;
            PlayRecord rec;
            const DWORD type = rules.RecognizeCards(27, lead, &rec);
            if (type == 0)
                continue; // a two-unit lead is no play
            Deal(3, hand);
            Beat(0, type, std::vector<int>(lead, lead + 27));
            const std::vector<int> beat(lead, lead + 27);

            int first[27], cur[27];
            const int n = area.CycleHint(FALSE, first);
            if (n == 0) {
                int forced[27];
                int table[85];
                area.GetTablePlay(table);
                // An empty cycle could also mean that every candidate was skipped. The direct
                // search over the same hand and table must return 0 too, which shows that there
                // was no beating play to skip.
                EXPECT_EQ(0, area.SearchHint(1, List27(hand).data(), table, forced));
                continue;
            }
            ++nCycles;
            std::copy(first, first + 27, cur);
            std::set<std::vector<int>> seen;
            for (int step = 0;; ++step) {
                ASSERT_LT(step, 60) << "the cycle does not come back";
                PlayRecord a, b;
                ASSERT_NE(0u, rules.RecognizeCards(27, cur, &a));
                ASSERT_EQ(COMPARE_HIGHER, rules.ComparePlays(27, cur, &a, beat.data(), &rec))
                    << "beats the table";
                ASSERT_FALSE(CCardArea::BreaksBombs(List27(hand).data(), cur));
                for (int i = 0; i < 27; ++i) {
                    if (cur[i] >= 0) {
                        ASSERT_NE(hand.end(), std::find(hand.begin(), hand.end(), cur[i]));
                    }
                }
                // Keeps every suggestion since the first, so a cycle that falls into a smaller
                // loop without reaching its first suggestion fails here at once instead of running
                // to the limit of 60 steps.
                ASSERT_TRUE(seen.insert(Ids(cur)).second) << "a suggestion came twice before the wrap";
                area.SelectCards(3, cur);
                int next[27];
                ASSERT_GT(area.CycleHint(TRUE, next), 0);
                // The wrap is tested before the rising order below, since the first suggestion
                // does not beat the last one and would fail that check.
                if (Ids(next) == Ids(first)) {
                    nLongest = std::max(nLongest, step + 1);
                    break;
                }
                ASSERT_NE(0u, rules.RecognizeCards(27, next, &b));
                ASSERT_EQ(COMPARE_HIGHER, rules.ComparePlays(27, next, &b, cur, &a))
                    << "each suggestion beats the one before";
                // Skipped breakers lie between: the plain search after cur.
                int table[85], plain[27];
                // Repeats the search with the current suggestion as the play on the table, without
                // the bomb test. When its answer differs from the cycle's next suggestion, the
                // cycle has passed over at least one candidate.
                CCardArea::MakeTablePlay(0, 0, cur, table);
                area.SearchHint(1, List27(hand).data(), table, plain);
                if (Ids(plain) != Ids(next))
                    ++nSkips;
                std::copy(next, next + 27, cur);
            }
        }
    }
    // These minimums keep the test from passing without having tested anything, since rounds
    // without a lead or without a cycle are left early. At most 3 x 150 = 450 cycles are possible,
    // and nLongest above 2 means a cycle of at least three suggestions.
    EXPECT_GT(nCycles, 200);
    EXPECT_GT(nSkips, 0) << "some bomb-breakers were met and skipped";
    EXPECT_GT(nLongest, 2);
}

TEST_F(CardAreaHintTest, NextHintSelectsOrGivesUp)
{
    // Leading with a playable whole hand: the whole hand.
    Deal(3, {Card(F7, 0), Card(F7, 1)});
    // Takes the play off the table, which makes both this hand and the next one a lead. 7 7 is one
    // play and goes whole, while 3 5 5 is none and falls back to the lowest value, the 3.
    area.ClearTablePlay(TRUE);
    EXPECT_TRUE(area.NextHint(FALSE));
    EXPECT_EQ(Sorted({Card(F7, 0), Card(F7, 1)}), Selected());
    // Leading otherwise: the lead choice.
    Deal(3, {Card(F3, 0), Card(F5, 0), Card(F5, 1)});
    EXPECT_TRUE(area.NextHint(FALSE));
    EXPECT_EQ((std::vector<int>{Card(F3, 0)}), Selected());
    // Nothing beats the table: nothing is selected.
    Deal(3, {Card(F3, 0), Card(F5, 0)});
    Beat(0, PLAY_SINGLE, {Card(F2, 0)});
    EXPECT_FALSE(area.NextHint(FALSE));
    EXPECT_TRUE(Selected().empty());
    Deal(3, {});
    EXPECT_FALSE(area.NextHint(FALSE));
}

TEST_F(CardAreaHintTest, AutoPlayDecisions)
{
    const std::vector<int> pairKs = {Card(FK, 0), Card(FK, 1)};
    // The rows fix an order of decisions: first a whole hand that is a legal play, then passing on
    // the partner at seat 1, then the search. Over the partner's pair of Ks, 2 2 is thrown because
    // it empties the hand, but A A 3 passes although the aces would beat it.
    struct Row {
        BOOL bLeading;
        int nBeatSeat;
        DWORD dwType;
        std::vector<int> beat, hand;
        BOOL bThrow;
        std::vector<int> play;
        const char* what;
    } rows[] = {
        {TRUE, -1, 0, {}, Four(F5), TRUE, Four(F5), "a hand that is one play goes whole"},
        {TRUE, -1, 0, {}, {Card(F3, 0), Card(F5, 0), Card(F5, 1), Card(F9, 0)}, TRUE, {Card(F3, 0)},
         "a lead: the lowest value held one to three times"},
        {FALSE, 1, PLAY_PAIR, pairKs, {Card(FA, 0), Card(FA, 1), Card(F3, 0)}, FALSE, {},
         "the partner's play: pass without searching"},
        {FALSE, 1, PLAY_PAIR, pairKs, {Card(F2, 0), Card(F2, 1)}, TRUE, {Card(F2, 0), Card(F2, 1)},
         "even over the partner a whole hand that beats goes"},
        {FALSE, 0, PLAY_PAIR, pairKs, {Card(FA, 0), Card(FA, 1), Card(F3, 0)}, TRUE,
         {Card(FA, 0), Card(FA, 1)}, "an opponent's play: the beating play"},
        {FALSE, 2, PLAY_PAIR, pairKs, {Card(FA, 0), Card(F3, 0), Card(F5, 0)}, FALSE, {},
         "nothing beats: pass"},
        {FALSE, 0, PLAY_SINGLE, {Card(F10, 0)}, Four(F5), TRUE, Four(F5), "a bomb hand over a single"},
    };
    for (const Row& r : rows) {
        Deal(3, r.hand);
        Beat(r.nBeatSeat, r.dwType, r.beat);
        int out[27];
        EXPECT_EQ(r.bThrow, area.ChooseAutoPlay(r.bLeading, out)) << r.what;
        // out starts uninitialised, so on a pass this also checks that ChooseAutoPlay left no card
        // id in any of the 27 entries.
        EXPECT_EQ(Sorted(r.play), Ids(out)) << r.what;
    }
}
