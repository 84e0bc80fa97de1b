// Form 343: the props pane's three slot buttons.
#pragma once

#define IDD_PROPS_VIEW 343
#define IDC_PROPS_CLEAR 1152
#define IDC_PROPS_JUMP 1153
#define IDC_PROPS_SHOP 1157
