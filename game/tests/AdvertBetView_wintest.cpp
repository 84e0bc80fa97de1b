// The advert and record-board pane on form 132 with a recording host: the
// board's rows and game columns as its list shows them after the table
// entry and each finished game, the tab strip drawn by pixels, hovering and
// timer 1 turning the tabs with an injected cursor, and the advert address
// taken only from the pane's own posts.
#include "AdvertBetView.h"

#include "GameMessages.h"
#include "ScreenShot.h"
#include "TableEnteredUrl.h"
#include "TeskFakes.h"
#include "WinTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The cursor inside the pane or not, as the test says.
class TestAdvertView : public CAdvertBetView {
public:
    using CAdvertBetView::CAdvertBetView;
    BOOL bCursorInPane = FALSE;

protected:
    BOOL IsCursorInPane() override { return bCursorInPane; }
};

GameResultRecord Finished(std::vector<int> score, int32_t dwFlags = 0x80000)
{
    GameResultRecord r;
    std::memset(&r, 0, sizeof r);
    r.dwFinishFlags = dwFlags;
    for (int c = 0; c < 4; ++c)
        r.nScoreDiff[c] = score[c];
    return r;
}

// Users 201 - 204 at chairs 0 - 3 (205 at 2 is the own user); the pane
// 300 x 190 at (40, 30), entered with the advert address.
class AdvertView : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCursorPos(1020, 760);
        ASSERT_TRUE(host.state.ApplyHallCommandLine("1007|127.0.0.1|33|0|0|5000|4|2|0|0|t|0|0|0|0"));
        const char* names[4] = {"zhao", "qian", "sun", "li"};
        for (int c = 0; c < 4; ++c)
            *host.state.GetSeatRecord(c) = fakes::Seat(201 + c, c, names[c]);
        ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "advert", WS_POPUP | WS_VISIBLE, 40, 30, 300, 190,
                                   nullptr, nullptr));
        pane = new TestAdvertView(&host);
        ASSERT_TRUE(pane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 190), &frame, 0xE901));
        pane->SendMessage(WM_INITIALUPDATE);
        ASSERT_TRUE(PostTableEnteredUrl(pane->GetSafeHwnd(), "http://ad.example/a.htm"));
        ASSERT_TRUE(PumpUntil([&] { return !pane->GetPageUrl().IsEmpty(); }, 3000));
    }
    void TearDown() override { frame.DestroyWindow(); }

    std::string Cell(int nRow, int nColumn)
    {
        return std::string(pane->GetList().GetItemText(nRow, nColumn));
    }
    // The list's column titles.
    std::vector<std::string> Titles()
    {
        std::vector<std::string> out;
        for (int c = 0;; ++c) {
            char buf[64] = {};
            LVCOLUMNA col = {};
            col.mask = LVCF_TEXT;
            col.pszText = buf;
            col.cchTextMax = sizeof buf;
            if (!pane->GetList().SendMessage(LVM_GETCOLUMNA, c, reinterpret_cast<LPARAM>(&col)))
                return out;
            out.push_back(buf);
        }
    }
    // Each row: name, then total and game columns.
    std::vector<std::string> Row(int nRow)
    {
        std::vector<std::string> out;
        const size_t n = Titles().size();
        for (size_t c = 0; c < n; ++c)
            out.push_back(Cell(nRow, static_cast<int>(c)));
        return out;
    }
    bool BoardShown() const
    {
        return pane->GetList().IsWindowVisible() && !pane->GetPageWnd()->IsWindowVisible();
    }

    fakes::Host host;
    CWnd frame;
    TestAdvertView* pane = nullptr;
};

using Strings = std::vector<std::string>;

} // namespace

TEST_F(AdvertView, TheTableEntryListsTheSeatsOnTheBoard)
{
    EXPECT_EQ((Strings{"用户名", "总成绩"}), Titles());
    ASSERT_EQ(4, pane->GetList().GetItemCount());
    EXPECT_EQ((Strings{"zhao", "0"}), Row(0));
    EXPECT_EQ((Strings{"li", "0"}), Row(3));
    EXPECT_EQ(204u, pane->GetList().GetItemData(3));
    EXPECT_TRUE(BoardShown()) << "the board is selected first";
    EXPECT_EQ("http://ad.example/a.htm", std::string(pane->GetPageUrl()));
    CRect list;
    pane->GetList().GetWindowRect(&list);
    pane->ScreenToClient(&list);
    CRect client;
    pane->GetClientRect(&client);
    EXPECT_EQ(CRect(0, 24, client.right, client.bottom), list)
        << list.left << "," << list.top << "," << list.right << "," << list.bottom << " in " << client.right << "x"
        << client.bottom;
}

TEST_F(AdvertView, EachFinishedGameStandsNextToTheTotal)
{
    host.tableState.GetGameBuffer()[0] = 1;  // game 1
    pane->AddRoundRecord(Finished({10, -10, 20, -20}));
    host.tableState.GetGameBuffer()[0] = 2;
    pane->AddRoundRecord(Finished({-3, 3, 5, -5}));
    pane->AddRoundRecord(Finished({100, 0, 0, 0}, 0));  // not over: nothing
    EXPECT_EQ((Strings{"用户名", "总成绩", "第2局", "第1局"}), Titles());
    EXPECT_EQ((Strings{"zhao", "7", "-3", "10"}), Row(0));
    EXPECT_EQ((Strings{"li", "-25", "-5", "-20"}), Row(3));

    // A player leaving clears every game; the next one starts the totals.
    pane->RemoveBoardRow(*host.state.GetSeatRecord(1));
    EXPECT_EQ((Strings{"用户名", "总成绩"}), Titles());
    ASSERT_EQ(3, pane->GetList().GetItemCount());
    EXPECT_EQ((Strings{"sun", "0"}), Row(1));
    host.tableState.GetGameBuffer()[0] = 3;
    pane->AddRoundRecord(Finished({1, 2, 3, 4}));
    EXPECT_EQ((Strings{"用户名", "总成绩", "第3局"}), Titles());
    EXPECT_EQ((Strings{"sun", "3", "3"}), Row(1));
    EXPECT_EQ((Strings{"li", "4", "4"}), Row(2));
}

TEST_F(AdvertView, TheTabStripShowsTheSelectedTabOnTop)
{
    pane->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    CRect strip(0, 0, 300, 24);
    pane->ClientToScreen(&strip);
    const ScreenShot shot(strip);
    const COLORREF selected = RGB(189, 202, 148), other = RGB(165, 178, 120), back = RGB(166, 180, 134);
    const CAdvertTabs& tabs = pane->GetTabs();
    ASSERT_EQ(2, tabs.GetTabCount());
    // Tab 0 from x 12, tab 1 after it: a point low in the middle of each.
    const std::vector<CAdvertTabs::Shape> shapes = tabs.Shapes();
    for (const CAdvertTabs::Shape& s : shapes) {
        const COLORREF want = s.nTab == CAdvertTabs::TAB_BOARD ? selected : other;
        EXPECT_EQ(want, shot.At(s.label.left + 2, 20)) << s.nTab;
    }
    EXPECT_EQ(back, shot.At(299, 12)) << "the strip beyond the tabs";
}

TEST_F(AdvertView, HoverAndTimerOneTurnTheTabs)
{
    const std::vector<CAdvertTabs::Shape> shapes = pane->GetTabs().Shapes();
    CPoint onAdvert, onBoard;
    for (const CAdvertTabs::Shape& s : shapes)
        (s.nTab == CAdvertTabs::TAB_ADVERT ? onAdvert : onBoard) = s.label.CenterPoint();

    // Without a loaded page the board stays, however long the timer runs.
    pane->SendMessage(WM_TIMER, CAdvertBetView::TIMER_ADVERT);
    EXPECT_TRUE(BoardShown());

    // Loaded, with the cursor in the pane: the board stays; outside: the advert.
    pane->GetWebCtrl().OnNavigateComplete2("http://ad.example/a.htm");
    pane->bCursorInPane = TRUE;
    pane->SendMessage(WM_TIMER, CAdvertBetView::TIMER_ADVERT);
    pane->UpdateWindow();
    EXPECT_TRUE(BoardShown());
    pane->bCursorInPane = FALSE;
    pane->SendMessage(WM_TIMER, CAdvertBetView::TIMER_ADVERT);
    pane->UpdateWindow();
    EXPECT_EQ(CAdvertTabs::TAB_ADVERT, pane->GetTabs().GetSelected());
    EXPECT_TRUE(PumpUntil([&] { return pane->GetPageWnd()->IsWindowVisible() != FALSE; }, 2000));
    EXPECT_FALSE(pane->GetList().IsWindowVisible());

    // Resting on a tab selects it.
    pane->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(onBoard.x, onBoard.y));
    EXPECT_EQ(CAdvertTabs::TAB_BOARD, pane->GetTabs().GetSelected());
    EXPECT_TRUE(PumpUntil([&] { return BoardShown(); }, 2000));
    pane->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(onAdvert.x, onAdvert.y));
    EXPECT_EQ(CAdvertTabs::TAB_ADVERT, pane->GetTabs().GetSelected());
}

TEST_F(AdvertView, TheAdvertAddressComesOnlyFromThePanesOwnPost)
{
    pane->NavigateTo("http://ad.example/b.htm");
    ASSERT_TRUE(PumpUntil([&] { return pane->GetPageUrl() == "http://ad.example/b.htm"; }, 3000));

    char forged[] = "http://evil.example/";
    pane->SendMessage(WM_GAME_ADVERT_NAVIGATE, reinterpret_cast<WPARAM>(forged));
    pane->SendMessage(WM_GAME_TABLE_ENTERED, reinterpret_cast<WPARAM>(forged));
    ::PostMessageA(pane->GetSafeHwnd(), WM_GAME_ADVERT_NAVIGATE, 0x5678, 0);
    PumpMessages();
    EXPECT_EQ("http://ad.example/b.htm", std::string(pane->GetPageUrl()));
}
