// CTeskApp: the card game's application object, the one CGameApp of the
// process. It owns the game's connection, notification handler and table
// state, and is the host they reach the application through (ITeskHost,
// TeskAppHost.cpp).
#pragma once

#include "GameApp.h"
#include "GameSkin.h"
#include "TableState.h"
#include "TeskChannel.h"
#include "TeskHost.h"
#include "TeskNotify.h"

class CTeskApp : public CGameApp, public ITeskHost {
public:
    CTeskApp();
    BOOL InitInstance() override;
    CGameChannel* GetChannel() override { return &m_channel; }
    CGameSkin* GetSkinManager() override { return &m_skin; }
    CGameNotifyBase* GetNotifyHandler() override { return &m_notify; }
    // The game buffer: the table state's game data.
    BYTE* GetGameBuffer() override { return m_tableState.GetGameBuffer(); }
    int GetGameBufferSize() override { return m_tableState.GetGameBufferSize(); }
    CTeskChannel& GetTeskChannel() { return m_channel; }
    CTeskNotify& GetTeskNotify() { return m_notify; }

    // --- ITeskHost ------------------------------------------------------------------
    CGameState& GetGameState() override { return *this; }
    IGameFrame* GetFrame() override { return CGameApp::GetFrame(); }
    void ShowNotice(LPCTSTR pszText, int nSeconds, int nExtraHeight) override;
    void ShowLinkNotice(LPCTSTR pszText, LPCTSTR pszLink, int nSeconds) override;
    void HideStatusText() override;
    void CloseChannel() override { CGameApp::CloseChannel(); }
    void RelayToHall(int nValue) override;
    void PlayGameSound(int nSoundId, int nFlags) override;
    void LoadPortraitImage(int nPortrait) override { LoadPortrait(nPortrait); }
    void OnSeatWealthChanged(const NotifyBody& body) override;
    CTableState& GetTableState() override { return m_tableState; }
    ITeskPanes* GetTeskPanes() override;
    CTeskRequests& GetRequests() override { return m_channel.GetRequests(); }
    BOOL IsRejectingSeeCardsAsk() override;
    void BringMainWindowToFront() override;

private:
    CGameSkin m_skin;
    CTableState m_tableState;
    CTeskChannel m_channel;
    CTeskNotify m_notify;
};

extern CTeskApp theApp;
