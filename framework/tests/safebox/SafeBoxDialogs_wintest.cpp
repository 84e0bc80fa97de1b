// The safe-box dialogs in process against the test game server, which
// scripts/testserver starts beside this program: deposits and withdrawals
// that move silver (211420), the server's refusals and their texts, the
// challenge drawn with its leading zeros, the shuffled keypad clicked with
// the real mouse, and logs without the password or its response. The
// dialogs are modal: a timer of this thread acts on each as it comes up.
#include "ServerControl.h"

#include "ChallengeGlyphs.h"
#include "DepositDlg.h"
#include "GameApp.h"
#include "GameChannel.h"
#include "HallLink.h"
#include "LogCapture.h"
#include "ModalScript.h"
#include "ProtectPwdDlg.h"
#include "SafeBoxDlg.h"
#include "ScreenShot.h"
#include "SoftKeypadDlg.h"
#include "WithdrawDlg.h"
#include "ZflCodec.h"
#include "ZflKeys.h"
#include "ZflSystem.h"
#include "kvskin/kvSkin.h"

#include "dialogs/DepositDlg_rc.h"
#include "dialogs/ProtectPwdDlg_rc.h"
#include "dialogs/SafeBoxCommon_rc.h"
#include "dialogs/SafeBoxDlg_rc.h"
#include "dialogs/WithdrawDlg_rc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Each dialog test sets up an account on the server through ServerControl, queues steps on
// m_script and then calls DoModal, which blocks this thread until the dialog ends, so the steps
// must be queued first. Message boxes go to RecordBox, and the packets the server pushes go to
// PacketCollector on its own thread. Afterwards the test compares the recorded boxes, the server's
// account line, the pushed bodies and the amounts kept in the app's ini file. SetUp resets the
// server and the ini file, so no test depends on what an earlier one left.
const int kUser = 5000;
const char kName[] = "测试房间";
// The last test checks that this template has the keypad's controls and that the default one does
// not.
const UINT kTestKeypad = 9175;

class SafeBoxApp : public CGameApp {
public:
    // 11 and 3 are the pair that SetUp also gives the channel as the client version.
    SafeBoxApp() : CGameApp("SafeBoxTest", 31324, 11, 3) {}
    CGameChannel* GetChannel() override { return m_pChannel; }
    // Not owned: it points at the fixture's channel and stays null until SetUp has connected it.
    CGameChannel* m_pChannel = nullptr;
};

// The withdraw dialog with the test program's keypad template.
class KeypadWithdrawDlg : public CWithdrawDlg {
protected:
    BOOL AskResponse(int nChallenge, int& nResponse) override
    {
        // Only the template differs from the plain dialog; challenge and response pass through
        // unchanged.
        return AskChallengeResponse(this, nChallenge, nResponse, kTestKeypad);
    }
};

// --- Message boxes -------------------------------------------------------------

struct Box {
    std::string text, caption;
    UINT type;
};
// Global because RecordBox gets no context argument. SetUp empties it, and a test that runs
// several dialogs clears it between them.
std::vector<Box> g_boxes;

// Stands in for the real message box: it keeps the text and answers IDOK at once, so a
// confirmation goes ahead and no box waits for a user.
int RecordBox(HWND, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    // A null text or caption is stored as an empty string, since a std::string must not be built
    // from a null pointer.
    g_boxes.push_back({lpszText ? lpszText : "", lpszCaption ? lpszCaption : "", nType});
    return (nType & MB_TYPEMASK) == MB_OKCANCEL ? IDOK : IDOK;
}

std::vector<std::string> BoxTexts()
{
    std::vector<std::string> texts;
    for (const Box& b : g_boxes)
        texts.push_back(b.text);
    return texts;
}

// --- The pushed packets, taken on a thread of their own ---------------------------

class PacketCollector {
public:
    PacketCollector()
    {
        // The thread starts in the body, not in an initialiser: m_thread is declared before the
        // mutex and condition variable that Run uses, and these must exist first.
        m_thread = std::thread([this] { Run(); });
        std::unique_lock<std::mutex> lock(m_mutex);
        // Without this wait ThreadId could still return 0, and a notification posted to it would
        // be lost.
        m_cv.wait(lock, [this] { return m_dwThreadId != 0; });
    }
    ~PacketCollector()
    {
        // WM_QUIT makes GetMessageA return 0, which ends the loop in Run; the join then keeps the
        // members alive until the thread is done with them.
        PostThreadMessageA(m_dwThreadId, WM_QUIT, 0, 0);
        m_thread.join();
    }
    // Needs no lock: the id is written once, before the constructor returns.
    DWORD ThreadId() const { return m_dwThreadId; }
    // The bodies of the packets with this code that arrived so far.
    std::vector<std::vector<BYTE>> Bodies(int nCode)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Returns copies, so the caller can read them after the lock is gone while new packets
        // arrive.
        std::vector<std::vector<BYTE>> out;
        for (const auto& p : m_packets)
            if (p.first == nCode)
                out.push_back(p.second);
        return out;
    }
    bool WaitFor(int nCode, size_t nCount, DWORD dwMs)
    {
        // Counts the packets stored since construction, so one that came before the call satisfies
        // it at once. Nothing is consumed: to wait for a second packet, ask for a count of 2.
        // False means the time ran out.
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_cv.wait_for(lock, std::chrono::milliseconds(dwMs), [&] {
            size_t n = 0;
            for (const auto& p : m_packets)
                n += p.first == nCode;
            return n >= nCount;
        });
    }

private:
    void Run()
    {
        MSG msg;
        // A thread has no message queue until it first calls a message function, and
        // PostThreadMessageA fails without one. The peek creates the queue before the id is
        // published.
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_dwThreadId = GetCurrentThreadId();
        }
        m_cv.notify_all();
        // Ends on 0 for WM_QUIT and also on -1 for an error.
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
            if (msg.message != WM_GAME_PACKET)
                continue;
            ZflOrigin* pOrigin = reinterpret_cast<ZflOrigin*>(msg.wParam);
            ZflMessage* pMessage = reinterpret_cast<ZflMessage*>(msg.lParam);
            // The pointers come from a message, so they are followed only once ZflTakePacket has
            // accepted them; a refused pair is neither read nor deleted.
            if (!ZflTakePacket(pOrigin, pMessage))
                continue;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // The body is copied because the packet is deleted below.
                m_packets.emplace_back(pMessage->header.nCode,
                                       std::vector<BYTE>(pMessage->pBody, pMessage->pBody + pMessage->nBodyLength));
            }
            m_cv.notify_all();
            ZflDeletePacket(pOrigin, pMessage);
        }
    }

    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    DWORD m_dwThreadId = 0;
    // Guarded by m_mutex, in order of arrival and never emptied, so element 0 of Bodies is the
    // first such packet of the test.
    std::vector<std::pair<int, std::vector<BYTE>>> m_packets;
};

int IntAt(const std::vector<BYTE>& body, size_t nOffset)
{
    // A body too short for four bytes at the offset gives 0: with 18 bytes, offset 16 needs 20.
    // The tests expect non-zero values, so a short body fails them. memcpy avoids a misaligned
    // read.
    int v = 0;
    if (nOffset + 4 <= body.size())
        memcpy(&v, body.data() + nOffset, 4);
    return v;
}

class SafeBoxDialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Winsock and the window class belong to the process, so they are set up once, before the
        // first connection or dialog.
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        RegisterZflWindowClass();
    }

    void SetUp() override
    {
        ASSERT_NE(EnvPort("TESK_SERVER_PORT"), 0) << "run through scripts/testserver";
        m_control = std::make_unique<ServerControl>();
        ASSERT_TRUE(m_control->Ok());
        // Drops the accounts left by the test before; the deposit test relies on finding no safe
        // box at its start.
        ASSERT_EQ(m_control->Say("reset"), "ok");
        m_app = std::make_unique<SafeBoxApp>();
        // A silver room (options bit 2) that allows the safe box (flags bit 24).
        const std::string line = "88|127.0.0.1|31|0|0|5000|5|1|0|0|" + std::string(kName) + "|" +
                                 std::to_string(EnvPort("TESK_SERVER_PORT")) + "|4|16777216";
        // 4 is 1 << 2 and 16777216 is 1 << 24, the two bits named above. The sixth field, 5000, is
        // kUser, whose account the tests set up.
        ASSERT_TRUE(m_app->ApplyHallCommandLine(line.c_str()));
        m_app->SetMachineId("00112233445500000000000000000");
        // Amounts remembered by an earlier run would show up in Recent and in the dialog's list.
        // The path comes from the app, so the app must exist first.
        std::remove(m_app->GetAppIniPath());
        m_channel.SetGameState(m_app.get());
        m_channel.SetClientVersion(11, 3);
        m_channel.SetChannelCipher();
        // Packets go to the collector's thread because this one sits in DoModal, and a modal loop
        // drops messages posted to a thread without a window.
        m_channel.SetNotifyThread(m_packets.ThreadId());
        BOOL bProxyFailed = TRUE;
        ASSERT_TRUE(m_channel.ConnectServer("", "127.0.0.1", EnvPort("TESK_SERVER_PORT"), bProxyFailed));
        m_app->m_pChannel = &m_channel;
        m_previousBox = AfxSetMessageBoxHandler(RecordBox);
        g_boxes.clear();
    }

    void TearDown() override
    {
        // The order matters: the channel was given a pointer to the app, so it closes before the
        // app is freed, and the ini path is asked for while the app still exists.
        AfxSetMessageBoxHandler(m_previousBox);
        m_channel.CloseConnection();
        m_control->Say("close");
        std::remove(m_app->GetAppIniPath());
        m_app.reset();
    }

    // Without any key=value the command only reports the account; with them it changes it.
    std::string Account() { return m_control->Say("safebox 5000"); }
    std::string Recent(const char* pszKey)
    {
        char buf[1024] = {};
        // Gives the remembered amounts, each followed by a bar, as in "1000|", or an empty string
        // when the key is missing.
        ZflGetProfileString("DEPOSIT", pszKey, "", buf, sizeof buf, m_app->GetAppIniPath());
        return buf;
    }
    // Steps that type the amount and press OK.
    void TypeAmountAndOk(int nAmountId, const char* pszAmount)
    {
        // The step runs later, inside DoModal, so it captures by value. That copies the pointer
        // and not the text: pass a literal or a string that outlives the dialog. A dialog that
        // refuses an amount and stays open uses up one step for each press of OK.
        m_script.Then(nAmountId, [=](HWND h) {
            ::SetDlgItemTextA(h, nAmountId, pszAmount);
            CModalScript::Press(h, IDOK);
        });
    }

    // Declared before m_channel and so destroyed after it: the thread the channel notifies
    // outlives the channel.
    PacketCollector m_packets;
    std::unique_ptr<ServerControl> m_control;
    std::unique_ptr<SafeBoxApp> m_app;
    CGameChannel m_channel;
    AFX_MESSAGEBOX_HANDLER m_previousBox = nullptr;
    CModalScript m_script;
};

} // namespace

TEST_F(SafeBoxDialogsTest, DepositMovesSilverAndRemembersTheAmount)
{
    EXPECT_EQ(Account(), "error no safe box for 5000");
    ASSERT_EQ(m_control->Say("safebox 5000 box=50000 silver=3000"),
              "ok user=5000 box=50000 silver=3000 score=0 member=0 password=none");
    // Bad amounts first: the dialog stays and asks again. The second is 1000
    // after 28 zeros, more than an amount's 29 characters.
    TypeAmountAndOk(IDC_DEPOSIT_AMOUNT, "12a");
    TypeAmountAndOk(IDC_DEPOSIT_AMOUNT, "00000000000000000000000000001000");
    TypeAmountAndOk(IDC_DEPOSIT_AMOUNT, "1000");
    CDepositDlg dlg;
    dlg.m_strName = kName;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(m_script.Done());
    // Two refusals, the confirmation and the success: the third amount is the first to reach the
    // confirmation.
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"请输入银子数额。", "请输入银子数额。",
                                        "确定要从【测试房间】划出【1000两】银子到保险箱?", "银子已经存入保险箱！"}));
    for (const Box& b : g_boxes)
        EXPECT_EQ(b.caption, kName);
    EXPECT_EQ(g_boxes[2].type & MB_TYPEMASK, static_cast<UINT>(MB_OKCANCEL));
    EXPECT_EQ(Account(), "ok user=5000 box=51000 silver=2000 score=0 member=0 password=none");
    // The two bad amounts were stopped in the dialog, so a single request reached the server.
    EXPECT_EQ(m_control->Count(200042), 1);

    // The push is handled on another thread and may be stored after DoModal has returned, hence
    // the wait.
    ASSERT_TRUE(m_packets.WaitFor(211420, 1, 5000));
    const std::vector<BYTE> push = m_packets.Bodies(211420)[0];
    EXPECT_EQ(IntAt(push, 0), kUser);
    // The body holds the user at 0, the direction at 8 (2 here, 1 for a withdrawal), the amount at
    // 12 and the silver left at 16: 3000 - 1000 = 2000.
    EXPECT_EQ(IntAt(push, 8), 2) << "a deposit";
    EXPECT_EQ(IntAt(push, 12), 1000);
    EXPECT_EQ(IntAt(push, 16), 2000);
    EXPECT_EQ(Recent("Save"), "1000|");

    // The next dialog lists it; the same amount again changes nothing.
    m_script.Then(IDC_DEPOSIT_AMOUNT, [](HWND h) {
        RECT rc;
        ::GetWindowRect(h, &rc);
        ScreenShot(rc).Save(L"deposit.bmp");
        EXPECT_EQ(::SendDlgItemMessageA(h, IDC_DEPOSIT_AMOUNT, CB_GETCOUNT, 0, 0), 1);
        char item[32] = {};
        ::SendDlgItemMessageA(h, IDC_DEPOSIT_AMOUNT, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(item));
        EXPECT_STREQ(item, "1000");
        EXPECT_EQ(CModalScript::Text(::GetDlgItem(h, IDC_SAFEBOX_NAME)), kName);
        CModalScript::Press(h, IDOK);
    });
    CDepositDlg again;
    again.m_strName = kName;
    // The amount is preset because the step above presses OK without typing.
    again.m_nAmount = 1000;
    EXPECT_EQ(again.DoModal(), IDOK);
    EXPECT_EQ(Account(), "ok user=5000 box=52000 silver=1000 score=0 member=0 password=none");
    // Still one entry: an amount already in the list is not added a second time.
    EXPECT_EQ(Recent("Save"), "1000|");
}

TEST_F(SafeBoxDialogsTest, DepositRefusalsKeepTheDialog)
{
    m_control->Say("safebox 5000 box=50000 silver=3000");
    // More than carried: 60005; then the most the server lets go (60092).
    m_control->Say("safebox cue 200042 60092 3000 1000");
    // 2500 is within the 3000 carried, so the cue is what refuses it. The next amount exceeds 3000
    // and meets the server's own check.
    TypeAmountAndOk(IDC_DEPOSIT_AMOUNT, "2500");
    std::string shown;
    m_script.Then(IDC_DEPOSIT_AMOUNT, [&](HWND h) {
        // Read before typing: the dialog has replaced 2500 with the allowed 3000 - 1000 = 2000.
        shown = CModalScript::Text(::GetDlgItem(h, IDC_DEPOSIT_AMOUNT));
        ::SetDlgItemTextA(h, IDC_DEPOSIT_AMOUNT, "2999999");
        CModalScript::Press(h, IDOK);
    });
    // A refusal leaves the deposit dialog open, so a third step has to cancel it.
    m_script.Then(IDC_DEPOSIT_AMOUNT, [](HWND h) { CModalScript::Press(h, IDCANCEL); });
    CDepositDlg dlg;
    dlg.m_strName = kName;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, "2000") << "the amount the server allows";
    // Each attempt gives a confirmation and then a refusal, so the refusals are boxes 1 and 3.
    ASSERT_EQ(g_boxes.size(), 4u);
    EXPECT_EQ(g_boxes[1].text, "很抱歉，由于您在初次进入游戏房间时获赠了银两,系统只允许你转出2000两。(至少保留1000两)");
    EXPECT_EQ(g_boxes[3].text, "您的划帐数额超过现在拥有的金额。");
    EXPECT_EQ(Account(), "ok user=5000 box=50000 silver=3000 score=0 member=0 password=none");
    EXPECT_TRUE(m_packets.Bodies(211420).empty());
    // Refused amounts are not remembered.
    EXPECT_EQ(Recent("Save"), "");
}

// Whether a log names the secret anywhere but in a line's leading time stamp.
bool Mentions(const std::string& log, const std::string& secret)
{
    size_t at = 0;
    while (at < log.size()) {
        size_t end = log.find('\n', at);
        if (end == std::string::npos)
            end = log.size();
        const std::string line = log.substr(at, end - at);
        // The search starts at the first space because the digits of a time could match the secret
        // by chance. For 97531, "10:00 97531" counts and "1097531 ok" does not. A line without a
        // space is skipped.
        const size_t body = line.find(' ');
        if (body != std::string::npos && line.find(secret, body) != std::string::npos)
            return true;
        at = end + 1;
    }
    return false;
}

TEST_F(SafeBoxDialogsTest, KeypadDigitsClickedAnswerTheChallenge)
{
    CLogCapture log("SafeBoxTest");
    m_control->Say("safebox 5000 box=50000 silver=3000 password=97531 challenge=31415926");
    TypeAmountAndOk(IDC_WITHDRAW_AMOUNT, "4000");
    std::vector<std::string> shown;
    std::vector<std::string> captions;
    m_script.Then(IDC_SOFT_KEYPAD_DISPLAY, [&](HWND h) {
        // Maps a digit to the button that shows it: if the button DIGIT0 + 3 reads "7", button[7]
        // becomes DIGIT0 + 3. The % 10 keeps the index inside the array whatever the caption says.
        int button[10] = {};
        for (int i = 0; i < 10; ++i) {
            captions.push_back(CModalScript::Text(::GetDlgItem(h, IDC_SOFT_KEYPAD_DIGIT0 + i)));
            button[atoi(captions.back().c_str()) % 10] = IDC_SOFT_KEYPAD_DIGIT0 + i;
        }
        for (int d : {9, 7, 5, 3, 1}) {
            CModalScript::Click(h, button[d]);
            // The display is read after each click, which shows that it grows by one star and
            // never shows the digit.
            shown.push_back(CModalScript::Text(::GetDlgItem(h, IDC_SOFT_KEYPAD_DISPLAY)));
        }
        // A wrong digit taken back.
        CModalScript::Click(h, button[8]);
        CModalScript::Click(h, IDC_SOFT_KEYPAD_DELETE);
        shown.push_back(CModalScript::Text(::GetDlgItem(h, IDC_SOFT_KEYPAD_DISPLAY)));
        CModalScript::Click(h, IDC_SOFT_KEYPAD_OK);
    });
    KeypadWithdrawDlg dlg;
    dlg.m_strName = kName;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(m_script.Seen(), (std::vector<int>{IDC_WITHDRAW_AMOUNT, IDC_SOFT_KEYPAD_DISPLAY}));
    ASSERT_EQ(captions.size(), 10u);
    std::vector<std::string> sorted = captions;
    std::sort(sorted.begin(), sorted.end());
    // Sorting removes the shuffle and leaves the check that each digit appears exactly once.
    EXPECT_EQ(sorted, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(shown, (std::vector<std::string>{"*", "**", "***", "****", "*****", "*****"}));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"银子已经成功划入 测试房间"}));
    // 4000 moved: 50000 - 4000 in the box and 3000 + 4000 carried.
    EXPECT_EQ(Account(), "ok user=5000 box=46000 silver=7000 score=0 member=0 password=set");
    ASSERT_TRUE(m_packets.WaitFor(211420, 1, 5000));
    EXPECT_EQ(IntAt(m_packets.Bodies(211420)[0], 8), 1) << "a withdrawal";
    EXPECT_EQ(IntAt(m_packets.Bodies(211420)[0], 16), 7000);
    EXPECT_EQ(Recent("Take"), "4000|");

    // Neither the password nor its response (9753 + 1 + 3141 + 5926) is
    // written anywhere, in decimal or as the body's bytes.
    const int nResponse = 18821;
    char szHex[16];
    // Lowest byte first, as the int lies in the body: 18821 is 0x4985, which gives "85490000".
    std::snprintf(szHex, sizeof szHex, "%02x%02x%02x%02x", nResponse & 0xFF, (nResponse >> 8) & 0xFF,
                  (nResponse >> 16) & 0xFF, (nResponse >> 24) & 0xFF);
    const std::string serverLog = m_control->Log();
    const std::string clientLog = log.Text();
    for (const std::string& secret : {std::string("97531"), std::to_string(nResponse), std::string(szHex)}) {
        EXPECT_FALSE(Mentions(serverLog, secret)) << secret << "\n" << serverLog;
        EXPECT_FALSE(Mentions(clientLog, secret)) << secret << "\n" << clientLog;
    }
    // Shows that the server's log did record this withdrawal, so the missing secrets are not due
    // to an empty log.
    EXPECT_NE(serverLog.find("safebox user=5000 withdraw amount=4000 moved"), std::string::npos) << serverLog;
}

TEST_F(SafeBoxDialogsTest, ChallengeDrawnWithItsLeadingZeros)
{
    m_control->Say("safebox 5000 box=50000 silver=3000 password=2468 challenge=1234");
    TypeAmountAndOk(IDC_WITHDRAW_AMOUNT, "500");
    std::vector<std::string> wrongGlyphs;
    bool bProtected = false;
    // The two start out different, and bProtected starts false, so the test fails if the step
    // below never runs.
    LONG lineTop = -1, lineExpected = -2;
    COLORREF lineColour = CLR_INVALID;
    m_script.Then(IDC_PROTECT_RESULT, [&](HWND h) {
        // FromHandlePermanent gives the existing object for the window or null, never a temporary
        // one; GetGlyphRect needs the real CProtectPwdDlg.
        CProtectPwdDlg* pDlg = static_cast<CProtectPwdDlg*>(CWnd::FromHandlePermanent(h));
        ASSERT_NE(pDlg, nullptr);
        ::UpdateWindow(h);
        RECT rcClient;
        ::GetClientRect(h, &rcClient);
        ::MapWindowPoints(h, nullptr, reinterpret_cast<POINT*>(&rcClient), 2);
        // The shot covers exactly the client area, so the dialog's client coordinates serve
        // directly as positions in it.
        ScreenShot shot(rcClient);
        shot.Save(L"challenge.bmp");
        // 00001234, then the separator between the fourth and the fifth.
        const int glyphs[9] = {1, 1, 1, 1, 2, 3, 4, 5, 0};
        for (int k = 0; k < 9; ++k) {
            const CRect rc = pDlg->GetGlyphRect(k);
            for (int y = 0; y < kGlyphHeight; ++y)
                for (int x = 0; x < kGlyphWidth; ++x) {
                    // Ink means exactly black. The comparison works both ways: a missing pixel and
                    // a stray one are both recorded.
                    const bool bInk = shot.At(rc.left + x, rc.top + y) == RGB(0, 0, 0);
                    if (bInk != IsGlyphInk(glyphs[k], x, y))
                        wrongGlyphs.push_back(std::to_string(k) + ":" + std::to_string(x) + "," + std::to_string(y));
                }
        }
        // The separator: a line along the top of 204, at 3/4 of the height, in the skin's colour 2.
        RECT rcLine;
        ::GetWindowRect(::GetDlgItem(h, IDC_SAFEBOX_SEPARATOR), &rcLine);
        ::MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&rcLine), 2);
        lineTop = rcLine.top;
        // rcClient is in screen coordinates by now, but its height is unchanged. Multiplying first
        // keeps the rounding right: a height of 250 gives 750 / 4 = 187, while 250 / 4 * 3 would
        // give 186.
        lineExpected = (rcClient.bottom - rcClient.top) * 3 / 4;
        lineColour = shot.At((rcLine.left + rcLine.right) / 2, rcLine.top);
        // The result: 2468 + 0 + 1234. Other programs read nothing.
        ::SetDlgItemTextA(h, IDC_PROTECT_RESULT, "3702");
        char buf[16] = {};
        // The control answers WM_GETTEXT with nothing even in this process, yet the dialog gets at
        // the number: the withdrawal below succeeds, and the server refuses a wrong result.
        bProtected =
            ::SendDlgItemMessageA(h, IDC_PROTECT_RESULT, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf)) == 0 &&
            buf[0] == 0;
        CModalScript::Press(h, IDOK);
    });
    CWithdrawDlg dlg;
    dlg.m_strName = kName;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(m_script.Seen(), (std::vector<int>{IDC_WITHDRAW_AMOUNT, IDC_PROTECT_RESULT}))
        << "the program's 175 holds no keypad";
    // The message is built only on failure, so front() is not called on an empty vector.
    EXPECT_TRUE(wrongGlyphs.empty()) << wrongGlyphs.size() << " pixels, first " << wrongGlyphs.front();
    EXPECT_TRUE(bProtected);
    EXPECT_EQ(lineTop, lineExpected);
    EXPECT_EQ(lineColour, KvSkinGetColor(2));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"银子已经成功划入 测试房间"}));
    EXPECT_EQ(Account(), "ok user=5000 box=49500 silver=3500 score=0 member=0 password=set");
}

TEST_F(SafeBoxDialogsTest, WithdrawRefusalsMoveNothing)
{
    m_control->Say("safebox 5000 box=50000 silver=3000 password=2468 challenge=1234");
    // A result of ten digits is refused in the dialog; then a wrong one.
    TypeAmountAndOk(IDC_WITHDRAW_AMOUNT, "500");
    m_script.Then(IDC_PROTECT_RESULT, [](HWND h) {
        ::SetDlgItemTextA(h, IDC_PROTECT_RESULT, "1234567890");
        CModalScript::Press(h, IDOK);
    });
    m_script.Then(IDC_PROTECT_RESULT, [](HWND h) {
        // The same dialog is still open with the rejected text in it. The length is answered
        // although the text itself is withheld.
        EXPECT_EQ(::SendDlgItemMessageA(h, IDC_PROTECT_RESULT, WM_GETTEXTLENGTH, 0, 0), 10);
        ::SetDlgItemTextA(h, IDC_PROTECT_RESULT, "3703");
        CModalScript::Press(h, IDOK);
    });
    CWithdrawDlg dlg;
    dlg.m_strName = kName;
    // Unlike a refused deposit, a refused withdrawal ends its dialog, so no cancelling step is
    // queued.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"请输入计算结果：不超过9位的数字。", "保护密码计算结果错误。"}));
    // The ten-digit result never left the dialog; the request counted here is the one with 3703,
    // one more than the right 3702.
    EXPECT_EQ(m_control->Count(200041), 1);

    // The cues give the refusal code, the amount already moved and the limit. 2000 - 1500 leaves
    // 500; when both are equal the text says the limit is reached. The monthly figures exceed 32
    // bits, so they also check that amounts are carried in 64: 5000000000 - 1000 = 4999999000.
    struct Case {
        const char* cue;
        const char* text;
    } cases[] = {
        {"safebox cue 200041 60086 1500 2000",
         "系统限定每日划入【测试房间】不能超过2000两，\r\n今天您最多还可以划入500两。"},
        {"safebox cue 200041 60086 2000 2000",
         "系统限定每日划入【测试房间】不能超过2000两，\r\n今天您已经超限，到明天才能划银。"},
        {"safebox cue 200041 60095 1000 5000000000",
         "系统限定每月划入游戏总额不能超过5000000000两，\r\n本月您最多还可以划入4999999000两。"},
        {"safebox cue 200041 60095 5000000000 5000000000",
         "系统限定每月划入游戏不能超过5000000000两，\r\n本月您已经超限，到下个月才能划银。"},
        {"safebox cue 200041 60005", "您的保险箱里的银子不够。"},
    };
    // Removes the password, so the withdraw dialog goes straight to the server and one step per
    // case is enough.
    m_control->Say("safebox 5000 password=-");
    for (const Case& c : cases) {
        // The check below compares the whole list, so the boxes of the case before must go.
        g_boxes.clear();
        ASSERT_EQ(m_control->Say(c.cue), "ok");
        TypeAmountAndOk(IDC_WITHDRAW_AMOUNT, "500");
        CWithdrawDlg refused;
        refused.m_strName = kName;
        EXPECT_EQ(refused.DoModal(), IDCANCEL) << c.cue;
        EXPECT_EQ(BoxTexts(), (std::vector<std::string>{c.text})) << c.cue;
    }
    EXPECT_EQ(Account(), "ok user=5000 box=50000 silver=3000 score=0 member=0 password=none");
    EXPECT_TRUE(m_packets.Bodies(211420).empty());
    EXPECT_EQ(Recent("Take"), "");
}

TEST_F(SafeBoxDialogsTest, WithoutAPasswordNoDialogAsks)
{
    m_control->Say("safebox 5000 box=50000 silver=3000");
    TypeAmountAndOk(IDC_WITHDRAW_AMOUNT, "800");
    // This dialog has a usable keypad template, so the missing keypad can only be due to the
    // missing password.
    KeypadWithdrawDlg dlg;
    dlg.m_strName = kName;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(m_script.Seen(), (std::vector<int>{IDC_WITHDRAW_AMOUNT})) << "60000: no keypad";
    EXPECT_EQ(Account(), "ok user=5000 box=49200 silver=3800 score=0 member=0 password=none");
    // The response sent is 0; the log shows the field masked.
    const std::string log = m_control->Log();
    EXPECT_NE(log.find("request id=200041"), std::string::npos);
    EXPECT_NE(log.find("********"), std::string::npos) << log;
}

TEST_F(SafeBoxDialogsTest, HubHandsItsNameAndAmountOnAndEndsWithThem)
{
    m_control->Say("safebox 5000 box=50000 silver=3000");
    std::string silver, depositAmount, depositName;
    // Steps follow the order in which the dialogs come up: hub, deposit, hub again, withdraw. The
    // hub stays open beneath the dialog it opens.
    m_script.Then(IDC_SAFEBOX_DEPOSIT, [&](HWND h) {
        silver = CModalScript::Text(::GetDlgItem(h, IDC_SAFEBOX_SILVER));
        CModalScript::Press(h, IDC_SAFEBOX_DEPOSIT);
    });
    m_script.Then(IDC_DEPOSIT_AMOUNT, [&](HWND h) {
        depositAmount = CModalScript::Text(::GetDlgItem(h, IDC_DEPOSIT_AMOUNT));
        depositName = CModalScript::Text(::GetDlgItem(h, IDC_SAFEBOX_NAME));
        CModalScript::Press(h, IDCANCEL);
    });
    // A cancelled deposit keeps the hub; a withdrawal ends it.
    m_script.Then(IDC_SAFEBOX_WITHDRAW, [](HWND h) { CModalScript::Press(h, IDC_SAFEBOX_WITHDRAW); });
    // Nothing is typed: the amount is the 300 that the hub hands on.
    m_script.Then(IDC_WITHDRAW_AMOUNT, [](HWND h) { CModalScript::Press(h, IDOK); });
    CSafeBoxDlg hub;
    hub.m_strName = kName;
    hub.m_nBoxSilver = 50000;
    hub.m_nAmount = 300;
    EXPECT_EQ(hub.DoModal(), IDOK);
    EXPECT_TRUE(m_script.Done());
    EXPECT_EQ(silver, "50000");
    EXPECT_EQ(depositAmount, "300");
    EXPECT_EQ(depositName, kName);
    // The cancelled deposit moved nothing; the withdrawal moved 300, from 50000 to 49700 and from
    // 3000 to 3300.
    EXPECT_EQ(Account(), "ok user=5000 box=49700 silver=3300 score=0 member=0 password=none");
}

namespace {

// The hall's window: the addresses the client asks it to open.
std::vector<std::pair<std::string, int>> g_openedUrls;

LRESULT CALLBACK HallProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The cast is made for any message, but pCds is read only after the test for WM_COPYDATA,
    // which must therefore stay first.
    const COPYDATASTRUCT* pCds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (message != WM_COPYDATA || pCds->dwData != WM_GAME_CD_OPEN_URL || pCds->cbData < sizeof(HallOpenUrlRequest))
        return ::DefWindowProcA(h, message, wParam, lParam);
    // AES works on blocks of 16 bytes, so the length is rounded down to whole blocks: 40 would
    // give 32.
    std::vector<BYTE> plain(pCds->cbData / 16 * 16);
    UINT nOut = 0;
    CZflCipher::CipherTransform(ZflGetHallLinkKey(), 128, static_cast<const BYTE*>(pCds->lpData),
                                static_cast<UINT>(plain.size()), plain.data(), &nOut, ZFL_METHOD_AES | ZFL_CODEC_DECODE);
    HallOpenUrlRequest r;
    memcpy(&r, plain.data(), sizeof r);
    // The text comes from another window's message, so it is ended by force before it is read as a
    // string.
    r.szUrl[255] = '\0';
    g_openedUrls.emplace_back(r.szUrl, r.nValue);
    return TRUE;
}

} // namespace

TEST_F(SafeBoxDialogsTest, LinkAsksTheHallForTheCalculationPage)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = HallProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "SafeBoxTestHall";
    ::RegisterClassA(&wc);
    HWND hHall = ::CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance,
                                   nullptr);
    ASSERT_NE(hHall, nullptr);
    // Applies the command line again, now with the window's handle as a decimal number in the
    // fourth field, where SetUp had 0.
    const std::string line = "88|127.0.0.1|31|" + std::to_string(reinterpret_cast<intptr_t>(hHall)) +
                             "|0|5000|5|1|0|0|" + kName;
    ASSERT_TRUE(m_app->ApplyHallCommandLine(line.c_str()));
    g_openedUrls.clear();
    // The first round runs without a Root entry and must give the built-in address; the second
    // writes one, whose trailing slash must not be doubled. TearDown removes the ini file with it.
    for (const char* pszRoot : {"", "http://web.test/"}) {
        if (*pszRoot)
            ZflWriteProfileString("WEB", "Root", pszRoot, m_app->GetAppIniPath());
        m_script.Then(IDC_PROTECT_LINK, [](HWND h) {
            CModalScript::Click(h, IDC_PROTECT_LINK);
            CModalScript::Press(h, IDCANCEL);
        });
        CProtectPwdDlg dlg;
        // The challenge is set directly, so this dialog needs no request to the server.
        dlg.SetChallenge(42);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    ::DestroyWindow(hHall);
    EXPECT_EQ(g_openedUrls, (std::vector<std::pair<std::string, int>>{
                                {"http://www.tesk.example/security/calculate.html", 1},
                                {"http://web.test/security/calculate.html", 1},
                            }));
}

// A plain TEST: it looks only at templates, so it needs neither the fixture nor the server.
TEST(SafeBoxKeypad, OpensOnlyOnATemplateWithItsControls)
{
    EXPECT_TRUE(CSoftKeypadDlg::IsAvailable(kTestKeypad));
    EXPECT_FALSE(CSoftKeypadDlg::IsAvailable(9176)) << "no display";
    EXPECT_FALSE(CSoftKeypadDlg::IsAvailable()) << "the program's 175";
}
