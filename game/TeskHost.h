// ITeskHost: what the game's notification handler and requests need from
// the application besides the framework's (IGameNotifyHost): the table
// state, the game's panes, the GAMESET options they read, the main window
// and the game requests. CTeskApp implements it; tests give fakes.
#pragma once

#include "GameNotifyHost.h"

class CTableState;
class CTeskRequests;
class ITeskPanes;

class ITeskHost : public IGameNotifyHost {
public:
    virtual CTableState& GetTableState() = 0;
    // The main frame's game panes; null while there is no main frame.
    virtual ITeskPanes* GetTeskPanes() = 0;
    virtual CTeskRequests& GetRequests() = 0;
    // GAMESET RejectKanPaiAsk: see-cards requests of watchers are not shown.
    virtual BOOL IsRejectingSeeCardsAsk() = 0;
    virtual void BringMainWindowToFront() = 0;
};
