// Card ids, play types and the fixed-size values every part of the rules
// engine and its callers share.
#pragma once

#include <cstdint>

enum {
    INVALID_OBJECT_ID = -1,
    CARD_COUNT = 108,        // two decks of 54
    DECK_COUNT = 2,
    HAND_SIZE = 27,
    CARD_LIST_SIZE = 64,     // the engine's internal card lists
    MAX_CHAIRS = 8,          // per-chair arrays; four are used
    CHAIR_COUNT = 4,
    SUIT_FACE_TALLY_SIZE = 59,
    TALLY_STRIDE = 14,
    VALUE_TALLY_SIZE = 17,
    TALLY_BUFFER_SIZE = 64,  // work buffers, so every index fits
    JOKER_SUIT = 4,
    SMALL_JOKER_VALUE = 15,
    BIG_JOKER_VALUE = 16,
    VALUE_TWO = 13,
    VALUE_ACE = 12,
    SMALL_JOKER_INDEX = 57,  // SuitFaceTally index of the small joker
    BIG_JOKER_INDEX = 58
};

// Play type flags; 0 means the cards form no play.
enum : uint32_t {
    PLAY_SINGLE = 1,
    PLAY_PAIR = 2,
    PLAY_TRIPLE = 4,
    PLAY_STRAIGHT = 16,
    PLAY_PAIRS_RUN = 32,
    PLAY_TRIPLES_RUN = 64,
    PLAY_BOMB = 256,
    PLAY_BOMB_RUN = 512,
    PLAY_JOKER_BOMB = 1024,
    PLAY_TRIPLE_PAIR = 4096,
    PLAY_TRIPLES_WITH_PAIRS = 8192
};

// Rule option bits (the fifth construction value).
enum : uint32_t {
    RULE_BOMB_EXTRA_CARD = 2,
    RULE_RUN_WRAPS = 4,
    RULE_NO_TWO_IN_RUN = 8
};

// Room options bits that choose the wild-card variant.
enum : uint32_t {
    ROOM_OPTION_BIG_JOKERS_WILD = 0x20,
    ROOM_OPTION_ALL_JOKERS_WILD = 0x40
};

// Comparison results.
enum {
    COMPARE_HIGHER = 1,
    COMPARE_EQUAL = 0,
    COMPARE_LOWER = -1,
    COMPARE_NONE = -2
};

// One recognised play.
struct PlayRecord {
    int32_t nType;
    int32_t nWild;   // 1 when wild cards were placed on missing faces
    int32_t nValue;
    int32_t nReserved[4];
};
static_assert(sizeof(PlayRecord) == 28, "PlayRecord layout");

// Minimum units of a run, indexed by cards per unit.
extern const int32_t MIN_RUN_LENGTHS[16];
