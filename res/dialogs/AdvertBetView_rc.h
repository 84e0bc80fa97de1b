// Form 132: the advert and record-board pane; static 135 is the place of
// its web control. The record list (id 1) is made at run time.
#pragma once

#define IDD_ADVERT_BET_VIEW 132
#define IDC_ADVERT_WEB 135
