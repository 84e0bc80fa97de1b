// CRect set operations and the point/size arithmetic, on Win32's rules:
// right and bottom exclusive, empty input gives an empty (all-zero) result.
#include "AfxGeometry.h"

#include <gtest/gtest.h>

namespace {
::testing::AssertionResult SameRect(const CRect& expected, const CRect& actual)
{
    // An AssertionResult lets a failing EXPECT_TRUE print both rectangles next to the case label.
    if (expected == actual)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected {" << expected.left << "," << expected.top << "," << expected.right << ","
           << expected.bottom << "} got {" << actual.left << "," << actual.top << ","
           << actual.right << "," << actual.bottom << "}";
}
} // namespace

TEST(AfxGeometry, IntersectAndUnion)
{
    // An empty expected rectangle is written {}, all zeros. The case with {3, 3, 3, 9} has zero
    // width: were it counted, the union would end at bottom 9 instead of 4. {5, 5, 2, 2} is
    // inverted and counts as empty too.
    struct Case {
        const char* label;
        CRect a, b;
        BOOL intersects;
        CRect intersection;
        BOOL unionNonEmpty;
        CRect unionRect;
    } cases[] = {
        {"overlap", {0, 0, 10, 10}, {5, 5, 15, 15}, TRUE, {5, 5, 10, 10}, TRUE, {0, 0, 15, 15}},
        {"touching edges do not intersect", {0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {}, TRUE, {0, 0, 20, 10}},
        {"contained", {0, 0, 100, 50}, {10, 10, 20, 20}, TRUE, {10, 10, 20, 20}, TRUE, {0, 0, 100, 50}},
        {"disjoint", {0, 0, 5, 5}, {50, 50, 60, 60}, FALSE, {}, TRUE, {0, 0, 60, 60}},
        {"empty operand is ignored by union", {3, 3, 3, 9}, {1, 1, 4, 4}, FALSE, {}, TRUE, {1, 1, 4, 4}},
        {"both empty", {0, 0, 0, 0}, {5, 5, 2, 2}, FALSE, {}, FALSE, {}},
        {"negative coordinates", {-10, -10, 0, 0}, {-5, -20, 5, -5}, TRUE, {-5, -10, 0, -5}, TRUE, {-10, -20, 5, 0}},
    };
    for (const Case& c : cases) {
        // Starting from 99s shows that an empty result is really written as zeros and not just
        // left alone.
        CRect r(99, 99, 99, 99);
        EXPECT_EQ(c.intersects, r.IntersectRect(&c.a, &c.b)) << c.label;
        EXPECT_TRUE(SameRect(c.intersection, r)) << c.label;
        CRect u(99, 99, 99, 99);
        EXPECT_EQ(c.unionNonEmpty, u.UnionRect(&c.a, &c.b)) << c.label;
        EXPECT_TRUE(SameRect(c.unionRect, u)) << c.label;
        // The operators must agree with the member functions.
        EXPECT_TRUE(SameRect(c.intersection, c.a & c.b)) << c.label;
        EXPECT_TRUE(SameRect(c.unionRect, c.a | c.b)) << c.label;
    }
}

TEST(AfxGeometry, PointInRectIsHalfOpen)
{
    // The last point inside is (29, 39); x = 30 or y = 40 is already outside, while the left and
    // top edges belong to the rectangle.
    const CRect r(10, 20, 30, 40);
    struct {
        CPoint pt;
        BOOL inside;
    } cases[] = {{{10, 20}, TRUE}, {{29, 39}, TRUE}, {{30, 25}, FALSE}, {{15, 40}, FALSE}, {{9, 25}, FALSE}};
    for (const auto& c : cases)
        EXPECT_EQ(c.inside, r.PtInRect(c.pt)) << c.pt.x << "," << c.pt.y;
    // Zero width and negative width both count as empty, whatever the height.
    EXPECT_TRUE(CRect(5, 5, 5, 10).IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 4, 10).IsRectEmpty());
    EXPECT_FALSE(r.IsRectEmpty());
}

TEST(AfxGeometry, MovesAndSizes)
{
    // One rectangle runs through the steps below, so each expected value builds on the one before.
    CRect r(0, 0, 100, 60);
    EXPECT_EQ(100, r.Width());
    EXPECT_EQ(60, r.Height());
    EXPECT_EQ(CPoint(50, 30), r.CenterPoint());
    r.OffsetRect(5, -5);
    EXPECT_TRUE(SameRect(CRect(5, -5, 105, 55), r));
    // Both sides move inwards: left 5 + 5, top -5 + 10, right 105 - 5, bottom 55 - 10.
    r.DeflateRect(5, 10);
    EXPECT_TRUE(SameRect(CRect(10, 5, 100, 45), r));
    // The four-value form takes left, top, right and bottom apart: 10 - 1, 5 - 2, 100 + 3, 45 + 4.
    r.InflateRect(1, 2, 3, 4);
    EXPECT_TRUE(SameRect(CRect(9, 3, 103, 49), r));
    // TopLeft must give a reference into the rectangle. With a copy the size below would stay 94
    // by 46 instead of becoming 103 by 49.
    r.TopLeft() = CPoint(0, 0);
    EXPECT_EQ(CPoint(103, 49), r.BottomRight());
    EXPECT_EQ(CSize(103, 49), r.Size());
    const RECT raw = r;
    EXPECT_TRUE(SameRect(r, CRect(raw)));
    EXPECT_TRUE(SameRect(CRect(2, 3, 12, 23), CRect(CPoint(2, 3), CSize(10, 20))));
    // The difference of two points is a size and may be negative: 5 - 2 and 1 - 5.
    EXPECT_EQ(CSize(3, -4), CPoint(5, 1) - CPoint(2, 5));
    EXPECT_EQ(CPoint(7, 7), CPoint(5, 1) + CSize(2, 6));
}
