// Reference recogniser: classify a plain value multiset by the rules of the
// game, then repeat for every way of letting the wild jokers stand in for a
// card value (each wild joker stays itself or becomes one of the 13 values).
#include "Reference.h"

#include <algorithm>
#include <tuple>

namespace ref {

namespace {

const int kLowestRunValue = 1;    // the 3
const int kHighestRunValue = 12;  // the A; no run holds the 2 or a joker
const int kMinStraight = 5;
const int kMinPairs = 3;
const int kMinTriples = 3;
const int kMinLinkedBombs = 3;

void Add(std::vector<Play>* pOut, int nType, int nValue, bool bWild) {
    for (Play& p : *pOut) {
        if (p.nType == nType && p.nValue == nValue) {
            if (!bWild)
                p.nWild = 0;
            return;
        }
    }
    pOut->push_back(Play{nType, bWild ? 1 : 0, nValue});
}

// Plays formed by a multiset in which every card counts at its own value.
void ClassifyPlain(const int* c, int nTotal, bool bWild, const Options& opt,
                   std::vector<Play>* pOut) {
    int lo = 0, hi = 0, distinct = 0;
    for (int v = 1; v < kValueSlots; ++v) {
        if (c[v] == 0)
            continue;
        if (lo == 0)
            lo = v;
        hi = v;
        ++distinct;
    }
    if (distinct == 0)
        return;
    if (distinct == 1) {
        if (nTotal == 1)
            Add(pOut, kSingle, lo, bWild);
        else if (nTotal == 2)
            Add(pOut, kPair, lo, bWild);
        else if (lo <= kTwo && nTotal == 3)
            Add(pOut, kTriple, lo, bWild);
        else if (lo <= kTwo && nTotal >= 4)
            Add(pOut, kBomb, lo, bWild);
        return;
    }
    if (lo >= kLowestRunValue && hi <= kHighestRunValue && hi - lo + 1 == distinct) {
        const int m = c[lo];
        bool bEven = true;
        for (int v = lo; v <= hi; ++v)
            bEven = bEven && c[v] == m;
        if (bEven) {
            if (m == 1 && distinct >= kMinStraight)
                Add(pOut, kStraight, lo, bWild);
            else if (m == 2 && distinct >= kMinPairs)
                Add(pOut, kPairsRun, lo, bWild);
            else if (m == 3 && distinct >= kMinTriples)
                Add(pOut, kTriplesRun, lo, bWild);
            else if (m >= 4 && distinct >= kMinLinkedBombs)
                Add(pOut, kBombRun, lo, bWild);
        }
    }
    if (nTotal == 15 && hi <= kHighestRunValue) {
        // Three consecutive triples and three consecutive pairs; the two
        // ranges may share values (two decks hold eight of each).
        for (int t = kLowestRunValue; t + 2 <= kHighestRunValue; ++t) {
            for (int p = kLowestRunValue; p + 2 <= kHighestRunValue; ++p) {
                bool bFits = true;
                if (!opt.bTriplesPairsMayShare && p + 2 >= t && t + 2 >= p)
                    continue;
                for (int v = 1; v <= kHighestRunValue && bFits; ++v) {
                    int want = (v >= t && v <= t + 2 ? 3 : 0) + (v >= p && v <= p + 2 ? 2 : 0);
                    bFits = c[v] == want;
                }
                if (bFits)
                    Add(pOut, kTriplesWithPairs, t, bWild);
            }
        }
    }
}

// Every multiset of nLeft stand-in values not below nFrom, added onto c. A
// wild joker stands in for any card: the 13 plain values or either joker.
void PlaceWild(int* c, int nTotal, int nLeft, int nFrom, bool bWild, const Options& opt,
               std::vector<Play>* pOut) {
    if (nLeft == 0) {
        ClassifyPlain(c, nTotal, bWild, opt, pOut);
        return;
    }
    for (int v = nFrom; v <= kBigJoker; ++v) {
        if (v == 14)
            continue;
        ++c[v];
        PlaceWild(c, nTotal, nLeft - 1, v, bWild, opt, pOut);
        --c[v];
    }
}

}  // namespace

int Counts::Total() const {
    int t = 0;
    for (int v : n)
        t += v;
    return t;
}

bool IsBomb(int nType) { return (nType & (kBomb | kBombRun | kJokerBomb)) != 0; }

int BombLevel(int nType, int nCards) {
    if (nType & kJokerBomb)
        return nCards == 4 ? 7 : 6;
    if (nType & kBomb)
        return nCards;
    if (nType & kBombRun) {
        switch (nCards) {
        case 12: return 7;
        case 15: case 16: return 8;
        case 18: case 20: return 9;
        case 24: case 25: return 10;
        case 30: return 11;
        default: return 8;
        }
    }
    return 0;
}

std::vector<Play> Interpretations(const Counts& counts, int nRoomOptions, const Options& opt) {
    std::vector<Play> out;
    const bool bBigWild = (nRoomOptions & kBigJokersWild) != 0;
    const bool bAllWild = !bBigWild && (nRoomOptions & kAllJokersWild) != 0;
    const int nTotal = counts.Total();
    const int nJokers = counts.n[kSmallJoker] + counts.n[kBigJoker];
    if (nTotal == nJokers && (nJokers == 4 || (nJokers == 3 && (bBigWild || bAllWild))))
        Add(&out, kJokerBomb, nJokers == 4 ? 17 : 16, false);

    const int nWildSmall = bAllWild ? counts.n[kSmallJoker] : 0;
    const int nWildBig = (bBigWild || bAllWild) ? counts.n[kBigJoker] : 0;
    int c[kValueSlots];
    std::copy(counts.n, counts.n + kValueSlots, c);
    for (int keepSmall = 0; keepSmall <= nWildSmall; ++keepSmall) {
        for (int keepBig = 0; keepBig <= nWildBig; ++keepBig) {
            c[kSmallJoker] = counts.n[kSmallJoker] - nWildSmall + keepSmall;
            c[kBigJoker] = counts.n[kBigJoker] - nWildBig + keepBig;
            const int nPlaced = (nWildSmall - keepSmall) + (nWildBig - keepBig);
            // A stand-in completes the other cards' play: a set of wild
            // jokers alone keeps at least one of them as itself.
            if (nPlaced == nTotal)
                continue;
            PlaceWild(c, nTotal, nPlaced, 1, nPlaced > 0, opt, &out);
        }
    }
    // The mark tells linked bombs built with stand-ins from natural ones only.
    for (Play& p : out) {
        if (p.nType != kBombRun)
            p.nWild = 0;
    }
    return out;
}

Play Best(const std::vector<Play>& plays, int nCards, int nRoomOptions) {
    Play best;
    auto key = [&](const Play& p) {
        if (IsBomb(p.nType))
            return std::make_tuple(2, BombLevel(p.nType, nCards), p.nValue, -p.nWild);
        return std::make_tuple(1, -p.nType, p.nValue, -p.nWild);
    };
    for (const Play& p : plays) {
        if (best.nType == 0 || key(p) > key(best))
            best = p;
    }
    return best;
}

Play Recognize(const Counts& counts, int nRoomOptions, const Options& opt) {
    return Best(Interpretations(counts, nRoomOptions, opt), counts.Total(), nRoomOptions);
}

bool CardsFor(const Counts& counts, std::vector<int>* pIds) {
    pIds->clear();
    for (int v = 1; v <= kTwo; ++v) {
        if (counts.n[v] > 8)
            return false;
        for (int j = 0; j < counts.n[v]; ++j)
            pIds->push_back(v - 1 + 13 * j);
    }
    for (int v = kSmallJoker; v <= kBigJoker; ++v) {
        if (counts.n[v] > 2)
            return false;
        for (int j = 0; j < counts.n[v]; ++j)
            pIds->push_back(104 + (v - kSmallJoker) + 2 * j);
    }
    return counts.n[0] == 0 && counts.n[14] == 0;
}

int ValueOfCard(int nId) {
    if (nId < 0 || nId >= 108)
        return 0;
    if (nId >= 104)
        return nId % 2 == 0 ? kSmallJoker : kBigJoker;
    return nId % 13 + 1;
}

Counts CountsOf(const int* pIds, int nEntries) {
    Counts c;
    for (int i = 0; i < nEntries; ++i) {
        if (pIds[i] >= 0 && pIds[i] < 108)
            ++c.n[ValueOfCard(pIds[i])];
    }
    return c;
}

}  // namespace ref
