// CAsyncSocket over WSAAsyncSelect and a per-thread message-only window.
#include "AsyncSocket.h"

#include <cstring>
#include <map>

namespace {

// Each registration gets its own message number from this range, so an
// event still queued for a closed socket never reaches a later socket that
// Winsock gave the same handle value.
const UINT kFirstSocketMessage = WM_USER + 0x100;
// With WM_USER at 0x400 the range runs from 0x500 up to and including 0x44FF, below WM_APP.
const UINT kSocketMessageCount = 0x4000;

// Borrows the socket object; nMessage tells this registration from an earlier one on the same
// handle value.
struct SocketEntry {
    CAsyncSocket* pSocket;
    UINT nMessage;
};

// One window serves all sockets registered on the thread. nNextMessage is an offset from
// kFirstSocketMessage, not a message number.
struct SocketThreadState {
    HWND hWnd;
    std::map<SOCKET, SocketEntry> sockets;
    UINT nNextMessage;
};

// Created with the thread's first socket, freed with its last.
thread_local SocketThreadState* t_pState = nullptr;

const char kWindowClass[] = "TeskSocketWindow";

// Winsock posts events to this window, so handlers run on the thread that registered the socket,
// and only while that thread dispatches messages.
LRESULT CALLBACK SocketWindowProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Creation and destruction messages also arrive here and need the default handling; returning
    // 0 for WM_NCCREATE would make CreateWindowEx fail.
    if (nMsg < kFirstSocketMessage || nMsg >= kFirstSocketMessage + kSocketMessageCount)
        return DefWindowProcA(hWnd, nMsg, wParam, lParam);
    SocketThreadState* pState = t_pState;
    if (pState == nullptr)
        return 0;
    auto it = pState->sockets.find(static_cast<SOCKET>(wParam));
    if (it == pState->sockets.end() || it->second.nMessage != nMsg)
        return 0; // closed, detached or re-registered since the event was posted
    CAsyncSocket* pSocket = it->second.pSocket;
    // lParam carries the error in its high word and the event in its low word.
    const int nError = WSAGETSELECTERROR(lParam);
    // A handler may close or delete its socket: nothing here touches it after.
    try {
        switch (WSAGETSELECTEVENT(lParam)) {
        case FD_READ:
            pSocket->OnReceive(nError);
            break;
        case FD_WRITE:
            pSocket->OnSend(nError);
            break;
        case FD_CONNECT:
            pSocket->OnConnect(nError);
            break;
        case FD_CLOSE:
            pSocket->OnClose(nError);
            break;
        }
    } catch (...) {
        // Exceptions cannot unwind through user32's frames.
    }
    return 0;
}

// Returns null if the window class or the window cannot be made; the caller then reports the
// error.
SocketThreadState* AcquireState()
{
    if (t_pState != nullptr)
        return t_pState;
    // The class belongs to the process while the state is per thread, so a static initializer
    // registers it once, even if several threads get here together. A failure is remembered too.
    static const ATOM s_atom = [] {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = SocketWindowProc;
        wc.hInstance = GetModuleHandleA(NULL);
        wc.lpszClassName = kWindowClass;
        return RegisterClassA(&wc);
    }();
    if (s_atom == 0)
        return nullptr;
    // A message-only window is invisible and gets no broadcasts. It belongs to the calling thread,
    // whose queue therefore receives the events.
    HWND hWnd = CreateWindowExA(0, kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL,
                                GetModuleHandleA(NULL), NULL);
    if (hWnd == NULL)
        return nullptr;
    t_pState = new SocketThreadState{hWnd, {}, 0};
    return t_pState;
}

void ReleaseStateIfIdle()
{
    SocketThreadState* pState = t_pState;
    if (pState == nullptr || !pState->sockets.empty())
        return;
    // Cleared before the window is destroyed, so code that runs during DestroyWindow finds no
    // state instead of one about to be deleted.
    t_pState = nullptr;
    DestroyWindow(pState->hWnd);
    delete pState;
}

} // namespace

CAsyncSocket::CAsyncSocket() : m_hSocket(INVALID_SOCKET) {}

CAsyncSocket::~CAsyncSocket()
{
    CAsyncSocket::Close();
}

// A derived handler has to call Receive: Winsock posts no further FD_READ until the socket has
// been read.
void CAsyncSocket::OnReceive(int) {}
void CAsyncSocket::OnSend(int) {}
void CAsyncSocket::OnConnect(int) {}
void CAsyncSocket::OnClose(int) {}

// Opens the socket, binds it if asked to, then registers for events. Any failure leaves the object
// without a socket and the cause in GetLastError.
BOOL CAsyncSocket::Create(UINT nSocketPort, int nSocketType, long lEvent, LPCTSTR lpszSocketAddress)
{
    if (m_hSocket != INVALID_SOCKET) {
        WSASetLastError(WSAEISCONN);
        return FALSE;
    }
    SOCKET s = socket(AF_INET, nSocketType, 0);
    if (s == INVALID_SOCKET)
        return FALSE;
    // With neither port nor address, binding is left to connect, which picks both. An address with
    // port 0 lets the system choose the port.
    if (nSocketPort != 0 || lpszSocketAddress != NULL) {
        SOCKADDR_IN local = {};
        local.sin_family = AF_INET;
        local.sin_port = htons(static_cast<u_short>(nSocketPort));
        local.sin_addr.s_addr = lpszSocketAddress ? inet_addr(lpszSocketAddress) : INADDR_ANY;
        if (bind(s, reinterpret_cast<SOCKADDR*>(&local), sizeof local) == SOCKET_ERROR) {
            // Saved because closesocket may overwrite the thread's last error.
            int nError = WSAGetLastError();
            closesocket(s);
            WSASetLastError(nError);
            return FALSE;
        }
    }
    // Must be set before AsyncSelect, which registers m_hSocket; on failure Close resets it.
    m_hSocket = s;
    if (!AsyncSelect(lEvent)) {
        int nError = WSAGetLastError();
        Close();
        WSASetLastError(nError);
        return FALSE;
    }
    return TRUE;
}

// lEvent replaces the earlier event mask rather than adding to it. WSAAsyncSelect also makes the
// socket nonblocking.
BOOL CAsyncSocket::AsyncSelect(long lEvent)
{
    if (m_hSocket == INVALID_SOCKET) {
        WSASetLastError(WSAENOTSOCK);
        return FALSE;
    }
    SocketThreadState* pState = AcquireState();
    if (pState == nullptr) {
        WSASetLastError(WSAENOBUFS);
        return FALSE;
    }
    auto it = pState->sockets.find(m_hSocket);
    // A repeated call keeps its entry and message number, so events already queued are still
    // delivered.
    if (it == pState->sockets.end()) {
        UINT nMessage = kFirstSocketMessage + pState->nNextMessage;
        // Wraps from 0x3FFF to 0, so a number comes back only after 16384 registrations in the
        // same state.
        pState->nNextMessage = (pState->nNextMessage + 1) % kSocketMessageCount;
        it = pState->sockets.emplace(m_hSocket, SocketEntry{this, nMessage}).first;
    }
    if (WSAAsyncSelect(m_hSocket, pState->hWnd, it->second.nMessage, lEvent) == SOCKET_ERROR) {
        int nError = WSAGetLastError();
        // The entry goes even if an earlier call made it. ReleaseStateIfIdle may then free pState,
        // so neither it nor the iterator is used afterwards.
        pState->sockets.erase(it);
        ReleaseStateIfIdle();
        WSASetLastError(nError);
        return FALSE;
    }
    return TRUE;
}

BOOL CAsyncSocket::Connect(LPCTSTR lpszHostAddress, UINT nHostPort)
{
    if (lpszHostAddress == NULL || nHostPort > 0xFFFF) {
        WSASetLastError(WSAEINVAL);
        return FALSE;
    }
    SOCKADDR_IN addr = {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<u_short>(nHostPort));
    addr.sin_addr.s_addr = inet_addr(lpszHostAddress);
    // Not a dotted address, so it is looked up as a host name; this blocks the calling thread
    // until the lookup ends.
    if (addr.sin_addr.s_addr == INADDR_NONE) {
        const hostent* pHost = gethostbyname(lpszHostAddress);
        if (pHost == NULL || pHost->h_addrtype != AF_INET || pHost->h_addr_list[0] == NULL) {
            WSASetLastError(WSAEINVAL);
            return FALSE;
        }
        // Takes the first address. It is copied because the hostent belongs to Winsock and the
        // thread's next lookup may overwrite it.
        memcpy(&addr.sin_addr, pHost->h_addr_list[0], sizeof addr.sin_addr);
    }
    return Connect(reinterpret_cast<const SOCKADDR*>(&addr), sizeof addr);
}

BOOL CAsyncSocket::Connect(const SOCKADDR* lpSockAddr, int nSockAddrLen)
{
    // On a nonblocking socket this normally returns FALSE with WSAEWOULDBLOCK, meaning the attempt
    // is under way; OnConnect brings the outcome.
    return connect(m_hSocket, lpSockAddr, nSockAddrLen) != SOCKET_ERROR;
}

int CAsyncSocket::Receive(void* lpBuf, int nBufLen, int nFlags)
{
    // Gives the byte count, 0 once the peer has closed its side, or SOCKET_ERROR, which with
    // WSAEWOULDBLOCK means no data yet.
    return recv(m_hSocket, static_cast<char*>(lpBuf), nBufLen, nFlags);
}

int CAsyncSocket::Send(const void* lpBuf, int nBufLen, int nFlags)
{
    // May accept fewer than nBufLen bytes; the caller keeps the rest. After WSAEWOULDBLOCK, OnSend
    // tells when to go on.
    return send(m_hSocket, static_cast<const char*>(lpBuf), nBufLen, nFlags);
}

void CAsyncSocket::Close()
{
    // The registration goes before the handle is closed, because Winsock may reuse the value at
    // once. A second Close does nothing.
    SOCKET s = Detach();
    if (s != INVALID_SOCKET)
        closesocket(s);
}

SOCKET CAsyncSocket::Detach()
{
    SOCKET s = m_hSocket;
    if (s == INVALID_SOCKET)
        return s;
    m_hSocket = INVALID_SOCKET;
    if (SocketThreadState* pState = t_pState) {
        auto it = pState->sockets.find(s);
        // The map is the calling thread's, so the entry is removed only if it is there and belongs
        // to this object.
        if (it != pState->sockets.end() && it->second.pSocket == this) {
            // Stops new notifications; events already queued are dropped by the lookup in
            // SocketWindowProc. The socket stays nonblocking.
            WSAAsyncSelect(s, pState->hWnd, 0, 0);
            pState->sockets.erase(it);
            ReleaseStateIfIdle();
        }
    }
    return s;
}

BOOL CAsyncSocket::Attach(SOCKET hSocket, long lEvent)
{
    if (m_hSocket != INVALID_SOCKET || hSocket == INVALID_SOCKET) {
        WSASetLastError(m_hSocket != INVALID_SOCKET ? WSAEISCONN : WSAENOTSOCK);
        return FALSE;
    }
    m_hSocket = hSocket;
    if (!AsyncSelect(lEvent)) {
        // The handle is given up but not closed: after a failed Attach it still belongs to the
        // caller.
        m_hSocket = INVALID_SOCKET;
        return FALSE;
    }
    return TRUE;
}

int CAsyncSocket::GetLastError()
{
    // The value is per thread and later Winsock calls may change it, so read it right after the
    // failure.
    return WSAGetLastError();
}

BOOL AfxSocketInit(WSADATA* lpwsaData)
{
    static WSADATA s_data;
    // WSAStartup runs once, on the first call; later calls return the same result and data. It has
    // to succeed before a socket can be created.
    static const bool s_bStarted = WSAStartup(MAKEWORD(2, 2), &s_data) == 0;
    if (lpwsaData != NULL)
        *lpwsaData = s_data;
    return s_bStarted ? TRUE : FALSE;
}
