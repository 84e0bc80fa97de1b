// Small image files made in memory for the decoding tests: stb_image_write
// for true-colour PNG, BMP, TGA and JPEG; hand-written palette PNG, 8-bit
// BMP, two-frame GIF, WBMP and icon files.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include <stb_image_write.h> // built in ImageWriter.cpp

namespace fixture
{
using Bytes = std::vector<unsigned char>;

// The write callback for stb_image_write. The encoder may deliver a file in several pieces, so
// each is appended to the Bytes that ctx points to.
inline void Sink(void* ctx, void* data, int size)
{
    auto* out = static_cast<Bytes*>(ctx);
    auto* p = static_cast<unsigned char*>(data);
    out->insert(out->end(), p, p + size);
}

// RGBA pixels of a w x h test pattern: pixel (x, y) = (40x, 50y, 200, alpha).
inline Bytes Pattern(int w, int h, bool alpha)
{
    Bytes px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // The cast keeps the low 8 bits, so the ramps wrap in larger patterns: x = 7 gives
            // 280, stored as 24, and y = 6 gives 300, stored as 44.
            px.push_back(static_cast<unsigned char>(40 * x));
            px.push_back(static_cast<unsigned char>(50 * y));
            px.push_back(200);
            // With alpha, column 0 is fully transparent and the rest half transparent; without it
            // each pixel is opaque.
            px.push_back(alpha ? static_cast<unsigned char>(x == 0 ? 0 : 128) : 255);
        }
    return px;
}

inline Bytes Png(int w, int h, const Bytes& rgba)
{
    Bytes out;
    // The last argument is the row stride in bytes: four per pixel with no padding.
    stbi_write_png_to_func(Sink, &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

inline Bytes Bmp(int w, int h, const Bytes& rgba)
{
    Bytes out;
    stbi_write_bmp_to_func(Sink, &out, w, h, 4, rgba.data());
    return out;
}

inline Bytes Tga(int w, int h, const Bytes& rgba)
{
    Bytes out;
    // A global of the library that stays set for later calls. Zero writes plain, uncompressed
    // pixels.
    stbi_write_tga_with_rle = 0;
    stbi_write_tga_to_func(Sink, &out, w, h, 4, rgba.data());
    return out;
}

inline Bytes Jpg(int w, int h, const Bytes& rgba)
{
    Bytes out;
    // Quality 100 is the highest, but JPEG remains lossy and has no alpha, so decoded colours are
    // only close to the input.
    stbi_write_jpg_to_func(Sink, &out, w, h, 4, rgba.data(), 100);
    return out;
}

// Most significant byte first, as PNG stores its numbers: 0x01020304 becomes 01 02 03 04.
inline void Be32(Bytes& b, uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        b.push_back(static_cast<unsigned char>(v >> s));
}

// Low byte first; bits above the lowest 16 are dropped.
inline void Le16(Bytes& b, unsigned v)
{
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}

// Low half first, so 0x01020304 becomes 04 03 02 01.
inline void Le32(Bytes& b, uint32_t v)
{
    Le16(b, v & 0xFFFF);
    Le16(b, v >> 16);
}

// The CRC-32 that PNG uses, worked out bit by bit. 0u - (c & 1) is all ones when the low bit is
// set and zero otherwise, so the polynomial is applied without a branch.
inline uint32_t Crc(const unsigned char* p, size_t n)
{
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i)
    {
        c ^= p[i];
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

// The length counts the body alone, while the checksum covers the type and the body. The type must
// have four characters; an empty body is valid, as for IEND.
inline void Chunk(Bytes& png, const char* type, const Bytes& body)
{
    Be32(png, static_cast<uint32_t>(body.size()));
    Bytes t(type, type + 4);
    t.insert(t.end(), body.begin(), body.end());
    png.insert(png.end(), t.begin(), t.end());
    Be32(png, Crc(t.data(), t.size()));
}

// A palette PNG of 8-bit indexes; alphas[i] gives tRNS entries (may be empty).
inline Bytes PalettePng(int w, int h, const Bytes& indexes, const Bytes& rgb, const Bytes& alphas)
{
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes ihdr;
    Be32(ihdr, w);
    Be32(ihdr, h);
    // Bit depth 8 and colour type 3 (palette), followed by the standard compression and filter
    // methods and no interlacing.
    ihdr.insert(ihdr.end(), {8, 3, 0, 0, 0});
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "PLTE", rgb);
    // tRNS has to stand after PLTE and before IDAT. It may hold fewer entries than the palette,
    // and the colours left over are opaque.
    if (!alphas.empty())
        Chunk(png, "tRNS", alphas);
    Bytes raw;
    for (int y = 0; y < h; ++y)
    {
        // Each row starts with its filter type, 0 for unfiltered, so raw holds h * (w + 1) bytes.
        raw.push_back(0);
        raw.insert(raw.end(), indexes.begin() + y * w, indexes.begin() + (y + 1) * w);
    }
    // zlib stream with one stored block.
    Bytes z = {0x78, 0x01, 0x01};
    // A stored block gives its length in 16 bits, followed by the complement of it. The single
    // block therefore limits raw to 65535 bytes.
    Le16(z, static_cast<unsigned>(raw.size()));
    Le16(z, static_cast<unsigned>(~raw.size() & 0xFFFF));
    z.insert(z.end(), raw.begin(), raw.end());
    // Adler-32 of the uncompressed bytes, which closes the zlib stream in big-endian order with b
    // in the upper half.
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw)
    {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    Be32(z, (b << 16) | a);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    return png;
}

// An 8-bit BMP (bottom-up rows padded to 4 bytes) with the given palette.
inline Bytes Bmp8(int w, int h, const Bytes& indexes, const Bytes& rgb)
{
    const int colours = static_cast<int>(rgb.size() / 3);
    // Rounds up to a multiple of four: a width of 5 takes 8 bytes a row.
    const int stride = (w + 3) & ~3;
    Bytes b = {'B', 'M'};
    // 54 is the 14-byte file header plus the 40-byte info header. The palette takes four bytes a
    // colour, so with two colours the pixels start at 62.
    Le32(b, 54 + 4 * colours + stride * h);
    Le32(b, 0);
    Le32(b, 54 + 4 * colours);
    Le32(b, 40);
    Le32(b, w);
    Le32(b, h);
    Le16(b, 1);
    Le16(b, 8);
    Le32(b, 0);
    Le32(b, stride * h);
    Le32(b, 2835);
    Le32(b, 2835);
    Le32(b, colours);
    Le32(b, 0);
    // Palette entries are stored blue, green, red and a zero byte, the reverse of the order in
    // rgb.
    for (int i = 0; i < colours; ++i)
        b.insert(b.end(), {rgb[3 * i + 2], rgb[3 * i + 1], rgb[3 * i], 0});
    for (int y = h - 1; y >= 0; --y)
    {
        b.insert(b.end(), indexes.begin() + y * w, indexes.begin() + (y + 1) * w);
        b.insert(b.end(), stride - w, 0);
    }
    return b;
}

// A GIF with a 256-entry global table and one frame per index buffer, LZW
// coded as 9-bit literals with a clear code often enough that the code size
// never grows. Delays in hundredths of a second.
inline Bytes Gif(int w, int h, const Bytes& rgb, const std::vector<Bytes>& frames,
                 const std::vector<int>& delays, int transIndex)
{
    Bytes g = {'G', 'I', 'F', '8', '9', 'a'};
    Le16(g, w);
    Le16(g, h);
    // 0xF7 announces a global table of 256 colours, which is why the table is padded with black to
    // 768 bytes.
    g.insert(g.end(), {0xF7, 0, 0});
    Bytes table = rgb;
    table.resize(256 * 3, 0);
    g.insert(g.end(), table.begin(), table.end());
    for (size_t f = 0; f < frames.size(); ++f)
    {
        // The graphic control block. Both flag values leave the frame in place when the next is
        // drawn; the low bit of 0x05 also switches on the transparent index.
        g.insert(g.end(), {0x21, 0xF9, 4, static_cast<unsigned char>(transIndex >= 0 ? 0x05 : 0x04)});
        Le16(g, delays[f]);
        g.insert(g.end(), {static_cast<unsigned char>(transIndex >= 0 ? transIndex : 0), 0, 0x2C});
        Le16(g, 0);
        Le16(g, 0);
        Le16(g, w);
        Le16(g, h);
        // No local colour table, then a minimum code size of 8: codes start at 9 bits, 256 is
        // clear and 257 is end.
        g.insert(g.end(), {0, 8});
        Bytes data;
        uint32_t acc = 0;
        int bits = 0;
        // Packs codes from the lowest bit up. At most 7 bits wait between calls, so acc never
        // needs more than 16.
        auto put = [&](unsigned code) {
            acc |= code << bits;
            bits += 9;
            while (bits >= 8)
            {
                data.push_back(static_cast<unsigned char>(acc));
                acc >>= 8;
                bits -= 8;
            }
        };
        for (size_t i = 0; i < frames[f].size(); ++i)
        {
            // The decoder adds a table entry for each literal after the first, starting at 258.
            // Over 200 literals that is 199 entries, up to 456, short of the 512 at which codes
            // would grow to 10 bits.
            if (i % 200 == 0)
                put(256);
            put(frames[f][i]);
        }
        put(257);
        if (bits)
            data.push_back(static_cast<unsigned char>(acc));
        // The data goes out in blocks of at most 255 bytes, each with its length in front; a zero
        // length ends the frame.
        for (size_t i = 0; i < data.size(); i += 255)
        {
            size_t n = std::min<size_t>(255, data.size() - i);
            g.push_back(static_cast<unsigned char>(n));
            g.insert(g.end(), data.begin() + i, data.begin() + i + n);
        }
        g.push_back(0);
    }
    g.push_back(0x3B);
    return g;
}

// WBMP type 0 of rows given as strings of '#' (black) and '.' (white).
inline Bytes Wbmp(const std::vector<const char*>& rows)
{
    // Each size is written as one byte, which holds up to 127, since the top bit would mean that
    // another byte follows. The first row sets the width, so the others must be at least as long.
    int w = static_cast<int>(strlen(rows[0])), h = static_cast<int>(rows.size());
    Bytes b = {0, 0, static_cast<unsigned char>(w), static_cast<unsigned char>(h)};
    for (auto row : rows)
    {
        Bytes line((w + 7) / 8, 0);
        // A set bit is white and the leftmost pixel is the highest bit: x = 9 sets 0x40 in byte 1.
        for (int x = 0; x < w; ++x)
            if (row[x] == '.')
                line[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
        b.insert(b.end(), line.begin(), line.end());
    }
    return b;
}

// An icon file with one 32-bit image (alpha in the colour data) when
// withAlpha, else one 24-bit image whose AND mask cuts out column 0.
inline Bytes Ico(int size, bool withAlpha, uint32_t rgb)
{
    const int bpp = withAlpha ? 32 : 24;
    // Rows of colour and of mask are both padded to four bytes: a 24-bit image of size 5 takes 16
    // bytes a colour row and 4 a mask row.
    const int stride = ((size * bpp / 8) + 3) & ~3;
    const int maskStride = ((size + 31) / 32) * 4;
    Bytes img;
    Le32(img, 40);
    Le32(img, size);
    // The height in an icon's header counts the colour rows and the mask rows together.
    Le32(img, 2 * size);
    Le16(img, 1);
    Le16(img, bpp);
    Le32(img, 0);
    Le32(img, (stride + maskStride) * size);
    Le32(img, 0);
    Le32(img, 0);
    Le32(img, 0);
    Le32(img, 0);
    for (int y = 0; y < size; ++y)
    {
        Bytes row;
        for (int x = 0; x < size; ++x)
        {
            // With rgb as 0xRRGGBB, low byte first gives the blue, green, red order of the format.
            row.insert(row.end(), {static_cast<unsigned char>(rgb), static_cast<unsigned char>(rgb >> 8),
                                   static_cast<unsigned char>(rgb >> 16)});
            if (withAlpha)
                row.push_back(x == 0 ? 0 : 255);
        }
        row.resize(stride, 0);
        img.insert(img.end(), row.begin(), row.end());
    }
    for (int y = 0; y < size; ++y)
    {
        Bytes mask(maskStride, 0);
        mask[0] = withAlpha ? 0 : 0x80; // column 0 transparent
        img.insert(img.end(), mask.begin(), mask.end());
    }
    Bytes ico;
    Le16(ico, 0);
    Le16(ico, 1);
    Le16(ico, 1);
    ico.insert(ico.end(), {static_cast<unsigned char>(size), static_cast<unsigned char>(size), 0, 0});
    Le16(ico, 1);
    Le16(ico, bpp);
    Le32(ico, static_cast<uint32_t>(img.size()));
    // The image follows the 6-byte header and one 16-byte directory entry.
    Le32(ico, 22);
    ico.insert(ico.end(), img.begin(), img.end());
    return ico;
}
} // namespace fixture
