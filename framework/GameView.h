// CGameView: the view of the game's single-document template. The panes
// show everything; the view draws nothing.
#pragma once

#include "View.h"

class CGameView : public CView {
    DECLARE_DYNCREATE(CGameView)
public:
    void OnDraw(CDC* pDC) override {}
};
