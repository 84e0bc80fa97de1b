// Trusteeship end to end against the test server's three computer players,
// with throw times of 5 s for the first turn and 3 s for the others (longer
// than the 1700 ms of an automatic turn):
// the own chair (3) leads first and lets its countdown run out, so the
// client throws the last card and shows the banner; later turns go 1700 ms
// after they come; four time-outs, each taken back with a click, leave the
// client with the turns and "MaxDelay"; the whole game then ends in
// trusteeship with every throw accepted, and the scripted result shows in
// the result dialog, whose button brings the start button back. Screenshots
// after the deal, mid-play and in trusteeship are kept beside the test
// program.
#include "TableGame.h"

#include "AfxGeometry.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace tablegame;

// Colours of the stand-in art (res/art/families/table.py, result.py, makebitmaps.py).
const COLORREF kPlateAcross = RGB(70, 50, 120);
const COLORREF kBanner = RGB(200, 120, 0), kMaxDelay = RGB(170, 30, 30);
const COLORREF kBubbleUp = RGB(30, 90, 50);
const COLORREF kWinBanner = RGB(40, 120, 200), kJiabei = RGB(230, 200, 30), kBombDouble2 = RGB(170, 30, 90);
const COLORREF kResultBackground = RGB(240, 228, 196), kOwnRow = RGB(220, 20, 10);
const char kThirdLine[] = "系统：您已第三次托管，本盘若再次托管，不可取消";

bool IsClockDigit(COLORREF c) { return GetRValue(c) == 255 && GetBValue(c) == 40 && GetGValue(c) % 20 == 0; }

// The ints of a "name=a,b,c,d" field of a log line.
std::vector<int> Field(const std::string& line, const std::string& name)
{
    const size_t at = line.find(" " + name + "=");
    if (at == std::string::npos)
        return {};
    std::vector<int> v;
    std::stringstream in(line.substr(at + name.size() + 2, line.find(' ', at + 1) - at - name.size() - 2));
    std::string part;
    while (std::getline(in, part, ','))
        v.push_back(std::stoi(part, nullptr, 0));
    return v;
}

std::string LineWith(const std::string& log, const std::string& what, bool bLast = false)
{
    const size_t at = bLast ? log.rfind(what) : log.find(what);
    if (at == std::string::npos)
        return {};
    const size_t start = log.rfind('\n', at);
    const size_t from = start == std::string::npos ? 0 : start + 1;
    return log.substr(from, log.find('\n', at) - from);
}

// How long (ms, by the server's times) the client's last play or pass of
// chair 3 came after the play or pass before it; -1 when there is none.
int LastOwnPlayDelay(const std::string& log)
{
    std::vector<std::pair<int, bool>> plays; // time, the client's
    std::stringstream in(log);
    std::string line;
    while (std::getline(in, line))
        if (line.find(" table=4 throw ") != std::string::npos || line.find(" table=4 pass ") != std::string::npos)
            plays.push_back({std::atoi(line.c_str()), line.find(" chair=3 ") != std::string::npos &&
                                                           line.find(" bot ") == std::string::npos});
    for (size_t i = plays.size(); i-- > 1;)
        if (plays[i].second)
            return plays[i].first - plays[i - 1].first;
    return -1;
}

class Trusteeship : public TableGameTest {
protected:
    void SetUp() override
    {
        TableGameTest::SetUp();
        server.Say("tables open 0 13");
        launch.nChairNo = 3; // the first lead of seed 13's first game
        server.Say("throwtimes 5 3");
    }
    int Sent() { return server.Count(221080) + server.Count(223000); }
    CSize PaneSize() const
    {
        RECT rc;
        GetClientRect(Pane(), &rc);
        return CSize(rc.right, rc.bottom);
    }
    // A pane point on the screen.
    POINT OnScreen(int x, int y) const
    {
        POINT pt = {x, y};
        ClientToScreen(Pane(), &pt);
        return pt;
    }
    // The pane as far as the screen shows it, read in pane coordinates.
    struct PaneShot {
        ScreenShot shot;
        POINT origin; // the shot's top-left in the pane
        COLORREF At(int x, int y) const { return shot.At(x - origin.x, y - origin.y); }
    };
    PaneShot ShootPane() const
    {
        const RECT rc = PaneOnScreen();
        POINT origin = {rc.left, rc.top};
        ScreenToClient(Pane(), &origin);
        return {ScreenShot(rc), origin};
    }
    COLORREF BannerPixel()
    {
        const CSize s = PaneSize();
        const POINT pt = OnScreen(s.cx / 2 - 125 + 20, s.cy / 2 - 17 + 17);
        return ScreenShot(RECT{pt.x, pt.y, pt.x + 1, pt.y + 1}).At(0, 0);
    }
    // Waits for the own turn on the server (or the game's end: false).
    bool WaitServerTurn(DWORD ms = 30000)
    {
        bool bOver = false;
        EXPECT_TRUE(hall.PumpUntil(ms, [&] {
            const ServerTable t = ReadTable(server);
            bOver = t.nGames > 0;
            return bOver || t.nTurn == OwnChair();
        })) << server.Log();
        return !bOver;
    }
    // A right click on the cloth, off the cards and the buttons.
    void RightClickTable()
    {
        const POINT pt = OnScreen(PaneSize().cx / 4, 60);
        SendMouseAt(pt, MOUSEEVENTF_RIGHTDOWN);
        SendMouseAt(pt, MOUSEEVENTF_RIGHTUP);
    }
    // The chat pane's text, when the frame has one.
    bool ChatText(std::string& text)
    {
        const HWND hDisplay = FindDescendant(hall.GetClientWindow(), 1005);
        text = WindowText(hDisplay);
        return hDisplay != nullptr;
    }
};

} // namespace

TEST_F(Trusteeship, TimeOutsHandTheGameToTheClientUpToTheResult)
{
    StartToTable();
    StartGame();

    // After the deal: the own lead, the hand the server dealt, the plates.
    // The client's buttons alone are watched: the hand must be read before
    // the first throw time runs out.
    ASSERT_TRUE(hall.PumpUntil(20000, [&] { return Shown(IDC_THROW) && !Shown(IDC_PASS); })) << ClientLog();
    const std::vector<std::pair<int, int>> hand = HandOnScreen();
    const ServerTable t = ReadTable(server);
    ASSERT_EQ(t.nTurn, OwnChair()) << server.Log();
    ASSERT_TRUE(t.bLeads);
    EXPECT_EQ(PicturesOnScreen(), PicturesOf(t.hands[OwnChair()]));
    {
        const PaneShot shot = ShootPane();
        shot.shot.Save(L"trusteeship_deal.bmp");
        const CSize s = PaneSize();
        EXPECT_EQ(shot.At(s.cx / 2 - 114 + 8, 20), kPlateAcross) << "the top plate";
        EXPECT_EQ(shot.At(s.cx / 2 - 114 + 8, s.cy - 12), kPlateAcross) << "the own plate";
    }
    ASSERT_FALSE(hand.empty());

    // The first throw time (5 s) runs out on the lead: the rightmost card goes.
    int nSent = Sent();
    ASSERT_TRUE(hall.PumpUntil(10000, [&] { return Sent() > nSent; })) << server.Log();
    const std::string first = LineWith(server.Log(), "throw chair=3 ");
    ASSERT_FALSE(first.empty()) << server.Log();
    EXPECT_NE(first.find(" accepted"), std::string::npos) << first;
    const std::vector<int> ids = Field(first, "ids");
    ASSERT_EQ(ids.size(), 1u) << first;
    EXPECT_EQ(Picture(ids[0]), hand.back().first) << "the last card of the hand";
    EXPECT_TRUE(hall.PumpUntil(5000, [&] { return BannerPixel() == kBanner; })) << "\"tuog.png\"";
    EXPECT_FALSE(IsWindowEnabled(Button(IDC_TRUSTEESHIP)));

    // The next own turns are the client's, 1700 ms after they come; a
    // computer player's chat shows in its bubble meanwhile (the chat pane
    // hands it to the table: without one in the frame, no bubble).
    std::string chat;
    const bool bChatPane = ChatText(chat);
    server.Say("botchat 4 1 chat hello");
    bool bMidShot = false;
    for (int n = 0; n < 2; ++n) {
        ASSERT_TRUE(WaitServerTurn());
        nSent = Sent();
        ASSERT_TRUE(hall.PumpUntil(10000, [&] {
            if (!bMidShot) {
                // Mid-play: the own clock runs, the top seat's bubble shows.
                const CSize s = PaneSize();
                const PaneShot shot = ShootPane();
                int nDigits = 0;
                for (int y = s.cy - 226; y < s.cy - 202; ++y)
                    for (int x = s.cx / 2 - 177; x < s.cx / 2 - 147; ++x)
                        nDigits += IsClockDigit(shot.At(x, y));
                if (nDigits > 0 && (!bChatPane || shot.At(s.cx / 2 + 120, 165) == kBubbleUp)) {
                    shot.shot.Save(L"trusteeship_midplay.bmp");
                    bMidShot = true;
                }
            }
            return Sent() > nSent;
        })) << server.Log();
        EXPECT_GE(LastOwnPlayDelay(server.Log()), 1650) << "timer 20 plays after 1700 ms\n" << server.Log();
    }
    EXPECT_TRUE(bMidShot) << "no screen with the clock (and the bubble)";
    EXPECT_EQ(CountOf(server.Log(), " refused"), 0) << server.Log();

    // Three more time-outs, each taken back first with a click.
    for (int n = 2; n <= 4; ++n) {
        RightClickTable();
        ASSERT_TRUE(hall.PumpUntil(5000, [&] { return IsWindowEnabled(Button(IDC_TRUSTEESHIP)) != FALSE; }))
            << "time-out " << n;
        EXPECT_NE(BannerPixel(), kBanner);
        ASSERT_TRUE(WaitServerTurn());
        nSent = Sent();
        ASSERT_TRUE(hall.PumpUntil(10000, [&] { return Sent() > nSent; })) << "time-out " << n;
        ASSERT_TRUE(hall.PumpUntil(5000, [&] { return !IsWindowEnabled(Button(IDC_TRUSTEESHIP)); }))
            << "time-out " << n;
        if (n == 3 && ChatText(chat))
            EXPECT_EQ(CountOf(chat, kThirdLine), 1) << chat;
        else if (n == 3)
            std::printf("no chat pane in the frame: the third time-out's line is checked by the flow's tests\n");
    }
    // Beyond the third the clicks do nothing and the banner is "MaxDelay".
    ASSERT_TRUE(hall.PumpUntil(5000, [&] { return BannerPixel() == kMaxDelay; }));
    RightClickTable();
    hall.PumpUntil(500, [] { return false; });
    EXPECT_FALSE(IsWindowEnabled(Button(IDC_TRUSTEESHIP)));
    EXPECT_EQ(BannerPixel(), kMaxDelay);
    ShootPane().shot.Save(L"trusteeship_maxdelay.bmp");

    // The rest in trusteeship, with a scripted result: won, doubled, silver.
    server.Say("nextresult 4 0xB0000 3 8 1,-2,3,-4");
    ASSERT_TRUE(hall.PumpUntil(300000, [&] { return CountOf(server.Log(), "result game=1") > 0; })) << server.Log();
    const std::string log = server.Log();
    EXPECT_EQ(CountOf(log, " refused"), 0) << log;
    EXPECT_EQ(CountOf(log, "request id=201140 "), 0) << "no reload";
    EXPECT_EQ(CountOf(log, "request id=221100"), 0) << "no correction";
    const std::string result = LineWith(log, "result game=1");
    EXPECT_NE(result.find(" sum=0 "), std::string::npos) << result;

    // The result dialog: centred over the pane, 20 px low, with the won
    // banner, the doubling icons and the own row's T - M - U in silver.
    ClientControl dlg;
    ASSERT_TRUE(hall.PumpUntil(20000, [&] {
        dlg = FindClientControl(hall.GetClientProcessId(), IDC_CONTINUE);
        return dlg.hControl != nullptr;
    })) << ClientLog();
    RECT rcDlg, rcPane;
    GetWindowRect(dlg.hWnd, &rcDlg);
    const int w = rcDlg.right - rcDlg.left, h = rcDlg.bottom - rcDlg.top;
    GetWindowRect(Pane(), &rcPane);
    EXPECT_EQ(rcDlg.left, rcPane.left + (rcPane.right - rcPane.left - w) / 2);
    EXPECT_EQ(rcDlg.top, rcPane.top + (rcPane.bottom - rcPane.top - h) / 2 + 20);
    const ScreenShot shot(rcDlg);
    shot.Save(L"trusteeship_result.bmp");
    int nWon = 0, nJiabei = 0, nBomb = 0;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x) {
            nWon += shot.At(x, y) == kWinBanner;
            nJiabei += shot.At(x, y) == kJiabei;
            nBomb += shot.At(x, y) == kBombDouble2;
        }
    EXPECT_GT(nWon, 100) << "\"sk.png\"";
    EXPECT_GT(nJiabei, 100) << "\"jiabei.png\"";
    EXPECT_GT(nBomb, 100) << "\"bombDouble2.png\"";
    const std::vector<int> deposits = Field(result, "deposits"), members = Field(result, "members"),
                           bonus = Field(result, "bonus");
    ASSERT_EQ(deposits.size(), 4u) << result;
    ASSERT_EQ(bonus.size(), 4u) << result;
    const long long net = (long long)deposits[OwnChair()] - members[OwnChair()] - bonus[OwnChair()];
    char text[32];
    std::snprintf(text, sizeof text, "%lld", net);
    // The own row's number: the same text drawn here in the dialog's font
    // matches the screen somewhere on the row.
    LOGFONTA lf = {};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    lf.lfHeight = -14;
    lf.lfWidth = 0;
    lf.lfWeight = FW_NORMAL;
    HFONT hFont = CreateFontIndirectA(&lf);
    HDC hDC = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hDC, hFont);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = 200;
    bi.bmiHeader.biHeight = -40;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    DWORD* pBits = nullptr;
    HBITMAP hBitmap = CreateDIBSection(hDC, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&pBits), nullptr, 0);
    HGDIOBJ hOldBitmap = SelectObject(hDC, hBitmap);
    for (int i = 0; i < 200 * 40; ++i)
        pBits[i] = (GetRValue(kResultBackground) << 16) | (GetGValue(kResultBackground) << 8) |
                   GetBValue(kResultBackground);
    SetBkMode(hDC, TRANSPARENT);
    SetTextColor(hDC, kOwnRow);
    TextOutA(hDC, 0, 0, text, (int)strlen(text));
    SIZE ext = {};
    GetTextExtentPoint32A(hDC, text, (int)strlen(text), &ext);
    GdiFlush();
    bool bFound = false;
    for (int y = 100; y < 145 && !bFound; ++y)
        for (int x = 0; x + ext.cx <= shot.Width() && !bFound; ++x) {
            bool bSame = true;
            for (int py = 0; py < ext.cy && bSame; ++py)
                for (int px = 0; px < ext.cx && bSame; ++px) {
                    const DWORD p = pBits[py * 200 + px];
                    bSame = shot.At(x + px, y + py) == RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
                }
            bFound = bSame;
        }
    SelectObject(hDC, hOldBitmap);
    SelectObject(hDC, hOld);
    DeleteObject(hBitmap);
    DeleteObject(hFont);
    DeleteDC(hDC);
    EXPECT_TRUE(bFound) << "the own row shows " << text << " (" << result << ")";

    // Continue: the start button comes back.
    ClickWindow(dlg.hControl);
    ASSERT_TRUE(hall.PumpUntil(10000, [&] { return Shown(IDC_START); })) << ClientLog();
    EXPECT_FALSE(IsWindowVisible(dlg.hWnd));
    Close();
    ASSERT_TRUE(hall.WaitClientExit(20000)) << ClientLog();
}
