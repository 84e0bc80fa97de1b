// The keypads' shuffle, typed digits and button places.
#include "KeypadDigits.h"

#include "SafeBoxValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

std::vector<unsigned char> g_bytes;
size_t g_next = 0;

void ScriptedBytes(unsigned char* p, int n)
{
    for (int i = 0; i < n; ++i)
        p[i] = g_next < g_bytes.size() ? g_bytes[g_next++] : 0;
}

std::vector<int> Order(const int a[10])
{
    return std::vector<int>(a, a + 10);
}

} // namespace

TEST(KeypadDigits, UniformDrawRefusesTheBiasedTail)
{
    // For 10 values the bytes 250..255 would favour 0..5: they are drawn again.
    g_bytes = {250, 255, 253, 37};
    g_next = 0;
    EXPECT_EQ(KeypadUniformBelow(10, ScriptedBytes), 7);
    EXPECT_EQ(g_next, 4u);
    // 256 is a multiple of 2: every byte counts.
    g_bytes = {255};
    g_next = 0;
    EXPECT_EQ(KeypadUniformBelow(2, ScriptedBytes), 1);
    EXPECT_EQ(KeypadUniformBelow(1, ScriptedBytes), 0);
}

TEST(KeypadDigits, ShufflesArePermutationsThatDifferAtOnce)
{
    std::set<std::vector<int>> seen;
    for (int round = 0; round < 20; ++round) {
        int order[10];
        ShuffleKeypadDigits(order);
        std::vector<int> sorted = Order(order);
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        seen.insert(Order(order));
    }
    // A generator seeded with the time would repeat within the second.
    EXPECT_GT(seen.size(), 15u);
}

TEST(KeypadDigits, EveryDigitReachesEveryButton)
{
    int counts[10][10] = {};
    const int kRounds = 20000;
    for (int round = 0; round < kRounds; ++round) {
        int order[10];
        ShuffleKeypadDigits(order);
        for (int i = 0; i < 10; ++i)
            ++counts[i][order[i]];
    }
    // 2000 expected per cell; the standard deviation is about 42.
    for (int i = 0; i < 10; ++i)
        for (int d = 0; d < 10; ++d)
            EXPECT_NEAR(counts[i][d], kRounds / 10, 400) << "button " << i << " digit " << d;
}

TEST(KeypadDigits, TypedDigitsShowAsStarsAndAnswerTheChallenge)
{
    CKeypadDigits keypad;
    // Bytes that swap 9 with 0 and leave every other digit in place.
    g_bytes = {0, 8, 7, 6, 5, 4, 3, 2, 1};
    g_next = 0;
    keypad.Shuffle(ScriptedBytes);
    std::vector<int> shown;
    for (int b = 0; b < 10; ++b)
        shown.push_back(keypad.DigitAt(b));
    EXPECT_EQ(shown, (std::vector<int>{9, 1, 2, 3, 4, 5, 6, 7, 8, 0}));
    EXPECT_EQ(keypad.DigitAt(10), -1);
    EXPECT_EQ(keypad.DigitAt(-1), -1);

    // Type 1, 2, 3, 4, 5 by finding the buttons that show them.
    auto button = [&](int d) { return static_cast<int>(std::find(shown.begin(), shown.end(), d) - shown.begin()); };
    for (int d : {1, 2, 3, 4, 5})
        EXPECT_TRUE(keypad.Press(button(d)));
    EXPECT_FALSE(keypad.Press(10)) << "delete and OK type nothing";
    EXPECT_STREQ(keypad.MaskedText(), "*****");
    EXPECT_EQ(keypad.Response(1234), ComputeChallengeResponse("12345", 1234));
    keypad.DeleteLast();
    EXPECT_STREQ(keypad.MaskedText(), "****");
    EXPECT_EQ(keypad.Response(0), 1234);

    // A seventeenth digit is ignored.
    for (int i = 0; i < 20; ++i)
        keypad.Press(button(9));
    EXPECT_EQ(keypad.Count(), 16);
    EXPECT_EQ(keypad.Response(0), 1234 + 9999 * 3);

    keypad.Wipe();
    EXPECT_EQ(keypad.Count(), 0);
    EXPECT_STREQ(keypad.MaskedText(), "");
    EXPECT_EQ(keypad.Response(20000), 2);
    keypad.DeleteLast();
    EXPECT_EQ(keypad.Count(), 0);
}

TEST(KeypadDigits, ButtonsSitInRowsOfFour)
{
    // A 194 x 194 client area (200 x 220 with a frame and caption).
    struct Case {
        int index, x, y;
    } cases[] = {
        {0, 14, 56}, {1, 58, 56}, {3, 146, 56}, {4, 14, 102}, {7, 146, 102}, {8, 14, 148}, {11, 146, 148},
    };
    for (const Case& c : cases) {
        CRect r = KeypadButtonRect(c.index, 194, 194);
        EXPECT_EQ(r, CRect(c.x, c.y, c.x + 34, c.y + 34)) << c.index;
    }
    EXPECT_EQ(KeypadDisplayRect(194), CRect(14, 12, 180, 44));
}
