// What the card game calls on its panes beyond the framework's (GamePanes.h):
// the table pane's reactions to the game's notifications, its dealing test,
// start button, member marks and ready marks; the game chat's lines; the
// quit-request pop-up of the player list; the props pane's purchase result;
// the advert pane's record board and web control. CMainFrame implements
// ITeskPanes; each real pane implements its interface. Getters answer null
// for a missing pane. User-interface thread only.
#pragma once

#include "GamePanes.h"
#include "GameRecords.h"
#include "PropBuyRecord.h"

// The table pane (CTableView). The framework's pane base implements the
// same IGameTablePane, hence the shared base.
class ITableView : public virtual IGameTablePane {
public:
    // --- Reactions to the game's notifications (bodies as received) ----------
    virtual void OnPlayerReady(const NotifyBody& body) = 0;       // 201160
    // After the table state took the start record.
    virtual void OnNewGame() = 0;                                 // 211040
    // After the table state kept the result.
    virtual void OnGameResult(const GameResultRecord& result) = 0; // 211080
    virtual void OnTableReset() = 0;                              // 211300
    virtual void OnSeeCardsChanged(const NotifyBody& body) = 0;   // 221160
    virtual void OnCardsThrown(const NotifyBody& body) = 0;       // 221170
    virtual void OnSeatCardsRevealed(const NotifyBody& body) = 0; // 221175
    virtual void OnCardsShown(const NotifyBody& body) = 0;        // 221200
    virtual void OnPassed(const NotifyBody& body) = 0;            // 223100
    virtual void OnSeatFlags(const NotifyBody& body) = 0;         // 400010
    virtual void OnSeatGains(const NotifyBody& body) = 0;         // 400030
    virtual void OnHandOpened(const NotifyBody& body) = 0;        // 401011
    virtual void OnMemberSkillUsed(const NotifyBody& body) = 0;   // 401401
    virtual void ShowExchangeButton(const NotifyBody& body) = 0;  // 402000
    virtual void OnTicketsGained(const NotifyBody& body) = 0;     // 402001

    // --- State the dispatch and the requests reach ----------------------------
    // The deal animation runs (plays and passes are held back meanwhile).
    virtual BOOL IsDealing() = 0;
    // Start button 1046.
    virtual void EnableStartButton(BOOL bEnable) = 0;
    // The client is about to close: the start button sends nothing and
    // failed plays reload nothing.
    virtual void SetClosingFlag() = 0;
    // Member mark of a screen seat 0..3 (controls 1101 to 1104).
    virtual void ShowMemberMark(int nSeat, BOOL bShow) = 0;
    // The seat's plate shows the player active and ready.
    virtual void MarkSeatReady(int nSeat) = 0;
    // Ready marks are drawn from now on.
    virtual void SetReadyMarksFlag() = 0;
    virtual void RedrawSeatPlate(int nSeat) = 0;
    // Invalidates and updates the whole pane.
    virtual void RepaintTable() = 0;

    // --- Chat at the table (the pane keeps a CTableChat, TableChat.h) -----------
    // Every chat line of a user (201210 form), and chat messages of kind 8.
    virtual void ShowUserChatOnTable(const NotifyBody& body) {}
    virtual void ShowChatNoticeOnTable(const NotifyBody& body) {}
    // The membership purchase page (the chat's "成为会员" link).
    virtual void OpenBuyMemberPage() {}

    // --- Props offers (the pane holds one offer dialog per kind) ------------------
    // The own offer purchase of that kind has its result: the dialog ends
    // its wait, hidden when shown. FALSE when the dialog has no window.
    virtual BOOL OnOfferResult(int nKind) { return FALSE; }
};

// The game's chat pane (CChatView).
class IChatView : public IGameChatPane {
public:
    // "【第%d局】…先出": from the table state's game data.
    virtual void AddRoundLine() = 0;
    // A player pressed start.
    virtual void AddStartedLine(int nUserId) = 0;
    // See-cards permission changed (221160, or the own 40-byte record).
    virtual void AddSeeCardsLine(const NotifyBody& record) = 0;
};

// The game's player list pane (CPlayerView). The framework's list pane
// implements the same IGamePlayerPane, hence the shared base.
class IPlayerView : public virtual IGamePlayerPane {
public:
    // The pop-up that answers another player's quit request.
    virtual void ShowQuitRequest(int nRequester, LPCTSTR pszReason) = 0;
    // A prop's result: whether the user has a row, and that row's "级别"
    // and "积分" columns.
    virtual BOOL HasUserRow(int nUserId) { return FALSE; }
    virtual void ShowRowLevelAndScore(int nUserId, LPCTSTR pszLevel, int nScore) {}
};

// The props pane (CPropsView).
class IPropsView {
public:
    virtual ~IPropsView() = default;
    // The purchase result (401404, a whole 324-byte record).
    virtual void OnPropBuyResult(const NotifyBody& record) = 0;
    // The result dialog shows a purchase's result (the safe box's silver
    // with it, -1 when it was not read).
    virtual void ShowBuyResult(const PropBuyRecord& record, int nSafeBoxSilver) {}
};

// The advert and record-board pane (CAdvertBetView).
class IAdvertView {
public:
    virtual ~IAdvertView() = default;
    virtual void AddRoundRecord(const GameResultRecord& result) = 0;
    virtual void AddBoardRow(const PlayerRecord& player) = 0;
    virtual void RemoveBoardRow(const PlayerRecord& player) = 0;
    virtual void ReloadBoardRows() = 0;
    // Its web control goes to the address (the pane posts itself a copy).
    virtual void NavigateTo(LPCTSTR pszUrl) = 0;
    // Its web control clicks the page's link with that text.
    virtual void ClickLinkByText(LPCTSTR pszText) = 0;
};

// The main frame's getters for the game's panes. CMainFrame implements it
// beside the framework's IGameFrame, whose getters answer the same table,
// chat and list panes.
class ITeskPanes {
public:
    virtual ~ITeskPanes() = default;
    virtual ITableView* GetTableView() = 0;
    virtual IChatView* GetChatView() = 0;
    virtual IPlayerView* GetPlayerView() = 0;
    virtual IPropsView* GetPropsView() = 0;
    virtual IAdvertView* GetAdvertView() = 0;
};
