// Helpers shared by the support tests.
#pragma once

#include "ByteBuffer.h"

#include <cstring>
#include <string>
#include <vector>

inline std::vector<BYTE> BufferBytes(CByteBuffer& b)
{
    // An empty buffer returns early, so GetDataAt(0) is not asked for a first byte that does not
    // exist.
    if (b.GetLength() == 0)
        return {};
    return std::vector<BYTE>(b.GetDataAt(0), b.GetDataAt(0) + b.GetLength());
}

// Replaces the old contents instead of adding to them. For an empty vector the append is skipped,
// since data() may then be null.
inline void SetBuffer(CByteBuffer& b, const std::vector<BYTE>& bytes)
{
    b.ClearBuffer();
    if (!bytes.empty())
        b.AppendBytes(bytes.data(), static_cast<UINT>(bytes.size()));
}

// The long long input takes both negative numbers and full unsigned 32-bit values such as a CRC.
// Conversion is modulo 2^32, so -1 becomes four 0xFF bytes.
inline std::vector<BYTE> Le32(std::initializer_list<long long> values)
{
    std::vector<BYTE> out;
    for (long long v : values) {
        unsigned u = static_cast<unsigned>(v);
        for (int i = 0; i < 4; i++)
            out.push_back(static_cast<BYTE>(u >> (8 * i)));
    }
    return out;
}

inline std::vector<BYTE> Concat(std::initializer_list<std::vector<BYTE>> parts)
{
    std::vector<BYTE> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The same n and seed give the same bytes, so a test can call it again for the expected value
// instead of keeping a copy.
inline std::vector<BYTE> Pattern(size_t n, unsigned seed = 1)
{
    std::vector<BYTE> out(n);
    unsigned x = seed * 2654435761u + 1;
    for (size_t i = 0; i < n; i++) {
        x = x * 1103515245u + 12345u;
        // Half the bytes repeat so that compression has something to do.
        out[i] = (i / 64) % 2 ? static_cast<BYTE>(i) : static_cast<BYTE>(x >> 16);
    }
    return out;
}

// A file that cannot be opened gives an empty string, just as an empty file does.
inline std::string ReadFileText(const std::string& path)
{
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0)
            text.append(buf, n);
        std::fclose(f);
    }
    return text;
}
