// stb_image, limited to the formats the client reads.
#include "StbImage.h"
#include "DibImage.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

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
// counts more than 256 codes; the tables it defines are marked.
bool ReadDht(JpegReader& r, bool defined[2][4])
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
        defined[q >> 4][q & 15] = true;
        r.pos += total;
        length -= 17 + total;
    }
    return true;
}

// An SOS header from just after its length: false when a component of the
// scan uses a Huffman table no DHT has defined so far. Which tables a scan
// reads: both in a sequential frame; in a progressive one the DC table for
// a first DC scan, the AC table for an AC scan, none for a DC refinement.
bool ScanTablesDefined(JpegReader& r, const bool defined[2][4], bool bProgressive)
{
    const int count = r.Get8();
    if (count < 1 || count > 4)
        return true; // the decoder refuses the scan itself
    int tables[4];
    for (int i = 0; i < count; ++i)
    {
        r.Get8(); // component id
        tables[i] = r.Get8();
        if ((tables[i] >> 4) > 3 || (tables[i] & 15) > 3)
            return true;
    }
    const int start = r.Get8();
    r.Get8(); // end of the spectral band
    const int high = r.Get8() >> 4;
    const bool bDc = !bProgressive || (start == 0 && high == 0);
    const bool bAc = !bProgressive || start != 0;
    for (int i = 0; i < count; ++i)
    {
        if ((bDc && !defined[0][tables[i] >> 4]) || (bAc && !defined[1][tables[i] & 15]))
            return false;
    }
    return true;
}

// The most scans a progressive frame may have; a usual one has about ten.
const int kMaxProgressiveScans = 64;

// This stb_image builds a Huffman table without checking that its counts
// total at most 256 codes, and then writes past its tables; and it decodes a
// scan with a table no DHT filled, reading memory never written. It also
// decodes every scan over the whole frame, so a few bytes a scan repeated
// make seconds of work: a sequential frame codes each component in one scan,
// a progressive one in a bounded number. Every segment is walked in the
// decoder's order of reading (entropy-coded data skipped up to the next
// marker), and a file breaking one of these rules is refused.
bool JpegTablesSound(const unsigned char* d, size_t n)
{
    if (n == 0 || d[0] != 0xFF)
        return true; // not read as JPEG
    JpegReader r{d, n, 0};
    bool defined[2][4] = {};
    bool bProgressive = false;
    int components = 0, componentScans = 0, scans = 0;
    for (;;)
    {
        while (r.pos < n && d[r.pos] != 0xFF)
            ++r.pos;
        while (r.pos < n && d[r.pos] == 0xFF)
            ++r.pos;
        if (r.pos >= n)
            return true;
        const int marker = d[r.pos++];
        if (marker == 0xD9)
            return true;
        if (marker == 0xD8 || marker == 0x01 || marker == 0x00 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // no length
        if (marker == 0xC4)
        {
            if (!ReadDht(r, defined))
                return false;
            continue;
        }
        const size_t segment = r.pos;
        int length = r.Get8() << 8;
        length |= r.Get8();
        if (length < 2)
            return true;
        if (marker == 0xC2)
            bProgressive = true;
        if (marker >= 0xC0 && marker <= 0xC2 && segment + 7 < n)
            components = d[segment + 7];
        if (marker == 0xDA)
        {
            componentScans += segment + 2 < n ? d[segment + 2] : 0;
            if (++scans > kMaxProgressiveScans || (!bProgressive && componentScans > components))
                return false;
            if (!ScanTablesDefined(r, defined, bProgressive))
                return false;
            // The entropy-coded data runs to the next marker: FF followed by
            // neither a stuffed 00 nor a restart marker.
            for (r.pos = segment + length; r.pos + 1 < n; ++r.pos)
            {
                const int next = d[r.pos + 1];
                if (d[r.pos] == 0xFF && next != 0x00 && next != 0xFF && (next < 0xD0 || next > 0xD7))
                    break;
            }
            continue;
        }
        r.pos = segment + length;
    }
}

enum class PngChunks { AsIs, Copied, Overrun };

// A zero-length IDAT makes this stb_image copy zero bytes to a null buffer;
// such chunks hold nothing, so a copy of the file without them is decoded
// instead. An IDAT claiming more bytes than the data holds makes it grow its
// buffer to that length (up to 2 GiB) before it finds them missing; such a
// file is refused here. AsIs too when the data is no PNG.
PngChunks ScanPngChunks(const unsigned char* d, size_t n, std::vector<unsigned char>& copy)
{
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (n < 8 || memcmp(d, kSignature, 8) != 0)
        return PngChunks::AsIs;
    bool bFound = false;
    size_t kept = 0; // the bytes before at that go into the copy as they are
    size_t at = 8;
    // Every chunk whose length and type are there, a cut last one included.
    for (; at + 8 <= n;)
    {
        const size_t length = (size_t(d[at]) << 24) | (size_t(d[at + 1]) << 16) | (size_t(d[at + 2]) << 8) | d[at + 3];
        const bool bIdat = memcmp(d + at + 4, "IDAT", 4) == 0;
        if (bIdat && length > n - at - 8)
            return PngChunks::Overrun;
        const size_t next = length <= n - at - 8 && n - at - 8 - length >= 4 ? at + 12 + length : n;
        if (length == 0 && bIdat)
        {
            copy.insert(copy.end(), d + kept, d + at);
            kept = next;
            bFound = true;
        }
        at = next;
    }
    if (bFound)
        copy.insert(copy.end(), d + kept, d + n);
    return bFound ? PngChunks::Copied : PngChunks::AsIs;
}

// All frames of a GIF, composed, one after another (freed with
// stbi_image_free). Replaces stbi_load_gif_from_memory, which in this
// version points the image two frames back before its buffer (a frame that
// restores to the previous one reads outside it) and sizes the frames in
// int. An animation keeps the frames that fit in the image objects' pixels.
unsigned char* LoadGifFrames(const unsigned char* data, int size, int** delays, int* width,
                             int* height, int* count)
{
    const size_t kMaxBytes = size_t(CDibImage::MAX_PIXELS) * 4;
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
    if (!data || size == 0 || size > INT_MAX || !JpegTablesSound(data, size))
        return false;
    int comp = 0;
    return stbi_info_from_memory(data, static_cast<int>(size), width, height, &comp) != 0;
}

bool StbDecode(const unsigned char* data, size_t size, bool gif, StbFrames& out)
{
    if (!data || size == 0 || size > INT_MAX || !JpegTablesSound(data, size))
        return false;
    std::vector<unsigned char> withoutEmptyIdat;
    const PngChunks chunks = ScanPngChunks(data, size, withoutEmptyIdat);
    if (chunks == PngChunks::Overrun)
        return false;
    if (chunks == PngChunks::Copied)
    {
        data = withoutEmptyIdat.data();
        size = withoutEmptyIdat.size();
    }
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
