// CGameNotifyBase: the framework's notification handler. The main frame
// hands it every pushed message (id, body, length); one switch maps the
// framework's ids to handlers, which update the application state first and
// then call the panes in a fixed order, show the closing notices and talk to
// the hall. The game derives its handler from it and passes on the ids it
// does not know.
//
// Every body is checked before its handler runs: a body shorter than the
// fields its row reads is dropped and logged, chairs and counts outside
// their ranges drop the row before they index anything, and texts end at
// their zero, their field or the body. Drops are logged through a rate:
// a flood of malformed pushes writes a line a second. All of it runs on the
// user-interface thread.
#pragma once

#include "FrameworkRequests.h"
#include "GameNotifyHost.h"
#include "NotifyBody.h"
#include "ZflLogRate.h"

// Pushed ids of the framework (the requests pushed back keep their GR_ names:
// GR_CALL_PLAYER, GR_CHAT, GR_LOTTERY_DRAW; 60031 is GN_SYSTEM_TEXT).
enum {
    GN_GAME_ABORTED = 211000,
    GN_USER_LEAVE_TABLE = 211010,
    GN_USER_ENTER_TABLE = 211011,
    GN_WATCHER_LEAVE = 211020,
    GN_HALL_RELAY = 211025,
    GN_RANDOM_TABLE_ASSIGNED = 211028,
    GN_SCORES_UPDATE = 211030,
    GN_END_SILVER_SHORT = 211110,
    GN_END_SCORE_SHORT = 211130,
    GN_END_SCORE_OVER = 211132,
    GN_END_USER_BOUT_LIMIT = 211134,
    GN_END_TABLE_BOUT_LIMIT = 211136,
    GN_END_OUT_OF_HOURS = 211137,
    GN_END_SERVER_TEXT = 211138,
    GN_CHAT_MESSAGE = 211200,
    GN_RESULT_LINK_NOTICE = 211410,
    GN_SAFEBOX_TRANSFER = 211420,
    GN_CLOTHING_CHANGED = 211430,
    GN_MEMBER_CHANGED = 211440,
    GN_TABLE_CHANGED = 211700,
    GN_MEMBER_AMULET = 211900,
    GN_PLAYER_NAMES = 211910,
    GN_PHONE_QR_CODE = 211920,
    GN_LOTTERY_STATUS = 214100,
    GN_LOTTERY_STATUS_EX = 214101,
    GN_LOTTERY_BROADCAST = 214103,
    GN_RECHARGE = 230000,
    GN_WEALTH_SET = 230001,
    GN_GAME_SCORE = 230002,
};

// The notice texts' time on screen, in seconds.
const int kEndNoticeSeconds = 30;
const int kLongNoticeSeconds = 60;

class CGameNotifyBase {
public:
    // The host lives at least as long as the handler.
    explicit CGameNotifyBase(IGameNotifyHost* pHost = nullptr) : m_pHost(pHost) {}
    virtual ~CGameNotifyBase() = default;
    CGameNotifyBase(const CGameNotifyBase&) = delete;
    CGameNotifyBase& operator=(const CGameNotifyBase&) = delete;

    void SetHost(IGameNotifyHost* pHost) { m_pHost = pHost; }

    // The frame's entry: runs the handler of the id; an id without one is
    // ignored, and so is everything while there is no host.
    virtual void DispatchGameNotify(int nId, const void* pBody, int nLength);

    // The fewest body bytes the id's row reads (-1: not a framework id).
    static int FrameworkBodyMinimum(int nId);

    // Dropped rows are logged at most once a second (a hostile server may
    // send thousands): the first at once, the rest as a count. pfnClock is
    // for tests (null: the system's tick count).
    void SetLogClock(DWORD (*pfnClock)());
    // Writes the count of drops not yet logged (the application, at exit).
    void FlushDropLog();

    // --- Handlers, in slot order ---------------------------------------------------
    virtual void OnScoresUpdate(const NotifyBody& body);
    virtual void OnGameAborted(const NotifyBody& body);
    virtual void OnChatFromOthers(const NotifyBody& body);
    virtual void OnChatMessage(const NotifyBody& body);
    virtual void OnCallPlayer(const NotifyBody& body);
    virtual void OnHallRelay(const NotifyBody& body);
    virtual void OnWatcherLeave(const NotifyBody& body);
    virtual void OnEndSilverShort(const NotifyBody& body);
    virtual void OnEndScoreShort(const NotifyBody& body);
    virtual void OnEndScoreOver(const NotifyBody& body);
    virtual void OnEndUserBoutLimit(const NotifyBody& body);
    virtual void OnEndTableBoutLimit(const NotifyBody& body);
    virtual void OnEndOutOfHours(const NotifyBody& body);
    virtual void OnEndServerText(const NotifyBody& body);
    virtual void OnResultLinkNotice(const NotifyBody& body);
    virtual void OnSafeBoxTransfer(const NotifyBody& body);
    virtual void OnTableChanged(const NotifyBody& body);
    virtual void OnMemberAmulet(const NotifyBody& body);
    virtual void OnPlayerNames(const NotifyBody& body);
    virtual void OnRecharge(const NotifyBody& body);
    virtual void OnWealthSet(const NotifyBody& body);
    virtual void OnGameScore(const NotifyBody& body);
    virtual void OnPhoneQrCode(const NotifyBody& body);
    virtual void OnClothingChanged(const NotifyBody& body);
    virtual void OnMemberChanged(const NotifyBody& body);
    virtual void OnLotteryStatus(const NotifyBody& body);
    virtual void OnLotteryStatusEx(const NotifyBody& body);
    virtual void OnLotteryDraw(const NotifyBody& body);
    virtual void OnLotteryBroadcast(const NotifyBody& body);
    virtual void OnSystemText(const NotifyBody& body);
    virtual void OnUserEnterTable(const NotifyBody& body);
    virtual void OnUserLeaveTable(const NotifyBody& body);
    virtual void OnRandomTableAssigned(const NotifyBody& body);
    // The game data after a random table's players: empty here; the game
    // treats it as the start of a game.
    virtual void OnAssignedGameData(const NotifyBody& gameData) {}

protected:
    // TRUE when the body holds nMinimum bytes; otherwise logs the drop.
    BOOL CheckBody(int nId, const NotifyBody& body, int nMinimum);
    // Logs a row dropped for a value outside its range.
    void LogDropped(int nId, LPCTSTR pszWhy, int nValue);

    IGameNotifyHost* Host() const { return m_pHost; }
    CGameState& State() const;
    IGameTablePane* TablePane() const;
    IGameChatPane* ChatPane() const;
    IGamePlayerPane* PlayerPane() const;
    // A notice closing the game (30 s unless said).
    void ShowEndNotice(LPCTSTR pszText, int nSeconds = kEndNoticeSeconds, int nExtraHeight = 0);

private:
    IGameNotifyHost* m_pHost;
    CZflLogRate m_dropLog{"notify: rows dropped"};
};
