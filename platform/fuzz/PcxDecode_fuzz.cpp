// PCX decoding of arbitrary bytes through the image objects.
#include "DibImage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CDibImage image;
    if (image.Decode(data, size, CDibImage::FormatPcx))
        image.GetPixelColor(image.GetWidth() - 1, image.GetHeight() - 1);
    return 0;
}
