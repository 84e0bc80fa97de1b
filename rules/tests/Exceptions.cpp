// The reviewed exceptions to the plain rules.
#include "Exceptions.h"

namespace ref {

namespace {

// Decides which differences between the reference answer and the engine's are accepted. Each
// predicate describes one kind of difference from the card counts and the two plays, and
// FindException runs them in table order. The helpers look at plain values only, so this one gives
// 0 for a set of jokers alone.
int LowestPlainValue(const Counts& c) {
    for (int v = 1; v <= kTwo; ++v)
        if (c.n[v] > 0)
            return v;
    return 0;
}

int DistinctPlainValues(const Counts& c) {
    int n = 0;
    for (int v = 1; v <= kTwo; ++v)
        n += c.n[v] > 0 ? 1 : 0;
    return n;
}

// Linked bombs whose every value present holds at least two plain cards pass
// the engine's plain linked-bomb test with wild fill, which leaves the mark 0.
bool MarkLeftOff(const Counts& cards, const Play& reference, const Play& engine) {
    if (reference.nType != kBombRun || reference.nWild != 1 || engine.nWild != 0)
        return false;
    // One value held by a single plain card is enough to rule this case out.
    for (int v = 1; v <= kTwo; ++v)
        if (cards.n[v] == 1)
            return false;
    return true;
}

bool SameMark(const Counts& cards, const Play& reference, const Play& engine) {
    return engine.nWild == reference.nWild || MarkLeftOff(cards, reference, engine);
}

bool LinkedBombMark(int, const Counts& cards, const Play& reference, const Play& engine) {
    return engine.nType == reference.nType && engine.nValue == reference.nValue &&
           MarkLeftOff(cards, reference, engine);
}

// Example: the lowest plain value is 5 and the reference starts the run at 4 with wild jokers; an
// engine value of 5 is accepted, any other is not.
bool LinkedBombLowestValue(int, const Counts& cards, const Play& reference, const Play& engine) {
    return reference.nType == kBombRun && engine.nType == kBombRun &&
           engine.nValue == LowestPlainValue(cards) && reference.nValue < engine.nValue &&
           SameMark(cards, reference, engine);
}

bool LinkedBombUnitsUpToEight(int, const Counts& cards, const Play& reference, const Play& engine) {
    // The check for zero units must come before the division, as a set without plain cards has
    // none. The division rounds down: 27 cards on three values give 9 and match, 26 give 8 and do
    // not.
    const int units = DistinctPlainValues(cards);
    return reference.nType == kBombRun && units > 0 && cards.Total() / units > 8 &&
           engine.nType == 0;
}

bool TriplesPairsDisjoint(int nRoomOptions, const Counts& cards, const Play& reference,
                          const Play& engine) {
    Options disjoint;
    disjoint.bTriplesPairsMayShare = false;
    // The reference is run again with sharing forbidden, and the engine must equal that answer in
    // full.
    return reference.nType == kTriplesWithPairs && engine == Recognize(cards, nRoomOptions, disjoint);
}

bool TriplesPairsLowerTriples(int nRoomOptions, const Counts& cards, const Play& reference,
                              const Play& engine) {
    if (reference.nType != kTriplesWithPairs || engine.nType != kTriplesWithPairs ||
        engine.nValue >= reference.nValue)
        return false;
    Options disjoint;
    disjoint.bTriplesPairsMayShare = false;
    // A lower value alone is not enough; the engine's play must be one of the readings possible
    // with disjoint groups.
    for (const Play& p : Interpretations(cards, nRoomOptions, disjoint))
        if (p == engine)
            return true;
    return false;
}

}  // namespace

// Order counts, since the first matching row takes the hit: a difference that both triples rows
// accept is booked on the disjoint one. The extern declaration in the header gives this const
// array external linkage.
const Exception kExceptions[] = {
    {"linked-bombs-mark",
     "the wild mark is set only by the separate wild placement of linked bombs, not when "
     "stand-ins complete values holding two or more plain cards",
     LinkedBombMark},
    {"linked-bombs-lowest-value",
     "linked bombs take the lowest plain value present, also when wild jokers fill the run "
     "below it",
     LinkedBombLowestValue},
    {"linked-bombs-units-up-to-eight",
     "linked bombs are tried with units of four to eight cards; larger units need wild jokers",
     LinkedBombUnitsUpToEight},
    {"triples-with-pairs-disjoint",
     "the triples and the pairs of a triples-with-pairs play lie on different values",
     TriplesPairsDisjoint},
    {"triples-with-pairs-lower-triples",
     "with wild jokers the lower of the two groups becomes the triples whenever it can",
     TriplesPairsLowerTriples},
};
const int kExceptionCount = sizeof(kExceptions) / sizeof(kExceptions[0]);

int FindException(int nRoomOptions, const Counts& cards, const Play& reference, const Play& engine) {
    for (int i = 0; i < kExceptionCount; ++i) {
        if (kExceptions[i].matches(nRoomOptions, cards, reference, engine))
            return i;
    }
    return -1;
}

}  // namespace ref
