// A player in server answers and notifications: 136 bytes, packed, int32
// little-endian, GBK texts zero-terminated in fixed arrays. The client's
// framework converts it to its stored records; the rules' server side
// writes it for anonymous rooms.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct WirePlayer {
    int32_t nUserId; // 0: empty entry
    int32_t nFlags;  // bit 0 member
    int32_t nState;
    int32_t nTableNo;
    int32_t nChairNo;
    int32_t nSex; // 1 female, 0 male
    int32_t nPortrait;
    int32_t nNetSpeed;
    int32_t nClothing;
    char szName[32];
    char szNickName[16];
    int32_t nSilver;
    int32_t nLevelId;
    int32_t nScore;
    int32_t nDisconnects;
    int32_t nWins;
    int32_t nLosses;
    int32_t nDraws;
    int32_t nValue;
    int32_t nExpSeconds;
    uint8_t reserved120[16];
};

#pragma pack(pop)

static_assert(sizeof(WirePlayer) == 136, "WirePlayer");
static_assert(offsetof(WirePlayer, nTableNo) == 12 && offsetof(WirePlayer, nClothing) == 32, "WirePlayer");
static_assert(offsetof(WirePlayer, nSex) == 20 && offsetof(WirePlayer, nNetSpeed) == 28, "WirePlayer");
static_assert(offsetof(WirePlayer, szName) == 36 && offsetof(WirePlayer, szNickName) == 68, "WirePlayer");
static_assert(offsetof(WirePlayer, nSilver) == 84 && offsetof(WirePlayer, nDisconnects) == 96, "WirePlayer");
static_assert(offsetof(WirePlayer, nLevelId) == 88 && offsetof(WirePlayer, nScore) == 92, "WirePlayer");
static_assert(offsetof(WirePlayer, nValue) == 112 && offsetof(WirePlayer, nExpSeconds) == 116, "WirePlayer");
