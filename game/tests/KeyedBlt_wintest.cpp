// Keyed drawing through the monochrome mask, plain and stretched.
#include "DibCanvas.h"
#include "KeyedBlt.h"

#include <gtest/gtest.h>

namespace {

const COLORREF kDest = RGB(10, 20, 30);
const COLORREF kRed = RGB(200, 0, 0);
const COLORREF kBlue = RGB(0, 0, 200);
// Differs slightly from the key, so a comparison with any tolerance would wrongly leave it out.
const COLORREF kNearKey = RGB(254, 0, 255);

// A 2 x 2 source: key, red / blue, almost the key.
void PaintSource(DibCanvas& src)
{
    SetPixel(src.DC()->GetSafeHdc(), 0, 0, TABLE_KEY_COLOR);
    SetPixel(src.DC()->GetSafeHdc(), 1, 0, kRed);
    SetPixel(src.DC()->GetSafeHdc(), 0, 1, kBlue);
    SetPixel(src.DC()->GetSafeHdc(), 1, 1, kNearKey);
}

} // namespace

TEST(KeyedBlt, LeavesOutTheKeyColourOnly)
{
    DibCanvas src(2, 2, RGB(0, 0, 0)), dest(8, 8, kDest);
    PaintSource(src);
    // Blits between monochrome and colour use the text and background colours of the device
    // context. Unusual values are set here so that the checks at the end notice if the drawing
    // leaves its own behind.
    SetTextColor(dest.DC()->GetSafeHdc(), RGB(1, 2, 3));
    SetBkColor(dest.DC()->GetSafeHdc(), RGB(4, 5, 6));
    // Source pixel (0, 0) lands at (3, 4), so the key's place must still show the destination's
    // colour.
    EXPECT_TRUE(KeyedBlt(dest.DC(), 3, 4, 2, 2, src.DC(), 0, 0, 2, 2, TABLE_KEY_COLOR));
    EXPECT_EQ(kDest, dest.At(3, 4));
    EXPECT_EQ(kRed, dest.At(4, 4));
    EXPECT_EQ(kBlue, dest.At(3, 5));
    EXPECT_EQ(kNearKey, dest.At(4, 5));
    EXPECT_EQ(kDest, dest.At(5, 5)) << "nothing outside the rectangle";
    EXPECT_EQ(RGB(1, 2, 3), GetTextColor(dest.DC()->GetSafeHdc())) << "colours restored";
    EXPECT_EQ(RGB(4, 5, 6), GetBkColor(dest.DC()->GetSafeHdc()));
}

TEST(KeyedBlt, StretchesBeforeTheKeyTest)
{
    DibCanvas src(2, 2, RGB(0, 0, 0)), dest(8, 8, kDest);
    PaintSource(src);
    KeyedBlt(dest.DC(), 0, 0, 4, 6, src.DC(), 0, 0, 2, 2, TABLE_KEY_COLOR);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 4; ++x) {
            // Each source pixel becomes a block 2 wide and 3 high: (1, 3) lies in the left column
            // and lower half, so it is blue. Exact equality also rules out blended colours along
            // the edges.
            const COLORREF expected = x < 2 ? (y < 3 ? kDest : kBlue) : (y < 3 ? kRed : kNearKey);
            EXPECT_EQ(expected, dest.At(x, y)) << x << "," << y;
        }
    EXPECT_EQ(kDest, dest.At(4, 0));
}

TEST(KeyedBlt, DrawsABitmapAndToleratesNone)
{
    DibCanvas dest(4, 4, kDest);
    // One key pixel and one green pixel, drawn at (1, 1): the first leaves the background, the
    // second appears at (2, 1).
    HBITMAP bmp = CreateDibBitmap(2, 1, {TABLE_KEY_COLOR, RGB(0, 200, 0)});
    EXPECT_TRUE(DrawKeyedBitmap(dest.DC(), 1, 1, 2, 1, bmp, 0, 0, 2, 1, TABLE_KEY_COLOR));
    EXPECT_EQ(kDest, dest.At(1, 1));
    EXPECT_EQ(RGB(0, 200, 0), dest.At(2, 1));
    DeleteObject(bmp);
    // A null bitmap counts as success, so callers need not check for a picture before drawing.
    EXPECT_TRUE(DrawKeyedBitmap(dest.DC(), 0, 0, 2, 2, nullptr, 0, 0, 2, 2, TABLE_KEY_COLOR));
    EXPECT_EQ(kDest, dest.At(0, 0)) << "no bitmap draws nothing";
}
