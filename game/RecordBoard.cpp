/*
 * Keeps per-chair totals and rounds as numbers, and mirrors them as text in rows keyed by user id.
 * A live result enters through AddRound and a table record through Rebuild; both first add a blank
 * column to every row, then fill it for the users found. Each row holds as many cells as
 * GetColumnCount says, which is what lets values be written by column without a bounds check.
 */
#include "RecordBoard.h"

#include "ResultLayout.h"

namespace {
const int32_t kGameOver = 0x80000;

CString Number(int n)
{
    CString s;
    s.Format("%d", n);
    return s;
}
} // namespace

int CRecordBoard::FindRow(int nUserId) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].nUserId == nUserId)
            return static_cast<int>(i);
    return -1;
}

void CRecordBoard::AddRow(int nUserId, LPCTSTR pszName)
{
    if (nUserId == 0 || pszName == nullptr || *pszName == '\0')
        return;
    const int n = FindRow(nUserId);
    if (n >= 0)
        m_rows.erase(m_rows.begin() + n);
    // A returning user starts over at the bottom: earlier games stay blank and the total reads "0"
    // until the next value is shown.
    Row row{nUserId, {CString(pszName), CString("0")}};
    row.cells.resize(GetColumnCount());
    m_rows.push_back(row);
}

void CRecordBoard::RemoveRow(int nUserId)
{
    Clear();
    const int n = FindRow(nUserId);
    if (n >= 0)
        m_rows.erase(m_rows.begin() + n);
}

void CRecordBoard::Clear()
{
    m_rounds.clear();
    for (int32_t& t : m_nTotal)
        t = 0;
    for (Row& row : m_rows) {
        row.cells.resize(COL_FIRST_GAME);
        row.cells[COL_TOTAL] = "0";
    }
}

CString CRecordBoard::ColumnTitle(int nColumn) const
{
    const int k = nColumn - COL_FIRST_GAME;
    if (k < 0 || k >= static_cast<int>(m_rounds.size()))
        return CString();
    CString s;
    // Rounds are stored oldest first but shown newest first: with three rounds, column 2 reads
    // m_rounds[2] and column 4 reads m_rounds[0].
    s.Format("第%d局", m_rounds[m_rounds.size() - 1 - k].nGame);
    return s;
}

void CRecordBoard::AddGameColumn(const RoundScore& round)
{
    m_rounds.push_back(round);
    for (Row& row : m_rows)
        row.cells.insert(row.cells.begin() + COL_FIRST_GAME, CString());
}

void CRecordBoard::ShowUserValue(int nUserId, int nColumn, int nValue)
{
    // Id 0 marks an empty chair; its score still counts in m_rounds and m_nTotal, only no cell
    // shows it.
    const int n = nUserId != 0 ? FindRow(nUserId) : -1;
    if (n >= 0)
        m_rows[n].cells[nColumn] = Number(nValue);
}

BOOL CRecordBoard::AddRound(const GameResultRecord& result, int nGame, const int anChairUser[4])
{
    if (nGame <= 0 || (result.dwFinishFlags & kGameOver) == 0)
        return FALSE;
    const GameResultValues values = ResultValuesFromRecord(result);
    RoundScore round{nGame, {}};
    for (int c = 0; c < 4; ++c) {
        round.nDelta[c] = values.nTotal[c];
        m_nTotal[c] += round.nDelta[c];
    }
    // The column must exist before the values are shown, or they would overwrite the previous
    // game's cells.
    AddGameColumn(round);
    for (int c = 0; c < 4; ++c) {
        ShowUserValue(anChairUser[c], COL_TOTAL, m_nTotal[c]);
        ShowUserValue(anChairUser[c], COL_FIRST_GAME, round.nDelta[c]);
    }
    return TRUE;
}

void CRecordBoard::Rebuild(const TableInfoRecord& data, const int anChairUser[4])
{
    const int n = data.nGamesStarted;
    if (n <= 1)
        return;
    for (int c = 0; c < 4; ++c) {
        m_nTotal[c] = data.nHistoryTotal[c];
        ShowUserValue(anChairUser[c], COL_TOTAL, m_nTotal[c]);
    }
    // History index r is the game number, so slot 0 is not read. With n = 3, games 1 and 2 are
    // added in turn and game 2 ends up next to the total.
    for (int r = 1; r < n && r < HISTORY_GAMES; ++r) {
        RoundScore round{r, {}};
        for (int c = 0; c < 4; ++c)
            round.nDelta[c] = data.nScoreHistory[c][r];
        AddGameColumn(round);
        for (int c = 0; c < 4; ++c)
            ShowUserValue(anChairUser[c], COL_FIRST_GAME, round.nDelta[c]);
    }
}
