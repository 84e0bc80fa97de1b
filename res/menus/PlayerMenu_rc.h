// Menu 130: the player list's context menu; the level, score and silver
// items and the user's name are filled in at run time.
#pragma once

#define IDR_PLAYER_MENU 130
#define ID_PLAYER_NAME 1900
#define ID_PLAYER_DETAILS 1901
#define ID_PLAYER_LEVEL 1902
#define ID_PLAYER_SCORE 1903
#define ID_PLAYER_SILVER 1904
#define ID_PLAYER_CALL 1905
#define ID_PLAYER_ALLOW_SEE_CARDS 32782
