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

// All frames of a GIF, composed, one after another (freed with
// stbi_image_free). Replaces stbi_load_gif_from_memory, which in this
// version points the image two frames back before its buffer (a frame that
// restores to the previous one reads outside it) and sizes the frames in
// int. An animation keeps the frames that fit in 256 MiB.
unsigned char* LoadGifFrames(const unsigned char* data, int size, int** delays, int* width,
                             int* height, int* count)
{
    const size_t kMaxBytes = size_t(256) << 20;
    stbi__context s;
    stbi__start_mem(&s, data, size);
    if (!stbi__gif_test(&s))
        return nullptr;
    stbi__gif g;
    memset(&g, 0, sizeof g);
    unsigned char* out = nullptr;
    int* times = nullptr;
    int layers = 0;
    bool failed = false;
    for (;;)
    {
        int comp = 0;
        unsigned char* twoBack = nullptr;
        if (layers >= 2)
            twoBack = out + size_t(layers - 2) * g.w * g.h * 4;
        unsigned char* frame = stbi__gif_load_next(&s, &g, &comp, 4, twoBack);
        if (frame == nullptr || frame == reinterpret_cast<unsigned char*>(&s))
            break; // the end, or a damaged frame: the ones before it stay
        const size_t stride = size_t(g.w) * g.h * 4;
        if (stride == 0 || stride > kMaxBytes / size_t(layers + 1))
            break; // the frames that fit make the animation
        auto* grown = static_cast<unsigned char*>(STBI_REALLOC(out, stride * (layers + 1)));
        if (grown == nullptr)
        {
            failed = true;
            break;
        }
        out = grown;
        auto* grownTimes = static_cast<int*>(STBI_REALLOC(times, sizeof(int) * (layers + 1)));
        if (grownTimes == nullptr)
        {
            failed = true;
            break;
        }
        times = grownTimes;
        memcpy(out + stride * layers, frame, stride);
        times[layers] = g.delay;
        ++layers;
    }
    STBI_FREE(g.out);
    STBI_FREE(g.history);
    STBI_FREE(g.background);
    if (failed || layers == 0)
    {
        STBI_FREE(out);
        STBI_FREE(times);
        return nullptr;
    }
    *delays = times;
    *width = g.w;
    *height = g.h;
    *count = layers;
    return out;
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
        out.pixels = LoadGifFrames(data, static_cast<int>(size), &delays, &out.width,
                                   &out.height, &frames);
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
