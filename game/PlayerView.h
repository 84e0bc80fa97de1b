// CPlayerView: the game's player list pane, the framework's list with the
// see-cards permission (menu item 32782 and the answers of the see-cards
// pop-up: request 221052, then the set and the chat line) and the pop-up
// answering another player's quit request (request 401007 after the chat
// line). UI thread only.
#pragma once

#include "GamePlayerView.h"
#include "TeskPanes.h"

class CPlayerView : public CGamePlayerView, public IPlayerView {
    DECLARE_DYNCREATE(CPlayerView)
public:
    enum { QUIT_WIDTH = 200, QUIT_HEIGHT = 125, QUIT_SECONDS = 30 };

    CPlayerView();

    // Sound 29015 and the sliding pop-up with the requester and his reason.
    void ShowQuitRequest(int nRequester, LPCTSTR pszReason) override;
    // Item 32782: greyed or "允许%s看牌" / "禁止%s看牌" (PlayerDetails.h).
    void AddMenuItems(int nRow, COwnerDrawMenu& menu) override;
    // A prop's result: the user's row and its "级别" and "积分" cells.
    BOOL HasUserRow(int nUserId) override;
    void ShowRowLevelAndScore(int nUserId, LPCTSTR pszLevel, int nScore) override;

protected:
    // The cards the own seat still holds on the table pane (0 without one).
    virtual int CountOwnHandCards();
    void OnSeeCardsCommand();
    LRESULT OnSeeCardsAnswer(WPARAM wParam, LPARAM lParam);
    LRESULT OnQuitAnswer(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
