// The owner-drawn menu on real menu handles: the program's menu 130 loaded,
// items built, renamed and removed, and items measured and drawn through the
// window layer's ODT_MENU routing, both from sent messages and from a menu
// the system tracks.
#include "OwnerDrawMenu.h"

#include "Dc.h"
#include "MenuMetrics.h"
#include "Wnd.h"
#include "GdiTestUtil.h"
#include "menus/PlayerMenu_rc.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

UINT ItemType(HMENU hMenu, UINT nPos)
{
    MENUITEMINFOW mii = {};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_FTYPE;
    ::GetMenuItemInfoW(hMenu, nPos, TRUE, &mii);
    return mii.fType;
}

// Counts the calls the routing makes.
class CCountingMenu : public COwnerDrawMenu {
public:
    int m_nMeasured = 0;
    int m_nDrawn = 0;
    void MeasureItem(LPMEASUREITEMSTRUCT p) override { ++m_nMeasured; COwnerDrawMenu::MeasureItem(p); }
    void DrawItem(LPDRAWITEMSTRUCT p) override { ++m_nDrawn; COwnerDrawMenu::DrawItem(p); }
};

// A top-level window of the layer, as a menu's owner.
struct OwnerWindow {
    CWnd wnd;
    OwnerWindow()
    {
        EXPECT_TRUE(wnd.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100,
                                 nullptr, nullptr));
    }
};

// Sets COLOR_MENU and COLOR_BTNFACE for one test and puts them back.
struct SysColours {
    int ids[2] = {COLOR_MENU, COLOR_BTNFACE};
    COLORREF saved[2];
    SysColours(COLORREF crMenu, COLORREF crFace)
    {
        saved[0] = ::GetSysColor(COLOR_MENU);
        saved[1] = ::GetSysColor(COLOR_BTNFACE);
        const COLORREF values[2] = {crMenu, crFace};
        ::SetSysColors(2, ids, values);
    }
    ~SysColours() { ::SetSysColors(2, ids, saved); }
};

} // namespace

TEST(OwnerDrawMenu, LoadsThePlayerMenu)
{
    COwnerDrawMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_PLAYER_MENU));
    ASSERT_EQ(1, ::GetMenuItemCount(menu.m_hMenu));
    EXPECT_EQ(0u, ItemType(menu.m_hMenu, 0) & MFT_OWNERDRAW); // a plain item on a bar
    HMENU hPopup = ::GetSubMenu(menu.m_hMenu, 0);
    ASSERT_NE(nullptr, hPopup);
    CMenu* pSub = menu.GetSubMenu(0);
    ASSERT_NE(nullptr, dynamic_cast<COwnerDrawMenu*>(pSub));

    const UINT ids[] = {ID_PLAYER_NAME, 0, ID_PLAYER_DETAILS, 0, ID_PLAYER_LEVEL, ID_PLAYER_SCORE,
                        ID_PLAYER_SILVER, 0, ID_PLAYER_CALL, ID_PLAYER_ALLOW_SEE_CARDS};
    ASSERT_EQ(10, ::GetMenuItemCount(hPopup));
    COwnerDrawMenu* pOwner = static_cast<COwnerDrawMenu*>(pSub);
    for (UINT i = 0; i < 10; ++i) {
        const UINT type = ItemType(hPopup, i);
        EXPECT_NE(0u, type & MFT_OWNERDRAW) << i;
        EXPECT_EQ(ids[i] == 0, (type & MFT_SEPARATOR) != 0) << i;
        if (ids[i] != 0) {
            EXPECT_EQ(ids[i], ::GetMenuItemID(hPopup, static_cast<int>(i))) << i;
        }
        ASSERT_NE(nullptr, pOwner->GetItemRecord(static_cast<int>(i)));
    }
    EXPECT_EQ(L"详细信息", pOwner->GetItemRecord(2)->m_strText);
    EXPECT_FALSE(menu.LoadMenu(4242)); // no such resource
    EXPECT_EQ(nullptr, menu.m_hMenu);
}

TEST(OwnerDrawMenu, BuildsRenamesAndRemoves)
{
    COwnerDrawMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_PLAYER_MENU));
    COwnerDrawMenu* pPopup = static_cast<COwnerDrawMenu*>(menu.GetSubMenu(0));
    HMENU hPopup = pPopup->m_hMenu;

    // Command 0 is a separator whatever the flags.
    ASSERT_TRUE(pPopup->AppendOwnerDrawItem(MF_STRING | MF_GRAYED | MF_CHECKED, 0, L"x"));
    EXPECT_NE(0u, ItemType(hPopup, 10) & MFT_SEPARATOR);
    EXPECT_TRUE(pPopup->GetItemRecord(10)->IsSeparator());

    // By command from the top menu: the search goes into the pop-up.
    EXPECT_TRUE(menu.SetOwnerDrawItemText(ID_PLAYER_SCORE, "积分：100", MF_BYCOMMAND));
    EXPECT_EQ(L"积分：100", pPopup->GetItemRecord(5)->m_strText);
    EXPECT_FALSE(menu.SetOwnerDrawItemText(11, L"past the end", MF_BYPOSITION));
    EXPECT_FALSE(pPopup->SetOwnerDrawItemText(11, L"past the end", MF_BYPOSITION));
    EXPECT_FALSE(menu.SetOwnerDrawItemText(4242, L"no such command", MF_BYCOMMAND));
    // The plain top-level item takes a new text and stays plain.
    EXPECT_TRUE(menu.SetOwnerDrawItemText(0, L"菜单", MF_BYPOSITION));
    EXPECT_EQ(0u, ItemType(menu.m_hMenu, 0) & MFT_OWNERDRAW);
    wchar_t szTop[16] = {};
    ::GetMenuStringW(menu.m_hMenu, 0, szTop, 16, MF_BYPOSITION);
    EXPECT_STREQ(L"菜单", szTop);
    EXPECT_EQ(hPopup, ::GetSubMenu(menu.m_hMenu, 0));

    // Replace 1904 by an item inserted before it, as the player list does.
    ASSERT_TRUE(menu.InsertOwnerDrawItem(ID_PLAYER_SILVER, MF_BYCOMMAND, 1906, L"银子：5两"));
    ASSERT_TRUE(menu.RemoveMenu(ID_PLAYER_SILVER, MF_BYCOMMAND));
    EXPECT_EQ(1906u, ::GetMenuItemID(hPopup, 6));
    EXPECT_EQ(L"银子：5两", pPopup->GetItemRecord(6)->m_strText);
    EXPECT_EQ(11, ::GetMenuItemCount(hPopup));
    EXPECT_FALSE(menu.RemoveMenu(ID_PLAYER_SILVER, MF_BYCOMMAND));

    // An icon from an image list, then none again.
    CImageList images;
    ASSERT_TRUE(images.Create(16, 15, ILC_COLOR32 | ILC_MASK, 1, 0));
    HICON hIcon = ::LoadIconA(nullptr, IDI_APPLICATION);
    ASSERT_EQ(0, images.Add(hIcon));
    EXPECT_TRUE(menu.ModifyOwnerDrawItem(L"name", ID_PLAYER_NAME, &images, 0));
    COwnerDrawMenuItem* pName = pPopup->GetItemRecord(0);
    EXPECT_EQ(L"name", pName->m_strText);
    EXPECT_TRUE(pName->HasIcon());
    EXPECT_EQ(0, pName->m_nImageIndex);
    EXPECT_EQ(1, pName->m_imageList.GetImageCount());
    EXPECT_TRUE(menu.ModifyOwnerDrawItem(static_cast<LPCWSTR>(nullptr), ID_PLAYER_NAME, nullptr, 0));
    EXPECT_FALSE(pName->HasIcon());
    EXPECT_EQ(L"name", pName->m_strText);

    // Removing the pop-up takes its object and records along.
    EXPECT_TRUE(menu.RemoveMenu(0, MF_BYPOSITION));
    EXPECT_EQ(0, ::GetMenuItemCount(menu.m_hMenu));
    EXPECT_FALSE(::IsMenu(hPopup));
    EXPECT_EQ(nullptr, CMenu::FromHandlePermanent(hPopup));
}

TEST(OwnerDrawMenu, MeasuresThroughTheWindowRouting)
{
    OwnerWindow owner;
    CCountingMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(menu.AppendOwnerDrawItem(MF_STRING, 500, L"详细信息"));
    ASSERT_TRUE(menu.AppendOwnerDrawItem(MF_STRING, 0, L""));

    MEASUREITEMSTRUCT mis = {};
    mis.CtlType = ODT_MENU;
    mis.itemID = 500;
    mis.itemData = reinterpret_cast<ULONG_PTR>(menu.GetItemRecord(0));
    ::SendMessageA(owner.wnd.m_hWnd, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
    EXPECT_EQ(1, menu.m_nMeasured);

    HDC hDC = ::GetDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE text = {0, 0};
    ::GetTextExtentPoint32W(hDC, L"详细信息", 4, &text);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(nullptr, hDC);
    const int cyMenu = ::GetSystemMetrics(SM_CYMENU);
    EXPECT_EQ(static_cast<UINT>(text.cx + 2 * 16 + 1), mis.itemWidth);
    EXPECT_EQ(static_cast<UINT>(std::max(cyMenu, 15 + 4)), mis.itemHeight);

    MEASUREITEMSTRUCT sep = {};
    sep.CtlType = ODT_MENU;
    sep.itemID = 0;
    sep.itemData = reinterpret_cast<ULONG_PTR>(menu.GetItemRecord(1));
    menu.MeasureItem(&sep);
    EXPECT_EQ(0u, sep.itemWidth);
    EXPECT_EQ(static_cast<UINT>(cyMenu / 2), sep.itemHeight);
}

TEST(OwnerDrawMenu, DrawsEitherLookThroughTheRouting)
{
    OwnerWindow owner;
    CCountingMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(menu.AppendOwnerDrawItem(MF_STRING, 501, L"A"));
    const COLORREF white = RGB(255, 255, 255), grey = RGB(212, 208, 200);
    const COLORREF crHigh = ::GetSysColor(COLOR_HIGHLIGHT);

    struct Row { const char* label; COLORREF menuColour, faceColour; UINT state; COLORREF expected; } rows[] = {
        // Flat look: the selection is the highlight lightened by 0.7.
        {"flat selected", white, grey, ODS_SELECTED, MenuLightenColor(crHigh, 0.7)},
        {"flat plain", white, grey, 0, white},
        // Classic look: the selection is the highlight itself.
        {"classic selected", grey, grey, ODS_SELECTED, crHigh},
        {"classic plain", grey, grey, 0, grey},
        // A disabled flat item is never shown selected.
        {"flat disabled", white, grey, ODS_SELECTED | ODS_GRAYED, white},
    };
    for (const Row& r : rows) {
        SysColours colours(r.menuColour, r.faceColour);
        TestCanvas canvas(120, 24, RGB(0, 0, 0));
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_MENU;
        dis.itemID = 501;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = r.state;
        dis.hwndItem = reinterpret_cast<HWND>(menu.m_hMenu);
        dis.hDC = canvas.dc;
        dis.rcItem = {0, 0, 120, 22};
        dis.itemData = reinterpret_cast<ULONG_PTR>(menu.GetItemRecord(0));
        const int nBefore = menu.m_nDrawn;
        ::SendMessageA(owner.wnd.m_hWnd, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
        EXPECT_EQ(nBefore + 1, menu.m_nDrawn) << r.label;
        // Inside the item, right of the text, away from a frame.
        EXPECT_EQ(r.expected, canvas.Pixel(100, 11)) << r.label;
        // The flat look's icon column keeps the face colour.
        if (r.menuColour != r.faceColour && !(r.state & ODS_SELECTED)) {
            EXPECT_EQ(grey, canvas.Pixel(3, 11)) << r.label;
        }
    }
}

namespace {
VOID CALLBACK EndTrackedMenu(HWND, UINT, UINT_PTR nId, DWORD)
{
    ::KillTimer(nullptr, nId);
    ::EndMenu();
}
} // namespace

TEST(OwnerDrawMenu, TrackedMenuIsMeasuredAndDrawn)
{
    OwnerWindow owner;
    CCountingMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(menu.AppendOwnerDrawItem(MF_STRING, 601, L"一"));
    ASSERT_TRUE(menu.AppendOwnerDrawItem(MF_STRING, 0, L""));
    ASSERT_TRUE(menu.AppendOwnerDrawItem(MF_STRING, 602, L"二\tCtrl+2"));
    ::SetForegroundWindow(owner.wnd.m_hWnd);
    ::SetTimer(nullptr, 0, 300, EndTrackedMenu);
    const BOOL nCommand = menu.TrackPopupMenu(TPM_RIGHTALIGN | TPM_RETURNCMD, 150, 50, &owner.wnd);
    EXPECT_EQ(0, nCommand); // dismissed
    EXPECT_GE(menu.m_nMeasured, 3);
    EXPECT_GE(menu.m_nDrawn, 3);
}

TEST(OwnerDrawMenu, IconsFromAToolbarStrip)
{
    const int kToolbar = 7001; // buttons 701, separator, 702, 703 (test resources)
    COwnerDrawMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    struct Row { UINT id; int source; int index; int imageSource; } rows[] = {
        {701, kToolbar, 0, kToolbar},
        {702, kToolbar, 1, kToolbar}, // the separator takes no image
        {703, kToolbar, 2, kToolbar},
        {799, kToolbar, 0, kToolbar}, // no button for it: image 0 of the strip
        {704, 4242, -1, -1},          // no such toolbar: no icon
        {705, -1, -1, -1},
    };
    for (size_t i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
        const Row& r = rows[i];
        ASSERT_TRUE(menu.AppendOwnerDrawItem(MF_STRING, r.id, L"x", r.source)) << r.id;
        COwnerDrawMenuItem* pItem = menu.GetItemRecord(static_cast<int>(i));
        EXPECT_EQ(r.index, pItem->m_nImageIndex) << r.id;
        EXPECT_EQ(r.imageSource, pItem->m_nImageSource) << r.id;
        EXPECT_EQ(r.source == kToolbar ? 3 : 0, pItem->m_imageList.GetImageCount()) << r.id;
    }

    // Drawn in the item: image 1 is the green square.
    TestCanvas canvas(120, 24, RGB(0, 0, 0));
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_MENU;
    dis.itemID = 702;
    dis.hDC = canvas.dc;
    dis.rcItem = {0, 0, 120, 22};
    dis.itemData = reinterpret_cast<ULONG_PTR>(menu.GetItemRecord(1));
    menu.DrawItem(&dis);
    const int o = MenuIconOffset(22, 15);
    const int x = 2 + 7, y = o + 2 + 7; // middle of the square, either look's icon place
    EXPECT_EQ(RGB(0, 255, 0), canvas.Pixel(x, y));

    // Disabled: the icon's shape embossed in the shadow colour, its face left
    // out, in both looks.
    const COLORREF grey = RGB(212, 208, 200);
    for (COLORREF crMenu : {grey, RGB(255, 255, 255)}) {
        SysColours colours(crMenu, grey);
        TestCanvas disabled(120, 24, RGB(0, 0, 0));
        dis.hDC = disabled.dc;
        dis.itemState = ODS_GRAYED;
        menu.DrawItem(&dis);
        EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), disabled.Pixel(x, y)) << crMenu;
        EXPECT_EQ(grey, disabled.Pixel(3, o + 3)) << crMenu;
    }
}
