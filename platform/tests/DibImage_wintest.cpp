// Image objects on GDI: drawing with alpha, keys, clipping and smooth
// stretching; icons; HBITMAP conversion; GBK file names.
#include <gtest/gtest.h>

#include "DibImage.h"
#include "GdiTestUtil.h"
#include "ImageFixtures.h"

namespace
{
// Both differences are tested so that no absolute value is needed: Near(127, 128, 2) holds, while
// Near(125, 128, 2) fails because 128 - 125 is 3.
bool Near(int a, int b, int tolerance) { return a - b <= tolerance && b - a <= tolerance; }
} // namespace

TEST(DibImageDraw, BlendsAlphaAndKeys)
{
    CDibImage img;
    ASSERT_TRUE(img.Create(3, 1, {255, 255, 255, 255}));
    img.SetPixelColor(1, 0, {255, 255, 255, 128});
    img.SetPixelColor(2, 0, {255, 255, 255, 0});
    // Alpha written by hand is not honoured: only a decoder that found an
    // alpha channel marks it valid.
    TestCanvas c(4, 1, RGB(0, 0, 0));
    ASSERT_TRUE(img.Draw(c.dc, 0, 0));
    EXPECT_EQ(RGB(255, 255, 255), c.Pixel(1, 0)) << "no alpha: opaque";

    // Four bytes per pixel with alpha last: three white pixels at alpha 255, 128 and 0, so one row
    // covers opaque, half and clear.
    auto png = fixture::Png(3, 1, {255, 255, 255, 255, 255, 255, 255, 128, 255, 255, 255, 0});
    CDibImage alpha(png.data(), png.size(), CDibImage::FormatPng);
    ASSERT_TRUE(alpha.AlphaIsValid());
    TestCanvas d(4, 1, RGB(0, 0, 0));
    ASSERT_TRUE(alpha.Draw(d.dc, 0, 0));
    EXPECT_EQ(RGB(255, 255, 255), d.Pixel(0, 0));
    // White at alpha 128 over black gives 255 * 128 / 255 = 128; the tolerance of 2 leaves room
    // for rounding in the blend.
    EXPECT_TRUE(Near(GetRValue(d.Pixel(1, 0)), 128, 2)) << "half alpha over black";
    EXPECT_EQ(RGB(0, 0, 0), d.Pixel(2, 0)) << "zero alpha leaves the background";
    // The canvas is one pixel wider than the image, so this pixel shows that drawing stops at the
    // image's width.
    EXPECT_EQ(RGB(0, 0, 0), d.Pixel(3, 0));

    CDibImage keyed;
    keyed.Create(2, 1, {255, 0, 255, 255});
    keyed.SetPixelColor(1, 0, {0, 0, 200, 255});
    // The key equals the fill colour, which only pixel 0 still has. The 9, 9, 9 canvas tells an
    // untouched pixel from one painted black.
    keyed.SetTransColor({255, 0, 255, 255});
    TestCanvas k(2, 1, RGB(9, 9, 9));
    ASSERT_TRUE(keyed.Draw(k.dc, 0, 0));
    EXPECT_EQ(RGB(9, 9, 9), k.Pixel(0, 0)) << "magenta key";
    EXPECT_EQ(RGB(0, 0, 200), k.Pixel(1, 0));
}

TEST(DibImageDraw, ClipsToARectangle)
{
    CDibImage img;
    img.Create(10, 4, {0, 200, 0, 255});
    TestCanvas c(20, 10, RGB(0, 0, 0));
    RECT clip = {0, 0, 6 + 2, 10}; // a width of 6 from x = 2
    ASSERT_TRUE(img.Draw(c.dc, 2, 3, -1, -1, &clip));
    EXPECT_EQ(RGB(0, 200, 0), c.Pixel(2, 3));
    // Last pixel inside on both axes: the clip's right edge of 8 is exclusive, so x ends at 7, and
    // four rows from y = 3 end at 6.
    EXPECT_EQ(RGB(0, 200, 0), c.Pixel(7, 6));
    EXPECT_EQ(RGB(0, 0, 0), c.Pixel(8, 3)) << "cut at the clip's edge";
    // Row 7 is still inside the clip, which reaches down to 10, so here it is the image's own
    // height that ends the drawing (3 + 4 = 7).
    EXPECT_EQ(RGB(0, 0, 0), c.Pixel(2, 7));
    RECT away = {15, 0, 20, 2};
    EXPECT_TRUE(img.Draw(c.dc, 2, 3, -1, -1, &away)) << "wholly clipped is not an error";
    EXPECT_FALSE(CDibImage().Draw(c.dc, 0, 0)) << "an empty image draws nothing";
}

// An opaque image goes to the device from its own rows: a clip on every
// side still puts each pixel where it belongs, and nothing outside.
TEST(DibImageDraw, OpaquePixelsClippedOnEverySide)
{
    CDibImage img;
    img.Create(7, 5, {0, 0, 0, 255});
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            img.SetPixelColor(x, y, {static_cast<BYTE>(10 + 30 * x), static_cast<BYTE>(20 + 40 * y), 77, 255});
    TestCanvas c(12, 10, RGB(1, 1, 1));
    const RECT clip = {4, 4, 8, 7}; // image columns 1..4, rows 1..3 at (3, 3)
    ASSERT_TRUE(img.Draw(c.dc, 3, 3, -1, -1, &clip));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x)
        {
            const bool in = x >= 4 && x < 8 && y >= 4 && y < 7;
            const COLORREF want = in ? RGB(10 + 30 * (x - 3), 20 + 40 * (y - 3), 77) : RGB(1, 1, 1);
            EXPECT_EQ(want, c.Pixel(x, y)) << x << "," << y;
        }
}

TEST(DibImageDraw, SmoothStretchIntoARectangle)
{
    CDibImage img;
    img.Create(2, 2, {0, 0, 0, 255});
    img.SetPixelColor(1, 0, {255, 255, 255, 255});
    img.SetPixelColor(1, 1, {255, 255, 255, 255});
    TestCanvas c(16, 4, RGB(50, 0, 0));
    RECT r = {0, 0, 16, 4};
    ASSERT_TRUE(img.Draw(c.dc, r, nullptr, true));
    int greys = 0;
    for (int x = 0; x < 16; ++x)
    {
        int v = GetGValue(c.Pixel(x, 2));
        greys += v > 10 && v < 245;
    }
    EXPECT_GE(greys, 6) << "a ramp, not two blocks";
    // Drawn over the smooth result without clearing the canvas, so a grey left from the first draw
    // would fail the loop below too.
    ASSERT_TRUE(img.Draw(c.dc, r, nullptr, false));
    for (int x = 0; x < 16; ++x)
        EXPECT_TRUE(GetGValue(c.Pixel(x, 2)) == 0 || GetGValue(c.Pixel(x, 2)) == 255) << x;
}

TEST(DibImage, FromAndToHBITMAP)
{
    TestCanvas c(5, 3, RGB(1, 2, 3));
    // The marker sits at the end of the bottom row with three different channel values, so a
    // flipped image or swapped red and blue would show.
    c.dc.SetPixel(4, 2, RGB(200, 100, 50));
    HBITMAP bmp = c.DetachBitmap();
    CDibImage img;
    ASSERT_TRUE(img.CreateFromHBITMAP(bmp));
    // Deleted before any pixel is read, so the checks below rely on the image holding its own
    // copy.
    DeleteObject(bmp);
    EXPECT_EQ(5, img.GetWidth());
    EXPECT_EQ(3, img.GetHeight());
    EXPECT_EQ(200, img.GetPixelColor(4, 2).r) << "top row first";
    EXPECT_EQ(255, img.GetPixelColor(0, 0).a);
    EXPECT_FALSE(img.AlphaIsValid());
    EXPECT_FALSE(CDibImage().CreateFromHBITMAP(nullptr));

    HBITMAP back = img.MakeBitmap();
    ASSERT_NE(nullptr, back);
    BITMAP bm;
    GetObjectA(back, sizeof bm, &bm);
    EXPECT_EQ(5, bm.bmWidth);
    DeleteObject(back);
}

TEST(DibImage, IconsThroughTheIconFunctions)
{
    struct
    {
        const char* name;
        bool alpha;
    } cases[] = {{"32-bit with alpha", true}, {"24-bit with an AND mask", false}};
    for (auto& k : cases)
    {
        auto ico = fixture::Ico(16, k.alpha, 0x0000C0); // blue 0xC0
        CDibImage img(ico.data(), ico.size(), CDibImage::FormatUnknown);
        ASSERT_TRUE(img.IsValid()) << k.name;
        EXPECT_EQ(CDibImage::FormatIco, img.GetType());
        EXPECT_EQ(16, img.GetWidth());
        auto p = img.GetPixelColor(5, 5);
        EXPECT_EQ(0xC0, p.b) << k.name;
        EXPECT_EQ(255, p.a) << k.name;
        // In the 24-bit case the pixels carry no alpha, so this transparency has to come from the
        // AND mask.
        EXPECT_EQ(0, img.GetPixelColor(0, 5).a) << k.name << ": column 0 is transparent";
        EXPECT_TRUE(img.AlphaIsValid());
    }
}

TEST(DibImage, LoadsAFileWithAGbkName)
{
    auto png = fixture::Png(2, 2, fixture::Pattern(2, 2, false));
    const wchar_t* wide = L"\x6846.png"; // 框.png
    HANDLE f = CreateFileW(wide, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, f) << GetLastError();
    DWORD done;
    WriteFile(f, png.data(), static_cast<DWORD>(png.size()), &done, nullptr);
    // The handle was opened with share mode 0, so Load could not open the file while it is still
    // held.
    CloseHandle(f);
    CDibImage img;
    // The file was created under its UTF-16 name, so Load finds it only if the narrow name
    // converts to the same characters.
    EXPECT_TRUE(img.Load("框.png", CDibImage::FormatPng));
    EXPECT_EQ(2, img.GetWidth());
    DeleteFileW(wide);
}

// A smooth stretch of a tall picture into a wide one: the work space is a
// few rows, not output width x source height (1 GiB here, more than a 32-bit
// process finds in one piece).
TEST(DibImage, SmoothStretchOfATallPictureIntoAWideOne)
{
    CDibImage tall;
    ASSERT_TRUE(tall.Create(2048, 8192, {10, 20, 30, 255}));
    ASSERT_TRUE(tall.SetPixelColor(2047, 8191, {250, 0, 0, 255}));
    CDibImage wide = tall.Resample(8192, 2048, true);
    ASSERT_TRUE(wide.IsValid());
    EXPECT_EQ(8192, wide.GetWidth());
    const CDibImage::Rgba first = wide.GetPixelColor(0, 0), last = wide.GetPixelColor(8191, 2047);
    EXPECT_EQ(10, first.r);
    EXPECT_EQ(30, first.b);
    EXPECT_EQ((250 + 3 * 10) / 4, last.r) << "the red corner, four rows into one";
}
