/*
 * Decides what a countdown box shows and presses; the caller owns the counter and carries out the
 * returned action.
 */
#include "Countdown.h"

CountdownStyle CountdownStyleFor(UINT nStyle)
{
    switch (nStyle) {
    case MB_OK: return {COUNTDOWN_ICON_ASTERISK, false};
    case MB_ICONHAND: return {COUNTDOWN_ICON_HAND, false};
    case MB_ICONEXCLAMATION: return {COUNTDOWN_ICON_EXCLAMATION, false};
    case MB_OKCANCEL | MB_ICONASTERISK: return {COUNTDOWN_ICON_ASTERISK, true};
    case MB_OKCANCEL | MB_ICONQUESTION: return {COUNTDOWN_ICON_QUESTION, true};
    default: return {0, true};
    }
}

int CountdownStartSeconds(int nSeconds)
{
    return nSeconds > 0 ? nSeconds : 10;
}

CountdownAction CountdownTick(int* pnSeconds, bool bCancelEnabled)
{
    if (*pnSeconds <= 0)
        return COUNTDOWN_IGNORE;
    // From 2 the tick leaves 1 to be shown; from 1 it reaches 0 and presses a button.
    if (--*pnSeconds > 0)
        return COUNTDOWN_SHOW;
    return bCancelEnabled ? COUNTDOWN_PRESS_CANCEL : COUNTDOWN_PRESS_OK;
}
