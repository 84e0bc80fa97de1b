// Messages as the engine hands them out: the 24-byte header, the message
// record with its owned body, and the origin record that names the socket,
// message and connection a received message came from.
#pragma once

#include "AfxTypes.h"
#include "ByteBuffer.h"

#include <cstddef>

struct ZflMessageHeader {
    LONG nReserved;
    LONG nCode;       // request id, answer code or notification id
    LONG nExtra[4];
};
static_assert(sizeof(ZflMessageHeader) == 24, "ZflMessageHeader is 24 bytes");
static_assert(offsetof(ZflMessageHeader, nCode) == 4, "code at offset 4");

// Receivers free the body with FreeZflMessageBody and the record with delete.
struct ZflMessage {
    ZflMessageHeader header;
    LONG nBodyLength;
    BYTE* pBody; // new[]; null when the length is 0
};
static_assert(offsetof(ZflMessage, nBodyLength) == 24, "body length after the header");
static_assert(sizeof(ZflMessage) == 28 + sizeof(void*) + (sizeof(void*) == 8 ? 4 : 0),
              "ZflMessage is 32 bytes on i686");

struct ZflOrigin {
    DWORD dwSocket; // SOCKET is 32 bits in the i686 build
    LONG nMessageId;
    LONG bReplyWanted;
    LONG nConnection;
    LONG nReserved[2];
};
static_assert(sizeof(ZflOrigin) == 24, "ZflOrigin is 24 bytes");

enum : LONG {
    ZFL_EVENT_CLOSED = 1,
    ZFL_EVENT_ERROR = 2,
};

const UINT ZFL_SERIAL_HEADER_SIZE = 28; // header and body length

void FreeZflMessageBody(ZflMessage* pMessage);
// A received message travels to another thread or window as the wParam
// (origin) and lParam (message) of one posted message. The poster gives the
// pair first; a receiver handles the pair only when ZflTakePacket answers
// true, which it does once and only for a pair given together, so a pointer
// posted by another program is never read. ZflDeletePacket frees a pair.
void ZflGivePacket(ZflOrigin* pOrigin, ZflMessage* pMessage);
bool ZflTakePacket(const void* pOrigin, const void* pMessage);
void ZflDeletePacket(ZflOrigin* pOrigin, ZflMessage* pMessage);
// Deep copy into pDest (whose old body is not freed); answers the body length.
LONG CopyZflMessage(const ZflMessage* pSource, ZflMessage* pDest);
// [header][int32 body length][body] appended to the buffer.
void SerializeZflMessage(const ZflMessageHeader& header, const void* pBody, LONG nBodyLength,
                         CByteBuffer& out);
// The reverse; a body length that is negative or beyond the bytes present
// fails. On success pMessage owns a new body.
BOOL ParseZflMessage(const BYTE* pData, UINT nLength, ZflMessage* pMessage);

// A completed reassembly buffer [origin][pieces] to heap records: joins the
// pieces, decodes them and parses the message. On failure nothing is made.
BOOL DecodeZflMessage(const BYTE* pData, UINT nLength, ZflOrigin** ppOrigin, ZflMessage** ppMessage,
                      const BYTE* pKey, int nKeyBits, DWORD dwCipherFlags, DWORD dwCompressFlags,
                      UINT nMaxPiece);
// Serialises, encodes and splits a message into the pieces frames carry.
BOOL EncodeZflMessage(const ZflMessageHeader& header, const void* pBody, LONG nBodyLength,
                      const BYTE* pKey, int nKeyBits, DWORD dwCipherFlags, DWORD dwCompressFlags,
                      UINT nMaxPiece, CByteBuffer& pieces);
