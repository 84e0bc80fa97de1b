// The result dialog on the display with the stand-in skin and art: its
// shape and place over a pane, what a screenshot shows (background, banner,
// doubling icons, icons, each row's text ink against the same texts drawn
// here in the same font), the countdown closing once, the drag strip and the
// membership tip over a sword or a shield.
#include "GameRecords.h"
#include "ResultDlg.h"
#include "TableFixture.h"
#include "TextInk.h"
#include "dialogs/ResultDlg_rc.h"
#include "kvSkin.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// The stand-in art's colours (res/art/families/result.py).
const COLORREF kSmallBack = RGB(240, 228, 196);
const COLORREF kBigBack = RGB(214, 236, 244);
// Indexed by the layout's nBanner, 0 to 2.
const COLORREF kBanner[3] = {RGB(40, 120, 200), RGB(200, 120, 40), RGB(120, 40, 200)};
const COLORREF kJiabei = RGB(230, 200, 30);
// Index 0 is the icon expected for multiplier 1, index 1 the one for multiplier 3.
const COLORREF kBomb[2] = {RGB(30, 170, 90), RGB(170, 30, 90)};
const COLORREF kMember = RGB(250, 150, 0);
const COLORREF kSword = RGB(0, 150, 250);
const COLORREF kShield = RGB(110, 110, 130);
const COLORREF kPaneColor = RGB(0, 80, 0);

const char* const kNames[4] = {"东风", "南风甲", "西风", "北风乙乙"};

// Keeps the trailing backslash, because the callers append "skins\\..." directly.
CString ProgramFolder()
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    while (n > 0 && path[n - 1] != '\\')
        --n;
    path[n] = '\0';
    return CString(path);
}

// Runs a message loop until done() holds and returns false once the timeout has passed. Real
// WM_TIMER messages arrive through the queue, so a test that only slept would never see the
// countdown or the tip timer run.
bool PumpUntil(const std::function<bool()>& done, DWORD dwTimeout = 5000)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        // Unsigned subtraction keeps the elapsed time right even when the tick counter wraps to 0
        // during the wait.
        if (GetTickCount() - start > dwTimeout)
            return false;
        MSG msg;
        // Empties the queue before done() is asked again, so the condition can already have held
        // for a few messages when it is noticed.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // With no handles to wait for, this sleeps until a message comes or 10 ms pass, which
        // keeps the loop from spinning and still rechecks done() regularly.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

// Counts the dialog's calls to its owner. The tests compare the counts exactly, so a second close
// of the same showing would be noticed.
class RecordingOwner : public IResultDlgOwner {
public:
    int nPrepared = 0;
    int nBuyPages = 0;
    void PrepareNextGame() override { ++nPrepared; }
    void OpenBuyMemberPage() override { ++nBuyPages; }
};

// The record as the server sends it: score differences (words 72..75),
// deposit differences (80..83), member changes (259..262), bonus units
// (263..266), multiplier 267, fee rule 276.
GameResultRecord Record(int32_t dwFlags, int nMultiplier, int nFeeRule = 0)
{
    // Fields not set below stay 0, so a test varies just the flags, the multiplier and the fee
    // rule.
    GameResultRecord r;
    std::memset(&r, 0, sizeof r);
    r.dwFinishFlags = dwFlags;
    const int32_t score[4] = {120, -60, 45, -105};
    const int32_t deposit[4] = {3000, -1500, 1200, -2700};
    // One of each kind: 20 gives chair 0 a sword, -15 gives chair 2 a shield, and 0 leaves chairs
    // 1 and 3 without a mark.
    const int32_t member[4] = {20, 0, -15, 0};
    const int32_t bonus[4] = {4, -2, 1, -3};
    for (int c = 0; c < 4; ++c) {
        r.nScoreDiff[c] = score[c];
        r.nDepositDiff[c] = deposit[c];
        r.nMemberChange[c] = member[c];
        r.nBonusUnits[c] = bonus[c];
    }
    r.nSettleMultiplier = nMultiplier;
    r.nFeeRule = nFeeRule;
    return r;
}

// Opens a fresh pane and a hidden result dialog for each test, while the skin is loaded once for
// the whole suite. A test that unloads the skin has to load it again before it ends.
class ResultDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(1, KvSkinLoad(ProgramFolder() + "skins\\skin1\\skin.ini", 1))
            << "the stand-in skin is drawn beside the program";
    }
    static void TearDownTestSuite() { KvSkinUnload(); }

    void SetUp() override
    {
        // The pointer off the dialog: windows appearing under it would send moves.
        SetCursorPos(1020, 760);
        Seat(0);
        m_brush = CreateSolidBrush(kPaneColor);
        ASSERT_TRUE(pane.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0, nullptr, m_brush), "",
                                  WS_POPUP | WS_VISIBLE, CRect(40, 30, 840, 630), nullptr, 0));
        // Paints the pane at once. No message loop runs here, and the screenshots expect its
        // colour through the dialog's cut corners.
        pane.UpdateWindow();
        ASSERT_TRUE(dlg.LoadResultImages(&pane, &owner, ProgramFolder() + "skins\\skin1\\"));
        ASSERT_FALSE(dlg.IsWindowVisible()) << "created hidden";
    }
    void TearDown() override
    {
        // The dialog is owned by the pane and goes before it; the brush is deleted once no window
        // paints with it.
        dlg.DestroyWindow();
        pane.DestroyWindow();
        DeleteObject(m_brush);
    }

    // Own chair 2 in a room with these options; chairs 0 and 2 are members.
    void Seat(int nOptions)
    {
        // The options choose the layout: 0 gives the small background, 0x20 and 0x40 the big one.
        // A test may call Seat again before Show to switch.
        ctx.app.Seat(2, false, nOptions);
        for (int c = 0; c < 4; ++c) {
            PlayerRecord* p = ctx.app.GetSeatRecord(c);
            p->nUserId = 500 + c;
            // Flag 1 marks a member, so the even chairs get the member icon.
            p->nFlags = c % 2 == 0 ? 1 : 0;
            std::strncpy(p->szName, kNames[c], sizeof p->szName - 1);
        }
    }

    // Takes the same path from a raw record to the screen in every test: the values are worked out
    // first, then laid out and shown.
    void Show(const GameResultRecord& r) { dlg.ShowResult(ResultValuesFromRecord(r)); }

    CRect WindowRect() const
    {
        CRect rc;
        dlg.GetWindowRect(&rc);
        return rc;
    }

    TableContext ctx;
    CWnd pane;
    CResultDlg dlg;
    RecordingOwner owner;
    HBRUSH m_brush = nullptr;
};

// The rows' text against the same text in the same font: the default GUI
// font's description, 14-px characters, weight 400.
InkCheck CompareText(const ScreenShot& shot, COLORREF crBack, int x, int y, LPCTSTR pszText,
                     COLORREF crText)
{
    LOGFONT lf = {};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    // A negative height asks for the character height; a positive one would mean the cell height
    // with its leading and give smaller letters.
    lf.lfHeight = -14;
    lf.lfWidth = 0;
    lf.lfWeight = FW_NORMAL;
    CFont font;
    font.CreateFontIndirect(&lf);
    return CompareTextInk(shot, font, crBack, x, y, pszText, crText);
}

// Regions the skinning library has made since it was loaded.
int RegionsMade()
{
    // The first call, without a buffer, asks for the log's length; the added byte leaves room for
    // the terminator. The second call fills the string.
    std::string log(KvSkinReadLog(nullptr, 0) + 1, '\0');
    KvSkinReadLog(&log[0], static_cast<int>(log.size()));
    int n = 0;
    // Counts each "region " entry in the log. The count runs on from when the library was loaded,
    // so callers compare it with an earlier reading.
    for (size_t at = log.find("region "); at != std::string::npos; at = log.find("region ", at + 1))
        ++n;
    return n;
}

COLORREF CentreOf(const ScreenShot& shot, CPoint at, CSize size)
{
    return shot.At(at.x + size.cx / 2, at.y + size.cy / 2);
}

} // namespace

TEST_F(ResultDialog, ShapedByTheBackgroundAndCentredOverThePane)
{
    Show(Record(0x80000, 0));
    // Across: 40 + (800 - 400) / 2 = 240. Down: 30 + (600 - 300) / 2 + 20 = 200.
    ASSERT_TRUE(dlg.IsWindowVisible());
    // Pane (40, 30) 800 x 600, background 400 x 300: 20 px below the centre.
    EXPECT_EQ(WindowRect(), CRect(240, 200, 640, 500));
    EXPECT_EQ(GetWindow(dlg.GetSafeHwnd(), GW_OWNER), pane.GetSafeHwnd()) << "a pop-up owned by the pane";
    EXPECT_FALSE(dlg.GetStyle() & WS_CHILD);

    // The region has to exist before GetWindowRgn can copy the window's shape into it.
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, GetWindowRgn(dlg.GetSafeHwnd(), rgn));
    // Points are relative to the window, so (399, 0) is the last column of the 400-pixel
    // background. With (3, 3) outside and (24, 24) inside, the cut corner is held to a small area.
    for (POINT p : {POINT{0, 0}, POINT{3, 3}, POINT{399, 0}, POINT{396, 296}, POINT{0, 299}})
        EXPECT_FALSE(PtInRegion(rgn, p.x, p.y)) << "magenta corner " << p.x << "," << p.y;
    for (POINT p : {POINT{200, 150}, POINT{0, 150}, POINT{399, 150}, POINT{200, 0}, POINT{24, 24}})
        EXPECT_TRUE(PtInRegion(rgn, p.x, p.y)) << p.x << "," << p.y;
    DeleteObject(rgn);

    const ScreenShot shot(WindowRect());
    shot.Save(L"result_small.bmp");
    EXPECT_EQ(shot.At(1, 1), kPaneColor) << "the pane shows through a corner";
    EXPECT_EQ(shot.At(200, 100), kSmallBack);
}

TEST_F(ResultDialog, RegionFollowsTheBackgroundNotThePaints)
{
    // Earlier tests have left regions in the log, so just the difference counts.
    const int nBefore = RegionsMade();
    Show(Record(0x80000, 0));
    for (int i = 0; i < 5; ++i) {
        // Each pass is a countdown tick followed by a full repaint. Building the region in either
        // would raise the count above 1.
        dlg.SendMessage(WM_TIMER, CResultDlg::TIMER_COUNTDOWN);
        dlg.RedrawWindow();
    }
    EXPECT_EQ(RegionsMade() - nBefore, 1);
    Show(Record(0x80000, 0));
    EXPECT_EQ(RegionsMade() - nBefore, 1) << "the same background keeps its region";

    // Option 0x20 switches to the 480-pixel background, whose different shape needs a second
    // region.
    Seat(0x20);
    Show(Record(0x80000, 0));
    EXPECT_EQ(RegionsMade() - nBefore, 2);
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, GetWindowRgn(dlg.GetSafeHwnd(), rgn));
    RECT box;
    GetRgnBox(rgn, &box);
    EXPECT_EQ(CRect(box), CRect(0, 0, 480, 300));
    DeleteObject(rgn);
}

TEST_F(ResultDialog, RowsInkMatchesTheirTextsOwnRowRed)
{
    Show(Record(0x80000, 0));
    const ScreenShot shot(WindowRect());
    // Own chair 2 red at 122, then chair 0 across, chair 1 right, chair 3 left.
    // T - M - U per chair: 120 - 20 - 4, -60 - 0 + 2, 45 + 15 - 1, -105 - 0 + 3.
    struct Row {
        // y is the row's top; the rows are 31 pixels apart.
        int nChair, y;
        const char* pszValue;
    } rows[] = {{2, 122, "59"}, {0, 153, "96"}, {1, 184, "-58"}, {3, 215, "-102"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.nChair);
        const COLORREF cr = r.y == 122 ? RGB(220, 20, 10) : RGB(0, 0, 0);
        // Compares the name's pixels on the screen with the same text drawn by the test, at the
        // same place and in the same colour. The value column is 218 pixels further right.
        const InkCheck name = CompareText(shot, kSmallBack, 88, r.y, kNames[r.nChair], cr);
        EXPECT_EQ(name.nMismatches, 0);
        // A minimum of ink keeps a comparison of blank areas from passing as a match.
        EXPECT_GT(name.nInk, 20) << "the name is drawn";
        const InkCheck value = CompareText(shot, kSmallBack, 88 + 218, r.y, r.pszValue, cr);
        EXPECT_EQ(value.nMismatches, 0);
        EXPECT_GT(value.nInk, 5);
        EXPECT_EQ(name.nTextColour > 0, true) << "ink of the row's own colour";
        // Member icon for chairs 0 and 2 at (68, y).
        EXPECT_EQ(shot.At(78, r.y + 10) == kMember, r.nChair % 2 == 0);
    }
    // Sword after chair 0's name (M 20), shield after chair 2's (M -15).
    const ResultLayout& l = dlg.GetLayout();
    // The layout lists rows in display order, own row first, so a chair is found by its nChair and
    // not by its index.
    for (int i = 0; i < l.nRows; ++i) {
        const ResultRow& r = l.rows[i];
        if (r.nChair == 0) {
            EXPECT_EQ(CentreOf(shot, r.rcMark.TopLeft(), r.rcMark.Size()), kSword);
        } else if (r.nChair == 2) {
            EXPECT_EQ(CentreOf(shot, r.rcMark.TopLeft(), r.rcMark.Size()), kShield);
        } else {
            // A member change of 0 leaves the mark's rectangle empty.
            EXPECT_TRUE(r.rcMark.IsRectEmpty());
        }
    }
    // The countdown's 30 at (right - 120, bottom - 40).
    EXPECT_EQ(CompareText(shot, kSmallBack, 280, 260, "30", RGB(0, 0, 0)).nMismatches, 0);
}

TEST_F(ResultDialog, BannerAndDoublingIconsOnScreen)
{
    // The banner follows the flags added to 0x80000: none or 0x30000 gives banner 0, 0x10000
    // banner 1 and 0x40000 banner 2. The multiplier separately decides about the icons.
    struct Case {
        int32_t dwFlags;
        int nMultiplier;
        int nBanner;
    } cases[] = {{0x80000 | 0x30000, 3, 0}, {0x80000, 0, 0}, {0x80000 | 0x10000, 1, 1},
                 {0x80000 | 0x40000, 0, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nMultiplier);
        Show(Record(k.dwFlags, k.nMultiplier));
        const ScreenShot shot(WindowRect());
        const ResultLayout& l = dlg.GetLayout();
        EXPECT_EQ(l.nBanner, k.nBanner);
        EXPECT_EQ(shot.At(200, 24), kBanner[k.nBanner]) << std::hex << k.dwFlags;
        // "jiabei.png" at (200 - 40, 56), the bomb 5 px after it at y 58.
        const COLORREF jiabei = shot.At(160 + 30, 56 + 20);
        // The first icon starts at x 160 and is 60 wide, so the bomb starts at 160 + 60 + 5 = 225;
        // the pixel read is (245, 76), well inside it.
        const COLORREF bomb = shot.At(160 + 60 + 5 + 20, 58 + 18);
        if (k.nMultiplier == 0) {
            // A multiplier of 0 draws neither icon, so the background shows at both places.
            EXPECT_EQ(jiabei, kSmallBack);
            EXPECT_EQ(bomb, kSmallBack);
        } else {
            EXPECT_EQ(jiabei, kJiabei);
            EXPECT_EQ(bomb, kBomb[k.nMultiplier == 1 ? 0 : 1]) << "bombDouble2.png holds GIF data";
        }
    }
}

TEST_F(ResultDialog, WildRoomBigLayoutInSilver)
{
    Seat(0x40);
    // Fee rule 8 settles in silver, so the values come from the deposit differences and not from
    // the scores.
    Show(Record(0x80000, 0, 8));
    const CRect rc = WindowRect();
    // The big background is 480 wide: 40 + (800 - 480) / 2 = 200 on the left, 680 on the right.
    EXPECT_EQ(rc, CRect(200, 200, 680, 500));
    const ScreenShot shot(rc);
    shot.Save(L"result_big.bmp");
    EXPECT_EQ(shot.At(240, 100), kBigBack);
    // Own chair 2 in silver: T 1200, M -15, U 1: 1214, 1, "1200两".
    const COLORREF red = RGB(220, 20, 10);
    // The big layout has four columns: name at x 64, then result, bonus units and silver at 170,
    // 250 and 320 further on. The result is 1200 + 15 - 1 = 1214.
    EXPECT_EQ(CompareText(shot, kBigBack, 64, 122, kNames[2], red).nMismatches, 0);
    EXPECT_EQ(CompareText(shot, kBigBack, 64 + 170, 122, "1214", red).nMismatches, 0);
    EXPECT_EQ(CompareText(shot, kBigBack, 64 + 250, 122, "1", red).nMismatches, 0);
    const InkCheck silver = CompareText(shot, kBigBack, 64 + 320, 122, "1200两", red);
    EXPECT_EQ(silver.nMismatches, 0);
    EXPECT_GT(silver.nInk, 20);
    // Chair 3 at the left seat: -2700 - 0 + 3.
    EXPECT_EQ(CompareText(shot, kBigBack, 64 + 170, 215, "-2697", RGB(0, 0, 0)).nMismatches, 0);
    // The member icon stands 20 pixels left of the name, at 44 here and at 68 in the small layout.
    EXPECT_EQ(shot.At(44 + 10, 122 + 10), kMember);
}

TEST_F(ResultDialog, CountdownOrButtonPreparesTheNextGameOnce)
{
    Show(Record(0x80000, 0));
    EXPECT_EQ(dlg.GetCountdown(), 30);
    EXPECT_TRUE(dlg.IsCountdownRunning());
    CWnd* pButton = dlg.GetDlgItem(IDC_RESULT_CONTINUE);
    ASSERT_NE(pButton, nullptr);
    CRect rcButton;
    pButton->GetWindowRect(&rcButton);
    EXPECT_EQ(rcButton, CRect(CPoint(240 + 137, 200 + 244), CSize(126, 43)));

    // The last second: a press, the tick queued behind it, a second press.
    for (int i = 0; i < 29; ++i)
        dlg.SendMessage(WM_TIMER, CResultDlg::TIMER_COUNTDOWN);
    // 29 ticks take the count from 30 to 1, and the dialog is still open.
    EXPECT_EQ(dlg.GetCountdown(), 1);
    EXPECT_TRUE(dlg.IsWindowVisible());
    pButton->SendMessage(BM_CLICK);
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(dlg.GetCountdown(), 0);
    EXPECT_FALSE(dlg.IsCountdownRunning());
    // These stand for messages already on their way when the dialog closed. The command is sent
    // straight to the dialog, since its button is hidden by now. Neither may prepare another game.
    dlg.SendMessage(WM_TIMER, CResultDlg::TIMER_COUNTDOWN);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RESULT_CONTINUE, BN_CLICKED),
                    reinterpret_cast<LPARAM>(pButton->GetSafeHwnd()));
    EXPECT_EQ(owner.nPrepared, 1);

    // The next showing runs out: closed once, the tip hidden with it.
    Show(Record(0x80000, 0));
    EXPECT_EQ(dlg.GetCountdown(), 30);
    // Shown by hand, without a mouse move, to check that closing the dialog takes the tip with it.
    dlg.GetPromo().ShowWindow(SW_SHOWNOACTIVATE);
    // The 30th tick closes the dialog and the 31st comes too late, so the count of prepared games
    // rises by one, to 2.
    for (int i = 0; i < 31; ++i)
        dlg.SendMessage(WM_TIMER, CResultDlg::TIMER_COUNTDOWN);
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_FALSE(dlg.GetPromo().IsWindowVisible());
    EXPECT_EQ(owner.nPrepared, 2);

    // Escape closes like the button.
    Show(Record(0x80000, 0));
    // Windows turns Escape in a dialog into this command.
    dlg.SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(owner.nPrepared, 3);
}

TEST_F(ResultDialog, RealCountdownTicksEverySecond)
{
    Show(Record(0x80000, 0));
    const DWORD start = GetTickCount();
    ASSERT_TRUE(PumpUntil([&] { return dlg.GetCountdown() == 29; }));
    // Slightly under a second, because timer and tick counter move in steps of several
    // milliseconds.
    EXPECT_GE(GetTickCount() - start, 900u);
    const ScreenShot shot(WindowRect());
    EXPECT_EQ(CompareText(shot, kSmallBack, 280, 260, "29", RGB(0, 0, 0)).nMismatches, 0)
        << "the countdown's rectangle is repainted";
}

TEST_F(ResultDialog, TopStripDragsTheDialog)
{
    Show(Record(0x80000, 0));
    const CRect rc = WindowRect();
    // WM_NCHITTEST carries screen coordinates, so the row y inside the dialog is offset by the
    // window's corner.
    auto hit = [&](int y) {
        return dlg.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(rc.left + 200, rc.top + y));
    };
    // Windows moves a window by the area that answers HTCAPTION. The strip covers rows 0 to 34;
    // from row 35 on the dialog gets ordinary mouse messages.
    EXPECT_EQ(hit(1), HTCAPTION);
    EXPECT_EQ(hit(34), HTCAPTION);
    EXPECT_EQ(hit(35), HTCLIENT);
    EXPECT_EQ(hit(150), HTCLIENT);
}

TEST_F(ResultDialog, SwordTipShowsAndHidesAfterLeaving)
{
    Show(Record(0x80000, 0));
    const ResultLayout& l = dlg.GetLayout();
    CRect rcSword, rcShield;
    for (int i = 0; i < l.nRows; ++i) {
        if (l.rows[i].nChair == 0)
            rcSword = l.rows[i].rcMark;
        if (l.rows[i].nChair == 2)
            rcShield = l.rows[i].rcMark;
    }
    // An empty rectangle would send the moves below to a meaningless point, so the test stops
    // here.
    ASSERT_FALSE(rcSword.IsRectEmpty());
    CMemberPromoDlg& tip = dlg.GetPromo();
    // WM_MOUSEMOVE carries client coordinates. The message is sent directly and the real pointer
    // stays parked.
    auto move = [&](CPoint p) { dlg.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y)); };
    // Works on its own copy, so the client rectangles stay usable for the moves that follow.
    auto screen = [&](CRect r) {
        dlg.ClientToScreen(&r);
        return r;
    };
    CRect rcTip;

    move(rcSword.CenterPoint());
    ASSERT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(tip.GetPositionCode(), CMemberPromoDlg::CODE_SWORD);
    tip.GetWindowRect(&rcTip);
    EXPECT_EQ(rcTip, ResultTipRect(screen(rcSword)));
    EXPECT_EQ(rcTip.Size(), CSize(200, 110));

    // Straight onto the shield: shown there in the shield's kind.
    move(rcShield.CenterPoint());
    EXPECT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(tip.GetPositionCode(), CMemberPromoDlg::CODE_SHIELD);
    tip.GetWindowRect(&rcTip);
    EXPECT_EQ(rcTip, ResultTipRect(screen(rcShield)));

    // Back to the sword, then off it: hidden 200 ms later.
    move(rcSword.CenterPoint());
    move(CPoint(30, 100));
    // Leaving the mark just starts the timer; the tip stays visible until that runs out.
    EXPECT_TRUE(dlg.IsTipTimerRunning());
    const DWORD left = GetTickCount();
    EXPECT_TRUE(tip.IsWindowVisible());
    // The hide timer is a real one, so its message has to be pumped.
    ASSERT_TRUE(PumpUntil([&] { return !tip.IsWindowVisible(); }));
    // Allows 50 ms less than the 200 ms delay for the coarse steps of the clock.
    EXPECT_GE(GetTickCount() - left, 150u);
    EXPECT_FALSE(dlg.IsTipTimerRunning());

    // No tip over a name without a member change.
    move(CPoint(90, 187));
    // y 187 lies in the row that starts at 184, chair 1, whose member change is 0.
    EXPECT_FALSE(tip.IsWindowVisible());
}

TEST_F(ResultDialog, TipButtonReachesTheOwner)
{
    Show(Record(0x80000, 0));
    // The button belongs to the tip, yet its click has to arrive at the owner that was given to
    // the result dialog.
    CWnd* pBuy = dlg.GetPromo().GetDlgItem(1122);
    ASSERT_NE(pBuy, nullptr);
    pBuy->SendMessage(BM_CLICK);
    EXPECT_EQ(owner.nBuyPages, 1);
}

TEST_F(ResultDialog, MissingBackgroundGivesAZeroSizeDialogThatStillCloses)
{
    // Without the skin there is no background to take a size from. The dialog then has size 0 but
    // must still close and prepare the next game, or the table would be stuck.
    KvSkinUnload();
    Show(Record(0x80000, 3));
    EXPECT_EQ(WindowRect().Size(), CSize(0, 0));
    dlg.SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_EQ(owner.nPrepared, 1);
    // The skin is loaded once for the suite, so it is put back for the tests that may follow and
    // for the unload at the end.
    ASSERT_EQ(1, KvSkinLoad(ProgramFolder() + "skins\\skin1\\skin.ini", 1));
}
