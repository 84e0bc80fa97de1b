// The main window end to end, seen from the hall's side: the panes where
// the layout puts them on a 1024 x 768 screen, the bars that stay and those
// that move under a real drag, the player list's rows read out of the
// client's process, calling a player from the row's menu, the details card
// of a double-clicked row, and the pop-ups that answer a quit request and a
// see-cards request.
#include "MainWindowPanes.h"
#include "FaceFiles.h"
#include "HallLink.h"

#include <algorithm>
#include <cstring>

// The table pane 749 wide (1024 x 13 / 18 + 10) over the client's height
// (a single row takes it whole, whatever its ideal 718); the right column's
// rows 50, 190, 200 and 60 high, the chat pane the rest. Each pane stands
// one pixel over its cell on every side (the pane base hides the borders).
TEST_F(MainWindowTest, PanesStandWhereTheLayoutPutsThem)
{
    Panes p = ToTable();
    HWND hMain = hall.GetClientWindow();
    RECT rcClient;
    GetClientRect(hMain, &rcClient);
    MapWindowPoints(hMain, nullptr, reinterpret_cast<POINT*>(&rcClient), 2);
    EXPECT_TRUE(Same(rcClient, WindowRect(p.hOuter))) << "the bar above the panes has no height";
    // Cells: the outer splitter's 1-px border, its column 0, a 5-px bar, the
    // column; the column's own border and its bars of 5 px.
    const int x0 = rcClient.left + 1, y0 = rcClient.top + 1, y1 = rcClient.bottom - 1;
    RECT rcTable = {x0 - 1, y0 - 1, x0 + 749 + 1, y1 + 1};
    EXPECT_TRUE(Same(rcTable, WindowRect(p.hTable))) << Describe(WindowRect(p.hTable));
    RECT rcRight = {x0 + 749 + 5 - 1, y0 - 1, rcClient.right - 1 + 1, y1 + 1};
    EXPECT_TRUE(Same(rcRight, WindowRect(p.hRight))) << Describe(WindowRect(p.hRight));
    const int heights[kRows] = {50, 190, 200, 60, 0};
    // The column is a splitter too: its cells start inside its own border.
    int y = rcRight.top + 1;
    for (int r = 0; r < kRows; ++r) {
        const int bottom = r + 1 < kRows ? y + heights[r] : rcRight.bottom - 1;
        RECT rcRow = {rcRight.left + 1 - 1, y - 1, rcRight.right - 1 + 1, bottom + 1};
        EXPECT_TRUE(Same(rcRow, WindowRect(p.ahRow[r]))) << "row " << r << " " << Describe(WindowRect(p.ahRow[r]));
        y = bottom + 5;
    }

    // The skin's pictures where they belong, by pixels on the screen.
    ScreenShot shot({0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    shot.Save(L"MainWindow.bmp");
    const COLORREF crCloth = shot.At(rcTable.left + 200, rcTable.top + 200);
    EXPECT_TRUE(crCloth == RGB(20, 92, 46) || crCloth == RGB(28, 104, 54)) << "TableCloth " << std::hex << crCloth;
    const RECT op = WindowRect(p.ahRow[ROW_OPERATE]);
    EXPECT_EQ(RGB(52, 96, 70), shot.At(op.left + 3, op.top + 3)) << "OperateBK";
    EXPECT_EQ(RGB(200, 180, 90), shot.At(op.right - 2, op.top + 10)) << "CornerRightTop at width - 5";
    EXPECT_EQ(RGB(52, 96, 70), shot.At(op.right - 5, op.top + 10)) << "its magenta column shows the tiles";
    EXPECT_EQ(RGB(96, 72, 40), shot.At(rcTable.right, 400)) << "SplitterVerBK on the column's bar";
    const RECT advert = WindowRect(p.ahRow[ROW_ADVERT]);
    EXPECT_EQ(RGB(72, 56, 36), shot.At(800, advert.bottom + 1)) << "SplitterHorBK below the advert row";
    const POINT centre = Centre(advert);
    EXPECT_EQ(RGB(255, 255, 255), shot.At(centre.x, centre.y)) << "the advert row stands empty";
    // Four buttons of the skin's 70 x 24, with equal gaps.
    HWND hButton = GetDlgItem(p.ahRow[ROW_OPERATE], 1001);
    RECT rcButton = WindowRect(hButton);
    EXPECT_EQ(70, rcButton.right - rcButton.left);
    EXPECT_EQ(24, rcButton.bottom - rcButton.top);
    CloseClient();
}

// Dragging the bars: the ones below the operation pane and below the props
// pane stay, the others follow the pointer.
TEST_F(MainWindowTest, FixedBarsStayAndTheOthersMove)
{
    Panes p = ToTable();
    HWND hMain = hall.GetClientWindow();
    SetForegroundWindow(hMain);
    auto Height = [&](int r) {
        RECT rc = WindowRect(p.ahRow[r]);
        return rc.bottom - rc.top;
    };
    auto Drag = [&](int x, int y, int dx, int dy) {
        SendMouse(x, y, MOUSEEVENTF_MOVE);
        SendMouse(x, y, MOUSEEVENTF_LEFTDOWN);
        SendMouse(x + dx, y + dy, MOUSEEVENTF_MOVE);
        SendMouse(x + dx, y + dy, MOUSEEVENTF_LEFTUP);
    };
    const int x = Centre(WindowRect(p.hRight)).x;
    const int nOperate = Height(ROW_OPERATE), nAdvert = Height(ROW_ADVERT), nProps = Height(ROW_PROPS);
    const int nTableWidth = WindowRect(p.hTable).right - WindowRect(p.hTable).left;
    Drag(x, WindowRect(p.ahRow[ROW_OPERATE]).bottom + 1, 0, 40);
    Drag(x, WindowRect(p.ahRow[ROW_PROPS]).bottom + 1, 0, -40);
    // These two move; once they have, the client took the drags before them.
    Drag(x, WindowRect(p.ahRow[ROW_ADVERT]).bottom + 1, 0, 30);
    Drag(WindowRect(p.hTable).right, 400, -40, 0);
    EXPECT_TRUE(hall.PumpUntil(10000, [&] {
        return Height(ROW_ADVERT) == nAdvert + 30 && WindowRect(p.hTable).right - WindowRect(p.hTable).left ==
                                                         nTableWidth - 40;
    })) << "advert " << Height(ROW_ADVERT) << " table " << Describe(WindowRect(p.hTable));
    EXPECT_EQ(nOperate, Height(ROW_OPERATE));
    EXPECT_EQ(nProps, Height(ROW_PROPS));
    CloseClient();
}

// The rows read out of the client's process: the seats in chair order, the
// own row among them, a watcher (from the hall's word) last with the name
// of the player he watches.
TEST_F(MainWindowTest, RowsStandInChairOrderWithTheWatcherLast)
{
    Panes p = ToTable();
    PlayerRecord watcher = {};
    watcher.nUserId = 6100;
    std::strcpy(watcher.szName, "看客");
    watcher.nTableNo = launch.nTableNo;
    watcher.nChairNo = launch.nChairNo;
    watcher.nWatcher = 1;
    std::vector<BYTE> block(sizeof watcher);
    std::memcpy(block.data(), &watcher, sizeof watcher);
    ASSERT_TRUE(hall.SendBlock(WM_GAME_CD_WATCHER_JOIN, block));
    HWND hList = PlayerList(p);
    ASSERT_TRUE(hall.PumpUntil(10000, [&] { return ItemCount(hList) == 5; }));
    const std::vector<std::vector<std::string>> rows = ReadRows(hList, 5);
    const std::vector<std::string> names = {"电脑1", "电脑2", "玩家5000", "电脑4", "看客"};
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(names[i], rows[i][0]) << "row " << i;
        EXPECT_EQ(i == 4 ? "玩家5000" : "", rows[i][4]) << "row " << i;
    }
    EXPECT_EQ("1000", rows[0][2]) << "积分 before 银子 outside silver rooms";
    CloseClient();
}

// A right click on a computer player's row and "呼叫玩家" from its menu: the
// call goes out with that player's user id and chair.
TEST_F(MainWindowTest, CallingAPlayerFromItsMenu)
{
    Panes p = ToTable();
    HWND hList = PlayerList(p);
    SetForegroundWindow(hall.GetClientWindow());
    Click(RemoteItemRect(hList, 0), MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    ASSERT_TRUE(hall.PumpUntil(10000, [&] { return FindWindowA("#32768", nullptr) != nullptr; })) << "no menu";
    // The name, 详细信息, the level, score and silver, then 呼叫玩家.
    for (int i = 0; i < 6; ++i)
        SendKey(VK_DOWN);
    SendKey(VK_RETURN);
    ASSERT_TRUE(hall.PumpUntil(10000, [&] { return server.Count(201200) == 1; })) << server.Log();
    const std::string line = RequestLine(server.Log(), 201200);
    EXPECT_EQ(5000, BodyInt(line, 0)) << line;
    EXPECT_EQ(kBotUserBase + 40, BodyInt(line, 16)) << line;
    EXPECT_EQ(0, BodyInt(line, 20)) << line;
    CloseClient();
}

// A double click on a row asks the hall for the player's details, and the
// card shows them left of the list; a watcher's card names the player he
// watches; "刷新" asks again, "关闭" hides the card.
TEST_F(MainWindowTest, DoubleClickOnARowBringsTheDetailsCard)
{
    Panes p = ToTable();
    HWND hList = PlayerList(p);
    SetForegroundWindow(hall.GetClientWindow());
    const RECT row = RemoteItemRect(hList, 1);
    Click(row);
    Click(row);
    const DWORD dwClient = hall.GetClientProcessId();
    HWND hCard = nullptr;
    ASSERT_TRUE(hall.PumpUntil(10000, [&] { return (hCard = FindClientControl(dwClient, 1053, "#32770").hWnd) != nullptr; }))
        << ClientLog();
    EXPECT_TRUE(hall.HasLogLine("user-info " + std::to_string(kBotUserBase + 41)));
    struct Field {
        int nId;
        const char* text;
    } fields[] = {
        {1040, "电脑2"}, {1042, ""},       {1043, "副主管"}, {1044, "1100两"}, {1047, "新手"},
        {1049, "201"},   {1045, "75"},     {1048, "25.00%"}, {1046, "80"},    {1050, "3"},
        {1051, "1"},     {1052, "0"},      {1053, "75.00%"}, {1054, ""},      {1055, ""},
        {1056, ""},
    };
    for (const Field& f : fields)
        EXPECT_EQ(f.text, ClientItemText(hCard, f.nId)) << f.nId;
    const RECT rcCard = WindowRect(hCard);
    EXPECT_EQ(WindowRect(p.ahRow[ROW_PLAYERS]).left - 5, rcCard.right);
    EXPECT_EQ(WindowRect(p.hTable).top, rcCard.top);
    // White, with the hall's portrait 2 at (10, 4).
    EXPECT_TRUE(ShowsColour(PortraitGroundColour(2), hCard, 10 + 1, 4 + 1));
    EXPECT_TRUE(ShowsColour(RGB(255, 255, 255), hCard, 3, 60));

    // A watcher's details: the client writes the watched player's name.
    PlayerRecord watcher = hall.MakeRecord(launch.nUserId);
    watcher.nUserId = 6100;
    watcher.nWatcher = 1;
    std::vector<BYTE> block(sizeof watcher);
    std::memcpy(block.data(), &watcher, sizeof watcher);
    ASSERT_TRUE(hall.SendBlock(WM_GAME_CD_PLAYER_INFO, block));
    ASSERT_TRUE(hall.PumpUntil(10000, [&] { return ClientItemText(hCard, 1056) == "玩家5000"; })) << ClientItemText(hCard, 1056);

    Click(WindowRect(GetDlgItem(hCard, 1035)));
    EXPECT_TRUE(hall.PumpUntil(10000, [&] { return hall.HasLogLine("user-info 6100"); }));
    Click(WindowRect(GetDlgItem(hCard, 1034)));
    EXPECT_TRUE(hall.PumpUntil(10000, [&] { return !IsWindowVisible(hCard); }));

    // The frame's details message from another program, with a made-up
    // pointer: never read.
    DWORD_PTR result = 0;
    SendMessageTimeoutA(hall.GetClientWindow(), 0x8679, 0x1000, sizeof(PlayerRecord), SMTO_NORMAL, 5000, &result);
    EXPECT_TRUE(WaitClientLog("player info: dropped a block this process did not hand over")) << ClientLog();
    EXPECT_FALSE(IsWindowVisible(hCard));
    CloseClient();
}

// A computer player asks to quit: the pop-up rises with his name and
// reason, "同意" sends the answer with his user id and slides it away.
TEST_F(MainWindowTest, QuitRequestOfAComputerPlayerIsAnswered)
{
    ToTable();
    ASSERT_EQ("ok", server.Say("botquit 4 1 " + Escaped("有事先走")));
    // 200 x 125 at 96 DPI.
    HWND hAsk = RisenPopup(1029, 125);
    ASSERT_NE(nullptr, hAsk);
    EXPECT_EQ(200, WindowRect(hAsk).right - WindowRect(hAsk).left);
    EXPECT_EQ("电脑2", ClientItemText(hAsk, 1028));
    EXPECT_EQ("有事先走", ClientItemText(hAsk, 1038));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hAsk, 1038)));
    EXPECT_TRUE(ShowsColour(PortraitGroundColour(2), GetDlgItem(hAsk, 1026), 1, 1)) << "the requester's portrait";
    Click(WindowRect(GetDlgItem(hAsk, 1029)));
    ASSERT_TRUE(hall.PumpUntil(10000, [&] { return server.Count(401007) == 1; })) << server.Log();
    const std::string line = RequestLine(server.Log(), 401007);
    EXPECT_EQ(kBotUserBase + 41, BodyInt(line, 16)) << line;
    EXPECT_EQ(1, BodyInt(line, 20)) << line;
    HWND hChat = FindDescendant(hall.GetClientWindow(), kChatDisplay);
    EXPECT_TRUE(hall.PumpUntil(10000, [&] { return Contains(WindowText(hChat), "玩家5000答应电脑2的退出请求"); }))
        << WindowText(hChat);
    EXPECT_TRUE(hall.PumpUntil(10000, [&] { return !IsWindow(hAsk); })) << "slid away";
    CloseClient();
}

// A watcher of the player's chair presses "看牌" during a game: the pop-up
// rises at the player's client above its bottom right, "同意" sends the
// permission, and the watcher's table turns the player's hand face up.
TEST_F(MainWindowTest, SeeCardsRequestOfAWatcherIsAllowed)
{
    Panes p = ToTable();
    HWND hStart = GetDlgItem(p.hTable, kStartButton);
    ASSERT_TRUE(hall.PumpUntil(20000, [&] { return IsWindowVisible(hStart) != FALSE; })) << ClientLog();
    SetForegroundWindow(hall.GetClientWindow());
    Click(WindowRect(hStart));
    ASSERT_TRUE(hall.PumpUntil(20000, [&] { return server.Log().find("table=4 start") != std::string::npos; }))
        << server.Log();

    CTestHall watcherHall;
    ASSERT_TRUE(watcherHall.CreateWindows());
    TestHallLaunch watching = launch;
    watching.nUserId = 6100;
    watching.nWatcher = 1;
    watcherHall.SetLaunch(watching);
    ASSERT_TRUE(watcherHall.StartClient(ClientPath(), CTestHall::MakeLaunchLine(watching, watcherHall.GetWindow())));
    ASSERT_TRUE(watcherHall.PumpUntil(30000, [&] { return watcherHall.GetClientWindow() != nullptr; }));
    const Panes w = FindPanes(watcherHall.GetClientWindow());
    HWND hSeeCards = GetDlgItem(w.hTable, kSeeCardsButton);
    ASSERT_TRUE(watcherHall.PumpUntil(30000, [&] { return hSeeCards && IsWindowVisible(hSeeCards); }))
        << server.Log();
    // The watched hand lies face down at the watcher's bottom seat.
    ASSERT_TRUE(watcherHall.PumpUntil(10000, [&] {
        const auto cards = HandPicturesOnScreen(w.hTable);
        return !cards.empty() && cards.front().first == 54;
    }));
    // The hall tells the player's client of the watcher, as it does.
    PlayerRecord watcher = watcherHall.MakeRecord(6100);
    watcher.nPortrait = 4; // the hall has no file of it
    std::vector<BYTE> block(sizeof watcher);
    std::memcpy(block.data(), &watcher, sizeof watcher);
    ASSERT_TRUE(hall.SendBlock(WM_GAME_CD_WATCHER_JOIN, block));

    SetForegroundWindow(watcherHall.GetClientWindow());
    Click(WindowRect(hSeeCards));
    ASSERT_TRUE(hall.PumpUntil(10000, [&] { return server.Count(221050) == 1; })) << server.Log();
    // 160 x 80 at 96 DPI, 10 px left of the main window's right, rising
    // from 10 px above its bottom.
    HWND hAsk = RisenPopup(1017, 80);
    ASSERT_NE(nullptr, hAsk);
    const RECT rcMain = WindowRect(hall.GetClientWindow());
    const RECT rcAsk = WindowRect(hAsk);
    EXPECT_EQ(160, rcAsk.right - rcAsk.left);
    EXPECT_EQ(rcMain.right - 10, rcAsk.right);
    EXPECT_EQ(rcMain.bottom - 10, rcAsk.bottom);
    EXPECT_TRUE(ShowsColour(RGB(230, 230, 235), GetDlgItem(hAsk, 1016), 1, 1)) << "no portrait file: bitmap 162";
    EXPECT_EQ("玩家6100", ClientItemText(hAsk, 1015));
    Click(WindowRect(GetDlgItem(hAsk, 1017)));
    ASSERT_TRUE(hall.PumpUntil(10000, [&] { return server.Count(221052) == 1; })) << server.Log();
    const std::string line = RequestLine(server.Log(), 221052);
    EXPECT_EQ(6100, BodyInt(line, 16)) << line;
    EXPECT_EQ(1, BodyInt(line, 20)) << line;
    HWND hChat = FindDescendant(hall.GetClientWindow(), kChatDisplay);
    EXPECT_TRUE(hall.PumpUntil(10000, [&] { return Contains(WindowText(hChat), "玩家5000允许玩家6100看牌"); }))
        << WindowText(hChat);
    // Face up: every mark the hand shows is a face (27 cards).
    EXPECT_TRUE(watcherHall.PumpUntil(10000, [&] {
        const auto cards = HandPicturesOnScreen(w.hTable);
        return cards.size() == 27 && std::all_of(cards.begin(), cards.end(), [](const auto& c) { return c.first < 54; });
    })) << HandPicturesOnScreen(w.hTable).size();

    PostMessageA(watcherHall.GetClientWindow(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(watcherHall.WaitClientExit(20000));
    server.Say("answer 201130 10 00000000");
    CloseClient();
}

// Leaving while a game runs: in a no-escape room whose flags have bit 1 the
// refusal box, and the window stays; with bit 1 alone the question, and
// its OK leaves; without it the quit-request dialog, whose "强行退出" leaves.
TEST_F(MainWindowTest, LeavingARunningGameIsRefusedOrAsked)
{
    struct Case {
        int nFlags, nOptions;
        const char* pszBody;
        const char* pszBox;
        bool bLeaves;
    } cases[] = {
        {2, 0x4000, "00400000", "box: 生命不息，战斗不止，请继续游戏。", false},
        {2, 0, "00000000", "box: 游戏还没有结束，现在退出要扣你分，还要扣你银子。确定退出吗？", true},
        {0, 0x4000, "00400000", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszBox ? c.pszBox : "the quit-request dialog");
        server.Say("reset");
        server.Say("tables open 0 7");
        ClearClientLog();
        launch.nRoomFlags = c.nFlags;
        launch.nRoomOptions = c.nOptions;
        ToTable();
        server.Say(std::string("answer 201130 210030 ") + c.pszBody);
        Close();
        if (c.pszBox == nullptr) {
            // The quit-request dialog (241), even in a no-escape room.
            HWND hAsk = nullptr;
            ASSERT_TRUE(hall.PumpUntil(20000, [&] {
                return (hAsk = FindClientControl(hall.GetClientProcessId(), 1037, "#32770").hWnd) != nullptr;
            })) << ClientLog();
            PostMessageA(hAsk, WM_COMMAND, IDOK, 0);
            ASSERT_TRUE(WaitClientLog("quit request dialog: answer 1")) << ClientLog();
        } else {
            ASSERT_TRUE(WaitClientLog(c.pszBox)) << ClientLog();
            PressBox(IDOK);
            ASSERT_TRUE(WaitClientLog("box: answer 1")) << ClientLog();
        }
        if (c.bLeaves) {
            ASSERT_TRUE(hall.WaitClientExit(20000)) << ClientLog();
            continue;
        }
        // Still at the table: the next close, with no game running, is the
        // one that leaves.
        server.Say("answer 201130 10 00000000");
        CloseClient();
        EXPECT_EQ(1, server.Count(201120));
        EXPECT_EQ(1, CountOf(ClientLog(), "close: leaving"));
    }
}

// The operation pane's buttons: "设置" opens the settings dialog (145),
// whose Cancel changes nothing; "关闭" runs the close sequence.
TEST_F(MainWindowTest, OperationButtonsOpenTheSettingsAndClose)
{
    Panes p = ToTable();
    SetForegroundWindow(hall.GetClientWindow());
    Click(WindowRect(GetDlgItem(p.ahRow[ROW_OPERATE], 1002)));
    HWND hSettings = nullptr;
    ASSERT_TRUE(hall.PumpUntil(10000, [&] {
        return (hSettings = FindClientControl(hall.GetClientProcessId(), 1032, "#32770").hWnd) != nullptr;
    })) << ClientLog();
    PostMessageA(hSettings, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(hall.PumpUntil(10000, [&] { return !IsWindow(hSettings); }));
    Click(WindowRect(GetDlgItem(p.ahRow[ROW_OPERATE], 1004)));
    ASSERT_TRUE(hall.WaitClientExit(20000)) << ClientLog();
    EXPECT_EQ(1, server.Count(201120));
}
