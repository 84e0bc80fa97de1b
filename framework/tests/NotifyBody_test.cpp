// Reads of a notification body never leave it: ints outside read 0, texts
// stop at their zero, their field or the body, and never end on half a
// GBK character.
#include "NotifyBody.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST(NotifyBody, IntsOutsideTheBodyReadZero)
{
    const int32_t words[] = {7, -8, 9};
    NotifyBody body(words, 11); // the last int is cut
    EXPECT_EQ(body.Int(0), 7);
    EXPECT_EQ(body.Word(1), -8);
    EXPECT_FALSE(body.HasInt(8));
    EXPECT_EQ(body.Int(8), 0);
    EXPECT_EQ(body.Int(-4), 0);
    EXPECT_EQ(body.Int(0x7FFFFFFF), 0);
    EXPECT_TRUE(body.Has(0, 11));
    EXPECT_FALSE(body.Has(1, 11));
    EXPECT_FALSE(body.Has(0x7FFFFFF0, 0x20));
    EXPECT_EQ(NotifyBody(nullptr, 12).Length(), 0);
    EXPECT_EQ(NotifyBody(words, -1).Length(), 0);
}

TEST(NotifyBody, TextsEndAtTheirZeroFieldOrBody)
{
    struct Case {
        const char* label;
        std::vector<char> bytes;
        int nOffset, nField;
        const char* text;
    } cases[] = {
        {"zero", {'a', 'b', 0, 'c'}, 0, -1, "ab"},
        {"body end", {'x', 'a', 'b', 'c'}, 1, -1, "abc"},
        {"field end", {'a', 'b', 'c', 'd'}, 0, 3, "abc"},
        {"offset at the end", {'a'}, 1, -1, ""},
        {"offset beyond", {'a'}, 9, -1, ""},
        {"negative offset", {'a'}, -1, -1, ""},
        // "中" is D6 D0: a cut after its lead byte drops it.
        {"lead byte at the body end", {'a', '\xD6', '\xD0', '\xD6'}, 0, -1, "a\xD6\xD0"},
        {"lead byte at the field end", {'a', '\xD6', '\xD0', 'b'}, 0, 2, "a"},
        {"whole character at the field end", {'a', '\xD6', '\xD0', 'b'}, 0, 3, "a\xD6\xD0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        NotifyBody body(c.bytes.data(), (int)c.bytes.size());
        EXPECT_STREQ(body.Text(c.nOffset, c.nField), c.text);
    }
}

TEST(NotifyBody, CopiesTakeWhatCameAndZeroTheRest)
{
    const BYTE bytes[] = {1, 2, 3, 4, 5};
    NotifyBody body(bytes, sizeof bytes);
    BYTE out[8];
    std::memset(out, 0xEE, sizeof out);
    EXPECT_EQ(body.CopyOut(2, out, sizeof out), 3);
    const BYTE want[] = {3, 4, 5, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(out, want, sizeof out), 0);
    std::memset(out, 0xEE, sizeof out);
    EXPECT_EQ(body.CopyOut(9, out, 4), 0);
    EXPECT_EQ(out[0] | out[3], 0);
    EXPECT_EQ(out[4], 0xEE);

    EXPECT_EQ(body.From(3).Length(), 2);
    EXPECT_EQ(body.From(3).Int(0), 0);
    EXPECT_EQ(body.From(5).Length(), 0);
    EXPECT_EQ(body.From(-1).Length(), 0);
}
