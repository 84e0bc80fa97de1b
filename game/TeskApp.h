// CTeskApp: the card game's application object, the one CGameApp of the
// process. It names the game to the framework, owns the game's skin
// manager, connection, notification handler and table state, and is the
// host they reach the application through (ITeskHost, TeskAppHost.cpp). It
// keeps the player's GAMESET options and the code names of anonymous rooms
// and makes the main window after the framework's start-up.
#pragma once

#include "CodeNames.h"
#include "GameApp.h"
#include "GameSettings.h"
#include "TableState.h"
#include "TeskChannel.h"
#include "TeskHost.h"
#include "TeskNotify.h"
#include "TeskSkin.h"

class CTeskApp : public CGameApp, public ITeskHost {
public:
    CTeskApp();

    // Settings and code names, the framework's start-up, the main window.
    BOOL InitInstance() override;
    // Saves the settings, then the framework's exit.
    int ExitInstance() override;
    CGameChannel* GetChannel() override { return &m_channel; }
    CGameSkin* GetSkinManager() override { return &m_skin; }
    CGameNotifyBase* GetNotifyHandler() override { return &m_notify; }
    // The game buffer: the table state's game data.
    BYTE* GetGameBuffer() override { return m_tableState.GetGameBuffer(); }
    int GetGameBufferSize() override { return m_tableState.GetGameBufferSize(); }
    CTeskChannel& GetTeskChannel() { return m_channel; }
    CTeskNotify& GetTeskNotify() { return m_notify; }
    CTeskSkin& GetTeskSkin() { return m_skin; }

    // The room options word.
    virtual int GetGameOptions() { return GetRoomOptions(); }

    void LoadSettings();
    void SaveSettings();
    TeskGameOptions& GetOptions() { return m_options; }
    void FillCodenames();
    // Entry 0..19, or an empty text.
    LPCTSTR GetCodeName(int nIndex) const;
    // The document template on resource 128 and the maximised main frame,
    // brought to the front, titled and announced; 0 when it cannot be made.
    int CreateMainWindow();
    // A notice that ends the game when it goes.
    void ShowExitNotice(LPCTSTR pszText, int nSeconds, int nStyle);
    // Shows (never for a watcher) or hides a control, releasing it from the
    // skinning library before it is hidden.
    void ShowForPlayer(CWnd* pControl, BOOL bShow);
    BOOL IsFeeNoticeRoom() { return (GetGameOptions() >> 2) & 1; }
    BOOL IsChairMember(int nChair) const { return IsMember(GetSeatUserId(nChair)); }
    // Sets the member bit of the user's record when there is one.
    void MarkMember(int nUserId);

    // --- ITeskHost ------------------------------------------------------------------
    CGameState& GetGameState() override { return *this; }
    IGameFrame* GetFrame() override { return CGameApp::GetFrame(); }
    void ShowNotice(LPCTSTR pszText, int nSeconds, int nExtraHeight) override;
    void ShowLinkNotice(LPCTSTR pszText, LPCTSTR pszLink, int nSeconds) override;
    void HideStatusText() override;
    void CloseChannel() override { CGameApp::CloseChannel(); }
    void RelayToHall(int nValue) override;
    // The program's sound resource, unless the player silenced the game.
    void PlayGameSound(int nSoundId, int nFlags) override;
    void LoadPortraitImage(int nPortrait) override { LoadPortrait(nPortrait); }
    void OnSeatWealthChanged(const NotifyBody& body) override;
    CTableState& GetTableState() override { return m_tableState; }
    ITeskPanes* GetTeskPanes() override;
    CTeskRequests& GetRequests() override { return m_channel.GetRequests(); }
    BOOL IsRejectingSeeCardsAsk() override { return m_options.nRejectKanPaiAsk != 0; }
    void BringMainWindowToFront() override;

private:
    CTeskSkin m_skin;
    TeskGameOptions m_options = {};
    CTableState m_tableState;
    CTeskChannel m_channel;
    CTeskNotify m_notify;
    char m_codeNames[kCodeNameCount][kCodeNameSize] = {};
};

extern CTeskApp theApp;

// The application object as the game's class, or null.
inline CTeskApp* GetTeskApp() { return dynamic_cast<CTeskApp*>(AfxGetApp()); }
