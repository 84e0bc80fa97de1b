// Form 257: the operation pane at the top of the main window's right
// column; its four buttons are skinned and laid out at run time.
#pragma once

#define IDD_OPERATE_VIEW 257
#define IDC_OPERATE_RULES 1001
#define IDC_OPERATE_SETTINGS 1002
#define IDC_OPERATE_FORUM 1003
#define IDC_OPERATE_CLOSE 1004
