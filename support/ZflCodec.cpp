/*
 * Wraps a message in a compression layer and a cipher layer and takes them off again, and
 * separately cuts buffers into length-prefixed pieces and joins them. Encoding takes its methods
 * from the codec's flags; decoding follows the method word in each layer's header, while the key
 * still comes from the codec. The transforms write into a separate vector, and the message buffer
 * is replaced only after they succeed. A FALSE from a layer ends Process at once.
 */
#include "ZflCodec.h"

#include "ZflAes.h"
#include "ZflLog.h"
#include "ZflWire.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace {

// Used for the method-0 case, where the content stays in place and gets a header in front. The
// words at offsets 8 and 12 stay zero.
void PrependLayerHeader(CByteBuffer& buffer, DWORD dwMethod, UINT nPlain, UINT nStored)
{
    BYTE header[ZFL_LAYER_HEADER_SIZE] = {};
    ZflPutU32(header, dwMethod);
    ZflPutU32(header + 4, nPlain);
    ZflPutU32(header + 16, nStored);
    buffer.PrependBytes(header, sizeof(header));
}

// Clears the buffer before it appends, so pData must not point into that buffer. Encoding passes
// five header words; decoding passes null and leaves the bare content.
void ReplaceContent(CByteBuffer& buffer, const DWORD* pHeader, const BYTE* pData, UINT nLength)
{
    buffer.ClearBuffer();
    if (pHeader) {
        BYTE header[ZFL_LAYER_HEADER_SIZE] = {};
        for (int i = 0; i < 5; i++)
            ZflPutU32(header + 4 * i, pHeader[i]);
        buffer.AppendBytes(header, sizeof(header));
    }
    if (nLength)
        buffer.AppendBytes(pData, nLength);
}

// Exactly one of encode and decode: a received method word must never pick
// the direction.
bool OneMode(DWORD dwFlags)
{
    // With both bits set, or neither, the masked value equals neither constant and the call is
    // refused.
    DWORD dwMode = dwFlags & (ZFL_CODEC_ENCODE | ZFL_CODEC_DECODE);
    return dwMode == ZFL_CODEC_ENCODE || dwMode == ZFL_CODEC_DECODE;
}

struct LayerHeader {
    DWORD dwMethod;
    UINT nPlain;
    UINT nStored;
};

// A received wrapper: at least the header. With method 0 the rest is the
// content and nothing else is compared; any other method needs a stored
// length equal to what remains. The plain length is the layer's to judge.
BOOL ReadLayerHeader(CByteBuffer& buffer, LayerHeader& h)
{
    UINT nLength = buffer.GetLength();
    // This test also keeps the subtraction in the last line from wrapping. An 84-byte buffer with
    // a method needs a stored length of 64.
    if (nLength < ZFL_LAYER_HEADER_SIZE)
        return FALSE;
    const BYTE* p = buffer.GetDataAt(0);
    h.dwMethod = ZflGetU32(p);
    h.nPlain = ZflGetU32(p + 4);
    h.nStored = ZflGetU32(p + 16);
    return h.dwMethod == 0 || h.nStored == nLength - ZFL_LAYER_HEADER_SIZE;
}

} // namespace

// Feeds the input in chunks of up to 32768 bytes and flushes after each, so 70000 bytes go in as
// 32768, 32768 and 4464. Empty input skips the loop, leaves out empty and gives FALSE.
BOOL DeflateBuffer(const BYTE* pIn, UINT nLength, std::vector<BYTE>& out)
{
    out.clear();
    z_stream zs{};
    if (deflateInit(&zs, Z_DEFAULT_COMPRESSION) != Z_OK)
        return FALSE;
    BYTE area[4096];
    BOOL ok = TRUE;
    for (UINT nDone = 0; nDone < nLength && ok;) {
        UINT nChunk = std::min<UINT>(32768, nLength - nDone);
        zs.next_in = const_cast<Bytef*>(pIn + nDone);
        zs.avail_in = nChunk;
        do {
            zs.next_out = area;
            zs.avail_out = sizeof(area);
            int ret = deflate(&zs, Z_SYNC_FLUSH);
            // Z_BUF_ERROR is no failure here: when the previous call filled the area exactly, the
            // next may find nothing left to write.
            if (ret != Z_OK && ret != Z_BUF_ERROR) {
                ok = FALSE;
                break;
            }
            // Only the used part of the area is taken. A completely full area may mean more output
            // is pending, so the loop goes round again.
            out.insert(out.end(), area, area + (sizeof(area) - zs.avail_out));
        } while (zs.avail_out == 0);
        nDone += nChunk;
    }
    // The result is not consulted: the stream was not ended with Z_FINISH, and zlib reports that
    // as a data error.
    deflateEnd(&zs);
    return ok && !out.empty();
}

BOOL InflateBuffer(const BYTE* pIn, UINT nLength, UINT nMaxOut, std::vector<BYTE>& out)
{
    out.clear();
    if (nLength == 0)
        return FALSE;
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return FALSE;
    zs.next_in = const_cast<Bytef*>(pIn);
    zs.avail_in = nLength;
    BYTE area[32768];
    BOOL ok = TRUE;
    for (;;) {
        zs.next_out = area;
        zs.avail_out = sizeof(area);
        int ret = inflate(&zs, Z_SYNC_FLUSH);
        UINT nMade = static_cast<UINT>(sizeof(area) - zs.avail_out);
        // Tested before the insert, so out does not grow past nMaxOut and the subtraction cannot
        // wrap. With a limit of 1048576, 32 full areas fit exactly and one more byte fails.
        if (nMade > nMaxOut - out.size()) {
            ok = FALSE;
            break;
        }
        out.insert(out.end(), area, area + nMade);
        // DeflateBuffer writes no final block, so running out of input is a normal end here and
        // not an error.
        if (ret == Z_STREAM_END || ret == Z_BUF_ERROR) // the end, or the input used up
            break;
        if (ret != Z_OK) {
            ok = FALSE;
            break;
        }
        // Input gone and room left in the area means nothing is pending. Had the area been full,
        // another pass would be needed to drain it.
        if (zs.avail_in == 0 && zs.avail_out != 0)
            break;
    }
    inflateEnd(&zs);
    // Partial output is thrown away, so a caller that gets FALSE finds out empty.
    if (!ok || out.empty()) {
        out.clear();
        return FALSE;
    }
    return TRUE;
}

BOOL CZflCompressor::CompressTransform(const BYTE* pIn, UINT nLength, std::vector<BYTE>& out,
                                       DWORD dwFlags, UINT nMaxOut)
{
    // Refused before out is touched. The limit applies to decoding alone; the encoder passes 0 for
    // it.
    if (!(dwFlags & ZFL_METHOD_ZLIB) || !OneMode(dwFlags))
        return FALSE;
    if (dwFlags & ZFL_CODEC_ENCODE)
        return DeflateBuffer(pIn, nLength, out);
    if (dwFlags & ZFL_CODEC_DECODE)
        return InflateBuffer(pIn, nLength, nMaxOut, out);
    return FALSE;
}

BOOL CZflCipher::CipherTransform(const BYTE* pKey, int nKeyBits, const BYTE* pIn, UINT nLength,
                                 BYTE* pOut, UINT* pnOutLength, DWORD dwFlags)
{
    if (!(dwFlags & ZFL_METHOD_AES))
        return FALSE;
    // Comes before the mode check, so a caller can ask for the size with just the method bit: 20
    // gives 32. For a decode the figure is 16 above what is written, 48 for 32 bytes.
    if (pnOutLength)
        *pnOutLength = CZflAes::EcbOutputLength(nLength);
    if (pOut == nullptr)
        return TRUE;
    if (!OneMode(dwFlags))
        return FALSE;
    // The key schedule is built anew for each call and wiped by the destructor, so changed key
    // bytes take effect with the next message.
    CZflAes aes;
    if (!aes.AesSetKey(pKey, nKeyBits))
        return FALSE;
    if (dwFlags & ZFL_CODEC_ENCODE) {
        aes.AesEcbEncrypt(pIn, nLength, pOut);
        return TRUE;
    }
    if (dwFlags & ZFL_CODEC_DECODE)
        return aes.AesEcbDecrypt(pIn, nLength, pOut);
    return FALSE;
}

// Keeps the pointer and not a copy, so the key bytes must stay valid for as long as the codec is
// used. SetCodec follows the same rule.
CZflCodec::CZflCodec(const BYTE* pKey, int nKeyBits, DWORD dwCipherFlags, DWORD dwCompressFlags)
    : m_pKey(pKey), m_nKeyBits(nKeyBits), m_dwCipherFlags(dwCipherFlags), m_dwCompressFlags(dwCompressFlags)
{
}

void CZflCodec::SetCodec(const BYTE* pKey, int nKeyBits, DWORD dwCipherFlags, DWORD dwCompressFlags)
{
    m_pKey = pKey;
    m_nKeyBits = nKeyBits;
    m_dwCipherFlags = dwCipherFlags;
    m_dwCompressFlags = dwCompressFlags;
}

BOOL CZflCodec::Process(CByteBuffer& buffer, DWORD dwMode)
{
    // The cipher comes last, so the compression header is enciphered along with the content.
    // Decoding has to open the cipher layer before it can read that header.
    if (dwMode == ZFL_CODEC_ENCODE)
        return CompressLayer(buffer, dwMode) && CipherLayer(buffer, dwMode);
    if (dwMode == ZFL_CODEC_DECODE)
        return CipherLayer(buffer, dwMode) && CompressLayer(buffer, dwMode);
    return FALSE;
}

BOOL CZflCodec::CompressLayer(CByteBuffer& buffer, DWORD dwMode)
{
    if (dwMode == ZFL_CODEC_ENCODE) {
        UINT nPlain = buffer.GetLength();
        std::vector<BYTE> packed;
        // An empty message, no method or a failed compression all end in the method-0 header
        // below, so this layer does not fail an encode.
        if (m_dwCompressFlags != 0 && nPlain != 0 &&
            CZflCompressor::CompressTransform(buffer.GetDataAt(0), nPlain, packed,
                                              m_dwCompressFlags | ZFL_CODEC_ENCODE, 0)) {
            // The flags go out unchanged as the method word. The decoder accepts exactly
            // ZFL_METHOD_ZLIB or 0, so extra bits here would make the message unreadable to it.
            const DWORD header[5] = {m_dwCompressFlags, nPlain, 0, 0, static_cast<DWORD>(packed.size())};
            ReplaceContent(buffer, header, packed.data(), static_cast<UINT>(packed.size()));
            return TRUE;
        }
        PrependLayerHeader(buffer, 0, nPlain, nPlain);
        return TRUE;
    }
    if (dwMode != ZFL_CODEC_DECODE)
        return FALSE;
    LayerHeader h;
    if (!ReadLayerHeader(buffer, h))
        return FALSE;
    if (h.dwMethod == 0) {
        buffer.DiscardFront(ZFL_LAYER_HEADER_SIZE);
        return TRUE;
    }
    std::vector<BYTE> plain;
    // The output is bounded by the message cap; the plain length in the header is not consulted.
    if (h.dwMethod != ZFL_METHOD_ZLIB ||
        !CZflCompressor::CompressTransform(buffer.GetDataAt(ZFL_LAYER_HEADER_SIZE), h.nStored, plain,
                                           ZFL_METHOD_ZLIB | ZFL_CODEC_DECODE, ZFL_MAX_MESSAGE_SIZE))
        return FALSE;
    ReplaceContent(buffer, nullptr, plain.data(), static_cast<UINT>(plain.size()));
    return TRUE;
}

BOOL CZflCodec::CipherLayer(CByteBuffer& buffer, DWORD dwMode)
{
    if (dwMode == ZFL_CODEC_ENCODE) {
        UINT nPlain = buffer.GetLength();
        if (m_dwCipherFlags == 0) {
            PrependLayerHeader(buffer, 0, nPlain, nPlain);
            return TRUE;
        }
        UINT nStored = 0;
        // The first call only asks for the size. A 100-byte message stored uncompressed arrives as
        // 120 bytes with its header, is sealed to 128 and leaves as 148.
        CZflCipher::CipherTransform(m_pKey, m_nKeyBits, nullptr, nPlain, nullptr, &nStored, m_dwCipherFlags);
        std::vector<BYTE> sealed(nStored);
        // Flags without the AES bit fail here, as does a key length that AesSetKey refuses; the
        // buffer is then still unchanged.
        if (!CZflCipher::CipherTransform(m_pKey, m_nKeyBits, buffer.GetDataAt(0), nPlain, sealed.data(),
                                         &nStored, m_dwCipherFlags | ZFL_CODEC_ENCODE))
            return FALSE;
        const DWORD header[5] = {m_dwCipherFlags, nPlain, 0, 0, nStored};
        ReplaceContent(buffer, header, sealed.data(), nStored);
        return TRUE;
    }
    if (dwMode != ZFL_CODEC_DECODE)
        return FALSE;
    LayerHeader h;
    if (!ReadLayerHeader(buffer, h))
        return FALSE;
    if (h.dwMethod == 0) {
        buffer.DiscardFront(ZFL_LAYER_HEADER_SIZE);
        return TRUE;
    }
    // Whole cipher blocks, and a plain length within them (unsigned: a
    // negative one is above).
    if (h.dwMethod != ZFL_METHOD_AES || h.nStored == 0 || h.nStored % 16 != 0 || h.nPlain > h.nStored)
        return FALSE;
    std::vector<BYTE> plain(h.nStored);
    if (!CZflCipher::CipherTransform(m_pKey, m_nKeyBits, buffer.GetDataAt(ZFL_LAYER_HEADER_SIZE), h.nStored,
                                     plain.data(), nullptr, ZFL_METHOD_AES | ZFL_CODEC_DECODE))
        return FALSE;
    // Copying just nPlain bytes drops the zero padding: with 120 plain and 128 stored, the final 8
    // go.
    ReplaceContent(buffer, nullptr, plain.data(), h.nPlain);
    return TRUE;
}

int SplitPieces(CByteBuffer& source, CByteBuffer& dest, UINT nMaximum)
{
    dest.ClearBuffer();
    // The maximum has to fit the stack area below, and 0 would make no progress. A refused call
    // clears dest but leaves the source as it was.
    if (nMaximum == 0 || nMaximum > ZFL_MAX_PIECE_SIZE)
        return 0;
    int nPieces = 0;
    BYTE area[ZFL_MAX_PIECE_SIZE];
    while (source.GetLength() > 0) {
        // With a maximum of 4000, 9000 bytes become pieces of 4000, 4000 and 1000, and dest holds
        // 9012 bytes. The source ends empty.
        UINT n = std::min(nMaximum, source.GetLength());
        BYTE length[4];
        ZflPutU32(length, n);
        source.ReadFront(area, n);
        dest.AppendBytes(length, 4);
        dest.AppendBytes(area, n);
        nPieces++;
    }
    return nPieces;
}

int JoinPieces(CByteBuffer& source, CByteBuffer& dest, UINT nMaximum)
{
    dest.ClearBuffer();
    int nPieces = 0;
    UINT nOffset = 0;
    const UINT nTotal = source.GetLength();
    // Fewer than five bytes left hold no piece: they are dropped.
    while (nTotal - nOffset >= 5) {
        LONG n = ZflGetI32(source.GetDataAt(nOffset));
        // On this and the next failure the source is kept, while dest may already hold earlier
        // pieces; a caller must go by the 0.
        if (n > static_cast<LONG>(nMaximum)) {
            ZflLogWrite("packet length error! len = %ld", static_cast<long>(n));
            return 0;
        }
        // The sign is tested first, so the cast is sound. The loop condition leaves at least five
        // bytes, so subtracting 4 cannot wrap.
        if (n < 0 || static_cast<UINT>(n) > nTotal - nOffset - 4) {
            ZflLogWrite("packet decompose error! len = %ld", static_cast<long>(n));
            return 0;
        }
        if (n > 0)
            dest.AppendBytes(source.GetDataAt(nOffset + 4), static_cast<UINT>(n));
        // A piece of length 0 adds no bytes but still moves on by 4 and counts, so the loop always
        // advances.
        nOffset += 4 + static_cast<UINT>(n);
        nPieces++;
    }
    source.ClearBuffer();
    return nPieces;
}
