// Frame reassembly over arbitrary stream bytes: the first byte picks the
// awaited reply id and the size of the reads the stream arrives in; every
// completed message or reply is decoded as the engine would.
#include "ZflFrame.h"
#include "ZflKeys.h"
#include "ZflLog.h"

#include <cstddef>
#include <cstdint>

namespace {

struct DecodingSink : IZflFrameSink {
    void Decode(const BYTE* p, UINT n)
    {
        ZflOrigin* pOrigin;
        ZflMessage* pMessage;
        if (DecodeZflMessage(p, n, &pOrigin, &pMessage, ZFL_DEFAULT_KEYS.message, 128, 0x100, 0, 4000)) {
            FreeZflMessageBody(pMessage);
            delete pMessage;
            delete pOrigin;
        }
    }
    void PostZflMessage(const BYTE* p, UINT n) override { Decode(p, n); }
    void StoreZflReply(const BYTE* p, UINT n, LONG) override { Decode(p, n); }
};

} // namespace

// Piece errors write log lines; keep them off the disk while fuzzing.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZflLogInit(nullptr, ZFL_LOG_CRLF);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    CZflFrameReader reader;
    reader.ExpectReply(data[0] & 0x0F);
    UINT chunk = 1u + (data[0] >> 4) * 97u;
    DecodingSink sink;
    for (size_t at = 1; at < size; at += chunk) {
        UINT n = static_cast<UINT>(size - at < chunk ? size - at : chunk);
        if (!reader.Feed(data + at, n, sink))
            break;
    }
    return 0;
}
