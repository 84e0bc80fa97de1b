// The sound player against the stand-in bass.dll builds through the real
// LoadLibrary and GetProcAddress. The test poses as a program in the folder
// of one stand-in ("bass_<set>\" beside it); each stand-in logs every call
// with its arguments, which is what is checked: nothing is heard.
#include "MediaTestUtil.h"
#include "ResourceManager.h"
#include "SoundPlayer.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

// Splits at CR LF. A last line without an ending still counts, and an ending at the very end of
// the text adds no empty line.
std::vector<std::string> ReadLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::string text = ReadBytes(path);
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find("\r\n", at);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(at, end - at));
        // For an unterminated last line this lands beyond the text, which ends the loop.
        at = end + 2;
    }
    return lines;
}

std::string Hex(const void* p)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%p", p);
    return text;
}

class BassStandinTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_window = CreateWindowExA(0, "STATIC", "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_window, nullptr);
        m_system.bRealLibraries = true;
        m_system.bRealSounds = true;
        // The same handle is expected in each logged BASS_Init call.
        m_system.mainWindow = m_window;
    }
    void TearDown() override
    {
        // Environment variables belong to the whole process, so a value left here would reach the
        // next test.
        SetEnvironmentVariableA("BASS_STANDIN_LOG", nullptr);
        SetEnvironmentVariableA("BASS_STANDIN_FAIL", nullptr);
        DestroyWindow(m_window);
        for (const std::string& f : m_files)
            RemoveFile(f);
    }
    // Poses as a program in bass_<set>\ with a "hit.mp3" there; the
    // stand-in's log is its "calls.log".
    std::string UseSet(const char* set)
    {
        m_folder = ProgramDir() + "bass_" + set + "\\";
        m_system.moduleFile = m_folder + "Tesk.exe";
        // Installed again after moduleFile changes, so that the program folder is looked up anew
        // for this set.
        SetEngineSystem(&m_system);
        m_log = m_folder + "calls.log";
        // A log left from an earlier run would put its lines before the ones being checked.
        RemoveFile(m_log);
        m_files.push_back(m_log);
        SetEnvironmentVariableA("BASS_STANDIN_LOG", m_log.c_str());
        // RIFF WAVE content under an ".mp3" name, as the game's sounds are.
        const std::string hit = m_folder + "hit.mp3";
        // The explicit length is needed because the content has zero bytes; without it the string
        // would stop at the first one.
        WriteBytes(hit, std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x22\x56\0\0\x44\xac\0\0\2\0\x10\0data\0\0\0\0", 44));
        m_files.push_back(hit);
        return m_folder;
    }
    // Asks by full path, since each set's library has the same file name. GetModuleHandleA adds no
    // reference, so asking does not keep the library loaded.
    bool LibraryLoaded() const { return GetModuleHandleA((m_folder + "bass.dll").c_str()) != nullptr; }

    HWND m_window = nullptr;
    CTestEngineSystem m_system;
    // Declared after m_system, so it is built after it and destroyed before it.
    ScopedEngineSystem m_scope{m_system};
    std::string m_folder, m_log;
    std::vector<std::string> m_files;
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(BassStandinTest, EachEntrySetWithItsOwnArguments)
{
    // The sets differ in the calls expected: v1 takes four BASS_Init arguments and plays with one
    // call, v2 takes five and first gets a channel from the sample.
    const struct {
        const char* set;
        DWORD flags;
        Lines init, plays, release;
    } cases[] = {
        {"v1", MANAGER_SOUND_READY | MANAGER_BASS_1X,
         {"BASS_Init(-1, 44100, 0, " + Hex(m_window) + ")", "BASS_Start()"},
         {"BASS_SampleLoad(0, @hit.mp3, 0, 0, 3, 0x20000) = 65536", "BASS_SamplePlayEx(65536, 0, -1, 50, -101, -1)",
          "BASS_SamplePlayEx(65536, 0, -1, 50, -101, -1)", "BASS_SampleLoad(0, @gone.mp3, 0, 0, 3, 0x20000) = 0"},
         {"BASS_Stop()", "BASS_Free()"}},
        {"v2", MANAGER_SOUND_READY,
         {"BASS_Init(-1, 44100, 0, " + Hex(m_window) + ", " + Hex(nullptr) + ")", "BASS_Start()"},
         {"BASS_SampleLoad(0, @hit.mp3, 0, 0, 3, 0x20000) = 65536", "BASS_SampleGetChannel(65536, 0)",
          "BASS_ChannelPlay(65537, 1)", "BASS_SampleGetChannel(65536, 0)", "BASS_ChannelPlay(65538, 1)",
          "BASS_SampleLoad(0, @gone.mp3, 0, 0, 3, 0x20000) = 0"},
         {"BASS_Stop()", "BASS_Free()"}},
    };
    for (const auto& c : cases) {
        const std::string folder = UseSet(c.set);
        // The folder is known only once UseSet has run, so '@' marks its place in the table and is
        // replaced here.
        auto at = [&](Lines lines) {
            for (std::string& line : lines) {
                size_t mark = line.find('@');
                if (mark != std::string::npos)
                    line.replace(mark, 1, folder);
            }
            return lines;
        };
        CResourceManager manager;
        CSoundPlayer player(50, 100, &manager);
        player.Init();
        ASSERT_TRUE(player.IsReady()) << c.set;
        EXPECT_TRUE(LibraryLoaded()) << c.set;
        EXPECT_EQ(m_system.loadedPaths, Lines{folder + "bass.dll"}) << c.set;
        EXPECT_EQ(manager.GetFlags(), c.flags) << c.set;
        EXPECT_EQ(ReadLines(m_log), c.init) << c.set;

        // Starts the log afresh, so the next comparison sees only the calls made by Play.
        RemoveFile(m_log);
        player.Play((folder + "hit.mp3").c_str());
        // The second play must reuse the sample: the expected log has one BASS_SampleLoad for this
        // file but two plays.
        player.Play((folder + "hit.mp3").c_str());
        // The load is tried and answers 0, and no play call may follow it.
        player.Play((folder + "gone.mp3").c_str());
        EXPECT_EQ(ReadLines(m_log), at(c.plays)) << c.set;
        // With the library ready, nothing may go through the Windows sound call as well.
        EXPECT_TRUE(m_system.sounds.empty()) << c.set;

        RemoveFile(m_log);
        // Releasing the manager is what stops and frees BASS and unloads the library, while the
        // player still exists.
        manager.ReleaseAll();
        EXPECT_EQ(ReadLines(m_log), c.release) << c.set;
        EXPECT_FALSE(LibraryLoaded()) << c.set;
        m_system.loadedPaths.clear();
    }
}

TEST_F(BassStandinTest, ALibraryThatCannotRunFallsBackToWindows)
{
    // Each case fails one step later: at the entries, in BASS_Init, in BASS_Start. Only the last
    // expects BASS_Free, because only there had BASS_Init succeeded.
    const struct {
        const char* set;
        const char* fail;
        Lines log;
    } cases[] = {
        // A missing entry of the chosen set: never started.
        {"v2_noplay", nullptr, {}},
        {"v1", "BASS_Init", {"BASS_Init(-1, 44100, 0, " + Hex(m_window) + ")"}},
        {"v2", "BASS_Start",
         {"BASS_Init(-1, 44100, 0, " + Hex(m_window) + ", " + Hex(nullptr) + ")", "BASS_Start()", "BASS_Free()"}},
    };
    for (const auto& c : cases) {
        const std::string folder = UseSet(c.set);
        // A null value removes the variable, so the first case runs with no forced failure.
        SetEnvironmentVariableA("BASS_STANDIN_FAIL", c.fail);
        m_system.sounds.clear();
        m_system.soundResults.clear();
        CResourceManager manager;
        CSoundPlayer player(50, 100, &manager);
        player.Init();
        EXPECT_FALSE(player.IsReady()) << c.set;
        EXPECT_FALSE(LibraryLoaded()) << c.set;
        EXPECT_EQ(ReadLines(m_log), c.log) << c.set;

        // sndPlaySound takes RIFF WAVE content under an ".mp3" name; a
        // missing file plays nothing (no default sound).
        player.Play((folder + "hit.mp3").c_str());
        player.Play((folder + "gone.mp3").c_str());
        // An assertion that stops the test, because the next line indexes the first sound.
        ASSERT_EQ(m_system.sounds.size(), 2u) << c.set;
        EXPECT_EQ(m_system.sounds[0].second, static_cast<UINT>(SND_FILENAME | SND_ASYNC | SND_NOSTOP | SND_NODEFAULT));
        EXPECT_EQ(m_system.soundResults, (std::vector<BOOL>{TRUE, FALSE})) << c.set;
        // Stops a sound that is still playing; with SND_NOSTOP the next case's play would
        // otherwise be refused.
        sndPlaySoundA(nullptr, 0);
    }
}
