// Dialog 176: the notice bar, a layered pop-up without controls (240 x 25
// pixels, placed by the table pane).
#pragma once

#define IDD_ROLL_NOTICE 176
