// CEmptyPaneView: a white pane on a blank form that holds the place of a
// pane still to come (form 298: the advert and props rows of the right
// column) or of one that could not be made (CChatView2).
#pragma once

#include "GameFormView.h"

class CEmptyPaneView : public CGameFormView {
    DECLARE_DYNCREATE(CEmptyPaneView)
public:
    CEmptyPaneView();

protected:
    explicit CEmptyPaneView(UINT nIDTemplate);
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
