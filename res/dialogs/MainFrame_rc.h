// The main window's own templates: the dialog bar 141 (no height; it owns
// the skin menu), the player list's form 144 (its list is made at run
// time) and the blank form 298 of the panes still to come.
#pragma once

#define IDD_MAIN_BAR 141
#define IDC_MAIN_BAR_BUTTON 1019
#define IDD_PLAYER_VIEW 144
#define IDD_EMPTY_PANE 298
