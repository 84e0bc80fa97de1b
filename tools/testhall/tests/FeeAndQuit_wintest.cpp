// The table's small dialogs end to end: the service-fee notice before a
// start, whose "开始" goes on to the start request and whose "退出" closes
// the client without it; the quit-request dialog when the client closes in
// a running game, its requests and the computer players' answers in the
// chat, then the exit question; a flagged chair without "强行退出".
#include "TableGame.h"

using namespace tablegame;

namespace {

const int kFeeNoticeText = 1094;

const int kAskQuit = 1036 + 1;
const int kReason = 1036;
const int kChatDisplay = 1005;

} // namespace

class FeeAndQuit : public TableGameTest {
protected:
    // At a running game with the three computer players, who think long.
    void StartAGame()
    {
        server.Say("tables open 0 7");
        server.Say("botdelay 100000");
        StartToTable();
        ASSERT_TRUE(hall.PumpUntil(20000, [&] { return Shown(IDC_START); })) << ClientLog();
    }
    void PressStart()
    {
        SetForegroundWindow(hall.GetClientWindow());
        ClickWindow(Button(IDC_START));
        ASSERT_TRUE(hall.PumpUntil(20000, [&] { return server.Log().find("table=4 start") != std::string::npos; }))
            << server.Log();
    }
    // The close: the quit-request dialog (241).
    HWND CloseToTheQuitDialog()
    {
        Close();
        HWND hAsk = nullptr;
        EXPECT_TRUE(hall.PumpUntil(20000, [&] {
            return (hAsk = FindClientControl(hall.GetClientProcessId(), kAskQuit, "#32770").hWnd) != nullptr;
        })) << ClientLog();
        return hAsk;
    }
    bool WaitServerLog(const std::string& text)
    {
        return hall.PumpUntil(10000, [&] { return server.Log().find(text) != std::string::npos; });
    }
    // At an idle table (no game starts) in a fee-notice room, after a
    // result that says the day's free games are used up: the start pressed.
    HWND PressStartAfterTheLastFreeGame()
    {
        server.Say("tables idle");
        launch.nRoomOptions = 4;
        StartToTable();
        EXPECT_TRUE(hall.PumpUntil(20000, [&] { return Shown(IDC_START); })) << ClientLog();
        EXPECT_EQ("ok 1", server.Say("notify game-result to=" + std::to_string(launch.nUserId) +
                                   " flags=0x80000 chairs=4 fee-rule=8 fee-notice=0,3,3,3,3,3"));
        HWND hContinue = nullptr;
        EXPECT_TRUE(hall.PumpUntil(20000, [&] {
            return (hContinue = FindClientControl(hall.GetClientProcessId(), IDC_CONTINUE).hControl) != nullptr;
        })) << ClientLog();
        ClickWindow(hContinue);
        EXPECT_TRUE(hall.PumpUntil(10000, [&] { return !IsWindowVisible(GetParent(hContinue)) && Shown(IDC_START); }))
            << ClientLog();
        ClickWindow(Button(IDC_START));
        HWND hNotice = nullptr;
        EXPECT_TRUE(hall.PumpUntil(10000, [&] {
            return (hNotice = FindClientControl(hall.GetClientProcessId(), kFeeNoticeText, "#32770").hWnd) != nullptr;
        })) << ClientLog() << server.Log();
        return hNotice;
    }
};

TEST_F(FeeAndQuit, TheFeeNoticeGoesOnToTheStartOrCloses)
{
    HWND hNotice = PressStartAfterTheLastFreeGame();
    ASSERT_NE(nullptr, hNotice);
    EXPECT_EQ("今天免费次数已用完，下局开始将收取服务费！", ClientItemText(hNotice, kFeeNoticeText));
    EXPECT_EQ("开始", ClientItemText(hNotice, IDOK));
    EXPECT_EQ("退出", ClientItemText(hNotice, IDCANCEL));
    EXPECT_EQ(0, server.Count(201160)) << "no start while the notice waits";
    ClickWindow(GetDlgItem(hNotice, IDOK));
    ASSERT_TRUE(hall.PumpUntil(10000, [&] { return server.Count(201160) == 1; })) << server.Log();
    Close();
    ASSERT_TRUE(hall.WaitClientExit(20000)) << ClientLog();

    server.Say("reset");
    ClearClientLog();
    hNotice = PressStartAfterTheLastFreeGame();
    ASSERT_NE(nullptr, hNotice);
    ClickWindow(GetDlgItem(hNotice, IDCANCEL));
    ASSERT_TRUE(hall.WaitClientExit(20000)) << ClientLog();
    EXPECT_EQ(0, server.Count(201160));
    EXPECT_EQ(1, server.Count(201120)) << "the client left the table";
}

// Closing in a running game: the dialog asks the others with a reason (the
// server logs it; one computer player agrees, one refuses), a second time
// with one request left, and the third close asks the exit question.
TEST_F(FeeAndQuit, ClosingInAGameAsksTheOthersTwiceThenTheQuestion)
{
    StartAGame();
    ASSERT_EQ("ok", server.Say("botquitanswer 4 1 yes"));
    ASSERT_EQ("ok", server.Say("botquitanswer 4 3 no"));
    PressStart();

    HWND hAsk = CloseToTheQuitDialog();
    ASSERT_NE(nullptr, hAsk);
    EXPECT_EQ("请求退出(2)", ClientItemText(hAsk, kAskQuit));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(hAsk, IDOK)));
    EXPECT_EQ("强行退出", ClientItemText(hAsk, IDOK));
    SendMessageTimeoutA(GetDlgItem(hAsk, kReason), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("家里有事"), SMTO_NORMAL,
                        2000, nullptr);
    ClickWindow(GetDlgItem(hAsk, kAskQuit));
    ASSERT_TRUE(WaitServerLog("table=4 quit ask chair=2 count=1 reason=家里有事")) << server.Log();
    EXPECT_TRUE(hall.PumpUntil(10000, [&] { return !IsWindow(hAsk); })) << "the game goes on";
    EXPECT_TRUE(WaitServerLog("quit answer bot chair=1 requester=5000 agree=1")) << server.Log();
    EXPECT_TRUE(WaitServerLog("quit answer bot chair=3 requester=5000 agree=0")) << server.Log();
    EXPECT_EQ(2, CountOf(server.Log(), "push id=401007 ")) << "both answers reached the client";
    HWND hChat = FindDescendant(hall.GetClientWindow(), kChatDisplay);
    EXPECT_TRUE(hall.PumpUntil(10000, [&] {
        const std::string chat = WindowText(hChat);
        return chat.find("玩家5000请求退出") != std::string::npos &&
               chat.find("电脑2答应玩家5000的退出请求") != std::string::npos &&
               chat.find("电脑4拒绝玩家5000的退出请求") != std::string::npos;
    })) << WindowText(hChat);

    hAsk = CloseToTheQuitDialog();
    ASSERT_NE(nullptr, hAsk);
    EXPECT_EQ("请求退出(1)", ClientItemText(hAsk, kAskQuit));
    ClickWindow(GetDlgItem(hAsk, kAskQuit));
    ASSERT_TRUE(WaitServerLog("table=4 quit ask chair=2 count=2 reason=\n")) << server.Log();

    // No request left: the exit question, whose OK leaves.
    Close();
    EXPECT_EQ("游戏还没有结束，现在退出要扣你分，还要扣你银子。确定退出吗？", PressBox(IDOK));
    ASSERT_TRUE(hall.WaitClientExit(20000)) << ClientLog();
    EXPECT_EQ(2, server.Count(401006));
}

// A chair flagged at the start hides "强行退出", and OK by other means does
// nothing; Enter in the reason box neither asks nor closes (the request
// posted after both still finds the dialog).
TEST_F(FeeAndQuit, AFlaggedChairHidesTheForcedQuit)
{
    StartAGame();
    ASSERT_EQ("ok", server.Say("chairflags 4 0 0x4000"));
    PressStart();
    HWND hAsk = CloseToTheQuitDialog();
    ASSERT_NE(nullptr, hAsk);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(hAsk, IDOK)));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(hAsk, IDCANCEL)));
    HWND hReason = GetDlgItem(hAsk, kReason);
    PostMessageA(hReason, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    PostMessageA(hReason, WM_KEYUP, VK_RETURN, 0xC01C0001);
    PostMessageA(hAsk, WM_COMMAND, IDOK, 0);
    // Had Enter or OK ended the dialog, the request would find no window.
    PostMessageA(hAsk, WM_COMMAND, kAskQuit, 0);
    ASSERT_TRUE(WaitClientLog("quit request dialog: answer 2")) << ClientLog();
    EXPECT_EQ(0, CountOf(ClientLog(), "quit request dialog: answer 1"));
    EXPECT_TRUE(hall.PumpUntil(10000, [&] { return server.Count(401006) == 1; })) << server.Log();
    // Leaving once no game runs.
    server.Say("answer 201130 10 00000000");
    Close();
    ASSERT_TRUE(hall.WaitClientExit(20000)) << ClientLog();
}
