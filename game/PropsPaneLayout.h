// The props pane without windows: the four slots, the placeholder frame
// of wide screens, and CPropTipTracker, the hover tips of slots 1 and 2 as
// the pane's two 100-ms timers drive them (cursor and clock handed in).
// Portable.
#pragma once

#include "AfxGeometry.h"
#include "AfxString.h"
#include "AfxTypes.h"

enum { PROP_SLOT_COUNT = 4, PROP_SLOT_WIDTH = 78, PROP_SLOT_HEIGHT = 54 };

// Slot i (1..4): left 81 i - 78, top 3, 78 x 54.
CRect GetPropSlotRect(int nSlot);
// The fourth slot's placeholder frame shows on screens 1366 px wide or more.
BOOL IsPlaceholderShown(int nScreenWidth);

// The tip of slot 1 or 2: its text, the arrow's x, and its screen
// rectangle from the slot's screen top-left corner.
struct PropTipPlacement {
    CString strText;
    int nArrowX = 0;
    CRect rect;
};
PropTipPlacement GetPropTipPlacement(int nSlot, CPoint slotTopLeft);

class CPropTipTracker {
public:
    enum Action { TIP_NONE, TIP_SHOW, TIP_HIDE };
    enum { kRestMs = 500 };

    // What one timer tick of slot 1 or 2 does: the cursor (screen), the
    // tick count, the slot's screen top-left corner, and whether the cursor
    // lies in a visible purchase dialog or the visible result dialog.
    Action Tick(int nSlot, CPoint cursor, DWORD dwNow, CPoint slotTopLeft, BOOL bInBuyDialog,
                BOOL bInResultDialog);
    BOOL IsShown(int nSlot) const { return nSlot == 1 || nSlot == 2 ? m_bShown[nSlot - 1] : FALSE; }

private:
    BOOL m_bShown[2] = {};
    CPoint m_lastCursor = CPoint(-1, -1);
    DWORD m_dwLastMove = 0;
    BOOL m_bSeen = FALSE;
};
