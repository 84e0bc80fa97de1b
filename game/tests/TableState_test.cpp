// The table state's words: construction, the game start's mapping, the
// result's running values, the reset for the next game and the reload.
#include "TableFixture.h"
#include "TableState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Word i of a record holds 1000 + i, so every copied word shows its source.
template <class Record>
Record Numbered()
{
    // Record has to be plain data with a size that is a multiple of 4, because memcpy takes sizeof
    // r bytes out of w and overwrites the whole record.
    Record r;
    int32_t w[sizeof(Record) / 4];
    for (size_t i = 0; i < sizeof(Record) / 4; ++i)
        w[i] = 1000 + (int32_t)i;
    std::memcpy(&r, w, sizeof r);
    return r;
}

// A snapshot of the whole buffer. Comparing it with an expected one also catches a word written
// where nothing should have changed.
std::vector<int32_t> Words(const CTableState& t)
{
    std::vector<int32_t> w(CTableState::kWordCount);
    for (int i = 0; i < CTableState::kWordCount; ++i)
        w[i] = t.GetWord(i);
    return w;
}

// The words construction and the reset leave: chair blocks {0, 0, 0, 1},
// banker -1, all else 0.
std::vector<int32_t> Fresh()
{
    // Chair c's block is the four words from 88 + 4 * c, so its last word is 91 + 4 * c: 91, 95,
    // 99 and 103.
    std::vector<int32_t> w(CTableState::kWordCount, 0);
    for (int c = 0; c < 4; ++c)
        w[91 + 4 * c] = 1;
    w[7] = -1;
    return w;
}

} // namespace

TEST(TableState, StartsEmptyWithoutABanker)
{
    CTableState t;
    EXPECT_EQ(Words(t), Fresh());
    EXPECT_FALSE(t.IsInfoBoxVisible());
    EXPECT_TRUE(t.IsIdle());
    EXPECT_EQ(t.GetGameBufferSize(), 2232);
    // An index outside the buffer answers 0: 2232 bytes are 558 words, so 557 is the last valid
    // index and 558 the first beyond it.
    EXPECT_EQ(t.GetWord(-1), 0);
    EXPECT_EQ(t.GetWord(558), 0);
}

TEST(TableState, GameStartMapsEveryWordItCopies)
{
    GameStartRecord start = Numbered<GameStartRecord>();
    // The numbered record holds a value of 1000 or more here, which would be refused as a chair,
    // so a real chair is put in its place.
    start.nBankerChair = 2;
    CTableState t;
    // Turned off so that the check below shows the game start itself turning the box on.
    t.SetInfoBoxVisible(FALSE);
    ASSERT_TRUE(t.SetGameStart(start));

    std::vector<int32_t> want = Fresh();
    const int from[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {5, 4}, {6, 5}, {9, 7}, {10, 8},
                           {11, 9}, {12, 10}, {13, 11}, {140, 66}, {145, 75}};
    // Each pair is the table's word and the record's word it comes from: {140, 66} expects 1066 in
    // word 140.
    for (auto& m : from)
        want[m[0]] = 1000 + m[1];
    want[7] = 2;
    want[4] = 1;     // the started flag
    want[99] = 0;    // the banker's block word (91 + 4 * 2)
    for (int i = 0; i < 27; ++i) {
        // The own hand fills words 61 to 87 from record words 12 to 38. The second run of 27
        // follows in the record from word 39 and lands in words 108 to 134.
        want[61 + i] = 1000 + 12 + i;
        want[108 + i] = 1000 + 39 + i;
    }
    EXPECT_EQ(Words(t), want);
    EXPECT_TRUE(t.IsInfoBoxVisible());
    EXPECT_EQ(t.GetWord(91), 1);
    EXPECT_EQ(t.GetWord(95), 1);
    EXPECT_EQ(t.GetWord(103), 1);
}

TEST(TableState, GameStartKeepsTheWordsItDoesNotCopy)
{
    CTableState t;
    // Every table word gets a known value before a start record of zeros arrives, so a word that
    // is overwritten shows as changed.
    TableInfoRecord info = Numbered<TableInfoRecord>();
    ASSERT_TRUE(t.LoadGameData(&info, sizeof info));
    GameStartRecord start = {};
    start.nBankerChair = 0;
    ASSERT_TRUE(t.SetGameStart(start));
    // The started flag is or-ed in and the other bits stay. 1004 is even, so the result is 1005.
    EXPECT_EQ(t.GetWord(4), 1004 | 1);
    EXPECT_EQ(t.GetWord(8), 1008);
    for (int i = 14; i <= 60; ++i)
        EXPECT_EQ(t.GetWord(i), 1000 + i) << i;
}

TEST(TableState, GameStartRefusesABankerOutsideTheTable)
{
    // The values just below and just above the chairs 0 to 3, and two far outside on either side.
    for (int nBanker : {-1, 4, 1006, INT32_MIN}) {
        SCOPED_TRACE(nBanker);
        GameStartRecord start = Numbered<GameStartRecord>();
        start.nBankerChair = nBanker;
        CTableState t;
        EXPECT_FALSE(t.SetGameStart(start));
        // The banker is checked before anything is copied: a refused start leaves every word as it
        // was and the info box hidden.
        EXPECT_EQ(Words(t), Fresh());
        EXPECT_FALSE(t.IsInfoBoxVisible());
    }
}

TEST(TableState, ResultRunningValuesSurviveTheReset)
{
    CTableState t;
    TableInfoRecord info = Numbered<TableInfoRecord>();
    ASSERT_TRUE(t.LoadGameData(&info, sizeof info));
    GameResultRecord result = Numbered<GameResultRecord>();
    t.SetGameResult(result);
    EXPECT_EQ(std::memcmp(&t.GetResult(), &result, sizeof result), 0);
    // Words 268 to 275 of the result become the running values in words 19 to 26. The neighbour,
    // word 18, keeps its loaded value.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(t.GetWord(19 + i), 1268 + i);
    EXPECT_EQ(t.GetWord(18), 1018);

    // Turned on first, so that the reset has something to hide.
    t.SetInfoBoxVisible(TRUE);
    t.ResetGameData();
    std::vector<int32_t> want = Fresh();
    // Only the eight running values outlive the reset. All other words return to what construction
    // leaves.
    for (int i = 0; i < 8; ++i)
        want[19 + i] = 1268 + i;
    EXPECT_EQ(Words(t), want);
    EXPECT_FALSE(t.IsInfoBoxVisible());
}

TEST(TableState, ReloadTakesOnlyAWholeRecord)
{
    CTableState t;
    // One byte short of the 2232 needed. The refusal leaves the table untouched, as does a null
    // pointer with the right length.
    std::vector<BYTE> shortBody(2231, 0x11);
    EXPECT_FALSE(t.LoadGameData(shortBody.data(), (int)shortBody.size()));
    EXPECT_FALSE(t.LoadGameData(nullptr, 2232));
    EXPECT_EQ(Words(t), Fresh());
    // A longer body is accepted, and the buffer is filled up to its last word, 557.
    std::vector<BYTE> longBody(2300, 0x22);
    EXPECT_TRUE(t.LoadGameData(longBody.data(), (int)longBody.size()));
    EXPECT_EQ(t.GetWord(557), 0x22222222);
}

TEST(TableState, FlagTests)
{
    // Read the rows as combinations of bits: 0x5 is dealt and waiting, but with 0x100 added, 0x105
    // counts as playing and no longer as waiting. 0x200 on top of 0x101 gives play on the table.
    struct Case {
        int32_t nFlags;
        BOOL bIdle, bPlaying, bDealtWaiting, bPlayOnTable;
    } cases[] = {
        {0, 1, 0, 0, 0},     {0x1, 0, 0, 0, 0},   {0x5, 0, 0, 1, 0},
        {0x105, 0, 1, 0, 0}, {0x301, 0, 1, 0, 1}, {0x101, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nFlags);
        TableInfoRecord info = {};
        info.dwStatus = c.nFlags;
        CTableState t;
        ASSERT_TRUE(t.LoadGameData(&info, sizeof info));
        EXPECT_EQ(t.IsIdle(), c.bIdle);
        EXPECT_EQ(t.IsPlaying(), c.bPlaying);
        EXPECT_EQ(t.IsDealtWaiting(), c.bDealtWaiting);
        EXPECT_EQ(t.IsPlayOnTable(), c.bPlayOnTable);
        // This shows the box only when the table is not idle, so with flags 0 it stays hidden.
        t.ShowInfoBoxInGame();
        EXPECT_EQ(t.IsInfoBoxVisible(), !c.bIdle);
    }
    CTableState t;
    t.SetDealtFlags();
    EXPECT_EQ(t.GetWord(4), 0x101);
    t.ClearTableFlags();
    EXPECT_TRUE(t.IsIdle());
}

TEST(TableState, FeeNoticeDueTruthTable)
{
    // Room options bit 2, fee rule 8, word 278 = 0, word 279 != 0 and the
    // own chair's word 280 + chair = word 279: every condition on its own.
    struct Row {
        int nOptions, nChair, nRule, n278, n279, nOwn;
        bool bDue;
    } rows[] = {
        {4, 1, 8, 0, 3, 3, true},
        {0, 1, 8, 0, 3, 3, false},  // not a fee-notice room
        {4, 1, 7, 0, 3, 3, false},  // another fee rule
        {4, 1, 8, 1, 3, 3, false},
        {4, 1, 8, 0, 0, 0, false},  // no free games
        {4, 1, 8, 0, 3, 2, false},  // the own count differs
        {4, -1, 8, 0, 3, 3, false}, // not seated: word 279 would meet itself
        {4, 4, 8, 0, 3, 3, false},
    };
    for (const Row& r : rows) {
        FakeApp app;
        app.Seat(r.nChair, false, r.nOptions);
        CDrawElement::SetGameState(&app);
        CTableState t;
        GameResultRecord res = {};
        res.nFeeRule = r.nRule;
        res.nFeeNotice[0] = r.n278;
        res.nFeeNotice[1] = r.n279;
        // The other chairs get word 279 plus 1, so reading a wrong chair's count cannot match. In
        // the first row chair 1 holds 3 and the others 4.
        for (int c = 0; c < 4; ++c)
            res.nFeeNotice[2 + c] = c == r.nChair ? r.nOwn : r.n279 + 1;
        t.SetGameResult(res);
        EXPECT_EQ(r.bDue, t.IsFeeNoticeDue() != FALSE)
            << r.nOptions << " " << r.nChair << " " << r.nRule << " " << r.n278 << " " << r.n279;
        // The game state is shared by all drawing elements and points at this row's app, so it is
        // cleared before the app goes out of scope.
        CDrawElement::SetGameState(nullptr);
    }
}

TEST(TableState, ChairBlocksAndDigits)
{
    CTableState t;
    t.SetChairBlockWord(2, 0, -1);
    EXPECT_EQ(-1, t.GetWord(96));
    // Three places just outside the blocks. Unchecked, 88 + 4 * chair + index would reach word
    // 104, word 87 in the own hand and word 92 in chair 1's block.
    t.SetChairBlockWord(4, 0, 7);
    t.SetChairBlockWord(-1, 3, 7);
    t.SetChairBlockWord(0, 4, 7);
    EXPECT_EQ(0, t.GetWord(104));
    EXPECT_EQ(0, t.GetWord(87)) << "the own hand's last card is untouched";
    EXPECT_EQ(0, t.GetWord(92));
    // Zero still takes one digit, a minus sign is not counted, and the largest int takes ten.
    const int digits[][2] = {{0, 1}, {9, 1}, {10, 2}, {1200, 4}, {-5, 1}, {2147483647, 10}};
    for (const auto& d : digits)
        EXPECT_EQ(d[1], CTableState::DigitCount(d[0])) << d[0];
}
