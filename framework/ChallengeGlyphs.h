// The protection-password dialog's digit glyphs: eleven monochrome 14 x 18
// bitmaps, 36 bytes each (rows of 16 bits, the leftmost pixel in the high
// bit), in the order separator, 0, 1, ... 9; ink is 0 (black when drawn),
// paper 1 (white, left out when drawn). Seven-segment figures.
#pragma once

#include "AfxTypes.h"

const int kGlyphWidth = 14;
const int kGlyphHeight = 18;
const int kGlyphBytes = 36;
const int kGlyphCount = 11;

// Glyph n (0 the separator, 1 + d the digit d); null outside 0..10.
const BYTE* GetChallengeGlyph(int nIndex);
// Pixel (x, y) of glyph n is ink.
bool IsGlyphInk(int nIndex, int x, int y);

// Where the eight digits of a challenge go, from the place of the number:
// digit k at 15 k, 20 more from the fifth on; the separator at 64, between
// the fourth and the fifth.
inline int ChallengeDigitOffset(int k)
{
    return 15 * k + (k >= 4 ? 20 : 0);
}
const int kChallengeSeparatorOffset = 64;

// The glyph at place k of a challenge shown as "%08d" (k 0..7 the digits,
// 1 + the digit; 8 the separator, glyph 0), or -1 for nothing there: a
// challenge outside 0..99999999 has no eight digits to show.
int ChallengeGlyphAt(int nChallenge, int k);
