/*
 * Checks a byte-string class whose text is GBK, where a character takes one or two bytes and the
 * second byte may look like ASCII. Lengths and indexes count bytes, yet searches, trims and case
 * changes step by whole characters. The tests share no state: each builds its own strings and
 * compares results as C strings through the implicit conversion. Many cases are tables or chained
 * edits in which a step starts from the text the previous one left, so order matters there.
 */
#include "AfxString.h"

#include <gtest/gtest.h>
#include <cstring>

// "\x81\x5C" and "\x81\x41" are GBK characters whose trail bytes are '\'
// and 'A': searches and case changes must not see them.
TEST(CString, SearchesSkipTrailBytes)
{
    struct Row { const char* text; char ch; int find; int reverse; };
    const Row rows[] = {
        {"a\\b\\c", '\\', 1, 3},
        {"\x81\x5C", '\\', -1, -1},
        {"\x81\x5C\\x", '\\', 2, 2},
        {"\\\x81\x5C", '\\', 0, 0},
        {"", 'a', -1, -1},
        {"\x81", '\x81', 0, 0}, // a lone lead byte at the end is one character
    };
    // In the row "\\\x81\x5C" both searches give 0, because the 0x5C at index 2 is a trail byte
    // and the real backslash is the only match.
    for (const Row& r : rows) {
        CString s(r.text);
        EXPECT_EQ(r.find, s.Find(r.ch)) << r.text;
        EXPECT_EQ(r.reverse, s.ReverseFind(r.ch)) << r.text;
    }
    // Byte layout: a pair at 0-1, 'A' at 2, a pair at 3-4, 'A' at 5, length 6. A search for "A"
    // from 3 must step over the trail byte at 4 and answer 5.
    CString s("\x81\x41" "A\x81\x41" "A");
    EXPECT_EQ(2, s.Find("A"));
    EXPECT_EQ(5, s.Find("A", 3));
    EXPECT_EQ(-1, s.Find("A", 6));
    EXPECT_EQ(3, s.Find("\x81\x41", 1));
    EXPECT_EQ(-1, CString("abc").Find("abcd"));
    // An empty needle matches at the start index as long as that index is within the text; 4 is
    // past the length of 3 and gives -1.
    EXPECT_EQ(2, CString("abc").Find("", 2));
    EXPECT_EQ(-1, CString("abc").Find("", 4));
    EXPECT_EQ(-1, CString("abc").Find((LPCTSTR)nullptr));
    EXPECT_EQ(1, CString("a,b;c").FindOneOf(";,"));
}

TEST(CString, CaseChangesAndNoCaseCompareKeepDoubleByteCharacters)
{
    CString s("Ab\x81\x41z");
    s.MakeLower();
    EXPECT_STREQ("ab\x81\x41z", s);
    s.MakeUpper();
    EXPECT_STREQ("AB\x81\x41Z", s);
    EXPECT_EQ(0, CString("GAMESET").CompareNoCase("gameSet"));
    // The trail bytes 0x41 and 0x61 differ just as 'A' and 'a' do, but they belong to two
    // different characters and must not be folded together.
    EXPECT_NE(0, CString("\x81\x41").CompareNoCase("\x81\x61"));
    EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
    EXPECT_GT(CString("b").Compare("a"), 0);
    // Bytes compare unsigned: GBK sorts after ASCII.
    EXPECT_GT(CString("\xb0\xa1").Compare("z"), 0);
    // A null argument compares as the empty string.
    EXPECT_EQ(0, CString().Compare(nullptr));
}

TEST(CString, ExtractionClampsToTheText)
{
    CString s("hello");
    struct Row { int first, count; const char* mid; };
    // A negative start is moved to 0 without shortening the count, so {-2, 3} yields "hel" and not
    // "h".
    const Row rows[] = {{0, 2, "he"}, {3, 10, "lo"}, {5, 1, ""}, {9, 1, ""},
                        {-2, 3, "hel"}, {1, 0, ""}, {1, -1, ""}};
    for (const Row& r : rows)
        EXPECT_STREQ(r.mid, s.Mid(r.first, r.count)) << r.first << "," << r.count;
    EXPECT_STREQ("llo", s.Mid(2));
    EXPECT_STREQ("", s.Mid(7));
    EXPECT_STREQ("hel", s.Left(3));
    EXPECT_STREQ("hello", s.Left(99));
    EXPECT_STREQ("", s.Left(-1));
    EXPECT_STREQ("llo", s.Right(3));
    EXPECT_STREQ("hello", s.Right(99));
    EXPECT_STREQ("", s.Right(-5));
    EXPECT_EQ('e', s[1]);
    EXPECT_EQ('e', s[size_t(1)]);
    // Index 5 equals the length; reading there or at -1 returns 0 instead of failing.
    EXPECT_EQ(0, s.GetAt(5));
    EXPECT_EQ(0, s.GetAt(-1));
    s.SetAt(0, 'J');
    // A write past the end is ignored: the text neither grows nor changes.
    s.SetAt(9, 'x');
    EXPECT_STREQ("Jello", s);
}

TEST(CString, Trims)
{
    struct Row { const char* in; const char* both; const char* left; const char* right; };
    const Row rows[] = {
        {"  a b \t\r\n", "a b", "a b \t\r\n", "  a b"},
        {"   ", "", "", ""},
        {"", "", "", ""},
        {"x", "x", "x", "x"},
    };
    for (const Row& r : rows) {
        EXPECT_STREQ(r.both, CString(r.in).Trim()) << r.in;
        EXPECT_STREQ(r.left, CString(r.in).TrimLeft()) << r.in;
        EXPECT_STREQ(r.right, CString(r.in).TrimRight()) << r.in;
    }
    EXPECT_STREQ("a", CString("\"a\"").Trim('"'));
    EXPECT_STREQ("a", CString("<[a]>").Trim("<>[]"));
    // A trail byte equal to the target stays.
    EXPECT_STREQ("\x81\x5C", CString("\x81\x5C\\\\").TrimRight('\\'));
    // The set form must also walk whole characters: it drops the last backslash and stops at the
    // pair, whose trail byte is in the set.
    EXPECT_STREQ("\x81\x5C", CString("\x81\x5C\\").TrimRight("\\/"));
}

TEST(CString, EditingOperations)
{
    CString s("a.b.c");
    EXPECT_EQ(2, s.Replace('.', '/'));
    EXPECT_STREQ("a/b/c", s);
    EXPECT_EQ(2, s.Replace("/", "::"));
    EXPECT_STREQ("a::b::c", s);
    // An empty search text matches nothing, so the call returns 0 and cannot loop forever.
    EXPECT_EQ(0, s.Replace("", "x"));
    EXPECT_EQ(2, s.Replace("::", ""));
    EXPECT_STREQ("abc", s);
    CString g("\x81\x5C\\");
    // One replacement, not two: the 0x5C at index 1 is half of a character, the one at index 2 is
    // a backslash.
    EXPECT_EQ(1, g.Replace('\\', '/'));
    EXPECT_STREQ("\x81\x5C/", g);
    EXPECT_EQ(1, g.Remove('/'));
    EXPECT_STREQ("\x81\x5C", g);
    CString t("ace");
    // Insert returns the new length, and an index past the end appends, as 99 does below.
    EXPECT_EQ(4, t.Insert(1, 'b'));
    EXPECT_EQ(5, t.Insert(3, "d"));
    EXPECT_EQ(6, t.Insert(99, "f"));
    EXPECT_STREQ("abcdef", t);
    EXPECT_EQ(4, t.Delete(1, 2));
    EXPECT_STREQ("adef", t);
    // The count is cut to what remains: from "adef" two characters go, leaving length 2. A start
    // past the end removes nothing and returns the unchanged length.
    EXPECT_EQ(2, t.Delete(2, 99));
    EXPECT_EQ(2, t.Delete(5));
    EXPECT_STREQ("ad", t);
}

TEST(CString, FormatFollowsPrintf)
{
    CString s;
    s.Format("%d|%s|%08d|%.2f%%|%c|%x", -5, "ab", 42, 12.345, 'z', 255);
    EXPECT_STREQ("-5|ab|00000042|12.35%|z|ff", s);
    // I64 is the Microsoft prefix for 64-bit arguments; these values do not fit in 32 bits, so a
    // truncated argument would show.
    s.Format("%I64d %I64u %I64x", (long long)-9000000000LL, 18000000000ULL, 0x123456789ULL);
    EXPECT_STREQ("-9000000000 18000000000 123456789", s);
    s.Format("%lld|%5s|%-3d|", 1LL << 40, "x", 7);
    EXPECT_STREQ("1099511627776|    x|7  |", s);
    std::string big(1000, 'q');
    // 1000 characters plus the two brackets give 1002, so long output must not be cut.
    s.Format("<%s>", big.c_str());
    EXPECT_EQ(1002, s.GetLength());
    s.Format("%s", "游戏");
    EXPECT_EQ(4, s.GetLength()); // GBK: two bytes per character
    s.AppendFormat("%d", 3);
    EXPECT_EQ('3', s[4]);
    s.Format("");
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CString, BufferAccess)
{
    CString s("abc");
    // The request counts characters without the terminator: strcpy writes 11 bytes into a buffer
    // asked for as 10.
    char* p = s.GetBuffer(10);
    std::strcpy(p, "0123456789");
    s.ReleaseBuffer();
    EXPECT_STREQ("0123456789", s);
    EXPECT_EQ(10, s.GetLength());
    // Asking for 0 keeps the existing text; ReleaseBuffer then measures up to the new terminator
    // and finds length 2.
    p = s.GetBuffer(0);
    p[2] = 0;
    s.ReleaseBuffer();
    EXPECT_EQ(2, s.GetLength());
    // The length is fixed at once, so no ReleaseBuffer follows, and memcpy need not write a
    // terminator.
    p = s.GetBufferSetLength(3);
    std::memcpy(p, "xyz", 3);
    EXPECT_STREQ("xyz", s);
    s.GetBuffer(5);
    s.ReleaseBuffer(1);
    EXPECT_STREQ("x", s);
    CString e;
    std::strcpy(e.GetBuffer(4), "abcd");
    e.ReleaseBuffer(99); // longer than the buffer: clamped
    EXPECT_LE(e.GetLength(), 5);
    EXPECT_STREQ("abcd", e);
}

TEST(CString, ConstructionConcatenationAndOperators)
{
    EXPECT_STREQ("ab", CString("abcd", 2));
    EXPECT_STREQ("", CString("abcd", -1));
    EXPECT_STREQ("---", CString('-', 3));
    EXPECT_STREQ("", CString((LPCTSTR)nullptr));
    CString a("a");
    // The sum is a new string; a stays "a", which the comparisons below rely on.
    CString b = a + "b" + 'c' + CString("d");
    b = "<" + b;
    b = '[' + b;
    b += "e";
    b += 'f';
    b += CString("g");
    EXPECT_STREQ("[<abcdefg", b);
    EXPECT_TRUE(a == "a");
    EXPECT_TRUE("a" == a);
    EXPECT_TRUE(a != "b");
    EXPECT_TRUE(a < CString("b"));
    EXPECT_TRUE("0" < a);
    EXPECT_FALSE(a == CString("A"));
    a.Empty();
    EXPECT_TRUE(a.IsEmpty());
    // The pointer refers to b's text, so use it before b is changed or destroyed.
    LPCTSTR psz = b;
    EXPECT_EQ('[', psz[0]);
}
