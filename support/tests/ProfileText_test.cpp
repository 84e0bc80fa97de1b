// The in-memory profile reader against the system's profile calls. The
// expected answers are Wine's; in the win32 build every row is also asked of
// GetPrivateProfileStringA and GetPrivateProfileIntA themselves.
#include "ProfileText.h"
#include "ZflSystem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string TestFile(const char* name)
{
    return std::string(ZflGetProgramFolder()) + name;
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

struct Row {
    const char* what;
    std::string text;
    const char* section;
    const char* key;
    const char* value; // nullptr: the default "DEF" and 99
    UINT number;
};

const UINT DEF = 99;

const Row kRows[] = {
    {"trimmed section name", "[ other ]\r\nk=1\r\n", "other", "k", "1", 1},
    {"no closing bracket", "[Main\r\nk=2\r\n", "Main", "k", nullptr, DEF},
    {"last bracket closes", "[Ma]in]\r\nk=3\r\n", "Ma]in", "k", "3", 3},
    {"text after the bracket", "[Sec] junk\r\nk=4\r\n", "Sec", "k", "4", 4},
    {"a semicolon starts a key", "[S]\r\n;k=5\r\n", "S", ";k", "5", 5},
    {"key without =", "[S]\r\nk\r\n", "S", "k", nullptr, DEF},
    {"key without = comes first", "[S]\r\nk\r\nk=5\r\n", "S", "k", nullptr, DEF},
    {"first of two keys", "[S]\r\nk=7\r\nk=8\r\n", "S", "k", "7", 7},
    {"blanks around", "[S]\r\n  -1  =  9  \r\n", "S", "-1", "9", 9},
    {"utf-8 mark", "\xEF\xBB\xBF[S]\r\nk=10\r\n", "S", "k", "10", 10},
    {"LF lines", "[S]\nk=11\n", "S", "k", "11", 11},
    {"CR lines", "[S]\rk=12\r", "S", "k", "12", 12},
    {"no comments after values", "[S]\r\nk=13 ; note\r\n", "S", "k", "13 ; note", 13},
    {"[] is not the first unnamed", "[]\r\nk=14\r\n", "", "k", nullptr, DEF},
    {"keys before any section", "k=15\r\n[S]\r\n", "", "k", "15", 15},
    {"NUL ends a value", std::string("[S]\r\nk=1\0 6\r\nj=17\r\n", 20), "S", "k", "1", 1},
    {"line after a NUL", std::string("[S]\r\nk=1\0 6\r\nj=17\r\n", 20), "S", "j", "17", 17},
    {"0x1A is blank", "[S]\r\nk=18\x1a\r\n", "S", "k", "18", 18},
    {"tabs", "\t[S]\t\r\n\tk\t=\t19\t\r\n", "S", "k", "19", 19},
    {"repeated section", "[S]\r\nj=1\r\n[S]\r\nk=20\r\n", "S", "k", nullptr, DEF},
    {"[ without ] is a key", "[S]\r\n[k=22\r\n", "S", "[k", "22", 22},
    {"quotes", "[S]\r\nk=\"23\"\r\n", "S", "k", "23", 23},
    {"one quote stays", "[S]\r\nk=\"24\r\n", "S", "k", "\"24", 0},
    {"= in the value", "[S]\r\nk=a=25\r\n", "S", "k", "a=25", 0},
    {"case of ASCII names", "[s]\r\nK=26\r\n", "S", "k", "26", 26},
    {"GBK section", "[\xb6\xfe]\r\nk=27\r\n", "\xb6\xfe", "k", "27", 27},
    {"GBK trail bytes keep case", "[\x81\x61]\r\nk=36\r\n", "\x81\x41", "k", nullptr, DEF},
    {"asked names are trimmed", "[S]\r\nk=37\r\n", " S ", " k ", "37", 37},
    {"control bytes are no blanks", "[S]\r\n\x01k=34\r\n", "S", "k", nullptr, DEF},
    {"empty value", "[S]\r\nk=\r\n", "S", "k", "", DEF},
    {"hex to the top", "[S]\r\nk=0xFFFFFFFF\r\n", "S", "k", "0xFFFFFFFF", 4294967295u},
    {"numbers read 29 digits", "[S]\r\nk=" + std::string(40, '7') + "\r\n", "S", "k",
     "7777777777777777777777777777777777777777", 3519487089u},
    {"missing section", "[S]\r\nk=1\r\n", "T", "k", nullptr, DEF},
};

void ExpectRow(const Row& r, const char* source, UINT number, DWORD n, const char* text)
{
    const std::string want = r.value ? r.value : "DEF";
    EXPECT_EQ(want, text) << source << ": " << r.what;
    EXPECT_EQ(want.size(), n) << source << ": " << r.what;
    EXPECT_EQ(r.number, number) << source << ": " << r.what;
}

} // namespace

TEST(ProfileText, AnswersAsTheSystemsProfileCalls)
{
    const std::string path = TestFile("profile_text.ini");
    for (const Row& r : kRows) {
        WriteBytes(path, r.text);
        char buf[64];
        DWORD n = ZflGetProfileString(r.section, r.key, "DEF", buf, sizeof buf, path.c_str());
        ExpectRow(r, "system", ZflGetProfileInt(r.section, r.key, 99, path.c_str()), n, buf);

        const CProfileText file(path.c_str());
        n = file.GetString(r.section, r.key, "DEF", buf, sizeof buf);
        ExpectRow(r, "file", file.GetInt(r.section, r.key, 99), n, buf);

        const CProfileText text(r.text.data(), r.text.size());
        n = text.GetString(r.section, r.key, "DEF", buf, sizeof buf);
        ExpectRow(r, "text", text.GetInt(r.section, r.key, 99), n, buf);
    }
    std::remove(path.c_str());
}

TEST(ProfileText, ListsLeaveOutCommentsKeysWithoutValueAndUnnamedSections)
{
    const std::string text = "x=1\r\n[S]\r\n;c=1\r\nk\r\nj=2\r\n[]\r\n[T]\r\n[S]\r\nm=3\r\n";
    const CProfileText profile(text.data(), text.size());
    EXPECT_EQ((std::vector<std::string>{"S", "T", "S"}), profile.SectionNames());
    EXPECT_EQ((std::vector<std::string>{"j"}), profile.KeyNames("s"));
    EXPECT_TRUE(profile.KeyNames("U").empty());
}

// A missing file answers defaults from memory; a file the parser must not
// read (too large, or Unicode with a byte-order mark, which the system
// decodes) is left to the system and still answers right.
TEST(ProfileText, FilesTheParserMustNotReadGoToTheSystem)
{
    const std::string path = TestFile("profile_text_big.ini");
    std::remove(path.c_str());
    std::string bytes;
    EXPECT_TRUE(ZflReadProfileText(path.c_str(), &bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(5u, CProfileText(path.c_str()).GetInt("S", "k", 5));

    WriteBytes(path, "[S]\r\nk=40\r\n" + std::string(1 << 20, ' ') + "\r\n[T]\r\nk=41\r\n");
    EXPECT_FALSE(ZflReadProfileText(path.c_str(), &bytes));
    const CProfileText big(path.c_str());
    EXPECT_EQ(40u, big.GetInt("S", "k", 5));
    EXPECT_EQ(41u, big.GetInt("T", "k", 5));
    char buf[8];
    EXPECT_EQ(2u, big.GetString("T", "k", "", buf, sizeof buf));
    EXPECT_STREQ("41", buf);

#ifdef _WIN32
    const char utf16[] = "\xff\xfe[\0S\0]\0\r\0\n\0k\0=\0""2\0""8\0\r\0\n\0";
    WriteBytes(path, std::string(utf16, sizeof utf16 - 1));
    EXPECT_FALSE(ZflReadProfileText(path.c_str(), &bytes));
    EXPECT_EQ(28u, CProfileText(path.c_str()).GetInt("S", "k", 5));
#endif
    std::remove(path.c_str());
}

namespace {

void SetWriteTime(const std::string& path, ULONGLONG nTime)
{
    ASSERT_TRUE(ZflSetFileWriteTime(path.c_str(), nTime));
}

const ULONGLONG kHour = 3600ull * 10000000ull;

} // namespace

// A settled file's text is kept while its size and times stay; any change
// of them reads the file again, and a file written just now is never kept.
TEST(ProfileText, KeepsTheTextOfASettledFileUntilItsStampChanges)
{
    const std::string path = TestFile("profile_text_kept.ini");
    const ULONGLONG old = ZflGetSystemFileTime() - kHour;
    WriteBytes(path, "[S]\r\nk=1\r\n");
    SetWriteTime(path, old);
    EXPECT_EQ(1u, CProfileText(path.c_str()).GetInt("S", "k", 0));

    WriteBytes(path, "[S]\r\nk=2\r\n"); // an edit: written now
    EXPECT_EQ(2u, CProfileText(path.c_str()).GetInt("S", "k", 0));
    SetWriteTime(path, old - kHour); // another old copy of the same size
    EXPECT_EQ(2u, CProfileText(path.c_str()).GetInt("S", "k", 0));
    WriteBytes(path, "[S]\r\nk=3\r\n");
    SetWriteTime(path, old + kHour / 2);
    EXPECT_EQ(3u, CProfileText(path.c_str()).GetInt("S", "k", 0));
    WriteBytes(path, "[S]\r\nk=44\r\n");
    SetWriteTime(path, old + kHour / 2); // same time, another size
    EXPECT_EQ(44u, CProfileText(path.c_str()).GetInt("S", "k", 0));
    std::remove(path.c_str());
    EXPECT_EQ(7u, CProfileText(path.c_str()).GetInt("S", "k", 7));

#ifdef _WIN32
    // Only Windows keeps every time of a rewritten file the same (POSIX
    // moves the status change time on any write), which shows the kept
    // text being used, and a fresh file's text not being kept.
    WriteBytes(path, "[S]\r\nk=5\r\n");
    SetWriteTime(path, old);
    EXPECT_EQ(5u, CProfileText(path.c_str()).GetInt("S", "k", 0));
    WriteBytes(path, "[S]\r\nk=6\r\n");
    SetWriteTime(path, old);
    EXPECT_EQ(5u, CProfileText(path.c_str()).GetInt("S", "k", 0)) << "the kept text";

    const ULONGLONG now = ZflGetSystemFileTime();
    WriteBytes(path, "[S]\r\nk=8\r\n");
    SetWriteTime(path, now);
    EXPECT_EQ(8u, CProfileText(path.c_str()).GetInt("S", "k", 0));
    WriteBytes(path, "[S]\r\nk=9\r\n");
    SetWriteTime(path, now);
    EXPECT_EQ(9u, CProfileText(path.c_str()).GetInt("S", "k", 0)) << "a fresh file is read every time";
    std::remove(path.c_str());
#endif
}
