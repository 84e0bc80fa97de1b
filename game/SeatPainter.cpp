#include "SeatPainter.h"

#include "GameRecords.h"
#include "GameState.h"
#include "TableHost.h"
#include "TableState.h"

#include <cstring>

namespace {

bool IsSeat(int nSeat) { return nSeat >= 0 && nSeat < 4; }

SeatPlate g_noPlate;

} // namespace

CSeatPainter::CSeatPainter()
{
    std::memset(&m_turn, 0, sizeof m_turn);
    std::memset(m_plates, 0, sizeof m_plates);
    for (int s = 0; s < 4; ++s) {
        m_nCodenamePick[s] = -1;
        m_bCodenameEnabled[s] = 0;
    }
}

// --- Plates ----------------------------------------------------------------------------

void CSeatPainter::LoadSeatPlayers()
{
    CGameState* pApp = GetGameApp();
    for (int s = 0; s < 4; ++s) {
        SeatPlate& p = m_plates[s];
        p.nChair = SeatToChair(s);
        std::memset(p.szName, 0, sizeof p.szName);
        const PlayerRecord* pRecord = pApp ? pApp->GetSeatRecord(p.nChair) : nullptr;
        if (pRecord)
            std::memcpy(p.szName, pRecord->szName, strnlen(pRecord->szName, sizeof p.szName - 1));
    }
}

const SeatPlate& CSeatPainter::GetPlate(int nSeat) const
{
    return IsSeat(nSeat) ? m_plates[nSeat] : g_noPlate;
}

SeatPlate& CSeatPainter::GetPlate(int nSeat)
{
    if (IsSeat(nSeat))
        return m_plates[nSeat];
    g_noPlate = SeatPlate();
    return g_noPlate;
}

void CSeatPainter::SetSeatGain(int nSeat, int nValue)
{
    if (IsSeat(nSeat))
        m_plates[nSeat].nGain = nValue;
}

void CSeatPainter::MarkSeatReady(int nChair)
{
    if (!IsTableChair(nChair))
        return;
    const int s = ChairToSeat(nChair);
    if (!IsSeat(s))
        return;
    m_plates[s].bActive = 1;
    m_plates[s].bReady = 1;
}

BOOL CSeatPainter::IsSeatReady(int nSeat) const { return IsSeat(nSeat) && m_plates[nSeat].bReady; }

void CSeatPainter::SetSeatsActive(BOOL bActive)
{
    for (SeatPlate& p : m_plates) {
        p.bActive = bActive ? 1 : 0;
        p.bReady = 0;
    }
}

void CSeatPainter::ClearSeatMarks()
{
    for (SeatPlate& p : m_plates)
        p.bActive = p.bReady = p.nGain = 0;
    if (CTableState* pState = GetTableState())
        for (int c = 0; c < 4; ++c)
            pState->SetChairBlockWord(c, 0, -1);
}

void CSeatPainter::ResetPlates()
{
    ClearSeatMarks();
    SetSeatsActive(TRUE);
    ClearTurnState();
    if (ITableHost* pHost = GetTableView())
        pHost->StartSecondTimer();
}

void CSeatPainter::ApplyResultToPlates(const GameResultRecord& result)
{
    for (int c = 0; c < 4; ++c) {
        const int s = ChairToSeat(c);
        if (!IsSeat(s))
            continue;
        m_plates[s].bActive = 0;
        m_plates[s].bReady = 0;
        m_plates[s].nGain = result.nBonusUnits[c];
    }
    m_turn.bTrusteeship = 0;
    m_turn.nCountdown = 0;
    m_turn.bClockShown = 0;
}

// --- Turn state ------------------------------------------------------------------------------

void CSeatPainter::ClearTurnState() { std::memset(&m_turn, 0, sizeof m_turn); }

void CSeatPainter::StartTurn(int nSeat)
{
    const CTableState* pState = GetTableState();
    m_turn.bClockShown = 1;
    m_turn.nTurnSeat = nSeat;
    m_turn.nCountdown = pState ? pState->GetThrowTime(FALSE) : 0;
}

void CSeatPainter::StartFirstTurn()
{
    const CTableState* pState = GetTableState();
    const int nChair = pState ? pState->GetTurnChair() : -1;
    // A chair outside the table gives no seat on turn rather than seat 3.
    m_turn.nTurnSeat = IsTableChair(nChair) ? ChairToSeat(nChair) : -1;
    m_turn.bRunning = 1;
    m_turn.bClockShown = 1;
    m_turn.bTickSound = 1;
    m_turn.bFreeLead = 1;
    m_turn.nCountdown = pState ? pState->GetThrowTime(TRUE) : 0;
}

void CSeatPainter::RestoreTurn(int nSeat, int nSeconds, BOOL bFreeLead)
{
    m_turn.nTurnSeat = nSeat;
    m_turn.nCountdown = nSeconds < 0 ? 0 : (nSeconds > 99 ? 99 : nSeconds);
    m_turn.bClockShown = 1;
    m_turn.bTickSound = 1;
    m_turn.bRunning = 1;
    m_turn.bFreeLead = bFreeLead ? 1 : 0;
}

// --- Code-name fields -------------------------------------------------------------------------

int CSeatPainter::GetCodenamePick(int nSeat) const { return IsSeat(nSeat) ? m_nCodenamePick[nSeat] : -1; }

void CSeatPainter::SetCodenamePick(int nSeat, int nPick)
{
    if (IsSeat(nSeat))
        m_nCodenamePick[nSeat] = nPick;
}

BOOL CSeatPainter::IsCodenameEnabled(int nSeat) const
{
    return IsSeat(nSeat) && m_bCodenameEnabled[nSeat];
}

void CSeatPainter::SetCodenameEnabled(int nSeat, BOOL bEnabled)
{
    if (IsSeat(nSeat))
        m_bCodenameEnabled[nSeat] = bEnabled ? 1 : 0;
}
