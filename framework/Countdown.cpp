/*
 * Plain functions that keep no state: the caller owns the counter, passes it to each tick and
 * carries out the action returned.
 */
#include "Countdown.h"

CountdownStyle CountdownStyleFor(UINT nStyle)
{
    // Icon ids of IDI_ASTERISK, IDI_HAND, IDI_EXCLAMATION and IDI_QUESTION.
    switch (nStyle) {
    case 0: return {32516, false};
    case 16: return {32513, false};
    case 48: return {32515, false};
    case 65: return {32516, true};
    case 33: return {32514, true};
    default: return {0, true};
    }
}

int CountdownStartSeconds(int nSeconds)
{
    return nSeconds > 0 ? nSeconds : 10;
}

CountdownAction CountdownTick(int* pnSeconds, bool bCancelEnabled)
{
    // A late tick must not press a button a second time.
    if (*pnSeconds <= 0)
        return COUNTDOWN_IGNORE;
    if (--*pnSeconds > 0)
        return COUNTDOWN_SHOW;
    return bCancelEnabled ? COUNTDOWN_PRESS_CANCEL : COUNTDOWN_PRESS_OK;
}
