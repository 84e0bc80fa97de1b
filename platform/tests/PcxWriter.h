// The tests' own PCX writer: 1 bit in one plane, 1 bit in four planes (16
// colours), 2, 4 or 8 bits in one plane (8 bits with the 256 colours at the
// end), 8 bits in three or four planes; run-length coded or stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pcx
{
using Bytes = std::vector<unsigned char>;

struct Picture
{
    int width = 0, height = 0;
    int bits = 8, planes = 1;
    bool rle = true;
    Bytes indexes;          // one per pixel (palette forms)
    Bytes rgba;             // four per pixel (3 and 4 planes)
    Bytes palette;          // RGB: 16 entries in the header, or 256 at the end (8 bits, 1 plane)
};

inline void Le16(Bytes& b, unsigned v)
{
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}

inline Bytes Write(const Picture& p)
{
    const int lineBytes = ((p.width * p.bits + 7) / 8 + 1) & ~1; // even, as writers make it
    Bytes b = {0x0A, 5, static_cast<unsigned char>(p.rle ? 1 : 0), static_cast<unsigned char>(p.bits)};
    Le16(b, 0);
    Le16(b, 0);
    Le16(b, p.width - 1);
    Le16(b, p.height - 1);
    Le16(b, 96);
    Le16(b, 96);
    Bytes header16(48, 0);
    if (p.palette.size() <= 48)
        for (size_t i = 0; i < p.palette.size(); ++i)
            header16[i] = p.palette[i];
    b.insert(b.end(), header16.begin(), header16.end());
    b.push_back(0);
    b.push_back(static_cast<unsigned char>(p.planes));
    Le16(b, lineBytes);
    Le16(b, 1);
    b.resize(128, 0);

    for (int y = 0; y < p.height; ++y)
    {
        Bytes line;
        for (int plane = 0; plane < p.planes; ++plane)
        {
            Bytes row(lineBytes, 0);
            for (int x = 0; x < p.width; ++x)
            {
                const size_t i = size_t(y) * p.width + x;
                if (p.bits == 8 && p.planes >= 3)
                    row[x] = p.rgba[4 * i + plane];
                else if (p.bits == 1)
                    row[x / 8] |= ((p.indexes[i] >> plane) & 1) << (7 - x % 8);
                else
                {
                    const int perByte = 8 / p.bits;
                    row[x / perByte] |= p.indexes[i] << (8 - p.bits * (x % perByte + 1));
                }
            }
            line.insert(line.end(), row.begin(), row.end());
        }
        if (!p.rle)
        {
            b.insert(b.end(), line.begin(), line.end());
            continue;
        }
        for (size_t i = 0; i < line.size();)
        {
            size_t run = 1;
            while (i + run < line.size() && run < 63 && line[i + run] == line[i])
                ++run;
            if (run > 1 || line[i] >= 0xC0)
                b.push_back(static_cast<unsigned char>(0xC0 | run));
            b.push_back(line[i]);
            i += run;
        }
    }
    if (p.bits == 8 && p.planes == 1)
    {
        b.push_back(0x0C);
        Bytes colours = p.palette;
        colours.resize(768, 0);
        b.insert(b.end(), colours.begin(), colours.end());
    }
    return b;
}
} // namespace pcx
