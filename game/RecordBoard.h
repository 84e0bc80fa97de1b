// CRecordBoard: the advert pane's record board as rows and cells: one row
// per seated player (its user id as the key), the running total in column
// 1 and one column per finished game, the newest next to the total. A
// chair's values go to the row of the user sitting in that chair, so an
// empty chair or a later arrival moves nobody's numbers. The pane's list
// control shows the cells (CAdvertBetView). Portable.
#pragma once

#include "AfxString.h"
#include "GameRecords.h"

#include <cstdint>
#include <vector>

// One finished game: its number and the four chairs' values.
struct RoundScore {
    int32_t nGame;
    int32_t nDelta[4];
};
static_assert(sizeof(RoundScore) == 20, "RoundScore is 20 bytes");

class CRecordBoard {
public:
    enum { COL_NAME = 0, COL_TOTAL = 1, COL_FIRST_GAME = 2, HISTORY_GAMES = 100 };

    struct Row {
        int nUserId;
        // COL_NAME, COL_TOTAL, then one per game column (newest first).
        std::vector<CString> cells;
    };

    // Nothing for user id 0 or an empty name; otherwise the user's row is
    // removed and a new one appended with the name and a total of "0".
    void AddRow(int nUserId, LPCTSTR pszName);
    // Clears the board, then removes the user's row.
    void RemoveRow(int nUserId);
    void RemoveAllRows() { m_rows.clear(); }
    // Game columns and games go, totals become 0 and show "0".
    void Clear();

    // A finished game (flag 0x80000) numbered nGame >= 1: its values (silver
    // or score as the result dialog shows them) join the totals and a
    // column. anChairUser holds the user id of each chair. FALSE when the
    // board is unchanged.
    BOOL AddRound(const GameResultRecord& result, int nGame, const int anChairUser[4]);
    // The board from a table record of game n > 1: the totals, and a column
    // for each earlier game the score history holds (at most 99).
    void Rebuild(const TableInfoRecord& data, const int anChairUser[4]);

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    const Row& GetRow(int nIndex) const { return m_rows[nIndex]; }
    // -1 when the user has no row.
    int FindRow(int nUserId) const;
    int GetColumnCount() const { return COL_FIRST_GAME + static_cast<int>(m_rounds.size()); }
    // "第%d局" of a game column (COL_FIRST_GAME on); empty for the others.
    CString ColumnTitle(int nColumn) const;
    const std::vector<RoundScore>& GetRounds() const { return m_rounds; }
    int GetTotal(int nChair) const { return m_nTotal[nChair]; }

private:
    void AddGameColumn(const RoundScore& round);
    // The user's row (when there is one) shows the value in that column.
    void ShowUserValue(int nUserId, int nColumn, int nValue);

    std::vector<Row> m_rows;
    std::vector<RoundScore> m_rounds;  // in the order added
    int32_t m_nTotal[4] = {};
};
