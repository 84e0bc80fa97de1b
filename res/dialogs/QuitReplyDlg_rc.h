// Dialog 240: the sliding pop-up answering another player's request to
// quit (200 x 125 pixels, sized at run time).
#pragma once

#define IDD_QUIT_REPLY 240
#define IDC_QUIT_PORTRAIT 1026
#define IDC_QUIT_LABEL 1027
#define IDC_QUIT_NAME 1028
#define IDC_QUIT_AGREE 1029
#define IDC_QUIT_REFUSE 1030
#define IDC_QUIT_REASON 1038
