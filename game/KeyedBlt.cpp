#include "KeyedBlt.h"

#include "Dc.h"

BOOL KeyedBlt(CDC* pDC, int x, int y, int w, int h, CDC* pSrcDC, int sx, int sy, int sw, int sh,
              COLORREF crKey)
{
    if (!pDC || !pSrcDC || w <= 0 || h <= 0)
        return TRUE;
    const HDC hDest = pDC->GetSafeHdc();
    const COLORREF crOldText = GetTextColor(hDest);
    const COLORREF crOldBack = GetBkColor(hDest);

    const HDC hColour = CreateCompatibleDC(hDest);
    const HDC hMask = CreateCompatibleDC(hDest);
    const HBITMAP hColourBmp = CreateCompatibleBitmap(hDest, w, h);
    const HBITMAP hMaskBmp = CreateBitmap(w, h, 1, 1, nullptr);
    const HGDIOBJ hOldColour = SelectObject(hColour, hColourBmp);
    const HGDIOBJ hOldMask = SelectObject(hMask, hMaskBmp);

    if (w == sw && h == sh) {
        BitBlt(hColour, 0, 0, w, h, pSrcDC->GetSafeHdc(), sx, sy, SRCCOPY);
    } else {
        // No halftoning: the key must survive the stretch as it is.
        SetStretchBltMode(hColour, COLORONCOLOR);
        StretchBlt(hColour, 0, 0, w, h, pSrcDC->GetSafeHdc(), sx, sy, sw, sh, SRCCOPY);
    }
    // The mask: 1 where the colour copy holds the key.
    SetBkColor(hColour, crKey);
    BitBlt(hMask, 0, 0, w, h, hColour, 0, 0, SRCCOPY);
    // Key pixels of the colour copy become black.
    SetBkColor(hColour, RGB(0, 0, 0));
    SetTextColor(hColour, RGB(255, 255, 255));
    BitBlt(hColour, 0, 0, w, h, hMask, 0, 0, SRCAND);
    // The destination keeps its key pixels and is black elsewhere, then
    // takes the colour copy.
    SetBkColor(hDest, RGB(255, 255, 255));
    SetTextColor(hDest, RGB(0, 0, 0));
    BitBlt(hDest, x, y, w, h, hMask, 0, 0, SRCAND);
    BitBlt(hDest, x, y, w, h, hColour, 0, 0, SRCPAINT);

    SelectObject(hColour, hOldColour);
    SelectObject(hMask, hOldMask);
    DeleteObject(hColourBmp);
    DeleteObject(hMaskBmp);
    DeleteDC(hColour);
    DeleteDC(hMask);
    SetTextColor(hDest, crOldText);
    SetBkColor(hDest, crOldBack);
    return TRUE;
}

BOOL DrawKeyedBitmap(CDC* pDC, int x, int y, int w, int h, HBITMAP hBitmap, int sx, int sy, int sw,
                     int sh, COLORREF crKey)
{
    // Without a bitmap there is nothing to show (an empty DC's default
    // bitmap would copy black).
    if (!pDC || !hBitmap)
        return TRUE;
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    const HGDIOBJ hOld = SelectObject(mem.GetSafeHdc(), hBitmap);
    const BOOL bDone = KeyedBlt(pDC, x, y, w, h, &mem, sx, sy, sw, sh, crKey);
    SelectObject(mem.GetSafeHdc(), hOld);
    return bDone;
}

CSize BitmapSize(HBITMAP hBitmap)
{
    BITMAP bm = {};
    if (hBitmap == nullptr || ::GetObjectA(hBitmap, sizeof bm, &bm) == 0)
        return CSize(0, 0);
    return CSize(bm.bmWidth, bm.bmHeight);
}
