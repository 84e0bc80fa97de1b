// One table for both builds: the posix profile functions must answer as the
// Windows ones do.
#include "ZflSystem.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string TestFile(const char* name)
{
    // The name is appended directly, so the program folder has to end in a separator. Any leftover
    // file is removed, and each test starts without one.
    std::string path = std::string(ZflGetProgramFolder()) + name;
    std::remove(path.c_str());
    return path;
}

void WriteText(const std::string& path, const char* text)
{
    // Binary mode keeps every \r\n as written. The stream closes when the function returns, so the
    // text is on disk before the profile functions read it.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

const char kIni[] =
    "; comment\r\n"
    "[Main]\r\n"
    "Name = Tesk Room \r\n"
    "Quoted=\"  padded  \"\r\n"
    "Single='x'\r\n"
    "Empty=\r\n"
    "Num=  42abc\r\n"
    "Neg=-7\r\n"
    "Plus=+9\r\n"
    "Hex=0x10\r\n"
    "HexUp=0X10\r\n"
    "Bin=0b101\r\n"
    "Oct=0o17\r\n"
    "NegHex=-0x10\r\n"
    "Text=abc\r\n"
    "Spaced=  12 34\r\n"
    "Big=4294967297\r\n"
    "\r\n"
    "[ other ]\r\n"
    "name=second\r\n"
    "[MAIN]\r\n"
    "Late=1\r\n";

} // namespace

TEST(ZflSystem, ProfileReadsFollowWindows)
{
    std::string file = TestFile("zfl_profile_read.ini");
    WriteText(file, kIni);
    struct Row { const char* section; const char* key; const char* def; const char* want; };
    // Blanks around a value are trimmed and one pair of quotes is removed, but blanks inside the
    // quotes stay. An empty value counts as present and gives "", not the default. A default loses
    // its trailing blanks, and a null default acts as "".
    const Row strings[] = {
        {"Main", "Name", "d", "Tesk Room"},
        {"main", "NAME", "d", "Tesk Room"},
        {"Main", "Quoted", "d", "  padded  "},
        {"Main", "Single", "d", "x"},
        {"Main", "Empty", "d", ""},
        {"Main", "Missing", "dflt  ", "dflt"},
        {"Main", "Missing", nullptr, ""},
        {"Nope", "Name", "d", "d"},
        {"Other", "name", "d", "second"},
        {"Main", "Late", "d", "d"}, // a repeated section is not merged
    };
    char buf[64];
    for (const Row& r : strings) {
        // With the buffer full of '#', the comparisons succeed only if the call wrote its own
        // terminator.
        std::memset(buf, '#', sizeof buf);
        DWORD n = ZflGetProfileString(r.section, r.key, r.def, buf, sizeof buf, file.c_str());
        EXPECT_STREQ(r.want, buf) << r.section << "/" << r.key;
        EXPECT_EQ(std::strlen(r.want), n) << r.section << "/" << r.key;
    }
    // Four bytes hold three characters and the terminator, and the answer counts the characters
    // only.
    EXPECT_EQ(3u, ZflGetProfileString("Main", "Name", "", buf, 4, file.c_str()));
    EXPECT_STREQ("Tes", buf);

    struct IntRow { const char* key; int def; UINT want; };
    // Digits are read up to the first other character, so "42abc" gives 42 and "12 34" gives 12.
    // The prefixes 0x, 0b and 0o are understood in lower case only, so 0X10 stops after its 0.
    // Text gives 0, while an empty or missing value gives the default. Big is 2^32 + 1 and wraps
    // to 1.
    const IntRow ints[] = {
        {"Num", 5, 42}, {"Neg", 5, (UINT)-7}, {"Plus", 5, 9}, {"Hex", 5, 16}, {"HexUp", 5, 0}, {"Bin", 5, 5}, {"Oct", 5, 15},
        {"NegHex", 5, (UINT)-16}, {"Text", 5, 0},
        {"Empty", 5, 5}, {"Missing", -3, (UINT)-3}, {"Spaced", 5, 12}, {"Quoted", 5, 0},
        {"Big", 5, 1},
    };
    for (const IntRow& r : ints)
        EXPECT_EQ(r.want, ZflGetProfileInt("Main", r.key, r.def, file.c_str())) << r.key;
    EXPECT_EQ(8u, ZflGetProfileInt("Main", "Num", 8, (file + ".missing").c_str()));
    std::remove(file.c_str());
}

TEST(ZflSystem, ProfileWritesCreateAndReplace)
{
    std::string file = TestFile("zfl_profile_write.ini");
    const char* f = file.c_str();
    ASSERT_TRUE(ZflWriteProfileString("SKIN", "Path", "skins\\blue", f));
    // Names match without regard to case: this key joins the SKIN section, and the later
    // "Skin"/"PATH" write replaces the first value instead of adding a key.
    ASSERT_TRUE(ZflWriteProfileString("skin", "Other", "1", f));
    ASSERT_TRUE(ZflWriteProfileString("GAMESET", "Sound", "0", f));
    ASSERT_TRUE(ZflWriteProfileString("Skin", "PATH", "skins\\red", f));
    char buf[64];
    ZflGetProfileString("SKIN", "Path", "", buf, sizeof buf, f);
    EXPECT_STREQ("skins\\red", buf);
    EXPECT_EQ(1u, ZflGetProfileInt("SKIN", "Other", 0, f));
    EXPECT_EQ(0u, ZflGetProfileInt("GAMESET", "Sound", 7, f));

    // Key and section lists: zero-separated, ending in a second zero.
    DWORD n = ZflGetProfileString("SKIN", nullptr, "", buf, sizeof buf, f);
    // "Path" and "Other" with their zeros take 5 + 6 = 11 bytes. The closing second zero is not
    // counted, so 12 bytes are compared. The first spelling, Path, has survived the PATH write.
    ASSERT_EQ(11u, n);
    EXPECT_EQ(0, std::memcmp(buf, "Path\0Other\0\0", 12));
    n = ZflGetProfileString(nullptr, nullptr, "", buf, sizeof buf, f);
    ASSERT_EQ(13u, n);
    EXPECT_EQ(0, std::memcmp(buf, "SKIN\0GAMESET\0\0", 14));

    // A null value deletes the key, and a null key deletes the whole section. GAMESET must come
    // through both unchanged.
    ASSERT_TRUE(ZflWriteProfileString("SKIN", "Other", nullptr, f));
    EXPECT_EQ(9u, ZflGetProfileInt("SKIN", "Other", 9, f));
    ASSERT_TRUE(ZflWriteProfileString("SKIN", nullptr, nullptr, f));
    ZflGetProfileString("SKIN", "Path", "gone", buf, sizeof buf, f);
    EXPECT_STREQ("gone", buf);
    EXPECT_EQ(0u, ZflGetProfileInt("GAMESET", "Sound", 7, f));
    std::remove(f);
}

// A list that does not fit is cut inside its last name, which keeps its
// zero; the answer is then the buffer size less 2 (Wine's narrow call leaves
// the very last byte alone, so the bytes are compared up to the answer's
// zero).
TEST(ZflSystem, ProfileListsCutToTheBuffer)
{
    std::string file = TestFile("zfl_profile_lists.ini");
    WriteText(file, "[abcdefgh]\r\nabcdefgh=1\r\nxyz=2\r\n[xyz]\r\nk=1\r\n");
    struct Row { const char* section; DWORD size; DWORD want; std::string bytes; };
    // Both full lists take 9 + 4 + 1 = 14 bytes. Size 15 holds that and answers 13, but a buffer
    // of exactly 14 already counts as too small and answers 14 - 2 = 12. Size 6 keeps four letters
    // and a zero and answers 4.
    const Row rows[] = {
        {"abcdefgh", 10, 8, std::string("abcdefgh\0", 9)},
        {nullptr, 10, 8, std::string("abcdefgh\0", 9)},
        {"abcdefgh", 14, 12, std::string("abcdefgh\0xyz\0", 13)},
        {nullptr, 14, 12, std::string("abcdefgh\0xyz\0", 13)},
        {"abcdefgh", 15, 13, std::string("abcdefgh\0xyz\0\0", 14)},
        {nullptr, 6, 4, std::string("abcd\0", 5)},
    };
    for (const Row& r : rows) {
        std::vector<char> buf(r.size, '#');
        DWORD n = ZflGetProfileString(r.section, nullptr, "", buf.data(), r.size, file.c_str());
        const char* what = r.section ? r.section : "sections";
        EXPECT_EQ(r.want, n) << what << " " << r.size;
        EXPECT_EQ(r.bytes, std::string(buf.data(), r.bytes.size())) << what << " " << r.size;
    }
    std::remove(file.c_str());
}

TEST(ZflSystem, ClockRandomAndFiles)
{
    // The tick clock advances across a sleep. Its granularity under Wine is
    // coarse and uneven, so only the direction is checked, not the amount.
    DWORD t0 = ZflGetTickCount();
    // Up to 50 sleeps of 20 ms give a coarse clock about a second to move. The unsigned
    // subtraction stays right even if the tick count wraps in between.
    DWORD dt = 0;
    for (int i = 0; i < 50 && dt == 0; ++i) {
        ZflSleep(20);
        dt = ZflGetTickCount() - t0;
    }
    EXPECT_GT(dt, 0u);
    EXPECT_LT(dt, 60000u);
    ZflLocalTime lt = {};
    ZflGetLocalTime(&lt);
    EXPECT_GE(lt.nYear, 2020);
    EXPECT_TRUE(lt.nMonth >= 1 && lt.nMonth <= 12);

    unsigned char a[32] = {}, b[32] = {};
    ZflSystemRandom(a, sizeof a);
    ZflSystemRandom(b, sizeof b);
    // Both arrays start as zeros, so a call that wrote nothing would leave them equal and fail
    // here.
    EXPECT_NE(0, std::memcmp(a, b, sizeof a));
    unsigned char uuid[16];
    EXPECT_EQ(0, ZflCreateUuid(uuid));
    // The version sits in the high half of byte 7, not byte 6, because the Windows UUID layout
    // stores that 16-bit field low byte first.
    EXPECT_EQ(0x40, uuid[7] & 0xF0); // version 4

    std::string file = TestFile("zfl_exists.txt");
    EXPECT_FALSE(ZflFileExists(file.c_str()));
    WriteText(file, "x");
    EXPECT_TRUE(ZflFileExists(file.c_str()));
    EXPECT_EQ(ZFL_PATH_FILE, ZflGetPathKind(file.c_str()));
    EXPECT_EQ(ZFL_PATH_DIRECTORY, ZflGetPathKind(ZflGetProgramFolder()));
    // A folder has a path kind but does not count as an existing file.
    EXPECT_FALSE(ZflFileExists(ZflGetProgramFolder()));
    EXPECT_EQ(ZFL_PATH_MISSING, ZflGetPathKind(nullptr));
    std::remove(file.c_str());
}
