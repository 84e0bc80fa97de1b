// Placeable metafile checks.
#include "MetafileWalk.h"

#include <cstdint>
#include <cstdlib>

namespace
{
uint16_t Le16(const BYTE* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
int16_t S16(const BYTE* p) { return static_cast<int16_t>(Le16(p)); }

const size_t kPlaceableSize = 22;
const size_t kHeaderSize = 18;
const uint16_t kEscape = 0x0626;
} // namespace

bool WalkPlaceableMetafile(const BYTE* d, size_t n, MetafileInfo& info)
{
    if (!d || n < kPlaceableSize + kHeaderSize || Le32(d) != 0x9AC6CDD7)
        return false;
    uint16_t checksum = 0;
    for (size_t i = 0; i < 20; i += 2)
        checksum ^= Le16(d + i);
    if (checksum != Le16(d + 20))
        return false;
    info.left = S16(d + 6);
    info.top = S16(d + 8);
    info.right = S16(d + 10);
    info.bottom = S16(d + 12);
    info.unitsPerInch = Le16(d + 14);
    if (info.right == info.left || info.bottom == info.top || info.unitsPerInch == 0)
        return false;

    const BYTE* m = d + kPlaceableSize;
    const size_t available = n - kPlaceableSize;
    const uint16_t type = Le16(m), headerWords = Le16(m + 2), version = Le16(m + 4);
    const uint64_t claimed = uint64_t(Le32(m + 6)) * 2;
    if ((type != 1 && type != 2) || headerWords != kHeaderSize / 2 || (version != 0x100 && version != 0x300))
        return false;
    if (claimed < kHeaderSize || claimed > available)
        return false;
    for (size_t at = kHeaderSize; at + 6 <= claimed;)
    {
        const uint64_t bytes = uint64_t(Le32(m + at)) * 2;
        const uint16_t function = Le16(m + at + 4);
        if (bytes < 6 || bytes > claimed - at || function == kEscape)
            return false;
        at += static_cast<size_t>(bytes);
        if (function == 0)
        {
            info.offset = kPlaceableSize;
            info.size = at;
            return true;
        }
    }
    return false; // no end record
}
