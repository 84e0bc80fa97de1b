// CSeeCardsAskDlg: the sliding pop-up (template 148) that asks the own
// player whether a watcher may see his cards; the answer goes to the
// player list pane as WM_GAME_SEE_CARDS_ANSWER.
#pragma once

#include "PlayerAnswerDlg.h"

class CSeeCardsAskDlg : public CPlayerAnswerDlg {
public:
    explicit CSeeCardsAskDlg(CWnd* pOwner);

protected:
    ~CSeeCardsAskDlg() override = default;
};
