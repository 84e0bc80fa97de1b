/*
 * Checks the engine's string hashes, path and file helpers, log writer and error box against fixed
 * expected results. Tests that depend on the program folder, the clock or message boxes install a
 * CTestEngineSystem through a ScopedEngineSystem, change its fields and then read back what the
 * engine did. Probe files are written beside the test program, and log lines are read from the
 * real log file. The tests share that folder, so each removes the files it made before it ends.
 */
#include "EngineHelpers.h"
#include "MediaTestUtil.h"
#include "ZflLog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

struct HashCase {
    const char* label;
    std::string text;
    // Expected results of RsHash, JsHash and Hash31, in that order; signed, because the hashes can
    // be negative.
    int32_t rs, js, h31;
};

} // namespace

TEST(EngineHashes, KnownValues)
{
    // Bytes 0xC5 0xC6 count as negative in RsHash and JsHash, positive in Hash31.
    const HashCase cases[] = {
        {"empty", "", 0, 1315423911, 0},
        {"abc", "abc", 822160044, 446371745, 96354},
    };
    for (const HashCase& c : cases) {
        EXPECT_EQ(RsHash(c.text.c_str()), c.rs) << c.label;
        EXPECT_EQ(JsHash(c.text.c_str()), c.js) << c.label;
        // For "abc" the sum is 97 * 961 + 98 * 31 + 99 = 96354.
        EXPECT_EQ(Hash31(c.text.c_str()), c.h31) << c.label;
    }
    EXPECT_EQ(RsHash("\xC5\xC6"), 1319114865);
    EXPECT_NE(RsHash("\xC5\xC6"), 1491978353); // the unsigned reading
    // 0xC5 is 197 and 0xC6 is 198 here: 197 * 31 + 198 = 6305. Read as signed bytes the result
    // would be negative.
    EXPECT_EQ(Hash31("\xC5\xC6"), 6305);
    EXPECT_EQ(RsHash(".pps"), 1612805297);
    EXPECT_EQ(RsHash(".imge"), 1397249876);
    EXPECT_EQ(RsHash(".sound"), 522717461);
    // Hash31 keeps all 32 bits: long names go negative.
    EXPECT_LT(Hash31("a name long enough to wrap"), 0);
    // Fails to compile, not just to pass, if RsHash can no longer be evaluated at compile time.
    static_assert(RsHash(".pps") == 1612805297, "kind hashes are compile-time constants");
}

TEST(EngineHelpers, LowerCaseSkipsBothBytesOfGbkCharacters)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"ABC", "abc"},
        {"A\xb0\x41Z", "a\xb0\x41z"}, // second byte 'A' stays
        {"Q\xb0", "q\xb0"},           // a lead byte just before the end
        {"", ""},
    };
    for (const auto& c : cases) {
        // LowerCaseAscii changes the text in place, so each row is copied to a writable buffer;
        // rows must stay under 16 bytes.
        char text[16];
        strcpy(text, c.in);
        LowerCaseAscii(text);
        EXPECT_STREQ(text, c.out) << c.in;
    }
}

// The extension comes back in lower case with its dot, while the stem keeps its case. A dot in a
// folder name starts no extension.
TEST(EngineHelpers, ExtensionAndStem)
{
    const struct {
        const char* path;
        const char* ext;
        const char* stem;
    } cases[] = {
        {"C:\\Game\\CardSound\\HIT.MP3", ".mp3", "HIT"},
        {"C:\\Game.dir\\noext", "", "noext"},
        {"dir/sub.x/file.tar.GZ", ".gz", "file.tar"},
        {"\xb0\x5c.wav", ".wav", "\xb0\x5c"}, // 0x5C second byte is no separator
        {"C:\\a\\", "", ""},
        {"click", "", "click"},
    };
    for (const auto& c : cases) {
        char ext[ENGINE_PATH_SIZE], stem[ENGINE_PATH_SIZE];
        GetFileExtension(c.path, ext);
        GetFileStem(c.path, stem);
        EXPECT_STREQ(ext, c.ext) << c.path;
        EXPECT_STREQ(stem, c.stem) << c.path;
    }
    char ext[ENGINE_PATH_SIZE];
    std::string longName = "x." + std::string(400, 'e');
    GetFileExtension(longName.c_str(), ext);
    // The extension has 401 characters, so it must be cut to leave room for the terminator.
    EXPECT_EQ(strlen(ext), ENGINE_PATH_SIZE - 1u);
}

TEST(EngineHelpers, ModuleDirAndPaths)
{
    CTestEngineSystem system;
    ScopedEngineSystem scope(system);
    system.moduleFile = "C:\\Game\\client.exe";
    EXPECT_STREQ(EngineModuleDir(), "C:\\Game\\");
    EXPECT_STREQ(MakeModulePath("bass.dll"), "C:\\Game\\bass.dll");

    // 259 bytes fit; one more is not a path at all, so nothing is found.
    std::string fits(259 - strlen("C:\\Game\\"), 'n');
    EXPECT_EQ(strlen(MakeModulePath(fits.c_str())), 259u);
    // The answer is empty rather than cut short, since a shortened path could name some other
    // file.
    EXPECT_STREQ(MakeModulePath((fits + "n").c_str()), "");
    system.libraryPath = "C:\\Game\\";
    EXPECT_EQ(ModuleFileExists((fits + "n").c_str()), 0);

    // A GBK character whose second byte is 0x5C does not end the folder.
    system.moduleFile = "C:\\\xb0\x5cx.exe";
    SetEngineSystem(&system); // looks the folder up again
    // A plain byte search for the last backslash would stop inside the character and answer a
    // longer folder.
    EXPECT_STREQ(EngineModuleDir(), "C:\\");
}

TEST(EngineHelpers, FileExistsFindsFilesFoldersAndPatterns)
{
    const std::string dir = ProgramDir();
    const std::string file = dir + "exists_probe.txt";
    WriteBytes(file, "x");
    EXPECT_EQ(EngineFileExists(file.c_str()), 1);
    EXPECT_EQ(EngineFileExists((dir + "exists_probe.*").c_str()), 1);
    // The folder is asked for without its trailing backslash.
    EXPECT_EQ(EngineFileExists(dir.substr(0, dir.size() - 1).c_str()), 1);
    EXPECT_EQ(EngineFileExists((dir + "no_such_file.txt").c_str()), 0);
    EXPECT_EQ(EngineFileExists(""), 0);
    RemoveFile(file);
}

TEST(EngineLog, LineAndFileName)
{
    CTestEngineSystem system;
    ScopedEngineSystem scope(system);
    UseTestClock(system);
    WriteGameLog("x");
    WriteGameLog("%s%d", "\xb6\xfe", 2);
    // The second literal is split after \xfe because a hex escape takes every hex digit that
    // follows, and the 2 would become part of it.
    EXPECT_EQ(ReadBytes(TestLogPath()), "2016/08/03     09:05:07      x\r\n"
                                        "2016/08/03     09:05:07      \xb6\xfe" "2\r\n");
    RemoveFile(TestLogPath());
}

TEST(EngineLog, LongMessagesAreCutAtACharacterBoundary)
{
    CTestEngineSystem system;
    ScopedEngineSystem scope(system);
    UseTestClock(system);
    // 1022 bytes then a two-byte character: the character does not fit.
    WriteGameLog("%s\xb6\xfe%s", std::string(1022, 'a').c_str(), std::string(100, 'b').c_str());
    std::vector<std::string> lines = LogMessages();
    ASSERT_EQ(lines.size(), 1u);
    // Neither half of the character may remain, nor any of the text after it: a lone lead byte
    // would spoil the end of the line.
    EXPECT_EQ(lines[0], std::string(1022, 'a'));
    RemoveFile(TestLogPath());
}

TEST(EngineLog, SharesTheDailyFileWithTheSupportLogWholeLinesOnly)
{
    // Both writers append to Game<date>.log beside the program from their
    // own threads; every line must come out whole.
    CTestEngineSystem system;
    ScopedEngineSystem scope(system);
    system.bFixedClock = true;
    // The engine's clock is fixed at the present time, so that its file name carries the same date
    // as the support log's.
    ZflGetLocalTime(&system.now);
    char name[32];
    std::snprintf(name, sizeof(name), "Game%d%02d%02d.log", system.now.nYear, system.now.nMonth, system.now.nDay);
    const std::string path = ProgramDir() + name;
    // The lines are counted below, so the file must start out empty.
    RemoveFile(path);
    ZflLogInit("Game", 0);
    const int kLines = 300;
    const std::string engineText(200, 'e'), supportText(200, 's');
    std::thread engine([&] {
        for (int i = 0; i < kLines; ++i)
            WriteGameLog("%s", engineText.c_str());
    });
    for (int i = 0; i < kLines; ++i)
        ZflLogWrite("%s", supportText.c_str());
    // Both writers must have finished before the file is read, or the counts could fall short.
    engine.join();
    ZflLogTerm();

    const std::string text = ReadBytes(path);
    int engineLines = 0, supportLines = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find("\r\n", at);
        // The last line needs its ending too; a cut-off tail fails here.
        ASSERT_NE(end, std::string::npos);
        std::string line = text.substr(at, end - at);
        // The text before the message is 29 bytes in engine lines and 22 in support lines, so
        // whole lines are 229 or 222 bytes long. A mixed or torn line fits neither form.
        if (line.size() == 29 + engineText.size() && line.compare(29, std::string::npos, engineText) == 0)
            ++engineLines;
        else if (line.size() == 22 + supportText.size() && line.compare(22, std::string::npos, supportText) == 0)
            ++supportLines;
        else
            ADD_FAILURE() << "broken line: " << line;
        at = end + 2;
    }
    EXPECT_EQ(engineLines, kLines);
    EXPECT_EQ(supportLines, kLines);
    RemoveFile(path);
}

TEST(EngineHelpers, LoadFileData)
{
    CTestEngineSystem system;
    ScopedEngineSystem scope(system);
    UseTestClock(system);
    const std::string dir = ProgramDir();
    WriteBytes(dir + "data_probe.bin", std::string("ab\0c", 4));

    std::string forward = dir + "data_probe.bin";
    for (char& c : forward)
        if (c == '\\')
            c = '/';
    // LoadFileData rewrites the path in place, so it gets a writable, terminated copy.
    std::vector<char> path(forward.begin(), forward.end());
    path.push_back('\0');
    // Starts at a wrong value to show that the call really sets it.
    size_t length = 99;
    BYTE* pData = LoadFileData(path.data(), &length);
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(length, 4u);
    // Compares five bytes for a file of four: the buffer has a zero after the data that the length
    // does not count.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(pData), 5), std::string("ab\0c\0", 5));
    EXPECT_STREQ(path.data(), (dir + "data_probe.bin").c_str()); // slashes turned
    // The caller owns the buffer and must release it with delete[].
    delete[] pData;

    char empty[1] = "";
    // An empty path fails without a log line; the single line checked below belongs to the missing
    // file.
    EXPECT_EQ(LoadFileData(empty, &length), nullptr);
    std::string missing = dir + "missing_probe.bin";
    std::vector<char> missingPath(missing.begin(), missing.end());
    missingPath.push_back('\0');
    EXPECT_EQ(LoadFileData(missingPath.data(), &length), nullptr);
    EXPECT_EQ(length, 0u);
    std::vector<std::string> lines = LogMessages();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "文件" + missing + " 打开失败!");
    RemoveFile(dir + "data_probe.bin");
    RemoveFile(TestLogPath());
}

TEST(EngineHelpers, SystemErrorBox)
{
    CTestEngineSystem system;
    ScopedEngineSystem scope(system);
    ShowSystemError("字体创建");
    // The test system records the box, so its text, caption and kind can be checked.
    ASSERT_EQ(system.boxes.size(), 1u);
    EXPECT_EQ(system.boxes[0].text, "字体创建 由于以下错误而失败: access denied");
    EXPECT_EQ(system.boxes[0].caption, "错误");
    EXPECT_EQ(system.boxes[0].nType, 0x10u);
    EXPECT_FALSE(system.boxes[0].bApp);
}
