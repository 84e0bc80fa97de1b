// The table pane as a window on form 140 with a recording host: its
// controls laid out from the client size, the space bar on a focused
// button against a real click, and the layers of a full paint read back
// from the screen.
#include "TableScene.h"

#include "ArtMark.h"
#include "DibCanvas.h"
#include "PanePump.h"
#include "ScreenShot.h"
#include "TableLayout.h"
#include "dialogs/TableView_rc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <set>

using fakes::Bytes;

namespace {

// User 5000 at chair 2 of an idle table, the pane 800 x 600 (802 x 602
// once grown) in a pop-up at (40, 30), entered.
class TableViewTest : public ::testing::Test, protected TableScene {
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(Open(800, 600, why)) << why;
        PumpPane([] { return false; }, 50);
    }
    void TearDown() override { Close(); }
    HWND Control(int nId) const { return GetDlgItem(pane->GetSafeHwnd(), nId); }
    int Starts() const
    {
        int n = 0;
        for (const fakes::Request& r : host.port.sent)
            n += r.nId == 201160;
        return n;
    }
    void Key(WORD vk)
    {
        INPUT in[2] = {};
        in[0].type = in[1].type = INPUT_KEYBOARD;
        in[0].ki.wVk = in[1].ki.wVk = vk;
        in[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, in, sizeof in[0]);
    }
};

} // namespace

TEST_F(TableViewTest, ControlsSitWhereTheClientSizePutsThem)
{
    // The pane took one pixel more on every side.
    RECT client;
    GetClientRect(pane->GetSafeHwnd(), &client);
    ASSERT_EQ(client.right, 802);
    ASSERT_EQ(client.bottom, 602);
    const CRect rcHand = pane->GetCardArea().CalcHandRect(3);
    for (int nId : {IDC_TABLE_START, IDC_TABLE_SINGLES, IDC_TABLE_SORT_COUNT, IDC_TABLE_QUICK_CHAT, IDC_TABLE_EXCHANGE}) {
        RECT r;
        GetWindowRect(Control(nId), &r);
        MapWindowPoints(nullptr, pane->GetSafeHwnd(), reinterpret_cast<POINT*>(&r), 2);
        const CRect want = TableControlRect(nId, 802, 602, rcHand);
        EXPECT_TRUE(EqualRect(&r, &want)) << nId << ": " << r.left << "," << r.top << " " << r.right << "," << r.bottom;
    }
    // The start row at min(max(602 - 230, 450), hand middle - 15).
    const CRect start = TableControlRect(IDC_TABLE_START, 802, 602, rcHand);
    EXPECT_EQ(start.left, 802 / 2 - 35);
    EXPECT_EQ(start.top, 450);
    EXPECT_TRUE(IsWindowVisible(Control(IDC_TABLE_START)));
    EXPECT_TRUE(IsWindowVisible(Control(IDC_TABLE_QUICK_CHAT)));
    EXPECT_FALSE(IsWindowVisible(Control(IDC_TABLE_THROW)));
}

TEST_F(TableViewTest, TheSpaceBarNeverPressesAFocusedTableButton)
{
    SetForegroundWindow(frame.GetSafeHwnd());
    SetFocus(Control(IDC_TABLE_START));
    PumpPane([&] { return GetFocus() == Control(IDC_TABLE_START); });
    ASSERT_EQ(GetFocus(), Control(IDC_TABLE_START));
    Key(VK_SPACE);
    PumpPane([] { return false; }, 300);
    EXPECT_EQ(Starts(), 0);

    // The same button under the real mouse is pressed.
    RECT r;
    GetWindowRect(Control(IDC_TABLE_START), &r);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof in[0]);
    PumpPane([&] { return Starts() > 0; });
    EXPECT_EQ(Starts(), 1);
    EXPECT_FALSE(IsWindowVisible(Control(IDC_TABLE_START)));
}

TEST_F(TableViewTest, APaintShowsTheClothTheDeckAndTheHandsInTheirOrder)
{
    // A game dealt: the own hand face up, the others face down.
    GameStartRecord start = {};
    start.nTurnChair = 1;
    start.nFirstThrowTime = 20;
    start.nThrowTime = 15;
    start.nMarkerCard = -1;
    for (int i = 0; i < HAND_SIZE; ++i) {
        start.nOwnCards[i] = i;
        start.nPartnerCards[i] = -1;
    }
    ASSERT_TRUE(host.tableState.SetGameStart(start));
    pane->OnNewGame();
    pane->RepaintPane();
    RECT rc;
    GetClientRect(pane->GetSafeHwnd(), &rc);
    MapWindowPoints(pane->GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&rc), 2);
    const ScreenShot shot(rc);
    shot.Save(L"tableview_paint.bmp");

    // The own hand: 27 faces, each mark once, the highest card on the left.
    const CRect hand = pane->GetCardArea().CalcHandRect(3);
    int nMarks = 0, nPrevious = -1;
    for (int x = hand.left; x < hand.right; ++x) {
        const int i = MarkIndex(shot.At(x, hand.top + 40));
        if (i >= 0 && i != nPrevious)
            ++nMarks;
        nPrevious = i;
    }
    EXPECT_EQ(nMarks, 27);
    // The other seats show backs (index 54) and the table between them the cloth.
    const CRect top = pane->GetCardArea().CalcHandRect(1);
    bool bBack = false;
    for (int x = top.left; x < top.right && !bBack; ++x)
        for (int y = top.top; y < top.bottom && !bBack; ++y)
            bBack = MarkIndex(shot.At(x, y)) == 54;
    EXPECT_TRUE(bBack) << "the top seat's backs";
    const COLORREF cloth = shot.At(400, 330);
    EXPECT_TRUE(cloth == RGB(20, 92, 46) || cloth == RGB(28, 104, 54)) << std::hex << cloth;
    // No magenta of the keyed bitmaps reaches the window.
    for (COLORREF p : {shot.At(5, 5), shot.At(30, 10), shot.At(60, 12)})
        EXPECT_NE(p, RGB(255, 0, 255));
}

// The deal on the pane's own timer 123: it moves the cards over many ticks,
// not at once, and its end gives the first turn.
TEST_F(TableViewTest, TheDealRunsOnTheRealTimer)
{
    ASSERT_TRUE(NewGame());
    std::set<int> counts;
    PumpPane([&] {
        if (!pane->IsDealing())
            return true;
        counts.insert(pane->GetCardArea().GetDealtCount());
        return false;
    });
    ASSERT_FALSE(pane->IsDealing());
    EXPECT_GT(counts.size(), 5u) << "dealt in steps";
    for (int n : counts)
        EXPECT_EQ(n % 4, 0) << n;
    EXPECT_LT(*counts.rbegin(), 108);
    int ids[CCardArea::PLACES];
    EXPECT_EQ(pane->GetCardArea().GetHandCards(CCardArea::OWN_SEAT, ids), 27);
    EXPECT_EQ(pane->GetPainter().GetTurnSeat(), 0);
}

// --- The layers of a full paint, into a 24-bit DIB ------------------------------------------

namespace {

// Colours of the stand-in art (res/art/families/table.py, skin.py, makebitmaps.py).
const COLORREF kCloth[] = {RGB(20, 92, 46), RGB(28, 104, 54)};
const COLORREF kPlateAcross = RGB(70, 50, 120), kPlateAlong = RGB(120, 50, 70);
const COLORREF kBanner = RGB(200, 120, 0), kMaxDelay = RGB(170, 30, 30);
const COLORREF kBubbleUp = RGB(30, 90, 50);
const COLORREF kReady = RGB(40, 110, 160), kPassTip = RGB(120, 60, 20);
const COLORREF kWaiting = RGB(40, 160, 200);
const COLORREF kFlower = RGB(250, 90, 160), kPlus = RGB(40, 220, 60);
COLORREF GainDigit(int n) { return RGB(250, 100 + 12 * n, 0); }
COLORREF ClockDigit(int n) { return RGB(255, 20 * n, 40); }
COLORREF FinishMark(int nPlace) { return RGB(150 - 30 * (nPlace - 1), 40, 40); }
COLORREF TicketFrame(int k) { return RGB(100 + 15 * k, 60, 160 - 10 * k); }
COLORREF TicketDigit(int n) { return RGB(230, 20 + 12 * n, 20); }

bool IsCloth(COLORREF c) { return c == kCloth[0] || c == kCloth[1]; }
bool IsYellowInk(COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) < 90; }

// The box of the text ink (yellowish pixels) inside a rectangle.
CRect YellowInk(const DibCanvas& dib, const CRect& r)
{
    CRect ink(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (IsYellowInk(dib.At(x, y))) {
                ink.left = std::min<int>(ink.left, x);
                ink.top = std::min<int>(ink.top, y);
                ink.right = std::max<int>(ink.right, x + 1);
                ink.bottom = std::max<int>(ink.bottom, y + 1);
            }
    return ink;
}

} // namespace

class TableDrawTest : public TableViewTest {
protected:
    // The scene's layers, all on.
    void AllLayersOn()
    {
        std::string why;
        ASSERT_TRUE(TableScene::AllLayersOn(why)) << why;
    }
    CRect Plate(int nSeat) const
    {
        CRect r;
        pane->GetPainter().GetPlateRect(nSeat, r);
        return r;
    }
    int W() const { return pane->GetViewWidth(); }
    int H() const { return pane->GetViewHeight(); }
    int StartTop() const
    {
        return TableControlRect(IDC_TABLE_START, W(), H(), pane->GetCardArea().CalcHandRect(3)).top;
    }
    std::unique_ptr<DibCanvas> Paint()
    {
        auto dib = std::make_unique<DibCanvas>(W(), H(), RGB(1, 2, 3), 24);
        pane->OnDraw(dib->DC());
        return dib;
    }
    static void ExpectNoKeyColour(const DibCanvas& dib)
    {
        int nMagenta = 0, nGreen = 0;
        for (int y = 0; y < dib.Height(); ++y)
            for (int x = 0; x < dib.Width(); ++x) {
                nMagenta += dib.At(x, y) == RGB(255, 0, 255);
                nGreen += dib.At(x, y) == RGB(0, 255, 0);
            }
        EXPECT_EQ(nMagenta, 0) << "the magenta key";
        EXPECT_EQ(nGreen, 0) << "the clock's green key";
    }
};

TEST_F(TableDrawTest, EveryLayerAtItsPlace)
{
    AllLayersOn();
    const auto dib = Paint();
    const DibCanvas& d = *dib;

    EXPECT_TRUE(IsCloth(d.At(200, 60))) << "the cloth";
    EXPECT_EQ(d.At(5, 21), RGB(40, 64, 40)) << "the info box";
    // Plates: the skin's bitmaps, stretched where a plate is 27 deep.
    EXPECT_EQ(d.At(Plate(1).left + 8, Plate(1).top + 20), kPlateAcross);
    EXPECT_EQ(d.At(Plate(3).left + 8, Plate(3).top + 12), kPlateAcross);
    EXPECT_EQ(d.At(Plate(0).left + 20, Plate(0).top + 8), kPlateAlong);
    EXPECT_EQ(d.At(Plate(2).left + 12, Plate(2).bottom - 8), kPlateAlong);
    // Yellow texts (every seat takes part), the side seats' written along the plate.
    for (int s = 0; s < 4; ++s) {
        const CRect ink = YellowInk(d, Plate(s));
        ASSERT_FALSE(ink.IsRectEmpty()) << "seat " << s;
        if (s == 0 || s == 2)
            EXPECT_GT(ink.Height(), 2 * ink.Width()) << "turned text at seat " << s;
        else
            EXPECT_GT(ink.Width(), ink.Height()) << "seat " << s;
    }
    // Seat 1's gain of 35: flower, plus, 3, 5 from 4 px right of the plate.
    const int gx = Plate(1).right + 4, gy = (Plate(1).top + Plate(1).bottom) / 2;
    EXPECT_EQ(d.At(gx + 10, gy), kFlower);
    EXPECT_EQ(d.At(gx + 26, gy), kPlus);
    EXPECT_EQ(d.At(gx + 32 + 2, gy - 8 + 1), GainDigit(3));
    EXPECT_EQ(d.At(gx + 44 + 2, gy - 8 + 1), GainDigit(5));
    // The hands: the own 27 faces, backs elsewhere.
    const CRect own = pane->GetCardArea().CalcHandRect(3);
    EXPECT_GE(MarkIndex(d.At(own.left + 1, own.top + 30)), 0);
    // The clock of seat 0 shows 20.
    CRect clock;
    pane->GetPainter().GetCountdownRect(0, clock);
    EXPECT_EQ(d.At(clock.left + 5, clock.top + 1), ClockDigit(2));
    EXPECT_EQ(d.At(clock.left + 14 + 5, clock.top + 1), ClockDigit(0));
    // Seat 1's bubble over its own played cards, its white text inside.
    const CRect area = pane->GetCardArea().GetPlayedBounds(1);
    const CRect bubble = ChatBubbleRect(1, pane->GetCardArea().GetPlayedArea(1));
    const CPoint overCards(bubble.left + 12, area.top + 60);
    ASSERT_TRUE(area.PtInRect(overCards));
    EXPECT_EQ(d.At(overCards.x, overCards.y), kBubbleUp) << "the bubble over the played cards";
    int nWhite = 0;
    for (int y = bubble.top + 50; y < bubble.top + 124; ++y)
        for (int x = bubble.left + 25; x < bubble.left + 162; ++x)
            nWhite += d.At(x, y) == RGB(255, 255, 255);
    EXPECT_GT(nWhite, 10) << "the bubble's text";
    // The banner over seat 0's played cards.
    const CRect banner = pane->GetTrusteeshipBannerRect();
    ASSERT_TRUE(pane->GetCardArea().GetPlayedBounds(0).PtInRect(CPoint(banner.left + 20, banner.top + 17)));
    EXPECT_EQ(d.At(banner.left + 20, banner.top + 17), kBanner);
    // Marks: seat 2 ready and first out, the tip over the own hand.
    const CRect ready = ReadyMarkRect(2, W(), H(), StartTop(), 86, 39);
    EXPECT_EQ(d.At(ready.left + 5, ready.top + 19), kReady);
    const CRect finish = FinishMarkRect(2, Plate(2), 240, 24);
    EXPECT_EQ(d.At(finish.left + 5, finish.top + 12), FinishMark(1));
    const CRect tip = PassTipRect(own, StartTop());
    EXPECT_EQ(d.At(tip.left + 6, tip.top + 12), kPassTip);
    // Frame 2 of the tickets with the count 12 centred on left + 114 + one digit.
    const CRect anim = TicketAnimRect(TableControlRect(IDC_TABLE_EXCHANGE, W(), H(), own), 160, 60);
    EXPECT_EQ(d.At(anim.left + 5, anim.top + 5), TicketFrame(2));
    EXPECT_EQ(d.At(anim.left + 114 + 1, anim.top + 26), TicketDigit(1));
    EXPECT_EQ(d.At(anim.left + 114 + 12 + 1, anim.top + 26), TicketDigit(2));
    ExpectNoKeyColour(d);

    // Beyond three time-outs the banner is "MaxDelay": four own turns run
    // out, each throwing the last card, with trusteeship taken back between.
    fakes::Answer& answer = host.port.answers[221080];
    answer.nCode = 10;
    answer.body.assign(24, 0);
    answer.body[0] = 3; // the next chair
    for (int n = 1; n <= 4; ++n) {
        pane->GetPainter().SetTrusteeship(FALSE);
        pane->GetPainter().StartTurn(3);
        pane->GetPainter().SetFreeLead(TRUE);
        pane->OnCountdownExpired();
        ASSERT_EQ(pane->GetAutoTrusteeCount(), n);
    }
    const auto beyond = Paint();
    EXPECT_EQ(beyond->At(banner.left + 20, banner.top + 17), kMaxDelay);
}

TEST_F(TableDrawTest, TheBannerLiesOverTheTopBubble)
{
    // A pane lower than 566 px brings the banner up to the top seat's bubble.
    frame.MoveWindow(40, 30, 802, 522);
    pane->MoveWindow(1, 1, 800, 520);
    PumpPane([&] { return H() == 522; });
    ASSERT_EQ(H(), 522);
    AllLayersOn();
    const CRect banner = pane->GetTrusteeshipBannerRect();
    const CRect bubble = ChatBubbleRect(1, pane->GetCardArea().GetPlayedArea(1));
    CRect both;
    ASSERT_TRUE(both.IntersectRect(&banner, &bubble));
    const auto dib = Paint();
    EXPECT_EQ(dib->At(both.left + 2, both.top + 2), kBanner);
    EXPECT_EQ(dib->At(bubble.left + 12, both.top - 6), kBubbleUp) << "the bubble next to it";
}

TEST_F(TableDrawTest, TheWaitingStripGrowsAndHidesWhileTheClockRuns)
{
    pane->SetWaitingAnim(TRUE);
    const CRect strip = WaitingAnimRect(W(), H());
    const int y = (strip.top + strip.bottom) / 2;
    auto dib = Paint();
    EXPECT_EQ(dib->At(strip.left + 255, y), kWaiting);
    EXPECT_TRUE(IsCloth(dib->At(strip.left + 265, y))) << "frame 0 is 260 wide";
    pane->OnTableTimer(CTableFlow::TIMER_WAITING);
    dib = Paint();
    EXPECT_EQ(dib->At(strip.left + 265, y), kWaiting);
    EXPECT_TRUE(IsCloth(dib->At(strip.left + 280, y))) << "frame 1 is 272 wide";
    pane->OnTableTimer(CTableFlow::TIMER_WAITING);
    pane->OnTableTimer(CTableFlow::TIMER_WAITING);
    dib = Paint();
    EXPECT_EQ(dib->At(strip.left + 293, y), kWaiting) << "frame 3 is 295 wide";
    pane->StartSecondTimer();
    dib = Paint();
    EXPECT_TRUE(IsCloth(dib->At(strip.left + 100, y))) << "not drawn while the clock runs";
    pane->StopSecondTimer();
    // The idle table's deck: backs in the middle.
    const CRect deck = pane->GetCardArea().GetDeckRect();
    EXPECT_EQ(MarkIndex(dib->At(deck.left + 1, deck.top + 20)), 54);
    ExpectNoKeyColour(*dib);
}

// A plate's, the clock's and a hand's repaint on the screen: inside their
// rectangles the new state, outside them every pixel as it was, although a
// full paint would now show more.
TEST_F(TableDrawTest, PartialRepaintsChangeOnlyTheirRectangles)
{
    AllLayersOn();
    pane->StopTimer(CTableFlow::TIMER_TICKETS);
    pane->StopSecondTimer();
    pane->RepaintPane();
    pane->UpdateWindow();
    RECT rc;
    GetClientRect(pane->GetSafeHwnd(), &rc);
    MapWindowPoints(pane->GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&rc), 2);
    const ScreenShot before(rc);

    // The banner would go, the gain and the clock change, a card rises.
    pane->GetPainter().SetTrusteeship(FALSE);
    pane->GetPainter().SetSeatGain(1, -7);
    pane->GetPainter().SetCountdown(9);
    CCardArea& cards = pane->GetCardArea();
    cards.SetSelected(3, cards.FirstCardIndex(3), TRUE);
    pane->GetPainter().RedrawSeatPlate(1);
    pane->GetPainter().RedrawCountdown();
    cards.RedrawHand(3);
    const ScreenShot after(rc);
    after.Save(L"tableview_partial.bmp");

    CRect plate = Plate(1);
    plate.right += 4 + 20 + 12 + 12 + 12; // the gain of 35 as it was drawn
    CRect clock;
    pane->GetPainter().GetCountdownRect(0, clock);
    const CRect hand = cards.CalcHandRect(3, 27);
    int nChangedOutside = 0, nChangedInside = 0;
    for (int y = 0; y < before.Height(); ++y)
        for (int x = 0; x < before.Width(); ++x) {
            const CPoint p(x, y);
            const bool bInside = plate.PtInRect(p) || clock.PtInRect(p) || hand.PtInRect(p);
            const bool bChanged = before.At(x, y) != after.At(x, y);
            (bInside ? nChangedInside : nChangedOutside) += bChanged;
        }
    EXPECT_EQ(nChangedOutside, 0);
    EXPECT_GT(nChangedInside, 0);
    const int gx = Plate(1).right + 4, gy = (Plate(1).top + Plate(1).bottom) / 2;
    EXPECT_EQ(after.At(gx + 26, gy), RGB(220, 60, 40)) << "the minus of -7";
    EXPECT_TRUE(IsCloth(after.At(gx + 50, gy))) << "nothing left of the longer gain";
    EXPECT_EQ(after.At(clock.left + 14 + 5, clock.top + 1), ClockDigit(9));
    EXPECT_EQ(after.At(pane->GetTrusteeshipBannerRect().left + 20, pane->GetTrusteeshipBannerRect().top + 17), kBanner)
        << "the banner's rectangle was not repainted";
}
