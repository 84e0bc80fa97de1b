// The props pane's slots and the placeholder at 1365 and 1366 px, and the
// hover tips ticked with a handed-in clock and cursor: shown on the first
// tick after 500 ms of rest strictly inside the slot, hidden on the next
// tick off it, never over a purchase or result dialog.
#include "PropsPaneLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(PropsPaneLayout, SlotsAndThePlaceholder)
{
    const int lefts[] = {3, 84, 165, 246};
    for (int i = 1; i <= 4; ++i) {
        const CRect r = GetPropSlotRect(i);
        EXPECT_EQ(r, CRect(lefts[i - 1], 3, lefts[i - 1] + 78, 57)) << i;
    }
    EXPECT_FALSE(IsPlaceholderShown(1365));
    EXPECT_TRUE(IsPlaceholderShown(1366));
    EXPECT_TRUE(IsPlaceholderShown(1920));
}

TEST(PropsPaneLayout, TipPlaces)
{
    const PropTipPlacement one = GetPropTipPlacement(1, CPoint(100, 700));
    EXPECT_STREQ(one.strText, "负分清零");
    EXPECT_EQ(one.nArrowX, 26);
    EXPECT_EQ(one.rect, CRect(110, 670, 180, 700));
    const PropTipPlacement two = GetPropTipPlacement(2, CPoint(181, 700));
    EXPECT_STREQ(two.strText, "积分跃龙门");
    EXPECT_EQ(two.nArrowX, 34);
    EXPECT_EQ(two.rect, CRect(181, 670, 267, 700));
}

class TipTrackerTest : public ::testing::Test {
protected:
    // Slot 1 at screen (100, 700); ticks every 100 ms.
    CPropTipTracker::Action Tick(int x, int y, int nSlot = 1, BOOL bInBuy = FALSE, BOOL bInResult = FALSE)
    {
        dwNow += 100;
        return tracker.Tick(nSlot, CPoint(x, y), dwNow, nSlot == 1 ? kSlot1 : kSlot2, bInBuy, bInResult);
    }
    const CPoint kSlot1 = CPoint(100, 700);
    const CPoint kSlot2 = CPoint(181, 700);
    CPropTipTracker tracker;
    DWORD dwNow = 50000;
};

TEST_F(TipTrackerTest, RestingShowsTheTipAfterHalfASecondAndLeavingHidesIt)
{
    std::vector<CPropTipTracker::Action> seen;
    EXPECT_EQ(Tick(120, 720), CPropTipTracker::TIP_NONE); // moved here: the rest starts
    for (int i = 0; i < 4; ++i)
        seen.push_back(Tick(120, 720)); // 100..400 ms
    EXPECT_EQ(seen, std::vector<CPropTipTracker::Action>(4, CPropTipTracker::TIP_NONE));
    EXPECT_EQ(Tick(120, 720), CPropTipTracker::TIP_NONE) << "500 ms is not more than 500";
    EXPECT_EQ(Tick(120, 720), CPropTipTracker::TIP_SHOW);
    EXPECT_EQ(Tick(120, 720), CPropTipTracker::TIP_NONE) << "once";
    EXPECT_TRUE(tracker.IsShown(1));
    // Moving inside keeps it; moving off hides it on the next tick.
    EXPECT_EQ(Tick(130, 722), CPropTipTracker::TIP_NONE);
    EXPECT_EQ(Tick(300, 300), CPropTipTracker::TIP_HIDE);
    EXPECT_FALSE(tracker.IsShown(1));
    EXPECT_EQ(Tick(300, 300), CPropTipTracker::TIP_NONE);
}

TEST_F(TipTrackerTest, TheBorderNeitherShowsNorHides)
{
    // On the left edge: never shown.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Tick(100, 720), CPropTipTracker::TIP_NONE);
    // Shown inside, then onto the right edge (178): still inside for hiding.
    for (int i = 0; i < 7; ++i)
        Tick(150, 720);
    ASSERT_TRUE(tracker.IsShown(1));
    EXPECT_EQ(Tick(178, 720), CPropTipTracker::TIP_NONE);
    EXPECT_EQ(Tick(178, 754), CPropTipTracker::TIP_NONE);
    EXPECT_EQ(Tick(179, 754), CPropTipTracker::TIP_HIDE);
}

TEST_F(TipTrackerTest, NoTipOverAPurchaseOrResultDialog)
{
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Tick(120, 720, 1, TRUE, FALSE), CPropTipTracker::TIP_NONE);
        EXPECT_EQ(Tick(120, 720, 1, FALSE, TRUE), CPropTipTracker::TIP_NONE);
    }
    EXPECT_FALSE(tracker.IsShown(1));
    EXPECT_EQ(Tick(120, 720), CPropTipTracker::TIP_SHOW) << "the dialog went";
}

TEST_F(TipTrackerTest, EachSlotHasItsTipAndBothShareTheCursor)
{
    // Resting over slot 2: slot 1's timer sees the same cursor outside its slot.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Tick(200, 720, 1), CPropTipTracker::TIP_NONE);
        Tick(200, 720, 2);
    }
    EXPECT_TRUE(tracker.IsShown(2));
    EXPECT_FALSE(tracker.IsShown(1));
    // Onto slot 1: slot 2's tip goes on its own tick, slot 1's comes after the rest.
    EXPECT_EQ(Tick(120, 720, 1), CPropTipTracker::TIP_NONE);
    EXPECT_EQ(Tick(120, 720, 2), CPropTipTracker::TIP_HIDE);
    CPropTipTracker::Action last = CPropTipTracker::TIP_NONE;
    for (int i = 0; i < 6 && last == CPropTipTracker::TIP_NONE; ++i)
        last = Tick(120, 720, 1);
    EXPECT_EQ(last, CPropTipTracker::TIP_SHOW);
    EXPECT_EQ(tracker.Tick(3, CPoint(0, 0), dwNow, kSlot1, FALSE, FALSE), CPropTipTracker::TIP_NONE);
}

} // namespace
