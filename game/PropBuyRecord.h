// PropBuyRecord: the 324-byte body of the prop purchase request 401404 and
// of the notification that answers it (int32 little-endian, texts GBK,
// zero-terminated in their fields).
#pragma once

#include <cstddef>
#include <cstdint>

// "No protection password": the password field of a purchase.
const int32_t kPropNoPassword = -1;

struct PropBuyRecord {
    int32_t nReserved;
    int32_t nUserId;      // own id in the request; the buyer's in the notification
    int32_t nRoomId;
    int32_t nTableNo;
    int32_t nChairNo;     // own chair; the buyer's
    int32_t nWatcher;     // 0: watchers never send
    int32_t nPropKind;    // 1 or 2, echoed
    int32_t nPassword;    // the challenge response, kPropNoPassword without a password
    int32_t nMember;
    int32_t nOffer;       // 1 from an offer dialog, 0 from the props pane; echoed
    int32_t nSuccess;     // the notification's: non-zero on success
    char szResultText[256];
    int32_t nNewScore;
    char szLevelText[16];
    int32_t nLevelId;
};
static_assert(sizeof(PropBuyRecord) == 324, "PropBuyRecord");
static_assert(offsetof(PropBuyRecord, nUserId) == 4, "PropBuyRecord user");
static_assert(offsetof(PropBuyRecord, nRoomId) == 8, "PropBuyRecord room");
static_assert(offsetof(PropBuyRecord, nTableNo) == 12, "PropBuyRecord table");
static_assert(offsetof(PropBuyRecord, nChairNo) == 16, "PropBuyRecord chair");
static_assert(offsetof(PropBuyRecord, nWatcher) == 20, "PropBuyRecord watcher");
static_assert(offsetof(PropBuyRecord, nPropKind) == 24, "PropBuyRecord kind");
static_assert(offsetof(PropBuyRecord, nPassword) == 28, "PropBuyRecord password");
static_assert(offsetof(PropBuyRecord, nMember) == 32, "PropBuyRecord member");
static_assert(offsetof(PropBuyRecord, nOffer) == 36, "PropBuyRecord offer");
static_assert(offsetof(PropBuyRecord, nSuccess) == 40, "PropBuyRecord success");
static_assert(offsetof(PropBuyRecord, szResultText) == 44, "PropBuyRecord text");
static_assert(offsetof(PropBuyRecord, nNewScore) == 300, "PropBuyRecord score");
static_assert(offsetof(PropBuyRecord, szLevelText) == 304, "PropBuyRecord level text");
static_assert(offsetof(PropBuyRecord, nLevelId) == 320, "PropBuyRecord level id");
