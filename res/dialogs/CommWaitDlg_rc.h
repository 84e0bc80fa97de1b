// Dialog 142: the communication thread's wait dialog.
#pragma once

#define IDD_COMM_WAIT 142
#define IDC_WAIT_BAR 1008
#define IDC_WAIT_TEXT 1009
