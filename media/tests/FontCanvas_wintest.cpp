// The font canvas on real GDI: a memory DC holding a 300 x 300 32-bit
// top-down DIB section, black background and white text; preparing again
// frees the first DC and bitmap.
#include "FontCanvas.h"

#include <gtest/gtest.h>

#include <windows.h>

TEST(FontCanvasGdi, SurfaceAfterConstruction)
{
    CFontCanvas canvas;
    HDC hdc = static_cast<HDC>(canvas.GetDC());
    HBITMAP hBitmap = static_cast<HBITMAP>(canvas.GetBitmap());
    ASSERT_EQ(GetObjectType(hdc), static_cast<DWORD>(OBJ_MEMDC));
    ASSERT_EQ(GetObjectType(hBitmap), static_cast<DWORD>(OBJ_BITMAP));
    EXPECT_EQ(GetCurrentObject(hdc, OBJ_BITMAP), hBitmap);

    DIBSECTION section{};
    ASSERT_EQ(GetObject(hBitmap, sizeof(section), &section), static_cast<int>(sizeof(section)));
    EXPECT_EQ(section.dsBmih.biSize, 40u);
    EXPECT_EQ(section.dsBmih.biWidth, 300);
    EXPECT_EQ(abs(section.dsBmih.biHeight), 300);
    EXPECT_EQ(section.dsBmih.biPlanes, 1);
    EXPECT_EQ(section.dsBmih.biBitCount, 32);
    EXPECT_EQ(section.dsBmih.biCompression, static_cast<DWORD>(BI_RGB));
    EXPECT_EQ(section.dsBm.bmBits, canvas.GetPixels());
    EXPECT_EQ(canvas.GetPixelCount(), 90000); // pixels, not bytes
    EXPECT_EQ(canvas.GetWidth() * canvas.GetHeight() * 4, 360000);
    EXPECT_EQ(GetBkColor(hdc), RGB(0, 0, 0));
    EXPECT_EQ(GetTextColor(hdc), RGB(255, 255, 255));
    EXPECT_EQ(canvas.GetTextColor(), 0xFF7D327Du);
    EXPECT_EQ(canvas.GetTextIndex(), -1);

    // The pixels are the surface, its top row first.
    SetPixelV(hdc, 0, 0, RGB(1, 2, 3));
    SetPixelV(hdc, 299, 299, RGB(4, 5, 6));
    GdiFlush();
    const DWORD* pixels = reinterpret_cast<const DWORD*>(canvas.GetPixels());
    EXPECT_EQ(pixels[0] & 0xFFFFFF, 0x010203u);
    EXPECT_EQ(pixels[299 * 300 + 299] & 0xFFFFFF, 0x040506u);
}

TEST(FontCanvasGdi, PreparingTwiceFreesTheFirstHandles)
{
    CFontCanvas canvas;
    HDC firstDC = static_cast<HDC>(canvas.GetDC());
    HBITMAP firstBitmap = static_cast<HBITMAP>(canvas.GetBitmap());
    canvas.Prepare();
    EXPECT_EQ(GetObjectType(firstDC), 0u);
    EXPECT_EQ(GetObjectType(firstBitmap), 0u);
    HDC secondDC = static_cast<HDC>(canvas.GetDC());
    HBITMAP secondBitmap = static_cast<HBITMAP>(canvas.GetBitmap());
    EXPECT_EQ(GetObjectType(secondDC), static_cast<DWORD>(OBJ_MEMDC));
    EXPECT_EQ(GetCurrentObject(secondDC, OBJ_BITMAP), secondBitmap);

    // The bitmap is selected out before it is deleted, or GDI keeps it.
    canvas.Release();
    EXPECT_EQ(GetObjectType(secondDC), 0u);
    EXPECT_EQ(GetObjectType(secondBitmap), 0u);
    EXPECT_EQ(canvas.GetPixels(), nullptr);
}
