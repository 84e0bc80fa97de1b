/*
 * Keeps the table's game data as one flat array of words that the network records are copied into
 * by index. A start record fills the opening words and both hands, a result record refreshes the
 * running values, and a reset clears the rest for the next game. The kept result is separate from
 * the array, so the fee check still works after a reset.
 */
#include "TableState.h"

#include <cstdint>
#include <cstring>

namespace {

const int kChairs = 4;
const int kHandSize = 27;

int BlockWord(int nChair, int nWord)
{
    // Chair 2, word 3 is 88 + 8 + 3 = 99. Nothing is checked here, so callers check the chair
    // first.
    return CTableState::W_CHAIR_BLOCKS + 4 * nChair + nWord;
}

} // namespace

CTableState::CTableState()
{
    std::memset(m_anData, 0, sizeof m_anData);
    std::memset(&m_result, 0, sizeof m_result);
    m_bInfoBoxVisible = 0;
    SetConstructionWords();
}

// Every chair block's words 1 and 2 are 0 and word 3 is 1; no banker yet.
void CTableState::SetConstructionWords()
{
    for (int c = 0; c < kChairs; ++c) {
        m_anData[BlockWord(c, 1)] = 0;
        m_anData[BlockWord(c, 2)] = 0;
        m_anData[BlockWord(c, 3)] = 1;
    }
    m_anData[W_BANKER_CHAIR] = -1;
}

int32_t CTableState::GetWord(int nIndex) const
{
    return nIndex >= 0 && nIndex < kWordCount ? m_anData[nIndex] : 0;
}

BOOL CTableState::SetGameStart(const GameStartRecord& start)
{
    int32_t s[kStartSize / 4];
    std::memcpy(s, &start, sizeof s);
    const int nBanker = s[6];
    // The banker indexes a chair block: -1 would hit the own hand's last card.
    if (nBanker < 0 || nBanker >= kChairs)
        return FALSE;
    int32_t* d = m_anData;
    d[W_GAME_NUMBER] = s[0];
    d[W_DEPOSIT_UNIT] = s[1];
    d[W_BASE_SCORE] = s[2];
    d[W_TURN_CHAIR] = s[3];
    d[W_FIRST_DEAL_CHAIR] = s[4];
    d[W_FIRST_LEAD_CHAIR] = s[5];
    d[W_BANKER_CHAIR] = s[6];
    d[W_FIRST_THROW_TIME] = s[7];
    d[W_THROW_TIME] = s[8];
    d[11] = s[9];
    d[12] = s[10];
    d[W_FLAGGED_CHAIR] = s[11];
    // Only the banker's block changes; the other chairs keep the 1 set at construction or reset.
    d[BlockWord(nBanker, 3)] = 0;
    d[W_REPORTED_VALUE] = s[66];
    d[W_MARKER_CARD] = s[75];
    // Or-ed in, so flags that are already set stay.
    d[W_FLAGS] |= FLAG_STARTED;
    std::memcpy(&d[W_OWN_HAND], &s[12], kHandSize * sizeof(int32_t));
    std::memcpy(&d[W_PARTNER_HAND], &s[39], kHandSize * sizeof(int32_t));
    m_bInfoBoxVisible = 1;
    return TRUE;
}

void CTableState::SetGameResult(const GameResultRecord& result)
{
    m_result = result;
    int32_t r[kResultSize / 4];
    std::memcpy(r, &result, sizeof r);
    std::memcpy(&m_anData[W_RUNNING_VALUES], &r[kResultRunningValues], kRunningValueCount * sizeof(int32_t));
    RedrawInfoBox();
}

BOOL CTableState::LoadGameData(const void* pData, int nLength)
{
    if (pData == nullptr || nLength < kGameDataSize)
        return FALSE;
    std::memcpy(m_anData, pData, kGameDataSize);
    return TRUE;
}

void CTableState::ResetGameData()
{
    // The running values are saved first because the memset below clears the whole array, words
    // 19..26 included.
    int32_t kept[kRunningValueCount];
    std::memcpy(kept, &m_anData[W_RUNNING_VALUES], sizeof kept);
    std::memset(m_anData, 0, sizeof m_anData);
    m_bInfoBoxVisible = 0;
    std::memcpy(&m_anData[W_RUNNING_VALUES], kept, sizeof kept);
    for (int c = 0; c < kChairs; ++c)
        m_anData[BlockWord(c, 3)] = 1;
    m_anData[W_BANKER_CHAIR] = -1;
    // With the box now hidden, this repaint draws only the table over it and so erases it.
    RedrawInfoBox();
}

void CTableState::SetChairBlockWord(int nChair, int nWord, int32_t nValue)
{
    if (nChair >= 0 && nChair < kChairs && nWord >= 0 && nWord < 4)
        m_anData[BlockWord(nChair, nWord)] = nValue;
}

void CTableState::AddQuitRequest(int nChair)
{
    // The count stops at INT32_MAX, since a signed overflow is undefined.
    if (nChair >= 0 && nChair < kChairs && m_anData[W_QUIT_REQUESTS + nChair] < INT32_MAX)
        ++m_anData[W_QUIT_REQUESTS + nChair];
}

int CTableState::GetQuitRequestCount(int nChair) const
{
    return nChair >= 0 && nChair < kChairs ? m_anData[W_QUIT_REQUESTS + nChair] : 0;
}

// Words 276 (fee rule), 278, 279 and 280 + chair of the kept result. The
// own chair is tested first: -1 would read word 279 against itself.
BOOL CTableState::IsFeeNoticeDue() const
{
    const int nChair = GetOwnChair();
    if (!((GetRoomOptions() >> 2) & 1) || !IsTableChair(nChair))
        return FALSE;
    const int32_t* n = m_result.nFeeNotice; // words 278..283
    // With words 278.. holding 0, 5, 2, 5, the notice is due for chair 1 (5 == 5) but not for
    // chair 0 (2).
    return m_result.nFeeRule == 8 && n[0] == 0 && n[1] != 0 && n[2 + nChair] == n[1];
}

int CTableState::DigitCount(int n)
{
    int d = 1;
    // 1234 goes to 123, 12 and 1, three steps, so d ends at 4.
    for (; n >= 10; n /= 10)
        ++d;
    return d;
}

void CTableState::ShowInfoBoxInGame()
{
    if (m_anData[W_FLAGS] != 0)
        m_bInfoBoxVisible = 1;
}
