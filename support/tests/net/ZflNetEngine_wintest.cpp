#include "LogCapture.h"
#include "LoopbackPeer.h"
#include "LoopbackSocket.h"
#include "ZflNetEngine.h"
#include "ZflSystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

namespace {

struct Packet {
    ZflOrigin origin;
    LONG nCode;
    std::vector<BYTE> body;
};

// Takes the next WM_GAME_PACKET of this thread's queue and frees what the
// engine posted.
bool WaitPacket(DWORD dwMs, Packet* pPacket)
{
    DWORD dwStart = GetTickCount();
    for (;;) {
        MSG msg;
        if (PeekMessageA(&msg, nullptr, WM_GAME_PACKET, WM_GAME_PACKET, PM_REMOVE)) {
            auto* pOrigin = reinterpret_cast<ZflOrigin*>(msg.wParam);
            auto* pMessage = reinterpret_cast<ZflMessage*>(msg.lParam);
            EXPECT_TRUE(ZflTakePacket(pOrigin, pMessage)) << "the engine gives what it posts";
            pPacket->origin = *pOrigin;
            pPacket->nCode = pMessage->header.nCode;
            pPacket->body.assign(pMessage->pBody, pMessage->pBody + pMessage->nBodyLength);
            FreeZflMessageBody(pMessage);
            delete pMessage;
            delete pOrigin;
            return true;
        }
        DWORD dwElapsed = GetTickCount() - dwStart;
        if (dwElapsed >= dwMs)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, dwMs - dwElapsed, QS_POSTMESSAGE);
    }
}

template <class Pred> bool WaitUntil(DWORD dwMs, Pred pred)
{
    DWORD dwStart = GetTickCount();
    while (!pred()) {
        if (GetTickCount() - dwStart >= dwMs)
            return false;
        Sleep(5);
    }
    return true;
}

std::vector<BYTE> Bytes(const char* text)
{
    return std::vector<BYTE>(text, text + strlen(text));
}

class NetEngineTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        RegisterZflWindowClass();
    }
    void SetUp() override
    {
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
        while (PeekMessageA(&msg, nullptr, WM_GAME_PACKET, WM_GAME_PACKET, PM_REMOVE)) {
            if (ZflTakePacket(reinterpret_cast<void*>(msg.wParam), reinterpret_cast<void*>(msg.lParam)))
                ZflDeletePacket(reinterpret_cast<ZflOrigin*>(msg.wParam), reinterpret_cast<ZflMessage*>(msg.lParam));
        }
    }

    BOOL Open(CZflNetEngine& engine, CLoopbackPeer& peer)
    {
        BOOL ok = engine.ConnectZfl("127.0.0.1", peer.Port(), 10, nullptr, GetCurrentThreadId(), FALSE,
                                    ZFL_GREETING, sizeof(ZFL_GREETING), 0);
        return ok && peer.WaitConnected(5000);
    }

    // A request with the wait flag; the reply body goes to *pBody.
    BOOL Request(CZflNetEngine& engine, LONG nCode, const std::vector<BYTE>& body, DWORD dwTimeout,
                 BOOL* pbTimedOut, ZflMessage* pReply, BOOL bWait = TRUE)
    {
        ZflOrigin target{static_cast<DWORD>(engine.GetSocket()), 0, bWait, 0, {0, 0}};
        ZflMessage request{};
        request.header.nCode = nCode;
        request.nBodyLength = static_cast<LONG>(body.size());
        request.pBody = const_cast<BYTE*>(body.data());
        return engine.ZflRequest(target, request, pReply, pbTimedOut, dwTimeout, 0, 0, TRUE, "127.0.0.1",
                                 0);
    }
};

CZflNetEngine* NewEngine()
{
    return new CZflNetEngine(ZFL_DEFAULT_KEYS.message, 128, 0x100, 0, TRUE, 4000);
}

// The server's echo: answer code 10 with the request's code and body.
void Echo(CLoopbackPeer& peer, const PeerRequest& r)
{
    const BYTE* code = reinterpret_cast<const BYTE*>(&r.nCode);
    std::vector<BYTE> body(code, code + 4);
    body.insert(body.end(), r.body.begin(), r.body.end());
    if (r.bReplyWanted)
        peer.Reply(r.nId, 10, body);
}

} // namespace

TEST_F(NetEngineTest, GreetingThenRequestAndReply)
{
    CLoopbackPeer peer(Echo);
    std::unique_ptr<CZflNetEngine> engine(NewEngine());
    ASSERT_TRUE(Open(*engine, peer));
    std::vector<BYTE> greeting = {21, 0, 0, 0};
    greeting.insert(greeting.end(), ZFL_GREETING, ZFL_GREETING + 21);
    EXPECT_EQ(peer.Greeting(), greeting);
    EXPECT_TRUE(engine->IsConnected());

    ZflMessage reply{};
    BOOL bTimedOut = TRUE;
    ASSERT_TRUE(Request(*engine, 201001, Bytes("hello"), 5000, &bTimedOut, &reply));
    EXPECT_FALSE(bTimedOut);
    EXPECT_EQ(reply.header.nCode, 10);
    ASSERT_EQ(reply.nBodyLength, 9);
    EXPECT_EQ(0, memcmp(reply.pBody + 4, "hello", 5));
    FreeZflMessageBody(&reply);

    // Without the wait flag the send answers at once and no reply comes.
    EXPECT_TRUE(Request(*engine, 7, Bytes("x"), 5000, &bTimedOut, &reply, FALSE));
    ASSERT_TRUE(WaitUntil(5000, [&] { return peer.Requests().size() == 2; }));
    std::vector<PeerRequest> seen = peer.Requests();
    EXPECT_EQ(seen[0].nId, 1);
    EXPECT_TRUE(seen[0].bReplyWanted);
    EXPECT_EQ(seen[1].nId, 2);
    EXPECT_FALSE(seen[1].bReplyWanted);
}

// The first request's reply comes after its time-out, while the second
// waits; the second must get its own reply, not the late one.
TEST_F(NetEngineTest, LateReplyNeverCompletesTheNextRequest)
{
    CLoopbackPeer peer([](CLoopbackPeer& p, const PeerRequest& r) {
        if (r.nCode == 1)
            return; // answered late, below
        Sleep(300);
        p.Reply(1, 10, Bytes("late"));
        Sleep(300);
        p.Reply(r.nId, 10, Bytes("second"));
    });
    std::unique_ptr<CZflNetEngine> engine(NewEngine());
    ASSERT_TRUE(Open(*engine, peer));
    ZflMessage reply{};
    BOOL bTimedOut = FALSE;
    DWORD dwStart = GetTickCount();
    EXPECT_FALSE(Request(*engine, 1, {}, 300, &bTimedOut, &reply));
    EXPECT_TRUE(bTimedOut);
    EXPECT_GE(GetTickCount() - dwStart, 250u);

    ASSERT_TRUE(Request(*engine, 2, {}, 5000, &bTimedOut, &reply));
    EXPECT_EQ(std::vector<BYTE>(reply.pBody, reply.pBody + reply.nBodyLength), Bytes("second"));
    FreeZflMessageBody(&reply);
    Packet packet;
    EXPECT_FALSE(WaitPacket(100, &packet)) << "the late reply is no error";
}

TEST_F(NetEngineTest, PushedMessagesAndServerCloseReachTheOwner)
{
    CLoopbackPeer peer(nullptr);
    std::unique_ptr<CZflNetEngine> engine(NewEngine());
    ASSERT_TRUE(Open(*engine, peer));
    LONG nConnection = engine->GetConnectionNumber();
    peer.Push(401001, Bytes("notice"));
    peer.Push(401002, std::vector<BYTE>(9000, 0x5A)); // three frames
    // Pushed just before the close: still delivered, then "closed".
    peer.Push(401003, {});
    peer.CloseConnection();

    Packet packet;
    ASSERT_TRUE(WaitPacket(5000, &packet));
    EXPECT_EQ(packet.nCode, 401001);
    EXPECT_EQ(packet.body, Bytes("notice"));
    EXPECT_EQ(packet.origin.nConnection, nConnection);
    EXPECT_EQ(packet.origin.nMessageId, 1);
    ASSERT_TRUE(WaitPacket(5000, &packet));
    EXPECT_EQ(packet.nCode, 401002);
    EXPECT_EQ(packet.body, std::vector<BYTE>(9000, 0x5A));
    ASSERT_TRUE(WaitPacket(5000, &packet));
    EXPECT_EQ(packet.nCode, 401003);
    ASSERT_TRUE(WaitPacket(5000, &packet));
    EXPECT_EQ(packet.nCode, ZFL_EVENT_CLOSED);
    EXPECT_EQ(packet.origin.nMessageId, 0);
    EXPECT_EQ(packet.origin.nConnection, nConnection);
    EXPECT_FALSE(WaitPacket(200, &packet)) << "one event per connection";
}

TEST_F(NetEngineTest, BadStreamGivesTheErrorEvent)
{
    struct Row {
        const char* label;
        std::vector<BYTE> bytes;
    } rows[] = {
        {"length near 0x7FFFFFFF", {0xFF, 0xFF, 0xFF, 0x7F}},
        {"length 24", {24, 0, 0, 0}},
        {"reply when nothing waits", {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        CLoopbackPeer peer(nullptr);
        std::unique_ptr<CZflNetEngine> engine(NewEngine());
        ASSERT_TRUE(Open(*engine, peer));
        if (r.bytes.empty())
            peer.Reply(1, 10, {});
        else
            peer.SendRaw(r.bytes);
        Packet packet;
        ASSERT_TRUE(WaitPacket(5000, &packet));
        EXPECT_EQ(packet.nCode, ZFL_EVENT_ERROR);
        EXPECT_EQ(packet.origin.nConnection, engine->GetConnectionNumber());
    }
}

TEST_F(NetEngineTest, CloseWhileARequestWaits)
{
    CLoopbackPeer peer(nullptr); // never answers
    std::unique_ptr<CZflNetEngine> engine(NewEngine());
    ASSERT_TRUE(Open(*engine, peer));
    std::thread closer([&] {
        WaitUntil(5000, [&] { return !peer.Requests().empty(); }); // the request waits
        engine->CloseZfl();
    });
    ZflMessage reply{};
    BOOL bTimedOut = FALSE;
    DWORD dwStart = GetTickCount();
    EXPECT_FALSE(Request(*engine, 5, {}, 20000, &bTimedOut, &reply));
    DWORD dwTook = GetTickCount() - dwStart;
    closer.join();
    EXPECT_TRUE(bTimedOut);
    EXPECT_LT(dwTook, 5000u);
    EXPECT_EQ(engine->GetConnectionNumber(), 0);
    EXPECT_EQ(engine->GetSocket(), INVALID_SOCKET);
    EXPECT_FALSE(Request(*engine, 5, {}, 100, &bTimedOut, &reply)) << "closed";
    EXPECT_FALSE(bTimedOut);
}

TEST_F(NetEngineTest, TwoOpensGiveConsecutiveConnectionNumbers)
{
    std::unique_ptr<CZflNetEngine> engine(NewEngine());
    CLoopbackPeer first(Echo);
    ASSERT_TRUE(Open(*engine, first));
    LONG n = engine->GetConnectionNumber();
    EXPECT_GT(n, 0);
    CLoopbackPeer second(Echo);
    ASSERT_TRUE(Open(*engine, second));
    EXPECT_EQ(engine->GetConnectionNumber(), n + 1);
    ZflMessage reply{};
    BOOL bTimedOut;
    ASSERT_TRUE(Request(*engine, 3, {}, 5000, &bTimedOut, &reply));
    FreeZflMessageBody(&reply);
    EXPECT_EQ(second.Requests().size(), 1u);
    EXPECT_EQ(first.Requests().size(), 0u);
}

// Long messages both ways, cut into pieces and frames, and the reply
// arriving in small chunks.
TEST_F(NetEngineTest, LongMessagesInPiecesAndFrames)
{
    CLoopbackPeer peer([](CLoopbackPeer& p, const PeerRequest& r) {
        std::vector<BYTE> body(r.body.rbegin(), r.body.rend());
        p.Reply(r.nId, 10, body, 700);
    });
    std::unique_ptr<CZflNetEngine> engine(NewEngine());
    ASSERT_TRUE(Open(*engine, peer));
    std::vector<BYTE> big(9000);
    for (size_t i = 0; i < big.size(); i++)
        big[i] = static_cast<BYTE>(i * 7);
    ZflMessage reply{};
    BOOL bTimedOut;
    ASSERT_TRUE(Request(*engine, 4, big, 10000, &bTimedOut, &reply));
    ASSERT_EQ(peer.Requests().size(), 1u);
    EXPECT_EQ(peer.Requests()[0].body, big);
    EXPECT_EQ(std::vector<BYTE>(reply.pBody, reply.pBody + reply.nBodyLength),
              std::vector<BYTE>(big.rbegin(), big.rend()));
    FreeZflMessageBody(&reply);
}

namespace {

// Sends only part of what it is given once armed, then fails, as a
// connection that breaks mid-frame does.
class CPartialSendEngine : public CZflNetEngine {
public:
    CPartialSendEngine() : CZflNetEngine(ZFL_DEFAULT_KEYS.message, 128, 0x100, 0, TRUE, 4000) {}
    std::atomic<bool> armed{false};

protected:
    int ZflSend(SOCKET s, const BYTE* pData, int nLength) override
    {
        if (!armed)
            return CZflNetEngine::ZflSend(s, pData, nLength);
        if (nLength > 10) {
            return CZflNetEngine::ZflSend(s, pData, 10);
        }
        WSASetLastError(WSAECONNRESET);
        return SOCKET_ERROR;
    }
};

} // namespace

TEST_F(NetEngineTest, HalfSentFrameBreaksTheConnection)
{
    CLoopbackPeer peer(Echo);
    CPartialSendEngine engine;
    ASSERT_TRUE(Open(engine, peer));
    engine.armed = true;
    ZflMessage reply{};
    BOOL bTimedOut = TRUE;
    EXPECT_FALSE(Request(engine, 9, Bytes("cut"), 2000, &bTimedOut, &reply));
    EXPECT_FALSE(bTimedOut);
    Packet packet;
    ASSERT_TRUE(WaitPacket(5000, &packet));
    EXPECT_EQ(packet.nCode, ZFL_EVENT_ERROR);
    engine.armed = false;
    EXPECT_FALSE(Request(engine, 9, Bytes("again"), 500, &bTimedOut, &reply)) << "no send after a break";
}

TEST_F(NetEngineTest, ConnectFailuresAnswerFalse)
{
    // A port nobody listens on: refused, well within the time-out.
    const int nRefusing = RefusingLoopbackPort();
    std::unique_ptr<CZflNetEngine> engine(NewEngine());
    DWORD dwStart = GetTickCount();
    EXPECT_FALSE(engine->ConnectZfl("127.0.0.1", nRefusing, 3, nullptr, GetCurrentThreadId(), FALSE,
                                    ZFL_GREETING, sizeof(ZFL_GREETING), 0));
    EXPECT_LT(GetTickCount() - dwStart, 3500u);
    EXPECT_EQ(engine->GetConnectionNumber(), 0);
    EXPECT_FALSE(engine->ConnectZfl("no.such.host.invalid", 1, 3, nullptr, GetCurrentThreadId(), FALSE,
                                    nullptr, 0, 0));
    EXPECT_FALSE(engine->IsConnected());
}

// A listener whose queue is full takes no more connections, so a connect
// there only ends by its time-out.
TEST_F(NetEngineTest, ConnectHonoursItsTimeOut)
{
    int nPort = 0;
    SOCKET listener = ListenOnLoopback(0, &nPort);
    sockaddr_in addr = LoopbackAddress(nPort);
    std::vector<SOCKET> fillers;
    for (int i = 0; i < 8; i++) {
        SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        u_long nonBlocking = 1;
        ioctlsocket(s, FIONBIO, &nonBlocking);
        connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        fillers.push_back(s);
    }
    Sleep(200);
    std::unique_ptr<CZflNetEngine> engine(NewEngine());
    DWORD dwStart = GetTickCount();
    BOOL ok = engine->ConnectZfl("127.0.0.1", nPort, 1, nullptr, GetCurrentThreadId(), FALSE,
                                 ZFL_GREETING, sizeof(ZFL_GREETING), 0);
    DWORD dwTook = GetTickCount() - dwStart;
    for (SOCKET s : fillers)
        closesocket(s);
    closesocket(listener);
    if (ok)
        GTEST_SKIP() << "the system accepted beyond the listen queue";
    EXPECT_GE(dwTook, 900u);
    EXPECT_LT(dwTook, 3000u);
}

namespace {

// Small send buffers, and a count of the sends that would block.
class CCountingEngine : public CZflNetEngine {
public:
    CCountingEngine() : CZflNetEngine(ZFL_DEFAULT_KEYS.message, 128, 0x100, 0, TRUE, 4000) {}
    std::atomic<int> wouldBlock{0};

protected:
    BOOL CreateZflSocket() override
    {
        if (!CZflNetEngine::CreateZflSocket())
            return FALSE;
        int size = 8192;
        setsockopt(GetSocket(), SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&size), sizeof(size));
        return TRUE;
    }
    int ZflSend(SOCKET s, const BYTE* pData, int nLength) override
    {
        int n = CZflNetEngine::ZflSend(s, pData, nLength);
        if (n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK)
            ++wouldBlock;
        return n;
    }
};

} // namespace

// A peer that reads late fills the socket buffers: the send waits for
// FD_WRITE and goes on, and the message arrives whole.
TEST_F(NetEngineTest, SendWaitsForTheSocketToDrain)
{
    CLoopbackPeer peer([](CLoopbackPeer& p, const PeerRequest& r) { p.Reply(r.nId, 10, {1}); });
    peer.SetReadDelay(400); // within the 1000 ms a blocked send waits for FD_WRITE
    peer.SetReceiveBuffer(8192);
    CCountingEngine engine;
    ASSERT_TRUE(Open(engine, peer));
    std::vector<BYTE> big(300000);
    for (size_t i = 0; i < big.size(); i++)
        big[i] = static_cast<BYTE>(i * 13 + (i >> 12));
    ZflMessage reply{};
    BOOL bTimedOut;
    ASSERT_TRUE(Request(engine, 6, big, 20000, &bTimedOut, &reply));
    FreeZflMessageBody(&reply);
    ASSERT_EQ(peer.Requests().size(), 1u);
    EXPECT_TRUE(peer.Requests()[0].body == big);
    if (engine.wouldBlock == 0)
        GTEST_SKIP() << "the socket buffers took the whole message";
}

// A peer that stalls longer than a blocked send waits leaves a frame half
// sent: the request fails and the connection ends with the error event.
TEST_F(NetEngineTest, StalledPeerBreaksTheConnectionMidFrame)
{
    CLoopbackPeer peer(nullptr);
    peer.SetReadDelay(2500);
    peer.SetReceiveBuffer(8192);
    CCountingEngine engine;
    ASSERT_TRUE(Open(engine, peer));
    std::vector<BYTE> big(300000, 0x61);
    ZflMessage reply{};
    BOOL bTimedOut = TRUE;
    EXPECT_FALSE(Request(engine, 6, big, 20000, &bTimedOut, &reply));
    EXPECT_FALSE(bTimedOut);
    EXPECT_GT(engine.wouldBlock, 0);
    Packet packet;
    ASSERT_TRUE(WaitPacket(5000, &packet));
    EXPECT_EQ(packet.nCode, ZFL_EVENT_ERROR);
    EXPECT_FALSE(Request(engine, 7, {}, 500, &bTimedOut, &reply));
}

// The number set on an open connection stamps what arrives from then on,
// messages and events alike.
TEST_F(NetEngineTest, SetConnectionNumberStampsLaterMessages)
{
    CLoopbackPeer peer(nullptr);
    std::unique_ptr<CZflNetEngine> engine(NewEngine());
    ASSERT_TRUE(Open(*engine, peer));
    LONG n = engine->GetConnectionNumber() + 1000;
    engine->SetConnectionNumber(n);
    peer.Push(401001, Bytes("after"));
    peer.CloseConnection();
    Packet packet;
    ASSERT_TRUE(WaitPacket(5000, &packet));
    EXPECT_EQ(packet.nCode, 401001);
    EXPECT_EQ(packet.origin.nConnection, n);
    ASSERT_TRUE(WaitPacket(5000, &packet));
    EXPECT_EQ(packet.nCode, ZFL_EVENT_CLOSED);
    EXPECT_EQ(packet.origin.nConnection, n);
}

// A server that never stops sending keeps data waiting at every read; the
// close must still end the socket thread.
TEST_F(NetEngineTest, CloseEndsWhileTheServerFloods)
{
    CLoopbackPeer peer(nullptr);
    std::unique_ptr<CZflNetEngine> engine(NewEngine());
    ASSERT_TRUE(Open(*engine, peer));
    CByteBuffer pieces, frames;
    ZflMessageHeader header{};
    header.nCode = 401001;
    ASSERT_TRUE(EncodeZflMessage(header, "x", 1, ZFL_DEFAULT_KEYS.message, 128, 0x100, 0, 4000, pieces));
    std::atomic<LONG> serial{0};
    for (int i = 0; i < 400; i++) {
        CByteBuffer copy;
        copy.AppendBytes(pieces.GetDataAt(0), pieces.GetLength());
        ASSERT_TRUE(BuildZflFrames(copy, ZFL_FRAME_MESSAGE, 1, FALSE, FALSE, serial, frames));
    }
    std::vector<BYTE> burst(frames.GetDataAt(0), frames.GetDataAt(0) + frames.GetLength());
    std::atomic<bool> flooding{true};
    std::thread flood([&] {
        while (flooding)
            peer.SendRaw(burst);
    });
    Packet first;
    EXPECT_TRUE(WaitPacket(5000, &first)) << "the flood arrives";
    HANDLE hClosed = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread closer([&] {
        engine->CloseZfl();
        SetEvent(hClosed);
    });
    DWORD r = WaitForSingleObject(hClosed, 5000);
    flooding = false;
    peer.CloseConnection();
    closer.join();
    flood.join();
    CloseHandle(hClosed);
    EXPECT_EQ(r, WAIT_OBJECT_0) << "the close waited for the flood to stop";
    Packet packet;
    while (WaitPacket(0, &packet)) {
    }
}

// Wait-first: the server speaks first, and all it sends in that first read
// only opens the way; what follows is read as frames.
TEST_F(NetEngineTest, WaitFirstDiscardsTheWholeFirstRead)
{
    int nPort = 0;
    SOCKET listener = ListenOnLoopback(1, &nPort);
    HANDLE hPush = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread server([&] {
        SOCKET s = accept(listener, nullptr, nullptr);
        std::vector<char> hello(6000, 0); // longer than one receive chunk
        send(s, hello.data(), static_cast<int>(hello.size()), 0);
        WaitForSingleObject(hPush, 5000);
        ZflMessageHeader header{};
        header.nCode = 401001;
        CByteBuffer pieces, frames;
        EncodeZflMessage(header, "hi", 2, ZFL_DEFAULT_KEYS.message, 128, 0x100, 0, 4000, pieces);
        std::atomic<LONG> serial{0};
        BuildZflFrames(pieces, ZFL_FRAME_MESSAGE, 1, FALSE, TRUE, serial, frames);
        send(s, reinterpret_cast<const char*>(frames.GetDataAt(0)), static_cast<int>(frames.GetLength()), 0);
        closesocket(s); // what was sent before the close is still read
    });
    std::unique_ptr<CZflNetEngine> engine(NewEngine());
    BOOL ok = engine->ConnectZfl("127.0.0.1", nPort, 5, nullptr, GetCurrentThreadId(), TRUE,
                                 nullptr, 0, 3000);
    Packet packet;
    BOOL bEarly = WaitPacket(300, &packet);
    SetEvent(hPush);
    BOOL bPushed = WaitPacket(5000, &packet);
    server.join();
    closesocket(listener);
    CloseHandle(hPush);
    ASSERT_TRUE(ok);
    EXPECT_FALSE(bEarly) << "the hello was read as frames: event " << packet.nCode;
    ASSERT_TRUE(bPushed);
    EXPECT_EQ(packet.nCode, 401001);
    EXPECT_EQ(packet.body, Bytes("hi"));
}

namespace {

// A reply frame whose message is enciphered under another key.
std::vector<BYTE> ReplyUnderAnotherKey(LONG nId)
{
    static const BYTE kOther[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    ZflMessageHeader header{};
    header.nCode = 10;
    CByteBuffer pieces, frames;
    EncodeZflMessage(header, "abc", 3, kOther, 128, 0x100, 0, 4000, pieces);
    std::atomic<LONG> serial{100};
    BuildZflFrames(pieces, ZFL_FRAME_REPLY, nId, FALSE, TRUE, serial, frames);
    return std::vector<BYTE>(frames.GetDataAt(0), frames.GetDataAt(0) + frames.GetLength());
}

} // namespace

// When the server closes the connection or sends a frame that breaks the
// stream (a reset, which a peer under Wine cannot send, is in the channel
// tests against the native test server), the waiting request ends at once and not as a time-out,
// IsConnected answers false, the owner gets the event and the log says which.
// A reply that does not decode only ends its request by the time-out.
TEST_F(NetEngineTest, LossWhileARequestWaitsEndsItAtOnce)
{
    CLogCapture log("NetLoss");
    struct Row {
        const char* label;
        void (*act)(CLoopbackPeer&, const PeerRequest&);
        LONG nEvent;      // 0: no event, still connected
        const char* pszLine;
    } rows[] = {
        {"orderly close", [](CLoopbackPeer& p, const PeerRequest&) { p.CloseConnection(); }, ZFL_EVENT_CLOSED,
         "closed by the server"},
        {"bad frame", [](CLoopbackPeer& p, const PeerRequest&) { p.SendRaw({0x10, 0, 0, 0}); }, ZFL_EVENT_ERROR,
         "bad frame (frame length 16 out of bounds)"},
        {"reply under another key",
         [](CLoopbackPeer& p, const PeerRequest& r) { p.SendRaw(ReplyUnderAnotherKey(r.nId)); }, 0,
         "does not decode"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        CLoopbackPeer peer(r.act);
        std::unique_ptr<CZflNetEngine> engine(NewEngine());
        ASSERT_TRUE(Open(*engine, peer));
        LONG nConnection = engine->GetConnectionNumber();
        ZflMessage reply{};
        BOOL bTimedOut = FALSE;
        const DWORD dwTimeout = r.nEvent ? 20000 : 1500;
        DWORD dwStart = GetTickCount();
        EXPECT_FALSE(Request(*engine, 201001, {}, dwTimeout, &bTimedOut, &reply));
        DWORD dwTook = GetTickCount() - dwStart;
        Packet packet;
        if (r.nEvent) {
            EXPECT_LT(dwTook, 5000u) << "at once, not after the time-out";
            EXPECT_FALSE(bTimedOut);
            EXPECT_FALSE(engine->IsConnected());
            ASSERT_TRUE(WaitPacket(5000, &packet));
            EXPECT_EQ(packet.nCode, r.nEvent);
            EXPECT_EQ(packet.origin.nConnection, nConnection);
            // Later requests fail at once too, still not as time-outs.
            EXPECT_FALSE(Request(*engine, 201001, {}, 20000, &bTimedOut, &reply));
            EXPECT_FALSE(bTimedOut);
        } else {
            EXPECT_GE(dwTook, 1400u);
            EXPECT_TRUE(bTimedOut);
            EXPECT_TRUE(engine->IsConnected());
            EXPECT_FALSE(WaitPacket(0, &packet));
        }
        std::string text = log.Text();
        EXPECT_NE(text.find(r.pszLine), std::string::npos) << text;
        engine->CloseZfl();
    }
}
