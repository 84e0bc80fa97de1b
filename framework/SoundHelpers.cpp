/*
 * Plays sounds either from a module's resources or from files below the hall folder, and stays
 * silent when a resource is missing.
 */
#include "SoundHelpers.h"

#include "AfxString.h"
#include "MachineId.h"

#include <mmsystem.h>

namespace {

HMODULE g_hSoundModule = nullptr;

} // namespace

void SetSoundResourceModule(HMODULE hModule)
{
    g_hSoundModule = hModule;
}

void PlayResSoundEx(UINT nId, UINT nFlags)
{
    HMODULE hModule = g_hSoundModule ? g_hSoundModule : GetModuleHandleA(nullptr);
    HRSRC hRes = FindResourceA(hModule, MAKEINTRESOURCEA(nId), "sound");
    if (hRes == nullptr)
        return;
    HGLOBAL hData = LoadResource(hModule, hRes);
    LPCSTR pData = hData ? static_cast<LPCSTR>(LockResource(hData)) : nullptr;
    // With SND_ASYNC the system reads pData after this call returns, so the module holding the
    // resource must stay loaded while the sound plays.
    if (pData != nullptr)
        sndPlaySoundA(pData, nFlags | SND_NODEFAULT | SND_MEMORY);
}

void PlayResSound(UINT nId)
{
    PlayResSoundEx(nId, SND_ASYNC | SND_NOSTOP);
}

void PlayHallSound(LPCTSTR pszFolder, LPCTSTR pszFile, UINT nFlags)
{
    CString strPath = GetHallDir();
    strPath += "share\\sound\\";
    strPath += pszFolder;
    strPath += "\\";
    strPath += pszFile;
    PlaySoundA(strPath, nullptr, nFlags | SND_FILENAME);
}
