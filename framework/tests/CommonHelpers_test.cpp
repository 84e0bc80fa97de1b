// Wealth titles at their bounds, ini colours, the http prefix and trimming.
#include "CommonHelpers.h"

#include <gtest/gtest.h>

// Runs tables of inputs through the text, colour and URL helpers and compares each result with a
// literal. The title, prefix and trim helpers write into the CString they are given, so each case
// starts from a fresh string and no state passes between tests.
TEST(CommonHelpers, WealthTitleBounds)
{
    // From 100 up the bounds double, and a title holds until one below the next bound: 199 still
    // reads as 100 does, 200 starts the next title.
    struct Case {
        int nSilver;
        const char* title;
    } cases[] = {
        {INT32_MIN, "负债"}, {-1, "负债"},        {0, "待业"},           {99, "待业"},
        {100, "临时工"},      {199, "临时工"},     {200, "合同工"},       {400, "正式工"},
        {800, "副主管"},      {1600, "主管"},      {3200, "副经理"},      {6400, "经理"},
        {12800, "副总经理"},  {25600, "总经理"},   {51200, "副总裁"},     {102400, "总裁"},
        {204800, "董事"},     {409600, "副董事长"}, {819200, "董事长"},   {1638400, "富豪"},
        {3276800, "大富豪"},  {6553600, "超级富豪"}, {13107200, "超级大富豪"},
        {26214399, "超级大富豪"}, {26214400, "世界首富"}, {INT32_MAX, "世界首富"},
    };
    for (const Case& c : cases) {
        CString title;
        GetWealthTitle(c.nSilver, title);
        EXPECT_STREQ(title, c.title) << c.nSilver;
    }
}

TEST(CommonHelpers, ParseRgb)
{
    const COLORREF kDefault = RGB(1, 2, 3);
    // Missing parts repeat the last number read, so "10 20" gives 10, 20, 20. 256 keeps its low
    // byte, 0. Text without digits gives black; only empty or null text gives the default.
    struct Case {
        const char* text;
        COLORREF expected;
    } cases[] = {
        {"", kDefault},
        {"255 128 0", RGB(255, 128, 0)},
        {"7", RGB(7, 7, 7)},
        {"256 1 2", RGB(0, 1, 2)},
        {"10  20   30", RGB(10, 20, 30)},
        {"10 20", RGB(10, 20, 20)},
        {"abc", RGB(0, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseRgb(c.text, kDefault), c.expected) << c.text;
    EXPECT_EQ(ParseRgb(nullptr, kDefault), kDefault);
}

TEST(CommonHelpers, EnsureHttpPrefixAndTrim)
{
    // The scheme is matched in either case and kept as typed. "http:/x" lacks the second slash, so
    // it counts as having no scheme.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"HTTP://Host/a", "HTTP://Host/a"},
        {"http://h", "http://h"},
        {"https://h", "https://h"},
        {"HTTPS://h", "HTTPS://h"},
        {"www.example.org", "http://www.example.org"},
        {"", "http://"},
        {"http:/x", "http://http:/x"},
    };
    for (const Case& c : cases) {
        CString url = c.in;
        EnsureHttpPrefix(url);
        EXPECT_STREQ(url, c.out);
    }

    CString text = "  a b \t ";
    TrimSpaces(text);
    EXPECT_STREQ(text, "a b \t"); // blanks only
    EXPECT_STREQ(IntToStr(-42), "-42");
}
