// Generators of card sets for the rules checks: value multisets, legal plays
// of every type and length, and their forms with wild jokers standing in for
// some of their cards. A small project-owned generator keeps every corpus the
// same in both builds.
#pragma once

#include "Reference.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ref {

class CheckRandom {
public:
    explicit CheckRandom(uint64_t seed) : m_state(seed * 2 + 1) {}
    uint32_t Next();
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

private:
    uint64_t m_state;
};

// Every multiset of 1..nMaxCards values that two decks can hold.
void ForEachMultiset(int nMaxCards, const std::function<void(const Counts&)>& fn);

struct LegalPlay {
    std::string label;  // e.g. "straight 5 from 1"
    Counts values;      // may hold more than eight of a value: wild jokers make up the rest
};
// Plays of every type and length of at most nMaxCards cards.
std::vector<LegalPlay> LegalPlays(int nMaxCards);

struct WildForm {
    Counts cards;   // the values of the cards actually played, jokers at 15 and 16
    int nWild = 0;  // wild jokers standing in for cards of the play
};
// The forms of a play in which nWild of its cards (0..nMaxWild, as many as the
// variant has wild jokers) are wild jokers. nCap bounds the forms of one count
// of wild jokers (every n-th form is kept above it); 0 keeps them all.
void ForEachWildForm(const LegalPlay& play, int nRoomOptions, int nMaxWild, int nCap,
                     const std::function<void(const WildForm&)>& fn);

std::string Describe(const Counts& counts);
std::string Describe(const Play& play);

// FNV-1a over 32-bit values, the digest of the cross-build corpus.
class Digest {
public:
    void Add(int32_t v);
    uint64_t Value() const { return m_h; }

private:
    uint64_t m_h = 1469598103934665603ull;
};

}  // namespace ref
