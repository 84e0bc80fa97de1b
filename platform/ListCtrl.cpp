// CListCtrl.
#include "ListCtrl.h"

#include <vector>

#include "HeaderCtrl.h"
#include "ImageList.h"

// Turns list view calls into LVM_ messages to the control's window. Rows, columns, text and item
// data live in the control, not in this object, so each query asks the window again. Most item
// calls fill a zeroed LVITEMA in which only the needed fields are set, and the InsertItem
// overloads that take text end in the one that takes a structure.
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_LISTVIEWA, nullptr, dwStyle, rect, pParentWnd, nID);
}

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle)
{
    // A zero wParam means no mask: the new value replaces all extended styles, and the previous
    // ones are returned.
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(dwNewStyle)));
}

HIMAGELIST CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    // A null pImageList takes the list away. Otherwise the CImageList still owns the handle and
    // must outlive the control's use of it.
    return reinterpret_cast<HIMAGELIST>(SendMessage(
        LVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType),
        reinterpret_cast<LPARAM>(pImageList ? pImageList->GetSafeHandle() : nullptr)));
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    HWND hHeader = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    if (hHeader == nullptr)
        return nullptr;
    if (CHeaderCtrl* pBound = dynamic_cast<CHeaderCtrl*>(FromHandlePermanent(hHeader)))
        return pBound;
    // Non-virtual members only, as on any temporary object.
    return static_cast<CHeaderCtrl*>(FromHandle(hHeader));
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMNA col = {};
    col.mask = LVCF_TEXT | LVCF_FMT;
    col.fmt = nFormat;
    col.pszText = const_cast<LPSTR>(lpszColumnHeading);
    // Here -1 means not given: the mask bit stays clear and the control ignores the field. With
    // nWidth 80 and nSubItem -1, only text, format and width are sent.
    if (nWidth != -1) {
        col.mask |= LVCF_WIDTH;
        col.cx = nWidth;
    }
    if (nSubItem != -1) {
        col.mask |= LVCF_SUBITEM;
        col.iSubItem = nSubItem;
    }
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNA, static_cast<WPARAM>(nCol),
                                        reinterpret_cast<LPARAM>(&col)));
}

BOOL CListCtrl::DeleteColumn(int nCol) { return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(nCol))); }

int CListCtrl::InsertItem(const LVITEMA* pItem)
{
    // Answers the new item's index, or -1 on failure. In a sorted list the index can differ from
    // the one asked for.
    return static_cast<int>(SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(pItem)));
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = const_cast<LPSTR>(lpszItem);
    return InsertItem(&item);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = nItem;
    item.pszText = const_cast<LPSTR>(lpszItem);
    item.iImage = nImage;
    return InsertItem(&item);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    // The list copies at most the buffer less its zero; grow until it fits.
    for (int nSize = 256; nSize <= 65536; nSize *= 4) {
        std::vector<char> buffer(static_cast<size_t>(nSize), '\0');
        LVITEMA item = {};
        item.iSubItem = nSubItem;
        item.pszText = buffer.data();
        item.cchTextMax = nSize;
        const int n = static_cast<int>(SendMessage(LVM_GETITEMTEXTA, static_cast<WPARAM>(nItem),
                                                   reinterpret_cast<LPARAM>(&item)));
        if (n < nSize - 1)
            return CString(buffer.data(), n);
    }
    return CString();
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    // This message takes the row in wParam and needs no mask. Sub-item 0 is the item's own label.
    LVITEMA item = {};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPSTR>(lpszText);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTA, static_cast<WPARAM>(nItem),
                                         reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = static_cast<LPARAM>(dwData);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    // The zeroed structure makes a failed query answer 0, which looks the same as stored data of
    // 0.
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    return static_cast<DWORD_PTR>(item.lParam);
}

// Later rows move up by one after a deletion, so a loop that deletes several should run from the
// highest index down.
BOOL CListCtrl::DeleteItem(int nItem) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(nItem))); }
BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
int CListCtrl::GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }

int CListCtrl::FindItem(LVFINDINFOA* pFindInfo, int nStart) const
{
    // The search begins after nStart: -1 covers the list from its first row, and 4 starts at row
    // 5.
    return static_cast<int>(SendMessage(LVM_FINDITEMA, static_cast<WPARAM>(nStart),
                                        reinterpret_cast<LPARAM>(pFindInfo)));
}

int CListCtrl::GetNextItem(int nItem, int nFlags) const
{
    // Pass -1 to start, then each answer in turn, until -1 says that no further item matches.
    return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(nItem), nFlags));
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    // The message reads its rectangle code from the left field and then overwrites it with the
    // result, so this must be set before sending. lpRect must not be null.
    lpRect->left = static_cast<LONG>(nCode);
    return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(nItem),
                                         reinterpret_cast<LPARAM>(lpRect)));
}

int CListCtrl::HitTest(LVHITTESTINFO* pHitTestInfo) const
{
    return static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
}

int CListCtrl::HitTest(POINT pt, UINT* pFlags) const
{
    LVHITTESTINFO info = {};
    // The point is in the control's client coordinates. A miss gives -1, and the flags tell where
    // the point fell.
    info.pt = pt;
    const int nItem = HitTest(&info);
    if (pFlags != nullptr)
        *pFlags = info.flags;
    return nItem;
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(nItem), nMask));
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEMA item = {};
    // Only bits in nMask change. State LVIS_SELECTED with a mask of LVIS_SELECTED and LVIS_FOCUSED
    // selects the item and takes its focus away. An nItem of -1 applies to all items.
    item.state = nState;
    item.stateMask = nMask;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nItem),
                                         reinterpret_cast<LPARAM>(&item)));
}
