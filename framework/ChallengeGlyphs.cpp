#include "ChallengeGlyphs.h"

#include <cstring>

namespace {

// Segment rectangles in the 14 x 18 cell: x0, y0, x1, y1 inclusive.
struct Segment {
    int x0, y0, x1, y1;
};
const Segment kSegments[7] = {
    {3, 1, 10, 2},   // a: top
    {10, 2, 11, 8},  // b: upper right
    {10, 9, 11, 15}, // c: lower right
    {3, 15, 10, 16}, // d: bottom
    {2, 9, 3, 15},   // e: lower left
    {2, 2, 3, 8},    // f: upper left
    {3, 8, 10, 9},   // g: middle
};

// Segments a..g as bits 0..6: the separator (a dash), then 0..9.
const int kFigures[kGlyphCount] = {
    0x40, 0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F,
};

struct GlyphTable {
    BYTE bytes[kGlyphCount][kGlyphBytes];
    GlyphTable()
    {
        std::memset(bytes, 0xFF, sizeof bytes);
        for (int n = 0; n < kGlyphCount; ++n)
            for (int s = 0; s < 7; ++s) {
                if (!(kFigures[n] & (1 << s)))
                    continue;
                const Segment& g = kSegments[s];
                for (int y = g.y0; y <= g.y1; ++y)
                    for (int x = g.x0; x <= g.x1; ++x)
                        bytes[n][y * 2 + x / 8] &= static_cast<BYTE>(~(0x80 >> (x % 8)));
            }
    }
};

const GlyphTable& Table()
{
    static const GlyphTable table;
    return table;
}

} // namespace

const BYTE* GetChallengeGlyph(int nIndex)
{
    return nIndex >= 0 && nIndex < kGlyphCount ? Table().bytes[nIndex] : nullptr;
}

bool IsGlyphInk(int nIndex, int x, int y)
{
    const BYTE* p = GetChallengeGlyph(nIndex);
    if (p == nullptr || x < 0 || x >= kGlyphWidth || y < 0 || y >= kGlyphHeight)
        return false;
    return (p[y * 2 + x / 8] & (0x80 >> (x % 8))) == 0;
}

int ChallengeGlyphAt(int nChallenge, int k)
{
    if (k == 8)
        return 0;
    if (k < 0 || k > 8 || nChallenge < 0 || nChallenge > 99999999)
        return -1;
    for (int i = 7; i > k; --i)
        nChallenge /= 10;
    return 1 + nChallenge % 10;
}
