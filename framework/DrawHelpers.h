// Windows-only helpers shared by the panes: DPI scaling, a keyed blit and a
// tiled background.
#pragma once

#include "AfxTypes.h"

// n times the screen's LOGPIXELSX (Y) / 96, truncated toward zero. The
// factors are read once, on first use.
int DpiScaleX(int n);
int DpiScaleY(int n);
// MoveWindow with x and width scaled horizontally, y and height vertically;
// the factors are read afresh.
void MoveWindowDpi(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint);

void DrawHLine(HDC hDC, COLORREF cr, int x1, int x2, int y);
// Copies the source rectangle, leaving out every pixel of the key colour.
void ColorKeyBlt(HDC hDest, int x, int y, int nWidth, int nHeight, HDC hSrc, int xSrc, int ySrc,
                 COLORREF crKey);
// Fills the rectangle with the bitmap repeated from the DC's origin, or
// with the colour when there is no bitmap.
void TileBitmap(HDC hDC, const RECT& rect, HBITMAP hBitmap, COLORREF cr);
