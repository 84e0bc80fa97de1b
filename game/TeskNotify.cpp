/*
 * Turns the game's notifications into calls on the table state, the panes and the requests.
 * DispatchGameNotify checks a body's length, and for some ids its chair and card count, before a
 * handler runs, so the handlers read fixed byte offsets without testing them again. Panes are
 * looked up at each use and skipped when absent. Table plays that arrive while the table is
 * dealing are copied into a queue, which its user empties in order of arrival by peeking,
 * replaying and popping.
 */
#include "TeskNotify.h"

#include "GameChatLines.h"
#include "GameState.h"
#include "TableState.h"
#include "TeskPanes.h"
#include "TeskRequests.h"
#include "Util.h"
#include "ZflLog.h"

#include <climits>
#include <cstring>

namespace {

const int kHandSize = 27;
const int kQuitReasonSize = 64;
const int kAdvertUrlMax = 255;
const int kExitNoticeSeconds = 10;
const COLORREF kQuitLineColor = 2906200;
const COLORREF kSystemColor = 255;
const char kRankingLink[] = "刷新排名";

bool IsTableChair(int nChair)
{
    return nChair >= 0 && nChair < 4;
}

// -v, with the one value whose negation does not fit kept at the largest.
int Negated(int v)
{
    // Negating INT_MIN overflows an int, which is undefined in C++. So -50 gives 50, while INT_MIN
    // gives INT_MAX, one less than its true magnitude.
    return v == INT_MIN ? INT_MAX : -v;
}

// Where a card list's count and first id lie, by word index.
struct CardList {
    int nChairWord;
    int nCountWord;
    int nFirstIdWord;
};

// Returns false and leaves the list unset for ids that carry no counted cards. Word n lies at byte
// 4n: a throw has its chair at byte 4, its count at byte 80 and its first card id at byte 84.
bool FindCardList(int nId, CardList& list)
{
    switch (nId) {
    case GN_CARDS_THROWN:
    case GN_SEAT_CARDS_REVEALED: list = {1, 20, 21}; return true;
    case GN_CARDS_SHOWN: list = {1, 2, 3}; return true;
    default: return false;
    }
}

} // namespace

CTeskNotify::CTeskNotify(ITeskHost* pHost) : CGameNotifyBase(pHost), m_pTeskHost(pHost)
{
}

CTeskNotify::~CTeskNotify()
{
    // The queue holds raw pointers, so plays that were never replayed must be freed here.
    ClearDeferredNotifies();
}

// The same host is kept twice, here with the game's interface and in the base class with the
// framework's. Both must change together, or the two halves would work on different hosts.
void CTeskNotify::SetHost(ITeskHost* pHost)
{
    m_pTeskHost = pHost;
    CGameNotifyBase::SetHost(pHost);
}

// The smallest body each id may have, in bytes; it must reach past the last fixed field that the
// id's handler reads. GN_GAME_ABORTED needs 28 because OnGameAborted reads an int at byte 24. Zero
// accepts an empty body, while -1 marks an id that belongs to the base class.
int CTeskNotify::GameBodyMinimum(int nId)
{
    switch (nId) {
    case GR_START_GAME: return 16;
    case GN_GAME_ABORTED: return 28;
    case GN_GAME_START: return CTableState::kStartSize;
    case GN_GAME_RESULT: return CTableState::kResultSize;
    case GN_TABLE_RESET: return 0;
    case GN_ADVERT_URL: return 32;
    case GN_RESULT_LINK_NOTICE: return 32;
    case GR_ASK_SEE_CARDS: return 4;
    case GN_SEE_CARDS_CHANGED: return 24;
    case GN_CARDS_THROWN:
    case GN_SEAT_CARDS_REVEALED: return 84;
    case GN_CARDS_SHOWN: return 12;
    case GN_PASSED: return 16;
    case GR_SEAT_FLAGS:
    case GN_SEAT_STATES: return 36;
    case GR_ASK_QUIT: return 16;
    case GR_QUIT_REPLY: return 24;
    case GN_HAND_OPENED: return 4 + 4 * kHandSize;
    case GR_REPORT_ONLINE: return 20;
    case GN_MEMBER_SKILL_USED: return 12;
    case GN_UNHANDLED_401402: return 0;
    case GR_BUY_PROP: return 324;
    case GN_SHOW_ACTIVITY_ENTRY:
    case GN_EXCHANGE_TICKETS: return 20;
    default: return -1;
    }
}

// Bytes kept for a play that waits in the queue, or 0 for an id that is never queued. Each size
// must hold the longest list CheckGameRow lets through: a throw of 27 cards takes 84 + 4 * 27 =
// 192 bytes, within its 340.
int CTeskNotify::DeferredCopySize(int nId)
{
    switch (nId) {
    case GN_CARDS_THROWN:
    case GN_SEAT_CARDS_REVEALED: return 340;
    case GN_PASSED: return 40;
    case GN_CARDS_SHOWN: return 4 * (3 + kHandSize);
    case GN_HAND_OPENED: return 4 * (1 + kHandSize);
    default: return 0;
    }
}

BOOL CTeskNotify::CheckGameRow(int nId, const NotifyBody& body)
{
    int nChair = -1;
    CardList list;
    if (FindCardList(nId, list)) {
        int nCount = body.Word(list.nCountWord);
        // The count is bounded before it is multiplied, so a negative or huge value cannot distort
        // the length test. A throw of 5 cards then needs 84 + 20 = 104 bytes, more than the 84 the
        // minimum length alone ensures.
        if (nCount < 0 || nCount > kHandSize || !body.Has(4 * list.nFirstIdWord, 4 * nCount)) {
            LogDropped(nId, "card count", nCount);
            return FALSE;
        }
        nChair = body.Word(list.nChairWord);
    } else if (nId == GR_START_GAME) {
        nChair = body.Int(12);
    } else if (nId == GN_PASSED) {
        nChair = body.Word(1);
    } else if (nId == GN_HAND_OPENED) {
        nChair = body.Word(0);
    } else if (nId == GR_REPORT_ONLINE) {
        nChair = body.Int(12);
    } else {
        // These ids have no chair or count tested here; HandleGameStart and OnGameAborted deal
        // with theirs themselves.
        return TRUE;
    }
    if (!IsTableChair(nChair)) {
        LogDropped(nId, "chair", nChair);
        return FALSE;
    }
    return TRUE;
}

void CTeskNotify::DispatchGameNotify(int nId, const void* pBody, int nLength)
{
    int nMinimum = GameBodyMinimum(nId);
    // The pane helpers and many handlers use the host without a null test, so nothing may be
    // dispatched without one.
    if (m_pTeskHost == nullptr)
        return;
    // Ids the game does not know go on to the base class unchecked and with their raw body.
    if (nMinimum < 0) {
        CGameNotifyBase::DispatchGameNotify(nId, pBody, nLength);
        return;
    }
    NotifyBody body(pBody, nLength);
    // The length test must come first, because CheckGameRow reads the chair and count words that
    // the minimum length guarantees.
    if (!CheckBody(nId, body, nMinimum) || !CheckGameRow(nId, body))
        return;
    switch (nId) {
    case GR_START_GAME: HandlePlayerReady(body); break;
    case GN_GAME_ABORTED: OnGameAborted(body); break;
    case GN_GAME_START: HandleGameStart(body); break;
    case GN_GAME_RESULT: HandleGameResult(body); break;
    case GN_TABLE_RESET:
        if (ITableView* pTable = TableView())
            pTable->OnTableReset();
        break;
    case GN_ADVERT_URL: HandleAdvertUrl(body); break;
    case GN_RESULT_LINK_NOTICE: OnResultLinkNotice(body); break;
    case GR_ASK_SEE_CARDS: HandleSeeCardsAsk(body); break;
    case GN_SEE_CARDS_CHANGED: HandleSeeCardsChanged(body); break;
    case GN_CARDS_THROWN:
    case GN_SEAT_CARDS_REVEALED:
    case GN_CARDS_SHOWN:
    case GN_PASSED:
    case GN_HAND_OPENED: HandleTablePlay(nId, body); break;
    case GR_SEAT_FLAGS:
        if (ITableView* pTable = TableView())
            pTable->OnSeatFlags(body);
        break;
    case GN_SEAT_STATES:
        if (ITableView* pTable = TableView())
            pTable->OnSeatGains(body);
        break;
    case GR_ASK_QUIT: HandleQuitRequest(body); break;
    case GR_QUIT_REPLY: HandleQuitReply(body); break;
    case GR_REPORT_ONLINE: HandlePlayerOnline(body); break;
    case GN_MEMBER_SKILL_USED:
        if (ITableView* pTable = TableView())
            pTable->OnMemberSkillUsed(body);
        break;
    // Accepted and ignored. Its minimum of 0 keeps it from being passed to the base class.
    case GN_UNHANDLED_401402: break;
    case GR_BUY_PROP:
        if (IPropsView* pProps = PropsView())
            pProps->OnPropBuyResult(body);
        break;
    case GN_SHOW_ACTIVITY_ENTRY: HandleActivityEntry(body); break;
    case GN_EXCHANGE_TICKETS: HandleExchangeTickets(body); break;
    default: break;
    }
}

// --- Panes ---------------------------------------------------------------------------

ITableView* CTeskNotify::TableView() const
{
    ITeskPanes* pPanes = m_pTeskHost->GetTeskPanes();
    return pPanes ? pPanes->GetTableView() : nullptr;
}

IChatView* CTeskNotify::ChatView() const
{
    ITeskPanes* pPanes = m_pTeskHost->GetTeskPanes();
    return pPanes ? pPanes->GetChatView() : nullptr;
}

IPlayerView* CTeskNotify::PlayerView() const
{
    ITeskPanes* pPanes = m_pTeskHost->GetTeskPanes();
    return pPanes ? pPanes->GetPlayerView() : nullptr;
}

IPropsView* CTeskNotify::PropsView() const
{
    ITeskPanes* pPanes = m_pTeskHost->GetTeskPanes();
    return pPanes ? pPanes->GetPropsView() : nullptr;
}

IAdvertView* CTeskNotify::AdvertView() const
{
    ITeskPanes* pPanes = m_pTeskHost->GetTeskPanes();
    return pPanes ? pPanes->GetAdvertView() : nullptr;
}

void CTeskNotify::AppendChatText(LPCTSTR pszMarkup) const
{
    if (IGameChatPane* pChat = ChatPane())
        pChat->AppendChatMarkup(pszMarkup);
}

// --- Game start and result -------------------------------------------------------------

void CTeskNotify::HandlePlayerReady(const NotifyBody& body)
{
    if (IChatView* pChat = ChatView())
        pChat->AddStartedLine(body.Int(0));
    if (ITableView* pTable = TableView())
        pTable->OnPlayerReady(body);
}

void CTeskNotify::HandleGameStart(const NotifyBody& body)
{
    GameStartRecord start;
    body.CopyOut(0, &start, sizeof start);
    // The table state takes the start before any pane hears of it, so the panes find the new deal
    // there. A start it refuses changes no pane and sends no request.
    if (!m_pTeskHost->GetTableState().SetGameStart(start)) {
        LogDropped(GN_GAME_START, "banker chair", start.nBankerChair);
        return;
    }
    if (IChatView* pChat = ChatView())
        pChat->AddRoundLine();
    if (ITableView* pTable = TableView())
        pTable->OnNewGame();
    RefreshRanking();
    m_pTeskHost->GetRequests().SendQuerySeatFlags();
}

void CTeskNotify::OnAssignedGameData(const NotifyBody& gameData)
{
    // An idle table's assignment ends with its players.
    if (gameData.Length() == 0)
        return;
    // This data comes inside another notification and so has not passed the length test for
    // GN_GAME_START; it is tested here against the same size.
    if (!CheckBody(GN_RANDOM_TABLE_ASSIGNED, gameData, CTableState::kStartSize))
        return;
    HandleGameStart(gameData);
}

void CTeskNotify::HandleGameResult(const NotifyBody& body)
{
    GameResultRecord result;
    body.CopyOut(0, &result, sizeof result);
    // The player list works from the raw body and runs before the table state takes the result;
    // the table and the advert pane follow once it is stored.
    if (IPlayerView* pList = PlayerView())
        pList->ApplyGameResult(body);
    m_pTeskHost->GetTableState().SetGameResult(result);
    if (ITableView* pTable = TableView())
        pTable->OnGameResult(result);
    if (IAdvertView* pAdvert = AdvertView())
        pAdvert->AddRoundRecord(result);
    RefreshRanking();
}

void CTeskNotify::RefreshRanking()
{
    IAdvertView* pAdvert = AdvertView();
    // An empty advert buffer means that there is no page address, so there is no ranking link to
    // click.
    if (pAdvert != nullptr && State().GetAdvertBuffer()[0] != '\0')
        pAdvert->ClickLinkByText(kRankingLink);
}

void CTeskNotify::HandleAdvertUrl(const NotifyBody& body)
{
    CString url = body.Text(32);
    // The address is held to 255 bytes, which leaves room for the terminator in the 256 bytes
    // written below.
    int n = (int)GbkFitLength(url, (size_t)url.GetLength(), kAdvertUrlMax);
    url = url.Left(n);
    char* pBuffer = State().GetAdvertBuffer();
    std::memcpy(pBuffer, (LPCTSTR)url, (size_t)n);
    // Clears the whole tail, so nothing of a longer earlier address remains. With n = 100 it
    // writes 156 zeros, and with n = 255 just the terminator.
    std::memset(pBuffer + n, 0, (size_t)(kAdvertUrlMax + 1 - n));
    if (IAdvertView* pAdvert = AdvertView())
        pAdvert->NavigateTo(url);
}

// --- Table plays and the deferred queue ---------------------------------------------------

void CTeskNotify::HandleTablePlay(int nId, const NotifyBody& body)
{
    ITableView* pTable = TableView();
    // A play applied in mid-deal would reach a table that is still handing out cards, so it waits
    // in the queue. Without a table pane nothing is queued and ApplyTablePlay drops the play.
    if (pTable != nullptr && pTable->IsDealing()) {
        QueueDeferredNotify(nId, body.Data(), body.Length(), DeferredCopySize(nId));
        return;
    }
    ApplyTablePlay(nId, body);
}

void CTeskNotify::ApplyTablePlay(int nId, const NotifyBody& body)
{
    ITableView* pTable = TableView();
    if (pTable == nullptr)
        return;
    switch (nId) {
    case GN_CARDS_THROWN: pTable->OnCardsThrown(body); break;
    case GN_SEAT_CARDS_REVEALED: pTable->OnSeatCardsRevealed(body); break;
    case GN_CARDS_SHOWN: pTable->OnCardsShown(body); break;
    case GN_PASSED: pTable->OnPassed(body); break;
    case GN_HAND_OPENED: pTable->OnHandOpened(body); break;
    default: break;
    }
}

void CTeskNotify::ReplayDeferredNotify(int nId, const void* pBody, int nLength)
{
    // Only ids that can be queued are replayed. The record stays in the queue, and removing it is
    // left to PopDeferredNotify.
    if (m_pTeskHost == nullptr || DeferredCopySize(nId) == 0)
        return;
    // The deal is over: straight to the table, never back into the queue.
    ApplyTablePlay(nId, NotifyBody(pBody, nLength));
}

void CTeskNotify::QueueDeferredNotify(int nId, const void* pBody, int nLength, int nCopySize)
{
    if (nCopySize <= 0)
        return;
    DeferredNotify* pRecord = new DeferredNotify;
    pRecord->nValue = 0;
    pRecord->nId = nId;
    // The record owns a copy, so it does not depend on the caller's body after the dispatch
    // returns. Its length is the fixed size for the id, not the received one: a throw that came
    // with 104 bytes is stored as 340.
    pRecord->pBody = new BYTE[nCopySize];
    pRecord->nLength = nCopySize;
    NotifyBody(pBody, nLength).CopyOut(0, pRecord->pBody, nCopySize);
    m_deferred.Add(pRecord);
}

// The oldest record, or null when the queue is empty. The queue still owns it, so the pointer is
// dead after the next PopDeferredNotify.
const DeferredNotify* CTeskNotify::PeekDeferredNotify() const
{
    return m_deferred.GetSize() > 0 ? m_deferred[0] : nullptr;
}

void CTeskNotify::PopDeferredNotify()
{
    if (m_deferred.GetSize() == 0)
        return;
    // RemoveAt drops only the pointer, so the record is fetched first. Its body is a separate
    // array and is freed before the record that points to it.
    DeferredNotify* pRecord = m_deferred[0];
    m_deferred.RemoveAt(0);
    delete[] pRecord->pBody;
    delete pRecord;
}

int CTeskNotify::GetDeferredCount() const
{
    return (int)m_deferred.GetSize();
}

void CTeskNotify::ClearDeferredNotifies()
{
    while (m_deferred.GetSize() > 0)
        PopDeferredNotify();
}

// --- Seats, watchers and quitting ---------------------------------------------------------

void CTeskNotify::HandleSeeCardsAsk(const NotifyBody& body)
{
    int nAsker = body.Int(0);
    // An ask the player has turned off, or one from an unwelcome user, is dropped without a reply
    // from here.
    if (m_pTeskHost->IsRejectingSeeCardsAsk() || State().IsUnwelcomeUser(nAsker))
        return;
    if (IPlayerView* pList = PlayerView())
        pList->ShowSeeCardsRequest(nAsker);
}

void CTeskNotify::HandleSeeCardsChanged(const NotifyBody& body)
{
    if (ITableView* pTable = TableView())
        pTable->OnSeeCardsChanged(body);
    if (IChatView* pChat = ChatView())
        pChat->AddSeeCardsLine(body);
}

void CTeskNotify::HandleQuitRequest(const NotifyBody& body)
{
    int nRequester = body.Int(0);
    if (IPlayerView* pList = PlayerView())
        pList->ShowQuitRequest(nRequester, body.Text(16, kQuitReasonSize));
    AppendChatText(ChatQuitRequestLine(State(), nRequester));
}

void CTeskNotify::HandleQuitReply(const NotifyBody& body)
{
    CGameState& state = State();
    CString line;
    // Byte 0 holds the user who answered and byte 16 the one who asked; a nonzero int at byte 20
    // means the request was granted.
    line.Format(" <c=%d>%s%s%s的退出请求 \r\n", (int)kQuitLineColor, (LPCTSTR)state.GetUserName(body.Int(0)),
                body.Int(20) != 0 ? "答应" : "拒绝", (LPCTSTR)state.GetUserName(body.Int(16)));
    AppendChatText(line);
}

void CTeskNotify::HandlePlayerOnline(const NotifyBody& body)
{
    CGameState& state = State();
    int nChair = body.Int(12);
    BOOL bOffline = body.Int(16) != 0;
    CString line;
    // Both formats take the same three arguments in the same order, so a change to one must be
    // made to the other.
    line.Format(bOffline ? "<c=%d>[系统]<>%s<c=%d>断线了!\r\n" : "<c=%d>[系统]<>%s<c=%d>上线了!\r\n",
                (int)kSystemColor, (LPCTSTR)state.GetSeatPlayerName(nChair), (int)kSystemColor);
    AppendChatText(line);
    // Word that this player's own seat is offline has reached a running client, so the client
    // reports itself online. Watchers never report for a seat.
    if (bOffline && !state.IsWatcher() && nChair == state.GetChairNo())
        m_pTeskHost->GetRequests().SendReportOnline();
}

// --- Activities ---------------------------------------------------------------------------

void CTeskNotify::HandleActivityEntry(const NotifyBody& body)
{
    if (ITableView* pTable = TableView())
        pTable->ShowExchangeButton(body);
}

void CTeskNotify::HandleExchangeTickets(const NotifyBody& body)
{
    // Tickets won by other users give neither a chat line nor a table update.
    if (body.Int(0) != State().GetUserId())
        return;
    CString line;
    line.Format(" <z=kv系统通知> 恭喜您获得<c=255> %d <>张兑换券 \r\n", body.Int(16));
    AppendChatText(line);
    if (ITableView* pTable = TableView())
        pTable->OnTicketsGained(body);
}

// --- Overridden handlers --------------------------------------------------------------------

void CTeskNotify::OnScoresUpdate(const NotifyBody& body)
{
    CGameNotifyBase::OnScoresUpdate(body);
}

void CTeskNotify::OnGameAborted(const NotifyBody& body)
{
    CGameNotifyBase::OnGameAborted(body);
    m_pTeskHost->BringMainWindowToFront();
    if (ITableView* pTable = TableView())
        pTable->EnableStartButton(FALSE);
    int nChair = body.Int(4);
    // CheckGameRow does not test this chair. One outside 0..3 leaves the name empty, and the
    // notice is still shown.
    CString name = IsTableChair(nChair) ? State().GetSeatDisplayName(nChair) : CString();
    CString text;
    // A nonzero int at byte 8 means a forced exit, whose losses arrive as negative changes and are
    // shown as positive amounts. With -200 at byte 24 and -5 at byte 20 the text reads 扣除200两,5分.
    if (body.Int(8) != 0)
        text.Format("%s 已经强行退出，游戏结束。(扣除%d两,%d分)", (LPCTSTR)name, Negated(body.Int(24)),
                    Negated(body.Int(20)));
    else
        text.Format("%s 已经离开，游戏结束。", (LPCTSTR)name);
    ShowEndNotice(text, kExitNoticeSeconds);
}

void CTeskNotify::OnResultLinkNotice(const NotifyBody& body)
{
    // The flag is set before the base handler runs, so the table already has it while the notice
    // is being handled.
    if (ITableView* pTable = TableView())
        pTable->SetClosingFlag();
    CGameNotifyBase::OnResultLinkNotice(body);
}
