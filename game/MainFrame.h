// CMainFrame: the card game's main window, the framework's frame under the
// game's document template. It finds the game's panes for the dispatch
// (ITeskPanes and the framework's getters). Until the panes are laid out
// in their splitters its client area is a plain split: the table pane on
// the left and the chat pane on the right (CChatView2, blank, when the chat
// pane cannot be made; there is no chat getter then). The other getters
// answer null.
#pragma once

#include "GameFrameWnd.h"
#include "SplitterWnd.h"
#include "TeskPanes.h"

class CChatView;
class CTableView;

class CMainFrame : public CGameFrameWnd, public ITeskPanes {
    DECLARE_DYNCREATE(CMainFrame)
public:
    enum { CHAT_PANE_WIDTH = 260 };

    CMainFrame() = default;

    IGameTablePane* GetTablePane() override;
    IGameChatPane* GetChatPane() override { return GetChatView(); }
    ITableView* GetTableView() override;
    IChatView* GetChatView() override;
    IPlayerView* GetPlayerView() override { return nullptr; }
    IPropsView* GetPropsView() override { return nullptr; }
    IAdvertView* GetAdvertView() override { return nullptr; }
    // The table pane, or null before it is made and after it went.
    CTableView* GetTablePaneWnd() const { return m_pTableView; }

    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    void OnSkinChanged() override;

protected:
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    // The table is entered: the chat's welcome, then the table's.
    LRESULT OnTableEntered(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CSplitterWnd m_wndSplit;
    CTableView* m_pTableView = nullptr;
    CChatView* m_pChatView = nullptr;
};
