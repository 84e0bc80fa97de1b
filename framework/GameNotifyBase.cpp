/*
 * Turns the server's notifications into changes of the game state and updates of the panes.
 * DispatchGameNotify looks up the shortest body an id may have, drops a shorter one and calls the
 * id's handler. A handler with data for the game state stores them there first and tells the panes
 * afterwards, so that a pane reading the state finds the new values. The frame and each pane may
 * be absent, so every use tests for null. The handlers that end a game build a text and show it
 * through the host, and rows with unusable content are dropped through a log that m_dropLog can
 * hold back.
 */
#include "GameNotifyBase.h"

#include "GameState.h"
#include "Util.h"
#include "ZflLog.h"

#include <algorithm>
#include <cstring>

namespace {

// Offsets of the rows' bodies.
const int kScoreEntriesAt = 20;
// One score entry: the user id at 0, score at 8, silver at 12, level id at 16 and a level name of
// 32 bytes at 20, which ends it at 52.
const int kScoreEntrySize = 52;
const int kOutOfHoursMaxPeriods = 8;
// Eight start times of 4 bytes fill offsets 28 to 59, and the end times follow at 60; the limit of
// eight periods keeps the two arrays apart.
const int kOutOfHoursStartsAt = 28;
const int kOutOfHoursEndsAt = 60;
const int kOutOfHoursLineHeight = 12;
const int kRandomTablePlayersAt = 64;
const int kCalledPlayerSound = 29012;

// Chair numbers come from the message, so they are tested before a seat is filled: 0 up to
// kMaxSeats - 1.
bool IsSeatChair(int nChair)
{
    return nChair >= 0 && nChair < kMaxSeats;
}

// GbkFitLength gets N - 1 as its limit, which leaves room for the closing zero. The rest is zeroed
// too, so a shorter text leaves nothing of the old one: 5 bytes in a field of 32 are followed by
// 27 zeros.
template <size_t N>
void SetText(char (&dest)[N], const CString& text)
{
    size_t n = GbkFitLength(text, (size_t)text.GetLength(), N - 1);
    std::memcpy(dest, (LPCTSTR)text, n);
    std::memset(dest + n, 0, N - n);
}

} // namespace

// Gives the length below which a row is not dispatched, or -1 for an id this class does not
// handle. For rows with a variable part it covers the fixed head only, and the handler or the
// state checks the rest. A new id needs a row here and a case in DispatchGameNotify: without the
// first it is ignored as unknown, without the second it is checked and then does nothing.
int CGameNotifyBase::FrameworkBodyMinimum(int nId)
{
    switch (nId) {
    case GN_SYSTEM_TEXT: return 16;
    case GR_CALL_PLAYER: return 20;
    case GR_CHAT: return 48;
    // Any length passes, even an empty body, as the handler reads nothing from it.
    case GN_GAME_ABORTED: return 0;
    case GN_USER_LEAVE_TABLE: return 32;
    case GN_USER_ENTER_TABLE: return (int)sizeof(WirePlayer);
    case GN_WATCHER_LEAVE: return 4;
    case GN_HALL_RELAY: return 4;
    // The head without any player; SetTablePlayers checks the players that follow.
    case GN_RANDOM_TABLE_ASSIGNED: return kRandomTablePlayersAt;
    case GN_SCORES_UPDATE: return kScoreEntriesAt;
    case GN_END_SILVER_SHORT:
    case GN_END_SCORE_SHORT:
    case GN_END_SCORE_OVER: return 4;
    case GN_END_USER_BOUT_LIMIT: return 16;
    case GN_END_TABLE_BOUT_LIMIT: return 12;
    // Reaches just past the period count at offset 8; the periods themselves are checked in
    // OnEndOutOfHours.
    case GN_END_OUT_OF_HOURS: return 12;
    // The text starts at offset 8, so a row without text passes as well.
    case GN_END_SERVER_TEXT: return 8;
    case GN_CHAT_MESSAGE: return 36;
    case GN_RESULT_LINK_NOTICE: return 32;
    case GN_SAFEBOX_TRANSFER: return 28;
    case GN_CLOTHING_CHANGED:
    case GN_MEMBER_CHANGED: return 12;
    case GN_TABLE_CHANGED: return 68;
    case GN_MEMBER_AMULET: return 68;
    case GN_PLAYER_NAMES: return 8 * 52;
    case GN_PHONE_QR_CODE: return 32;
    case GN_LOTTERY_STATUS: return 40;
    case GN_LOTTERY_STATUS_EX: return 24;
    case GR_LOTTERY_DRAW: return 48;
    case GN_LOTTERY_BROADCAST: return 52;
    case GN_RECHARGE: return 116;
    case GN_WEALTH_SET: return 156;
    case GN_GAME_SCORE: return 16;
    default: return -1;
    }
}

void CGameNotifyBase::SetLogClock(DWORD (*pfnClock)())
{
    m_dropLog.SetClock(pfnClock);
}

void CGameNotifyBase::FlushDropLog()
{
    m_dropLog.Flush();
}

BOOL CGameNotifyBase::CheckBody(int nId, const NotifyBody& body, int nMinimum)
{
    if (body.Length() >= nMinimum)
        return TRUE;
    // Only the log line depends on Admit; a short body is dropped either way.
    if (m_dropLog.Admit())
        ZflLogWrite("notify %d: body of %d bytes dropped, the row reads %d", nId, body.Length(), nMinimum);
    return FALSE;
}

// For rows that are long enough but carry a value that cannot be used; the caller returns after
// it.
void CGameNotifyBase::LogDropped(int nId, LPCTSTR pszWhy, int nValue)
{
    if (m_dropLog.Admit())
        ZflLogWrite("notify %d: dropped, %s %d", nId, pszWhy, nValue);
}

void CGameNotifyBase::DispatchGameNotify(int nId, const void* pBody, int nLength)
{
    int nMinimum = FrameworkBodyMinimum(nId);
    // An unknown id is left alone without a log line. The handlers and the access functions below
    // use m_pHost untested and rely on this check.
    if (m_pHost == nullptr || nMinimum < 0)
        return;
    NotifyBody body(pBody, nLength);
    // After this a handler may read the fixed fields within the minimum without asking for the
    // length again.
    if (!CheckBody(nId, body, nMinimum))
        return;
    switch (nId) {
    case GN_SYSTEM_TEXT: OnSystemText(body); break;
    case GR_CALL_PLAYER: OnCallPlayer(body); break;
    case GR_CHAT: OnChatFromOthers(body); break;
    case GN_GAME_ABORTED: OnGameAborted(body); break;
    case GN_USER_LEAVE_TABLE: OnUserLeaveTable(body); break;
    case GN_USER_ENTER_TABLE: OnUserEnterTable(body); break;
    case GN_WATCHER_LEAVE: OnWatcherLeave(body); break;
    case GN_HALL_RELAY: OnHallRelay(body); break;
    case GN_RANDOM_TABLE_ASSIGNED: OnRandomTableAssigned(body); break;
    case GN_SCORES_UPDATE: OnScoresUpdate(body); break;
    case GN_END_SILVER_SHORT: OnEndSilverShort(body); break;
    case GN_END_SCORE_SHORT: OnEndScoreShort(body); break;
    case GN_END_SCORE_OVER: OnEndScoreOver(body); break;
    case GN_END_USER_BOUT_LIMIT: OnEndUserBoutLimit(body); break;
    case GN_END_TABLE_BOUT_LIMIT: OnEndTableBoutLimit(body); break;
    case GN_END_OUT_OF_HOURS: OnEndOutOfHours(body); break;
    case GN_END_SERVER_TEXT: OnEndServerText(body); break;
    case GN_CHAT_MESSAGE: OnChatMessage(body); break;
    case GN_RESULT_LINK_NOTICE: OnResultLinkNotice(body); break;
    case GN_SAFEBOX_TRANSFER: OnSafeBoxTransfer(body); break;
    case GN_CLOTHING_CHANGED: OnClothingChanged(body); break;
    case GN_MEMBER_CHANGED: OnMemberChanged(body); break;
    case GN_TABLE_CHANGED: OnTableChanged(body); break;
    case GN_MEMBER_AMULET: OnMemberAmulet(body); break;
    case GN_PLAYER_NAMES: OnPlayerNames(body); break;
    case GN_PHONE_QR_CODE: OnPhoneQrCode(body); break;
    case GN_LOTTERY_STATUS: OnLotteryStatus(body); break;
    case GN_LOTTERY_STATUS_EX: OnLotteryStatusEx(body); break;
    case GR_LOTTERY_DRAW: OnLotteryDraw(body); break;
    case GN_LOTTERY_BROADCAST: OnLotteryBroadcast(body); break;
    case GN_RECHARGE: OnRecharge(body); break;
    case GN_WEALTH_SET: OnWealthSet(body); break;
    case GN_GAME_SCORE: OnGameScore(body); break;
    default: break;
    }
}

// --- Access ---------------------------------------------------------------------------

CGameState& CGameNotifyBase::State() const
{
    return m_pHost->GetGameState();
}

IGameTablePane* CGameNotifyBase::TablePane() const
{
    // Looked up anew on each call and not kept, so a pane that comes or goes between two
    // notifications is noticed.
    IGameFrame* pPanes = m_pHost->GetFrame();
    return pPanes ? pPanes->GetTablePane() : nullptr;
}

IGameChatPane* CGameNotifyBase::ChatPane() const
{
    IGameFrame* pPanes = m_pHost->GetFrame();
    return pPanes ? pPanes->GetChatPane() : nullptr;
}

IGamePlayerPane* CGameNotifyBase::PlayerPane() const
{
    IGameFrame* pPanes = m_pHost->GetFrame();
    return pPanes ? pPanes->GetPlayerPane() : nullptr;
}

void CGameNotifyBase::ShowEndNotice(LPCTSTR pszText, int nSeconds, int nExtraHeight)
{
    m_pHost->ShowNotice(pszText, nSeconds, nExtraHeight);
}

// --- Chat and calls ---------------------------------------------------------------------

void CGameNotifyBase::OnSystemText(const NotifyBody& body)
{
    if (IGameTablePane* pTable = TablePane())
        pTable->OnSystemText(body);
    if (IGamePlayerPane* pList = PlayerPane())
        pList->OnSystemText(body);
    if (IGameChatPane* pChat = ChatPane())
        pChat->AddSystemTextLine(body);
}

void CGameNotifyBase::OnCallPlayer(const NotifyBody& body)
{
    // The call appears in the chat whoever is called; the sound plays only when the id at offset
    // 16 is this user's own.
    if (IGameChatPane* pChat = ChatPane())
        pChat->AddCallPlayerLine(body);
    if (body.Int(16) == State().GetUserId())
        m_pHost->PlayGameSound(kCalledPlayerSound, 1);
}

void CGameNotifyBase::OnChatFromOthers(const NotifyBody& body)
{
    if (IGameChatPane* pChat = ChatPane())
        pChat->ShowUserChat(body);
}

void CGameNotifyBase::OnChatMessage(const NotifyBody& body)
{
    if (IGameChatPane* pChat = ChatPane())
        pChat->ShowChatNotice(body);
}

void CGameNotifyBase::OnHallRelay(const NotifyBody& body)
{
    // Only the first number of the body goes on to the hall.
    m_pHost->RelayToHall(body.Int(0));
}

// --- Seats and watchers -----------------------------------------------------------------

void CGameNotifyBase::OnGameAborted(const NotifyBody& body)
{
    // The table is marked closed and cleaned up before the channel closes.
    if (IGameFrame* pFrame = m_pHost->GetFrame())
        pFrame->SetTableOpen(FALSE);
    if (IGameTablePane* pTable = TablePane())
        pTable->CleanUpTable();
    m_pHost->HideStatusText();
    m_pHost->CloseChannel();
}

void CGameNotifyBase::OnUserLeaveTable(const NotifyBody& body)
{
    CGameState& state = State();
    // While a game is being played the seats stay as they are, so the row is ignored.
    if (state.IsGamePlaying())
        return;
    int nUserId = body.Int(0);
    int nChair = body.Int(4);
    PlayerRecord* pRecord = state.FindPlayer(nUserId);
    // The record must still show the table and chair named in the row; otherwise a late row would
    // remove a player who sits somewhere else by now.
    if (pRecord == nullptr || pRecord->nTableNo != body.Int(28) || pRecord->nChairNo != nChair)
        return;
    // The panes get a copy, so what they are told does not change if the record is altered on the
    // way.
    const PlayerRecord leaving = *pRecord;
    if (IGameChatPane* pChat = ChatPane())
        pChat->AddUserLeaveTableLine(leaving);
    if (IGamePlayerPane* pList = PlayerPane())
        pList->RemovePlayerRow(nUserId);
    if (IGameTablePane* pTable = TablePane())
        pTable->OnSeatLeft(leaving);
    // Someone watching the chair that was left has nothing more to watch, so the end notice is
    // shown. The name is read here because the record is cleared just below.
    if (state.IsWatcher() && state.GetChairNo() == nChair) {
        CString text;
        text.Format("%s 已经离开，旁观结束。", (LPCTSTR)state.GetSeatDisplayName(nChair));
        ShowEndNotice(text);
    }
    // An all-zero record is an empty one; OnSafeBoxTransfer, for instance, takes a user id of 0 as
    // a free seat.
    std::memset(pRecord, 0, sizeof *pRecord);
}

void CGameNotifyBase::OnUserEnterTable(const NotifyBody& body)
{
    CGameState& state = State();
    if (state.IsGamePlaying())
        return;
    WirePlayer wire;
    // Copied into a structure of its own, so the fields can be read whatever the alignment of the
    // body.
    body.CopyOut(0, &wire, sizeof wire);
    PlayerRecord* pSeat = state.GetSeatRecord(wire.nChairNo);
    // The record pointer is used only after both tests; a chair outside the seats is logged and
    // changes nothing.
    if (!IsSeatChair(wire.nChairNo) || pSeat == nullptr) {
        LogDropped(GN_USER_ENTER_TABLE, "chair", wire.nChairNo);
        return;
    }
    // Cleared before the import, so nothing of the seat's last player remains in fields the import
    // does not set.
    std::memset(pSeat, 0, sizeof *pSeat);
    state.ImportPlayer(*pSeat, wire);
    // Requested before the panes are told, so that they are not asked to show a player whose
    // portrait was never requested.
    m_pHost->LoadPortraitImage(pSeat->nPortrait);
    if (IGameChatPane* pChat = ChatPane())
        pChat->AddUserEnterTableLine(*pSeat);
    if (IGamePlayerPane* pList = PlayerPane())
        pList->InsertPlayerRow(*pSeat);
    if (IGameTablePane* pTable = TablePane())
        pTable->OnSeatEntered(*pSeat);
}

void CGameNotifyBase::OnWatcherLeave(const NotifyBody& body)
{
    // Watchers may leave during a game too, so there is no test for play here as there is for
    // seated players.
    PlayerRecord* pRecord = State().FindPlayer(body.Int(0));
    if (pRecord == nullptr)
        return;
    // Must come before the list pane, which clears the record; the chat line would otherwise be
    // made from an empty one.
    if (IGameChatPane* pChat = ChatPane())
        pChat->AddWatcherLeaveLine(*pRecord);
    if (IGamePlayerPane* pList = PlayerPane())
        pList->RemoveWatcherRow(*pRecord);
    // The list pane clears the record; without one it is cleared here.
    std::memset(pRecord, 0, sizeof *pRecord);
}

void CGameNotifyBase::OnRandomTableAssigned(const NotifyBody& body)
{
    CGameState& state = State();
    // The state takes the players or refuses the whole row, and then no pane is touched. The count
    // at offset 8 also tells where the game's own data begin: with two players at 64 + 2 *
    // sizeof(WirePlayer).
    if (!state.SetTablePlayers(body.Data(), body.Length())) {
        LogDropped(GN_RANDOM_TABLE_ASSIGNED, "player count", body.Int(8));
        return;
    }
    // Follows the new players and precedes the panes, which redraw the seats from the state.
    state.LoadSeatPortraits();
    if (IGameChatPane* pChat = ChatPane())
        pChat->AddRandomTableLine(body);
    if (IGamePlayerPane* pList = PlayerPane())
        pList->ReloadSeatRows();
    if (IGameTablePane* pTable = TablePane())
        pTable->ResetSeatCodeNames();
    // SetTablePlayers checked that the body holds every counted player.
    OnAssignedGameData(body.From(kRandomTablePlayersAt + body.Int(8) * (int)sizeof(WirePlayer)));
}

void CGameNotifyBase::OnTableChanged(const NotifyBody& body)
{
    CGameState& state = State();
    // Unlike the assignment of a random table, a table change is ignored while a game is played.
    if (state.IsGamePlaying())
        return;
    // Here the player count is at offset 16, not 8.
    if (!state.SetTablePlayersEx(body.Data(), body.Length())) {
        LogDropped(GN_TABLE_CHANGED, "player count", body.Int(16));
        return;
    }
    state.LoadSeatPortraits();
    if (IGameChatPane* pChat = ChatPane())
        pChat->AddTableChangedLine(body);
    if (IGameTablePane* pTable = TablePane())
        pTable->OnTableChanged(body);
    if (IGamePlayerPane* pList = PlayerPane())
        pList->ReloadSeatRowsOnTableChange();
}

void CGameNotifyBase::OnPlayerNames(const NotifyBody& body)
{
    // The names go into the state first, as the table pane is called without the body and can only
    // take them from elsewhere.
    State().UpdateSeatNames(body.Data(), body.Length());
    if (IGameChatPane* pChat = ChatPane())
        pChat->AddPlayerNamesLine(body);
    if (IGameTablePane* pTable = TablePane())
        pTable->OnPlayerNames();
}

// --- Scores and wealth ------------------------------------------------------------------

void CGameNotifyBase::OnScoresUpdate(const NotifyBody& body)
{
    int nCount = body.Int(0);
    // Calculated in 64 bits, since a large count would overflow an int: 100,000,000 entries need
    // 5,200,000,020 bytes. Three entries need 20 + 3 * 52 = 176. One entry too many refuses the
    // whole row before any record changes.
    if (nCount < 0 || kScoreEntriesAt + (long long)nCount * kScoreEntrySize > body.Length()) {
        LogDropped(GN_SCORES_UPDATE, "entry count", nCount);
        return;
    }
    CGameState& state = State();
    for (int i = 0; i < nCount; ++i) {
        // The entry's offset in the body: the third entry (i = 2) starts at 124, so its score is
        // at 132.
        int e = kScoreEntriesAt + i * kScoreEntrySize;
        PlayerRecord* pRecord = state.FindPlayer(body.Int(e));
        // Entries for players not in the state are skipped; the list pane still gets the whole
        // body.
        if (pRecord == nullptr)
            continue;
        pRecord->nScore = body.Int(e + 8);
        pRecord->nSilver = body.Int(e + 12);
        pRecord->nLevelId = body.Int(e + 16);
        SetText(pRecord->szLevelName, body.Text(e + 20, 32));
    }
    if (IGamePlayerPane* pList = PlayerPane())
        pList->ApplyScoresUpdate(body);
}

void CGameNotifyBase::OnSafeBoxTransfer(const NotifyBody& body)
{
    int nChair = body.Int(4);
    // A zero at offset 8 ends the handling without a log line, before the state or a pane is
    // touched.
    if (body.Int(8) == 0)
        return;
    PlayerRecord* pSeat = State().GetSeatRecord(nChair);
    if (pSeat == nullptr) {
        LogDropped(GN_SAFEBOX_TRANSFER, "chair", nChair);
        return;
    }
    // A free seat has no silver to update, and the panes are not told.
    if (pSeat->nUserId == 0)
        return;
    // The seat's silver is the state's; the list shows it.
    pSeat->nSilver = body.Int(16);
    if (IGamePlayerPane* pList = PlayerPane())
        pList->ApplySafeBoxTransfer(body);
    if (IGameChatPane* pChat = ChatPane())
        pChat->AddSafeBoxTransferLine(body);
    if (IGameTablePane* pTable = TablePane())
        pTable->OnSafeBoxTransfer(body);
}

void CGameNotifyBase::OnRecharge(const NotifyBody& body)
{
    // The state is updated before the list and the chat, so that both find the new wealth there.
    State().SetSeatWealth(body.Data(), body.Length());
    if (IGamePlayerPane* pList = PlayerPane())
        pList->ApplyRecharge(body);
    if (IGameChatPane* pChat = ChatPane())
        pChat->AddRechargeLine(body);
}

void CGameNotifyBase::OnWealthSet(const NotifyBody& body)
{
    State().SetSeatWealthEx(body.Data(), body.Length());
    if (IGamePlayerPane* pList = PlayerPane())
        pList->ApplyWealthSet(body);
    // The host is told last, when the state and the list already hold the new wealth; this row
    // adds no chat line.
    m_pHost->OnSeatWealthChanged(body);
}

void CGameNotifyBase::OnGameScore(const NotifyBody& body)
{
    // The seat's score is brought up to date before the list and chat panes get the row.
    State().AddSeatScore(body.Data(), body.Length());
    if (IGamePlayerPane* pList = PlayerPane())
        pList->ApplyGameScore(body);
    if (IGameChatPane* pChat = ChatPane())
        pChat->AddGameScoreLine(body);
}

// --- Player marks -----------------------------------------------------------------------

void CGameNotifyBase::OnClothingChanged(const NotifyBody& body)
{
    // When the state does not accept the change, the panes are not told, so they cannot show what
    // the state does not hold.
    if (!State().SetPlayerClothing(body.Data(), body.Length()))
        return;
    if (IGameTablePane* pTable = TablePane())
        pTable->OnClothingChanged(body);
    if (IGamePlayerPane* pList = PlayerPane())
        pList->OnClothingChanged(body);
    if (IGameChatPane* pChat = ChatPane())
        pChat->AddClothingLine(body);
}

void CGameNotifyBase::OnMemberChanged(const NotifyBody& body)
{
    // The same rule as for clothing: no pane hears of a change that the state refused.
    if (!State().SetPlayerMember(body.Data(), body.Length()))
        return;
    if (IGameTablePane* pTable = TablePane())
        pTable->OnSeatMemberChanged(body);
    if (IGamePlayerPane* pList = PlayerPane())
        pList->OnMemberChanged(body);
    if (IGameChatPane* pChat = ChatPane())
        pChat->AddMemberChangedLine(body);
}

void CGameNotifyBase::OnMemberAmulet(const NotifyBody& body)
{
    // Nothing is stored in the state; the row only passes through to the chat and the table.
    if (IGameChatPane* pChat = ChatPane())
        pChat->AddMemberAmuletLine(body);
    if (IGameTablePane* pTable = TablePane())
        pTable->OnMemberAmulet(body);
}

void CGameNotifyBase::OnPhoneQrCode(const NotifyBody& body)
{
    // Concerns the table pane alone; without one the row has no effect.
    if (IGameTablePane* pTable = TablePane())
        pTable->ShowPhoneQrCode(body);
}

// --- Lottery ----------------------------------------------------------------------------

void CGameNotifyBase::OnLotteryStatus(const NotifyBody& body)
{
    // The lottery rows leave the state unchanged: the table, the list and the chat each get the
    // whole body and read what they need from it.
    if (IGameTablePane* pTable = TablePane())
        pTable->OnLotteryStatus(body);
    if (IGamePlayerPane* pList = PlayerPane())
        pList->OnLotteryStatus(body);
    if (IGameChatPane* pChat = ChatPane())
        pChat->AddLotteryStatusLine(body);
}

void CGameNotifyBase::OnLotteryStatusEx(const NotifyBody& body)
{
    if (IGameTablePane* pTable = TablePane())
        pTable->OnLotteryStatusEx(body);
    if (IGamePlayerPane* pList = PlayerPane())
        pList->OnLotteryStatusEx(body);
    if (IGameChatPane* pChat = ChatPane())
        pChat->AddLotteryStatusExLine(body);
}

void CGameNotifyBase::OnLotteryDraw(const NotifyBody& body)
{
    if (IGameTablePane* pTable = TablePane())
        pTable->OnLotteryDraw(body);
    if (IGamePlayerPane* pList = PlayerPane())
        pList->OnLotteryDraw(body);
    if (IGameChatPane* pChat = ChatPane())
        pChat->AddLotteryDrawLine(body);
}

void CGameNotifyBase::OnLotteryBroadcast(const NotifyBody& body)
{
    if (IGameTablePane* pTable = TablePane())
        pTable->OnLotteryBroadcast(body);
    if (IGamePlayerPane* pList = PlayerPane())
        pList->OnLotteryBroadcast(body);
    if (IGameChatPane* pChat = ChatPane())
        pChat->AddLotteryBroadcastLine(body);
}

// --- Endings ----------------------------------------------------------------------------

void CGameNotifyBase::OnEndSilverShort(const NotifyBody& body)
{
    CString text;
    // The cast is needed because Format takes variable arguments and must get a plain pointer for
    // %s. The temporary name lives until the call is over.
    text.Format("%s的银子不够了，这一桌游戏结束。", (LPCTSTR)State().GetUserName(body.Int(0)));
    ShowEndNotice(text);
}

void CGameNotifyBase::OnEndScoreShort(const NotifyBody& body)
{
    CString text;
    text.Format("%s的积分不够了，这一桌游戏结束。", (LPCTSTR)State().GetUserName(body.Int(0)));
    ShowEndNotice(text);
}

void CGameNotifyBase::OnEndScoreOver(const NotifyBody& body)
{
    CString text;
    text.Format("%s的积分超出限制，这一桌游戏结束。", (LPCTSTR)State().GetUserName(body.Int(0)));
    ShowEndNotice(text);
}

void CGameNotifyBase::OnEndUserBoutLimit(const NotifyBody& body)
{
    CString text;
    // The user id is at offset 0 and the limit at 12, the last number the row's minimum of 16
    // bytes covers.
    text.Format("%s的总局数超出限制(%d局)，这一桌游戏结束。", (LPCTSTR)State().GetUserName(body.Int(0)),
                body.Int(12));
    ShowEndNotice(text);
}

void CGameNotifyBase::OnEndTableBoutLimit(const NotifyBody& body)
{
    CString text;
    // The limit concerns the whole table, so no player is named and only the number at offset 8 is
    // read.
    text.Format("这一桌的局数超出限制(%d局)，游戏结束。", body.Int(8));
    ShowEndNotice(text);
}

void CGameNotifyBase::OnEndOutOfHours(const NotifyBody& body)
{
    // The count is forced into 0 to 8: -3 becomes 0 and 20 becomes 8, so the loop cannot read
    // start times out of the end times' array.
    int nCount = std::min(std::max(body.Int(8), 0), kOutOfHoursMaxPeriods);
    // The end times lie behind the start times, so a body that holds them holds both: three
    // periods need 60 + 12 = 72 bytes. A count of 0 needs neither, and the notice then shows its
    // first sentence alone.
    if (nCount > 0 && !body.Has(kOutOfHoursEndsAt, 4 * nCount)) {
        LogDropped(GN_END_OUT_OF_HOURS, "periods beyond the body, count", nCount);
        return;
    }
    CString text = "已超出限定时间，不能继续游戏。";
    if (nCount > 0)
        text += "下列时间段开放：\r\n\r\n";
    for (int i = 0; i < nCount; ++i) {
        int nStart = body.Int(kOutOfHoursStartsAt + 4 * i);
        int nEnd = body.Int(kOutOfHoursEndsAt + 4 * i);
        // A time is hours times 100 plus minutes: 830 gives 8 and 30, and 2205 gives 22 and 05,
        // where %02d keeps the leading zero.
        text.AppendFormat("%d点%02d分 ~ %d点%02d分\r\n", nStart / 100, nStart % 100, nEnd / 100, nEnd % 100);
    }
    // The box grows with the list: three periods ask for an extra height of 36.
    ShowEndNotice(text, kLongNoticeSeconds, nCount * kOutOfHoursLineHeight);
}

void CGameNotifyBase::OnEndServerText(const NotifyBody& body)
{
    // The server's text is shown as it came, from offset 8 on.
    ShowEndNotice(body.Text(8), kLongNoticeSeconds);
}

void CGameNotifyBase::OnResultLinkNotice(const NotifyBody& body)
{
    // The channel is closed before the notice appears, so the connection does not wait for the
    // player's answer.
    m_pHost->CloseChannel();
    CString text = body.Text(32);
    CString message, link;
    // The first bar parts the message from the link: "A|B" gives message A and link B, and further
    // bars stay in the link. Without a bar the whole text is the link and the message stays empty.
    int nBar = text.Find('|');
    if (nBar < 0) {
        link = text;
    } else {
        message = text.Left(nBar);
        link = text.Mid(nBar + 1);
    }
    m_pHost->ShowLinkNotice(message, link, kLongNoticeSeconds);
}
