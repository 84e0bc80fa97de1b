// Server side of the table level: users and chairs, teams, turns, status,
// start checks, settlement and fees.
#include "TableLogic.h"
#include "GameHelpers.h"
#include "ZflSystem.h"

#include <cstring>

void CTableLogic::ClearChair(int) {}

BOOL CTableLogic::AddUser(TableUser*, int) { return FALSE; }
BOOL CTableLogic::RemoveUser(int, int) { return FALSE; }
void CTableLogic::RemoveWatcherEverywhere(int, BOOL) {}
int CTableLogic::RemovePlayer(int, BOOL) { return INVALID_OBJECT_ID; }
void CTableLogic::ReassignTableHost(int, BOOL) {}
BOOL CTableLogic::IsSeatedPlayer(int) { return FALSE; }
BOOL CTableLogic::IsWatcherUser(int) { return FALSE; }
TableUser* CTableLogic::FindPlayer(int) { return nullptr; }
TableUser* CTableLogic::FindWatcher(int) { return nullptr; }
BOOL CTableLogic::IsValidChair(int nChair) { return nChair >= 0 && nChair < m_nChairCount; }
int CTableLogic::StartGame() { return 0; }

int CTableLogic::RollTableDice() { return 0; }
int CTableLogic::CheckStartConditions(int*, const StartParameters&) { return 0; }
void CTableLogic::ChooseNextGameChairs(int, int) {}
void CTableLogic::MarkChairBit2(int) {}

int CTableLogic::ResultRecordSize() { return static_cast<int>(sizeof(BaseResultRecord)); }
void CTableLogic::BuildResultRecord(void*, int, int) {}
void CTableLogic::BuildBaseResult(BaseResultRecord*, int, int) {}
DWORD CTableLogic::ResultHookA(DWORD dwFlags) { return dwFlags; }
DWORD CTableLogic::ResultHookB(DWORD dwFlags) { return dwFlags; }

int CTableLogic::CountTeams() { return 0; }
int CTableLogic::CountTeamMembers(int) { return 0; }
int CTableLogic::CountOutsideTeam(int) { return 0; }
int CTableLogic::NextChairSameTeam(int) { return INVALID_OBJECT_ID; }
int CTableLogic::NextChairOtherTeam(int) { return INVALID_OBJECT_ID; }
void CTableLogic::AssignTeams() {}

int CTableLogic::GetTurnChair() { return m_nTurnChair; }
void CTableLogic::SetTurnChair(int nChair) { m_nTurnChair = nChair; }
void CTableLogic::StampTurn() {}
int CTableLogic::PrevChair(int nChair)
{
    return m_nChairCount > 0 ? (nChair + m_nChairCount - 1) % m_nChairCount : INVALID_OBJECT_ID;
}
int CTableLogic::FollowingChair(int nChair)
{
    return m_nChairCount > 0 ? (nChair + 1) % m_nChairCount : INVALID_OBJECT_ID;
}
int CTableLogic::RandomChair() { return 0; }
int CTableLogic::FirstTurnChair() { return m_nBankerChair; }
int CTableLogic::UserIDOfChair(int) { return 0; }
int CTableLogic::TurnUserID() { return 0; }

void CTableLogic::AddStatus(DWORD dwBits) { m_dwStatus |= dwBits; }
void CTableLogic::ClearStatus(DWORD dwBits) { m_dwStatus &= ~dwBits; }
void CTableLogic::ReplaceStatus(DWORD dwStatus) { m_dwStatus = dwStatus; }
void CTableLogic::MarkStarted() {}
void CTableLogic::MarkPlaying() {}
void CTableLogic::EndPlaying() {}
void CTableLogic::SetStatus300() {}
void CTableLogic::ClearStatus200() {}
void CTableLogic::SetStatus1000() {}
void CTableLogic::ClearStatus1000() {}
BOOL CTableLogic::IsStarted() { return FALSE; }
BOOL CTableLogic::IsNotStarted() { return TRUE; }
BOOL CTableLogic::IsNotToBeat() { return TRUE; }
BOOL CTableLogic::NoGameYet() { return TRUE; }
BOOL CTableLogic::IsSameTeam(int, int) { return FALSE; }
BOOL CTableLogic::CountRequest(int) { return FALSE; }
void CTableLogic::SetFinishFlag(BOOL) {}
void CTableLogic::SetFinishFlag2() {}
int CTableLogic::TurnTimedOut(int nChair, int) { return nChair; }
BOOL CTableLogic::RecentlyActive(int, int) { return FALSE; }

BOOL CTableLogic::AnyFlagA1024() { return FALSE; }
BOOL CTableLogic::AnyFlagA80000() { return FALSE; }
BOOL CTableLogic::AnyFlagA512() { return FALSE; }
BOOL CTableLogic::AnyFlagA100000() { return FALSE; }
BOOL CTableLogic::NotAllFlagA4() { return FALSE; }
BOOL CTableLogic::AnyFlagB1() { return FALSE; }
BOOL CTableLogic::AnyFlagB8000000() { return FALSE; }
BOOL CTableLogic::DepositThresholdReached() { return FALSE; }

int CTableLogic::BaseScoreFor(int nGiven) { return nGiven; }
int CTableLogic::DepositUnitFor(int) { return 0; }
void CTableLogic::CalcScoreDiffs(void*, int*, int*) {}
int CTableLogic::ChairUnits(int, int, int) { return 0; }
void CTableLogic::ApplyTableFees(int*, int*) {}
void CTableLogic::TakeDepositFees(int*, int*) {}
void CTableLogic::TakeWinnerFees(int*, int*) {}
void CTableLogic::CapLosses(int*, const int*) {}
BOOL CTableLogic::CheckFeeBalance(int*, int*, int) { return TRUE; }
int CTableLogic::FeeRule() { return m_StartParams.nFeeRule; }
void CTableLogic::ApplyResultToPlayers(const void*) {}
void CTableLogic::ApplyNoResultToPlayers(void*) {}
int CTableLogic::FillResultEntries(void*, int) { return 0; }
int CTableLogic::BuildResultMessage(void*, int, int) { return 0; }
void CTableLogic::AddPlayTime(const void*, int) {}
int CTableLogic::BuildPlayerTitles(void*, int) { return 0; }
int CTableLogic::PenaltyFor(int, int, int* pCompanion)
{
    if (pCompanion)
        *pCompanion = 0;
    return 0;
}
void CTableLogic::ShareAmong(int, int, int*) {}

int CTableLogic::LevelOf(int nAmount) { return LevelFromAmount(nAmount, m_nLevelBase); }
int CTableLogic::MultiplierOfPlayers() { return 1; }
int CTableLogic::LowestPlayerScore() { return 0; }
int CTableLogic::LowestPlayerDeposit() { return 0; }

int CTableLogic::CountSeatedUsers() { return 0; }
BOOL CTableLogic::HasAnyUser() { return !m_mapUsers.empty(); }
int CTableLogic::UserMapValue(int) { return 0; }
BOOL CTableLogic::StartedWithin(int) { return FALSE; }
int CTableLogic::ElapsedGameSeconds(int* pMinutes)
{
    if (pMinutes)
        *pMinutes = 0;
    return 0;
}

BOOL CTableLogic::MemberFunctionsOpen() { return FALSE; }
void CTableLogic::ApplyMemberFunctions(int*) {}
int CTableLogic::ListMemberChanges(void*, int) { return 0; }
int CTableLogic::ReduceMemberLoss(int nLoss) { return nLoss; }

void CTableLogic::SeatPlayerName(int, char* pOut, int nSize)
{
    if (pOut && nSize > 0)
        pOut[0] = '\0';
}
void CTableLogic::MaskOtherPlayers(void*, int, int) {}
void CTableLogic::KeepMasks(const void*, int, int) {}
void CTableLogic::ApplyMasks(void*, int, int) {}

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
int CTableLogic::CountConnectedChairs() { return 0; }
