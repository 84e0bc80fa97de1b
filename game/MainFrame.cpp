#include "MainFrame.h"

#include "ChatView.h"
#include "CreateContext.h"
#include "GameMessages.h"
#include "TableView.h"
#include "ZflLog.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CMainFrame, CGameFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CGameFrameWnd)
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_MESSAGE(WM_GAME_TABLE_ENTERED, OnTableEntered)
END_MESSAGE_MAP()

namespace {

const int kMinTableWidth = 100;

} // namespace

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    CCreateContext context;
    if (pContext != nullptr)
        context = *pContext;
    if (!m_wndSplit.CreateStatic(this, 1, 2))
        return FALSE;
    const int cx = std::max(lpcs->cx - CHAT_PANE_WIDTH, kMinTableWidth);
    if (!m_wndSplit.CreateView(0, 0, RUNTIME_CLASS(CTableView), CSize(cx, 0), &context))
        return FALSE;
    m_pTableView = dynamic_cast<CTableView*>(m_wndSplit.GetPane(0, 0));
    if (m_wndSplit.CreateView(0, 1, RUNTIME_CLASS(CChatView), CSize(CHAT_PANE_WIDTH, 0), &context)) {
        m_pChatView = dynamic_cast<CChatView*>(m_wndSplit.GetPane(0, 1));
        return m_pTableView != nullptr;
    }
    ZflLogWrite("frame: no chat pane, the blank one instead");
    return m_wndSplit.CreateView(0, 1, RUNTIME_CLASS(CChatView2), CSize(CHAT_PANE_WIDTH, 0), &context) &&
           m_pTableView != nullptr;
}

IGameTablePane* CMainFrame::GetTablePane()
{
    return m_pTableView;
}

ITableView* CMainFrame::GetTableView()
{
    return m_pTableView;
}

IChatView* CMainFrame::GetChatView()
{
    return m_pChatView != nullptr && m_pChatView->GetSafeHwnd() != nullptr ? m_pChatView : nullptr;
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
    m_pChatView = nullptr;
    CGameFrameWnd::OnDestroy();
}

void CMainFrame::OnSize(UINT nType, int cx, int cy)
{
    // The chat keeps its width; the table takes the rest.
    if (m_wndSplit.GetSafeHwnd() != nullptr && cx > 0)
        m_wndSplit.SetColumnInfo(0, std::max(cx - CHAT_PANE_WIDTH, kMinTableWidth), 0);
    CGameFrameWnd::OnSize(nType, cx, cy);
}

LRESULT CMainFrame::OnTableEntered(WPARAM, LPARAM)
{
    CWnd* const panes[] = {m_pChatView, m_pTableView};
    for (CWnd* pPane : panes)
        if (pPane != nullptr && pPane->GetSafeHwnd() != nullptr)
            pPane->SendMessage(WM_GAME_TABLE_ENTERED);
    return 0;
}
