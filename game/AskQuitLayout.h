// The quit-request dialog (241) without windows: the ask button's text
// from the requests made, and the buttons' places (logical pixels) with
// and without a flagged chair, where "强行退出" is hidden. Portable.
#pragma once

#include "AfxGeometry.h"
#include "AfxString.h"
#include "AfxTypes.h"

// At most two requests per game.
enum { kMaxQuitRequests = 2, kQuitReasonLimit = 60 };

// "请求退出(%d)" with the requests left: 2 - n, 0 from the second on (a
// negative count from the server counts as none).
CString AskQuitButtonText(int nRequestsMade);
BOOL IsAskQuitAllowed(int nRequestsMade);

struct AskQuitLayout {
    CRect ask;        // 1037
    CRect forceQuit;  // 1 (hidden with a flagged chair)
    CRect stay;       // 2
    BOOL bForceQuitShown;
};
AskQuitLayout MakeAskQuitLayout(BOOL bFlaggedChair);
