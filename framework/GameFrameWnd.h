// CGameFrameWnd: the framework's main frame. It owns the client's clock
// (the hall watch, the notice download, the keep-alive, the close after
// another player left, the skin switch), takes every packet the
// communication thread relays and hands the pushed messages to the
// notification handler, brings the client to the table after the hall's
// start data, takes the hall's blocks, runs the close sequence and shows
// the disconnect notice. While it lives it is the application's countdown
// boxes and chat text (IAppUi). The game's CMainFrame derives from it and
// adds the panes. UI thread only.
#pragma once

#include "FrameWnd.h"
#include "GameMsgDlg.h"
#include "GamePanes.h"
#include "HallLink.h"
#include "HallRecords.h"
#include "NoticeDownload.h"
#include "PacketRoute.h"

#include <memory>
#include <vector>

class CGameApp;

class CGameFrameWnd : public CFrameWnd, public IGameFrame, private IGamePacketSink {
    DECLARE_DYNCREATE(CGameFrameWnd)
public:
    CGameFrameWnd();
    ~CGameFrameWnd() override;

    // --- What the game's frame fills in ----------------------------------------------
    // The panes (IGameFrame); none here.
    IGameTablePane* GetTablePane() override { return nullptr; }
    IGameChatPane* GetChatPane() override { return nullptr; }
    IGamePlayerPane* GetPlayerPane() override { return nullptr; }
    // The dialog bar that owns the skin menu; null here.
    virtual CWnd* GetBarPane() { return nullptr; }
    // The hall's further data (kind 13); nothing here.
    virtual void OnHallData(const BYTE* pData, int nLength) {}
    // After a skin switch: the panes reload their bitmaps; nothing here.
    virtual void OnSkinChanged() {}
    // The connection is lost: the disconnect notice, which ends the client.
    virtual void OnDisconnected();
    // Another player left by the hall's word: the status text for 3 s, then
    // the close.
    virtual void OnPlayerExit(const HallRemoveUser& block);
    // Asked by the close sequence when a game is running; 0 keeps the
    // window open.
    virtual int ConfirmExit();
    // The side column's player area (nothing calls it).
    virtual int GetSidePaneHeight();
    // The keep-alive request every nSeconds (timer 5, restarted).
    virtual void StartKeepAlive(int nSeconds);
    virtual void StartKeepAliveDefault() { StartKeepAlive(60); }

    void ActivateFrame(int nCmdShow = -1) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Set from construction until the server aborts the game.
    BOOL IsTableOpen() const { return m_bTableOpen; }
    void SetTableOpen(BOOL bOpen) override { m_bTableOpen = bOpen; }
    // GetTickCount of the last packet taken.
    DWORD GetLastPacketTick() const { return m_dwLastPacket; }
    // Fetches the notice file now (the timer does it every period; the chat
    // pane's welcome once at the table).
    void StartNotifyDownload();
    // Notice downloads the frame waits to hear from.
    size_t GetNoticeJobCount() const { return m_jobs.size(); }
    // The pending timer of an id (0 when not running).
    UINT_PTR GetTimerId(UINT_PTR nId) const;

protected:
    // A notification for the application's handler.
    virtual void DispatchNotify(int nId, const BYTE* pBody, int nLength);
    // A whole notice file's text for the chat pane.
    virtual void ShowNoticeText(const CString& strText);
    // A watcher joined by the hall's word, stored in the watcher records.
    virtual void OnWatcherJoined(const PlayerRecord& record);
    // The chat pane takes markup; FALSE without one.
    virtual BOOL AppendChatText(LPCTSTR pszMarkup);

    // A modeless notice that ends the game when it goes (logged).
    void ShowGameNotice(LPCTSTR pszText, int nSeconds, int nExtraHeight = 0);
    void ApplyPendingSkin();

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnClose();
    void OnTimer(UINT_PTR nIDEvent);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCds);
    LRESULT OnHallEntered(WPARAM wParam, LPARAM lParam);
    LRESULT OnEnterGame(WPARAM wParam, LPARAM lParam);
    LRESULT OnSkinMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnSkinCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnNotifyReady(WPARAM wParam, LPARAM lParam);
    LRESULT OnBrowserDone(WPARAM wParam, LPARAM lParam);
    LRESULT OnGamePacket(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The application's boxes and chat text while the frame lives.
    class CFrameUi : public CGameMsgBoxUi {
    public:
        explicit CFrameUi(CGameFrameWnd& frame) : m_frame(frame) {}
        BOOL AppendChatText(LPCTSTR pszMarkup) override { return m_frame.AppendChatText(pszMarkup); }

    private:
        CGameFrameWnd& m_frame;
    };

    void OnConnectionLost() override;
    void OnGameNotify(int nId, const BYTE* pBody, int nLength) override;
    void StartFrameTimer(UINT_PTR nId, UINT nElapse);
    void StopFrameTimer(UINT_PTR nId);
    void OnRemoveUser(const HallRemoveUser& block);

    CFrameUi m_ui;
    BOOL m_bTableOpen = TRUE;
    DWORD m_dwLastPacket = 0;
    bool m_bSizing = false;
    int m_nJobSerial = 0;
    std::vector<std::shared_ptr<NotifyDownloadJob>> m_jobs;
    std::vector<UINT_PTR> m_timers;
};
