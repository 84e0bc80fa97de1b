/*
 * Pure functions from the requests made and the flagged-chair state to what the dialog shows.
 */
#include "AskQuitLayout.h"

namespace {

CRect At(int x, int y, int cx, int cy)
{
    return CRect(x, y, x + cx, y + cy);
}

} // namespace

CString AskQuitButtonText(int nRequestsMade)
{
    const int nMade = nRequestsMade < 0 ? 0 : nRequestsMade;
    CString text;
    // One request made leaves 1; three made show 0, not -1.
    text.Format("请求退出(%d)", nMade >= kMaxQuitRequests ? 0 : kMaxQuitRequests - nMade);
    return text;
}

BOOL IsAskQuitAllowed(int nRequestsMade)
{
    return nRequestsMade < kMaxQuitRequests;
}

AskQuitLayout MakeAskQuitLayout(BOOL bFlaggedChair)
{
    AskQuitLayout layout;
    layout.bForceQuitShown = !bFlaggedChair;
    if (bFlaggedChair) {
        // forceQuit is not set here, so callers test bForceQuitShown before using it.
        layout.ask = At(62, 115, 82, 25);
        layout.stay = At(187, 115, 80, 25);
    } else {
        layout.ask = At(22, 115, 82, 25);
        layout.forceQuit = At(127, 115, 80, 25);
        layout.stay = At(227, 115, 80, 25);
    }
    return layout;
}
