// Reference recogniser for the checks of the rules engine: it works from the
// game's rules on a multiset of play values and tries every placement of the
// wild jokers, so it shares no algorithm with CTableRules.
#pragma once

#include <cstdint>
#include <vector>

namespace ref {

// Play type flags, as the engine's PlayRecord carries them.
enum : int {
    kSingle = 1,
    kPair = 2,
    kTriple = 4,
    kStraight = 16,
    kPairsRun = 32,
    kTriplesRun = 64,
    kBomb = 256,
    kBombRun = 512,
    kJokerBomb = 1024,
    kTriplesWithPairs = 8192,
};

// Play values: 1..12 are 3..A, 13 the 2, 15 the small and 16 the big joker.
enum : int { kTwo = 13, kSmallJoker = 15, kBigJoker = 16, kValueSlots = 17 };

// Room options bits that make jokers wild (0x20 wins when both are set).
enum : int { kBigJokersWild = 0x20, kAllJokersWild = 0x40 };

struct Counts {
    int n[kValueSlots] = {};
    int Total() const;
};

struct Play {
    int nType = 0;
    int nWild = 0;   // 1 for linked bombs that need a wild joker standing in
    int nValue = 0;
    bool operator==(const Play& o) const {
        return nType == o.nType && nWild == o.nWild && nValue == o.nValue;
    }
    bool operator!=(const Play& o) const { return !(*this == o); }
};

// Readings of the rules where the game leaves a choice; the defaults are the
// plain rules, the exceptions table tries the engine's.
struct Options {
    // Two decks hold eight cards of a value, so the triples and the pairs of
    // a triples-with-pairs play may share values.
    bool bTriplesPairsMayShare = true;
};

bool IsBomb(int nType);
// Bomb level of the wild variants, from the type and the number of cards.
int BombLevel(int nType, int nCards);

// Every play the values can form under the variant: one entry per type and
// value reached. Only linked bombs carry the wild mark, when no placement
// reaches them without a stand-in. Best() picks the play a player means by
// the cards: a bomb before a plain play, the higher bomb level, among plain
// types the one listed first (the lower flag), then the higher value. Joker
// bombs have the values 17 (four) and 16 (three).
std::vector<Play> Interpretations(const Counts& counts, int nRoomOptions,
                                  const Options& opt = Options());
Play Best(const std::vector<Play>& plays, int nCards, int nRoomOptions);
Play Recognize(const Counts& counts, int nRoomOptions, const Options& opt = Options());

// Distinct card ids (two decks, 0..107) holding the values of counts, taking
// the copies of each value in a fixed order; false when counts asks for more
// copies than the decks hold.
bool CardsFor(const Counts& counts, std::vector<int>* pIds);
int ValueOfCard(int nId);
Counts CountsOf(const int* pIds, int nEntries);

}  // namespace ref
