// The keyed blit and the tiled background on memory DCs.
#include "DrawHelpers.h"

#include <gtest/gtest.h>

namespace {

// A 32-bit memory DC of the given size, filled with one colour.
class MemoryDc {
public:
    MemoryDc(int w, int h, COLORREF cr)
    {
        HDC hScreen = GetDC(nullptr);
        m_hDC = CreateCompatibleDC(hScreen);
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = w;
        // A negative height makes the rows run top-down, so row 0 in memory is the top line.
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_hBitmap = CreateDIBSection(hScreen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        ReleaseDC(nullptr, hScreen);
        // The DC's original bitmap is kept because a bitmap cannot be deleted while it is
        // selected; the destructor puts it back first.
        m_hOld = SelectObject(m_hDC, m_hBitmap);
        RECT rc = {0, 0, w, h};
        HBRUSH hBrush = CreateSolidBrush(cr);
        FillRect(m_hDC, &rc, hBrush);
        DeleteObject(hBrush);
    }
    ~MemoryDc()
    {
        SelectObject(m_hDC, m_hOld);
        DeleteObject(m_hBitmap);
        DeleteDC(m_hDC);
    }
    HDC dc() const { return m_hDC; }
    // Passes ownership to the caller, who must delete the bitmap. It is deselected first because a
    // bitmap can be selected into only one DC at a time, and the member is cleared so the
    // destructor does not delete it as well.
    HBITMAP Release()
    {
        SelectObject(m_hDC, m_hOld);
        HBITMAP h = m_hBitmap;
        m_hBitmap = nullptr;
        return h;
    }

private:
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
};

} // namespace

TEST(DrawHelpers, ColorKeyBltLeavesKeyPixelsOut)
{
    const COLORREF kKey = RGB(255, 0, 255);
    MemoryDc src(4, 1, kKey);
    SetPixel(src.dc(), 1, 0, RGB(10, 20, 30));
    SetPixel(src.dc(), 3, 0, RGB(200, 100, 50));
    MemoryDc dest(6, 1, RGB(0, 128, 0));
    // Source pixels 0 to 3 land on 1 to 4, so the two coloured ones at 1 and 3 show at 2 and 4.
    // Pixels 0 and 5 lie outside the blit and must keep their green.
    ColorKeyBlt(dest.dc(), 1, 0, 4, 1, src.dc(), 0, 0, kKey);
    const COLORREF expected[] = {RGB(0, 128, 0), RGB(0, 128, 0), RGB(10, 20, 30),
                                 RGB(0, 128, 0), RGB(200, 100, 50), RGB(0, 128, 0)};
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(GetPixel(dest.dc(), x, 0), expected[x]) << x;
}

TEST(DrawHelpers, TileBitmapIsAnchoredAtTheOrigin)
{
    // A 3 x 1 bitmap r g b tiled over x = 4..9: starts inside it at 4 mod 3 = 1.
    MemoryDc tile(3, 1, RGB(0, 0, 0));
    SetPixel(tile.dc(), 0, 0, RGB(255, 0, 0));
    SetPixel(tile.dc(), 1, 0, RGB(0, 255, 0));
    SetPixel(tile.dc(), 2, 0, RGB(0, 0, 255));
    HBITMAP hTile = tile.Release();
    MemoryDc dest(12, 2, RGB(9, 9, 9));
    RECT rc = {4, 0, 10, 2};
    TileBitmap(dest.dc(), rc, hTile, RGB(1, 1, 1));
    // Row 1 is read although the tile is one pixel high, which also proves the downward repeat. At
    // x = 4 the pattern index is 1, green; x = 10 is the excluded right edge.
    for (int x = 0; x < 12; ++x) {
        COLORREF want = RGB(9, 9, 9);
        if (x >= 4 && x < 10) {
            const COLORREF pattern[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
            want = pattern[x % 3];
        }
        EXPECT_EQ(GetPixel(dest.dc(), x, 1), want) << x;
    }
    DeleteObject(hTile);

    // Without a bitmap the rectangle takes the colour.
    TileBitmap(dest.dc(), rc, nullptr, RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(dest.dc(), 4, 0), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(dest.dc(), 3, 0), RGB(9, 9, 9));
}
