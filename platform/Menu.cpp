// CMenu and the routing of owner-drawn menu items to their objects.
#include "Menu.h"

#include "AfxState.h"
#include "WinApp.h"
#include "Wnd.h"

// Ties menu handles to objects and finds the object that measures or draws an owner-drawn item.
// Attach enters an object in the thread's permanent map and Detach takes it out, while FromHandle
// makes temporary objects that borrow a handle until AfxDeleteTempMenus. The two Route methods
// search these handles and the menu trees below them, then call the virtual MeasureItem or
// DrawItem of the object found.
IMPLEMENT_DYNCREATE(CMenu, CObject)

CMenu::~CMenu()
{
    DestroyMenu();
}

BOOL CMenu::Attach(HMENU hMenu)
{
    // Refusing null lets the create and load methods pass a system call's result straight in: a
    // failed call comes out as FALSE.
    if (hMenu == nullptr || m_hMenu != nullptr)
        return FALSE;
    m_hMenu = hMenu;
    AfxGetThreadState().permanentMenus[hMenu] = this;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    if (hMenu != nullptr) {
        auto& map = AfxGetThreadState().permanentMenus;
        auto it = map.find(hMenu);
        // The entry goes only if it names this object. A temporary object may hold a handle that
        // another object has in the map.
        if (it != map.end() && it->second == this)
            map.erase(it);
    }
    m_hMenu = nullptr;
    return hMenu;
}

CMenu* CMenu::FromHandlePermanent(HMENU hMenu)
{
    if (hMenu == nullptr)
        return nullptr;
    auto& map = AfxGetThreadState().permanentMenus;
    auto it = map.find(hMenu);
    return it == map.end() ? nullptr : it->second;
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    if (hMenu == nullptr)
        return nullptr;
    if (CMenu* pMenu = FromHandlePermanent(hMenu))
        return pMenu;
    // The map's operator[] adds a null slot for a new handle. The reference lets the new object be
    // stored in place, and later calls reuse it.
    CMenu*& slot = AfxGetThreadState().temporaryMenus[hMenu];
    if (slot == nullptr)
        slot = new CMenu;
    slot->m_hMenu = hMenu;
    return slot;
}

// Pointers from FromHandle or GetSubMenu that refer to temporary objects are invalid after this,
// so callers must not keep them.
void AfxDeleteTempMenus()
{
    auto& map = AfxGetThreadState().temporaryMenus;
    for (auto& entry : map) {
        entry.second->m_hMenu = nullptr; // borrowed: never destroyed here
        delete entry.second;
    }
    map.clear();
}

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    return Attach(::LoadMenuA(AfxFindResourceHandle(lpszResourceName, RT_MENU), lpszResourceName));
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    return LoadMenu(MAKEINTRESOURCEA(nIDResource));
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    // Detaching first removes the map entry while the handle is still valid, so a later menu given
    // the same handle value cannot be taken for this object.
    return ::DestroyMenu(Detach());
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::AppendMenuA(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::InsertMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::ModifyMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck);
}

UINT CMenu::GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }
UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }

// An item without a sub-menu gives a null handle, which FromHandle turns into a null pointer.
CMenu* CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    // The owner's WM_MEASUREITEM carries no menu handle: remember which
    // menu is up so the item can be found in it.
    AfxThreadState& st = AfxGetThreadState();
    // The call below runs a message loop until the menu closes, and a handler may track another
    // menu meanwhile. Restoring the saved handle brings back the outer one.
    HMENU hSaved = st.hTrackingMenu;
    st.hTrackingMenu = m_hMenu;
    BOOL result = ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd->GetSafeHwnd(), lpRect);
    AfxGetThreadState().hTrackingMenu = hSaved;
    return result;
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}
void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}

namespace {
bool IsMenuBelow(HMENU hTop, HMENU hMenu, int depth = 0)
{
    if (hTop == hMenu)
        return true;
    // The depth limit bounds the recursion. It comes after the comparison, so a menu at depth 17
    // is still compared but not searched.
    if (depth > 16)
        return false;
    const int n = ::GetMenuItemCount(hTop);
    for (int i = 0; i < n; ++i) {
        HMENU hSub = ::GetSubMenu(hTop, i);
        if (hSub != nullptr && IsMenuBelow(hSub, hMenu, depth + 1))
            return true;
    }
    return false;
}

// The menu (hTop or one below it) holding an item with this id.
HMENU FindItemMenu(HMENU hTop, UINT itemID, int depth = 0)
{
    // Plain items pass their null hSubMenu here, so this test also ends the descent.
    if (hTop == nullptr || depth > 16)
        return nullptr;
    const int n = ::GetMenuItemCount(hTop);
    for (int i = 0; i < n; ++i) {
        MENUITEMINFOA mii = {};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_ID | MIIM_SUBMENU;
        if (!::GetMenuItemInfoA(hTop, static_cast<UINT>(i), TRUE, &mii))
            continue;
        // An item is compared before its sub-menu is entered, and the first match in that order
        // wins, so ids should be unique within a menu tree.
        if (mii.wID == itemID)
            return hTop;
        if (HMENU hFound = FindItemMenu(mii.hSubMenu, itemID, depth + 1))
            return hFound;
    }
    return nullptr;
}
} // namespace

CMenu* CMenu::FindOwnerDrawMenu(HMENU hMenu)
{
    if (hMenu == nullptr)
        return nullptr;
    if (CMenu* pMenu = FromHandlePermanent(hMenu))
        return pMenu;
    // The handle has no object of its own, so look for a permanent menu whose tree contains it.
    for (auto& entry : AfxGetThreadState().permanentMenus) {
        if (IsMenuBelow(entry.first, hMenu))
            return entry.second;
    }
    return nullptr;
}

BOOL CMenu::RouteMeasureItem(HWND hWndOwner, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    const UINT itemID = lpMeasureItemStruct->itemID;
    AfxThreadState& st = AfxGetThreadState();
    // The menu being tracked is tried first, then the owner window's menu bar. The same id may
    // exist in several menus, so the order decides which object measures the item.
    HMENU hItemMenu = FindItemMenu(st.hTrackingMenu, itemID);
    if (hItemMenu == nullptr)
        hItemMenu = FindItemMenu(::GetMenu(hWndOwner), itemID);
    if (hItemMenu == nullptr) {
        // A menu tracked without CMenu::TrackPopupMenu: any permanent one.
        for (auto& entry : st.permanentMenus) {
            if ((hItemMenu = FindItemMenu(entry.first, itemID)) != nullptr)
                break;
        }
    }
    // The menu holding the item may be a popup without an object, so its owner is looked up. A
    // null handle gives null here.
    CMenu* pMenu = FindOwnerDrawMenu(hItemMenu);
    if (pMenu == nullptr)
        return FALSE;
    pMenu->MeasureItem(lpMeasureItemStruct);
    return TRUE;
}

BOOL CMenu::RouteDrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // For menu items hwndItem carries the menu handle, so no search by id is needed, unlike in
    // RouteMeasureItem.
    CMenu* pMenu = FindOwnerDrawMenu(reinterpret_cast<HMENU>(lpDrawItemStruct->hwndItem));
    if (pMenu == nullptr)
        return FALSE;
    pMenu->DrawItem(lpDrawItemStruct);
    return TRUE;
}
