// COwnerDrawMenu: a menu whose items are all owner-drawn from records of
// their own (wide text, optional icon, flags, command), in a classic 3D look
// or a flat look with a shaded icon column, chosen from the system colours.
// The menu owns its item records and the sub-menu objects LoadMenu made.
// Items reach DrawItem and MeasureItem through the platform layer's routing
// of ODT_MENU messages (CMenu::RouteMeasureItem / RouteDrawItem).
#pragma once

#include "AfxString.h"
#include "ImageList.h"
#include "Menu.h"

#include <string>
#include <vector>

class CDC;

// One item's record; it is the item data of its menu item.
class COwnerDrawMenuItem {
public:
    std::wstring m_strText;
    int m_nImageIndex = -1;   // the icon's index in m_imageList, -1 none
    int m_nImageSource = -1;  // toolbar id of the icon, 0 from an image list, -1 none
    UINT m_nFlags = 0;
    UINT_PTR m_nCommand = 0;  // command id, or the sub-menu handle of a pop-up
    CImageList m_imageList;

    bool HasIcon() const { return m_nImageSource != -1; }
    bool IsSeparator() const { return (m_nFlags & MF_SEPARATOR) != 0; }
};

class COwnerDrawMenu : public CMenu {
public:
    COwnerDrawMenu();
    ~COwnerDrawMenu() override;

    // Builds the menu from a MENU template: every item owner-drawn, the
    // top-level items plain again so that a menu bar shows them as text.
    // FALSE when the resource is missing or unreadable.
    virtual BOOL LoadMenu(UINT nIDResource);
    virtual BOOL LoadMenu(LPCTSTR lpszResourceName);
    // Frees the sub-menu objects, the item records and the menu.
    virtual BOOL DestroyMenu();

    // A command of 0 makes an owner-drawn separator whatever the flags.
    // nIconSource: a toolbar resource id whose button for nID gives the
    // icon, or -1 for no icon.
    BOOL AppendOwnerDrawItem(UINT nFlags, UINT_PTR nID, LPCWSTR lpszText, int nIconSource = -1);
    BOOL AppendOwnerDrawItem(UINT nFlags, UINT_PTR nID, LPCSTR lpszText, int nIconSource = -1);
    // nPosition is a position (MF_BYPOSITION) or a command searched through
    // the sub-menus; -1 appends.
    BOOL InsertOwnerDrawItem(UINT nPosition, UINT nFlags, UINT_PTR nID, LPCWSTR lpszText,
                             int nIconSource = -1);
    BOOL InsertOwnerDrawItem(UINT nPosition, UINT nFlags, UINT_PTR nID, LPCSTR lpszText,
                             int nIconSource = -1);
    // Every item with this command, here and in the sub-menus: new text when
    // given; with an image list, a one-icon list holding a copy of image
    // nImage; without one, no icon.
    BOOL ModifyOwnerDrawItem(LPCWSTR lpszText, UINT nID, CImageList* pImageList, int nImage);
    BOOL ModifyOwnerDrawItem(LPCSTR lpszText, UINT nID, CImageList* pImageList, int nImage);
    // By position (MF_BYPOSITION) or by command; FALSE when there is no such item.
    BOOL SetOwnerDrawItemText(UINT nItem, LPCWSTR lpszText, UINT nFlags);
    BOOL SetOwnerDrawItemText(UINT nItem, LPCSTR lpszText, UINT nFlags);
    void SetBoldItemId(UINT nID) { m_nBoldCommand = nID; }
    // Removes the item and its record; a pop-up goes with its items and its
    // menu object. By command the search goes through the sub-menus.
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    CMenu* GetSubMenu(int nPos) const;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

    // The record of the item at nPos, or null.
    COwnerDrawMenuItem* GetItemRecord(int nPos) const;
    int GetIconWidth() const { return m_nIconWidth; }
    int GetIconHeight() const { return m_nIconHeight; }

    // The process's shell version (0 Win32s .. 3 NT 4 or later), computed once.
    static int GetShellVersion();

private:
    COwnerDrawMenu(const COwnerDrawMenu&) = delete;
    COwnerDrawMenu& operator=(const COwnerDrawMenu&) = delete;

    // Drops every record and sub-menu object without destroying the handle.
    void FreeContents();
    COwnerDrawMenuItem* MakeRecord(UINT nFlags, UINT_PTR nID, LPCWSTR lpszText, int nIconSource);
    // The whole strip of a toolbar resource as the item's image list, and
    // the image of its command; no icon when the bitmap cannot be added.
    void LoadToolbarIcon(COwnerDrawMenuItem* pItem, UINT nToolbarID);
    // The menu object (this or one below) and position holding a command.
    COwnerDrawMenu* FindCommand(UINT nID, int* pnPos);
    void AlignAccelerators();
    void MakePlainTopLevel();
    int IndexOfRecord(const COwnerDrawMenuItem* pRecord) const;
    BOOL RefreshItem(int nPos);

    void DrawClassic(CDC* pDC, const DRAWITEMSTRUCT& dis, COwnerDrawMenuItem* pItem);
    void DrawFlat(CDC* pDC, const DRAWITEMSTRUCT& dis, COwnerDrawMenuItem* pItem);
    void DrawItemText(CDC* pDC, const RECT& rcItem, const COwnerDrawMenuItem* pItem,
                      COLORREF crText, int nOffset = 0);
    void DrawIcon(CDC* pDC, COwnerDrawMenuItem* pItem, int x, int y);
    void DrawEmbossedIcon(CDC* pDC, COwnerDrawMenuItem* pItem, int x, int y, COLORREF crBack);
    void DrawCheckMark(CDC* pDC, int x, int y, bool bRadio);

    std::vector<COwnerDrawMenuItem*> m_items;      // in menu order, owned
    std::vector<HMENU> m_subMenus;                 // the pop-ups of this menu
    std::vector<COwnerDrawMenu*> m_ownedSubMenus;  // made by LoadMenu, owned
    int m_nIconWidth = 16;
    int m_nIconHeight = 15;
    COLORREF m_crMask = RGB(192, 192, 192); // toolbar transparency when m_bUseMaskColour
    BOOL m_bUseMaskColour = FALSE;          // FALSE: COLOR_BTNFACE is transparent
    UINT m_nBoldCommand = 0;
    COLORREF m_crDisabledText = RGB(128, 128, 128);
};
