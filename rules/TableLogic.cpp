/*
 * Sets up and clears a table's state, and copies that state into fixed-layout records. The
 * constructor, the destructor, Reset and ResetAll all go through ResetTable, while ResetPartial
 * clears a different set of fields. Record functions come as size and builder pairs: the caller
 * supplies a buffer and its size, and the builder zeroes it before writing any field. The user
 * objects belong to m_mapUsers; m_pChairPlayer and m_mapWatchers point at the same objects, so a
 * reset deletes through the map and drops the other pointers with it.
 */
#include "TableLogic.h"
#include "GameHelpers.h"
#include "ZflSystem.h"

#include <cstring>

// The chair count is clamped to 0 to MAX_CHAIRS because it bounds the loops over the per-chair
// arrays: 10 becomes 8 and -1 becomes 0.
CTableLogic::CTableLogic(int nRoomID, int nTableNo, int nLevelBase, int nChairCount,
                         DWORD dwRuleOptions, int nKeptValue, int nRequestLimit)
    : m_nRoomID(nRoomID),
      m_nTableNo(nTableNo),
      m_nLevelBase(nLevelBase),
      m_nChairCount(nChairCount < 0 ? 0 : (nChairCount > MAX_CHAIRS ? MAX_CHAIRS : nChairCount)),
      m_dwRuleOptions(dwRuleOptions),
      m_nKeptValue(nKeptValue),
      m_nRequestLimit(nRequestLimit)
{
    std::memset(m_OwnedBuffer, 0, sizeof(m_OwnedBuffer));
    for (int i = 0; i < MAX_CHAIRS; ++i)
        m_pChairPlayer[i] = nullptr;
    // Apart from m_bPlayersKept, ResetTable does not touch these fields, so they need their start
    // values here and outlive even a full reset.
    m_nHostUserID = 0;
    m_bHostReassigned = FALSE;
    m_bTableSwitch = FALSE;
    m_nTableValue = 0;
    m_bPlayersKept = FALSE;
    m_szGameID[0] = '\0';
    ResetTable(1);
}

// Deletes the users still in the map. ResetTable is not virtual, so state added by a derived level
// has to be released by that level's own destructor.
CTableLogic::~CTableLogic()
{
    ResetTable(1);
}

void CTableLogic::OnCreated() {}

int CTableLogic::Reset(int bFull)
{
    ResetTable(bFull);
    return 1;
}

int CTableLogic::ResetAll()
{
    return Reset(1);
}

// With bFull 0 only the state of one game goes: users, flags, teams, banker, start parameters and
// the count of started games stay for the next game. With bFull set those go too, and the users
// are deleted.
void CTableLogic::ResetTable(int bFull)
{
    if (bFull) {
        // The map is the one place to delete from; the watcher maps and chair pointers refer to
        // the same objects and are emptied right after, so no pointer to a deleted user remains.
        for (auto& entry : m_mapUsers)
            delete entry.second;
        m_mapUsers.clear();
        for (auto& watchers : m_mapWatchers)
            watchers.clear();
        for (int i = 0; i < MAX_CHAIRS; ++i) {
            m_pChairPlayer[i] = nullptr;
            m_dwFlagsA[i] = 0;
            m_dwFlagsB[i] = 0;
            m_nChairValue[i] = 0;
            m_nChairArrayA[i] = 0;
            m_nChairArrayB[i] = 0;
            m_nChairFactor[i] = 0;
            m_nTeam[i] = INVALID_OBJECT_ID;
            m_dwChairStamp[i] = 0;
        }
        std::memset(&m_StartParams, 0, sizeof(m_StartParams));
        m_bAllBit2 = m_bAllBit4 = m_bAllBit4000 = FALSE;
        m_nBaseScore = 0;
        m_nDepositUnit = 0;
        m_nGamesStarted = 0;
        m_nFirstGameMark = 0;
        m_nBankerChair = INVALID_OBJECT_ID;
        m_bPlayersKept = FALSE;
        m_dwResetStamp = ZflGetTickCount();
        std::memset(m_OwnedBuffer, 0, sizeof(m_OwnedBuffer));
    }
    for (int i = 0; i < MAX_CHAIRS; ++i) {
        m_dwChairState[i] = 0;
        m_nThinkTime[i] = 0;
        m_nPointsWon[i] = 0;
        m_nRequestCount[i] = 0;
        m_nMemberChangeTable[i] = 0;
    }
    for (int& d : m_nDice)
        d = 0;
    m_dwStatus = 0;
    m_dwStatusStamp = ZflGetTickCount();
    m_nTurnChair = INVALID_OBJECT_ID;
    m_dwTurnStart = 0;
    m_dwThinkStamp = 0;
    m_dwGameStart = 0;
    m_dwFinishFlags = 0;
    // Swapping with an empty vector gives the memory back, which clear() would not promise.
    std::vector<unsigned char>().swap(m_resultBuffer);
    std::lock_guard<std::mutex> guard(m_lock);
    m_nLockedStatus = 0;
}

// Constant hooks: defaults that a level may override.
BOOL CTableLogic::HookTrue() { return TRUE; }
BOOL CTableLogic::HookTrueFor(int) { return TRUE; }
int CTableLogic::HookZero(int, int) { return 0; }
int CTableLogic::HookInvalid() { return INVALID_OBJECT_ID; }
BOOL CTableLogic::IsSameValue(int a, int b) { return a == b; }
int CTableLogic::Negate(int a) { return -a; }
int CTableLogic::WinnerFeeCapFactor() { return 5; }
int CTableLogic::BriefConstant() { return 120; }
// One 32-byte KeptMask for each pair of viewing and shown chair: 4 chairs need 4 * 4 * 32 = 512
// bytes. The factor must stay equal to sizeof(KeptMask).
int CTableLogic::MaskBufferSize() { return m_nChairCount * m_nChairCount * 32; }

int CTableLogic::TableBriefSize() { return static_cast<int>(sizeof(TableBrief)); }

// A buffer too small for TableBrief comes back zeroed rather than partly filled. Chair states are
// copied for all MAX_CHAIRS entries, whatever the chair count.
void CTableLogic::BuildTableBrief(void* pBuffer, int nSize, int nChair, int nFlag)
{
    if (pBuffer == nullptr || nSize <= 0)
        return;
    std::memset(pBuffer, 0, nSize);
    if (nSize < static_cast<int>(sizeof(TableBrief)))
        return;
    TableBrief* p = static_cast<TableBrief*>(pBuffer);
    p->nRoomID = m_nRoomID;
    p->nTableNo = m_nTableNo;
    p->nChairCount = m_nChairCount;
    p->nBaseScore = m_nBaseScore;
    p->nDepositUnit = m_nDepositUnit;
    for (int i = 0; i < MAX_CHAIRS; ++i)
        p->dwChairState[i] = static_cast<int32_t>(m_dwChairState[i]);
    p->nGamesStarted = m_nGamesStarted;
}

// The table level does not know the game records: size 0, builders zero.
int CTableLogic::TableInfoSize() { return 0; }
void CTableLogic::BuildTableInfo(void* pBuffer, int nSize, int, int)
{
    if (pBuffer != nullptr && nSize > 0)
        std::memset(pBuffer, 0, nSize);
}
int CTableLogic::GameStartSize() { return 0; }
void CTableLogic::BuildGameStart(void* pBuffer, int nSize, int, int)
{
    if (pBuffer != nullptr && nSize > 0)
        std::memset(pBuffer, 0, nSize);
}

int CTableLogic::InfoRecordSize() { return static_cast<int>(sizeof(BaseTableInfoRecord)); }

void CTableLogic::BuildInfoRecord(void* pBuffer, int nSize, int nChair, int bHide)
{
    if (pBuffer == nullptr || nSize <= 0)
        return;
    std::memset(pBuffer, 0, nSize);
    if (nSize >= static_cast<int>(sizeof(BaseTableInfoRecord)))
        BuildBaseTableInfo(static_cast<BaseTableInfoRecord*>(pBuffer), nChair, bHide);
}

// Writes the fields without a size check or clearing; BuildInfoRecord does both before it calls
// this, and a direct caller must do the same.
void CTableLogic::BuildBaseTableInfo(BaseTableInfoRecord* p, int nChair, int bHide)
{
    p->nTableNo = m_nTableNo;
    p->nLevelBase = m_nLevelBase;
    p->nChairCount = m_nChairCount;
    p->dwRuleOptions = static_cast<int32_t>(m_dwRuleOptions);
    p->nRequestLimit = m_nRequestLimit;
    for (int i = 0; i < MAX_CHAIRS; ++i) {
        p->nChairValue[i] = m_nChairValue[i];
        p->dwFlagsA[i] = static_cast<int32_t>(m_dwFlagsA[i]);
        p->nTeam[i] = m_nTeam[i];
        p->nThinkTime[i] = m_nThinkTime[i];
        p->nChairArrayA[i] = m_nChairArrayA[i];
        p->nChairArrayB[i] = m_nChairArrayB[i];
        p->dwChairState[i] = static_cast<int32_t>(m_dwChairState[i]);
        p->nPointsWon[i] = m_nPointsWon[i];
        p->nChairFactor[i] = m_nChairFactor[i];
        p->nRequestCount[i] = m_nRequestCount[i];
    }
    p->bAllBit2 = m_bAllBit2;
    p->bAllBit4 = m_bAllBit4;
    p->bAllBit4000 = m_bAllBit4000;
    p->nStartParam[0] = m_StartParams.nDepositMultiplier;
    p->nStartParam[1] = m_StartParams.nMinDeposit;
    p->nStartParam[2] = m_StartParams.nFeeAmount;
    p->nStartParam[3] = m_StartParams.nLossCap;
    p->nStartParam[4] = m_StartParams.nLossPercent;
    p->nFirstGameMark = m_nFirstGameMark;
    p->nGamesStarted = m_nGamesStarted;
    p->nBankerChair = m_nBankerChair;
    for (int i = 0; i < 4; ++i)
        p->nDice[i] = m_nDice[i];
    p->dwStatus = static_cast<int32_t>(m_dwStatus);
    p->nTurnChair = m_nTurnChair;
    p->nBaseScore = m_nBaseScore;
    p->nDepositUnit = m_nDepositUnit;
    p->dwFinishFlags = static_cast<int32_t>(m_dwFinishFlags);
    // Milliseconds since the turn began, or 0 while no chair has the turn or no start was stamped.
    p->nTurnElapsed = m_nTurnChair >= 0 && m_dwTurnStart != 0
                          ? static_cast<int32_t>(ZflGetTickCount() - m_dwTurnStart)
                          : 0;
    p->nTableValue = m_nTableValue;
    p->bAnyFlagB1 = AnyChairHasBits(m_dwFlagsB, m_nChairCount, 1);
}

// Forgets the games played but keeps the people: users, chairs, flags, teams and per-chair
// counters stay. ResetTable(0) does the reverse for m_nGamesStarted, the banker and the start
// parameters, which it keeps.
void CTableLogic::ResetPartial()
{
    std::memset(&m_StartParams, 0, sizeof(m_StartParams));
    m_nBaseScore = 0;
    m_nDepositUnit = 0;
    m_nGamesStarted = 0;
    m_nFirstGameMark = 0;
    m_nBankerChair = INVALID_OBJECT_ID;
    m_dwStatus = 0;
    m_dwStatusStamp = ZflGetTickCount();
    m_nTurnChair = INVALID_OBJECT_ID;
    m_dwTurnStart = 0;
    m_dwThinkStamp = 0;
    m_dwGameStart = 0;
    m_dwFinishFlags = 0;
    std::vector<unsigned char>().swap(m_resultBuffer);
    m_dwResetStamp = ZflGetTickCount();
    std::lock_guard<std::mutex> guard(m_lock);
    m_nLockedStatus = 0;
}
