// The message codec: a compression layer (zlib) and then a cipher layer
// (AES-128-ECB), each wrapping the whole buffer in a 20-byte header
// {method, plain length, 0, 0, stored length}; and the piece format
// [int32 n][n bytes] that frames carry. Decoding treats its input as
// hostile: every length is checked before it is used.
#pragma once

#include "AfxTypes.h"
#include "ByteBuffer.h"

#include <vector>

enum : DWORD {
    ZFL_CODEC_ENCODE = 0x1,
    ZFL_CODEC_DECODE = 0x2,
    ZFL_METHOD_AES = 0x100,
    ZFL_METHOD_ZLIB = 0x400,
};

const UINT ZFL_LAYER_HEADER_SIZE = 20;
// Largest piece a frame carries; pieces are copied through a stack area.
const UINT ZFL_MAX_PIECE_SIZE = 4000;
// Largest message the receiver reassembles or inflates.
const UINT ZFL_MAX_MESSAGE_SIZE = 1u << 20;

// zlib stream of sync-flushed chunks, no final block and no Adler-32.
BOOL DeflateBuffer(const BYTE* pIn, UINT nLength, std::vector<BYTE>& out);
// Inflates a stream with or without its end. A corrupt stream, one that
// yields nothing, or one that yields more than nMaxOut bytes fails.
BOOL InflateBuffer(const BYTE* pIn, UINT nLength, UINT nMaxOut, std::vector<BYTE>& out);

class CZflCompressor {
public:
    virtual ~CZflCompressor() = default;
    // flags: ZFL_METHOD_ZLIB plus the mode bit; a decode yields at most
    // nMaxOut bytes. Without the method bit nothing happens (false).
    static BOOL CompressTransform(const BYTE* pIn, UINT nLength, std::vector<BYTE>& out,
                                  DWORD dwFlags, UINT nMaxOut);
};

class CZflCipher {
public:
    virtual ~CZflCipher() = default;
    // The output length is always set to nLength rounded down to a multiple
    // of 16, plus 16; with a null output nothing else happens. Encryption
    // writes that many bytes; decryption needs whole blocks and writes
    // nLength bytes. flags: ZFL_METHOD_AES plus the mode bit.
    static BOOL CipherTransform(const BYTE* pKey, int nKeyBits, const BYTE* pIn, UINT nLength,
                                BYTE* pOut, UINT* pnOutLength, DWORD dwFlags);
};

class CZflCodec {
public:
    CZflCodec(const BYTE* pKey, int nKeyBits, DWORD dwCipherFlags, DWORD dwCompressFlags);
    virtual ~CZflCodec() = default;

    // ZFL_CODEC_ENCODE: compression, then cipher; ZFL_CODEC_DECODE: the
    // reverse, by the methods the headers name. A failed decode leaves the
    // buffer unspecified.
    virtual BOOL Process(CByteBuffer& buffer, DWORD dwMode);
    virtual void SetCodec(const BYTE* pKey, int nKeyBits, DWORD dwCipherFlags, DWORD dwCompressFlags);
    virtual BOOL CompressLayer(CByteBuffer& buffer, DWORD dwMode);
    virtual BOOL CipherLayer(CByteBuffer& buffer, DWORD dwMode);

private:
    const BYTE* m_pKey;
    int m_nKeyBits;
    DWORD m_dwCipherFlags;
    DWORD m_dwCompressFlags;
};

// Moves the source into pieces of at most nMaximum bytes; answers the count.
int SplitPieces(CByteBuffer& source, CByteBuffer& dest, UINT nMaximum);
// Joins pieces back while five bytes or more remain; 0 (and a log line) for
// a piece length below 0, above nMaximum or beyond the bytes left.
int JoinPieces(CByteBuffer& source, CByteBuffer& dest, UINT nMaximum);
