/*
 * Holds the table context that all drawable elements share and answers their questions about size,
 * seats and room options. The three pointers are set separately and may be null, in which case the
 * helpers fall back to neutral values. Chair and seat mapping starts from the own chair, so
 * results change as soon as the application state reports another one.
 */
#include "DrawElement.h"

#include "GameState.h"
#include "TableHost.h"

namespace {
// These are borrowed pointers: nothing here deletes them, so whoever installs one must replace it
// or set null before the object goes away.
CGameState* g_pApp = nullptr;
CTableState* g_pTableState = nullptr;
ITableHost* g_pHost = nullptr;
} // namespace

void CDrawElement::SetGameState(CGameState* pApp) { g_pApp = pApp; }
void CDrawElement::SetTableState(CTableState* pState) { g_pTableState = pState; }
void CDrawElement::SetTableHost(ITableHost* pHost) { g_pHost = pHost; }
CGameState* CDrawElement::GetGameApp() { return g_pApp; }
CTableState* CDrawElement::GetTableState() { return g_pTableState; }
ITableHost* CDrawElement::GetTableView() { return g_pHost; }

int CDrawElement::GetViewWidth() { return g_pHost ? g_pHost->GetViewWidth() : 0; }
int CDrawElement::GetViewHeight() { return g_pHost ? g_pHost->GetViewHeight() : 0; }
int CDrawElement::GetPlateMargin() { return IsSmallScreen() ? 10 : 20; }

int CDrawElement::GetOwnChair() { return g_pApp ? g_pApp->GetChairNo() : -1; }

// C's % truncates, so own chair -1 gives chairs 0, 1, 2 at seats 0, 1, 2
// and chair -1 (itself) at seat 3; the tests run in this order.
int CDrawElement::ChairToSeatOf(int o, int nChair)
{
    // With own chair 2, chair 3 gets seat 0, chair 0 seat 1 and chair 1 seat 2.
    if (nChair == o)
        return 3;
    if (nChair == (o + 1) % 4)
        return 0;
    if (nChair == (o + 2) % 4)
        return 1;
    if (nChair == (o + 3) % 4)
        return 2;
    return -1;
}

int CDrawElement::SeatToChairOf(int o, int nSeat)
{
    switch (nSeat) {
    // Own chair -1 comes back unchanged for seat 3, so -1 does not always mean a bad seat.
    case 3: return o;
    case 0: return (o + 1) % 4;
    case 1: return (o + 2) % 4;
    case 2: return (o + 3) % 4;
    default: return -1;
    }
}

int CDrawElement::ChairToSeat(int nChair) { return ChairToSeatOf(GetOwnChair(), nChair); }
int CDrawElement::SeatToChair(int nSeat) { return SeatToChairOf(GetOwnChair(), nSeat); }

int CDrawElement::GetSeatFontIndex(int nSeat) { return nSeat >= 1 && nSeat <= 3 ? nSeat : 0; }

void CDrawElement::GetSeatOrientation(int nSeat, int& a, int& b)
{
    if (nSeat == 0 || nSeat == 2) {
        a = 1;
        b = 3;
    } else if (nSeat == 1 || nSeat == 3) {
        a = 0;
        b = 2;
    }
}

BOOL CDrawElement::IsSmallScreen() { return g_pApp && g_pApp->IsSmallScreen(); }
BOOL CDrawElement::IsWatcher() { return g_pApp && g_pApp->IsWatcher(); }
BOOL CDrawElement::IsNoHallMode() { return g_pApp && g_pApp->IsNoHallMode(); }
BOOL CDrawElement::IsAnonymousRoom() { return g_pApp && g_pApp->IsAnonymousRoom(); }
// No application reads as no options set, which also makes IsPartnerHandOpen false.
int CDrawElement::GetRoomOptions() { return g_pApp ? g_pApp->GetRoomOptions() : 0; }
