// The membership pop-up: a layered pop-up with its key colour and alpha,
// the frame each position code draws, its buttons' places and commands;
// SetLayeredAttributes without the entry it looks up.
#include "LayeredAttributes.h"
#include "MemberPromoDlg.h"
#include "TextInk.h"
#include "dialogs/MemberPromoDlg_rc.h"

#include <gtest/gtest.h>

namespace {

// The stand-in frames' colours (res/art/families/result.py) by frame index.
const COLORREF kFrames[6] = {RGB(60, 90, 150), RGB(150, 60, 90), RGB(90, 150, 60),
                             RGB(130, 70, 160), RGB(160, 110, 40), RGB(40, 130, 140)};

class RecordingOwner : public IMemberPromoOwner {
public:
    int nBuyPages = 0;
    void OpenBuyMemberPage() override { ++nBuyPages; }
};

struct LayeredState {
    COLORREF crKey = 0;
    BYTE bAlpha = 0;
    DWORD dwFlags = 0;
};

LayeredState ReadLayered(HWND hWnd)
{
    LayeredState s;
    EXPECT_TRUE(GetLayeredWindowAttributes(hWnd, &s.crKey, &s.bAlpha, &s.dwFlags));
    return s;
}

class MemberPromo : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCursorPos(1020, 760);
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE,
                                    CRect(10, 10, 60, 60), nullptr, 0));
        ASSERT_TRUE(promo.CreateMemberPromo(&parent, &owner));
    }
    void TearDown() override
    {
        promo.DestroyWindow();
        parent.DestroyWindow();
    }

    CWnd parent;
    CMemberPromoDlg promo;
    RecordingOwner owner;
};

} // namespace

TEST_F(MemberPromo, LayeredPopupWithItsKeyAndAlpha)
{
    EXPECT_FALSE(promo.IsWindowVisible()) << "created hidden";
    EXPECT_FALSE(promo.GetStyle() & WS_CHILD);
    EXPECT_TRUE(GetWindowLongA(promo.GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_LAYERED);
    const LayeredState s = ReadLayered(promo.GetSafeHwnd());
    EXPECT_EQ(s.crKey, COLORREF(0x4A6A49));
    EXPECT_EQ(s.bAlpha, 240);
    EXPECT_EQ(s.dwFlags, DWORD(LWA_COLORKEY | LWA_ALPHA));
    // A second creation keeps the window.
    const HWND hWnd = promo.GetSafeHwnd();
    EXPECT_TRUE(promo.CreateMemberPromo(&parent, &owner));
    EXPECT_EQ(promo.GetSafeHwnd(), hWnd);
}

TEST(LayeredAttributes, WithoutTheEntryNothingHappens)
{
    HWND hWnd = CreateWindowExA(WS_EX_LAYERED, "STATIC", "", WS_POPUP, 0, 0, 20, 20, nullptr,
                                nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    ASSERT_TRUE(SetLayeredAttributes(hWnd, RGB(1, 2, 3), 100, LWA_COLORKEY | LWA_ALPHA));
    EXPECT_FALSE(SetLayeredAttributesFrom("kernel32.dll", hWnd, RGB(9, 9, 9), 200, LWA_ALPHA))
        << "a module without SetLayeredWindowAttributes";
    EXPECT_FALSE(SetLayeredAttributesFrom("no_such_module.dll", hWnd, RGB(9, 9, 9), 200, LWA_ALPHA));
    const LayeredState s = ReadLayered(hWnd);
    EXPECT_EQ(s.crKey, RGB(1, 2, 3));
    EXPECT_EQ(s.bAlpha, 100);
    EXPECT_EQ(s.dwFlags, DWORD(LWA_COLORKEY | LWA_ALPHA));
    DestroyWindow(hWnd);
}

TEST_F(MemberPromo, EachCodeDrawsItsFrame)
{
    struct Case {
        int nCode;
        int nFrame;
        CSize size;
    } cases[] = {{1, 1, {225, 135}}, {2, 2, {225, 135}}, {3, 3, {225, 135}}, {4, 4, {225, 135}},
                 {5, 5, {200, 110}}, {6, 5, {200, 110}}, {7, 0, {225, 135}}, {0, 0, {225, 135}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nCode);
        EXPECT_EQ(CMemberPromoDlg::FrameIndexForCode(k.nCode), k.nFrame);
        promo.SetPositionCode(k.nCode);
        const CRect rc(CPoint(300, 200), k.size);
        promo.MoveWindow(&rc);
        promo.ShowWindow(SW_SHOWNOACTIVATE);
        const ScreenShot shot(rc);
        // Left of the buttons and the text, inside the bubble.
        EXPECT_EQ(shot.At(20, k.size.cy / 2 + 10), kFrames[k.nFrame]);
    }
}

TEST_F(MemberPromo, TextsInWhiteWithChineseGlyphs)
{
    // The text in "宋体" 14 px as GB2312: Chinese glyphs, where the ANSI
    // character set would draw boxes under Wine.
    CFont font;
    font.CreateFont(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, OUT_STRING_PRECIS,
                    CLIP_STROKE_PRECIS, DRAFT_QUALITY, FIXED_PITCH, "宋体");
    const COLORREF white = RGB(255, 255, 255);
    struct Case {
        int nCode;
        int x, y;
        const char* pszText;
    } cases[] = {{0, 20, 15, "会员特权："}, {0, 50, 35, "1.一定概率积分翻倍"},
                 {3, 50, 55, "2.一定概率输分减免"}, {5, 50, 40, "Saphel会员，双倍积分"},
                 {6, 50, 40, "Saphel会员，免扣积分"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.pszText);
        const int nFrame = CMemberPromoDlg::FrameIndexForCode(k.nCode);
        const CRect rc(CPoint(300, 200), nFrame == 5 ? CSize(200, 110) : CSize(225, 135));
        promo.SetPositionCode(k.nCode);
        promo.MoveWindow(&rc);
        promo.ShowWindow(SW_SHOWNOACTIVATE);
        const ScreenShot shot(CRect(rc.left, rc.top, rc.left + 180, rc.top + 75));
        const InkCheck ink = CompareTextInk(shot, font, kFrames[nFrame], k.x, k.y, k.pszText, white);
        EXPECT_EQ(ink.nMismatches, 0);
        EXPECT_GT(ink.nTextColour, 20);
    }
}

TEST_F(MemberPromo, ButtonsPlacedByTheSizeAndTheirCommands)
{
    promo.MoveWindow(CRect(CPoint(100, 100), CSize(225, 135)));
    auto clientRect = [&](int nId) {
        CRect r;
        promo.GetDlgItem(nId)->GetWindowRect(&r);
        promo.ScreenToClient(&r);
        return r;
    };
    EXPECT_EQ(clientRect(IDC_PROMO_BUY), CRect(CPoint(73, 91), CSize(78, 30)));
    EXPECT_EQ(clientRect(IDC_PROMO_CLOSE), CRect(CPoint(197, 10), CSize(19, 16)));

    promo.ShowWindow(SW_SHOWNOACTIVATE);
    promo.GetDlgItem(IDC_PROMO_BUY)->SendMessage(BM_CLICK);
    EXPECT_EQ(owner.nBuyPages, 1);
    EXPECT_TRUE(promo.IsWindowVisible());
    promo.GetDlgItem(IDC_PROMO_CLOSE)->SendMessage(BM_CLICK);
    EXPECT_FALSE(promo.IsWindowVisible());
}
