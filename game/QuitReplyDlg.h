// CQuitReplyDlg: the sliding pop-up (template 240) in which the own player
// agrees to or refuses another player's request to quit; it shows the
// request's reason in a disabled edit, and the answer goes to the player
// list pane as WM_GAME_QUIT_ANSWER.
#pragma once

#include "PlayerAnswerDlg.h"

class CQuitReplyDlg : public CPlayerAnswerDlg {
public:
    enum { REASON_SIZE = 64 };

    explicit CQuitReplyDlg(CWnd* pOwner);

    // At most 63 bytes are kept, never splitting a GBK character.
    void SetReason(LPCTSTR pszReason);
    const char* GetReason() const { return m_szReason; }

    BOOL OnInitDialog() override;

protected:
    ~CQuitReplyDlg() override = default;

private:
    char m_szReason[REASON_SIZE] = {};
};
