// Column definitions and the caption lookup.
#include "ColumnDefinition.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

TEST(ColumnDefinition, ParsesCompleteTriples)
{
    // One expected column. The three members mirror strText, nWidth and nFormat of a parsed item.
    struct Col { const char* text; int width, format; };
    // A caption, a width and a format make one column, so "a|1|0|b|2|1|c" has 7 tokens, 7 / 3 = 2
    // columns, and c is left over. Reading a number stops at the first character that is no digit:
    // 12px gives 12, wide gives 0. A number too big for int ends at INT_MAX or INT_MIN and does
    // not wrap.
    struct Row { const char* label; const char* definition; std::vector<Col> cols; } rows[] = {
        {"record board", "用户名|100|0|总成绩|75|2|", {{"用户名", 100, 0}, {"总成绩", 75, 2}}},
        {"player list", "用户名|140|0|级别|60|0|积分|80|0|银子|60|0|旁观对象|100|0|",
         {{"用户名", 140, 0}, {"级别", 60, 0}, {"积分", 80, 0}, {"银子", 60, 0}, {"旁观对象", 100, 0}}},
        {"seven tokens: the seventh is dropped", "a|1|0|b|2|1|c", {{"a", 1, 0}, {"b", 2, 1}}},
        {"no trailing bar", "a|10|1", {{"a", 10, 1}}},
        {"an incomplete triple", "a|10", {}},
        {"empty", "", {}},
        {"no numbers read as 0, leading digits count", "x|wide|c|y|12px|2|", {{"x", 0, 0}, {"y", 12, 2}}},
        {"empty captions", "|5|0||6|0|", {{"", 5, 0}, {"", 6, 0}}},
        {"huge numbers stay within int", "a|99999999999|-99999999999|", {{"a", INT_MAX, INT_MIN}}},
    };
    for (const Row& r : rows) {
        const std::vector<ColumnDefinitionItem> items = ParseColumnDefinition(r.definition);
        // The sizes must agree before the loop below, which indexes r.cols by the parser's count.
        ASSERT_EQ(r.cols.size(), items.size()) << r.label;
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_STREQ(r.cols[i].text, items[i].strText) << r.label << " " << i;
            EXPECT_EQ(r.cols[i].width, items[i].nWidth) << r.label << " " << i;
            EXPECT_EQ(r.cols[i].format, items[i].nFormat) << r.label << " " << i;
        }
    }
    // A null definition gives an empty list, just as an empty text does.
    EXPECT_TRUE(ParseColumnDefinition(nullptr).empty());
}

TEST(ColumnDefinition, ReadsAtMost1024Tokens)
{
    // 400 triples: only the first 1024 tokens (341 whole triples) count.
    std::string definition;
    // Three tokens a turn make 1200 in all. 1024 / 3 = 341, remainder 1: c0 to c340 are whole, and
    // token 1024 is the caption c341 without its width and format.
    for (int i = 0; i < 400; ++i)
        definition += "c" + std::to_string(i) + "|10|0|";
    const std::vector<ColumnDefinitionItem> items = ParseColumnDefinition(definition.c_str());
    ASSERT_EQ(341u, items.size());
    EXPECT_STREQ("c340", items.back().strText);
    // The lookup keeps the same limit as the parser.
    EXPECT_EQ(340, FindColumnInDefinition(definition.c_str(), "c340"));
    EXPECT_EQ(-1, FindColumnInDefinition(definition.c_str(), "c341"));
}

TEST(ColumnDefinition, FindsCaptionsIgnoringCase)
{
    const char* board = "用户名|100|0|总成绩|75|2|";
    // Columns count from 0. SCORE matches both Score and score, and the first one, 1, wins. The b
    // in "a|1|0|b" has no width or format, so it is not found.
    struct Row { const char* definition; const char* caption; int column; } rows[] = {
        {board, "总成绩", 1},
        {board, "用户名", 0},
        {board, "100", -1}, // widths are no captions
        {board, "2", -1},
        {board, "", -1},   // the empty token after the last bar is no column
        {"Name|10|0|Score|20|0|score|30|0|", "SCORE", 1},
        {"a|1|0|b", "b", -1},
        {"", "a", -1},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.column, FindColumnInDefinition(r.definition, r.caption)) << r.definition << " / " << r.caption;
    EXPECT_EQ(-1, FindColumnInDefinition(board, nullptr));
    EXPECT_EQ(-1, FindColumnInDefinition(nullptr, "a"));
}
