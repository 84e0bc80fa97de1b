// Dialog 270: the end-of-game result (a pop-up sized and shaped at run time
// by its background bitmap).
#pragma once

#define IDD_RESULT 270
#define IDC_RESULT_CONTINUE 1084
