/*
 * Keeps the plates and the turn clock of the four seats and computes their texts and rectangles.
 * Game data comes indexed by chair but plates by seat, so a chair is converted with ChairToSeat
 * and the result tested before m_plates is touched. LoadSeatPlayers ties each plate to its chair,
 * which UpdatePlateName later relies on to reach the player record. One TurnState serves
 * StartTurn, StartFirstTurn and RestoreTurn, which set different parts of it. The static helpers
 * work from their arguments alone.
 */
#include "SeatPainter.h"

#include "GameRecords.h"
#include "GameState.h"
#include "TableHost.h"
#include "CodeNames.h"
#include "TableState.h"
#include "ZflSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

bool IsSeat(int nSeat) { return nSeat >= 0 && nSeat < 4; }

const int kCodenames = 20;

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
    CreateSeatFonts();
}

CSeatPainter::~CSeatPainter() { FreeDrawingObjects(); }

// --- Plates ----------------------------------------------------------------------------

void CSeatPainter::LoadSeatPlayers()
{
    CGameState* pApp = GetGameApp();
    for (int s = 0; s < 4; ++s) {
        SeatPlate& p = m_plates[s];
        p.nChair = SeatToChair(s);
        std::memset(p.szName, 0, sizeof p.szName);
        const PlayerRecord* pRecord = pApp ? pApp->GetSeatRecord(p.nChair) : nullptr;
        // At most 31 bytes go into the zeroed array, so the name keeps its terminator; without a
        // record it stays empty.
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
    // Emptied on each call, so a caller doesn't meet what an earlier one wrote through this
    // reference.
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
    // Has to follow ClearSeatMarks, which sets bActive to 0.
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
    // The seat on turn and the running, tick-sound and free-lead flags are left as they were.
    m_turn.bTrusteeship = 0;
    m_turn.nCountdown = 0;
    m_turn.bClockShown = 0;
}

void CSeatPainter::GetPlateRect(int nSeat, CRect& rect) const
{
    if (!IsSeat(nSeat) || GetTableView() == nullptr)
        return;
    const int W = GetViewWidth(), H = GetViewHeight();
    const int L = GetPlateLength(), T = GetPlateThickness(), M = GetPlateMargin();
    // The side plates are moved up by M: with H 600, L 200 and M 20, seats 0 and 2 span y 180 to
    // 380. The plates of seats 0 and 1 are 3 pixels thicker than T.
    switch (nSeat) {
    case 0: rect.SetRect(0, H / 2 - L / 2 - M, T + 3, H / 2 - L / 2 - M + L); break;
    case 1: rect.SetRect(W / 2 - L / 2, 0, W / 2 - L / 2 + L, T + 3); break;
    case 2: rect.SetRect(W - T, H / 2 - L / 2 - M, W, H / 2 - L / 2 - M + L); break;
    default: rect.SetRect(W / 2 - L / 2, H - T, W / 2 - L / 2 + L, H); break;
    }
}

// --- Turn state ------------------------------------------------------------------------------

void CSeatPainter::ClearTurnState() { std::memset(&m_turn, 0, sizeof m_turn); }

void CSeatPainter::StartTurn(int nSeat)
{
    const CTableState* pState = GetTableState();
    // Free lead, running and tick sound are not touched here; StartFirstTurn and RestoreTurn set
    // them.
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

void CSeatPainter::LoadCodenameFlags(LPCTSTR pszSettingsPath)
{
    for (int s = 0; s < 4; ++s) {
        char key[2] = {static_cast<char>('0' + s), 0};
        m_bCodenameEnabled[s] = 1;
        const int nPick = static_cast<int>(ZflGetProfileInt("NEWNAMEID", key, -1, pszSettingsPath));
        // An edited file may hold anything: only an index of the 20 code names counts.
        m_nCodenamePick[s] = nPick >= 0 && nPick < kCodenames ? nPick : -1;
    }
    const CTableState* pState = GetTableState();
    if (pState && pState->IsPlaying())
        SetSeatsActive(TRUE);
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

// --- Code names ------------------------------------------------------------------------------

int CSeatPainter::PickCodename(int nSeat, const int* pPicks, CodenameRandom pfnRand)
{
    int nPick = -1;
    // All three draws are made whichever seat asks, so seats 0, 1 and 2 take different positions
    // of an equally seeded sequence. Another seat gets -1.
    for (int i = 0; i < 3; ++i) {
        int m = pfnRand() % kCodeNameCount;
        for (int s = 0; s < 4; ++s)
            if (pPicks[s] == m) {
                // With 20 names a taken 5 becomes 14. A seat without a pick holds -1 and never
                // matches.
                m = kCodeNameCount - 1 - m;
                break;
            }
        if (i == nSeat)
            nPick = m;
    }
    return nPick;
}

namespace {

// Seeds nothing itself; UpdatePlateName calls srand before it hands this over.
int TimeSeededRand()
{
    return std::rand();
}

} // namespace

void CSeatPainter::UpdatePlateName(int nSeat, CodenameRandom pfnRand)
{
    ITableHost* pHost = GetTableView();
    // An early return leaves plate and record untouched; seat 3 is the player's own.
    if (!IsSeat(nSeat) || !pHost || !IsAnonymousRoom() || IsWatcher() || nSeat == 3)
        return;
    SeatPlate& p = m_plates[nSeat];
    if (!m_bCodenameEnabled[nSeat]) {
        // Dropping the pick makes the seat draw afresh when it is enabled again.
        m_nCodenamePick[nSeat] = -1;
        std::memset(p.szName, 0, sizeof p.szName);
    } else {
        if (m_nCodenamePick[nSeat] < 0) {
            if (!pfnRand) {
                // Seeded on every pick: seats picked in one second take the
                // first, second and third number of the same sequence.
                std::srand(static_cast<unsigned>(std::time(nullptr)));
                pfnRand = TimeSeededRand;
            }
            m_nCodenamePick[nSeat] = PickCodename(nSeat, m_nCodenamePick, pfnRand);
        }
        std::memset(p.szName, 0, sizeof p.szName);
        const CString name = pHost->GetCodeName(m_nCodenamePick[nSeat]);
        std::memcpy(p.szName, (LPCTSTR)name, std::min<size_t>(name.GetLength(), sizeof p.szName - 1));
    }
    CGameState* pApp = GetGameApp();
    // From here LoadSeatPlayers reads the code name back as the player's name, until the record is
    // filled anew.
    if (PlayerRecord* pRecord = pApp ? pApp->GetSeatRecord(p.nChair) : nullptr) {
        std::memset(pRecord->szName, 0, sizeof pRecord->szName);
        std::memcpy(pRecord->szName, p.szName, strnlen(p.szName, sizeof p.szName));
    }
}

// --- Plate text, gains and the clock's geometry ----------------------------------------------

void CSeatPainter::FormatPlateText(const char* pszName, int nCount, char* pszText)
{
    // The length is bounded first because the name may fill its 32 bytes without a terminator.
    // "abc" with 5 gives "abc(5)"; the longest result, 32 + 13 characters, fits the 64 bytes.
    const int nLen = static_cast<int>(strnlen(pszName, sizeof(SeatPlate::szName)));
    if (nCount != 0)
        std::snprintf(pszText, sizeof(SeatPlate::szText), "%.*s(%d)", nLen, pszName, nCount);
    else
        std::snprintf(pszText, sizeof(SeatPlate::szText), "%.*s", nLen, pszName);
}

CPoint CSeatPainter::GetPlateTextPos(int nSeat, const CRect& r, int cx, int cy, int H)
{
    const int cxm = (r.left + r.right) / 2, cym = (r.top + r.bottom) / 2;
    // At seats 0 and 2 the text runs vertically, so cx offsets y and cy offsets x: a plate from
    // (0, 180) to (27, 380) with cx 60 and cy 12 gives (19, 250) at seat 0. Seats 1 and 3 centre
    // the text's height in a band of 24 pixels at the edge.
    switch (nSeat) {
    case 0: return CPoint(cxm + cy / 2, cym - cx / 2);
    case 1: return CPoint(cxm - cx / 2, r.top + (24 - cy) / 2);
    case 2: return CPoint(cxm - cy / 2, cym + cx / 2);
    default: return CPoint(cxm - cx / 2, H - (24 + cy) / 2);
    }
}

CPoint CSeatPainter::GetGainsAnchor(int nSeat, const CRect& r)
{
    const int cxm = (r.left + r.right) / 2, cym = (r.top + r.bottom) / 2;
    switch (nSeat) {
    case 0: return CPoint(cxm, r.bottom + 4);
    // Seat 2's glyphs grow upwards from here, so the 4-pixel gap lies above the plate.
    case 2: return CPoint(cxm, r.top - 4);
    default: return CPoint(r.right + 4, cym);
    }
}

int CSeatPainter::FormatGainGlyphs(int nGain, char* pszOut, int nSize)
{
    if (nGain == 0) {
        pszOut[0] = 0;
        return 0;
    }
    // A negative number brings its own sign: 12 gives "f+12", -3 gives "f-3".
    const int n = std::snprintf(pszOut, static_cast<size_t>(nSize), nGain > 0 ? "f+%d" : "f%d", nGain);
    // snprintf answers the length it wanted, not the length stored: with nSize 4, "f+12" is cut to
    // "f+1" and 3 is returned.
    return std::min(n, nSize - 1);
}

int CSeatPainter::GainGlyphImage(char c)
{
    switch (c) {
    case 'f': return 0;
    case '+': return 1;
    case '-': return 2;
    // The numbers follow the order of the GAIN_ values, so '7' gives 10.
    default: return c >= '0' && c <= '9' ? 3 + (c - '0') : -1;
    }
}

void CSeatPainter::LayoutGainGlyphs(int nSeat, CPoint anchor, const CSize* pSizes, int nCount, CPoint* pOut)
{
    int x = anchor.x, y = anchor.y;
    for (int i = 0; i < nCount; ++i) {
        const int w = pSizes[i].cx, h = pSizes[i].cy;
        // At the side seats a turned glyph takes h across and w down, so y advances by w.
        switch (nSeat) {
        case 0:
            pOut[i] = CPoint(x - h / 2, y);
            y += w;
            break;
        case 2:
            // Stepped before placing, since the corner wanted is the upper one: from y 176 with
            // widths of 10 the glyphs start at 166 and 156.
            y -= w;
            pOut[i] = CPoint(x - h / 2, y);
            break;
        default:
            pOut[i] = CPoint(x, y - h / 2);
            x += w;
            break;
        }
    }
}

void CSeatPainter::GetCountdownRect(int nSeat, CRect& rect) const
{
    if (!IsSeat(nSeat) || !GetTableView())
        return;
    const int W = GetViewWidth(), H = GetViewHeight(), M = GetPlateMargin();
    const int nPlateLeft = W / 2 - GetPlateLength() / 2;
    // The side clocks centre on H / 2 - M, the middle of their plates: with H 600 and M 20, y runs
    // from 268 to 292.
    switch (nSeat) {
    case 0: rect.SetRect(154, H / 2 - M - 12, 184, H / 2 - M + 12); break;
    case 1: rect.SetRect(nPlateLeft + 99, 170, nPlateLeft + 129, 194); break;
    case 2: rect.SetRect(W - 184, H / 2 - M - 12, W - 154, H / 2 - M + 12); break;
    default: rect.SetRect(W / 2 - 177, H - 226, W / 2 - 147, H - 202); break;
    }
}

void CSeatPainter::GetCountdownDigits(int nCountdown, int& d0, int& d1)
{
    char text[16];
    // At least two characters are written, so text[1] is a digit too: 7 becomes 0 and 7.
    std::snprintf(text, sizeof text, "%02d", nCountdown < 0 ? 0 : nCountdown);
    d0 = text[0] - '0';
    d1 = text[1] - '0';
}
