// CTeskApp: the card game's application object, the one CGameApp of the
// process.
#pragma once

#include "GameApp.h"
#include "GameChannel.h"
#include "GameSkin.h"

class CTeskApp : public CGameApp {
public:
    CTeskApp();
    BOOL InitInstance() override;
    CGameChannel* GetChannel() override { return &m_channel; }
    CGameSkin* GetSkinManager() override { return &m_skin; }

private:
    CGameChannel m_channel;
    CGameSkin m_skin;
};

extern CTeskApp theApp;
