// Server side of the table level: users and chairs, teams, turns, status,
// start checks, settlement and fees.
#include "TableLogic.h"
#include "GameHelpers.h"
#include "ZflSystem.h"
#include "Util.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

// Deletes nothing: the seated player and the chair's watchers stay in m_mapUsers until they are
// removed there. The bound is MAX_CHAIRS, the array size, so chairs beyond m_nChairCount can be
// cleared as well.
void CTableLogic::ClearChair(int nChair)
{
    if (nChair < 0 || nChair >= MAX_CHAIRS)
        return;
    m_pChairPlayer[nChair] = nullptr;
    m_mapWatchers[nChair].clear();
    m_dwFlagsA[nChair] = 0;
    m_dwFlagsB[nChair] = 0;
    m_nTeam[nChair] = INVALID_OBJECT_ID;
    m_dwChairStamp[nChair] = 0;
    m_nThinkTime[nChair] = 0;
    m_dwChairState[nChair] = 0;
    m_nPointsWon[nChair] = 0;
    m_nChairFactor[nChair] = 0;
    m_nRequestCount[nChair] = 0;
}

// Seats a player (or adds a watcher of the chair); the table owns the object
// from then on, also when it refuses it.
BOOL CTableLogic::AddUser(TableUser* pUser, int nChair)
{
    if (!pUser)
        return FALSE;
    // A user id may be in the map once, counting players and watchers together, and a chair takes
    // one player but any number of watchers.
    if (!IsValidChair(nChair) || m_mapUsers.count(pUser->nUserID) != 0 ||
        (!pUser->bWatcher && m_pChairPlayer[nChair] != nullptr)) {
        delete pUser;
        return FALSE;
    }
    pUser->nChair = nChair;
    m_mapUsers[pUser->nUserID] = pUser;
    if (pUser->bWatcher) {
        m_mapWatchers[nChair][pUser->nUserID] = pUser;
    } else {
        m_pChairPlayer[nChair] = pUser;
        m_dwChairStamp[nChair] = ZflGetTickCount();
    }
    // The first user to arrive becomes host, watcher or not; 0 means there is no host.
    if (m_nHostUserID == 0)
        m_nHostUserID = pUser->nUserID;
    return TRUE;
}

// Removes a player or a watcher by id. nChair only selects the watcher map to erase from; a seated
// player is found by comparing pointers over all chairs.
BOOL CTableLogic::RemoveUser(int nUserID, int nChair)
{
    auto it = m_mapUsers.find(nUserID);
    if (it == m_mapUsers.end())
        return FALSE;
    if (nChair >= 0 && nChair < MAX_CHAIRS)
        m_mapWatchers[nChair].erase(nUserID);
    // The chair pointer has to be dropped before the delete below, since it refers to the same
    // object.
    for (int i = 0; i < MAX_CHAIRS; ++i)
        if (m_pChairPlayer[i] == it->second)
            m_pChairPlayer[i] = nullptr;
    delete it->second;
    m_mapUsers.erase(it);
    return TRUE;
}

// With bAlsoFromMap 0 the object survives and stays in m_mapUsers; only the chairs' watcher maps
// forget it. The bWatcher test keeps a seated player with this id from being deleted under its
// chair pointer.
void CTableLogic::RemoveWatcherEverywhere(int nUserID, BOOL bAlsoFromMap)
{
    for (auto& watchers : m_mapWatchers)
        watchers.erase(nUserID);
    if (bAlsoFromMap) {
        auto it = m_mapUsers.find(nUserID);
        if (it != m_mapUsers.end() && it->second->bWatcher) {
            delete it->second;
            m_mapUsers.erase(it);
        }
    }
}

// Takes a seated player off the table and returns the chair, or INVALID_OBJECT_ID when no chair
// holds the id; watchers are not found here. With bDestroy 0 the object is left alive and the
// table keeps no pointer to it, so the caller must already hold one and takes over ownership.
int CTableLogic::RemovePlayer(int nUserID, BOOL bDestroy)
{
    int nChair = INVALID_OBJECT_ID;
    for (int i = 0; i < m_nChairCount; ++i)
        if (m_pChairPlayer[i] && m_pChairPlayer[i]->nUserID == nUserID)
            nChair = i;
    if (nChair < 0)
        return INVALID_OBJECT_ID;
    TableUser* pUser = m_pChairPlayer[nChair];
    m_pChairPlayer[nChair] = nullptr;
    // Read now because the object may be gone by the time ReassignTableHost needs the mark.
    const BOOL bHadMark = pUser->bHostMark;
    // Erased before the host is chosen again, so that the leaving user cannot be picked.
    m_mapUsers.erase(nUserID);
    if (bDestroy)
        delete pUser;
    ReassignTableHost(nUserID, bHadMark);
    ClearChair(nChair);
    return nChair;
}

// Picks a new host only if the removed user was the host. The map runs in ascending id order, so
// the fallback is the lowest id left. If the old host carried the mark, the first marked user
// replaces that fallback: with users 5 and 9, where 9 is marked, 9 becomes host, but without a
// mark on the old host it is 5. An empty table ends with host 0 and m_bHostReassigned FALSE.
void CTableLogic::ReassignTableHost(int nRemovedUserID, BOOL bHadMark)
{
    if (m_nHostUserID != nRemovedUserID)
        return;
    m_nHostUserID = 0;
    for (const auto& entry : m_mapUsers) {
        if (bHadMark && entry.second->bHostMark) {
            m_nHostUserID = entry.first;
            break;
        }
        if (m_nHostUserID == 0)
            m_nHostUserID = entry.first;
    }
    m_bHostReassigned = m_nHostUserID != 0;
}

BOOL CTableLogic::IsSeatedPlayer(int nUserID) { return FindPlayer(nUserID) != nullptr; }
BOOL CTableLogic::IsWatcherUser(int nUserID) { return FindWatcher(nUserID) != nullptr; }

// Looks in the user map, not at the chairs, and returns null for an id that belongs to a watcher.
TableUser* CTableLogic::FindPlayer(int nUserID)
{
    auto it = m_mapUsers.find(nUserID);
    return it != m_mapUsers.end() && !it->second->bWatcher ? it->second : nullptr;
}

TableUser* CTableLogic::FindWatcher(int nUserID)
{
    auto it = m_mapUsers.find(nUserID);
    return it != m_mapUsers.end() && it->second->bWatcher ? it->second : nullptr;
}

BOOL CTableLogic::IsValidChair(int nChair) { return nChair >= 0 && nChair < m_nChairCount; }

int CTableLogic::StartGame()
{
    m_nBankerChair = RandomChair();
    return 1;
}

// Fills the four dice as two pairs, the second rolled with the table number plus one, and returns
// the result of the second roll only.
int CTableLogic::RollTableDice()
{
    RollDice(&m_nDice[0], &m_nDice[1], m_nTableNo);
    return RollDice(&m_nDice[2], &m_nDice[3], m_nTableNo + 1);
}

// Every condition is tested before anything changes, so that a refused start
// leaves the players' game counters and the table's count as they were.
int CTableLogic::CheckStartConditions(int* pOutChair, const StartParameters& params)
{
    int nDummy = 0;
    int& nOut = pOutChair ? *pOutChair : nDummy;
    nOut = INVALID_OBJECT_ID;
    for (int i = 0; i < m_nChairCount; ++i) {
        if (!m_pChairPlayer[i]) {
            nOut = i;
            return START_CHAIR_EMPTY;
        }
    }
    m_bAllBit2 = AllChairsHaveBit2(m_dwFlagsA, m_nChairCount);
    m_bAllBit4 = AllChairsHaveBit4(m_dwFlagsA, m_nChairCount);
    m_bAllBit4000 = AllChairsHaveBit4000(m_dwFlagsA, m_nChairCount);
    // Stored ahead of the deposit check because DepositUnitFor reads the fee rule and the cap from
    // m_StartParams, and m_bAllBit2 from just above. These fields keep their new values even if
    // the start is then refused.
    m_StartParams = params;
    // Deposits count only when all chairs have bit 4 and the rule option 0x400000 is off;
    // otherwise neither the unit is computed nor the minimum checked.
    if (m_bAllBit4 && !(m_dwRuleOptions & 0x400000)) {
        m_nDepositUnit = DepositUnitFor(params.nDepositMultiplier);
        for (int i = 0; i < m_nChairCount; ++i) {
            if (m_pChairPlayer[i]->nDeposit < params.nMinDeposit) {
                nOut = i;
                return START_DEPOSIT_LOW;
            }
        }
    }
    for (int i = 0; i < m_nChairCount; ++i) {
        // Both score limits are inclusive: a score equal to nMinScore or nMaxScore may play.
        if (m_pChairPlayer[i]->nScore < params.nMinScore) {
            nOut = i;
            return START_SCORE_LOW;
        }
        if (m_pChairPlayer[i]->nScore > params.nMaxScore) {
            nOut = i;
            return START_SCORE_HIGH;
        }
    }
    for (int i = 0; i < m_nChairCount; ++i) {
        // Counts the game about to start: with a limit of 10, a player at 9 may start and one at
        // 10 may not.
        if (m_pChairPlayer[i]->nGames + 1 > params.nGamesPerPlayer) {
            nOut = i;
            return START_PLAYER_LIMIT;
        }
    }
    if (m_nGamesStarted >= params.nGamesPerTable)
        return START_TABLE_LIMIT;
    for (int i = 0; i < m_nChairCount; ++i)
        ++m_pChairPlayer[i]->nGames;
    ++m_nGamesStarted;

    m_dwGameStart = ZflGetTickCount();
    m_nBaseScore = BaseScoreFor(params.nBaseScore);
    // When a chair has this flag, the players are copied as they are at the start, and the result
    // functions read scores and deposits from the copies even if someone leaves during the game.
    m_bPlayersKept = AnyFlagB8000000();
    if (m_bPlayersKept)
        for (int i = 0; i < m_nChairCount; ++i)
            m_KeptPlayers[i] = *m_pChairPlayer[i];
    RollTableDice();
    // The order matters: StartGame draws the banker, and FirstTurnChair returns that banker for
    // SetTurnChair.
    StartGame();
    MarkStarted();
    SetTurnChair(FirstTurnChair());
    AssignTeams();
    if (m_nGamesStarted == 1)
        m_nFirstGameMark = 1;
    // The id is made once. The resets leave it alone, so later games at this table keep it.
    if (m_szGameID[0] == '\0')
        MakeRandomHexId(m_szGameID);
    return START_OK;
}

// The banker is drawn before the reset, which is fine because Reset(0) keeps m_nBankerChair and
// m_nFirstGameMark. Clearing them there would lose both changes.
void CTableLogic::ChooseNextGameChairs(int a, int)
{
    m_nBankerChair = RandomChair();
    m_nFirstGameMark += a;
    Reset(0);
}

void CTableLogic::MarkChairBit2(int nChair)
{
    if (IsValidChair(nChair))
        m_dwChairState[nChair] |= CHAIR_STATE_BIT2;
}

int CTableLogic::ResultRecordSize() { return static_cast<int>(sizeof(BaseResultRecord)); }

void CTableLogic::BuildResultRecord(void* pBuffer, int a, int b)
{
    BuildBaseResult(static_cast<BaseResultRecord*>(pBuffer), a, b);
}

// Fills the generic result; the caller has zeroed the record.
void CTableLogic::BuildBaseResult(BaseResultRecord* p, int a, int b)
{
    if (!p)
        return;
    p->dwFinishFlags = static_cast<int32_t>(m_dwFinishFlags);
    p->nChairCount = m_nChairCount;
    p->nGamesStarted = m_nGamesStarted;
    p->nBankerChair = m_nBankerChair;
    for (int i = 0; i < MAX_CHAIRS; ++i)
        p->nTeam[i] = m_nTeam[i];
    // Whether chair b ends on the favoured side, judged against the banker. With finish bit 1 the
    // banker's team gets 1 and the others 0; with bit 4 or 8 it is reversed, so the banker's
    // partner gets 0. Bit 1 takes precedence, and without any of these bits the field stays as it
    // was.
    if (IsValidChair(b) && IsValidChair(m_nBankerChair)) {
        const BOOL bSame = IsSameTeam(b, m_nBankerChair) || b == m_nBankerChair;
        if (m_dwFinishFlags & 1)
            p->bBankerSide = bSame ? 1 : 0;
        else if (m_dwFinishFlags & (4 | 8))
            p->bBankerSide = bSame ? 0 : 1;
    }
    int nDeposits[MAX_CHAIRS] = {};
    for (int i = 0; i < m_nChairCount; ++i) {
        p->nPointsWon[i] = m_nPointsWon[i];
        p->nChairFactor[i] = m_nChairFactor[i];
        // The kept copies hold the values from the start of the game; without them the player now
        // on the chair is used, and an empty chair leaves its fields and deposit at 0.
        const TableUser* pUser = m_bPlayersKept ? &m_KeptPlayers[i] : m_pChairPlayer[i];
        if (pUser) {
            p->nScoreBefore[i] = pUser->nScore;
            p->nDepositBefore[i] = pUser->nDeposit;
            nDeposits[i] = pUser->nDeposit;
        }
        p->nBaseTimesFactor[i] = m_nBaseScore * m_nChairFactor[i];
        p->nDepositTimesFactor[i] = m_nDepositUnit * m_nChairFactor[i];
    }
    p->nBaseScore = m_nBaseScore;
    p->nDepositUnit = m_nDepositUnit;
    const BOOL bDeposits = m_bAllBit4 && m_nDepositUnit > 0;
    for (int i = 0; i < m_nChairCount; ++i) {
        p->nScoreDiff[i] += p->nBaseTimesFactor[i];
        if (bDeposits)
            p->nDepositDiff[i] += p->nDepositTimesFactor[i];
    }
    CalcScoreDiffs(p, p->nScoreDiff, p->nDepositDiff);
    if (MemberFunctionsOpen())
        ApplyMemberFunctions(p->nScoreDiff);
    ApplyTableFees(p->nScoreDiff, p->nFee);
    if (bDeposits) {
        const int nRule = FeeRule();
        // Under rules 7, 8 and 9 the fee comes off the deposit first and losses are capped to what
        // is left. Under the other rules losses are capped first, so that fees are worked out from
        // winnings that were really paid.
        if (nRule == 7 || nRule == 8 || nRule == 9) {
            TakeDepositFees(p->nDepositDiff, p->nFee);
        } else {
            CapLosses(p->nDepositDiff, nDeposits);
            TakeWinnerFees(p->nDepositDiff, p->nFee);
        }
    }
    // Has to follow the score changes above, as the level is taken from the score after the game.
    for (int i = 0; i < m_nChairCount; ++i)
        p->nLevelAfter[i] = LevelOf(p->nScoreBefore[i] + p->nScoreDiff[i]);
    p->dwResultFlags = static_cast<int32_t>(ResultHookB(ResultHookA(static_cast<DWORD>(p->dwResultFlags))));
    (void)a;
}

DWORD CTableLogic::ResultHookA(DWORD dwFlags) { return dwFlags; }
DWORD CTableLogic::ResultHookB(DWORD dwFlags) { return dwFlags; }

// Counts distinct teams by taking a chair only if no lower chair has the same team: teams 0, 1, 0,
// 1 give 2. Chairs with a negative team are left out.
int CTableLogic::CountTeams()
{
    int nCount = 0;
    for (int i = 0; i < m_nChairCount; ++i) {
        if (m_nTeam[i] < 0)
            continue;
        bool bSeen = false;
        for (int j = 0; j < i; ++j)
            bSeen = bSeen || m_nTeam[j] == m_nTeam[i];
        if (!bSeen)
            ++nCount;
    }
    return nCount;
}

int CTableLogic::CountTeamMembers(int nTeam)
{
    int nCount = 0;
    for (int i = 0; i < m_nChairCount; ++i)
        nCount += m_nTeam[i] == nTeam ? 1 : 0;
    return nCount;
}

// Chairs without a team belong to neither side, so this and CountTeamMembers need not add up to
// the chair count.
int CTableLogic::CountOutsideTeam(int nTeam)
{
    int nCount = 0;
    for (int i = 0; i < m_nChairCount; ++i)
        nCount += m_nTeam[i] >= 0 && m_nTeam[i] != nTeam ? 1 : 0;
    return nCount;
}

// Walks downward through PrevChair until it is back at the start. With teams 0, 1, 0, 1, chair 0
// tries 3, then finds 2. An override of PrevChair must lead back to nChair, or the loop would not
// end.
int CTableLogic::NextChairSameTeam(int nChair)
{
    if (!IsValidChair(nChair) || m_nTeam[nChair] < 0)
        return INVALID_OBJECT_ID;
    for (int c = PrevChair(nChair); c != nChair; c = PrevChair(c))
        if (m_nTeam[c] == m_nTeam[nChair])
            return c;
    return INVALID_OBJECT_ID;
}

// Same downward walk. A starting chair without a team matches the first chair that has one.
int CTableLogic::NextChairOtherTeam(int nChair)
{
    if (!IsValidChair(nChair))
        return INVALID_OBJECT_ID;
    for (int c = PrevChair(nChair); c != nChair; c = PrevChair(c))
        if (m_nTeam[c] >= 0 && m_nTeam[c] != m_nTeam[nChair])
            return c;
    return INVALID_OBJECT_ID;
}

// Here each chair is a team of its own; a level with partners overrides this.
void CTableLogic::AssignTeams()
{
    for (int i = 0; i < m_nChairCount; ++i)
        m_nTeam[i] = i;
}

int CTableLogic::GetTurnChair() { return m_nTurnChair; }

void CTableLogic::SetTurnChair(int nChair)
{
    // Closes the account of the chair that had the turn before opening the new one. The unsigned
    // difference stays right when the tick counter wraps past zero. Passing INVALID_OBJECT_ID ends
    // the turn without starting another.
    const DWORD dwNow = ZflGetTickCount();
    if (IsValidChair(m_nTurnChair) && m_dwTurnStart != 0)
        m_nThinkTime[m_nTurnChair] += static_cast<int>(dwNow - m_dwTurnStart);
    m_nTurnChair = nChair;
    m_dwTurnStart = dwNow;
    m_dwThinkStamp = dwNow;
}

// Restarts the clock for the chair on turn. The time since the last stamp is not added to its
// m_nThinkTime.
void CTableLogic::StampTurn() { m_dwTurnStart = m_dwThinkStamp = ZflGetTickCount(); }

int CTableLogic::PrevChair(int nChair)
{
    // Adding the chair count before the remainder keeps the value from going negative: chair 0 of
    // 4 gives (0 + 3) % 4 = 3.
    return m_nChairCount > 0 ? (nChair + m_nChairCount - 1) % m_nChairCount : INVALID_OBJECT_ID;
}
int CTableLogic::FollowingChair(int nChair)
{
    return m_nChairCount > 0 ? (nChair + 1) % m_nChairCount : INVALID_OBJECT_ID;
}
int CTableLogic::RandomChair() { return m_nChairCount > 0 ? RandomBelow(m_nChairCount) : 0; }
int CTableLogic::FirstTurnChair() { return m_nBankerChair; }

int CTableLogic::UserIDOfChair(int nChair)
{
    return IsValidChair(nChair) && m_pChairPlayer[nChair] ? m_pChairPlayer[nChair]->nUserID : 0;
}
int CTableLogic::TurnUserID() { return UserIDOfChair(m_nTurnChair); }

void CTableLogic::AddStatus(DWORD dwBits)
{
    m_dwStatus |= dwBits;
    m_dwStatusStamp = ZflGetTickCount();
}
void CTableLogic::ClearStatus(DWORD dwBits)
{
    m_dwStatus &= ~dwBits;
    m_dwStatusStamp = ZflGetTickCount();
}
void CTableLogic::ReplaceStatus(DWORD dwStatus)
{
    m_dwStatus = dwStatus;
    m_dwStatusStamp = ZflGetTickCount();
}
void CTableLogic::MarkStarted() { AddStatus(STATUS_STARTED); }
void CTableLogic::MarkPlaying() {}
void CTableLogic::EndPlaying() {}
void CTableLogic::SetStatus300() { AddStatus(STATUS_PLAYING | STATUS_TO_BEAT); }
void CTableLogic::ClearStatus200() { ClearStatus(STATUS_TO_BEAT); }
void CTableLogic::SetStatus1000() { AddStatus(STATUS_MARK_1000); }
void CTableLogic::ClearStatus1000() { ClearStatus(STATUS_MARK_1000); }
BOOL CTableLogic::IsStarted() { return (m_dwStatus & STATUS_STARTED) != 0; }
BOOL CTableLogic::IsNotStarted() { return (m_dwStatus & STATUS_STARTED) == 0; }
BOOL CTableLogic::IsNotToBeat() { return (m_dwStatus & STATUS_TO_BEAT) == 0; }
BOOL CTableLogic::NoGameYet() { return m_nGamesStarted == 0; }

// Two chairs without a team do not count as the same team. A chair that has a team is on the same
// team as itself, so callers that mean a partner must also compare the chairs.
BOOL CTableLogic::IsSameTeam(int nChairA, int nChairB)
{
    return IsValidChair(nChairA) && IsValidChair(nChairB) && m_nTeam[nChairA] >= 0 &&
           m_nTeam[nChairA] == m_nTeam[nChairB];
}

// Grants a request and counts it, until the chair has used m_nRequestLimit. A refused request is
// not counted; the counters start again at each reset.
BOOL CTableLogic::CountRequest(int nChair)
{
    if (!IsValidChair(nChair) || m_nRequestCount[nChair] >= m_nRequestLimit)
        return FALSE;
    ++m_nRequestCount[nChair];
    return TRUE;
}

// Flags add up until a reset clears them, and BuildBaseResult reads them to decide the banker's
// side.
void CTableLogic::SetFinishFlag(BOOL bEight) { m_dwFinishFlags |= bEight ? 8 : 4; }
void CTableLogic::SetFinishFlag2() { m_dwFinishFlags |= 2; }

// Returns the chair to act for: the chair on turn once it has exceeded nSeconds, otherwise the
// asking chair unchanged. A chair asking about its own turn gets itself back.
int CTableLogic::TurnTimedOut(int nChair, int nSeconds)
{
    if (IsValidChair(m_nTurnChair) && m_nTurnChair != nChair && m_dwTurnStart != 0 &&
        ZflGetTickCount() - m_dwTurnStart > static_cast<DWORD>(nSeconds) * 1000u)
        return m_nTurnChair;
    return nChair;
}

// True for a chair seated less than nSeconds ago, and only at a table with m_bTableSwitch set that
// has not started a game yet.
BOOL CTableLogic::RecentlyActive(int nChair, int nSeconds)
{
    return !(m_dwStatus & STATUS_STARTED) && m_nGamesStarted == 0 && m_bTableSwitch &&
           IsValidChair(nChair) && m_dwChairStamp[nChair] != 0 &&
           ZflGetTickCount() - m_dwChairStamp[nChair] < static_cast<DWORD>(nSeconds) * 1000u;
}

BOOL CTableLogic::AnyFlagA1024() { return AnyChairHasBits(m_dwFlagsA, m_nChairCount, 1024); }
BOOL CTableLogic::AnyFlagA80000() { return AnyChairHasBits(m_dwFlagsA, m_nChairCount, 0x80000); }
BOOL CTableLogic::AnyFlagA512() { return AnyChairHasBits(m_dwFlagsA, m_nChairCount, 512); }
BOOL CTableLogic::AnyFlagA100000()
{
    // The rule option alone is enough to turn this on, whatever the chairs' flags say.
    return AnyChairHasBits(m_dwFlagsA, m_nChairCount, 0x100000) || (m_dwRuleOptions & 0x1000000);
}
BOOL CTableLogic::NotAllFlagA4() { return !AllChairsHaveBit4(m_dwFlagsA, m_nChairCount); }
BOOL CTableLogic::AnyFlagB1() { return AnyChairHasBits(m_dwFlagsB, m_nChairCount, 1); }
BOOL CTableLogic::AnyFlagB8000000() { return AnyChairHasBits(m_dwFlagsB, m_nChairCount, 0x8000000); }

BOOL CTableLogic::DepositThresholdReached()
{
    if (!(m_dwRuleOptions & 0x2000000))
        return FALSE;
    for (int i = 0; i < m_nChairCount; ++i)
        if (m_pChairPlayer[i] && m_pChairPlayer[i]->nDeposit >= m_StartParams.nDepositThreshold)
            return TRUE;
    return FALSE;
}

// A positive given score is used as it is. With 0 or less, the player with the lowest score
// decides: that score gives a level, and the level gives the multiplier.
int CTableLogic::BaseScoreFor(int nGiven)
{
    if (nGiven > 0)
        return nGiven;
    return LEVEL_MULTIPLIERS[LevelFromAmount(LowestPlayerScore(), m_nLevelBase)];
}

// Reads m_bAllBit2 and m_StartParams, so CheckStartConditions sets both before calling it. Empty
// chairs are skipped, and a table without players gives 0.
int CTableLogic::DepositUnitFor(int nMultiplier)
{
    int nDeposits[MAX_CHAIRS] = {};
    int n = 0;
    for (int i = 0; i < m_nChairCount; ++i)
        if (m_pChairPlayer[i])
            nDeposits[n++] = m_pChairPlayer[i]->nDeposit;
    if (n == 0)
        return 0;
    int nUnit = PowerFactorOfLowest(nDeposits, m_bAllBit2 ? 0 : m_nTableNo, n) * nMultiplier;
    const int nCap = m_StartParams.nDepositUnitCap;
    const int nRule = m_StartParams.nFeeRule;
    // The cap works two ways. Under rules 0 and 1 it is an upper limit on the computed unit. Under
    // rules 7, 8 and 9 it replaces the unit, upward too, once the lowest deposit reaches the cap;
    // with a lower deposit the computed unit stands.
    if ((nRule == 0 || nRule == 1) && nCap > 0)
        nUnit = std::min(nUnit, nCap);
    if ((nRule == 7 || nRule == 8 || nRule == 9) && nCap > 0 && LowestPlayerDeposit() >= nCap)
        nUnit = nCap;
    return nUnit;
}

void CTableLogic::CalcScoreDiffs(void*, int*, int*) {}

// The reference chair carries -nAmount, its partners 0 and each other chair 1. The sum is zero
// only if nAmount equals the number of chairs outside the team.
int CTableLogic::ChairUnits(int nChair, int nRefChair, int nAmount)
{
    if (nChair == nRefChair)
        return -nAmount;
    return IsSameTeam(nChair, nRefChair) ? 0 : 1;
}

void CTableLogic::ApplyTableFees(int*, int*) {}

// Charges the fee to winners and losers alike, limited to what each deposit holds, then caps
// losses at the remainder. With a fixed fee of 30, a deposit of 100 and a loss of 90, and no lower
// deposit at the table, 70 remain, the loss becomes 70, and the difference ends at -100: the
// deposit reaches zero but not less.
void CTableLogic::TakeDepositFees(int* pDepositDiffs, int* pFees)
{
    const int nRule = m_StartParams.nFeeRule;
    int nDeposits[MAX_CHAIRS] = {};
    int nLowestPositive = 0;
    for (int i = 0; i < m_nChairCount; ++i) {
        nDeposits[i] = m_pChairPlayer[i] ? m_pChairPlayer[i]->nDeposit : 0;
        if (nDeposits[i] > 0 && (nLowestPositive == 0 || nDeposits[i] < nLowestPositive))
            nLowestPositive = nDeposits[i];
    }
    for (int i = 0; i < m_nChairCount; ++i) {
        int nFee = 0;
        if (nRule == 7)
            nFee = m_StartParams.nFixedFee;
        else if (nRule == 8 && nLowestPositive >= m_StartParams.nFeeFloor)
            nFee = static_cast<int>(std::ceil(m_StartParams.nFeeRate * static_cast<double>(nLowestPositive) * 0.0001));
        else if (nRule == 9 && nDeposits[i] >= m_StartParams.nFeeFloor)
            nFee = static_cast<int>(std::ceil(m_StartParams.nFeeRate * static_cast<double>(nDeposits[i]) * 0.0001));
        nFee = std::max(0, std::min(nFee, nDeposits[i]));
        pFees[i] += nFee;
        nDeposits[i] -= nFee;
    }
    CapLosses(pDepositDiffs, nDeposits);
    // pFees is the running total, so an amount already entered there is deducted here too.
    for (int i = 0; i < m_nChairCount; ++i)
        pDepositDiffs[i] -= pFees[i];
}

// Handles rules 6 and 1; any other rule leaves both arrays as they are. Each fee moves from the
// difference into pFees, so their sum is preserved.
void CTableLogic::TakeWinnerFees(int* pDiffs, int* pFees)
{
    const int nRule = m_StartParams.nFeeRule;
    if (nRule == 6) {
        for (int i = 0; i < m_nChairCount; ++i) {
            const int d = pDiffs[i];
            // Rule 6 charges per full hundred won, and winnings of 100 or less are free.
            if (d <= 100)
                continue;
            int nFee = m_StartParams.nFeeAmount * (d / 100);
            // Larger wins raise the fee. With nFeeAmount 3 and a win of 30000, it is 3 * 300 =
            // 900, times ceil(1.5) = 2, so 1800; the limit below of 5 per hundred won brings it
            // down to 1500.
            if (d > 100000)
                nFee *= WinnerFeeCapFactor();
            else if (d > 10000)
                nFee *= static_cast<int>(std::ceil(d * 0.00005));
            nFee = std::min(nFee, (d / 100) * WinnerFeeCapFactor());
            pFees[i] += nFee;
            pDiffs[i] -= nFee;
        }
    } else if (nRule == 1) {
        int nUnpaid = 0;
        for (int i = 0; i < m_nChairCount; ++i) {
            // Rule 1 charges each chair the same fixed fee, as far as its deposit after the game
            // allows. With a fee of 50, a deposit of 200 and a loss of 180, only 20 can be paid
            // and 30 go to nUnpaid.
            const int nHeld = pDiffs[i] + (m_pChairPlayer[i] ? m_pChairPlayer[i]->nDeposit : 0);
            const int nPaid = std::max(0, std::min(m_StartParams.nFixedFee, nHeld));
            nUnpaid += m_StartParams.nFixedFee - nPaid;
            pFees[i] += nPaid;
            pDiffs[i] -= nPaid;
        }
        // The shortfall is collected from the winners in chair order, the first one paying as much
        // as its winnings allow before the next is asked.
        for (int i = 0; i < m_nChairCount && nUnpaid > 0; ++i) {
            const int nTake = std::min(nUnpaid, std::max(0, pDiffs[i]));
            pDiffs[i] -= nTake;
            pFees[i] += nTake;
            nUnpaid -= nTake;
        }
    }
}

// Limits each loss to a deposit and takes the uncovered part back from the winners in proportion
// to their gains. pDiffs is changed in place; pDeposits needs an entry for each chair in use.
void CTableLogic::CapLosses(int* pDiffs, const int* pDeposits)
{
    int nLowest = INT_MAX;
    for (int i = 0; i < m_nChairCount; ++i)
        nLowest = std::min(nLowest, pDeposits[i]);
    int nExcess = 0, nGains = 0;
    for (int i = 0; i < m_nChairCount; ++i) {
        // Without the rule option, the lowest deposit at the table limits all chairs, so nobody
        // loses more than the poorest player could. An empty chair passed in with deposit 0 brings
        // that limit to 0.
        const int nLimit = (m_dwRuleOptions & 0x4000000) ? pDeposits[i] : nLowest;
        if (pDiffs[i] < -nLimit) {
            nExcess += -nLimit - pDiffs[i];
            pDiffs[i] = -nLimit;
        }
        if (pDiffs[i] > 0)
            nGains += pDiffs[i];
    }
    // Nothing was cut, or there is no winner to take it from; this also keeps the division below
    // from a zero divisor.
    if (nExcess == 0 || nGains == 0)
        return;
    const int nTotalGains = nGains;
    for (int i = 0; i < m_nChairCount && nExcess > 0; ++i) {
        if (pDiffs[i] <= 0)
            continue;
        // With a limit of 100 and differences -150, -50, 120 and 80, the excess is 50 and the
        // gains 200, so the winners give up 30 and 20. nExcess and nTotalGains stay fixed during
        // the loop because each share is a part of the whole; reducing either would distort the
        // later shares. Rounding up means the shares cover the excess as long as it is not larger
        // than the gains.
        const int nTake = std::min({pDiffs[i], nExcess,
                                    static_cast<int>(std::ceil(static_cast<double>(nExcess) * pDiffs[i] / nTotalGains))});
        pDiffs[i] -= nTake;
    }
}

// The differences plus the total fee may not exceed zero, since otherwise the table would pay out
// more than it took in. In that case all differences and fees are wiped and FALSE is returned.
BOOL CTableLogic::CheckFeeBalance(int* pDiffs, int* pFees, int nTotalFee)
{
    int nSum = nTotalFee;
    for (int i = 0; i < m_nChairCount; ++i)
        nSum += pDiffs[i];
    if (nSum <= 0)
        return TRUE;
    for (int i = 0; i < m_nChairCount; ++i)
        pDiffs[i] = pFees[i] = 0;
    return FALSE;
}

// BuildBaseResult picks its fee path through this call, but TakeDepositFees and TakeWinnerFees
// read m_StartParams.nFeeRule directly. An override that returns something else changes only the
// path.
int CTableLogic::FeeRule() { return m_StartParams.nFeeRule; }

// Adds the differences to the live players, so a result must be applied once only. It uses the
// chairs, not the kept copies, and skips a chair whose player has left. The deposit stops at 0,
// while the score may go negative.
void CTableLogic::ApplyResultToPlayers(const void* pResult)
{
    const BaseResultRecord* p = static_cast<const BaseResultRecord*>(pResult);
    if (!p)
        return;
    const BOOL bDeposits = m_bAllBit4 && m_nDepositUnit > 0;
    for (int i = 0; i < m_nChairCount; ++i) {
        TableUser* pUser = m_pChairPlayer[i];
        if (!pUser)
            continue;
        pUser->nScore += p->nScoreDiff[i];
        pUser->nLevel = p->nLevelAfter[i];
        if (bDeposits)
            pUser->nDeposit = std::max(0, pUser->nDeposit + p->nDepositDiff[i]);
    }
}

// Turns the record into one without winners: differences become 0 and each seated player's level
// is set back to the one it has now.
void CTableLogic::ApplyNoResultToPlayers(void* pResult)
{
    BaseResultRecord* p = static_cast<BaseResultRecord*>(pResult);
    if (!p)
        return;
    for (int i = 0; i < MAX_CHAIRS; ++i) {
        p->nScoreDiff[i] = 0;
        p->nDepositDiff[i] = 0;
        if (IsValidChair(i) && m_pChairPlayer[i])
            p->nLevelAfter[i] = m_pChairPlayer[i]->nLevel;
    }
}

namespace {
// One 29-field entry of the result message.
struct ResultEntry {
    int32_t nUserID, nTableNo, nChair, nBaseScore, nDepositUnit;
    int32_t nScoreBefore, nDepositBefore, nScoreDiff, nDepositDiff, nLevelAfter, nFee;
    int32_t nOne, nZero;
    char szTitle[16];
    int32_t nSeconds, nMinutes, nMark;
    int32_t nTail[9];   // the result message puts the room id and its value here
};
// Readers step through the message by this size, 116 bytes, so a changed or added field breaks
// them.
static_assert(sizeof(ResultEntry) == 29 * 4, "result entry layout");
}  // namespace

// Writes one entry per player in chair order and returns how many. Empty chairs are skipped, so
// the entry index can differ from nChair. It stops at the last entry that fits completely.
int CTableLogic::FillResultEntries(void* pBuffer, int nSize)
{
    // Without a stored result the differences, levels, fees and titles stay zero, and nMark
    // becomes 3 for all.
    const BaseResultRecord* pResult = m_resultBuffer.size() >= sizeof(BaseResultRecord)
                                          ? reinterpret_cast<const BaseResultRecord*>(m_resultBuffer.data())
                                          : nullptr;
    int nSeconds = 0, nMinutes = 0;
    nSeconds = ElapsedGameSeconds(&nMinutes);
    int nCount = 0;
    for (int i = 0; i < m_nChairCount; ++i) {
        const TableUser* pUser = m_bPlayersKept ? &m_KeptPlayers[i] : m_pChairPlayer[i];
        if (!pUser)
            continue;
        if (static_cast<int>((nCount + 1) * sizeof(ResultEntry)) > nSize)
            break;
        ResultEntry e = {};
        e.nUserID = pUser->nUserID;
        e.nTableNo = m_nTableNo;
        e.nChair = i;
        e.nBaseScore = m_nBaseScore;
        e.nDepositUnit = m_nDepositUnit;
        e.nScoreBefore = pUser->nScore;
        e.nDepositBefore = pUser->nDeposit;
        if (pResult) {
            e.nScoreDiff = pResult->nScoreDiff[i];
            e.nDepositDiff = pResult->nDepositDiff[i];
            e.nLevelAfter = pResult->nLevelAfter[i];
            e.nFee = pResult->nFee[i];
            std::memcpy(e.szTitle, pResult->szLevelTitle[i], sizeof e.szTitle);
        }
        e.nOne = 1;
        e.nSeconds = nSeconds;
        e.nMinutes = nMinutes;
        // 1 for a gain in score, 2 for a loss, 3 for no change.
        e.nMark = e.nScoreDiff > 0 ? 1 : e.nScoreDiff < 0 ? 2 : 3;
        std::memcpy(static_cast<char*>(pBuffer) + nCount * sizeof(ResultEntry), &e, sizeof e);
        ++nCount;
    }
    return nCount;
}

// Layout: five 32-bit head values, then the entries. Four players take 20 + 4 * 116 = 484 bytes.
// The return value is the length used, or 0 if not even the head fits.
int CTableLogic::BuildResultMessage(void* pBuffer, int nSize, int nValue)
{
    const int nHead = 5 * 4;
    if (!pBuffer || nSize < nHead)
        return 0;
    int32_t* pHead = static_cast<int32_t*>(pBuffer);
    // The head holds the chair count, not the number of entries, which is lower when chairs are
    // empty or the buffer is short.
    pHead[0] = m_nChairCount;
    pHead[1] = m_nRoomID;
    pHead[2] = nValue;
    pHead[3] = static_cast<int32_t>(m_dwResetStamp);
    pHead[4] = (NotAllFlagA4() ? 1 : 0) | (DepositThresholdReached() ? 2 : 0);
    const int nCount = FillResultEntries(static_cast<char*>(pBuffer) + nHead, nSize - nHead);
    ResultEntry* pEntries = reinterpret_cast<ResultEntry*>(static_cast<char*>(pBuffer) + nHead);
    for (int i = 0; i < nCount; ++i) {
        pEntries[i].nTail[0] = m_nRoomID;
        pEntries[i].nTail[1] = nValue;
    }
    return nHead + nCount * static_cast<int>(sizeof(ResultEntry));
}

// Expects the entries as FillResultEntries writes them, which in a result message begin after the
// 20-byte head. The player is found by the entry's chair, not by user id.
void CTableLogic::AddPlayTime(const void* pEntries, int nCount)
{
    const ResultEntry* e = static_cast<const ResultEntry*>(pEntries);
    for (int i = 0; i < nCount; ++i)
        if (IsValidChair(e[i].nChair) && m_pChairPlayer[e[i].nChair])
            m_pChairPlayer[e[i].nChair]->nPlayMinutes += e[i].nMinutes;
}

// Gives 0 until all chairs have bit 1 in their state word. The message is a count and 13 values
// per chair, 4 + 4 * 52 = 212 bytes for four chairs. Only the first five values are filled; an
// empty chair has its chair number and zeros.
int CTableLogic::BuildPlayerTitles(void* pBuffer, int nSize)
{
    if (!AllChairsHaveBits(m_dwChairState, m_nChairCount, 1))
        return 0;
    const int nEntry = 13 * 4;
    if (!pBuffer || nSize < 4 + m_nChairCount * nEntry)
        return 0;
    std::memset(pBuffer, 0, 4 + m_nChairCount * nEntry);
    int32_t* p = static_cast<int32_t*>(pBuffer);
    p[0] = m_nChairCount;
    for (int i = 0; i < m_nChairCount; ++i) {
        int32_t* e = p + 1 + i * 13;
        if (const TableUser* pUser = m_pChairPlayer[i]) {
            e[0] = pUser->nUserID;
            e[2] = pUser->nScore;
            e[3] = pUser->nDeposit;
            e[4] = pUser->nLevel;
        }
        e[1] = i;
    }
    return 4 + m_nChairCount * nEntry;
}

// Units times the deposit unit, limited by the player's score and, if it is positive, by nLossCap.
// The companion is that amount's nLossPercent with the sign reversed: 200 at 30 percent gives -60.
// An empty or invalid chair yields 0 for both.
int CTableLogic::PenaltyFor(int nChair, int nUnits, int* pCompanion)
{
    int nAmount = 0;
    if (IsValidChair(nChair) && m_pChairPlayer[nChair]) {
        nAmount = nUnits * m_nDepositUnit;
        nAmount = std::min(nAmount, m_pChairPlayer[nChair]->nScore);
        if (m_StartParams.nLossCap > 0)
            nAmount = std::min(nAmount, m_StartParams.nLossCap);
    }
    if (pCompanion)
        *pCompanion = nAmount * m_StartParams.nLossPercent / -100;
    return nAmount;
}

// Splits nAmount evenly among the chairs outside nChair's team and gives the remainder to nChair
// itself: 100 among three gives 33 each and 1 to nChair. The shares are added to what pShares
// already holds.
void CTableLogic::ShareAmong(int nChair, int nAmount, int* pShares)
{
    int nOthers = 0;
    for (int i = 0; i < m_nChairCount; ++i)
        nOthers += IsValidChair(nChair) && !IsSameTeam(i, nChair) && i != nChair ? 1 : 0;
    // Also reached for an invalid nChair, for which the count stays 0; the index pShares[nChair]
    // below depends on that.
    if (nOthers == 0)
        return;
    for (int i = 0; i < m_nChairCount; ++i)
        if (!IsSameTeam(i, nChair) && i != nChair)
            pShares[i] += nAmount / nOthers;
    pShares[nChair] += nAmount % nOthers;
}

int CTableLogic::LevelOf(int nAmount) { return LevelFromAmount(nAmount, m_nLevelBase); }

int CTableLogic::MultiplierOfPlayers()
{
    int nScores[MAX_CHAIRS] = {};
    int n = 0;
    for (int i = 0; i < m_nChairCount; ++i)
        if (m_pChairPlayer[i])
            nScores[n++] = m_pChairPlayer[i]->nScore;
    return n > 0 ? MultiplierOfLowest(nScores, n, m_nLevelBase) : 1;
}

// Empty chairs are skipped. INT_MAX marks that no player was found, and the answer is then 0.
int CTableLogic::LowestPlayerScore()
{
    int nLowest = INT_MAX;
    for (int i = 0; i < m_nChairCount; ++i)
        if (m_pChairPlayer[i])
            nLowest = std::min(nLowest, m_pChairPlayer[i]->nScore);
    return nLowest == INT_MAX ? 0 : nLowest;
}

int CTableLogic::LowestPlayerDeposit()
{
    int nLowest = INT_MAX;
    for (int i = 0; i < m_nChairCount; ++i)
        if (m_pChairPlayer[i])
            nLowest = std::min(nLowest, m_pChairPlayer[i]->nDeposit);
    return nLowest == INT_MAX ? 0 : nLowest;
}

int CTableLogic::CountSeatedUsers()
{
    int nCount = 0;
    for (int i = 0; i < m_nChairCount; ++i)
        nCount += m_pChairPlayer[i] && m_pChairPlayer[i]->nUserID > 0 ? 1 : 0;
    return nCount;
}

BOOL CTableLogic::HasAnyUser() { return !m_mapUsers.empty(); }

int CTableLogic::UserMapValue(int nUserID)
{
    auto it = m_mapUsers.find(nUserID);
    return it != m_mapUsers.end() ? it->second->nMapValue : 0;
}

BOOL CTableLogic::StartedWithin(int nSeconds)
{
    return m_dwGameStart != 0 &&
           ZflGetTickCount() - m_dwGameStart < static_cast<DWORD>(nSeconds) * 1000u;
}

// The cap passed on is nGameTimeCap, or 60000 if none is set.
int CTableLogic::ElapsedGameSeconds(int* pMinutes)
{
    int nSeconds = 0, nMinutes = 0;
    const int nCap = m_StartParams.nGameTimeCap > 0 ? m_StartParams.nGameTimeCap : 60000;
    ElapsedSeconds(m_dwGameStart, &nSeconds, &nMinutes, nCap);
    if (pMinutes)
        *pMinutes = nMinutes;
    return nSeconds;
}

BOOL CTableLogic::MemberFunctionsOpen() { return FALSE; }

// Softens the losses of players with flag bit 1; gains are not touched. A loss of 100 reduced to
// 90 changes the difference from -100 to -90 and notes -10 in m_nMemberChangeTable. The other
// chairs' gains stay, so the scores no longer add up to zero. BuildBaseResult calls this only if
// MemberFunctionsOpen is overridden.
void CTableLogic::ApplyMemberFunctions(int* pScoreDiffs)
{
    for (int i = 0; i < m_nChairCount; ++i) {
        m_nMemberChangeTable[i] = 0;
        if (m_pChairPlayer[i] && (m_pChairPlayer[i]->dwFlags & 1) && pScoreDiffs[i] < 0) {
            const int nNew = -ReduceMemberLoss(-pScoreDiffs[i]);
            m_nMemberChangeTable[i] = pScoreDiffs[i] - nNew;
            pScoreDiffs[i] = nNew;
        }
    }
}

int CTableLogic::ListMemberChanges(void*, int) { return 0; }

// Expects a positive loss. Draws of 55 to 99 leave it unchanged. Otherwise a second draw picks the
// reduction: 0 to 83 take 10 percent off, 84 to 95 half, 96 to 99 all of it. At least 1 is taken
// off, so a loss of 5 at 10 percent becomes 4.
int CTableLogic::ReduceMemberLoss(int nLoss)
{
    if (RandomBelow(100) >= 55)
        return nLoss;
    const int nDraw = RandomBelow(100);
    const int nPercent = nDraw < 84 ? 10 : nDraw < 96 ? 50 : 100;
    return nLoss - std::max(1, nLoss * nPercent / 100);
}

void CTableLogic::SeatPlayerName(int nChair, char* pOut, int nSize)
{
    static const char* const kSeats[] = {"【甲】", "【乙】", "【丙】", "【丁】",
                                         "【戊】", "【己】", "【庚】", "【辛】"};
    if (!pOut || nSize <= 0)
        return;
    std::snprintf(pOut, nSize, "%s%s", "游戏玩家",
                  nChair >= 0 && nChair < MAX_CHAIRS ? kSeats[nChair] : "【-】");
}

namespace {

// One kept mask of the buffer: what a viewing chair was shown of a chair.
// The user id ties it to the player it was drawn for.
struct KeptMask {
    int32_t nUserId;
    int32_t nSex;
    int32_t nPortrait;
    int32_t nClothing;
    uint8_t reserved16[16];
};
static_assert(sizeof(KeptMask) == 32, "KeptMask");

BOOL DrawMember() { return RulesRandom() % 100 > 89; }
int DrawNetSpeed() { return 10 + RulesRandom() % 91; }

}  // namespace

// Overwrites what could identify a player but leaves nUserId, which KeepMasks and ApplyMasks need
// to match the mask to its player. Score and silver are the same for everyone, and the level is
// computed from that same score of 100 so the two agree.
void CTableLogic::WriteMask(WirePlayer& w, int nChair, BOOL bMember, int nSex, int nPortrait,
                            int nNetSpeed, int nClothing)
{
    w.nFlags = bMember ? 1 : 0;
    w.nSex = nSex;
    w.nPortrait = nPortrait;
    w.nNetSpeed = nNetSpeed;
    w.nClothing = nClothing;
    std::memset(w.szName, 0, sizeof w.szName);
    SeatPlayerName(nChair, w.szName, sizeof w.szName);
    std::memset(w.szNickName, 0, sizeof w.szNickName);
    w.nSilver = 1000;
    w.nScore = 100;
    w.nLevelId = LevelFromAmount(100, m_nLevelBase);
    w.nDisconnects = w.nWins = w.nLosses = w.nDraws = w.nValue = w.nExpSeconds = 0;
}

void CTableLogic::WriteFreshMask(WirePlayer& w, int nChair)
{
    const BOOL bMember = DrawMember();
    const int nSex = RulesRandom() % 2;
    const int nPortrait = RulesRandom() % 107;
    const int nNetSpeed = DrawNetSpeed();
    int nClothing = RulesRandom() % 186;
    // Clothing 0 is not used together with sex 1.
    if (nClothing == 0 && nSex == 1)
        nClothing = 1;
    WriteMask(w, nChair, bMember, nSex, nPortrait, nNetSpeed, nClothing);
}

// Draws new masks for the other chairs and stores them at once, so that a later ApplyMasks can
// show this viewer the same faces. An invalid viewing chair returns here and leaves the entries
// unmasked.
void CTableLogic::MaskOtherPlayers(WirePlayer* pPlayers, int nCount, int nViewingChair)
{
    if (!pPlayers || !IsValidChair(nViewingChair))
        return;
    const int n = std::min(nCount, m_nChairCount);
    for (int c = 0; c < n; ++c)
        if (c != nViewingChair && pPlayers[c].nUserId != 0)
            WriteFreshMask(pPlayers[c], c);
    KeepMasks(pPlayers, nCount, nViewingChair);
}

void CTableLogic::KeepMasks(const WirePlayer* pPlayers, int nCount, int nViewingChair)
{
    if (!pPlayers || !IsValidChair(nViewingChair))
        return;
    // The buffer is made on first use and is not cleared by the table resets; the user id in each
    // mask is what tells an outdated one.
    if (m_maskBuffer.empty()) {
        const int nSize = MaskBufferSize();
        if (nSize <= 0)
            return;
        m_maskBuffer.assign(static_cast<size_t>(nSize), 0);
    }
    const int n = std::min(nCount, m_nChairCount);
    for (int c = 0; c < n; ++c) {
        // Row of the viewer, column of the shown chair: viewer 2 and chair 1 of 4 start at (2 * 4
        // + 1) * 32 = 288. The bounds test matters because a level can override MaskBufferSize
        // with a smaller value.
        const size_t at = (static_cast<size_t>(nViewingChair) * m_nChairCount + c) * sizeof(KeptMask);
        if (c == nViewingChair || at + sizeof(KeptMask) > m_maskBuffer.size())
            continue;
        // An empty chair stores a zeroed mask, so whoever sits down next, even the same user, gets
        // a fresh one.
        KeptMask k = {};
        if (pPlayers[c].nUserId != 0) {
            k.nUserId = pPlayers[c].nUserId;
            k.nSex = pPlayers[c].nSex;
            k.nPortrait = pPlayers[c].nPortrait;
            k.nClothing = pPlayers[c].nClothing;
        }
        std::memcpy(m_maskBuffer.data() + at, &k, sizeof k);
    }
}

// The viewing chair sees again what it was shown; a player it has not been
// shown yet (or a new one on the chair) gets a fresh mask, kept from now on.
void CTableLogic::ApplyMasks(WirePlayer* pPlayers, int nCount, int nViewingChair)
{
    if (!pPlayers || !IsValidChair(nViewingChair))
        return;
    const int n = std::min(nCount, m_nChairCount);
    for (int c = 0; c < n; ++c) {
        WirePlayer& w = pPlayers[c];
        if (c == nViewingChair || w.nUserId == 0)
            continue;
        KeptMask k = {};
        const size_t at = (static_cast<size_t>(nViewingChair) * m_nChairCount + c) * sizeof(KeptMask);
        // Before anything was kept the buffer is empty, k stays zero, and its user id 0 cannot
        // match a player, which leads to a fresh mask.
        if (at + sizeof(KeptMask) <= m_maskBuffer.size())
            std::memcpy(&k, m_maskBuffer.data() + at, sizeof k);
        if (k.nUserId != w.nUserId) {
            WriteFreshMask(w, c);
            continue;
        }
        // Member flag and net speed are not kept and are drawn anew each time. The member draw is
        // a statement of its own because C++ does not fix the order in which call arguments are
        // evaluated.
        const BOOL bMember = DrawMember();
        WriteMask(w, c, bMember, k.nSex, k.nPortrait, DrawNetSpeed(), k.nClothing);
    }
    KeepMasks(pPlayers, nCount, nViewingChair);
}

int CTableLogic::GetLockedStatus()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_nLockedStatus;
}
void CTableLogic::SetLockedStatus(int nValue)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_nLockedStatus = nValue;
}

// Takes m_lock itself and std::mutex is not recursive, so it must not be called by code that
// already holds the lock.
int CTableLogic::CountConnectedChairs()
{
    std::lock_guard<std::mutex> guard(m_lock);
    int nCount = 0;
    for (int i = 0; i < m_nChairCount; ++i)
        nCount += m_pChairPlayer[i] && m_pChairPlayer[i]->bConnected ? 1 : 0;
    return nCount;
}
