// CMainFrame: the card game's main window, the framework's frame under the
// game's document template. It finds the game's panes for the dispatch
// (ITeskPanes and the framework's getters). Until the panes are laid out
// in their splitters its client area is the table pane alone; the other
// getters answer null.
#pragma once

#include "GameFrameWnd.h"
#include "TeskPanes.h"

class CTableView;

class CMainFrame : public CGameFrameWnd, public ITeskPanes {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame() = default;

    IGameTablePane* GetTablePane() override;
    ITableView* GetTableView() override;
    IChatView* GetChatView() override { return nullptr; }
    IPlayerView* GetPlayerView() override { return nullptr; }
    IPropsView* GetPropsView() override { return nullptr; }
    IAdvertView* GetAdvertView() override { return nullptr; }
    // The table pane, or null before it is made and after it went.
    CTableView* GetTablePaneWnd() const { return m_pTableView; }

    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    void OnSkinChanged() override;

protected:
    void OnDestroy();
    LRESULT OnTableEntered(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CTableView* m_pTableView = nullptr;
};
