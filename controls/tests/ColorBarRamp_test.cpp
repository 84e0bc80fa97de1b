// Colour bar ramps, rotation and band spans.
#include "ColorBarRamp.h"

#include <gtest/gtest.h>

// Steps are peak minus far colour per channel, divided by 3 and cut toward zero. Entries count
// back from the peak, so entry 0 can miss the far colour by the remainder: wait bar blue gives (26
// - 66) / 3 = -13, then 26 + 3 * 13 = 65, not 66.
TEST(ColorBarRamp, Ramps)
{
    const COLORREF white = RGB(255, 255, 255);
    struct Row {
        const char* label; COLORREF peak, farColor; ColorBarSteps steps; COLORREF ramp[6];
    } rows[] = {
        {"red on white", RGB(255, 0, 0), white, {0, -85, -85},
         {white, RGB(255, 170, 170), RGB(255, 85, 85), RGB(255, 0, 0), RGB(255, 85, 85),
          RGB(255, 170, 170)}},
        // Differences below 3 give steps of 0: the peak repeats there.
        {"small differences", RGB(254, 253, 100), white, {0, 0, -51},
         {RGB(254, 253, 253), RGB(254, 253, 202), RGB(254, 253, 151), RGB(254, 253, 100),
          RGB(254, 253, 151), RGB(254, 253, 202)}},
        // A far colour below the peak: steps are positive, stop at the far colour.
        {"dark far", RGB(100, 100, 100), RGB(0, 50, 99), {33, 16, 0},
         {RGB(1, 52, 100), RGB(34, 68, 100), RGB(67, 84, 100), RGB(100, 100, 100),
          RGB(67, 84, 100), RGB(34, 68, 100)}},
        // Wait bar defaults.
        {"wait bar", RGB(46, 70, 26), RGB(115, 148, 66), {-23, -26, -13},
         {RGB(115, 148, 65), RGB(92, 122, 52), RGB(69, 96, 39), RGB(46, 70, 26),
          RGB(69, 96, 39), RGB(92, 122, 52)}},
    };
    for (const Row& r : rows) {
        COLORREF ramp[6] = {};
        // Three steps need 6 entries: 0 to 3 run to the peak, 4 and 5 mirror 2 and 1. The far end
        // appears once, so the cycle wraps without a doubled colour.
        const ColorBarSteps s = ColorBarBuildRamp(r.peak, r.farColor, 3, ramp);
        EXPECT_EQ(r.steps.nRed, s.nRed) << r.label;
        EXPECT_EQ(r.steps.nGreen, s.nGreen) << r.label;
        EXPECT_EQ(r.steps.nBlue, s.nBlue) << r.label;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(r.ramp[i], ramp[i]) << r.label << " entry " << i;
    }
}

TEST(ColorBarRamp, Rotation)
{
    COLORREF ramp[6] = {0, 1, 2, 3, 4, 5};
    ColorBarRotate(ramp, true);
    const COLORREF right[6] = {5, 0, 1, 2, 3, 4};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(right[i], ramp[i]);
    // Starts from the right-turned array: the first call restores the original order, the second
    // moves 0 to the end.
    ColorBarRotate(ramp, false);
    ColorBarRotate(ramp, false);
    const COLORREF left[6] = {1, 2, 3, 4, 5, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(left[i], ramp[i]);
}

TEST(ColorBarRamp, BandSpans)
{
    // Bands are total / 6 wide, rounded down, and the last takes the remainder: 100 gives five of
    // 16 and one of 20.
    struct Row { int total; int starts[6]; int ends[6]; } rows[] = {
        {100, {0, 16, 32, 48, 64, 80}, {16, 32, 48, 64, 80, 100}},
        {6, {0, 1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6}},
        {5, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 5}},
        {0, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
    };
    for (const Row& r : rows)
        for (int i = 0; i < 6; ++i) {
            // No row expects -1, so an output left unwritten fails even where 0 is correct.
            int start = -1, end = -1;
            ColorBarBandSpan(i, r.total, &start, &end);
            EXPECT_EQ(r.starts[i], start) << r.total << " band " << i;
            EXPECT_EQ(r.ends[i], end) << r.total << " band " << i;
        }
}
