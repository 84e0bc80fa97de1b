// Chair and seat mapping and the plate geometry constants.
#include "TableFixture.h"

#include <gtest/gtest.h>

// For a seated player the table follows (chair - own + 3) % 4, so the own chair is always seat 3:
// with own chair 2, chair 3 gives (3 - 2 + 3) % 4 = 0.
TEST(DrawElement, ChairToSeatForEveryOwnChair)
{
    // Rows: own chair -1..3; columns: chair -1..4.
    const int expected[5][6] = {
        {3, 0, 1, 2, -1, -1},   // not seated: chair -1 is "own", chair 3 has no seat
        {-1, 3, 0, 1, 2, -1},
        {-1, 2, 3, 0, 1, -1},
        {-1, 1, 2, 3, 0, -1},   // own chair 2: 3 left, 0 top, 1 right
        {-1, 0, 1, 2, 3, -1},
    };
    for (int o = -1; o <= 3; ++o)
        for (int c = -1; c <= 4; ++c)
            EXPECT_EQ(expected[o + 1][c + 1], CDrawElement::ChairToSeatOf(o, c))
                << "own " << o << " chair " << c;
}

TEST(DrawElement, SeatToChairInvertsForEverySeatedChair)
{
    for (int o = 0; o <= 3; ++o) {
        for (int s = 0; s < 4; ++s) {
            const int c = CDrawElement::SeatToChairOf(o, s);
            EXPECT_TRUE(CDrawElement::IsTableChair(c));
            EXPECT_EQ(s, CDrawElement::ChairToSeatOf(o, c));
            // The chair after a chair sits one seat further.
            EXPECT_EQ((s + 1) % 4, CDrawElement::ChairToSeatOf(o, (c + 1) % 4));
            // Adding 3 modulo 4 steps one chair back without going negative: chair 0 becomes 3.
            EXPECT_EQ(CDrawElement::PrevSeat(s), CDrawElement::ChairToSeatOf(o, (c + 3) % 4));
        }
        EXPECT_EQ(-1, CDrawElement::SeatToChairOf(o, 4));
        EXPECT_EQ(-1, CDrawElement::SeatToChairOf(o, -1));
    }
    // Without an own chair, seat 3 belongs to "own chair" -1, while seats 0 to 2 keep their own
    // numbers.
    EXPECT_EQ(-1, CDrawElement::SeatToChairOf(-1, 3));
    EXPECT_EQ(2, CDrawElement::SeatToChairOf(-1, 2));
    EXPECT_EQ(3, CDrawElement::PrevSeat(0));
}

TEST(DrawElement, ReadsTheOwnChairAndScreenFromTheApplication)
{
    // These checks must run before the TableContext below exists, because they pin the results
    // without an application.
    EXPECT_EQ(-1, CDrawElement::GetOwnChair()) << "no application";
    EXPECT_EQ(3, CDrawElement::ChairToSeat(-1));
    EXPECT_EQ(0, CDrawElement::GetViewWidth()) << "no table pane";
    TableContext ctx;
    ctx.app.Seat(2, false, 0);
    EXPECT_EQ(0, CDrawElement::ChairToSeat(3));
    EXPECT_EQ(1, CDrawElement::ChairToSeat(0));
    EXPECT_EQ(2, CDrawElement::ChairToSeat(1));
    EXPECT_EQ(3, CDrawElement::ChairToSeat(2));
    EXPECT_EQ(-1, CDrawElement::ChairToSeat(4));
    // Chair -1 had seat 3 while nobody was seated; with own chair 2 it has none.
    EXPECT_EQ(-1, CDrawElement::ChairToSeat(-1));
    EXPECT_EQ(20, CDrawElement::GetPlateMargin());
    // The small screen halves the plate margin from 20 to 10.
    ctx.app.SetSmallScreen(true);
    EXPECT_EQ(10, CDrawElement::GetPlateMargin());
    EXPECT_EQ(1024, CDrawElement::GetViewWidth());
}

TEST(DrawElement, FontIndexAndOrientation)
{
    // Seats outside 0..3 fall back to font 0, which seat 0 uses as well.
    const int fonts[6] = {0, 0, 1, 2, 3, 0}; // seats -1..4
    for (int s = -1; s <= 4; ++s)
        EXPECT_EQ(fonts[s + 1], CDrawElement::GetSeatFontIndex(s)) << s;
    int a = 7, b = 7;
    CDrawElement::GetSeatOrientation(0, a, b);
    EXPECT_EQ(1, a);
    EXPECT_EQ(3, b);
    CDrawElement::GetSeatOrientation(3, a, b);
    EXPECT_EQ(0, a);
    EXPECT_EQ(2, b);
    // 7 is no orientation value, so finding it again proves that an invalid seat leaves both
    // outputs untouched.
    a = b = 7;
    CDrawElement::GetSeatOrientation(4, a, b);
    EXPECT_EQ(7, a);
    EXPECT_EQ(7, b);
}
