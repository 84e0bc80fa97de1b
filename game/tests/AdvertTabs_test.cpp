// The advert pane's tabs and page flags: shapes and drawing order, the hit
// test of what shows of each tab, hovering with its limited re-arming,
// timer 1 with the cursor and the page's state, and the flags from the web
// control's event sequences.
#include "AdvertPageFlags.h"
#include "AdvertTabs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Height 24, "Korvane" 60 px and "战绩榜" 50 px wide; the board selected.
CAdvertTabs Tabs()
{
    CAdvertTabs tabs;
    tabs.SetTabHeight(24);
    tabs.AddTab("Korvane", 60);
    tabs.AddTab("战绩榜", 50);
    tabs.Select(CAdvertTabs::TAB_BOARD);
    tabs.SetTimerSettings(10, 3);
    return tabs;
}

TEST(AdvertTabsTest, ShapesOverlapTheirNeighbourAndTheSelectedComesLast)
{
    CAdvertTabs tabs = Tabs();
    auto shapes = tabs.Shapes();
    ASSERT_EQ(2u, shapes.size());
    // b = 12 for tab 0, 12 + 60 + 12 = 84 for tab 1.
    EXPECT_EQ(0, shapes[0].nTab);
    EXPECT_EQ(CPoint(0, 24), shapes[0].points[0]);
    EXPECT_EQ(CPoint(12, 0), shapes[0].points[1]);
    EXPECT_EQ(CPoint(72, 0), shapes[0].points[2]);
    EXPECT_EQ(CPoint(84, 24), shapes[0].points[3]);
    EXPECT_EQ(CRect(12, 0, 72, 24), shapes[0].label);
    EXPECT_EQ(1, shapes[1].nTab);
    EXPECT_EQ(CPoint(72, 24), shapes[1].points[0]);
    EXPECT_EQ(CRect(84, 0, 134, 24), shapes[1].label);

    tabs.Select(CAdvertTabs::TAB_ADVERT);
    shapes = tabs.Shapes();
    EXPECT_EQ(1, shapes[0].nTab);
    EXPECT_EQ(0, shapes[1].nTab);
    EXPECT_TRUE(CAdvertTabs().Shapes().empty());
}

TEST(AdvertTabsTest, HitTestSeesOnlyWhatShowsOfTheOtherTabs)
{
    struct Row { int selected; int x, y; int hit; };
    const Row rows[] = {
        {1, 40, 10, 0},    // the middle of tab 0
        {1, 3, 20, 0},     // inside its left slant
        {1, 3, 2, 1},      // outside it, above the slant: the selected
        {1, 100, 10, 1},   // on tab 1
        {1, 73, 3, 0},     // the top of its right slant: still tab 0
        {1, 80, 20, 1},    // its lower right, which tab 1 covers
        {0, 100, 10, 1},   // tab 1 when tab 0 is selected
        {0, 40, 10, 0},
        {0, 300, 10, 0},   // beyond every tab: the selected
        {1, 300, 10, 1},
    };
    for (const Row& r : rows) {
        CAdvertTabs tabs = Tabs();
        tabs.Select(r.selected);
        EXPECT_EQ(r.hit, tabs.HitTest(CPoint(r.x, r.y))) << r.selected << " " << r.x << "," << r.y;
    }
    EXPECT_EQ(-1, CAdvertTabs().HitTest(CPoint(1, 1)));
}

TEST(AdvertTabsTest, RestingOnTheBoardArmsTheTimerThreeTimes)
{
    CAdvertTabs tabs = Tabs();
    const CPoint advert(40, 10), board(100, 10);
    BOOL arm = TRUE;
    EXPECT_FALSE(tabs.OnHover(board, arm));  // already selected
    EXPECT_FALSE(arm);
    std::vector<int> arms;
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(tabs.OnHover(advert, arm));
        EXPECT_FALSE(arm);
        EXPECT_EQ(0, tabs.GetSelected());
        EXPECT_TRUE(tabs.OnHover(board, arm));
        EXPECT_EQ(1, tabs.GetSelected());
        arms.push_back(arm);
    }
    EXPECT_EQ((std::vector<int>{1, 1, 1, 0, 0}), arms);
    EXPECT_EQ(0, tabs.GetRemainingCount());
    EXPECT_EQ(10000u, tabs.GetTimerMs());
}

TEST(AdvertTabsTest, TimerTurnsToTheAdvertOnlyWhenLoadedWithTheCursorOutside)
{
    CAdvertTabs tabs = Tabs();
    // No page: the board stays however long the timer runs.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(CAdvertTabs::TIMER_KEEP, tabs.OnTimer(FALSE, FALSE));
    // Loaded, the cursor over the pane: it keeps running.
    EXPECT_EQ(CAdvertTabs::TIMER_KEEP, tabs.OnTimer(TRUE, TRUE));
    EXPECT_EQ(CAdvertTabs::TAB_BOARD, tabs.GetSelected());
    EXPECT_EQ(CAdvertTabs::TIMER_SWITCHED, tabs.OnTimer(TRUE, FALSE));
    EXPECT_EQ(CAdvertTabs::TAB_ADVERT, tabs.GetSelected());
    EXPECT_EQ(CAdvertTabs::TIMER_STOP, tabs.OnTimer(TRUE, FALSE));
}

TEST(AdvertPageFlagsTest, FlagsFromEventSequences)
{
    enum Ev { BEFORE, COMPLETE, ERROR_EVENT };
    struct Step { Ev ev; const char* url; };
    struct Row { const char* label; std::vector<Step> steps; BOOL failed, loaded; };
    const Row rows[] = {
        {"a page", {{BEFORE, "http://a/x.htm"}, {COMPLETE, "http://a/x.htm"}}, FALSE, TRUE},
        {"about:blank only", {{BEFORE, "about:blank"}, {COMPLETE, "about:blank"}}, FALSE, FALSE},
        {"empty address", {{COMPLETE, ""}}, FALSE, FALSE},
        {"the cancelled page", {{BEFORE, "res://ieframe.dll/NAVCANCL.htm"},
                                {COMPLETE, "res://ieframe.dll/navcancl.htm"}}, TRUE, FALSE},
        {"an error then a page", {{BEFORE, "http://a/"}, {ERROR_EVENT, "http://a/"},
                                  {COMPLETE, "http://a/ok.htm"}}, TRUE, FALSE},
        {"a page then an error", {{COMPLETE, "http://a/ok.htm"}, {ERROR_EVENT, "http://b/"}},
         TRUE, TRUE},
        {"capital blank", {{COMPLETE, "About:Blank"}}, FALSE, FALSE},
    };
    for (const Row& r : rows) {
        CAdvertPageFlags flags;
        for (const Step& s : r.steps) {
            if (s.ev == BEFORE)
                flags.OnBeforeNavigate(s.url);
            else if (s.ev == COMPLETE)
                flags.OnNavigateComplete(s.url);
            else
                flags.OnNavigateError();
        }
        EXPECT_EQ(r.failed, flags.HasFailed()) << r.label;
        EXPECT_EQ(r.loaded, flags.IsPageLoaded()) << r.label;
    }
}

} // namespace
