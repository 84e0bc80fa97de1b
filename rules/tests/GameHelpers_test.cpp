// Shared game helpers: levels, multipliers, chair flag tests and the
// project-owned generator.
#include "GameHelpers.h"
#include "ZflSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// Checks the small helpers that need no table object, mostly at the edges of their ranges. Levels
// are probed just below and exactly on a threshold, such as 2139 and 2140, and the largest int
// must stay at level 19. The other tests cover chair flags, the seeded generator, elapsed time and
// text lookup, including what happens to output arguments when there is nothing to report.
TEST(GameHelpers, LevelFromAmount)
{
    struct Case {
        int amount, base, level;
    } cases[] = {{9, 1, 0},      {10, 1, 1},     {100, 1, 4},       {86640, 1, 19},
                 {86639, 1, 18}, {100, 10, 1},   {0, 1, 0},         {-5, 1, 0},
                 {2140, 1, 10},  {2139, 1, 9},   {0x7fffffff, 1, 19}, {0x7fffffff, 100000, 15}};
    for (const auto& c : cases)
        EXPECT_EQ(LevelFromAmount(c.amount, c.base), c.level) << c.amount << "/" << c.base;
}

TEST(GameHelpers, MultipliersAndFactors)
{
    const int values[] = {250, 640, 1000};
    EXPECT_EQ(MultiplierOfLowest(values, 3, 1), 10);
    const int a[] = {50, 900};
    EXPECT_EQ(PowerFactorOfLowest(a, 0, 2), 1);
    const int b[] = {450, 900};
    EXPECT_EQ(PowerFactorOfLowest(b, 25, 2), 12);
    const int c[] = {800, 900};
    EXPECT_EQ(PowerFactorOfLowest(c, 0, 2), 8);
}

TEST(GameHelpers, ChairFlagTests)
{
    const DWORD words[] = {0x4006, 0x4004, 0x4014, 0};
    // The number in these names is a hexadecimal mask, not a bit position: 0x4006 has 0x4 set but
    // not 0x10.
    EXPECT_TRUE(AllChairsHaveBit4(words, 3));
    EXPECT_FALSE(AllChairsHaveBit4(words, 4));
    EXPECT_FALSE(AllChairsHaveBit2(words, 3));
    EXPECT_TRUE(AllChairsHaveBit4000(words, 3));
    EXPECT_TRUE(AnyChairHasBits(words, 4, 0x10));
    // One word must hold every bit of the mask; 0x4014 has 0x10 but lacks 0x1.
    EXPECT_FALSE(AnyChairHasBits(words, 4, 0x11));
    // The mask names the bits to ignore: these words differ only inside 0xF0, the next pair also
    // outside it.
    EXPECT_TRUE(MaskedEqual(0x1234, 0x12F4, 0xF0));
    EXPECT_FALSE(MaskedEqual(0x1234, 0x22F4, 0xF0));
}

TEST(GameHelpers, GeneratorGivesTheSameSequenceInBothBuilds)
{
    RulesSeedRandom(0);
    const int expected[] = {38, 7719, 21238, 2437, 8855};
    for (int e : expected)
        EXPECT_EQ(RulesRandom(), e);
    RulesSeedRandom(1);
    // Seeding again starts a new sequence, whatever was drawn before.
    EXPECT_EQ(RulesRandom(), 41);
}

TEST(GameHelpers, RandomChoicesStayInRange)
{
    for (int i = 0; i < 50; ++i) {
        const int r = RandomBelow(4);
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 4);
        int d1 = 0, d2 = 0;
        EXPECT_EQ(RollDice(&d1, &d2, i), 1);
        EXPECT_TRUE(d1 >= 1 && d1 <= 6 && d2 >= 1 && d2 <= 6);
    }
    // An empty range must give 0 rather than divide by zero.
    EXPECT_EQ(RandomBelow(0), 0);
    std::vector<int> perm(108, -1);
    EXPECT_EQ(RandomPermutation(perm.data(), 108, 3), 1);
    std::vector<int> sorted = perm;
    std::sort(sorted.begin(), sorted.end());
    // After sorting, entry i can equal i throughout only if each id occurs exactly once.
    for (int i = 0; i < 108; ++i)
        EXPECT_EQ(sorted[i], i);
}

TEST(GameHelpers, ElapsedSeconds)
{
    int seconds = -1, minutes = -1;
    // A start time of 0 means not started: the result is 0 and both outputs are cleared.
    EXPECT_EQ(ElapsedSeconds(0, &seconds, &minutes, 10), 0);
    EXPECT_EQ(seconds, 0);
    EXPECT_EQ(minutes, 0);
    const DWORD now = ZflGetTickCount();
    EXPECT_EQ(ElapsedSeconds(now - 15000, &seconds, &minutes, 10), 1);
    EXPECT_EQ(seconds, 0) << "above the cap";
    EXPECT_EQ(minutes, 0);
    EXPECT_EQ(ElapsedSeconds(now - 125000, &seconds, &minutes, 1000), 1);
    // The clock may move on between the two calls, hence at least 125. Seconds are the full total,
    // not the remainder after two minutes.
    EXPECT_GE(seconds, 125);
    EXPECT_EQ(minutes, 2);
}

TEST(GameHelpers, UserTexts)
{
    UserTextMap map;
    // The entry's own number differs from its key, so the lookups below show that the map key
    // decides.
    UserTextEntry entry = {5, "name"};
    map[7] = entry;
    char out[32] = "unchanged";
    EXPECT_FALSE(LookupUserText(map, 8, out));
    CopyUserText(map, 8, out);
    EXPECT_STREQ(out, "unchanged");
    EXPECT_TRUE(LookupUserText(map, 7, out));
    EXPECT_STREQ(out, "name");
}
