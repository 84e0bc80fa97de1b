// CSeatPainter: the four seat plates (name, card count, taking part, ready
// mark, last game's gain) and the turn state the whole table pane consults
// (seat on turn, countdown, free lead, trusteeship). A member of the table
// pane. This file holds the state and its setters; the plates' drawing, the
// code names and the countdown clock are drawn elsewhere.
#pragma once

#include "DrawElement.h"

#include <cstdint>

struct GameResultRecord;

// One seat's plate.
struct SeatPlate {
    int32_t nTextX, nTextY;   // where the text is drawn (set on each draw)
    int32_t nGainsX, nGainsY; // anchor of the gain display (set on each draw)
    int32_t nChair;           // the chair shown at this seat
    char szName[32];
    char szText[64];
    int32_t bActive; // takes part: yellow text
    int32_t bReady;  // ready mark
    int32_t nGain;   // bonus units of the last game; 0 shows nothing
};

class CSeatPainter : public CDrawElement {
public:
    CSeatPainter();

    // --- Plates (seat 0..3; other seats are ignored) --------------------------------
    // Chair SeatToChair(seat) and its player's name from the application.
    void LoadSeatPlayers();
    const SeatPlate& GetPlate(int nSeat) const;
    SeatPlate& GetPlate(int nSeat);
    void SetSeatGain(int nSeat, int nValue);
    // A server's chair: nothing unless it is 0..3.
    void MarkSeatReady(int nChair);
    BOOL IsSeatReady(int nSeat) const;
    // active = value and ready = 0 on all four plates.
    void SetSeatsActive(BOOL bActive);
    // active, ready and gain 0 on all four; the chair blocks' first words -1.
    void ClearSeatMarks();
    // New game: marks cleared, all active, turn state clear, the clock restarted.
    void ResetPlates();
    // Game end: per chair, at its seat, not active, not ready, the chair's
    // bonus units as gain; trusteeship off, countdown 0, clock hidden.
    void ApplyResultToPlates(const GameResultRecord& result);

    // --- Turn state --------------------------------------------------------------------
    void ClearTurnState();
    // The clock of a seat with the normal throw time.
    void StartTurn(int nSeat);
    // After the deal: the current chair's seat, free lead, the first throw time.
    void StartFirstTurn();
    // A running game taken from the table's record: its seat on turn, the
    // seconds left (kept within 0..99, the clock's two digits) and free lead.
    void RestoreTurn(int nSeat, int nSeconds, BOOL bFreeLead);
    void SetCountdown(int n) { m_turn.nCountdown = n; }
    void TickCountdown() { --m_turn.nCountdown; }
    int GetCountdown() const { return m_turn.nCountdown; }
    int GetTurnSeat() const { return m_turn.nTurnSeat; }
    BOOL IsClockShown() const { return m_turn.bClockShown; }
    void SetClockShown(BOOL bShown) { m_turn.bClockShown = bShown; }
    BOOL IsCountdownRunning() const { return m_turn.bRunning; }
    BOOL IsTickSoundOn() const { return m_turn.bTickSound; }
    BOOL IsFreeLead() const { return m_turn.bFreeLead; }
    void SetFreeLead(BOOL bFlag) { m_turn.bFreeLead = bFlag ? 1 : 0; }
    BOOL IsTrusteeship() const { return m_turn.bTrusteeship; }
    void SetTrusteeship(BOOL bFlag) { m_turn.bTrusteeship = bFlag ? 1 : 0; }

    // --- Code-name fields (set by the table pane) ---------------------------------
    int GetCodenamePick(int nSeat) const;
    void SetCodenamePick(int nSeat, int nPick);
    BOOL IsCodenameEnabled(int nSeat) const;
    void SetCodenameEnabled(int nSeat, BOOL bEnabled);

private:
    struct TurnState {
        int32_t nCountdown;
        int32_t nTurnSeat;
        int32_t bClockShown;
        int32_t bTickSound;
        int32_t bFreeLead;
        int32_t bRunning;
        int32_t bTrusteeship;
    };

    TurnState m_turn;
    SeatPlate m_plates[4];
    int m_nCodenamePick[4];
    int m_bCodenameEnabled[4];
};
