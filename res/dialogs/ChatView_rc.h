// Form 147: the chat pane, whose one control is the chat display; the
// input (1) and the face button (2) are made at run time.
#pragma once

#define IDD_CHAT_VIEW 147
#define IDC_CHAT_INPUT 1
#define IDC_CHAT_FACE 2
#define IDC_CHAT_DISPLAY 1005
