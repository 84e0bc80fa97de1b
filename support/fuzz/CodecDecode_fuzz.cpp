// Codec decoding of arbitrary coded bytes, and the piece join in front of it.
#include "ZflCodec.h"
#include "ZflKeys.h"
#include "ZflLog.h"

#include <cstddef>
#include <cstdint>

// Piece errors write log lines; keep them off the disk while fuzzing.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZflLogInit(nullptr, ZFL_LOG_CRLF);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > ZFL_MAX_MESSAGE_SIZE)
        return 0;
    CByteBuffer coded;
    if (size)
        coded.AppendBytes(data, static_cast<UINT>(size));
    CZflCodec codec(ZFL_DEFAULT_KEYS.message, 128, ZFL_METHOD_AES, 0);
    codec.Process(coded, ZFL_CODEC_DECODE);

    CByteBuffer pieces, joined;
    if (size)
        pieces.AppendBytes(data, static_cast<UINT>(size));
    if (JoinPieces(pieces, joined, ZFL_MAX_PIECE_SIZE) > 0)
        codec.Process(joined, ZFL_CODEC_DECODE);
    return 0;
}
