// Dialog 143: the countdown message box (modal and modeless).
#pragma once

#define IDD_GAME_MSG 143
#define IDC_MSG_TEXT 1010
#define IDC_MSG_COUNTER 1011
#define IDC_MSG_ICON 1012
// Timer 1 counts the seconds down.
#define GAME_MSG_TIMER 1
// WAV played when a box opens.
#define IDW_GAME_MSG_SOUND 29014
