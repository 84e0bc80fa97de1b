// Bitmap drawing with one transparent colour, through a monochrome mask, as
// all keyed drawing of the table does (win32). The key is magenta
// (0xFF00FF) everywhere in the table.
#pragma once

#include "AfxGeometry.h"
#include "AfxTypes.h"

class CDC;

const COLORREF TABLE_KEY_COLOR = RGB(255, 0, 255);

// Draws the source rectangle (sx, sy, sw, sh) into (x, y, w, h), every
// pixel of the key colour left out; stretched first when the sizes differ,
// so the key is tested on the stretched pixels. Answers TRUE.
BOOL KeyedBlt(CDC* pDC, int x, int y, int w, int h, CDC* pSrcDC, int sx, int sy, int sw, int sh,
              COLORREF crKey);
// The same from a bitmap, selected into a memory DC compatible with pDC;
// a null bitmap (a skin without it) draws nothing.
BOOL DrawKeyedBitmap(CDC* pDC, int x, int y, int w, int h, HBITMAP hBitmap, int sx, int sy, int sw,
                     int sh, COLORREF crKey);
// A bitmap's size; 0 x 0 for a null or unreadable handle.
CSize BitmapSize(HBITMAP hBitmap);
