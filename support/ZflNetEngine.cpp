#include "ZflNetEngine.h"

#include "ZflCodec.h"
#include "ZflLog.h"

#include <process.h>

#include <cstdarg>
#include <cstdio>

const char ZFL_SOCKET_WINDOW_CLASS[] = "Zfl Socket Window";

namespace {

std::atomic<LONG> g_connectionCounter{0};
const int kSoConnectTime = 0x700C; // SO_CONNECT_TIME of mswsock.h

} // namespace

LONG GetNextConnectionNumber()
{
    return ++g_connectionCounter;
}

std::string FormatPeerKey(LPCSTR lpHost, int nPort)
{
    char key[160];
    std::snprintf(key, sizeof(key), "%s:%d", lpHost ? lpHost : "", nPort);
    return key;
}

BOOL ResolveSockAddr(LPCSTR lpHost, int nPort, sockaddr_in* pAddr)
{
    ZeroMemory(pAddr, sizeof(*pAddr));
    pAddr->sin_family = AF_INET;
    pAddr->sin_port = htons(static_cast<u_short>(nPort));
    if (lpHost == nullptr || lpHost[0] == '\0') {
        pAddr->sin_addr.s_addr = htonl(INADDR_ANY);
        return TRUE;
    }
    if (strlen(lpHost) > 127) {
        WSASetLastError(WSAEINVAL);
        return FALSE;
    }
    unsigned long addr = inet_addr(lpHost);
    if (addr != INADDR_NONE) {
        pAddr->sin_addr.s_addr = addr;
        return TRUE;
    }
    hostent* h = gethostbyname(lpHost);
    if (h == nullptr || h->h_addrtype != AF_INET || h->h_addr_list[0] == nullptr) {
        WSASetLastError(WSAEINVAL);
        return FALSE;
    }
    memcpy(&pAddr->sin_addr, h->h_addr_list[0], sizeof(pAddr->sin_addr));
    return TRUE;
}

LONG GetSocketConnectTime(SOCKET s)
{
    if (s == INVALID_SOCKET || s == 0)
        return -1;
    DWORD dwSeconds = 0;
    int nLen = sizeof(dwSeconds);
    if (getsockopt(s, SOL_SOCKET, kSoConnectTime, reinterpret_cast<char*>(&dwSeconds), &nLen) != 0)
        return -1;
    return static_cast<LONG>(dwSeconds);
}

BOOL IsSocketConnected(SOCKET s)
{
    return GetSocketConnectTime(s) != -1;
}

LRESULT CALLBACK ZflSocketWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

BOOL RegisterZflWindowClass()
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = ZflSocketWndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = ZFL_SOCKET_WINDOW_CLASS;
    return RegisterClassA(&wc) != 0;
}

void UnregisterZflWindowClass()
{
    UnregisterClassA(ZFL_SOCKET_WINDOW_CLASS, GetModuleHandleA(nullptr));
}

ZflPeer::ZflPeer() : hReplyEvent(CreateEventA(nullptr, FALSE, FALSE, nullptr)) {}

ZflPeer::~ZflPeer()
{
    FreeZflMessageBody(&reply);
}

class CZflNetEngine::CSink : public IZflFrameSink {
public:
    CSink(CZflNetEngine* pEngine, ZflPeer* pPeer) : m_pEngine(pEngine), m_pPeer(pPeer) {}
    void PostZflMessage(const BYTE* pData, UINT nLength) override { m_pEngine->PostZflMessage(pData, nLength, m_pPeer); }
    void StoreZflReply(const BYTE* pData, UINT nLength, LONG nMessageId) override
    {
        m_pEngine->StoreZflReply(pData, nLength, nMessageId, m_pPeer);
    }

private:
    CZflNetEngine* m_pEngine;
    ZflPeer* m_pPeer;
};

CZflNetEngine::CZflNetEngine(const BYTE* pKey, int nKeyBits, DWORD dwCipherFlags, DWORD dwCompressFlags,
                             BOOL bCrcEveryFrame, UINT nMaxPiece)
    : m_pKey(pKey), m_nKeyBits(nKeyBits), m_dwCipherFlags(dwCipherFlags), m_dwCompressFlags(dwCompressFlags),
      m_bCrcEveryFrame(bCrcEveryFrame),
      m_nMaxPiece(nMaxPiece == 0 || nMaxPiece > ZFL_MAX_PIECE_SIZE ? ZFL_MAX_PIECE_SIZE : nMaxPiece),
      m_hIdleEvent(CreateEventA(nullptr, TRUE, TRUE, nullptr)), m_undecodable("messages that do not decode: dropped")
{
}

CZflNetEngine::~CZflNetEngine()
{
    CloseZfl();
}

void CZflNetEngine::SetEngineCodec(const BYTE* pKey, int nKeyBits, DWORD dwCipherFlags, DWORD dwCompressFlags)
{
    m_pKey = pKey;
    m_nKeyBits = nKeyBits;
    m_dwCipherFlags = dwCipherFlags;
    m_dwCompressFlags = dwCompressFlags;
}

void CZflNetEngine::SetConnectionNumber(LONG n)
{
    m_nConnection = n;
    std::lock_guard<std::mutex> lock(m_engineLock);
    for (auto& entry : m_peers)
        entry.second->reader.SetOrigin(static_cast<DWORD>(m_socket.Get()), n);
}

BOOL CZflNetEngine::IsConnected() const
{
    return m_bConnected;
}

BOOL CZflNetEngine::CreateZflSocket()
{
    m_socket.Reset(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    return m_socket.IsSet();
}

// Non-blocking connect, so the time-out bounds it; Windows reports a failed
// connect in the except set.
BOOL CZflNetEngine::ConnectZflSocket(LPCSTR lpHost, int nPort, int nTimeoutSeconds)
{
    const SOCKET s = m_socket.Get();
    sockaddr_in addr;
    if (!ResolveSockAddr(lpHost, nPort, &addr))
        return FALSE;
    u_long nonBlocking = 1;
    if (ioctlsocket(s, FIONBIO, &nonBlocking) != 0)
        return FALSE;
    if (connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == SOCKET_ERROR) {
        if (WSAGetLastError() != WSAEWOULDBLOCK)
            return FALSE;
        fd_set writable, failed;
        FD_ZERO(&writable);
        FD_ZERO(&failed);
        FD_SET(s, &writable);
        FD_SET(s, &failed);
        timeval tv{nTimeoutSeconds > 0 ? nTimeoutSeconds : 0, 0};
        if (select(0, nullptr, &writable, &failed, &tv) <= 0 || FD_ISSET(s, &failed) || !FD_ISSET(s, &writable))
            return FALSE;
        int nError = 0;
        int nLen = sizeof(nError);
        if (getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&nError), &nLen) != 0 || nError)
            return FALSE;
    }
    // Blocking again for the first block; WSAAsyncSelect makes it
    // non-blocking for good.
    nonBlocking = 0;
    return ioctlsocket(s, FIONBIO, &nonBlocking) == 0;
}

BOOL CZflNetEngine::ConnectZfl(LPCSTR lpHost, int nPort, int nTimeoutSeconds, HWND hOwner, DWORD dwOwnerThread,
                               BOOL bWaitFirst, const void* pFirstBlock, UINT nBlockLength, DWORD dwWaitMs)
{
    CloseZfl();
    if (!CreateZflSocket())
        return FALSE;
    return OpenZfl(m_socket.Get(), hOwner, dwOwnerThread, bWaitFirst, pFirstBlock, nBlockLength, dwWaitMs, lpHost,
                   nPort, nTimeoutSeconds, FALSE);
}

BOOL CZflNetEngine::AttachZfl(SOCKET s, HWND hOwner, DWORD dwOwnerThread, BOOL bWaitFirst, const void* pFirstBlock,
                              UINT nBlockLength, DWORD dwWaitMs, LPCSTR lpHost, int nPort, int nTimeoutSeconds)
{
    CloseZfl();
    return OpenZfl(s, hOwner, dwOwnerThread, bWaitFirst, pFirstBlock, nBlockLength, dwWaitMs, lpHost, nPort,
                   nTimeoutSeconds, TRUE);
}

BOOL CZflNetEngine::OpenZfl(SOCKET s, HWND hOwner, DWORD dwOwnerThread, BOOL bWaitFirst, const void* pFirstBlock,
                            UINT nBlockLength, DWORD dwWaitMs, LPCSTR lpHost, int nPort, int nTimeoutSeconds,
                            BOOL bNoConnect)
{
    m_hOwner = hOwner;
    m_dwOwnerThread = dwOwnerThread;
    m_bFirstRead = bWaitFirst;
    m_hStopEvent.Reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    m_hWritableEvent.Reset(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    m_hReadyEvent.Reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (m_socket.Get() != s)
        m_socket.Reset(s); // attached: the engine closes it from now on
    m_nConnection = GetNextConnectionNumber();
    m_nEventPosted = 0;
    m_bLost = false;
    m_bClosing = false;
    m_bConnected = false;
    m_nBytesRead = 0;
    m_nReadEvents = 0;

    BOOL ok = m_hStopEvent.IsSet() && m_hWritableEvent.IsSet() && m_hReadyEvent.IsSet() && m_socket.IsSet();
    ok = ok && (bNoConnect || ConnectZflSocket(lpHost, nPort, nTimeoutSeconds));
    m_bConnected = ok != FALSE;
    ZflPeer* pPeer = ok ? AddPeer(lpHost, nPort) : nullptr;
    if (pPeer)
        pPeer->reader.SetOrigin(static_cast<DWORD>(m_socket.Get()), m_nConnection);
    ok = pPeer != nullptr;
    if (ok && !bWaitFirst && pFirstBlock && nBlockLength)
        ok = SendZflBlock(pFirstBlock, nBlockLength);
    if (ok) {
        unsigned id = 0;
        m_hThread.Reset(reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, ThreadProc, this, 0, &id)));
        m_dwThreadId = id;
        ok = m_hThread.IsSet() && WaitZflThreadReady(id);
    }
    if (ok && bWaitFirst)
        ok = WaitPeerEvent(pPeer, dwWaitMs);
    if (!ok)
        CloseZfl();
    return ok;
}

unsigned __stdcall CZflNetEngine::ThreadProc(void* pParam)
{
    return static_cast<CZflNetEngine*>(pParam)->ZflSocketThreadMain();
}

HWND CZflNetEngine::CreateZflSocketWindow()
{
    WNDCLASSA wc;
    if (!GetClassInfoA(GetModuleHandleA(nullptr), ZFL_SOCKET_WINDOW_CLASS, &wc))
        RegisterZflWindowClass();
    return CreateWindowExA(0, ZFL_SOCKET_WINDOW_CLASS, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

// Stricter than a bare probe: true only once the thread has answered.
BOOL CZflNetEngine::WaitZflThreadReady(DWORD dwThreadId)
{
    HANDLE handles[3] = {m_hStopEvent.Get(), m_hReadyEvent.Get(), m_hThread.Get()};
    for (int i = 0; i < 50; i++) {
        PostThreadMessageA(dwThreadId, WM_ZFL_THREAD_PROBE, 0, 0);
        DWORD r = WaitForMultipleObjects(3, handles, FALSE, 100);
        if (r == WAIT_OBJECT_0 + 1)
            return TRUE;
        if (r != WAIT_TIMEOUT)
            return FALSE; // stopped, or the thread ended
    }
    return FALSE;
}

DWORD CZflNetEngine::ZflSocketThreadMain()
{
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE); // the thread's queue
    HWND hWnd = CreateZflSocketWindow();
    if (hWnd == nullptr)
        return 1;
    m_hSocketWnd = hWnd;
    if (WSAAsyncSelect(m_socket.Get(), hWnd, WM_ZFL_SOCKET_EVENT, FD_READ | FD_WRITE | FD_CLOSE) != 0) {
        DestroyWindow(hWnd);
        return 1;
    }
    // One wait and one message per wake: with MWMO_INPUTAVAILABLE the wait
    // also returns for messages already seen, so the queue is never polled
    // until empty. The stop event ends the loop as surely as WM_QUIT does,
    // also when close comes before the first message.
    const HANDLE hStop = m_hStopEvent.Get();
    while (!m_bClosing) {
        DWORD r = MsgWaitForMultipleObjectsEx(1, &hStop, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (r != WAIT_OBJECT_0 + 1 || m_bClosing)
            break;
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            continue;
        if (msg.message == WM_QUIT)
            break;
        if (msg.message == WM_ZFL_THREAD_PROBE) {
            SetEvent(m_hReadyEvent.Get());
        } else if (msg.message == WM_ZFL_SOCKET_EVENT) {
            HandleSocketEvent(msg.lParam);
        } else {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    WSAAsyncSelect(m_socket.Get(), hWnd, 0, 0);
    m_hSocketWnd = nullptr;
    DestroyWindow(hWnd);
    return 0;
}

namespace {

const char* DescribeSocketError(int nError)
{
    return nError == WSAECONNRESET || nError == WSAECONNABORTED ? "reset" : "socket error";
}

} // namespace

void CZflNetEngine::HandleSocketEvent(LPARAM lParam)
{
    const WORD event = WSAGETSELECTEVENT(lParam);
    const WORD error = WSAGETSELECTERROR(lParam);
    if (event == FD_CLOSE) {
        // Data sent just before the close is read first.
        if (!SplitZflStream(TRUE))
            LoseConnection(ZFL_EVENT_ERROR, "%s", m_szReadFailure);
        else if (error)
            LoseConnection(ZFL_EVENT_ERROR, "%s by the server (error %u)", DescribeSocketError(error), error);
        else
            LoseConnection(ZFL_EVENT_CLOSED, "closed by the server");
    } else if (error) {
        LoseConnection(ZFL_EVENT_ERROR, "%s (error %u)", DescribeSocketError(error), error);
    } else if (event == FD_READ) {
        if (!SplitZflStream())
            LoseConnection(ZFL_EVENT_ERROR, "%s", m_szReadFailure);
    } else if (event == FD_WRITE) {
        OnZflWritable();
    }
}

void CZflNetEngine::OnZflWritable()
{
    SetEvent(m_hWritableEvent.Get());
}

int CZflNetEngine::ZflRecv(SOCKET s, BYTE* pBuffer, int nSize)
{
    return recv(s, reinterpret_cast<char*>(pBuffer), nSize, 0);
}

int CZflNetEngine::ZflSend(SOCKET s, const BYTE* pData, int nLength)
{
    return send(s, reinterpret_cast<const char*>(pData), nLength, 0);
}

BOOL CZflNetEngine::SplitZflStream(BOOL bDrain)
{
    m_szReadFailure[0] = '\0';
    ZflPeer* pPeer = FindPeer("", 0);
    if (pPeer == nullptr)
        pPeer = GetDefaultPeer();
    if (pPeer == nullptr) {
        std::snprintf(m_szReadFailure, sizeof(m_szReadFailure), "no peer to read for");
        return FALSE;
    }
    m_nReadEvents++;
    // Wait-first mode: all the server's first read only opens the way.
    const BOOL bDiscard = m_bFirstRead;
    CSink sink(this, pPeer);
    const int nChunk = static_cast<int>(GetRecvChunkSize());
    std::unique_ptr<BYTE[]> chunk(new BYTE[nChunk]);
    // A server that never stops sending must not keep a close waiting.
    while (!m_bClosing) {
        int n = ZflRecv(m_socket.Get(), chunk.get(), nChunk);
        if (n == 0)
            break;
        if (n < 0) {
            const int nError = WSAGetLastError();
            if (nError == WSAEWOULDBLOCK)
                break;
            std::snprintf(m_szReadFailure, sizeof(m_szReadFailure), "%s while reading (error %d)",
                          DescribeSocketError(nError), nError);
            return FALSE;
        }
        m_nBytesRead += n;
        if (bDiscard) {
            m_bFirstRead = FALSE;
            SetEvent(pPeer->hReplyEvent.Get());
        } else if (FilterReceived(pPeer, chunk.get(), static_cast<UINT>(n)) == 0 &&
                   !pPeer->reader.Feed(chunk.get(), static_cast<UINT>(n), sink)) {
            std::snprintf(m_szReadFailure, sizeof(m_szReadFailure), "bad frame (%s)",
                          pPeer->reader.GetBreakReason());
            return FALSE;
        }
        if (n < nChunk && !bDrain)
            break;
    }
    return TRUE;
}

void CZflNetEngine::PostZflMessage(const BYTE* pData, UINT nLength, ZflPeer* pPeer)
{
    ZflOrigin* pOrigin;
    ZflMessage* pMessage;
    if (!DecodeZflMessage(pData, nLength, &pOrigin, &pMessage, m_pKey, m_nKeyBits, m_dwCipherFlags,
                          m_dwCompressFlags, m_nMaxPiece)) {
        m_undecodable.Count();
        return;
    }
    PostPacket(pOrigin, pMessage);
}

void CZflNetEngine::PostPacket(ZflOrigin* pOrigin, ZflMessage* pMessage)
{
    ZflGivePacket(pOrigin, pMessage);
    BOOL bPosted = FALSE;
    if (m_hOwner)
        bPosted = PostMessageA(m_hOwner, WM_GAME_PACKET, reinterpret_cast<WPARAM>(pOrigin),
                               reinterpret_cast<LPARAM>(pMessage));
    else if (m_dwOwnerThread)
        bPosted = PostThreadMessageA(m_dwOwnerThread, WM_GAME_PACKET, reinterpret_cast<WPARAM>(pOrigin),
                                     reinterpret_cast<LPARAM>(pMessage));
    if (!bPosted && ZflTakePacket(pOrigin, pMessage))
        ZflDeletePacket(pOrigin, pMessage);
}

void CZflNetEngine::StoreZflReply(const BYTE* pData, UINT nLength, LONG nMessageId, ZflPeer* pPeer)
{
    ZflOrigin* pOrigin;
    ZflMessage* pMessage;
    if (!DecodeZflMessage(pData, nLength, &pOrigin, &pMessage, m_pKey, m_nKeyBits, m_dwCipherFlags,
                          m_dwCompressFlags, m_nMaxPiece)) {
        // The request ends by its time-out.
        ZflLogWrite("connection %ld: the reply to message %ld does not decode: dropped",
                    static_cast<long>(m_nConnection.load()), static_cast<long>(nMessageId));
        return;
    }
    delete pOrigin;
    {
        std::lock_guard<std::mutex> lock(pPeer->replyLock);
        FreeZflMessageBody(&pPeer->reply);
        pPeer->reply = *pMessage; // takes the body
        pPeer->nReplyId = nMessageId;
    }
    // Outside the lock: the woken request takes it at once.
    SetEvent(pPeer->hReplyEvent.Get());
    delete pMessage;
}

void CZflNetEngine::PostEvent(LONG nCode)
{
    if (m_nEventPosted.exchange(1) != 0)
        return;
    if (!m_hOwner && !m_dwOwnerThread)
        return;
    ZflOrigin* pOrigin = new ZflOrigin{static_cast<DWORD>(m_socket.Get()), 0, 0, m_nConnection.load(), {0, 0}};
    ZflMessage* pMessage = new ZflMessage{};
    pMessage->header.nCode = nCode;
    PostPacket(pOrigin, pMessage);
}

void CZflNetEngine::NotifyZflError()
{
    PostEvent(ZFL_EVENT_ERROR);
}

void CZflNetEngine::NotifyZflClosed()
{
    PostEvent(ZFL_EVENT_CLOSED);
}

void CZflNetEngine::LoseConnection(LONG nEvent, const char* pszFormat, ...)
{
    if (!m_bLost.exchange(true)) {
        char why[160];
        va_list args;
        va_start(args, pszFormat);
        std::vsnprintf(why, sizeof(why), pszFormat, args);
        va_end(args);
        ZflLogWrite("connection %ld: %s", static_cast<long>(m_nConnection.load()), why);
        m_undecodable.Flush();
    }
    m_bConnected = false;
    SetEvent(m_hStopEvent.Get());
    if (nEvent == ZFL_EVENT_CLOSED)
        NotifyZflClosed();
    else
        NotifyZflError();
}

// A stream that lost part of a frame cannot be resynchronised: end it.
void CZflNetEngine::BreakConnection()
{
    shutdown(m_socket.Get(), SD_BOTH);
    LoseConnection(ZFL_EVENT_ERROR, "a frame went out only in part");
}

UINT CZflNetEngine::SendAllZfl(const BYTE* pData, UINT nLength)
{
    UINT nDone = 0;
    while (nDone < nLength) {
        int n = ZflSend(m_socket.Get(), pData + nDone, static_cast<int>(nLength - nDone));
        if (n > 0) {
            nDone += static_cast<UINT>(n);
            continue;
        }
        if (n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) {
            HANDLE handles[2] = {m_hStopEvent.Get(), m_hWritableEvent.Get()};
            if (WaitForMultipleObjects(2, handles, FALSE, 1000) == WAIT_OBJECT_0 + 1)
                continue;
        }
        break;
    }
    return nDone;
}

BOOL CZflNetEngine::SendZflBlock(const void* pData, UINT nLength)
{
    CByteBuffer block;
    BuildZflBlock(pData, nLength, block);
    return SendAllZfl(block.GetDataAt(0), block.GetLength()) == block.GetLength();
}

BOOL CZflNetEngine::SendZflMessage(ZflPeer* pPeer, CByteBuffer& pieces, BOOL bReplyWanted, BOOL bCrc,
                                   LONG* pnMessageId)
{
    if (pPeer->closing > 0 || !m_socket.IsSet() || !IsConnected())
        return FALSE;
    std::lock_guard<std::mutex> lock(m_sendLock);
    LONG nId = ++pPeer->messageCounter;
    *pnMessageId = nId;
    if (bReplyWanted)
        pPeer->reader.ExpectReply(nId);
    CByteBuffer frames;
    if (!BuildZflFrames(pieces, ZFL_FRAME_MESSAGE, nId, bReplyWanted, bCrc, pPeer->frameCounter, frames))
        return FALSE;
    UINT nSent = SendAllZfl(frames.GetDataAt(0), frames.GetLength());
    if (nSent == frames.GetLength())
        return TRUE;
    if (nSent > 0)
        BreakConnection();
    return FALSE;
}

BOOL CZflNetEngine::WaitPeerEvent(ZflPeer* pPeer, DWORD dwMs)
{
    HANDLE handles[2] = {m_hStopEvent.Get(), pPeer->hReplyEvent.Get()};
    return WaitForMultipleObjects(2, handles, FALSE, dwMs) == WAIT_OBJECT_0 + 1;
}

BOOL CZflNetEngine::ZflRequest(const ZflOrigin& target, const ZflMessage& request, ZflMessage* pReply,
                               BOOL* pbTimedOut, DWORD dwTimeoutMs, DWORD dwCipher, DWORD dwCompress, BOOL bCrc,
                               LPCSTR lpHost, int nPort)
{
    // Counted before the closing test, so a close either sees this request
    // or this request sees the close; the last to leave a close wakes it.
    struct Busy {
        CZflNetEngine& e;
        explicit Busy(CZflNetEngine& engine) : e(engine) { ++e.m_nBusy; }
        ~Busy()
        {
            if (--e.m_nBusy == 0 && e.m_bClosing)
                SetEvent(e.m_hIdleEvent.Get());
        }
    } busy(*this);
    if (pbTimedOut)
        *pbTimedOut = FALSE;
    if (m_bClosing || !m_bConnected)
        return FALSE;
    ZflPeer* pPeer = FindPeer(lpHost, nPort);
    if (pPeer == nullptr)
        pPeer = GetDefaultPeer();
    if (pPeer == nullptr || pPeer->closing > 0)
        return FALSE;

    CByteBuffer pieces;
    if (!EncodeZflMessage(request.header, request.pBody, request.nBodyLength, m_pKey, m_nKeyBits,
                          dwCipher ? dwCipher : m_dwCipherFlags, dwCompress ? dwCompress : m_dwCompressFlags,
                          m_nMaxPiece, pieces))
        return FALSE;
    BOOL bWanted = target.bReplyWanted != 0 && pReply != nullptr;
    LONG nId = 0;
    if (!SendZflMessage(pPeer, pieces, bWanted, bCrc || m_bCrcEveryFrame, &nId))
        return FALSE;
    if (!bWanted)
        return TRUE;

    // Only the reply that carries this request's id completes it; a late
    // reply to an earlier request is passed over. The reply event comes
    // first, so a reply stored just before the connection went is taken.
    const DWORD dwStart = GetTickCount();
    HANDLE handles[2] = {pPeer->hReplyEvent.Get(), m_hStopEvent.Get()};
    for (;;) {
        DWORD dwElapsed = GetTickCount() - dwStart;
        DWORD dwLeft = dwElapsed >= dwTimeoutMs ? 0 : dwTimeoutMs - dwElapsed;
        DWORD r = WaitForMultipleObjects(2, handles, FALSE, dwLeft);
        if (r == WAIT_OBJECT_0 || r == WAIT_OBJECT_0 + 1) {
            std::lock_guard<std::mutex> lock(pPeer->replyLock);
            if (pPeer->nReplyId == nId) {
                *pReply = pPeer->reply; // the caller owns the body now
                pPeer->reply = ZflMessage{};
                pPeer->nReplyId = 0;
                return TRUE;
            }
        }
        if (r != WAIT_OBJECT_0)
            break;
    }
    // A time-out, or the close: timed out. The connection lost: not, so the
    // caller tells the user it is gone.
    if (pbTimedOut)
        *pbTimedOut = m_bClosing || m_bConnected;
    return FALSE;
}

void CZflNetEngine::MarkPeersClosing()
{
    std::lock_guard<std::mutex> lock(m_engineLock);
    for (auto& entry : m_peers)
        ++entry.second->closing;
}

void CZflNetEngine::RemoveAllPeers()
{
    std::lock_guard<std::mutex> lock(m_engineLock);
    m_peers.clear();
}

ZflPeer* CZflNetEngine::AddPeer(LPCSTR lpHost, int nPort)
{
    std::lock_guard<std::mutex> lock(m_engineLock);
    std::unique_ptr<ZflPeer>& slot = m_peers[FormatPeerKey(lpHost, nPort)];
    slot.reset(new ZflPeer);
    return slot.get();
}

ZflPeer* CZflNetEngine::FindPeer(LPCSTR lpHost, int nPort)
{
    std::lock_guard<std::mutex> lock(m_engineLock);
    auto it = m_peers.find(FormatPeerKey(lpHost, nPort));
    return it == m_peers.end() ? nullptr : it->second.get();
}

ZflPeer* CZflNetEngine::GetDefaultPeer()
{
    std::lock_guard<std::mutex> lock(m_engineLock);
    return m_peers.empty() ? nullptr : m_peers.begin()->second.get();
}

void CZflNetEngine::CloseHandles()
{
    m_hStopEvent.Reset();
    m_hWritableEvent.Reset();
    m_hReadyEvent.Reset();
}

// Stop, let the thread end and every request leave, and only then free.
void CZflNetEngine::CloseZfl()
{
    if (!m_socket.IsSet() && !m_hThread.IsSet() && !m_hStopEvent.IsSet())
        return;
    ResetEvent(m_hIdleEvent.Get());
    m_bClosing = true;
    m_bConnected = false;
    MarkPeersClosing();
    if (m_hStopEvent.IsSet())
        SetEvent(m_hStopEvent.Get());
    if (m_hThread.IsSet()) {
        WaitForSingleObject(m_hThread.Get(), INFINITE);
        m_hThread.Reset();
        m_dwThreadId = 0;
    }
    // The stop wakes every request at once; the peers outlive the last.
    if (m_nBusy > 0)
        WaitForSingleObject(m_hIdleEvent.Get(), INFINITE);
    m_undecodable.Flush();
    m_socket.Reset();
    m_nConnection = 0;
    RemoveAllPeers();
    CloseHandles();
    m_nBytesRead = 0;
    m_nReadEvents = 0;
}
