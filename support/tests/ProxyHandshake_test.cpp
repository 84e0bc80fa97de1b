/*
 * Drives the proxy handshake from a table, without a socket. Play starts a handshake, gathers the
 * bytes it wants to send and feeds it a canned proxy stream until it settles, the stream runs out
 * or it asks for nothing. Cases puts the inputs beside the expected output, result, error code and
 * untouched bytes, and TableOfExchanges compares them at two chunk sizes. The untouched bytes
 * matter as much as the result: whatever follows the proxy's reply belongs to the tunnel, so the
 * handshake must not read past it.
 */
#include "ProxyHandshake.h"

#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

namespace {

typedef std::vector<BYTE> Bytes;

// Takes ints so that values such as 0xbb or 255 can be written without casts; anything above 255
// would silently lose its high bits.
Bytes B(std::initializer_list<int> v)
{
    Bytes out;
    for (int x : v)
        out.push_back(static_cast<BYTE>(x));
    return out;
}

// Copies the characters without a terminator, so a protocol that needs a closing zero has it added
// by hand with B({0}).
Bytes S(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The left operand is taken by value and extended, which lets a row chain several parts in the
// order they go over the wire.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// An IPv4 address in network order, as inet_addr gives it.
DWORD Addr(int a, int b, int c, int d)
{
    // Copying through memory keeps the octets in wire order whatever the host's byte order; on a
    // little-endian machine Addr(127, 0, 0, 1) is the number 0x0100007F.
    BYTE octets[4] = {BYTE(a), BYTE(b), BYTE(c), BYTE(d)};
    DWORD v;
    memcpy(&v, octets, 4);
    return v;
}

struct Exchange {
    BOOL started;
    Bytes sent;                     // everything the client sent, in order
    CProxyHandshake::Result result;
    int error;
    Bytes left;                     // proxy bytes the handshake never took
};

// Plays the proxy's byte stream into the handshake, taking at most what it
// asks for (and at most nChunk bytes at a time), as the socket layer does.
Exchange Play(CProxyHandshake& h, int type, const std::string& host, DWORD addr, UINT port,
         BOOL auth, const std::string& user, const std::string& pwd, const Bytes& stream,
         size_t nChunk)
{
    Exchange r;
    r.started = h.Start(type, host, addr, port, auth, user, pwd);
    // The first request is ready straight after Start. It is collected even if Start failed, so
    // the table can also prove that a refused start sends nothing.
    r.sent = h.TakeOutput();
    size_t pos = 0;
    while (h.GetResult() == CProxyHandshake::pending && pos < stream.size()) {
        // The smallest of three limits: what the handshake asks for, the chunk size and what the
        // stream still holds. Going over the first would be refused, as RefusesMoreThanItAskedFor
        // shows.
        size_t n = std::min({h.BytesWanted(), nChunk, stream.size() - pos});
        // Without this exit a handshake that stays pending but asks for nothing would loop here
        // forever.
        if (n == 0)
            break;
        h.Consume(stream.data() + pos, n);
        pos += n;
        // Output is drained after each step, so the answers in sent keep their order even when one
        // exchange has several rounds, as SOCKS5 with a password does.
        Bytes out = h.TakeOutput();
        r.sent.insert(r.sent.end(), out.begin(), out.end());
    }
    r.result = h.GetResult();
    r.error = h.GetError();
    // pos counts only the bytes handed over, so the rest is what a real socket would still hold
    // for the tunnel.
    r.left.assign(stream.begin() + pos, stream.end());
    return r;
}

const CProxyHandshake::Result OK = CProxyHandshake::succeeded;
const CProxyHandshake::Result FAIL = CProxyHandshake::failed;
const CProxyHandshake::Result WAIT = CProxyHandshake::pending;

// One row: the arguments for Start and the proxy's bytes, then the expected outcome. It is filled
// by position, so a change in field order means changing every row in Cases.
struct Case {
    const char* name;
    int type;
    std::string host;
    DWORD addr;
    UINT port;
    BOOL auth;
    std::string user, pwd;
    Bytes proxy;          // what the proxy sends
    BOOL started;
    Bytes sent;           // what the client must send
    CProxyHandshake::Result result;
    int error;
    Bytes left;           // must stay in the socket for the tunnel
};

const DWORD kLocal = Addr(127, 0, 0, 1);
// A granted SOCKS5 connect reply with a bound IPv4 address: four leading bytes, four of address
// and two of port, 0x0438 being 1080.
const Bytes kSocks5Ok4 = B({5, 0, 0, 1, 10, 0, 0, 9, 0x04, 0x38});
const std::string kHttpOk = "HTTP/1.1 200 Connection established\r\nProxy-Agent: t\r\n\r\n";

// Each row ends with the five expected outcomes. Where Start refuses, they are FALSE, nothing sent
// and a failure; a truncated reply stays pending with error 0. Ports go out high byte first: 8080
// is 0x1f, 0x90 and 5000 is 0x13, 0x88.
std::vector<Case> Cases()
{
    // The last column pins how far each reply is read. In the refused SOCKS5 connect, 2 greeting
    // bytes and 5 reply bytes are taken out of 12, so 5 zeros stay; the fifth reply byte is the
    // length when the bound address is a name. HTTP failures stop early too: the 407 row keeps its
    // header lines, and the non-HTTP row fails on its first byte. In the endless head the status
    // line takes 17 bytes, so maxHttpResponse - 17 of the 5000 fillers are read before it gives
    // up.
    return {
        {"socks4 connect", PROXYTYPE_SOCKS4, "", kLocal, 8080, FALSE, "", "",
         B({0, 90, 0, 0, 0, 0, 0, 0}) + S("tunnel"), TRUE,
         B({4, 1, 0x1f, 0x90, 127, 0, 0, 1, 0}), OK, 0, S("tunnel")},
        {"socks4 refused", PROXYTYPE_SOCKS4, "", kLocal, 80, FALSE, "", "",
         B({0, 91, 0, 0, 0, 0, 0, 0}), TRUE, B({4, 1, 0, 80, 127, 0, 0, 1, 0}), FAIL, 2, {}},
        {"socks4 reply version", PROXYTYPE_SOCKS4, "", kLocal, 80, FALSE, "", "",
         B({4, 90, 0, 0, 0, 0, 0, 0}), TRUE, B({4, 1, 0, 80, 127, 0, 0, 1, 0}), FAIL, 2, {}},
        {"socks4 short reply", PROXYTYPE_SOCKS4, "", kLocal, 80, FALSE, "", "",
         B({0, 90, 0}), TRUE, B({4, 1, 0, 80, 127, 0, 0, 1, 0}), WAIT, 0, {}},
        {"socks4 unresolved name", PROXYTYPE_SOCKS4, "game.example", 0, 80, FALSE, "", "",
         {}, FALSE, {}, FAIL, 7, {}},
        {"socks4a name", PROXYTYPE_SOCKS4A, "game.example", 0, 5000, FALSE, "", "",
         B({0, 90, 1, 2, 3, 4, 5, 6}), TRUE,
         B({4, 1, 0x13, 0x88, 0, 0, 0, 1, 0}) + S("game.example") + B({0}), OK, 0, {}},
        {"socks4a address", PROXYTYPE_SOCKS4A, "localhost", kLocal, 5000, FALSE, "", "",
         B({0, 90, 0, 0, 0, 0, 0, 0}), TRUE, B({4, 1, 0x13, 0x88, 127, 0, 0, 1, 0}), OK, 0, {}},
        {"socks5 no auth", PROXYTYPE_SOCKS5, "", Addr(10, 1, 2, 3), 443, FALSE, "", "",
         B({5, 0}) + kSocks5Ok4 + S("x"), TRUE,
         B({5, 1, 0}) + B({5, 1, 0, 1, 10, 1, 2, 3, 0x01, 0xbb}), OK, 0, S("x")},
        {"socks5 user and password", PROXYTYPE_SOCKS5, "proxy.test", 0, 80, TRUE, "user", "pass",
         B({5, 2}) + B({1, 0}) + B({5, 0, 0, 3, 5}) + S("bound") + B({0, 80}) + S("tail"), TRUE,
         B({5, 2, 2, 0}) + B({1, 4}) + S("user") + B({4}) + S("pass") + B({5, 1, 0, 3, 10})
             + S("proxy.test") + B({0, 80}),
         OK, 0, S("tail")},
        {"socks5 credentials not needed", PROXYTYPE_SOCKS5, "", kLocal, 80, TRUE, "u", "p",
         B({5, 0}) + kSocks5Ok4, TRUE,
         B({5, 2, 2, 0}) + B({5, 1, 0, 1, 127, 0, 0, 1, 0, 80}), OK, 0, {}},
        {"socks5 bad credentials", PROXYTYPE_SOCKS5, "", kLocal, 80, TRUE, "u", "bad",
         B({5, 2, 1, 1}), TRUE, B({5, 2, 2, 0, 1, 1}) + S("u") + B({3}) + S("bad"), FAIL, 5, {}},
        {"socks5 no acceptable method", PROXYTYPE_SOCKS5, "", kLocal, 80, TRUE, "u", "p",
         B({5, 255}), TRUE, B({5, 2, 2, 0}), FAIL, 4, {}},
        {"socks5 wants logon, none set", PROXYTYPE_SOCKS5, "", kLocal, 80, FALSE, "", "",
         B({5, 2}), TRUE, B({5, 1, 0}), FAIL, 6, {}},
        {"socks5 greeting version", PROXYTYPE_SOCKS5, "", kLocal, 80, FALSE, "", "",
         B({4, 0}), TRUE, B({5, 1, 0}), FAIL, 3, {}},
        {"socks5 connect refused", PROXYTYPE_SOCKS5, "", kLocal, 80, FALSE, "", "",
         B({5, 0, 5, 5, 0, 1, 0, 0, 0, 0, 0, 0}), TRUE,
         B({5, 1, 0, 5, 1, 0, 1, 127, 0, 0, 1, 0, 80}), FAIL, 2, Bytes(5, 0)},
        {"socks5 connect reply version", PROXYTYPE_SOCKS5, "", kLocal, 80, FALSE, "", "",
         B({5, 0, 4, 0, 0, 1, 0, 0, 0, 0, 0, 0}), TRUE,
         B({5, 1, 0, 5, 1, 0, 1, 127, 0, 0, 1, 0, 80}), FAIL, 2, Bytes(5, 0)},
        {"socks5 bound IPv6", PROXYTYPE_SOCKS5, "", kLocal, 80, FALSE, "", "",
         B({5, 0, 5, 0, 0, 4}) + Bytes(16, 0xfe) + B({0, 80}) + S("after"), TRUE,
         B({5, 1, 0, 5, 1, 0, 1, 127, 0, 0, 1, 0, 80}), OK, 0, S("after")},
        {"socks5 bound empty name", PROXYTYPE_SOCKS5, "", kLocal, 80, FALSE, "", "",
         B({5, 0, 5, 0, 0, 3, 0, 0, 80}) + S("z"), TRUE,
         B({5, 1, 0, 5, 1, 0, 1, 127, 0, 0, 1, 0, 80}), OK, 0, S("z")},
        {"socks5 unknown address type", PROXYTYPE_SOCKS5, "", kLocal, 80, FALSE, "", "",
         B({5, 0, 5, 0, 0, 7, 0, 0, 0, 0}), TRUE,
         B({5, 1, 0, 5, 1, 0, 1, 127, 0, 0, 1, 0, 80}), FAIL, 2, Bytes(3, 0)},
        {"socks5 short connect reply", PROXYTYPE_SOCKS5, "", kLocal, 80, FALSE, "", "",
         B({5, 0, 5, 0, 0, 1, 127}), TRUE,
         B({5, 1, 0, 5, 1, 0, 1, 127, 0, 0, 1, 0, 80}), WAIT, 0, {}},
        {"socks5 name too long", PROXYTYPE_SOCKS5, std::string(256, 'a'), 0, 80, FALSE, "", "",
         {}, FALSE, {}, FAIL, 2, {}},
        {"http connect", PROXYTYPE_HTTP11, "game.example", kLocal, 5000, FALSE, "", "",
         S(kHttpOk + "DATA"), TRUE,
         S("CONNECT game.example:5000 HTTP/1.1\r\nHost: game.example:5000\r\n\r\n"), OK, 0,
         S("DATA")},
        {"http by address", PROXYTYPE_HTTP11, "", Addr(10, 0, 0, 7), 80, FALSE, "", "",
         S("HTTP/1.0 200 OK\r\n\r\n"), TRUE,
         S("CONNECT 10.0.0.7:80 HTTP/1.1\r\nHost: 10.0.0.7:80\r\n\r\n"), OK, 0, {}},
        {"http basic credentials", PROXYTYPE_HTTP11, "h", 0, 1, TRUE, "alice", "s3cret",
         S(kHttpOk), TRUE,
         S("CONNECT h:1 HTTP/1.1\r\nHost: h:1\r\n"
           "Proxy-Authorization: Basic YWxpY2U6czNjcmV0\r\n\r\n"),
         OK, 0, {}},
        // 63 bytes of credentials give 84 characters: still one header line.
        {"http long credentials", PROXYTYPE_HTTP11, "h", 0, 1, TRUE, std::string(31, 'u'),
         std::string(31, 'p'), S(kHttpOk), TRUE,
         S("CONNECT h:1 HTTP/1.1\r\nHost: h:1\r\nProxy-Authorization: Basic "
           "dXV1dXV1dXV1dXV1dXV1dXV1dXV1dXV1dXV1dXV1dTpwcHBwcHBwcHBwcHBwcHBwcHBwcHBwcHBwcHBwcHBw"
           "\r\n\r\n"),
         OK, 0, {}},
        {"http 407", PROXYTYPE_HTTP11, "h", 0, 1, FALSE, "", "",
         S("HTTP/1.1 407 Proxy Authentication Required\r\nX: y\r\n\r\n"), TRUE,
         S("CONNECT h:1 HTTP/1.1\r\nHost: h:1\r\n\r\n"), FAIL, 2, S("X: y\r\n\r\n")},
        {"http not http", PROXYTYPE_HTTP11, "h", 0, 1, FALSE, "", "", B({5, 0}), TRUE,
         S("CONNECT h:1 HTTP/1.1\r\nHost: h:1\r\n\r\n"), FAIL, 2, B({0})},
        {"http status without code", PROXYTYPE_HTTP11, "h", 0, 1, FALSE, "", "",
         S("HTTP/1.1\r\n\r\n"), TRUE, S("CONNECT h:1 HTTP/1.1\r\nHost: h:1\r\n\r\n"), FAIL, 2,
         S("\r\n")},
        {"http head never ends", PROXYTYPE_HTTP11, "h", 0, 1, FALSE, "", "",
         S("HTTP/1.1 200 OK\r\n") + Bytes(5000, 'a'), TRUE,
         S("CONNECT h:1 HTTP/1.1\r\nHost: h:1\r\n\r\n"), FAIL, 2,
         Bytes(5000 - (CProxyHandshake::maxHttpResponse - 17), 'a')},
        {"http line break in host", PROXYTYPE_HTTP11, "h\r\nX-Evil: 1", 0, 1, FALSE, "", "", {},
         FALSE, {}, FAIL, 2, {}},
        {"http blank in host", PROXYTYPE_HTTP11, "a b", 0, 1, FALSE, "", "", {}, FALSE, {},
         FAIL, 2, {}},
        {"no target", PROXYTYPE_SOCKS5, "", 0, 1, FALSE, "", "", {}, FALSE, {}, FAIL, 2, {}},
        {"direct is no proxy type", PROXYTYPE_NOPROXY, "h", 0, 1, FALSE, "", "", {}, FALSE, {},
         FAIL, 2, {}},
    };
}

} // namespace

TEST(ProxyHandshake, TableOfExchanges)
{
    // Each exchange once with the replies whole and once byte by byte.
    for (size_t chunk : {size_t(1) << 20, size_t(1)}) {
        for (const Case& c : Cases()) {
            // A new handshake for each row, so no state carries over from the one before.
            CProxyHandshake h;
            Exchange r = Play(h, c.type, c.host, c.addr, c.port, c.auth, c.user, c.pwd, c.proxy, chunk);
            SCOPED_TRACE(std::string(c.name) + (chunk == 1 ? " (bytewise)" : ""));
            EXPECT_EQ(c.started, r.started);
            EXPECT_EQ(c.sent, r.sent);
            EXPECT_EQ(c.result, r.result);
            EXPECT_EQ(c.error, r.error);
            EXPECT_EQ(c.left, r.left);
            // A settled handshake must ask for nothing more, or the caller would go on reading
            // tunnel data. Pending rows are left out because they are still waiting for bytes.
            if (r.result != WAIT) {
                EXPECT_EQ(0u, h.BytesWanted());
            }
        }
    }
}

TEST(ProxyHandshake, RefusesMoreThanItAskedFor)
{
    CProxyHandshake h;
    ASSERT_TRUE(h.Start(PROXYTYPE_SOCKS4, "", kLocal, 80, FALSE, "", ""));
    ASSERT_EQ(8u, h.BytesWanted());
    // The first eight bytes alone would be a granted SOCKS4 reply; only the ninth, beyond what
    // BytesWanted allowed, turns the result into a failure.
    Bytes reply = B({0, 90, 0, 0, 0, 0, 0, 0, 1});
    EXPECT_EQ(FAIL, h.Consume(reply.data(), reply.size()));
    EXPECT_EQ(PROXYERROR_REQUESTFAILED, h.GetError());
}
