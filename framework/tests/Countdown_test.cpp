// Countdown styles and ticks.
#include "Countdown.h"

#include <gtest/gtest.h>

// Checks the countdown's rules without a window: which icon and buttons a style gives, what each
// tick does to the seconds left, and how the starting seconds are corrected. CountdownTick changes
// the caller's counter, so the tick test carries one counter through a whole run.
TEST(Countdown, Styles)
{
    // The whole value decides, not its bits: 65 has an icon, while 64 and 1 alone have none.
    struct Row { UINT style; UINT icon; bool cancel; } rows[] = {
        {0, 32516, false}, {16, 32513, false}, {48, 32515, false},
        {65, 32516, true}, {33, 32514, true},  {64, 0, true}, {1, 0, true}, {0xFFFFFFFFu, 0, true},
    };
    for (const Row& r : rows) {
        const CountdownStyle s = CountdownStyleFor(r.style);
        EXPECT_EQ(r.icon, s.nIconId) << r.style;
        EXPECT_EQ(r.cancel, s.bCancelEnabled) << r.style;
    }
}

TEST(Countdown, TicksPressTheRightButtonOnce)
{
    struct Row { int seconds; bool cancel; CountdownAction last; } rows[] = {
        {3, false, COUNTDOWN_PRESS_OK}, {3, true, COUNTDOWN_PRESS_CANCEL},
        {1, false, COUNTDOWN_PRESS_OK}, {1, true, COUNTDOWN_PRESS_CANCEL},
    };
    for (const Row& r : rows) {
        int n = r.seconds;
        // From 3 the ticks show 2 and 1 and the third presses; from 1 this loop is skipped and the
        // first tick presses.
        for (int i = 1; i < r.seconds; ++i) {
            EXPECT_EQ(COUNTDOWN_SHOW, CountdownTick(&n, r.cancel));
            EXPECT_EQ(r.seconds - i, n);
        }
        EXPECT_EQ(r.last, CountdownTick(&n, r.cancel)) << r.seconds;
        EXPECT_EQ(0, n);
        // A late tick after the press does nothing and shows nothing.
        EXPECT_EQ(COUNTDOWN_IGNORE, CountdownTick(&n, r.cancel));
        EXPECT_EQ(0, n);
    }
}

TEST(Countdown, StartSeconds)
{
    EXPECT_EQ(10, CountdownStartSeconds(0));
    EXPECT_EQ(10, CountdownStartSeconds(-5));
    EXPECT_EQ(1, CountdownStartSeconds(1));
    EXPECT_EQ(5, CountdownStartSeconds(5));
}
