/*
 * Turns pieces into frames with a 60-byte head, and turns a received byte stream back into whole
 * messages and replies. Feed gathers bytes until a frame is complete, has its lengths and CRC
 * checked, and then passes it on for assembly; finished buffers go to the sink. Messages and
 * replies are assembled in separate buffers, so their fragments may interleave. A reply is
 * accepted only while ExpectReply has an id waiting. After a framing error the reader refuses
 * further input.
 */
#include "ZflFrame.h"

#include "ZflCodec.h"
#include "Crc32.h"
#include "ZflWire.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

// 20 characters and the terminating zero; the greeting block sends the zero too, 25 bytes with its
// length.
const char ZFL_GREETING[21] = "Hello! Game Channel.";

namespace {

// Offsets within a frame on the wire (the length field at 0).
const UINT kOffKind = 4, kOffCrcFlag = 12, kOffCrc = 16, kOffId = 28, kOffFragment = 32,
           kOffLast = 36, kOffReplyWanted = 44, kOffN = 56, kOffPayload = 60;

} // namespace

// Writes the same [length][bytes] form as a piece, but without a size limit. Length 0 writes the
// four length bytes alone.
void BuildZflBlock(const void* pData, UINT nLength, CByteBuffer& out)
{
    BYTE length[4];
    ZflPutU32(length, nLength);
    out.AppendBytes(length, 4);
    if (nLength)
        out.AppendBytes(pData, nLength);
}

void BuildZflGreeting(CByteBuffer& out)
{
    BuildZflBlock(ZFL_GREETING, sizeof(ZFL_GREETING), out);
}

void AppendZflFrame(const ZflFrameHeader& header, const BYTE* pPayload, UINT nLength, BOOL bCrc,
                    CByteBuffer& out)
{
    BYTE head[kOffPayload];
    // The length field does not count itself: a 100-byte payload makes a 160-byte frame whose
    // length field says 156.
    ZflPutU32(head, nLength + ZFL_FRAME_OVERHEAD);
    // The order is the wire layout: entry i lands at offset 4 + 4 * i, so the message id, entry 6,
    // lands at 28. Entries 2 and 3 are the CRC flag and the CRC, zero for now because the checksum
    // is taken over zeros there.
    const LONG fields[13] = {header.nKind, header.nSerial, 0, 0, header.nReserved1[0], header.nReserved1[1],
                             header.nMessageId, header.nFragment, header.nLastFragment, header.nReserved2,
                             header.nReplyWanted, header.nReserved3[0], header.nReserved3[1]};
    for (int i = 0; i < 13; i++)
        ZflPutU32(head + 4 + 4 * i, fields[i]);
    ZflPutU32(head + kOffN, nLength);
    // out may already hold earlier frames, so the start of this one is kept as an offset; the
    // appends may move the storage.
    UINT nStart = out.GetLength();
    out.AppendBytes(head, sizeof(head));
    if (nLength)
        out.AppendBytes(pPayload, nLength);
    if (bCrc) {
        BYTE* pFrame = out.GetDataAt(nStart);
        // Covers the whole frame, length field included, before the flag and the CRC are written.
        // The reader has to zero both words again to get the same value.
        DWORD dwCrc = Crc32Compute(pFrame, nLength + kOffPayload);
        ZflPutU32(pFrame + kOffCrcFlag, 1);
        ZflPutU32(pFrame + kOffCrc, dwCrc);
    }
}

BOOL BuildZflFrames(const CByteBuffer& pieces, LONG nKind, LONG nMessageId, BOOL bReplyWanted, BOOL bCrc,
                    std::atomic<LONG>& frameCounter, CByteBuffer& out)
{
    // The cast serves GetLength and GetDataAt; the pieces are only read.
    CByteBuffer& source = const_cast<CByteBuffer&>(pieces);
    const UINT nTotal = source.GetLength();
    UINT nOffset = 0;
    LONG nFragment = 0;
    while (nTotal - nOffset >= 4) {
        LONG n = ZflGetI32(source.GetDataAt(nOffset));
        // Empty pieces are refused, since the reader wants at least one payload byte. On failure
        // the frames built so far stay in out and their serials are used up, so a caller must not
        // send out after FALSE.
        if (n <= 0 || static_cast<UINT>(n) > nTotal - nOffset - 4)
            return FALSE;
        ZflFrameHeader header{};
        header.nKind = nKind;
        // The counter is atomic, so senders on several threads can share it and still get
        // different serials. Fragment numbers start at 1 for each message.
        header.nSerial = ++frameCounter;
        header.nMessageId = nMessageId;
        header.nFragment = ++nFragment;
        header.nReplyWanted = bReplyWanted ? 1 : 0;
        nOffset += 4 + static_cast<UINT>(n);
        // Has to follow the step to the next piece: with four bytes or fewer left, no further
        // non-empty piece can come. The payload then lies n bytes back; for a first piece of 4000
        // bytes the offset is 4004 and the payload starts at 4.
        header.nLastFragment = nTotal - nOffset <= 4 ? 1 : 0;
        AppendZflFrame(header, source.GetDataAt(nOffset - n), static_cast<UINT>(n), bCrc, out);
    }
    return nFragment > 0;
}

CZflFrameReader::CZflFrameReader(UINT nMaxPiece) : m_nMaxPiece(nMaxPiece) {}

// Records the reason, cut to fit the array, and answers FALSE so that a check can return it
// directly. Setting m_bBroken is left to Feed.
BOOL CZflFrameReader::Broken(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    std::vsnprintf(m_szBroken, sizeof(m_szBroken), pszFormat, args);
    va_end(args);
    return FALSE;
}

void CZflFrameReader::SetOrigin(DWORD dwSocket, LONG nConnection)
{
    // These values are stamped on a message at its first fragment, so one already under way keeps
    // the old ones.
    m_dwSocket = dwSocket;
    m_nConnection = nConnection;
}

// Has to run before the request goes out: a reply that arrives while no id waits breaks the
// reader. A new call also drops what was gathered of an earlier reply.
void CZflFrameReader::ExpectReply(LONG nMessageId)
{
    std::lock_guard<std::mutex> lock(m_expectLock);
    m_nExpectedId = nMessageId;
    m_nReplyFragment = 0;
    m_reply.ClearBuffer();
}

void CZflFrameReader::GetExpectedReply(LONG* pnMessageId, LONG* pnFragment)
{
    // One lock for both values, so the id and the fragment belong to the same reply.
    std::lock_guard<std::mutex> lock(m_expectLock);
    *pnMessageId = m_nExpectedId;
    *pnFragment = m_nReplyFragment;
}

BOOL CZflFrameReader::Feed(const BYTE* pData, UINT nLength, IZflFrameSink& sink)
{
    if (m_bBroken)
        return FALSE;
    if (nLength)
        m_receive.AppendBytes(pData, nLength);
    // One call may bring several frames or just part of one, so the loop runs on while a length
    // field is there.
    while (m_receive.GetLength() >= 4) {
        // Bounds as soon as the length is in, unsigned: pieces hold
        // 1..maximum bytes, so nothing shorter than a whole header passes.
        DWORD L = ZflGetU32(m_receive.GetDataAt(0));
        // With a maximum piece of 4000, lengths 57 to 4056 pass. A bad length is caught after four
        // bytes instead of waiting for data that may not come, and L + 4 below cannot wrap.
        if (L < ZFL_FRAME_OVERHEAD + 1 || L > m_nMaxPiece + ZFL_FRAME_OVERHEAD) {
            m_bBroken = TRUE;
            return Broken("frame length %lu out of bounds", static_cast<unsigned long>(L));
        }
        if (m_receive.GetLength() < L + 4)
            break;
        BYTE* pFrame = m_receive.GetDataAt(0);
        if (!CheckZflFrame(pFrame, L + 4) || !HandleZflFrame(pFrame, L + 4, sink)) {
            m_bBroken = TRUE;
            return FALSE;
        }
        // Only after handling, because pFrame points into this buffer.
        m_receive.DiscardFront(L + 4);
    }
    return TRUE;
}

BOOL CZflFrameReader::CheckZflFrame(BYTE* pFrame, UINT nFrameLength)
{
    if (nFrameLength < kOffPayload + 1 || nFrameLength > kOffPayload + m_nMaxPiece)
        return Broken("frame of %u bytes out of bounds", nFrameLength);
    DWORD L = ZflGetU32(pFrame);
    // Three sizes have to agree: the bytes at hand, the length field and the payload count, such
    // as 160, 156 and 100.
    if (L + 4 != nFrameLength || ZflGetU32(pFrame + kOffN) != L - ZFL_FRAME_OVERHEAD)
        return Broken("payload length %lu in a frame of length %lu",
                      static_cast<unsigned long>(ZflGetU32(pFrame + kOffN)), static_cast<unsigned long>(L));
    if (ZflGetU32(pFrame + kOffCrcFlag) == 0)
        return TRUE;
    BYTE flag[4], crc[4];
    std::memcpy(flag, pFrame + kOffCrcFlag, 4);
    std::memcpy(crc, pFrame + kOffCrc, 4);
    // Clears the flag and the CRC together, as they were when the sender computed the checksum.
    // Both are put back before the comparison, so the frame is passed on unchanged.
    std::memset(pFrame + kOffCrcFlag, 0, 8);
    DWORD dwComputed = Crc32Compute(pFrame, nFrameLength);
    std::memcpy(pFrame + kOffCrcFlag, flag, 4);
    std::memcpy(pFrame + kOffCrc, crc, 4);
    if (dwComputed != ZflGetU32(crc))
        return Broken("CRC mismatch");
    return TRUE;
}

BOOL CZflFrameReader::AppendFragment(CByteBuffer& buffer, const BYTE* pFrame, LONG nFragment)
{
    UINT n = ZflGetU32(pFrame + kOffN);
    // The first fragment starts the buffer with an origin record: socket, message id, reply wanted
    // and connection, four bytes each.
    if (nFragment == 1) {
        buffer.ClearBuffer();
        BYTE origin[sizeof(ZflOrigin)] = {};
        ZflPutU32(origin, m_dwSocket);
        ZflPutU32(origin + 4, ZflGetU32(pFrame + kOffId));
        ZflPutU32(origin + 8, ZflGetU32(pFrame + kOffReplyWanted));
        ZflPutU32(origin + 12, m_nConnection);
        buffer.AppendBytes(origin, sizeof(origin));
    }
    // The cap leaves out the origin record but counts each fragment's four length bytes. With
    // 4000-byte payloads, 261 fragments fit (1045044 bytes) and the 262nd fails.
    if (buffer.GetLength() + 4 + n > sizeof(ZflOrigin) + ZFL_MAX_MESSAGE_SIZE)
        return Broken("message %ld above the size cap", static_cast<long>(ZflGetI32(pFrame + kOffId)));
    // The payload length sits right before the payload, so one copy takes both and the buffer
    // after the origin is in piece format.
    buffer.AppendBytes(pFrame + kOffN, 4 + n);
    return TRUE;
}

BOOL CZflFrameReader::HandleZflFrame(const BYTE* pFrame, UINT nFrameLength, IZflFrameSink& sink)
{
    if (nFrameLength < kOffPayload || ZflGetU32(pFrame + kOffN) != nFrameLength - kOffPayload)
        return Broken("frame of %u bytes without a whole header and payload", nFrameLength);
    LONG nKind = ZflGetI32(pFrame + kOffKind);
    LONG nId = ZflGetI32(pFrame + kOffId);
    LONG nFragment = ZflGetI32(pFrame + kOffFragment);
    BOOL bLast = ZflGetU32(pFrame + kOffLast) != 0;
    if (nKind != ZFL_FRAME_MESSAGE && nKind != ZFL_FRAME_REPLY)
        return Broken("frame kind %ld", static_cast<long>(nKind));
    // Ids have to be positive because 0 stands for "none" in m_nMessageId and m_nExpectedId.
    if (nId <= 0 || nFragment <= 0)
        return Broken("message id %ld, fragment %ld", static_cast<long>(nId), static_cast<long>(nFragment));

    if (nKind == ZFL_FRAME_MESSAGE) {
        // If message 7 jumps from fragment 2 to 4, what was gathered is dropped, and fragments 4,
        // 5 and so on are skipped below until some message starts with fragment 1.
        if (m_nMessageId != 0 && (nId != m_nMessageId || nFragment != m_nFragment + 1)) {
            // The partial message is lost; a new message's first fragment
            // still starts that message.
            m_message.ClearBuffer();
            m_nMessageId = 0;
            m_nFragment = 0;
        }
        if (m_nMessageId == 0) {
            // Answers TRUE: a fragment without its beginning is skipped and the connection goes
            // on.
            if (nFragment != 1)
                return TRUE;
            m_nMessageId = nId;
        }
        if (!AppendFragment(m_message, pFrame, nFragment))
            return FALSE;
        m_nFragment = nFragment;
        if (bLast) {
            // The message moves to a local buffer and the state is reset before the sink runs. The
            // pointer given to the sink is valid only during that call.
            CByteBuffer done;
            done.AppendBytes(m_message.GetDataAt(0), m_message.GetLength());
            m_message.ClearBuffer();
            m_nMessageId = 0;
            m_nFragment = 0;
            sink.PostZflMessage(done.GetDataAt(0), done.GetLength());
        }
        return TRUE;
    }

    CByteBuffer done;
    {
        // Held for the bookkeeping alone. The sink is called after the block, so it can use
        // ExpectReply without blocking on this non-recursive mutex.
        std::lock_guard<std::mutex> lock(m_expectLock);
        if (m_nExpectedId == 0)
            return Broken("reply %ld while no request waits", static_cast<long>(nId));
        // A late reply to an earlier request is skipped. While 12 waits, a reply 11 is ignored and
        // a reply 13 breaks the reader.
        if (nId < m_nExpectedId)
            return TRUE;
        if (nId > m_nExpectedId || nFragment > m_nReplyFragment + 1) {
            // Copied because the expectation is cleared before the error text is made.
            const LONG nExpected = m_nExpectedId;
            m_nExpectedId = 0;
            if (nId > nExpected)
                return Broken("reply %ld while %ld waits", static_cast<long>(nId), static_cast<long>(nExpected));
            return Broken("reply %ld skips to fragment %ld", static_cast<long>(nId), static_cast<long>(nFragment));
        }
        // A repeated fragment is ignored: after fragment 2, another 1 or 2 is skipped, 3 is taken
        // and 4 is an error.
        if (nFragment <= m_nReplyFragment)
            return TRUE;
        if (!AppendFragment(m_reply, pFrame, nFragment)) {
            // A reply above the size cap ends the wait as well, so no half-built reply stays
            // expected.
            m_nExpectedId = 0;
            return FALSE;
        }
        m_nReplyFragment = nFragment;
        if (!bLast)
            return TRUE;
        // Complete: the expectation ends here, so no later frame of this
        // id is taken, and the buffer leaves the lock before it is stored.
        done.AppendBytes(m_reply.GetDataAt(0), m_reply.GetLength());
        m_reply.ClearBuffer();
        m_nExpectedId = 0;
        m_nReplyFragment = 0;
    }
    sink.StoreZflReply(done.GetDataAt(0), done.GetLength(), nId);
    return TRUE;
}
