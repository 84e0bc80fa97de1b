// The table's links end to end at the test server's table: a pushed phone
// app text drawn as a QR code that zbarimg reads back from the screen; a
// computer player's member skill scrolling its notice in the bar beside the
// purchase button and copied to the chat with its membership link, the
// button opening and closing the purchase pop-up; and the exchange button
// that does the same with its pop-up once the server offers an activity.
// With the web root and the advert address on the test server: the
// membership page fetched signed and closed by its member-close link, and
// the advert tab turned to for a page that loads, never for one that fails.
#include "TableGame.h"

#include <fstream>

using namespace tablegame;

namespace {

const int kChatDisplay = 1005; // the chat pane's display
const int kAdvertPage = 135;   // the advert pane's page, beside its board (1)

enum { IDC_PHONE_QR = 1098, IDC_APP_LINK = 1099, IDC_APP_CLOSE = 1100, IDC_BUY_MEMBER = 1111, IDC_EXCHANGE = 3000 };

// What zbarimg (a Linux program Wine starts as it is) reads from a grey
// image of the pixels, with a light margin around them; "" when nothing.
std::string ReadQrCode(const ScreenShot& shot, CTestHall& hall)
{
    const int margin = 16;
    const int w = shot.Width() + 2 * margin, h = shot.Height() + 2 * margin;
    const std::string stem = "/tmp/tesk-qr-" + std::to_string(GetCurrentProcessId());
    {
        std::ofstream out("Z:" + stem + ".pgm", std::ios::binary);
        out << "P5\n" << w << " " << h << "\n255\n";
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const COLORREF c = shot.At(x - margin, y - margin);
                const int grey = c == CLR_INVALID ? 255 : (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3;
                out.put(static_cast<char>(grey));
            }
    }
    const std::string result = "Z:" + stem + ".txt";
    DeleteFileA(result.c_str());
    std::string command = "/bin/sh -c \"/usr/bin/zbarimg --quiet --raw " + stem + ".pgm > " + stem +
                          ".part 2>/dev/null; mv " + stem + ".part " + stem + ".txt\"";
    STARTUPINFOA si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return "!no zbarimg";
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    // A Unix process gives Wine no handle to wait on: its output file tells.
    if (!hall.PumpUntil(20000, [&] { return GetFileAttributesA(result.c_str()) != INVALID_FILE_ATTRIBUTES; }))
        return "!zbarimg gave nothing";
    std::ifstream in(result, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    DeleteFileA(result.c_str());
    DeleteFileA(("Z:" + stem + ".pgm").c_str());
    return text;
}

struct PopupSearch {
    DWORD pid;
    int cx, cy;
    HWND found;
};

BOOL CALLBACK MatchPopup(HWND h, LPARAM l)
{
    PopupSearch& s = *reinterpret_cast<PopupSearch*>(l);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    RECT rc;
    if (pid == s.pid && IsWindowVisible(h) && GetClientRect(h, &rc) && rc.right == s.cx && rc.bottom == s.cy) {
        s.found = h;
        return FALSE;
    }
    return TRUE;
}

// A visible top-level window of the client with that client size.
HWND ClientPopup(DWORD pid, int cx, int cy)
{
    PopupSearch s = {pid, cx, cy, nullptr};
    EnumWindows(MatchPopup, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

class TableLinks : public TableGameTest {
protected:
    // What the chat pane's display holds.
    std::string ChatText() const
    {
        const HWND hDisplay = FindDescendant(hall.GetClientWindow(), kChatDisplay);
        char text[8192] = {};
        DWORD_PTR n = 0;
        if (hDisplay != nullptr)
            SendMessageTimeoutA(hDisplay, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_NORMAL,
                                5000, &n);
        return text;
    }
    // Seated with the computer players, before a game.
    void SetUp() override
    {
        TableGameTest::SetUp();
        StartToTable();
        ASSERT_TRUE(hall.PumpUntil(20000, [&] { return Shown(IDC_START); })) << ClientLog();
    }
    void TearDown() override
    {
        Close();
        hall.WaitClientExit(20000);
        TableGameTest::TearDown();
    }
};


// The client's settings file, changed for one case and put back after it.
class WebLinks : public TableLinks {
protected:
    void SetUp() override
    {
        m_strIni = strClientFolder + "Tesk.ini";
        m_strWeb = "http://" + CTestHall::ListedWebHost();
        TableGameTest::SetUp();
    }
    void TearDown() override
    {
        TableLinks::TearDown();
        for (const auto& k : m_changed)
            WritePrivateProfileStringA(k.first.c_str(), k.second.c_str(), nullptr, m_strIni.c_str());
    }
    void Set(const std::string& section, const std::string& key, const std::string& value)
    {
        WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), m_strIni.c_str());
        m_changed.push_back({section, key});
    }
    void Enter()
    {
        StartToTable();
        ASSERT_TRUE(hall.PumpUntil(20000, [&] { return Shown(IDC_START); })) << ClientLog();
    }
    // The advert pane's board list and page.
    HWND AdvertPage() const { return FindDescendant(hall.GetClientWindow(), kAdvertPage); }
    HWND AdvertBoard() const { return AdvertPage() ? GetDlgItem(GetParent(AdvertPage()), 1) : nullptr; }
    bool AdvertShown() const
    {
        return AdvertPage() && IsWindowVisible(AdvertPage()) && !IsWindowVisible(AdvertBoard());
    }

    // Whether the advert tab shows within three ticks of timer 1 (1 s)
    // after the page at that path was asked for, the cursor off the pane.
    bool AdvertAfterEntry(const std::string& path)
    {
        Set("ADVERT", "WWW3", m_strWeb + path);
        Set("GAMESET", "AdvertACSencond", "1");
        SetCursorPos(5, GetSystemMetrics(SM_CYSCREEN) - 5);
        Enter();
        EXPECT_TRUE(hall.PumpUntil(10000, [&] { return AdvertBoard() && IsWindowVisible(AdvertBoard()); }))
            << "the board first";
        EXPECT_TRUE(hall.PumpUntil(10000, [&] { return server.Log().find("http GET " + path) != std::string::npos; }))
            << server.Log();
        return hall.PumpUntil(3500, [&] { return AdvertShown(); });
    }

    std::string m_strIni, m_strWeb;
    std::vector<std::pair<std::string, std::string>> m_changed;
};

} // namespace

TEST_F(TableLinks, ThePushedTextIsReadBackFromTheQrPanelOnTheScreen)
{
    const std::string text = "http://127.0.0.1/app/?from=tesk&v=2";
    EXPECT_FALSE(Shown(IDC_PHONE_QR));
    ASSERT_EQ("ok 1", server.Say("notify phone-qr-code flag=1 text=" + text));
    ASSERT_TRUE(hall.PumpUntil(10000, [&] { return Shown(IDC_PHONE_QR); })) << ClientLog();
    ClickWindow(Button(IDC_PHONE_QR));
    ASSERT_TRUE(hall.PumpUntil(5000, [&] { return Shown(IDC_APP_LINK) && Shown(IDC_APP_CLOSE); }));

    // The code in its frame: 180 x 263 from x 85 with its bottom at H - 29,
    // shrunk by 31, 30, 33 and 117.
    RECT rc;
    GetClientRect(Pane(), &rc);
    POINT tl = {85 + 31, rc.bottom - 29 - 263 + 30};
    ClientToScreen(Pane(), &tl);
    const RECT code = {tl.x, tl.y, tl.x + 116, tl.y + 116};
    std::string read;
    ASSERT_TRUE(hall.PumpUntil(10000, [&] { return (read = ReadQrCode(ScreenShot(code), hall)) == text; }))
        << read;

    ClickWindow(Button(IDC_APP_CLOSE));
    ASSERT_TRUE(hall.PumpUntil(5000, [&] { return !Shown(IDC_APP_LINK) && !Shown(IDC_APP_CLOSE); }));
    EXPECT_TRUE(hall.PumpUntil(5000, [&] { return ReadQrCode(ScreenShot(code), hall).empty(); }));
}

TEST_F(TableLinks, AMemberSkillScrollsItsNoticeInTheBarBesideThePurchaseButton)
{
    EXPECT_FALSE(Shown(IDC_BUY_MEMBER));
    ASSERT_EQ("ok", server.Say("botskill 4 0 1 20"));
    ASSERT_TRUE(hall.PumpUntil(10000, [&] { return Shown(IDC_BUY_MEMBER); })) << ClientLog();
    const DWORD pid = hall.GetClientProcessId();
    const HWND hBar = ClientPopup(pid, 240, 25);
    ASSERT_NE(nullptr, hBar);
    // The shown notice is copied to the chat with the membership link.
    std::string chat;
    EXPECT_TRUE(hall.PumpUntil(5000, [&] {
        chat = ChatText();
        return chat.find("发动会员") != std::string::npos && chat.find("成为会员") != std::string::npos;
    })) << chat;
    // The purchase button opens its pop-up, and a second press closes it.
    HWND hPage = nullptr;
    ClickWindow(Button(IDC_BUY_MEMBER));
    ASSERT_TRUE(hall.PumpUntil(5000, [&] { return (hPage = ClientPopup(pid, 326, 263)) != nullptr; }));
    ClickWindow(Button(IDC_BUY_MEMBER));
    ASSERT_TRUE(hall.PumpUntil(5000, [&] { return !IsWindow(hPage); }));
    // Right to left over the 240-pixel bar at 40 ms a pixel: the text of
    // about 60 bytes takes some 30 s to leave it.
    ASSERT_TRUE(hall.PumpUntil(90000, [&] { return !Shown(IDC_BUY_MEMBER); }));
    EXPECT_FALSE(IsWindowVisible(hBar));
}

TEST_F(TableLinks, TheExchangeButtonOpensAndClosesItsPopup)
{
    EXPECT_FALSE(Shown(IDC_EXCHANGE));
    ASSERT_EQ("ok 1", server.Say("notify show-activity-entry activity=12"));
    ASSERT_TRUE(hall.PumpUntil(10000, [&] { return Shown(IDC_EXCHANGE); })) << ClientLog();
    const DWORD pid = hall.GetClientProcessId();
    HWND hPopup = nullptr;
    ClickWindow(Button(IDC_EXCHANGE));
    ASSERT_TRUE(hall.PumpUntil(5000, [&] { return (hPopup = ClientPopup(pid, 580, 460)) != nullptr; }));
    // Centred over the table pane.
    RECT pane, popup;
    GetWindowRect(Pane(), &pane);
    GetWindowRect(hPopup, &popup);
    EXPECT_EQ(std::max(0L, (pane.left + pane.right - 580) / 2), popup.left);
    EXPECT_EQ(std::max(0L, (pane.top + pane.bottom - 460) / 2), popup.top);

    ClickWindow(Button(IDC_EXCHANGE));
    ASSERT_TRUE(hall.PumpUntil(5000, [&] { return !IsWindow(hPopup); }));
    ClickWindow(Button(IDC_EXCHANGE));
    EXPECT_TRUE(hall.PumpUntil(5000, [&] { return ClientPopup(pid, 580, 460) != nullptr; }));
}

TEST_F(WebLinks, TheMembershipPageIsFetchedSignedAndItsMemberCloseLinkClosesThePopup)
{
    Set("WEB", "Root", m_strWeb + "/");
    ASSERT_EQ("ok", server.Say("httpredirect /buyvip.aspx kvnapp://memberclose/ 302"));
    Enter();
    ASSERT_EQ("ok", server.Say("botskill 4 0 1 20"));
    ASSERT_TRUE(hall.PumpUntil(10000, [&] { return Shown(IDC_BUY_MEMBER); })) << ClientLog();
    const DWORD pid = hall.GetClientProcessId();
    ClickWindow(Button(IDC_BUY_MEMBER));
    ASSERT_TRUE(hall.PumpUntil(10000, [&] {
        return server.Log().find("http GET /buyvip.aspx?uid=5000&sign=") != std::string::npos;
    })) << server.Log();
    EXPECT_TRUE(hall.PumpUntil(10000, [&] { return ClientPopup(pid, 326, 263) == nullptr; }))
        << "closed by the page's member-close link";
}

TEST_F(WebLinks, TheAdvertTabComesOnceItsPageHasLoadedWithTheCursorOutside)
{
    EXPECT_TRUE(AdvertAfterEntry("/web/index.html"));
}

TEST_F(WebLinks, AFailingAdvertPageLeavesTheBoard)
{
    EXPECT_FALSE(AdvertAfterEntry("/web/missing.html"));
}
