// Dialog 345: a purchase's result (a pop-up at the main window's bottom right).
#pragma once

#define IDD_PROP_BUY_RESULT 345
#define IDC_PROP_RESULT_CLOSE 1158
#define IDC_PROP_RESULT_OK 1159
#define IDC_PROP_RESULT_TOP_UP 1160
#define IDC_PROP_RESULT_FORGOT 1161
