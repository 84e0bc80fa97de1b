// Round trip of a small request through the engine on loopback, against a
// bare TCP ping-pong of the same size on loopback. Both connections stay
// open; batches of the two alternate, so both see the same machine, and the
// medians of the batches are compared.
// Run under Wine: scripts/winerun build/win32/support/net_roundtrip_bench.exe [runs] [rounds]
#include "BenchClock.h"
#include "LoopbackPeer.h"
#include "LoopbackSocket.h"
#include "ZflLog.h"
#include "ZflNetEngine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

const int kWarmUp = 200;
const int kBareBytes = 144; // a 16-byte request framed

bool ReadAll(SOCKET s, char* p, int n)
{
    while (n > 0) {
        int r = recv(s, p, n, 0);
        if (r <= 0)
            return false;
        p += r;
        n -= r;
    }
    return true;
}

// The same exchange as bytes over plain blocking sockets: 144 out, 144 back.
class CBarePingPong {
public:
    CBarePingPong()
    {
        int nPort = 0;
        m_listener = ListenOnLoopback(1, &nPort);
        sockaddr_in addr = LoopbackAddress(nPort);
        m_server = std::thread([this] {
            SOCKET s = accept(m_listener, nullptr, nullptr);
            char buf[kBareBytes];
            while (ReadAll(s, buf, kBareBytes))
                send(s, buf, kBareBytes, 0);
            closesocket(s);
        });
        m_client = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        m_bOk = connect(m_client, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    }
    ~CBarePingPong()
    {
        closesocket(m_client);
        m_server.join();
        closesocket(m_listener);
    }
    bool Ok() const { return m_bOk; }
    bool Round()
    {
        char buf[kBareBytes] = {};
        return send(m_client, buf, kBareBytes, 0) == kBareBytes && ReadAll(m_client, buf, kBareBytes);
    }

private:
    SOCKET m_listener;
    SOCKET m_client;
    std::thread m_server;
    bool m_bOk = false;
};

class CEngineRoundTrip {
public:
    CEngineRoundTrip()
        : m_peer([](CLoopbackPeer& p, const PeerRequest& r) { p.Reply(r.nId, 10, r.body); }),
          m_engine(ZFL_DEFAULT_KEYS.message, 128, 0x100, 0, TRUE, 4000), m_body(16, 0x33)
    {
        m_bOk = m_engine.ConnectZfl("127.0.0.1", m_peer.Port(), 10, nullptr, GetCurrentThreadId(), FALSE,
                                    ZFL_GREETING, sizeof(ZFL_GREETING), 0) != FALSE;
        m_target = ZflOrigin{static_cast<DWORD>(m_engine.GetSocket()), 0, 1, 0, {0, 0}};
        m_request.header.nCode = 200110;
        m_request.nBodyLength = static_cast<LONG>(m_body.size());
        m_request.pBody = m_body.data();
    }
    bool Ok() const { return m_bOk; }
    bool Round()
    {
        ZflMessage reply{};
        BOOL bTimedOut;
        if (!m_engine.ZflRequest(m_target, m_request, &reply, &bTimedOut, 5000, 0, 0, TRUE, "127.0.0.1", 0))
            return false;
        FreeZflMessageBody(&reply);
        return true;
    }

private:
    CLoopbackPeer m_peer;
    CZflNetEngine m_engine;
    std::vector<BYTE> m_body;
    ZflOrigin m_target{};
    ZflMessage m_request{};
    bool m_bOk = false;
};

// Microseconds per round of one batch; negative when a round failed.
template <class T> double Batch(T& exchange, int nRounds)
{
    double start = NowMicros();
    for (int i = 0; i < nRounds; i++) {
        if (!exchange.Round())
            return -1;
    }
    return (NowMicros() - start) / nRounds;
}

} // namespace

int main(int argc, char** argv)
{
    const int nRuns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const int nRounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 500;
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    RegisterZflWindowClass();
    ZflLogInit(nullptr, ZFL_LOG_CRLF);
    int nResult = 1;
    {
        CBarePingPong bare;
        CEngineRoundTrip engine;
        if (bare.Ok() && engine.Ok() && Batch(bare, kWarmUp) > 0 && Batch(engine, kWarmUp) > 0) {
            std::vector<double> bareTimes, engineTimes, ratios;
            bool ok = true;
            for (int i = 0; i < nRuns && ok; i++) {
                double b = Batch(bare, nRounds);
                double e = Batch(engine, nRounds);
                ok = b > 0 && e > 0;
                bareTimes.push_back(b);
                engineTimes.push_back(e);
                ratios.push_back(e / b);
            }
            if (ok) {
                double mb = Median(bareTimes), me = Median(engineTimes);
                std::printf("loopback round trip, %d interleaved runs of %d rounds: bare TCP %.1f us, engine "
                            "request %.1f us (medians), ratio %.2f; per-run ratio median %.2f [%.2f..%.2f]\n",
                            nRuns, nRounds, mb, me, me / mb, Median(ratios),
                            *std::min_element(ratios.begin(), ratios.end()),
                            *std::max_element(ratios.begin(), ratios.end()));
                nResult = 0;
            }
        }
        if (nResult)
            std::printf("round trip failed\n");
    }
    WSACleanup();
    return nResult;
}
