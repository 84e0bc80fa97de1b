// Server side of this game's rules: game start, dealing, play checks, turn
// time-outs, settlement, member functions and win records.
#include "TableRules.h"
#include "CardArray.h"

int CTableRules::StartGame() { return 0; }
void CTableRules::AssignTeams()
{
    for (int c = 0; c < m_nChairCount; ++c)
        m_nTeam[c] = c % 2;
}
void CTableRules::SetTurnChair(int nChair) { m_nTurnChair = nChair; }
void CTableRules::MarkStarted() {}
void CTableRules::ApplyTableFees(int*, int*) {}
void CTableRules::CalcScoreDiffs(void*, int*, int*) {}
int CTableRules::ChairUnits(int, int, int) { return 0; }
BOOL CTableRules::MemberFunctionsOpen() { return FALSE; }
void CTableRules::ApplyMemberFunctions(int*) {}
int CTableRules::ListMemberChanges(void*, int) { return 0; }
int CTableRules::FirstTurnChair() { return m_nFirstPlayerChair; }

int CTableRules::ChooseDealStartChair() { return 0; }
int CTableRules::ChooseFirstPlayer() { return 0; }
int CTableRules::NextDealStartChair() { return INVALID_OBJECT_ID; }
int CTableRules::NextFirstPlayer() { return INVALID_OBJECT_ID; }
int CTableRules::DealDeck() { return 0; }
DWORD CTableRules::RecordFinisher(int) { return 0; }
BOOL CTableRules::TurnOverdue() { return TRUE; }
BOOL CTableRules::ValidatThrow(int, const int*, int, DWORD, int*) { return FALSE; }

int CTableRules::AdvanceAfterPlay(int* pNewLead)
{
    if (pNewLead)
        *pNewLead = 0;
    return INVALID_OBJECT_ID;
}
void CTableRules::DefaultAutoPlay(int, void*) {}

BOOL CTableRules::IsAutoPlay(int nChair)
{
    return IsValidChair(nChair) && (m_dwChairState[nChair] & CHAIR_STATE_AUTO_PLAY) != 0;
}
void CTableRules::SetAutoPlay(int nChair, BOOL bOn)
{
    if (!IsValidChair(nChair))
        return;
    if (bOn)
        m_dwChairState[nChair] |= CHAIR_STATE_AUTO_PLAY;
    else
        m_dwChairState[nChair] &= ~static_cast<DWORD>(CHAIR_STATE_AUTO_PLAY);
    if (m_pOwner)
        m_pOwner->OnAutoPlay(this, nChair, bOn);
}
void CTableRules::StartTurnTimer() {}
int CTableRules::TurnTimeLimit(int, DWORD) { return 0; }
BOOL CTableRules::OnGameTimer(int*, int*, void*) { return FALSE; }

int CTableRules::DealCards() { return 0; }
void CTableRules::PlaceBombs(int, int, int (*)[HAND_SIZE], char*, int*) {}
void CTableRules::AppendArrangedDeck(int (*)[HAND_SIZE]) {}
int CTableRules::HintForChair(int, int* pOut)
{
    ClearCardArray(pOut, HAND_SIZE);
    return 0;
}
int CTableRules::ChooseAutoLead(const int*, int* pOut)
{
    ClearCardArray(pOut, HAND_SIZE);
    return 0;
}
void CTableRules::UpdateWinStreaks(int, DWORD) {}
int CTableRules::UpdateWinRecord(int, BOOL) { return 0; }
int CTableRules::ReadWinRecord(int) { return 0; }
void CTableRules::WriteScoreLog(int, int, int, int, int, int, int, int, int) {}
double CTableRules::MemberRatio(int) { return 0.0; }
void CTableRules::MemberShares(int* pShares)
{
    for (int c = 0; c < 4; ++c)
        pShares[c] = 0;
}
void CTableRules::ApplyResultFees(int* pScoreDiffs, int*, int* pFees)
{
    ApplyTableFees(pScoreDiffs, pFees);
}
