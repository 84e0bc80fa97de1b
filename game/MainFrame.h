// CMainFrame: the card game's main window, the framework's frame under the
// game's document template. It finds the game's panes for the dispatch
// (ITeskPanes); its client area is the template's view until the panes
// come, so every getter answers null for now.
#pragma once

#include "GameFrameWnd.h"
#include "TeskPanes.h"

class CMainFrame : public CGameFrameWnd, public ITeskPanes {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame() = default;

    ITableView* GetTableView() override { return nullptr; }
    IChatView* GetChatView() override { return nullptr; }
    IPlayerView* GetPlayerView() override { return nullptr; }
    IPropsView* GetPropsView() override { return nullptr; }
    IAdvertView* GetAdvertView() override { return nullptr; }
};
