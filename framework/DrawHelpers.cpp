// DPI and drawing helpers over Win32.
#include "DrawHelpers.h"

#include <algorithm>

namespace {

// Screen scale factors, 1.0 at 96 DPI; 0 means not read yet.
double g_dDpiX = 0;
double g_dDpiY = 0;

void ReadDpi(double& dx, double& dy)
{
    HDC hScreen = GetDC(nullptr);
    // Dividing by 96.0 keeps the fraction: 120 DPI gives 1.25, where an integer division would
    // give 1.
    dx = GetDeviceCaps(hScreen, LOGPIXELSX) / 96.0;
    dy = GetDeviceCaps(hScreen, LOGPIXELSY) / 96.0;
    ReleaseDC(nullptr, hScreen);
}

void EnsureDpi()
{
    if (g_dDpiX == 0 || g_dDpiY == 0)
        ReadDpi(g_dDpiX, g_dDpiY);
}

} // namespace

int DpiScaleX(int n)
{
    EnsureDpi();
    // The cast drops the fraction: at 120 DPI, 5 becomes 6 (from 6.25) and -5 becomes -6.
    return static_cast<int>(n * g_dDpiX);
}

int DpiScaleY(int n)
{
    EnsureDpi();
    return static_cast<int>(n * g_dDpiY);
}

void MoveWindowDpi(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    double dx, dy;
    ReadDpi(dx, dy);
    MoveWindow(hWnd, static_cast<int>(x * dx), static_cast<int>(y * dy),
               static_cast<int>(nWidth * dx), static_cast<int>(nHeight * dy), bRepaint);
}

void DrawHLine(HDC hDC, COLORREF cr, int x1, int x2, int y)
{
    HPEN hPen = CreatePen(PS_SOLID, 1, cr);
    HGDIOBJ hOld = SelectObject(hDC, hPen);
    MoveToEx(hDC, x1, y, nullptr);
    // LineTo leaves out the end point, so x2 itself is not drawn: 10 to 20 covers pixels 10 to 19.
    LineTo(hDC, x2, y);
    SelectObject(hDC, hOld);
    DeleteObject(hPen);
}

void ColorKeyBlt(HDC hDest, int x, int y, int nWidth, int nHeight, HDC hSrc, int xSrc, int ySrc,
                 COLORREF crKey)
{
    if (nWidth <= 0 || nHeight <= 0)
        return;
    // Mask: 1 where the source has the key colour.
    HDC hMaskDC = CreateCompatibleDC(hDest);
    HBITMAP hMask = CreateBitmap(nWidth, nHeight, 1, 1, nullptr);
    HGDIOBJ hOldMask = SelectObject(hMaskDC, hMask);
    // A blit from colour to monochrome turns pixels of the source's background colour into 1 and
    // the others into 0, which is why the key is set there.
    COLORREF crOldBk = SetBkColor(hSrc, crKey);
    BitBlt(hMaskDC, 0, 0, nWidth, nHeight, hSrc, xSrc, ySrc, SRCCOPY);
    SetBkColor(hSrc, crOldBk);

    // Colour copy with the key pixels blacked out.
    HDC hCopyDC = CreateCompatibleDC(hDest);
    // Made from hDest, because a new memory DC holds a monochrome bitmap and would yield another
    // one.
    HBITMAP hCopy = CreateCompatibleBitmap(hDest, nWidth, nHeight);
    HGDIOBJ hOldCopy = SelectObject(hCopyDC, hCopy);
    BitBlt(hCopyDC, 0, 0, nWidth, nHeight, hSrc, xSrc, ySrc, SRCCOPY);
    // From monochrome to colour, 0 bits take the text colour and 1 bits the background: white
    // keeps a pixel under AND, black clears it.
    COLORREF crOldText = SetTextColor(hCopyDC, RGB(255, 255, 255));
    crOldBk = SetBkColor(hCopyDC, RGB(0, 0, 0));
    BitBlt(hCopyDC, 0, 0, nWidth, nHeight, hMaskDC, 0, 0, SRCAND);
    SetTextColor(hCopyDC, crOldText);
    SetBkColor(hCopyDC, crOldBk);

    // Destination: clear where the source is opaque, then OR the copy in.
    crOldText = SetTextColor(hDest, RGB(0, 0, 0));
    // Colours reversed: opaque pixels become black, key pixels keep the destination, and the black
    // left in the copy adds nothing under OR.
    crOldBk = SetBkColor(hDest, RGB(255, 255, 255));
    BitBlt(hDest, x, y, nWidth, nHeight, hMaskDC, 0, 0, SRCAND);
    SetTextColor(hDest, crOldText);
    SetBkColor(hDest, crOldBk);
    BitBlt(hDest, x, y, nWidth, nHeight, hCopyDC, 0, 0, SRCPAINT);

    SelectObject(hCopyDC, hOldCopy);
    DeleteObject(hCopy);
    DeleteDC(hCopyDC);
    SelectObject(hMaskDC, hOldMask);
    DeleteObject(hMask);
    DeleteDC(hMaskDC);
}

void TileBitmap(HDC hDC, const RECT& rect, HBITMAP hBitmap, COLORREF cr)
{
    BITMAP bm = {};
    if (hBitmap != nullptr)
        GetObject(hBitmap, sizeof(bm), &bm);
    // bm stays zero without a bitmap or when GetObject fails, so both cases get the plain fill.
    if (bm.bmWidth <= 0 || bm.bmHeight <= 0) {
        HBRUSH hBrush = CreateSolidBrush(cr);
        FillRect(hDC, &rect, hBrush);
        DeleteObject(hBrush);
        return;
    }
    HDC hMem = CreateCompatibleDC(hDC);
    HGDIOBJ hOld = SelectObject(hMem, hBitmap);
    // Anchored at the DC's origin: the first tile starts inside the bitmap.
    int x0 = rect.left % bm.bmWidth;
    // The remainder takes the sign of rect.left: -10 with a width of 64 gives -10, corrected to
    // 54.
    if (x0 < 0)
        x0 += bm.bmWidth;
    int y0 = rect.top % bm.bmHeight;
    if (y0 < 0)
        y0 += bm.bmHeight;
    // Only the first row starts at y0. For top 100 and height 64, y0 is 36, the first strip is 28
    // high, and whole tiles follow from 128.
    for (int y = rect.top, sy = y0; y < rect.bottom; sy = 0) {
        int h = std::min<int>(bm.bmHeight - sy, rect.bottom - y);
        for (int x = rect.left, sx = x0; x < rect.right; sx = 0) {
            int w = std::min<int>(bm.bmWidth - sx, rect.right - x);
            BitBlt(hDC, x, y, w, h, hMem, sx, sy, SRCCOPY);
            x += w;
        }
        y += h;
    }
    SelectObject(hMem, hOld);
    DeleteDC(hMem);
}
