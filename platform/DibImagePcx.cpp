// PCX decoding (both builds): 1, 2, 4 or 8 bits in one plane, 1 bit in up to
// four planes, and 8 bits in three (RGB) or four (RGBA) planes; run-length
// coded or stored. Outside input: the header's sizes are checked against
// the data, and a file whose rows run out fails.
#include "DibImage.h"

#include <algorithm>
#include <cstring>

namespace
{
uint16_t Le16(const BYTE* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

const size_t kHeaderSize = 128;
} // namespace

bool CDibImage::DecodePcx(const BYTE* d, size_t n)
{
    if (n < kHeaderSize || d[0] != 0x0A || d[2] > 1)
        return false;
    const int bits = d[3];
    const int planes = d[65];
    const int x0 = Le16(d + 4), y0 = Le16(d + 6), x1 = Le16(d + 8), y1 = Le16(d + 10);
    const size_t lineBytes = Le16(d + 66);
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    if (!SizeAccepted(w, h))
        return false;
    const bool rgb = bits == 8 && (planes == 3 || planes == 4);
    const bool planar = bits == 1 && planes >= 1 && planes <= 4;
    const bool packed = (bits == 2 || bits == 4 || bits == 8) && planes == 1;
    if (!rgb && !planar && !packed)
        return false;
    if (lineBytes == 0 || lineBytes < (size_t(w) * bits + 7) / 8)
        return false;

    // The rows of every plane, one after the other; runs may cross rows.
    // A run of at most 63 bytes takes two bytes of the file, so the rows
    // cannot be more than 32 times the data (stored: the data itself).
    const size_t rowBytes = lineBytes * planes;
    const uint64_t rowsSize = uint64_t(rowBytes) * h;
    if (rowsSize > uint64_t(n - kHeaderSize) * (d[2] == 1 ? 32 : 1))
        return false;
    std::vector<BYTE> rows(static_cast<size_t>(rowsSize));
    size_t at = kHeaderSize, out = 0;
    if (d[2] == 0)
    {
        if (n - at < rows.size())
            return false;
        memcpy(rows.data(), d + at, rows.size());
        at += rows.size();
    }
    while (d[2] == 1 && out < rows.size())
    {
        if (at >= n)
            return false;
        BYTE b = d[at++];
        size_t count = 1;
        if ((b & 0xC0) == 0xC0)
        {
            count = b & 0x3F;
            if (at >= n)
                return false;
            b = d[at++];
        }
        count = std::min(count, rows.size() - out);
        memset(rows.data() + out, b, count);
        out += count;
    }

    std::vector<Rgba> palette;
    if (packed && bits == 8)
    {
        // The 256 colours after a 0x0C byte at the end; grey without them.
        if (n >= kHeaderSize + 769 && d[n - 769] == 0x0C)
            for (int i = 0; i < 256; ++i)
                palette.push_back({d[n - 768 + 3 * i], d[n - 767 + 3 * i], d[n - 766 + 3 * i], 255});
        else
            for (int i = 0; i < 256; ++i)
                palette.push_back({BYTE(i), BYTE(i), BYTE(i), 255});
    }
    else if (!rgb)
    {
        const int colours = 1 << (bits * planes);
        for (int i = 0; i < colours; ++i)
            palette.push_back({d[16 + 3 * i], d[17 + 3 * i], d[18 + 3 * i], 255});
    }

    SetSize(w, h);
    if (!rgb)
        m_indexes.resize(size_t(w) * h);
    for (int y = 0; y < h; ++y)
    {
        const BYTE* row = rows.data() + rowBytes * y;
        for (int x = 0; x < w; ++x)
        {
            BYTE* px = &m_pixels[(size_t(y) * w + x) * 4];
            if (rgb)
            {
                px[2] = row[x];
                px[1] = row[lineBytes + x];
                px[0] = row[2 * lineBytes + x];
                px[3] = planes == 4 ? row[3 * lineBytes + x] : 255;
                continue;
            }
            int index = 0;
            if (planar)
                for (int p = 0; p < planes; ++p)
                    index |= ((row[p * lineBytes + x / 8] >> (7 - x % 8)) & 1) << p;
            else
            {
                const int perByte = 8 / bits;
                index = (row[x / perByte] >> (8 - bits * (x % perByte + 1))) & ((1 << bits) - 1);
            }
            m_indexes[size_t(y) * w + x] = static_cast<BYTE>(index);
            px[2] = palette[index].r;
            px[1] = palette[index].g;
            px[0] = palette[index].b;
            px[3] = 255;
        }
    }
    if (!rgb)
        m_palette = palette;
    else if (planes == 4)
        for (size_t i = 3; i < m_pixels.size(); i += 4)
            if (m_pixels[i] != 255)
                m_alphaValid = true;
    return true;
}
