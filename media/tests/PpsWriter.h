// The tests' own sprite-package writer, made from the byte layouts: header,
// palette or palette name, frame headers with their parts, trailer; the
// four run-length forms and zlib planes through compress().
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace pps {

inline void Put16(std::string& s, uint32_t v)
{
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}

inline void Put32(std::string& s, uint32_t v)
{
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// Run-length items. A value is 1 byte (index, alpha) or 3 (colour).
inline std::string ShortRun(unsigned count, const std::string& value)
{
    return std::string(1, static_cast<char>((count << 2) | 0)) + value;
}
inline std::string ShortLiteral(const std::string& values, size_t valueSize)
{
    return std::string(1, static_cast<char>(((values.size() / valueSize) << 2) | 1)) + values;
}
inline std::string LongRun(unsigned count, const std::string& value)
{
    return std::string(1, static_cast<char>(((count & 63) << 2) | 2)) + static_cast<char>(count >> 6) + value;
}
inline std::string LongLiteral(const std::string& values, size_t valueSize)
{
    size_t count = values.size() / valueSize;
    return std::string(1, static_cast<char>(((count & 63) << 2) | 3)) + static_cast<char>(count >> 6) + values;
}

// A plain encoder over all four forms: runs of two or more equal values,
// literals between them; short forms under 64, long forms above.
inline std::string EncodeRuns(const std::string& plane, size_t valueSize)
{
    std::string out, literal;
    auto flush = [&] {
        for (size_t at = 0; at < literal.size();) {
            size_t take = std::min(literal.size() - at, 16383 * valueSize);
            std::string part = literal.substr(at, take);
            out += part.size() / valueSize < 64 ? ShortLiteral(part, valueSize) : LongLiteral(part, valueSize);
            at += take;
        }
        literal.clear();
    };
    const size_t n = plane.size() / valueSize;
    for (size_t i = 0; i < n;) {
        size_t j = i + 1;
        while (j < n && j - i < 16383 && plane.compare(j * valueSize, valueSize, plane, i * valueSize, valueSize) == 0)
            ++j;
        std::string value = plane.substr(i * valueSize, valueSize);
        if (j - i >= 2) {
            flush();
            out += j - i < 64 ? ShortRun(static_cast<unsigned>(j - i), value)
                              : LongRun(static_cast<unsigned>(j - i), value);
        } else {
            literal += value;
        }
        i = j;
    }
    flush();
    return out;
}

inline std::string Zlib(const std::string& plane)
{
    uLongf length = compressBound(static_cast<uLong>(plane.size()));
    std::string out(length, '\0');
    compress(reinterpret_cast<Bytef*>(&out[0]), &length, reinterpret_cast<const Bytef*>(plane.data()),
             static_cast<uLong>(plane.size()));
    out.resize(length);
    return out;
}

struct Frame {
    uint16_t flags = 0;
    uint32_t delay = 0;
    std::string color; // the colour part as stored
    std::string alpha; // the alpha part as stored
    uint32_t decodedSize = 0;
};

struct Package {
    std::string magic = "pps";
    uint8_t coding = 3;
    uint32_t flags = 0;
    uint16_t width = 1, height = 1;
    uint32_t colorKey = 0;
    uint32_t totalSize = 0; // 0: the sum of the frames' decoded sizes
    uint16_t paletteCount = 0;
    std::string palette; // the 32-byte name (flag 2) or the entries (flag 4)
    std::vector<Frame> frames;
    uint32_t trailer = 0; // written with flag 0x20
};

inline std::string Write(const Package& p)
{
    std::string s = p.magic.substr(0, 3);
    s += static_cast<char>(p.coding);
    Put32(s, p.flags);
    Put16(s, static_cast<uint32_t>(p.frames.size()));
    Put16(s, p.width);
    Put16(s, p.height);
    Put16(s, 0xEEEE); // reserved
    Put32(s, p.colorKey);
    uint32_t total = p.totalSize;
    if (total == 0)
        for (const Frame& f : p.frames)
            total += f.decodedSize;
    Put32(s, total);
    Put32(s, 0xEEEEEEEE);
    Put16(s, p.paletteCount);
    Put16(s, 0xEEEE);
    s += p.palette;
    for (const Frame& f : p.frames) {
        Put16(s, f.flags);
        Put16(s, 0xEEEE);
        Put32(s, f.delay);
        Put32(s, static_cast<uint32_t>(f.color.size()));
        Put32(s, static_cast<uint32_t>(f.alpha.size()));
        Put32(s, f.decodedSize);
        s += f.color;
        s += f.alpha;
    }
    if (p.flags & 0x20)
        Put32(s, p.trailer);
    return s;
}

// A ".quad" palette file.
inline std::string WriteQuad(const std::string& name, const std::vector<uint32_t>& rgb, int count = -1)
{
    std::string s = name;
    s.resize(32, '\0');
    Put16(s, count < 0 ? static_cast<uint32_t>(rgb.size()) : static_cast<uint32_t>(count));
    for (uint32_t c : rgb) {
        s += static_cast<char>((c >> 16) & 0xFF);
        s += static_cast<char>((c >> 8) & 0xFF);
        s += static_cast<char>(c & 0xFF);
    }
    return s;
}

} // namespace pps
