/*
 * Fills a report list's columns from one stored text and finds columns by caption and items by
 * their data. SetColumnDefinition replaces only the text, and FindColumn reads that same text, so
 * its numbers fit the control only once BuildColumns has run on it. Resizing is refused in
 * OnNotify, which looks the dragged column up in the flags SetColumnNoResize wrote; those go by
 * column number and stay as they are when the columns are rebuilt.
 */
#include "ColumnListCtrl.h"

#include "ColumnDefinition.h"

BEGIN_MESSAGE_MAP(CColumnListCtrl, CListCtrl)
    ON_WM_CREATE()
END_MESSAGE_MAP()

void CColumnListCtrl::SetColumnDefinition(LPCTSTR pszDefinition)
{
    m_strDefinition = pszDefinition != nullptr ? pszDefinition : "";
}

void CColumnListCtrl::BuildColumns()
{
    // The header control knows the number of columns; without a header the count is 0 and nothing
    // is deleted.
    HWND hHeader = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    const int count = hHeader != nullptr ? static_cast<int>(::SendMessageA(hHeader, HDM_GETITEMCOUNT, 0, 0)) : 0;
    // Column 0 goes each time, because the remaining columns move down by one after a deletion;
    // deleting column i instead would skip every second one.
    for (int i = 0; i < count; ++i)
        SendMessage(LVM_DELETECOLUMN, 0);
    const std::vector<ColumnDefinitionItem> items = ParseColumnDefinition(m_strDefinition);
    for (size_t i = 0; i < items.size(); ++i) {
        LVCOLUMNA col = {};
        col.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        col.fmt = items[i].nFormat;
        col.cx = items[i].nWidth;
        col.pszText = const_cast<LPSTR>(static_cast<LPCTSTR>(items[i].strText));
        col.iSubItem = static_cast<int>(i);
        SendMessage(LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&col));
    }
}

int CColumnListCtrl::FindColumn(LPCTSTR pszCaption) const
{
    return FindColumnInDefinition(m_strDefinition, pszCaption);
}

void CColumnListCtrl::AddExtendedStyle(DWORD dwStyle)
{
    // The set message with a mask of 0 replaces all extended styles, so the current ones are read
    // first and kept.
    const DWORD current = static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
    SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(current | dwStyle));
}

int CColumnListCtrl::DeselectAll()
{
    const int count = GetItemCount();
    for (int i = 0; i < count; ++i)
        SetItemState(i, 0, LVIS_SELECTED);
    return count;
}

int CColumnListCtrl::FindItemByData(DWORD_PTR dwData) const
{
    const int count = GetItemCount();
    for (int i = 0; i < count; ++i) {
        if (GetItemData(i) == dwData)
            return i;
    }
    return -1;
}

void CColumnListCtrl::SetColumnNoResize(int nColumn, int nFlag)
{
    if (nColumn >= 0 && nColumn < MaxNoResizeColumns)
        m_anNoResize[nColumn] = nFlag;
}

void CColumnListCtrl::PreSubclassWindow()
{
    // The header is child 0; at creation it does not exist yet.
    HWND hHeader = ::GetDlgItem(m_hWnd, 0);
    if (hHeader != nullptr && m_header.m_hWnd == nullptr)
        m_header.SubclassWindow(hHeader);
    CListCtrl::PreSubclassWindow();
}

BOOL CColumnListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    // ANSI and Unicode headers send different codes, but iItem lies at the same place in both
    // structures, so one cast serves.
    if (pHdr != nullptr && (pHdr->code == HDN_BEGINTRACKA || pHdr->code == HDN_BEGINTRACKW)) {
        const int column = reinterpret_cast<const NMHEADERA*>(lParam)->iItem;
        if (column >= 0 && column < MaxNoResizeColumns && m_anNoResize[column] == 1) {
            *pResult = 1;
            return TRUE;
        }
    }
    return CListCtrl::OnNotify(wParam, lParam, pResult);
}

int CColumnListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return CListCtrl::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}
