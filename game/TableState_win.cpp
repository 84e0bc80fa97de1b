// The info box: the deposit unit (silver) or the base score between two
// skin bitmaps, its digits from the skin's 13-px strip, all magenta-keyed.
#include "TableState.h"

#include "KeyedBlt.h"
#include "PaneRepaint.h"
#include "TableHost.h"
#include "kvSkin.h"

#include <algorithm>
#include <cstdio>

namespace {

// In the order of the INFO_ enum, because LoadInfoBitmaps uses the same index for the name and the
// handle.
const char* const kInfoNames[] = {"infoleft", "infoleft2", "infonum", "inforight", "inforight2"};
const int kDigitWidth = 13;

void DrawWhole(CDC* pDC, int x, int y, void* hBitmap)
{
    const CSize size = BitmapSize(static_cast<HBITMAP>(hBitmap));
    DrawKeyedBitmap(pDC, x, y, size.cx, size.cy, static_cast<HBITMAP>(hBitmap), 0, 0, size.cx, size.cy,
                    TABLE_KEY_COLOR);
}

} // namespace

void CTableState::LoadInfoBitmaps()
{
    for (int i = 0; i < INFO_BITMAPS; ++i)
        m_ahInfoBitmap[i] = skinppGetBitmapRes(kInfoNames[i]);
}

void CTableState::DrawInfoBox(CDC* pDC)
{
    if (!pDC || !m_bInfoBoxVisible)
        return;
    // A deposit unit above 0 takes precedence and selects the second pair of bitmaps; otherwise
    // the base score is shown with the first pair.
    const bool bDeposit = GetDepositUnit() > 0;
    void* hLeft = m_ahInfoBitmap[bDeposit ? INFO_LEFT2 : INFO_LEFT];
    void* hRight = m_ahInfoBitmap[bDeposit ? INFO_RIGHT2 : INFO_RIGHT];
    const int n = bDeposit ? GetDepositUnit() : GetBaseScore();
    const int nLeft = BitmapSize(static_cast<HBITMAP>(hLeft)).cx;
    DrawWhole(pDC, 2, 2, hLeft);
    DrawInfoNumber(pDC, 2 + nLeft, 2, n);
    // The right bitmap follows the last digit: with a 40-px left bitmap and n = 250 it starts at 2
    // + 40 + 13 * 3 = 81.
    DrawWhole(pDC, 2 + nLeft + kDigitWidth * DigitCount(n), 2, hRight);
}

void CTableState::DrawInfoNumber(CDC* pDC, int x, int y, int n)
{
    const HBITMAP hStrip = static_cast<HBITMAP>(m_ahInfoBitmap[INFO_NUM]);
    const int cy = BitmapSize(static_cast<HBITMAP>(hStrip)).cy;
    char digits[16];
    // A negative number prints as "0", one digit, which matches DigitCount and keeps the right
    // bitmap in place.
    std::snprintf(digits, sizeof digits, "%d", n < 0 ? 0 : n);
    // The strip holds the digits 0 to 9 side by side, so a '7' is copied from x = 91.
    for (int i = 0; digits[i]; ++i)
        DrawKeyedBitmap(pDC, x + kDigitWidth * i, y, kDigitWidth, cy, hStrip, kDigitWidth * (digits[i] - '0'), 0,
                        kDigitWidth, cy, TABLE_KEY_COLOR);
}

// Wide enough for the wider pair and ten digits, so a repaint after the
// number or its unit changed covers the old box as well.
void CTableState::GetInfoBoxRect(CRect& rect) const
{
    int nLeft = 0, nRight = 0, nHeight = 0;
    for (int i = 0; i < INFO_BITMAPS; ++i) {
        const CSize size = BitmapSize(static_cast<HBITMAP>(m_ahInfoBitmap[i]));
        // The digit strip counts for the height too, though not for the width of either side.
        nHeight = std::max<int>(nHeight, size.cy);
        if (i == INFO_LEFT || i == INFO_LEFT2)
            nLeft = std::max<int>(nLeft, size.cx);
        else if (i == INFO_RIGHT || i == INFO_RIGHT2)
            nRight = std::max<int>(nRight, size.cx);
    }
    rect.SetRect(0, 0, 2 + nLeft + kDigitWidth * 10 + nRight, 2 + nHeight + 2);
}

void CTableState::RedrawInfoBox()
{
    ITableHost* pHost = GetTableView();
    // Without a pane there is nothing to repaint, so the state can change before the pane exists
    // or after it is gone.
    if (!pHost || !pHost->GetViewWnd())
        return;
    CRect rect;
    GetInfoBoxRect(rect);
    CPaneRepaint paint(pHost->GetViewWnd(), rect);
    // The table layers go first and cover the old box; DrawInfoBox then adds the new one, or
    // nothing when it is hidden.
    pHost->DrawTableLayers(paint.DC(), rect);
    DrawInfoBox(paint.DC());
}
