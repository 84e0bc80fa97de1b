// CMainFrame: the card game's main window, the framework's frame under the
// game's document template. Its client area is a splitter with the table
// pane on the left and a column of five panes on the right (operation,
// advert, player list, props, chat; the bars below the operation and the
// props panes stay put), with a bar of no height that owns the skin menu.
// It finds the panes for the dispatch (IGameFrame, ITeskPanes), hands the
// table-entered message on to them, shows the hall's player details,
// re-skins its splitters and panes and asks the player before leaving a
// running game. UI thread only.
#pragma once

#include "DialogBar.h"
#include "FixedSplitterWnd.h"
#include "GameFrameWnd.h"
#include "TeskPanes.h"

#include <memory>

class COperateView;
class CPlayerInfoDlg;
class CPlayerView;
class CPropsView;
class CTableView;

class CMainFrame : public CGameFrameWnd, public ITeskPanes {
    DECLARE_DYNCREATE(CMainFrame)
public:
    // The right column's rows.
    enum { ROW_OPERATE, ROW_ADVERT, ROW_PLAYERS, ROW_PROPS, ROW_CHAT, ROW_COUNT };

    CMainFrame();
    ~CMainFrame() override;

    // --- The framework's getters and hooks ----------------------------------------
    IGameTablePane* GetTablePane() override;
    // Null when the chat row holds the plain chat pane.
    IGameChatPane* GetChatPane() override;
    IGamePlayerPane* GetPlayerPane() override;
    CWnd* GetBarPane() override { return &m_wndDialogBar; }
    // The splitters take the skin's bar bitmaps; the panes reload theirs.
    void OnSkinChanged() override;
    // The box or the quit-request dialog while a game runs (0: stay).
    int ConfirmExit() override;

    // --- The game's getters ---------------------------------------------------------
    ITableView* GetTableView() override;
    IChatView* GetChatView() override;
    IPlayerView* GetPlayerView() override;
    IPropsView* GetPropsView() override;
    IAdvertView* GetAdvertView() override;

    // --- The layout, as tests see it --------------------------------------------------
    CSkinSplitterWnd& GetOuterSplitter() { return m_wndSplitter; }
    CFixedSplitterWnd& GetRightSplitter() { return m_wndRightSplitter; }
    // The pane window of a right-column row (null before it is made).
    CWnd* GetRightPane(int nRow) const;
    // The table pane, or null before it is made and after it went.
    CTableView* GetTablePaneWnd() const { return m_pTableView; }
    COperateView* GetOperateView() const { return m_pOperateView; }
    CPlayerView* GetPlayerListView() const { return m_pPlayerView; }
    // Null until the hall first sends player details.
    CPlayerInfoDlg* GetPlayerInfoDlg() const { return m_pPlayerInfo.get(); }

    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    LRESULT OnTableEntered(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowPlayerInfo(WPARAM wParam, LPARAM lParam);
    void OnRules();
    void OnSettings();
    void OnForum();
    void OnCloseCommand();
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateRightColumn(CCreateContext* pContext, int nOperate, int nAdvert, int nPlayers, int nProps);
    void ShowPlayerInfo(PlayerRecord record);

    CTableView* m_pTableView = nullptr;
    CWnd* m_pAdvertView = nullptr;
    CPlayerView* m_pPlayerView = nullptr;
    // The chat pane the getters answer; the plain chat pane is not one.
    CWnd* m_pChatView = nullptr;
    std::unique_ptr<CPlayerInfoDlg> m_pPlayerInfo;
    COperateView* m_pOperateView = nullptr;
    CDialogBar m_wndDialogBar;
    CSkinSplitterWnd m_wndSplitter;
    CFixedSplitterWnd m_wndRightSplitter;
    // Never created; a skin change passes it by.
    CSkinSplitterWnd m_wndThirdSplitter;
    CPropsView* m_pPropsView = nullptr;
};
