/*
 * Turns the clock into random picks, and money amounts into levels and multipliers, and tests flag
 * words across chairs. The generator's state is shared by the whole process, and each pick first
 * reseeds it from the local time in seconds, so a result depends on that second and the arguments,
 * not on earlier draws. The level functions share the two tables, whose entries belong together by
 * index.
 */
#include "GameHelpers.h"
#include "ZflSystem.h"

#include <cstring>
#include <vector>

const int32_t LEVEL_THRESHOLDS[20] = {0,    10,   30,   60,    100,   200,   400,
                                      640,  920,  1240, 2140,  4640,  7390,  10390,
                                      13640, 20640, 35640, 51640, 68640, 86640};
const int32_t LEVEL_MULTIPLIERS[20] = {1,  2,  3,  4,  5,  10,  12,  14,  16,  18,
                                       50, 55, 60, 65, 70, 150, 160, 170, 180, 190};

namespace {
uint32_t g_nRandomState = 1;

// Counts days with 1970-01-01 as day 0. January and February count as months of the year before,
// which puts the leap day last: for 1970-01-01, y becomes 1969 and the sum 719468, which the last
// line takes off again.
int64_t DaysFromCivil(int y, int m, int d)
{
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}
} // namespace

void RulesSeedRandom(uint32_t nSeed)
{
    g_nRandomState = nSeed;
}

int RulesRandom()
{
    // Unsigned overflow is part of the sequence. From seed 1 the state becomes 2745024, and its
    // upper bits give 41.
    g_nRandomState = g_nRandomState * 214013u + 2531011u;
    return static_cast<int>((g_nRandomState >> 16) & 0x7fff);
}

uint32_t RulesTimeSeconds()
{
    ZflLocalTime t;
    ZflGetLocalTime(&t);
    const int64_t days = DaysFromCivil(t.nYear, t.nMonth, t.nDay);
    return static_cast<uint32_t>(days * 86400 + t.nHour * 3600 + t.nMinute * 60 + t.nSecond);
}

int RandomBelow(int n)
{
    RulesSeedRandom(RulesTimeSeconds());
    return n > 0 ? RulesRandom() % n : 0;
}

int RollDice(int* pFirst, int* pSecond, int k)
{
    RulesSeedRandom(RulesTimeSeconds() + 1000u * static_cast<uint32_t>(k));
    *pFirst = RulesRandom() % 6 + 1;
    *pSecond = RulesRandom() % 6 + 1;
    return 1;
}

int RandomPermutation(int* pValues, int n, int k)
{
    if (n <= 0)
        return 1;
    // k moves the seed by 1000 per step, so different k give different orders within one second.
    RulesSeedRandom(RulesTimeSeconds() + 1000u * static_cast<uint32_t>(k));
    std::vector<char> drawn(n, 0);
    for (int placed = 0; placed < n;) {
        const int v = RulesRandom() % n;
        // A number already drawn is drawn again, so pValues ends up holding 0 to n-1 once each.
        if (drawn[v])
            continue;
        drawn[v] = 1;
        pValues[placed++] = v;
    }
    return 1;
}

// A start tick of 0 means no start and returns 0. Minutes are the same span in another unit:
// 125000 ms gives 125 and 2. A span above nCap reads as 0 but still returns 1.
int ElapsedSeconds(DWORD dwStartTick, int* pSeconds, int* pMinutes, int nCap)
{
    if (dwStartTick == 0) {
        *pSeconds = 0;
        *pMinutes = 0;
        return 0;
    }
    int seconds = static_cast<int>((ZflGetTickCount() - dwStartTick) / 1000);
    if (seconds > nCap)
        seconds = 0;
    *pSeconds = seconds;
    *pMinutes = seconds / 60;
    return 1;
}

int LevelFromAmount(int nAmount, int nBase)
{
    if (nAmount <= 0)
        return 0;
    // Searches from the top for the highest threshold reached: amount 650 with base 10 gives level
    // 3, as 600 is reached and 1000 is not. The 64-bit product keeps large bases from overflowing.
    for (int level = 19; level >= 0; --level)
        if (static_cast<int64_t>(nAmount) >= static_cast<int64_t>(nBase) * LEVEL_THRESHOLDS[level])
            return level;
    return 0;
}

static int LowestOf(const int* pValues, int n)
{
    int lowest = n > 0 ? pValues[0] : 0;
    for (int i = 1; i < n; ++i)
        if (pValues[i] < lowest)
            lowest = pValues[i];
    return lowest;
}

int MultiplierOfLowest(const int* pValues, int n, int nBase)
{
    return LEVEL_MULTIPLIERS[LevelFromAmount(LowestOf(pValues, n), nBase)];
}

// Rounds the lowest value in hundreds down to a power of two, with 100 as the minimum. For a
// lowest of 700 and a of 25: q is 7, power 4, and the result 4 * 3 = 12.
int PowerFactorOfLowest(const int* pValues, int a, int n)
{
    int m = LowestOf(pValues, n);
    if (m < 100)
        m = 100;
    const int q = m / 100;
    int power = 1;
    while (power <= q / 2)
        power *= 2;
    return power * (a / 10 + 1);
}

// All of dwBits have to be set in each word; with n at 0 the answer is TRUE.
BOOL AllChairsHaveBits(const DWORD* pWords, int n, DWORD dwBits)
{
    for (int i = 0; i < n; ++i)
        if ((pWords[i] & dwBits) != dwBits)
            return FALSE;
    return TRUE;
}

// One word has to carry all of dwBits by itself; bits spread over several chairs don't count.
BOOL AnyChairHasBits(const DWORD* pWords, int n, DWORD dwBits)
{
    for (int i = 0; i < n; ++i)
        if ((pWords[i] & dwBits) == dwBits)
            return TRUE;
    return FALSE;
}

BOOL AllChairsHaveBit2(const DWORD* pWords, int n) { return AllChairsHaveBits(pWords, n, 2); }
BOOL AllChairsHaveBit4(const DWORD* pWords, int n) { return AllChairsHaveBits(pWords, n, 4); }
BOOL AllChairsHaveBit4000(const DWORD* pWords, int n) { return AllChairsHaveBits(pWords, n, 0x4000); }

// The mask names the bits to ignore: 0x13 and 0x11 are equal under mask 2.
BOOL MaskedEqual(DWORD a, DWORD b, DWORD dwMask)
{
    return (a & ~dwMask) == (b & ~dwMask);
}

BOOL LookupUserText(const UserTextMap& map, unsigned int nKey, char* pOut)
{
    auto it = map.find(nKey);
    if (it == map.end())
        return FALSE;
    std::memcpy(pOut, it->second.szText, sizeof(it->second.szText));
    return TRUE;
}

// An unknown key leaves pOut as it was, so the caller has to fill it beforehand.
void CopyUserText(const UserTextMap& map, unsigned int nKey, char* pOut)
{
    LookupUserText(map, nKey, pOut);
}
