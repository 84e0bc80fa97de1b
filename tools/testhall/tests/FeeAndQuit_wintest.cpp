// The table's small dialogs end to end: the service-fee notice before a
// start, whose "开始" goes on to the start request and whose "退出" closes
// the client without it.
#include "TableGame.h"

using namespace tablegame;

namespace {

const int kFeeNoticeText = 1094;

std::string ItemText(HWND hDlg, int nId)
{
    char text[512] = {};
    if (HWND hItem = GetDlgItem(hDlg, nId))
        SendMessageTimeoutA(hItem, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 2000, nullptr);
    return text;
}

} // namespace

class FeeAndQuit : public TableGameTest {
protected:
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
    EXPECT_EQ("今天免费次数已用完，下局开始将收取服务费！", ItemText(hNotice, kFeeNoticeText));
    EXPECT_EQ("开始", ItemText(hNotice, IDOK));
    EXPECT_EQ("退出", ItemText(hNotice, IDCANCEL));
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
