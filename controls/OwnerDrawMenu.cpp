#include "OwnerDrawMenu.h"

#include "Dc.h"
#include "GbkText.h"
#include "GdiObject.h"
#include "MenuMetrics.h"
#include "WinApp.h"

#include <algorithm>
#include <memory>

namespace {

// Copies unit by unit. On Windows both types are 16 bits wide, so surrogate pairs pass through
// unchanged.
std::u16string ToU16(const std::wstring& s) { return std::u16string(s.begin(), s.end()); }
std::wstring FromU16(const std::u16string& s) { return std::wstring(s.begin(), s.end()); }

// The default GUI font, in bold for the bold command; a made font is freed
// with the object.
class CItemFont {
public:
    explicit CItemFont(bool bBold)
    {
        HFONT hGui = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
        // The stock font is the fallback when the bold one can't be made. It belongs to the
        // system, so only the handle in m_hMade is deleted.
        m_hFont = hGui;
        if (bBold) {
            LOGFONTA lf;
            if (::GetObjectA(hGui, sizeof lf, &lf) == sizeof lf) {
                lf.lfWeight = FW_BOLD;
                if (HFONT hBold = ::CreateFontIndirectA(&lf))
                    m_hFont = m_hMade = hBold;
            }
        }
    }
    ~CItemFont()
    {
        if (m_hMade)
            ::DeleteObject(m_hMade);
    }
    HFONT Get() const { return m_hFont; }

private:
    HFONT m_hFont = nullptr;
    HFONT m_hMade = nullptr;
};

// On the older shells this is the menu colour itself, so MenuUsesFlatLook finds no difference in
// DrawItem and those systems get the classic look.
COLORREF FaceColor()
{
    return ::GetSysColor(MenuIsNewShell(COwnerDrawMenu::GetShellVersion()) ? COLOR_BTNFACE : COLOR_MENU);
}

void Frame(HDC hDC, const RECT& rc, COLORREF cr)
{
    HBRUSH hBrush = ::CreateSolidBrush(cr);
    ::FrameRect(hDC, &rc, hBrush);
    ::DeleteObject(hBrush);
}

// Looks the item up by command, not by position. The painters take a checked bitmap of its own as
// the sign that the item wants a round radio mark instead of a tick.
bool HasCheckedBitmap(HMENU hMenu, UINT nItem)
{
    MENUITEMINFOW mii = {};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_CHECKMARKS;
    return ::GetMenuItemInfoW(hMenu, nItem, FALSE, &mii) && mii.hbmpChecked != nullptr;
}

} // namespace

int COwnerDrawMenu::GetShellVersion()
{
    // The lambda runs on the first call only; later calls return the stored class.
    static const int s_nVersion = [] {
        const DWORD dwVersion = ::GetVersion();
        int nNtMajor = -1;
        if (!(dwVersion & 0x80000000u)) {
            OSVERSIONINFOA vi = {};
            vi.dwOSVersionInfoSize = sizeof vi;
            // If the query fails, -1 remains and MenuShellVersion answers 2.
            if (::GetVersionExA(&vi))
                nNtMajor = static_cast<int>(vi.dwMajorVersion);
        }
        return MenuShellVersion(dwVersion, nNtMajor);
    }();
    return s_nVersion;
}

COwnerDrawMenu::COwnerDrawMenu() = default;

COwnerDrawMenu::~COwnerDrawMenu()
{
    DestroyMenu();
}

// --- Records -------------------------------------------------------------------

void COwnerDrawMenu::FreeContents()
{
    // Destroying a native menu also destroys its sub-menus, so each owned child frees its records
    // and lets go of its handle before it is deleted. Without Detach its destructor would destroy
    // a handle that the parent's destruction covers as well.
    for (COwnerDrawMenu* pSub : m_ownedSubMenus) {
        pSub->FreeContents();
        pSub->Detach(); // destroyed with this menu's handle
        delete pSub;
    }
    m_ownedSubMenus.clear();
    // Sub-menus added by handle are only forgotten here; their wrapper objects are not deleted.
    m_subMenus.clear();
    for (COwnerDrawMenuItem* pItem : m_items)
        delete pItem;
    m_items.clear();
}

BOOL COwnerDrawMenu::DestroyMenu()
{
    // Once the records are gone the native items hold stale pointers to them, so the handle has to
    // be destroyed directly afterwards.
    FreeContents();
    return CMenu::DestroyMenu();
}

// The caller owns the record until it is stored in m_items, and must delete it if the native call
// fails. For a pop-up nID is the sub-menu handle, so m_nCommand is then no command. Null text
// leaves the string empty, and a negative nIconSource means no toolbar image.
COwnerDrawMenuItem* COwnerDrawMenu::MakeRecord(UINT nFlags, UINT_PTR nID, LPCWSTR lpszText,
                                                 int nIconSource)
{
    COwnerDrawMenuItem* pItem = new COwnerDrawMenuItem;
    if (lpszText)
        pItem->m_strText = lpszText;
    pItem->m_nFlags = nFlags;
    pItem->m_nCommand = nID;
    if (nIconSource >= 0 && !(nFlags & (MF_POPUP | MF_SEPARATOR)))
        LoadToolbarIcon(pItem, static_cast<UINT>(nIconSource));
    return pItem;
}

namespace {
// The resource type of toolbars (MFC's kToolbarType).
const LPCSTR kToolbarType = MAKEINTRESOURCEA(241);

// The image of a command in a toolbar resource (version, width, height,
// count, then the button ids, 0 for a separator): its place among the
// buttons that are not separators, 0 when the command has none.
int ToolbarImageIndex(const WORD* pData, size_t nWords, UINT nCommand)
{
    if (nWords < 4 || pData[0] != 1)
        return 0;
    // The stated count is limited to the words present after the four header words, so a short
    // resource is not read past its end.
    const size_t nCount = std::min<size_t>(pData[3], nWords - 4);
    // Separators have no picture in the strip and do not advance the index: with ids 101, 0, 102
    // the command 102 has image 1, not 2.
    int nImage = 0;
    for (size_t i = 0; i < nCount; ++i) {
        const WORD id = pData[4 + i];
        if (id == nCommand && id != 0)
            return nImage;
        if (id != 0)
            ++nImage;
    }
    return 0;
}

// A bitmap resource starts directly with its info header, without a file header, so the depth can
// be read without loading the bitmap. A resource smaller than that header is refused.
bool IsSixteenColourBitmap(HINSTANCE hInst, UINT nID)
{
    HRSRC hRes = ::FindResourceA(hInst, MAKEINTRESOURCEA(nID), RT_BITMAP);
    if (hRes == nullptr || ::SizeofResource(hInst, hRes) < sizeof(BITMAPINFOHEADER))
        return false;
    const BITMAPINFOHEADER* pInfo =
        static_cast<const BITMAPINFOHEADER*>(::LockResource(::LoadResource(hInst, hRes)));
    return pInfo != nullptr && pInfo->biBitCount == 4;
}
} // namespace

// The toolbar and its bitmap are looked up under the same id. Image index and source are written
// only after the image list has accepted the strip, so the early returns leave those two fields as
// they were.
void COwnerDrawMenu::LoadToolbarIcon(COwnerDrawMenuItem* pItem, UINT nToolbarID)
{
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCEA(nToolbarID), kToolbarType);
    HRSRC hRes = ::FindResourceA(hInst, MAKEINTRESOURCEA(nToolbarID), kToolbarType);
    if (hRes == nullptr)
        return;
    const WORD* pData = static_cast<const WORD*>(::LockResource(::LoadResource(hInst, hRes)));
    if (pData == nullptr)
        return;
    const int nImage = ToolbarImageIndex(pData, ::SizeofResource(hInst, hRes) / sizeof(WORD),
                                         static_cast<UINT>(pItem->m_nCommand));
    // A 16-colour strip gets its standard greys in the current system colours.
    const UINT nLoad = IsSixteenColourBitmap(hInst, nToolbarID) ? LR_LOADMAP3DCOLORS : 0;
    HBITMAP hBitmap = static_cast<HBITMAP>(
        ::LoadImageA(hInst, MAKEINTRESOURCEA(nToolbarID), IMAGE_BITMAP, 0, 0, nLoad));
    if (hBitmap == nullptr)
        return;
    // The image list takes its own copy of the pixels, so the CBitmap may delete the loaded bitmap
    // when it goes out of scope.
    CBitmap bitmap;
    bitmap.Attach(hBitmap);
    if (!pItem->m_imageList.Create(m_nIconWidth, m_nIconHeight, ILC_COLORDDB | ILC_MASK, 1, 1))
        return;
    // The grey mapping above turns light grey into the button face colour, so this default mask
    // makes the usual grey background of a 16-colour strip transparent.
    const COLORREF crMask = m_bUseMaskColour ? m_crMask : ::GetSysColor(COLOR_BTNFACE);
    if (pItem->m_imageList.Add(&bitmap, crMask) < 0) {
        // The empty list is dropped again so that its handle doesn't suggest an image to DrawIcon.
        pItem->m_imageList.DeleteImageList();
        return;
    }
    pItem->m_nImageIndex = nImage;
    pItem->m_nImageSource = static_cast<int>(nToolbarID);
}

int COwnerDrawMenu::IndexOfRecord(const COwnerDrawMenuItem* pRecord) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i] == pRecord)
            return static_cast<int>(i);
    return -1;
}

// A position outside the records gives null, which callers use as their range check.
COwnerDrawMenuItem* COwnerDrawMenu::GetItemRecord(int nPos) const
{
    if (nPos < 0 || static_cast<size_t>(nPos) >= m_items.size())
        return nullptr;
    return m_items[static_cast<size_t>(nPos)];
}

// --- Building ------------------------------------------------------------------

BOOL COwnerDrawMenu::AppendOwnerDrawItem(UINT nFlags, UINT_PTR nID, LPCWSTR lpszText, int nIconSource)
{
    if (m_hMenu == nullptr)
        return FALSE;
    // An id of 0 makes a separator whatever flags were passed; the caller's flags are discarded.
    if (nID == 0)
        nFlags = MF_SEPARATOR | MF_OWNERDRAW;
    else
        nFlags |= MF_OWNERDRAW;
    // With MF_OWNERDRAW the text argument of the native call is free data. The record's address
    // travels there and comes back as itemData in MeasureItem and DrawItem.
    COwnerDrawMenuItem* pItem = MakeRecord(nFlags, nID, lpszText, nIconSource);
    if (!::AppendMenuW(m_hMenu, nFlags, nID, reinterpret_cast<LPCWSTR>(pItem))) {
        delete pItem;
        return FALSE;
    }
    if (nFlags & MF_POPUP)
        m_subMenus.push_back(reinterpret_cast<HMENU>(nID));
    // Stored only after the native append has succeeded, which keeps list and menu the same
    // length.
    m_items.push_back(pItem);
    return TRUE;
}

BOOL COwnerDrawMenu::AppendOwnerDrawItem(UINT nFlags, UINT_PTR nID, LPCSTR lpszText, int nIconSource)
{
    // The converted string is a temporary that lives until the call returns, which is enough
    // because MakeRecord copies the text.
    return AppendOwnerDrawItem(nFlags, nID, lpszText ? AfxGbkToWide(lpszText).c_str() : nullptr,
                               nIconSource);
}

BOOL COwnerDrawMenu::InsertOwnerDrawItem(UINT nPosition, UINT nFlags, UINT_PTR nID, LPCWSTR lpszText,
                                         int nIconSource)
{
    if (m_hMenu == nullptr)
        return FALSE;
    // The position has three readings: -1 appends, a value without MF_BYPOSITION is the command to
    // insert before, and otherwise it is an index.
    if (nPosition == static_cast<UINT>(-1))
        return AppendOwnerDrawItem(nFlags & ~MF_BYPOSITION, nID, lpszText, nIconSource);
    if (!(nFlags & MF_BYPOSITION)) {
        int nPos = -1;
        // The command may sit in a sub-menu. The insert is then repeated on the menu that holds
        // it, since the position found counts only there.
        COwnerDrawMenu* pOwner = FindCommand(nPosition, &nPos);
        if (pOwner == nullptr)
            return FALSE;
        return pOwner->InsertOwnerDrawItem(static_cast<UINT>(nPos), nFlags | MF_BYPOSITION, nID,
                                           lpszText, nIconSource);
    }
    const int nCount = ::GetMenuItemCount(m_hMenu);
    // A position past the end becomes the end: 9 in a menu of 4 items becomes 4, and the record
    // goes in at that same index below.
    if (static_cast<int>(nPosition) > nCount)
        nPosition = static_cast<UINT>(nCount);
    if (nID == 0)
        nFlags = MF_SEPARATOR | MF_OWNERDRAW | MF_BYPOSITION;
    else
        nFlags |= MF_OWNERDRAW;
    // MF_BYPOSITION describes this call, not the item, so it is kept out of the record.
    COwnerDrawMenuItem* pItem = MakeRecord(nFlags & ~MF_BYPOSITION, nID, lpszText, nIconSource);
    if (!::InsertMenuW(m_hMenu, nPosition, nFlags, nID, reinterpret_cast<LPCWSTR>(pItem))) {
        delete pItem;
        return FALSE;
    }
    if (nFlags & MF_POPUP)
        m_subMenus.push_back(reinterpret_cast<HMENU>(nID));
    m_items.insert(m_items.begin() + static_cast<long>(nPosition), pItem);
    return TRUE;
}

BOOL COwnerDrawMenu::InsertOwnerDrawItem(UINT nPosition, UINT nFlags, UINT_PTR nID, LPCSTR lpszText,
                                         int nIconSource)
{
    return InsertOwnerDrawItem(nPosition, nFlags, nID,
                               lpszText ? AfxGbkToWide(lpszText).c_str() : nullptr, nIconSource);
}

// Searches this menu first, then its sub-menus depth first. The position written to pnPos belongs
// to the returned menu, which need not be this one, and is left alone when nothing is found.
COwnerDrawMenu* COwnerDrawMenu::FindCommand(UINT nID, int* pnPos)
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        const COwnerDrawMenuItem* pItem = m_items[i];
        // Pop-ups are skipped because their m_nCommand is a handle that could happen to equal an
        // id.
        if (!(pItem->m_nFlags & MF_POPUP) && !pItem->IsSeparator() && pItem->m_nCommand == nID) {
            *pnPos = static_cast<int>(i);
            return this;
        }
    }
    for (HMENU hSub : m_subMenus) {
        // Only a permanently mapped wrapper of this class has records to search; other sub-menus
        // are passed over.
        COwnerDrawMenu* pSub = dynamic_cast<COwnerDrawMenu*>(CMenu::FromHandlePermanent(hSub));
        if (pSub != nullptr && pSub != this) {
            if (COwnerDrawMenu* pFound = pSub->FindCommand(nID, pnPos))
                return pFound;
        }
    }
    return nullptr;
}

BOOL COwnerDrawMenu::RefreshItem(int nPos)
{
    // ModifyMenu makes the system measure the item again.
    COwnerDrawMenuItem* pItem = GetItemRecord(nPos);
    if (pItem == nullptr)
        return FALSE;
    // GetMenuState would mix a pop-up's item count into the flags.
    MENUITEMINFOW mii = {};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_FTYPE | MIIM_STATE;
    if (!::GetMenuItemInfoW(m_hMenu, static_cast<UINT>(nPos), TRUE, &mii))
        return FALSE;
    // ModifyMenu sets the item anew, so grey and check state have to be passed again or they would
    // be lost. The MFS_ bits used here have the values of the matching MF_ flags.
    const UINT nKeep = (mii.fState & (MFS_GRAYED | MFS_DISABLED | MFS_CHECKED)) |
                       (pItem->m_nFlags & (MF_POPUP | MF_SEPARATOR)) | MF_BYPOSITION;
    if (!(mii.fType & MFT_OWNERDRAW)) // a plain top-level item stays plain text
        return ::ModifyMenuW(m_hMenu, static_cast<UINT>(nPos), nKeep | MF_STRING, pItem->m_nCommand,
                             pItem->m_strText.c_str());
    return ::ModifyMenuW(m_hMenu, static_cast<UINT>(nPos), nKeep | MF_OWNERDRAW, pItem->m_nCommand,
                         reinterpret_cast<LPCWSTR>(pItem));
}

// Changes every item with this command, here and in the sub-menus it can reach. Null text keeps
// the old text, but the old image is dropped in any case, so a call without an image list removes
// the icon.
BOOL COwnerDrawMenu::ModifyOwnerDrawItem(LPCWSTR lpszText, UINT nID, CImageList* pImageList, int nImage)
{
    BOOL bResult = FALSE;
    for (size_t i = 0; i < m_items.size(); ++i) {
        COwnerDrawMenuItem* pItem = m_items[i];
        if ((pItem->m_nFlags & MF_POPUP) || pItem->IsSeparator() || pItem->m_nCommand != nID)
            continue;
        if (lpszText)
            pItem->m_strText = lpszText;
        pItem->m_imageList.DeleteImageList();
        pItem->m_nImageIndex = -1;
        pItem->m_nImageSource = -1;
        if (pImageList != nullptr && pImageList->GetSafeHandle() != nullptr) {
            // ExtractIcon makes a new icon and the item's list stores a copy of it, so the icon is
            // destroyed below whether or not adding it worked. The copy is the sole image in its
            // list, hence index 0.
            HICON hIcon = pImageList->ExtractIcon(nImage);
            if (hIcon != nullptr &&
                pItem->m_imageList.Create(m_nIconWidth, m_nIconHeight, ILC_COLOR32 | ILC_MASK, 1, 0) &&
                pItem->m_imageList.Add(hIcon) == 0) {
                pItem->m_nImageIndex = 0;
                pItem->m_nImageSource = 0;
            }
            if (hIcon != nullptr)
                ::DestroyIcon(hIcon);
        }
        bResult = RefreshItem(static_cast<int>(i));
    }
    for (HMENU hSub : m_subMenus) {
        COwnerDrawMenu* pSub = dynamic_cast<COwnerDrawMenu*>(CMenu::FromHandlePermanent(hSub));
        if (pSub != nullptr && pSub != this && pSub->ModifyOwnerDrawItem(lpszText, nID, pImageList, nImage))
            bResult = TRUE;
    }
    return bResult;
}

BOOL COwnerDrawMenu::ModifyOwnerDrawItem(LPCSTR lpszText, UINT nID, CImageList* pImageList, int nImage)
{
    // The cast selects the wide overload; null has to stay null there, as it means that the text
    // is kept.
    if (lpszText == nullptr)
        return ModifyOwnerDrawItem(static_cast<LPCWSTR>(nullptr), nID, pImageList, nImage);
    return ModifyOwnerDrawItem(AfxGbkToWide(lpszText).c_str(), nID, pImageList, nImage);
}

BOOL COwnerDrawMenu::SetOwnerDrawItemText(UINT nItem, LPCWSTR lpszText, UINT nFlags)
{
    if (lpszText == nullptr)
        return FALSE;
    if (nFlags & MF_BYPOSITION) {
        COwnerDrawMenuItem* pItem = GetItemRecord(static_cast<int>(nItem));
        if (pItem == nullptr)
            return FALSE;
        pItem->m_strText = lpszText;
        RefreshItem(static_cast<int>(nItem));
        return TRUE;
    }
    int nPos = -1;
    // A command is first resolved to its menu and position, and the call is then repeated there by
    // position.
    COwnerDrawMenu* pOwner = FindCommand(nItem, &nPos);
    return pOwner != nullptr && pOwner->SetOwnerDrawItemText(static_cast<UINT>(nPos), lpszText, MF_BYPOSITION);
}

BOOL COwnerDrawMenu::SetOwnerDrawItemText(UINT nItem, LPCSTR lpszText, UINT nFlags)
{
    if (lpszText == nullptr)
        return FALSE;
    return SetOwnerDrawItemText(nItem, AfxGbkToWide(lpszText).c_str(), nFlags);
}

BOOL COwnerDrawMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    if (m_hMenu == nullptr)
        return FALSE;
    if (!(nFlags & MF_BYPOSITION)) {
        int nPos = -1;
        COwnerDrawMenu* pOwner = FindCommand(nPosition, &nPos);
        return pOwner != nullptr && pOwner->RemoveMenu(static_cast<UINT>(nPos), MF_BYPOSITION);
    }
    // The handle has to be fetched before the removal, because afterwards the position names the
    // next item or none.
    const HMENU hSub = ::GetSubMenu(m_hMenu, static_cast<int>(nPosition));
    // The native RemoveMenu detaches a sub-menu without destroying it, so the code below has to do
    // that.
    if (!::RemoveMenu(m_hMenu, nPosition, MF_BYPOSITION))
        return FALSE;
    if (nPosition < m_items.size()) {
        delete m_items[nPosition];
        m_items.erase(m_items.begin() + static_cast<long>(nPosition));
    }
    if (hSub != nullptr) {
        // The handle leaves the list before it is destroyed, so FindCommand won't look up a dead
        // menu.
        for (size_t i = 0; i < m_subMenus.size(); ++i)
            if (m_subMenus[i] == hSub) {
                m_subMenus.erase(m_subMenus.begin() + static_cast<long>(i));
                break;
            }
        bool bOwned = false;
        for (size_t i = 0; i < m_ownedSubMenus.size(); ++i)
            if (m_ownedSubMenus[i]->m_hMenu == hSub) {
                delete m_ownedSubMenus[i]; // destroys the detached pop-up with its items
                m_ownedSubMenus.erase(m_ownedSubMenus.begin() + static_cast<long>(i));
                bOwned = true;
                break;
            }
        // Sub-menus added by handle have no owned object here whose destructor would destroy them.
        if (!bOwned)
            ::DestroyMenu(hSub);
    }
    return TRUE;
}

CMenu* COwnerDrawMenu::GetSubMenu(int nPos) const
{
    return CMenu::FromHandle(::GetSubMenu(m_hMenu, nPos));
}

// --- Loading a template ----------------------------------------------------------

BOOL COwnerDrawMenu::LoadMenu(UINT nIDResource)
{
    return LoadMenu(MAKEINTRESOURCEA(nIDResource));
}

BOOL COwnerDrawMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    // The old contents go first, so a failed load leaves no menu rather than the previous one.
    DestroyMenu();
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_MENU);
    HRSRC hRes = ::FindResourceA(hInst, lpszResourceName, RT_MENU);
    if (hRes == nullptr)
        return FALSE;
    HGLOBAL hData = ::LoadResource(hInst, hRes);
    const void* pData = hData ? ::LockResource(hData) : nullptr;
    std::vector<MenuTemplateItem> items;
    if (pData == nullptr || !MenuParseTemplate(pData, ::SizeofResource(hInst, hRes), items))
        return FALSE;
    if (!CreateMenu())
        return FALSE;
    // The stack of open menus: the entry at index n takes the items of depth n, and this menu is
    // the bottom.
    std::vector<COwnerDrawMenu*> levels(1, this);
    for (const MenuTemplateItem& item : items) {
        // Cutting the stack to the item's depth closes finished pop-ups. After pop-up A at depth 0
        // and its item at depth 1 the stack is {this, A}; a next item at depth 0 shrinks it to
        // {this}.
        levels.resize(static_cast<size_t>(item.nDepth) + 1);
        COwnerDrawMenu* pLevel = levels.back();
        const std::wstring text = FromU16(item.strText);
        if (item.nFlags & MF_POPUP) {
            COwnerDrawMenu* pSub = new COwnerDrawMenu;
            // A sub-menu measures and draws its own items, so it needs the parent's icon size.
            pSub->m_nIconWidth = m_nIconWidth;
            pSub->m_nIconHeight = m_nIconHeight;
            if (!pSub->CreatePopupMenu() ||
                !pLevel->AppendOwnerDrawItem(item.nFlags, reinterpret_cast<UINT_PTR>(pSub->m_hMenu),
                                             text.c_str(), -1)) {
                // The pop-up isn't attached to its parent at this point, so deleting the object is
                // what destroys its handle. DestroyMenu then clears all that was built before it.
                delete pSub;
                DestroyMenu();
                return FALSE;
            }
            pLevel->m_ownedSubMenus.push_back(pSub);
            levels.push_back(pSub);
        } else {
            // A template separator has command 0, which the append turns into a separator record.
            pLevel->AppendOwnerDrawItem(item.nFlags, item.nID, text.c_str(), -1);
        }
    }
    // Padding comes before the switch to plain text: owner-drawn items read their record when
    // painted, but plain items are handed their text in MakePlainTopLevel and would keep the
    // unpadded one.
    AlignAccelerators();
    MakePlainTopLevel();
    return TRUE;
}

void COwnerDrawMenu::AlignAccelerators()
{
    HDC hDC = ::GetDC(nullptr);
    // The blanks fit only the font they were measured in, so this is the stock font that
    // MeasureItem and DrawItemText use as well, bold items aside.
    HGDIOBJ hOld = ::SelectObject(hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    std::vector<std::u16string> texts;
    for (const COwnerDrawMenuItem* pItem : m_items)
        texts.push_back(ToU16(pItem->m_strText));
    MenuAlignAccelerators(texts, [hDC](const std::u16string& s) {
        SIZE size = {0, 0};
        const std::wstring w = FromU16(s);
        ::GetTextExtentPoint32W(hDC, w.c_str(), static_cast<int>(w.size()), &size);
        return static_cast<int>(size.cx);
    });
    // Results are written back by index, which works because texts was filled in item order and
    // the padding keeps the order.
    for (size_t i = 0; i < m_items.size(); ++i)
        m_items[i]->m_strText = FromU16(texts[i]);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(nullptr, hDC);
    // Each owned sub-menu is aligned by itself, so a wide item in one does not widen another.
    for (COwnerDrawMenu* pSub : m_ownedSubMenus)
        pSub->AlignAccelerators();
}

// Hands the items of this level back to the system for drawing; sub-menus stay owner-drawn. The
// records are kept, so searching and editing by command still work, and RefreshItem recognises
// such items by the missing owner-draw type.
void COwnerDrawMenu::MakePlainTopLevel()
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        const COwnerDrawMenuItem* pItem = m_items[i];
        UINT nFlags = MF_BYPOSITION | (pItem->m_nFlags & ~MF_OWNERDRAW);
        if (pItem->IsSeparator()) {
            ::ModifyMenuW(m_hMenu, static_cast<UINT>(i), nFlags, 0, nullptr);
            continue;
        }
        ::ModifyMenuW(m_hMenu, static_cast<UINT>(i), nFlags | MF_STRING, pItem->m_nCommand,
                      pItem->m_strText.c_str());
    }
}

// --- Measuring and drawing --------------------------------------------------------

void COwnerDrawMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    const COwnerDrawMenuItem* pItem = reinterpret_cast<const COwnerDrawMenuItem*>(lpMIS->itemData);
    const int nMenuHeight = ::GetSystemMetrics(SM_CYMENU);
    // An item without a record is measured like a separator: width 0 and half the menu height, so
    // 19 gives 9.
    if (pItem == nullptr || pItem->IsSeparator()) {
        const MenuItemSize size = MenuMeasureItem(true, 0, m_nIconWidth, m_nIconHeight, nMenuHeight);
        lpMIS->itemWidth = static_cast<UINT>(size.cx);
        lpMIS->itemHeight = static_cast<UINT>(size.cy);
        return;
    }
    CWnd* pMain = AfxGetMainWnd();
    // Without a main window the handle is null and GetDC answers with the screen's DC. ReleaseDC
    // has to be given the same handle.
    HWND hWnd = pMain ? pMain->GetSafeHwnd() : nullptr;
    HDC hDC = ::GetDC(hWnd);
    const int nShell = GetShellVersion();
    HGDIOBJ hOld = nullptr;
    // On the older shells the text is measured in the font the DC already has, and hOld stays null
    // so that nothing is selected back.
    if (MenuIsNewShell(nShell))
        hOld = ::SelectObject(hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    int nTextWidth = 0;
    if (nShell == 0) {
        RECT rc = {0, 0, 0, 0};
        ::DrawTextW(hDC, pItem->m_strText.c_str(), -1, &rc, DT_SINGLELINE | DT_CALCRECT);
        TEXTMETRICA tm;
        ::GetTextMetricsA(hDC, &tm);
        // This branch measures the text by DrawText and adds three average characters as spare
        // room.
        nTextWidth = rc.right - rc.left + 3 * tm.tmAveCharWidth;
    } else {
        SIZE size = {0, 0};
        ::GetTextExtentPoint32W(hDC, pItem->m_strText.c_str(), static_cast<int>(pItem->m_strText.size()),
                                &size);
        nTextWidth = size.cx;
    }
    if (hOld)
        ::SelectObject(hDC, hOld);
    ::ReleaseDC(hWnd, hDC);
    const MenuItemSize size = MenuMeasureItem(false, nTextWidth, m_nIconWidth, m_nIconHeight, nMenuHeight);
    lpMIS->itemWidth = static_cast<UINT>(size.cx);
    lpMIS->itemHeight = static_cast<UINT>(size.cy);
}

void COwnerDrawMenu::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (lpDIS == nullptr || lpDIS->CtlType != ODT_MENU)
        return;
    COwnerDrawMenuItem* pItem = reinterpret_cast<COwnerDrawMenuItem*>(lpDIS->itemData);
    if (pItem == nullptr)
        return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const bool bPalette = (::GetDeviceCaps(lpDIS->hDC, RASTERCAPS) & RC_PALETTE) != 0;
    // The choice is made afresh at each draw, so a changed colour scheme or display mode takes
    // effect without rebuilding the menu.
    if (MenuUsesFlatLook(bPalette, FaceColor(), ::GetSysColor(COLOR_MENU)))
        DrawFlat(pDC, *lpDIS, pItem);
    else
        DrawClassic(pDC, *lpDIS, pItem);
}

void COwnerDrawMenu::DrawItemText(CDC* pDC, const RECT& rcItem, const COwnerDrawMenuItem* pItem,
                                  COLORREF crText, int nOffset)
{
    // A bold command of 0 means none. Pop-ups are excluded because their m_nCommand is a handle
    // and not an id.
    CItemFont font(m_nBoldCommand != 0 && pItem->m_nCommand == m_nBoldCommand &&
                   !(pItem->m_nFlags & MF_POPUP));
    HDC hDC = pDC->GetSafeHdc();
    HGDIOBJ hOld = ::SelectObject(hDC, font.Get());
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    const COLORREF crOld = ::SetTextColor(hDC, crText);
    // A 16-pixel icon puts the text 25 pixels from the left edge and ends it 16 before the right.
    // nOffset moves the whole rectangle down and right, which DrawClassic uses for the light copy
    // under disabled text.
    RECT rc = {rcItem.left + m_nIconWidth + 9 + nOffset, rcItem.top + 1 + nOffset,
               rcItem.right - m_nIconWidth + nOffset, rcItem.bottom - 1 + nOffset};
    const std::wstring& text = pItem->m_strText;
    const size_t first = text.find(L'\t');
    // Without clipping, text wider than the rectangle is still drawn in full.
    const UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_NOCLIP;
    if (first == std::wstring::npos) {
        ::DrawTextW(hDC, text.c_str(), static_cast<int>(text.size()), &rc, nFormat | DT_LEFT);
    } else {
        // Text before the first tab goes left and text after the last goes right, in the same
        // rectangle; anything between two tabs is not drawn. "Open", a tab and "Ctrl+O" thus end
        // up at opposite edges.
        const size_t last = text.rfind(L'\t');
        ::DrawTextW(hDC, text.c_str(), static_cast<int>(first), &rc, nFormat | DT_LEFT);
        const std::wstring tail = text.substr(last + 1);
        ::DrawTextW(hDC, tail.c_str(), static_cast<int>(tail.size()), &rc, nFormat | DT_RIGHT);
    }
    ::SetTextColor(hDC, crOld);
    ::SetBkMode(hDC, nOldMode);
    ::SelectObject(hDC, hOld);
}

void COwnerDrawMenu::DrawIcon(CDC* pDC, COwnerDrawMenuItem* pItem, int x, int y)
{
    if (pItem->m_imageList.GetSafeHandle() != nullptr && pItem->m_nImageIndex >= 0)
        ::ImageList_Draw(pItem->m_imageList, pItem->m_nImageIndex, pDC->GetSafeHdc(), x, y, ILD_TRANSPARENT);
}

void COwnerDrawMenu::DrawEmbossedIcon(CDC* pDC, COwnerDrawMenuItem* pItem, int x, int y, COLORREF crBack)
{
    const int w = m_nIconWidth, h = m_nIconHeight;
    // The bitmaps outlive the memory DCs they are selected into.
    CBitmap colorBitmap, maskBitmap;
    CDC color, mask;
    if (!color.CreateCompatibleDC(pDC) || !mask.CreateCompatibleDC(pDC) ||
        !colorBitmap.CreateCompatibleBitmap(pDC, w, h) || !maskBitmap.CreateBitmap(w, h, 1, 1, nullptr))
        return;
    CBitmap* pOldColor = color.SelectObject(&colorBitmap);
    const RECT rc = {0, 0, w, h};
    color.FillSolidRect(&rc, ::GetSysColor(COLOR_MENU));
    if (pItem->m_imageList.GetSafeHandle() != nullptr && pItem->m_nImageIndex >= 0)
        ::ImageList_Draw(pItem->m_imageList, pItem->m_nImageIndex, color, 0, 0, ILD_TRANSPARENT);

    // Mask: white where the icon shows the face or highlight colour.
    CBitmap* pOldMask = mask.SelectObject(&maskBitmap);
    color.SetBkColor(::GetSysColor(COLOR_BTNFACE));
    mask.BitBlt(0, 0, w, h, &color, 0, 0, SRCCOPY);
    color.SetBkColor(::GetSysColor(COLOR_BTNHIGHLIGHT));
    mask.BitBlt(0, 0, w, h, &color, 0, 0, SRCPAINT);

    const RECT rcIcon = {x, y, x + w, y + h};
    CBrush back(crBack);
    pDC->FillRect(&rcIcon, &back);
    const COLORREF crOldText = pDC->SetTextColor(RGB(0, 0, 0));
    const COLORREF crOldBk = pDC->SetBkColor(RGB(255, 255, 255));
    // 0xB8074A: the brush where the mask is black, the target elsewhere.
    const DWORD kRopPSDPxax = 0x00B8074A;
    CBrush highlight(::GetSysColor(COLOR_BTNHIGHLIGHT)), shadow(::GetSysColor(COLOR_BTNSHADOW));
    CBrush* pOldBrush = pDC->SelectObject(&highlight);
    pDC->BitBlt(x + 1, y + 1, w, h, &mask, 0, 0, kRopPSDPxax);
    pDC->SelectObject(&shadow);
    pDC->BitBlt(x, y, w, h, &mask, 0, 0, kRopPSDPxax);
    pDC->SelectObject(pOldBrush);
    pDC->SetTextColor(crOldText);
    pDC->SetBkColor(crOldBk);
    mask.SelectObject(pOldMask);
    color.SelectObject(pOldColor);
}

void COwnerDrawMenu::DrawCheckMark(CDC* pDC, int x, int y, bool bRadio)
{
    HDC hDC = pDC->GetSafeHdc();
    const COLORREF cr = ::GetSysColor(COLOR_MENUTEXT);
    HPEN hPen = ::CreatePen(PS_SOLID, 1, cr);
    HGDIOBJ hOldPen = ::SelectObject(hDC, hPen);
    if (bRadio) {
        HBRUSH hBrush = ::CreateSolidBrush(cr);
        HGDIOBJ hOldBrush = ::SelectObject(hDC, hBrush);
        ::Ellipse(hDC, x, y, x + 6, y + 6);
        ::SelectObject(hDC, hOldBrush);
        ::DeleteObject(hBrush);
    } else {
        // Seven strokes of 3 pixels rising from (x, y + 2) to (x + 6, y).
        for (int i = 0; i < 7; ++i) {
            // The offset is 0 for i 0 to 2, 1 for 3 to 5 and 2 for 6. LineTo leaves out its end
            // point, so ending at top + 3 gives three pixels.
            const int top = y + 2 - (i * 2) / 6;
            ::MoveToEx(hDC, x + i, top, nullptr);
            ::LineTo(hDC, x + i, top + 3);
        }
    }
    ::SelectObject(hDC, hOldPen);
    ::DeleteObject(hPen);
}

// Paints back to front: background or selection, then the box with icon or mark, then the text.
// Later steps rely on the earlier fills, because text and icons are drawn transparently.
void COwnerDrawMenu::DrawClassic(CDC* pDC, const DRAWITEMSTRUCT& dis, COwnerDrawMenuItem* pItem)
{
    const RECT& rcItem = dis.rcItem;
    const COLORREF crFace = FaceColor();
    const bool bNewShell = MenuIsNewShell(GetShellVersion());
    if (pItem->IsSeparator()) {
        pDC->FillSolidRect(&rcItem, crFace);
        RECT rc = rcItem;
        // The etched line is the top edge of the lower half, which puts it in the middle of the
        // item.
        rc.top += (rc.bottom - rc.top) / 2;
        pDC->DrawEdge(&rc, EDGE_ETCHED, BF_TOP);
        return;
    }
    const bool bSelected = (dis.itemState & ODS_SELECTED) != 0;
    const bool bDisabled = (dis.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    const bool bChecked = (dis.itemState & ODS_CHECKED) != 0;
    const bool bIcon = pItem->HasIcon();
    const int o = MenuIconOffset(rcItem.bottom - rcItem.top, m_nIconHeight);
    // The box leaves one pixel around the icon: in a 20-pixel item with a 16-pixel icon the offset
    // is 0, the box spans 1 to 19 and the icon 2 to 18.
    const RECT rcBox = {rcItem.left + 1, rcItem.top + o + 1, rcItem.left + m_nIconWidth + 3,
                        rcItem.top + o + m_nIconHeight + 3};

    COLORREF crText = ::GetSysColor(COLOR_MENUTEXT);
    if (bSelected) {
        RECT rcFill = rcItem;
        // With an icon or mark the left column keeps the face colour, and the highlight starts
        // right of it.
        if (bIcon || bChecked) {
            RECT rcColumn = rcItem;
            rcColumn.right = rcItem.left + m_nIconWidth + 5;
            pDC->FillSolidRect(&rcColumn, crFace);
            rcFill.left = rcColumn.right;
        }
        pDC->FillSolidRect(&rcFill, ::GetSysColor(COLOR_HIGHLIGHT));
        crText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else {
        pDC->FillSolidRect(&rcItem, crFace);
    }

    if (bIcon) {
        if (bSelected && !bDisabled && bNewShell) {
            // Draw3dRect takes the top-left colour first: shadow first looks pressed in, for a
            // checked item, and highlight first looks raised.
            if (bChecked)
                pDC->Draw3dRect(&rcBox, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
            else
                pDC->Draw3dRect(&rcBox, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
        } else if (!bSelected && bChecked) {
            // A checked item that isn't selected gets a lighter fill, so it looks held down even
            // when the mouse is elsewhere.
            pDC->FillSolidRect(&rcBox, ::GetSysColor(COLOR_3DLIGHT));
            pDC->Draw3dRect(&rcBox, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
        }
        if (bDisabled)
            DrawEmbossedIcon(pDC, pItem, rcItem.left + 2, rcItem.top + o + 2, crFace);
        else
            DrawIcon(pDC, pItem, rcItem.left + 2, rcItem.top + o + 2);
    } else if (bChecked) {
        pDC->FillSolidRect(&rcBox, (bSelected || !bNewShell) ? ::GetSysColor(COLOR_MENU)
                                                             : ::GetSysColor(COLOR_3DLIGHT));
        if (bNewShell)
            pDC->Draw3dRect(&rcBox, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
        const bool bRadio = HasCheckedBitmap(m_hMenu, dis.itemID);
        // The tick is seven pixels wide and the dot's ellipse is given six, so the dot starts one
        // pixel further right.
        DrawCheckMark(pDC, rcItem.left + (bRadio ? 5 : 4), rcItem.top + 4, bRadio);
    }

    if (bDisabled) {
        if (bSelected) {
            // On the highlight bar a single pass in the face colour is enough.
            DrawItemText(pDC, rcItem, pItem, crFace);
        } else {
            // The light copy is drawn first and shifted by one pixel; the grey text then covers
            // all but its lower right rim.
            DrawItemText(pDC, rcItem, pItem, ::GetSysColor(COLOR_BTNHIGHLIGHT), 1);
            DrawItemText(pDC, rcItem, pItem, m_crDisabledText);
        }
    } else {
        DrawItemText(pDC, rcItem, pItem, crText);
    }
}

void COwnerDrawMenu::DrawFlat(CDC* pTarget, const DRAWITEMSTRUCT& dis, COwnerDrawMenuItem* pItem)
{
    const RECT& rcItem = dis.rcItem;
    COLORREF crMenu = ::GetSysColor(COLOR_MENU);
    COLORREF crFace = FaceColor();
    const COLORREF crHigh = ::GetSysColor(COLOR_HIGHLIGHT);
    // A lighter tint of the highlight: RGB(0, 0, 128) at 0.7 becomes RGB(178, 178, 216).
    COLORREF crSelect = MenuLightenColor(crHigh, 0.7);
    const bool bSameColours = crMenu == crFace;
    if (bSameColours) {
        crFace = MenuLightenColor(crFace, 0.35);
        crMenu = RGB(255, 255, 255);
        crSelect = MenuLightenColor(crHigh, 0.85);
    }
    const bool bDisabled = (dis.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    // A disabled item is not shown as selected in this look, unlike in DrawClassic.
    const bool bSelected = !bDisabled && (dis.itemState & ODS_SELECTED) != 0;
    const bool bChecked = (dis.itemState & ODS_CHECKED) != 0;
    const int nColumn = m_nIconWidth + 5;
    RECT rcColumn = rcItem;
    rcColumn.right = rcItem.left + nColumn;

    if (pItem->IsSeparator()) {
        pTarget->FillSolidRect(&rcItem, crMenu);
        pTarget->FillSolidRect(&rcColumn, crFace);
        RECT rc = rcItem;
        // With a 16-pixel icon the column is 21 wide and the line starts at 25, exactly where
        // DrawItemText starts its text.
        rc.left = rcColumn.right + 4;
        rc.top += (rc.bottom - rc.top) / 2;
        pTarget->DrawEdge(&rc, EDGE_ETCHED, BF_TOP);
        return;
    }

    // Disabled items are composed off-screen and copied at the end.
    std::unique_ptr<CMemoryDC> pMemDC;
    if (bDisabled)
        pMemDC.reset(new CMemoryDC(pTarget, &rcItem));
    // From here on drawing goes through pDC with the item's own coordinates, whether it reaches
    // the target directly or by way of the memory DC.
    CDC* pDC = pMemDC ? static_cast<CDC*>(pMemDC.get()) : pTarget;
    const int o = MenuIconOffset(rcItem.bottom - rcItem.top, m_nIconHeight);
    const RECT rcBox = {rcItem.left + 1, rcItem.top + o + 1, rcItem.left + m_nIconWidth + 3,
                        rcItem.top + o + m_nIconHeight + 3};
    const COLORREF crCheckFill = MenuLightenColor(crHigh, 0.85);

    // A selected item is tinted and framed over its full width, column included. Otherwise the
    // column is filled after the row, so that the face colour ends up on top there.
    if (bSelected) {
        pDC->FillSolidRect(&rcItem, crSelect);
        Frame(pDC->GetSafeHdc(), rcItem, crHigh);
    } else {
        pDC->FillSolidRect(&rcItem, crMenu);
        pDC->FillSolidRect(&rcColumn, crFace);
    }

    if (pItem->HasIcon()) {
        // The check box wins over the selection, so a checked item keeps its framed tint while the
        // mouse is on it.
        if (bChecked) {
            pDC->FillSolidRect(&rcBox, crCheckFill);
            Frame(pDC->GetSafeHdc(), rcBox, crHigh);
        } else if (bSelected) {
            pDC->FillSolidRect(&rcBox, crSelect);
        }
        if (bDisabled)
            DrawEmbossedIcon(pDC, pItem, rcItem.left + 3, rcItem.top + o + 2, crFace);
        else
            DrawIcon(pDC, pItem, rcItem.left + 3, rcItem.top + o + 2);
    } else if (bChecked) {
        const RECT rcCheck = {rcItem.left + 2, rcItem.top + o + 2, rcItem.left + m_nIconWidth + 2,
                              rcItem.top + o + m_nIconHeight + 2 + (bSameColours ? 0 : 1)};
        pDC->FillSolidRect(&rcCheck, crCheckFill);
        Frame(pDC->GetSafeHdc(), rcCheck, crHigh);
        // Here the tick and the dot start at the same place, and only the shape depends on the
        // bitmap.
        const bool bRadio = HasCheckedBitmap(m_hMenu, dis.itemID);
        DrawCheckMark(pDC, rcItem.left + 5, rcItem.top + 4, bRadio);
    }

    if (bDisabled)
        DrawItemText(pDC, rcItem, pItem, bSameColours ? MenuLightenColor(m_crDisabledText, 0.55) : m_crDisabledText);
    else
        DrawItemText(pDC, rcItem, pItem, ::GetSysColor(COLOR_MENUTEXT));
}
