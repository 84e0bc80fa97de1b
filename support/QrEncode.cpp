// QR Code encoding in byte mode.
#include "QrEncode.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Error correction codewords per block and number of blocks, by level
// (L, M, Q, H) and version (index 0 unused).
const int8_t kEccPerBlock[4][41] = {
    {0, 7, 10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30, 22, 24, 28, 30, 28, 28,
     28, 28, 30, 30, 26, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {0, 10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26,
     26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28},
    {0, 13, 22, 18, 26, 18, 24, 18, 22, 20, 24, 28, 26, 24, 20, 30, 24, 28, 28, 26, 30,
     28, 30, 30, 30, 30, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {0, 17, 28, 22, 16, 22, 28, 26, 26, 24, 28, 24, 28, 22, 24, 24, 30, 28, 28, 26, 28,
     30, 24, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
};
const int8_t kBlocks[4][41] = {
    {0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 4, 4, 4, 4, 4, 6, 6, 6, 6, 7, 8,
     8, 9, 9, 10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25},
    {0, 1, 1, 1, 2, 2, 4, 4, 4, 5, 5, 5, 8, 9, 9, 10, 10, 11, 13, 14, 16,
     17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49},
    {0, 1, 1, 2, 2, 4, 4, 6, 6, 8, 8, 8, 10, 12, 16, 12, 17, 16, 18, 21, 20,
     23, 23, 25, 27, 29, 34, 34, 35, 38, 40, 43, 45, 48, 51, 53, 56, 59, 62, 65, 68},
    {0, 1, 1, 2, 4, 4, 4, 5, 6, 8, 8, 11, 11, 16, 16, 18, 16, 19, 21, 25, 25,
     25, 34, 30, 32, 35, 37, 40, 42, 45, 48, 51, 54, 57, 60, 63, 66, 70, 74, 77, 81},
};
// The two format bits of each level.
const int kLevelBits[4] = {1, 0, 3, 2};

int SymbolWidth(int version)
{
    return 17 + 4 * version;
}

// Modules left for data and error correction once the function patterns
// are placed.
int RawDataModules(int version)
{
    int n = (16 * version + 128) * version + 64;
    if (version >= 2) {
        const int align = version / 7 + 2;
        n -= (25 * align - 10) * align - 55;
        if (version >= 7)
            n -= 36;
    }
    return n;
}

int TotalCodewords(int version)
{
    return RawDataModules(version) / 8;
}

int DataCodewords(int version, QrLevel level)
{
    return TotalCodewords(version) - kEccPerBlock[level][version] * kBlocks[level][version];
}

int CountBits(int version)
{
    return version <= 9 ? 8 : 16;
}

std::vector<int> AlignmentPositions(int version)
{
    std::vector<int> pos;
    if (version == 1)
        return pos;
    const int count = version / 7 + 2;
    const int step = version == 32 ? 26 : (version * 4 + count * 2 + 1) / (count * 2 - 2) * 2;
    pos.resize(static_cast<size_t>(count));
    pos[0] = 6;
    for (int i = count - 1, p = SymbolWidth(version) - 7; i >= 1; --i, p -= step)
        pos[static_cast<size_t>(i)] = p;
    return pos;
}

// GF(256) over x^8 + x^4 + x^3 + x^2 + 1.
uint8_t GfMultiply(uint8_t a, uint8_t b)
{
    int r = 0;
    for (int i = 7; i >= 0; --i) {
        r = (r << 1) ^ ((r >> 7) * 0x11D);
        r ^= ((b >> i) & 1) * a;
    }
    return static_cast<uint8_t>(r);
}

// Coefficients of prod (x - a^i), i < degree, highest first without the
// leading 1.
std::vector<uint8_t> RsGenerator(int degree)
{
    std::vector<uint8_t> g(static_cast<size_t>(degree), 0);
    g.back() = 1;
    uint8_t root = 1;
    for (int i = 0; i < degree; ++i) {
        for (size_t j = 0; j < g.size(); ++j) {
            g[j] = GfMultiply(g[j], root);
            if (j + 1 < g.size())
                g[j] ^= g[j + 1];
        }
        root = GfMultiply(root, 2);
    }
    return g;
}

std::vector<uint8_t> RsRemainder(const uint8_t* data, int length, const std::vector<uint8_t>& generator)
{
    std::vector<uint8_t> r(generator.size(), 0);
    for (int i = 0; i < length; ++i) {
        const uint8_t factor = data[i] ^ r[0];
        r.erase(r.begin());
        r.push_back(0);
        for (size_t j = 0; j < r.size(); ++j)
            r[j] ^= GfMultiply(generator[j], factor);
    }
    return r;
}

class BitWriter {
public:
    void Put(uint32_t value, int bits)
    {
        for (int i = bits - 1; i >= 0; --i)
            m_bits.push_back(static_cast<uint8_t>((value >> i) & 1));
    }
    size_t Size() const { return m_bits.size(); }
    std::vector<uint8_t> Bytes() const
    {
        std::vector<uint8_t> out(m_bits.size() / 8, 0);
        for (size_t i = 0; i < out.size() * 8; ++i)
            out[i / 8] = static_cast<uint8_t>(out[i / 8] | (m_bits[i] << (7 - i % 8)));
        return out;
    }

private:
    std::vector<uint8_t> m_bits;
};

// Mode, count, data, terminator, bit and byte padding: the data codewords.
std::vector<uint8_t> DataStream(const uint8_t* data, size_t length, int version, QrLevel level)
{
    const size_t capacityBits = static_cast<size_t>(DataCodewords(version, level)) * 8;
    BitWriter w;
    w.Put(4, 4);
    w.Put(static_cast<uint32_t>(length), CountBits(version));
    for (size_t i = 0; i < length; ++i)
        w.Put(data[i], 8);
    w.Put(0, static_cast<int>(std::min<size_t>(4, capacityBits - w.Size())));
    w.Put(0, static_cast<int>((8 - w.Size() % 8) % 8));
    for (uint32_t pad = 0xEC; w.Size() < capacityBits; pad ^= 0xEC ^ 0x11)
        w.Put(pad, 8);
    return w.Bytes();
}

// Splits into blocks, appends each block's correction and interleaves.
std::vector<uint8_t> Codewords(const std::vector<uint8_t>& data, int version, QrLevel level)
{
    const int blocks = kBlocks[level][version];
    const int ecc = kEccPerBlock[level][version];
    const int total = TotalCodewords(version);
    const int shortBlocks = blocks - total % blocks;
    const int shortLength = total / blocks; // data and correction of a short block
    const std::vector<uint8_t> generator = RsGenerator(ecc);
    std::vector<std::vector<uint8_t>> parts;
    size_t at = 0;
    for (int b = 0; b < blocks; ++b) {
        const int dataLength = shortLength - ecc + (b < shortBlocks ? 0 : 1);
        std::vector<uint8_t> block(data.begin() + static_cast<ptrdiff_t>(at),
                                   data.begin() + static_cast<ptrdiff_t>(at + static_cast<size_t>(dataLength)));
        at += static_cast<size_t>(dataLength);
        const std::vector<uint8_t> rs = RsRemainder(block.data(), dataLength, generator);
        // Short blocks get a hole where the long ones have their extra byte.
        if (b < shortBlocks)
            block.push_back(0);
        block.insert(block.end(), rs.begin(), rs.end());
        parts.push_back(block);
    }
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(total));
    for (int i = 0; i <= shortLength; ++i) {
        for (int b = 0; b < blocks; ++b) {
            if (i == shortLength - ecc && b < shortBlocks)
                continue;
            out.push_back(parts[static_cast<size_t>(b)][static_cast<size_t>(i)]);
        }
    }
    return out;
}

class Matrix {
public:
    explicit Matrix(int version)
        : m_version(version), m_width(SymbolWidth(version)),
          m_dark(static_cast<size_t>(m_width * m_width), 0), m_function(m_dark.size(), 0)
    {
    }
    int Width() const { return m_width; }
    bool Dark(int x, int y) const { return m_dark[Index(x, y)] != 0; }
    bool Function(int x, int y) const { return m_function[Index(x, y)] != 0; }
    void SetFunction(int x, int y, bool dark)
    {
        m_dark[Index(x, y)] = dark;
        m_function[Index(x, y)] = 1;
    }
    void Set(int x, int y, bool dark) { m_dark[Index(x, y)] = dark; }
    const std::vector<uint8_t>& Modules() const { return m_dark; }

    void DrawFunctionPatterns()
    {
        for (int i = 0; i < m_width; ++i) {
            SetFunction(6, i, i % 2 == 0);
            SetFunction(i, 6, i % 2 == 0);
        }
        DrawFinder(3, 3);
        DrawFinder(m_width - 4, 3);
        DrawFinder(3, m_width - 4);
        const std::vector<int> align = AlignmentPositions(m_version);
        const size_t n = align.size();
        for (size_t i = 0; i < n; ++i) {
            for (size_t j = 0; j < n; ++j) {
                // Not over the three finders.
                if ((i == 0 && j == 0) || (i == 0 && j == n - 1) || (i == n - 1 && j == 0))
                    continue;
                DrawAlignment(align[i], align[j]);
            }
        }
        // Reserve the format areas (and the dark module) before data goes in.
        DrawFormatBits(0);
        DrawVersionBits();
    }

    // Bit i of the 15 format bits (LSB first) in both copies.
    void DrawFormatBits(int bits)
    {
        for (int i = 0; i <= 5; ++i)
            SetFunction(8, i, Bit(bits, i));
        SetFunction(8, 7, Bit(bits, 6));
        SetFunction(8, 8, Bit(bits, 7));
        SetFunction(7, 8, Bit(bits, 8));
        for (int i = 9; i < 15; ++i)
            SetFunction(14 - i, 8, Bit(bits, i));
        for (int i = 0; i < 8; ++i)
            SetFunction(m_width - 1 - i, 8, Bit(bits, i));
        for (int i = 8; i < 15; ++i)
            SetFunction(8, m_width - 15 + i, Bit(bits, i));
        SetFunction(8, m_width - 8, true);
    }

    // Zigzag from the bottom right in columns of two, skipping the timing column.
    void PlaceCodewords(const std::vector<uint8_t>& codewords)
    {
        const size_t bits = codewords.size() * 8;
        size_t i = 0;
        for (int right = m_width - 1; right >= 1; right -= 2) {
            if (right == 6)
                right = 5;
            const bool upward = ((right + 1) & 2) == 0;
            for (int v = 0; v < m_width; ++v) {
                const int y = upward ? m_width - 1 - v : v;
                for (int j = 0; j < 2; ++j) {
                    const int x = right - j;
                    if (Function(x, y))
                        continue;
                    // Remainder modules stay light before masking.
                    Set(x, y, i < bits && Bit(codewords[i / 8], 7 - static_cast<int>(i % 8)));
                    ++i;
                }
            }
        }
    }

    void ApplyMask(int mask)
    {
        for (int y = 0; y < m_width; ++y) {
            for (int x = 0; x < m_width; ++x) {
                if (!Function(x, y) && MaskHit(mask, x, y))
                    m_dark[Index(x, y)] ^= 1;
            }
        }
    }

    int Penalty() const;

private:
    static bool Bit(int value, int i) { return ((value >> i) & 1) != 0; }
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * m_width + x; }

    static bool MaskHit(int mask, int x, int y)
    {
        switch (mask) {
        case 0: return (x + y) % 2 == 0;
        case 1: return y % 2 == 0;
        case 2: return x % 3 == 0;
        case 3: return (x + y) % 3 == 0;
        case 4: return (x / 3 + y / 2) % 2 == 0;
        case 5: return x * y % 2 + x * y % 3 == 0;
        case 6: return (x * y % 2 + x * y % 3) % 2 == 0;
        default: return ((x + y) % 2 + x * y % 3) % 2 == 0;
        }
    }

    // The 7 x 7 finder centred at (cx, cy) with its light separator.
    void DrawFinder(int cx, int cy)
    {
        for (int dy = -4; dy <= 4; ++dy) {
            for (int dx = -4; dx <= 4; ++dx) {
                const int x = cx + dx, y = cy + dy;
                if (x < 0 || x >= m_width || y < 0 || y >= m_width)
                    continue;
                const int d = std::max(std::abs(dx), std::abs(dy));
                SetFunction(x, y, d != 2 && d != 4);
            }
        }
    }

    void DrawAlignment(int cx, int cy)
    {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                SetFunction(cx + dx, cy + dy, std::max(std::abs(dx), std::abs(dy)) != 1);
    }

    // Versions 7 and up: 6 version bits and 12 BCH bits, in two 6 x 3 blocks.
    void DrawVersionBits()
    {
        if (m_version < 7)
            return;
        int rem = m_version;
        for (int i = 0; i < 12; ++i)
            rem = (rem << 1) ^ ((rem >> 11) * 0x1F25);
        const int bits = m_version << 12 | rem;
        for (int i = 0; i < 18; ++i) {
            const int a = m_width - 11 + i % 3;
            const int b = i / 3;
            SetFunction(a, b, Bit(bits, i));
            SetFunction(b, a, Bit(bits, i));
        }
    }

    int m_version;
    int m_width;
    std::vector<uint8_t> m_dark;
    std::vector<uint8_t> m_function;
};

int FormatBits(QrLevel level, int mask)
{
    const int data = kLevelBits[level] << 3 | mask;
    int rem = data;
    for (int i = 0; i < 10; ++i)
        rem = (rem << 1) ^ ((rem >> 9) * 0x537);
    return (data << 10 | rem) ^ 0x5412;
}

// Rule 1 (runs of five or more) and rule 3 (1:1:3:1:1 with four light
// modules on one side) along one line of modules.
int LinePenalty(const std::vector<uint8_t>& line)
{
    int penalty = 0;
    const int n = static_cast<int>(line.size());
    for (int i = 0; i < n;) {
        int j = i;
        while (j < n && line[static_cast<size_t>(j)] == line[static_cast<size_t>(i)])
            ++j;
        if (j - i >= 5)
            penalty += 3 + (j - i - 5);
        i = j;
    }
    static const uint8_t kFinder[11] = {1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0};
    for (int i = 0; i + 11 <= n; ++i) {
        bool forward = true, backward = true;
        for (int k = 0; k < 11; ++k) {
            forward = forward && line[static_cast<size_t>(i + k)] == kFinder[k];
            backward = backward && line[static_cast<size_t>(i + k)] == kFinder[10 - k];
        }
        penalty += (forward ? 40 : 0) + (backward ? 40 : 0);
    }
    return penalty;
}

int Matrix::Penalty() const
{
    int penalty = 0;
    std::vector<uint8_t> line(static_cast<size_t>(m_width));
    for (int y = 0; y < m_width; ++y) {
        for (int x = 0; x < m_width; ++x)
            line[static_cast<size_t>(x)] = Dark(x, y);
        penalty += LinePenalty(line);
    }
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_width; ++y)
            line[static_cast<size_t>(y)] = Dark(x, y);
        penalty += LinePenalty(line);
    }
    int dark = 0;
    for (int y = 0; y < m_width; ++y) {
        for (int x = 0; x < m_width; ++x) {
            dark += Dark(x, y);
            if (x + 1 < m_width && y + 1 < m_width && Dark(x, y) == Dark(x + 1, y) &&
                Dark(x, y) == Dark(x, y + 1) && Dark(x, y) == Dark(x + 1, y + 1))
                penalty += 3;
        }
    }
    // 10 for every full 5 % that the dark share lies away from one half.
    const int total = m_width * m_width;
    penalty += std::abs(dark * 20 - total * 10) / total * 10;
    return penalty;
}

} // namespace

int QrByteCapacity(int nVersion, QrLevel level)
{
    if (nVersion < QR_MIN_VERSION || nVersion > QR_MAX_VERSION || level < QR_LEVEL_L || level > QR_LEVEL_H)
        return 0;
    return (DataCodewords(nVersion, level) * 8 - 4 - CountBits(nVersion)) / 8;
}

bool QrEncodeBytes(const void* pData, size_t nLength, int nMinVersion, QrLevel level,
                   QrSymbol* pSymbol, int nMask)
{
    if (pSymbol == nullptr)
        return false;
    *pSymbol = QrSymbol();
    if (pData == nullptr || nLength == 0 || nMinVersion < 0 || nMinVersion > QR_MAX_VERSION ||
        level < QR_LEVEL_L || level > QR_LEVEL_H || nMask < QR_AUTO_MASK || nMask > 7)
        return false;
    int version = std::max(nMinVersion, static_cast<int>(QR_MIN_VERSION));
    while (version <= QR_MAX_VERSION && static_cast<size_t>(QrByteCapacity(version, level)) < nLength)
        ++version;
    if (version > QR_MAX_VERSION)
        return false;

    const std::vector<uint8_t> codewords =
        Codewords(DataStream(static_cast<const uint8_t*>(pData), nLength, version, level), version, level);
    Matrix base(version);
    base.DrawFunctionPatterns();
    base.PlaceCodewords(codewords);

    int bestMask = nMask;
    if (bestMask == QR_AUTO_MASK) {
        int bestPenalty = 0;
        for (int m = 0; m < 8; ++m) {
            Matrix trial = base;
            trial.ApplyMask(m);
            trial.DrawFormatBits(FormatBits(level, m));
            const int penalty = trial.Penalty();
            if (bestMask < 0 || penalty < bestPenalty) {
                bestMask = m;
                bestPenalty = penalty;
            }
        }
    }
    base.ApplyMask(bestMask);
    base.DrawFormatBits(FormatBits(level, bestMask));

    pSymbol->nVersion = version;
    pSymbol->nWidth = base.Width();
    pSymbol->nMask = bestMask;
    pSymbol->level = level;
    pSymbol->modules = base.Modules();
    return true;
}
