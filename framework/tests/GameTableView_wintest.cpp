// The pane bases as real windows: the size test, the one-pixel growth under
// the splitter, hiding through the skinning library, the table pane base's
// tiled background in a 32-bit DIB, its cursor modes, its clock and the
// idle limit on the main window's timer 1005.
#include "GameApp.h"
#include "GameTableView.h"

#include "DibCanvas.h"

#include "kvSkin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// A top-level window to put panes in.
class Parent : public CWnd {
public:
    // The parent has to be visible for the hiding test, because a child of a hidden window counts
    // as not visible in any case.
    Parent()
    {
        CreateEx(0, AfxRegisterWndClass(0), "panes", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
    }
    ~Parent() override { DestroyWindow(); }
};

// A pane on the countdown box's template (any template will do: it is made
// a frameless child); the object goes with its window.
CGameTableView* MakePane(CWnd& parent, const CRect& rect)
{
    // The pane must come from new, since it is deleted along with its window. The pointer is dead
    // after DestroyWindow().
    CGameTableView* pPane = new CGameTableView(143);
    if (!pPane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, &parent, 100))
        return nullptr;
    return pPane;
}

// The first call only asks for the length. The extra byte leaves room for the closing zero, where
// the text is then cut.
std::string SkinLog()
{
    std::string log(KvSkinReadLog(nullptr, 0) + 1, '\0');
    KvSkinReadLog(&log[0], static_cast<int>(log.size()));
    log.resize(log.find('\0'));
    return log;
}

std::string ReleaseLine(HWND hWnd)
{
    char line[64];
    _snprintf(line, sizeof line, "release %p", static_cast<void*>(hWnd));
    return line;
}

class TestApp : public CGameApp {
public:
    TestApp() : CGameApp("Tesk", 31324, 11, 3) {}
};

} // namespace

TEST(GameFormView, SizeTestTakesOnlyRealChanges)
{
    // OnSize is called directly, without a window. The steps build on each other: the refused 120
    // x 0 leaves 100 x 50 in place, so 120 x 50 is again a change.
    CGameTableView pane(143);
    struct Step {
        int cx, cy, nResult, nKeptX, nKeptY;
    } steps[] = {{100, 50, 1, 100, 50}, {100, 50, 0, 100, 50}, {0, 50, 0, 100, 50},
                 {120, 0, 0, 100, 50},  {120, 50, 1, 120, 50}, {120, 60, 1, 120, 60}};
    for (const Step& s : steps) {
        EXPECT_EQ(pane.OnSize(SIZE_RESTORED, s.cx, s.cy), s.nResult) << s.cx << "x" << s.cy;
        EXPECT_EQ(pane.GetClientWidth(), s.nKeptX);
        EXPECT_EQ(pane.GetClientHeight(), s.nKeptY);
    }
}

TEST(GameFormView, GrowsOnePixelOnEverySideAndHidesThroughTheSkin)
{
    Parent parent;
    CGameTableView* pPane = MakePane(parent, CRect(10, 20, 110, 80));
    ASSERT_NE(pPane, nullptr);
    CRect rect;
    pPane->GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    EXPECT_EQ(rect, CRect(9, 19, 111, 81));
    // These are width and height, so the right edge is 30 + 50 + 1 = 81 and the bottom edge 40 +
    // 60 + 1 = 101.
    pPane->MoveWindow(30, 40, 50, 60, FALSE);
    pPane->GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    EXPECT_EQ(rect, CRect(29, 39, 81, 101));

    const HWND hPane = pPane->GetSafeHwnd();
    // Showing is tested first, before hiding can put a release line for this handle in the log.
    pPane->ShowPane(SW_SHOW);
    EXPECT_EQ(SkinLog().find(ReleaseLine(hPane)), std::string::npos) << "showing does not call the library";
    pPane->ShowPane(SW_HIDE);
    EXPECT_NE(SkinLog().find(ReleaseLine(hPane) + " -> 1"), std::string::npos) << "released while it was a window";
    EXPECT_FALSE(pPane->IsWindowVisible());
    pPane->DestroyWindow();
}

TEST(GameTableView, TileBackgroundRepeatsTheBitmapFromTheRectanglesOrigin)
{
    // A 3 x 2 bitmap of six colours.
    const COLORREF tile[2][3] = {{RGB(10, 0, 0), RGB(20, 0, 0), RGB(30, 0, 0)},
                                 {RGB(0, 40, 0), RGB(0, 50, 0), RGB(0, 60, 0)}};
    HBITMAP hTile = CreateDibBitmap(3, 2, {tile[0][0], tile[0][1], tile[0][2], tile[1][0], tile[1][1], tile[1][2]});

    // The tile does not contain this colour, so both a pixel painted outside the rectangle and one
    // missed inside it show up.
    const COLORREF kUntouched = RGB(255, 0, 255);
    DibCanvas canvas(24, 16, kUntouched);
    CGameTableView pane(143);
    pane.m_hbmBackground = hTile;
    const CRect rect(5, 7, 20, 15);
    pane.TileBackground(canvas.DC(), rect);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) {
            // The pattern is anchored at the canvas origin, not at the rectangle's corner: pixel
            // (5, 7) has x % 3 = 2 and y % 2 = 1, so it shows tile[1][2] and not tile[0][0].
            // Column 20 and row 15 stay untouched, as PtInRect leaves out the right and bottom
            // edges.
            const COLORREF expect = rect.PtInRect(CPoint(x, y)) ? tile[y % 2][x % 3] : kUntouched;
            ASSERT_EQ(canvas.At(x, y), expect) << x << "," << y;
        }

    // Without a bitmap: the background colour.
    pane.m_hbmBackground = nullptr;
    pane.m_crBackground = RGB(0, 64, 0);
    pane.TileBackground(canvas.DC(), CRect(0, 0, 4, 4));
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 64, 0));
    EXPECT_EQ(canvas.At(3, 3), RGB(0, 64, 0));
    EXPECT_EQ(canvas.At(4, 4), kUntouched);
    DeleteObject(hTile);
}

TEST(GameTableView, CursorFollowsTheModeAndTheClockRunsAlone)
{
    Parent parent;
    CGameTableView* pPane = MakePane(parent, CRect(0, 0, 200, 100));
    ASSERT_NE(pPane, nullptr);
    const HCURSOR hNone = SetCursor(nullptr);
    struct Case {
        int nMode;
        LPCSTR idc;
    } cases[] = {{0, IDC_ARROW}, {1, IDC_HAND}, {2, IDC_SIZEALL}, {7, nullptr}, {-1, nullptr}};
    for (const Case& c : cases) {
        // Cleared for each case, so a cursor left by the previous mode cannot pass for the answer.
        SetCursor(nullptr);
        pPane->m_nCursorMode = c.nMode;
        // The pane answers TRUE for the unknown modes 7 and -1 as well, and they end with no
        // cursor.
        EXPECT_TRUE(pPane->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(pPane->GetSafeHwnd()),
                                       MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)))
            << c.nMode;
        EXPECT_EQ(GetCursor(), c.idc ? LoadCursorA(nullptr, c.idc) : nullptr) << "mode " << c.nMode;
    }
    SetCursor(hNone);

    EXPECT_FALSE(pPane->IsGameRunning());
    // Starting twice must still need only one stop. A timer set again with the same window and id
    // replaces the first one, and KillTimer gives FALSE once none is left.
    pPane->StartSecondTimer();
    pPane->StartSecondTimer();
    EXPECT_TRUE(pPane->IsGameRunning());
    pPane->StopSecondTimer();
    EXPECT_FALSE(pPane->IsGameRunning());
    EXPECT_FALSE(KillTimer(pPane->GetSafeHwnd(), CGameTableView::SECOND_TIMER)) << "no clock left behind";

    // The background is the skin's: the pane going leaves it alone.
    HBITMAP hCloth = CreateDibBitmap(2, 2, {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9), RGB(10, 11, 12)});
    pPane->m_hbmBackground = hCloth;
    pPane->DestroyWindow();
    BITMAP bm = {};
    // The size comes back only for a live handle, so the bitmap has outlasted the pane and is the
    // test's to delete.
    EXPECT_EQ(GetObjectA(hCloth, sizeof bm, &bm), (int)sizeof bm);
    EXPECT_EQ(bm.bmWidth, 2);
    DeleteObject(hCloth);
}

// Bit 6 or bit 7 alone gives no limit, both together give 120 seconds, and bit 1 on top changes
// nothing.
TEST(GameTableView, OnlyRandomSeatRoomsWithBit7GetTheIdleLimit)
{
    struct Case {
        int nFlags, nSeconds;
    } cases[] = {{0, 0}, {0x40, 0}, {0x80, 0}, {0xC0, 120}, {0xC2, 120}};
    for (const Case& c : cases) {
        TestApp app;
        char line[128];
        wsprintfA(line, "1007|127.0.0.1|31|0|0|5000|4|2|0|0|t|0|0|%d|0", c.nFlags);
        ASSERT_TRUE(app.ApplyHallCommandLine(line));
        Parent main;
        // The idle timer belongs to the application's main window, so that must be set before the
        // timer starts; the pane itself has no window here.
        app.m_pMainWnd = &main;
        CGameTableView pane(143);
        pane.SetupIdleLimit();
        EXPECT_EQ(pane.m_nIdleSeconds, c.nSeconds) << c.nFlags;
        pane.RestartIdleTimer();
        // KillTimer tells whether the timer was running but also removes it, so it is started
        // again before StopIdleTimer is tested.
        EXPECT_EQ(KillTimer(main.GetSafeHwnd(), CGameTableView::IDLE_TIMER) != FALSE, c.nSeconds > 0) << c.nFlags;

        // The change-table request's road: only in those rooms, and it
        // stops a running limit first.
        pane.RestartIdleTimer();
        pane.StopIdleTimer();
        EXPECT_FALSE(KillTimer(main.GetSafeHwnd(), CGameTableView::IDLE_TIMER)) << c.nFlags;
        // main is destroyed before app, which must not be left pointing at it.
        app.m_pMainWnd = nullptr;
    }
}
