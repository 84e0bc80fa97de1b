// CTeskNotify: the card game's notification handler. It handles the game's
// own ids (the table's plays, the game's start and result, quit and
// see-cards requests, the online reports, props and activities), passes
// every other id to the framework's handler, and holds back what would
// reach a half-dealt table: while the table pane deals, plays, passes,
// revealed, shown and opened cards wait in the deferred queue, and the
// table pane replays them in arrival order when the deal ends.
//
// Bodies are checked as in the framework's handler: short bodies, chairs
// outside 0..3 and card counts outside 0..27 or beyond the body drop the
// row (logged). User-interface thread only; the queue needs no lock.
#pragma once

#include "Collections.h"
#include "GameNotifyBase.h"
#include "TeskHost.h"
#include "TeskIds.h"

#include <cstdint>

class ITableView;
class IChatView;
class IPlayerView;
class IPropsView;
class IAdvertView;

// A notification held back during the deal: the value is always 0, the
// body a heap copy of nLength bytes.
struct DeferredNotify {
    int32_t nValue;
    int32_t nId;
    BYTE* pBody;
    int32_t nLength;
};
static_assert(sizeof(void*) != 4 || sizeof(DeferredNotify) == 16, "DeferredNotify is 16 bytes on i686");

class CTeskNotify : public CGameNotifyBase {
public:
    explicit CTeskNotify(ITeskHost* pHost = nullptr);
    ~CTeskNotify() override;

    void SetHost(ITeskHost* pHost);

    // The game's ids first, then the framework's.
    void DispatchGameNotify(int nId, const void* pBody, int nLength) override;
    // The fewest body bytes the game's row reads (-1: not a game id).
    static int GameBodyMinimum(int nId);
    // The size of the copy that a held-back id keeps (0: never held back).
    static int DeferredCopySize(int nId);

    // --- Overridden handlers ------------------------------------------------------
    void OnScoresUpdate(const NotifyBody& body) override;
    void OnGameAborted(const NotifyBody& body) override;
    void OnResultLinkNotice(const NotifyBody& body) override;
    // The game data after a random table's players, as a game start (a whole
    // 336-byte start record, or nothing).
    void OnAssignedGameData(const NotifyBody& gameData) override;

    // --- Own operations -------------------------------------------------------------
    // Runs a held-back id's table reaction now (other ids are ignored).
    virtual void ReplayDeferredNotify(int nId, const void* pBody, int nLength);
    virtual void HandleActivityEntry(const NotifyBody& body);
    virtual void HandleExchangeTickets(const NotifyBody& body);
    // Appends a copy of nCopySize bytes: what came, zero-filled after it.
    virtual void QueueDeferredNotify(int nId, const void* pBody, int nLength, int nCopySize);
    // The oldest held-back record, null when none is queued.
    virtual const DeferredNotify* PeekDeferredNotify() const;
    virtual void PopDeferredNotify();
    virtual int GetDeferredCount() const;
    // Drops every held-back record (a new game makes them stale).
    void ClearDeferredNotifies();

protected:
    void HandlePlayerReady(const NotifyBody& body);
    void HandleGameStart(const NotifyBody& body);
    void HandleGameResult(const NotifyBody& body);
    void HandleAdvertUrl(const NotifyBody& body);
    void HandleSeeCardsAsk(const NotifyBody& body);
    void HandleSeeCardsChanged(const NotifyBody& body);
    void HandleQuitRequest(const NotifyBody& body);
    void HandleQuitReply(const NotifyBody& body);
    void HandlePlayerOnline(const NotifyBody& body);
    // A table play of the deal's kind: held back while dealing, else applied.
    void HandleTablePlay(int nId, const NotifyBody& body);
    void ApplyTablePlay(int nId, const NotifyBody& body);
    // After a start and a result: the advert page refreshes its ranking.
    void RefreshRanking();
    // FALSE (logged) when a row's chair or card count is out of range.
    BOOL CheckGameRow(int nId, const NotifyBody& body);

    ITeskHost* TeskHost() const { return m_pTeskHost; }
    ITableView* TableView() const;
    IChatView* ChatView() const;
    IPlayerView* PlayerView() const;
    IPropsView* PropsView() const;
    IAdvertView* AdvertView() const;
    // Appends markup to the chat pane (the application's AppendChatText).
    void AppendChatText(LPCTSTR pszMarkup) const;

private:
    ITeskHost* m_pTeskHost;
    CArray<DeferredNotify*, DeferredNotify*> m_deferred;
};
