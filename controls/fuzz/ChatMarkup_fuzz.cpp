// The chat markup reader over arbitrary lines: the first byte picks the
// largest size and whether links are on; every segment must stay within
// the limits a tag can set.
#include "ChatMarkup.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    ChatTagOptions options;
    options.nMaxHeight = (data[0] & 0x7F) * 40;
    options.bLinks = (data[0] & 0x80) != 0;
    const char* pText = reinterpret_cast<const char*>(data + 1);
    const size_t nText = size - 1;
    size_t nShown = 0;
    for (const ChatSegment& s : ReadChatMarkup(pText, nText, options)) {
        nShown += static_cast<size_t>(s.strText.GetLength());
        if (s.nPicture < 0 || s.nPicture > 999)
            std::abort();
        if (!s.bHasTag)
            continue;
        const ChatTagFormat& f = s.format;
        if (f.crColour > 0xFFFFFF || f.nHeight > options.nMaxHeight && f.nHeight != CHAT_TAG_HEIGHT)
            std::abort();
        if (!options.bLinks && (f.dwEffects & CHAT_FX_LINK))
            std::abort();
        if (std::memchr(f.szFace, 0, sizeof f.szFace) == nullptr || std::memchr(f.szLink, 0, sizeof f.szLink) == nullptr)
            std::abort();
    }
    if (nShown > nText)
        std::abort();
    return 0;
}
