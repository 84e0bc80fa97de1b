// Gradient bands: ramps, caps, windows and offsets.
#include "GradientBands.h"

#include <gtest/gtest.h>

namespace {
int TotalLength(const GradientBandList& bands)
{
    int n = 0;
    for (const GradientBand& b : bands)
        n += b.nLength;
    return n;
}

// The colour at every pixel, for comparing lists cut differently.
std::vector<COLORREF> Pixels(const GradientBandList& bands)
{
    std::vector<COLORREF> px;
    for (const GradientBand& b : bands)
        px.insert(px.end(), static_cast<size_t>(b.nLength), b.crColour);
    return px;
}
} // namespace

TEST(GradientBands, BandCountsAndCaps)
{
    struct Row {
        const char* label;
        std::vector<COLORREF> colours;
        int length;
        unsigned cap;
        size_t bands;
        int minLength, maxLength; // of every band
    } rows[] = {
        {"one band a pixel", {0x000000, 0x0000FF}, 100, GRADIENT_NO_CAP, 100, 1, 1},
        {"one band a colour step", {0x000000, 0x0000FF}, 1000, GRADIENT_NO_CAP, 255, 3, 4},
        {"palette cap", {0x000000, 0x0000FF}, 1000, 236, 236, 4, 5},
        {"palette cap, three stops: 118 a segment", {0x000000, 0xFFFFFF, 0x000000}, 1000, 236, 236, 4, 5},
        {"no difference: one band", {0x808000, 0x808000}, 77, GRADIENT_NO_CAP, 1, 77, 77},
        {"one colour", {0x123456}, 50, GRADIENT_NO_CAP, 1, 50, 50},
        {"no colours", {}, 50, GRADIENT_NO_CAP, 0, 0, 0},
    };
    for (const Row& r : rows) {
        CGradientBands g;
        g.SetColours(r.colours.data(), static_cast<int>(r.colours.size()));
        const GradientBandList bands = g.BuildBands(0, r.length, 0, -1, r.cap);
        EXPECT_EQ(r.bands, bands.size()) << r.label;
        if (bands.empty())
            continue;
        EXPECT_EQ(r.length, TotalLength(bands)) << r.label;
        for (const GradientBand& b : bands) {
            EXPECT_GE(b.nLength, r.minLength) << r.label;
            EXPECT_LE(b.nLength, r.maxLength) << r.label;
        }
    }
    // Three stops under the cap: each segment's ramp stops at 118 bands.
    CGradientBands three;
    three.SetColours({0x000000, 0x0000FF, 0x000000});
    const GradientBandList capped = three.BuildBands(0, 1000, 0, -1, 236);
    ASSERT_EQ(236u, capped.size());
    EXPECT_EQ(0x000000u, capped[0].crColour);
    EXPECT_EQ(0x0000FFu, capped[118].crColour) << "the second segment starts at the middle stop";
}

TEST(GradientBands, RampColoursStepFromTheFirstStop)
{
    CGradientBands g;
    g.SetColours({0x000000, 0x0000FF});
    const GradientBandList bands = g.BuildBands(0, 100, 0, -1, GRADIENT_NO_CAP);
    ASSERT_EQ(100u, bands.size());
    for (int k = 0; k < 100; ++k)
        EXPECT_EQ(static_cast<COLORREF>(static_cast<int>(k * 2.55f)), bands[static_cast<size_t>(k)].crColour) << k;
    // Falling channels go down from the first stop.
    g.SetColours({0xFF8000, 0x0080FF});
    const GradientBandList down = g.BuildBands(0, 255, 0, -1, GRADIENT_NO_CAP);
    ASSERT_EQ(255u, down.size());
    EXPECT_EQ(0xFF8000u, down.front().crColour);
    EXPECT_EQ(RGB(254, 0x80, 1), down.back().crColour);
}

TEST(GradientBands, TheNoticeBackground)
{
    // Top colour, top colour, bottom colour over 120 px: a plain upper half.
    CGradientBands g;
    g.SetDirection(CGradientBands::DirTop);
    g.SetColours({0x808000, 0x808000, 0xFFFFFF});
    const GradientBandList bands = g.BuildBands(0, 120, 0, -1, GRADIENT_NO_CAP);
    ASSERT_FALSE(bands.empty());
    EXPECT_EQ(0x808000u, bands[0].crColour);
    EXPECT_EQ(60, bands[0].nLength);
    EXPECT_EQ(61u, bands.size()) << "then 60 steps of 1 px towards white";
    EXPECT_EQ(120, TotalLength(bands));
    EXPECT_EQ(CGradientBands::DirTop, g.GetDirection());
}

TEST(GradientBands, WindowsAndOffsets)
{
    CGradientBands g;
    g.SetColours({0x000000, 0x0000FF, 0x00FF00});
    const std::vector<COLORREF> whole = Pixels(g.BuildBands(0, 300, 0, -1, GRADIENT_NO_CAP));
    ASSERT_EQ(300u, whole.size());

    struct Row { int offset, start, end; } rows[] = {
        {0, 30, 60}, {0, 140, 170}, {0, 0, 300}, {0, 299, 300}, {0, 150, -1},
        {10, 0, -1}, {10, 5, 50}, {-290, 0, -1}, {310, 20, 280}, {300, 0, -1}, {149, 100, 200},
    };
    for (const Row& r : rows) {
        const std::vector<COLORREF> got = Pixels(g.BuildBands(r.offset, 300, r.start, r.end, GRADIENT_NO_CAP));
        const int end = r.end < 0 ? 300 : r.end;
        ASSERT_EQ(static_cast<size_t>(end - r.start), got.size()) << r.offset << " " << r.start;
        // Moved by the offset: pixel p shows the whole gradient's p - offset.
        const int o = ((r.offset % 300) + 300) % 300;
        for (int p = r.start; p < end; ++p)
            ASSERT_EQ(whole[static_cast<size_t>((p - o + 300) % 300)], got[static_cast<size_t>(p - r.start)])
                << "offset " << r.offset << " window " << r.start << ".." << end << " pixel " << p;
    }
    // A gradient of one band stays one band under any offset.
    CGradientBands flat;
    flat.SetColours({0x445566, 0x445566});
    const GradientBandList one = flat.BuildBands(33, 100, 10, 90, GRADIENT_NO_CAP);
    ASSERT_EQ(1u, one.size());
    EXPECT_EQ(80, one[0].nLength);
    EXPECT_TRUE(g.BuildBands(0, 0, 0, -1, GRADIENT_NO_CAP).empty()) << "no length";
    EXPECT_TRUE(g.BuildBands(5, 300, 200, 100, GRADIENT_NO_CAP).empty()) << "end before start";
}
