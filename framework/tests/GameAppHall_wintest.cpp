// The hall link against a hall window on a thread of its own: the sign
// query in time, for another user, late and forged; the client-state
// report; the open-url block; the switch-room refusals.
#include "GameApp.h"
#include "GameCommThread.h"
#include "HallLink.h"
#include "MachineId.h"

#include "HostListFile.h"
#include "WindowThread.h"
#include "ZflKeys.h"
#include "ZflSystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

namespace {

// How the test hall replies to a sign query: properly, for user 5001 instead of 5000, with a wrong
// query number, after a delay, or with another window named as sender.
enum SignMode { ANSWER, OTHER_USER, FORGED, LATE, STRANGER };

// The atomic members are shared by the test thread and the hall's thread. hLateTarget and
// lLateQuery keep a single query for the timer, so a second late query would replace the first.
struct HallState {
    std::atomic<int> mode{ANSWER};
    std::atomic<int> nQueries{0};
    std::atomic<int> nLateSent{0};
    std::vector<DWORD> kinds;
    std::vector<std::vector<BYTE>> blocks;
    WPARAM lastWParam = 0;
    HWND hLateTarget = nullptr;
    LPARAM lLateQuery = 0;
    HWND hStranger = nullptr;
};
HallState g_hall;
HWND g_hHall = nullptr;
const UINT_PTR kLateTimer = 5;

void SendAnswer(HWND hHall, HWND hTarget, int nUser, int nQuery, HWND hFrom)
{
    HallSignAnswer answer = {};
    answer.nUserId = nUser;
    std::strcpy(answer.szSign, "sign-ok");
    answer.nQuery = nQuery;
    std::vector<BYTE> sealed;
    EncryptHallData(ZflGetHallLinkKey(), &answer, sizeof answer, sealed);
    COPYDATASTRUCT cds = {WM_GAME_CD_SIGN_ANSWER, sizeof answer, sealed.data()};
    // The time-out keeps the hall's thread from hanging if the target window does not respond.
    DWORD_PTR r;
    SendMessageTimeoutA(hTarget, WM_COPYDATA, reinterpret_cast<WPARAM>(hFrom ? hFrom : hHall),
                        reinterpret_cast<LPARAM>(&cds), SMTO_NORMAL, 5000, &r);
}

LRESULT CALLBACK HallProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_GAME_HALL_SIGN_QUERY) {
        ++g_hall.nQueries;
        HWND hTarget = reinterpret_cast<HWND>(wParam);
        int nQuery = static_cast<int>(lParam);
        // Answers other than LATE go out while the query is still being handled, before the hall
        // returns to its message loop. FORGED adds 64 to the query number, so the answer does not
        // match the query that was sent.
        switch (g_hall.mode.load()) {
        case ANSWER: SendAnswer(hWnd, hTarget, 5000, nQuery, nullptr); break;
        case OTHER_USER: SendAnswer(hWnd, hTarget, 5001, nQuery, nullptr); break;
        case FORGED: SendAnswer(hWnd, hTarget, 5000, nQuery + 64, nullptr); break;
        case STRANGER: SendAnswer(hWnd, hTarget, 5000, nQuery, g_hall.hStranger); break;
        case LATE:
            g_hall.hLateTarget = hTarget;
            g_hall.lLateQuery = lParam;
            // The delay must stay longer than the wait inside QueryHallSign, or the answer would
            // arrive in time. A timer leaves the hall's message loop running meanwhile, which a
            // sleep would not.
            SetTimer(hWnd, kLateTimer, 6500, nullptr);
            break;
        }
        return 0;
    }
    if (uMsg == WM_TIMER && wParam == kLateTimer) {
        // A window timer repeats until it is killed, so this keeps it to one late answer per
        // query.
        KillTimer(hWnd, kLateTimer);
        SendAnswer(hWnd, g_hall.hLateTarget, 5000, static_cast<int>(g_hall.lLateQuery), nullptr);
        ++g_hall.nLateSent;
        return 0;
    }
    if (uMsg == WM_COPYDATA) {
        const COPYDATASTRUCT* p = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        g_hall.kinds.push_back(static_cast<DWORD>(p->dwData));
        const BYTE* b = static_cast<const BYTE*>(p->lpData);
        // The bytes are copied because the sender's data is valid only while this message is
        // handled.
        g_hall.blocks.emplace_back(b, b + p->cbData);
        g_hall.lastWParam = wParam;
        return 1;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}


class TestApp : public CGameApp {
public:
    TestApp() : CGameApp("HallTest", 31324, 11, 3) {}
    int m_nPlaying = 0;
    int IsGamePlaying() override { return m_nPlaying; }
};

class HallLinkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_hall.Start(
            [] {
                g_hHall = MakeTestWindow("HallLinkTestHall", HallProc);
                g_hall.hStranger = MakeTestWindow("HallLinkTestHall", HallProc);
            },
            [] {
                DestroyWindow(g_hall.hStranger);
                DestroyWindow(g_hHall);
            });
    }
    static void TearDownTestSuite() { s_hall.Stop(); }
    void SetUp() override
    {
        // A hall folder whose host list names 127.0.0.1 and h.
        const std::string hall = std::string(ZflGetProgramFolder()) + "hallsign\\";
        for (const char* dir : {"", "Share", "Share\\advert"})
            CreateDirectoryA((hall + dir).c_str(), nullptr);
        ASSERT_TRUE(WriteHostListFile(hall + "Share\\advert\\domain.dat", {"127.0.0.1", "h"}));
        m_ini = hall + "gmrl.ini";
        ZflWriteProfileString("SYSTEM", "ExePath", (hall + "ZedoVida.exe").c_str(), m_ini.c_str());
        SetHallIniPathForTest(m_ini.c_str());
        std::string line = "1007|127.0.0.1|33|" + std::to_string(reinterpret_cast<intptr_t>(g_hHall)) +
                           "|9|5000|4|2|0";
        ASSERT_TRUE(app.ApplyHallCommandLine(line.c_str()));
        ASSERT_TRUE(app.StartCommThread());
        g_hall.kinds.clear();
        g_hall.blocks.clear();
    }
    void TearDown() override
    {
        app.StopCommThread();
        SetHallIniPathForTest(nullptr);
    }

    TestApp app;
    std::string m_ini;
    static CTestWindowThread s_hall;
};
CTestWindowThread HallLinkTest::s_hall;

} // namespace

TEST_F(HallLinkTest, SignQueriesTakeOnlyTheHallsAnswerForTheUserAndTheirOwnBlock)
{
    struct Case {
        SignMode mode;
        const char* pszSign;
    } cases[] = {{ANSWER, "sign-ok"}, {OTHER_USER, ""}, {FORGED, ""}, {STRANGER, ""}};
    for (const Case& c : cases) {
        g_hall.mode = c.mode;
        DWORD start = GetTickCount();
        EXPECT_EQ(std::string(c.pszSign), std::string(app.QueryHallSign())) << c.mode;
        // Another user's answer still ends the wait at once.
        if (c.mode == ANSWER || c.mode == OTHER_USER) {
            EXPECT_LT(GetTickCount() - start, 3000u) << c.mode;
        }
    }
    EXPECT_EQ("http://127.0.0.1/a?b=1&uid=5000&sign=", std::string(app.MakeSignedUrl("http://127.0.0.1/a?b=1", TRUE)));
}

TEST_F(HallLinkTest, OnlyListedWebHostsAreSigned)
{
    g_hall.mode = ANSWER;
    struct Row { const char* url; BOOL sign; const char* expected; } rows[] = {
        {"http://h/p", TRUE, "http://h/p?uid=5000&sign=sign-ok"},
        {"https://x.h/p?a=1", TRUE, "https://x.h/p?a=1&uid=5000&sign=sign-ok"},
        {"http://h/p", FALSE, "http://h/p"},
        {"http://localhost/p", TRUE, "http://localhost/p"},
        {"http://evil.example?.h", TRUE, "http://evil.example?.h"},
        {"http://h@evil.example/", TRUE, "http://h@evil.example/"},
        {"kvnnew://h/p", TRUE, "kvnnew://h/p"},
        {"javascript:void(0)", TRUE, "javascript:void(0)"},
        {"h/p", TRUE, "h/p"},
    };
    for (const Row& r : rows) {
        const int nQueries = g_hall.nQueries;
        EXPECT_EQ(r.expected, std::string(app.MakeSignedUrl(r.url, r.sign))) << r.url;
        // An address that is not signed asks the hall nothing.
        EXPECT_EQ(nQueries + (r.sign && std::strcmp(r.url, r.expected) ? 1 : 0), g_hall.nQueries.load()) << r.url;
    }
    // Without the hall's list nothing is signed.
    ZflWriteProfileString("SYSTEM", "ExePath", "C:\\NoHall\\ZedoVida.exe", m_ini.c_str());
    EXPECT_EQ("http://h/p", std::string(app.MakeSignedUrl("http://h/p", TRUE)));
}

TEST_F(HallLinkTest, ALateSignAnswerAfterTheWaitTouchesNothingThatIsGone)
{
    g_hall.mode = LATE;
    // The count is taken before the query so that the loop below can tell when the delayed answer
    // has been sent.
    int nLate = g_hall.nLateSent;
    EXPECT_EQ("", std::string(app.QueryHallSign()));
    // The answer arrives after the wait: the block is still there, the event is not.
    DWORD start = GetTickCount();
    while (g_hall.nLateSent == nLate && GetTickCount() - start < 5000)
        Sleep(50);
    EXPECT_EQ(nLate + 1, g_hall.nLateSent.load());
    // A new query after the late answer must get its own sign, which shows that the old answer did
    // not disturb the link.
    g_hall.mode = ANSWER;
    EXPECT_EQ("sign-ok", std::string(app.QueryHallSign()));
}

TEST_F(HallLinkTest, TheReportCarriesTheStateAndKindFiveAfterADisconnectInAGame)
{
    app.SetRequiredVersion(12, 0);
    app.NotifyHallWindow(0);
    app.SetDisconnectFlag(TRUE);
    app.NotifyHallWindow(0x1234);
    ASSERT_EQ(2u, g_hall.kinds.size());
    EXPECT_EQ(2u, g_hall.kinds[0]);
    EXPECT_EQ(5u, g_hall.kinds[1]);
    for (const auto& b : g_hall.blocks)
        ASSERT_EQ(188u, b.size());
    HallStatusReport r;
    std::memcpy(&r, g_hall.blocks[1].data(), sizeof r);
    const int expected[10] = {0x1234, 5000, 4, 2, 12, 0, 1, 1007, 0, 33};
    // The report is read as 47 ints, 188 bytes: the state 0x1234, then user, table and chair, the
    // required version 12 and 0, and further on game 1007 and room 33. From index 10 on it must be
    // zero.
    const int* v = reinterpret_cast<const int*>(&r);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(expected[i], v[i]) << i;
    for (int i = 10; i < 47; ++i)
        EXPECT_EQ(0, v[i]) << i;
    EXPECT_EQ(0x1234u, g_hall.lastWParam);
    // With the relaunch flag set nothing goes.
    app.SetRelaunchOnExit(TRUE);
    app.NotifyHallWindow(0);
    app.SetRelaunchOnExit(FALSE);
    EXPECT_EQ(2u, g_hall.kinds.size());
}

TEST_F(HallLinkTest, OpenUrlGoesEncipheredAndSwitchRoomIsRefusedWhereItCannotGo)
{
    EXPECT_EQ(1, app.AskHallOpenUrl("http://127.0.0.1/pay", 77));
    ASSERT_EQ(1u, g_hall.kinds.size());
    EXPECT_EQ(11u, g_hall.kinds[0]);
    ASSERT_EQ(544u, g_hall.blocks[0].size());
    std::vector<BYTE> plain;
    // The recorded block is still enciphered, so its fields can be compared only after it is
    // opened with the link's key.
    ASSERT_TRUE(DecryptHallBlock(ZflGetHallLinkKey(), WM_GAME_CD_REMOVE_USER, g_hall.blocks[0].data(), 544, plain));
    HallOpenUrlRequest r;
    std::memcpy(&r, plain.data(), sizeof r);
    EXPECT_EQ(5000, r.nUserId);
    EXPECT_EQ(1007, r.nGameId);
    EXPECT_EQ(33, r.nRoomId);
    EXPECT_EQ(77, r.nValue);
    EXPECT_STREQ("http://127.0.0.1/pay", r.szUrl);
    // No room list, a negative target, a running game: nothing is sent.
    EXPECT_EQ(0, app.SwitchToRoom(34));
    EXPECT_EQ(0, app.SwitchToRoom(-1));
    app.m_nPlaying = 1;
    EXPECT_EQ(0, app.SwitchToRoom(34));
    // The single block is the one from the URL request above, so none of the refused switches
    // reached the hall.
    EXPECT_EQ(1u, g_hall.kinds.size());
}
