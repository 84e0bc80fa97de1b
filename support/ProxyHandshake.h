// The proxy negotiation as a pure state machine: it builds the requests of
// SOCKS4, SOCKS4A, SOCKS5 (with RFC 1929 user and password) and HTTP/1.1
// CONNECT, and reads the proxy's replies. It asks for exactly the bytes the
// current reply still lacks, so nothing past the reply is ever taken from
// the socket: what follows belongs to the tunnel.
#pragma once

#include "AfxTypes.h"
#include <cstddef>
#include <string>
#include <vector>

enum ZflProxyType {
    PROXYTYPE_NOPROXY = 0,
    PROXYTYPE_SOCKS4 = 1,
    PROXYTYPE_SOCKS4A = 2,
    PROXYTYPE_SOCKS5 = 3,
    PROXYTYPE_HTTP11 = 4,
};

enum ZflProxyError {
    PROXYERROR_NOERROR = 0,
    PROXYERROR_NOCONN = 1,        // connecting to the proxy failed
    PROXYERROR_REQUESTFAILED = 2, // a send failed, a reply was malformed or refused
    PROXYERROR_VERSION = 3,       // SOCKS5 greeting answered with another version
    PROXYERROR_AUTHTYPEUNKNOWN = 4,
    PROXYERROR_AUTHFAILED = 5,
    PROXYERROR_AUTHNOLOGON = 6,   // the proxy wants user and password, none is set
    PROXYERROR_CANTRESOLVEHOST = 7, // SOCKS4 needs the target's address
};

class CProxyHandshake {
public:
    enum Result { pending, succeeded, failed };

    CProxyHandshake();

    // Target: a name (may be empty when the address is known) and an IPv4
    // address in network order, 0 when the name did not resolve locally.
    // nPort is in host order. Answers FALSE with GetError() set when the
    // request cannot be built (SOCKS4 without an address, a name or
    // credentials that do not fit or hold control characters).
    BOOL Start(int nProxyType, const std::string& strHost, DWORD dwAddress, UINT nPort,
               BOOL bUseAuth, const std::string& strUser, const std::string& strPassword);

    // The bytes to send now (the first request after Start, the next one
    // after a reply); empty when nothing is due. Taking them clears them.
    std::vector<BYTE> TakeOutput();

    // How many more bytes the current reply needs; 0 once finished.
    size_t BytesWanted() const;

    // Feeds reply bytes; nLength must not exceed BytesWanted().
    Result Consume(const BYTE* pData, size_t nLength);

    Result GetResult() const { return m_result; }
    int GetError() const { return m_nError; }
    int GetStep() const { return m_nStep; }

    // The longest HTTP response head taken before it counts as malformed.
    enum { maxHttpResponse = 4096 };

private:
    Result Fail(int nError);
    Result Succeed();
    void QueueSocks5Connect();
    Result OnSocks4Reply();
    Result OnSocks5MethodReply();
    Result OnSocks5AuthReply();
    Result OnSocks5ConnectReply();
    Result OnHttpByte();

    int m_nType;
    std::string m_strHost;
    DWORD m_dwAddress;
    UINT m_nPort;
    BOOL m_bUseAuth;
    std::string m_strUser;
    std::string m_strPassword;

    int m_nStep;
    Result m_result;
    int m_nError;
    std::vector<BYTE> m_output;
    std::vector<BYTE> m_reply; // the reply being collected
    size_t m_nExpected;        // its length as far as known
};
