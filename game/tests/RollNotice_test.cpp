// The notice bar's queue on a fake clock: timers 111 and 112 fire as the
// clock runs, the bar and the purchase button show at most once in 45 s,
// the chat copy goes with each showing, and a full queue keeps scrolling.
#include "RollNotice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The bar 240 px wide; timer 111 fires every 1000 ms of the clock, timer
// 112 every 40 ms while it runs.
class FakeRoll : public CRollNotice {
public:
    DWORD now = 100000;
    int right = 240;
    BOOL bar = FALSE, button = FALSE, scrollTimer = FALSE;
    int repaints = 0;
    std::vector<std::string> chat;
    std::vector<std::string> events;  // "show <tick>", "hide <tick>"

    // Runs the clock ms by ms up to nMs.
    void Run(DWORD nMs)
    {
        for (DWORD i = 0; i < nMs; ++i) {
            ++now;
            if (scrollTimer && (now - m_scrollStart) % SCROLL_MS == 0)
                OnScrollTimer();
            if (now % NEXT_MS == 0)
                OnNextTimer();
        }
    }
    // Runs until the bar's scroll ends (at most nMs); the tick it ended.
    DWORD RunUntilIdle(DWORD nMs)
    {
        for (DWORD i = 0; i < nMs && (scrollTimer || GetCount() > 0); ++i)
            Run(1);
        return now;
    }

protected:
    DWORD GetTick() override { return now; }
    int GetClientRight() override { return right; }
    void StartScrollTimer() override
    {
        scrollTimer = TRUE;
        m_scrollStart = now;
    }
    void StopScrollTimer() override { scrollTimer = FALSE; }
    void RepaintNow() override { ++repaints; }
    void ShowBar(BOOL bShow) override
    {
        bar = bShow;
        events.push_back((bShow ? "show " : "hide ") + std::to_string(now));
    }
    void ShowBuyButton(BOOL bShow) override { button = bShow; }
    void CopyToChat(const CString& s) override { chat.push_back(std::string(s)); }

private:
    DWORD m_scrollStart = 0;
};

TEST(RollNoticeTest, TenBytesScrollFromTheRightEdgeToMinusEighty)
{
    FakeRoll roll;
    roll.QueueRollText("0123456789", 7);
    roll.Run(999 - roll.now % 1000);
    EXPECT_FALSE(roll.IsScrolling());
    roll.Run(1);  // timer 111
    ASSERT_TRUE(roll.IsScrolling());
    EXPECT_EQ(240, roll.GetTextX());
    EXPECT_EQ(4, roll.GetTextY());
    EXPECT_TRUE(roll.bar);
    EXPECT_TRUE(roll.button);
    EXPECT_EQ((std::vector<std::string>{"0123456789"}), roll.chat);

    roll.Run(40 * 319);
    EXPECT_EQ(-79, roll.GetTextX());
    EXPECT_TRUE(roll.IsScrolling());
    EXPECT_EQ(1, roll.GetCount());
    roll.Run(40);
    EXPECT_FALSE(roll.IsScrolling());
    EXPECT_FALSE(roll.scrollTimer);
    EXPECT_EQ(0, roll.GetCount());
    EXPECT_EQ(320, roll.repaints);
    EXPECT_FALSE(roll.bar);
    EXPECT_FALSE(roll.button);
    EXPECT_FALSE(roll.HasText());
}

TEST(RollNoticeTest, TheSecondTextStartsAtTheNextSecondAfterTheFirstLeft)
{
    FakeRoll roll;
    roll.right = 100;
    roll.now = 200000;
    roll.QueueRollText("ab", 0);
    roll.Run(300);
    roll.QueueRollText("cd", 0);
    roll.Run(700);  // timer 111 at 201000
    ASSERT_TRUE(roll.IsScrolling());
    EXPECT_STREQ("ab", roll.GetText(0));
    // 116 steps of 40 ms: "ab" leaves at 201000 + 4640.
    roll.Run(4640);
    EXPECT_FALSE(roll.IsScrolling());
    EXPECT_EQ(1, roll.GetCount());
    EXPECT_STREQ("cd", roll.GetText(0));
    roll.Run(359);
    EXPECT_FALSE(roll.IsScrolling());
    roll.Run(1);  // 206000
    EXPECT_TRUE(roll.IsScrolling());
    EXPECT_EQ(100, roll.GetTextX());
    // Within 45 s of the first showing: the bar stays hidden, no chat line.
    EXPECT_FALSE(roll.bar);
    EXPECT_FALSE(roll.button);
    EXPECT_EQ((std::vector<std::string>{"ab"}), roll.chat);
    EXPECT_EQ((std::vector<std::string>{"show 201000", "hide 205640"}), roll.events);
}

TEST(RollNoticeTest, TheBarShowsOnlyMoreThanFortyFiveSecondsApart)
{
    struct Row { DWORD gap; BOOL shows; };
    const Row rows[] = {{30000, FALSE}, {45000, FALSE}, {45001, TRUE}, {90000, TRUE}};
    for (const Row& r : rows) {
        FakeRoll roll;
        roll.right = 10;
        roll.QueueRollText("x", 0);
        roll.ShowRollNotice();
        const DWORD first = roll.now;
        roll.RunUntilIdle(10000);
        roll.now = first + r.gap;
        roll.QueueRollText("y", 0);
        roll.ShowRollNotice();
        ASSERT_TRUE(roll.IsScrolling());
        EXPECT_EQ(r.shows, roll.bar) << r.gap;
        EXPECT_EQ(r.shows ? 2u : 1u, roll.chat.size()) << r.gap;
    }
}

TEST(RollNoticeTest, AFullQueueKeepsScrollingAndDropsTheHundredAndFirst)
{
    FakeRoll roll;
    roll.right = 0;
    for (int i = 0; i < 101; ++i) {
        CString s;
        s.Format("%d", i);
        roll.QueueRollText(s, 0);
    }
    EXPECT_EQ(100, roll.GetCount());
    EXPECT_TRUE(roll.HasText());
    roll.Run(1000);
    ASSERT_TRUE(roll.IsScrolling());
    roll.RunUntilIdle(100 * 2000);
    EXPECT_EQ(0, roll.GetCount());
    EXPECT_EQ(std::string("0"), roll.chat.front());
    // A showing every 45 s over the run; the last text was "99".
    EXPECT_GE(roll.chat.size(), 2u);
    for (const std::string& s : roll.chat)
        EXPECT_NE("100", s);
    roll.QueueRollText("again", 0);
    EXPECT_EQ(1, roll.GetCount());
}

TEST(RollNoticeTest, NothingStartsWhileAScrollRunsOrTheQueueIsEmpty)
{
    FakeRoll roll;
    roll.ShowRollNotice();
    EXPECT_FALSE(roll.IsScrolling());
    roll.QueueRollText("abc", 0);
    roll.ShowRollNotice();
    roll.Run(200);
    const int x = roll.GetTextX();
    roll.ShowRollNotice();
    EXPECT_EQ(x, roll.GetTextX());
    EXPECT_EQ(1u, roll.chat.size());
}

} // namespace
