/*
 * Cuts a rectangle into bitmap copies row by row, starting the first row and column part-way into
 * the bitmap by the rectangle's own position, so that separate rectangles show one continuous
 * pattern.
 */
#include "SplitterLayout.h"

#include <algorithm>

namespace {
int PositiveMod(int a, int m)
{
    // The remainder takes the sign of a: -3 % 5 is -3, which becomes column 2.
    const int r = a % m;
    return r < 0 ? r + m : r;
}
} // namespace

std::vector<SplitterTile> SplitterTileRect(const RECT& rc, int cxBitmap, int cyBitmap)
{
    std::vector<SplitterTile> tiles;
    if (cxBitmap <= 0 || cyBitmap <= 0 || rc.right <= rc.left || rc.bottom <= rc.top)
        return tiles;
    const int xOffset = PositiveMod(rc.left, cxBitmap);
    const int yOffset = PositiveMod(rc.top, cyBitmap);
    for (int y = rc.top; y < rc.bottom;) {
        const int ySrc = y == rc.top ? yOffset : 0;
        const int cy = std::min(cyBitmap - ySrc, static_cast<int>(rc.bottom) - y);
        for (int x = rc.left; x < rc.right;) {
            const int xSrc = x == rc.left ? xOffset : 0;
            const int cx = std::min(cxBitmap - xSrc, static_cast<int>(rc.right) - x);
            tiles.push_back({x, y, cx, cy, xSrc, ySrc});
            x += cx;
        }
        y += cy;
    }
    return tiles;
}
