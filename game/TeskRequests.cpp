/*
 * Turns the player's actions at the table into server requests and brings the answers back as
 * plain values. The builders zero and fill fixed-layout bodies, the readers check code and length
 * before copying anything out, and the CTeskRequests methods join the two around CallRequest or
 * PostRequest. Requests whose outcome is needed at once, such as entering, throwing and passing,
 * go through CallRequest and have their answer read here; those sent with PostRequest read no
 * answer here. The sender's identity is fetched from the port for the request being built, while
 * seats, names and room options come from the host's game state.
 */
#include "TeskRequests.h"

#include "CardArray.h"
#include "DrawElement.h"
#include "GameState.h"
#include "TableRules.h"
#include "TableState.h"
#include "TeskHost.h"
#include "TeskPanes.h"

#include <cstring>

namespace {

// ReadSeatFlags writes this many entries into an array its callers declare, so the constant must
// agree with the 4 in that signature.
const int kChairs = 4;

// The cut is limited to 31 bytes and the field is zeroed first, so byte 32 stays 0 and a long name
// still ends in a terminator. The zeroing also keeps leftover stack bytes out of the request.
void CopyName(char (&field)[32], LPCTSTR pszName)
{
    int n = CutGbkText(pszName, (int)sizeof field - 1);
    std::memset(field, 0, sizeof field);
    if (n > 0)
        std::memcpy(field, pszName, (size_t)n);
}

} // namespace

// --- Builders -----------------------------------------------------------------------------

void BuildUserAnswerBody(UserAnswerBody& body, const RequestIdentity& me, int nUserId, int nAnswer)
{
    std::memset(&body, 0, sizeof body);
    FillRequestHeader(body.head, me);
    body.nUserId = nUserId;
    body.nAnswer = nAnswer;
}

// Packs the valid ids to the front and returns the number of bytes to send, which varies with the
// count. With 5, -1, 12 and the rest -1, anCards starts 5, 12, nCardCount is 2 and the length is
// kThrowHeadSize + 8. Sending sizeof body instead would append unused slots.
int BuildThrowBody(ThrowBody& body, const RequestIdentity& me, const int anCards[kHandCards], int nPlayType)
{
    std::memset(&body, 0, sizeof body);
    FillActionHead(body.head, me, me.nUserId, me.nChair, 0);
    body.nPlayType = nPlayType;
    int n = 0;
    for (int i = 0; i < kHandCards; ++i) {
        if (anCards[i] >= 0 && anCards[i] < CARD_COUNT)
            body.anCards[n++] = anCards[i];
    }
    body.nCardCount = n;
    return kThrowHeadSize + 4 * n;
}

// Leaves the play type and card count at 0, so only the first kThrowHeadSize bytes matter. The
// closing 1 in the action head sets this apart from a player's own throw, which passes 0.
void BuildAutoThrowBody(ThrowBody& body, const RequestIdentity& me, int nChairUser, int nChair)
{
    std::memset(&body, 0, sizeof body);
    FillActionHead(body.head, me, nChairUser, nChair, 1);
}

// The acting user and chair may differ from the sender in me. SendPass gives its own seat with
// flag 0; SendActingForChair gives another chair's user with flag 1.
void BuildPassBody(PassBody& body, const RequestIdentity& me, int nActingUser, int nActingChair, int nFlag)
{
    std::memset(&body, 0, sizeof body);
    FillActionHead(body.head, me, nActingUser, nActingChair, nFlag);
}

void BuildQuitRequestBody(QuitRequestBody& body, const RequestIdentity& me, LPCTSTR pszReason)
{
    std::memset(&body, 0, sizeof body);
    FillRequestHeader(body.head, me);
    // One byte is held back so that the zeroed field keeps its terminator even when the reason
    // fills it.
    int n = CutGbkText(pszReason, (int)sizeof body.szReason - 1);
    if (n > 0)
        std::memcpy(body.szReason, pszReason, (size_t)n);
}

void BuildReportOnlineBody(ReportOnlineBody& body, const RequestIdentity& me)
{
    std::memset(&body, 0, sizeof body);
    FillRequestHeader(body.head, me);
}

void BuildNameBody(NameBody& body, const RequestIdentity& me, LPCTSTR pszName)
{
    std::memset(&body, 0, sizeof body);
    FillRequestHeader(body.head, me);
    CopyName(body.szName, pszName);
}

// --- Readers ------------------------------------------------------------------------------

BOOL ReadTurnAnswer(int nCode, const void* pBody, int nLength, int& nNextChair, int& bFreeLead,
                    int anPair[2])
{
    // On FALSE the output arguments are left untouched, so callers must not read them unless the
    // result is TRUE.
    if (nCode != GA_SUCCESS || pBody == nullptr || nLength < (int)sizeof(TurnAnswer))
        return FALSE;
    // Copying into a local record avoids reading the received bytes through a pointer that may not
    // be aligned for it.
    TurnAnswer turn;
    std::memcpy(&turn, pBody, sizeof turn);
    nNextChair = turn.nNextChair;
    bFreeLead = turn.bFreeLead;
    anPair[0] = turn.anPair[0];
    anPair[1] = turn.anPair[1];
    return TRUE;
}

// Returns how many corrected ids were stored; the slots after them hold -1. Any other answer code,
// an unreadable count or a count of 0 or less gives 0 with the whole array at -1.
int ReadCorrectedPlay(int nCode, const void* pBody, int nLength, int anCorrected[kHandCards])
{
    for (int i = 0; i < kHandCards; ++i)
        anCorrected[i] = -1;
    int32_t nCount = 0;
    if (nCode != GA_THROW_CORRECTED || !ReadAnswerInt(pBody, nLength, kCorrectedCountAt, nCount) || nCount <= 0)
        return 0;
    // The count sent by the server is bounded by the hand size and by the bytes that really
    // arrived. A count of 5 with only 12 bytes after kCorrectedIdsAt gives nFit 3, so 3 ids are
    // copied. A body ending before the ids makes nFit zero or negative, which the max turns into
    // 0.
    int nFit = (nLength - kCorrectedIdsAt) / 4;
    int n = std::min(std::min((int)nCount, kHandCards), std::max(nFit, 0));
    std::memcpy(anCorrected, static_cast<const BYTE*>(pBody) + kCorrectedIdsAt, (size_t)n * 4);
    return n;
}

// Chairs are read one by one, so a short body still yields the flags it holds and 0 for the chairs
// it lacks.
void ReadSeatFlags(const void* pBody, int nLength, int anFlags[4])
{
    for (int c = 0; c < kChairs; ++c) {
        int32_t v = 0;
        anFlags[c] = ReadAnswerInt(pBody, nLength, kSeatFlagsAt + 4 * c, v) ? v : 0;
    }
}

// --- Requests -----------------------------------------------------------------------------

BOOL CTeskRequests::EnterGame(CString& strText)
{
    CGameState& state = m_host.GetGameState();
    EnterGameBody body;
    int nLength = state.BuildEnterGameBody(body);
    if (nLength == 0) {
        strText = "对象不存在。";
        return FALSE;
    }
    CRequestAnswer answer;
    if (!CallRequest(m_port, strText, GR_ENTER_GAME, &body, nLength, TRUE, answer))
        return FALSE;
    // Runs before the answer code is looked at, so the marks are refreshed even when entry is then
    // refused.
    ShowMemberMarks();
    ITeskPanes* pPanes = m_host.GetTeskPanes();
    ITableView* pTable = pPanes ? pPanes->GetTableView() : nullptr;
    switch (answer.Code()) {
    case GA_ENTERED:
        if (pTable != nullptr)
            pTable->SetupIdleLimit();
        // A body here carries the game data, and only then can the user count as a player; a
        // watcher receives the data but is not marked as joined. Without a body there is nothing
        // to store and the joined mark is cleared.
        if (answer.HasBody()) {
            state.SetJoinedAsPlayer(!state.IsWatcher());
            state.StoreGameData(answer.Body(), answer.Length());
        } else {
            state.SetJoinedAsPlayer(FALSE);
        }
        return TRUE;
    case GA_ENTERED_EX:
        if (!state.UpdatePlayersFromServer(answer.Body(), answer.Length())) {
            strText = kShortAnswerText;
            return FALSE;
        }
        return TRUE;
    // Entered with no game data: the body holds the seats' flags instead, which MarkReadySeats
    // turns into ready marks.
    case GA_ENTERED_WITH_SEAT_FLAGS:
        if (pTable != nullptr)
            pTable->SetupIdleLimit();
        state.SetJoinedAsPlayer(FALSE);
        MarkReadySeats(answer);
        return TRUE;
    case GA_WAIT_RESULT_SUBMIT:
        // The framework's text; the general table has none for this code.
        ReadEnterAnswer(answer.Code(), answer.Body(), answer.Length(), strText);
        return FALSE;
    default:
        return FALSE;
    }
}

void CTeskRequests::ShowMemberMarks()
{
    ITeskPanes* pPanes = m_host.GetTeskPanes();
    ITableView* pTable = pPanes ? pPanes->GetTableView() : nullptr;
    if (pTable == nullptr)
        return;
    CGameState& state = m_host.GetGameState();
    for (int nChair = 0; nChair < kChairs; ++nChair) {
        // Marks belong to screen seats, which depend on the own chair, so the chair number is
        // converted first. A negative seat means the chair has no place on screen and is skipped.
        int nSeat = CDrawElement::ChairToSeatOf(state.GetChairNo(), nChair);
        if (nSeat >= 0)
            pTable->ShowMemberMark(nSeat, state.IsMember(state.GetSeatUserId(nChair)));
    }
}

void CTeskRequests::MarkReadySeats(const CRequestAnswer& answer)
{
    ITeskPanes* pPanes = m_host.GetTeskPanes();
    ITableView* pTable = pPanes ? pPanes->GetTableView() : nullptr;
    if (pTable == nullptr)
        return;
    int anFlags[kChairs];
    ReadSeatFlags(answer.Body(), answer.Length(), anFlags);
    const int nOwnChair = m_host.GetGameState().GetChairNo();
    for (int nChair = 0; nChair < kChairs; ++nChair) {
        int nSeat = CDrawElement::ChairToSeatOf(nOwnChair, nChair);
        // Only the ready bit is tested; other bits in the flags have no effect here.
        if ((anFlags[nChair] & kSeatReadyBit) == 0 || nSeat < 0)
            continue;
        // The seat's state and the drawing flag are set before the plate is redrawn, since a
        // redraw done earlier would show the old state.
        pTable->MarkSeatReady(nSeat);
        pTable->SetReadyMarksFlag();
        pTable->RedrawSeatPlate(nSeat);
        pTable->RepaintTable();
    }
}

BOOL CTeskRequests::SendGetGameData()
{
    HeadOnlyBody body;
    BuildHeadOnlyBody(body, GetIdentity(m_port));
    CString strText;
    CRequestAnswer answer;
    if (!CallRequest(m_port, strText, GR_GET_GAME_DATA, body, TRUE, answer))
        return FALSE;
    // The table state loads the body only after a success code, so a refused request leaves the
    // present game data alone.
    return answer.Code() == GA_SUCCESS && m_host.GetTableState().LoadGameData(answer.Body(), answer.Length());
}

// TRUE says that the call itself went through; the answer's code is not passed on to the caller.
BOOL CTeskRequests::SendStartGame(CString& strText, const HeadOnlyBody& body)
{
    CRequestAnswer answer;
    return CallRequest(m_port, strText, GR_START_GAME, body, FALSE, answer);
}

BOOL CTeskRequests::SendSeeCardsAsk()
{
    HeadOnlyBody body;
    BuildHeadOnlyBody(body, GetIdentity(m_port));
    return PostRequest(m_port, GR_ASK_SEE_CARDS, body);
}

BOOL CTeskRequests::SendSeeCardsPermit(int nWatcher, BOOL bAllow)
{
    UserAnswerBody body;
    // Any nonzero bAllow is sent as exactly 1.
    BuildUserAnswerBody(body, GetIdentity(m_port), nWatcher, bAllow ? 1 : 0);
    return PostRequest(m_port, GR_SEE_CARDS_PERMIT, body);
}

// TRUE means the play was accepted and the turn values are filled. FALSE covers a failed call, a
// refusal and a correction; the caller tells the last by ids in anCorrected, which otherwise stays
// at -1 throughout.
BOOL CTeskRequests::SendThrow(const int anCards[kHandCards], int anCorrected[kHandCards], int& nNextChair,
                              int& bFreeLead, int anPair[2])
{
    for (int i = 0; i < kHandCards; ++i)
        anCorrected[i] = -1;
    // RecognizeCards takes a count and a packed list, so gaps are removed first. BuildThrowBody
    // applies the same test in the same order, which keeps the recognized type in step with the
    // ids sent.
    int anValid[kHandCards];
    int nValid = 0;
    for (int i = 0; i < kHandCards; ++i) {
        if (anCards[i] >= 0 && anCards[i] < CARD_COUNT)
            anValid[nValid++] = anCards[i];
    }
    PlayRecord play;
    {
        CTableRules rules;
        // The room's options must be set before recognition, because the type sent with the cards
        // is worked out under that variant.
        rules.SetRuleVariant((DWORD)m_host.GetGameState().GetRoomOptions());
        rules.RecognizeCards(nValid, anValid, &play);
    }
    ThrowBody body;
    int nLength = BuildThrowBody(body, GetIdentity(m_port), anCards, (int)play.nType);
    CString strText;
    CRequestAnswer answer;
    if (!CallRequest(m_port, strText, GR_THROW_CARDS, &body, nLength, TRUE, answer))
        return FALSE;
    if (ReadTurnAnswer(answer.Code(), answer.Body(), answer.Length(), nNextChair, bFreeLead, anPair))
        return TRUE;
    ReadCorrectedPlay(answer.Code(), answer.Body(), answer.Length(), anCorrected);
    return FALSE;
}

// Sends a throw or a pass on behalf of the user seated at nChair, while the request still carries
// the own identity. Any id other than GR_THROW_CARDS is built as a pass.
BOOL CTeskRequests::SendActingForChair(int nRequestId, int nChair)
{
    RequestIdentity me = GetIdentity(m_port);
    int nUser = m_host.GetGameState().GetSeatUserId(nChair);
    CString strText;
    CRequestAnswer answer;
    BOOL bSent;
    if (nRequestId == GR_THROW_CARDS) {
        ThrowBody body;
        BuildAutoThrowBody(body, me, nUser, nChair);
        // The length matches what BuildThrowBody would return for no cards, so the card array is
        // not sent.
        bSent = CallRequest(m_port, strText, nRequestId, &body, kThrowHeadSize, FALSE, answer);
    } else {
        PassBody body;
        BuildPassBody(body, me, nUser, nChair, 1);
        bSent = CallRequest(m_port, strText, nRequestId, body, FALSE, answer);
    }
    // The code is examined only if the call succeeded; a refusal therefore counts as FALSE too.
    return bSent && answer.Code() == GA_SUCCESS;
}

BOOL CTeskRequests::SendAutoThrow(int nChair)
{
    return SendActingForChair(GR_THROW_CARDS, nChair);
}

// The three outputs are written only when TRUE is returned, as ReadTurnAnswer fills them from a
// complete success answer.
BOOL CTeskRequests::SendPass(int& nNextChair, int& bFreeLead, int anPair[2])
{
    RequestIdentity me = GetIdentity(m_port);
    PassBody body;
    BuildPassBody(body, me, me.nUserId, me.nChair, 0);
    CString strText;
    CRequestAnswer answer;
    if (!CallRequest(m_port, strText, GR_PASS, body, TRUE, answer))
        return FALSE;
    return ReadTurnAnswer(answer.Code(), answer.Body(), answer.Length(), nNextChair, bFreeLead, anPair);
}

BOOL CTeskRequests::SendAutoPass(int nChair)
{
    return SendActingForChair(GR_PASS, nChair);
}

BOOL CTeskRequests::SendQuerySeatFlags()
{
    RequestIdentity me = GetIdentity(m_port);
    // A watcher's query is dropped before anything is posted.
    if (me.bWatcher)
        return FALSE;
    RequestHeader body;
    FillRequestHeader(body, me);
    return PostRequest(m_port, GR_SEAT_FLAGS, body);
}

BOOL CTeskRequests::SendQuitRequest(LPCTSTR pszReason)
{
    QuitRequestBody body;
    BuildQuitRequestBody(body, GetIdentity(m_port), pszReason);
    return PostRequest(m_port, GR_ASK_QUIT, body);
}

BOOL CTeskRequests::SendQuitReply(int nRequester, BOOL bAgree)
{
    UserAnswerBody body;
    BuildUserAnswerBody(body, GetIdentity(m_port), nRequester, bAgree ? 1 : 0);
    return PostRequest(m_port, GR_QUIT_REPLY, body);
}

BOOL CTeskRequests::SendWatcherGetHand()
{
    HeadOnlyBody body;
    BuildHeadOnlyBody(body, GetIdentity(m_port));
    return PostRequest(m_port, GR_WATCHER_GET_HAND, body);
}

BOOL CTeskRequests::SendReportOnline()
{
    ReportOnlineBody body;
    BuildReportOnlineBody(body, GetIdentity(m_port));
    return PostRequest(m_port, GR_REPORT_ONLINE, body);
}

BOOL CTeskRequests::SendSeatName()
{
    RequestIdentity me = GetIdentity(m_port);
    NameBody body;
    // Looked up by chair, whereas SendPlayerInfo looks up by user id; both names travel in the
    // same 32-byte field and are cut alike.
    BuildNameBody(body, me, m_host.GetGameState().GetSeatDisplayName(me.nChair));
    return PostRequest(m_port, GR_SEND_SEAT_NAME, body);
}

BOOL CTeskRequests::SendPlayerInfo()
{
    RequestIdentity me = GetIdentity(m_port);
    NameBody body;
    BuildNameBody(body, me, m_host.GetGameState().GetUserName(me.nUserId));
    return PostRequest(m_port, GR_SEND_PLAYER_INFO, body);
}
