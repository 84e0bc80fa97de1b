// Props bought with safe-box silver end to end: the props pane's buttons
// clicked with the real mouse, the purchase dialog, the shuffled keypad
// read and clicked, the result dialog, and the balances before and after
// from the server's control socket and the player list's "积分" and "银子"
// cells; a wrong password, one silver short with the top-up page through
// the hall, and a withheld result. Shots to look at: e2e_purchase.bmp,
// e2e_keypad.bmp, e2e_result.bmp.
#include "MainWindowPanes.h"

#include <algorithm>
#include <string>

namespace {

const int kOwnUser = 5000;
const char kPassword[] = "202401";
enum {
    IDC_PROPS_CLEAR = 1152, IDC_PROP_BUY = 1154, IDC_PROP_RESULT_OK = 1159, IDC_PROP_RESULT_TOP_UP = 1160,
    IDC_KEYPAD_DIGIT0 = 348, IDC_KEYPAD_OK = 359, IDC_KEYPAD_DISPLAY = 360, IDC_WAIT_TEXT = 1009,
    COL_SCORE = 2, COL_SILVER = 3,
};

// "ok user=.. box=.. silver=.. score=.." : the named value.
int Field(const std::string& reply, const std::string& name)
{
    const size_t at = reply.find(" " + name + "=");
    return at == std::string::npos ? -999999 : std::stoi(reply.substr(at + name.size() + 2));
}

// The response the server expects: the digits in groups of four from the
// left, summed, plus the challenge's halves.
int Response(const std::string& digits, int nChallenge)
{
    int n = 0;
    for (size_t i = 0; i < digits.size(); i += 4)
        n += std::stoi(digits.substr(i, 4));
    return n + nChallenge / 10000 + nChallenge % 10000;
}

} // namespace

class PropsPurchase : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        server.Say("safebox anonymous off");
    }
    // The own row's cells.
    std::vector<std::string> OwnRow(const Panes& p)
    {
        for (const auto& row : ReadRows(PlayerList(p), 5))
            if (row[0] == "玩家" + std::to_string(kOwnUser))
                return row;
        return {};
    }
    HWND Dialog(int nControl)
    {
        HWND h = nullptr;
        hall.PumpUntil(10000, [&] { return (h = FindClientControl(hall.GetClientProcessId(), nControl).hWnd) != nullptr; });
        return h;
    }
    // Prop 1's purchase dialog from the props pane, its buy button pressed.
    HWND Buy(const Panes& p)
    {
        SetForegroundWindow(hall.GetClientWindow());
        Click(WindowRect(GetDlgItem(p.ahRow[ROW_PROPS], IDC_PROPS_CLEAR)));
        HWND hBuy = Dialog(IDC_PROP_BUY);
        if (hBuy == nullptr)
            return nullptr;
        EXPECT_TRUE(hall.PumpUntil(5000, [&] { return IsWindowEnabled(GetDlgItem(hBuy, IDC_PROP_BUY)) != FALSE; }));
        Click(WindowRect(GetDlgItem(hBuy, IDC_PROP_BUY)));
        return hBuy;
    }
    // The keypad: its digits read from their captions, then clicked.
    void TypeOnKeypad(const std::string& digits, bool bShot = false)
    {
        HWND hPad = Dialog(IDC_KEYPAD_DISPLAY);
        ASSERT_NE(nullptr, hPad) << ClientLog();
        HWND ahDigit[10] = {};
        std::string captions;
        for (int i = 0; i < 10; ++i) {
            const std::string text = ClientItemText(hPad, IDC_KEYPAD_DIGIT0 + i);
            ASSERT_EQ(1u, text.size());
            ahDigit[text[0] - '0'] = GetDlgItem(hPad, IDC_KEYPAD_DIGIT0 + i);
            captions += text;
        }
        std::sort(captions.begin(), captions.end());
        EXPECT_EQ("0123456789", captions);
        for (char c : digits)
            Click(WindowRect(ahDigit[c - '0']));
        EXPECT_TRUE(hall.PumpUntil(5000, [&] {
            return ClientItemText(hPad, IDC_KEYPAD_DISPLAY) == std::string(digits.size(), '*');
        })) << ClientItemText(hPad, IDC_KEYPAD_DISPLAY);
        if (bShot)
            ScreenShot(WindowRect(hPad)).Save(L"e2e_keypad.bmp");
        Click(WindowRect(GetDlgItem(hPad, IDC_KEYPAD_OK)));
    }
    // The result dialog's logged state and text, waited for.
    bool WaitResult(const std::string& line) { return WaitClientLog("buy result: " + line, 20000); }
};

// Prop 1 with the password clicked on the shuffled keypad: the box pays
// 18000, the score becomes 0 on the server and in the own row; the carried
// silver stays. Neither log holds the password or its response.
TEST_F(PropsPurchase, PropOneWithThePasswordOnTheKeypad)
{
    ASSERT_EQ("ok", server.Say("safebox " + std::to_string(kOwnUser) + " box=50000 silver=3000 score=-20 password=" +
                               kPassword + " challenge=12345678").substr(0, 2));
    Panes p = ToTable();
    const std::vector<std::string> before = OwnRow(p);
    ASSERT_EQ(5u, before.size());
    HWND hBuy = Buy(p);
    ASSERT_NE(nullptr, hBuy);
    ScreenShot(WindowRect(hBuy)).Save(L"e2e_purchase.bmp");
    TypeOnKeypad(kPassword, true);
    ASSERT_TRUE(WaitResult("state 0 购买成功。")) << ClientLog() << server.Log();
    HWND hResult = Dialog(IDC_PROP_RESULT_OK);
    ASSERT_NE(nullptr, hResult);
    ScreenShot(WindowRect(hResult)).Save(L"e2e_result.bmp");
    const std::string account = server.Say("safebox " + std::to_string(kOwnUser));
    EXPECT_EQ(50000 - 18000, Field(account, "box")) << account;
    EXPECT_EQ(0, Field(account, "score")) << account;
    ASSERT_TRUE(hall.PumpUntil(10000, [&] { return OwnRow(p).size() == 5 && OwnRow(p)[COL_SCORE] == "0"; }))
        << OwnRow(p)[COL_SCORE];
    EXPECT_EQ(before[COL_SILVER], OwnRow(p)[COL_SILVER]) << "the carried silver does not pay";
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hBuy, IDC_PROP_BUY)) && IsWindowVisible(hBuy))
        << "the dialog ended its wait";
    Click(WindowRect(GetDlgItem(hResult, IDC_PROP_RESULT_OK)));
    EXPECT_TRUE(hall.PumpUntil(5000, [&] { return !IsWindowVisible(hResult); }));

    const std::string response = std::to_string(Response(kPassword, 12345678));
    for (const std::string& log : {ClientLog(), server.Log()}) {
        EXPECT_EQ(std::string::npos, log.find(kPassword));
        EXPECT_EQ(std::string::npos, log.find(response));
    }
    CloseClient();
}

// Wrong digits: the server refuses with its password text, the dialog
// shows state 3, and neither the box nor the score moves.
TEST_F(PropsPurchase, WrongDigitsMoveNothing)
{
    ASSERT_EQ("ok", server.Say("safebox " + std::to_string(kOwnUser) + " box=50000 score=-20 password=" + kPassword)
                        .substr(0, 2));
    Panes p = ToTable();
    const std::string before = OwnRow(p).at(COL_SCORE);
    ASSERT_NE(nullptr, Buy(p));
    TypeOnKeypad("999999");
    ASSERT_TRUE(WaitResult("state 3 ")) << ClientLog() << server.Log();
    const std::string account = server.Say("safebox " + std::to_string(kOwnUser));
    EXPECT_EQ(50000, Field(account, "box")) << account;
    EXPECT_EQ(-20, Field(account, "score")) << account;
    EXPECT_EQ(before, OwnRow(p).at(COL_SCORE));
    CloseClient();
}

// One silver short: no request goes, the result dialog says what is
// missing, and its top-up button opens the pay page through the hall.
TEST_F(PropsPurchase, OneSilverShortOffersTheTopUp)
{
    ASSERT_EQ("ok", server.Say("safebox " + std::to_string(kOwnUser) + " box=17999").substr(0, 2));
    Panes p = ToTable();
    ASSERT_NE(nullptr, Buy(p));
    ASSERT_TRUE(WaitResult("state 2 保险箱银两不足（差1两），请充值后重试！")) << ClientLog();
    EXPECT_EQ(0, server.Count(401404));
    HWND hResult = Dialog(IDC_PROP_RESULT_TOP_UP);
    ASSERT_NE(nullptr, hResult);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(hResult, IDC_PROP_RESULT_TOP_UP)));
    Click(WindowRect(GetDlgItem(hResult, IDC_PROP_RESULT_TOP_UP)));
    ASSERT_TRUE(hall.PumpUntil(10000, [&] { return hall.HasLogLine("open-url"); }));
    std::string line;
    for (const std::string& l : hall.GetLog())
        if (l.compare(0, 8, "open-url") == 0)
            line = l;
    EXPECT_NE(std::string::npos, line.find("/game/")) << line;
    EXPECT_NE(std::string::npos, line.find("cm=19")) << line;
    EXPECT_EQ(0, server.Count(401404));
    EXPECT_EQ(17999, Field(server.Say("safebox " + std::to_string(kOwnUser)), "box"));
    CloseClient();
}

// A result the server holds back: the wait ends after 10 s, the buy button
// stays off (the purchase may still land), and the late result still shows.
TEST_F(PropsPurchase, AWithheldResultEndsTheWaitButNotTheBlock)
{
    ASSERT_EQ("ok", server.Say("safebox " + std::to_string(kOwnUser) + " box=50000").substr(0, 2));
    ASSERT_EQ("ok", server.Say("safebox cue 401404 hold").substr(0, 2));
    Panes p = ToTable();
    HWND hBuy = Buy(p);
    ASSERT_NE(nullptr, hBuy);
    ASSERT_TRUE(hall.PumpUntil(10000, [&] { return server.Count(401404) == 1; })) << server.Log();
    HWND hWait = nullptr;
    ASSERT_TRUE(hall.PumpUntil(5000, [&] {
        const ClientControl c = FindClientControl(hall.GetClientProcessId(), IDC_WAIT_TEXT);
        hWait = c.hWnd;
        return c.hWnd != nullptr && ClientItemText(c.hWnd, IDC_WAIT_TEXT) == "正在购买中，请稍候...";
    })) << ClientLog();
    const DWORD dwStart = GetTickCount();
    ASSERT_TRUE(hall.PumpUntil(15000, [&] { return !IsWindowVisible(hWait); }));
    EXPECT_GE(GetTickCount() - dwStart, 8000u) << "the wait runs its 10 s";
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hBuy, IDC_PROP_BUY)));
    EXPECT_EQ(0, CountOf(ClientLog(), "buy result:"));
    EXPECT_EQ("ok released 1", server.Say("safebox release"));
    ASSERT_TRUE(WaitResult("state 0 购买成功。")) << ClientLog();
    CloseClient();
}
