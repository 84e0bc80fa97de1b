// Text on a screenshot against the same text drawn here (win32 tests): the
// pixels inside the text's box are compared with the text drawn in the same
// font and colour on the background's flat colour.
#pragma once

#include "DibCanvas.h"
#include "GdiObject.h"
#include "ScreenShot.h"

struct InkCheck {
    int nMismatches = 0; // pixels that differ from the text drawn here
    int nInk = 0;        // pixels that are not the background
    int nTextColour = 0; // pixels of exactly the text's colour
};

inline InkCheck CompareTextInk(const ScreenShot& shot, CFont& font, COLORREF crBack, int x, int y,
                               LPCTSTR pszText, COLORREF crText)
{
    DibCanvas canvas(shot.Width(), shot.Height(), crBack);
    CFont* pOld = canvas.DC()->SelectObject(&font);
    canvas.DC()->SetBkMode(TRANSPARENT);
    canvas.DC()->SetTextColor(crText);
    canvas.DC()->TextOut(x, y, pszText);
    const CSize ext = canvas.DC()->GetTextExtent(pszText);
    canvas.DC()->SelectObject(pOld);
    InkCheck k;
    for (int py = y; py < y + ext.cy; ++py)
        for (int px = x; px < x + ext.cx; ++px) {
            const COLORREF got = shot.At(px, py);
            k.nMismatches += got != canvas.At(px, py);
            k.nInk += got != crBack;
            k.nTextColour += got == crText;
        }
    return k;
}
