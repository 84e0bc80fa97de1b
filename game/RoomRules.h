// CRoomRules: the short-lived rules object every check of the table builds
// on its stack, with the room's wild-card variant set from the room
// options word of the table context.
#pragma once

#include "DrawElement.h"
#include "TableRules.h"

class CRoomRules : public CTableRules {
public:
    CRoomRules() { SetRuleVariant(static_cast<DWORD>(CDrawElement::GetRoomOptions())); }
};
