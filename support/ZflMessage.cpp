/*
 * Turns a message into coded pieces and back. Sending serialises the header, body length and body,
 * runs the codec over them and splits the result; receiving sets the origin aside, then joins,
 * decodes and parses. The decoded pair lives on the heap, is registered with the handover set
 * while it travels to its receiver, and ends in ZflDeletePacket.
 */
#include "ZflMessage.h"

#include "ZflHandover.h"

#include "ZflCodec.h"
#include "ZflWire.h"

#include <cstring>

// Clearing the pointer makes a second call harmless; nBodyLength keeps its old value.
void FreeZflMessageBody(ZflMessage* pMessage)
{
    if (pMessage == nullptr)
        return;
    delete[] pMessage->pBody;
    pMessage->pBody = nullptr;
}

LONG CopyZflMessage(const ZflMessage* pSource, ZflMessage* pDest)
{
    // The two must be different records, because pDest's body pointer is cleared before the
    // source's is read.
    pDest->header = pSource->header;
    pDest->nBodyLength = pSource->nBodyLength;
    pDest->pBody = nullptr;
    if (pSource->nBodyLength > 0 && pSource->pBody) {
        pDest->pBody = new BYTE[pSource->nBodyLength];
        std::memcpy(pDest->pBody, pSource->pBody, pSource->nBodyLength);
    } else {
        // A length without a body, or a negative one, becomes 0, so the copy never claims bytes it
        // does not have.
        pDest->nBodyLength = 0;
    }
    return pDest->nBodyLength;
}

void SerializeZflMessage(const ZflMessageHeader& header, const void* pBody, LONG nBodyLength,
                         CByteBuffer& out)
{
    // Layout: reserved at 0, code at 4, the four extras at 8 to 20, body length at 24, body from
    // 28.
    BYTE head[ZFL_SERIAL_HEADER_SIZE];
    ZflPutU32(head, header.nReserved);
    ZflPutU32(head + 4, header.nCode);
    for (int i = 0; i < 4; i++)
        ZflPutU32(head + 8 + 4 * i, header.nExtra[i]);
    // A missing body or negative length still gives a valid message of 28 bytes with length 0.
    if (nBodyLength < 0 || pBody == nullptr)
        nBodyLength = 0;
    ZflPutU32(head + 24, nBodyLength);
    out.AppendBytes(head, sizeof(head));
    if (nBodyLength > 0)
        out.AppendBytes(pBody, nBodyLength);
}

BOOL ParseZflMessage(const BYTE* pData, UINT nLength, ZflMessage* pMessage)
{
    if (nLength < ZFL_SERIAL_HEADER_SIZE)
        return FALSE;
    LONG nBody = ZflGetI32(pData + 24);
    // nLength is at least 28 here, so the subtraction cannot wrap: 40 bytes admit a body of up to
    // 12. Adding 28 to nBody instead could overflow. Bytes after the body are ignored.
    if (nBody < 0 || static_cast<UINT>(nBody) > nLength - ZFL_SERIAL_HEADER_SIZE)
        return FALSE;
    pMessage->header.nReserved = ZflGetI32(pData);
    pMessage->header.nCode = ZflGetI32(pData + 4);
    for (int i = 0; i < 4; i++)
        pMessage->header.nExtra[i] = ZflGetI32(pData + 8 + 4 * i);
    pMessage->nBodyLength = nBody;
    pMessage->pBody = nullptr;
    if (nBody > 0) {
        pMessage->pBody = new BYTE[nBody];
        std::memcpy(pMessage->pBody, pData + ZFL_SERIAL_HEADER_SIZE, nBody);
    }
    return TRUE;
}

BOOL DecodeZflMessage(const BYTE* pData, UINT nLength, ZflOrigin** ppOrigin, ZflMessage** ppMessage,
                      const BYTE* pKey, int nKeyBits, DWORD dwCipherFlags, DWORD dwCompressFlags,
                      UINT nMaxPiece)
{
    *ppOrigin = nullptr;
    *ppMessage = nullptr;
    if (nLength < sizeof(ZflOrigin))
        return FALSE;
    CByteBuffer pieces, coded;
    pieces.AppendBytes(pData + sizeof(ZflOrigin), nLength - static_cast<UINT>(sizeof(ZflOrigin)));
    if (JoinPieces(pieces, coded, nMaxPiece) == 0)
        return FALSE;
    CZflCodec codec(pKey, nKeyBits, dwCipherFlags, dwCompressFlags);
    // The codec works in place: coded holds the serialised message afterwards.
    if (!codec.Process(coded, ZFL_CODEC_DECODE))
        return FALSE;
    // A plain struct without a destructor, so the heap copy made at the end takes over its pBody
    // and nothing is freed here.
    ZflMessage message{};
    // An empty buffer passes null with length 0, which ParseZflMessage refuses before it reads
    // anything.
    if (!ParseZflMessage(coded.GetLength() ? coded.GetDataAt(0) : nullptr, coded.GetLength(), &message))
        return FALSE;
    // Allocated only after the parse has succeeded, so the failure returns above have no records
    // to free.
    ZflOrigin* pOrigin = new ZflOrigin;
    pOrigin->dwSocket = ZflGetU32(pData);
    pOrigin->nMessageId = ZflGetI32(pData + 4);
    pOrigin->bReplyWanted = ZflGetI32(pData + 8);
    pOrigin->nConnection = ZflGetI32(pData + 12);
    pOrigin->nReserved[0] = ZflGetI32(pData + 16);
    pOrigin->nReserved[1] = ZflGetI32(pData + 20);
    *ppOrigin = pOrigin;
    *ppMessage = new ZflMessage(message);
    return TRUE;
}

BOOL EncodeZflMessage(const ZflMessageHeader& header, const void* pBody, LONG nBodyLength,
                      const BYTE* pKey, int nKeyBits, DWORD dwCipherFlags, DWORD dwCompressFlags,
                      UINT nMaxPiece, CByteBuffer& pieces)
{
    CByteBuffer serial;
    SerializeZflMessage(header, pBody, nBodyLength, serial);
    CZflCodec codec(pKey, nKeyBits, dwCipherFlags, dwCompressFlags);
    if (!codec.Process(serial, ZFL_CODEC_ENCODE))
        return FALSE;
    // No pieces at all counts as failure.
    return SplitPieces(serial, pieces, nMaxPiece) > 0;
}

void ZflGivePacket(ZflOrigin* pOrigin, ZflMessage* pMessage)
{
    ZflHandoverGive(HandoverKind::Packet, pOrigin);
    ZflHandoverGive(HandoverKind::PacketMessage, pMessage);
}

bool ZflTakePacket(const void* pOrigin, const void* pMessage)
{
    // The origin goes first, so a pair whose origin is unknown is refused without touching the
    // message's registration.
    if (!ZflHandoverTake(HandoverKind::Packet, pOrigin))
        return false;
    if (ZflHandoverTake(HandoverKind::PacketMessage, pMessage))
        return true;
    // A real origin beside a forged message: the real pair is still on its way.
    ZflHandoverGive(HandoverKind::Packet, pOrigin);
    return false;
}

// Either pointer may be null. The handover set is not touched, so a given pair must be taken back
// before it is freed; otherwise its addresses would stay registered and could match later objects
// at the same place.
void ZflDeletePacket(ZflOrigin* pOrigin, ZflMessage* pMessage)
{
    delete pOrigin;
    if (pMessage) {
        FreeZflMessageBody(pMessage);
        delete pMessage;
    }
}
