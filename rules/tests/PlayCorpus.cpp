// Generators of card sets for the rules checks.
#include "PlayCorpus.h"

#include <algorithm>
#include <cstdio>

namespace ref {

namespace {

// Builds the card multisets that rules checks can run over: all small multisets, a list of plays
// by type, and the variants of one play with wild jokers in place of some cards. Everything works
// on Counts, an array of copies indexed by card value, in which slots 0 and 14 stay empty. A
// LegalPlay from LegalPlays can be passed to ForEachWildForm, which turns it into hands that two
// decks can hold. The enumerators recurse over one scratch Counts and undo each change on the way
// back.
const char* TypeName(int nType) {
    switch (nType) {
    case 0: return "none";
    case kSingle: return "single";
    case kPair: return "pair";
    case kTriple: return "triple";
    case kStraight: return "straight";
    case kPairsRun: return "pairs-run";
    case kTriplesRun: return "triples-run";
    case kBomb: return "bomb";
    case kBombRun: return "linked-bombs";
    case kJokerBomb: return "joker-bomb";
    case kTriplesWithPairs: return "triples-with-pairs";
    default: return "?";
    }
}

int Cap(int v) { return v >= kSmallJoker ? 2 : 8; }

// Picks a count for value v, then recurses to v + 1 with the cards left over. The callback gets a
// reference to the scratch multiset, so it must copy whatever it wants to keep.
void Multisets(int v, int nLeft, Counts* c, const std::function<void(const Counts&)>& fn) {
    if (v > kBigJoker) {
        if (c->Total() > 0)
            fn(*c);
        return;
    }
    if (v == 14) {
        Multisets(v + 1, nLeft, c, fn);
        return;
    }
    for (int k = 0; k <= std::min(Cap(v), nLeft); ++k) {
        c->n[v] = k;
        Multisets(v + 1, nLeft - k, c, fn);
    }
    // Clears the slot so that the caller's next count starts from an untouched multiset.
    c->n[v] = 0;
}

void Run(std::vector<LegalPlay>* out, const char* name, int nPer, int nMinUnits, int nMaxCards) {
    for (int units = nMinUnits; units <= 12 && units * nPer <= nMaxCards; ++units) {
        // The top unit must not pass 12, the ace. For five units lo runs from 1 to 8, so the
        // highest straight is 10 to A.
        for (int lo = 1; lo + units - 1 <= 12; ++lo) {
            LegalPlay p;
            char label[64];
            std::snprintf(label, sizeof label, "%s %dx%d from %d", name, units, nPer, lo);
            p.label = label;
            for (int v = lo; v < lo + units; ++v)
                p.values.n[v] = nPer;
            out->push_back(p);
        }
    }
}

// Multisets r of nLeft values with r[v] <= limit[v], from value v up.
void Removals(int v, int nLeft, const Counts& limit, Counts* r, std::vector<Counts>* out) {
    if (nLeft == 0) {
        out->push_back(*r);
        return;
    }
    for (; v <= kTwo; ++v) {
        if (r->n[v] < limit.n[v]) {
            ++r->n[v];
            // Passing v rather than v + 1 lets a value be taken again, while never going back down
            // yields each multiset once. With two of value 3 and one of value 4, two removals give
            // {3,3} and {3,4}.
            Removals(v, nLeft - 1, limit, r, out);
            --r->n[v];
        }
    }
}

}  // namespace

uint32_t CheckRandom::Next() {
    // xorshift64*; the high half of the product is the output.
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    // The product is not stored back. The constructor makes the state odd, and the shift steps
    // never turn a nonzero state into zero, where the generator would stick.
    return static_cast<uint32_t>((m_state * 2685821657736338717ull) >> 32);
}

void ForEachMultiset(int nMaxCards, const std::function<void(const Counts&)>& fn) {
    Counts c;
    Multisets(1, nMaxCards, &c, fn);
}

std::vector<LegalPlay> LegalPlays(int nMaxCards) {
    std::vector<LegalPlay> out;
    char label[64];
    for (int v = 1; v <= kBigJoker; ++v) {
        if (v == 14)
            continue;
        // Twelve is the eight real copies plus four jokers standing in; jokers themselves stop at
        // a pair.
        for (int k = 1; k <= (v >= kSmallJoker ? 2 : 12) && k <= nMaxCards; ++k) {
            static const char* kNames[] = {"", "single", "pair", "triple"};
            std::snprintf(label, sizeof label, "%s %d of %d", k <= 3 ? kNames[k] : "bomb", k, v);
            LegalPlay p;
            p.label = label;
            p.values.n[v] = k;
            out.push_back(p);
        }
    }
    Run(&out, "straight", 1, 5, nMaxCards);
    Run(&out, "pairs-run", 2, 3, nMaxCards);
    Run(&out, "triples-run", 3, 2, nMaxCards);
    for (int size = 4; size <= 12; ++size)
        Run(&out, "linked-bombs", size, 3, nMaxCards);
    for (int small = 0; small <= 2; ++small) {
        for (int big = 0; big <= 2; ++big) {
            // Leaves 1+2, 2+1 and 2+2. The three-joker sets are listed whatever the variant,
            // though Recognize accepts them only when jokers are wild.
            if (small + big >= 3 && small + big <= nMaxCards) {
                LegalPlay p;
                std::snprintf(label, sizeof label, "joker-bomb %d+%d", small, big);
                p.label = label;
                p.values.n[kSmallJoker] = small;
                p.values.n[kBigJoker] = big;
                out.push_back(p);
            }
        }
    }
    if (nMaxCards >= 15) {
        for (int t = 1; t <= 10; ++t) {
            for (int pr = 1; pr <= 10; ++pr) {
                LegalPlay p;
                std::snprintf(label, sizeof label, "triples-with-pairs %d+%d", t, pr);
                p.label = label;
                // Both loops add instead of assigning because the ranges may overlap: t = 1 and pr
                // = 2 give 3, 5, 5, 2 copies of values 1 to 4.
                for (int v = t; v < t + 3; ++v)
                    p.values.n[v] += 3;
                for (int v = pr; v < pr + 3; ++v)
                    p.values.n[v] += 2;
                out.push_back(p);
            }
        }
    }
    return out;
}

void ForEachWildForm(const LegalPlay& play, int nRoomOptions, int nMaxWild, int nCap,
                     const std::function<void(const WildForm&)>& fn) {
    const bool bBigWild = (nRoomOptions & kBigJokersWild) != 0;
    const bool bAllWild = !bBigWild && (nRoomOptions & kAllJokersWild) != 0;
    // Jokers that the play holds as themselves cannot also stand in, so they come off the two of
    // each kind.
    const int nFreeSmall = bAllWild ? 2 - play.values.n[kSmallJoker] : 0;
    const int nFreeBig = (bBigWild || bAllWild) ? 2 - play.values.n[kBigJoker] : 0;
    int nMust = 0;  // values held more than eight times need a stand-in for the rest
    for (int v = 1; v <= kTwo; ++v)
        nMust += std::max(0, play.values.n[v] - 8);
    // A bomb of ten starts at w = 2. When nMust exceeds the free jokers, the play has no form and
    // fn is never called.
    for (int w = nMust; w <= std::min(nMaxWild, nFreeSmall + nFreeBig); ++w) {
        std::vector<Counts> removals;
        Counts r;
        // Only values up to the 2 are replaced. For w = 0 this yields one empty removal, which
        // gives the play in its natural form.
        Removals(1, w, play.values, &r, &removals);
        // Rounds up so that at most nCap removals are visited: 100 with a cap of 30 gives step 4
        // and 25 visits.
        const size_t nStep = nCap > 0 && removals.size() > static_cast<size_t>(nCap)
                                 ? (removals.size() + nCap - 1) / nCap : 1;
        for (size_t i = 0; i < removals.size(); i += nStep) {
            WildForm f;
            f.nWild = w;
            bool bFits = true;
            for (int v = 1; v <= kBigJoker; ++v) {
                f.cards.n[v] = play.values.n[v] - removals[i].n[v];
                // Enough jokers in total is not sufficient: three values of nine copies need one
                // removal each, and taking all three from one value is rejected here.
                bFits = bFits && f.cards.n[v] <= Cap(v);
            }
            if (!bFits)
                continue;
            // Each way to split w between small and big jokers is a form of its own, so one
            // removal can call fn several times; w = 2 with all jokers free gives three calls.
            for (int small = 0; small <= std::min(w, nFreeSmall); ++small) {
                const int big = w - small;
                if (big > nFreeBig)
                    continue;
                WildForm g = f;
                g.cards.n[kSmallJoker] += small;
                g.cards.n[kBigJoker] += big;
                fn(g);
            }
        }
    }
}

std::string Describe(const Counts& counts) {
    static const char* kFaces[] = {"?", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q",
                                   "K", "A", "2", "?", "sj", "bj"};
    std::string s;
    for (int v = 1; v <= kBigJoker; ++v) {
        for (int k = 0; k < counts.n[v]; ++k) {
            if (!s.empty())
                s += ' ';
            s += kFaces[v];
        }
    }
    return s.empty() ? "(none)" : s;
}

std::string Describe(const Play& play) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s value %d%s", TypeName(play.nType), play.nValue,
                  play.nWild ? " wild" : "");
    return buf;
}

void Digest::Add(int32_t v) {
    // Shifting an unsigned copy, low byte first, makes the digest independent of the machine's
    // byte order.
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) {
        m_h ^= (u >> (8 * i)) & 0xFF;
        m_h *= 1099511628211ull;
    }
}

}  // namespace ref
