// CProxySocket reaches a host through a SOCKS4, SOCKS4A, SOCKS5 or HTTP/1.1
// CONNECT proxy, negotiating in its socket notifications on the creating
// thread. CBlockingProxySocket waits for the tunnel while pumping messages.
// Once the tunnel stands, the owner takes the handle with Detach(), so that
// only the new owner closes it.
#pragma once

#include "AsyncSocket.h"
#include "ProxyHandshake.h"

#include <string>

class CProxySocket : public CAsyncSocket {
public:
    CProxySocket();
    ~CProxySocket() override;

    // --- CAsyncSocket ---
    // While a negotiation is under way Send and Receive answer SOCKET_ERROR
    // with WSAEWOULDBLOCK.
    void Close() override;
    int Receive(void* lpBuf, int nBufLen, int nFlags = 0) override;
    int Send(const void* lpBuf, int nBufLen, int nFlags = 0) override;
    void OnReceive(int nErrorCode) override;
    void OnConnect(int nErrorCode) override;
    void OnClose(int nErrorCode) override;

    // --- Proxy ---
    // Start the connection: TRUE, or FALSE with WSAEWOULDBLOCK while it is
    // under way; success ends in OnSend(0), failure in OnProxyOperationFailed.
    virtual BOOL ProxyConnectAddress(const SOCKADDR* lpSockAddr, int nSockAddrLen);
    virtual BOOL ProxyConnect(LPCTSTR lpszHost, UINT nPort);

    void SetProxyNone(int nProxyType = PROXYTYPE_NOPROXY);
    void SetProxy(int nProxyType, LPCTSTR lpszProxyHost, UINT nProxyPort);
    void SetProxyAuth(int nProxyType, LPCTSTR lpszProxyHost, UINT nProxyPort, LPCTSTR lpszUser,
                      LPCTSTR lpszPassword);

    int GetProxyError() const { return m_nProxyError; }
    // The tunnel stands (or, without a proxy, the connection is made).
    BOOL IsProxyConnected() const { return m_bConnected; }

protected:
    enum { opNone = 0, opConnect = 1 };
    virtual void OnProxyOperationFailed(int nOperation) = 0;

private:
    BOOL StartNegotiation(const std::string& strHost, DWORD dwAddress, UINT nPort);
    void ReadReply();
    BOOL SendPending();
    void Fail(int nError);
    void ResetState();

    int m_nProxyType;
    std::string m_strProxyHost;
    UINT m_nProxyPort;
    BOOL m_bUseAuth;
    std::string m_strUser;
    std::string m_strPassword;

    int m_nOperation;
    BOOL m_bRequestSent;
    BOOL m_bConnected;
    int m_nProxyError;
    CProxyHandshake m_handshake;
};

class CBlockingProxySocket : public CProxySocket {
public:
    CBlockingProxySocket();
    ~CBlockingProxySocket() override;

    // Connects through the given proxy (type 0: directly) and waits, pumping
    // this thread's messages, until the tunnel stands (true), the
    // negotiation fails or the time-out passes (false, socket closed). A
    // WM_QUIT met while waiting is posted again and answers false. An empty
    // user means no credentials.
    bool ProxyConnectAndWait(LPCTSTR lpszHost, UINT nPort, int nProxyType, LPCTSTR lpszProxyHost,
                             UINT nProxyPort, LPCTSTR lpszUser, LPCTSTR lpszPassword,
                             int nTimeoutSeconds);

    void OnSend(int nErrorCode) override;
    void OnConnect(int nErrorCode) override;

protected:
    void OnProxyOperationFailed(int nOperation) override;

private:
    HANDLE m_hConnected; // auto-reset
    bool m_bFailed;
};
