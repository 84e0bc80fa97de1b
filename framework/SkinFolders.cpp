/*
 * Picks skin folders out of a listing, chooses the skin to start with and reads single values from
 * a skin.ini. Whether a file exists is asked through a function the caller passes, so the folder
 * choice also works on made-up listings. Nothing is kept between calls.
 */
#include "SkinFolders.h"

#include "CommonHelpers.h"
#include "ZflSystem.h"

#include <cstring>

bool IsPlainSkinFolderName(LPCTSTR pszName)
{
    if (pszName == nullptr || pszName[0] == '\0')
        return false;
    bool bOnlyDots = true;
    size_t nBlanks = 0; // at the end, which Windows drops from a name
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(pszName); *p; ++p) {
        // A lead byte right before the end falls through to the single-byte tests, so the skip
        // below cannot step over the closing zero.
        if (AfxIsGbkLeadByte(*p) && p[1] != '\0') {
            // A trail byte may be 0x5C: it is part of the character, not a separator.
            bOnlyDots = false;
            nBlanks = 0;
            ++p;
            continue;
        }
        if (*p == '\\' || *p == '/' || *p == ':' || *p == '*' || *p == '?')
            return false;
        if (*p == ' ') {
            ++nBlanks;
            continue;
        }
        // Blanks followed by another character lie inside the name: ". ." passes as a name, while
        // ".. " still counts as dots alone.
        if (nBlanks > 0 || *p != '.')
            bOnlyDots = false;
        nBlanks = 0;
    }
    // ".. " is read as "..".
    return !bOnlyDots;
}

void SkinCollectFolders(const std::vector<SkinDirEntry>& entries, LPCTSTR pszSkinsDir,
                        SkinFileTest fnExists, std::vector<CString>& iniPaths)
{
    iniPaths.clear();
    for (const SkinDirEntry& entry : entries) {
        // Listings carry "." and ".." as directories too; the name test drops them.
        if (!entry.bDirectory || !IsPlainSkinFolderName(entry.strName))
            continue;
        CString strPath;
        strPath.Format("%s%s\\skin.ini", pszSkinsDir, (LPCTSTR)entry.strName);
        if (fnExists(strPath))
            iniPaths.push_back(strPath);
    }
}

CString SkinChooseStartupPath(LPCTSTR pszSettingsPath, LPCTSTR pszProgramFolder,
                              SkinFileTest fnIsFile, bool* pbWriteBack)
{
    *pbWriteBack = false;
    char szPath[260] = {};
    ZflGetProfileString("SKIN", "Path", "", szPath, sizeof szPath, pszSettingsPath);
    if (szPath[0] != '\0' && fnIsFile(szPath))
        return CString(szPath);
    CString strDefault;
    strDefault.Format("%sskins\\skin1\\skin.ini", pszProgramFolder);
    // Only the default path asks to be written back, as a path from the settings is already stored
    // there.
    if (fnIsFile(strDefault)) {
        *pbWriteBack = true;
        return strDefault;
    }
    return CString();
}

COLORREF SkinParseColor(LPCTSTR pszValue, COLORREF crDefault)
{
    CString strValue(pszValue);
    TrimSpaces(strValue);
    return ParseRgb(strValue, crDefault);
}

CString SkinReadValue(LPCTSTR pszIniPath, LPCTSTR pszSection, LPCTSTR pszKey,
                      LPCTSTR pszDefault, int nMaxChars)
{
    // One byte more for the closing zero. Blanks count towards nMaxChars, because trimming comes
    // after the read.
    std::vector<char> buffer(static_cast<size_t>(nMaxChars) + 1, '\0');
    ZflGetProfileString(pszSection, pszKey, pszDefault, buffer.data(),
                        static_cast<DWORD>(buffer.size()), pszIniPath);
    CString strValue(buffer.data());
    TrimSpaces(strValue);
    return strValue;
}
