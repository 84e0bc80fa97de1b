// Recognition, comparison and hints checked against the game's rules: a
// table of rule cases, a quick pass of the reference recogniser, the
// properties of comparison, the soundness of the hint search, and one digest
// over a fixed corpus that both builds must reproduce exactly.
#include "CardArray.h"
#include "EngineCheck.h"
#include "PlayHint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <set>
#include <sstream>

namespace {

using ref::Counts;
using ref::Play;

// The tests loop over these three option sets, and the pool and random seeds are partly built from
// the values. CorpusDigest folds the variants in this order, so adding, removing or reordering an
// entry changes the checked-in digest.
const int kVariants[] = {0, ref::kBigJokersWild, ref::kAllJokersWild};

// "3 3 4 bj" style card lists: faces 3..10, J, Q, K, A, 2, sj, bj.
Counts Parse(const char* text) {
    // The position in this list plus one is the card value: "3" is 1, "10" is 8, "A" is 12 and "2"
    // is 13. Jokers are counted under their own constants before the lookup.
    static const char* kFaces[] = {"3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K",
                                   "A", "2"};
    Counts c;
    std::istringstream in(text);
    std::string f;
    while (in >> f) {
        if (f == "sj") {
            ++c.n[ref::kSmallJoker];
            continue;
        }
        if (f == "bj") {
            ++c.n[ref::kBigJoker];
            continue;
        }
        int v = 0;
        for (int i = 0; i < 13; ++i) {
            if (f == kFaces[i])
                v = i + 1;
        }
        // An unknown word leaves v at 0, a value no face has. EXPECT records the failure and lets
        // the parse go on.
        EXPECT_NE(0, v) << "bad face " << f;
        ++c.n[v];
    }
    return c;
}

// What the rules make of a set; the reference and the engine must both agree.
struct RuleCase {
    int options;
    const char* cards;
    // 0 means that the cards are no legal play; value and wild are then 0 as well.
    int type;
    // The value is that of the lowest card in a run, so "10 J Q K A" has 8. For triples with pairs
    // the triples decide: Q Q Q K K K A A A gives 10 even with pairs from 7 up.
    int value;
    // In this table it is 1 just for linked bombs completed by jokers. A plain bomb such as "5 5 5
    // bj" keeps 0.
    int wild;
};

// Where a joker could extend a run at either end, the rows pin the end that is legal: "J Q K A bj"
// is worth 8 because the joker has to be the 10, as no straight reaches the 2. Rows of type 0
// matter as much as the others, since they mark limits such as two linked bombs being too few.
const RuleCase kRuleCases[] = {
    {0, "3", ref::kSingle, 1, 0},
    {0, "2", ref::kSingle, 13, 0},
    {0, "bj", ref::kSingle, 16, 0},
    {0, "sj sj", ref::kPair, 15, 0},
    {0, "sj bj", 0, 0, 0},
    {0, "3 4", 0, 0, 0},
    {0, "3 3 3", ref::kTriple, 1, 0},
    {0, "3 4 5 6 7", ref::kStraight, 1, 0},
    {0, "10 J Q K A", ref::kStraight, 8, 0},
    {0, "J Q K A 2", 0, 0, 0},
    {0, "3 4 5 6 7 8 9 10 J Q K A", ref::kStraight, 1, 0},
    {0, "3 3 4 4 5 5", ref::kPairsRun, 1, 0},
    {0, "3 3 4 4", 0, 0, 0},
    {0, "Q Q K K A A", ref::kPairsRun, 10, 0},
    {0, "K K A A 2 2", 0, 0, 0},
    {0, "3 3 3 4 4 4", 0, 0, 0},
    {0, "3 3 3 4 4 4 5 5 5", ref::kTriplesRun, 1, 0},
    {0, "3 3 3 3", ref::kBomb, 1, 0},
    {0, "2 2 2 2 2 2 2 2", ref::kBomb, 13, 0},
    {0, "3 3 3 3 4 4 4 4 5 5 5 5", ref::kBombRun, 1, 0},
    {0, "5 5 5 5 6 6 6 6 7 7 7 7", ref::kBombRun, 3, 0},
    {0, "3 3 3 3 4 4 4 4 5 5 5 5 5", 0, 0, 0},
    {0, "3 3 3 3 4 4 4 4", 0, 0, 0},
    {0, "sj sj bj bj", ref::kJokerBomb, 17, 0},
    {0, "sj sj bj", 0, 0, 0},
    {0, "3 3 3 4 4 4 5 5 5 7 7 8 8 9 9", ref::kTriplesWithPairs, 1, 0},
    {0, "3 3 3 4 4 4 5 5 5 6 6 7 7 8 8", ref::kTriplesWithPairs, 1, 0},
    {0, "7 7 8 8 9 9 Q Q Q K K K A A A", ref::kTriplesWithPairs, 10, 0},
    {0, "3 3 3 4 4 4 5 5 5 6 6 6 7 7 8 8 9 9 10 10", 0, 0, 0},
    // Plays of 14 cards or more are recognised at all.
    {0, "3 3 4 4 5 5 6 6 7 7 8 8 9 9", ref::kPairsRun, 1, 0},
    {0, "3 3 3 4 4 4 5 5 5 6 6 6 7 7 7", ref::kTriplesRun, 1, 0},
    // Big jokers wild.
    {ref::kBigJokersWild, "3 bj", ref::kPair, 1, 0},
    {ref::kBigJokersWild, "bj bj", ref::kPair, 16, 0},
    {ref::kBigJokersWild, "sj bj", ref::kPair, 15, 0},
    {ref::kBigJokersWild, "3 4 5 6 bj", ref::kStraight, 1, 0},
    {ref::kBigJokersWild, "J Q K A bj", ref::kStraight, 8, 0},
    {ref::kBigJokersWild, "5 5 5 bj", ref::kBomb, 3, 0},
    {ref::kBigJokersWild, "5 5 5 sj", 0, 0, 0},
    {ref::kBigJokersWild, "sj sj bj", ref::kJokerBomb, 16, 0},
    {ref::kBigJokersWild, "5 5 5 5 6 6 6 6 7 7 7 bj", ref::kBombRun, 3, 1},
    {ref::kBigJokersWild, "sj 3", 0, 0, 0},
    // 3..A with a joker would be a straight of 13 cards: no play.
    {ref::kBigJokersWild, "3 4 5 6 7 8 9 10 J Q K A bj", 0, 0, 0},
    // All four jokers wild.
    {ref::kAllJokersWild, "3 sj", ref::kPair, 1, 0},
    {ref::kAllJokersWild, "sj sj", ref::kPair, 15, 0},
    {ref::kAllJokersWild, "sj bj", ref::kPair, 16, 0},
    {ref::kAllJokersWild, "sj", ref::kSingle, 15, 0},
    {ref::kAllJokersWild, "sj sj bj bj", ref::kJokerBomb, 17, 0},
    {ref::kAllJokersWild, "3 3 sj bj", ref::kBomb, 1, 0},
    {ref::kAllJokersWild, "3 3 3 3 3 3 3 3 sj", ref::kBomb, 1, 0},
    {ref::kAllJokersWild, "3 3 3 3 3 3 3 3 sj sj bj bj", ref::kBomb, 1, 0},
    {ref::kAllJokersWild, "3 3 3 3 5 5 5 5 sj sj bj bj", ref::kBombRun, 1, 1},
    {ref::kAllJokersWild, "3 3 3 4 4 4 5 5 5 6 6 6 sj sj bj", ref::kTriplesRun, 1, 0},
    {ref::kAllJokersWild, "3 3 3 4 4 5 sj sj bj 7 7 8 8 9 9", ref::kTriplesWithPairs, 1, 0},
    // Four triples and three jokers are five triples, not linked bombs of
    // four with cards left outside the run.
    {ref::kAllJokersWild, "3 3 3 4 4 4 5 5 5 6 6 6 sj bj bj", ref::kTriplesRun, 1, 0},
    // With the jokers on the lowest face the linked bombs walk Q-K-A but keep
    // the value of the K (an exception row).
    {ref::kAllJokersWild, "K K K K A A A A sj sj bj bj", ref::kBombRun, 10, 1},
};

// Every row is checked twice. The reference recogniser has to match the row exactly, while the
// engine may differ if the difference is a listed exception.
TEST(ReferenceRules, TableOfRuleCases) {
    for (const RuleCase& rc : kRuleCases) {
        SCOPED_TRACE(testing::Message() << "options 0x" << std::hex << rc.options << ": "
                                        << rc.cards);
        const Counts c = Parse(rc.cards);
        // Play takes type, wild, value, whereas a row lists type, value, wild; swapping the last
        // two would still compile.
        const Play want{rc.type, rc.wild, rc.value};
        const Play reference = ref::Recognize(c, rc.options);
        EXPECT_EQ(ref::Describe(want), ref::Describe(reference)) << "reference";
        CTableRules rules;
        rules.SetRuleVariant(rc.options);
        const Play engine = ref::EnginePlay(rules, ref::CardArray(c));
        // A negative result means that no listed exception covers this pair of wanted and actual
        // play, so the difference counts as a failure.
        if (engine != want && ref::FindException(rc.options, c, want, engine) < 0) {
            EXPECT_EQ(ref::Describe(want), ref::Describe(engine)) << "engine";
        }
    }
}

// Prints at most 20 failures so that a broad breakage stays readable; the size check at the end
// still reports the full number.
void ExpectNoFailures(const ref::RecognitionCheck& check) {
    const auto& failures = check.Failures();
    for (size_t i = 0; i < failures.size() && i < 20; ++i)
        ADD_FAILURE() << failures[i];
    EXPECT_EQ(0u, failures.size());
}

// The quick form of the sweep in rules/tests/sweep: small sets and a sample of
// the legal plays with up to two wild jokers.
TEST(ReferenceRules, EngineAgreesOnSmallSetsAndLegalPlays) {
    // The list of legal plays does not depend on the options, so it is built once and shared by
    // the three variants.
    const auto plays = ref::LegalPlays(HAND_SIZE);
    for (int options : kVariants) {
        ref::RecognitionCheck check(options);
        ref::ForEachMultiset(4, [&](const Counts& c) { check.Check(c); });
        for (const auto& play : plays) {
            ref::ForEachWildForm(play, options, 2, 3, [&](const ref::WildForm& f) {
                // The label of the play that the wild form came from goes along, because the cards
                // with jokers put in no longer show which play was meant.
                check.Check(f.cards, play.label.c_str());
            });
        }
        ExpectNoFailures(check);
    }
}

struct Recognised {
    std::vector<int> cards;
    PlayRecord rec;
    // Number of real cards. The length of the cards vector cannot serve for this, since it is
    // HAND_SIZE for every entry of the pool.
    int count;
};

// A sample of recognised plays: legal plays and their wild forms.
std::vector<Recognised> PlayPool(CTableRules& rules, int options, size_t nMax, uint64_t seed) {
    std::vector<Recognised> pool;
    for (const auto& play : ref::LegalPlays(HAND_SIZE)) {
        ref::ForEachWildForm(play, options, 2, 2, [&](const ref::WildForm& f) {
            Recognised r;
            r.cards = ref::CardArray(f.cards);
            // Callers hand the data pointer to the engine together with HAND_SIZE, so an array of
            // another length must not enter the pool.
            if (r.cards.size() != HAND_SIZE)
                return;
            r.count = f.cards.Total();
            if (rules.RecognizeCards(HAND_SIZE, r.cards.data(), &r.rec) != 0)
                pool.push_back(r);
        });
    }
    // The forms arrive grouped by play. Shuffling before the cut spreads the nMax survivors over
    // the whole list, and the fixed seed gives the same sample on each run.
    ref::CheckRandom rnd(seed);
    for (size_t i = pool.size(); i > 1; --i)
        std::swap(pool[i - 1], pool[rnd.Below(static_cast<int>(i))]);
    if (pool.size() > nMax)
        pool.resize(nMax);
    return pool;
}

// Builds the full matrix of results for a pool of plays and then checks the comparison as an
// order: antisymmetry, bombs over plain plays, plain plays by type, count and value, and
// transitivity over triples. The pool is capped at 260 because the last check is cubic, up to
// about 17.6 million steps per variant.
TEST(Comparison, PropertiesOverPairsOfRecognisedPlays) {
    for (int options : kVariants) {
        SCOPED_TRACE(testing::Message() << "options 0x" << std::hex << options);
        CTableRules rules;
        rules.SetRuleVariant(options);
        const auto pool = PlayPool(rules, options, 260, 7 + options);
        const size_t n = pool.size();
        // A pool that came out nearly empty would let the property checks pass without testing
        // much.
        ASSERT_GT(n, 200u);
        // Entry a * n + b holds the result of a against b: 1 when a beats b, 0 when equal, -1 when
        // b is higher and -2 when the two cannot be compared.
        std::vector<int> r(n * n);
        for (size_t a = 0; a < n; ++a)
            for (size_t b = 0; b < n; ++b)
                r[a * n + b] = rules.ComparePlays(HAND_SIZE, pool[a].cards.data(), &pool[a].rec,
                                                  pool[b].cards.data(), &pool[b].rec);
        int nFailures = 0;
        // Stops printing after 20 messages but keeps counting. For transitivity it is given the
        // outer pair a and c; the middle play is not named.
        auto fail = [&](size_t a, size_t b, const char* what) {
            if (++nFailures <= 20)
                ADD_FAILURE() << what << ": " << ref::Describe(ref::CountsOf(pool[a].cards.data(), HAND_SIZE))
                              << " vs " << ref::Describe(ref::CountsOf(pool[b].cards.data(), HAND_SIZE))
                              << " gives " << r[a * n + b] << ", reverse " << r[b * n + a];
        };
        for (size_t a = 0; a < n; ++a) {
            const Recognised& A = pool[a];
            const bool bombA = CTableRules::IsBombType(A.rec.nType);
            for (size_t b = 0; b < n; ++b) {
                const Recognised& B = pool[b];
                const bool bombB = CTableRules::IsBombType(B.rec.nType);
                const int ab = r[a * n + b], ba = r[b * n + a];
                // Two joker bombs are left out of the antisymmetry check alone; they must still be
                // comparable and take part in the transitivity check.
                const bool bothJokerBombs = (A.rec.nType & PLAY_JOKER_BOMB) && (B.rec.nType & PLAY_JOKER_BOMB);
                // Not comparable has to be mutual, so -2 mirrors to -2 while the other results
                // change sign. With a equal to b this also demands 0 or -2 for a play against
                // itself.
                if (!bothJokerBombs && ba != (ab == -2 ? -2 : -ab))
                    fail(a, b, "not antisymmetric");
                if (bombA && !bombB && ab != 1)
                    fail(a, b, "bomb does not beat a plain play");
                if (bombA && bombB && ab == -2)
                    fail(a, b, "bombs not comparable");
                if (!bombA && !bombB) {
                    // Count is part of the match: a straight of five against a straight of six
                    // must give -2, whatever their values.
                    const bool same = A.rec.nType == B.rec.nType && A.count == B.count;
                    const int want = !same ? -2 : A.rec.nValue > B.rec.nValue ? 1
                                                : A.rec.nValue < B.rec.nValue ? -1 : 0;
                    if (ab != want)
                        fail(a, b, "plain plays compare only at the same type and count, by value");
                }
            }
        }
        for (size_t a = 0; a < n; ++a)
            for (size_t b = 0; b < n; ++b) {
                // Transitivity says something only when a beats or equals b, so other pairs skip
                // the inner loop.
                if (r[a * n + b] != 1 && r[a * n + b] != 0)
                    continue;
                for (size_t c = 0; c < n; ++c) {
                    const int ab = r[a * n + b], bc = r[b * n + c], ac = r[a * n + c];
                    if (bc == 1 && ac != 1)
                        fail(a, c, "not transitive (beats)");
                    else if (ab == 1 && bc == 0 && ac != 1)
                        fail(a, c, "not transitive (beats an equal)");
                    else if (ab == 0 && bc == 0 && ac != 0)
                        fail(a, c, "not transitive (equal)");
                }
            }
        EXPECT_EQ(0, nFailures);
    }
}

// A random hand of nCards and a random play drawn from the other cards.
struct Deal {
    int hand[HAND_SIZE];
    int table[HAND_SIZE];
};

// Shuffles the deck, gives the first nCards to the hand and looks for the table play among the
// rest, so no card id is on both sides. Returns false when the rest holds too few copies of a
// needed value; the table is then partly filled and the deal must be dropped. nCards must not
// exceed HAND_SIZE.
bool MakeDeal(ref::CheckRandom& rnd, const std::vector<Recognised>& plays, int nCards, Deal* d) {
    int deck[CARD_COUNT];
    for (int i = 0; i < CARD_COUNT; ++i)
        deck[i] = i;
    for (int i = CARD_COUNT; i > 1; --i)
        std::swap(deck[i - 1], deck[rnd.Below(i)]);
    // -1 marks an empty slot. Both arrays are filled first because the copies below usually cover
    // just part of them.
    std::fill(d->hand, d->hand + HAND_SIZE, -1);
    std::fill(d->table, d->table + HAND_SIZE, -1);
    std::copy(deck, deck + nCards, d->hand);
    // The table play takes, for each of its values, copies the hand does not hold.
    const Recognised& p = plays[rnd.Below(static_cast<int>(plays.size()))];
    const Counts want = ref::CountsOf(p.cards.data(), HAND_SIZE);
    int k = 0;
    for (int v = 1; v <= ref::kBigJoker; ++v) {
        int need = want.n[v];
        // Starting at nCards skips the cards already dealt to the hand.
        for (int i = nCards; i < CARD_COUNT && need > 0; ++i)
            if (ref::ValueOfCard(deck[i]) == v) {
                d->table[k++] = deck[i];
                --need;
            }
        if (need > 0)
            return false;
    }
    return true;
}

// Checks soundness, not completeness: an answer must hold distinct cards from the hand, form a
// play and beat the table. Finding no answer is accepted, even where one might exist.
TEST(Hint, AnswersAreSoundOnRandomHands) {
    for (int options : kVariants) {
        SCOPED_TRACE(testing::Message() << "options 0x" << std::hex << options);
        CTableRules rules;
        rules.SetRuleVariant(options);
        const auto plays = PlayPool(rules, options, 100000, 3);
        ref::CheckRandom rnd(1000 + options);
        int nAnswers = 0, nDeals = 0;
        for (int i = 0; i < 300; ++i) {
            Deal d;
            // Every third hand is full; the others hold between 1 and HAND_SIZE cards, so that
            // short hands are covered too.
            const int nCards = i % 3 == 0 ? HAND_SIZE : 1 + rnd.Below(HAND_SIZE);
            if (!MakeDeal(rnd, plays, nCards, &d))
                continue;
            ++nDeals;
            PlayRecord table;
            // Has to stop the test on failure, since every comparison below uses this record.
            ASSERT_NE(0u, rules.RecognizeCards(HAND_SIZE, d.table, &table));
            // Both searches get the same situation, each on a fresh hint object, so nothing
            // carries over from one to the other.
            for (int forced = 0; forced < 2; ++forced) {
                HintSituation s = {};
                std::copy(d.table, d.table + HAND_SIZE, s.nToBeat);
                std::copy(d.hand, d.hand + HAND_SIZE, s.nHand);
                s.dwRoomOptions = options;
                s.nBeaterCardsLeft = 10;
                s.nHoldersLeft = 4;
                CPlayHint hint;
                hint.LoadSituation(s);
                int answer[HAND_SIZE];
                // -7 is neither a card id nor the empty marker. If a search returns an answer but
                // leaves a slot unwritten, that slot fails the check for cards not in the hand.
                std::fill(answer, answer + HAND_SIZE, -7);
                const int n = forced ? hint.SearchPlayForced(answer) : hint.SearchPlay(answer);
                const std::string what = "hand " + ref::Describe(ref::CountsOf(d.hand, HAND_SIZE)) +
                                         " against " + ref::Describe(ref::CountsOf(d.table, HAND_SIZE)) +
                                         (forced ? " (forced)" : "");
                ASSERT_EQ(n, CountValidCards(answer, HAND_SIZE)) << what;
                if (n == 0)
                    continue;
                ++nAnswers;
                std::set<int> seen;
                for (int j = 0; j < HAND_SIZE; ++j) {
                    // Empty slots may stand anywhere in the answer, not just at its end.
                    if (answer[j] == -1)
                        continue;
                    EXPECT_TRUE(seen.insert(answer[j]).second) << what << ": card " << answer[j] << " twice";
                    EXPECT_NE(d.hand + HAND_SIZE, std::find(d.hand, d.hand + HAND_SIZE, answer[j]))
                        << what << ": card " << answer[j] << " not in the hand";
                }
                PlayRecord rec;
                EXPECT_NE(0u, rules.RecognizeCards(HAND_SIZE, answer, &rec)) << what;
                // Only 1 will do: an equal play (0) or one of another kind (-2) does not beat the
                // table.
                EXPECT_EQ(1, rules.ComparePlays(HAND_SIZE, answer, &rec, d.table, &table))
                    << what << ": answer " << ref::Describe(ref::CountsOf(answer, HAND_SIZE));
            }
        }
        // These floors keep the test from passing on nothing: more than 200 of the 300 deals must
        // succeed, and more than 100 of at most 600 searches must answer.
        EXPECT_GT(nDeals, 200);
        EXPECT_GT(nAnswers, 100);
    }
}

// Both builds must give the same answers: recognition of random sets,
// comparison of neighbours and hints, folded into one digest.
uint64_t CorpusDigest() {
    ref::Digest digest;
    for (int options : kVariants) {
        CTableRules rules;
        rules.SetRuleVariant(options);
        // The draws below form one sequence per variant. An extra, missing or reordered call to
        // Below shifts the later sets and changes the digest.
        ref::CheckRandom rnd(99 + options);
        // Holds the last set that was a play, which may lie several rounds back.
        int prev[HAND_SIZE];
        PlayRecord prevRec = {};
        std::fill(prev, prev + HAND_SIZE, -1);
        for (int i = 0; i < 400; ++i) {
            int deck[CARD_COUNT];
            for (int j = 0; j < CARD_COUNT; ++j)
                deck[j] = j;
            for (int j = CARD_COUNT; j > 1; --j)
                std::swap(deck[j - 1], deck[rnd.Below(j)]);
            int cards[HAND_SIZE];
            std::fill(cards, cards + HAND_SIZE, -1);
            // Mostly short sets drawn from few values, so that many are plays.
            const int n = i % 40 == 0 ? HAND_SIZE : 1 + rnd.Below(8);
            // Opens a window of three values: lo 4 admits values 5 to 7, that is the faces 7, 8
            // and 9. With lo 12 the window holds the 2 and then runs into the values from 14 up,
            // which are let in anyway.
            const int lo = rnd.Below(13);
            int k = 0;
            for (int j = 0; j < CARD_COUNT && k < n; ++j) {
                const int v = ref::ValueOfCard(deck[j]);
                if (i % 40 == 0 || v >= 14 || (v - 1 >= lo && v - 1 < lo + 3))
                    cards[k++] = deck[j];
            }
            PlayRecord rec;
            // The cast gives the digest a 32-bit value in both builds. Wild and value are added
            // for sets that are no play too, so what the engine writes into the record then is
            // pinned as well.
            digest.Add(static_cast<int32_t>(rules.RecognizeCards(HAND_SIZE, cards, &rec)));
            digest.Add(rec.nWild);
            digest.Add(rec.nValue);
            // A comparison needs two plays, so the first play of each variant adds neither a
            // comparison nor a hint.
            if (rec.nType != 0 && prevRec.nType != 0) {
                digest.Add(rules.ComparePlays(HAND_SIZE, cards, &rec, prev, &prevRec));
                HintSituation s = {};
                std::copy(prev, prev + HAND_SIZE, s.nToBeat);
                // This hand may share cards with the set to beat. That does no harm here, where
                // the answers have to be repeatable rather than come from a possible deal.
                std::copy(deck + 50, deck + 50 + HAND_SIZE, s.nHand);
                s.dwRoomOptions = options;
                s.nHoldersLeft = 4;
                CPlayHint hint;
                hint.LoadSituation(s);
                int answer[HAND_SIZE];
                // Odd rounds use the forced search and even rounds the plain one. The whole answer
                // array follows, so card order and empty slots count too.
                digest.Add(i % 2 ? hint.SearchPlayForced(answer) : hint.SearchPlay(answer));
                for (int a : answer)
                    digest.Add(a);
            }
            if (rec.nType != 0) {
                std::copy(cards, cards + HAND_SIZE, prev);
                prevRec = rec;
            }
        }
    }
    return digest.Value();
}

// A mismatch tells that some answer changed but not which one; the other tests help to narrow it
// down. An intended change to the rules, the hints or the corpus itself needs a newly recorded
// value.
TEST(CrossBuild, CorpusDigestIsTheCheckedInOne) {
    // Recorded from the host build; the win32 build must give the same.
    const char* kExpected = "0x1999e3805f0ba2fe";
    char buf[32];
    // Zero padding to 16 digits keeps leading zeros, without which the text comparison could fail
    // for an equal number.
    std::snprintf(buf, sizeof buf, "0x%016" PRIx64, CorpusDigest());
    EXPECT_STREQ(kExpected, buf);
}

}  // namespace
