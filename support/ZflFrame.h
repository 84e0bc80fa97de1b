// Frames on the game connection: [int32 L][52-byte header][int32 N][N bytes]
// with L = N + 56, each carrying one piece of a coded message; the greeting
// block that precedes them; and the receiver's reassembly of frames into
// messages (kind 1) and replies (kind 2). The reader is pure: bytes in,
// completed buffers out through a sink.
#pragma once

#include "AfxTypes.h"
#include "ByteBuffer.h"
#include "ZflCodec.h"
#include "ZflMessage.h"

#include <atomic>
#include <cstddef>
#include <mutex>

struct ZflFrameHeader {
    LONG nKind;          // 1 message, 2 reply
    LONG nSerial;        // per peer, from 1
    LONG nCrcFlag;
    DWORD dwCrc;
    LONG nReserved1[2];
    LONG nMessageId;     // a reply carries the id of its request
    LONG nFragment;      // from 1
    LONG nLastFragment;
    LONG nReserved2;
    LONG nReplyWanted;
    LONG nReserved3[2];
};
static_assert(sizeof(ZflFrameHeader) == 52, "ZflFrameHeader is 52 bytes");
static_assert(offsetof(ZflFrameHeader, dwCrc) == 12 && offsetof(ZflFrameHeader, nMessageId) == 24 &&
                  offsetof(ZflFrameHeader, nReplyWanted) == 40,
              "ZflFrameHeader layout");

enum : LONG {
    ZFL_FRAME_MESSAGE = 1,
    ZFL_FRAME_REPLY = 2,
};

const UINT ZFL_FRAME_OVERHEAD = 56; // header and N: L = N + 56
extern const char ZFL_GREETING[21]; // "Hello! Game Channel." and its zero

// [n][bytes]: the unframed block sent once after connecting.
void BuildZflBlock(const void* pData, UINT nLength, CByteBuffer& out);
void BuildZflGreeting(CByteBuffer& out);

// One frame; with bCrc the CRC-32 over all L + 4 bytes (flag and CRC field
// zero) is stored and the flag set.
void AppendZflFrame(const ZflFrameHeader& header, const BYTE* pPayload, UINT nLength, BOOL bCrc,
                    CByteBuffer& out);
// Every piece of a pieces buffer as one frame of the given kind and id,
// fragments 1..n, the last flagged; serials from the counter. A piece that
// claims more than remains fails.
BOOL BuildZflFrames(const CByteBuffer& pieces, LONG nKind, LONG nMessageId, BOOL bReplyWanted, BOOL bCrc,
                    std::atomic<LONG>& frameCounter, CByteBuffer& out);

class IZflFrameSink {
public:
    virtual ~IZflFrameSink() = default;
    // A complete kind-1 reassembly buffer: [ZflOrigin][pieces].
    virtual void PostZflMessage(const BYTE* pData, UINT nLength) = 0;
    // A complete reply to request nMessageId, same layout.
    virtual void StoreZflReply(const BYTE* pData, UINT nLength, LONG nMessageId) = 0;
};

// One peer's receiving state. Feed runs on the receiving thread; the
// expected-reply calls come from the requesting thread.
class CZflFrameReader {
public:
    explicit CZflFrameReader(UINT nMaxPiece = ZFL_MAX_PIECE_SIZE);
    CZflFrameReader(const CZflFrameReader&) = delete;
    CZflFrameReader& operator=(const CZflFrameReader&) = delete;

    // What the origin of every later message names; any thread.
    void SetOrigin(DWORD dwSocket, LONG nConnection);
    // Registers the id whose reply is awaited (0: none) and clears the
    // reply under way.
    void ExpectReply(LONG nMessageId);
    void GetExpectedReply(LONG* pnMessageId, LONG* pnFragment);

    // Appends the bytes and handles every complete frame. False once the
    // stream is broken (bad length, CRC, kind, id, reply sequence, size):
    // the connection must then be dropped; later calls keep answering false.
    BOOL Feed(const BYTE* pData, UINT nLength, IZflFrameSink& sink);
    UINT GetBufferedLength() const { return m_receive.GetLength(); }
    // What broke the stream, for the log ("" while it is whole).
    const char* GetBreakReason() const { return m_szBroken; }

    BOOL CheckZflFrame(BYTE* pFrame, UINT nFrameLength);
    BOOL HandleZflFrame(const BYTE* pFrame, UINT nFrameLength, IZflFrameSink& sink);

private:
    BOOL AppendFragment(CByteBuffer& buffer, const BYTE* pFrame, LONG nFragment);
    // Notes why the stream broke; answers FALSE.
    BOOL Broken(const char* pszFormat, ...);

    const UINT m_nMaxPiece;
    // Set from the owner's thread while the receiving thread reads them.
    std::atomic<DWORD> m_dwSocket{0};
    std::atomic<LONG> m_nConnection{0};
    BOOL m_bBroken = FALSE;
    char m_szBroken[96] = {};
    CByteBuffer m_receive;
    // Kind 1, receiving thread only.
    CByteBuffer m_message;
    LONG m_nMessageId = 0;
    LONG m_nFragment = 0;
    // Kind 2, under the expected-reply lock.
    std::mutex m_expectLock;
    CByteBuffer m_reply;
    LONG m_nExpectedId = 0;
    LONG m_nReplyFragment = 0;
};
