// Splitter rows and columns, and the tiles of a bar bitmap.
#include "SplitterLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {
struct Info {
    int nMinSize, nIdealSize, nCurSize;
};
} // namespace

TEST(SplitterLayout, RowsAndColumns)
{
    struct Row {
        const char* label;
        int size, gap;
        std::vector<Info> in; // min, ideal (cur ignored)
        std::vector<int> cur;
        std::vector<int> ideal; // after the layout
    } rows[] = {
        {"ideal sizes, the last takes the rest", 300, 5, {{0, 100, 0}, {0, 50, 0}, {0, 0, 0}}, {100, 50, 140},
         {100, 50, 0}},
        {"a negative size lays out as 0", -20, 5, {{0, 100, 0}, {0, 0, 0}}, {0, 0}, {100, 0}},
        {"a size of 0 hides everything", 0, 5, {{0, 100, 0}, {0, 0, 0}}, {0, 0}, {100, 0}},
        {"below its minimum (not the first): hidden, room to the one before", 150, 5,
         {{0, 100, 0}, {80, 0, 0}}, {147, 0}, {100, 0}},
        {"a middle pane below its minimum hides the rest too", 200, 5,
         {{0, 100, 0}, {120, 150, 0}, {0, 0, 0}}, {197, 0, 0}, {100, 150, 0}},
        {"an ideal size below the minimum becomes 0 for good", 300, 5, {{30, 20, 0}, {0, 0, 0}}, {0, 295},
         {0, 0}},
        {"the first pane takes what is left, less gap - 2", 300, 5, {{0, 400, 0}, {0, 0, 0}}, {297, 0},
         {400, 0}},
        {"too little room for the gap: the pane before takes it", 300, 5, {{0, 297, 0}, {0, 0, 0}}, {297, 0},
         {297, 0}},
        {"exactly a gap left", 305, 5, {{0, 300, 0}, {0, 0, 0}}, {302, 0}, {300, 0}},
        {"one more than a gap left", 306, 5, {{0, 300, 0}, {0, 0, 0}}, {300, 1}, {300, 0}},
        {"the first pane below its minimum still shows", 50, 5, {{80, 100, 0}, {0, 0, 0}}, {47, 0}, {100, 0}},
        {"a single pane takes everything", 640, 5, {{500, 10, 0}}, {640}, {10}},
        {"frame layout: 50, 190, 200, 60 and the rest of 718", 718, 5,
         {{0, 50, 0}, {0, 190, 0}, {0, 200, 0}, {0, 60, 0}, {0, 0, 0}}, {50, 190, 200, 60, 198},
         {50, 190, 200, 60, 0}},
    };
    for (Row& r : rows) {
        std::vector<Info> info = r.in;
        for (Info& i : info)
            i.nCurSize = -7; // overwritten
        SplitterLayoutLine(info.data(), static_cast<int>(info.size()), r.size, r.gap);
        for (size_t i = 0; i < info.size(); ++i) {
            EXPECT_EQ(r.cur[i], info[i].nCurSize) << r.label << ", entry " << i;
            EXPECT_EQ(r.ideal[i], info[i].nIdealSize) << r.label << ", ideal " << i;
        }
    }
    SplitterLayoutLine<Info>(nullptr, 3, 100, 5); // nothing to lay out
}

TEST(SplitterLayout, TilesContinueThePatternFromTheOrigin)
{
    // A 5 x 300 vertical bar at x = 203 under a 16 x 40 bitmap.
    const RECT bar = {203, 0, 208, 300};
    const std::vector<SplitterTile> tiles = SplitterTileRect(bar, 16, 40);
    ASSERT_EQ(8u, tiles.size()); // 300 / 40 rounded up, one column
    EXPECT_EQ(203 % 16, tiles[0].xSrc);
    EXPECT_EQ(0, tiles[0].ySrc);
    for (const SplitterTile& t : tiles) {
        EXPECT_EQ(203, t.x);
        EXPECT_EQ(5, t.cx) << "cut at the right edge";
        EXPECT_EQ(11, t.xSrc) << "every row keeps the column offset";
    }
    EXPECT_EQ(280, tiles.back().y);
    EXPECT_EQ(20, tiles.back().cy) << "cut at the bottom edge";

    // A horizontal bar from (10, 53) to (100, 58) under a 32 x 8 bitmap: the
    // first tile starts inside the bitmap in both directions, the rest of the
    // first row keeps its row offset, the rest of the first column its column
    // offset, everything else starts at the bitmap's origin.
    const RECT row = {10, 53, 100, 58};
    const std::vector<SplitterTile> across = SplitterTileRect(row, 32, 8);
    ASSERT_EQ(8u, across.size());
    const SplitterTile expected[] = {
        {10, 53, 22, 3, 10, 5}, {32, 53, 32, 3, 0, 5}, {64, 53, 32, 3, 0, 5}, {96, 53, 4, 3, 0, 5},
        {10, 56, 22, 2, 10, 0}, {32, 56, 32, 2, 0, 0}, {64, 56, 32, 2, 0, 0}, {96, 56, 4, 2, 0, 0}};
    for (size_t i = 0; i < 8; ++i) {
        const SplitterTile& t = across[i];
        const SplitterTile& e = expected[i];
        EXPECT_EQ(std::vector<int>({e.x, e.y, e.cx, e.cy, e.xSrc, e.ySrc}),
                  std::vector<int>({t.x, t.y, t.cx, t.cy, t.xSrc, t.ySrc}))
            << "tile " << i;
    }
    // Taller than the bitmap: the rows after the first start at its row 0.
    const std::vector<SplitterTile> tall = SplitterTileRect(RECT{0, 6, 4, 30}, 4, 8);
    ASSERT_EQ(4u, tall.size());
    EXPECT_EQ(6, tall[0].ySrc);
    EXPECT_EQ(2, tall[0].cy);
    EXPECT_EQ(0, tall[1].ySrc);
    EXPECT_EQ(8, tall[1].y);

    EXPECT_TRUE(SplitterTileRect(bar, 0, 40).empty()) << "no width";
    EXPECT_TRUE(SplitterTileRect(bar, 16, 0).empty()) << "no height";
    EXPECT_TRUE(SplitterTileRect(RECT{5, 5, 5, 50}, 16, 16).empty()) << "empty rectangle";
    // Left of the origin the pattern still continues.
    EXPECT_EQ(13, SplitterTileRect(RECT{-3, 0, 10, 4}, 16, 4)[0].xSrc);
}
