// CFixedSplitterWnd: the main window's right column (5 rows x 1 column).
// The bars below the operation pane and below the props pane answer
// HTNOWHERE, so they cannot be dragged (the splitter drags from clicks in
// its own client area); the other bars move as usual.
#pragma once

#include "SkinSplitterWnd.h"

class CFixedSplitterWnd : public CSkinSplitterWnd {
    DECLARE_DYNAMIC(CFixedSplitterWnd)
public:
    // Client coordinates of the gap below a row: the row's pane width, from
    // its pane's bottom to the next pane's top (empty without both panes).
    CRect GetGapBelow(int nRow) const;

protected:
    LRESULT OnNcHitTest(CPoint point);
    DECLARE_MESSAGE_MAP()
};
