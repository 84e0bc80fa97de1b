// CTeskApp: the card game's application object, the one CGameApp of the
// process.
#pragma once

#include "GameApp.h"

class CTeskApp : public CGameApp {
public:
    CTeskApp();
    BOOL InitInstance() override;
};

extern CTeskApp theApp;
