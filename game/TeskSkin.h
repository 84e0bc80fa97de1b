// CTeskSkin: the game's skin manager, the framework's with the operation
// pane's two DLGBAR spacing values.
#pragma once

#include "GameSkin.h"

class CTeskSkin : public CGameSkin {
public:
    ~CTeskSkin() override = default;
    // DLGBAR BTNTopOffset (0) and BTNInterval (4).
    int GetButtonTopOffset();
    int GetButtonInterval();
};
