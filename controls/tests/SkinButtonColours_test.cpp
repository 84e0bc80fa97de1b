// The skinned button's colour shift and grey level.
#include "SkinButtonColours.h"

#include <gtest/gtest.h>

// The offset is cut to the smallest room left in a channel before it is added, so the differences
// between red, green and blue survive. RGB(200, 100, 50) by 80 has only 55 left in red and becomes
// RGB(255, 155, 105).
TEST(SkinButtonColours, ShiftKeepsTheBalance)
{
    struct Row {
        const char* label; COLORREF in; int offset; BOOL ok; COLORREF out;
    } rows[] = {
        {"white by -255 is black", RGB(255, 255, 255), -255, TRUE, RGB(0, 0, 0)},
        {"blue already at 255", RGB(0x40, 0x80, 0xFF), 100, TRUE, RGB(0x40, 0x80, 0xFF)},
        {"up by the smallest room", RGB(200, 100, 50), 80, TRUE, RGB(255, 155, 105)},
        {"up by the whole offset", RGB(10, 20, 30), 15, TRUE, RGB(25, 35, 45)},
        {"down by the smallest room", RGB(10, 20, 30), -15, TRUE, RGB(0, 10, 20)},
        {"down by the whole offset", RGB(100, 120, 140), -50, TRUE, RGB(50, 70, 90)},
        {"zero", RGB(1, 2, 3), 0, TRUE, RGB(1, 2, 3)},
        {"limits", RGB(0, 0, 0), 255, TRUE, RGB(255, 255, 255)},
        {"256 refused", RGB(1, 2, 3), 256, FALSE, RGB(1, 2, 3)},
        {"-256 refused", RGB(1, 2, 3), -256, FALSE, RGB(1, 2, 3)},
    };
    for (const Row& r : rows) {
        // The shift writes into its argument, so a copy is passed, and a refused offset has to
        // leave that copy as it was.
        COLORREF c = r.in;
        EXPECT_EQ(r.ok, SkinShiftColour(c, r.offset)) << r.label;
        EXPECT_EQ(r.out, c) << r.label;
    }
}

TEST(SkinButtonColours, GreyLevel)
{
    // The weighted sum is cut, not rounded: 255 * 0.587 = 149.685 gives 149.
    struct Row { BYTE r, g, b, grey; } rows[] = {
        {255, 255, 255, 255}, {0, 0, 0, 0}, {255, 0, 0, 76}, {0, 255, 0, 149}, {0, 0, 255, 29},
        {10, 200, 30, 123}, // 2.99 + 117.4 + 3.42 = 123.81
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.grey, SkinGreyLevel(r.r, r.g, r.b)) << int(r.r) << "," << int(r.g) << "," << int(r.b);
}
