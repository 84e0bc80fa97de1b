// Chat end to end: two test halls seat two clients at one table of the
// test server with two computer players. What one types reaches both chat
// displays (read with WM_GETTEXT from here), a face from the picker shows
// as a picture, a quick phrase clicked at the table and a computer player's
// reach both, and a second send within 2 s never reaches the server.
#include "ClientTest.h"
#include "FaceFiles.h"
#include "ScreenShot.h"

#include <string>

namespace {

enum {
    IDC_CHAT_DISPLAY = 1005,
    IDC_CHAT_INPUT = 1,
    IDC_QUICK_CHAT = 1123,
    IDC_FIRST_PHRASE = 2100,
    kLastFace = 256,
};

// %XX escapes of every byte, for the control socket.
std::string Escaped(const std::string& s)
{
    std::string out;
    char buf[4];
    for (unsigned char c : s) {
        std::snprintf(buf, sizeof buf, "%%%02X", c);
        out += buf;
    }
    return out;
}

// One seated client of the table: its hall, display and input.
struct Player {
    CTestHall& hall;

    HWND Main() const { return hall.GetClientWindow(); }
    HWND Display() const { return FindDescendant(Main(), IDC_CHAT_DISPLAY); }
    // The input within the chat pane (the player list's control has its id too).
    HWND InputEdit() const
    {
        HWND hCombo = GetDlgItem(FindPaneOf(Main(), IDC_CHAT_DISPLAY), IDC_CHAT_INPUT);
        return hCombo ? FindWindowExA(hCombo, nullptr, "Edit", nullptr) : nullptr;
    }
    std::string Chat() const { return WindowText(Display()); }
    std::string Input() const { return WindowText(InputEdit()); }
    // Types the text into the input and presses a key there.
    void Type(const std::string& text, UINT nKey = VK_RETURN) const
    {
        HWND hEdit = InputEdit();
        if (!text.empty())
            SendMessageTimeoutA(hEdit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_NORMAL, 2000,
                                nullptr);
        PostMessageA(hEdit, WM_KEYDOWN, nKey, 1);
        PostMessageA(hEdit, WM_KEYUP, nKey, 0xC0000001);
    }
    // A visible pop-up of the client that holds a control of that id.
    HWND PopupWith(int nId, const char* pszClass = nullptr) const
    {
        return FindClientControl(hall.GetClientProcessId(), nId, pszClass).hWnd;
    }
};

class ChatTest : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        ASSERT_EQ("ok", server.Say("tables open 0"));
        ASSERT_TRUE(hallB.CreateWindows());
        launchB = launch;
        launchB.nUserId = 5001;
        launchB.nChairNo = 3;
    }
    void TearDown() override
    {
        if (hallB.IsClientRunning()) {
            ADD_FAILURE() << "the second client was still running";
            hallB.KillClient();
        }
        ClientTest::TearDown();
    }
    // Both clients at table 4: A at chair 2, B at chair 3 in a computer
    // player's place, computer players at chairs 0 and 1.
    void SeatBoth()
    {
        StartToTable();
        hallB.SetLaunch(launchB);
        ASSERT_TRUE(hallB.StartClient(ClientPath(), CTestHall::MakeLaunchLine(launchB, hallB.GetWindow())));
        ASSERT_TRUE(Both(30000, [&] { return b.Main() != nullptr; })) << ClientLog();
        ASSERT_TRUE(WaitClientLog("enter: at the table", 30000, 2)) << ClientLog();
        ASSERT_TRUE(Both(20000, [&] { return a.Display() && b.Display() && a.InputEdit() && b.InputEdit(); }));
        ASSERT_TRUE(Both(20000, [&] { return FindDescendant(a.Main(), IDC_QUICK_CHAT) != nullptr; }));
        // A has seen B take the computer player's chair.
        ASSERT_TRUE(Both(20000, [&] { return a.Chat().find("玩家5001进入第5桌") != std::string::npos; })) << a.Chat();
    }
    template <class Pred> bool Both(DWORD ms, Pred pred)
    {
        const DWORD start = GetTickCount();
        while (!pred()) {
            if (GetTickCount() - start >= ms)
                return false;
            hall.Pump(10);
            hallB.Pump(10);
        }
        return true;
    }
    bool Shows(const Player& p, const std::string& text, int nTimes = 1)
    {
        return Both(20000, [&] { return CountOf(p.Chat(), text) >= nTimes; });
    }
    void CloseBoth()
    {
        PostMessageA(b.Main(), WM_CLOSE, 0, 0);
        Close();
        EXPECT_TRUE(Both(30000, [&] { return !hall.IsClientRunning() && !hallB.IsClientRunning(); }));
    }

    CTestHall hallB;
    TestHallLaunch launchB;
    Player a{hall}; // the fixture's hall launches A
    Player b{hallB};
};

} // namespace

TEST_F(ChatTest, TypedChatFacesQuickPhrasesAndComputerPlayersReachBothTables)
{
    SeatBoth();

    // Escape opens A's picker; face 5 goes out as the first chat request,
    // with the echo at A and the push at B.
    a.Type("", VK_ESCAPE);
    HWND hPicker = nullptr;
    ASSERT_TRUE(Both(10000, [&] { return (hPicker = a.PopupWith(kLastFace)) != nullptr; }));
    PostMessageA(hPicker, WM_COMMAND, MAKEWPARAM(5, BN_CLICKED), 0);
    ASSERT_TRUE(Both(20000, [&] { return server.Say("count 201210") == "ok 1"; }));
    ASSERT_TRUE(Shows(a, " 我说：")) << a.Chat();
    ASSERT_TRUE(Shows(b, " 玩家5000说：")) << b.Chat();

    // Enter sends the second chat request without echo: the server's push
    // shows it at both, "我" at the sender.
    b.Type("hello there");
    ASSERT_TRUE(Shows(b, " 我说：hello there")) << b.Chat();
    ASSERT_TRUE(Shows(a, " 玩家5001说：hello there")) << a.Chat();
    EXPECT_TRUE(b.Input().empty());

    // A's quick chat button and the first phrase of the picker, clicked.
    const std::string first = "快点出牌呀，脑子转快点嘛。";
    SetForegroundWindow(a.Main());
    ASSERT_TRUE(Both(5000, [&] { return GetForegroundWindow() == a.Main(); }));
    ClickWindow(FindDescendant(a.Main(), IDC_QUICK_CHAT));
    HWND hPhrases = nullptr;
    ASSERT_TRUE(Both(10000, [&] { return (hPhrases = a.PopupWith(IDC_FIRST_PHRASE, "#32770")) != nullptr; }));
    ClickWindow(GetDlgItem(hPhrases, IDC_FIRST_PHRASE));
    ASSERT_TRUE(Shows(a, " 我说：" + first)) << a.Chat();
    ASSERT_TRUE(Shows(b, " 玩家5000说：" + first)) << b.Chat();
    EXPECT_FALSE(IsWindowVisible(hPhrases));

    // A computer player's quick phrase reaches both.
    const std::string phrase = "不好意思，出错牌了。";
    ASSERT_EQ("ok", server.Say("botchat 4 0 ex " + Escaped(phrase)));
    ASSERT_TRUE(Shows(a, " 电脑1说：" + phrase)) << a.Chat();
    ASSERT_TRUE(Shows(b, " 电脑1说：" + phrase)) << b.Chat();

    // The picture in A's display: face 5's ground colour.
    RECT rc;
    GetWindowRect(a.Display(), &rc);
    const COLORREF ground = FaceGroundColour(5);
    bool bFound = false;
    ASSERT_TRUE(Both(10000, [&] {
        const ScreenShot shot(rc);
        for (int y = 0; y < shot.Height() && !bFound; ++y)
            for (int x = 0; x < shot.Width() && !bFound; ++x)
                bFound = shot.At(x, y) == ground;
        if (bFound)
            shot.Save(L"chat_face.bmp");
        return bFound;
    })) << "no pixel of face 5 in the chat display";

    CloseBoth();
}

TEST_F(ChatTest, ASecondSendWithinTwoSecondsNeverReachesTheServer)
{
    SeatBoth();
    a.Type("one");
    ASSERT_TRUE(Both(10000, [&] { return a.Input().empty(); })) << "sent";
    const DWORD dwFirst = GetTickCount();
    a.Type("two");
    // A character posted after the Enter: once it shows, the Enter was taken.
    PostMessageA(a.InputEdit(), WM_CHAR, 'x', 1);
    ASSERT_TRUE(Both(10000, [&] { return a.Input().find('x') != std::string::npos; }));
    ASSERT_LT(GetTickCount() - dwFirst, 1500u) << "too slow to press Enter within the guard";
    EXPECT_NE(a.Input().find("two"), std::string::npos) << "dropped, the input keeps its text";
    ASSERT_TRUE(Shows(b, " 玩家5000说：one")) << b.Chat();
    EXPECT_EQ("ok 1", server.Say("count 201211"));

    // Past the guard the kept text goes.
    Both(5000, [&] { return GetTickCount() - dwFirst >= 2100; });
    a.Type("");
    ASSERT_TRUE(Both(10000, [&] { return server.Say("count 201211") == "ok 2"; }));
    ASSERT_TRUE(Shows(b, "two")) << b.Chat();
    EXPECT_EQ(1, CountOf(a.Chat(), "two"));
    CloseBoth();
}
