// The record board: rows keyed by user id, a column per finished game with
// the newest next to the total, the rebuild from a table record's score
// history, and what clears it.
#include "RecordBoard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Both lists are indexed by chair without a check and need four entries. The default flag makes a
// result that AddRound accepts, so a test passes other flags to have one refused.
GameResultRecord Result(std::vector<int> score, std::vector<int> deposit, int nFeeRule = 0,
                        int32_t dwFlags = 0x80000)
{
    GameResultRecord r;
    std::memset(&r, 0, sizeof r);
    r.dwFinishFlags = dwFlags;
    r.nFeeRule = nFeeRule;
    for (int c = 0; c < 4; ++c) {
        r.nScoreDiff[c] = score[c];
        r.nDepositDiff[c] = deposit[c];
    }
    return r;
}

// The texts of a user's row from column 1 on.
std::vector<std::string> Cells(const CRecordBoard& board, int nUserId)
{
    std::vector<std::string> out;
    // An unknown user gives an empty list, which differs from a row without games: that one gives
    // {"0"}, its total.
    const int n = board.FindRow(nUserId);
    if (n < 0)
        return out;
    const auto& cells = board.GetRow(n).cells;
    for (size_t i = 1; i < cells.size(); ++i)
        out.push_back(std::string(cells[i]));
    return out;
}

// Starts after the name and total columns, so a board without games gives an empty list.
std::vector<std::string> Titles(const CRecordBoard& board)
{
    std::vector<std::string> out;
    for (int c = CRecordBoard::COL_FIRST_GAME; c < board.GetColumnCount(); ++c)
        out.push_back(std::string(board.ColumnTitle(c)));
    return out;
}

using Strings = std::vector<std::string>;

TEST(RecordBoardTest, ChairValuesFollowTheirUserWhateverTheRowOrder)
{
    // Chair 1 is empty at load; user 12 sits there later, its row last.
    CRecordBoard board;
    // The rows end up as 11, 13, 14, 12 while the chairs run 11, 12, 13, 14. A board that used the
    // chair number as the row number would put values in the wrong rows.
    board.AddRow(11, "甲");
    board.AddRow(13, "丙");
    board.AddRow(14, "丁");
    board.AddRow(12, "乙");
    ASSERT_EQ(4, board.GetRowCount());
    EXPECT_EQ(3, board.FindRow(12));

    const int chairs[4] = {11, 12, 13, 14};
    ASSERT_TRUE(board.AddRound(Result({10, -10, 20, -20}, {0, 0, 0, 0}), 1, chairs));
    EXPECT_EQ((Strings{"10", "10"}), Cells(board, 11));
    EXPECT_EQ((Strings{"-10", "-10"}), Cells(board, 12));
    EXPECT_EQ((Strings{"20", "20"}), Cells(board, 13));
    EXPECT_EQ((Strings{"-20", "-20"}), Cells(board, 14));

    // Totals add up while the new game pushes the older one right: user 11 has 10 + 1 = 11 and
    // user 14 has -20 + 4 = -16.
    ASSERT_TRUE(board.AddRound(Result({1, 2, 3, 4}, {0, 0, 0, 0}), 2, chairs));
    EXPECT_EQ((Strings{"第2局", "第1局"}), Titles(board));
    EXPECT_EQ((Strings{"11", "1", "10"}), Cells(board, 11));
    EXPECT_EQ((Strings{"-16", "4", "-20"}), Cells(board, 14));
    EXPECT_EQ(2u, board.GetRounds().size());
    // The rounds are kept oldest first, the reverse of the columns: index 1 is game 2, which is
    // shown in the first game column.
    EXPECT_EQ(2, board.GetRounds()[1].nGame);
}

TEST(RecordBoardTest, AnEmptyChairShowsNowhere)
{
    CRecordBoard board;
    board.AddRow(11, "甲");
    board.AddRow(13, "丙");
    // User id 0 stands for an empty chair. The scores 6 and 8 of chairs 1 and 3 must not land in
    // another user's row.
    const int chairs[4] = {11, 0, 13, 0};
    ASSERT_TRUE(board.AddRound(Result({5, 6, 7, 8}, {0, 0, 0, 0}), 1, chairs));
    EXPECT_EQ((Strings{"5", "5"}), Cells(board, 11));
    EXPECT_EQ((Strings{"7", "7"}), Cells(board, 13));
    // Totals are kept by chair, so chair 1 still has its 6 although no row shows it.
    EXPECT_EQ(6, board.GetTotal(1));
}

TEST(RecordBoardTest, SilverOrScoreAsTheResultDialogShowsThem)
{
    struct Row { int feeRule; const char* shown; };
    // Fee rules 7, 8 and 9 show the deposit difference, 300; the neighbours 6 and 10 fix both ends
    // of that range and show the score, 3.
    const Row rows[] = {{0, "3"}, {6, "3"}, {7, "300"}, {8, "300"}, {9, "300"}, {10, "3"}};
    for (const Row& r : rows) {
        CRecordBoard board;
        board.AddRow(11, "甲");
        const int chairs[4] = {11, 0, 0, 0};
        board.AddRound(Result({3, 0, 0, 0}, {300, 0, 0, 0}, r.feeRule), 1, chairs);
        EXPECT_EQ((Strings{r.shown, r.shown}), Cells(board, 11)) << r.feeRule;
    }
}

TEST(RecordBoardTest, OnlyAFinishedNumberedGameCounts)
{
    CRecordBoard board;
    board.AddRow(11, "甲");
    const int chairs[4] = {11, 0, 0, 0};
    // The first call lacks the 0x80000 flag, the second has it but carries game number 0. Both
    // return false and leave the name and total columns alone.
    EXPECT_FALSE(board.AddRound(Result({3, 0, 0, 0}, {0, 0, 0, 0}, 0, 0x20000), 1, chairs));
    EXPECT_FALSE(board.AddRound(Result({3, 0, 0, 0}, {0, 0, 0, 0}), 0, chairs));
    EXPECT_EQ(2, board.GetColumnCount());
    EXPECT_EQ((Strings{"0"}), Cells(board, 11));
}

TEST(RecordBoardTest, AWatcherAtGameThreeSeesGamesTwoAndOne)
{
    TableInfoRecord data;
    std::memset(&data, 0, sizeof data);
    // Three games started means that the third is still running, so games 1 and 2 are the finished
    // ones.
    data.nGamesStarted = 3;
    for (int c = 0; c < 4; ++c) {
        // The second index is the game number itself; entry 0 stays unused.
        data.nScoreHistory[c][1] = 10 * (c + 1);
        data.nScoreHistory[c][2] = -(c + 1);
        data.nScoreHistory[c][3] = 999;  // the running game: not shown
        // Matches the two finished games: chair 0 has 10 - 1 = 9 and chair 3 has 40 - 4 = 36,
        // without the running game's 999.
        data.nHistoryTotal[c] = 9 * (c + 1);
    }
    CRecordBoard board;
    for (int u : {11, 12, 13, 14})
        board.AddRow(u, "x");
    const int chairs[4] = {11, 12, 13, 14};
    board.Rebuild(data, chairs);
    EXPECT_EQ((Strings{"第2局", "第1局"}), Titles(board));
    EXPECT_EQ((Strings{"9", "-1", "10"}), Cells(board, 11));
    EXPECT_EQ((Strings{"36", "-4", "40"}), Cells(board, 14));
    ASSERT_EQ(2u, board.GetRounds().size());
    EXPECT_EQ(1, board.GetRounds()[0].nGame);
    // Game 1 for chair 2: 10 * (2 + 1) = 30.
    EXPECT_EQ(30, board.GetRounds()[0].nDelta[2]);

    // The next finished game goes next to the total.
    board.AddRound(Result({1, 1, 1, 1}, {0, 0, 0, 0}), 3, chairs);
    EXPECT_EQ((Strings{"第3局", "第2局", "第1局"}), Titles(board));
    // The new point is added to the total taken over by Rebuild: 9 + 1 = 10.
    EXPECT_EQ((Strings{"10", "1", "-1", "10"}), Cells(board, 11));
}

TEST(RecordBoardTest, RebuildKeepsToTheHistoryAndToGamesAfterTheFirst)
{
    TableInfoRecord data;
    std::memset(&data, 0, sizeof data);
    const int chairs[4] = {11, 0, 0, 0};
    // With no game started, or with the first still running, there is no finished game to show; a
    // negative count is treated the same way.
    for (int n : {0, 1, -5}) {
        CRecordBoard board;
        board.AddRow(11, "x");
        data.nGamesStarted = n;
        board.Rebuild(data, chairs);
        EXPECT_EQ(2, board.GetColumnCount()) << n;
    }
    CRecordBoard board;
    board.AddRow(11, "x");
    // 149 games would be finished, but the columns stop at game 99, which is then the newest and
    // stands in column 2.
    data.nGamesStarted = 150;
    data.nScoreHistory[0][99] = 42;
    board.Rebuild(data, chairs);
    EXPECT_EQ(2 + 99, board.GetColumnCount());
    EXPECT_EQ("第99局", std::string(board.ColumnTitle(2)));
    EXPECT_EQ("42", Cells(board, 11)[1]);
}

TEST(RecordBoardTest, ALeavingPlayerClearsTheGames)
{
    CRecordBoard board;
    for (int u : {11, 12, 13, 14})
        board.AddRow(u, "x");
    const int chairs[4] = {11, 12, 13, 14};
    board.AddRound(Result({5, 5, -5, -5}, {0, 0, 0, 0}), 1, chairs);
    board.AddRound(Result({5, 5, -5, -5}, {0, 0, 0, 0}), 2, chairs);
    // Removing one player drops the game columns and rounds for everyone and sets the remaining
    // totals back to 0.
    board.RemoveRow(12);
    EXPECT_EQ(3, board.GetRowCount());
    EXPECT_EQ(-1, board.FindRow(12));
    EXPECT_EQ(2, board.GetColumnCount());
    EXPECT_EQ((Strings{"0"}), Cells(board, 13));
    EXPECT_TRUE(board.GetRounds().empty());

    const int after[4] = {11, 0, 13, 14};
    // Game numbers carry on at 3 after the clearing, but totals start afresh, so user 13 has -3
    // and not -3 plus the earlier -10.
    board.AddRound(Result({7, 0, -3, -4}, {0, 0, 0, 0}), 3, after);
    EXPECT_EQ((Strings{"-3", "-3"}), Cells(board, 13));
    EXPECT_EQ((Strings{"第3局"}), Titles(board));
}

TEST(RecordBoardTest, RowsTakeOnlyRealPlayersOnce)
{
    CRecordBoard board;
    // User id 0, an empty name and a null name each leave the board without a row.
    board.AddRow(0, "无人");
    board.AddRow(11, "");
    board.AddRow(11, nullptr);
    EXPECT_EQ(0, board.GetRowCount());
    board.AddRow(11, "甲");
    board.AddRow(12, "乙");
    // Adding a known id again replaces its row and moves it to the end, so user 12 is now in row 0
    // and user 11 has the new name in row 1.
    board.AddRow(11, "甲2");
    ASSERT_EQ(2, board.GetRowCount());
    EXPECT_EQ(12, board.GetRow(0).nUserId);
    EXPECT_STREQ("甲2", board.GetRow(1).cells[0]);
    EXPECT_EQ((Strings{"0"}), Cells(board, 11));

    // A row added after games has empty game cells.
    const int chairs[4] = {11, 12, 0, 0};
    board.AddRound(Result({1, 2, 0, 0}, {0, 0, 0, 0}), 1, chairs);
    // The total of a late row starts at "0", but the game played before it stays blank, which sets
    // it apart from a game that ended at 0.
    board.AddRow(13, "丙");
    EXPECT_EQ((Strings{"0", ""}), Cells(board, 13));
}

} // namespace
