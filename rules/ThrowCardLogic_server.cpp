// Server side of the play level: status shortcuts, finishing order, turn
// advance, play checks and the play level's result record.
#include "ThrowCardLogic.h"
#include "CardArray.h"

void CThrowCardLogic::MarkStarted() {}
void CThrowCardLogic::MarkPlaying() {}
void CThrowCardLogic::EndPlaying() {}
void CThrowCardLogic::BuildResultRecord(void*, int, int) {}
void CThrowCardLogic::BuildThrowResult(ThrowResultRecord*, int, int) {}
DWORD CThrowCardLogic::RecordFinisher(int) { return 0; }
BOOL CThrowCardLogic::TurnOverdue() { return FALSE; }
BOOL CThrowCardLogic::ValidatThrow(int, const int*, int, DWORD, int*) { return FALSE; }
int CThrowCardLogic::AdvanceAfterPlay(int* pNewLead)
{
    if (pNewLead)
        *pNewLead = 0;
    return INVALID_OBJECT_ID;
}
int CThrowCardLogic::ThrowPlayStatus(int) { return 0; }
int CThrowCardLogic::CollectTablePoints() { return 0; }
void CThrowCardLogic::ClearLastPlay() {}
int CThrowCardLogic::AdvanceToHolder() { return INVALID_OBJECT_ID; }
void CThrowCardLogic::DefaultAutoPlay(int, void*) {}
