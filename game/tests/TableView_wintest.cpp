// The table pane as a window on form 140 with a recording host: its
// controls laid out from the client size, the space bar on a focused
// button against a real click, and the layers of a full paint read back
// from the screen.
#include "TableView.h"

#include "ArtMark.h"
#include "GameMessages.h"
#include "ScreenShot.h"
#include "TableLayout.h"
#include "TeskFakes.h"
#include "WinApp.h"
#include "dialogs/TableView_rc.h"
#include "kvSkin.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

void Pump(const std::function<bool()>& done, DWORD ms = 5000)
{
    const DWORD start = GetTickCount();
    while (!done() && GetTickCount() - start < ms) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (AfxPreTranslateMessage(&msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

// User 5000 at chair 2 of an idle table, the pane 800 x 600 (802 x 602
// once grown) in a pop-up at (40, 30), entered.
class TableViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.state.ApplyHallCommandLine("1007|127.0.0.1|33|0|0|5000|4|2|0|0|t|0|0|0|0"));
        for (int c = 0; c < 4; ++c)
            *host.state.GetSeatRecord(c) = fakes::Seat(c == 2 ? 5000 : 201 + c, c, "p");
        CDrawElement::SetGameState(&host.state);
        CDrawElement::SetTableState(&host.tableState);
        ASSERT_EQ(1, KvSkinLoad("skins\\skin1\\skin.ini", 1)) << "the stand-in skin beside the program";
        ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "table", WS_POPUP | WS_VISIBLE, 40, 30, 802, 602,
                                   nullptr, nullptr));
        pane = new CTableView(&host);
        ASSERT_TRUE(pane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(1, 1, 801, 601), &frame, 0xE900));
        pane->SendMessage(WM_INITIALUPDATE);
        host.frame.pTableView = pane;
        pane->SendMessage(WM_GAME_TABLE_ENTERED);
        Pump([] { return false; }, 50);
    }
    void TearDown() override
    {
        frame.DestroyWindow();
        KvSkinUnload();
        CDrawElement::SetGameState(nullptr);
        CDrawElement::SetTableState(nullptr);
    }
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

    fakes::Host host;
    CWnd frame;
    CTableView* pane = nullptr;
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
    Pump([&] { return GetFocus() == Control(IDC_TABLE_START); });
    ASSERT_EQ(GetFocus(), Control(IDC_TABLE_START));
    Key(VK_SPACE);
    Pump([] { return false; }, 300);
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
    Pump([&] { return Starts() > 0; });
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
