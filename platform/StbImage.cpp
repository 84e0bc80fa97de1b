// stb_image, limited to the formats the client reads.
#include "StbImage.h"

#include <climits>
#include <cstdlib>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_STDIO
#define STBI_ONLY_BMP
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_ONLY_GIF
#define STBI_ONLY_TGA
#define STBI_MAX_DIMENSIONS 8192
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace
{
struct JpegReader
{
    const unsigned char* data;
    size_t size;
    size_t pos;
    // Past the end the decoder reads zeros; so does this.
    int Get8() { return pos < size ? data[pos++] : 0; }
};

// A DHT segment from just after its marker: false when one of its tables
// counts more than 256 codes.
bool DhtFits(JpegReader& r)
{
    int length = r.Get8() << 8;
    length |= r.Get8();
    length -= 2;
    while (length > 0)
    {
        const int q = r.Get8();
        if ((q >> 4) > 1 || (q & 15) > 3)
            return true; // the decoder refuses this table itself
        int total = 0;
        for (int i = 0; i < 16; ++i)
            total += r.Get8();
        if (total > 256)
            return false;
        r.pos += total;
        length -= 17 + total;
    }
    return true;
}

// This stb_image builds a Huffman table without checking that its counts
// total at most 256 codes, and then writes past its tables. Every table it
// could read is checked first: the segments up to the first scan in its own
// order of reading, then any FF C4 after it (entropy-coded data holds none).
bool JpegTablesFit(const unsigned char* d, size_t n)
{
    if (n == 0 || d[0] != 0xFF)
        return true; // not read as JPEG
    JpegReader r{d, n, 0};
    for (;;)
    {
        while (r.pos < n && d[r.pos] != 0xFF)
            ++r.pos;
        while (r.pos < n && d[r.pos] == 0xFF)
            ++r.pos;
        if (r.pos >= n)
            return true;
        const int marker = d[r.pos++];
        if (marker == 0xDA)
            break;
        if (marker == 0xC4)
        {
            if (!DhtFits(r))
                return false;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // no length
        int length = r.Get8() << 8;
        length |= r.Get8();
        if (length < 2)
            break;
        r.pos += length - 2;
    }
    for (size_t i = r.pos; i + 1 < n; ++i)
    {
        if (d[i] != 0xFF || d[i + 1] != 0xC4)
            continue;
        JpegReader at{d, n, i + 2};
        if (!DhtFits(at))
            return false;
    }
    return true;
}

} // namespace

StbFrames::~StbFrames()
{
    stbi_image_free(pixels);
    stbi_image_free(delays);
}

bool StbInfo(const unsigned char* data, size_t size, int* width, int* height)
{
    if (!data || size == 0 || size > INT_MAX || !JpegTablesFit(data, size))
        return false;
    int comp = 0;
    return stbi_info_from_memory(data, static_cast<int>(size), width, height, &comp) != 0;
}

bool StbDecode(const unsigned char* data, size_t size, bool gif, StbFrames& out)
{
    if (!data || size == 0 || size > INT_MAX || !JpegTablesFit(data, size))
        return false;
    int comp = 0;
    if (gif)
    {
        int* delays = nullptr;
        int frames = 0;
        out.pixels = stbi_load_gif_from_memory(data, static_cast<int>(size), &delays, &out.width,
                                               &out.height, &frames, &comp, 4);
        out.delays = delays;
        out.count = out.pixels ? frames : 0;
    }
    else
    {
        out.pixels = stbi_load_from_memory(data, static_cast<int>(size), &out.width, &out.height, &comp, 4);
        out.count = out.pixels ? 1 : 0;
    }
    return out.pixels != nullptr;
}
