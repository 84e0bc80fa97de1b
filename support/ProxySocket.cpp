// Proxy negotiation driven by socket notifications, and the blocking wait.
#include "ProxySocket.h"

#include <algorithm>
#include <cstring>
#include <vector>

CProxySocket::CProxySocket()
    : m_nProxyType(PROXYTYPE_NOPROXY), m_nProxyPort(0), m_bUseAuth(FALSE), m_nOperation(opNone),
      m_bRequestSent(FALSE), m_bConnected(FALSE), m_nProxyError(PROXYERROR_NOERROR)
{
}

CProxySocket::~CProxySocket()
{
    CProxySocket::Close();
}

// Keeps the given type and clears the rest. SetProxy and SetProxyAuth both start from here, so
// credentials of an earlier proxy do not reach the next one.
void CProxySocket::SetProxyNone(int nProxyType)
{
    m_nProxyType = nProxyType;
    m_strProxyHost.clear();
    m_nProxyPort = 0;
    m_bUseAuth = FALSE;
    m_strUser.clear();
    m_strPassword.clear();
}

void CProxySocket::SetProxy(int nProxyType, LPCTSTR lpszProxyHost, UINT nProxyPort)
{
    SetProxyNone(nProxyType);
    m_strProxyHost = lpszProxyHost ? lpszProxyHost : "";
    m_nProxyPort = nProxyPort;
}

void CProxySocket::SetProxyAuth(int nProxyType, LPCTSTR lpszProxyHost, UINT nProxyPort,
                                LPCTSTR lpszUser, LPCTSTR lpszPassword)
{
    SetProxy(nProxyType, lpszProxyHost, nProxyPort);
    m_bUseAuth = TRUE;
    m_strUser = lpszUser ? lpszUser : "";
    m_strPassword = lpszPassword ? lpszPassword : "";
}

// Leaves the proxy settings and m_nProxyError alone: the settings serve the next connect, and the
// error must still be readable after Fail has closed the socket.
void CProxySocket::ResetState()
{
    m_nOperation = opNone;
    m_bRequestSent = FALSE;
    m_bConnected = FALSE;
    m_handshake = CProxyHandshake();
}

void CProxySocket::Close()
{
    ResetState();
    CAsyncSocket::Close();
}

int CProxySocket::Receive(void* lpBuf, int nBufLen, int nFlags)
{
    // During negotiation the incoming bytes belong to the handshake, and a read by the owner would
    // tear a hole in the reply. The class itself reads through CAsyncSocket::Receive, past this
    // guard.
    if (m_nOperation != opNone) {
        WSASetLastError(WSAEWOULDBLOCK);
        return SOCKET_ERROR;
    }
    return CAsyncSocket::Receive(lpBuf, nBufLen, nFlags);
}

int CProxySocket::Send(const void* lpBuf, int nBufLen, int nFlags)
{
    // Payload sent now would land among the handshake requests, so the owner is told to try later;
    // OnSend(0) tells when it may.
    if (m_nOperation != opNone) {
        WSASetLastError(WSAEWOULDBLOCK);
        return SOCKET_ERROR;
    }
    return CAsyncSocket::Send(lpBuf, nBufLen, nFlags);
}

// With a proxy the answer is FALSE throughout: WSAEWOULDBLOCK as last error means the negotiation
// is under way or already settled, another error that it did not start. Without a proxy, Connect's
// own answer is passed on.
BOOL CProxySocket::ProxyConnect(LPCTSTR lpszHost, UINT nPort)
{
    m_nProxyError = PROXYERROR_NOERROR;
    ResetState();
    if (m_nProxyType == PROXYTYPE_NOPROXY)
        return Connect(lpszHost, nPort);
    if (lpszHost == NULL) {
        WSASetLastError(WSAEINVAL);
        return FALSE;
    }
    // Dotted address first, then the resolver; SOCKS4A, SOCKS5 and HTTP pass
    // a name that does not resolve here on to the proxy.
    DWORD dwAddress = inet_addr(lpszHost);
    std::string strName;
    if (dwAddress == INADDR_NONE) {
        dwAddress = 0;
        strName = lpszHost;
        // This lookup blocks the calling thread. If it fails the address stays 0, which the
        // handshake refuses for SOCKS4. If it succeeds, name and address are both handed on and
        // the proxy type decides which is used.
        const hostent* pHost = gethostbyname(lpszHost);
        if (pHost != NULL && pHost->h_addrtype == AF_INET && pHost->h_addr_list[0] != NULL)
            memcpy(&dwAddress, pHost->h_addr_list[0], 4);
    }
    return StartNegotiation(strName, dwAddress, nPort);
}

BOOL CProxySocket::ProxyConnectAddress(const SOCKADDR* lpSockAddr, int nSockAddrLen)
{
    m_nProxyError = PROXYERROR_NOERROR;
    ResetState();
    if (m_nProxyType == PROXYTYPE_NOPROXY)
        return Connect(lpSockAddr, nSockAddrLen);
    if (lpSockAddr == NULL || nSockAddrLen < static_cast<int>(sizeof(SOCKADDR_IN))
        || lpSockAddr->sa_family != AF_INET) {
        WSASetLastError(WSAEINVAL);
        return FALSE;
    }
    const SOCKADDR_IN* pAddr = reinterpret_cast<const SOCKADDR_IN*>(lpSockAddr);
    // Start takes the port in host order but the address in network order, so just the port is
    // converted. With no name, an HTTP request shows the address in dotted form.
    return StartNegotiation(std::string(), pAddr->sin_addr.s_addr, ntohs(pAddr->sin_port));
}

BOOL CProxySocket::StartNegotiation(const std::string& strHost, DWORD dwAddress, UINT nPort)
{
    // The request is built before connecting, so a target that cannot be expressed fails without
    // touching the network.
    if (!m_handshake.Start(m_nProxyType, strHost, dwAddress, nPort, m_bUseAuth, m_strUser,
                           m_strPassword)) {
        m_nProxyError = m_handshake.GetError();
        WSASetLastError(WSAEINVAL);
        return FALSE;
    }
    BOOL bConnected = Connect(m_strProxyHost.c_str(), m_nProxyPort);
    if (!bConnected) {
        // Saved at once and set again below, because the cleanup in between could change the last
        // error the caller will read.
        int nError = GetLastError();
        if (nError != WSAEWOULDBLOCK) {
            m_nProxyError = PROXYERROR_NOCONN;
            m_handshake = CProxyHandshake();
            WSASetLastError(nError);
            return FALSE;
        }
    }
    // Must precede OnConnect(0), which would otherwise take the link to the proxy for a finished
    // direct connection and pass it to the owner.
    m_nOperation = opConnect;
    if (bConnected)
        OnConnect(0); // no FD_CONNECT for a connection made at once
    WSASetLastError(WSAEWOULDBLOCK); // the result comes by notification
    return FALSE;
}

void CProxySocket::OnConnect(int nErrorCode)
{
    if (m_nOperation == opNone) {
        // Only a direct connection counts as connected here; through a proxy, ReadReply sets the
        // flag once the handshake has succeeded.
        if (m_nProxyType == PROXYTYPE_NOPROXY && nErrorCode == 0 && m_hSocket != INVALID_SOCKET)
            m_bConnected = TRUE;
        CAsyncSocket::OnConnect(nErrorCode);
        return;
    }
    if (m_bRequestSent)
        return;
    if (nErrorCode != 0) {
        Fail(PROXYERROR_NOCONN);
        return;
    }
    // On FALSE, Fail has already closed the socket and told the owner, so nothing may follow.
    if (!SendPending())
        return;
    m_bRequestSent = TRUE;
    // A reply already queued raised its FD_READ before the request went out.
    ReadReply();
}

void CProxySocket::OnReceive(int nErrorCode)
{
    if (m_nOperation == opNone) {
        CAsyncSocket::OnReceive(nErrorCode);
        return;
    }
    if (!m_bRequestSent)
        return; // read once the request is out
    if (nErrorCode != 0) {
        Fail(PROXYERROR_REQUESTFAILED);
        return;
    }
    ReadReply();
}

void CProxySocket::OnClose(int nErrorCode)
{
    if (m_nOperation == opNone) {
        CAsyncSocket::OnClose(nErrorCode);
        return;
    }
    // The proxy may have answered before it closed: read that first.
    if (m_bRequestSent && nErrorCode == 0)
        ReadReply();
    // ReadReply resets the operation when it settles the outcome, so a failure is not reported
    // twice. If it is still open, the proxy closed before completing its reply.
    if (m_nOperation != opNone)
        Fail(PROXYERROR_REQUESTFAILED);
}

BOOL CProxySocket::SendPending()
{
    std::vector<BYTE> out = m_handshake.TakeOutput();
    // The usual case between the parts of a reply: Consume queued nothing, which is no error.
    if (out.empty())
        return TRUE;
    // A request is small and the connection fresh: a short send is an error.
    int nSent = CAsyncSocket::Send(out.data(), static_cast<int>(out.size()));
    if (nSent != static_cast<int>(out.size())) {
        Fail(PROXYERROR_REQUESTFAILED);
        return FALSE;
    }
    return TRUE;
}

// Reads until the handshake is settled or the socket has no more data for now. SOCKS5 without
// login and with an IPv4 bound address takes 2, then 5, then 5 bytes, the connect request going
// out after the first 2.
void CProxySocket::ReadReply()
{
    BYTE buffer[512];
    while (m_nOperation != opNone) {
        // Never more than the reply still lacks: the rest is the tunnel's.
        size_t nWanted = std::min(m_handshake.BytesWanted(), sizeof buffer);
        // A read of zero bytes would look like a closed connection, so a handshake that wants
        // nothing while the operation is open is ended here.
        if (nWanted == 0) {
            Fail(PROXYERROR_REQUESTFAILED);
            return;
        }
        int n = CAsyncSocket::Receive(buffer, static_cast<int>(nWanted));
        if (n == SOCKET_ERROR) {
            // Running dry is normal: the part already read stays in the handshake, and the next
            // OnReceive carries on from there.
            if (GetLastError() != WSAEWOULDBLOCK)
                Fail(PROXYERROR_REQUESTFAILED);
            return;
        }
        if (n == 0) {
            Fail(PROXYERROR_REQUESTFAILED); // closed in the middle of a reply
            return;
        }
        CProxyHandshake::Result result = m_handshake.Consume(buffer, static_cast<size_t>(n));
        if (result == CProxyHandshake::failed) {
            Fail(m_handshake.GetError());
            return;
        }
        // SOCKS5 queues its login or connect request while consuming a reply; it has to go out
        // before the loop waits for the answer.
        if (!SendPending())
            return;
        if (result == CProxyHandshake::succeeded) {
            // The order matters: ResetState clears m_bConnected, so the flag is set after it, and
            // the operation must be over before OnSend, or a Send made there would be refused.
            ResetState();
            m_bConnected = TRUE;
            OnSend(0);
            return;
        }
    }
}

// Closes first, so that the handler finds the socket idle and the reason still in m_nProxyError.
void CProxySocket::Fail(int nError)
{
    m_nProxyError = nError;
    Close();
    OnProxyOperationFailed(opConnect);
}

// The event resets itself: one successful wait uses up the signal. Its creation may fail, which
// ProxyConnectAndWait checks before waiting.
CBlockingProxySocket::CBlockingProxySocket()
    : m_hConnected(CreateEventA(NULL, FALSE, FALSE, NULL)), m_bFailed(false)
{
}

CBlockingProxySocket::~CBlockingProxySocket()
{
    // The socket goes before the event, so that no handler can signal a handle already closed.
    CProxySocket::Close();
    if (m_hConnected != NULL)
        CloseHandle(m_hConnected);
}

void CBlockingProxySocket::OnSend(int nErrorCode)
{
    // After a negotiation this is the call from ReadReply that reports success. Later write
    // notifications signal again, which is why each new attempt resets the event.
    if (IsProxyConnected())
        SetEvent(m_hConnected);
    CProxySocket::OnSend(nErrorCode);
}

void CBlockingProxySocket::OnConnect(int nErrorCode)
{
    CProxySocket::OnConnect(nErrorCode);
    if (IsProxyConnected())
        SetEvent(m_hConnected);
    else if (nErrorCode != 0)
        m_bFailed = true;
}

void CBlockingProxySocket::OnProxyOperationFailed(int)
{
    m_bFailed = true;
}

// Waits in the calling thread while dispatching its messages, since the socket's notifications
// arrive through them. Success comes by the event, failure by m_bFailed. Every failure after
// Create closes the socket; success leaves it open for use.
bool CBlockingProxySocket::ProxyConnectAndWait(LPCTSTR lpszHost, UINT nPort, int nProxyType,
                                               LPCTSTR lpszProxyHost, UINT nProxyPort,
                                               LPCTSTR lpszUser, LPCTSTR lpszPassword,
                                               int nTimeoutSeconds)
{
    switch (nProxyType) {
    case PROXYTYPE_NOPROXY:
        SetProxyNone(PROXYTYPE_NOPROXY);
        break;
    case PROXYTYPE_SOCKS4:
    case PROXYTYPE_SOCKS4A:
        SetProxy(nProxyType, lpszProxyHost, nProxyPort);
        break;
    case PROXYTYPE_SOCKS5:
    case PROXYTYPE_HTTP11:
        // The settings always give user and password texts, empty when unset.
        if (lpszUser != NULL && lpszUser[0] != '\0')
            SetProxyAuth(nProxyType, lpszProxyHost, nProxyPort, lpszUser, lpszPassword);
        else
            SetProxy(nProxyType, lpszProxyHost, nProxyPort);
        break;
    default:
        return false;
    }
    if (m_hConnected == NULL)
        return false;

    Close();
    if (!Create())
        return false;
    // Reset after the old connection is closed, so that a signal left from it cannot pass for the
    // new one.
    ResetEvent(m_hConnected);
    m_bFailed = false;
    // TRUE can come only from a direct connection, as a negotiation reports FALSE even when it
    // finishes at once.
    if (ProxyConnect(lpszHost, nPort)) {
        OnConnect(0); // connected at once: no FD_CONNECT to wait for
    } else if (GetLastError() != WSAEWOULDBLOCK) {
        Close();
        return false;
    }

    // A timeout of zero or less becomes 0: pending messages are handled once, the event is tested
    // once, and the wait ends.
    const DWORD dwTimeout = nTimeoutSeconds > 0 ? static_cast<DWORD>(nTimeoutSeconds) * 1000 : 0;
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 is
    // 512 ms.
    const DWORD dwStart = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                Close();
                // Taking WM_QUIT off the queue would hide it from the program's main loop, so it
                // is posted again with its exit code.
                PostQuitMessage(static_cast<int>(msg.wParam));
                return false;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // Tested right after dispatching, because the handlers that set the flag run inside
        // DispatchMessageA.
        if (m_bFailed) {
            Close();
            return false;
        }
        // One deadline for the whole wait: steady input does not stretch it.
        DWORD dwElapsed = GetTickCount() - dwStart;
        if (dwElapsed >= dwTimeout) {
            // A connection completed by the messages just handled still counts, even with the time
            // used up.
            if (WaitForSingleObject(m_hConnected, 0) == WAIT_OBJECT_0)
                return true;
            Close();
            return false;
        }
        DWORD r = MsgWaitForMultipleObjects(1, &m_hConnected, FALSE, dwTimeout - dwElapsed,
                                            QS_ALLINPUT);
        if (r == WAIT_OBJECT_0)
            return true;
        // WAIT_OBJECT_0 + 1 means new input, so the loop goes round to dispatch it; a timeout or a
        // failed wait ends the attempt.
        if (r != WAIT_OBJECT_0 + 1) {
            Close();
            return false;
        }
    }
}
