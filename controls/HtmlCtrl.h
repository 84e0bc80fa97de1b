// CHtmlCtrl: the web view as a plain control in a dialog or pane, usually
// in the place of a static (CreateFromStatic). Its owner holds it as a
// member: the object outlives its window, which may be made again; a click
// does not try to activate it as a frame's view.
#pragma once

#include "FixHtmlView.h"

class CHtmlCtrl : public CFixHtmlView {
    DECLARE_DYNAMIC(CHtmlCtrl)
public:
    CHtmlCtrl() = default;

protected:
    void PostNcDestroy() override {}
    void OnDestroy();
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()
};
