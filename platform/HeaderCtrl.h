// CHeaderCtrl: a list's column header; owner-drawn items (HDF_OWNERDRAW)
// draw in DrawItem, reached by reflection of the list's WM_DRAWITEM.
#pragma once

#include "Wnd.h"

class CHeaderCtrl : public CWnd {
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    int GetItemCount() const;
    BOOL GetItem(int nPos, HDITEMA* pHeaderItem) const;

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
