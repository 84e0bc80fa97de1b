// CGamePlayerView: the framework's player list pane. One row per seated
// player (in chair order) and per watcher (after them), with name and
// portrait, level, score, silver and the watched player; the rows follow
// the application's records as the dispatch reports changes. A click puts
// the name into the chat input, a double click asks the hall for the
// player's details, the context menu (menu 130, owner-drawn) shows the
// player's values and calls him. It keeps the watchers allowed to see the
// own cards and shows the see-cards request pop-up. The game derives its
// list from it. UI thread only.
#pragma once

#include "ColumnListCtrl.h"
#include "GameFormView.h"
#include "GamePanes.h"
#include "OwnerDrawMenu.h"
#include "PlayerRows.h"

#include <set>

class CGamePlayerView : public CGameFormView, public virtual IGamePlayerPane {
    DECLARE_DYNAMIC(CGamePlayerView)
public:
    enum { LIST_ID = 1, SEE_CARDS_WIDTH = 160, SEE_CARDS_HEIGHT = 80, SEE_CARDS_SECONDS = 30 };

    explicit CGamePlayerView(UINT nIDTemplate);
    ~CGamePlayerView() override;

    // --- What the dispatch calls (IGamePlayerPane) -----------------------------------
    void AddWatcherRow(const PlayerRecord& watcher) override;
    // Also drops him from the see-cards set and clears the record.
    void RemoveWatcherRow(PlayerRecord& watcher) override;
    void ApplyGameResult(const NotifyBody& result) override;
    // Inserts or replaces the record's row at its place.
    void InsertPlayerRow(const PlayerRecord& player) override;
    void RemovePlayerRow(int nUserId) override;
    void ApplyScoresUpdate(const NotifyBody& body) override;
    // Every row goes; the eight seat records come back.
    void ReloadSeatRows() override;
    void ReloadSeatRowsOnTableChange() override;
    void ApplySafeBoxTransfer(const NotifyBody& body) override;
    void ApplyRecharge(const NotifyBody& body) override;
    void ApplyGameScore(const NotifyBody& body) override;
    void ApplyWealthSet(const NotifyBody& body) override;
    // Sound 29015 and the sliding pop-up at the main window's bottom right.
    void ShowSeeCardsRequest(int nUserId) override;

    // --- The pane's own steps -----------------------------------------------------------
    virtual void CreateListFonts();
    // "%s," with the row's name into the chat input.
    virtual void PutNameIntoChat(int nRow);
    // The hall sends the row's player details.
    virtual void RequestUserInfo(int nRow);
    virtual void ShowPlayerMenu(int nRow, CPoint point);
    // Before the menu is tracked; nothing here.
    virtual void AddMenuItems(int nRow, COwnerDrawMenu& menu) {}
    virtual BOOL CreatePlayerList();
    // The columns by room; the relation colours go off.
    virtual void ResetPlayerColumns();

    BOOL IsSeeCardsAllowed(int nUserId) const { return m_setSeeCards.count(nUserId) != 0; }
    // Menu 130 loaded and filled for the row (what ShowPlayerMenu tracks);
    // FALSE when the menu cannot be loaded.
    BOOL BuildPlayerMenu(int nRow, COwnerDrawMenu& menu);
    CColumnListCtrl& GetList() { return m_ctlList; }
    int GetRememberedUser() const { return m_nSelUser; }
    BOOL AreRelationColoursOn() const { return m_bRelationColours; }
    COLORREF GetFriendColour() const { return m_crFriend; }

    void OnInitialUpdate() override;

protected:
    // The see-cards set: the watchers that may see the own cards.
    void SetSeeCardsAllowed(int nUserId, BOOL bAllowed);
    // The row of a user, or -1.
    int FindUserRow(int nUserId) const;
    int GetRowUser(int nRow) const;
    void CallPlayer(int nUserId);

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSizeMessage(UINT nType, int cx, int cy);
    LRESULT OnTableEntered(WPARAM wParam, LPARAM lParam);
    void OnListCustomDraw(NMHDR* pNotify, LRESULT* pResult);
    void OnListClick(NMHDR* pNotify, LRESULT* pResult);
    void OnListDoubleClick(NMHDR* pNotify, LRESULT* pResult);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnMenuName();
    void OnMenuDetails();
    void OnMenuCall();
    DECLARE_MESSAGE_MAP()

    COLORREF m_crKnow = 10715996;
    COLORREF m_crFriend = 8421440;
    COLORREF m_crUnwelcome = 3158064;
    // Read from the user's file, never shown: every column reset sets it 0.
    BOOL m_bRelationColours = FALSE;
    CFont m_fontNormal;
    CFont m_fontBold;
    int m_nSelItem = -1;
    int m_nSelUser = 0;
    CColumnListCtrl m_ctlList;
    std::set<int> m_setSeeCards;

private:
    void FillRow(int nRow, const PlayerRecord& record);
    // The row of the user shows his record's level, score and silver.
    void RefreshRowValues(int nUserId);
    void SetCell(int nRow, LPCTSTR pszCaption, LPCTSTR pszText);
    void InsertSeatRows();
};
