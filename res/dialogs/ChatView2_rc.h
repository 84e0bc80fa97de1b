// Form 259: the blank pane shown where the chat pane could not be made.
#pragma once

#define IDD_CHAT_VIEW2 259
