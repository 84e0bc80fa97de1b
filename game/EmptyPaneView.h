// CEmptyPaneView: a white pane on the blank form 298 that holds the place
// of a pane still to come (the advert and props rows of the right column).
#pragma once

#include "GameFormView.h"

class CEmptyPaneView : public CGameFormView {
    DECLARE_DYNCREATE(CEmptyPaneView)
public:
    CEmptyPaneView();

protected:
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
