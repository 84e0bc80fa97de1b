// The main window's arithmetic, without windows: the sizes of its panes
// from the screen, the operation pane's four buttons, and which question
// the close sequence asks while a game runs. Portable.
#pragma once

#include "AfxGeometry.h"
#include "AfxTypes.h"

// Sizes in pixels; the chat pane (the column's last row) takes the rest.
struct MainFrameSizes {
    int nTableWidth;   // the outer splitter's column 0
    int nTableHeight;
    int nOperateHeight; // right column, rows 0 to 3
    int nAdvertHeight;
    int nPlayerHeight;
    int nPropsHeight;
};

// cxScreen x 13 / 18 (integer division first) + 40 on small screens, else
// + 10; the height is cyScreen - 50; the player list 120 high on small
// screens, else 200.
MainFrameSizes MainFrameLayout(int cxScreen, int cyScreen, BOOL bSmallScreen);

// Button k (0..3) of the operation pane of client size cx x cy, each
// nWidth x nHeight: gap g = (cx - 4 x width) / 5, y = (cy - height) / 2 - 1,
// x = g x (k + 1) + width x k.
CRect OperateButtonRect(int k, int cx, int cy, int nWidth, int nHeight);

// What ConfirmExit does while a game runs.
enum ExitConfirmStep {
    EXIT_REFUSE,       // the no-escape box for 5 s, then stay
    EXIT_CONFIRM,      // "确定退出吗？" for 5 s: leave unless Cancel
    EXIT_ASK_PLAYERS,  // the quit-request dialog
};
// Two quit requests already made, or room flags bit 1, end in a box:
// refusing in a no-escape room, asking otherwise; else the dialog.
ExitConfirmStep ChooseExitConfirmStep(int nQuitRequests, BOOL bRoomFlagBit1, BOOL bNoEscapeRoom);

// The boxes and dialog ConfirmExit shows, behind a seam.
class IExitPrompts {
public:
    virtual ~IExitPrompts() = default;
    // A modal countdown box: 1 for OK, 2 for Cancel.
    virtual int ShowBox(LPCTSTR pszText, int nSeconds, int nStyle) = 0;
    virtual void PlaySound(UINT nSoundId) = 0;
    // The quit-request dialog: 1 leaves.
    virtual int AskPlayers() = 0;
};

// ConfirmExit's answer (0 keeps the window open) after its box or dialog.
int RunExitConfirmation(ExitConfirmStep step, IExitPrompts& prompts);
