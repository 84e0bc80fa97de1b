// CMenu: one HMENU, with a per-thread permanent map so that owner-drawn
// items reach the object's MeasureItem and DrawItem. A popup that has no
// object of its own belongs to the permanent menu it hangs under, so a
// class attached to a menu bar or a context menu draws its sub-menus too.
#pragma once

#include "AfxTypes.h"
#include "Object.h"

class CWnd;
class CBitmap;

class CMenu : public CObject {
    DECLARE_DYNCREATE(CMenu)
public:
    HMENU m_hMenu = nullptr;

    CMenu() = default;
    // Destroys the menu it holds (Detach first to keep it).
    ~CMenu() override;

    BOOL Attach(HMENU hMenu);
    HMENU Detach();
    // The permanent object of a handle, else a temporary one until the
    // thread's next idle time.
    static CMenu* FromHandle(HMENU hMenu);
    static CMenu* FromHandlePermanent(HMENU hMenu);
    operator HMENU() const { return m_hMenu; }

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL LoadMenu(UINT nIDResource);
    BOOL LoadMenu(LPCTSTR lpszResourceName);
    BOOL DestroyMenu();

    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0,
                    LPCTSTR lpszNewItem = nullptr);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0,
                    LPCTSTR lpszNewItem = nullptr);
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);

    UINT GetMenuItemCount() const;
    UINT GetMenuItemID(int nPos) const;
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    CMenu* GetSubMenu(int nPos) const;

    // With TPM_RETURNCMD the answer is the chosen command (0 for none).
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);

    // Owner-drawn items (MF_OWNERDRAW) of this menu and of its sub-menus
    // without objects of their own.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);

    // The object that draws items of hMenu: its own, else the nearest
    // permanent menu above it. Null when there is none.
    static CMenu* FindOwnerDrawMenu(HMENU hMenu);
    // Routing of WM_MEASUREITEM / WM_DRAWITEM for ODT_MENU; TRUE when a menu
    // object took the item.
    static BOOL RouteMeasureItem(HWND hWndOwner, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    static BOOL RouteDrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

private:
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
};
