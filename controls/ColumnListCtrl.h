// CColumnListCtrl: the panes' report list. Its columns come from one text,
// the column definition ("caption|width|format|" triples, ColumnDefinition.h),
// built by BuildColumns; columns can be found by caption and items by their
// data, and chosen columns refuse to be resized. Its header becomes a
// CArrowHeaderCtrl when the list is subclassed (a list created by Create
// has no header yet at that point and keeps the plain one).
#pragma once

#include "AfxString.h"
#include "ArrowHeaderCtrl.h"
#include "ListCtrl.h"

class CColumnListCtrl : public CListCtrl {
public:
    enum { MaxNoResizeColumns = 256 };

    // Stores the definition; the columns change only at BuildColumns.
    void SetColumnDefinition(LPCTSTR pszDefinition);
    const CString& GetColumnDefinition() const { return m_strDefinition; }
    // Deletes every column, then inserts one per complete triple.
    void BuildColumns();
    // From the stored definition, not from the control: the first column
    // whose caption equals the text ignoring case, or -1.
    int FindColumn(LPCTSTR pszCaption) const;
    void AddExtendedStyle(DWORD dwStyle);
    // Clears every item's selected state, keeping its other state bits;
    // answers the item count.
    int DeselectAll();
    int FindItemByData(DWORD_PTR dwData) const;

    // Flag 1 refuses the resizing of the column (0-255); other values and
    // columns are never refused.
    void SetColumnNoResize(int nColumn, int nFlag);
    CArrowHeaderCtrl& GetArrowHeader() { return m_header; }

    void PreSubclassWindow() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()

private:
    CArrowHeaderCtrl m_header;
    CString m_strDefinition;
    int m_anNoResize[MaxNoResizeColumns] = {};
};
