// What the framework calls on the main frame's panes: the table pane's
// notification hooks and idle limit, the chat pane's lines and the player
// list's rows, and the frame's getter set that finds them. The main frame
// implements IGameFrame; each real pane implements its interface. A getter
// answers null for a pane that does not exist, and callers then skip it.
//
// Bodies are the notification bodies as received (NotifyBody reads them
// only within their length); records are the application's records
// (CGameState). Everything here runs on the user-interface thread.
#pragma once

#include "AfxTypes.h"
#include "HallRecords.h"
#include "NotifyBody.h"

// The table pane base: the hooks the dispatch calls, in the order of the
// notifications they answer, its idle limit and its clock.
class IGameTablePane {
public:
    virtual ~IGameTablePane() = default;

    // --- Notification hooks (empty here; the game's table pane fills some) -------------
    // A user sat down at (211011) or left (211010) the table.
    virtual void OnSeatEntered(const PlayerRecord& player) {}
    virtual void OnSeatLeft(const PlayerRecord& player) {}
    // The table was assigned at random (211028).
    virtual void ResetSeatCodeNames() {}
    virtual void ShowPhoneQrCode(const NotifyBody& body) {}     // 211920
    virtual void OnSeatMemberChanged(const NotifyBody& body) {} // 211440
    // After an aborted game (211000) or a lost connection.
    virtual void CleanUpTable() {}
    // Hooks that neither the framework nor the game fills.
    virtual void OnTableChanged(const NotifyBody& body) {}    // 211700
    virtual void OnMemberAmulet(const NotifyBody& body) {}    // 211900
    virtual void OnSafeBoxTransfer(const NotifyBody& body) {} // 211420
    virtual void OnPlayerNames() {}                           // 211910
    virtual void OnClothingChanged(const NotifyBody& body) {} // 211430
    virtual void OnLotteryStatus(const NotifyBody& body) {}   // 214100
    virtual void OnLotteryStatusEx(const NotifyBody& body) {} // 214101
    virtual void OnLotteryDraw(const NotifyBody& body) {}     // 214102
    virtual void OnLotteryBroadcast(const NotifyBody& body) {} // 214103
    virtual void OnSystemText(const NotifyBody& body) {}      // 60031

    // --- Idle limit and clock -------------------------------------------------------
    // The enter-game request succeeded: the idle limit of random-seat rooms.
    virtual void SetupIdleLimit() = 0;
    // A start request succeeded: the frame's idle timer stops.
    virtual void StopIdleTimer() = 0;
    // The pane's one-second clock runs: a game is being played.
    virtual BOOL IsGameRunning() = 0;
};

// The chat pane: one markup line per event. Names come from the
// application state; the colours and texts are the pane's.
class IGameChatPane {
public:
    virtual ~IGameChatPane() = default;

    // Appends chat markup as it stands (the application's AppendChatText).
    virtual void AppendChatMarkup(LPCTSTR pszMarkup) = 0;
    // The notice file's text, with links.
    virtual void AddNoticeText(LPCTSTR pszText) = 0;
    virtual void AddWatcherJoinLine(const PlayerRecord& watcher) = 0;
    virtual void AddWatcherLeaveLine(const PlayerRecord& watcher) = 0;  // 211020
    virtual void ShowUserChat(const NotifyBody& body) = 0;            // 201210
    virtual void ShowChatNotice(const NotifyBody& body) = 0;          // 211200
    virtual void AddSafeBoxTransferLine(const NotifyBody& body) = 0;  // 211420
    virtual void AddRechargeLine(const NotifyBody& body) = 0;         // 230000
    virtual void AddGameScoreLine(const NotifyBody& body) = 0;        // 230002
    virtual void AddTableChangedLine(const NotifyBody& body) = 0;     // 211700
    virtual void AddCallPlayerLine(const NotifyBody& body) = 0;       // 201200
    virtual void AddUserEnterTableLine(const PlayerRecord& player) = 0; // 211011
    virtual void AddUserLeaveTableLine(const PlayerRecord& player) = 0; // 211010
    virtual void AddRandomTableLine(const NotifyBody& body) = 0;      // 211028
    virtual void AddMemberAmuletLine(const NotifyBody& body) = 0;     // 211900
    virtual void AddPlayerNamesLine(const NotifyBody& body) {}        // 211910, empty
    virtual void AddClothingLine(const NotifyBody& body) = 0;         // 211430
    virtual void AddMemberChangedLine(const NotifyBody& body) = 0;    // 211440
    virtual void AddLotteryStatusLine(const NotifyBody& body) = 0;    // 214100
    virtual void AddLotteryStatusExLine(const NotifyBody& body) = 0;  // 214101
    virtual void AddLotteryDrawLine(const NotifyBody& body) = 0;      // 214102
    virtual void AddLotteryBroadcastLine(const NotifyBody& body) = 0; // 214103
    virtual void AddSystemTextLine(const NotifyBody& body) = 0;       // 60031
};

// The player list pane: one row per seated player and per watcher.
class IGamePlayerPane {
public:
    virtual ~IGamePlayerPane() = default;

    virtual void AddWatcherRow(const PlayerRecord& watcher) = 0;
    // Removes the watcher's row and clears the record (the application's).
    virtual void RemoveWatcherRow(PlayerRecord& watcher) = 0;          // 211020
    // The body of 211080 (a whole GameResultRecord).
    virtual void ApplyGameResult(const NotifyBody& result) = 0;
    virtual void InsertPlayerRow(const PlayerRecord& player) = 0;      // 211011
    virtual void RemovePlayerRow(int nUserId) = 0;                     // 211010
    virtual void ApplyScoresUpdate(const NotifyBody& body) = 0;        // 211030
    virtual void ReloadSeatRows() = 0;                                 // 211028
    virtual void ReloadSeatRowsOnTableChange() = 0;                    // 211700
    virtual void ApplySafeBoxTransfer(const NotifyBody& body) = 0;     // 211420
    virtual void ApplyRecharge(const NotifyBody& body) = 0;            // 230000
    virtual void ApplyGameScore(const NotifyBody& body) = 0;           // 230002
    virtual void ApplyWealthSet(const NotifyBody& body) = 0;           // 230001
    // Hooks that neither the framework nor the game fills.
    virtual void OnSystemText(const NotifyBody& body) {}               // 60031
    virtual void OnClothingChanged(const NotifyBody& body) {}          // 211430
    virtual void OnMemberChanged(const NotifyBody& body) {}            // 211440
    virtual void OnLotteryStatus(const NotifyBody& body) {}            // 214100
    virtual void OnLotteryStatusEx(const NotifyBody& body) {}          // 214101
    virtual void OnLotteryDraw(const NotifyBody& body) {}              // 214102
    virtual void OnLotteryBroadcast(const NotifyBody& body) {}         // 214103
    // The sliding pop-up that asks whether a watcher may see the own cards.
    virtual void ShowSeeCardsRequest(int nUserId) = 0;
};

// The main frame as the handlers reach it: its pane getters (null: no such
// pane) and its table-open flag.
class IGameFrame {
public:
    virtual ~IGameFrame() = default;
    virtual IGameTablePane* GetTablePane() = 0;
    virtual IGameChatPane* GetChatPane() = 0;
    virtual IGamePlayerPane* GetPlayerPane() = 0;
    // Set from the frame's creation until the server aborts the game; the
    // frame's exit timer closes the window only while it is set.
    virtual void SetTableOpen(BOOL bOpen) = 0;
};
