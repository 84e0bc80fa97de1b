// The link label, the protected edit and the colour bar on real windows.
#include "ColorBar.h"
#include "HyperLinkStatic.h"
#include "ProtectedEdit.h"

#include "Dc.h"

#include <gtest/gtest.h>

namespace {

// The child is created with this id and the message map below names it, so both have to use the
// same value for a click to be counted.
const UINT kLinkId = 1155;

// A visible top-level parent that counts STN_CLICKED from the link.
class CParent : public CWnd {
public:
    int m_nClicks = 0;
    CParent()
    {
        EXPECT_TRUE(CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 20, 20, 300, 120, nullptr, nullptr));
    }
    // Makes a raw child window with no wrapper object; each test then attaches its control with
    // SubclassWindow, as a dialog's existing controls would be. A font is set at once because
    // WM_GETFONT answers null for a control that was given none, and the underline checks read the
    // font back.
    HWND AddChild(LPCSTR pszClass, LPCSTR pszText, DWORD dwStyle, int x, int y, int w, int h, UINT nID)
    {
        HWND hChild = ::CreateWindowExA(0, pszClass, pszText, WS_CHILD | WS_VISIBLE | dwStyle, x, y, w, h,
                                        m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)),
                                        ::GetModuleHandleA(nullptr), nullptr);
        ::SendMessageA(hChild, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        return hChild;
    }

protected:
    void OnLinkClicked() { ++m_nClicks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParent, CWnd)
    ON_STN_CLICKED(kLinkId, OnLinkClicked)
END_MESSAGE_MAP()

void Pump()
{
    MSG msg;
    // PeekMessage returns at once on an empty queue, so this drains what is waiting and never
    // blocks. Timer messages are delivered only through such a loop.
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

} // namespace

TEST(ProtectedEdit, RefusesTextUntilReadable)
{
    CParent parent;
    CProtectedEdit edit;
    ASSERT_TRUE(edit.SubclassWindow(parent.AddChild("EDIT", "secret", ES_AUTOHSCROLL, 5, 5, 100, 20, 100)));
    const HWND h = edit.m_hWnd;

    struct Row { BOOL readable; LRESULT text, line; const char* got; } rows[] = {
        {FALSE, 0, 0, "xxxx"},
        {TRUE, 6, 6, "secret"},
        {FALSE, 0, 0, "xxxx"},
    };
    for (const Row& r : rows) {
        edit.SetReadable(r.readable);
        char buf[32] = "xxxx";
        EXPECT_EQ(r.text, ::SendMessageA(h, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf))) << r.readable;
        EXPECT_STREQ(r.got, buf) << r.readable;
        char line[32] = "xxxx";
        *reinterpret_cast<WORD*>(line) = sizeof line; // EM_GETLINE takes the size in the first word
        const LRESULT n = ::SendMessageA(h, EM_GETLINE, 0, reinterpret_cast<LPARAM>(line));
        EXPECT_EQ(r.line, n) << r.readable;
        if (n == 0) {
            EXPECT_EQ(sizeof line, *reinterpret_cast<WORD*>(line)) << "nothing copied";
        }
        // The length is never hidden.
        EXPECT_EQ(6, ::SendMessageA(h, WM_GETTEXTLENGTH, 0, 0));
        char other[32] = "xxxx";
        EXPECT_EQ(r.text, ::GetWindowTextA(h, other, sizeof other));
    }
}

TEST(ColorBar, BandsRotateOnEveryTimerTick)
{
    CParent parent;
    CColorBarStatic bar;
    ASSERT_TRUE(bar.SubclassWindow(parent.AddChild("STATIC", "", 0, 0, 0, 100, 10, 1008)));
    // Handles the first paint now, so that it can't come between the direct drawing and the pixel
    // checks.
    Pump();
    const COLORREF white = RGB(255, 255, 255), red = RGB(255, 0, 0);
    bar.SetRampColours(red, white);
    bar.DrawBands();
    HDC hDC = ::GetDC(bar.m_hWnd);
    // Five bands of 16 pixels and a last one of 20.
    const int probes[6] = {8, 24, 40, 56, 72, 95};
    // The ramp runs from white to red in three steps of 85 and back again: green and blue are 255,
    // 170, 85, 0, 85, 170. Neighbours differ, also from the last entry round to the first.
    const COLORREF expected[6] = {white, RGB(255, 170, 170), RGB(255, 85, 85), red, RGB(255, 85, 85),
                                  RGB(255, 170, 170)};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(expected[i], ::GetPixel(hDC, probes[i], 5)) << i;
    // These three probes pin the band edges: 100 / 6 gives 16, so the third band ends at pixel 47,
    // the fourth starts at 48 and the last starts at 5 * 16 = 80.
    EXPECT_EQ(RGB(255, 85, 85), ::GetPixel(hDC, 47, 5));
    EXPECT_EQ(red, ::GetPixel(hDC, 48, 5));
    EXPECT_EQ(RGB(255, 170, 170), ::GetPixel(hDC, 80, 5));

    // Any timer id turns the ramp one entry to the right and redraws.
    ::SendMessageA(bar.m_hWnd, WM_TIMER, 77, 0);
    // After one turn to the right band i shows what band i - 1 held. (i + 5) % 6 is that index
    // without going negative: band 0 takes entry 5.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(expected[(i + 5) % 6], ::GetPixel(hDC, probes[i], 5)) << "after tick " << i;
    bar.SetRotateRight(FALSE);
    ::SendMessageA(bar.m_hWnd, WM_TIMER, 1, 0);
    ::SendMessageA(bar.m_hWnd, WM_TIMER, 1, 0);
    // One turn right and two left leave a net turn of one to the left, so entry 0 now holds the
    // original entry 1.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(expected[(i + 1) % 6], bar.GetRampColour(i)) << "left " << i;
    ::ReleaseDC(bar.m_hWnd, hDC);

    // The cycle's own timer turns the ramp until it is stopped.
    const COLORREF before = bar.GetRampColour(0);
    bar.StartColourCycle(10);
    // Waits for the first change, for up to 50 rounds of at least 10 ms, so a slow machine doesn't
    // fail the test and a fast one doesn't wait long.
    for (int i = 0; i < 50 && bar.GetRampColour(0) == before; ++i) {
        ::Sleep(10);
        Pump();
    }
    EXPECT_NE(before, bar.GetRampColour(0));
    bar.StopColourCycle();
    // A tick already queued survives the stopping of a timer. It is handled here, before the
    // reference colour is read, so a later change could only come from a timer still running.
    Pump();
    const COLORREF stopped = bar.GetRampColour(0);
    ::Sleep(50);
    Pump();
    EXPECT_EQ(stopped, bar.GetRampColour(0));
}

TEST(HyperLinkStatic, TakesOverAStatic)
{
    CParent parent;
    CHyperLinkStatic link;
    ASSERT_TRUE(link.SubclassWindow(parent.AddChild("STATIC", "成为会员", SS_LEFT, 10, 10, 80, 16, kLinkId)));
    // The static was created with SS_LEFT only, so the style must have been added during
    // subclassing. Without SS_NOTIFY a static sends its parent no STN_CLICKED.
    EXPECT_NE(0u, link.GetStyle() & SS_NOTIFY);
    EXPECT_NE(nullptr, link.GetLinkCursor());
    ASSERT_NE(nullptr, link.GetToolTip().GetSafeHwnd());
    EXPECT_EQ(1, link.GetToolTip().GetToolCount());

    // The reflected colour message: link colour, transparent, hollow brush.
    link.SetLinkColours(RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9));
    HDC hDC = ::CreateCompatibleDC(nullptr);
    // Sent to the parent, as the system does, with the link's handle in lParam. CParent has no
    // handler of its own for it, so the answer has to come from the link. The memory DC is there
    // only to have its text colour and background mode read back.
    LRESULT hbr = ::SendMessageA(parent.m_hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hDC),
                                 reinterpret_cast<LPARAM>(link.m_hWnd));
    EXPECT_EQ(reinterpret_cast<LRESULT>(::GetStockObject(HOLLOW_BRUSH)), hbr);
    EXPECT_EQ(RGB(1, 2, 3), ::GetTextColor(hDC));
    EXPECT_EQ(TRANSPARENT, ::GetBkMode(hDC));

    // Hovering: the hover colour and the capture until the pointer leaves.
    ::SendMessageA(link.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(link.IsHovering());
    // The link is 80 by 16 pixels, so (5, 5) is inside and the later (200, 5) outside. Only with
    // the capture does a real pointer's move outside still reach the link and end the hover.
    EXPECT_EQ(link.m_hWnd, ::GetCapture());
    ::SendMessageA(parent.m_hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hDC),
                   reinterpret_cast<LPARAM>(link.m_hWnd));
    EXPECT_EQ(RGB(7, 8, 9), ::GetTextColor(hDC));
    ::SendMessageA(link.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    // A second move inside must leave the state alone, not toggle it.
    EXPECT_TRUE(link.IsHovering());
    ::SendMessageA(link.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(200, 5));
    EXPECT_FALSE(link.IsHovering());
    EXPECT_EQ(nullptr, ::GetCapture());
    ::DeleteDC(hDC);

    // -1 as the hover colour is the highlight colour.
    link.SetLinkColours(RGB(1, 2, 3), RGB(4, 5, 6), static_cast<COLORREF>(-1));
    ::SendMessageA(link.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    // The move after this check goes to x = -5, left of the link, so that the cursor and click
    // checks don't start in a hover.
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), link.GetCurrentTextColour());
    ::SendMessageA(link.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(-5, 5));

    // The cursor: set and answered 1; none answers 0.
    EXPECT_EQ(1, ::SendMessageA(link.m_hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(link.m_hWnd),
                                MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    link.SetLinkCursor(nullptr);
    EXPECT_EQ(0, ::SendMessageA(link.m_hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(link.m_hWnd),
                                MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));

    // Underline: a new font from the current one.
    link.SetUnderline(TRUE);
    // The font is asked for again through WM_GETFONT before each check, because changing the
    // underline may replace the handle.
    LOGFONTA lf = {};
    ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(link.m_hWnd, WM_GETFONT, 0, 0)), sizeof lf, &lf);
    EXPECT_TRUE(lf.lfUnderline);
    link.SetUnderline(FALSE, FALSE);
    ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(link.m_hWnd, WM_GETFONT, 0, 0)), sizeof lf, &lf);
    EXPECT_FALSE(lf.lfUnderline);

    // A click reaches the parent as STN_CLICKED, and nothing else happens.
    ::SendMessageA(link.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageA(link.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    Pump();
    // The button's down and up together count as one click, and the mouse moves before them as
    // none.
    EXPECT_EQ(1, parent.m_nClicks);
}
