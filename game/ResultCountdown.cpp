/*
 * Lets the timer and the continue button compete to close a showing; m_bOpen records whether one
 * of them already has.
 */
#include "ResultCountdown.h"

void CResultCountdown::Start()
{
    m_nSeconds = START_SECONDS;
    m_bRunning = TRUE;
    m_bOpen = TRUE;
}

CResultCountdown::Tick CResultCountdown::OnTick()
{
    if (!m_bRunning)
        return TICK_IGNORED;
    // From 30, ticks 1 to 29 redraw and tick 30 closes.
    if (--m_nSeconds > 0)
        return TICK_REDRAW;
    m_nSeconds = 0;
    m_bRunning = FALSE;
    m_bOpen = FALSE;
    return TICK_CLOSE;
}

BOOL CResultCountdown::OnContinue()
{
    if (m_bRunning) {
        m_bRunning = FALSE;
        m_nSeconds = 0;
    }
    const BOOL bWasOpen = m_bOpen;
    m_bOpen = FALSE;
    return bWasOpen;
}
