// The skin manager over real folders: start-up fallbacks, the folder scan,
// skin.ini readers, the skin menu as built from template 131, the commands
// a frame may apply, and loading and unloading through the skinning library.
#include "GameSkin.h"

#include "OwnerDrawMenu.h"
#include "Wnd.h"
#include "ZflSystem.h"
#include "kvSkin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// ASSERT_NE in a void helper ends only the helper, so a test that calls it goes on after a failed
// create. CREATE_ALWAYS replaces an existing file, and the text is written as raw bytes without
// its ending zero.
void WriteFile(const std::string& path, const char* text)
{
    HANDLE h = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h) << path;
    DWORD n = 0;
    ::WriteFile(h, text, static_cast<DWORD>(strlen(text)), &n, nullptr);
    ::CloseHandle(h);
}

// The folder name must end in a backslash, because "*" and the entry names are appended to it
// directly; the recursive call adds one for each subfolder. Contents go first since
// RemoveDirectoryA takes only an empty folder. A missing folder falls through without an error.
void RemoveTree(const std::string& dir)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = ::FindFirstFileA((dir + "*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = fd.cFileName;
            // Following ".." would climb to the parent folder and delete there, and "." would
            // recurse into the same folder without end.
            if (name == "." || name == "..")
                continue;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(dir + name + "\\");
            else
                ::DeleteFileA((dir + name).c_str());
        } while (::FindNextFileA(h, &fd));
        ::FindClose(h);
    }
    ::RemoveDirectoryA(dir.c_str());
}

// A program folder of its own with a "skins" folder and a settings file.
class SkinFolder : public ::testing::Test {
protected:
    std::string root;
    std::string settings;
    CGameSkin skin;

    void SetUp() override
    {
        root = std::string(ZflGetProgramFolder()) + "skintest\\";
        // A run that was stopped before TearDown leaves its folders behind; clearing them here
        // keeps old skins out of the scan.
        RemoveTree(root);
        ::CreateDirectoryA(root.c_str(), nullptr);
        ::CreateDirectoryA((root + "skins").c_str(), nullptr);
        settings = root + "Tesk.ini";
        skin.SetLocations(root.c_str(), settings.c_str());
    }
    void TearDown() override
    {
        skin.UnloadSkin();
        RemoveTree(root);
    }
    // A null ini makes a folder without skin.ini and returns an empty string; otherwise the result
    // is the full path of the new skin.ini, in the form the tests compare with the manager's
    // paths.
    std::string AddSkin(const char* name, const char* ini)
    {
        const std::string dir = root + "skins\\" + name;
        ::CreateDirectoryA(dir.c_str(), nullptr);
        if (ini == nullptr)
            return std::string();
        WriteFile(dir + "\\skin.ini", ini);
        return dir + "\\skin.ini";
    }
    // Reads the key from the file through Windows and not through the skin object, so a test sees
    // what really reached the disk. A missing file or key gives an empty string.
    std::string SavedPath()
    {
        char buf[300] = {};
        ::GetPrivateProfileStringA("SKIN", "Path", "", buf, sizeof buf, settings.c_str());
        return buf;
    }
    std::vector<std::string> Log()
    {
        std::vector<char> buf(static_cast<size_t>(KvSkinReadLog(nullptr, 0)) + 1);
        KvSkinReadLog(buf.data(), static_cast<int>(buf.size()));
        std::vector<std::string> lines;
        std::string all(buf.data());
        for (size_t at = 0; at < all.size();) {
            size_t end = all.find('\n', at);
            if (end == std::string::npos)
                end = all.size();
            lines.push_back(all.substr(at, end - at));
            at = end + 1;
        }
        return lines;
    }
};

std::wstring ItemText(COwnerDrawMenu* pMenu, int nPos)
{
    COwnerDrawMenuItem* pItem = pMenu->GetItemRecord(nPos);
    return pItem ? pItem->m_strText : L"<none>";
}

} // namespace

TEST_F(SkinFolder, NoSkinLoadsNothingAndReadersGiveDefaults)
{
    AddSkin("empty", nullptr);
    // The log may already hold lines from earlier tests, so the checks compare counts with this
    // one instead of expecting zero.
    const size_t nLogBefore = Log().size();
    EXPECT_EQ(0, skin.LoadSkin());
    EXPECT_FALSE(skin.IsSkinLoaded());
    EXPECT_EQ(0, skin.m_mapSkins.GetCount());
    EXPECT_EQ(nLogBefore, Log().size()); // the library was not called
    // Without a skin the colour passed in comes back, while the sizes below come from defaults
    // built into the readers.
    EXPECT_EQ(RGB(0, 64, 0), skin.GetColor("CommColors", "TableColor", RGB(0, 64, 0)));
    EXPECT_EQ(3, skin.GetAdvertLeft());
    EXPECT_EQ(8, skin.GetSplitterWidth());
    EXPECT_EQ(6, skin.GetSplitterHeight());
    EXPECT_STREQ("", skin.GetSkinFolder());
    skin.UnloadSkin(); // nothing loaded: nothing unloaded
    EXPECT_EQ(nLogBefore, Log().size());

    // The menu holds only "更多皮肤...".
    COwnerDrawMenu menu;
    COwnerDrawMenu* pPopup = skin.BuildSkinMenu(menu);
    ASSERT_NE(nullptr, pPopup);
    ASSERT_EQ(1, ::GetMenuItemCount(pPopup->m_hMenu));
    EXPECT_EQ(static_cast<UINT>(ID_SKIN_MORE), ::GetMenuItemID(pPopup->m_hMenu, 0));
    EXPECT_EQ(L"更多皮肤...", ItemText(pPopup, 0));
}

TEST_F(SkinFolder, FallsBackToSkin1AndSavesIt)
{
    const std::string skin1 = AddSkin("skin1", "[SKIN]\r\nName=经典\r\n");
    // A saved path naming a folder counts as missing.
    WriteFile(settings, ("[SKIN]\r\nPath=" + root + "skins\\skin1\r\n").c_str());
    // The folder path is rejected, so skin.ini in skins\skin1 is taken and written over it in the
    // settings file, which SavedPath confirms.
    EXPECT_NE(0, skin.LoadSkin());
    EXPECT_STREQ(skin1.c_str(), skin.GetCurrentSkinPath());
    EXPECT_EQ(skin1, SavedPath());
    EXPECT_STREQ((root + "skins\\skin1\\").c_str(), skin.GetSkinFolder());
    const std::vector<std::string> log = Log();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(std::string::npos, log.back().find("skin1")) << log.back();

    const size_t nBefore = Log().size();
    skin.UnloadSkin();
    EXPECT_FALSE(skin.IsSkinLoaded());
    EXPECT_EQ(nBefore + 1, Log().size());
}

TEST_F(SkinFolder, SavedSkinIsKeptAndNotRewritten)
{
    AddSkin("skin1", "[SKIN]\r\nName=一\r\n");
    const std::string blue = AddSkin("blue", "[SKIN]\r\nName=蓝\r\n");
    // Case differs from the folder: still the same file on Windows.
    std::string saved = blue;
    // Changes every b in the path, folders above the skin included, which is harmless as Windows
    // compares the whole path without case.
    for (char& c : saved)
        if (c == 'b')
            c = 'B';
    WriteFile(settings, ("[SKIN]\r\nPath=" + saved + "\r\n").c_str());
    skin.LoadSkin();
    EXPECT_STREQ(saved.c_str(), skin.GetCurrentSkinPath());
    EXPECT_EQ(saved, SavedPath());
    EXPECT_TRUE(skin.IsCurrentSkin(blue.c_str()));
    ASSERT_EQ(2, skin.m_mapSkins.GetCount());
    const int nCurrent = skin.FindCurrentSkinIndex();
    ASSERT_GE(nCurrent, 0);
    CString strCurrent;
    skin.m_mapSkins.Lookup(nCurrent, strCurrent);
    EXPECT_EQ(0, strCurrent.CompareNoCase(blue.c_str()));

    // The menu: one item per skin in index order, the current one checked
    // whatever the case of its path, a separator, then 20000.
    COwnerDrawMenu menu;
    COwnerDrawMenu* pPopup = skin.BuildSkinMenu(menu);
    ASSERT_NE(nullptr, pPopup);
    HMENU h = pPopup->m_hMenu;
    ASSERT_EQ(4, ::GetMenuItemCount(h));
    for (int i = 0; i < 2; ++i) {
        // The command is ID_SKIN_FIRST plus the map index, so a chosen command can be turned back
        // into a skin by subtraction.
        EXPECT_EQ(static_cast<UINT>(ID_SKIN_FIRST + i), ::GetMenuItemID(h, i));
        const bool bChecked = (::GetMenuState(h, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0;
        EXPECT_EQ(i == nCurrent, bChecked) << i;
        CString strPath;
        skin.m_mapSkins.Lookup(i, strPath);
        EXPECT_EQ(strPath.Find("blue") >= 0 ? L"蓝" : L"一", ItemText(pPopup, i));
    }
    EXPECT_TRUE(pPopup->GetItemRecord(2)->IsSeparator());
    EXPECT_EQ(static_cast<UINT>(ID_SKIN_MORE), ::GetMenuItemID(h, 3));
}

TEST_F(SkinFolder, ScanSkipsFoldersWithoutIniAndCommandsStayInside)
{
    AddSkin("a", "[SKIN]\r\n");
    AddSkin("noini", nullptr);
    AddSkin("b", "[SKIN]\r\nName=B\r\n");
    skin.LoadSkin(); // no skin1: nothing current
    ASSERT_EQ(2, skin.m_mapSkins.GetCount());
    EXPECT_FALSE(skin.IsSkinLoaded());
    EXPECT_STREQ("方案", skin.GetSkinName((root + "skins\\a\\skin.ini").c_str()));

    CString strPath;
    EXPECT_TRUE(skin.GetSkinPathForCommand(ID_SKIN_FIRST, strPath));
    EXPECT_TRUE(skin.GetSkinPathForCommand(ID_SKIN_FIRST + 1, strPath));
    EXPECT_FALSE(skin.GetSkinPathForCommand(ID_SKIN_FIRST + 2, strPath)); // no such index
    EXPECT_FALSE(skin.GetSkinPathForCommand(ID_SKIN_MORE, strPath));
    EXPECT_FALSE(skin.GetSkinPathForCommand(ID_SKIN_LAST + 1, strPath));

    // Entries that point elsewhere are never handed out.
    const std::string outside = root + "evil.ini";
    WriteFile(outside, "[SKIN]\r\n");
    skin.m_mapSkins.SetAt(5, (root + "skins\\..\\evil.ini").c_str());
    skin.m_mapSkins.SetAt(6, outside.c_str());
    // This one starts in the skins folder and ends in skin.ini, so neither test alone would refuse
    // it; the two ".." steps lead to evil.ini\skin.ini directly under root.
    skin.m_mapSkins.SetAt(7, (root + "skins\\a\\..\\..\\evil.ini\\skin.ini").c_str());
    for (int i = 5; i <= 7; ++i)
        EXPECT_FALSE(skin.GetSkinPathForCommand(ID_SKIN_FIRST + i, strPath)) << i;

    // Applying one: current, saved, switched in the library; then it is the
    // current one and no longer offered.
    ASSERT_TRUE(skin.GetSkinPathForCommand(ID_SKIN_FIRST, strPath));
    skin.SwitchSkin(strPath);
    EXPECT_STREQ(strPath, skin.m_strPendingPath);
    EXPECT_TRUE(skin.IsCurrentSkin(strPath));
    EXPECT_EQ(std::string(strPath), SavedPath());
    EXPECT_FALSE(skin.GetSkinPathForCommand(ID_SKIN_FIRST, strPath));
}

TEST_F(SkinFolder, IniValues)
{
    const std::string path = AddSkin("skin1",
        "[SKIN]\r\nName=  经典  \r\n"
        "[BitmapResource]\r\nDlgBarBKLeftWidth=12\r\nCommDlgBK= wait.bmp \r\nInside=img\\a.bmp\r\n"
        "Up=..\\..\\outside.bmp\r\nDrive=C:\\outside.bmp\r\nUnc=\\\\host\\share\\x.bmp\r\n"
        "[JPGResource]\r\nLogo=logo.jpg\r\nUp=../skin2/logo.jpg\r\n"
        "[DLGBAR]\r\nBTNWidth=70\r\nBTNHeight=x\r\nAdvertTop=5\r\n"
        "[SPLITTER]\r\nVerWidth=4\r\n"
        "[FRAMECOLOR]\r\nLeftIn=7\r\nRightOut=1 2\r\n"
        "[CommColors]\r\nWaitBarfg=255\r\nWaitBarbg=\r\n");
    skin.LoadSkin();
    ASSERT_TRUE(skin.IsSkinLoaded());
    const std::string folder = root + "skins\\skin1\\";
    EXPECT_STREQ("经典", skin.GetSkinName(path.c_str()));
    EXPECT_STREQ((folder + "wait.bmp").c_str(), skin.GetBitmapResourcePath("CommDlgBK"));
    EXPECT_STREQ((folder + "logo.jpg").c_str(), skin.GetJpgResourcePath("Logo"));
    EXPECT_STREQ(folder.c_str(), skin.GetBitmapResourcePath("Missing"));
    EXPECT_STREQ((folder + "img\\a.bmp").c_str(), skin.GetBitmapResourcePath("Inside"));
    // Names that leave the skin's folder give no path.
    for (const char* key : {"Up", "Drive", "Unc"})
        EXPECT_STREQ("", skin.GetBitmapResourcePath(key)) << key;
    EXPECT_STREQ("", skin.GetJpgResourcePath("Up"));
    EXPECT_EQ(12, skin.GetDlgBarLeftWidth());
    EXPECT_EQ(70, skin.GetButtonWidth());
    EXPECT_EQ(0, skin.GetButtonHeight()); // non-numeric: the default
    EXPECT_EQ(3, skin.GetAdvertLeft());
    EXPECT_EQ(5, skin.GetAdvertTop());
    EXPECT_EQ(4, skin.GetSplitterWidth());
    EXPECT_EQ(6, skin.GetSplitterHeight());
    COLORREF frame[4];
    skin.GetFrameColors(frame);
    EXPECT_EQ(RGB(7, 7, 7), frame[0]);
    EXPECT_EQ(RGB(128, 128, 128), frame[1]);
    EXPECT_EQ(RGB(212, 208, 200), frame[2]);
    EXPECT_EQ(RGB(1, 2, 2), frame[3]);
    EXPECT_EQ(RGB(255, 255, 255), skin.GetColor("CommColors", "WaitBarfg", 0));
    EXPECT_EQ(RGB(115, 148, 66), skin.GetColor("CommColors", "WaitBarbg", RGB(115, 148, 66)));
    EXPECT_EQ(nullptr, skin.LoadSkinIcon(path.c_str())); // no skin.ico
}

namespace {
// A timer callback gets no pointer of the caller's, so the window to post to is kept here; it must
// be set before the timer starts.
HWND g_hMenuOwner = nullptr;
// Runs from the menu's own message loop while ShowSkinMenu is still waiting. The timer is killed
// first so that the keys go out once; Down then selects the first item and Return chooses it.
VOID CALLBACK ChooseFirstItem(HWND, UINT, UINT_PTR nId, DWORD)
{
    ::KillTimer(nullptr, nId);
    ::PostMessageA(g_hMenuOwner, WM_KEYDOWN, VK_DOWN, 0);
    ::PostMessageA(g_hMenuOwner, WM_KEYDOWN, VK_RETURN, 0);
}
} // namespace

TEST_F(SkinFolder, TrackedMenuReturnsTheChosenSkin)
{
    // The only skin is also the current one; ShowSkinMenu still returns its command, and refusing
    // it is left to GetSkinPathForCommand.
    AddSkin("skin1", "[SKIN]\r\nName=经典\r\n");
    skin.LoadSkin();
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    ::SetForegroundWindow(owner.m_hWnd);
    g_hMenuOwner = owner.m_hWnd;
    ::SetTimer(nullptr, 0, 100, ChooseFirstItem);
    EXPECT_EQ(static_cast<UINT>(ID_SKIN_FIRST), skin.ShowSkinMenu(250, 20, &owner));
}
