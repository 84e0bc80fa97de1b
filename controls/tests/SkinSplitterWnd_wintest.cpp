// The skinned splitter: every style drawn on a memory DC, the layout of
// real panes, painting through the window, and real drags of its bars.
#include "SkinSplitterWnd.h"

#include "Dc.h"
#include "FrameWnd.h"
#include "GdiTestUtil.h"
#include "WinTestUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The pattern bitmaps have blue values of 10, 20 and 30, so none of their pixels can equal this
// colour. Finding it means that nothing was drawn there.
const COLORREF kSentinel = RGB(255, 0, 255);

// A bitmap whose every pixel tells where it is: red = x, green = y.
HBITMAP PatternBitmap(int w, int h, int blue)
{
    TestCanvas c(w, h, 0);
    // The factors keep each channel within a byte for the sizes used: 29 * 8 = 232 and 39 * 4 =
    // 156. Blue tells which bitmap a pixel came from.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ::SetPixel(c.dc, x, y, RGB(x * 8, y * 4, blue));
    HDC hScreen = ::GetDC(nullptr);
    // The pattern is copied to a bitmap of its own, because the canvas ends with this function.
    // The caller owns the returned handle and must delete it.
    HBITMAP hBmp = ::CreateCompatibleBitmap(hScreen, w, h);
    ::ReleaseDC(nullptr, hScreen);
    HDC hMem = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hMem, hBmp);
    ::BitBlt(hMem, 0, 0, w, h, c.dc, 0, 0, SRCCOPY);
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
    return hBmp;
}

// Owns the three bitmaps. Tests declare it before their splitters, so the handles outlive every
// splitter that was given them.
struct Bitmaps {
    // The sizes differ in both directions, so a bar tiled with the wrong bitmap or the wrong
    // period gives other colours.
    HBITMAP vertical = PatternBitmap(16, 40, 10);
    HBITMAP horizontal = PatternBitmap(30, 8, 20);
    HBITMAP grip = PatternBitmap(3, 3, 30);
    ~Bitmaps()
    {
        ::DeleteObject(vertical);
        ::DeleteObject(horizontal);
        ::DeleteObject(grip);
    }
};

COLORREF Sys(int index)
{
    return ::GetSysColor(index);
}

// A pane that counts its moves.
class CPane : public CWnd {
public:
    int m_nMoves = 0;
    BOOL Make(CWnd* pParent, UINT nID, DWORD dwExStyle)
    {
        return CreateEx(dwExStyle, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pParent,
                        nID);
    }
    void OnWindowPosChanging(WINDOWPOS* pPos)
    {
        // Counts a call unless it excludes both moving and resizing, so pure z-order or visibility
        // changes are left out. The message arrives even when the new rectangle equals the old
        // one, so needless repositioning is counted too.
        if ((pPos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
            ++m_nMoves;
        CWnd::OnWindowPosChanging(pPos);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPane, CWnd)
    ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

CRect ChildRect(CWnd* pParent, HWND hChild)
{
    // Takes the whole window rectangle, client edge included, and expresses it in the parent's
    // client coordinates.
    CRect rc;
    ::GetWindowRect(hChild, &rc);
    pParent->ScreenToClient(&rc);
    return rc;
}

struct Host {
    CWnd wnd;
    explicit Host(int w = 400, int h = 300)
    {
        // A popup without border or caption, so its client area is the full w by h.
        EXPECT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 60, 60, w, h, nullptr,
                                 nullptr));
    }
    ~Host() { wnd.DestroyWindow(); }
};

} // namespace

TEST(SkinSplitterWnd, DrawsEachStyleOnAMemoryDC)
{
    Bitmaps bm;
    const CRect vbar(203, 0, 208, 300);  // taller than wide
    const CRect hbar(10, 253, 300, 258); // wider than tall
    const CRect border(20, 20, 60, 50);
    const CRect box(100, 100, 105, 105);
    const COLORREF face = Sys(COLOR_BTNFACE);
    const COLORREF bar = Sys(COLOR_BTNSHADOW);
    // The expected tile pixel follows from the absolute position, not from the bar's own corner:
    // column 203 is 203 % 16 = 11 in the tile, giving red 88. Tiling from the bar's left edge
    // would give red 0.
    auto vtile = [](int x, int y) { return RGB((x % 16) * 8, (y % 40) * 4, 10); };
    auto htile = [](int x, int y) { return RGB((x % 30) * 8, (y % 8) * 4, 20); };

    // A probe just outside the rectangle, such as (208, 5) for the bar ending at 208, expects the
    // sentinel and so shows that the drawing stops at the edge.
    struct Probe { int x, y; COLORREF colour; };
    struct Row {
        std::string label;
        int style;
        bool bitmaps;
        CSplitterWnd::ESplitType type;
        CRect rect;
        std::vector<Probe> probes;
    } rows[] = {
        {"0 bar: the layer's fill", 0, true, CSplitterWnd::splitBar, vbar, {{205, 10, face}}},
        {"0 border: shadow over highlight", 0, true, CSplitterWnd::splitBorder, border,
         {{20, 20, Sys(COLOR_BTNSHADOW)}, {59, 49, Sys(COLOR_BTNHIGHLIGHT)}, {30, 30, kSentinel}}},
        {"1 bar: the bar colour", 1, true, CSplitterWnd::splitBar, vbar, {{205, 10, bar}}},
        {"1 border: grey text over highlight", 1, true, CSplitterWnd::splitBorder, border,
         {{20, 30, Sys(COLOR_GRAYTEXT)}, {59, 30, Sys(COLOR_BTNHIGHLIGHT)}, {30, 30, kSentinel}}},
        {"2 vertical bar: tiled from column 203 mod 16", 2, true, CSplitterWnd::splitBar, vbar,
         {{203, 0, vtile(203, 0)}, {207, 45, vtile(207, 45)}, {205, 299, vtile(205, 299)}, {208, 5, kSentinel}}},
        {"2 horizontal bar: the other bitmap", 2, true, CSplitterWnd::splitBar, hbar,
         {{10, 253, htile(10, 253)}, {299, 257, htile(299, 257)}, {100, 255, htile(100, 255)}}},
        {"2 border: nothing", 2, true, CSplitterWnd::splitBorder, border,
         {{20, 20, kSentinel}, {59, 49, kSentinel}}},
        {"2 box: the layer's fill, no tiles", 2, true, CSplitterWnd::splitBox, box, {{102, 102, face}}},
        {"2 without bitmaps: the layer's bars", 2, false, CSplitterWnd::splitBar, vbar, {{205, 10, face}}},
        {"2 without bitmaps: no border", 2, false, CSplitterWnd::splitBorder, border, {{20, 20, kSentinel}}},
        {"3: tiles and the grip at the corner", 3, true, CSplitterWnd::splitBar, vbar,
         {{203, 0, RGB(0, 0, 30)}, {205, 2, RGB(16, 8, 30)}, {206, 0, vtile(206, 0)}, {203, 3, vtile(203, 3)}}},
        {"4 bar: the bar colour", 4, true, CSplitterWnd::splitBar, vbar, {{205, 10, bar}}},
        {"4 border: the bar colour on both sides", 4, true, CSplitterWnd::splitBorder, border,
         {{20, 20, bar}, {59, 49, bar}, {30, 30, kSentinel}}},
        {"7 bar: nothing", 7, true, CSplitterWnd::splitBar, vbar, {{205, 10, kSentinel}}},
        {"7 border: nothing", 7, true, CSplitterWnd::splitBorder, border, {{20, 20, kSentinel}}},
        {"7 box: nothing", 7, true, CSplitterWnd::splitBox, box, {{102, 102, kSentinel}}},
        {"7 intersection: nothing", 7, true, CSplitterWnd::splitIntersection, box, {{102, 102, kSentinel}}},
        {"-1 bar: nothing", -1, true, CSplitterWnd::splitBar, vbar, {{205, 10, kSentinel}}},
    };
    for (const Row& r : rows) {
        // A new splitter for each row, so no style or bitmap carries over and the rows without
        // bitmaps really have none.
        CSkinSplitterWnd split;
        split.SetSplitterStyle(r.style);
        if (r.bitmaps) {
            split.SetBarBitmaps(bm.vertical, bm.horizontal);
            split.SetGripBitmap(bm.grip);
        }
        TestCanvas canvas(320, 320, kSentinel);
        // The type does not tell a vertical bar from a horizontal one, so the rectangle's shape
        // selects the bitmap. In style 3 the 3 by 3 grip covers (203, 0) to (205, 2), and the
        // tiles show again at (206, 0) and (203, 3).
        split.OnDrawSplitter(&canvas.dc, r.type, r.rect);
        for (const Probe& p : r.probes)
            EXPECT_EQ(p.colour, canvas.Pixel(p.x, p.y)) << r.label << " at (" << p.x << ", " << p.y << ")";
    }
    // The bitmaps stay the caller's.
    BITMAP info = {};
    // By now the rows' splitters are destructed, so a handle that still answers shows that they
    // did not delete it.
    EXPECT_NE(0, ::GetObjectA(bm.vertical, sizeof info, &info));
}

TEST(SkinSplitterWnd, PlacesPanesByItsOwnRule)
{
    Host host;
    CSkinSplitterWnd split;
    EXPECT_EQ(5, split.m_cxSplitterGap);
    EXPECT_EQ(1, split.m_cxBorder);
    ASSERT_TRUE(split.CreateStatic(&host.wnd, 1, 3, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST));
    split.MoveWindow(0, 0, 400, 300);
    CPane plain, edged;
    // The splitter finds its panes by child ID, so each pane must be created with the ID of its
    // cell before the layout is calculated.
    ASSERT_TRUE(plain.Make(&split, split.IdFromRowCol(0, 0), 0));
    ASSERT_TRUE(edged.Make(&split, split.IdFromRowCol(0, 1), WS_EX_CLIENTEDGE));
    CSkinSplitterWnd nested;
    ASSERT_TRUE(nested.CreateStatic(&split, 2, 1, WS_CHILD | WS_VISIBLE, split.IdFromRowCol(0, 2)));
    split.SetColumnInfo(0, 100, 0);
    split.SetColumnInfo(1, 50, 0);
    split.RecalcLayout();

    // Inside 398 x 298 from (1, 1): 100, gap, 50, gap, the rest (238).
    int cur = 0, minimum = 0;
    split.GetColumnInfo(2, cur, minimum);
    // 398 - 100 - 5 - 50 - 5 = 238. The last column takes what remains, although no width was set
    // for it.
    EXPECT_EQ(238, cur);
    EXPECT_EQ(CRect(1, 1, 101, 299), ChildRect(&split, plain.m_hWnd));
    // The column starts at 1 + 100 + 5 = 106 and ends at 156; one pixel more on each side gives
    // 105 to 157, and 0 to 300 in height. The border is drawn by the pane's own edge there.
    EXPECT_EQ(CRect(105, 0, 157, 300), ChildRect(&split, edged.m_hWnd)) << "a client edge gets 1 px around";
    EXPECT_EQ(CRect(160, 0, 400, 300), ChildRect(&split, nested.m_hWnd)) << "so does a nested splitter";

    // The same layout again moves nothing.
    plain.m_nMoves = edged.m_nMoves = 0;
    split.RecalcLayout();
    EXPECT_EQ(0, plain.m_nMoves);
    EXPECT_EQ(0, edged.m_nMoves);

    // The bars are where the panes leave gaps.
    EXPECT_EQ(CSplitterWnd::noHit, split.HitTest(CPoint(100, 50)));
    // Bars are hit by the columns' positions, not by the enlarged panes: the first covers x 101 to
    // 105, although the second pane's window already begins at 105. Later bars count up from
    // vSplitterBar1.
    EXPECT_EQ(CSplitterWnd::vSplitterBar1, split.HitTest(CPoint(101, 50)));
    EXPECT_EQ(CSplitterWnd::vSplitterBar1, split.HitTest(CPoint(105, 50)));
    EXPECT_EQ(CSplitterWnd::vSplitterBar1 + 1, split.HitTest(CPoint(158, 50)));

    // A middle pane with a minimum above its room is hidden, its room goes
    // to the pane before it.
    split.SetColumnInfo(1, 50, 300);
    split.RecalcLayout();
    split.GetColumnInfo(0, cur, minimum);
    EXPECT_EQ(100 + 293 + 2, cur);
    split.GetColumnInfo(1, cur, minimum);
    EXPECT_EQ(0, cur);
    nested.DestroyWindow();
    split.DestroyWindow();
}

TEST(SkinSplitterWnd, PaintsTiledBarsAnchoredAtTheClientOrigin)
{
    Bitmaps bm;
    Host host;
    CSkinSplitterWnd split;
    ASSERT_TRUE(split.CreateStatic(&host.wnd, 2, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST));
    split.MoveWindow(0, 0, 400, 300);
    split.SetSplitterStyle(CSkinSplitterWnd::StyleTiled);
    split.SetBarBitmaps(bm.vertical, bm.horizontal);
    split.SetColumnInfo(0, 150, 0);
    split.SetRowInfo(0, 100, 0);
    split.RecalcLayout();
    // RDW_UPDATENOW paints before the call returns, so the pixels can be read straight away.
    split.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    // The vertical bar spans x 151..155, the horizontal one y 101..105.
    HDC hDC = ::GetDC(split.m_hWnd);
    const int xs[] = {151, 153, 155};
    for (int x : xs)
        EXPECT_EQ(RGB((x % 16) * 8, (50 % 40) * 4, 10), ::GetPixel(hDC, x, 50)) << x;
    // Below the crossing the pattern goes on as if unbroken: 250 % 40 = 10 gives green 40.
    // Restarting the tiles under the horizontal bar, at y 106, would give 144 % 40 = 24 and green
    // 96.
    EXPECT_EQ(RGB((153 % 16) * 8, (250 % 40) * 4, 10), ::GetPixel(hDC, 153, 250));
    EXPECT_EQ(RGB((300 % 30) * 8, (103 % 8) * 4, 20), ::GetPixel(hDC, 300, 103));
    EXPECT_EQ(RGB((20 % 30) * 8, (101 % 8) * 4, 20), ::GetPixel(hDC, 20, 101));
    ::ReleaseDC(split.m_hWnd, hDC);
    split.DestroyWindow();
}

namespace {
// Pins its first bar: the gap after column 0 answers "nowhere".
class CPinnedSkinSplitter : public CSkinSplitterWnd {
public:
    LRESULT OnNcHitTest(CPoint pt)
    {
        // The message carries screen coordinates and HitTest wants client ones. The conversion
        // works on a copy, because the base class needs the original point.
        CPoint client = pt;
        ScreenToClient(&client);
        // Only the bar after column 0 is matched. Answering HTNOWHERE keeps a press there from
        // arriving as a client-area click, so no drag begins; other points get the base class's
        // answer.
        if (HitTest(client) == vSplitterBar1)
            return HTNOWHERE;
        return CSkinSplitterWnd::OnNcHitTest(pt);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPinnedSkinSplitter, CSkinSplitterWnd)
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()
} // namespace

TEST(SkinSplitterWnd, RealDragsMoveFreeBarsOnly)
{
    Host host;
    host.wnd.SetForegroundWindow();
    CPinnedSkinSplitter split;
    ASSERT_TRUE(split.CreateStatic(&host.wnd, 1, 3, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST));
    split.MoveWindow(0, 0, 400, 300);
    split.SetColumnInfo(0, 100, 0);
    split.SetColumnInfo(1, 100, 0);
    split.RecalcLayout();
    PumpMessages();
    // The columns are 100 wide, so the bars cover x 101 to 105 and 206 to 210. The second row
    // relies on the first drag having changed nothing: had column 0 grown, x 208 would no longer
    // be on the second bar.
    struct { int x, dx; int column, expected; } drags[] = {
        {103, 60, 0, 100}, // pinned
        {208, 40, 1, 140}, // bar after column 1: from x 206
    };
    for (const auto& d : drags) {
        MouseAtClient(split.m_hWnd, d.x, 50, MOUSEEVENTF_MOVE);
        MouseAtClient(split.m_hWnd, d.x, 50, MOUSEEVENTF_LEFTDOWN);
        // The pointer moves while the button is held, and the release ends the drag. The width is
        // read only after that: 100 + 40 = 140 for the free bar.
        MouseAtClient(split.m_hWnd, d.x + d.dx, 50, MOUSEEVENTF_MOVE);
        MouseAtClient(split.m_hWnd, d.x + d.dx, 50, MOUSEEVENTF_LEFTUP);
        int cur = 0, minimum = 0;
        split.GetColumnInfo(d.column, cur, minimum);
        EXPECT_EQ(d.expected, cur) << "bar after column " << d.column;
    }
    split.DestroyWindow();
}
