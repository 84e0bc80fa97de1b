// The countdown message box's rules, free of windows: the icon and Cancel of
// each style, the counter's start and what a tick does. CGameMsgDlg and
// CGameNoticeDlg (GameMsgDlg.h) follow them.
#pragma once

#include "AfxTypes.h"

// Resource ids of the system icons (IDI_HAND and the others are these ids
// made into resource names).
enum : UINT {
    COUNTDOWN_ICON_HAND = 32513,
    COUNTDOWN_ICON_QUESTION = 32514,
    COUNTDOWN_ICON_EXCLAMATION = 32515,
    COUNTDOWN_ICON_ASTERISK = 32516,
};

struct CountdownStyle {
    UINT nIconId;        // COUNTDOWN_ICON_*, 0 for none
    bool bCancelEnabled;
};

// Styles in the values of the system message box: 0 asterisk, 16 hand and
// 48 exclamation disable Cancel; 65 asterisk and 33 question keep it; any
// other value has no icon and keeps Cancel.
CountdownStyle CountdownStyleFor(UINT nStyle);

// A counter of 0 or less would never run out: it starts at 10 instead.
int CountdownStartSeconds(int nSeconds);

enum CountdownAction {
    COUNTDOWN_IGNORE,       // the counter had already run out
    COUNTDOWN_SHOW,         // show the new value
    COUNTDOWN_PRESS_OK,
    COUNTDOWN_PRESS_CANCEL,
};

// One tick of timer 1: lowers the counter; the tick from 1 to 0 presses
// Cancel when it is enabled, else OK.
CountdownAction CountdownTick(int* pnSeconds, bool bCancelEnabled);

// Button answers of the modal box.
enum { COUNTDOWN_ANSWER_OK = 1, COUNTDOWN_ANSWER_CANCEL = 2 };
