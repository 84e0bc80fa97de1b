// Game records: layouts, the client's word numbers, the wire round trip and
// the builders of a rules object.
#include "GameRecords.h"
#include "TableRules.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

// Guards the binary form of the game records, which the client reads as numbered 32-bit words. The
// offsets and sizes are fixed first, then writing and parsing are checked on patterned records,
// and finally the builders of a rules object are run and their output is parsed back. Test classes
// supply a recording owner and open up inherited state, so that a test can set fields directly and
// see which callbacks were made. Moving, adding or resizing a field breaks these tests before it
// breaks the exchange with the client.
TEST(GameRecords, ClientWordNumbersMatchTheOffsets)
{
    struct Case {
        size_t offset;
        size_t word;
    } cases[] = {
        {offsetof(TableInfoRecord, nOwnerValue), 8},
        {offsetof(TableInfoRecord, nQuitRequests), 15},
        {offsetof(TableInfoRecord, nQuitRequests) + 12, 18},
        {offsetof(TableInfoRecord, nLastPlayCards), 29},
        {offsetof(TableInfoRecord, nFinishOrder), 135},
        {offsetof(TableInfoRecord, nFinishedCount), 139},
        {offsetof(TableInfoRecord, nScoreHistory), 146},
        {offsetof(GameResultRecord, nLastHolder), 146},
        {offsetof(GameResultRecord, nFeeNotice) + 4, 279},
        {offsetof(GameResultRecord, nFeeNotice) + 8, 280},
        {offsetof(GameResultRecord, nMultiplier), 284},
        {offsetof(GameStartRecord, nOwnCards), 12},
        {offsetof(GameStartRecord, nPartnerCards), 39},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.offset % 4, 0u);
        EXPECT_EQ(c.offset / 4, c.word) << c.offset;
    }
    EXPECT_EQ(sizeof(GameStartRecord) / 4, 84u);
    EXPECT_EQ(sizeof(TableInfoRecord) / 4, 558u);
    EXPECT_EQ(sizeof(GameResultRecord) / 4, 288u);
    EXPECT_EQ(sizeof(TableBrief) / 4, 22u);
}

namespace {
template <class T> T Pattern()
{
    T rec;
    unsigned char* p = reinterpret_cast<unsigned char*>(&rec);
    // The bytes run 1, 8, 15 and so on, modulo 256. As 7 is odd, a value returns only after 256
    // bytes, so swapped or shifted neighbouring fields show up in the comparison.
    for (size_t i = 0; i < sizeof(T); ++i)
        p[i] = static_cast<unsigned char>(i * 7 + 1);
    return rec;
}
} // namespace

TEST(GameRecords, WireRoundTripAndShortBodies)
{
    // The buffer is larger than the biggest record, 2232 bytes, and its 0xEE filling reveals a
    // write past the end of the shortest one.
    std::vector<unsigned char> wire(2300, 0xEE);
    {
        const GameStartRecord rec = Pattern<GameStartRecord>();
        ASSERT_EQ(WriteGameStartRecord(rec, wire.data(), wire.size()), 336u);
        EXPECT_EQ(wire[336], 0xEE);
        GameStartRecord back;
        // A body longer than the record is accepted, and the surplus is ignored.
        ASSERT_TRUE(ParseGameStartRecord(wire.data(), 400, &back));
        EXPECT_EQ(0, std::memcmp(&rec, &back, sizeof(rec)));
        GameStartRecord untouched;
        std::memset(&untouched, 0x33, sizeof(untouched));
        // One byte short must fail before anything is stored, so the 0x33 filling has to survive.
        EXPECT_FALSE(ParseGameStartRecord(wire.data(), 335, &untouched));
        EXPECT_EQ(untouched.nGamesStarted, 0x33333333);
        EXPECT_EQ(WriteGameStartRecord(rec, wire.data(), 335), 0u);
    }
    {
        const TableInfoRecord rec = Pattern<TableInfoRecord>();
        ASSERT_EQ(WriteTableInfoRecord(rec, wire.data(), wire.size()), 2232u);
        TableInfoRecord back;
        ASSERT_TRUE(ParseTableInfoRecord(wire.data(), 2232, &back));
        EXPECT_EQ(0, std::memcmp(&rec, &back, sizeof(rec)));
        EXPECT_FALSE(ParseTableInfoRecord(wire.data(), 2231, &back));
        EXPECT_FALSE(ParseTableInfoRecord(nullptr, 2232, &back));
    }
    {
        GameResultRecord rec = Pattern<GameResultRecord>();
        ASSERT_EQ(WriteGameResultRecord(rec, wire.data(), wire.size()), 1152u);
        GameResultRecord back;
        ASSERT_TRUE(ParseGameResultRecord(wire.data(), 1152, &back));
        // The level titles always end in a terminator.
        for (auto& title : rec.szLevelTitle)
            title[15] = '\0';
        // The pattern puts other bytes at the title ends, so the expected copy had to be
        // terminated first; all other bytes must come back unchanged.
        EXPECT_EQ(0, std::memcmp(&rec, &back, sizeof(rec)));
        EXPECT_FALSE(ParseGameResultRecord(wire.data(), 100, &back));
    }
    // Little-endian words.
    GameStartRecord rec = {};
    // Four different bytes make the order visible: the lowest, 0x04, must come first on the wire.
    rec.nGamesStarted = 0x01020304;
    WriteGameStartRecord(rec, wire.data(), wire.size());
    EXPECT_EQ(wire[0], 0x04);
    EXPECT_EQ(wire[3], 0x01);
}

namespace {
// Stands in for the table's owner. It returns the recognisable numbers 77 and 25 and notes the
// arguments of its callbacks.
class RecordingOwner : public CRulesOwner {
public:
    int OnRulesReset(CTableRules*) override { return 77; }
    void StartTimer(CTableRules*, int, int) override {}
    int TableRecordValue(CTableRules*, int nChair, int nFlag) override
    {
        lastChair = nChair;
        lastFlag = nFlag;
        return 25;
    }
    void OnAutoPlay(CTableRules*, int nChair, BOOL bOn) override
    {
        autoChair = nChair;
        autoOn = bOn;
    }
    // The start values are ones no expected call would leave behind, -9 for chairs and flags and
    // TRUE for the switch, so an unchanged field means that the callback was not made.
    int lastChair = -9, lastFlag = -9, autoChair = -9;
    BOOL autoOn = TRUE;
};

// The using declarations make inherited members public here, which works only while they are at
// least protected in CTableRules. The constructors are inherited too, so it can be made with or
// without an owner.
class ExposedRules : public CTableRules {
public:
    using CTableRules::CTableRules;
    using CTableRules::m_nGamesStarted;
    using CTableRules::m_nLastPlayChair;
    using CTableRules::m_dwLastPlayType;
    using CTableRules::m_nLastPlayCards;
    using CTableRules::m_dwChairState;
    using CTableRules::m_nFinishOrder;
    using CTableRules::m_nFinishedCount;
};
} // namespace

TEST(GameRecords, BuildersOfAClientObject)
{
    ExposedRules rules;
    rules.m_nGamesStarted = 3;
    // One buffer serves all three builders, each writing over the start of what the last one left.
    // It exceeds the largest record, so the byte after a shorter one can be checked.
    std::vector<unsigned char> buffer(2400, 0xCD);

    rules.BuildGameStart(buffer.data(), 336, 0, 1);
    GameStartRecord start;
    ASSERT_TRUE(ParseGameStartRecord(buffer.data(), 336, &start));
    EXPECT_EQ(buffer[336], 0xCD) << "only the given size is written";
    EXPECT_EQ(start.nGamesStarted, 3);
    EXPECT_EQ(start.nFirstThrowTime, 30);
    EXPECT_EQ(start.nThrowTime, 30);
    EXPECT_EQ(start.nReported1, 99999);
    EXPECT_EQ(start.nReported2, 2);
    EXPECT_EQ(start.nOne, 1);
    EXPECT_EQ(start.nMarkerCard, -1);
    for (int i = 0; i < HAND_SIZE; ++i) {
        EXPECT_EQ(start.nOwnCards[i], -1);
        EXPECT_EQ(start.nPartnerCards[i], -1);
    }
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(start.nMultiplier[c], 1);
        EXPECT_EQ(start.nBonusUnits[c], 0);
        EXPECT_EQ(start.nZero[c], 0);
    }

    rules.m_nLastPlayChair = 2;
    rules.m_dwLastPlayType = PLAY_PAIR;
    // Ids 5 and 18 are copies of the same card, 13 apart, and so form the pair named as the play
    // type.
    rules.m_nLastPlayCards[0] = 5;
    rules.m_nLastPlayCards[1] = 18;
    rules.m_nFinishOrder[0] = 3;
    // The second place is filled in although the count set next is 1, to show that the builder
    // copies only as many places as the count says.
    rules.m_nFinishOrder[1] = 1;
    rules.m_nFinishedCount = 1;
    rules.BuildTableInfo(buffer.data(), 2232, 1, 0);
    TableInfoRecord info;
    ASSERT_TRUE(ParseTableInfoRecord(buffer.data(), 2232, &info));
    EXPECT_EQ(info.nOwnerValue, 0) << "no owner";
    EXPECT_EQ(info.nGamesStarted, 3);
    EXPECT_EQ(info.nTurnChair, -1);
    EXPECT_EQ(info.nLastPlayChair, 2);
    EXPECT_EQ(info.nLastPlayType, static_cast<int>(PLAY_PAIR));
    EXPECT_EQ(info.nLastPlayCards[1], 18);
    EXPECT_EQ(info.nLastPlayCards[2], -1);
    EXPECT_EQ(info.nFinishOrder[0], 3);
    EXPECT_EQ(info.nFinishOrder[1], 0) << "beyond the number gone out";
    EXPECT_EQ(info.nFinishedCount, 1);
    EXPECT_EQ(info.nOne, 1);
    EXPECT_EQ(info.nMarkerCard, -1);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(info.nChairRecord[c][0], c);
        EXPECT_EQ(info.nChairRecord[c][1], 0);
        EXPECT_EQ(info.nMultiplier[c], 1);
        EXPECT_EQ(info.nQuitRequests[c], 0);
    }
    EXPECT_EQ(info.nOwnCards[0], -1);

    rules.BuildTableBrief(buffer.data(), 88, 0, 0);
    // The brief is read as plain words here, so the indexes below are word numbers within its 88
    // bytes.
    const int32_t* brief = reinterpret_cast<const int32_t*>(buffer.data());
    EXPECT_EQ(brief[0], -1);
    EXPECT_EQ(brief[2], 4);
    EXPECT_EQ(brief[14], 120);
    EXPECT_EQ(brief[17], -1) << "welfare switched off";

    // These must equal the sizes of the record structs, four times the word counts checked in the
    // first test.
    EXPECT_EQ(rules.GameStartSize(), 336);
    EXPECT_EQ(rules.TableInfoSize(), 2232);
    EXPECT_EQ(rules.ResultRecordSize(), 1152);
    EXPECT_EQ(rules.TableBriefSize(), 88);
    EXPECT_EQ(rules.InfoRecordSize(), 6080);
}

TEST(GameRecords, OwnerFieldAndAutoPlay)
{
    RecordingOwner owner;
    ExposedRules rules(&owner);
    // The reset result is the owner's answer handed through.
    EXPECT_EQ(rules.Reset(1), 77);
    rules.m_dwChairState[2] = CHAIR_STATE_AUTO_PLAY;
    std::vector<unsigned char> buffer(2232);
    // The last two arguments are the chair and the flag, and both reach the owner. With flag 0,
    // building the record for a chair on automatic play also switches that off, clearing its state
    // and telling the owner, so this call is more than a read.
    rules.BuildTableInfo(buffer.data(), 2232, 2, 0);
    TableInfoRecord info;
    ASSERT_TRUE(ParseTableInfoRecord(buffer.data(), buffer.size(), &info));
    EXPECT_EQ(info.nOwnerValue, 25);
    EXPECT_EQ(owner.lastChair, 2);
    EXPECT_EQ(owner.lastFlag, 0);
    EXPECT_EQ(owner.autoChair, 2);
    EXPECT_FALSE(owner.autoOn);
    EXPECT_FALSE(rules.IsAutoPlay(2));
    // Hidden: automatic play stays as it is.
    owner.autoChair = -9;
    // With flag 1 the owner is still asked for its value, but OnAutoPlay must not be called.
    rules.BuildTableInfo(buffer.data(), 2232, 1, 1);
    EXPECT_EQ(owner.autoChair, -9);
    EXPECT_EQ(owner.lastFlag, 1);
}

TEST(GameRecords, TableLevelDoesNotKnowTheGameRecords)
{
    CTableLogic table(-1, -1, 1, 4, 8, 0, 3);
    EXPECT_EQ(table.GameStartSize(), 0);
    EXPECT_EQ(table.TableInfoSize(), 0);
    std::vector<unsigned char> buffer(64, 0xAB);
    // Without a record layout of its own, the table level clears exactly the number of bytes it
    // was given: 32 become zero and the next keeps its 0xAB.
    table.BuildGameStart(buffer.data(), 32, 0, 0);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(buffer[i], 0);
    EXPECT_EQ(buffer[32], 0xAB);
    EXPECT_EQ(table.InfoRecordSize(), 444);
    EXPECT_EQ(table.BriefConstant(), 120);
    EXPECT_EQ(table.WinnerFeeCapFactor(), 5);
    EXPECT_EQ(table.MaskBufferSize(), 4 * 4 * 32);
}
