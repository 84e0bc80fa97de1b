// The props pane as a window with a recording host: the slot buttons and
// frames on the skin's background, the purchase dialogs toggled by their
// buttons, the hover tip under the real mouse, and the purchase results
// sent to the waiting dialog, the result dialog, the toast and the player
// list.
#include "PropsView.h"

#include "PanePump.h"
#include "ScreenShot.h"
#include "TeskFakes.h"
#include "WinApp.h"
#include "dialogs/PropsView_rc.h"
#include "kvSkin.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

const COLORREF kPaneBackground = RGB(58, 84, 120);
const COLORREF kPlaceholder = RGB(96, 96, 104);
const COLORREF kTipBackground = RGB(255, 246, 200);

// A screen of the width the test asks for.
class WidthPane : public CPropsView {
public:
    explicit WidthPane(ITeskHost* pHost) : CPropsView(pHost) {}
    // The smallest width at which the fourth frame is drawn. A test can change it on the live pane
    // and then call RepaintPane.
    int nScreenWidth = 1366;
    int GetScreenWidth() const override { return nScreenWidth; }
};

// Builds a result body as the pane receives it: user at 4, chair at 16, kind at 24, offer at 36,
// success at 40, text at 44, score at 300, level text at 304. The level id is always 7 and sits at
// 320, so 324 bytes are just enough to hold it.
std::vector<BYTE> Result(int nUser, int nChair, int nKind, int nOffer, int nSuccess, const char* pszText,
                         int nScore = 0, const char* pszLevel = "")
{
    fakes::Bytes b(324);
    b.Int(4, nUser).Int(16, nChair).Int(24, nKind).Int(36, nOffer).Int(40, nSuccess).Text(44, pszText);
    b.Int(300, nScore).Text(304, pszLevel).Int(320, 7);
    return b.v;
}

// User 5000 at chair 2; the pane 400 x 60 in a pop-up at (100, 500).
class PropsViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCursorPos(0, 0);
        Launch(0);
        ASSERT_EQ(1, KvSkinLoad("skins\\skin1\\skin.ini", 1)) << "the stand-in skin beside the program";
        ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "props", WS_POPUP | WS_VISIBLE, 100, 500, 402, 62,
                                   nullptr, nullptr));
        // The fixture never deletes the pane; TearDown destroys the frame, and the child window
        // goes with it.
        pane = new WidthPane(&host);
        ASSERT_TRUE(pane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(1, 1, 401, 61), &frame, 0xE900));
        // MFC's frame classes send this message to their views; a plain CWnd as the parent does
        // not, so the test sends it.
        pane->SendMessage(WM_INITIALUPDATE);
        pane->RepaintPane();
    }
    void TearDown() override
    {
        // The windows go before the skin whose pictures they paint with.
        frame.DestroyWindow();
        KvSkinUnload();
    }
    // Room flag 8 makes the room anonymous. The seats get the users 201, 202, 5000 and 204; a
    // second launch fills them anew and so drops the values that earlier results left there.
    void Launch(int nRoomFlags)
    {
        CString line;
        line.Format("88|127.0.0.1|31|0|0|5000|5|2|0|0|t|0|0|%d|0", nRoomFlags);
        ASSERT_TRUE(host.state.ApplyHallCommandLine(line));
        for (int c = 0; c < 4; ++c)
            *host.state.GetSeatRecord(c) = fakes::Seat(c == 2 ? 5000 : 201 + c, c, "p");
    }
    void Deliver(const std::vector<BYTE>& body)
    {
        pane->OnPropBuyResult(NotifyBody(body.data(), static_cast<int>(body.size())));
    }
    // Looks for the exact line anywhere in the log, which keeps growing until a test clears it; a
    // false answer therefore covers the whole time since then.
    bool Logged(const std::string& line) const
    {
        return std::find(host.log.begin(), host.log.end(), line) != host.log.end();
    }
    // Slots count from 1 and are in the pane's client coordinates; the mouse and the window
    // rectangles need screen ones.
    CRect ScreenSlot(int i) const
    {
        CRect rc = GetPropSlotRect(i);
        pane->ClientToScreen(&rc);
        return rc;
    }

    // Declared before frame and so destroyed after it, since the pane was given its address.
    fakes::Host host;
    CWnd frame;
    WidthPane* pane = nullptr;
};

TEST_F(PropsViewTest, ButtonsInTheirSlotsAndTheFourthFrameFrom1366)
{
    const int ids[3] = {IDC_PROPS_CLEAR, IDC_PROPS_JUMP, IDC_PROPS_SHOP};
    for (int i = 0; i < 3; ++i) {
        CWnd* pButton = pane->GetDlgItem(ids[i]);
        ASSERT_NE(pButton, nullptr);
        CRect rc;
        pButton->GetWindowRect(&rc);
        EXPECT_EQ(rc, ScreenSlot(i + 1)) << ids[i];
        EXPECT_TRUE(pButton->IsWindowVisible() && pButton->IsWindowEnabled());
    }
    CRect rcPane;
    pane->GetWindowRect(&rcPane);
    const CRect four = GetPropSlotRect(4);
    {
        const ScreenShot shot(rcPane);
        EXPECT_EQ(shot.At(four.left + 30, four.top + 20), kPlaceholder);
        EXPECT_EQ(shot.At(four.right + 5, 30), kPaneBackground) << "PropsBK beside the slots";
    }
    pane->nScreenWidth = 1365;
    pane->RepaintPane();
    // A shot holds the screen at one moment, so the new width needs a new one after the repaint.
    const ScreenShot shot(rcPane);
    EXPECT_EQ(shot.At(four.left + 30, four.top + 20), kPaneBackground);
}

TEST_F(PropsViewTest, EachButtonTogglesItsDialogAndHidesTheOther)
{
    // The references stay good while the windows behind them are destroyed and made again, as the
    // close and the last press below show.
    CPropBuyDlg& clear = pane->GetBuyDialog(1);
    CPropBuyDlg& jump = pane->GetBuyDialog(2);
    pane->SendMessage(WM_COMMAND, IDC_PROPS_CLEAR);
    EXPECT_TRUE(clear.IsShown());
    EXPECT_EQ(clear.GetKind(), 1);
    pane->SendMessage(WM_COMMAND, IDC_PROPS_CLEAR);
    EXPECT_FALSE(clear.IsShown()) << "the second press hides it";
    pane->SendMessage(WM_COMMAND, IDC_PROPS_CLEAR);
    pane->SendMessage(WM_COMMAND, IDC_PROPS_JUMP);
    EXPECT_TRUE(jump.IsShown());
    EXPECT_EQ(jump.GetKind(), 2);
    EXPECT_FALSE(clear.IsShown());
    // The close button destroys the window; the next press makes it again.
    jump.SendMessage(WM_COMMAND, 1156);
    EXPECT_FALSE(jump.HasWindow());
    pane->SendMessage(WM_COMMAND, IDC_PROPS_JUMP);
    EXPECT_TRUE(jump.IsShown());
}

TEST_F(PropsViewTest, RestingOnASlotShowsItsTip)
{
    CPropTipDlg& tip = pane->GetTip();
    const CRect slot = ScreenSlot(2);
    SetCursorPos(slot.left + 20, slot.top + 20);
    // The tip hangs on the pane's timer, so messages must be pumped for it to come. It needs more
    // than 500 ms of rest; 3000 is the limit for giving up.
    PumpPane([&] { return tip.IsWindowVisible() != FALSE; }, 3000);
    ASSERT_TRUE(tip.IsWindowVisible());
    EXPECT_STREQ(tip.GetTipText(), "积分跃龙门");
    CRect rc;
    tip.GetWindowRect(&rc);
    EXPECT_EQ(rc, CRect(slot.left, slot.top - 30, slot.left + 86, slot.top));
    const ScreenShot shot(rc);
    EXPECT_EQ(shot.At(80, 2), kTipBackground);
    SetCursorPos(0, 0);
    PumpPane([&] { return !tip.IsWindowVisible(); }, 3000);
    EXPECT_FALSE(tip.IsWindowVisible());
}

TEST_F(PropsViewTest, TheOwnResultEndsItsDialogsWaitAndShows)
{
    // The dialog has to be open first: its window is what the result finds and hides. Kind 2 below
    // was never opened, and there the pane asks the host to hide the status text.
    pane->SendMessage(WM_COMMAND, IDC_PROPS_CLEAR);
    CPropBuyDlg& clear = pane->GetBuyDialog(1);
    ASSERT_TRUE(clear.IsShown());
    Deliver(Result(5000, 2, 1, 0, 1, "购买成功。", 0, "新手"));
    EXPECT_FALSE(clear.IsShown()) << "hidden with its wait ended";
    EXPECT_TRUE(pane->GetResultDialog().IsShown());
    EXPECT_EQ(pane->GetResultDialog().GetView().nState, PROP_RESULT_SUCCESS);
    EXPECT_TRUE(Logged("list.ShowRowLevelAndScore 5000 新手 0"));
    EXPECT_EQ(host.state.GetSeatRecord(2)->nScore, 0);
    EXPECT_EQ(host.state.GetSeatRecord(2)->nLevelId, 7);
    EXPECT_STREQ(host.state.GetSeatRecord(2)->szLevelName, "新手");
    // Without the dialog's window only the wait text goes.
    Deliver(Result(5000, 2, 2, 0, 0, "保护密码不能为空！"));
    EXPECT_TRUE(Logged("host.HideStatusText"));
    EXPECT_EQ(pane->GetResultDialog().GetView().nState, PROP_RESULT_PASSWORD);
}

TEST_F(PropsViewTest, AnOfferSuccessShowsOnlyTheToastAFailureTheResult)
{
    Deliver(Result(5000, 2, 2, 1, 1, "购买成功。", 30));
    EXPECT_TRUE(Logged("table.OnOfferResult 2"));
    EXPECT_TRUE(pane->GetToast(2).IsShown());
    EXPECT_FALSE(pane->GetResultDialog().HasWindow());
    EXPECT_FALSE(Logged("host.HideStatusText"));
    // From here the fake table has no offer window, so the pane has the status text hidden; the
    // first result must not have done so.
    host.frame.table.bOfferWindows = FALSE;
    Deliver(Result(5000, 2, 1, 1, 0, "银子不够。"));
    EXPECT_TRUE(Logged("host.HideStatusText")) << "the offer has no window";
    EXPECT_FALSE(pane->GetToast(1).HasWindow());
    EXPECT_TRUE(pane->GetResultDialog().IsShown());
}

TEST_F(PropsViewTest, AnotherBuyersResultChangesHisRowOrNothingInAnAnonymousRoom)
{
    Deliver(Result(203, 3, 2, 0, 1, "购买成功。", 30, "高手"));
    EXPECT_TRUE(Logged("list.ShowRowLevelAndScore 203 高手 30"));
    EXPECT_EQ(host.state.GetSeatRecord(3)->nScore, 30);
    EXPECT_FALSE(pane->GetResultDialog().HasWindow()) << "not his own";

    Launch(8);
    // The log still holds the lines of the first part; clearing it lets the next check demand that
    // the result leaves no line at all.
    host.log.clear();
    // The list holds the own row, without which an own purchase in an anonymous room would change
    // nothing. The score of -50 set next is a marker that another buyer's 30 must not overwrite.
    host.frame.players.rows = {5000};
    host.state.GetSeatRecord(2)->nScore = -50;
    Deliver(Result(203, 3, 2, 0, 1, "购买成功。", 30, "高手"));
    EXPECT_TRUE(host.log.empty()) << testing::PrintToString(host.log);
    EXPECT_EQ(host.state.GetSeatRecord(2)->nScore, -50) << "another buyer's values stay his";
    Deliver(Result(5000, 2, 1, 0, 1, "购买成功。", 0, "新手"));
    EXPECT_TRUE(Logged("list.ShowRowLevelAndScore 5000 新手 0"));
    EXPECT_EQ(host.state.GetSeatRecord(2)->nScore, 0);
}

} // namespace
