// Round trip of a small request through the engine on loopback, against a
// bare TCP ping-pong of the same size on loopback, in the same run.
// Run under Wine: scripts/winerun build/win32/support/net_roundtrip_bench.exe
#include "LoopbackPeer.h"
#include "LoopbackSocket.h"
#include "ZflNetEngine.h"
#include "ZflLog.h"

#include <cstdio>
#include <thread>

namespace {

const int kRounds = 2000;
const int kWarmUp = 100;

double NowMicros()
{
    static LARGE_INTEGER freq = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1e6 / static_cast<double>(freq.QuadPart);
}

double EngineRoundTrip()
{
    CLoopbackPeer peer([](CLoopbackPeer& p, const PeerRequest& r) { p.Reply(r.nId, 10, r.body); });
    CZflNetEngine engine(ZFL_DEFAULT_KEYS.message, 128, 0x100, 0, TRUE, 4000);
    if (!engine.ConnectZfl("127.0.0.1", peer.Port(), 10, nullptr, GetCurrentThreadId(), FALSE, ZFL_GREETING,
                           sizeof(ZFL_GREETING), 0))
        return -1;
    std::vector<BYTE> body(16, 0x33);
    ZflOrigin target{static_cast<DWORD>(engine.GetSocket()), 0, 1, 0, {0, 0}};
    ZflMessage request{};
    request.header.nCode = 200110;
    request.nBodyLength = static_cast<LONG>(body.size());
    request.pBody = body.data();
    double start = 0;
    for (int i = 0; i < kWarmUp + kRounds; i++) {
        if (i == kWarmUp)
            start = NowMicros();
        ZflMessage reply{};
        BOOL bTimedOut;
        if (!engine.ZflRequest(target, request, &reply, &bTimedOut, 5000, 0, 0, TRUE, "127.0.0.1", 0))
            return -1;
        FreeZflMessageBody(&reply);
    }
    return (NowMicros() - start) / kRounds;
}

// The same exchange as bytes: 144 bytes out (a 16-byte request framed),
// 144 bytes back, over plain blocking sockets.
double BareRoundTrip()
{
    const int kBytes = 144;
    int nPort = 0;
    SOCKET listener = ListenOnLoopback(1, &nPort);
    sockaddr_in addr = LoopbackAddress(nPort);
    auto readAll = [](SOCKET s, char* p, int n) {
        while (n > 0) {
            int r = recv(s, p, n, 0);
            if (r <= 0)
                return false;
            p += r;
            n -= r;
        }
        return true;
    };
    std::thread server([&] {
        SOCKET s = accept(listener, nullptr, nullptr);
        char buf[kBytes];
        while (readAll(s, buf, kBytes))
            send(s, buf, kBytes, 0);
        closesocket(s);
    });
    SOCKET c = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    char buf[kBytes] = {};
    double start = 0;
    for (int i = 0; i < kWarmUp + kRounds; i++) {
        if (i == kWarmUp)
            start = NowMicros();
        send(c, buf, kBytes, 0);
        readAll(c, buf, kBytes);
    }
    double result = (NowMicros() - start) / kRounds;
    closesocket(c);
    server.join();
    closesocket(listener);
    return result;
}

} // namespace

int main()
{
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    RegisterZflWindowClass();
    ZflLogInit(nullptr, ZFL_LOG_CRLF);
    double bare = BareRoundTrip();
    double engine = EngineRoundTrip();
    std::printf("loopback round trip, %d rounds: bare TCP %.1f us, engine request %.1f us, ratio %.2f\n", kRounds,
                bare, engine, bare > 0 ? engine / bare : 0.0);
    WSACleanup();
    return engine < 0 ? 1 : 0;
}
