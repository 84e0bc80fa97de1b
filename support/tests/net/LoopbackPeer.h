// A game-server stand-in on 127.0.0.1 for the engine tests: accepts one
// connection, reads the greeting, decodes every request and hands it to the
// test's script, which answers, pushes, delays or breaks the stream.
#pragma once

#include "ZflFrame.h"
#include "ZflKeys.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

struct PeerRequest {
    LONG nId;
    BOOL bReplyWanted;
    LONG nCode;
    std::vector<BYTE> body;
};

class CLoopbackPeer : private IZflFrameSink {
public:
    using Script = std::function<void(CLoopbackPeer&, const PeerRequest&)>;

    explicit CLoopbackPeer(Script script);
    ~CLoopbackPeer();

    int Port() const { return m_nPort; }
    const std::vector<BYTE>& Greeting() const { return m_greeting; }
    std::vector<PeerRequest> Requests();

    // Called from the script (peer thread), or after the connection is in.
    void Reply(LONG nId, LONG nCode, const std::vector<BYTE>& body, UINT nChunk = 0);
    void Push(LONG nCode, const std::vector<BYTE>& body);
    void SendRaw(const std::vector<BYTE>& bytes);
    void CloseConnection();
    BOOL WaitConnected(DWORD dwMs);
    // Waits this long after the greeting before reading frames.
    void SetReadDelay(DWORD dwMs) { m_dwReadDelay = dwMs; }
    // The accepted socket's receive buffer (set on the listener, inherited).
    void SetReceiveBuffer(int nBytes)
    {
        setsockopt(m_listen, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&nBytes), sizeof(nBytes));
    }

private:
    void Run();
    void SendFrames(LONG nKind, LONG nId, LONG nCode, const std::vector<BYTE>& body, UINT nChunk);
    void PostZflMessage(const BYTE* pData, UINT nLength) override;
    void StoreZflReply(const BYTE*, UINT, LONG) override {}

    Script m_script;
    SOCKET m_listen = INVALID_SOCKET;
    std::atomic<SOCKET> m_conn{INVALID_SOCKET};
    int m_nPort = 0;
    std::atomic<DWORD> m_dwReadDelay{0};
    std::vector<BYTE> m_greeting;
    CZflFrameReader m_reader;
    std::atomic<LONG> m_frameCounter{0};
    std::atomic<LONG> m_pushId{0};
    CRITICAL_SECTION m_lock;
    std::vector<PeerRequest> m_requests;
    HANDLE m_hConnected;
    std::thread m_thread;
};
