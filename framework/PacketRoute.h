// Where a packet from the communication thread goes. The current
// connection's closed and error events end in the disconnect notice, its
// other messages go to the notification handler; anything received on an
// older connection is dropped. Portable, so the decision is tested without
// windows.
#pragma once

#include "ZflMessage.h"

enum class PacketRoute {
    Ignore,     // an older connection's packet
    Disconnect, // the current connection closed or failed
    Notify,     // a pushed message for the notification handler
};

PacketRoute RouteGamePacket(LONG nOriginConnection, LONG nCurrentConnection, LONG nCode);

// What a routed packet reaches.
class IGamePacketSink {
public:
    virtual ~IGamePacketSink() = default;
    virtual void OnConnectionLost() = 0;
    // The body is the message's own, valid for the call only.
    virtual void OnGameNotify(int nId, const BYTE* pBody, int nLength) = 0;
};

// Routes a packet the caller has taken and frees the origin, the message
// and its body in every case, also when the sink throws.
void DeliverGamePacket(ZflOrigin* pOrigin, ZflMessage* pMessage, LONG nCurrentConnection,
                       IGamePacketSink& sink);
