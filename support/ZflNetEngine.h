// CZflNetEngine: the TCP client engine of the game connection (win32 only).
// One socket, a socket thread with a hidden window fed by WSAAsyncSelect,
// one peer with its reassembly state, and synchronous requests.
//
// Threads: ZflRequest runs on the caller's thread and blocks up to its
// time-out. Messages the server pushes, and the closed and error events, are
// posted from the socket thread to the owner as WM_GAME_PACKET (wParam a
// heap ZflOrigin, lParam a heap ZflMessage, given with ZflGivePacket: the
// receiver takes the pair with ZflTakePacket, then frees both and the body).
// When the connection is lost (closed, reset, a frame that breaks the
// stream) every waiting request ends at once and IsConnected answers false.
// CloseZfl may run on any thread but the socket thread. A class that
// overrides the socket thread's hooks closes in its own destructor, before
// its part of the object is gone.
#pragma once

#include "AfxTypes.h"
#include "ByteBuffer.h"
#include "ZflFrame.h"
#include "ZflMessage.h"
#include "ZflLogRate.h"
#include "ZflOwner.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#define WM_GAME_PACKET (WM_USER + 1001)
#define WM_ZFL_SOCKET_EVENT 0x2B11
#define WM_ZFL_THREAD_PROBE 0x2B12

extern const char ZFL_SOCKET_WINDOW_CLASS[]; // "Zfl Socket Window"

struct ZflPeer {
    ZflPeer();
    ~ZflPeer();
    ZflPeer(const ZflPeer&) = delete;
    ZflPeer& operator=(const ZflPeer&) = delete;

    std::atomic<LONG> closing{0};
    CZflHandle hReplyEvent; // auto reset: a reply was stored
    // The last reply and the id of the request it answers, under replyLock.
    std::mutex replyLock;
    ZflMessage reply{};
    LONG nReplyId = 0;
    CZflFrameReader reader; // receive buffer, both reassemblies
    std::atomic<LONG> messageCounter{0};
    std::atomic<LONG> frameCounter{0};
};

class CZflNetEngine {
public:
    CZflNetEngine(const BYTE* pKey, int nKeyBits, DWORD dwCipherFlags, DWORD dwCompressFlags,
                  BOOL bCrcEveryFrame, UINT nMaxPiece);
    // Closes the connection when it is still open.
    virtual ~CZflNetEngine();
    CZflNetEngine(const CZflNetEngine&) = delete;
    CZflNetEngine& operator=(const CZflNetEngine&) = delete;

    virtual BOOL ConnectZfl(LPCSTR lpHost, int nPort, int nTimeoutSeconds, HWND hOwner, DWORD dwOwnerThread,
                            BOOL bWaitFirst, const void* pFirstBlock, UINT nBlockLength, DWORD dwWaitMs);
    virtual void CloseZfl();
    virtual BOOL AttachZfl(SOCKET s, HWND hOwner, DWORD dwOwnerThread, BOOL bWaitFirst, const void* pFirstBlock,
                           UINT nBlockLength, DWORD dwWaitMs, LPCSTR lpHost, int nPort, int nTimeoutSeconds);
    // target: {socket, 0, reply wanted}. False without a reply: bTimedOut
    // tells a time-out or a close from a failed send. The caller owns the
    // body of the reply it gets.
    virtual BOOL ZflRequest(const ZflOrigin& target, const ZflMessage& request, ZflMessage* pReply,
                            BOOL* pbTimedOut, DWORD dwTimeoutMs, DWORD dwCipher, DWORD dwCompress, BOOL bCrc,
                            LPCSTR lpHost, int nPort);
    virtual SOCKET GetSocket() const { return m_socket.Get(); }
    virtual LONG GetConnectionNumber() const { return m_nConnection.load(); }
    // Also stamps the messages that arrive from now on.
    virtual void SetConnectionNumber(LONG n);
    // From a successful open until the close, or until the engine learns
    // the connection is lost; the socket itself is not asked.
    virtual BOOL IsConnected() const;
    virtual void SetEngineCodec(const BYTE* pKey, int nKeyBits, DWORD dwCipherFlags, DWORD dwCompressFlags);

protected:
    virtual BOOL OpenZfl(SOCKET s, HWND hOwner, DWORD dwOwnerThread, BOOL bWaitFirst, const void* pFirstBlock,
                         UINT nBlockLength, DWORD dwWaitMs, LPCSTR lpHost, int nPort, int nTimeoutSeconds,
                         BOOL bNoConnect);
    void MarkPeersClosing();
    void RemoveAllPeers();
    ZflPeer* AddPeer(LPCSTR lpHost, int nPort);
    ZflPeer* FindPeer(LPCSTR lpHost, int nPort);
    ZflPeer* GetDefaultPeer();

    virtual BOOL CreateZflSocket();
    virtual BOOL ConnectZflSocket(LPCSTR lpHost, int nPort, int nTimeoutSeconds);
    virtual HWND CreateZflSocketWindow();
    virtual BOOL WaitZflThreadReady(DWORD dwThreadId);
    virtual DWORD ZflSocketThreadMain();

    virtual void PostZflMessage(const BYTE* pData, UINT nLength, ZflPeer* pPeer);
    virtual void StoreZflReply(const BYTE* pData, UINT nLength, LONG nMessageId, ZflPeer* pPeer);
    virtual void NotifyZflError();
    virtual void NotifyZflClosed();
    // Reads and reassembles. After a short receive it stops (another
    // FD_READ comes while data remains); bDrain reads until nothing is left.
    virtual BOOL SplitZflStream(BOOL bDrain = FALSE);
    virtual void OnZflWritable();

    // Sends every piece as one frame under a new message id (registered as
    // awaited before the first frame when a reply is wanted). A frame sent
    // only in part breaks the connection with the error event.
    virtual BOOL SendZflMessage(ZflPeer* pPeer, CByteBuffer& pieces, BOOL bReplyWanted, BOOL bCrc,
                                LONG* pnMessageId);
    virtual BOOL SendZflBlock(const void* pData, UINT nLength);
    // Answers the bytes sent or SOCKET_ERROR, as send() does.
    virtual int ZflSend(SOCKET s, const BYTE* pData, int nLength);
    virtual int ZflRecv(SOCKET s, BYTE* pBuffer, int nSize);
    // Sends until done; on would-block waits up to 1000 ms for FD_WRITE.
    // Answers the bytes sent.
    UINT SendAllZfl(const BYTE* pData, UINT nLength);
    virtual UINT GetRecvChunkSize() const { return 4096; }
    // 0: not consumed, the bytes go on to the peer's reassembly.
    virtual int FilterReceived(ZflPeer* pPeer, const BYTE* pData, UINT nCount) { return 0; }
    BOOL WaitPeerEvent(ZflPeer* pPeer, DWORD dwMs);

private:
    class CSink;
    static unsigned __stdcall ThreadProc(void* pParam);
    void HandleSocketEvent(LPARAM lParam);
    // The connection is gone: logs why (once), marks it lost, wakes every
    // wait and posts the closed or error event.
    void LoseConnection(LONG nEvent, const char* pszFormat, ...);
    void PostEvent(LONG nCode);
    // Gives the pair and posts it to the owner; frees it when the post fails.
    void PostPacket(ZflOrigin* pOrigin, ZflMessage* pMessage);
    void BreakConnection();
    void CloseHandles();

    CZflSocket m_socket;
    std::atomic<LONG> m_nConnection{0};
    const BYTE* m_pKey;
    int m_nKeyBits;
    DWORD m_dwCipherFlags;
    DWORD m_dwCompressFlags;
    BOOL m_bCrcEveryFrame;
    UINT m_nMaxPiece;
    BOOL m_bFirstRead = FALSE;
    HWND m_hOwner = nullptr;
    DWORD m_dwOwnerThread = 0;
    CZflHandle m_hThread;
    DWORD m_dwThreadId = 0;
    // Manual reset: set by the close and when the connection is lost; ends
    // every wait (requests, blocked sends, the socket thread's loop).
    CZflHandle m_hStopEvent;
    CZflHandle m_hWritableEvent; // auto reset: FD_WRITE
    CZflHandle m_hReadyEvent;    // manual reset: the socket thread answered
    // Manual reset, for the engine's life: the last request in flight left
    // while closing.
    CZflHandle m_hIdleEvent;
    HWND m_hSocketWnd = nullptr;
    LONG m_nBytesRead = 0;
    LONG m_nReadEvents = 0;
    char m_szReadFailure[160] = {}; // why SplitZflStream failed
    CZflLogRate m_undecodable;      // socket thread
    // One closed or error event, and one log line, per connection.
    std::atomic<LONG> m_nEventPosted{0};
    std::atomic<bool> m_bLost{false};
    // Read where a wait would cost a system call: the close sets it before
    // the stop event.
    std::atomic<bool> m_bClosing{false};
    std::atomic<bool> m_bConnected{false};
    std::atomic<LONG> m_nBusy{0};
    std::mutex m_engineLock; // the peer map
    std::mutex m_sendLock;   // keeps the frames of one message together
    std::map<std::string, std::unique_ptr<ZflPeer>> m_peers;
};

LONG GetNextConnectionNumber();
std::string FormatPeerKey(LPCSTR lpHost, int nPort);
BOOL ResolveSockAddr(LPCSTR lpHost, int nPort, sockaddr_in* pAddr);
// Seconds since connect, or -1 when not connected (or no socket).
LONG GetSocketConnectTime(SOCKET s);
BOOL IsSocketConnected(SOCKET s);
BOOL RegisterZflWindowClass();
void UnregisterZflWindowClass();
LRESULT CALLBACK ZflSocketWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
