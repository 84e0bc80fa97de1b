// Sprite packages and ".quad" palettes from arbitrary bytes: the first byte
// picks which reader gets the rest.
#include "SpritePackage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    if (data[0] & 1) {
        GlobalPalette palette;
        ReadGlobalPalette(&palette, data + 1, size - 1);
        return 0;
    }
    ImageRecord image{};
    if (ReadPpsPackage(data + 1, size - 1, &image))
        FreeImageRecord(&image);
    return 0;
}
