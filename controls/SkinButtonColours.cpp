#include "SkinButtonColours.h"

#include <algorithm>

BOOL SkinShiftColour(COLORREF& crColour, int nOffset)
{
    if (nOffset < -255 || nOffset > 255)
        return FALSE;
    const int r = GetRValue(crColour);
    const int g = GetGValue(crColour);
    const int b = GetBValue(crColour);
    int nAmount = nOffset;
    if (nOffset > 0)
        nAmount = std::min({nOffset, 255 - r, 255 - g, 255 - b});
    else if (nOffset < 0)
        nAmount = std::max({nOffset, -r, -g, -b});
    crColour = RGB(r + nAmount, g + nAmount, b + nAmount);
    return TRUE;
}

BYTE SkinGreyLevel(BYTE r, BYTE g, BYTE b)
{
    return static_cast<BYTE>((299 * r + 587 * g + 114 * b) / 1000);
}
