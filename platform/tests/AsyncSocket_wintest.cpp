// CAsyncSocket against a blocking loopback peer on a thread of the test:
// notifications must arrive, in order and on the creating thread, through
// the thread's message pump.
#include "AsyncSocket.h"
#include "LoopbackSocket.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Runs the thread's messages until done() holds or the time runs out.
bool PumpUntil(const std::function<bool()>& done, DWORD dwTimeout = 5000)
{
    // Elapsed time is an unsigned difference, so it stays right when the tick count wraps: from
    // 0xFFFFFFF0 to 0x10 gives 32 ms.
    const DWORD dwStart = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // Tested after the queue is drained, so a result brought by the last message is seen
        // without another wait.
        if (done())
            return true;
        DWORD dwElapsed = GetTickCount() - dwStart;
        if (dwElapsed >= dwTimeout)
            return false;
        // No handles are waited for, so new input or the end of the remaining time wakes it. The
        // subtraction cannot go below zero because of the check above.
        MsgWaitForMultipleObjects(0, NULL, FALSE, dwTimeout - dwElapsed, QS_ALLINPUT);
    }
}

// Waits at most 5 s for a connection, so a broken client cannot hang the test.
SOCKET AcceptOne(SOCKET listener)
{
    fd_set set;
    FD_ZERO(&set);
    FD_SET(listener, &set);
    timeval tv = {5, 0};
    // Winsock ignores the first argument of select. Both a timeout (0) and an error (-1) count as
    // no connection.
    if (select(0, &set, NULL, NULL, &tv) != 1)
        return INVALID_SOCKET;
    return accept(listener, NULL, NULL);
}

// TCP may deliver one send in several pieces, so this loops until n bytes are in. The result is
// shorter if the peer closes or an error occurs.
std::string RecvExactly(SOCKET s, size_t n)
{
    std::string out;
    char buf[256];
    while (out.size() < n) {
        // The request is capped at what is still missing, so bytes after the first n stay in the
        // socket.
        int got = recv(s, buf, static_cast<int>(std::min(n - out.size(), sizeof buf)), 0);
        if (got <= 0)
            break;
        out.append(buf, got);
    }
    return out;
}

// Logs every notification with its thread and collects all received data, so a test can pump until
// a condition on this object holds and then check the order.
class CRecordingSocket : public CAsyncSocket {
public:
    void OnConnect(int nErrorCode) override { Note("connect", nErrorCode); }
    void OnSend(int nErrorCode) override { Note("send", nErrorCode); }
    void OnClose(int nErrorCode) override { Note("close", nErrorCode); }
    void OnReceive(int nErrorCode) override
    {
        Note("receive", nErrorCode);
        char buf[64];
        int n;
        // Reads until nothing is left; the socket does not block, so an empty one ends the loop
        // with an error result, as a closed one does with 0.
        while ((n = Receive(buf, sizeof buf)) > 0)
            m_received.append(buf, n);
    }

    // Compares prefixes, so Saw("connect") is also true for "connect error".
    bool Saw(const std::string& e) const
    {
        for (const auto& x : m_events)
            if (x.compare(0, e.size(), e) == 0)
                return true;
        return false;
    }

    std::vector<std::string> m_events;
    std::string m_received;
    // Grows together with m_events: entry i is the thread on which event i arrived.
    std::vector<DWORD> m_threads;
    // -1 means no connect notification yet; 0 means success, so the two can be told apart.
    int m_nConnectError = -1;

private:
    void Note(const char* what, int nErrorCode)
    {
        if (std::string(what) == "connect")
            m_nConnectError = nErrorCode;
        m_events.push_back(std::string(what) + (nErrorCode ? " error" : ""));
        m_threads.push_back(GetCurrentThreadId());
    }
};

class AsyncSocketTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without Winsock.
    void SetUp() override { ASSERT_TRUE(AfxSocketInit()); }
};

} // namespace

TEST_F(AsyncSocketTest, ConnectReceiveSendCloseOnTheCreatingThread)
{
    int port = 0;
    SOCKET listener = ListenOnLoopback(4, &port);
    std::string peerGot;
    std::thread peer([&] {
        SOCKET s = AcceptOne(listener);
        send(s, "hello", 5, 0);
        peerGot = RecvExactly(s, 4);
        closesocket(s);
    });

    CRecordingSocket sock;
    ASSERT_TRUE(sock.Create());
    if (!sock.Connect("localhost", port)) {
        EXPECT_EQ(WSAEWOULDBLOCK, CAsyncSocket::GetLastError());
    }
    EXPECT_TRUE(PumpUntil([&] { return sock.m_received == "hello"; }));
    EXPECT_EQ(4, sock.Send("ping", 4));
    EXPECT_TRUE(PumpUntil([&] { return sock.Saw("close"); }));
    peer.join();
    closesocket(listener);

    EXPECT_EQ("ping", peerGot);
    ASSERT_FALSE(sock.m_events.empty());
    EXPECT_EQ("connect", sock.m_events.front());
    EXPECT_EQ("close", sock.m_events.back());
    EXPECT_TRUE(sock.Saw("send"));
    for (DWORD id : sock.m_threads)
        EXPECT_EQ(GetCurrentThreadId(), id);
}

TEST_F(AsyncSocketTest, RefusedConnectReportsItsError)
{
    const int port = RefusingLoopbackPort();
    CRecordingSocket sock;
    ASSERT_TRUE(sock.Create());
    ASSERT_FALSE(sock.Connect("127.0.0.1", port));
    ASSERT_EQ(WSAEWOULDBLOCK, CAsyncSocket::GetLastError());
    EXPECT_TRUE(PumpUntil([&] { return sock.m_nConnectError != -1; }));
    EXPECT_EQ(WSAECONNREFUSED, sock.m_nConnectError);
}

TEST_F(AsyncSocketTest, EachSocketGetsItsOwnEvents)
{
    int port = 0;
    SOCKET listener = ListenOnLoopback(4, &port);
    std::thread peer([&] {
        SOCKET a = AcceptOne(listener);
        SOCKET b = AcceptOne(listener);
        // Tell each connection which one it is by what the client sends.
        for (SOCKET s : {a, b}) {
            std::string id = RecvExactly(s, 1);
            std::string reply = "to " + id;
            send(s, reply.data(), static_cast<int>(reply.size()), 0);
        }
        closesocket(a);
        closesocket(b);
    });
    CRecordingSocket one, two;
    ASSERT_TRUE(one.Create());
    ASSERT_TRUE(two.Create());
    one.Connect("127.0.0.1", port);
    ASSERT_TRUE(PumpUntil([&] { return one.Saw("connect"); }));
    two.Connect("127.0.0.1", port);
    ASSERT_TRUE(PumpUntil([&] { return two.Saw("connect"); }));
    EXPECT_EQ(1, one.Send("1", 1));
    EXPECT_EQ(1, two.Send("2", 1));
    EXPECT_TRUE(PumpUntil([&] { return one.Saw("close") && two.Saw("close"); }));
    peer.join();
    closesocket(listener);
    EXPECT_EQ("to 1", one.m_received);
    EXPECT_EQ("to 2", two.m_received);
}

TEST_F(AsyncSocketTest, DetachHandsTheHandleOver)
{
    int port = 0;
    SOCKET listener = ListenOnLoopback(4, &port);
    SOCKET peerSide = INVALID_SOCKET;
    std::thread peer([&] { peerSide = AcceptOne(listener); });

    SOCKET handle;
    {
        CRecordingSocket first;
        ASSERT_TRUE(first.Create());
        first.Connect("127.0.0.1", port);
        ASSERT_TRUE(PumpUntil([&] { return first.Saw("connect"); }));
        peer.join();
        ASSERT_NE(INVALID_SOCKET, peerSide);

        handle = first.Detach();
        EXPECT_EQ(INVALID_SOCKET, first.m_hSocket);
        first.m_events.clear();
        send(peerSide, "queued", 6, 0);
        PumpUntil([] { return false; }, 300);
        EXPECT_TRUE(first.m_events.empty()) << "a detached object gets no events";
    } // the first object is gone: the handle must survive it

    CRecordingSocket second;
    ASSERT_TRUE(second.Attach(handle));
    EXPECT_TRUE(PumpUntil([&] { return second.m_received == "queued"; }))
        << "data queued before the hand-over reaches the new owner";
    EXPECT_EQ(6, second.Send("answer", 6));
    EXPECT_EQ("answer", RecvExactly(peerSide, 6));

    // Closed exactly once, by its owner.
    EXPECT_EQ(handle, second.Detach());
    EXPECT_EQ(0, closesocket(handle));
    EXPECT_EQ(SOCKET_ERROR, closesocket(handle));
    EXPECT_EQ(WSAENOTSOCK, WSAGetLastError());
    closesocket(peerSide);
    closesocket(listener);
}

TEST_F(AsyncSocketTest, HandlerMayDeleteItsSocket)
{
    class CSelfDeleting : public CAsyncSocket {
    public:
        explicit CSelfDeleting(bool* pGone) : m_pGone(pGone) {}
        void OnClose(int) override
        {
            *m_pGone = true;
            delete this;
        }
        bool* m_pGone;
    };
    int port = 0;
    SOCKET listener = ListenOnLoopback(4, &port);
    std::thread peer([&] { closesocket(AcceptOne(listener)); });
    bool gone = false;
    CSelfDeleting* p = new CSelfDeleting(&gone);
    ASSERT_TRUE(p->Create());
    p->Connect("127.0.0.1", port);
    EXPECT_TRUE(PumpUntil([&] { return gone; }));
    peer.join();
    closesocket(listener);
    // The thread's socket window went with its last socket; a new one works.
    CRecordingSocket again;
    EXPECT_TRUE(again.Create());
}
