/*
 * Fills a blank form pane with plain white; derived panes pass their own dialog template.
 */
#include "EmptyPaneView.h"

#include "Dc.h"
#include "dialogs/MainFrame_rc.h"

IMPLEMENT_DYNCREATE(CEmptyPaneView, CGameFormView)

BEGIN_MESSAGE_MAP(CEmptyPaneView, CGameFormView)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CEmptyPaneView::CEmptyPaneView() : CGameFormView(IDD_EMPTY_PANE) {}

CEmptyPaneView::CEmptyPaneView(UINT nIDTemplate) : CGameFormView(nIDTemplate) {}

BOOL CEmptyPaneView::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, RGB(255, 255, 255));
    // TRUE tells Windows the background is done, so no default erasing follows.
    return TRUE;
}
