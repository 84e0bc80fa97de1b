// The hint search: candidate order per type to beat, the final check, the
// lead, and the mended wild run and linked-bomb searches.
#include "PlayHint.h"
#include "CardArray.h"
#include "CardText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

enum Variant { PLAIN = 0, BIG = 0x20, ALL = 0x40 };

struct Hint {
    int count;
    std::vector<int> cards;
};

HintSituation MakeSituation(int variant, const std::string& hand, const std::string& toBeat)
{
    HintSituation s;
    std::memset(&s, 0, sizeof(s));
    std::vector<int> h = cardtext::List(hand), b = cardtext::List(toBeat);
    std::copy(h.begin(), h.begin() + HAND_SIZE, s.nHand);
    // The play to beat uses other copies than the hand where it can.
    std::vector<int> ids = cardtext::Ids(hand + " " + toBeat);
    std::vector<int> beat(ids.begin() + cardtext::Ids(hand).size(), ids.end());
    beat.resize(HAND_SIZE, INVALID_OBJECT_ID);
    std::copy(beat.begin(), beat.end(), s.nToBeat);
    s.bLeading = toBeat.empty() ? 1 : 0;
    s.dwRoomOptions = variant;
    return s;
}

Hint Search(const HintSituation& s, bool forced = false)
{
    CPlayHint hint;
    hint.LoadSituation(s);
    Hint out;
    out.cards.assign(HAND_SIZE, 0x5A5A);
    out.count = forced ? hint.SearchPlayForced(out.cards.data()) : hint.SearchPlay(out.cards.data());
    return out;
}

// Card names of a hint, sorted, for comparison with the expected text.
std::string Names(const std::vector<int>& cards)
{
    static const char* const names[] = {"3", "4", "5", "6", "7", "8", "9",
                                        "10", "J", "Q", "K", "A", "2"};
    std::vector<std::pair<int, std::string>> named;
    for (int id : cards) {
        if (id < 0)
            continue;
        if (id >= 104)
            named.push_back({id % 2 ? 16 : 15, id % 2 ? "BJ" : "SJ"});
        else
            named.push_back({id % 13 + 1, names[id % 13]});
    }
    std::sort(named.begin(), named.end());
    std::string text;
    for (const auto& n : named)
        text += (text.empty() ? "" : " ") + n.second;
    return text;
}

} // namespace

TEST(PlayHint, TableOfCases)
{
    struct Case {
        int variant;
        const char* hand;
        const char* toBeat;  // "" when leading
        const char* answer;  // "" for no hint
    } cases[] = {
        // leading with the whole hand as a play
        {PLAIN, "7 7", "", "7 7"},
        {PLAIN, "3 3 3 3 4 4 4 4 5 5 5 5", "", "3 3 3 3 4 4 4 4 5 5 5 5"},
        // singles prefer lone cards, then split pairs
        {PLAIN, "J Q Q 3", "10", "J"},
        {PLAIN, "Q Q 5 5 5", "10", "Q"},
        {PLAIN, "Q Q 5 5 5 BJ", "10", "BJ"},
        {PLAIN, "3 4", "2", ""},
        // pairs prefer exact pairs before split triples
        {PLAIN, "6 6 6 7 7", "5 5", "7 7"},
        {PLAIN, "6 6 6 3", "5 5", "6 6"},
        {PLAIN, "8 8 8 8 3", "5 5", "8 8"},
        // triples only from exact triples, then bombs
        {PLAIN, "6 6 6 6 3 3 3", "5 5 5", "6 6 6 6"},
        {PLAIN, "9 9 9 3", "5 5 5", "9 9 9"},
        // bombs
        {PLAIN, "10 10 10 10 3 3 3 3 3", "9 9 9 9", "10 10 10 10"},
        {PLAIN, "8 8 8 8 3 3 3 3 3", "9 9 9 9", "3 3 3 3 3"},
        {PLAIN, "8 8 8 8 K", "9 9 9 9", ""},
        {PLAIN, "SJ SJ BJ BJ 3", "9 9 9 9 9 9", "SJ SJ BJ BJ"},
        // straights: the lowest above the table, never through the 2
        {PLAIN, "4 5 6 7 8 9 K", "3 4 5 6 7", "4 5 6 7 8"},
        {PLAIN, "10 J Q K A 2 3", "3 4 5 6 7", "10 J Q K A"},
        {PLAIN, "J Q K A 2 3", "3 4 5 6 7", ""},
        {PLAIN, "5 5 6 6 7 7 8 8 3", "3 3 4 4 5 5", "5 5 6 6 7 7"},
        // big jokers wild
        {BIG, "A BJ 3", "K K", "A BJ"},
        {BIG, "BJ 3 3 3 7", "K K", "3 3 3 BJ"},
        {BIG, "4 5 7 8 BJ 3", "3 4 5 6 7", "4 5 7 8 BJ"},
        {BIG, "SJ BJ 3", "A A", "SJ BJ"},
        // all jokers wild
        {ALL, "SJ SJ 5 9", "2", ""},
        {ALL, "A SJ K", "K K", "A SJ"},
        {ALL, "5 5 SJ 3", "4 4 4", "5 5 SJ"},
        // the two jokers make the pair themselves, before any wild bomb
        {ALL, "SJ BJ 3 5", "A A", "SJ BJ"},
        {ALL, "4 4 4 5 6 SJ BJ", "A A", "SJ BJ"},
        // three jokers: no play in the plain variant
        {PLAIN, "SJ SJ BJ", "2 2 2", ""},
        {BIG, "SJ SJ BJ", "2 2 2", "SJ SJ BJ"},
        {ALL, "SJ BJ BJ", "2 2 2", "SJ BJ BJ"},
        // leading: the lowest group, or the last card when every value
        // holds four or more
        {PLAIN, "3 5 5 9", "", "3"},
        {PLAIN, "3 3 3 3 5 5 5 5 2", "", "2"},
        {PLAIN, "5 5 5 6 6 6 7 7 7 9", "", "5 5 5 6 6 6 7 7 7"},
        {PLAIN, "5 5 5 6 6 6 9", "", "5 5 5"},
    };
    for (const auto& c : cases) {
        const Hint h = Search(MakeSituation(c.variant, c.hand, c.toBeat));
        const std::string label = std::string(c.hand) + " against [" + c.toBeat + "]";
        EXPECT_EQ(Names(h.cards), c.answer) << label;
        EXPECT_EQ(h.count, static_cast<int>(cardtext::Ids(c.answer).size())) << label;
        for (int i = h.count; i < HAND_SIZE; ++i)
            EXPECT_EQ(h.cards[i], -1) << label;
    }
}

TEST(PlayHint, LeadWithFourOfEveryValueGivesTheLastCard)
{
    HintSituation s = MakeSituation(PLAIN, "3 3 3 3 5 5 5 5 x x", "");
    const Hint h = Search(s);
    ASSERT_EQ(h.count, 1);
    EXPECT_EQ(h.cards[0], s.nHand[7]);
}

TEST(PlayHint, WildRunStopsAtTheAce)
{
    // A with both jokers against 3-7: a start at the A would walk on to the
    // 2 and the jokers' own values and offer the jokers twice.
    for (const char* toBeat : {"3 4 5 6 7", "3 4 5 6 7 8"}) {
        const Hint h = Search(MakeSituation(ALL, "A SJ BJ", toBeat));
        EXPECT_EQ(h.count, 0) << toBeat;
        EXPECT_EQ(Names(h.cards), "") << toBeat;
    }
    // A wild run that ends at the A is still found.
    const Hint h = Search(MakeSituation(ALL, "10 J Q SJ BJ", "3 4 5 6 7"));
    EXPECT_EQ(Names(h.cards), "10 J Q SJ BJ");
    const Hint pairs = Search(MakeSituation(BIG, "K K A 3 BJ", "3 3 4 4 5 5"));
    EXPECT_EQ(Names(pairs.cards), "");
    const Hint pairs2 = Search(MakeSituation(BIG, "Q Q K K A BJ 3", "3 3 4 4 5 5"));
    EXPECT_EQ(Names(pairs2.cards), "Q Q K K A BJ");
}

TEST(PlayHint, TriplesWithPairsDoNotShareValues)
{
    // The first pair range (3-5) overlaps the triples 4-6; the answer takes
    // the pairs above them.
    const Hint h = Search(MakeSituation(PLAIN, "3 3 4 4 4 5 5 5 6 6 6 7 7 8 8 9 9",
                                        "3 3 3 4 4 4 5 5 5 9 9 10 10 J J"));
    EXPECT_EQ(Names(h.cards), "4 4 4 5 5 5 6 6 6 7 7 8 8 9 9");
}

TEST(PlayHint, LinkedBombsAnswerIsOneCandidateWhole)
{
    const Hint h = Search(MakeSituation(PLAIN, "6 6 6 6 6 7 7 7 7 7 8 8 8 8 8 9 9 9 9",
                                        "3 3 3 3 4 4 4 4 5 5 5 5"));
    EXPECT_EQ(Names(h.cards), "6 6 6 6 6 7 7 7 7 7 8 8 8 8 8");
}

TEST(PlayHint, PresetAnswerStopsOnlyTheNormalSearch)
{
    HintSituation s = MakeSituation(PLAIN, "J Q 3", "10");
    s.nPresetAnswer = 1;
    EXPECT_EQ(Search(s).count, 0);
    EXPECT_EQ(Names(Search(s, true).cards), "J");
}

TEST(PlayHint, BadIdsInTheHandAreDropped)
{
    HintSituation s = MakeSituation(PLAIN, "J Q", "10");
    s.nHand[0] = 500;
    s.nHand[2] = s.nHand[1];
    s.nHand[3] = -7;
    const Hint h = Search(s);
    ASSERT_EQ(h.count, 1);
    EXPECT_EQ(h.cards[0], s.nHand[1]);
}

// Every answer is made of distinct ids from the hand, is a play and beats
// the table; a few hundred random deals of each variant.
TEST(PlayHint, AnswersAreSoundOnRandomHands)
{
    std::mt19937 gen(20261219);
    std::vector<int> deck(CARD_COUNT);
    const char* const plays[] = {"5", "K", "2", "SJ", "7 7", "A A", "9 9 9", "3 4 5 6 7",
                                 "9 10 J Q K", "4 4 5 5 6 6", "6 6 6 7 7 7 8 8 8",
                                 "8 8 8 8", "4 4 4 4 4", "5 5 5 5 6 6 6 6 7 7 7 7",
                                 "3 3 3 4 4 4 5 5 5 7 7 8 8 9 9", "SJ SJ BJ"};
    int answered = 0;
    for (int round = 0; round < 300; ++round) {
        for (int i = 0; i < CARD_COUNT; ++i)
            deck[i] = i;
        std::shuffle(deck.begin(), deck.end(), gen);
        for (int variant : {PLAIN, BIG, ALL}) {
            const char* toBeat = plays[round % (sizeof(plays) / sizeof(plays[0]))];
            std::vector<int> beat = cardtext::List(toBeat);
            HintSituation s;
            std::memset(&s, 0, sizeof(s));
            std::vector<int> hand;
            for (int id : deck) {
                if (std::find(beat.begin(), beat.end(), id) != beat.end())
                    continue;
                if (static_cast<int>(hand.size()) < 5 + round % 23)
                    hand.push_back(id);
            }
            hand.resize(HAND_SIZE, -1);
            std::copy(hand.begin(), hand.end(), s.nHand);
            std::copy(beat.begin(), beat.end(), s.nToBeat);
            s.dwRoomOptions = variant;
            for (bool forced : {false, true}) {
                const Hint h = Search(s, forced);
                if (h.count == 0)
                    continue;
                ++answered;
                CTableRules rules;
                rules.SetRuleVariant(variant);
                EXPECT_TRUE(HasNoDuplicateIds(h.cards.data(), HAND_SIZE));
                for (int i = 0; i < h.count; ++i)
                    EXPECT_NE(std::find(hand.begin(), hand.end(), h.cards[i]), hand.end());
                PlayRecord ra = {}, rb = {};
                ASSERT_NE(rules.RecognizeCards(HAND_SIZE, h.cards.data(), &ra), 0u);
                rules.RecognizeCards(HAND_SIZE, s.nToBeat, &rb);
                EXPECT_EQ(rules.ComparePlays(HAND_SIZE, h.cards.data(), &ra, s.nToBeat, &rb), 1)
                    << toBeat << " / " << Names(h.cards);
            }
        }
    }
    EXPECT_GT(answered, 300);
}

namespace {
class ExposedHint : public CPlayHint {
public:
    using CPlayHint::FindWildRun;
    using CPlayHint::m_nAnswer;
};
} // namespace

TEST(PlayHint, WildRunCandidateNeverPassesTheAce)
{
    // The candidate itself, before the final check: no start beyond 8 for
    // five values, so nothing is found and nothing is written.
    ExposedHint hint;
    hint.LoadSituation(MakeSituation(ALL, "A SJ BJ", "3 4 5 6 7"));
    EXPECT_FALSE(hint.FindWildRun(1, 5, 1, FALSE));
    EXPECT_FALSE(hint.FindWildRun(1, 6, 1, FALSE));
    for (int id : hint.m_nAnswer)
        EXPECT_EQ(id, -1);
}
