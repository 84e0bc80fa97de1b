// The challenge's glyphs: eleven distinct figures and places that never overlap.
#include "ChallengeGlyphs.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <set>
#include <string>

TEST(ChallengeGlyphs, ElevenDistinctFiguresAndSeparatePlaces)
{
    std::set<std::string> figures;
    for (int n = 0; n < kGlyphCount; ++n) {
        const BYTE* p = GetChallengeGlyph(n);
        ASSERT_NE(p, nullptr);
        figures.insert(std::string(reinterpret_cast<const char*>(p), kGlyphBytes));
        // The two pad bits of every row are paper.
        for (int y = 0; y < kGlyphHeight; ++y)
            EXPECT_EQ(p[y * 2 + 1] & 0x03, 0x03) << n << " row " << y;
    }
    EXPECT_EQ(figures.size(), 11u);
    EXPECT_EQ(GetChallengeGlyph(11), nullptr);
    EXPECT_EQ(GetChallengeGlyph(-1), nullptr);
    // The 8 (glyph 9) has every segment: its middle bar is the separator's.
    EXPECT_TRUE(IsGlyphInk(9, 5, 8));
    EXPECT_TRUE(IsGlyphInk(0, 5, 8));
    EXPECT_FALSE(IsGlyphInk(1, 5, 8)) << "the 0 has no middle bar";
    EXPECT_FALSE(IsGlyphInk(9, 14, 0));

    // Digits 15 apart, 20 more after the fourth, the separator in that gap.
    for (int k = 0; k < 7; ++k)
        EXPECT_GE(ChallengeDigitOffset(k + 1) - ChallengeDigitOffset(k), kGlyphWidth) << k;
    EXPECT_GE(kChallengeSeparatorOffset, ChallengeDigitOffset(3) + kGlyphWidth);
    EXPECT_LE(kChallengeSeparatorOffset + kGlyphWidth, ChallengeDigitOffset(4));
}

TEST(ChallengeGlyphs, EightDigitsWithLeadingZerosOrNone)
{
    struct Row { int challenge; const char* shown; } rows[] = {
        {1234, "00001234"},
        {0, "00000000"},
        {99999999, "99999999"},
        {10000000, "10000000"},
        // Nothing to show as eight digits: no glyph outside 0..10.
        {-1, ""},
        {-1234567, ""},
        {100000000, ""},
        {INT_MIN, ""},
        {INT_MAX, ""},
    };
    for (const Row& r : rows) {
        for (int k = 0; k < 8; ++k) {
            const int expected = r.shown[0] ? 1 + (r.shown[k] - '0') : -1;
            EXPECT_EQ(expected, ChallengeGlyphAt(r.challenge, k)) << r.challenge << " place " << k;
        }
        EXPECT_EQ(0, ChallengeGlyphAt(r.challenge, 8)) << r.challenge << ": the separator";
        EXPECT_EQ(-1, ChallengeGlyphAt(r.challenge, 9));
        EXPECT_EQ(-1, ChallengeGlyphAt(r.challenge, -1));
    }
}
