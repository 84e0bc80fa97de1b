/*
 * Computes the slot and tip rectangles and decides from plain numbers when a hover tip appears or
 * goes. The tracker keeps one cursor position and movement time for both slots but a shown flag
 * for each, so the caller must carry out the shows and hides it returns.
 */
#include "PropsPaneLayout.h"

#include "PropPurchase.h"

CRect GetPropSlotRect(int nSlot)
{
    // Slot 1 starts at x 3 and slot 2 at 84, which leaves 3 px between slots 78 px wide.
    const int x = 81 * nSlot - 78;
    return CRect(x, 3, x + PROP_SLOT_WIDTH, 3 + PROP_SLOT_HEIGHT);
}

BOOL IsPlaceholderShown(int nScreenWidth)
{
    return nScreenWidth >= 1366;
}

PropTipPlacement GetPropTipPlacement(int nSlot, CPoint slotTopLeft)
{
    PropTipPlacement tip;
    tip.strText = PropName(nSlot);
    if (nSlot == PROP_CLEAR_NEGATIVE) {
        tip.nArrowX = 26;
        tip.rect = CRect(slotTopLeft.x + 10, slotTopLeft.y - 30, slotTopLeft.x + 10 + 70, slotTopLeft.y);
    } else {
        tip.nArrowX = 34;
        tip.rect = CRect(slotTopLeft.x, slotTopLeft.y - 30, slotTopLeft.x + 86, slotTopLeft.y);
    }
    return tip;
}

CPropTipTracker::Action CPropTipTracker::Tick(int nSlot, CPoint cursor, DWORD dwNow, CPoint slotTopLeft,
                                              BOOL bInBuyDialog, BOOL bInResultDialog)
{
    if (nSlot != 1 && nSlot != 2)
        return TIP_NONE;
    if (!m_bSeen || cursor != m_lastCursor) {
        m_bSeen = TRUE;
        m_lastCursor = cursor;
        m_dwLastMove = dwNow;
    }
    const CRect slot(slotTopLeft.x, slotTopLeft.y, slotTopLeft.x + PROP_SLOT_WIDTH,
                     slotTopLeft.y + PROP_SLOT_HEIGHT);
    const BOOL bStrictlyInside =
        cursor.x > slot.left && cursor.x < slot.right && cursor.y > slot.top && cursor.y < slot.bottom;
    // A cursor exactly on the edge is neither inside nor outside, so it changes nothing.
    const BOOL bOutside =
        cursor.x < slot.left || cursor.x > slot.right || cursor.y < slot.top || cursor.y > slot.bottom;
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 gives
    // 512 ms.
    const BOOL bRested = dwNow - m_dwLastMove > (DWORD)kRestMs;
    BOOL& bShown = m_bShown[nSlot - 1];

    if (bRested && bStrictlyInside && !bShown) {
        // Over a purchase or result dialog that covers the slot: no tip.
        if (bInBuyDialog || bInResultDialog)
            return TIP_NONE;
        // Set only past the dialog check, so the tip can still appear on a later tick once the
        // dialog is gone.
        bShown = TRUE;
        return TIP_SHOW;
    }
    if (!bRested && bOutside && bShown) {
        bShown = FALSE;
        return TIP_HIDE;
    }
    return TIP_NONE;
}
