// Skin folder listing, the start-up choice of skin and skin.ini values.
#include "SkinFolders.h"

#include "ZflSystem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {
// Stands in for the disk. The file check is a plain function pointer without a context argument,
// so its data must be global; a test that uses it assigns the set first.
std::set<std::string> g_files;
BOOL FakeIsFile(LPCTSTR pszPath) { return g_files.count(pszPath) != 0; }

// A settings file beside the test program.
struct IniFile {
    std::string path;
    explicit IniFile(const char* name, const char* text)
        : path(std::string(ZflGetProgramFolder()) + name)
    {
        // Binary mode keeps the "\r\n" of the literals as written; text mode on Windows would turn
        // it into "\r\r\n".
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fputs(text, f);
        std::fclose(f);
    }
    // Removing the file in the destructor also covers a test that returns early on a failed
    // ASSERT.
    ~IniFile() { std::remove(path.c_str()); }
};
} // namespace

TEST(SkinFolders, PlainNames)
{
    // Names made of dots alone, blanks alone or dots with trailing blanks are refused, as is
    // anything with a separator, colon or wildcard. ". ." passes because its blank stands between
    // the dots.
    struct Row { const char* name; bool plain; } rows[] = {
        {"skin1", true}, {"蓝色", true}, {"a.b", true}, {".hidden", true},
        {"", false}, {".", false}, {"..", false}, {"...", false},
        {"..\\x", false}, {"a/b", false}, {"C:x", false}, {"*", false}, {"a?", false},
        {".. ", false}, {"  ", false}, {". .", true}, {"a ", true},
        {"\x81\x5C", true}, // GBK character whose trail byte is '\'
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.plain, IsPlainSkinFolderName(r.name)) << r.name;
}

TEST(SkinFolders, CollectKeepsListingOrderAndSkipsFoldersWithoutIni)
{
    // The set also lists skin.ini below "file.ini" and "..", so these two entries must be refused
    // for being no folder and no plain name, not for lack of the file.
    g_files = {"C:\\p\\skins\\zeta\\skin.ini", "C:\\p\\skins\\skin1\\skin.ini",
               "C:\\p\\skins\\file.ini\\skin.ini", "C:\\p\\skins\\..\\skin.ini"};
    const std::vector<SkinDirEntry> entries = {
        {".", true}, {"..", true}, {"zeta", true}, {"empty", true},
        {"file.ini", false}, {"skin1", true},
    };
    // The stale element shows that the output is replaced, not appended to.
    std::vector<CString> paths = {CString("stale")};
    SkinCollectFolders(entries, "C:\\p\\skins\\", FakeIsFile, paths);
    ASSERT_EQ(2u, paths.size());
    // zeta comes before skin1 as in the listing; sorting would reverse them.
    EXPECT_STREQ("C:\\p\\skins\\zeta\\skin.ini", paths[0]);
    EXPECT_STREQ("C:\\p\\skins\\skin1\\skin.ini", paths[1]);

    SkinCollectFolders({}, "C:\\p\\skins\\", FakeIsFile, paths);
    EXPECT_TRUE(paths.empty());
}

TEST(SkinFolders, StartupChoice)
{
    const char* kSkin1 = "C:\\p\\skins\\skin1\\skin.ini";
    struct Row {
        const char* label; const char* ini; std::set<std::string> files;
        const char* expected; bool writeBack;
    } rows[] = {
        {"saved file", "[SKIN]\r\nPath=C:\\p\\skins\\blue\\skin.ini\r\n",
         {"C:\\p\\skins\\blue\\skin.ini", kSkin1}, "C:\\p\\skins\\blue\\skin.ini", false},
        // A saved path that is a folder (no file there) counts as missing.
        {"saved folder", "[SKIN]\r\nPath=C:\\p\\skins\\blue\r\n", {kSkin1}, kSkin1, true},
        {"nothing saved", "", {kSkin1}, kSkin1, true},
        {"no skin at all", "[SKIN]\r\nPath=C:\\gone\\skin.ini\r\n", {}, "", false},
    };
    for (const Row& r : rows) {
        IniFile ini("skinfolders_test.ini", r.ini);
        g_files = r.files;
        // Starts as the opposite of the expected value, so the check fails if the function leaves
        // the flag unset.
        bool bWriteBack = !r.writeBack;
        const CString path = SkinChooseStartupPath(ini.path.c_str(), "C:\\p\\", FakeIsFile, &bWriteBack);
        // A saved file that exists wins. Otherwise skin1 is used and has to be written back,
        // unless it is missing too: then the path is empty and nothing is saved.
        EXPECT_STREQ(r.expected, path) << r.label;
        EXPECT_EQ(r.writeBack, bWriteBack) << r.label;
    }
}

TEST(SkinFolders, Colors)
{
    // Differs from each parsed colour in the table, so a fallback to the default can be told from
    // a parsed value.
    const COLORREF kDefault = RGB(9, 8, 7);
    struct Row { const char* value; COLORREF expected; } rows[] = {
        {"7", RGB(7, 7, 7)},      {"1 2", RGB(1, 2, 2)},     {"255", RGB(255, 255, 255)},
        {"", kDefault},           {"   ", kDefault},         {"  46 70 26  ", RGB(46, 70, 26)},
        {"256 1 2", RGB(0, 1, 2)}, {"12  34", RGB(12, 34, 34)}, {"red", RGB(0, 0, 0)},
    };
    // Missing parts repeat the last number given, so "1 2" becomes 1, 2, 2. A part keeps its low
    // byte, 256 becoming 0. Text that is no number reads as 0 and does not bring the default back;
    // only an empty or blank value does.
    for (const Row& r : rows)
        EXPECT_EQ(r.expected, SkinParseColor(r.value, kDefault)) << "'" << r.value << "'";
}

TEST(SkinFolders, ValuesAreTrimmedAndBounded)
{
    IniFile ini("skinvalues_test.ini",
                "[BitmapResource]\r\nCommDlgBK=  wait.bmp  \r\nLong=abcdefghij\r\n"
                "[SKIN]\r\nName=蓝色\r\n");
    EXPECT_STREQ("wait.bmp", SkinReadValue(ini.path.c_str(), "BitmapResource", "CommDlgBK", "", 258));
    // The last argument limits the characters returned: 4 leaves "abcd" of ten letters.
    EXPECT_STREQ("abcd", SkinReadValue(ini.path.c_str(), "BitmapResource", "Long", "", 4));
    EXPECT_STREQ("", SkinReadValue(ini.path.c_str(), "BitmapResource", "Missing", "", 258));
    // The fallback is passed as well, but the stored value goes first.
    EXPECT_STREQ("蓝色", SkinReadValue(ini.path.c_str(), "SKIN", "Name", "方案", 256));
    EXPECT_STREQ("方案", SkinReadValue(ini.path.c_str(), "SKIN", "None", "方案", 256));
}
