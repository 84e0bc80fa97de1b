/*
 * Keeps the path of the current skin.ini and reads paths, colours and sizes from that file. An
 * empty path is the one sign for "no skin"; the value readers then return their defaults or empty
 * text without reading a file. LoadSkin picks the path and fills the skin map, which the menu and
 * the command lookup share: a menu command is the map key plus ID_SKIN_FIRST.
 * GetSkinPathForCommand turns such a command back into a checked path, which SwitchSkin saves and
 * hands to the library.
 */
#include "GameSkin.h"

#include "AfxPath.h"
#include "OwnerDrawMenu.h"
#include "SkinFolders.h"
#include "Util.h"
#include "WinApp.h"
#include "ZflLog.h"
#include "ZflSystem.h"
#include "kvSkin.h"
#include "menus/SkinMenu_rc.h"

namespace {
const int kMaxValueChars = 258;
const int kMaxNameChars = 255;
} // namespace

CGameSkin::CGameSkin()
{
    m_mapSkins.InitHashTable(17);
    m_strProgramFolder = ZflGetProgramFolder();
    CWinApp* pApp = AfxGetApp();
    // Without an application object or name the settings file is "Tesk.ini". The folder already
    // ends in a backslash, so the format has no separator.
    const char* pszName = pApp && pApp->m_pszAppName ? pApp->m_pszAppName : "Tesk";
    m_strSettingsPath.Format("%s%s.ini", (LPCTSTR)m_strProgramFolder, pszName);
}

CGameSkin::~CGameSkin() = default;

void CGameSkin::SetLocations(LPCTSTR pszProgramFolder, LPCTSTR pszSettingsPath)
{
    m_strProgramFolder = pszProgramFolder;
    m_strSettingsPath = pszSettingsPath;
}

int CGameSkin::LoadSkin()
{
    bool bWriteBack = false;
    const CString strPath =
        SkinChooseStartupPath(m_strSettingsPath, m_strProgramFolder, &ZflFileExists, &bWriteBack);
    // The settings file is written only when the chooser asks for it; otherwise the path is kept
    // in memory alone.
    if (bWriteBack)
        SetSkinPath(strPath);
    else
        m_strSkinPath = strPath;
    // The scan comes before the test for an empty path, so the map is filled even when no skin is
    // loaded.
    ListSkins();
    if (m_strSkinPath.IsEmpty())
        return 0;
    return KvSkinLoad(m_strSkinPath, 1);
}

void CGameSkin::UnloadSkin()
{
    if (!IsSkinLoaded())
        return;
    // The saved SKIN/Path stays in the settings file; only the copy in memory is emptied.
    KvSkinUnload();
    m_strSkinPath.Empty();
}

void CGameSkin::ListSkins()
{
    const CString strSkins = GetSkinsFolder();
    std::vector<SkinDirEntry> entries;
    SkinListDirectory(strSkins, entries);
    std::vector<CString> paths;
    // The keys run 0, 1, 2 without gaps, so the loops over the map can count from 0 to GetCount().
    SkinCollectFolders(entries, strSkins, &ZflFileExists, paths);
    for (size_t i = 0; i < paths.size(); ++i)
        m_mapSkins.SetAt(static_cast<int>(i), paths[i]);
}

void CGameSkin::SetSkinPath(LPCTSTR pszPath)
{
    m_strSkinPath = pszPath;
    ZflWriteProfileString("SKIN", "Path", m_strSkinPath, m_strSettingsPath);
}

BOOL CGameSkin::IsSkinLoaded()
{
    // Looks at the path alone. LoadSkin sets it before it calls the library and keeps it whatever
    // KvSkinLoad returns.
    return !m_strSkinPath.IsEmpty();
}

BOOL CGameSkin::IsCurrentSkin(LPCTSTR pszPath)
{
    return pszPath != nullptr && m_strSkinPath.CompareNoCase(pszPath) == 0;
}

int CGameSkin::FindCurrentSkinIndex()
{
    const int nCount = static_cast<int>(m_mapSkins.GetCount());
    for (int i = 0; i < nCount; ++i) {
        CString strPath;
        if (m_mapSkins.Lookup(i, strPath) && IsCurrentSkin(strPath))
            return i;
    }
    return -1;
}

COwnerDrawMenu* CGameSkin::BuildSkinMenu(COwnerDrawMenu& menu)
{
    if (!menu.LoadMenu(IDR_SKIN_MENU))
        return nullptr;
    // The pop-up is a submenu of the caller's menu object, so that object has to outlive the
    // tracking.
    COwnerDrawMenu* pPopup = dynamic_cast<COwnerDrawMenu*>(menu.GetSubMenu(0));
    if (pPopup == nullptr)
        return nullptr;
    UINT nPos = 0;
    const int nCount = static_cast<int>(m_mapSkins.GetCount());
    for (int i = 0; i < nCount; ++i) {
        CString strPath;
        if (!m_mapSkins.Lookup(i, strPath))
            continue;
        // The command uses i, not nPos: an entry that fails to insert does not shift the commands
        // after it. Key 2 is 20003 in any case.
        const UINT nFlags = MF_BYPOSITION | MF_STRING | (IsCurrentSkin(strPath) ? MF_CHECKED : 0);
        if (pPopup->InsertOwnerDrawItem(nPos, nFlags, ID_SKIN_FIRST + i, GetSkinName(strPath), -1))
            ++nPos;
    }
    // The blank entry follows the last skin, so it is left out when no skin was inserted.
    if (nPos > 0)
        pPopup->InsertOwnerDrawItem(nPos, MF_BYPOSITION, 0, L"", -1);
    pPopup->RemoveMenu(ID_SKIN_MORE_TEMPLATE, MF_BYCOMMAND);
    pPopup->AppendOwnerDrawItem(MF_STRING, ID_SKIN_MORE, "更多皮肤...", -1);
    return pPopup;
}

UINT CGameSkin::ShowSkinMenu(int x, int y, CWnd* pOwner)
{
    COwnerDrawMenu menu;
    COwnerDrawMenu* pPopup = BuildSkinMenu(menu);
    if (pPopup == nullptr || pOwner == nullptr)
        return 0;
    // TPM_RETURNCMD hands the choice back as the result instead of sending it to the owner as a
    // command.
    return static_cast<UINT>(pPopup->TrackPopupMenu(TPM_RIGHTALIGN | TPM_RETURNCMD, x, y, pOwner));
}

BOOL CGameSkin::GetSkinPathForCommand(UINT nCommand, CString& strPath)
{
    // The range test must precede the subtraction: both are unsigned there, and 20000 - 20001
    // would wrap. 20001 gives key 0 and 20064 gives key 63.
    if (nCommand < ID_SKIN_FIRST || nCommand > ID_SKIN_LAST)
        return FALSE;
    CString strFound;
    if (!m_mapSkins.Lookup(static_cast<int>(nCommand - ID_SKIN_FIRST), strFound))
        return FALSE;
    // Only "<skins folder><plain name>\skin.ini" is a skin of this program.
    const CString strSkins = GetSkinsFolder();
    if (strFound.GetLength() <= strSkins.GetLength() ||
        strFound.Left(strSkins.GetLength()).CompareNoCase(strSkins) != 0)
        return FALSE;
    // For "C:\Game\skins\blue\skin.ini" this leaves "blue\skin.ini", and cutting the tail leaves
    // "blue". The <= tests refuse a path with nothing between folder and tail.
    CString strName = strFound.Mid(strSkins.GetLength());
    const CString strTail = "\\skin.ini";
    if (strName.GetLength() <= strTail.GetLength() ||
        strName.Right(strTail.GetLength()).CompareNoCase(strTail) != 0)
        return FALSE;
    strName = strName.Left(strName.GetLength() - strTail.GetLength());
    // The file is looked up again because it may have gone since the scan. strPath is written only
    // on success.
    if (!IsPlainSkinFolderName(strName) || !ZflFileExists(strFound) || IsCurrentSkin(strFound))
        return FALSE;
    strPath = strFound;
    return TRUE;
}

int CGameSkin::SwitchSkin(LPCTSTR pszPath)
{
    m_strPendingPath = pszPath;
    // The path is current and saved before the library switches, and stays so whatever
    // KvSkinSwitch returns.
    SetSkinPath(pszPath);
    return KvSkinSwitch(m_strSkinPath, 1);
}

CString CGameSkin::GetCurrentSkinPath()
{
    return m_strSkinPath;
}

CString CGameSkin::GetSkinFolder()
{
    CString strFolder;
    if (IsSkinLoaded())
        SplitPathParts(m_strSkinPath, 3, strFolder);
    return strFolder;
}

CString CGameSkin::GetJpgResourcePath(LPCTSTR pszKey)
{
    return GetResourcePath("JPGResource", pszKey);
}

CString CGameSkin::GetBitmapResourcePath(LPCTSTR pszKey)
{
    return GetResourcePath("BitmapResource", pszKey);
}

// The skin folder and the value; a value that would leave the folder gives
// no path at all, so nothing outside it is loaded.
CString CGameSkin::GetResourcePath(LPCTSTR pszSection, LPCTSTR pszKey)
{
    if (!IsSkinLoaded())
        return GetSkinFolder();
    const CString strName = SkinReadValue(m_strSkinPath, pszSection, pszKey, "", kMaxValueChars);
    // A missing value gives the bare folder, not an empty string, so a non-empty result does not
    // prove that a file was named.
    if (strName.IsEmpty())
        return GetSkinFolder();
    CString strPath;
    if (!AfxJoinContainedPath(GetSkinFolder(), strName, strPath))
        ZflLogWrite("skin: %s/%s names \"%s\" outside the skin's folder: not loaded", pszSection, pszKey,
                    (LPCTSTR)strName);
    return strPath;
}

CString CGameSkin::GetSkinName(LPCTSTR pszIniPath)
{
    if (pszIniPath == nullptr || pszIniPath[0] == '\0')
        return CString("方案");
    return SkinReadValue(pszIniPath, "SKIN", "Name", "方案", kMaxNameChars);
}

HICON CGameSkin::LoadSkinIcon(LPCTSTR pszIniPath)
{
    CString strIcon;
    SplitPathParts(pszIniPath, 3, strIcon);
    strIcon += "skin.ico";
    if (!ZflFileExists(strIcon))
        return nullptr;
    // Loaded without LR_SHARED, so the caller owns the icon and has to destroy it.
    return static_cast<HICON>(::LoadImageA(nullptr, strIcon, IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
}

COLORREF CGameSkin::GetColor(LPCTSTR pszSection, LPCTSTR pszKey, COLORREF crDefault)
{
    if (!IsSkinLoaded())
        return crDefault;
    return SkinParseColor(SkinReadValue(m_strSkinPath, pszSection, pszKey, "", kMaxValueChars), crDefault);
}

int CGameSkin::ReadInt(LPCTSTR pszSection, LPCTSTR pszKey, int nDefault)
{
    if (!IsSkinLoaded())
        return nDefault;
    return static_cast<int>(ZflGetProfileInt(pszSection, pszKey, nDefault, m_strSkinPath));
}

// These getters read the file at every call and keep nothing, so after a switch the next call
// gives the new skin's value.
int CGameSkin::GetDlgBarLeftWidth() { return ReadInt("BitmapResource", "DlgBarBKLeftWidth", 0); }
int CGameSkin::GetAdvertLeft() { return ReadInt("DLGBAR", "AdvertLeft", 3); }
int CGameSkin::GetAdvertTop() { return ReadInt("DLGBAR", "AdvertTop", 3); }
int CGameSkin::GetButtonWidth() { return ReadInt("DLGBAR", "BTNWidth", 0); }
int CGameSkin::GetButtonHeight() { return ReadInt("DLGBAR", "BTNHeight", 0); }
int CGameSkin::GetSplitterWidth() { return ReadInt("SPLITTER", "VerWidth", 8); }
int CGameSkin::GetSplitterHeight() { return ReadInt("SPLITTER", "HorHeight", 6); }

// aColors is only a pointer here: the compiler does not check that the caller's array holds four
// entries.
void CGameSkin::GetFrameColors(COLORREF aColors[4])
{
    aColors[0] = GetColor("FRAMECOLOR", "LeftIn", RGB(0, 0, 0));
    aColors[1] = GetColor("FRAMECOLOR", "LeftOut", RGB(128, 128, 128));
    aColors[2] = GetColor("FRAMECOLOR", "RightIn", RGB(212, 208, 200));
    aColors[3] = GetColor("FRAMECOLOR", "RightOut", RGB(255, 255, 255));
}
