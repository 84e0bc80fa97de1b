#include "MainFrame.h"

#include "CreateContext.h"
#include "GameMessages.h"
#include "TableView.h"

IMPLEMENT_DYNCREATE(CMainFrame, CGameFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CGameFrameWnd)
    ON_WM_DESTROY()
    ON_MESSAGE(WM_GAME_TABLE_ENTERED, OnTableEntered)
END_MESSAGE_MAP()

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    CCreateContext context;
    if (pContext != nullptr)
        context = *pContext;
    context.m_pNewViewClass = RUNTIME_CLASS(CTableView);
    m_pTableView = dynamic_cast<CTableView*>(CreateView(&context, AFX_IDW_PANE_FIRST));
    return m_pTableView != nullptr;
}

IGameTablePane* CMainFrame::GetTablePane()
{
    return m_pTableView;
}

ITableView* CMainFrame::GetTableView()
{
    return m_pTableView;
}

void CMainFrame::OnSkinChanged()
{
    if (m_pTableView != nullptr)
        m_pTableView->LoadTableResources();
}

void CMainFrame::OnDestroy()
{
    // The children go after this message: the handlers reach no pane from now on.
    m_pTableView = nullptr;
    CGameFrameWnd::OnDestroy();
}

LRESULT CMainFrame::OnTableEntered(WPARAM, LPARAM)
{
    if (m_pTableView != nullptr && m_pTableView->GetSafeHwnd() != nullptr)
        m_pTableView->SendMessage(WM_GAME_TABLE_ENTERED);
    return 0;
}
