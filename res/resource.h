// Program-wide resource ids (dialogs keep theirs in their own <Name>_rc.h).
#pragma once

// 128: the document template and main frame (icon, title string).
#define IDR_MAINFRAME 128
// 151: default portrait, 32 x 32 and 16 x 16.
#define IDI_DEFAULT_PORTRAIT 151
// 152: the chat pane's face button.
#define IDI_CHAT_FACE 152
// 160: the turn clock's digits 0..9, 13 x 23 each, on pure green.
#define IDB_COUNTDOWN 160
// Sounds of the player list and its pop-ups: an answer given (29010), a
// player called (29013), a request that arrives or leaving a running game
// (29015).
#define IDW_ANSWER_SOUND 29010
#define IDW_CALL_SOUND 29013
#define IDW_REQUEST_SOUND 29015
