// CGameSkin: the skin manager. It knows the current skin (the full path of
// its skin.ini), finds the installed skins below "<program>\skins\", builds
// the skin menu and reads the current skin.ini's values. Skins are drawn by
// the skinning library (kvSkin.h), which this class loads and unloads.
// UI thread only.
#pragma once

#include "AfxString.h"
#include "AfxTypes.h"
#include "Collections.h"

class COwnerDrawMenu;
class CWnd;

// Commands of the skin menu.
enum {
    ID_SKIN_MORE = 20000,        // "更多皮肤...": the skins web page
    ID_SKIN_FIRST = 20001,       // 20001 + index of the skin
    ID_SKIN_LAST = 20064,        // only the first 64 skins can be chosen
};

class CGameSkin {
public:
    CGameSkin();
    virtual ~CGameSkin();

    // Start-up: the saved skin when its file exists, else skins\skin1, then
    // the folder scan; loads the skin through the library (its result, or 0
    // when there is no skin).
    virtual int LoadSkin();
    // When a skin is loaded: the library unloads it and the path empties.
    virtual void UnloadSkin();
    // The folders below "skins" that hold a skin.ini, indexed from 0 in the
    // order the file system lists them.
    virtual void ListSkins();
    // Sets the current skin and saves it as SKIN/Path in the settings file.
    virtual void SetSkinPath(LPCTSTR pszPath);
    virtual BOOL IsSkinLoaded();
    virtual BOOL IsCurrentSkin(LPCTSTR pszPath);
    virtual int FindCurrentSkinIndex();
    // Tracks the skin menu right-aligned at (x, y); the chosen command, 0
    // when dismissed.
    virtual UINT ShowSkinMenu(int x, int y, CWnd* pOwner);
    virtual CString GetCurrentSkinPath();
    // Drive and folder of the current skin.ini, with the trailing backslash.
    virtual CString GetSkinFolder();
    // The skin folder and JPGResource / BitmapResource of the key; empty
    // (and a log line) when the value names something outside the folder.
    virtual CString GetJpgResourcePath(LPCTSTR pszKey);
    virtual CString GetBitmapResourcePath(LPCTSTR pszKey);
    // SKIN/Name of that skin.ini, "方案" by default.
    virtual CString GetSkinName(LPCTSTR pszIniPath);
    // "skin.ico" beside that skin.ini at its own size; null when missing.
    virtual HICON LoadSkinIcon(LPCTSTR pszIniPath);
    // "r g b" of the current skin.ini; a missing or empty value gives crDefault.
    virtual COLORREF GetColor(LPCTSTR pszSection, LPCTSTR pszKey, COLORREF crDefault);
    virtual int GetDlgBarLeftWidth();
    virtual int GetAdvertLeft();
    virtual int GetAdvertTop();
    virtual int GetButtonWidth();
    virtual int GetButtonHeight();
    virtual int GetSplitterWidth();
    virtual int GetSplitterHeight();
    // FRAMECOLOR LeftIn, LeftOut, RightIn, RightOut.
    virtual void GetFrameColors(COLORREF aColors[4]);

    // Fills menu with template 131 and the skins; the pop-up to track, or
    // null when the template is missing.
    COwnerDrawMenu* BuildSkinMenu(COwnerDrawMenu& menu);
    // The skin.ini of a skin command (20001 to 20064) that may be applied:
    // an installed skin below the skins folder whose file exists and that is
    // not the current one. FALSE otherwise.
    BOOL GetSkinPathForCommand(UINT nCommand, CString& strPath);
    // Applies a chosen skin: pending path, SetSkinPath, library switch.
    int SwitchSkin(LPCTSTR pszPath);

    // The program folder (with its backslash) and the settings file; by
    // default the running program's and "<folder><application name>.ini".
    void SetLocations(LPCTSTR pszProgramFolder, LPCTSTR pszSettingsPath);
    CString GetSkinsFolder() const { return m_strProgramFolder + "skins\\"; }

    CString m_strSkinPath;
    CString m_strPendingPath;
    CMap<int, int, CString, LPCTSTR> m_mapSkins;

protected:
    // An int of the current skin.ini; nDefault without a skin.
    int ReadInt(LPCTSTR pszSection, LPCTSTR pszKey, int nDefault);

private:
    CString GetResourcePath(LPCTSTR pszSection, LPCTSTR pszKey);
    CGameSkin(const CGameSkin&) = delete;
    CGameSkin& operator=(const CGameSkin&) = delete;

    CString m_strProgramFolder;
    CString m_strSettingsPath;
};
