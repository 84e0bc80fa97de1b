// The resource manager's side of the sound player: bass.dll from the program
// folder, its 1.x or 2.x entry set, the sample cache.
#include "ResourceManager.h"

#include "EngineSystem.h"

#include <cstring>
#include <string>

namespace {

// 44100 Hz on the default device (-1), no flags.
const int kDefaultDevice = -1;
const DWORD kOutputRate = 44100;
// At most three playings of a sample; the longest playing one gives way.
const DWORD kMaxPlayings = 3;
const DWORD kOverrideLongest = 0x20000;

// Stores the entry in pfn with the type pfn already has. A missing entry leaves null there and
// gives false, so calls can be chained with && and stop at the first gap.
template <typename T>
bool Entry(void* hModule, const char* pszName, T& pfn)
{
    pfn = reinterpret_cast<T>(EngineSystem().FindEntry(hModule, pszName));
    return pfn != nullptr;
}

} // namespace

// A second call returns the module already held. Otherwise the steps are load, fetch entries,
// init, start, and only when all succeed are m_hBass and MANAGER_SOUND_READY set, which the other
// sound methods rely on.
void* CResourceManager::LoadBass()
{
    if (m_hBass)
        return m_hBass;
    if (!ModuleFileExists("bass.dll"))
        return nullptr;
    // The file just found, by its full path: the search order could give
    // another module of that name.
    const std::string path = MakeModulePath("bass.dll");
    CEngineSystem& system = EngineSystem();
    void* hModule = system.LoadModule(path.c_str());
    if (hModule == nullptr)
        return nullptr;

    // Stays false on a missing entry, a failed init or a failed start alike, so one block below
    // cleans up after all three.
    bool started = false;
    BassEntries1& v1 = m_bass1;
    BassEntries2& v2 = m_bass2;
    // BASS_SamplePlayEx exists only in the 1.x library, so finding it settles the version. The
    // flag then selects the function table in every later call; the two sets take different
    // arguments.
    if (Entry(hModule, "BASS_SamplePlayEx", v1.pfnSamplePlayEx)) {
        m_dwFlags |= MANAGER_BASS_1X;
        // Every entry that is called must be there, or there is no library.
        bool complete = Entry(hModule, "BASS_Init", v1.pfnInit) && Entry(hModule, "BASS_Start", v1.pfnStart) &&
                        Entry(hModule, "BASS_SampleLoad", v1.pfnSampleLoad) &&
                        Entry(hModule, "BASS_Stop", v1.pfnStop) && Entry(hModule, "BASS_Free", v1.pfnFree);
        if (complete && v1.pfnInit(kDefaultDevice, kOutputRate, 0, system.MainWindow())) {
            started = v1.pfnStart() != FALSE;
            // Init succeeded here, so its device must be freed before the module is unloaded.
            if (!started)
                v1.pfnFree();
        }
    } else {
        m_dwFlags &= ~MANAGER_BASS_1X;
        bool complete = Entry(hModule, "BASS_Init", v2.pfnInit) && Entry(hModule, "BASS_Start", v2.pfnStart) &&
                        Entry(hModule, "BASS_SampleLoad", v2.pfnSampleLoad) &&
                        Entry(hModule, "BASS_SampleGetChannel", v2.pfnSampleGetChannel) &&
                        Entry(hModule, "BASS_ChannelPlay", v2.pfnChannelPlay) &&
                        Entry(hModule, "BASS_Stop", v2.pfnStop) && Entry(hModule, "BASS_Free", v2.pfnFree);
        if (complete && v2.pfnInit(kDefaultDevice, kOutputRate, 0, system.MainWindow(), nullptr)) {
            started = v2.pfnStart() != FALSE;
            if (!started)
                v2.pfnFree();
        }
    }
    // The entry pointers lead into the module and are dead once it is unloaded, so both tables are
    // emptied.
    if (!started) {
        system.UnloadModule(hModule);
        m_bass1 = BassEntries1{};
        m_bass2 = BassEntries2{};
        return nullptr;
    }
    m_hBass = hModule;
    m_dwFlags |= MANAGER_SOUND_READY;
    return m_hBass;
}

// Stop and free run while the module is still loaded; unloading first would leave their pointers
// dangling. Without a loaded module it does nothing, so it may be called twice.
void CResourceManager::UnloadBass()
{
    if (m_hBass == nullptr)
        return;
    if (m_dwFlags & MANAGER_BASS_1X) {
        m_bass1.pfnStop();
        m_bass1.pfnFree();
    } else {
        m_bass2.pfnStop();
        m_bass2.pfnFree();
    }
    EngineSystem().UnloadModule(m_hBass);
    m_hBass = nullptr;
    m_bass1 = BassEntries1{};
    m_bass2 = BassEntries2{};
    // BASS_Free has released the samples.
    m_samples.clear();
    m_dwFlags &= ~MANAGER_SOUND_READY;
}

// Returns 0 both for a path not cached and while the library is not ready. Paths are compared by
// PathLess, not byte by byte as a plain string map would.
DWORD CResourceManager::FindCachedSample(LPCSTR pszPath)
{
    if (!(m_dwFlags & MANAGER_SOUND_READY))
        return 0;
    auto it = m_samples.find(pszPath);
    return it == m_samples.end() ? 0 : it->second;
}

// FALSE says the argument is a file name, not memory; offset and length 0 take the whole file.
DWORD CResourceManager::LoadSampleFromFile(LPCSTR pszPath)
{
    if (m_dwFlags & MANAGER_BASS_1X)
        return m_bass1.pfnSampleLoad(FALSE, pszPath, 0, 0, kMaxPlayings, kOverrideLongest);
    return m_bass2.pfnSampleLoad(FALSE, pszPath, 0, 0, kMaxPlayings, kOverrideLongest);
}

// Looks for the stem with ".sound" added: "click" becomes "click.sound". The record's bytes serve
// only this one load call, so the resource is released afterwards whether or not a sample came of
// it.
DWORD CResourceManager::LoadSampleFromRecord(LPCSTR pszStem)
{
    const std::string name = std::string(pszStem) + ".sound";
    ResourceRecord* pRecord = LookupResource(name.c_str());
    if (pRecord == nullptr)
        return 0;
    DWORD sample = 0;
    // A record whose file did not read comes back without bytes.
    if (pRecord->pData) {
        if (m_dwFlags & MANAGER_BASS_1X)
            sample = m_bass1.pfnSampleLoad(TRUE, pRecord->pData, 0, pRecord->nLength, kMaxPlayings, kOverrideLongest);
        else
            sample = m_bass2.pfnSampleLoad(TRUE, pRecord->pData, 0, pRecord->nLength, kMaxPlayings, kOverrideLongest);
    }
    ReleaseResource(pRecord->nKey);
    return sample;
}

// Does not consult the cache, so ask FindCachedSample first. A ".sound" path tries the file and
// then the record of its stem, a path without extension tries the record only, and other
// extensions, such as ".mid", give 0.
DWORD CResourceManager::LoadSample(LPCSTR pszPath)
{
    if (!(m_dwFlags & MANAGER_SOUND_READY))
        return 0;
    char extension[ENGINE_PATH_SIZE], stem[ENGINE_PATH_SIZE];
    GetFileExtension(pszPath, extension);
    GetFileStem(pszPath, stem);
    DWORD sample = 0;
    if (!strcmp(extension, ".wav") || !strcmp(extension, ".mp3") || !strcmp(extension, ".ogg")) {
        sample = LoadSampleFromFile(pszPath);
    } else if (!strcmp(extension, ".sound")) {
        sample = LoadSampleFromFile(pszPath);
        if (sample == 0)
            sample = LoadSampleFromRecord(stem);
    } else if (extension[0] == '\0') {
        sample = LoadSampleFromRecord(stem);
    }
    // Only successes are cached, under the path as given, so a failed path is tried again at the
    // next call.
    if (sample != 0)
        m_samples.emplace(pszPath, sample);
    return sample;
}

void CResourceManager::PlaySample(DWORD dwSample, int nVolume)
{
    if (!(m_dwFlags & MANAGER_SOUND_READY))
        return;
    if (m_dwFlags & MANAGER_BASS_1X) {
        // From the start, default rate (-1) and pan (-101), default looping.
        m_bass1.pfnSamplePlayEx(dwSample, 0, -1, nVolume, -101, -1);
        return;
    }
    // The 2.x set plays channels, not samples, so one is fetched first; TRUE restarts it from the
    // beginning. nVolume has no part in this branch.
    DWORD channel = m_bass2.pfnSampleGetChannel(dwSample, FALSE);
    m_bass2.pfnChannelPlay(channel, TRUE);
}
