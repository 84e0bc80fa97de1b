// The table-entered message with the advert address, as the frame posts it
// to the advert pane and the web pop-ups: a heap copy handed over with the
// post (HandoverKind::TableEntered), which the receiver takes and frees.
#pragma once

#include "AfxString.h"

// Posts WM_GAME_TABLE_ENTERED with a copy of the address; FALSE, with the
// copy freed, when the post fails.
BOOL PostTableEnteredUrl(HWND hTarget, LPCTSTR pszUrl);
// The receiver's side: the address a message's wParam was handed, freed
// here; empty for anything this process did not hand over.
CString TakeTableEnteredUrl(WPARAM wParam);
