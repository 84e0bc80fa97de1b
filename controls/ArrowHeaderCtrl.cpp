/*
 * Marks one header column as sorted and paints it. SetSortArrow stores the column and direction
 * and switches that item to owner-draw; the header then has DrawItem paint the item's background,
 * caption and triangle from the stored state.
 */
#include "ArrowHeaderCtrl.h"

#include "Dc.h"
#include "GdiObject.h"

void CArrowHeaderCtrl::SetSortArrow(int nColumn, BOOL bAscending)
{
    // The state is kept even without a window, but items are marked only when one exists, so an
    // earlier call has to be repeated once the items are there.
    m_nSortColumn = nColumn < 0 ? -1 : nColumn;
    m_bAscending = bAscending;
    if (m_hWnd == nullptr)
        return;
    const int count = GetItemCount();
    for (int i = 0; i < count; ++i) {
        HDITEMA item = {};
        item.mask = HDI_FORMAT;
        if (!GetItem(i, &item))
            continue;
        const int fmt = i == m_nSortColumn ? (item.fmt | HDF_OWNERDRAW) : (item.fmt & ~HDF_OWNERDRAW);
        if (fmt != item.fmt) {
            item.fmt = fmt;
            SendMessage(HDM_SETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        }
    }
    // Needed when only the direction changed: no item's format differs then, so no message was
    // sent that could repaint the arrow.
    Invalidate();
}

void CArrowHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct == nullptr || lpDrawItemStruct->hDC == nullptr)
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const CRect rcItem(lpDrawItemStruct->rcItem);
    const int saved = pDC->SaveDC();
    pDC->IntersectClipRect(&rcItem);
    pDC->FillSolidRect(&rcItem, ::GetSysColor(COLOR_BTNFACE));

    const int w = pDC->GetTextExtent(" ", 1).cx;
    char text[256] = {};
    HDITEMA item = {};
    item.mask = HDI_TEXT | HDI_FORMAT;
    item.pszText = text;
    // The last byte of the zeroed buffer is not offered to the header, so the caption stays
    // terminated. A failed read leaves it empty.
    item.cchTextMax = sizeof text - 1;
    GetItem(static_cast<int>(lpDrawItemStruct->itemID), &item);
    const bool sortColumn = static_cast<int>(lpDrawItemStruct->itemID) == m_nSortColumn;

    CRect rcText = rcItem;
    if (lpDrawItemStruct->itemState == ODS_SELECTED) {
        rcText.left += 1;
        rcText.right += 1;
        rcText.top += 2;
    }
    // With w 4 and a right edge of 100 the caption ends at 92, or at 68 in the sort column, clear
    // of the triangle, whose lines lie between 78 and 88.
    rcText.DeflateRect(2 * w, 0);
    if (sortColumn)
        rcText.right -= 6 * w;
    if (rcText.left < rcText.right) {
        UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP | DT_END_ELLIPSIS;
        if (item.fmt & HDF_CENTER)
            format |= DT_CENTER;
        else if (item.fmt & HDF_RIGHT)
            format |= DT_RIGHT;
        else
            format |= DT_LEFT;
        pDC->SetBkMode(TRANSPARENT);
        pDC->DrawText(text, -1, &rcText, format);
    }

    if (sortColumn) {
        const int r = rcItem.right, b = rcItem.bottom;
        CPen highlight(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        CPen shadow(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
        CPen* pOld = pDC->SelectObject(&highlight);
        if (m_bAscending) {
            pDC->MoveTo(r - 4 * w, 2 * w - 1);
            pDC->LineTo(r - 3 * w, b - 2 * w);
            pDC->LineTo(r - 5 * w - 2, b - 2 * w);
            pDC->SelectObject(&shadow);
            pDC->MoveTo(r - 5 * w - 1, b - 2 * w - 1);
            pDC->LineTo(r - 4 * w, 2 * w - 2);
        } else {
            pDC->MoveTo(r - 3 * w, 2 * w - 1);
            pDC->LineTo(r - 4 * w - 1, b - 2 * w + 1);
            pDC->SelectObject(&shadow);
            pDC->MoveTo(r - 4 * w - 1, b - 2 * w);
            pDC->LineTo(r - 5 * w - 1, 2 * w - 1);
            pDC->LineTo(r - 3 * w, 2 * w - 1);
        }
        // The old pen goes back here because both CPen objects are destroyed at the end of this
        // block, before RestoreDC runs.
        pDC->SelectObject(pOld);
    }
    pDC->RestoreDC(saved);
}
