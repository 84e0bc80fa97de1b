// Proxy negotiation: requests built and replies checked byte by byte.
#include "ProxyHandshake.h"

#include "Base64Coder.h"

#include <cstdio>
#include <algorithm>
#include <cstring>

namespace {

// Host names go into requests verbatim: no controls, blanks or line breaks.
bool IsCleanName(const std::string& s)
{
    // The SOCKS5 request carries the name behind a single length byte, so 255 is the most it can
    // hold.
    if (s.size() > 255)
        return false;
    // Read as unsigned, bytes from 0x80 up pass instead of comparing as negative. A line break let
    // through would start a new header line in the CONNECT request.
    for (unsigned char c : s)
        if (c <= 0x20 || c == 0x7f)
            return false;
    return true;
}

void PutPort(std::vector<BYTE>& v, UINT nPort)
{
    // High byte first, whatever the machine's order: 8080 is 0x1F90 and goes out as 1F 90.
    v.push_back(static_cast<BYTE>(nPort >> 8));
    v.push_back(static_cast<BYTE>(nPort));
}

void PutAddress(std::vector<BYTE>& v, DWORD dwAddress)
{
    // Network order: the first octet is the lowest byte in memory.
    const BYTE* p = reinterpret_cast<const BYTE*>(&dwAddress);
    v.insert(v.end(), p, p + 4);
}

std::string DottedAddress(DWORD dwAddress)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&dwAddress);
    char text[16];
    snprintf(text, sizeof text, "%u.%u.%u.%u", p[0], p[1], p[2], p[3]);
    return text;
}

} // namespace

CProxyHandshake::CProxyHandshake()
    : m_nType(PROXYTYPE_NOPROXY), m_dwAddress(0), m_nPort(0), m_bUseAuth(FALSE), m_nStep(0),
      m_result(pending), m_nError(PROXYERROR_NOERROR), m_nExpected(0)
{
}

// Clears what an earlier run left, so one object can serve again. On success the first request is
// queued, the length of its reply set and the step is 1; a refused start leaves the step at 0 and
// the result failed.
BOOL CProxyHandshake::Start(int nProxyType, const std::string& strHost, DWORD dwAddress,
                            UINT nPort, BOOL bUseAuth, const std::string& strUser,
                            const std::string& strPassword)
{
    m_nType = nProxyType;
    m_strHost = strHost;
    m_dwAddress = dwAddress;
    m_nPort = nPort & 0xFFFF;
    m_bUseAuth = bUseAuth;
    m_strUser = strUser;
    m_strPassword = strPassword;
    m_nStep = 0;
    m_result = pending;
    m_nError = PROXYERROR_NOERROR;
    m_output.clear();
    m_reply.clear();
    m_nExpected = 0;

    // The port is tested before masking, so 65616 is refused instead of being sent as 80. The type
    // test relies on the proxy types being numbered without gaps.
    if (nProxyType < PROXYTYPE_SOCKS4 || nProxyType > PROXYTYPE_HTTP11 || nPort > 0xFFFF
        || !IsCleanName(strHost) || (strHost.empty() && dwAddress == 0)) {
        Fail(PROXYERROR_REQUESTFAILED);
        return FALSE;
    }
    if (nProxyType == PROXYTYPE_SOCKS4 && dwAddress == 0) {
        Fail(PROXYERROR_CANTRESOLVEHOST);
        return FALSE;
    }
    // RFC 1929 carries each text behind a one-byte length.
    if (bUseAuth && (strUser.size() > 255 || strPassword.size() > 255)) {
        Fail(PROXYERROR_REQUESTFAILED);
        return FALSE;
    }

    switch (nProxyType) {
    case PROXYTYPE_SOCKS4:
    case PROXYTYPE_SOCKS4A:
        m_output = {4, 1};
        PutPort(m_output, m_nPort);
        // A known address makes even SOCKS4A send the plain SOCKS4 form, and the name is dropped.
        if (dwAddress != 0) {
            PutAddress(m_output, dwAddress);
            m_output.push_back(0);
        } else {
            // SOCKS4A: address 0.0.0.1 and the name after the empty user id.
            m_output.insert(m_output.end(), {0, 0, 0, 1, 0});
            m_output.insert(m_output.end(), strHost.begin(), strHost.end());
            m_output.push_back(0);
        }
        m_nExpected = 8;
        break;
    case PROXYTYPE_SOCKS5:
        // With credentials both methods are offered, 2 (user and password) and 0 (none), and the
        // proxy chooses; without them just method 0.
        if (bUseAuth)
            m_output = {5, 2, 2, 0};
        else
            m_output = {5, 1, 0};
        m_nExpected = 2;
        break;
    case PROXYTYPE_HTTP11: {
        // Unlike the SOCKS requests, this one prefers the name to a known address, leaving the
        // lookup to the proxy.
        std::string target = strHost.empty() ? DottedAddress(dwAddress) : strHost;
        char port[8];
        snprintf(port, sizeof port, "%u", m_nPort);
        std::string request = "CONNECT " + target + ":" + port + " HTTP/1.1\r\n"
                              "Host: " + target + ":" + port + "\r\n";
        if (bUseAuth) {
            std::string credentials = strUser + ":" + strPassword;
            std::vector<BYTE> encoded;
            CBase64Coder coder;
            coder.EncodeBase64Bytes(reinterpret_cast<const BYTE*>(credentials.data()),
                                    credentials.size(), encoded);
            request += "Proxy-Authorization: Basic ";
            request.append(encoded.begin(), encoded.end());
            request += "\r\n";
        }
        request += "\r\n";
        m_output.assign(request.begin(), request.end());
        // A response head does not announce its length, so it is read one byte at a time until its
        // end shows.
        m_nExpected = 1;
        break;
    }
    }
    m_nStep = 1;
    return TRUE;
}

// Swapping leaves the queue empty, so the same request cannot be sent twice.
std::vector<BYTE> CProxyHandshake::TakeOutput()
{
    std::vector<BYTE> out;
    out.swap(m_output);
    return out;
}

size_t CProxyHandshake::BytesWanted() const
{
    if (m_result != pending || m_nStep == 0)
        return 0;
    // Cannot wrap below zero: Consume refuses more bytes than this difference, and a pending reply
    // is shorter than m_nExpected.
    return m_nExpected - m_reply.size();
}

// The failure sticks: Consume keeps answering it until the next Start, and a request not yet taken
// is dropped.
CProxyHandshake::Result CProxyHandshake::Fail(int nError)
{
    m_nError = nError;
    m_result = failed;
    m_output.clear();
    return m_result;
}

CProxyHandshake::Result CProxyHandshake::Succeed()
{
    m_result = succeeded;
    m_reply.clear();
    m_nExpected = 0;
    return m_result;
}

CProxyHandshake::Result CProxyHandshake::Consume(const BYTE* pData, size_t nLength)
{
    if (m_result != pending)
        return m_result;
    if (m_nStep == 0 || nLength > BytesWanted())
        return Fail(PROXYERROR_REQUESTFAILED);
    m_reply.insert(m_reply.end(), pData, pData + nLength);
    // A partial reply stays in m_reply, so the handlers below run with the bytes they index
    // present, however the data was split.
    if (m_reply.size() < m_nExpected)
        return pending;

    switch (m_nType) {
    case PROXYTYPE_SOCKS4:
    case PROXYTYPE_SOCKS4A:
        return OnSocks4Reply();
    case PROXYTYPE_SOCKS5:
        if (m_nStep == 1)
            return OnSocks5MethodReply();
        if (m_nStep == 2)
            return OnSocks5AuthReply();
        return OnSocks5ConnectReply();
    default:
        return OnHttpByte();
    }
}

CProxyHandshake::Result CProxyHandshake::OnSocks4Reply()
{
    if (m_reply[0] != 0 || m_reply[1] != 90)
        return Fail(PROXYERROR_REQUESTFAILED);
    return Succeed();
}

// Reached after the method reply when no login is asked for, otherwise after the login is
// accepted. Start has made sure that a missing address comes with a name of 1 to 255 bytes, so the
// length byte is neither 0 nor cut off.
void CProxyHandshake::QueueSocks5Connect()
{
    m_output = {5, 1, 0};
    if (m_dwAddress != 0) {
        m_output.push_back(1);
        PutAddress(m_output, m_dwAddress);
    } else {
        m_output.push_back(3);
        m_output.push_back(static_cast<BYTE>(m_strHost.size()));
        m_output.insert(m_output.end(), m_strHost.begin(), m_strHost.end());
    }
    PutPort(m_output, m_nPort);
    m_reply.clear();
    m_nExpected = 5; // up to the first byte of the bound address
    m_nStep = 3;
}

CProxyHandshake::Result CProxyHandshake::OnSocks5MethodReply()
{
    if (m_reply[0] != 5)
        return Fail(PROXYERROR_VERSION);
    switch (m_reply[1]) {
    case 0:
        QueueSocks5Connect();
        return pending;
    case 2:
        // The proxy may pick the password method although the greeting did not offer it.
        if (!m_bUseAuth)
            return Fail(PROXYERROR_AUTHNOLOGON);
        // Each text follows its length byte: user "bob" with password "pw" makes the 8 bytes 1, 3,
        // "bob", 2, "pw".
        m_output = {1, static_cast<BYTE>(m_strUser.size())};
        m_output.insert(m_output.end(), m_strUser.begin(), m_strUser.end());
        m_output.push_back(static_cast<BYTE>(m_strPassword.size()));
        m_output.insert(m_output.end(), m_strPassword.begin(), m_strPassword.end());
        m_reply.clear();
        m_nExpected = 2;
        m_nStep = 2;
        return pending;
    default:
        return Fail(PROXYERROR_AUTHTYPEUNKNOWN);
    }
}

CProxyHandshake::Result CProxyHandshake::OnSocks5AuthReply()
{
    if (m_reply[1] != 0)
        return Fail(PROXYERROR_AUTHFAILED);
    QueueSocks5Connect();
    return pending;
}

CProxyHandshake::Result CProxyHandshake::OnSocks5ConnectReply()
{
    // Runs in two rounds, with m_nExpected telling them apart. The first 5 bytes reveal the full
    // length, which is at least 7, so the value 5 cannot return. For an IPv4 address the total is
    // 10 and 5 more bytes are asked for; for a name of 11 bytes it is 18, leaving 13.
    if (m_nExpected == 5) {
        if (m_reply[0] != 5 || m_reply[1] != 0)
            return Fail(PROXYERROR_REQUESTFAILED);
        // The bound address: IPv4, a name behind its length byte, or IPv6;
        // each followed by the port.
        switch (m_reply[3]) {
        case 1:
            m_nExpected = 4 + 4 + 2;
            break;
        case 3:
            m_nExpected = 4 + 1 + m_reply[4] + 2;
            break;
        case 4:
            m_nExpected = 4 + 16 + 2;
            break;
        default:
            return Fail(PROXYERROR_REQUESTFAILED);
        }
        // The bytes read so far are kept, as the new total counts from the start of the reply. The
        // second round skips the checks above and succeeds; the bound address itself is not used.
        if (m_reply.size() < m_nExpected)
            return pending;
    }
    return Succeed();
}

CProxyHandshake::Result CProxyHandshake::OnHttpByte()
{
    static const char kPrefix[] = "HTTP/";
    const size_t n = m_reply.size();
    const char* text = reinterpret_cast<const char*>(m_reply.data());
    // Compares as much of the prefix as has arrived, so a reply in another protocol fails at its
    // first wrong byte instead of being collected up to the limit.
    if (memcmp(text, kPrefix, std::min(n, sizeof kPrefix - 1)) != 0)
        return Fail(PROXYERROR_REQUESTFAILED);
    if (n >= 2 && text[n - 2] == '\r' && text[n - 1] == '\n') {
        std::string head(text, n);
        // The first line break standing at the very end means the status line has just been
        // completed. "HTTP/1.1 200 OK" with its break is 17 bytes: the break is found at 15, the
        // blank at 8, and the digit tested is at 9.
        if (head.find("\r\n") == n - 2) {
            // Status line complete: the code after the first blank must be 2xx.
            size_t blank = head.find(' ');
            if (blank == std::string::npos || blank + 1 >= n - 2 || head[blank + 1] != '2')
                return Fail(PROXYERROR_REQUESTFAILED);
        } else if (n >= 4 && text[n - 4] == '\r' && text[n - 3] == '\n') {
            return Succeed();
        }
    }
    // Tested after the end of the head, so one that ends exactly at the limit still succeeds.
    if (n >= maxHttpResponse)
        return Fail(PROXYERROR_REQUESTFAILED);
    ++m_nExpected;
    return pending;
}
