// CResultCountdown: the result dialog's 30-second countdown (timer 100) and
// its end. The dialog closes when the count reaches 0 or the player presses
// continue, and the table pane prepares the next game exactly once per
// showing, whichever comes first: a tick still queued behind the press, a
// second press, or a press after the count ran out closes nothing again.
#pragma once

#include "AfxTypes.h"

class CResultCountdown {
public:
    enum { START_SECONDS = 30 };
    enum Tick { TICK_IGNORED, TICK_REDRAW, TICK_CLOSE };

    // A new showing: 30 seconds, running.
    void Start();
    // Timer 100: one second less; TICK_REDRAW while it stays above 0,
    // TICK_CLOSE when it reaches 0. Ticks of a stopped countdown are ignored.
    Tick OnTick();
    // The continue button: stops the count (0); TRUE when this closes the
    // showing, FALSE when it was closed already.
    BOOL OnContinue();

    int GetSeconds() const { return m_nSeconds; }
    BOOL IsRunning() const { return m_bRunning; }
    // Shown and not yet closed.
    BOOL IsOpen() const { return m_bOpen; }

private:
    int m_nSeconds = START_SECONDS;
    BOOL m_bRunning = FALSE;
    BOOL m_bOpen = FALSE;
};
