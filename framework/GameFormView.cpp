#include "GameFormView.h"

#include "GameApp.h"
#include "kvSkin.h"

IMPLEMENT_DYNAMIC(CGameFormView, CFormView)

BEGIN_MESSAGE_MAP(CGameFormView, CFormView)
    ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

CGameFormView::CGameFormView(UINT nIDTemplate) : CFormView(nIDTemplate) {}

// The members go in reverse order: the interface first, then the bitmap,
// then the memory DC.
CGameFormView::~CGameFormView() = default;

void CGameFormView::ShowPane(int nCmdShow)
{
    if (nCmdShow == SW_HIDE && m_hWnd != nullptr)
        KvSkinRelease(m_hWnd);
    ShowWindow(nCmdShow);
}

void CGameFormView::RepaintPane()
{
    Invalidate(TRUE);
    UpdateWindow();
}

CGameApp* CGameFormView::GetGameApp()
{
    return ::GetGameApp();
}

int CGameFormView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    if (cx == 0 || cy == 0 || (cx == m_nClientWidth && cy == m_nClientHeight))
        return 0;
    m_nClientWidth = cx;
    m_nClientHeight = cy;
    return 1;
}

void CGameFormView::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    CFormView::OnWindowPosChanging(lpwndpos);
    // The splitter's pane borders disappear under the neighbours.
    lpwndpos->x -= 1;
    lpwndpos->y -= 1;
    lpwndpos->cx += 2;
    lpwndpos->cy += 2;
}
