// Fixed-layout records of a table's game: int32 little-endian fields, the
// server builds them and the client parses them.
#pragma once

#include "RulesTypes.h"
#include <cstddef>
#include <cstdint>

// The number beside each field is its byte offset, and the checks further down hold many of them
// fast. A field put in the middle moves all later ones and changes the format for both sides.
struct GameStartRecord {
    int32_t nGamesStarted;       // 0
    int32_t nDepositUnit;        // 4
    int32_t nBaseScore;          // 8
    int32_t nTurnChair;          // 12
    int32_t nDealStartChair;     // 16
    int32_t nFirstPlayerChair;   // 20
    int32_t nBankerChair;        // 24
    int32_t nFirstThrowTime;     // 28
    int32_t nThrowTime;          // 32
    int32_t nReported1;          // 36
    int32_t nReported2;          // 40
    int32_t bAnyFlag4000;        // 44
    // HAND_SIZE is 27 here, as the offsets show: 27 * 4 = 108 bytes lead from 48 to 156. Changing
    // the constant would change this record, TableInfoRecord and GameResultRecord together.
    int32_t nOwnCards[HAND_SIZE];     // 48
    int32_t nPartnerCards[HAND_SIZE]; // 156
    int32_t nOne;                // 264
    int32_t nZero[4];            // 268
    int32_t nPointsWon[4];       // 284
    int32_t nMarkerCard;         // 300
    int32_t nMultiplier[4];      // 304
    int32_t nBonusUnits[4];      // 320
};

// Starts like GameStartRecord but has dwStatus at 16, so from there on the shared names lie at
// other offsets: nBankerChair is at 28 here and at 24 there. Neither record can be read as the
// other.
struct TableInfoRecord {
    int32_t nGamesStarted;       // 0
    int32_t nDepositUnit;        // 4
    int32_t nBaseScore;          // 8
    int32_t nTurnChair;          // 12
    int32_t dwStatus;            // 16
    int32_t nDealStartChair;     // 20
    int32_t nFirstPlayerChair;   // 24
    int32_t nBankerChair;        // 28
    int32_t nOwnerValue;         // 32: seconds left on the running turn
    int32_t nFirstThrowTime;     // 36
    int32_t nThrowTime;          // 40
    int32_t nReported1;          // 44
    int32_t nReported2;          // 48
    int32_t bAnyFlag4000;        // 52
    int32_t nPlayCount;          // 56
    int32_t nQuitRequests[4];    // 60
    int32_t nLastDiff[4];        // 76
    int32_t nRunningTotal[4];    // 92
    int32_t nLastPlayChair;      // 108
    int32_t nLastPlayType;       // 112
    // A play is cut to hand size here, 108 bytes, while ThrowTableInfoRecord carries a full card
    // list for the same purpose.
    int32_t nLastPlayCards[HAND_SIZE]; // 116
    int32_t nTablePoints;        // 224
    int32_t nCardsLeft[4];       // 228
    int32_t nOwnCards[HAND_SIZE];      // 244
    // Four rows of four values, 64 bytes, stored row after row: the entry [1][0] lies at 352 + 16
    // = 368.
    int32_t nChairRecord[4][4];  // 352
    int32_t nZero[4];            // 416
    int32_t nPartnerCards[HAND_SIZE];  // 432
    int32_t nFinishOrder[4];     // 540
    int32_t nFinishedCount;      // 556
    int32_t nOne;                // 560
    int32_t nPointsWon[4];       // 564
    int32_t nMarkerCard;         // 580
    // The largest block of the record: 4 * 100 * 4 = 1600 bytes. Rows follow each other whole, so
    // row 1 begins at 584 + 400 = 984.
    int32_t nScoreHistory[4][100]; // 584
    int32_t nHistoryTotal[4];    // 2184
    int32_t nMultiplier[4];      // 2200
    int32_t nBonusUnits[4];      // 2216
};

// The first 604 bytes have the layout of ThrowResultRecord, although the names of the filler
// fields differ; the rest, up to 1152, exists only here. A change in the common part has to be
// made in both places.
struct GameResultRecord {
    int32_t dwFinishFlags;       // 0
    int32_t dwResultFlags;       // 4
    int32_t nChairCount;         // 8
    int32_t nGamesStarted;       // 12
    int32_t nBankerChair;        // 16
    // The arrays of the common part have MAX_CHAIRS entries, 8 by the offsets, while those after
    // it have four.
    int32_t nTeam[MAX_CHAIRS];   // 20
    int32_t bBankerSide;         // 52
    int32_t nZero1[8];           // 56
    int32_t nPointsWon[MAX_CHAIRS];     // 88
    int32_t nChairFactor[MAX_CHAIRS];   // 120
    int32_t nBaseScore;          // 152
    int32_t nDepositUnit;        // 156
    int32_t nScoreBefore[MAX_CHAIRS];   // 160
    int32_t nDepositBefore[MAX_CHAIRS]; // 192
    int32_t nBaseTimesFactor[MAX_CHAIRS];    // 224
    int32_t nDepositTimesFactor[MAX_CHAIRS]; // 256
    int32_t nScoreDiff[MAX_CHAIRS];     // 288
    int32_t nDepositDiff[MAX_CHAIRS];   // 320
    int32_t nFee[MAX_CHAIRS];           // 352
    int32_t nLevelAfter[MAX_CHAIRS];    // 384
    // Room for 15 characters and the closing zero in each title. ParseGameResultRecord relies on
    // this row size when it sets the last byte.
    char szLevelTitle[MAX_CHAIRS][16];  // 416
    // Nine values because two fillers meet here: four end BaseResultRecord and five end
    // CardResultRecord, which brings nFirstOut to 580 in both layouts.
    int32_t nZero2[9];           // 544
    int32_t nFirstOut;           // 580
    int32_t nLastHolder;         // 584: chair still holding cards, -1 otherwise
    int32_t nZero3[4];           // 588
    // One row of 27 cards for each of four chairs: 4 * 108 = 432 bytes, which leads from 604 to
    // 1036.
    int32_t nCardsHeld[4][HAND_SIZE];   // 604
    int32_t nMemberChange[4];    // 1036
    int32_t nBonusUnits[4];      // 1052
    int32_t nSettleMultiplier;   // 1068
    int32_t nLastDiff[4];        // 1072
    int32_t nRunningTotal[4];    // 1088
    int32_t nFeeRule;            // 1104
    int32_t nZero4;              // 1108
    // Six values take 24 bytes, so nMultiplier follows at 1136 and its 16 bytes close the record
    // at 1152.
    int32_t nFeeNotice[6];       // 1112
    int32_t nMultiplier[4];      // 1136
};

// A short record of 88 bytes that isn't a prefix of the larger ones: the chair states at 20 lie at
// 284 in BaseTableInfoRecord.
struct TableBrief {
    int32_t nRoomID;             // 0
    int32_t nTableNo;            // 4
    int32_t nChairCount;         // 8
    int32_t nBaseScore;          // 12
    int32_t nDepositUnit;        // 16
    // One state word for each of the 8 possible chairs, whatever nChairCount says, so the fields
    // behind it keep their place at smaller tables.
    int32_t dwChairState[MAX_CHAIRS]; // 20
    int32_t nGamesStarted;       // 52
    int32_t nConstant120;        // 56
    int32_t nWinRecord;          // 60
    int32_t nZero;               // 64
    int32_t nWelfare;            // 68
    int32_t nTail[4];            // 72
};

// Innermost of three nested info records. CardTableInfoRecord holds it as its first member and
// ThrowTableInfoRecord holds that one, so the same pointer address serves all levels, and a field
// added here moves everything in the outer two.
struct BaseTableInfoRecord {
    int32_t nTableNo;            // 0
    int32_t nLevelBase;          // 4
    int32_t nChairCount;         // 8
    int32_t dwRuleOptions;       // 12
    int32_t nRequestLimit;       // 16
    int32_t nChairValue[MAX_CHAIRS];    // 20
    int32_t dwFlagsA[MAX_CHAIRS];       // 52
    int32_t bAllBit2;            // 84
    int32_t bAllBit4;            // 88
    int32_t bAllBit4000;         // 92
    int32_t nStartParam[5];      // 96
    int32_t nZero1;              // 116
    int32_t nFirstGameMark;      // 120
    int32_t nGamesStarted;       // 124
    int32_t nBankerChair;        // 128
    int32_t nTeam[MAX_CHAIRS];   // 132
    // Four slots of 4 bytes, so dwStatus follows at 164 + 16 = 180.
    int32_t nDice[4];            // 164
    int32_t dwStatus;            // 180
    int32_t nTurnChair;          // 184
    int32_t nThinkTime[MAX_CHAIRS];     // 188
    int32_t nChairArrayA[MAX_CHAIRS];   // 220
    int32_t nChairArrayB[MAX_CHAIRS];   // 252
    int32_t dwChairState[MAX_CHAIRS];   // 284
    int32_t nBaseScore;          // 316
    int32_t nDepositUnit;        // 320
    int32_t dwFinishFlags;       // 324
    int32_t nPointsWon[MAX_CHAIRS];     // 328
    int32_t nChairFactor[MAX_CHAIRS];   // 360
    int32_t nRequestCount[MAX_CHAIRS];  // 392
    int32_t nTurnElapsed;        // 424
    int32_t nTableValue;         // 428
    int32_t bAnyFlagB1;          // 432
    int32_t nZero2[2];           // 436
};

// The card level's additions begin at 444, right behind the base record. Many of the fields bear
// the names of members of CCardTableLogic and use the same array lengths, so the two have to be
// changed together.
struct CardTableInfoRecord {
    BaseTableInfoRecord base;    // 0
    int32_t nCardCount;          // 444
    int32_t nDecks;              // 448
    int32_t nHandSize;           // 452
    int32_t nSetAside;           // 456
    int32_t nSuitFaceSize;       // 460
    int32_t nStride;             // 464
    int32_t nValueSize;          // 468
    // Sixteen entries, the length of m_nMinRunLengths.
    int32_t nMinRunLengths[16];  // 472
    int32_t nThrowTime;          // 536
    int32_t nReported1;          // 540
    int32_t nReported2;          // 544
    int32_t nBidHighLimit;       // 548
    int32_t nBidLowLimit;        // 552
    int32_t nDefaultBid;         // 556
    int32_t nDealStartChair;     // 560
    int32_t nFirstPlayerChair;   // 564
    // As long as m_nSetAsideCards, which DealDeck fills for at most 32 cards.
    int32_t nSetAsideCards[32];  // 568
    // Each chair has CARD_LIST_SIZE places, 64 by the offsets: 8 * 64 * 4 = 2048 bytes from 696 to
    // 2744. A larger hand doesn't fit.
    int32_t nChairCards[MAX_CHAIRS][CARD_LIST_SIZE]; // 696
    int32_t nBidCount;           // 2744
    // Each row is one BidEntry written out as seven numbers: chair, pass, bid and four reserved.
    // 32 rows of 28 bytes make 896.
    int32_t nBids[32][7];        // 2748
    int32_t nWinningBid;         // 3644
    int32_t nCardLevelValue;     // 3648
    int32_t nMarkerIndex;        // 3652
    int32_t nMarkerCard;         // 3656
    int32_t nTablePoints;        // 3660
    // The length is fixed at 520 whatever nCardCount says, which keeps nPlayCount at 5744 for a
    // deck of any size.
    int32_t nCardState[520];     // 3664
    int32_t nPlayCount;          // 5744
    int32_t nZero[4];            // 5748
};

// Outermost info record: the card level's 5764 bytes, then the last play and the finish order,
// 6080 in all.
struct ThrowTableInfoRecord {
    CardTableInfoRecord card;    // 0
    int32_t nLastPlayChair;      // 5764
    int32_t nLastPlayType;       // 5768
    // A full list of 64 cards, 256 bytes, so the finish order begins at 5772 + 256 = 6028.
    int32_t nLastPlayCards[CARD_LIST_SIZE]; // 5772
    int32_t nFinishOrder[MAX_CHAIRS];       // 6028
    int32_t nFinishedCount;      // 6060
    int32_t nZero[4];            // 6064
};

// The first 416 bytes of GameResultRecord, with the level titles.
struct BaseResultRecord {
    int32_t dwFinishFlags;
    int32_t dwResultFlags;
    int32_t nChairCount;
    int32_t nGamesStarted;
    int32_t nBankerChair;
    int32_t nTeam[MAX_CHAIRS];
    int32_t bBankerSide;
    int32_t nZero1[8];
    int32_t nPointsWon[MAX_CHAIRS];
    int32_t nChairFactor[MAX_CHAIRS];
    int32_t nBaseScore;
    int32_t nDepositUnit;
    int32_t nScoreBefore[MAX_CHAIRS];
    int32_t nDepositBefore[MAX_CHAIRS];
    int32_t nBaseTimesFactor[MAX_CHAIRS];
    int32_t nDepositTimesFactor[MAX_CHAIRS];
    int32_t nScoreDiff[MAX_CHAIRS];
    int32_t nDepositDiff[MAX_CHAIRS];
    int32_t nFee[MAX_CHAIRS];
    int32_t nLevelAfter[MAX_CHAIRS];
    char szLevelTitle[MAX_CHAIRS][16];
    // Ends the base part at 560. Up to here the bytes agree with GameResultRecord, whose longer
    // filler also begins at 544.
    int32_t nZero2[4];           // 544
};

// The size of this record is what CCardTableLogic::ResultRecordSize returns, so it decides how
// large a result buffer has to be.
struct CardResultRecord {
    BaseResultRecord base;
    int32_t nZero[5];            // 560
};

// Adds 24 bytes to the 580 of the card level. nFirstOut and nLastHolder land at the offsets they
// have in GameResultRecord.
struct ThrowResultRecord {
    CardResultRecord card;
    int32_t nFirstOut;           // 580
    int32_t nLastHolder;         // 584
    int32_t nZero[4];            // 588
};

// Stops the build when a field has moved, and names the type and field in the message. It costs
// nothing at run time.
#define TESK_ASSERT_AT(T, f, off) static_assert(offsetof(T, f) == (off), #T "." #f)

// The size checks catch what the offset checks can't: a field added at the end or padding behind
// the last one. They also show that a copy of sizeof bytes covers exactly the listed fields.
static_assert(sizeof(GameStartRecord) == 336, "GameStartRecord size");
TESK_ASSERT_AT(GameStartRecord, nReported1, 36);
TESK_ASSERT_AT(GameStartRecord, bAnyFlag4000, 44);
TESK_ASSERT_AT(GameStartRecord, nOwnCards, 48);
TESK_ASSERT_AT(GameStartRecord, nPartnerCards, 156);
TESK_ASSERT_AT(GameStartRecord, nOne, 264);
TESK_ASSERT_AT(GameStartRecord, nZero, 268);
TESK_ASSERT_AT(GameStartRecord, nPointsWon, 284);
TESK_ASSERT_AT(GameStartRecord, nMarkerCard, 300);
TESK_ASSERT_AT(GameStartRecord, nMultiplier, 304);
TESK_ASSERT_AT(GameStartRecord, nBonusUnits, 320);

// Arrays are the likeliest cause of a failure here: one more card in HAND_SIZE would add 12 bytes,
// 4 for each of the three card lists.
static_assert(sizeof(TableInfoRecord) == 2232, "TableInfoRecord size");
TESK_ASSERT_AT(TableInfoRecord, dwStatus, 16);
TESK_ASSERT_AT(TableInfoRecord, nBankerChair, 28);
TESK_ASSERT_AT(TableInfoRecord, nOwnerValue, 32);
TESK_ASSERT_AT(TableInfoRecord, nFirstThrowTime, 36);
TESK_ASSERT_AT(TableInfoRecord, bAnyFlag4000, 52);
TESK_ASSERT_AT(TableInfoRecord, nPlayCount, 56);
TESK_ASSERT_AT(TableInfoRecord, nQuitRequests, 60);
TESK_ASSERT_AT(TableInfoRecord, nLastDiff, 76);
TESK_ASSERT_AT(TableInfoRecord, nRunningTotal, 92);
TESK_ASSERT_AT(TableInfoRecord, nLastPlayChair, 108);
TESK_ASSERT_AT(TableInfoRecord, nLastPlayType, 112);
TESK_ASSERT_AT(TableInfoRecord, nLastPlayCards, 116);
TESK_ASSERT_AT(TableInfoRecord, nTablePoints, 224);
TESK_ASSERT_AT(TableInfoRecord, nCardsLeft, 228);
TESK_ASSERT_AT(TableInfoRecord, nOwnCards, 244);
TESK_ASSERT_AT(TableInfoRecord, nChairRecord, 352);
TESK_ASSERT_AT(TableInfoRecord, nZero, 416);
TESK_ASSERT_AT(TableInfoRecord, nPartnerCards, 432);
TESK_ASSERT_AT(TableInfoRecord, nFinishOrder, 540);
TESK_ASSERT_AT(TableInfoRecord, nFinishedCount, 556);
TESK_ASSERT_AT(TableInfoRecord, nOne, 560);
TESK_ASSERT_AT(TableInfoRecord, nPointsWon, 564);
TESK_ASSERT_AT(TableInfoRecord, nMarkerCard, 580);
TESK_ASSERT_AT(TableInfoRecord, nScoreHistory, 584);
TESK_ASSERT_AT(TableInfoRecord, nHistoryTotal, 2184);
TESK_ASSERT_AT(TableInfoRecord, nMultiplier, 2200);
TESK_ASSERT_AT(TableInfoRecord, nBonusUnits, 2216);

// A change of MAX_CHAIRS shows up here as well as in BaseResultRecord, as both repeat the same
// per-chair arrays.
static_assert(sizeof(GameResultRecord) == 1152, "GameResultRecord size");
TESK_ASSERT_AT(GameResultRecord, nTeam, 20);
TESK_ASSERT_AT(GameResultRecord, bBankerSide, 52);
TESK_ASSERT_AT(GameResultRecord, nZero1, 56);
TESK_ASSERT_AT(GameResultRecord, nPointsWon, 88);
TESK_ASSERT_AT(GameResultRecord, nChairFactor, 120);
TESK_ASSERT_AT(GameResultRecord, nBaseScore, 152);
TESK_ASSERT_AT(GameResultRecord, nDepositUnit, 156);
TESK_ASSERT_AT(GameResultRecord, nScoreBefore, 160);
TESK_ASSERT_AT(GameResultRecord, nDepositBefore, 192);
TESK_ASSERT_AT(GameResultRecord, nBaseTimesFactor, 224);
TESK_ASSERT_AT(GameResultRecord, nDepositTimesFactor, 256);
TESK_ASSERT_AT(GameResultRecord, nScoreDiff, 288);
TESK_ASSERT_AT(GameResultRecord, nDepositDiff, 320);
TESK_ASSERT_AT(GameResultRecord, nFee, 352);
TESK_ASSERT_AT(GameResultRecord, nLevelAfter, 384);
TESK_ASSERT_AT(GameResultRecord, szLevelTitle, 416);
TESK_ASSERT_AT(GameResultRecord, nZero2, 544);
TESK_ASSERT_AT(GameResultRecord, nFirstOut, 580);
TESK_ASSERT_AT(GameResultRecord, nLastHolder, 584);
TESK_ASSERT_AT(GameResultRecord, nZero3, 588);
TESK_ASSERT_AT(GameResultRecord, nCardsHeld, 604);
TESK_ASSERT_AT(GameResultRecord, nMemberChange, 1036);
TESK_ASSERT_AT(GameResultRecord, nBonusUnits, 1052);
TESK_ASSERT_AT(GameResultRecord, nSettleMultiplier, 1068);
TESK_ASSERT_AT(GameResultRecord, nLastDiff, 1072);
TESK_ASSERT_AT(GameResultRecord, nRunningTotal, 1088);
TESK_ASSERT_AT(GameResultRecord, nFeeRule, 1104);
TESK_ASSERT_AT(GameResultRecord, nZero4, 1108);
TESK_ASSERT_AT(GameResultRecord, nFeeNotice, 1112);
TESK_ASSERT_AT(GameResultRecord, nMultiplier, 1136);

static_assert(sizeof(TableBrief) == 88, "TableBrief size");
TESK_ASSERT_AT(TableBrief, dwChairState, 20);
TESK_ASSERT_AT(TableBrief, nGamesStarted, 52);
TESK_ASSERT_AT(TableBrief, nConstant120, 56);
TESK_ASSERT_AT(TableBrief, nWinRecord, 60);
TESK_ASSERT_AT(TableBrief, nWelfare, 68);

static_assert(sizeof(BaseTableInfoRecord) == 444, "BaseTableInfoRecord size");
TESK_ASSERT_AT(BaseTableInfoRecord, dwFlagsA, 52);
TESK_ASSERT_AT(BaseTableInfoRecord, bAllBit2, 84);
TESK_ASSERT_AT(BaseTableInfoRecord, nStartParam, 96);
TESK_ASSERT_AT(BaseTableInfoRecord, nFirstGameMark, 120);
TESK_ASSERT_AT(BaseTableInfoRecord, nTeam, 132);
TESK_ASSERT_AT(BaseTableInfoRecord, nDice, 164);
TESK_ASSERT_AT(BaseTableInfoRecord, dwStatus, 180);
TESK_ASSERT_AT(BaseTableInfoRecord, nThinkTime, 188);
TESK_ASSERT_AT(BaseTableInfoRecord, nChairArrayA, 220);
TESK_ASSERT_AT(BaseTableInfoRecord, nChairArrayB, 252);
TESK_ASSERT_AT(BaseTableInfoRecord, dwChairState, 284);
TESK_ASSERT_AT(BaseTableInfoRecord, nBaseScore, 316);
TESK_ASSERT_AT(BaseTableInfoRecord, dwFinishFlags, 324);
TESK_ASSERT_AT(BaseTableInfoRecord, nPointsWon, 328);
TESK_ASSERT_AT(BaseTableInfoRecord, nChairFactor, 360);
TESK_ASSERT_AT(BaseTableInfoRecord, nRequestCount, 392);
TESK_ASSERT_AT(BaseTableInfoRecord, nTurnElapsed, 424);
TESK_ASSERT_AT(BaseTableInfoRecord, nTableValue, 428);
TESK_ASSERT_AT(BaseTableInfoRecord, bAnyFlagB1, 432);

// Includes the nested base record: if its size check fails, this one and the throw level's fail
// with it, so the innermost failure is the one to look at first.
static_assert(sizeof(CardTableInfoRecord) == 5764, "CardTableInfoRecord size");
TESK_ASSERT_AT(CardTableInfoRecord, nCardCount, 444);
TESK_ASSERT_AT(CardTableInfoRecord, nMinRunLengths, 472);
TESK_ASSERT_AT(CardTableInfoRecord, nThrowTime, 536);
TESK_ASSERT_AT(CardTableInfoRecord, nDefaultBid, 556);
TESK_ASSERT_AT(CardTableInfoRecord, nSetAsideCards, 568);
TESK_ASSERT_AT(CardTableInfoRecord, nChairCards, 696);
TESK_ASSERT_AT(CardTableInfoRecord, nBidCount, 2744);
TESK_ASSERT_AT(CardTableInfoRecord, nBids, 2748);
TESK_ASSERT_AT(CardTableInfoRecord, nWinningBid, 3644);
TESK_ASSERT_AT(CardTableInfoRecord, nMarkerIndex, 3652);
TESK_ASSERT_AT(CardTableInfoRecord, nTablePoints, 3660);
TESK_ASSERT_AT(CardTableInfoRecord, nCardState, 3664);
TESK_ASSERT_AT(CardTableInfoRecord, nPlayCount, 5744);
TESK_ASSERT_AT(CardTableInfoRecord, nZero, 5748);

static_assert(sizeof(ThrowTableInfoRecord) == 6080, "ThrowTableInfoRecord size");
TESK_ASSERT_AT(ThrowTableInfoRecord, nLastPlayChair, 5764);
TESK_ASSERT_AT(ThrowTableInfoRecord, nLastPlayCards, 5772);
TESK_ASSERT_AT(ThrowTableInfoRecord, nFinishOrder, 6028);
TESK_ASSERT_AT(ThrowTableInfoRecord, nFinishedCount, 6060);
TESK_ASSERT_AT(ThrowTableInfoRecord, nZero, 6064);

static_assert(sizeof(BaseResultRecord) == 560, "BaseResultRecord size");
TESK_ASSERT_AT(BaseResultRecord, szLevelTitle, 416);
// The steps between the three levels are 20 and 24 bytes: 560, 580, 604.
static_assert(sizeof(CardResultRecord) == 580, "CardResultRecord size");
static_assert(sizeof(ThrowResultRecord) == 604, "ThrowResultRecord size");
TESK_ASSERT_AT(ThrowResultRecord, nFirstOut, 580);
TESK_ASSERT_AT(ThrowResultRecord, nLastHolder, 584);

#undef TESK_ASSERT_AT

// Wire forms: int32 little-endian in record order. Parsing refuses a body
// shorter than the record; a longer one is read up to the record's size.
bool ParseGameStartRecord(const void* pBody, size_t nLength, GameStartRecord* pOut);
// On failure *pOut keeps its former content, so the result has to be tested before the record is
// read.
bool ParseTableInfoRecord(const void* pBody, size_t nLength, TableInfoRecord* pOut);
bool ParseGameResultRecord(const void* pBody, size_t nLength, GameResultRecord* pOut);
// Returns the bytes written, which is the full record size, or 0 when pOut is null or nSize too
// small; a record isn't written in part.
size_t WriteGameStartRecord(const GameStartRecord& rec, void* pOut, size_t nSize);
size_t WriteTableInfoRecord(const TableInfoRecord& rec, void* pOut, size_t nSize);
size_t WriteGameResultRecord(const GameResultRecord& rec, void* pOut, size_t nSize);
