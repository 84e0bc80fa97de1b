// Dialog 344: a prop's purchase (a pop-up at the main window's bottom right).
#pragma once

#define IDD_PROP_BUY 344
#define IDC_PROP_BUY_BUY 1154
#define IDC_PROP_BUY_MEMBER 1155
#define IDC_PROP_BUY_CLOSE 1156
