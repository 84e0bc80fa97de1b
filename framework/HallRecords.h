// Fixed-layout records of the hall's start data: packed, int32
// little-endian, GBK texts zero-terminated in fixed arrays. The server's
// player form (WirePlayer) is shared with the rules. Every size and offset
// is checked at compile time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "WirePlayer.h"

#pragma pack(push, 1)

// The stored form of a player, also the form in the hall's blocks.
struct PlayerRecord {
    int32_t nUserId; // 0: empty record
    int32_t nFlags;  // bit 0 member
    int32_t nState;  // 12 matters for the start data
    int32_t anHall[2];
    char szName[32];
    char szNickName[16];
    int32_t nSex; // 1 female, 0 male
    int32_t nPortrait;
    int32_t nClothing;
    int32_t nSilver;
    int32_t nLevelId;
    char szLevelName[16];
    int32_t nScore;
    int32_t nExpMinutes;
    int32_t nDisconnects;
    int32_t nNetSpeed;
    int32_t nWins;
    int32_t nLosses;
    int32_t nDraws;
    int32_t nValue;
    int32_t nExpSeconds;
    int32_t nTableNo;
    int32_t nChairNo;
    int32_t nWatcher;
    uint8_t reserved152[8];
    int32_t nFriend;
    int32_t nUnwelcome;
    int32_t nKnown;
    uint8_t reserved172[20];
    char szWatchedName[128]; // hall details only: the seat player a watcher watches
};

// First part of the hall's start data.
struct RoomBlock {
    uint8_t reserved0[12];
    int32_t nNoticeNumber; // in the notice file's local name
    int32_t nRoomOptions;
    char szRoomTitle[64];
    char szWebHost[64];
    char szNoticeHost[64];
    char szLocation[64];
    int32_t nVoiceGroup; // read by the table sounds
    int32_t nNoticePeriod;
    uint8_t reserved284[8];
    int32_t nRoomFlags;
    uint8_t reserved296[8];
    int32_t nEnterValue; // sent in the enter-game request
    int32_t nRoomExtra;
    uint8_t reserved312[8];
    int32_t nLevelNamesFlag;
    uint8_t reserved324[4];
    int32_t nRoomCount;
    uint8_t reserved332[112];
};

struct TableBlock {
    int32_t nTableNo;
    uint8_t reserved4[4];
    int32_t nSeatCount;
    int32_t nWatcherCount;
    uint8_t reserved16[160];
};

struct RoomRecord {
    int32_t nRoomId;
    int32_t nSilverMin;
    int32_t nSilverMax;
    int32_t nScoreMin;
    int32_t nScoreMax;
    uint8_t reserved20[44];
};

// The room list block's 128-byte header.
struct RoomListHeader {
    uint8_t reserved0[8];
    int32_t nRoomCount;
    int32_t nRoomKind; // 0 score rooms, 1 silver rooms
    uint8_t reserved16[112];
};

#pragma pack(pop)

static_assert(sizeof(PlayerRecord) == 320, "PlayerRecord");
static_assert(offsetof(PlayerRecord, szName) == 20 && offsetof(PlayerRecord, szNickName) == 52, "PlayerRecord");
static_assert(offsetof(PlayerRecord, nSex) == 68 && offsetof(PlayerRecord, nLevelId) == 84, "PlayerRecord");
static_assert(offsetof(PlayerRecord, szLevelName) == 88 && offsetof(PlayerRecord, nScore) == 104, "PlayerRecord");
static_assert(offsetof(PlayerRecord, nValue) == 132 && offsetof(PlayerRecord, nExpSeconds) == 136, "PlayerRecord");
static_assert(offsetof(PlayerRecord, nTableNo) == 140 && offsetof(PlayerRecord, nChairNo) == 144, "PlayerRecord");
static_assert(offsetof(PlayerRecord, nWatcher) == 148 && offsetof(PlayerRecord, nFriend) == 160, "PlayerRecord");
static_assert(offsetof(PlayerRecord, nKnown) == 168 && offsetof(PlayerRecord, szWatchedName) == 192, "PlayerRecord");

static_assert(sizeof(RoomBlock) == 444, "RoomBlock");
static_assert(offsetof(RoomBlock, nNoticeNumber) == 12 && offsetof(RoomBlock, nRoomOptions) == 16, "RoomBlock");
static_assert(offsetof(RoomBlock, szRoomTitle) == 20 && offsetof(RoomBlock, szWebHost) == 84, "RoomBlock");
static_assert(offsetof(RoomBlock, szNoticeHost) == 148 && offsetof(RoomBlock, szLocation) == 212, "RoomBlock");
static_assert(offsetof(RoomBlock, nVoiceGroup) == 276 && offsetof(RoomBlock, nNoticePeriod) == 280, "RoomBlock");
static_assert(offsetof(RoomBlock, nRoomFlags) == 292 && offsetof(RoomBlock, nEnterValue) == 304, "RoomBlock");
static_assert(offsetof(RoomBlock, nRoomExtra) == 308 && offsetof(RoomBlock, nLevelNamesFlag) == 320, "RoomBlock");
static_assert(offsetof(RoomBlock, nRoomCount) == 328, "RoomBlock");

static_assert(sizeof(TableBlock) == 176, "TableBlock");
static_assert(offsetof(TableBlock, nSeatCount) == 8 && offsetof(TableBlock, nWatcherCount) == 12, "TableBlock");

static_assert(sizeof(RoomRecord) == 64, "RoomRecord");
static_assert(offsetof(RoomRecord, nScoreMin) == 12 && offsetof(RoomRecord, nScoreMax) == 16, "RoomRecord");
static_assert(sizeof(RoomListHeader) == 128 && offsetof(RoomListHeader, nRoomKind) == 12, "RoomListHeader");

// HallEnterData: room block, table block, the seat and watcher records, the
// level-name area, then (room count > 0) the room list block.
const int kLevelNameAreaSize = 360;
const int kMaxSeats = 8;
const int kMaxWatchers = 64;
const int kMaxLevelNames = 60;
