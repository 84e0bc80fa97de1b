/*
 * Builds each sound's full path from the skin's folder, then plays it or tests that it exists.
 */
#include "TableSounds.h"

#include "EngineHelpers.h"

void CTableSounds::Close()
{
    m_player.CloseMusic();
    m_player.ClearReady();
}

void CTableSounds::SetSkinPath(LPCTSTR pszSkinIni, LPCTSTR pszExeDir)
{
    const CString path(pszSkinIni);
    const int n = path.ReverseFind('\\');
    // Left(n + 1) keeps the backslash, so names append directly: "skins\blue\skin.ini" gives
    // "skins\blue\".
    m_strBase = n >= 0 ? path.Left(n + 1) : CString(pszExeDir) + "skins\\skin1\\";
}

void CTableSounds::PlaySoundFile(LPCTSTR pszName)
{
    if (m_options.nSilence == 0)
        PlayPath(m_strBase + pszName);
}

BOOL CTableSounds::SoundFileExists(LPCTSTR pszName)
{
    return PathExists(m_strBase + pszName);
}

BOOL CTableSounds::PathExists(LPCTSTR pszPath)
{
    return EngineFileExists(pszPath) != 0;
}
