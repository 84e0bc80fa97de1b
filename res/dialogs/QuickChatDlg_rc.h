// Dialog 271: the quick-chat pop-up of the table pane, shaped at run time
// by its skin bitmap; 32 phrase buttons and a close button, placed by the
// code.
#pragma once

#define IDD_QUICK_CHAT 271
#define IDC_QUICK_CLOSE 1124
#define IDC_QUICK_PHRASE_FIRST 2100
#define IDC_QUICK_PHRASE_LAST 2131
