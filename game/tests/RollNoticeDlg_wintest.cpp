// The notice bar as a window: a layered pop-up at alpha 230 with its key
// colour, created once; a queued text shows the bar and the purchase
// button and goes to the chat with the membership link; the text scrolls
// in white over "rollbar.png" and the bar hides when it has left, under
// the dialog's own timers.
#include "RollNoticeDlg.h"
#include "TeskFakes.h"
#include "TextInk.h"
#include "WinTestUtil.h"

#include <gtest/gtest.h>

namespace {

const COLORREF kBar = RGB(30, 44, 80);  // res/art/families/popups.py

class RecordingOwner : public IRollNoticeOwner {
public:
    fakes::Log log;
    fakes::Chat chat{log};
    void ShowBuyMemberButton(BOOL bShow) override
    {
        log.push_back(bShow ? "button.show" : "button.hide");
    }
    IGameChatPane* GetRollChatPane() override { return &chat; }
};

class RollNoticeWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCursorPos(1020, 760);
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE,
                                    CRect(10, 10, 60, 60), nullptr, 0));
        ASSERT_TRUE(bar.CreateRollNotice(&parent, &owner));
        bar.MoveWindow(CRect(CPoint(300, 200), CSize(120, 25)));
    }
    void TearDown() override
    {
        bar.DestroyWindow();
        parent.DestroyWindow();
    }

    CWnd parent;
    CRollNoticeDlg bar;
    RecordingOwner owner;
};

} // namespace

TEST_F(RollNoticeWindow, LayeredHiddenPopupCreatedOnce)
{
    EXPECT_FALSE(bar.IsWindowVisible());
    EXPECT_FALSE(bar.GetStyle() & WS_CHILD);
    COLORREF crKey = 0;
    BYTE bAlpha = 0;
    DWORD dwFlags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(bar.GetSafeHwnd(), &crKey, &bAlpha, &dwFlags));
    EXPECT_EQ(COLORREF(0x4A6A49), crKey);
    EXPECT_EQ(230, bAlpha);
    EXPECT_EQ(DWORD(LWA_COLORKEY | LWA_ALPHA), dwFlags);
    const HWND hWnd = bar.GetSafeHwnd();
    EXPECT_TRUE(bar.CreateRollNotice(&parent, &owner));
    EXPECT_EQ(hWnd, bar.GetSafeHwnd());
}

TEST_F(RollNoticeWindow, ATextShowsTheBarGoesToTheChatAndScrollsAway)
{
    bar.QueueRollText("vip", 0);
    ASSERT_TRUE(PumpUntil([&] { return bar.IsWindowVisible() != FALSE; }, 3000))
        << "timer 111 starts the scroll within a second";
    EXPECT_EQ((fakes::Log{"button.show", "chat.Append vip", "chat.Append  ",
                          "chat.AddNoticeText <e=l>成为会员", "chat.Append \r\n"}),
              owner.log);
    EXPECT_NE(bar.GetSafeHwnd(), ::GetActiveWindow()) << "shown without activation";

    // White text over the bar, moving left.
    const int x0 = bar.GetTextX();
    ASSERT_TRUE(PumpUntil([&] { return bar.GetTextX() < x0 - 80; }));
    bar.RedrawWindow();
    const ScreenShot shot(CRect(CPoint(300, 200), CSize(120, 25)));
    EXPECT_EQ(kBar, shot.At(2, 2));
    int white = 0;
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 120; ++x)
            white += shot.At(x, y) == RGB(255, 255, 255);
    EXPECT_GT(white, 10);

    // 24 bytes wide: gone at x = -24, then the bar and the button hide.
    ASSERT_TRUE(PumpUntil([&] { return !bar.IsWindowVisible(); }, 10000));
    EXPECT_EQ(0, bar.GetCount());
    EXPECT_EQ("button.hide", owner.log.back());
}
