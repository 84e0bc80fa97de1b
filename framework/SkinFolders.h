// What the skin manager knows without windows: which folders below "skins"
// are skins, the start-up choice of skin.ini, and the reading of skin.ini
// values. CGameSkin (GameSkin.h) builds on it.
#pragma once

#include "AfxString.h"
#include "AfxTypes.h"

#include <vector>

// One entry of a folder listing, as the file system returned it.
struct SkinDirEntry {
    CString strName;
    bool bDirectory;
};

typedef BOOL (*SkinFileTest)(LPCTSTR pszPath);

// The listing of pszDir ("*.*"), in the file system's order; false when the
// folder cannot be read.
bool SkinListDirectory(LPCTSTR pszDir, std::vector<SkinDirEntry>& entries);

// True for a name that stays inside the folder it is listed in: not empty,
// not made of dots alone (blanks after them included, as Windows drops
// them), no path separator, drive colon or wildcard.
bool IsPlainSkinFolderName(LPCTSTR pszName);

// The skin.ini paths "<skins folder><name>\skin.ini" of the folder entries
// that hold one (fnExists says so), in listing order; other entries take no
// place. pszSkinsDir ends with a backslash.
void SkinCollectFolders(const std::vector<SkinDirEntry>& entries, LPCTSTR pszSkinsDir,
                        SkinFileTest fnExists, std::vector<CString>& iniPaths);

// The skin of a start: the settings file's SKIN/Path when it names a file,
// else "<program folder>skins\skin1\skin.ini" when that exists (then
// bWriteBack is set), else empty.
CString SkinChooseStartupPath(LPCTSTR pszSettingsPath, LPCTSTR pszProgramFolder,
                              SkinFileTest fnIsFile, bool* pbWriteBack);

// A colour of "r g b" (decimal, blank separated): a missing green or blue
// repeats the one before, each part is cut to 8 bits, an empty value gives
// crDefault.
COLORREF SkinParseColor(LPCTSTR pszValue, COLORREF crDefault);

// A skin.ini text value: at most nMaxChars characters, trimmed of blanks.
CString SkinReadValue(LPCTSTR pszIniPath, LPCTSTR pszSection, LPCTSTR pszKey,
                      LPCTSTR pszDefault, int nMaxChars);
