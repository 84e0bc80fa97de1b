// CBlockingProxySocket against fake proxies on loopback: each proxy checks
// the client's requests, answers from its script and, once the tunnel
// stands, plays the game server (a greeting sent right behind its last
// reply, then an echo).
#include "LoopbackSocket.h"
#include "ProxySocket.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

typedef std::string Bytes; // raw bytes; std::string prints well in failures

// Each int becomes one byte, so embedded zeros survive, where a plain string literal would end at
// the first one.
Bytes B(std::initializer_list<int> v)
{
    Bytes out;
    for (int x : v)
        out += static_cast<char>(x);
    return out;
}

// Length 21 takes in the terminating zero after the 20 visible characters, so a zero byte has to
// pass the tunnel too.
const Bytes kGreeting("Hello! Game Channel.", 21);
const UINT kTargetPort = 5000; // what the client asks the proxy for

// True for waiting data, a closed connection or, on a listener, a pending client; a timeout and an
// error both give false.
bool Readable(SOCKET s, long seconds)
{
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s, &set);
    timeval tv = {seconds, 0};
    return select(0, &set, NULL, NULL, &tv) == 1;
}

// Reads n bytes (or, with n == 0, up to an empty line) within 5 s; works on
// blocking and non-blocking handles alike.
Bytes Read(SOCKET s, size_t n)
{
    Bytes out;
    while (n == 0 ? out.find("\r\n\r\n") == Bytes::npos : out.size() < n) {
        // The 5 s start again with each wait. On a timeout or a close the caller gets what has
        // come so far.
        if (!Readable(s, 5))
            break;
        char c[256];
        // Up to an empty line it takes single bytes, so nothing behind the line is swallowed;
        // otherwise it asks for what is missing, such as 18 when 3 of 21 bytes are there.
        size_t want = n == 0 ? 1 : std::min(n - out.size(), sizeof c);
        int got = recv(s, c, static_cast<int>(want), 0);
        if (got <= 0)
            break;
        out.append(c, got);
    }
    return out;
}

// The expect string must not be empty: a length of 0 would make Read wait for an empty line, as
// for HTTP.
struct Step {
    Bytes expect; // the request; read by its length, or up to "\r\n\r\n" when it is HTTP
    Bytes reply;
};

class FakeProxy {
public:
    enum Mode {
        tunnel, // after the script, greet and echo as the game server would
        hold,   // after the script, wait for the client to close
        hangUp, // after the script, close
        silent, // accept and never answer
    };
    FakeProxy(std::vector<Step> steps, Mode mode) : m_steps(std::move(steps)), m_mode(mode)
    {
        m_listener = ListenOnLoopback(4, &m_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~FakeProxy()
    {
        Join();
        closesocket(m_listener);
    }
    void Join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    UINT Port() const { return static_cast<UINT>(m_port); }
    // What the client sent, step by step; valid after Join().
    std::vector<Bytes> m_got;
    Bytes m_echoed;

private:
    void Serve()
    {
        if (!Readable(m_listener, 10))
            return;
        SOCKET s = accept(m_listener, NULL, NULL);
        for (size_t i = 0; i < m_steps.size() && m_mode != silent; ++i) {
            const Step& step = m_steps[i];
            bool http = step.expect.compare(0, 8, "CONNECT ") == 0;
            m_got.push_back(Read(s, http ? 0 : step.expect.size()));
            Bytes reply = step.reply;
            // Just the last reply carries the greeting. In the "socks5" case the 2-byte method
            // answer goes alone, then 10 + 21 = 31 bytes in one send.
            if (m_mode == tunnel && i + 1 == m_steps.size())
                reply += kGreeting; // same segment: the client must not over-read
            send(s, reply.data(), static_cast<int>(reply.size()), 0);
        }
        if (m_mode == tunnel) {
            if (m_steps.empty())
                send(s, kGreeting.data(), static_cast<int>(kGreeting.size()), 0);
            m_echoed = Read(s, 4);
            send(s, m_echoed.data(), static_cast<int>(m_echoed.size()), 0);
        }
        // Stay until the client lets go.
        while (m_mode != hangUp && Readable(s, 10)) {
            char c[64];
            if (recv(s, c, sizeof c, 0) <= 0)
                break;
        }
        closesocket(s);
    }

    std::vector<Step> m_steps;
    Mode m_mode;
    SOCKET m_listener;
    int m_port = 0;
    std::thread m_thread;
};

class ProxySocketTest : public ::testing::Test {
protected:
    // Listen needs Winsock as much as the client does; the fatal assertion keeps a test body from
    // running without it.
    void SetUp() override { ASSERT_TRUE(AfxSocketInit()); }
};

// 127.0.0.1:5000 in SOCKS byte order.
const Bytes kTarget4 = B({0x13, 0x88, 127, 0, 0, 1});
// Four bytes of header, four of IPv4 address and two of port, high byte first: 0x13 * 256 + 0x88 =
// 5000. The second byte is 0 for success here and 1 for connect in the request below.
const Bytes kSocks5Bound = B({5, 0, 0, 1, 127, 0, 0, 1, 0x13, 0x88});
const Bytes kSocks5Connect = B({5, 1, 0, 1, 127, 0, 0, 1, 0x13, 0x88});

struct Case {
    const char* name;
    int type;
    const char* target;
    const char* user;
    const char* pwd;
    std::vector<Step> steps;
    bool ok;
    int error;
};

std::vector<Case> Cases()
{
    const Bytes http = "CONNECT 127.0.0.1:5000 HTTP/1.1\r\nHost: 127.0.0.1:5000\r\n";
    // Port and address come before the user id, which is empty and so is just its closing zero: 2
    // + 6 + 1 = 9 bytes.
    const Bytes socks4 = B({4, 1}) + kTarget4 + B({0});
    return {
        {"socks4", PROXYTYPE_SOCKS4, "127.0.0.1", "", "",
         {{socks4, B({0, 90, 0, 0, 0, 0, 0, 0})}}, true, 0},
        {"socks4 refused", PROXYTYPE_SOCKS4, "127.0.0.1", "", "",
         {{socks4, B({0, 91, 0, 0, 0, 0, 0, 0})}}, false, PROXYERROR_REQUESTFAILED},
        {"socks4a name", PROXYTYPE_SOCKS4A, "game.invalid", "", "",
         {{B({4, 1, 0x13, 0x88, 0, 0, 0, 1, 0}) + "game.invalid" + B({0}),
           B({0, 90, 0, 0, 0, 0, 0, 0})}},
         true, 0},
        {"socks5", PROXYTYPE_SOCKS5, "127.0.0.1", "", "",
         {{B({5, 1, 0}), B({5, 0})}, {kSocks5Connect, kSocks5Bound}}, true, 0},
        {"socks5 user and password", PROXYTYPE_SOCKS5, "127.0.0.1", "player", "s3cret",
         {{B({5, 2, 2, 0}), B({5, 2})},
          {B({1, 6}) + "player" + B({6}) + "s3cret", B({1, 0})},
          {kSocks5Connect, B({5, 0, 0, 4}) + Bytes(16, '\0') + B({0x13, 0x88})}},
         true, 0},
        {"socks5 bad credentials", PROXYTYPE_SOCKS5, "127.0.0.1", "player", "wrong",
         {{B({5, 2, 2, 0}), B({5, 2})}, {B({1, 6}) + "player" + B({5}) + "wrong", B({1, 1})}},
         false, PROXYERROR_AUTHFAILED},
        // An empty user is no user: only "no authentication" is offered.
        {"socks5 empty user", PROXYTYPE_SOCKS5, "127.0.0.1", "", "",
         {{B({5, 1, 0}), B({5, 2})}}, false, PROXYERROR_AUTHNOLOGON},
        {"socks5 connect refused", PROXYTYPE_SOCKS5, "127.0.0.1", "", "",
         {{B({5, 1, 0}), B({5, 0})}, {kSocks5Connect, B({5, 5, 0, 1, 0, 0, 0, 0, 0, 0})}},
         false, PROXYERROR_REQUESTFAILED},
        {"http", PROXYTYPE_HTTP11, "127.0.0.1", "", "",
         {{http + "\r\n", "HTTP/1.1 200 Connection established\r\n\r\n"}}, true, 0},
        {"http basic", PROXYTYPE_HTTP11, "127.0.0.1", "alice", "s3cret",
         {{http + "Proxy-Authorization: Basic YWxpY2U6czNjcmV0\r\n\r\n",
           "HTTP/1.0 200 OK\r\nVia: fake\r\n\r\n"}},
         true, 0},
        {"http bad credentials", PROXYTYPE_HTTP11, "127.0.0.1", "alice", "wrong",
         {{http + "Proxy-Authorization: Basic YWxpY2U6d3Jvbmc=\r\n\r\n",
           "HTTP/1.1 407 Proxy Authentication Required\r\n\r\n"}},
         false, PROXYERROR_REQUESTFAILED},
        {"http forbidden", PROXYTYPE_HTTP11, "127.0.0.1", "", "",
         {{http + "\r\n", "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n"}}, false,
         PROXYERROR_REQUESTFAILED},
        {"direct", PROXYTYPE_NOPROXY, "127.0.0.1", "", "", {}, true, 0},
    };
}

} // namespace

TEST_F(ProxySocketTest, EachProtocolAgainstItsProxy)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Failing cases use hold: the proxy keeps the connection open, so the client has to fail
        // on the reply itself and not on a close.
        FakeProxy proxy(c.steps, c.ok ? FakeProxy::tunnel : FakeProxy::hold);
        SOCKET handle = INVALID_SOCKET;
        {
            CBlockingProxySocket sock;
            // Direct: the fake proxy is the server itself.
            UINT port = c.type == PROXYTYPE_NOPROXY ? proxy.Port() : kTargetPort;
            bool ok = sock.ProxyConnectAndWait(c.target, port, c.type, "127.0.0.1", proxy.Port(),
                                               c.user, c.pwd, 10);
            EXPECT_EQ(c.ok, ok);
            EXPECT_EQ(c.error, sock.GetProxyError());
            if (ok) {
                EXPECT_TRUE(sock.IsProxyConnected());
                handle = sock.Detach();
            } else {
                EXPECT_EQ(INVALID_SOCKET, sock.m_hSocket) << "closed on failure";
            }
        } // the proxy socket is gone; the handle it gave away must live on
        if (handle != INVALID_SOCKET) {
            // A client that read past the proxy's reply would have eaten the start of the
            // greeting, and this comparison would fail.
            EXPECT_EQ(kGreeting, Read(handle, kGreeting.size())) << "the tunnel's first bytes";
            EXPECT_EQ(4, send(handle, "ping", 4, 0));
            EXPECT_EQ("ping", Read(handle, 4));
            EXPECT_EQ(0, closesocket(handle));
            // This relies on the handle value not having been reused, so open no socket between
            // the two closes.
            EXPECT_EQ(SOCKET_ERROR, closesocket(handle)) << "closed once, by its new owner";
        }
        proxy.Join(); // it ends when the client has let go
        std::vector<Bytes> expected;
        for (const Step& s : c.steps)
            expected.push_back(s.expect);
        EXPECT_EQ(expected, proxy.m_got);
        // Requests are read by their expected length or up to the empty line, so one surplus byte
        // "X" after the last would turn the echo into "Xpin".
        if (c.ok) {
            EXPECT_EQ("ping", proxy.m_echoed);
        }
    }
}

TEST_F(ProxySocketTest, FailuresWithoutAReply)
{
    {
        SCOPED_TRACE("proxy closes without answering");
        FakeProxy proxy({{B({5, 1, 0}), ""}}, FakeProxy::hangUp);
        CBlockingProxySocket sock;
        EXPECT_FALSE(sock.ProxyConnectAndWait("127.0.0.1", kTargetPort, PROXYTYPE_SOCKS5,
                                              "127.0.0.1", proxy.Port(), "", "", 10));
        EXPECT_EQ(PROXYERROR_REQUESTFAILED, sock.GetProxyError());
    }
    {
        SCOPED_TRACE("proxy answers half a reply, then closes");
        FakeProxy proxy({{B({4, 1}) + kTarget4 + B({0}), B({0, 90, 0})}}, FakeProxy::hangUp);
        CBlockingProxySocket sock;
        EXPECT_FALSE(sock.ProxyConnectAndWait("127.0.0.1", kTargetPort, PROXYTYPE_SOCKS4,
                                              "127.0.0.1", proxy.Port(), "", "", 10));
        EXPECT_EQ(PROXYERROR_REQUESTFAILED, sock.GetProxyError());
    }
    {
        SCOPED_TRACE("nobody listens at the proxy's port");
        const UINT port = RefusingLoopbackPort();
        CBlockingProxySocket sock;
        EXPECT_FALSE(sock.ProxyConnectAndWait("127.0.0.1", kTargetPort, PROXYTYPE_HTTP11,
                                              "127.0.0.1", port, "", "", 10));
        EXPECT_EQ(PROXYERROR_NOCONN, sock.GetProxyError());
    }
    {
        SCOPED_TRACE("direct connection refused");
        const UINT port = RefusingLoopbackPort();
        CBlockingProxySocket sock;
        EXPECT_FALSE(sock.ProxyConnectAndWait("127.0.0.1", port, PROXYTYPE_NOPROXY, "", 0, "",
                                              "", 10));
    }
    {
        SCOPED_TRACE("unknown proxy type");
        CBlockingProxySocket sock;
        EXPECT_FALSE(sock.ProxyConnectAndWait("127.0.0.1", kTargetPort, 9, "127.0.0.1", 1080,
                                              "", "", 10));
    }
    {
        SCOPED_TRACE("line break in the target");
        CBlockingProxySocket sock;
        EXPECT_FALSE(sock.ProxyConnectAndWait("h\r\nX: y", kTargetPort, PROXYTYPE_HTTP11,
                                              "127.0.0.1", 1080, "", "", 10));
        EXPECT_EQ(PROXYERROR_REQUESTFAILED, sock.GetProxyError());
    }
}

// A plain SOCKS4 request carries a numeric address, so the client must resolve the name itself,
// and .invalid names do not resolve. The "socks4a name" case hands the same name to the proxy
// instead.
TEST_F(ProxySocketTest, SocksFourCannotReachAnUnresolvedName)
{
    CBlockingProxySocket sock;
    EXPECT_FALSE(sock.ProxyConnectAndWait("game.invalid", kTargetPort, PROXYTYPE_SOCKS4,
                                          "127.0.0.1", 1080, "", "", 10));
    EXPECT_EQ(PROXYERROR_CANTRESOLVEHOST, sock.GetProxyError());
}

TEST_F(ProxySocketTest, SilentProxyTimesOutDespiteSteadyInput)
{
    FakeProxy proxy({}, FakeProxy::silent);
    CBlockingProxySocket sock;
    // A timer keeps the queue busy: the wait still ends at its one deadline.
    UINT_PTR timer = SetTimer(NULL, 0, 10, NULL);
    EXPECT_FALSE(sock.ProxyConnectAndWait("127.0.0.1", kTargetPort, PROXYTYPE_SOCKS5, "127.0.0.1",
                                          proxy.Port(), "", "", 1));
    KillTimer(NULL, timer);
    EXPECT_EQ(INVALID_SOCKET, sock.m_hSocket);
}

TEST_F(ProxySocketTest, QuitWhileWaitingIsPassedOn)
{
    FakeProxy proxy({}, FakeProxy::silent);
    CBlockingProxySocket sock;
    // Posted before the call, so the wait starts with the quit already pending; the code 7 lets
    // the test recognise its own message.
    PostQuitMessage(7);
    EXPECT_FALSE(sock.ProxyConnectAndWait("127.0.0.1", kTargetPort, PROXYTYPE_SOCKS5, "127.0.0.1",
                                          proxy.Port(), "", "", 10));
    EXPECT_EQ(INVALID_SOCKET, sock.m_hSocket);
    MSG msg;
    // PM_REMOVE also takes the quit out of the thread's queue, so it cannot end the wait of a
    // later test.
    ASSERT_TRUE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) << "the quit is still there";
    EXPECT_EQ(static_cast<UINT>(WM_QUIT), msg.message);
    EXPECT_EQ(7u, msg.wParam);
}

TEST_F(ProxySocketTest, SendAndReceiveWaitForTheTunnel)
{
    // Between the start and the proxy's answer the socket is not the caller's.
    FakeProxy proxy({}, FakeProxy::silent);
    class CProbe : public CProxySocket {
    protected:
        void OnProxyOperationFailed(int) override {}
    } sock;
    sock.SetProxy(PROXYTYPE_SOCKS5, "127.0.0.1", proxy.Port());
    ASSERT_TRUE(sock.Create());
    EXPECT_FALSE(sock.ProxyConnect("127.0.0.1", kTargetPort));
    EXPECT_EQ(WSAEWOULDBLOCK, CAsyncSocket::GetLastError());
    char c = 0;
    // No messages are pumped after ProxyConnect, and CAsyncSocket gets its events through window
    // messages, so the handshake cannot move on between these calls.
    EXPECT_EQ(SOCKET_ERROR, sock.Send("x", 1));
    EXPECT_EQ(WSAEWOULDBLOCK, CAsyncSocket::GetLastError());
    EXPECT_EQ(SOCKET_ERROR, sock.Receive(&c, 1));
    EXPECT_EQ(WSAEWOULDBLOCK, CAsyncSocket::GetLastError());
    sock.Close();
}
