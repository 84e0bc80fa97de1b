// The checks of a placeable metafile over arbitrary bytes.
#include "MetafileWalk.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MetafileInfo info;
    if (WalkPlaceableMetafile(data, size, info) && (info.offset + info.size > size || info.size < 18))
        __builtin_trap(); // what the walk accepts must lie in the file
    return 0;
}
