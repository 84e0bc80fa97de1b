/*
 * Checks the string, path, hex and random-id helpers against tables and hand-made inputs. GBK text
 * runs through the tables because a trail byte can equal '|' or a backslash and must not be taken
 * for one. Output buffers and pointers often start with marker values, so a test can tell what a
 * helper wrote from what it left alone. The random-byte test passes in a counting UUID source,
 * whose counter must be reset before each run.
 */
#include "Util.h"

#include <gtest/gtest.h>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

TEST(SplitTokens, Table)
{
    // rest tells two endings apart: null when the text is used up, an empty string when a
    // separator was consumed and nothing follows it, as for "|" with max 1.
    struct Row { const char* text; int max; std::vector<std::string> tokens; const char* rest; };
    const Row rows[] = {
        {"a|b|c", 2, {"a", "b"}, "c"},
        {"a|b|c", 5, {"a", "b", "c"}, nullptr},
        {"a|b|c", 3, {"a", "b", "c"}, nullptr},
        {"a||b", 5, {"a", "", "b"}, nullptr},
        {"", 5, {""}, nullptr},
        {"a|", 5, {"a", ""}, nullptr},
        {"|", 1, {""}, ""},
        {"a|b", 1, {"a"}, "b"},
        {"x\x81|y|z", 5, {"x\x81|y", "z"}, nullptr}, // '|' as a GBK trail byte
        {"x\x81", 5, {"x\x81"}, nullptr},            // a lone lead byte at the end
    };
    for (const Row& r : rows) {
        // SplitTokens takes a writable char*, so it gets a copy of the literal, terminator
        // included.
        std::vector<char> text(r.text, r.text + std::strlen(r.text) + 1);
        char* tokens[8] = {};
        // An impossible address: a null found afterwards must have been written by the call. For
        // null text, further down, the same marker must survive.
        char* rest = reinterpret_cast<char*>(1);
        int n = SplitTokens(text.data(), tokens, r.max, &rest);
        ASSERT_EQ((int)r.tokens.size(), n) << r.text;
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(r.tokens[(size_t)i], tokens[i]) << r.text << " token " << i;
        if (r.rest)
            EXPECT_STREQ(r.rest, rest) << r.text;
        else
            EXPECT_EQ(nullptr, rest) << r.text;
    }
    char* rest = reinterpret_cast<char*>(1);
    char* tokens[2];
    EXPECT_EQ(0, SplitTokens(nullptr, tokens, 2, &rest));
    EXPECT_EQ(reinterpret_cast<char*>(1), rest);
}

TEST(Util, GbkFitLengthKeepsWholeCharacters)
{
    // Lengths count two bytes per Chinese character, so these literals must be compiled as GBK:
    // "中\xd6" is three bytes there but four in UTF-8.
    struct Row { const char* text; size_t max; size_t want; };
    const Row rows[] = {
        {"abc", 5, 3},     {"abc", 2, 2},       {"中文", 4, 4},  {"中文", 3, 2},
        {"a中文", 2, 1},   {"a中文", 3, 3},     {"中", 1, 0},    {"", 0, 0},
        {"\x81|x", 2, 2}, // '|' as a trail byte stays with its lead byte
        {"ab\x81", 5, 2}, {"ab\x81", 3, 2}, {"\x81", 4, 0}, // a lone lead byte at the end goes
        {"中\xd6", 9, 2},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.want, GbkFitLength(r.text, std::strlen(r.text), r.max)) << r.text << " " << r.max;
}

TEST(Util, SplitPathParts)
{
    // parts adds 1 for the drive, 2 for the directory with its last separator, 4 for the name and
    // 8 for the extension with its dot, so 12 gives "name.ext".
    struct Row { const char* path; int parts; const char* out; };
    const Row rows[] = {
        {"C:\\dir\\name.ext", 3, "C:\\dir\\"},
        {"C:\\dir\\name.ext", 12, "name.ext"},
        {"C:\\dir\\name.ext", 1, "C:"},
        {"C:\\dir\\name.ext", 4, "name"},
        {"C:\\dir\\name.ext", 8, ".ext"},
        {"C:\\dir\\name.ext", 15, "C:\\dir\\name.ext"},
        {"C:\\a.b\\name", 12, "name"},
        {"dir/sub/file.tar.gz", 2, "dir/sub/"},
        {"dir/sub/file.tar.gz", 8, ".gz"},
        {"name", 3, ""},
        {"", 15, ""},
        {"C:\\\x81\x5C\\x.bmp", 2, "\\\x81\x5C\\"}, // GBK character ending in 0x5C
        {"C:\\\x81\x5Cname", 4, "\x81\x5Cname"},
    };
    for (const Row& r : rows) {
        // Starts non-empty so that the rows expecting "" prove the old text is replaced.
        CString out("stale");
        SplitPathParts(r.path, r.parts, out);
        EXPECT_STREQ(r.out, out) << r.path << " " << r.parts;
    }
    CString out("stale");
    SplitPathParts(nullptr, 15, out);
    EXPECT_TRUE(out.IsEmpty());
}

TEST(Util, SmallHelpers)
{
    EXPECT_EQ(1, PowerOfTwo(-3));
    EXPECT_EQ(1, PowerOfTwo(0));
    EXPECT_EQ(1024, PowerOfTwo(10));
    EXPECT_EQ(1 << 30, PowerOfTwo(30));
    EXPECT_EQ(INT_MIN, PowerOfTwo(31)); // doubled in 32 bits, no overflow trap
    EXPECT_EQ(0, PowerOfTwo(40));

    char buf[8];
    std::memset(buf, '#', sizeof buf);
    // Count 5 writes three letters and two zeros; the last three marks stay.
    BoundedCopy(buf, "abc", 5);
    EXPECT_EQ(0, std::memcmp(buf, "abc\0\0###", 8));
    std::memset(buf, '#', sizeof buf);
    BoundedCopy(buf, "abcdef", 3);
    EXPECT_EQ(0, std::memcmp(buf, "abc#####", 8)); // not terminated
    // A count of -1 copies the terminator too; without it the old 'c' would still follow "xy".
    BoundedCopy(buf, "xy", -1);
    EXPECT_STREQ("xy", buf);
    BoundedCopy(nullptr, "xy", -1);
    BoundedCopy(buf, nullptr, -1);

    CString hex("id:");
    const BYTE bytes[] = {0x00, 0x7f, 0xab, 0xff};
    BytesToHex(bytes, 4, hex);
    EXPECT_STREQ("id:007fabff", hex);
    BytesToHex(bytes, 0, hex);
    BytesToHex(bytes, -1, hex);
    EXPECT_STREQ("id:007fabff", hex);

    CString dir;
    EXPECT_EQ(1, GetModuleDir(dir));
    ASSERT_FALSE(dir.IsEmpty());
    char last = dir[dir.GetLength() - 1];
    EXPECT_TRUE(last == '\\' || last == '/');
    // The second argument picks the kind: 1 accepts a directory, 0 a plain file.
    EXPECT_TRUE(FileExists(dir, 1));
    EXPECT_FALSE(FileExists(dir, 0));
    EXPECT_FALSE(FileExists(dir + "no-such-file.txt", 0));
}

namespace {

int g_nUuidCalls;
// Fills the block before reporting: 0x11, 0x22, then 0x33 with a nonzero status, so a caller that
// copies before testing the status is caught.
long FailsOnThirdCall(unsigned char aUuid[16])
{
    std::memset(aUuid, 0x11 * (g_nUuidCalls + 1), 16);
    return ++g_nUuidCalls == 3 ? 1739 : 0;
}

bool IsLowerHex(const char* s, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        if (!((s[i] >= '0' && s[i] <= '9') || (s[i] >= 'a' && s[i] <= 'f')))
            return false;
    }
    return true;
}

} // namespace

TEST(Util, RandomBytesStopsWhenUuidsAreOnlyLocal)
{
    BYTE out[40];
    std::memset(out, 0, sizeof out);
    g_nUuidCalls = 0;
    // 40 bytes take three UUIDs (16 + 16 + 8) and meet the refusal; the 20 asked for below take
    // two (16 + 4) and do not reach it.
    EXPECT_FALSE(RandomBytesFrom(FailsOnThirdCall, out, 40));
    EXPECT_EQ(0x22, out[31]); // the first two UUIDs were written
    EXPECT_EQ(0, out[32]);    // the third was refused
    g_nUuidCalls = 0;
    std::memset(out, 0, sizeof out);
    EXPECT_TRUE(RandomBytesFrom(FailsOnThirdCall, out, 20));
    EXPECT_EQ(0x22, out[19]);
    EXPECT_EQ(0, out[20]);

    BYTE a[32] = {}, b[32] = {};
    EXPECT_TRUE(RandomBytes(a, 32));
    EXPECT_TRUE(RandomBytes(b, 32));
    EXPECT_NE(0, std::memcmp(a, b, 32));
}

TEST(Util, MakeRandomHexId)
{
    char id[40];
    std::memset(id, '#', sizeof id);
    // An id is made only into an empty string. It takes 30 digits and a terminator, so id[31] must
    // keep its mark.
    id[0] = 0;
    ASSERT_TRUE(MakeRandomHexId(id));
    EXPECT_EQ(30u, std::strlen(id));
    EXPECT_TRUE(IsLowerHex(id, 30)) << id;
    EXPECT_EQ('#', id[31]);

    char other[31] = {};
    ASSERT_TRUE(MakeRandomHexId(other));
    EXPECT_STRNE(id, other);

    // Non-empty, so it must be refused untouched; the array holds just five bytes.
    char kept[] = "keep";
    EXPECT_FALSE(MakeRandomHexId(kept));
    EXPECT_STREQ("keep", kept);
}
