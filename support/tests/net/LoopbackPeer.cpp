#include "LoopbackPeer.h"

#include "LoopbackSocket.h"

#include <cstring>

CLoopbackPeer::CLoopbackPeer(Script script) : m_script(std::move(script))
{
    InitializeCriticalSection(&m_lock);
    m_hConnected = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    m_listen = ListenOnLoopback(4, &m_nPort);
    m_thread = std::thread([this] { Run(); });
}

CLoopbackPeer::~CLoopbackPeer()
{
    // Closing the listener ends a pending accept, and CloseConnection ends a pending recv; without
    // them the join could wait forever. The event and the lock go only after the join, since the
    // thread uses both.
    closesocket(m_listen);
    CloseConnection();
    m_thread.join();
    CloseHandle(m_hConnected);
    DeleteCriticalSection(&m_lock);
}

std::vector<PeerRequest> CLoopbackPeer::Requests()
{
    EnterCriticalSection(&m_lock);
    std::vector<PeerRequest> copy = m_requests;
    LeaveCriticalSection(&m_lock);
    return copy;
}

BOOL CLoopbackPeer::WaitConnected(DWORD dwMs)
{
    return WaitForSingleObject(m_hConnected, dwMs) == WAIT_OBJECT_0;
}

void CLoopbackPeer::CloseConnection()
{
    // The exchange takes the socket and leaves INVALID_SOCKET in one step, so two threads closing
    // at once cannot both close the same handle.
    SOCKET s = m_conn.exchange(INVALID_SOCKET);
    if (s != INVALID_SOCKET) {
        shutdown(s, SD_BOTH);
        closesocket(s);
    }
}

void CLoopbackPeer::SendRaw(const std::vector<BYTE>& bytes)
{
    SOCKET s = m_conn;
    size_t done = 0;
    while (s != INVALID_SOCKET && done < bytes.size()) {
        int n = send(s, reinterpret_cast<const char*>(bytes.data() + done), static_cast<int>(bytes.size() - done), 0);
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
}

void CLoopbackPeer::SendFrames(LONG nKind, LONG nId, LONG nCode, const std::vector<BYTE>& body, UINT nChunk)
{
    ZflMessageHeader header{};
    header.nCode = nCode;
    CByteBuffer pieces, frames;
    EncodeZflMessage(header, body.data(), static_cast<LONG>(body.size()), ZFL_DEFAULT_KEYS.message, 128, 0x100, 0,
                     4000, pieces);
    BuildZflFrames(pieces, nKind, nId, FALSE, TRUE, m_frameCounter, frames);
    std::vector<BYTE> bytes(frames.GetDataAt(0), frames.GetDataAt(0) + frames.GetLength());
    if (nChunk == 0) {
        SendRaw(bytes);
        return;
    }
    for (size_t at = 0; at < bytes.size(); at += nChunk) {
        size_t end = std::min(bytes.size(), at + nChunk);
        SendRaw(std::vector<BYTE>(bytes.begin() + at, bytes.begin() + end));
        // The pause makes it likely that the engine receives the chunks in separate reads.
        Sleep(1);
    }
}

void CLoopbackPeer::Reply(LONG nId, LONG nCode, const std::vector<BYTE>& body, UINT nChunk)
{
    SendFrames(ZFL_FRAME_REPLY, nId, nCode, body, nChunk);
}

void CLoopbackPeer::Push(LONG nCode, const std::vector<BYTE>& body)
{
    SendFrames(ZFL_FRAME_MESSAGE, ++m_pushId, nCode, body, 0);
}

void CLoopbackPeer::PostZflMessage(const BYTE* pData, UINT nLength)
{
    ZflOrigin* pOrigin;
    ZflMessage* pMessage;
    if (!DecodeZflMessage(pData, nLength, &pOrigin, &pMessage, ZFL_DEFAULT_KEYS.message, 128, 0x100, 0, 4000))
        return;
    PeerRequest r{pOrigin->nMessageId, pOrigin->bReplyWanted, pMessage->header.nCode,
                  std::vector<BYTE>(pMessage->pBody, pMessage->pBody + pMessage->nBodyLength)};
    FreeZflMessageBody(pMessage);
    delete pMessage;
    delete pOrigin;
    // The request is recorded before the script can answer it, so a test that has its reply also
    // finds the request in Requests(). The lock is released before the script runs.
    EnterCriticalSection(&m_lock);
    m_requests.push_back(r);
    LeaveCriticalSection(&m_lock);
    if (m_script)
        m_script(*this, r);
}

void CLoopbackPeer::Run()
{
    SOCKET s = accept(m_listen, nullptr, nullptr);
    if (s == INVALID_SOCKET)
        return;
    m_conn = s;
    BYTE buf[4096];
    while (m_greeting.size() < 25) {
        // Asks only for what is missing of the 25 bytes (a 4-byte length and 21 of greeting), so
        // frames sent right behind it stay in the socket for the reader.
        int n = recv(s, reinterpret_cast<char*>(buf), static_cast<int>(25 - m_greeting.size()), 0);
        if (n <= 0)
            return;
        m_greeting.insert(m_greeting.end(), buf, buf + n);
    }
    SetEvent(m_hConnected);
    if (m_dwReadDelay)
        Sleep(m_dwReadDelay);
    for (;;) {
        int n = recv(s, reinterpret_cast<char*>(buf), sizeof(buf), 0);
        if (n <= 0 || !m_reader.Feed(buf, static_cast<UINT>(n), *this))
            break;
    }
}
