#include "HtmlCtrl.h"

IMPLEMENT_DYNAMIC(CHtmlCtrl, CFixHtmlView)

BEGIN_MESSAGE_MAP(CHtmlCtrl, CFixHtmlView)
    ON_WM_DESTROY()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

// The plain window handling: no document or frame to tell.
void CHtmlCtrl::OnDestroy()
{
    CWnd::OnDestroy();
}

int CHtmlCtrl::OnMouseActivate(CWnd*, UINT, UINT)
{
    return static_cast<int>(Default());
}
