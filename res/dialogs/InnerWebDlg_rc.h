// Dialog 175: the inner web pop-up (326 x 263 pixels, placed at run time);
// static 3002 is the place of its web control.
#pragma once

#define IDD_INNER_WEB 175
#define IDC_INNER_WEB_CLOSE 1120
#define IDC_INNER_WEB_PAGE 3002
