// Helpers the rules chain and the card game share: random choices, dice,
// permutations, elapsed time, amount levels and chair flag tests. The clock
// comes from the system seam and the generator is our own, so both builds
// draw the same numbers from the same seed.
#pragma once

#include "AfxTypes.h"
#include <cstdint>
#include <map>

extern const int32_t LEVEL_THRESHOLDS[20];
extern const int32_t LEVEL_MULTIPLIERS[20];

// The process-wide generator (the same sequence as the C runtime's of the
// original platform: 15-bit results).
void RulesSeedRandom(uint32_t nSeed);
int RulesRandom();
// Seconds of the local clock, counted from an arbitrary fixed day.
uint32_t RulesTimeSeconds();

int RandomBelow(int n);
int RollDice(int* pFirst, int* pSecond, int k);
int RandomPermutation(int* pValues, int n, int k);
int ElapsedSeconds(DWORD dwStartTick, int* pSeconds, int* pMinutes, int nCap);
int LevelFromAmount(int nAmount, int nBase);
int MultiplierOfLowest(const int* pValues, int n, int nBase);
int PowerFactorOfLowest(const int* pValues, int a, int n);
BOOL AllChairsHaveBits(const DWORD* pWords, int n, DWORD dwBits);
BOOL AnyChairHasBits(const DWORD* pWords, int n, DWORD dwBits);
BOOL AllChairsHaveBit2(const DWORD* pWords, int n);
BOOL AllChairsHaveBit4(const DWORD* pWords, int n);
BOOL AllChairsHaveBit4000(const DWORD* pWords, int n);
BOOL MaskedEqual(DWORD a, DWORD b, DWORD dwMask);

struct UserTextEntry {
    int32_t nValue;
    char szText[32];
};
typedef std::map<unsigned int, UserTextEntry> UserTextMap;
BOOL LookupUserText(const UserTextMap& map, unsigned int nKey, char* pOut);
void CopyUserText(const UserTextMap& map, unsigned int nKey, char* pOut);
