// Dialog 241: asking the other players for leave during a game.
#pragma once

#define IDD_ASK_QUIT 241
#define IDC_ASK_QUIT_REASON 1036
#define IDC_ASK_QUIT_ASK 1037
