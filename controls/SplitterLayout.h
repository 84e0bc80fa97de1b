// The skinned splitter's arithmetic, free of windows: rows and columns laid
// out over the splitter's inside, and the tiles of a bar bitmap anchored at
// the device context's origin. CSkinSplitterWnd (SkinSplitterWnd.h) uses it.
#pragma once

#include "AfxGeometry.h"

#include <climits>
#include <vector>

// Lays nCount rows or columns ({nMinSize, nIdealSize, nCurSize} each) over
// nSize pixels with nGap between neighbours. Every entry but the last starts
// at its ideal size (an ideal size below the minimum is set to 0 for good),
// the last at all that remains. An entry that finds less room than its
// minimum (not the first) is hidden and the room goes to the one before it;
// one that finds too little takes what is left. When the room left for a gap
// is not more than the gap, the entry before takes it, less gap - 2.
template <class RowCol>
void SplitterLayoutLine(RowCol* pInfo, int nCount, int nSize, int nGap)
{
    if (pInfo == nullptr || nCount <= 0)
        return;
    int s = nSize < 0 ? 0 : nSize;
    for (int i = 0; i < nCount - 1; ++i) {
        if (pInfo[i].nIdealSize < pInfo[i].nMinSize)
            pInfo[i].nIdealSize = 0;
        pInfo[i].nCurSize = pInfo[i].nIdealSize;
    }
    pInfo[nCount - 1].nCurSize = INT_MAX;
    for (int i = 0; i < nCount; ++i) {
        RowCol& info = pInfo[i];
        if (s == 0) {
            info.nCurSize = 0;
            continue;
        }
        if (s < info.nMinSize && i != 0) {
            info.nCurSize = 0;
            pInfo[i - 1].nCurSize += s + 2;
            s = 0;
        } else if (info.nCurSize == 0) {
            // too small to show: stays hidden
        } else if (s < info.nCurSize) {
            info.nCurSize = s;
            s = 0;
        } else {
            s -= info.nCurSize;
        }
        if (i == nCount - 1)
            break;
        if (s > nGap) {
            s -= nGap;
        } else {
            info.nCurSize += s;
            if (info.nCurSize > nGap - 2)
                info.nCurSize -= nGap - 2;
            s = 0;
        }
    }
}

// One copy from the bitmap at (xSrc, ySrc) to the rectangle (x, y, cx, cy).
struct SplitterTile {
    int x, y, cx, cy;
    int xSrc, ySrc;
};

// The copies that tile a cxBitmap x cyBitmap bitmap over the rectangle so
// that the pattern continues from the origin: the first tile starts in the
// bitmap at (left mod width, top mod height), the rest of the first column
// and row keep that column and row offset, everything else starts at the
// bitmap's origin; tiles are cut at the right and bottom edges. None for an
// empty bitmap or rectangle.
std::vector<SplitterTile> SplitterTileRect(const RECT& rc, int cxBitmap, int cyBitmap);
