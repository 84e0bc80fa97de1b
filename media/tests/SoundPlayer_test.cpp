// The sound player over fake audio libraries: the test system poses as a
// program in C:\Game\ with bass.dll there, whose entries are the functions
// below; each call is logged with its arguments.
#include "SoundPlayer.h"

#include "BassEntries.h"
#include "MediaTestUtil.h"
#include "ResourceManager.h"

#include <gtest/gtest.h>

#include <cstdarg>

namespace {

std::vector<std::string> g_calls;
bool g_failInit = false, g_failStart = false;
DWORD g_nextSample = 100;

void Call(const char* pszFormat, ...)
{
    char text[512];
    va_list args;
    va_start(args, pszFormat);
    std::vsnprintf(text, sizeof(text), pszFormat, args);
    va_end(args);
    g_calls.push_back(text);
}

unsigned U(DWORD v)
{
    return static_cast<unsigned>(v);
}

std::string P(const void* p)
{
    char text[24];
    std::snprintf(text, sizeof(text), "%#lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(p)));
    return text;
}

// Samples load from paths that contain "ok", or from memory with bytes.
DWORD Sample(BOOL mem, const void* file, DWORD length)
{
    if (mem)
        return length ? g_nextSample++ : 0;
    return strstr(static_cast<const char*>(file), "ok") ? g_nextSample++ : 0;
}

BOOL BASSAPI Init1(int device, DWORD freq, DWORD flags, void* win)
{
    Call("Init(%d,%u,%u,%s)", device, U(freq), U(flags), P(win).c_str());
    return !g_failInit;
}
BOOL BASSAPI Init2(int device, DWORD freq, DWORD flags, void* win, const void* guid)
{
    Call("Init(%d,%u,%u,%s,%s)", device, U(freq), U(flags), P(win).c_str(), P(guid).c_str());
    return !g_failInit;
}
BOOL BASSAPI Start()
{
    Call("Start");
    return !g_failStart;
}
BOOL BASSAPI Stop()
{
    Call("Stop");
    return TRUE;
}
BOOL BASSAPI Free()
{
    Call("Free");
    return TRUE;
}
DWORD BASSAPI Load1(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD max, DWORD flags)
{
    Call("Load(%d,%s,%u,%u,%u,%#x)", mem, mem ? "<mem>" : static_cast<const char*>(file), U(offset), U(length), U(max),
         U(flags));
    return Sample(mem, file, length);
}
DWORD BASSAPI Load2(BOOL mem, const void* file, uint64_t offset, DWORD length, DWORD max, DWORD flags)
{
    Call("Load(%d,%s,%s,%u,%u,%#x)", mem, mem ? "<mem>" : static_cast<const char*>(file),
         std::to_string(offset).c_str(), U(length), U(max), U(flags));
    return Sample(mem, file, length);
}
DWORD BASSAPI PlayEx(DWORD sample, DWORD start, int freq, int volume, int pan, BOOL loop)
{
    Call("PlayEx(%u,%u,%d,%d,%d,%d)", U(sample), U(start), freq, volume, pan, loop);
    return 1;
}
DWORD BASSAPI GetChannel(DWORD sample, BOOL onlyNew)
{
    Call("GetChannel(%u,%d)", U(sample), onlyNew);
    return sample + 1000;
}
BOOL BASSAPI ChannelPlay(DWORD channel, BOOL restart)
{
    Call("ChannelPlay(%u,%d)", U(channel), restart);
    return TRUE;
}

template <typename T>
void* Fn(T pfn)
{
    return reinterpret_cast<void*>(pfn);
}

std::map<std::string, void*> Set1()
{
    return {{"BASS_SamplePlayEx", Fn(PlayEx)}, {"BASS_Init", Fn(Init1)}, {"BASS_Start", Fn(Start)},
            {"BASS_SampleLoad", Fn(Load1)},    {"BASS_Stop", Fn(Stop)},  {"BASS_Free", Fn(Free)}};
}

std::map<std::string, void*> Set2()
{
    return {{"BASS_Init", Fn(Init2)},
            {"BASS_Start", Fn(Start)},
            {"BASS_SampleLoad", Fn(Load2)},
            {"BASS_SampleGetChannel", Fn(GetChannel)},
            {"BASS_ChannelPlay", Fn(ChannelPlay)},
            {"BASS_Stop", Fn(Stop)},
            {"BASS_Free", Fn(Free)}};
}

class SoundPlayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_calls.clear();
        g_failInit = g_failStart = false;
        g_nextSample = 100;
        m_system.moduleFile = "C:\\Game\\Tesk.exe";
        m_system.loadedPaths.clear();
        m_system.sounds.clear();
        m_system.nFreed = 0;
    }
    void WithLibrary(std::map<std::string, void*> entries)
    {
        m_system.libraryPath = "C:\\Game\\bass.dll";
        m_system.entries = std::move(entries);
    }
    CTestEngineSystem m_system;
    ScopedEngineSystem m_scope{m_system};
};

using Calls = std::vector<std::string>;

} // namespace

TEST_F(SoundPlayerTest, WithoutTheLibraryEveryPathGoesToWindows)
{
    CResourceManager manager;
    CSoundPlayer player(50, 100, &manager);
    player.Init();
    EXPECT_FALSE(player.IsReady());
    EXPECT_TRUE(m_system.loadedPaths.empty());
    for (const char* path : {"C:\\Game\\hit.mp3", "C:\\Game\\a.wav", "C:\\Game\\x.wma", ""})
        player.Play(path);
    ASSERT_EQ(m_system.sounds.size(), 4u);
    for (const auto& sound : m_system.sounds)
        EXPECT_EQ(sound.second, 0x20013u) << sound.first; // file, async, no-stop, no default sound
    EXPECT_EQ(m_system.sounds[0].first, "C:\\Game\\hit.mp3");
    EXPECT_EQ(manager.SampleCount(), 0u);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(SoundPlayerTest, TheTwoEntrySets)
{
    const struct {
        const char* label;
        std::map<std::string, void*> entries;
        DWORD flags;
        Calls init, firstPlay, secondPlay;
    } cases[] = {
        {"1.x", Set1(), MANAGER_SOUND_READY | MANAGER_BASS_1X,
         {"Init(-1,44100,0,0x10052)", "Start"},
         {"Load(0,C:\\Game\\ok.mp3,0,0,3,0x20000)", "PlayEx(100,0,-1,50,-101,-1)"},
         {"PlayEx(100,0,-1,50,-101,-1)"}},
        {"2.x", Set2(), MANAGER_SOUND_READY,
         {"Init(-1,44100,0,0x10052,0)", "Start"},
         {"Load(0,C:\\Game\\ok.mp3,0,0,3,0x20000)", "GetChannel(100,0)", "ChannelPlay(1100,1)"},
         {"GetChannel(100,0)", "ChannelPlay(1100,1)"}},
    };
    for (const auto& c : cases) {
        SetUp();
        WithLibrary(c.entries);
        CResourceManager manager;
        CSoundPlayer player(50, 100, &manager);
        player.Init();
        ASSERT_TRUE(player.IsReady()) << c.label;
        EXPECT_EQ(manager.GetFlags(), c.flags) << c.label;
        // Loaded by the full path of the file found, not by bare name.
        EXPECT_EQ(m_system.loadedPaths, Calls{"C:\\Game\\bass.dll"}) << c.label;
        EXPECT_EQ(g_calls, c.init) << c.label;

        g_calls.clear();
        player.Play("C:\\Game\\ok.mp3");
        EXPECT_EQ(g_calls, c.firstPlay) << c.label;
        g_calls.clear();
        player.Play("C:\\Game\\ok.mp3"); // cached: no second load
        EXPECT_EQ(g_calls, c.secondPlay) << c.label;
        EXPECT_TRUE(m_system.sounds.empty()) << c.label;

        // Releasing everything stops and frees the library and the cache.
        g_calls.clear();
        manager.ReleaseAll();
        EXPECT_EQ(g_calls, (Calls{"Stop", "Free"})) << c.label;
        EXPECT_EQ(m_system.nFreed, 1) << c.label;
        EXPECT_EQ(manager.SampleCount(), 0u) << c.label;
        EXPECT_EQ(manager.GetFlags() & MANAGER_SOUND_READY, 0u) << c.label;
    }
}

TEST_F(SoundPlayerTest, ExtensionsCacheAndMute)
{
    WithLibrary(Set1());
    CResourceManager manager;
    CSoundPlayer player(50, 100, &manager);
    player.Init();
    g_calls.clear();
    const struct {
        const char* path;
        Calls calls;
    } cases[] = {
        {"C:\\Game\\ok.wav", {"Load(0,C:\\Game\\ok.wav,0,0,3,0x20000)", "PlayEx(100,0,-1,50,-101,-1)"}},
        // Lower-cased before the choice, yet another cache entry.
        {"C:\\Game\\ok.WAV", {"Load(0,C:\\Game\\ok.WAV,0,0,3,0x20000)", "PlayEx(101,0,-1,50,-101,-1)"}},
        {"C:\\Game\\ok.ogg", {"Load(0,C:\\Game\\ok.ogg,0,0,3,0x20000)", "PlayEx(102,0,-1,50,-101,-1)"}},
        {"C:\\Game\\ok.wma", {}},
        {"C:\\Game\\ok.mid", {}},
        // Not loaded, not cached: tried again at the next play.
        {"C:\\Game\\bad.mp3", {"Load(0,C:\\Game\\bad.mp3,0,0,3,0x20000)"}},
        {"C:\\Game\\bad.mp3", {"Load(0,C:\\Game\\bad.mp3,0,0,3,0x20000)"}},
        // ".sound": the file, then the resource stem + ".sound" (none here).
        {"C:\\Game\\click.sound", {"Load(0,C:\\Game\\click.sound,0,0,3,0x20000)"}},
        // No extension: only the resource.
        {"C:\\Game\\click", {}},
    };
    for (const auto& c : cases) {
        g_calls.clear();
        player.Play(c.path);
        EXPECT_EQ(g_calls, c.calls) << c.path;
    }
    EXPECT_EQ(manager.SampleCount(), 3u);
    EXPECT_TRUE(m_system.sounds.empty()); // no fallback once ready

    g_calls.clear();
    player.SetMute(TRUE);
    player.Play("C:\\Game\\ok.wav");
    player.ClearReady();
    player.Play("C:\\Game\\ok.wav");
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(m_system.sounds.empty());
    manager.ReleaseAll();
}

TEST_F(SoundPlayerTest, SoundResourcesLoadFromMemoryAndAreReleased)
{
    WithLibrary(Set2());
    const std::string file = ProgramDir() + "click_probe.dat";
    WriteBytes(file, "RIFF....WAVE");
    CResourceManager manager;
    manager.AddResourceRecord("click.sound", file.c_str(), KIND_SOUND, RsHash(".wav"));
    manager.AddResourceRecord("gone.sound", (ProgramDir() + "gone_probe.dat").c_str(), KIND_SOUND, RsHash(".wav"));
    CSoundPlayer player(50, 100, &manager);
    player.Init();
    g_calls.clear();
    player.Play("C:\\Game\\sounds\\click");
    EXPECT_EQ(g_calls, (Calls{"Load(1,<mem>,0,12,3,0x20000)", "GetChannel(100,0)", "ChannelPlay(1100,1)"}));
    ResourceRecord* pRecord = manager.LookupResource("click.sound");
    // The lookup above read the bytes again; the sample load's release had
    // dropped them.
    ASSERT_NE(pRecord, nullptr);
    EXPECT_EQ(pRecord->nLength, 12u);

    // A record whose file does not read comes back without bytes: nothing
    // goes to the library.
    g_calls.clear();
    player.Play("C:\\Game\\gone");
    EXPECT_TRUE(g_calls.empty());
    manager.ReleaseAll();
    RemoveFile(file);
}

TEST_F(SoundPlayerTest, ALibraryThatDoesNotStartIsNoLibrary)
{
    struct Case {
        const char* label;
        std::map<std::string, void*> entries;
        bool failInit, failStart;
        Calls calls;
    };
    std::map<std::string, void*> noPlay = Set2();
    noPlay.erase("BASS_ChannelPlay");
    std::map<std::string, void*> noFree = Set1();
    noFree.erase("BASS_Free");
    const Case cases[] = {
        {"init fails", Set1(), true, false, {"Init(-1,44100,0,0x10052)"}},
        {"start fails", Set2(), false, true, {"Init(-1,44100,0,0x10052,0)", "Start", "Free"}},
        {"2.x without BASS_ChannelPlay", noPlay, false, false, {}},
        {"1.x without BASS_Free", noFree, false, false, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        WithLibrary(c.entries);
        g_failInit = c.failInit;
        g_failStart = c.failStart;
        CResourceManager manager;
        CSoundPlayer player(50, 100, &manager);
        player.Init();
        EXPECT_FALSE(player.IsReady()) << c.label;
        EXPECT_EQ(g_calls, c.calls) << c.label;
        EXPECT_EQ(m_system.nFreed, 1) << c.label;
        EXPECT_EQ(manager.GetFlags() & MANAGER_SOUND_READY, 0u) << c.label;
        // Windows plays instead.
        player.Play("C:\\Game\\ok.mp3");
        ASSERT_EQ(m_system.sounds.size(), 1u) << c.label;
        EXPECT_EQ(m_system.sounds[0].second, CSoundPlayer::FALLBACK_FLAGS) << c.label;
    }
}

TEST_F(SoundPlayerTest, CloseMusicWithoutAnOpenDeviceSendsNothing)
{
    CResourceManager manager;
    CSoundPlayer player(50, 100, &manager);
    player.CloseMusic();
    EXPECT_TRUE(m_system.mciCommands.empty());
}
