// The challenge response, typed amounts and results, and the recent amounts.
#include "SafeBoxValues.h"

#include <gtest/gtest.h>

#include <climits>

// The first sixteen digits are cut into groups of four from the left and summed, a short last
// group counting by its own value: "12345" gives 1234 + 5 = 1239. The challenge adds its upper and
// lower four digits, so 99999999 adds 9999 + 9999 = 19998 and 12340000 adds 1234. A negative
// challenge adds nothing.
TEST(SafeBoxValues, ResponseOverDigitsAndChallenges)
{
    const char* k16 = "1234567890123456";
    struct Case {
        const char* digits;
        int challenge;
        int response;
    } cases[] = {
        {"", 0, 0},
        {"", 1234, 1234},
        {"", 99999999, 9999 + 9999},
        {"7", 0, 7},
        {"7", 1234, 1241},
        {"7", 99999999, 7 + 19998},
        {"1234", 1234, 1234 + 1234},
        {"12345", 0, 1234 + 5},
        {"12345", 1234, 1239 + 1234},
        {"12345", 99999999, 1239 + 19998},
        {k16, 0, 1234 + 5678 + 9012 + 3456},
        {k16, 1234, 19380 + 1234},
        {k16, 99999999, 19380 + 19998},
        // Only sixteen digits count; other characters are skipped.
        {"12345678901234569", 0, 19380},
        {"1a2 3-4", 0, 1234},
        {"9999999999999999", 99999999, 4 * 9999 + 19998},
        {nullptr, 10001, 2},
        {"", -5, 0},
        {"", 12340000, 1234},
    };
    // Null digits behave as an empty string: 10001 alone gives 1 + 1 = 2.
    for (const Case& c : cases)
        EXPECT_EQ(ComputeChallengeResponse(c.digits, c.challenge), c.response)
            << (c.digits ? c.digits : "(null)") << " / " << c.challenge;
}

// Blanks around the number are allowed, but signs, inner blanks and full-width digits are not. The
// length limit counts characters, not value: 42 padded to 29 characters passes, padded to 30 it
// fails.
TEST(SafeBoxValues, AmountsArePositiveDecimalsInRange)
{
    struct Case {
        const char* text;
        bool ok;
        int amount;
    } cases[] = {
        {"1", true, 1},
        {"18000", true, 18000},
        {"  500 ", true, 500},
        {"2147483647", true, INT_MAX},
        {"000000000000000000000000000042", false, 0}, // 30 characters
        {"00000000000000000000000000042", true, 42},  // 29
        {"0", false, 0},
        {"-5", false, 0},
        {"+5", false, 0},
        {"2147483648", false, 0},
        {"99999999999999999999", false, 0},
        {"12a", false, 0},
        {"1 2", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"０", false, 0},
        {nullptr, false, 0},
    };
    for (const Case& c : cases) {
        // -7 can be no result, so finding it after a refusal proves that the output was left
        // alone.
        int n = -7;
        EXPECT_EQ(ParseSilverAmount(c.text, n) != FALSE, c.ok) << (c.text ? c.text : "(null)");
        EXPECT_EQ(n, c.ok ? c.amount : -7) << (c.text ? c.text : "(null)");
    }
}

// Stricter than the amount parser about blanks, yet zero is accepted. Leading zeros are fine:
// "059994" gives 59994, the largest response in the challenge table above.
TEST(SafeBoxValues, CalculationResultIsAtMostNineDigits)
{
    struct Case {
        const char* text;
        bool ok;
        int result;
    } cases[] = {
        {"0", true, 0},
        {"1239", true, 1239},
        {"059994", true, 59994},
        {"999999999", true, 999999999},
        {"1000000000", false, 0},
        {"123456789012345", false, 0},
        {"12 34", false, 0},
        {" 12", false, 0},
        {"-1", false, 0},
        {"", false, 0},
        {nullptr, false, 0},
    };
    for (const Case& c : cases) {
        int n = -7;
        // The parser returns a BOOL, in which any nonzero value means success, so it is compared
        // with FALSE before the check against a bool.
        EXPECT_EQ(ParseProtectResult(c.text, n) != FALSE, c.ok) << (c.text ? c.text : "(null)");
        EXPECT_EQ(n, c.ok ? c.result : -7) << (c.text ? c.text : "(null)");
    }
}

TEST(SafeBoxValues, RecentAmountsKeepSixteenNewest)
{
    CRecentAmounts recent;
    recent.Load("100|200|");
    // An amount already listed is refused and also keeps its place; it does not move to the newest
    // end.
    EXPECT_FALSE(recent.Remember(200)) << "a listed amount changes nothing";
    EXPECT_FALSE(recent.Remember(0));
    EXPECT_FALSE(recent.Remember(-3));
    EXPECT_STREQ(recent.Format(), "100|200|");
    // Two loaded amounts and fourteen new ones, 300 to 1600, fill the list to exactly sixteen.
    for (int n = 3; n <= 16; ++n)
        EXPECT_TRUE(recent.Remember(n * 100));
    ASSERT_EQ(recent.Amounts().size(), 16u);
    EXPECT_EQ(recent.Amounts().front(), 100);
    // The seventeenth pushes the oldest out.
    EXPECT_TRUE(recent.Remember(1700));
    ASSERT_EQ(recent.Amounts().size(), 16u);
    EXPECT_EQ(recent.Amounts().front(), 200);
    EXPECT_EQ(recent.Amounts().back(), 1700);

    CRecentAmounts again;
    // The formatted text must load back to the same list in the same order, oldest first.
    again.Load(recent.Format());
    EXPECT_EQ(again.Amounts(), recent.Amounts());
}

// A bad part is dropped alone and its neighbours stay: from "-5|abc|7||2147483648|2147483647|"
// remain 7 and INT_MAX. Blanks around a number are trimmed, and a missing last bar is accepted on
// loading and added on formatting.
TEST(SafeBoxValues, RecentAmountsDropBadValues)
{
    struct Case {
        const char* text;
        const char* kept;
    } cases[] = {
        {"", ""},
        {"0|5|0|", "5|"},
        {"-5|abc|7||2147483648|2147483647|", "7|2147483647|"},
        {"12 | 13|1e3|", "12|13|"},
        {"8", "8|"},
        // More than sixteen: the newest sixteen.
        {"1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|", "3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|"},
    };
    for (const Case& c : cases) {
        CRecentAmounts recent;
        recent.Load(c.text);
        EXPECT_STREQ(recent.Format(), c.kept) << c.text;
    }
    // Only the first 100 parts are read.
    std::string many;
    // The hundred bad parts use up the reading limit although none is kept, so the valid 9 in part
    // 101 is not reached.
    for (int i = 0; i < 100; ++i)
        many += "x|";
    many += "9|";
    CRecentAmounts recent;
    recent.Load(many.c_str());
    EXPECT_TRUE(recent.Amounts().empty());
}
