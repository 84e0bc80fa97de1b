// The result countdown closes each showing exactly once: at 0, or at the
// continue press, whichever comes first, whatever arrives after it.
#include "ResultCountdown.h"

#include <gtest/gtest.h>

namespace {

// Ticks until the count reaches n seconds.
void TickTo(CResultCountdown& c, int n)
{
    while (c.GetSeconds() > n)
        ASSERT_EQ(c.OnTick(), CResultCountdown::TICK_REDRAW);
}

} // namespace

TEST(ResultCountdown, ThirtyTicksThenClosesOnce)
{
    CResultCountdown c;
    EXPECT_FALSE(c.IsOpen());
    c.Start();
    EXPECT_EQ(c.GetSeconds(), 30);
    TickTo(c, 1);
    EXPECT_EQ(c.OnTick(), CResultCountdown::TICK_CLOSE);
    EXPECT_EQ(c.GetSeconds(), 0);
    EXPECT_FALSE(c.IsRunning());
    EXPECT_EQ(c.OnTick(), CResultCountdown::TICK_IGNORED) << "a tick still queued";
    EXPECT_FALSE(c.OnContinue()) << "a press after the count ran out";
}

TEST(ResultCountdown, PressInTheLastSecondClosesOnce)
{
    CResultCountdown c;
    c.Start();
    TickTo(c, 1);
    EXPECT_TRUE(c.OnContinue());
    EXPECT_EQ(c.GetSeconds(), 0);
    EXPECT_FALSE(c.IsRunning());
    EXPECT_EQ(c.OnTick(), CResultCountdown::TICK_IGNORED) << "the tick behind the press";
    EXPECT_FALSE(c.OnContinue()) << "a second press";
}

TEST(ResultCountdown, EachShowingClosesAgain)
{
    CResultCountdown c;
    EXPECT_FALSE(c.OnContinue()) << "never shown";
    c.Start();
    EXPECT_EQ(c.OnTick(), CResultCountdown::TICK_REDRAW);
    c.Start(); // a new result while one shows starts over
    EXPECT_EQ(c.GetSeconds(), 30);
    EXPECT_TRUE(c.OnContinue());
    c.Start();
    TickTo(c, 1);
    EXPECT_EQ(c.OnTick(), CResultCountdown::TICK_CLOSE);
}
