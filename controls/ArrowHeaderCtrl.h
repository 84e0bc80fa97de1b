// CArrowHeaderCtrl: the column list's header. Items marked owner-drawn
// (HDF_OWNERDRAW) draw their caption on the button face, and the sort column
// a triangle of highlight and shadow lines near its right edge, pointing up
// for ascending.
#pragma once

#include "HeaderCtrl.h"

class CArrowHeaderCtrl : public CHeaderCtrl {
public:
    // Shows the arrow on nColumn (-1: none): that item becomes owner-drawn,
    // every other one drawn by the header again.
    void SetSortArrow(int nColumn, BOOL bAscending);
    int GetSortColumn() const { return m_nSortColumn; }
    BOOL IsAscending() const { return m_bAscending; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

private:
    int m_nSortColumn = -1;
    BOOL m_bAscending = FALSE;
};
