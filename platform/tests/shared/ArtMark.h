// The index mark of the stand-in art (res/art/artkit.py): a 4-px stripe
// down a picture's left edge whose colour codes the picture (card faces
// 0..53, the back 54), so drawing tests tell which card lies where and how
// it is turned, on a DIB or on the screen.
#pragma once

#include <windows.h>

// The index a mark's pixel carries, or -1 when the pixel is no mark: red
// 10 + 4i, green 250 - 4i, blue 77.
inline int MarkIndex(COLORREF cr)
{
    const int r = GetRValue(cr), g = GetGValue(cr), b = GetBValue(cr);
    if (b != 77 || (r - 10) % 4 != 0)
        return -1;
    const int i = (r - 10) / 4;
    return i >= 0 && i <= 54 && g == 250 - 4 * i ? i : -1;
}
