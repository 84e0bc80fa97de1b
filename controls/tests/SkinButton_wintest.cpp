// The skinned button on real windows: which types it takes over as
// toggles, its check and style messages, setter answers, the pixels of
// each drawing state, a double click, the hover tip, hover and focus.
#include "SkinButton.h"

#include "GdiTestUtil.h"
#include "WinApp.h"
#include "WinTestUtil.h"

#include <gtest/gtest.h>

#include <map>

namespace {

const COLORREF kHotBack = RGB(250, 200, 200);
const COLORREF kNormalBack = RGB(200, 250, 200);
const COLORREF kFocusBack = RGB(200, 200, 250);
const COLORREF kHotText = RGB(160, 0, 0);
const COLORREF kNormalText = RGB(0, 120, 0);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);

// A visible top-level parent that counts the buttons' notifications.
class CParent : public CWnd {
public:
    // Keyed by control ID. Reading an ID that never notified inserts and returns 0, so tests can
    // compare without a lookup first.
    std::map<UINT, int> m_clicks, m_doubleClicks;
    CParent()
    {
        EXPECT_TRUE(CreateEx(0, AfxRegisterWndClass(0), "buttons", WS_POPUP | WS_VISIBLE, 10, 10, 300, 200, nullptr,
                             nullptr));
    }
    // Each test declares its parent before its buttons, so the buttons are destructed first and
    // this window goes last.
    ~CParent() override { DestroyWindow(); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // For a control's WM_COMMAND the high word of wParam is the notification code and the low
        // word the control ID. The message still goes on to the base class after it is counted.
        if (HIWORD(wParam) == BN_CLICKED)
            ++m_clicks[LOWORD(wParam)];
        if (HIWORD(wParam) == BN_DOUBLECLICKED)
            ++m_doubleClicks[LOWORD(wParam)];
        return CWnd::OnCommand(wParam, lParam);
    }
};

// A solid icon of one colour, opaque everywhere.
HICON MakeSolidIcon(COLORREF cr, int n = 16)
{
    HDC hScreen = ::GetDC(nullptr);
    HBITMAP hColour = ::CreateCompatibleBitmap(hScreen, n, n);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    HGDIOBJ hOld = ::SelectObject(hDC, hColour);
    RECT rc = {0, 0, n, n};
    HBRUSH hBrush = ::CreateSolidBrush(cr);
    ::FillRect(hDC, &rc, hBrush);
    ::DeleteObject(hBrush);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    ::ReleaseDC(nullptr, hScreen);
    // A zero bit in the AND mask means opaque, so an all-zero mask shows the whole colour bitmap.
    // Mask rows are padded to 16 bits: for n = 16 they need 32 bytes and 96 are there, the spare
    // 64 covering the padding of sizes that are no multiple of 16.
    std::vector<BYTE> zeros(static_cast<size_t>(n) * n / 8 + 64, 0);
    HBITMAP hMask = ::CreateBitmap(n, n, 1, 1, zeros.data());
    // CreateIconIndirect copies both bitmaps, so they are deleted right after it and only the icon
    // is left to the caller. The tests pass that icon on to a button, which then owns it.
    ICONINFO ii = {TRUE, 0, 0, hMask, hColour};
    HICON hIcon = ::CreateIconIndirect(&ii);
    ::DeleteObject(hColour);
    ::DeleteObject(hMask);
    return hIcon;
}

// Draws the button into a canvas of its size with the given item state.
void DrawInto(CSkinButton& button, TestCanvas& canvas, UINT nState)
{
    // Calling DrawItem directly with a handmade structure lets a test choose the item state freely
    // and read the result from a memory DC, without focusing or pressing the real window.
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(button.GetDlgCtrlID());
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = nState;
    dis.hwndItem = button.m_hWnd;
    dis.hDC = canvas.dc.GetSafeHdc();
    dis.rcItem = {0, 0, canvas.width, canvas.height};
    // The window's own font, as the button gives it with WM_DRAWITEM.
    HGDIOBJ hOld = ::SelectObject(dis.hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    button.DrawItem(&dis);
    ::SelectObject(dis.hDC, hOld);
}

// Searches every row, but only columns x0 up to and not including x1. The match is exact, so
// blended edge pixels of smoothed text do not count; one pixel in the full text colour is enough.
bool HasPixel(TestCanvas& canvas, COLORREF cr, int x0, int x1)
{
    for (int y = 0; y < canvas.height; ++y)
        for (int x = x0; x < x1; ++x)
            if (canvas.Pixel(x, y) == cr)
                return true;
    return false;
}

// Reaches the members that have no setter.
class CTestSkinButton : public CSkinButton {
public:
    void SetFlat(BOOL bFlat) { m_bFlat = bFlat; }
    // The braces fill the members in the order handle, width, height, mask, so the mask comes last
    // here although it is the second parameter.
    void SetHotBitmap(HBITMAP hBitmap, HBITMAP hMask, int cx, int cy) { m_hotBitmap = {hBitmap, cx, cy, hMask}; }
};

} // namespace

// Button types are numbers in the low bits of the style, not flags, so they must be compared
// whole. BS_OWNERDRAW (11) and BS_GROUPBOX (7) contain the bit of BS_CHECKBOX (2) without being
// check boxes, while BS_3STATE (5) lacks it and still has to become a toggle.
TEST(SkinButton, OnlyCheckBoxTypesBecomeToggles)
{
    CParent parent;
    struct Row {
        // "kept" is the type the button reports after the takeover. A default push button reports
        // BS_PUSHBUTTON, and its being the default is held apart from the type, in isDefault.
        const char* label; DWORD type; BOOL toggle; int kept; BOOL isDefault;
    } rows[] = {
        {"push button", BS_PUSHBUTTON, FALSE, BS_PUSHBUTTON, FALSE},
        {"default push button", BS_DEFPUSHBUTTON, FALSE, BS_PUSHBUTTON, TRUE},
        {"owner-drawn (the bit of 2 is set)", BS_OWNERDRAW, FALSE, BS_OWNERDRAW, FALSE},
        {"group box (the bit of 2 is set)", BS_GROUPBOX, FALSE, BS_GROUPBOX, FALSE},
        {"radio button", BS_RADIOBUTTON, FALSE, BS_RADIOBUTTON, FALSE},
        {"check box", BS_CHECKBOX, TRUE, BS_CHECKBOX, FALSE},
        {"automatic check box", BS_AUTOCHECKBOX, TRUE, BS_AUTOCHECKBOX, FALSE},
        {"three-state", BS_3STATE, TRUE, BS_3STATE, FALSE},
        {"automatic three-state", BS_AUTO3STATE, TRUE, BS_AUTO3STATE, FALSE},
    };
    // Incremented before each use, so the rows get 101, 102 and so on, and each row's click count
    // starts from zero.
    UINT nId = 100;
    for (const Row& r : rows) {
        CSkinButton button;
        ASSERT_TRUE(button.Create("BUTTON", "", WS_CHILD | WS_VISIBLE | r.type, CRect(0, 0, 40, 30), &parent, ++nId))
            << r.label;
        // The window's real type is owner-drawn in every row, so the original type can only be
        // learned from the button object.
        EXPECT_EQ(static_cast<DWORD>(BS_OWNERDRAW), button.GetStyle() & BS_TYPEMASK) << r.label;
        EXPECT_EQ(r.toggle, button.IsToggle()) << r.label;
        EXPECT_EQ(r.kept, button.GetButtonType()) << r.label;
        EXPECT_EQ(r.isDefault, button.IsDefaultButton()) << r.label;
        // Clicks flip a toggle's check, and never a push button's.
        button.SendMessage(BM_CLICK);
        // Toggles have two states even when made from a three-state type: the first click gives 1
        // and the second returns to 0, without passing through BST_INDETERMINATE (2).
        EXPECT_EQ(r.toggle ? 1 : 0, button.SendMessage(BM_GETCHECK)) << r.label;
        button.SendMessage(BM_CLICK);
        EXPECT_EQ(0, button.SendMessage(BM_GETCHECK)) << r.label;
        EXPECT_EQ(2, parent.m_clicks[nId]) << r.label << ": the parent sees every click";
    }

    // Taken over after creation too.
    HWND hBox = ::CreateWindowExA(0, "BUTTON", "", WS_CHILD | BS_AUTOCHECKBOX, 0, 40, 40, 30, parent.m_hWnd,
                                  reinterpret_cast<HMENU>(200), nullptr, nullptr);
    CSkinButton box;
    // Here the window exists before the C++ object is attached, so the type has to be taken from
    // the style it already has, not from creation parameters.
    ASSERT_TRUE(box.SubclassWindow(hBox));
    EXPECT_TRUE(box.IsToggle());
    EXPECT_EQ(static_cast<DWORD>(BS_OWNERDRAW), box.GetStyle() & BS_TYPEMASK);
}

TEST(SkinButton, CheckAndStyleMessages)
{
    CParent parent;
    CSkinButton toggle;
    ASSERT_TRUE(toggle.Create("BUTTON", "", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 0, 40, 30), &parent, 1));
    // Only 1 and 2 count as checked, and 2 reads back as 1. The order matters: 5 follows a checked
    // state and 7 follows BST_CHECKED, so their 0 shows that other values clear the check and are
    // not merely ignored.
    struct Row { WPARAM set; LRESULT got; } rows[] = {{1, 1}, {0, 0}, {2, 1}, {5, 0}, {BST_CHECKED, 1}, {7, 0}};
    for (const Row& r : rows) {
        EXPECT_EQ(0, toggle.SendMessage(BM_SETCHECK, r.set)) << r.set;
        EXPECT_EQ(r.got, toggle.SendMessage(BM_GETCHECK)) << r.set;
    }

    CSkinButton push;
    ASSERT_TRUE(push.Create("BUTTON", "", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(50, 0, 90, 30), &parent, 2));
    push.SendMessage(BM_SETCHECK, 1);
    EXPECT_EQ(0, push.SendMessage(BM_GETCHECK)) << "a push button has no checked state";
    // The dialog manager asks for this code to learn which buttons may become the default one. An
    // owner-drawn button has to answer it itself, as its style no longer says that it is a push
    // button.
    EXPECT_NE(0u, push.SendMessage(WM_GETDLGCODE) & DLGC_UNDEFPUSHBUTTON);
    // Dialogs send BM_SETSTYLE when the default button changes. Taken literally it would replace
    // the owner-drawn type and end the skinned drawing, so the button may only note the default
    // state.
    push.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_TRUE(push.IsDefaultButton());
    EXPECT_EQ(static_cast<DWORD>(BS_OWNERDRAW), push.GetStyle() & BS_TYPEMASK) << "owner-drawn whatever is asked";
    const LRESULT code = push.SendMessage(WM_GETDLGCODE);
    EXPECT_NE(0, code & DLGC_DEFPUSHBUTTON);
    // The two codes exclude each other: once the button is the default, it must stop reporting
    // itself as one that is not.
    EXPECT_EQ(0, code & DLGC_UNDEFPUSHBUTTON);
    push.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_FALSE(push.IsDefaultButton());
    EXPECT_EQ(static_cast<DWORD>(BS_OWNERDRAW), push.GetStyle() & BS_TYPEMASK);
}

TEST(SkinButton, SetterAnswers)
{
    CParent parent;
    CSkinButton button;
    ASSERT_TRUE(button.Create("BUTTON", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 30), &parent, 1));
    // Valid colour indices run from 0 to 5, so 6 and -1 are the nearest values outside on either
    // side.
    EXPECT_EQ(SKINBTN_BAD_INDEX, button.SetStateColour(6, kRed));
    EXPECT_EQ(SKINBTN_BAD_INDEX, button.SetStateColour(-1, kRed));
    EXPECT_EQ(SKINBTN_OK, button.SetStateColour(5, kRed));
    EXPECT_EQ(kRed, button.GetStateColour(5));
    EXPECT_EQ(SKINBTN_BAD_INDEX, button.ShiftStateColour(-1, 10));
    EXPECT_EQ(SKINBTN_BAD_INDEX, button.ShiftStateColour(6, 10));
    // The largest accepted shift is 255 either way, the whole range of a channel. With a valid
    // index, the answer names the offset as the reason.
    EXPECT_EQ(SKINBTN_BAD_OFFSET, button.ShiftStateColour(0, 256));
    EXPECT_EQ(SKINBTN_BAD_OFFSET, button.ShiftStateColour(0, -256));
    // The face picker's colours: white, then the hot one shifted by -255.
    button.SetStateColour(SKINBTN_HOT_BACK, RGB(255, 255, 255));
    EXPECT_EQ(SKINBTN_OK, button.ShiftStateColour(SKINBTN_HOT_BACK, -255));
    EXPECT_EQ(RGB(0, 0, 0), button.GetStateColour(SKINBTN_HOT_BACK));
    EXPECT_EQ(SKINBTN_BAD_STYLE, button.SetPressStyle(2));
    EXPECT_EQ(SKINBTN_OK, button.SetPressStyle(1));
    // The value is not null but is no icon handle either, so it must be checked as an icon and
    // refused. The hot icon stays null afterwards.
    EXPECT_EQ(SKINBTN_BAD_ICON, button.SetStateIcons(reinterpret_cast<HICON>(0x1234), nullptr));
    EXPECT_EQ(nullptr, button.GetHotIcon());
    // The button owns what it is given: a normal icon it cannot keep is destroyed.
    HICON hRefused = MakeSolidIcon(kBlue);
    // The hot icon is the bad one here, but the call fails as a whole, and the valid normal icon
    // passed with it is not kept either.
    EXPECT_EQ(SKINBTN_BAD_ICON, button.SetStateIcons(reinterpret_cast<HICON>(0x1234), hRefused));
    ICONINFO ii = {};
    // GetIconInfo fails on a destroyed handle, which makes it the proof that the icon is gone. The
    // caller must not use or destroy an icon after passing it in, even when the answer is an
    // error.
    EXPECT_FALSE(::GetIconInfo(hRefused, &ii)) << "the refused normal icon was left alive";
    // A resource that does not load is no success.
    EXPECT_EQ(SKINBTN_BAD_ICON, button.LoadStateIcons(9999, 0));
    // Either ID alone can make the call fail. An ID of 0 means no icon and is not looked up, so
    // two zeros succeed.
    EXPECT_EQ(SKINBTN_BAD_ICON, button.LoadStateIcons(0, 9999));
    EXPECT_EQ(SKINBTN_OK, button.LoadStateIcons(0, 0));
    EXPECT_EQ(SKINBTN_OK, button.SetStateIcons(MakeSolidIcon(kRed), nullptr));
    EXPECT_NE(nullptr, button.GetHotIcon());

    // A system colour change brings the defaults back.
    button.SetStateColour(SKINBTN_NORMAL_BACK, kRed);
    // Colours set earlier are lost with this message: the red background set just above is
    // replaced by the system's face colour. Code that wants its own colours must set them again
    // afterwards.
    button.SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), button.GetStateColour(SKINBTN_NORMAL_BACK));
    EXPECT_EQ(::GetSysColor(COLOR_BTNTEXT), button.GetStateColour(SKINBTN_NORMAL_TEXT));
}

TEST(SkinButton, FlatPixelsPerState)
{
    CParent parent;
    // 40 by 30 pixels, the same size as the canvases below, so window and canvas coordinates
    // agree.
    const CRect where(20, 20, 60, 50);
    CSkinButton button;
    ASSERT_TRUE(button.Create("BUTTON", "", WS_CHILD | WS_VISIBLE, where, &parent, 1));
    button.SetStateColour(SKINBTN_HOT_BACK, kHotBack);
    button.SetStateColour(SKINBTN_NORMAL_BACK, kNormalBack);
    button.SetStateColour(SKINBTN_FOCUS_BACK, kFocusBack);
    ASSERT_EQ(SKINBTN_OK, button.SetStateIcons(MakeSolidIcon(kRed), MakeSolidIcon(kBlue)));

    // A 16-pixel icon without a caption stands centred: (12, 7) to (28, 23);
    // pressed it moves by (1, 1).
    struct Row {
        // (40 - 16) / 2 = 12 and (30 - 16) / 2 = 7 give the icon's first pixel, and (28, 23) is
        // the first one past its far corner. Pressed, the icon covers (13, 8) to (29, 24), so both
        // probes swap: the first shows background and the second shows red.
        const char* label; UINT state; bool hover; COLORREF back; COLORREF at12x7; COLORREF at28x23;
    } rows[] = {
        {"normal", 0, false, kNormalBack, kBlue, kNormalBack},
        {"hovering", 0, true, kHotBack, kRed, kHotBack},
        {"pressed", ODS_SELECTED, false, kHotBack, kHotBack, kRed},
        {"focused: no focus rectangle", ODS_FOCUS, false, kFocusBack, kBlue, kFocusBack},
    };
    for (const Row& r : rows) {
        if (r.hover) {
            // The real pointer over the button, then its move message.
            CPoint pt(where.CenterPoint());
            // The rectangle is relative to the parent, so its centre (40, 35) is converted through
            // the parent. The same point is (20, 15) inside the button, as the move message gives
            // it.
            parent.ClientToScreen(&pt);
            ::SetCursorPos(pt.x, pt.y);
            button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, 15));
            ASSERT_TRUE(button.IsHovering()) << r.label;
        }
        // The canvas starts in a colour that no state uses, so a pixel the button failed to paint
        // cannot pass as background.
        TestCanvas canvas(40, 30, RGB(1, 2, 3));
        DrawInto(button, canvas, r.state);
        // A flat button draws no border: the corners and the focus
        // rectangle's place keep the background.
        const int probes[][2] = {{0, 0}, {39, 29}, {3, 3}, {4, 15}, {36, 26}};
        for (const auto& p : probes)
            EXPECT_EQ(r.back, canvas.Pixel(p[0], p[1])) << r.label << " at " << p[0] << "," << p[1];
        EXPECT_EQ(r.at12x7, canvas.Pixel(12, 7)) << r.label;
        EXPECT_EQ(r.at28x23, canvas.Pixel(28, 23)) << r.label;
        if (r.hover) {
            // Ends the hover by hand, since the rows after this one are drawn with the same button
            // and expect it not to be hovering.
            button.SendMessage(WM_MOUSELEAVE);
            EXPECT_FALSE(button.IsHovering());
        }
    }

    TestCanvas disabled(40, 30, RGB(1, 2, 3));
    DrawInto(button, disabled, ODS_DISABLED);
    EXPECT_EQ(kNormalBack, disabled.Pixel(2, 2));
    // (20, 15) lies inside the centred icon. Only inequality is checked, because the exact shade
    // of the disabled look is not fixed here.
    EXPECT_NE(kBlue, disabled.Pixel(20, 15)) << "drawn disabled-looking";
    EXPECT_NE(kRed, disabled.Pixel(20, 15));

    // A grey copy of the hot icon as the normal one.
    ASSERT_EQ(SKINBTN_OK, button.SetStateIcons(MakeSolidIcon(kRed), reinterpret_cast<HICON>(SKINBTN_GREY_ICON)));
    ASSERT_NE(nullptr, button.GetNormalIcon());
    TestCanvas grey(40, 30, RGB(1, 2, 3));
    DrawInto(button, grey, 0);
    // Pure red has the grey level 255 * 0.299 = 76.245, cut to 76, the same value as in the grey
    // level table.
    EXPECT_EQ(RGB(76, 76, 76), grey.Pixel(20, 15));
}

TEST(SkinButton, ToggleAndCaptionPixels)
{
    CParent parent;
    CSkinButton toggle;
    ASSERT_TRUE(toggle.Create("BUTTON", "", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 0, 40, 30), &parent, 1));
    toggle.SetStateColour(SKINBTN_HOT_BACK, kHotBack);
    toggle.SetStateColour(SKINBTN_NORMAL_BACK, kNormalBack);
    toggle.SetStateIcons(MakeSolidIcon(kRed), MakeSolidIcon(kBlue));
    toggle.SendMessage(BM_SETCHECK, 1);
    TestCanvas checked(40, 30, RGB(1, 2, 3));
    // The item state is 0, so the pressed look can only come from the check itself.
    DrawInto(toggle, checked, 0);
    EXPECT_EQ(kHotBack, checked.Pixel(2, 2)) << "a checked toggle looks pressed";
    // Unmoved, the icon still covers (12, 7). A button being pressed shifts it to (13, 8) and
    // would show background at this point.
    EXPECT_EQ(kRed, checked.Pixel(12, 7)) << "with the hot icon, not moved";

    CSkinButton captioned;
    ASSERT_TRUE(captioned.Create("BUTTON", "发送", WS_CHILD | WS_VISIBLE, CRect(0, 40, 80, 70), &parent, 2));
    captioned.SetStateColour(SKINBTN_NORMAL_BACK, kNormalBack);
    captioned.SetStateColour(SKINBTN_NORMAL_TEXT, kNormalText);
    captioned.SetStateColour(SKINBTN_HOT_TEXT, kHotText);
    // With no normal icon the hot one serves the normal state as well, which is why red is
    // expected below with state 0.
    captioned.SetStateIcons(MakeSolidIcon(kRed), nullptr);
    TestCanvas canvas(80, 30, RGB(1, 2, 3));
    DrawInto(captioned, canvas, 0);
    EXPECT_EQ(kRed, canvas.Pixel(3, 7)) << "the icon stands 3 pixels from the left";
    EXPECT_EQ(kNormalBack, canvas.Pixel(2, 7));
    // The icon takes columns 3 to 18 (3 + 16 = 19), so the caption may colour pixels only from
    // column 19 on.
    EXPECT_TRUE(HasPixel(canvas, kNormalText, 19, 80)) << "the caption right of the icon";
    EXPECT_FALSE(HasPixel(canvas, kNormalText, 0, 19));
    TestCanvas pressed(80, 30, RGB(1, 2, 3));
    DrawInto(captioned, pressed, ODS_SELECTED);
    EXPECT_TRUE(HasPixel(pressed, kHotText, 0, 80)) << "pressed text takes the hot colour";
    EXPECT_FALSE(HasPixel(pressed, kNormalText, 0, 80));
}

TEST(SkinButton, RaisedLookAndBitmaps)
{
    CParent parent;
    CTestSkinButton button;
    ASSERT_TRUE(button.Create("BUTTON", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 30), &parent, 1));
    button.SetFlat(FALSE);
    button.SetStateColour(SKINBTN_NORMAL_BACK, kNormalBack);
    TestCanvas raised(40, 30, RGB(1, 2, 3));
    DrawInto(button, raised, 0);
    // The raised edge is two pixels wide: the outer ring is probed at (0, 0) and (39, 29), the
    // inner one at (1, 1) and (38, 28), each with its own light and dark colour.
    EXPECT_EQ(::GetSysColor(COLOR_BTNHIGHLIGHT), raised.Pixel(0, 0));
    EXPECT_EQ(::GetSysColor(COLOR_3DLIGHT), raised.Pixel(1, 1));
    EXPECT_EQ(::GetSysColor(COLOR_3DDKSHADOW), raised.Pixel(39, 29));
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), raised.Pixel(38, 28));
    EXPECT_EQ(kNormalBack, raised.Pixel(20, 15));

    TestCanvas pressed(40, 30, RGB(1, 2, 3));
    DrawInto(button, pressed, ODS_SELECTED);
    // Pressed, both outer corners have the same shadow colour, so the edge is an even frame and no
    // longer lit from one side.
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), pressed.Pixel(0, 0));
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), pressed.Pixel(39, 29));

    TestCanvas focused(40, 30, RGB(1, 2, 3));
    DrawInto(button, focused, ODS_FOCUS);
    EXPECT_EQ(RGB(0, 0, 0), focused.Pixel(0, 0)) << "a black frame";
    // Compared with the unfocused drawing instead of a fixed colour, so the test does not depend
    // on how the focus rectangle's dots are coloured.
    EXPECT_NE(raised.Pixel(4, 10), focused.Pixel(4, 10)) << "a focus rectangle 3 pixels inside";

    // A bitmap through its mask: the left half is transparent.
    button.SetFlat(TRUE);
    TestCanvas image(10, 10, RGB(0, 200, 0));
    TestCanvas mask(10, 10, RGB(0, 0, 0));
    mask.dc.FillSolidRect(0, 0, 5, 10, RGB(255, 255, 255));
    // Created without bits, so its contents are undefined until the copy below. Copying colour to
    // monochrome turns pixels of the source DC's background colour, white, into 1 and others into
    // 0, and a 1 marks a transparent pixel.
    HBITMAP hMask = ::CreateBitmap(10, 10, 1, 1, nullptr);
    HDC hMaskDC = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hMaskDC, hMask);
    ::BitBlt(hMaskDC, 0, 0, 10, 10, mask.dc.GetSafeHdc(), 0, 0, SRCCOPY);
    ::SelectObject(hMaskDC, hOld);
    ::DeleteDC(hMaskDC);
    // The image is black where the mask lets the background through.
    image.dc.FillSolidRect(0, 0, 5, 10, RGB(0, 0, 0));
    button.SetHotBitmap(image.DetachBitmap(), hMask, 10, 10);
    TestCanvas drawn(40, 30, RGB(1, 2, 3));
    // (40 - 10) / 2 = 15 and (30 - 10) / 2 = 10. Columns 15 to 19 are transparent and 20 to 24
    // opaque, so the probes at 16 and 23 fall in different halves. State 0 shows the hot bitmap,
    // since no normal one is set.
    DrawInto(button, drawn, 0);
    // Centred: (15, 10) to (25, 20).
    EXPECT_EQ(kNormalBack, drawn.Pixel(16, 15));
    EXPECT_EQ(RGB(0, 200, 0), drawn.Pixel(23, 15));
}

TEST(SkinButton, DoubleClickIsTwoPresses)
{
    CParent parent;
    CSkinButton push;
    ASSERT_TRUE(push.Create("BUTTON", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 30), &parent, 7));
    CSkinButton toggle;
    ASSERT_TRUE(toggle.Create("BUTTON", "", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(50, 0, 90, 30), &parent, 8));
    for (CSkinButton* p : {&push, &toggle}) {
        const LPARAM at = MAKELPARAM(10, 10);
        // Posted, not sent: SendMessage goes straight to the window procedure and would bypass the
        // PreTranslateMessage chain that the loop below runs.
        p->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        p->PostMessage(WM_LBUTTONUP, 0, at);
        p->PostMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        p->PostMessage(WM_LBUTTONUP, 0, at);
    }
    // The thread's loop: every message through the PreTranslateMessage chain.
    MSG msg;
    // PeekMessage does not wait, so the loop ends once the queue is empty, after both buttons'
    // messages.
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    // The first down and up make one click, the double-click message and its up the second. The
    // parent must see two plain clicks and no BN_DOUBLECLICKED, so quick clicking loses no press.
    EXPECT_EQ(2, parent.m_clicks[7]);
    EXPECT_EQ(0, parent.m_doubleClicks[7]);
    EXPECT_EQ(2, parent.m_clicks[8]);
    EXPECT_EQ(0, toggle.SendMessage(BM_GETCHECK)) << "two flips";
}

TEST(SkinButton, HoverTip)
{
    CParent parent;
    CSkinButton button;
    ASSERT_TRUE(button.Create("BUTTON", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 30), &parent, 1));
    button.SetHoverTip(nullptr);
    EXPECT_EQ(nullptr, button.GetToolTip().GetSafeHwnd()) << "a null text does nothing";
    button.SetHoverTip("微笑");
    ASSERT_NE(nullptr, button.GetToolTip().GetSafeHwnd());
    EXPECT_EQ(1, button.GetToolTip().GetToolCount());
    button.SetHoverTip("大笑");
    // The second text replaces the first on the same tool. Adding another tool would leave two
    // tips competing for one button.
    EXPECT_EQ(1, button.GetToolTip().GetToolCount());
    char text[64] = {};
    TTTOOLINFOA ti = {};
    // The structure's size without its last member, which older versions of the common controls
    // accept as well; they reject a larger cbSize.
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    ti.hwnd = button.m_hWnd;
    // A tool is found by its window and ID together, so both must match what the button
    // registered. The text is then copied into the buffer, whose size goes in wParam.
    ti.uId = 1;
    ti.lpszText = text;
    button.GetToolTip().SendMessage(TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&ti));
    EXPECT_STREQ("大笑", text);
    // Setting a maximum width also lets a tooltip break its text into several lines; without one
    // it stays on a single line.
    EXPECT_EQ(400, button.GetToolTip().SendMessage(TTM_GETMAXTIPWIDTH));

    // Without a tip, the first message through PreTranslateMessage makes one.
    CSkinButton other;
    ASSERT_TRUE(other.Create("BUTTON", "", WS_CHILD | WS_VISIBLE, CRect(50, 0, 90, 30), &parent, 2));
    MSG msg = {other.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5)};
    other.PreTranslateMessage(&msg);
    ASSERT_NE(nullptr, other.GetToolTip().GetSafeHwnd());
    EXPECT_EQ(400, other.GetToolTip().SendMessage(TTM_GETMAXTIPWIDTH));
    // Making the tooltip window and giving it a text are separate steps, so the window exists here
    // with no tool in it.
    EXPECT_EQ(0, other.GetToolTip().GetToolCount());
}

TEST(SkinButton, HoverFollowsThePointer)
{
    CParent parent;
    CSkinButton button;
    ASSERT_TRUE(button.Create("BUTTON", "", WS_CHILD | WS_VISIBLE, CRect(20, 20, 60, 50), &parent, 1));
    ::SetForegroundWindow(parent.m_hWnd);
    // Uses real pointer input, unlike the pixel test that sends the messages itself. Entering and
    // leaving are reported through the message queue, so each expectation pumps until the state
    // changes.
    MouseAtClient(button.m_hWnd, 10, 10, MOUSEEVENTF_MOVE);
    EXPECT_TRUE(PumpUntil([&] { return button.IsHovering() != FALSE; }));
    // (200, 150) is inside the 300 by 200 parent but outside the button's (20, 20) to (60, 50).
    MouseAtClient(parent.m_hWnd, 200, 150, MOUSEEVENTF_MOVE);
    EXPECT_TRUE(PumpUntil([&] { return button.IsHovering() == FALSE; })) << "left: the hover ends";
}

TEST(SkinButton, DisablingMovesOnlyItsOwnFocus)
{
    CParent parent;
    ::SetForegroundWindow(parent.m_hWnd);
    CWnd edit;
    ASSERT_TRUE(edit.Create("EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, CRect(0, 0, 80, 20), &parent, 1));
    CSkinButton button;
    ASSERT_TRUE(button.Create("BUTTON", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 30, 40, 60), &parent, 2));

    edit.SetFocus();
    ASSERT_EQ(edit.m_hWnd, ::GetFocus());
    button.EnableWindow(FALSE);
    EXPECT_EQ(edit.m_hWnd, ::GetFocus()) << "focus elsewhere stays where it is";

    // A disabled window cannot take the focus, so the button has to be enabled again before
    // SetFocus.
    button.EnableWindow(TRUE);
    button.SetFocus();
    ASSERT_EQ(button.m_hWnd, ::GetFocus());
    button.EnableWindow(FALSE);
    // The edit and the button are the only tab items, so the one after the button wraps round to
    // the edit.
    EXPECT_EQ(edit.m_hWnd, ::GetFocus()) << "the button's focus goes to the next tab item";
}
