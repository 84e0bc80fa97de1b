#include "PacketRoute.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Call {
    std::string what;
    int nId;
    std::vector<BYTE> body;
};

class RecordingSink : public IGamePacketSink {
public:
    std::vector<Call> calls;
    bool bThrow = false;
    void OnConnectionLost() override
    {
        calls.push_back({"lost", 0, {}});
        if (bThrow)
            throw std::runtime_error("lost");
    }
    void OnGameNotify(int nId, const BYTE* pBody, int nLength) override
    {
        calls.push_back({"notify", nId, std::vector<BYTE>(pBody, pBody + nLength)});
        if (bThrow)
            throw std::runtime_error("notify");
    }
};

// A packet as the engine makes it; the sanitizers' leak check sees any that
// is not freed.
void MakePacket(LONG nConnection, LONG nCode, std::vector<BYTE> body, ZflOrigin*& pOrigin, ZflMessage*& pMessage)
{
    pOrigin = new ZflOrigin{};
    pOrigin->nConnection = nConnection;
    pMessage = new ZflMessage{};
    pMessage->header.nCode = nCode;
    pMessage->nBodyLength = static_cast<LONG>(body.size());
    if (!body.empty()) {
        pMessage->pBody = new BYTE[body.size()];
        std::copy(body.begin(), body.end(), pMessage->pBody);
    }
}

} // namespace

TEST(PacketRoute, OlderConnectionsAreIgnoredAndTheCurrentOnesEventsDisconnect)
{
    const LONG kCurrent = 7;
    struct Case {
        LONG nConnection;
        LONG nCurrent;
        LONG nCode;
        PacketRoute route;
        const char* pszCall;
    } cases[] = {
        {kCurrent, kCurrent, ZFL_EVENT_CLOSED, PacketRoute::Disconnect, "lost"},
        {kCurrent, kCurrent, ZFL_EVENT_ERROR, PacketRoute::Disconnect, "lost"},
        {kCurrent, kCurrent, 211000, PacketRoute::Notify, "notify"},
        {kCurrent, kCurrent, 0, PacketRoute::Notify, "notify"},
        {kCurrent - 1, kCurrent, ZFL_EVENT_CLOSED, PacketRoute::Ignore, nullptr},
        {kCurrent - 1, kCurrent, ZFL_EVENT_ERROR, PacketRoute::Ignore, nullptr},
        {kCurrent - 1, kCurrent, 211000, PacketRoute::Ignore, nullptr},
        // After the close the connection number is 0: nothing in flight counts.
        {kCurrent, 0, ZFL_EVENT_CLOSED, PacketRoute::Ignore, nullptr},
        {kCurrent, 0, 211000, PacketRoute::Ignore, nullptr},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        const LONG nCurrent = c.nCurrent;
        SCOPED_TRACE(i);
        EXPECT_EQ(c.route, RouteGamePacket(c.nConnection, nCurrent, c.nCode));
        RecordingSink sink;
        ZflOrigin* pOrigin;
        ZflMessage* pMessage;
        MakePacket(c.nConnection, c.nCode, {1, 2, 3}, pOrigin, pMessage);
        DeliverGamePacket(pOrigin, pMessage, nCurrent, sink);
        if (c.pszCall == nullptr) {
            EXPECT_TRUE(sink.calls.empty());
            continue;
        }
        ASSERT_EQ(1u, sink.calls.size());
        EXPECT_EQ(c.pszCall, sink.calls[0].what);
        if (c.route == PacketRoute::Notify) {
            EXPECT_EQ(c.nCode, sink.calls[0].nId);
            EXPECT_EQ((std::vector<BYTE>{1, 2, 3}), sink.calls[0].body);
        }
    }
}

TEST(PacketRoute, APacketIsFreedWhenTheSinkThrowsAndWithoutABody)
{
    for (LONG nCode : {LONG(ZFL_EVENT_CLOSED), LONG(211410)}) {
        RecordingSink sink;
        sink.bThrow = true;
        ZflOrigin* pOrigin;
        ZflMessage* pMessage;
        MakePacket(3, nCode, {9}, pOrigin, pMessage);
        EXPECT_THROW(DeliverGamePacket(pOrigin, pMessage, 3, sink), std::runtime_error);
    }
    RecordingSink sink;
    ZflOrigin* pOrigin;
    ZflMessage* pMessage;
    MakePacket(3, 211300, {}, pOrigin, pMessage);
    DeliverGamePacket(pOrigin, pMessage, 3, sink);
    ASSERT_EQ(1u, sink.calls.size());
    EXPECT_TRUE(sink.calls[0].body.empty());
    // A lone origin or message is freed too.
    MakePacket(3, 211300, {1}, pOrigin, pMessage);
    DeliverGamePacket(pOrigin, nullptr, 3, sink);
    DeliverGamePacket(nullptr, pMessage, 3, sink);
    EXPECT_EQ(1u, sink.calls.size());
}
