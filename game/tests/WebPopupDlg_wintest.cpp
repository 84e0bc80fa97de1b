// The web pop-ups: borders drawn by pixels where each is stretched, the
// exchange pop-up's title, the page's place, dragging by any point of the
// area (a real drag), the close button and escape destroying the window
// only, and a page address taken only from the opener's posts.
#include "AppUrlCommand.h"
#include "GameMessages.h"
#include "ScreenShot.h"
#include "TextInk.h"
#include "WebPopupDlg.h"
#include "WinTestUtil.h"
#include "dialogs/ExchangeDlg_rc.h"
#include "dialogs/InnerWebDlg_rc.h"

#include <gtest/gtest.h>

namespace {

// The stand-in borders' colours (res/art/families/popups.py): top, bottom,
// left, right.
const COLORREF kInnerWeb[4] = {RGB(52, 96, 160), RGB(40, 70, 130), RGB(60, 110, 170), RGB(70, 120, 180)};
const COLORREF kExchange[4] = {RGB(170, 60, 40), RGB(150, 50, 30), RGB(180, 80, 50), RGB(190, 90, 60)};

class WebPopup : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCursorPos(1020, 760);
        // The pane and the main window: 900 x 700 at (40, 20).
        ASSERT_TRUE(pane.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(40, 20, 940, 720),
                                  nullptr, 0));
    }
    void TearDown() override
    {
        inner.DestroyWindow();
        exchange.DestroyWindow();
        pane.DestroyWindow();
    }
    // A pixel of the pop-up's client area as the screen shows it.
    static COLORREF At(CWnd& popup, int x, int y)
    {
        CRect rc;
        popup.GetClientRect(&rc);
        popup.ClientToScreen(&rc);
        return ScreenShot(rc).At(x, y);
    }

    CWnd pane;
    CInnerWebDlg inner;
    CExchangeDlg exchange;
};

} // namespace

TEST_F(WebPopup, BordersStretchedIntoTheirStripsAndTheExchangeTitle)
{
    struct Case {
        CWebPopupDlg* pPopup;
        const COLORREF* colours;
        POINT points[4]; // inside the top, bottom, left and right strips
    } cases[] = {
        // The inner pop-up's bottom strip (y 263 - 265) lies below its 263 rows.
        {&inner, kInnerWeb, {{160, 15}, {-1, -1}, {0, 150}, {325, 150}}},
        {&exchange, kExchange, {{300, 15}, {300, 458}, {2, 200}, {577, 200}}},
    };
    for (const Case& k : cases) {
        ASSERT_TRUE(k.pPopup->CreatePopup(&pane, &pane));
        EXPECT_FALSE(k.pPopup->IsWindowVisible()) << "made hidden";
        EXPECT_FALSE(k.pPopup->GetStyle() & WS_CHILD);
        k.pPopup->ShowWindow(SW_SHOWNOACTIVATE);
        CRect rc;
        k.pPopup->GetClientRect(&rc);
        EXPECT_EQ(CSize(k.pPopup->GetLayout().size), rc.Size());
        k.pPopup->ClientToScreen(&rc);
        const ScreenShot shot(rc);
        for (int i = 0; i < 4; ++i)
            if (k.points[i].x >= 0)
                EXPECT_EQ(k.colours[i], shot.At(k.points[i].x, k.points[i].y)) << i;
        CRect close;
        k.pPopup->GetDlgItem(k.pPopup->GetLayout().nCloseId)->GetWindowRect(&close);
        k.pPopup->ScreenToClient(&close);
        EXPECT_EQ(CRect(k.pPopup->GetLayout().close), close);
    }
    CFont font;
    font.CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, OUT_STRING_PRECIS, CLIP_STROKE_PRECIS,
                    DRAFT_QUALITY, FIXED_PITCH, "宋体");
    CRect rc;
    exchange.GetClientRect(&rc);
    exchange.ClientToScreen(&rc);
    const ScreenShot title(CRect(rc.left, rc.top, rc.left + 120, rc.top + 30));
    const InkCheck ink = CompareTextInk(title, font, kExchange[0], 8, 7, "奖品兑换", RGB(0, 0, 0));
    EXPECT_EQ(0, ink.nMismatches);
    EXPECT_GT(ink.nTextColour, 10);
}

TEST_F(WebPopup, ThePageArrivesOnlyFromTheOpenersPost)
{
    ASSERT_TRUE(inner.CreatePopup(&pane, &pane));
    inner.ShowWindow(SW_SHOWNOACTIVATE);
    // Another process's pointer, or one of ours never handed over.
    char forged[] = "http://evil.example/";
    inner.SendMessage(WM_GAME_TABLE_ENTERED, reinterpret_cast<WPARAM>(forged), 0);
    ::PostMessageA(inner.GetSafeHwnd(), WM_GAME_TABLE_ENTERED, 0x1234, 0);
    PumpMessages();
    EXPECT_TRUE(inner.GetPageUrl().IsEmpty());

    ASSERT_TRUE(inner.PostPage("http://shop.example/buyvip.aspx?uid=1&sign=x"));
    ASSERT_TRUE(PumpUntil([&] { return !inner.GetPageUrl().IsEmpty(); }, 3000));
    EXPECT_EQ("http://shop.example/buyvip.aspx?uid=1&sign=x", std::string(inner.GetPageUrl()));
    CWnd* pPage = inner.GetDlgItem(IDC_INNER_WEB_PAGE);
    ASSERT_NE(nullptr, pPage);
    EXPECT_TRUE(pPage->IsWindowVisible());
    CRect rc;
    pPage->GetWindowRect(&rc);
    inner.ScreenToClient(&rc);
    EXPECT_EQ(CRect(3, 30, 323, 260), rc);
}

TEST_F(WebPopup, DraggedByAnyPointOfItsArea)
{
    ASSERT_TRUE(exchange.CreatePopup(&pane, &pane));
    exchange.ShowWindow(SW_SHOWNOACTIVATE);
    CRect before;
    exchange.GetWindowRect(&before);
    EXPECT_EQ(HTCAPTION, exchange.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(before.left + 200, before.top + 300)));
    EXPECT_NE(HTCAPTION, exchange.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(before.left - 5, before.top - 5)));

    // One batch: the press enters the move loop, which takes the rest.
    const POINT from = {before.left + 200, before.top + 200};
    SetCursorPos(from.x, from.y);
    auto absolute = [](int x, int y, DWORD dwFlags) {
        INPUT in = {};
        in.type = INPUT_MOUSE;
        in.mi.dx = x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
        in.mi.dy = y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
        in.mi.dwFlags = dwFlags | MOUSEEVENTF_ABSOLUTE;
        return in;
    };
    INPUT drag[] = {absolute(from.x, from.y, MOUSEEVENTF_LEFTDOWN),
                    absolute(from.x + 10, from.y + 10, MOUSEEVENTF_MOVE),
                    absolute(from.x + 40, from.y + 30, MOUSEEVENTF_MOVE),
                    absolute(from.x + 40, from.y + 30, MOUSEEVENTF_LEFTUP)};
    SendInput(4, drag, sizeof drag[0]);
    CRect after;
    ASSERT_TRUE(PumpUntil([&] {
        exchange.GetWindowRect(&after);
        return after.TopLeft() == before.TopLeft() + CPoint(40, 30);
    }, 3000)) << after.left << "," << after.top;
}

TEST_F(WebPopup, CloseButtonAndEscapeDestroyTheWindowOnly)
{
    struct Case {
        CWebPopupDlg* pPopup;
        UINT nCommand;
    } cases[] = {{&inner, IDC_INNER_WEB_CLOSE}, {&exchange, IDC_EXCHANGE_CLOSE}, {&inner, IDCANCEL}};
    for (const Case& k : cases) {
        ASSERT_TRUE(k.pPopup->CreatePopup(&pane, &pane));
        k.pPopup->ShowWindow(SW_SHOWNOACTIVATE);
        const HWND hWnd = k.pPopup->GetSafeHwnd();
        k.pPopup->SendMessage(WM_COMMAND, k.nCommand, 0);
        EXPECT_FALSE(IsWindow(hWnd)) << k.nCommand;
        EXPECT_EQ(nullptr, k.pPopup->GetSafeHwnd());
    }
    EXPECT_TRUE(pane.IsWindowVisible());
}

TEST_F(WebPopup, ThePagesMemberCloseLinkClosesThePopupAndFreesItsCommand)
{
    const int nLive = CAppUrlCommand::LiveCount();
    ASSERT_TRUE(inner.CreatePopup(&pane, &pane));
    inner.ShowWindow(SW_SHOWNOACTIVATE);
    ASSERT_TRUE(inner.PostPage("http://shop.example/buyvip.aspx"));
    ASSERT_TRUE(PumpUntil([&] { return inner.GetPage().GetSafeHwnd() != nullptr; }, 3000));
    EXPECT_EQ(inner.GetDlgItem(IDC_INNER_WEB_PAGE), &inner.GetPage()) << "in the place of static 3002";
    // A command nobody handed over frees and closes nothing.
    char forged[64] = {};
    inner.SendMessage(WM_GAME_URL_COMMAND, reinterpret_cast<WPARAM>(forged));
    EXPECT_NE(nullptr, inner.GetSafeHwnd());

    inner.GetPage().Navigate("kvnapp://memberclose/");
    EXPECT_TRUE(PumpUntil([&] { return inner.GetSafeHwnd() == nullptr; }, 3000));
    EXPECT_EQ(nLive, CAppUrlCommand::LiveCount());
    // Opened again, the pop-up makes its page afresh.
    ASSERT_TRUE(inner.CreatePopup(&pane, &pane));
    ASSERT_TRUE(inner.PostPage("http://shop.example/buyvip.aspx"));
    EXPECT_TRUE(PumpUntil([&] { return inner.GetPage().GetSafeHwnd() != nullptr; }, 3000));
}
