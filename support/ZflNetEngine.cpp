#include "ZflNetEngine.h"

#include "ZflCodec.h"

#include <process.h>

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

ZflPeer::ZflPeer() : hReplyEvent(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}

ZflPeer::~ZflPeer()
{
    FreeZflMessageBody(&reply);
    if (hReplyEvent)
        CloseHandle(hReplyEvent);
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
    : m_socket(INVALID_SOCKET), m_pKey(pKey), m_nKeyBits(nKeyBits), m_dwCipherFlags(dwCipherFlags),
      m_dwCompressFlags(dwCompressFlags), m_bCrcEveryFrame(bCrcEveryFrame),
      m_nMaxPiece(nMaxPiece == 0 || nMaxPiece > ZFL_MAX_PIECE_SIZE ? ZFL_MAX_PIECE_SIZE : nMaxPiece)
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
        entry.second->reader.SetOrigin(static_cast<DWORD>(m_socket), n);
}

BOOL CZflNetEngine::IsConnected() const
{
    return IsSocketConnected(m_socket);
}

BOOL CZflNetEngine::CreateZflSocket()
{
    m_socket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    return m_socket != INVALID_SOCKET;
}

// Non-blocking connect, so the time-out bounds it; Windows reports a failed
// connect in the except set.
BOOL CZflNetEngine::ConnectZflSocket(LPCSTR lpHost, int nPort, int nTimeoutSeconds)
{
    sockaddr_in addr;
    if (!ResolveSockAddr(lpHost, nPort, &addr))
        return FALSE;
    u_long nonBlocking = 1;
    if (ioctlsocket(m_socket, FIONBIO, &nonBlocking) != 0)
        return FALSE;
    if (connect(m_socket, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == SOCKET_ERROR) {
        if (WSAGetLastError() != WSAEWOULDBLOCK)
            return FALSE;
        fd_set writable, failed;
        FD_ZERO(&writable);
        FD_ZERO(&failed);
        FD_SET(m_socket, &writable);
        FD_SET(m_socket, &failed);
        timeval tv{nTimeoutSeconds > 0 ? nTimeoutSeconds : 0, 0};
        if (select(0, nullptr, &writable, &failed, &tv) <= 0 || FD_ISSET(m_socket, &failed) ||
            !FD_ISSET(m_socket, &writable))
            return FALSE;
        int nError = 0;
        int nLen = sizeof(nError);
        if (getsockopt(m_socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&nError), &nLen) != 0 || nError)
            return FALSE;
    }
    // Blocking again for the first block; WSAAsyncSelect makes it
    // non-blocking for good.
    nonBlocking = 0;
    return ioctlsocket(m_socket, FIONBIO, &nonBlocking) == 0;
}

BOOL CZflNetEngine::ConnectZfl(LPCSTR lpHost, int nPort, int nTimeoutSeconds, HWND hOwner, DWORD dwOwnerThread,
                               BOOL bWaitFirst, const void* pFirstBlock, UINT nBlockLength, DWORD dwWaitMs)
{
    CloseZfl();
    if (!CreateZflSocket())
        return FALSE;
    return OpenZfl(m_socket, hOwner, dwOwnerThread, bWaitFirst, pFirstBlock, nBlockLength, dwWaitMs, lpHost, nPort,
                   nTimeoutSeconds, FALSE);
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
    m_hStopEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    m_hWritableEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    m_hReadyEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    m_socket = s;
    m_nConnection = GetNextConnectionNumber();
    m_nEventPosted = 0;
    m_nBytesRead = 0;
    m_nReadEvents = 0;
    m_nClosing = 0;

    BOOL ok = m_hStopEvent && m_hWritableEvent && m_hReadyEvent && m_socket != INVALID_SOCKET;
    ok = ok && (bNoConnect || ConnectZflSocket(lpHost, nPort, nTimeoutSeconds));
    ZflPeer* pPeer = ok ? AddPeer(lpHost, nPort) : nullptr;
    if (pPeer)
        pPeer->reader.SetOrigin(static_cast<DWORD>(m_socket), m_nConnection);
    ok = pPeer != nullptr;
    if (ok && !bWaitFirst && pFirstBlock && nBlockLength)
        ok = SendZflBlock(pFirstBlock, nBlockLength);
    if (ok) {
        unsigned id = 0;
        m_hThread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, ThreadProc, this, 0, &id));
        m_dwThreadId = id;
        ok = m_hThread != nullptr && WaitZflThreadReady(id);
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
    HANDLE handles[3] = {m_hStopEvent, m_hReadyEvent, m_hThread};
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
    if (WSAAsyncSelect(m_socket, hWnd, WM_ZFL_SOCKET_EVENT, FD_READ | FD_WRITE | FD_CLOSE) != 0) {
        DestroyWindow(hWnd);
        return 1;
    }
    // The stop event ends the loop as surely as WM_QUIT does, also when
    // close comes before the first message.
    for (bool bRun = true; bRun;) {
        DWORD r = MsgWaitForMultipleObjects(1, &m_hStopEvent, FALSE, INFINITE, QS_ALLINPUT);
        if (r == WAIT_OBJECT_0)
            break;
        while (bRun && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                bRun = false;
            } else if (msg.message == WM_ZFL_THREAD_PROBE) {
                SetEvent(m_hReadyEvent);
            } else if (msg.message == WM_ZFL_SOCKET_EVENT) {
                WORD event = WSAGETSELECTEVENT(msg.lParam);
                WORD error = WSAGETSELECTERROR(msg.lParam);
                if (event == FD_CLOSE) {
                    // Data sent just before the close is read first.
                    BOOL bRead = SplitZflStream();
                    if (error || !bRead)
                        NotifyZflError();
                    else
                        NotifyZflClosed();
                } else if (error) {
                    NotifyZflError();
                } else if (event == FD_READ) {
                    if (!SplitZflStream())
                        NotifyZflError();
                } else if (event == FD_WRITE) {
                    OnZflWritable();
                }
            } else {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            if (WaitForSingleObject(m_hStopEvent, 0) == WAIT_OBJECT_0)
                bRun = false;
        }
    }
    WSAAsyncSelect(m_socket, hWnd, 0, 0);
    m_hSocketWnd = nullptr;
    DestroyWindow(hWnd);
    return 0;
}

void CZflNetEngine::OnZflWritable()
{
    SetEvent(m_hWritableEvent);
}

int CZflNetEngine::ZflRecv(SOCKET s, BYTE* pBuffer, int nSize)
{
    return recv(s, reinterpret_cast<char*>(pBuffer), nSize, 0);
}

int CZflNetEngine::ZflSend(SOCKET s, const BYTE* pData, int nLength)
{
    return send(s, reinterpret_cast<const char*>(pData), nLength, 0);
}

BOOL CZflNetEngine::SplitZflStream()
{
    ZflPeer* pPeer = FindPeer("", 0);
    if (pPeer == nullptr)
        pPeer = GetDefaultPeer();
    if (pPeer == nullptr)
        return FALSE;
    m_nReadEvents++;
    // Wait-first mode: all the server's first read only opens the way.
    const BOOL bDiscard = m_bFirstRead;
    CSink sink(this, pPeer);
    std::unique_ptr<BYTE[]> chunk(new BYTE[GetRecvChunkSize()]);
    // A server that never stops sending must not keep a close waiting.
    while (WaitForSingleObject(m_hStopEvent, 0) != WAIT_OBJECT_0) {
        int n = ZflRecv(m_socket, chunk.get(), static_cast<int>(GetRecvChunkSize()));
        if (n <= 0)
            break;
        m_nBytesRead += n;
        if (bDiscard) {
            m_bFirstRead = FALSE;
            SetEvent(pPeer->hReplyEvent);
            continue;
        }
        if (FilterReceived(pPeer, chunk.get(), static_cast<UINT>(n)) != 0)
            continue;
        if (!pPeer->reader.Feed(chunk.get(), static_cast<UINT>(n), sink))
            return FALSE;
    }
    return TRUE;
}

void CZflNetEngine::PostZflMessage(const BYTE* pData, UINT nLength, ZflPeer* pPeer)
{
    ZflOrigin* pOrigin;
    ZflMessage* pMessage;
    if (!DecodeZflMessage(pData, nLength, &pOrigin, &pMessage, m_pKey, m_nKeyBits, m_dwCipherFlags,
                          m_dwCompressFlags, m_nMaxPiece))
        return;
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
                          m_dwCompressFlags, m_nMaxPiece))
        return; // the request ends by its time-out
    delete pOrigin;
    {
        std::lock_guard<std::mutex> lock(pPeer->replyLock);
        FreeZflMessageBody(&pPeer->reply);
        pPeer->reply = *pMessage; // takes the body
        pPeer->nReplyId = nMessageId;
        SetEvent(pPeer->hReplyEvent);
    }
    delete pMessage;
}

void CZflNetEngine::PostEvent(LONG nCode)
{
    if (m_nEventPosted.exchange(1) != 0)
        return;
    if (!m_hOwner && !m_dwOwnerThread)
        return;
    ZflOrigin* pOrigin = new ZflOrigin{static_cast<DWORD>(m_socket), 0, 0, m_nConnection.load(), {0, 0}};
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

// A stream that lost part of a frame cannot be resynchronised: end it.
void CZflNetEngine::BreakConnection()
{
    MarkPeersClosing();
    shutdown(m_socket, SD_BOTH);
    NotifyZflError();
}

UINT CZflNetEngine::SendAllZfl(const BYTE* pData, UINT nLength)
{
    UINT nDone = 0;
    while (nDone < nLength) {
        int n = ZflSend(m_socket, pData + nDone, static_cast<int>(nLength - nDone));
        if (n > 0) {
            nDone += static_cast<UINT>(n);
            continue;
        }
        if (n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) {
            HANDLE handles[2] = {m_hStopEvent, m_hWritableEvent};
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
    if (pPeer->closing > 0 || m_socket == INVALID_SOCKET || !IsConnected())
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
    HANDLE handles[2] = {m_hStopEvent, pPeer->hReplyEvent};
    return WaitForMultipleObjects(2, handles, FALSE, dwMs) == WAIT_OBJECT_0 + 1;
}

BOOL CZflNetEngine::ZflRequest(const ZflOrigin& target, const ZflMessage& request, ZflMessage* pReply,
                               BOOL* pbTimedOut, DWORD dwTimeoutMs, DWORD dwCipher, DWORD dwCompress, BOOL bCrc,
                               LPCSTR lpHost, int nPort)
{
    // Counted before the closing test, so a close either sees this request
    // or this request sees the close.
    struct Busy {
        std::atomic<LONG>& n;
        explicit Busy(std::atomic<LONG>& c) : n(c) { ++n; }
        ~Busy() { --n; }
    } busy(m_nBusy);
    if (pbTimedOut)
        *pbTimedOut = FALSE;
    if (m_nClosing > 0 || m_hStopEvent == nullptr)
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
    // reply to an earlier request is passed over.
    const DWORD dwStart = GetTickCount();
    HANDLE handles[2] = {m_hStopEvent, pPeer->hReplyEvent};
    for (;;) {
        DWORD dwElapsed = GetTickCount() - dwStart;
        DWORD dwLeft = dwElapsed >= dwTimeoutMs ? 0 : dwTimeoutMs - dwElapsed;
        if (WaitForMultipleObjects(2, handles, FALSE, dwLeft) != WAIT_OBJECT_0 + 1)
            break;
        std::lock_guard<std::mutex> lock(pPeer->replyLock);
        if (pPeer->nReplyId == nId) {
            CopyZflMessage(&pPeer->reply, pReply);
            FreeZflMessageBody(&pPeer->reply);
            pPeer->nReplyId = 0;
            ResetEvent(pPeer->hReplyEvent);
            return TRUE;
        }
        ResetEvent(pPeer->hReplyEvent);
    }
    if (pbTimedOut)
        *pbTimedOut = TRUE;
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
    for (HANDLE* h : {&m_hStopEvent, &m_hWritableEvent, &m_hReadyEvent}) {
        if (*h)
            CloseHandle(*h);
        *h = nullptr;
    }
}

// Stop, let the thread end and every request leave, and only then free.
void CZflNetEngine::CloseZfl()
{
    if (m_socket == INVALID_SOCKET && m_hThread == nullptr && m_hStopEvent == nullptr)
        return;
    m_nClosing = 1;
    MarkPeersClosing();
    if (m_hStopEvent)
        SetEvent(m_hStopEvent);
    if (m_hThread) {
        WaitForSingleObject(m_hThread, INFINITE);
        CloseHandle(m_hThread);
        m_hThread = nullptr;
        m_dwThreadId = 0;
    }
    while (m_nBusy > 0)
        Sleep(1);
    if (m_socket != INVALID_SOCKET)
        closesocket(m_socket);
    m_socket = INVALID_SOCKET;
    m_nConnection = 0;
    RemoveAllPeers();
    CloseHandles();
    m_nBytesRead = 0;
    m_nReadEvents = 0;
}
