// The image objects over arbitrary bytes: the first byte gives the format
// (or asks for it to be detected); a picture that decodes is read back
// pixel by pixel, its frames too, and turned and resampled.
#include "DibImage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static const DWORD kFormats[] = {CDibImage::FormatUnknown, CDibImage::FormatBmp, CDibImage::FormatGif,
                                     CDibImage::FormatJpg,     CDibImage::FormatPng, CDibImage::FormatTga,
                                     CDibImage::FormatWbmp,    CDibImage::FormatPcx, CDibImage::FormatWmf,
                                     CDibImage::FormatTif};
    CDibImage image;
    if (!image.Decode(data + 1, size - 1, kFormats[data[0] % (sizeof kFormats / sizeof kFormats[0])]))
        return 0;
    // Large pictures are only decoded: reading them back would take the
    // fuzzer's time for nothing new.
    if (static_cast<long long>(image.GetWidth()) * image.GetHeight() > 4096)
        return 0;
    for (int f = 0; f < image.GetNumFrames(); ++f) {
        const CDibImage* frame = image.GetFrame(f);
        for (int y = -1; y <= frame->GetHeight(); ++y) {
            for (int x = -1; x <= frame->GetWidth(); ++x) {
                frame->GetPixelColor(x, y);
                frame->GetPixelIndex(x, y);
                frame->EffectiveAlpha(x, y);
            }
        }
        frame->GetFrameDelay(f);
    }
    image.GetNearestIndex(image.GetPixelColor(0, 0));
    image.RotateLeft();
    image.Rotate180();
    CDibImage small = image.Resample(3, 2, true);
    CDibImage large = image.Resample(image.GetWidth() * 2, image.GetHeight() + 1, (data[0] & 8) != 0);
    return small.IsValid() && large.IsValid() ? 0 : 0;
}
