// CGameChannel end to end against the test game server on loopback, which
// scripts/testserver starts beside this program (TESK_SERVER_PORT,
// TESK_CONTROL_PORT). Each test drives the server through its control
// socket, then talks to it as the client does.
#include "ServerControl.h"

#include "GameChannel.h"

#include "GameApp.h"
#include "GamePanes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Time-outs can be shortened per request id, as a game's channel may, and
// the socket can be made to refuse sends.
class TestChannel : public CGameChannel {
public:
    // Request id to time-out; ids without an entry keep the channel's own value.
    std::map<int, int> timeouts;
    bool failSends = false;
    // Fails the way a Winsock send does, with SOCKET_ERROR and a last error set, so the channel
    // takes its normal path for a failed send while the real connection stays up.
    int ZflSend(SOCKET s, const BYTE* pData, int nLength) override
    {
        if (failSends) {
            WSASetLastError(WSAECONNRESET);
            return SOCKET_ERROR;
        }
        return CGameChannel::ZflSend(s, pData, nLength);
    }
    SOCKET ProxySocketHandle() const { return m_proxy; }
    int GetRequestTimeout(int nRequestId) override
    {
        auto it = timeouts.find(nRequestId);
        return it != timeouts.end() ? it->second : CGameChannel::GetRequestTimeout(nRequestId);
    }
};

// Two lower-case digits per byte, high half first: 0x5a becomes "5a". The control commands take
// bodies in this form and the server's log prints them so.
std::string Hex(const void* p, size_t n)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        BYTE b = static_cast<const BYTE*>(p)[i];
        s += kDigits[b >> 4];
        s += kDigits[b & 15];
    }
    return s;
}

// The ints are written in memory order, which is little-endian on Windows: 1 becomes "01000000"
// and -1 becomes "ffffffff".
std::string IntsHex(std::initializer_list<int32_t> values)
{
    std::vector<int32_t> v(values);
    return Hex(v.data(), v.size() * 4);
}

struct Packet {
    // -1 until a packet has been received.
    LONG nCode = -1;
    LONG nConnection = 0;
    std::vector<BYTE> body;
};

// Waits for the next WM_GAME_PACKET of this thread and frees it.
bool NextPacket(Packet& packet, DWORD dwMs)
{
    // The unsigned difference of two tick counts stays right when the counter wraps to zero.
    DWORD dwStart = GetTickCount();
    MSG msg;
    while (GetTickCount() - dwStart < dwMs) {
        // Messages other than packets are removed and dropped, not dispatched.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message != WM_GAME_PACKET)
                continue;
            // The message carries two heap objects: the origin in wParam and the packet in lParam.
            // From here on this function must release both.
            ZflOrigin* pOrigin = reinterpret_cast<ZflOrigin*>(msg.wParam);
            ZflMessage* pMessage = reinterpret_cast<ZflMessage*>(msg.lParam);
            EXPECT_TRUE(ZflTakePacket(pOrigin, pMessage));
            packet.nCode = pMessage->header.nCode;
            packet.nConnection = pOrigin->nConnection;
            // The body is copied before it is freed, so the caller's Packet owns its bytes.
            packet.body.assign(pMessage->pBody, pMessage->pBody + pMessage->nBodyLength);
            // The body has its own release function and must go before the message that holds its
            // pointer.
            FreeZflMessageBody(pMessage);
            delete pMessage;
            delete pOrigin;
            return true;
        }
        // Sleeps until a message arrives, but at most 20 ms, so the deadline is looked at
        // regularly even when nothing comes.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return false;
}

// Ends after 50 ms without a packet. It frees what is still queued, because the thread and its
// queue are shared by all tests and a leftover event would be taken for the next test's.
void DrainPackets()
{
    Packet p;
    while (NextPacket(p, 50)) {
    }
}

// Gives each test its own channel and control connection, while the server process is shared and
// brought back to its defaults by "reset". A test scripts the server first, then calls the
// channel, then looks at the result and the server's log.
class GameChannelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        RegisterZflWindowClass();
    }

    void SetUp() override
    {
        // Without the script's environment there is no port to connect to; a failed ASSERT here
        // keeps the test body from running.
        ASSERT_NE(EnvPort("TESK_SERVER_PORT"), 0) << "run through scripts/testserver";
        m_control = std::make_unique<ServerControl>();
        ASSERT_TRUE(m_control->Ok());
        ASSERT_EQ(m_control->Say("reset"), "ok");
        // This thread gets the pushed messages: give it a queue first.
        MSG msg;
        // Windows creates a thread's message queue at its first queue call, and posting to a
        // thread without one fails. Peeking with PM_NOREMOVE creates it and leaves the messages in
        // place.
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
        // User 7001 at chair 2 of table 5, room 31, game 88.
        ASSERT_TRUE(m_state.ApplyHallCommandLine("88|127.0.0.1|31|0|0|7001|5|2|0"));
        m_state.SetMachineId("00112233445500000000000000000");
        m_channel.SetGameState(&m_state);
        m_channel.SetClientVersion(11, 3);
        m_channel.SetChannelCipher();
        m_channel.SetNotifyThread(GetCurrentThreadId());
    }

    void TearDown() override
    {
        // The client closes first, then the server side, and the drain comes last so that it also
        // collects what the closing may have posted.
        m_channel.CloseConnection();
        m_control->Say("close");
        DrainPackets();
    }

    bool Connect()
    {
        // Set to TRUE beforehand so that the check proves ConnectServer clears it on a direct
        // connection.
        BOOL bProxyFailed = TRUE;
        BOOL bOk = m_channel.ConnectServer("", "127.0.0.1", EnvPort("TESK_SERVER_PORT"), bProxyFailed);
        EXPECT_FALSE(bProxyFailed);
        return bOk != FALSE;
    }

    // A raw request: result, code, text and answer body.
    struct Outcome {
        BOOL bOk;
        int nCode;
        CString strText;
        std::vector<BYTE> body;
    };
    // Sends without the typed wrappers, so a test sees the plain result. nLength works both ways:
    // it goes in as the request's length and comes back as the answer's.
    Outcome Send(int nId, std::vector<BYTE> body, BOOL bWait)
    {
        Outcome o;
        int nLength = static_cast<int>(body.size());
        void* pAnswer = nullptr;
        // 999 is a marker: a test that expects 0 proves that SendRequest wrote the code.
        o.nCode = 999;
        o.bOk = m_channel.SendRequest(o.strText, nId, nLength, body.empty() ? nullptr : body.data(),
                                      o.nCode, pAnswer, bWait);
        if (pAnswer != nullptr) {
            o.body.assign(static_cast<BYTE*>(pAnswer), static_cast<BYTE*>(pAnswer) + nLength);
            // The caller owns the answer. The release function takes a message, so the bare
            // pointer is wrapped in a zeroed one to be freed.
            ZflMessage m = {};
            m.pBody = static_cast<BYTE*>(pAnswer);
            FreeZflMessageBody(&m);
        } else {
            // Without an answer body the request's length must not remain in nLength.
            EXPECT_EQ(nLength, 0);
        }
        return o;
    }

    // Declared before the channel that is given its address, and therefore destroyed after it.
    CGameState m_state{"Tesk", 31324, 11, 3};
    TestChannel m_channel;
    std::unique_ptr<ServerControl> m_control;
};

} // namespace

// The client is 11.3. A higher major on the server means the program is too old and reports that
// major; a lower major or minor means the service is being updated; a higher minor asks for an
// update and reports the minor. An answer with no body or one of four bytes is refused and reports
// no numbers.
TEST_F(GameChannelTest, GreetsAndChecksTheVersion)
{
    struct Case {
        const char* command;
        BOOL bOk;
        const char* text;
        int nMajor, nMinor;
    } cases[] = {
        {"version 11 3", TRUE, "", 0, 0},
        {"version 12 0", FALSE, "您的游戏程序太旧了,必须下载新的程序才能玩游戏。", 12, 0},
        {"version 10 7", FALSE, "服务正在更新中，请稍候再试。", 0, 0},
        {"version 11 2", FALSE, "服务正在更新中，请稍候再试。", 0, 0},
        {"version 11 4", FALSE, "您的游戏程序需要更新。", 0, 4},
        {"answer 201001 10 -", FALSE, "服务器繁忙，请稍候再试。", 0, 0},
        {"answer 201001 10 0b000000", FALSE, kShortAnswerText, 0, 0},
    };
    // One connection serves all the cases, so the greeting is sent before the first check and the
    // refusals do not end the connection.
    ASSERT_TRUE(Connect());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_EQ(m_control->Say(c.command), "ok");
        CString text;
        int nMajor = 0, nMinor = 0;
        EXPECT_EQ(m_channel.CheckClientVersion(text, nMajor, nMinor), c.bOk);
        EXPECT_STREQ(text, c.text);
        EXPECT_EQ(nMajor, c.nMajor);
        EXPECT_EQ(nMinor, c.nMinor);
    }
    std::string log = m_control->Log();
    EXPECT_NE(log.find("greeting"), std::string::npos) << log;
    EXPECT_NE(log.find("request id=201001 msg=1 reply=1 len=0"), std::string::npos) << log;
    // Seven checks were answered and each left a reply time, whether or not its version was
    // accepted.
    EXPECT_EQ(m_channel.GetReplyTimeCount(), 7u);
}

TEST_F(GameChannelTest, RequestFamiliesAnswerAndRefuse)
{
    ASSERT_TRUE(Connect());
    // Game running: the options word comes back with the answer.
    ASSERT_EQ(m_control->Say("answer 201130 210030 " + IntsHex({0x60})), "ok");
    // Starts FALSE for the running case; the later code 10 must then turn the TRUE left by that
    // case back to FALSE.
    BOOL bHas = FALSE;
    int nOptions = 0;
    EXPECT_TRUE(m_channel.QueryGameRunning(bHas, nOptions));
    EXPECT_TRUE(bHas);
    EXPECT_EQ(nOptions, 0x60);
    ASSERT_EQ(m_control->Say("answer 201130 10 -"), "ok");
    EXPECT_FALSE(m_channel.QueryGameRunning(bHas, nOptions));
    EXPECT_FALSE(bHas);

    // Leave game: refused (stay) or accepted.
    CString text;
    ASSERT_EQ(m_control->Say("answer 201125 210085 " + IntsHex({20})), "ok");
    // TRUE means that the player must stay, FALSE that he may go. The 20 from the answer's first
    // int is put into the text as the seconds to wait.
    EXPECT_TRUE(m_channel.LeaveGame(text, 7001, 2));
    EXPECT_STREQ(text, "系统已经为您分配了随机桌位，\r\n\r\n必须再等 20 秒钟才能离开。");
    ASSERT_EQ(m_control->Say("answer 201125 10 -"), "ok");
    EXPECT_FALSE(m_channel.LeaveGame(text, 7001, 2));

    // Safe box: the default answers, then refusals.
    BYTE box[32] = {};
    // No answer was scripted for this id, so the server's default applies; the silver is the int
    // at byte 4 of the box.
    EXPECT_TRUE(m_channel.OpenSafeBox(text, box));
    int32_t nSilver;
    memcpy(&nSilver, box + 4, 4);
    EXPECT_EQ(nSilver, 100000);
    ASSERT_EQ(m_control->Say("answer 200040 60087 -"), "ok");
    EXPECT_FALSE(m_channel.OpenSafeBox(text, box));
    EXPECT_STREQ(text, "服务器繁忙！");
    // Two bytes are too few for the box, so the success code 10 alone is not enough.
    ASSERT_EQ(m_control->Say("answer 200040 10 0102"), "ok");
    EXPECT_FALSE(m_channel.OpenSafeBox(text, box));
    EXPECT_STREQ(text, kShortAnswerText);

    BYTE challenge[24] = {};
    int nCode = 0;
    EXPECT_TRUE(m_channel.QuerySafeBoxChallenge(text, challenge, nCode));
    EXPECT_EQ(nCode, GA_SUCCESS);
    int32_t nChallenge;
    memcpy(&nChallenge, challenge + kChallengeNumberOffset, 4);
    EXPECT_EQ(nChallenge, 12345678);
    ASSERT_EQ(m_control->Say("answer 200043 60000 -"), "ok");
    EXPECT_FALSE(m_channel.QuerySafeBoxChallenge(text, challenge, nCode));
    // The code comes back beside the text, so a caller can tell a missing password from other
    // refusals.
    EXPECT_EQ(nCode, GA_SAFEBOX_NO_PASSWORD);

    // General error table through SendRequest.
    ASSERT_EQ(m_control->Say("answer 201140 210020 -"), "ok");
    Outcome o = Send(GR_GET_GAME_DATA, std::vector<BYTE>(32), TRUE);
    // SendRequest returns TRUE here although the server refused: an answer came, and the code has
    // to be looked at to learn what it says.
    EXPECT_TRUE(o.bOk);
    EXPECT_EQ(o.nCode, 210020);
    EXPECT_STREQ(o.strText, "没有空余的旁观位置。");
}

TEST_F(GameChannelTest, UnwaitedRequestsAreSentAndNeverAnswered)
{
    ASSERT_TRUE(Connect());
    EXPECT_TRUE(m_channel.SendChat("你好, table"));
    EXPECT_TRUE(m_channel.LeaveTable(9999, 1));
    Outcome o = Send(GR_START_GAME, std::vector<BYTE>(32), FALSE);
    // TRUE says only that the request was sent, and the code becomes 0 because there is no answer
    // to take one from.
    EXPECT_TRUE(o.bOk);
    EXPECT_EQ(o.nCode, 0);
    EXPECT_EQ(m_channel.GetReplyTimeCount(), 0u);
    // An unwaited send returns before the server need have read it, so the test lets the server
    // confirm the arrival before reading the log.
    ASSERT_EQ(m_control->Say("wait 201160 1 3000"), "ok");

    // The keep-alive reports the waited requests' times, then starts over.
    CString text;
    int a, b;
    m_channel.CheckClientVersion(text, a, b);
    EXPECT_EQ(m_channel.GetReplyTimeCount(), 1u);
    EXPECT_TRUE(m_channel.SendKeepAlive());
    // The first keep-alive took the one stored time with it, which leaves nothing for the second
    // to report.
    EXPECT_EQ(m_channel.GetReplyTimeCount(), 0u);
    EXPECT_TRUE(m_channel.SendKeepAlive());
    ASSERT_EQ(m_control->Say("wait 201020 2 3000"), "ok");

    std::string log = m_control->Log();
    // Chat: RequestHeader, machine id at 16, text at 48.
    std::string chat = IntsHex({7001, 31, 5, 2}) + Hex("00112233445500000000000000000", 29);
    // The four ints fill 16 bytes and the 29 characters of the machine id follow directly.
    EXPECT_NE(log.find("request id=201210 msg=1 reply=0 len=128 body=" + chat), std::string::npos) << log;
    EXPECT_NE(log.find(Hex("你好, table", strlen("你好, table"))), std::string::npos);
    // Leave table for another user: flag 1 at 16.
    EXPECT_NE(log.find("request id=201120 msg=2 reply=0 len=96 body=" +
                       IntsHex({9999, 31, 5, 1, 1, 5, 2, 7001})),
              std::string::npos)
        << log;
    // The messages number chat 1, leave 2, start 3, version check 4 and keep-alives 5 and 6.
    // Number 6 is thus the second keep-alive, and its three zeros show that no reply times were
    // left.
    EXPECT_NE(log.find("request id=201020 msg=6 reply=0 len=16 body=" + IntsHex({7001, 0, 0, 0})),
              std::string::npos)
        << log;
    // Nothing was answered but the version check.
    EXPECT_EQ(log.find("answer id=2011"), std::string::npos) << log;
}

// Code 60031 carries the error text in the body itself. The text ends at the first zero or at the
// body's end, whichever comes first, and is handed out as text with no answer body.
TEST_F(GameChannelTest, ServerTextIsCutToItsBody)
{
    ASSERT_TRUE(Connect());
    std::string text300(300, 'x');
    ASSERT_EQ(m_control->Say("answer 201140 60031 " + Hex("abc", 3)), "ok");
    Outcome o = Send(GR_GET_GAME_DATA, std::vector<BYTE>(32), TRUE);
    EXPECT_FALSE(o.bOk);
    EXPECT_EQ(o.nCode, GN_SYSTEM_TEXT);
    EXPECT_STREQ(o.strText, "abc");
    EXPECT_TRUE(o.body.empty());
    // Unterminated and long: the whole body, nothing behind it.
    ASSERT_EQ(m_control->Say("answer 201140 60031 " + Hex(text300.data(), text300.size())), "ok");
    o = Send(GR_GET_GAME_DATA, std::vector<BYTE>(32), TRUE);
    EXPECT_STREQ(o.strText, text300.c_str());
    // The explicit length 5 sends the zero and the two letters behind it; counting by strlen would
    // stop at two bytes.
    ASSERT_EQ(m_control->Say("answer 201140 60031 " + Hex("ab\0cd", 5)), "ok");
    o = Send(GR_GET_GAME_DATA, std::vector<BYTE>(32), TRUE);
    EXPECT_STREQ(o.strText, "ab");
}

TEST_F(GameChannelTest, TimeOutsAndLateReplies)
{
    ASSERT_TRUE(Connect());
    // Shortened so that the time-outs run out quickly, and before a reply that is delayed by 1500
    // ms.
    m_channel.timeouts[GR_LEAVE_GAME] = 1;
    m_channel.timeouts[GR_SAFEBOX_OPEN] = 1;

    // Withheld: 1030, for a builder and through SendRequest.
    ASSERT_EQ(m_control->Say("withhold 200040"), "ok");
    CString text;
    BYTE box[32];
    EXPECT_FALSE(m_channel.OpenSafeBox(text, box));
    EXPECT_STREQ(text, "请求处理超时。");
    Outcome o = Send(GR_SAFEBOX_OPEN, std::vector<BYTE>(76), TRUE);
    EXPECT_FALSE(o.bOk);
    // The raw request gives the same text as the typed call above and also shows the code.
    EXPECT_EQ(o.nCode, GA_TIMEOUT);
    EXPECT_STREQ(o.strText, "请求处理超时。");

    // A reply that comes after its time-out is not the next request's reply.
    ASSERT_EQ(m_control->Say("answer 201125 210086 -"), "ok");
    ASSERT_EQ(m_control->Say("delay 201125 1500"), "ok");
    o = Send(GR_LEAVE_GAME, std::vector<BYTE>(96), TRUE);
    EXPECT_EQ(o.nCode, GA_TIMEOUT);
    // With the first request given up after about 1000 ms, this one is sent then and its reply is
    // due near 2000 ms. The late reply to the first comes at 1500 ms, in the middle of this wait.
    ASSERT_EQ(m_control->Say("delay 201140 1000"), "ok");
    o = Send(GR_GET_GAME_DATA, std::vector<BYTE>(32), TRUE);
    EXPECT_TRUE(o.bOk);
    EXPECT_EQ(o.nCode, GA_SUCCESS);
    // The size belongs to game data, so the answer is this request's own and not the late one,
    // which had no body.
    EXPECT_EQ(o.body.size(), static_cast<size_t>(kGameDataSize));
}

TEST_F(GameChannelTest, QueryGameRunningTimesOutAfterFiveSeconds)
{
    ASSERT_TRUE(Connect());
    ASSERT_EQ(m_control->Say("withhold 201130"), "ok");
    DWORD dwStart = GetTickCount();
    // No entry in timeouts covers this id, so the channel's own limit applies.
    Outcome o = Send(GR_QUERY_GAME_RUNNING, std::vector<BYTE>(32), TRUE);
    DWORD dwElapsed = GetTickCount() - dwStart;
    EXPECT_EQ(o.nCode, GA_TIMEOUT);
    // The bound lies half a second below five seconds to allow for coarse ticks; it rules out a
    // request that gave up early.
    EXPECT_GE(dwElapsed, 4500u);
}

// A server that closes or resets the connection while a request waits
// ends that request at once as disconnected, the version check too; the
// channel is no longer connected, and later requests fail at once. Wine
// reports a reset as an orderly close (FD_CLOSE without an error, then a
// receive of 0 bytes), so a reset may arrive as either event.
TEST_F(GameChannelTest, LostConnection)
{
    // Before any connect: 1031 at once.
    Outcome o = Send(GR_CHECK_VERSION, {}, TRUE);
    EXPECT_FALSE(o.bOk);
    EXPECT_EQ(o.nCode, GA_DISCONNECTED);
    EXPECT_STREQ(o.strText, "与服务器连接断开。");

    struct Row {
        const char* command;
        bool bVersionCheck;
        LONG nEvent; // 0: closed or error
    } rows[] = {
        {"closeon 201140", false, ZFL_EVENT_CLOSED},
        {"closeon 201140 reset", false, 0},
        {"closeon 201001", true, ZFL_EVENT_CLOSED},
        {"closeon 201001 reset", true, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.command);
        ASSERT_EQ(m_control->Say("reset"), "ok");
        // The same channel object reconnects in each row, so what a lost connection leaves behind
        // must not disturb the next one.
        ASSERT_TRUE(Connect());
        EXPECT_TRUE(m_channel.IsConnected());
        // Noted while the connection is up: the event posted later must carry this number, by
        // which a receiver can tell it from events of another connection.
        LONG nConnection = m_channel.GetConnectionNumber();
        ASSERT_EQ(m_control->Say(r.command), "ok");
        DWORD dwStart = GetTickCount();
        if (r.bVersionCheck) {
            CString text;
            int nMajor = 0, nMinor = 0;
            EXPECT_FALSE(m_channel.CheckClientVersion(text, nMajor, nMinor));
            EXPECT_STREQ(text, "与服务器连接断开。");
        } else {
            o = Send(GR_GET_GAME_DATA, std::vector<BYTE>(32), TRUE);
            EXPECT_FALSE(o.bOk);
            EXPECT_EQ(o.nCode, GA_DISCONNECTED);
            EXPECT_STREQ(o.strText, "与服务器连接断开。");
        }
        EXPECT_LT(GetTickCount() - dwStart, 3000u) << "at once, not after the time-out";
        EXPECT_FALSE(m_channel.IsConnected());
        Packet p;
        // The waiting request fails on its own and the loss is also posted to the notify thread,
        // so both ways have to be checked.
        ASSERT_TRUE(NextPacket(p, 3000));
        if (r.nEvent) {
            EXPECT_EQ(p.nCode, r.nEvent);
        } else {
            EXPECT_TRUE(p.nCode == ZFL_EVENT_CLOSED || p.nCode == ZFL_EVENT_ERROR) << p.nCode;
        }
        EXPECT_EQ(p.nConnection, nConnection);

        dwStart = GetTickCount();
        // Sent after the loss but before CloseConnection, so the channel must know by itself that
        // the connection is gone.
        o = Send(GR_GET_GAME_DATA, std::vector<BYTE>(32), TRUE);
        EXPECT_EQ(o.nCode, GA_DISCONNECTED);
        EXPECT_LT(GetTickCount() - dwStart, 3000u);
        // The owner closes the channel on that event; still disconnected.
        m_channel.CloseConnection();
        o = Send(GR_GET_GAME_DATA, std::vector<BYTE>(32), TRUE);
        EXPECT_EQ(o.nCode, GA_DISCONNECTED);
        // Keeps this row's leftover events from being read as the next row's.
        DrainPackets();
    }
}

TEST_F(GameChannelTest, FailedSendClearsTheCode)
{
    ASSERT_TRUE(Connect());
    ASSERT_EQ(m_control->Say("answer 201140 210020 -"), "ok");
    Outcome o = Send(GR_GET_GAME_DATA, std::vector<BYTE>(32), TRUE);
    // Leaves a real code behind, so the later 0 cannot be confused with a value that was there
    // before.
    ASSERT_EQ(o.nCode, 210020);
    // The socket refuses the frame: no time-out, and no earlier code stays.
    m_channel.failSends = true;
    DWORD dwStart = GetTickCount();
    o = Send(GR_GET_GAME_DATA, std::vector<BYTE>(32), TRUE);
    EXPECT_FALSE(o.bOk);
    EXPECT_EQ(o.nCode, 0);
    EXPECT_STREQ(o.strText, "请求发送失败。");
    // A failed send must not start the wait for a reply that cannot come.
    EXPECT_LT(GetTickCount() - dwStart, 3000u);
}

TEST_F(GameChannelTest, BadFrameBreaksTheConnection)
{
    const char* const kinds[] = {"crc", "length", "kind", "zero", "id", "unwaited-reply"};
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        // Each bad frame ends its connection, so each kind needs a new one, with its own number to
        // compare.
        ASSERT_TRUE(Connect());
        LONG nConnection = m_channel.GetConnectionNumber();
        ASSERT_EQ(m_control->Say(std::string("badframe ") + kind), "ok");
        Packet p;
        ASSERT_TRUE(NextPacket(p, 3000));
        // A malformed frame is reported as an error, unlike an orderly close, which has its own
        // event.
        EXPECT_EQ(p.nCode, ZFL_EVENT_ERROR);
        EXPECT_EQ(p.nConnection, nConnection);
        m_channel.CloseConnection();
        m_control->Say("close");
        DrainPackets();
    }
}

TEST_F(GameChannelTest, PushesReachTheNotifyThread)
{
    ASSERT_TRUE(Connect());
    CString text;
    int a, b;
    // A completed round trip shows that the server has this connection before it is told to push
    // something.
    ASSERT_TRUE(m_channel.CheckClientVersion(text, a, b));
    // 5000 equal bytes, later compared as a whole, show that a larger body arrives complete and
    // with its exact length.
    std::string body(5000, '\x5a');
    ASSERT_EQ(m_control->Say("push 211030 " + Hex(body.data(), body.size())), "ok 1");
    Packet p;
    ASSERT_TRUE(NextPacket(p, 3000));
    EXPECT_EQ(p.nCode, 211030);
    EXPECT_EQ(p.nConnection, m_channel.GetConnectionNumber());
    EXPECT_EQ(p.body, std::vector<BYTE>(body.begin(), body.end()));
    // Compressed pushes decode as well.
    ASSERT_EQ(m_control->Say("codec 1024 256"), "ok");
    ASSERT_EQ(m_control->Say("push 211031 " + IntsHex({1, 2, 3})), "ok 1");
    ASSERT_TRUE(NextPacket(p, 3000));
    EXPECT_EQ(p.nCode, 211031);
    // Three ints are 12 bytes, the length after decoding.
    EXPECT_EQ(p.body.size(), 12u);
}

namespace {

// The hall's ZedoVida.ini with a [PROXY] section, in the temp folder.
std::string WriteProxyIni(int nNeed, int nSock, const char* pszUser, const char* pszPwd)
{
    char szDir[MAX_PATH];
    GetTempPathA(MAX_PATH, szDir);
    std::string path = std::string(szDir) + "ZedoVida_channel_test.ini";
    // Removes a file left by an earlier call, so that the section holds nothing but the keys
    // written below.
    DeleteFileA(path.c_str());
    // Need decides whether the proxy is used at all; Sock picks its kind, 1 to 4 in the order of
    // the test table that follows.
    WritePrivateProfileStringA("PROXY", "Need", std::to_string(nNeed).c_str(), path.c_str());
    WritePrivateProfileStringA("PROXY", "Port", std::to_string(EnvPort("TESK_PROXY_PORT")).c_str(),
                               path.c_str());
    WritePrivateProfileStringA("PROXY", "Sock", std::to_string(nSock).c_str(), path.c_str());
    WritePrivateProfileStringA("PROXY", "Host", "127.0.0.1", path.c_str());
    WritePrivateProfileStringA("PROXY", "User", pszUser, path.c_str());
    WritePrivateProfileStringA("PROXY", "pwd", pszPwd, path.c_str());
    return path;
}

} // namespace

// Each kind must carry the greeting and a whole request through the tunnel, not merely open it.
// The server's log tells which protocol was spoken and which target was asked for.
TEST_F(GameChannelTest, ConnectsThroughEachProxyKind)
{
    const std::string port = std::to_string(EnvPort("TESK_SERVER_PORT"));
    struct Case {
        const char* name;
        int nSock;
        // Names under .invalid do not resolve, so the SOCKS4A case works only if the name is
        // passed on for the proxy to resolve.
        const char* host; // the game server as the client names it
        const char* user;
        const char* logged;
    } cases[] = {
        {"SOCKS4", 1, "127.0.0.1", "", "socks4 target=127.0.0.1:"},
        {"SOCKS4A by name", 2, "game.invalid", "", "socks4a target=game.invalid:"},
        {"SOCKS5", 3, "127.0.0.1", "", "socks5 target=127.0.0.1:"},
        {"SOCKS5 with credentials", 3, "127.0.0.1", "bob", "socks5 user=bob accepted"},
        {"HTTP", 4, "127.0.0.1", "", "http target=127.0.0.1:"},
        {"HTTP with credentials", 4, "127.0.0.1", "bob", "http target=127.0.0.1:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(m_control->Say("reset"), "ok");
        // The proxy asks for credentials only in these cases; the "reset" above takes the demand
        // away again for the next one.
        if (c.user[0]) {
            ASSERT_EQ(m_control->Say("proxyauth bob pw"), "ok");
        }
        m_channel.ReadProxySettings(WriteProxyIni(1, c.nSock, c.user, c.user[0] ? "pw" : "").c_str());
        EXPECT_STREQ(m_channel.GetProxyHost(), "127.0.0.1");
        BOOL bProxyFailed = TRUE;
        ASSERT_TRUE(m_channel.ConnectServer("", c.host, EnvPort("TESK_SERVER_PORT"), bProxyFailed));
        EXPECT_FALSE(bProxyFailed);
        // The engine alone owns the tunnel's socket now.
        EXPECT_EQ(m_channel.ProxySocketHandle(), INVALID_SOCKET);
        CString text;
        int a = 0, b = 0;
        EXPECT_TRUE(m_channel.CheckClientVersion(text, a, b));
        std::string log = m_control->Log();
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_NE(log.find("greeting"), std::string::npos) << log;
        m_channel.CloseConnection();
        m_control->Say("close");
        DrainPackets();
    }
}

TEST_F(GameChannelTest, ProxyFailureIsReportedApart)
{
    ASSERT_EQ(m_control->Say("proxyrefuse on"), "ok");
    m_channel.ReadProxySettings(WriteProxyIni(1, 3, "", "").c_str());
    // Starts FALSE, the opposite of what a refused proxy must report.
    BOOL bProxyFailed = FALSE;
    EXPECT_FALSE(m_channel.ConnectServer("", "127.0.0.1", EnvPort("TESK_SERVER_PORT"), bProxyFailed));
    EXPECT_TRUE(bProxyFailed);
    EXPECT_FALSE(m_channel.IsConnected());
    // A refused proxy leaves the channel as unconnected as if no attempt had been made.
    Outcome o = Send(GR_CHECK_VERSION, {}, TRUE);
    EXPECT_EQ(o.nCode, GA_DISCONNECTED);

    // Need=0 connects directly whatever the other keys say.
    m_channel.ReadProxySettings(WriteProxyIni(0, 3, "", "").c_str());
    // The proxy is still refusing, so success here means that it was not asked.
    EXPECT_TRUE(m_channel.ConnectServer("", "127.0.0.1", EnvPort("TESK_SERVER_PORT"), bProxyFailed));
    EXPECT_FALSE(bProxyFailed);
    // The log holds no SOCKS5 target: the refused attempt did not get that far and the second one
    // went directly.
    EXPECT_EQ(m_control->Log().find("proxy=1 socks5 target"), std::string::npos);
}

namespace {

// The application object the channel reads "my" values from, with a game
// buffer that has guard bytes behind it.
class ChannelTestApp : public CGameApp {
public:
    // Every byte starts as 0xEE, so both written and untouched places can be recognised.
    ChannelTestApp() : CGameApp("Tesk", 31324, 11, 3) { memset(m_buffer, 0xEE, sizeof(m_buffer)); }
    BYTE* GetGameBuffer() override { return m_buffer; }
    // Reports 16 bytes less than the array has; a write past this size lands in the guard bytes
    // and is noticed.
    int GetGameBufferSize() override { return kGameDataSize; }
    BYTE m_buffer[kGameDataSize + 16];
};

// gameid|host|room|hallwnd|value|user|table|chair|watcher|relaunched|title|port|options|flags|extra
std::string LaunchLine(int nWatcher, int nOptions, int nFlags)
{
    return "88|127.0.0.1|31|0|0|7001|5|2|" + std::to_string(nWatcher) + "|0|标题|" +
           std::to_string(EnvPort("TESK_SERVER_PORT")) + "|" + std::to_string(nOptions) + "|" +
           std::to_string(nFlags) + "|0";
}

// The requests that read the application object: connected, with the
// application as the channel's state, my record at chair 2 once SeatMe ran.
class GameChannelAppTest : public GameChannelTest {
protected:
    void SetUp() override
    {
        // The base SetUp gives the channel its own state, so it has to run before the application
        // is put in its place.
        GameChannelTest::SetUp();
        m_channel.SetGameState(&m_app);
        ASSERT_EQ(m_channel.GetGameApp(), &m_app);
        ASSERT_TRUE(m_app.ApplyHallCommandLine(LaunchLine(0, 0, 0).c_str()));
        ASSERT_TRUE(Connect());
    }

    // Kept out of SetUp because one test needs the record missing. Tests call it before they apply
    // another launch line, so the seat has to survive that.
    void SeatMe()
    {
        PlayerRecord* pMine = m_app.GetSeatRecord(2);
        ASSERT_NE(pMine, nullptr);
        pMine->nUserId = 7001;
        pMine->nFlags = 1;
        // This amount reappears in the body of a safe box transfer.
        pMine->nSilver = 5000;
        pMine->nChairNo = 2;
        strcpy(pMine->szName, "我的名字");
    }

    ChannelTestApp m_app;
    CString m_text;
};

} // namespace

TEST_F(GameChannelAppTest, EnterGameSendsNothingWithoutMyRecord)
{
    EXPECT_FALSE(m_channel.EnterGame(m_text));
    EXPECT_STREQ(m_text, "对象不存在。");
    // The error text alone would not show it: the server's count proves that the request was
    // stopped on the client.
    EXPECT_EQ(m_control->Say("count 200110"), "ok 0");
}

TEST_F(GameChannelAppTest, EnterGameBodiesGameDataAndRefusal)
{
    SeatMe();
    // Fresh seat: 108 bytes, then 244 in a random-seat room.
    EXPECT_TRUE(m_channel.EnterGame(m_text));
    // The default answer lets the player in without game data, and that does not count as having
    // joined a running game.
    EXPECT_FALSE(m_app.HasJoinedAsPlayer());
    // Flag bit 6 marks the random-seat room; the line is applied again on the open connection.
    ASSERT_TRUE(m_app.ApplyHallCommandLine(LaunchLine(0, 0, 1 << 6).c_str()));
    EXPECT_TRUE(m_channel.EnterGame(m_text));
    const std::string log = m_control->Log();
    EXPECT_NE(log.find("request id=200110 msg=1 reply=1 len=108 body=" + IntsHex({7001, 1, 88, 31, 5, 2})),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("request id=200110 msg=2 reply=1 len=244 body="), std::string::npos) << log;

    // Game data longer than the buffer is cut to it.
    ASSERT_EQ(m_control->Say("answer 200110 200500 " + std::string(2 * 3000, '1')), "ok");
    EXPECT_TRUE(m_channel.EnterGame(m_text));
    EXPECT_TRUE(m_app.HasJoinedAsPlayer());
    EXPECT_EQ(m_app.m_buffer[0], 0x11);
    EXPECT_EQ(m_app.m_buffer[kGameDataSize - 1], 0x11);
    // The first guard byte is unchanged, so the copy stopped at the size the application reported.
    EXPECT_EQ(m_app.m_buffer[kGameDataSize], 0xEE);
    ASSERT_EQ(m_control->Say("answer 200110 210087 -"), "ok");
    EXPECT_FALSE(m_channel.EnterGame(m_text));
    EXPECT_STREQ(m_text, "进入游戏失败，请等待本局结果提交。");
}

// A target other than 0 or 1 sends nothing; my name goes at 16.
TEST_F(GameChannelAppTest, WelfareTakesATargetAndMyName)
{
    SeatMe();
    int nResult = -1;
    EXPECT_FALSE(m_channel.ClaimWelfare(m_text, 5, 2, nResult));
    // The count is read before the valid call, so it belongs to the refused target 2 alone.
    EXPECT_EQ(m_control->Say("count 214000"), "ok 0");
    EXPECT_TRUE(m_channel.ClaimWelfare(m_text, 5, 1, nResult));
    // Overwrites the -1 set above.
    EXPECT_EQ(nResult, 1);
    EXPECT_NE(m_control->Log().find("request id=214000 msg=1 reply=1 len=104 body=" +
                                    IntsHex({7001, 31, 5, 2}) + Hex("我的名字", strlen("我的名字"))),
              std::string::npos)
        << m_control->Log();
}

// Safe box transfers need a silver room that allows the safe box.
TEST_F(GameChannelAppTest, SafeBoxTransfersNeedASafeBoxRoom)
{
    SeatMe();
    // nAmount goes in as the wish and comes back as what the server would allow.
    int nAmount = 1000, nCode = 0;
    EXPECT_FALSE(m_channel.DepositSilver(m_text, nAmount, nCode));
    EXPECT_EQ(m_control->Say("count 200042"), "ok 0");
    // Option bit 2 makes it a silver room and flag bit 24 allows the safe box.
    ASSERT_TRUE(m_app.ApplyHallCommandLine(LaunchLine(0, 1 << 2, 1 << 24).c_str()));
    ASSERT_EQ(m_control->Say("answer 200042 60092 " + IntsHex({1000, 400})), "ok");
    EXPECT_FALSE(m_channel.DepositSilver(m_text, nAmount, nCode));
    EXPECT_EQ(nCode, 60092);
    // The answer names 1000 silver of which 400 must stay: 1000 - 400 = 600 may be moved, and the
    // same 600 stands in the text.
    EXPECT_EQ(nAmount, 600);
    EXPECT_STREQ(m_text, "很抱歉，由于您在初次进入游戏房间时获赠了银两,系统只允许你转出600两。(至少保留400两)");
    ASSERT_EQ(m_control->Say("answer 200041 60042 -"), "ok");
    EXPECT_FALSE(m_channel.WithdrawSilver(m_text, 100, 4321));
    // The name in the brackets is the title from the launch line.
    EXPECT_STREQ(m_text, "系统禁止在【标题】里存放银子。");
    // The seat's silver at 80, kind 2 at 84; the password result at 24,
    // which the server's log masks.
    const std::string log = m_control->Log();
    EXPECT_NE(log.find("request id=200041"), std::string::npos);
    // Six ints fill bytes 0 to 23, so the 4-byte password result at 24 would be eight hex digits;
    // the log shows eight stars instead.
    EXPECT_NE(log.find(IntsHex({7001, 88, 31, 5, 2, 100}) + "********"), std::string::npos) << log;
    // The plain number must not stand anywhere in the log.
    EXPECT_EQ(log.find(IntsHex({4321})), std::string::npos) << log;
    EXPECT_NE(log.find(IntsHex({5000, 2})), std::string::npos) << log;
}

TEST_F(GameChannelAppTest, GuardsThatSendNothing)
{
    SeatMe();
    // A negative index is refused before sending, as is a start while the room's flags are zero.
    EXPECT_FALSE(m_channel.ClaimSilverReward(m_text, -1));
    EXPECT_FALSE(m_channel.StartGameEx(m_text));
    EXPECT_EQ(m_control->Say("count 201303"), "ok 0");
    EXPECT_EQ(m_control->Say("count 201302"), "ok 0");
    // With flag bits 1 and 7 set the same start call goes through, so the earlier refusal came
    // from the flags.
    ASSERT_TRUE(m_app.ApplyHallCommandLine(LaunchLine(0, 0, (1 << 1) | (1 << 7)).c_str()));
    EXPECT_TRUE(m_channel.StartGameEx(m_text));
    // From here on the own user is a watcher, who may neither change tables nor open the safe box.
    ASSERT_TRUE(m_app.ApplyHallCommandLine(LaunchLine(1, 0, 0).c_str()));
    EXPECT_FALSE(m_channel.ChangeTable(m_text));
    BYTE box[32];
    EXPECT_FALSE(m_channel.OpenSafeBox(m_text, box));
    EXPECT_EQ(m_control->Say("count 201300"), "ok 0");
    EXPECT_EQ(m_control->Say("count 200040"), "ok 0");
}

// The options word is taken whether or not a game runs, provided that four bytes came: "44000000"
// is 0x44. With no word, or three bytes, the last options remain.
TEST_F(GameChannelTest, GameRunningAnswerReplacesTheRoomOptions)
{
    ChannelTestApp app;
    m_channel.SetGameState(&app);
    ASSERT_TRUE(app.ApplyHallCommandLine(LaunchLine(0, 0x4, 0).c_str()));
    ASSERT_TRUE(Connect());
    struct Case {
        const char* answer;
        BOOL bRunning;
        int nOptions;
    } cases[] = {
        {"210030 60000000", TRUE, 0x60},
        {"10 44000000", FALSE, 0x44},
        {"1010 00400000", FALSE, 0x4000},
        {"10 -", FALSE, 0x4000},   // no word: the options stay
        {"10 010203", FALSE, 0x4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ASSERT_EQ(m_control->Say(std::string("answer 201130 ") + c.answer), "ok");
        BOOL bHas = FALSE;
        int nOptions = 0;
        EXPECT_EQ(m_channel.QueryGameRunning(bHas, nOptions), c.bRunning);
        // The application is shared by all cases, so the last two still see the 0x4000 stored by
        // the third.
        EXPECT_EQ(app.GetRoomOptions(), c.nOptions);
    }
}

TEST_F(GameChannelTest, EnterWithPlayersNeedsTheWholeList)
{
    ChannelTestApp app;
    m_channel.SetGameState(&app);
    ASSERT_TRUE(app.ApplyHallCommandLine(LaunchLine(0, 0, 0).c_str()));
    PlayerRecord* pMine = app.GetSeatRecord(2);
    ASSERT_NE(pMine, nullptr);
    // Entering needs the own user's record in his seat; without it the request would not be sent.
    pMine->nUserId = 7001;
    ASSERT_TRUE(Connect());
    // {8 count, 60 players}: no players and no game data.
    std::string empty(2 * 60, '0');
    struct Case {
        std::string body;
        BOOL bOk;
        const char* text;
    } cases[] = {
        {empty, TRUE, ""},
        {"0b000000", FALSE, kShortAnswerText},
        // One player announced, none there.
        {empty.substr(0, 16) + "01000000" + empty.substr(24), FALSE, kShortAnswerText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        ASSERT_EQ(m_control->Say("answer 200110 200510 " + c.body), "ok");
        CString text;
        EXPECT_EQ(m_channel.EnterGame(text), c.bOk);
        EXPECT_STREQ(text, c.text);
    }
}

// The target's chair is looked up in the application's seats, since the caller passes just the
// user id. An unknown user is still called, with chair -1.
TEST_F(GameChannelTest, CallPlayerNamesTheTargetsChair)
{
    ChannelTestApp app;
    m_channel.SetGameState(&app);
    ASSERT_TRUE(app.ApplyHallCommandLine(LaunchLine(0, 0, 0).c_str()));
    PlayerRecord* pOther = app.GetSeatRecord(3);
    ASSERT_NE(pOther, nullptr);
    pOther->nUserId = 8002;
    pOther->nChairNo = 3;
    ASSERT_TRUE(Connect());
    EXPECT_TRUE(m_channel.CallPlayer(8002));
    EXPECT_TRUE(m_channel.CallPlayer(9999)); // not at the table: chair -1
    // Calls are unwaited, so the server has to confirm both before the log is read.
    ASSERT_EQ(m_control->Say("wait 201200 2 3000"), "ok");
    std::string log = m_control->Log();
    EXPECT_NE(log.find("request id=201200 msg=1 reply=0 len=40 body=" +
                       IntsHex({7001, 31, 5, 2, 8002, 3, 0, 0, 0, 0})),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("request id=201200 msg=2 reply=0 len=40 body=" +
                       IntsHex({7001, 31, 5, 2, 9999, -1, 0, 0, 0, 0})),
              std::string::npos)
        << log;
}

namespace {

// A main window that is a frame with a table pane which counts its idle
// limit's calls and whose clock runs on demand.
class CountingTable : public IGameTablePane {
public:
    // The counts tell whether the channel reached the table at all, and how many times.
    int nIdleLimits = 0, nIdleStops = 0, nCleanUps = 0;
    BOOL bRunning = FALSE;
    void OnSeatEntered(const PlayerRecord&) override {}
    void OnSeatLeft(const PlayerRecord&) override {}
    void ResetSeatCodeNames() override {}
    void ShowPhoneQrCode(const NotifyBody&) override {}
    void OnSeatMemberChanged(const NotifyBody&) override {}
    void CleanUpTable() override { ++nCleanUps; }
    void SetupIdleLimit() override { ++nIdleLimits; }
    void StopIdleTimer() override { ++nIdleStops; }
    BOOL IsGameRunning() override { return bRunning; }
};

// It is a window, so that m_pMainWnd can point to it, and also the frame interface through which
// the table pane is found. The other two panes are null, so entering a game has to do without
// them.
class PaneFrame : public CWnd, public IGameFrame {
public:
    CountingTable table;
    IGameTablePane* GetTablePane() override { return &table; }
    IGameChatPane* GetChatPane() override { return nullptr; }
    IGamePlayerPane* GetPlayerPane() override { return nullptr; }
    void SetTableOpen(BOOL) override {}
};

} // namespace

TEST_F(GameChannelTest, EnteringAndStartingReachTheTablesIdleLimit)
{
    ChannelTestApp app;
    m_channel.SetGameState(&app);
    PaneFrame frame;
    // The channel finds the table through the application's main window, so this must be set
    // before a game is entered.
    app.m_pMainWnd = &frame;
    ASSERT_TRUE(app.ApplyHallCommandLine(LaunchLine(0, 0, (1 << 1) | (1 << 7)).c_str()));
    PlayerRecord* pMine = app.GetSeatRecord(2);
    pMine->nUserId = 7001;
    pMine->nChairNo = 2;
    ASSERT_TRUE(Connect());
    CString text;

    EXPECT_TRUE(m_channel.EnterGame(text));
    EXPECT_EQ(frame.table.nIdleLimits, 1);
    ASSERT_EQ(m_control->Say("answer 200110 210087 -"), "ok");
    EXPECT_FALSE(m_channel.EnterGame(text));
    // A refused entry must not set up the limit a second time, so the count stays where the
    // accepted one left it.
    EXPECT_EQ(frame.table.nIdleLimits, 1);

    EXPECT_TRUE(m_channel.StartGameEx(text));
    // An accepted start stops the idle timer; the refused one below leaves the count at 1.
    EXPECT_EQ(frame.table.nIdleStops, 1);
    ASSERT_EQ(m_control->Say("answer 201302 1010 -"), "ok");
    EXPECT_FALSE(m_channel.StartGameEx(text));
    EXPECT_EQ(frame.table.nIdleStops, 1);

    // The application asks the table pane whether a game runs.
    EXPECT_EQ(app.IsGamePlaying(), 0);
    frame.table.bRunning = TRUE;
    EXPECT_EQ(app.IsGamePlaying(), 1);
    // The frame is declared after the application and is destroyed first, so the pointer must be
    // cleared before that. The last check also shows that without a main window no game counts as
    // running, though bRunning is still TRUE.
    app.m_pMainWnd = nullptr;
    EXPECT_EQ(app.IsGamePlaying(), 0);
}
