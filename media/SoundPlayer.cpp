// The sound player: samples through the resource manager's audio library,
// sndPlaySound without it.
#include "SoundPlayer.h"

#include "EngineSystem.h"
#include "ResourceManager.h"

#include <cstdio>

CSoundPlayer::CSoundPlayer(int nVolume, int nLevel, CResourceManager* pManager)
    : m_nVolume(nVolume), m_nLevel(nLevel), m_pManager(pManager)
{
}

CResourceManager& CSoundPlayer::Manager() const
{
    // Looked up at each use, so constructing a player does not touch the shared manager.
    return m_pManager ? *m_pManager : CResourceManager::Instance();
}

void CSoundPlayer::Init()
{
    if (Manager().LoadBass())
        m_bReady = TRUE;
}

void CSoundPlayer::Play(LPCSTR pszPath)
{
    if (m_bMute || pszPath == nullptr)
        return;
    // Also the path taken before Init has succeeded and after ClearReady.
    if (!m_bReady) {
        EngineSystem().PlaySoundFile(pszPath, FALLBACK_FLAGS);
        return;
    }
    // Once the library is ready a sound it cannot load stays silent.
    DWORD sample = GetSample(pszPath);
    if (sample != 0)
        PlaySample(sample);
}

DWORD CSoundPlayer::GetSample(LPCSTR pszPath)
{
    if (!m_bReady)
        return 0;
    CResourceManager& manager = Manager();
    // The cache is asked first, so a file is loaded only on a miss. Zero stands for no sample, and
    // Play then stays silent.
    DWORD sample = manager.FindCachedSample(pszPath);
    return sample != 0 ? sample : manager.LoadSample(pszPath);
}

void CSoundPlayer::PlaySample(DWORD dwSample)
{
    Manager().PlaySample(dwSample, m_nVolume);
}

void CSoundPlayer::CloseMusic()
{
    if (!m_bMciOpen)
        return;
    // Room enough: "close " with an alias of up to 63 characters and the terminator takes 70
    // bytes.
    char command[80];
    std::snprintf(command, sizeof(command), "close %s", m_szMciAlias);
    EngineSystem().SendMciCommand(command, m_szMciReply, sizeof(m_szMciReply));
    m_nMusicStateA = 0;
    m_bMciOpen = FALSE;
    m_nMusicStateB = 0;
}
