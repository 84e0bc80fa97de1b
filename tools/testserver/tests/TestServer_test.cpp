// The test server in-process on loopback, driven through its control socket
// and spoken to with the project's own frame and codec code, as the client
// does.
#include "TestServer.h"

#include "ZflKeys.h"
#include "ZflMessage.h"
#include "ZflWire.h"
#include "ZflCodec.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Returns a connected blocking socket that the caller must close, or -1 when the connection is
// refused.
int ConnectLoopback(int nPort)
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(nPort));
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// One decoded message. For a reply, nMessageId is the id handed over with the frame; for a push it
// is the one in the message's origin.
struct Received {
    bool bReply;
    LONG nMessageId;
    int nCode;
    std::vector<uint8_t> body;
};

// Takes finished messages from the frame reader and decodes both kinds through Add, with the same
// key and cipher values that Client::Request encodes with. Tests then look at items, which stay in
// order of arrival.
class Collector : public IZflFrameSink {
public:
    std::vector<Received> items;
    void PostZflMessage(const BYTE* p, UINT n) override { Add(false, p, n, 0); }
    void StoreZflReply(const BYTE* p, UINT n, LONG id) override { Add(true, p, n, id); }

private:
    void Add(bool bReply, const BYTE* p, UINT n, LONG id)
    {
        ZflOrigin* pOrigin = nullptr;
        ZflMessage* pMessage = nullptr;
        // A failed ASSERT only returns from Add. The test is marked as failed, but no item is
        // added, so Pump keeps waiting until its time is up.
        ASSERT_TRUE(DecodeZflMessage(p, n, &pOrigin, &pMessage, ZflGetMessageKey(), 128, 0x100, 0,
                                     ZFL_MAX_PIECE_SIZE));
        Received r{bReply, bReply ? id : pOrigin->nMessageId, pMessage->header.nCode,
                   std::vector<uint8_t>(pMessage->pBody, pMessage->pBody + pMessage->nBodyLength)};
        items.push_back(r);
        // The body is copied into r before this point, since pBody is gone afterwards. The decoder
        // leaves message and origin to the caller, so both are deleted here.
        FreeZflMessageBody(pMessage);
        delete pMessage;
        delete pOrigin;
    }
};

// A client as the game channel is one: greeting, framed requests, replies.
class Client {
public:
    explicit Client(int nPort) : m_fd(ConnectLoopback(nPort)) {}
    ~Client()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    bool Greet()
    {
        CByteBuffer b;
        BuildZflGreeting(b);
        return SendBytes(b.GetDataAt(0), b.GetLength());
    }
    // A partial send counts as a failure too.
    bool SendBytes(const void* p, size_t n) { return send(m_fd, p, n, 0) == static_cast<ssize_t>(n); }
    // Encodes the body into pieces, wraps these in frames and sends them, without waiting for an
    // answer; Pump reads that later. Returns the message id, to compare with the reply's.
    LONG Request(int nId, const std::vector<uint8_t>& body, bool bWait)
    {
        ZflMessageHeader h = {};
        h.nCode = nId;
        CByteBuffer pieces, frames;
        EXPECT_TRUE(EncodeZflMessage(h, body.empty() ? nullptr : body.data(), (LONG)body.size(),
                                     ZflGetMessageKey(), 128, 0x100, 0, ZFL_MAX_PIECE_SIZE, pieces));
        // Ids start at 1 for each client, so the second request of a test shows up as msg=2 in the
        // server's log.
        LONG id = ++m_nMessageId;
        // The reader has to know the id before the reply is fed to it. A reply it doesn't expect
        // breaks the stream, which the "unwaited-reply" case relies on.
        if (bWait)
            m_reader.ExpectReply(id);
        EXPECT_TRUE(BuildZflFrames(pieces, ZFL_FRAME_MESSAGE, id, bWait, TRUE, m_frames, frames));
        EXPECT_TRUE(SendBytes(frames.GetDataAt(0), frames.GetLength()));
        return id;
    }
    // Reads until something arrives, the peer closes or the time passes.
    // Answers false when the stream broke or closed.
    bool Pump(int nMs)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(nMs);
        // Success is measured by growth of items, so messages taken in by an earlier Pump don't
        // end this one.
        size_t before = m_sink.items.size();
        while (m_sink.items.size() == before) {
            int left = (int)std::chrono::duration_cast<std::chrono::milliseconds>(
                           end - std::chrono::steady_clock::now())
                           .count();
            // Running out of time is also true. Tests use this to show silence, so after a true
            // result they must check items themselves.
            if (left <= 0)
                return true;
            pollfd pfd{m_fd, POLLIN, 0};
            // A timeout or an interrupted poll goes back to the top, where the time left decides.
            if (poll(&pfd, 1, left) <= 0)
                continue;
            uint8_t buf[4096];
            ssize_t n = recv(m_fd, buf, sizeof(buf), 0);
            // An orderly close (0) and a reset (-1) both count as closed, so "close" and "close
            // reset" look the same here.
            if (n <= 0) {
                m_bClosed = true;
                return false;
            }
            // The reader refused the bytes while the socket is still open; m_bBroken keeps this
            // apart from a close by the peer.
            if (!m_reader.Feed(buf, (UINT)n, m_sink)) {
                m_bBroken = true;
                return false;
            }
        }
        return true;
    }
    // Exactly n raw bytes (fewer when the peer closes or the time passes).
    std::string ReadRaw(size_t n, int nMs)
    {
        std::string out;
        while (out.size() < n) {
            pollfd pfd{m_fd, POLLIN, 0};
            // The time applies to each byte, not to the whole read.
            if (poll(&pfd, 1, nMs) <= 0)
                break;
            char c;
            // Reads one byte at a time so nothing beyond the n bytes is taken; what follows in the
            // socket belongs to the frame reader.
            if (recv(m_fd, &c, 1, 0) != 1)
                break;
            out += c;
        }
        return out;
    }
    Collector m_sink;
    bool m_bClosed = false;
    bool m_bBroken = false;

private:
    int m_fd;
    LONG m_nMessageId = 0;
    std::atomic<LONG> m_frames{0};
    CZflFrameReader m_reader;
};

class Control {
public:
    explicit Control(int nPort) : m_fd(ConnectLoopback(nPort)) {}
    ~Control() { close(m_fd); }
    // Sends one command and reads until the reply ends with pszEnd, then drops the last newline:
    // "ok 1\n" comes back as "ok 1". The wait has no time limit of its own, so a wrong pszEnd
    // blocks until the server closes the socket.
    std::string Say(const std::string& line, const char* pszEnd = "\n")
    {
        std::string out = line + "\n";
        EXPECT_EQ(send(m_fd, out.data(), out.size(), 0), (ssize_t)out.size());
        std::string in;
        char c;
        while (recv(m_fd, &c, 1, 0) == 1) {
            in += c;
            if (in.size() >= strlen(pszEnd) && in.compare(in.size() - strlen(pszEnd), strlen(pszEnd), pszEnd) == 0)
                break;
        }
        if (!in.empty() && in.back() == '\n')
            in.pop_back();
        return in;
    }

private:
    int m_fd;
};

class TestServerTest : public ::testing::Test {
protected:
    // Listens before the thread starts, so the ports are known here and the control connection can
    // queue in the listener even if Run() has not yet begun to poll.
    void SetUp() override
    {
        ASSERT_TRUE(m_server.Listen(0, 0));
        m_thread = std::thread([this] { m_server.Run(); });
        m_control = std::make_unique<Control>(m_server.GetControlPort());
    }
    // Run() only returns on Stop() or "quit", so the flag must be set before the join, and the
    // join must come before the server is destroyed.
    void TearDown() override
    {
        m_control.reset();
        m_server.Stop();
        m_thread.join();
    }
    // The log spans several lines, so the reply is read up to its closing "end" line rather than
    // to the first newline.
    std::string Log() { return m_control->Say("log", "end\n"); }

    CTestServer m_server;
    std::thread m_thread;
    std::unique_ptr<Control> m_control;
};

// Gives -1 when the four bytes don't fit, so a short body fails the comparison instead of being
// read past its end. With 8 bytes, offset 4 is the last that works.
int32_t IntAt(const std::vector<uint8_t>& b, size_t off)
{
    return off + 4 <= b.size() ? ZflGetI32(b.data() + off) : -1;
}

} // namespace

TEST_F(TestServerTest, AnswersWaitedRequestsOnlyAndLogsThem)
{
    Client c(m_server.GetGamePort());
    ASSERT_TRUE(c.Greet());
    LONG id = c.Request(201001, {}, true);
    ASSERT_TRUE(c.Pump(2000));
    ASSERT_EQ(c.m_sink.items.size(), 1u);
    const Received& r = c.m_sink.items[0];
    EXPECT_TRUE(r.bReply);
    EXPECT_EQ(r.nMessageId, id);
    EXPECT_EQ(r.nCode, 10);
    ASSERT_EQ(r.body.size(), 28u);
    EXPECT_EQ(IntAt(r.body, 0), 11);
    EXPECT_EQ(IntAt(r.body, 4), 3);

    // A request without the reply flag is logged, never answered.
    c.Request(201020, {1, 2, 3, 4}, false);
    // Returns once the server has counted the request, so the silence checked next can't come from
    // a request still on its way.
    ASSERT_EQ(m_control->Say("wait 201020 1 2000"), "ok");
    EXPECT_TRUE(c.Pump(200));
    EXPECT_EQ(c.m_sink.items.size(), 1u);
    std::string log = Log();
    EXPECT_NE(log.find("greeting"), std::string::npos) << log;
    EXPECT_NE(log.find("request id=201001 msg=1 reply=1 len=0 body="), std::string::npos) << log;
    EXPECT_NE(log.find("request id=201020 msg=2 reply=0 len=4 body=01020304"), std::string::npos) << log;
}

// Sets an answer by command, then checks that the next request gets that code and body. Numbers in
// bodies are little-endian: "version 12 1" shows as 12, 0, 0, 0, 1, 0, 0, 0.
TEST_F(TestServerTest, ControlledAnswers)
{
    struct Case {
        const char* command;
        int nRequest;
        int nCode;
        std::vector<uint8_t> body;
    } cases[] = {
        {"version 12 1", 201001, 10, {12, 0, 0, 0, 1, 0, 0, 0}},
        {"answer 201130 210030 60000000", 201130, 210030, {0x60, 0, 0, 0}},
        {"answer 201125 210086 -", 201125, 210086, {}},
        {"answer 200110 60031 414243", 200110, 60031, {'A', 'B', 'C'}},
    };
    Client c(m_server.GetGamePort());
    ASSERT_TRUE(c.Greet());
    for (const Case& k : cases) {
        SCOPED_TRACE(k.command);
        ASSERT_EQ(m_control->Say(k.command), "ok");
        size_t n = c.m_sink.items.size();
        c.Request(k.nRequest, {}, true);
        ASSERT_TRUE(c.Pump(2000));
        ASSERT_EQ(c.m_sink.items.size(), n + 1);
        const Received& r = c.m_sink.items.back();
        EXPECT_EQ(r.nCode, k.nCode);
        // Compares just as many bytes as the case lists, so a version answer may go on after its
        // first two numbers. A body shorter than expected still fails, as head is then shorter
        // too.
        std::vector<uint8_t> head(r.body.begin(), r.body.begin() + std::min(r.body.size(), k.body.size()));
        EXPECT_EQ(head, k.body);
    }
    // Three kinds of bad input: a code that is no number, hex with an odd count of digits, and an
    // unknown command.
    EXPECT_NE(m_control->Say("answer 1 x").find("error"), std::string::npos);
    EXPECT_NE(m_control->Say("answer 1 10 abc").find("error"), std::string::npos);
    EXPECT_NE(m_control->Say("nonsense").find("error"), std::string::npos);
}

TEST_F(TestServerTest, DelayWithholdAndCompressedAnswers)
{
    Client c(m_server.GetGamePort());
    ASSERT_TRUE(c.Greet());
    ASSERT_EQ(m_control->Say("delay 201130 400"), "ok");
    auto start = std::chrono::steady_clock::now();
    c.Request(201130, {}, true);
    // Half the delay: this Pump must run out of time with nothing received, and the next one gets
    // the answer.
    ASSERT_TRUE(c.Pump(200));
    EXPECT_TRUE(c.m_sink.items.empty());
    ASSERT_TRUE(c.Pump(3000));
    ASSERT_EQ(c.m_sink.items.size(), 1u);
    // Asks for 350 ms rather than the full 400, which leaves room for timer rounding.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(350));

    ASSERT_EQ(m_control->Say("withhold 201140"), "ok");
    c.Request(201140, {}, true);
    // Proves that the request arrived, so the silence after it is the withheld answer and not a
    // slow connection.
    ASSERT_EQ(m_control->Say("wait 201140 1 2000"), "ok");
    EXPECT_TRUE(c.Pump(300));
    EXPECT_EQ(c.m_sink.items.size(), 1u);
    EXPECT_EQ(m_control->Say("count 201140"), "ok 1");

    // zlib in the compression layer: the client decodes it by the header.
    ASSERT_EQ(m_control->Say("codec 1024 256"), "ok");
    c.Request(201001, {}, true);
    ASSERT_TRUE(c.Pump(2000));
    // The delayed answer and this one; the withheld answer is still missing.
    ASSERT_EQ(c.m_sink.items.size(), 2u);
    EXPECT_EQ(IntAt(c.m_sink.items[1].body, 0), 11);
}

TEST_F(TestServerTest, PushesAndLargeBodies)
{
    Client c(m_server.GetGamePort());
    ASSERT_TRUE(c.Greet());
    // A full exchange first, so the server has surely accepted and greeted this client before the
    // push is ordered.
    c.Request(201001, {}, true);
    ASSERT_TRUE(c.Pump(2000));
    // 18000 hex digits give 9000 bytes of 0x77, more than Pump's 4096-byte buffer, so the reader
    // has to join the message over several reads.
    std::string hex(2 * 9000, '7');
    ASSERT_EQ(m_control->Say("push 211030 " + hex), "ok 1");
    ASSERT_TRUE(c.Pump(2000));
    ASSERT_EQ(c.m_sink.items.size(), 2u);
    const Received& r = c.m_sink.items[1];
    EXPECT_FALSE(r.bReply);
    EXPECT_EQ(r.nCode, 211030);
    EXPECT_EQ(r.nMessageId, 1);
    EXPECT_EQ(r.body, std::vector<uint8_t>(9000, 0x77));
}

// Each fault hits a fresh client that has already had one good answer. Bad frames must make the
// reader refuse the stream, whereas the close commands must end it without a frame error.
TEST_F(TestServerTest, FaultsBreakTheClientStream)
{
    struct Case {
        const char* command;
        bool bBroken; // else closed
    } cases[] = {
        {"badframe crc", true},  {"badframe length", true}, {"badframe kind", true},
        {"badframe zero", true}, {"badframe id", true},     {"badframe unwaited-reply", true},
        {"close", false},        {"close reset", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.command);
        Client c(m_server.GetGamePort());
        ASSERT_TRUE(c.Greet());
        c.Request(201001, {}, true);
        ASSERT_TRUE(c.Pump(2000));
        ASSERT_EQ(m_control->Say(k.command).substr(0, 2), "ok");
        EXPECT_FALSE(c.Pump(2000));
        EXPECT_EQ(c.m_bBroken, k.bBroken);
        EXPECT_EQ(c.m_bClosed, !k.bBroken);
        // Drops a connection that a bad frame left open on the server, so the next case's command
        // meets only its own client. The reply isn't checked, as after the "close" cases nothing
        // may be left.
        m_control->Say("close");
    }
    // Here the request itself sets off the close, in place of its answer.
    ASSERT_EQ(m_control->Say("closeon 201130"), "ok");
    Client c(m_server.GetGamePort());
    ASSERT_TRUE(c.Greet());
    c.Request(201130, {}, true);
    EXPECT_FALSE(c.Pump(2000));
    EXPECT_TRUE(c.m_bClosed);
}

TEST_F(TestServerTest, BadGreetingClosesTheConnection)
{
    Client c(m_server.GetGamePort());
    // The first four bytes hold 21, little-endian, and 21 more bytes follow, so the size agrees
    // and only the content is wrong.
    char bad[25] = {21, 0, 0, 0, 'H', 'i'};
    ASSERT_TRUE(c.SendBytes(bad, sizeof(bad)));
    EXPECT_FALSE(c.Pump(2000));
    EXPECT_TRUE(c.m_bClosed);
    EXPECT_NE(Log().find("bad greeting"), std::string::npos);
}

// Goes through each proxy handshake and then talks to the game server over the same socket. The
// targets named, such as game.local:5000, are only logged: the tunnel leads to the game port
// whatever the client asks for.
TEST_F(TestServerTest, ProxyKindsLeadToTheGamePort)
{
    // Builds the string byte by byte, because a literal with a zero in it would be cut off there
    // when turned into a std::string.
    auto bytes = [](std::initializer_list<int> v) {
        std::string s;
        for (int x : v)
            s += static_cast<char>(x);
        return s;
    };
    struct Step {
        std::string send;
        // Must be the whole length of the answer, even where replyStart checks only its beginning;
        // leftover bytes would reach the frame reader and break the stream.
        size_t nReply; // bytes of the proxy's answer
        std::string replyStart;
    };
    struct Case {
        const char* name;
        const char* auth;
        std::vector<Step> steps;
        const char* logged;
    } cases[] = {
        {"socks4", nullptr, {{bytes({4, 1, 0x13, 0x88, 127, 0, 0, 1, 0}), 8, bytes({0, 90})}},
         "socks4 target=127.0.0.1:5000"},
        {"socks4a", nullptr,
         {{bytes({4, 1, 0x13, 0x88, 0, 0, 0, 1, 0}) + "game.local" + std::string(1, '\0'), 8, bytes({0, 90})}},
         "socks4a target=game.local:5000"},
        {"socks5",
         nullptr,
         {{bytes({5, 1, 0}), 2, bytes({5, 0})},
          {bytes({5, 1, 0, 1, 127, 0, 0, 1, 0x13, 0x88}), 10, bytes({5, 0})}},
         "socks5 target=127.0.0.1:5000"},
        {"socks5 with credentials",
         "proxyauth bob pw",
         {{bytes({5, 2, 2, 0}), 2, bytes({5, 2})},
          {bytes({1, 3}) + "bob" + bytes({2}) + "pw", 2, bytes({1, 0})},
          {bytes({5, 1, 0, 3, 4}) + "host" + bytes({0x13, 0x88}), 10, bytes({5, 0})}},
         "socks5 target=host:5000"},
        {"http with credentials",
         "proxyauth bob pw",
         {{"CONNECT h:5000 HTTP/1.1\r\nHost: h:5000\r\nProxy-Authorization: Basic Ym9iOnB3\r\n\r\n", 39,
           "HTTP/1.1 200"}},
         "http target=h:5000"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Clears what the case before has set, such as the credentials, so cases without auth can
        // run in any order.
        ASSERT_EQ(m_control->Say("reset"), "ok");
        if (k.auth) {
            ASSERT_EQ(m_control->Say(k.auth), "ok");
        }
        Client c(m_server.GetProxyPort());
        for (const Step& s : k.steps) {
            ASSERT_TRUE(c.SendBytes(s.send.data(), s.send.size()));
            std::string reply = c.ReadRaw(s.nReply, 2000);
            ASSERT_EQ(reply.size(), s.nReply);
            EXPECT_EQ(reply.substr(0, s.replyStart.size()), s.replyStart);
        }
        // From here on the socket acts like a direct game connection, greeting included.
        ASSERT_TRUE(c.Greet());
        c.Request(201001, {}, true);
        ASSERT_TRUE(c.Pump(2000));
        ASSERT_EQ(c.m_sink.items.size(), 1u);
        EXPECT_EQ(IntAt(c.m_sink.items[0].body, 0), 11);
        EXPECT_NE(Log().find(k.logged), std::string::npos);
        m_control->Say("close");
    }

    // Refusals close the tunnel: wrong credentials, and a refused target.
    ASSERT_EQ(m_control->Say("proxyauth bob pw"), "ok");
    Client bad(m_server.GetProxyPort());
    // Carries no credentials while the proxy asks for them, hence the 407.
    std::string req = "CONNECT h:1 HTTP/1.1\r\n\r\n";
    ASSERT_TRUE(bad.SendBytes(req.data(), req.size()));
    EXPECT_EQ(bad.ReadRaw(12, 2000), "HTTP/1.1 407");
    // Switches the credentials off again, so the refusal that follows comes from "proxyrefuse"
    // alone.
    ASSERT_EQ(m_control->Say("proxyauth -"), "ok");
    ASSERT_EQ(m_control->Say("proxyrefuse on"), "ok");
    Client refused(m_server.GetProxyPort());
    std::string s4 = bytes({4, 1, 0, 1, 127, 0, 0, 1, 0});
    ASSERT_TRUE(refused.SendBytes(s4.data(), s4.size()));
    // In a SOCKS4 answer the second byte is the result: 90 grants the request, 91 rejects it.
    EXPECT_EQ(refused.ReadRaw(8, 2000).substr(0, 2), bytes({0, 91}));
}

// A real table through the wire: entering, the start, the computer players'
// pushes, a play of the client's checked and answered, the player away.
TEST_F(TestServerTest, RealTableEntersStartsAndAnswersPlays)
{
    EXPECT_EQ("ok", m_control->Say("tables open 0 9"));
    EXPECT_EQ("ok", m_control->Say("botdelay 0"));
    EXPECT_EQ("error no table 2", m_control->Say("table 2"));
    Client c(m_server.GetGamePort());
    ASSERT_TRUE(c.Greet());
    std::vector<uint8_t> enter(108, 0);
    ZflPutU32(enter.data(), 5000);
    ZflPutU32(enter.data() + 12, 33);
    ZflPutU32(enter.data() + 16, 2);
    ZflPutU32(enter.data() + 20, 1);
    const LONG nEnter = c.Request(200110, enter, true);
    while (c.m_sink.items.empty() && c.Pump(3000) && !c.m_bClosed) {
    }
    ASSERT_FALSE(c.m_sink.items.empty());
    EXPECT_TRUE(c.m_sink.items[0].bReply);
    EXPECT_EQ(nEnter, c.m_sink.items[0].nMessageId);
    EXPECT_EQ(200510, c.m_sink.items[0].nCode);
    EXPECT_EQ(4, IntAt(c.m_sink.items[0].body, 8));
    c.Request(201160, std::vector<uint8_t>(32, 0), false);
    // The start, then the others' plays up to the client's turn.
    auto turnOf = [this]() {
        const std::string s = m_control->Say("table 2");
        const size_t at = s.find(" turn ");
        return at == std::string::npos ? -9 : atoi(s.c_str() + at + 6);
    };
    for (int k = 0; k < 50 && turnOf() != 1; ++k)
        c.Pump(100);
    ASSERT_EQ(1, turnOf());
    c.Pump(200);
    ASSERT_GE(c.m_sink.items.size(), 2u);
    EXPECT_EQ(211040, c.m_sink.items[1].nCode);
    EXPECT_EQ(336u, c.m_sink.items[1].body.size());
    for (size_t i = 2; i < c.m_sink.items.size(); ++i)
        EXPECT_TRUE(c.m_sink.items[i].nCode == 221170 || c.m_sink.items[i].nCode == 223100)
            << c.m_sink.items[i].nCode;
    const std::string state = m_control->Say("table 2");
    const bool bLeads = state.find(" leads 1 ") != std::string::npos;
    const size_t at = state.find(" hand1 ");
    ASSERT_NE(std::string::npos, at) << state;
    const int nCard = atoi(state.c_str() + at + 7);
    const size_t before = c.m_sink.items.size();
    LONG nId;
    if (bLeads) {
        std::vector<uint8_t> body(108, 0);
        ZflPutU32(body.data() + 80, 1);
        ZflPutU32(body.data() + 100, 1);
        ZflPutU32(body.data() + 104, static_cast<DWORD>(nCard));
        nId = c.Request(221080, body, true);
    } else {
        nId = c.Request(223000, std::vector<uint8_t>(96, 0), true);
    }
    while (c.m_sink.items.size() == before && c.Pump(3000) && !c.m_bClosed) {
    }
    ASSERT_GT(c.m_sink.items.size(), before);
    EXPECT_TRUE(c.m_sink.items[before].bReply);
    EXPECT_EQ(nId, c.m_sink.items[before].nMessageId);
    EXPECT_EQ(10, c.m_sink.items[before].nCode) << state;
    EXPECT_EQ(24u, c.m_sink.items[before].body.size());
    const std::string log = Log();
    EXPECT_NE(std::string::npos, log.find(bLeads ? "table=2 throw chair=1 type=0x1 ids=" : "table=2 pass chair=1 accepted"))
        << log;
    EXPECT_NE(std::string::npos, log.find("table=2 start game=1"));
}

TEST_F(TestServerTest, NotifyPushesByNameToEveryoneOrOneUser)
{
    Client a(m_server.GetGamePort()), b(m_server.GetGamePort());
    ASSERT_TRUE(a.Greet());
    ASSERT_TRUE(b.Greet());
    // The enter-game request names each connection's user.
    std::vector<uint8_t> enterA(108), enterB(108);
    ZflPutU32(enterA.data(), 5000);
    ZflPutU32(enterB.data(), 6000);
    a.Request(200110, enterA, true);
    b.Request(200110, enterB, true);
    ASSERT_TRUE(a.Pump(2000));
    ASSERT_TRUE(b.Pump(2000));

    ASSERT_EQ(m_control->Say("notify passed to=5000 chair=2 next=3 next-leads=1"), "ok 1");
    ASSERT_TRUE(a.Pump(2000));
    ASSERT_EQ(a.m_sink.items.size(), 2u);
    const Received& r = a.m_sink.items[1];
    EXPECT_FALSE(r.bReply);
    EXPECT_EQ(r.nCode, 223100);
    ASSERT_EQ(r.body.size(), 40u);
    EXPECT_EQ(IntAt(r.body, 4), 2);
    EXPECT_EQ(IntAt(r.body, 8), 3);
    EXPECT_EQ(IntAt(r.body, 12), 1);

    ASSERT_EQ(m_control->Say("notify end-server-text text=bye len=11"), "ok 2");
    ASSERT_TRUE(a.Pump(2000));
    ASSERT_TRUE(b.Pump(2000));
    ASSERT_EQ(b.m_sink.items.size(), 2u);
    EXPECT_EQ(b.m_sink.items[1].nCode, 211138);
    EXPECT_EQ(b.m_sink.items[1].body, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 'b', 'y', 'e'}));

    EXPECT_EQ(m_control->Say("notify passed to=7777"), "ok 0");
    EXPECT_EQ(m_control->Say("notify nothing").rfind("error", 0), 0u);
    EXPECT_EQ(m_control->Say("notify passed chair=x").rfind("error", 0), 0u);
    EXPECT_EQ(m_control->Say("notify").rfind("error", 0), 0u);
}

namespace {

std::vector<uint8_t> EnterBody(int nUser, int nTable, int nChair, int nWatcher)
{
    std::vector<uint8_t> body(108, 0);
    ZflPutU32(body.data(), static_cast<DWORD>(nUser));
    ZflPutU32(body.data() + 16, static_cast<DWORD>(nTable));
    ZflPutU32(body.data() + 20, static_cast<DWORD>(nChair));
    ZflPutU32(body.data() + 56, static_cast<DWORD>(nWatcher));
    return body;
}

std::string NameAt(const std::vector<uint8_t>& b, size_t off)
{
    return off + 32 <= b.size() ? std::string(reinterpret_cast<const char*>(b.data() + off)) : std::string();
}

// Everything the peer sends until it closes (or is silent for 5 s); the
// socket is closed then.
std::string ReadUntilClosed(int fd)
{
    std::string out;
    char buf[4096];
    for (;;) {
        pollfd pfd{fd, POLLIN, 0};
        if (poll(&pfd, 1, 5000) <= 0)
            break;
        ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            break;
        out.append(buf, static_cast<size_t>(n));
    }
    close(fd);
    return out;
}

// One HTTP GET; everything the server sends until it closes.
std::string HttpGet(int nPort, const std::string& strPath)
{
    int fd = ConnectLoopback(nPort);
    std::string req = "GET " + strPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    send(fd, req.data(), req.size(), 0);
    return ReadUntilClosed(fd);
}

} // namespace

TEST_F(TestServerTest, IdleTablesAnswerTheEnterRequestWithTheirPlayersInChairOrder)
{
    ASSERT_EQ(m_control->Say("tables idle"), "ok");
    ASSERT_EQ(m_control->Say("seat 4 0 6001 李四"), "ok");
    ASSERT_EQ(m_control->Say("seat 4 3 6003 王五 1"), "ok");
    EXPECT_NE(m_control->Say("seat 4 4 6004 x").find("error"), std::string::npos);
    EXPECT_NE(m_control->Say("seat 4 3 6005 x").find("error"), std::string::npos) << "a taken chair";
    Client c(m_server.GetGamePort());
    ASSERT_TRUE(c.Greet());
    c.Request(200110, EnterBody(5000, 4, 2, 0), true);
    ASSERT_TRUE(c.Pump(2000));
    ASSERT_EQ(c.m_sink.items.size(), 1u);
    const Received& r = c.m_sink.items[0];
    EXPECT_EQ(r.nCode, 200510);
    // Four entries in chair order, no computer players, and no game data
    // after them at an idle table.
    ASSERT_EQ(r.body.size(), 60u + 4 * 136u);
    EXPECT_EQ(IntAt(r.body, 8), 4);
    const int users[4] = {6001, 0, 5000, 6003};
    for (int chair = 0; chair < 4; ++chair) {
        EXPECT_EQ(IntAt(r.body, 12 + 4 * chair), users[chair]) << chair;
        EXPECT_EQ(IntAt(r.body, 60 + 136 * chair), users[chair]) << chair;
    }
    EXPECT_EQ(NameAt(r.body, 60 + 36), "李四");
    EXPECT_EQ(IntAt(r.body, 60 + 136 * 3 + 4), 1);
    EXPECT_EQ(IntAt(r.body, 60 + 136 * 3 + 16), 3);
    EXPECT_EQ(m_control->Say("seats 4"), "ok 6001 0 5000 6003");

    // The table's record for the game-data request; a leave request naming
    // another player who sits there frees that chair.
    c.Request(201140, {}, true);
    ASSERT_TRUE(c.Pump(2000));
    ASSERT_EQ(c.m_sink.items.size(), 2u);
    EXPECT_EQ(c.m_sink.items[1].nCode, 10);
    EXPECT_EQ(c.m_sink.items[1].body.size(), 2232u);
    std::vector<uint8_t> leave(96, 0);
    ZflPutU32(leave.data(), 6001);
    ZflPutU32(leave.data() + 8, 4);
    c.Request(201120, leave, false);
    ASSERT_EQ(m_control->Say("wait 201120 1 2000"), "ok");
    EXPECT_EQ(m_control->Say("seats 4"), "ok 0 0 5000 6003");

    // A watcher gets the record of the chair it watches.
    Client w(m_server.GetGamePort());
    ASSERT_TRUE(w.Greet());
    w.Request(200110, EnterBody(7000, 4, 3, 1), true);
    ASSERT_TRUE(w.Pump(2000));
    ASSERT_EQ(w.m_sink.items.size(), 1u);
    EXPECT_EQ(w.m_sink.items[0].nCode, 200500);
    EXPECT_EQ(w.m_sink.items[0].body.size(), 2232u);
    EXPECT_EQ(m_control->Say("seats 4"), "ok 0 0 5000 6003");

    // An explicit answer wins; the client's own leave frees its chair.
    ASSERT_EQ(m_control->Say("answer 200110 210087 -"), "ok");
    c.Request(200110, EnterBody(5000, 4, 2, 0), true);
    ASSERT_TRUE(c.Pump(2000));
    EXPECT_EQ(c.m_sink.items.back().nCode, 210087);
    std::vector<uint8_t> mine(96, 0);
    ZflPutU32(mine.data(), 5000);
    ZflPutU32(mine.data() + 8, 4);
    ZflPutU32(mine.data() + 12, 2);
    c.Request(201120, mine, false);
    ASSERT_EQ(m_control->Say("wait 201120 2 2000"), "ok");
    EXPECT_EQ(m_control->Say("seats 4"), "ok 0 0 0 6003");
    ASSERT_EQ(m_control->Say("unseat 4 3"), "ok");
    EXPECT_EQ(m_control->Say("seats 4"), "ok 0 0 0 0");
}

TEST_F(TestServerTest, TheWebSideServesSetPagesDelaysSplitsAndLogsEachGet)
{
    const int nPort = m_server.GetHttpPort();
    ASSERT_GT(nPort, 0);
    ASSERT_EQ(m_control->Say("http /notify/game/1007.txt 200 " + ToHex((const uint8_t*)"<notify>hi", 10)), "ok");
    std::string got = HttpGet(nPort, "/notify/game/1007.txt");
    EXPECT_EQ(got.substr(0, 15), "HTTP/1.1 200 OK");
    EXPECT_NE(got.find("Content-Length: 10\r\n"), std::string::npos) << got;
    EXPECT_EQ(got.substr(got.size() - 12), "\r\n<notify>hi");

    EXPECT_EQ(HttpGet(nPort, "/elsewhere").substr(0, 12), "HTTP/1.1 404");
    ASSERT_EQ(m_control->Say("http /gone 404 -"), "ok");
    EXPECT_EQ(HttpGet(nPort, "/gone").substr(0, 12), "HTTP/1.1 404");

    // The first three bytes of the body alone, the rest after a pause.
    ASSERT_EQ(m_control->Say("http /split 200 " + ToHex((const uint8_t*)"<notify>abc", 11) + " 0 3"), "ok");
    int fd = ConnectLoopback(nPort);
    std::string req = "GET /split HTTP/1.1\r\n\r\n";
    send(fd, req.data(), req.size(), 0);
    std::string first;
    char buf[4096];
    while (first.find("\r\n\r\n<no") == std::string::npos) {
        pollfd pfd{fd, POLLIN, 0};
        ASSERT_GT(poll(&pfd, 1, 5000), 0);
        ssize_t n = recv(fd, buf, sizeof buf, 0);
        ASSERT_GT(n, 0);
        first.append(buf, static_cast<size_t>(n));
    }
    EXPECT_EQ(first.substr(first.size() - 3), "<no");
    EXPECT_EQ(recv(fd, buf, sizeof buf, MSG_DONTWAIT), -1) << "the rest comes later";
    EXPECT_EQ(ReadUntilClosed(fd), "tify>abc");

    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(m_control->Say("http /late 200 41 400"), "ok");
    EXPECT_EQ(HttpGet(nPort, "/late").back(), 'A');
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(350));

    EXPECT_EQ(m_control->Say("httpcount /notify/game/1007.txt"), "ok 1");
    // A query gets its path's page; the log keeps the whole target.
    EXPECT_EQ(HttpGet(nPort, "/notify/game/1007.txt?uid=5&sign=ab").substr(0, 15), "HTTP/1.1 200 OK");
    EXPECT_EQ(m_control->Say("httpcount /notify/game/1007.txt"), "ok 2");
    EXPECT_EQ(m_control->Say("httpcount /notify/game/1007.txt?uid=5&sign=ab"), "ok 1");
    std::string log = Log();
    EXPECT_NE(log.find("http GET /notify/game/1007.txt?uid=5&sign=ab code=200"), std::string::npos) << log;
    EXPECT_NE(log.find("http GET /notify/game/1007.txt code=200 len=10"), std::string::npos) << log;
    EXPECT_NE(log.find("http GET /elsewhere code=404"), std::string::npos) << log;
    EXPECT_NE(m_control->Say("http nopath 200 -").find("error"), std::string::npos);
    ASSERT_EQ(m_control->Say("reset"), "ok");
    EXPECT_EQ(HttpGet(nPort, "/notify/game/1007.txt").substr(0, 12), "HTTP/1.1 404");
}

TEST_F(TestServerTest, SafeBoxAnswersItsUsersAndTellsTheirTable)
{
    // Two players at table 2 and one at table 3; only user 5000 has a safe box.
    auto enter = [](int nUser, int nTable) {
        std::vector<uint8_t> b(108, 0);
        ZflPutU32(b.data(), nUser);
        ZflPutU32(b.data() + 16, nTable);
        return b;
    };
    Client a(m_server.GetGamePort()), b(m_server.GetGamePort()), other(m_server.GetGamePort());
    ASSERT_TRUE(a.Greet() && b.Greet() && other.Greet());
    a.Request(200110, enter(5000, 2), false);
    b.Request(200110, enter(5001, 2), false);
    other.Request(200110, enter(5002, 3), false);
    ASSERT_EQ(m_control->Say("wait 200110 3 2000"), "ok");
    ASSERT_EQ(m_control->Say("safebox 5000 box=9000 silver=100 password=4321 challenge=7"),
              "ok user=5000 box=9000 silver=100 score=0 member=0 password=set");

    std::vector<uint8_t> query(76, 0);
    a.Request(200043, query, true);
    ASSERT_TRUE(a.Pump(2000));
    ASSERT_EQ(a.m_sink.items.size(), 1u);
    EXPECT_EQ(a.m_sink.items[0].nCode, 10);
    EXPECT_EQ(IntAt(a.m_sink.items[0].body, 0), 7);
    // Another user's challenge keeps the plain answer.
    b.Request(200043, query, true);
    ASSERT_TRUE(b.Pump(2000));
    ASSERT_EQ(b.m_sink.items.size(), 1u);
    EXPECT_EQ(IntAt(b.m_sink.items[0].body, 0), 12345678);

    std::vector<uint8_t> withdraw(112, 0);
    ZflPutU32(withdraw.data() + 20, 4000);
    ZflPutU32(withdraw.data() + 24, 4321 + 7);
    a.Request(200041, withdraw, true);
    ASSERT_TRUE(a.Pump(2000));
    while (a.m_sink.items.size() < 3 && a.Pump(2000) && !a.m_bClosed) {
    }
    ASSERT_EQ(a.m_sink.items.size(), 3u);
    bool bAnswered = false, bPushed = false;
    for (size_t i = 1; i < 3; ++i) {
        const Received& r = a.m_sink.items[i];
        bAnswered = bAnswered || (r.bReply && r.nCode == 10);
        bPushed = bPushed || (!r.bReply && r.nCode == 211420 && IntAt(r.body, 16) == 4100);
    }
    EXPECT_TRUE(bAnswered && bPushed);
    ASSERT_TRUE(b.Pump(2000));
    ASSERT_EQ(b.m_sink.items.size(), 2u);
    EXPECT_EQ(b.m_sink.items[1].nCode, 211420) << "the table hears of it";
    ASSERT_TRUE(other.Pump(300));
    EXPECT_TRUE(other.m_sink.items.empty()) << "another table does not";
    EXPECT_EQ(m_control->Say("safebox 5000"), "ok user=5000 box=5000 silver=4100 score=0 member=0 password=set");

    const std::string log = Log();
    EXPECT_EQ(log.find("4321"), std::string::npos) << log;
    EXPECT_EQ(log.find("d8100000"), std::string::npos) << "the response 4328 in hex";
    EXPECT_NE(log.find("control safebox 5000 box=9000 silver=100 password=**** challenge=7"), std::string::npos) << log;
    EXPECT_NE(log.find("safebox user=5000 withdraw amount=4000 moved"), std::string::npos) << log;
    // reset forgets the safe boxes.
    EXPECT_EQ(m_control->Say("reset"), "ok");
    EXPECT_EQ(m_control->Say("safebox 5000"), "error no safe box for 5000");
}

TEST_F(TestServerTest, TheWebSiteServesGbkPagesAndRedirects)
{
    const int nPort = m_server.GetHttpPort();
    const std::string listed = "127.0.0.1:" + std::to_string(nPort);
    const std::string unlisted = "localhost:" + std::to_string(nPort);
    const std::string index = HttpGet(nPort, "/web/index.html");
    EXPECT_EQ(index.substr(0, 15), "HTTP/1.1 200 OK");
    EXPECT_NE(index.find("Content-Type: text/html; charset=GBK\r\n"), std::string::npos) << index;
    for (const std::string& part : {std::string("<a href=\"/web/rank.html\">刷新排名</a>"),
                                    std::string("target=\"_blank\""), "http://" + unlisted + "/web/unlisted.html",
                                    "kvnold://" + listed + "/web/old.html", "kvnnew://" + listed + "/web/new.html",
                                    "kvnnew://" + unlisted + "/web/new.html", std::string("kvnapp://memberclose/"),
                                    std::string("javascript:void(0)"), std::string("/web/slow.html")})
        EXPECT_NE(index.find(part), std::string::npos) << part;
    // The site's text is GBK: "刷新排名" as its eight bytes.
    EXPECT_NE(index.find("\xCB\xA2\xD0\xC2\xC5\xC5\xC3\xFB"), std::string::npos);

    struct Row { const char* path; const std::string location; } rows[] = {
        {"/web/to-rank", "/web/rank.html"},
        {"/web/to-unlisted", "http://" + unlisted + "/web/unlisted.html"},
        {"/web/to-old", "kvnold://" + listed + "/web/old.html"},
        {"/web/to-app", "kvnapp://changeclothing/"},
    };
    for (const Row& r : rows) {
        const std::string got = HttpGet(nPort, r.path);
        EXPECT_EQ(got.substr(0, 12), "HTTP/1.1 302") << r.path;
        EXPECT_NE(got.find("Location: " + r.location + "\r\n"), std::string::npos) << got;
    }
    EXPECT_EQ(HttpGet(nPort, "/web/missing.html").substr(0, 12), "HTTP/1.1 404");

    // A redirect set from the control socket; the site outlives a reset.
    ASSERT_EQ(m_control->Say("httpredirect /go http://x.example/ 301"), "ok");
    EXPECT_NE(HttpGet(nPort, "/go").find("HTTP/1.1 301 Moved Permanently\r\nLocation: http://x.example/\r\n"),
              std::string::npos);
    EXPECT_NE(m_control->Say("httpredirect /go x 200").find("error"), std::string::npos);
    EXPECT_EQ(m_control->Say("httpcount /web/index.html"), "ok 1");
    ASSERT_EQ(m_control->Say("reset"), "ok");
    EXPECT_EQ(HttpGet(nPort, "/go").substr(0, 12), "HTTP/1.1 404");
    EXPECT_EQ(HttpGet(nPort, "/web/rank.html").substr(0, 15), "HTTP/1.1 200 OK");
    EXPECT_EQ(m_control->Say("httpcount /web/index.html"), "ok 0");
}

TEST_F(TestServerTest, OnEnterLinesRunAfterEveryEntryUntilReset)
{
    ASSERT_EQ(m_control->Say("tables idle"), "ok");
    ASSERT_EQ(m_control->Say("onenter notify end-server-text text=hi len=10 delay=50"), "ok");
    EXPECT_EQ(m_control->Say("onenter").rfind("error", 0), 0u);
    Client a(m_server.GetGamePort());
    ASSERT_TRUE(a.Greet());
    a.Request(200110, EnterBody(5000, 4, 2, 0), true);
    ASSERT_TRUE(a.Pump(2000));
    ASSERT_TRUE(a.Pump(2000));
    ASSERT_EQ(a.m_sink.items.size(), 2u);
    EXPECT_EQ(a.m_sink.items[0].nCode, 200510) << "the entry's answer first";
    EXPECT_EQ(a.m_sink.items[1].nCode, 211138);

    ASSERT_EQ(m_control->Say("reset"), "ok");
    ASSERT_EQ(m_control->Say("tables idle"), "ok");
    Client b(m_server.GetGamePort());
    ASSERT_TRUE(b.Greet());
    b.Request(200110, EnterBody(6000, 4, 1, 0), true);
    ASSERT_TRUE(b.Pump(2000));
    ASSERT_TRUE(b.Pump(300));
    ASSERT_EQ(b.m_sink.items.size(), 1u) << "no line after a reset";
    EXPECT_EQ(b.m_sink.items[0].nCode, 200510);
}
