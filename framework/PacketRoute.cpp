#include "PacketRoute.h"

PacketRoute RouteGamePacket(LONG nOriginConnection, LONG nCurrentConnection, LONG nCode)
{
    if (nOriginConnection != nCurrentConnection)
        return PacketRoute::Ignore;
    if (nCode == ZFL_EVENT_CLOSED || nCode == ZFL_EVENT_ERROR)
        return PacketRoute::Disconnect;
    return PacketRoute::Notify;
}

void DeliverGamePacket(ZflOrigin* pOrigin, ZflMessage* pMessage, LONG nCurrentConnection,
                       IGamePacketSink& sink)
{
    struct Free {
        ZflOrigin* pOrigin;
        ZflMessage* pMessage;
        ~Free() { ZflDeletePacket(pOrigin, pMessage); }
    } free{pOrigin, pMessage};
    if (pOrigin == nullptr || pMessage == nullptr)
        return;
    switch (RouteGamePacket(pOrigin->nConnection, nCurrentConnection, pMessage->header.nCode)) {
    case PacketRoute::Disconnect:
        sink.OnConnectionLost();
        break;
    case PacketRoute::Notify: {
        // A body is never longer than what was allocated for it.
        const int nLength = pMessage->pBody ? static_cast<int>(pMessage->nBodyLength) : 0;
        sink.OnGameNotify(pMessage->header.nCode, pMessage->pBody, nLength < 0 ? 0 : nLength);
        break;
    }
    case PacketRoute::Ignore:
        break;
    }
}
