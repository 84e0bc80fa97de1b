#include "GameApp.h"

#include "GameChannel.h"
#include "MachineId.h"
#include "ZflSystem.h"
#include "Util.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Launch {
    std::string app, line;
    WORD show;
};

class TestApp : public CGameApp {
public:
    TestApp() : CGameApp("Tesk", 31324, 11, 3) {}
    CString m_line;
    std::vector<Launch> m_launches;

    CString GetProcessCommandLine() override { return m_line; }

protected:
    BOOL LaunchProcess(LPCTSTR pszApplication, LPCTSTR pszCommandLine, WORD wShowWindow) override
    {
        m_launches.push_back({pszApplication, pszCommandLine, wShowWindow});
        return TRUE;
    }
};

struct Box {
    std::string text;
    UINT type;
};
std::vector<Box> g_boxes;
int g_answer = IDNO;

int RecordBox(HWND, LPCTSTR lpszText, LPCTSTR, UINT nType)
{
    g_boxes.push_back({lpszText ? lpszText : "", nType});
    return g_answer;
}

class GameAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = AfxSetMessageBoxHandler(RecordBox);
        g_boxes.clear();
        m_ini = std::string(ZflGetProgramFolder()) + "gameapp_gmrl.ini";
        std::remove(m_ini.c_str());
        ZflWriteProfileString("SYSTEM", "ExePath", "C:\\Hall\\ZedoVida.exe", m_ini.c_str());
        SetHallIniPathForTest(m_ini.c_str());
    }
    void TearDown() override
    {
        AfxSetMessageBoxHandler(m_previous);
        SetHallIniPathForTest(nullptr);
        std::remove(m_ini.c_str());
    }
    AFX_MESSAGEBOX_HANDLER m_previous = nullptr;
    std::string m_ini;
};

} // namespace

TEST_F(GameAppTest, WithoutAHallLineAsksWhetherToStartTheHall)
{
    struct Row { const char* line; int answer; size_t launches; };
    // The last row has eight fields and is refused, while the lines with nine fields in the tests
    // below are accepted. Yes then leads to one launch, No to none.
    const Row rows[] = {
        {"\"Z:\\games\\Tesk.exe\"", IDNO, 0},
        {"", IDYES, 1},
        {"1|h|2|3|4|5|6|7", IDYES, 1},
    };
    for (const Row& r : rows) {
        TestApp app;
        app.m_line = r.line;
        g_boxes.clear();
        g_answer = r.answer;
        EXPECT_EQ(0, app.ParseHallCommandLine()) << r.line;
        ASSERT_EQ(1u, g_boxes.size()) << r.line;
        EXPECT_EQ("该程序必须从游戏大厅中启动,是否启动游戏大厅？", g_boxes[0].text);
        EXPECT_EQ((UINT)(MB_YESNO | MB_ICONINFORMATION), g_boxes[0].type);
        ASSERT_EQ(r.launches, app.m_launches.size()) << r.line;
        if (r.launches) {
            EXPECT_EQ("C:\\Hall\\ZedoVida.exe", app.m_launches[0].app);
            EXPECT_EQ("", app.m_launches[0].line);
            EXPECT_EQ(SW_SHOWNORMAL, app.m_launches[0].show);
        }
    }
}

TEST_F(GameAppTest, AHallLineStartsWithoutQuestions)
{
    TestApp app;
    // The quotes belong to the line and are accepted around it. The sixth of the nine fields,
    // 5000, is the user id.
    app.m_line = "\"1007|10.0.0.5|33|4660|9|5000|4|2|0\"";
    EXPECT_EQ(1, app.ParseHallCommandLine());
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_EQ(5000, app.GetUserId());
    EXPECT_EQ(31324, app.GetServerPort());
    EXPECT_EQ(&app, GetGameApp());

    EXPECT_TRUE(app.RelaunchSelf());
    ASSERT_EQ(1u, app.m_launches.size());
    // The relaunch line repeats the nine fields and adds six more, with the server port 31324 in
    // twelfth place.
    EXPECT_EQ("\"1007|10.0.0.5|33|4660|9|5000|4|2|0|1||31324|0|0|0\"", app.m_launches[0].line);
    EXPECT_EQ(SW_MAXIMIZE, app.m_launches[0].show);
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    EXPECT_EQ(path, app.m_launches[0].app);

    EXPECT_STREQ("C:\\Hall\\users\\5000.dat", app.GetUserDataPath());
    EXPECT_STREQ("C:\\Hall\\ZedoVida.ini", app.GetHallIniPath());
    EXPECT_STREQ("C:\\Hall\\Share\\Image\\portrait\\", app.GetPortraitDir());
    EXPECT_EQ(app.GetExeDir() + "Tesk.ini", app.GetAppIniPath());
    CString temp = app.GetTempDir();
    EXPECT_EQ(app.GetExeDir() + "temp\\", temp);
    EXPECT_TRUE(FileExists(temp, 1));
}

TEST_F(GameAppTest, SilverOffersGoThroughTheInterface)
{
    struct Ui : IAppUi {
        std::vector<std::string> shown;
        int answer = 1;
        int transferred = -1;
        int ShowMessageBox(LPCTSTR pszText, int nSeconds, int nStyle, BOOL) override
        {
            shown.push_back(std::string(pszText) + "/" + std::to_string(nSeconds) + "/" + std::to_string(nStyle));
            return answer;
        }
        void ShowNoticeBox(LPCTSTR pszText, int nSeconds, int nStyle) override
        {
            shown.push_back(std::string("notice:") + pszText + "/" + std::to_string(nStyle));
        }
        BOOL AppendChatText(LPCTSTR pszMarkup) override
        {
            shown.push_back(std::string("chat:") + pszMarkup);
            return TRUE;
        }
        BOOL SafeBoxTransfer(int nAmount) override
        {
            transferred = nAmount;
            return TRUE;
        }
    } ui;
    TestApp app;
    app.m_line = "1|h|2|3|4|5|6|7|0|0|T|0|4|16777216|0"; // silver room, safe box allowed
    ASSERT_EQ(1, app.ParseHallCommandLine());
    app.SetAppUi(&ui);
    const int answer[4] = {0, 0, 300, 500}; // carried 300, room minimum 500
    app.OfferWithdrawForMinSilver(reinterpret_cast<const BYTE*>(answer), sizeof answer);
    ASSERT_EQ(1u, ui.shown.size());
    EXPECT_EQ("本房间最少需携带银子500两\r\n您只携带了300两\r\n仍少了200两,是否从保险箱划银？/10/33", ui.shown[0]);
    EXPECT_EQ(500, ui.transferred);
    app.OfferWithdrawForMinSilver(reinterpret_cast<const BYTE*>(answer), 12); // short answer: ignored
    EXPECT_EQ(1u, ui.shown.size());
    const int above[4] = {0, 0, 900, 600}; // carried 900, room maximum 600
    app.OfferDepositForMaxSilver(reinterpret_cast<const BYTE*>(above), sizeof above);
    ASSERT_EQ(2u, ui.shown.size());
    EXPECT_EQ("本房间最多可携带银子600两\r\n您携带了900两\r\n仍超了300两,是否将银子存入保险箱？/10/33", ui.shown[1]);
    EXPECT_EQ(600, ui.transferred);

    app.ShowWelfareConfigResult(FALSE, "");
    EXPECT_EQ("chat: <z=kv系统通知> <c=255>获取低保活动配置失败!\r\n", ui.shown.back());
    // A long server text is cut, the line keeps its end and whole characters.
    std::string longText = "x";
    for (int i = 0; i < 150; ++i)
        longText += "长";
    app.ShowWelfareClaimResult(FALSE, longText.c_str(), 0);
    const std::string& cut = ui.shown.back();
    EXPECT_GE(cut.size(), 250u);
    EXPECT_LE(cut.size(), 5u + 255u); // "chat:" and at most 255 bytes
    EXPECT_EQ("\r\n", cut.substr(cut.size() - 2));
    EXPECT_EQ(0u, (cut.size() - std::strlen("chat: <z=kv系统通知> <c=255>x\r\n")) % 2);
    app.ShowWelfareClaimResult(TRUE, "", 88);
    EXPECT_EQ("已赠送银子88两到游戏中!/10/65", ui.shown.back());

    TestApp plain;
    plain.m_line = "1|h|2|3|4|5|6|7|0";
    ASSERT_EQ(1, plain.ParseHallCommandLine());
    plain.SetAppUi(&ui);
    plain.OfferDepositForMaxSilver(reinterpret_cast<const BYTE*>(answer), sizeof answer);
    EXPECT_EQ("notice:客官，您的银子也太多了，快去存起来吧！/65", ui.shown.back());
}

TEST_F(GameAppTest, QuitTableLeavesResetsAndCloses)
{
    // Static, because the methods of a local struct cannot use the function's automatic variables;
    // it is cleared before use since it outlives a run of the test.
    static std::vector<std::string> calls;
    struct Channel : CGameChannel {
        BOOL LeaveTable(int nUser, int nChair) override
        {
            calls.push_back("leave " + std::to_string(nUser) + " " + std::to_string(nChair));
            return TRUE;
        }
        void CloseConnection() override { calls.push_back("close"); }
    };
    struct App : TestApp {
        Channel channel;
        CGameChannel* GetChannel() override { return &channel; }
        void ResetTablePane() override { calls.push_back("reset"); }
    };
    calls.clear();
    App app;
    app.m_line = "1|h|2|3|4|5000|6|3|0";
    ASSERT_EQ(1, app.ParseHallCommandLine());
    app.QuitTable();
    // The user 5000 and chair 3 are the sixth and eighth fields of the line. The leave comes
    // first, as it needs the connection that is closed last.
    const std::vector<std::string> want = {"leave 5000 3", "reset", "close"};
    EXPECT_EQ(want, calls);
    calls.clear();
    TestApp none; // no channel: nothing to send or close
    none.QuitTable();
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameAppTest, SoundFoldersBySortLetter)
{
    TestApp app;
    const std::string sound = std::string(app.GetExeDir()) + "Sound\\";
    CreateDirectoryA(sound.c_str(), nullptr);
    // The first character picks the list: 0 goes to list0, 1 to list1, and 2 to neither.
    const char* dirs[] = {"0male", "1female", "2other", "0second"};
    for (const char* d : dirs)
        CreateDirectoryA((sound + d).c_str(), nullptr);
    FILE* f = std::fopen((sound + "0file.txt").c_str(), "wb"); // a file, not a folder
    std::fclose(f);

    CStringList list0, list1;
    app.ListSoundFolders(list0, list1);
    EXPECT_EQ(2, list0.GetCount());
    EXPECT_NE(nullptr, list0.Find("0male"));
    EXPECT_NE(nullptr, list0.Find("0second"));
    // GetHead() must not be called on an empty list, so a wrong count ends the test here.
    ASSERT_EQ(1, list1.GetCount());
    EXPECT_STREQ("1female", list1.GetHead());

    // RemoveDirectoryA() takes only empty folders, so the file and the subfolders go before Sound
    // itself.
    std::remove((sound + "0file.txt").c_str());
    for (const char* d : dirs)
        RemoveDirectoryA((sound + d).c_str());
    RemoveDirectoryA(sound.c_str());
}
