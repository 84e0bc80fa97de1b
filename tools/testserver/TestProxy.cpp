// SOCKS4/4A/5 and HTTP CONNECT negotiation and the byte relay.
#include "TestProxy.h"

#include "LoopbackListener.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Encodes three bytes as four characters of 6 bits each and pads the remainder: "Ma" gives the
// values 19, 22 and 4, so "TWE=". Used to build the credentials an HTTP client is expected to
// send.
std::string Base64(const std::string& in)
{
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < in.size(); i += 3) {
        unsigned v = (unsigned char)in[i] << 16 | (unsigned char)in[i + 1] << 8 | (unsigned char)in[i + 2];
        out += kBase64[v >> 18];
        out += kBase64[(v >> 12) & 63];
        out += kBase64[(v >> 6) & 63];
        out += kBase64[v & 63];
    }
    if (i + 1 == in.size()) {
        unsigned v = (unsigned char)in[i] << 16;
        out += kBase64[v >> 18];
        out += kBase64[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == in.size()) {
        unsigned v = (unsigned char)in[i] << 16 | (unsigned char)in[i + 1] << 8;
        out += kBase64[v >> 18];
        out += kBase64[(v >> 12) & 63];
        out += kBase64[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

// Reads two bytes, high byte first: 0x1F 0x90 gives "8080". The caller must have checked that both
// are there.
std::string Port(const std::string& b, size_t at)
{
    return std::to_string(((unsigned char)b[at] << 8) | (unsigned char)b[at + 1]);
}

std::string Ip(const std::string& b, size_t at)
{
    char sz[32];
    snprintf(sz, sizeof(sz), "%u.%u.%u.%u", (unsigned char)b[at], (unsigned char)b[at + 1],
             (unsigned char)b[at + 2], (unsigned char)b[at + 3]);
    return sz;
}

} // namespace

// One client connection and its link to the game port. While fdTarget is -1 the tunnel is still
// negotiating; fdClient -1 marks it closed and due for removal in HandlePoll.
struct CTestProxy::Tunnel {
    int nId = 0;
    int fdClient = -1;
    int fdTarget = -1;
    // Bytes received and not yet consumed by the negotiation.
    std::string in;
    // Protocol name, empty until the first byte has shown which one it is.
    std::string kind;
    int nStep = 0; // SOCKS5: 0 greeting, 1 credentials, 2 connect request
};

CTestProxy::CTestProxy(int nGamePort, LogFn log) : m_nGamePort(nGamePort), m_log(std::move(log)) {}

CTestProxy::~CTestProxy()
{
    CloseAll();
    if (m_fdListen >= 0)
        close(m_fdListen);
}

bool CTestProxy::Listen(int nPort)
{
    m_fdListen = ListenLoopback(nPort, m_nPort);
    return m_fdListen >= 0;
}

void CTestProxy::SetAuth(const std::string& strUser, const std::string& strPassword)
{
    m_strUser = strUser;
    m_strPassword = strPassword;
}

void CTestProxy::AddPollFds(std::vector<pollfd>& fds) const
{
    // One entry for the listener, then two for each tunnel, client before target; HandlePoll finds
    // them by that position.
    fds.push_back({m_fdListen, POLLIN, 0});
    for (const auto& t : m_tunnels) {
        fds.push_back({t->fdClient, POLLIN, 0});
        fds.push_back({t->fdTarget, POLLIN, 0}); // -1 is ignored by poll
    }
}

void CTestProxy::HandlePoll(const std::vector<pollfd>& fds, size_t nFirst)
{
    const short kReady = POLLIN | POLLHUP | POLLERR;
    // Counts the pairs up to the end of fds, so the proxy's entries must be the last ones: 7
    // entries with nFirst 2 make (7 - 2 - 1) / 2 = 2 tunnels.
    size_t nTunnels = (fds.size() - nFirst - 1) / 2;
    for (size_t i = 0; i < nTunnels && i < m_tunnels.size(); ++i) {
        Tunnel& t = *m_tunnels[i];
        if (t.fdClient >= 0 && (fds[nFirst + 1 + 2 * i].revents & kReady)) {
            if (t.kind.empty() || t.fdTarget < 0)
                ReadClient(t);
            else
                Relay(t, true);
        }
        // The descriptor is tested again because the client side may just have closed the tunnel.
        // A target opened a moment ago was polled as -1 and so has no events yet.
        if (t.fdTarget >= 0 && (fds[nFirst + 2 + 2 * i].revents & kReady))
            Relay(t, false);
    }
    // Removal waits until all events are handled, since an earlier erase would shift tunnels
    // against their entries in fds.
    for (size_t i = m_tunnels.size(); i-- > 0;) {
        if (m_tunnels[i]->fdClient < 0)
            m_tunnels.erase(m_tunnels.begin() + i);
    }
    // Accepted last, as the new tunnel has no entries in this fds.
    if (fds[nFirst].revents & POLLIN)
        Accept();
}

void CTestProxy::CloseAll()
{
    for (auto& t : m_tunnels)
        Close(*t, "by order");
    m_tunnels.clear();
}

void CTestProxy::Accept()
{
    int fd = accept(m_fdListen, nullptr, nullptr);
    if (fd < 0)
        return;
    auto t = std::make_unique<Tunnel>();
    t->nId = m_nNext++;
    t->fdClient = fd;
    m_log("proxy=" + std::to_string(t->nId) + " connect");
    m_tunnels.push_back(std::move(t));
}

// Repeats after partial sends and gives up quietly on an error. MSG_NOSIGNAL turns a write to a
// closed peer into an error instead of a signal that would end the process.
void CTestProxy::Send(int fd, const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<size_t>(n);
    }
}

void CTestProxy::Close(Tunnel& t, const char* pszWhy)
{
    // Closing twice does nothing, so each tunnel logs one close line, with the first reason.
    if (t.fdClient < 0)
        return;
    close(t.fdClient);
    t.fdClient = -1;
    if (t.fdTarget >= 0)
        close(t.fdTarget);
    t.fdTarget = -1;
    m_log("proxy=" + std::to_string(t.nId) + " close (" + pszWhy + ")");
}

void CTestProxy::ReadClient(Tunnel& t)
{
    char buf[4096];
    ssize_t n = recv(t.fdClient, buf, sizeof(buf), 0);
    if (n <= 0) {
        Close(t, "closed by the client");
        return;
    }
    t.in.append(buf, static_cast<size_t>(n));
    // One read may hold several steps, such as a SOCKS5 greeting with its connect request behind
    // it, so steps run until bytes are missing, the tunnel closes or the target is open.
    while (t.fdClient >= 0 && t.fdTarget < 0 && Negotiate(t)) {
    }
    // Bytes behind the last request (a greeting sent early) go on through.
    if (t.fdTarget >= 0 && !t.in.empty()) {
        Send(t.fdTarget, t.in);
        t.in.clear();
    }
}

// Moves one read's worth of bytes in one direction. An end of stream or error on either side
// closes both.
void CTestProxy::Relay(Tunnel& t, bool bFromClient)
{
    char buf[4096];
    int from = bFromClient ? t.fdClient : t.fdTarget;
    int to = bFromClient ? t.fdTarget : t.fdClient;
    ssize_t n = recv(from, buf, sizeof(buf), 0);
    if (n <= 0) {
        Close(t, bFromClient ? "closed by the client" : "closed by the server");
        return;
    }
    Send(to, std::string(buf, static_cast<size_t>(n)));
}

// The address the client asked for is only logged; the connection itself goes to the game port on
// loopback whatever the target says.
bool CTestProxy::OpenTarget(Tunnel& t, const std::string& strTarget)
{
    m_log("proxy=" + std::to_string(t.nId) + " " + t.kind + " target=" + strTarget);
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(m_nGamePort));
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
        if (fd >= 0)
            close(fd);
        return false;
    }
    t.fdTarget = fd;
    return true;
}

// One step of the negotiation with the bytes collected so far: false when
// more bytes are needed or the tunnel was closed.
bool CTestProxy::Negotiate(Tunnel& t)
{
    // A reference: erasing from b consumes the tunnel's input. An incomplete message is left in
    // place and parsed again from its start when more arrives.
    std::string& b = t.in;
    if (b.empty())
        return false;
    const std::string id = "proxy=" + std::to_string(t.nId);
    if (t.kind.empty()) {
        // The first byte decides: SOCKS clients send their version number, and an HTTP client
        // starts with the C of CONNECT.
        if (b[0] == 4)
            t.kind = "socks4";
        else if (b[0] == 5)
            t.kind = "socks5";
        else if (b[0] == 'C')
            t.kind = "http";
        else {
            Close(t, "unknown protocol");
            return false;
        }
    }

    if (t.kind == "socks4" || t.kind == "socks4a") {
        // [4][1][port][ip][user id][0], and for 0.0.0.x a host name and [0].
        if (b.size() < 9)
            return false;
        // The user id starts behind 8 fixed bytes. When it is empty, its zero is at 8 and the
        // message ends at 9.
        size_t userEnd = b.find('\0', 8);
        if (userEnd == std::string::npos)
            return false;
        std::string target = Ip(b, 4) + ":" + Port(b, 2);
        size_t end = userEnd + 1;
        if (b[4] == 0 && b[5] == 0 && b[6] == 0 && b[7] != 0) {
            size_t hostEnd = b.find('\0', end);
            if (hostEnd == std::string::npos)
                return false;
            t.kind = "socks4a";
            target = b.substr(end, hostEnd - end) + ":" + Port(b, 2);
            end = hostEnd + 1;
        }
        // The order matters: when refusing, OpenTarget is not reached, so no target is logged and
        // no connection is made.
        bool ok = b[1] == 1 && !m_bRefuse && OpenTarget(t, target);
        b.erase(0, end);
        // The reply is 8 bytes: zero, 90 for granted or 91 for refused, and six zero bytes. The
        // explicit length is needed because a plain "\0" would make an empty string.
        Send(t.fdClient, std::string("\0", 1) + std::string(1, ok ? 90 : 91) + std::string(6, '\0'));
        if (!ok)
            Close(t, "refused");
        // False on success as well: the negotiation is over, and bytes left in b now belong to the
        // target.
        return false;
    }

    if (t.kind == "socks5") {
        if (t.nStep == 0) {
            // The greeting is [5][count][methods], so a count of 2 needs 4 bytes.
            if (b.size() < 2 || b.size() < 2u + (unsigned char)b[1])
                return false;
            std::string methods = b.substr(2, (unsigned char)b[1]);
            b.erase(0, 2 + methods.size());
            // 0xFF tells the client that no offered method fits. With a user set only method 2
            // (user and password) will do, without one only method 0 (none).
            char method = static_cast<char>(0xFF);
            if (!m_strUser.empty() && methods.find('\2') != std::string::npos)
                method = 2;
            else if (m_strUser.empty() && methods.find('\0') != std::string::npos)
                method = 0;
            Send(t.fdClient, std::string("\5", 1) + method);
            if (method == static_cast<char>(0xFF)) {
                Close(t, "no acceptable method");
                return false;
            }
            t.nStep = method == 2 ? 1 : 2;
            return true;
        }
        if (t.nStep == 1) {
            // The password length stands behind the user name, so 3 + ulen bytes must be there
            // before it can be read. User "ab" with password "xyz" takes 3 + 2 + 3 = 8 bytes in
            // all.
            if (b.size() < 2 || b.size() < 3u + (unsigned char)b[1])
                return false;
            size_t ulen = (unsigned char)b[1];
            size_t plen = (unsigned char)b[2 + ulen];
            if (b.size() < 3 + ulen + plen)
                return false;
            std::string user = b.substr(2, ulen), pass = b.substr(3 + ulen, plen);
            b.erase(0, 3 + ulen + plen);
            bool ok = user == m_strUser && pass == m_strPassword;
            m_log(id + " socks5 user=" + user + (ok ? " accepted" : " refused"));
            Send(t.fdClient, std::string("\1", 1) + std::string(1, ok ? 0 : 1));
            if (!ok) {
                Close(t, "bad credentials");
                return false;
            }
            t.nStep = 2;
            return true;
        }
        // [5][1][0][atyp][address][port]
        if (b.size() < 5)
            return false;
        // An IPv4 request has 4 + 4 + 2 = 10 bytes. A host name adds its length byte, so
        // "localhost" needs 7 + 9 = 16. Other address types, IPv6 among them, give 0 and end the
        // tunnel.
        size_t need = b[3] == 1 ? 10 : b[3] == 3 ? 7u + (unsigned char)b[4] : 0;
        if (need == 0) {
            Close(t, "bad address type");
            return false;
        }
        if (b.size() < need)
            return false;
        std::string target = b[3] == 1 ? Ip(b, 4) + ":" + Port(b, 8)
                                       : b.substr(5, (unsigned char)b[4]) + ":" + Port(b, need - 2);
        bool ok = b[1] == 1 && !m_bRefuse && OpenTarget(t, target);
        b.erase(0, need);
        // Ten bytes: version, 0 for success or 1 for failure, a reserved zero, address type 1, and
        // a zero address and port.
        Send(t.fdClient, std::string("\5", 1) + std::string(1, ok ? 0 : 1) + std::string("\0\1", 2) +
                             std::string(6, '\0'));
        if (!ok)
            Close(t, "refused");
        return false;
    }

    // HTTP: the request up to its empty line.
    size_t end = b.find("\r\n\r\n");
    if (end == std::string::npos)
        return false;
    std::string request = b.substr(0, end + 4);
    b.erase(0, end + 4);
    // The target stands between the first two spaces: "CONNECT host:80 HTTP/1.1" gives "host:80".
    size_t sp1 = request.find(' '), sp2 = request.find(' ', sp1 + 1);
    std::string target =
        sp1 != std::string::npos && sp2 != std::string::npos ? request.substr(sp1 + 1, sp2 - sp1 - 1) : "";
    // Without a configured user every request passes; otherwise the header line must match this
    // text exactly.
    bool authOk = m_strUser.empty() ||
                  request.find("Proxy-Authorization: Basic " + Base64(m_strUser + ":" + m_strPassword) +
                               "\r\n") != std::string::npos;
    if (!authOk) {
        m_log(id + " http credentials refused");
        Send(t.fdClient, "HTTP/1.1 407 Proxy Authentication Required\r\n\r\n");
        Close(t, "bad credentials");
        return false;
    }
    // OpenTarget comes last, so a wrong method or a refusing proxy never opens a connection.
    if (request.compare(0, 8, "CONNECT ") != 0 || m_bRefuse || !OpenTarget(t, target)) {
        Send(t.fdClient, "HTTP/1.1 403 Forbidden\r\n\r\n");
        Close(t, "refused");
        return false;
    }
    // Sent before ReadClient forwards any leftover bytes, so the client gets this answer ahead of
    // data from the target.
    Send(t.fdClient, "HTTP/1.1 200 Connection established\r\n\r\n");
    return false;
}
