// CAsyncSocket: a Winsock handle whose network events arrive as calls to
// OnConnect/OnReceive/OnSend/OnClose on the thread that created it. Each
// thread with sockets has one hidden notification window and a map from
// SOCKET to object; WSAAsyncSelect posts the events to that window, so they
// are dispatched by the thread's message loop (or any loop that pumps it).
// An object is used only on the thread that created it.
#pragma once

#include "AfxTypes.h"

class CAsyncSocket {
public:
    CAsyncSocket();
    virtual ~CAsyncSocket(); // closes a handle it still owns
    CAsyncSocket(const CAsyncSocket&) = delete;
    CAsyncSocket& operator=(const CAsyncSocket&) = delete;

    enum { allEvents = FD_READ | FD_WRITE | FD_CONNECT | FD_CLOSE };

    // --- Overridable notifications (nErrorCode is the event's Winsock error) ---
    virtual void OnReceive(int nErrorCode);
    virtual void OnSend(int nErrorCode);
    virtual void OnConnect(int nErrorCode);
    virtual void OnClose(int nErrorCode);

    // --- Operations ---
    // A non-blocking socket registered for lEvent; bound first when a port
    // or a dotted local address is given.
    BOOL Create(UINT nSocketPort = 0, int nSocketType = SOCK_STREAM, long lEvent = allEvents,
                LPCTSTR lpszSocketAddress = NULL);
    // Host as a dotted address or a name to resolve; FALSE with
    // WSAEWOULDBLOCK while the connection is under way (OnConnect follows).
    BOOL Connect(LPCTSTR lpszHostAddress, UINT nHostPort);
    BOOL Connect(const SOCKADDR* lpSockAddr, int nSockAddrLen);
    virtual int Receive(void* lpBuf, int nBufLen, int nFlags = 0);
    virtual int Send(const void* lpBuf, int nBufLen, int nFlags = 0);
    virtual void Close();
    BOOL AsyncSelect(long lEvent = allEvents);
    static int GetLastError();

    // Hands the handle over: the object forgets it and gets no more events;
    // the new owner selects its own events and closes it. The handle stays
    // non-blocking.
    SOCKET Detach();
    // Takes over a handle (an accepted or detached one) and selects lEvent.
    BOOL Attach(SOCKET hSocket, long lEvent = allEvents);

    operator SOCKET() const { return m_hSocket; }

    SOCKET m_hSocket;
};

// Winsock 2.2, once per process; later calls only answer TRUE.
BOOL AfxSocketInit(WSADATA* lpwsaData = NULL);
