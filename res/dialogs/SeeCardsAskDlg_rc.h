// Dialog 148: the sliding pop-up asking whether a watcher may see the own
// cards (160 x 80 pixels, sized at run time); bitmap 162 is the default
// portrait of this pop-up and of the quit request's.
#pragma once

#define IDD_SEE_CARDS_ASK 148
#define IDB_DEFAULT_PORTRAIT 162
#define IDC_SEE_CARDS_NAME 1015
#define IDC_SEE_CARDS_PORTRAIT 1016
#define IDC_SEE_CARDS_AGREE 1017
#define IDC_SEE_CARDS_REFUSE 1018
