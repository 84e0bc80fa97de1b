/*
 * Drives the play at one table: button commands, mouse clicks, timers and the server's notices
 * come in, and the card area, the seat painter and the controls are brought into line. An own
 * throw or pass goes out as a request whose answer names the next chair; another chair's move
 * arrives as a notice, and both pass through StartNextTurn. Order matters in these handlers: the
 * old clock is erased before the turn moves, and a hand is set before its voice is chosen. When a
 * throw or pass fails, the table is cleaned up and the game data loaded again.
 */
#include "TableFlow.h"

#include "CardArray.h"
#include "DrawElement.h"
#include "FrameworkRequests.h"
#include "GameNotifyBase.h"
#include "GameRecords.h"
#include "GameState.h"
#include "RoomRules.h"
#include "TableLayout.h"
#include "TableState.h"
#include "TeskIds.h"
#include "TeskNotify.h"
#include "TeskRequests.h"
#include "ZflLog.h"
#include "ZflSystem.h"
#include "dialogs/TableView_rc.h"

#include <climits>
#include <cstring>
#include <ctime>

namespace {

// Size of the card id arrays in this file; counts taken from message bodies are cut to it before
// they index one, and unused places hold -1.
const int kPlaces = CCardArea::PLACES;
const UINT kStartDeadlineMs = 30000;
const UINT kSeeCardsMs = 15000;
const UINT kAutoPassMs = 2000;
const UINT kPassTipMs = 2000;
const UINT kAutoPlayMs = 1700;
const UINT kWatcherHandMs = 100;
const UINT kWaitingMs = 500;
const UINT kTicketFrameMs = 100;
const UINT kTicketHoldMs = 3000;
const UINT kRaisedPlayMs = 300;
const UINT kRevealedMs = 2000;
const int kCorrectedThrowSound = 2005;
const int kCountdownSoundBase = 29000;
const COLORREF kSeeCardsLineColor = 2906200;
// At the third time-out of a game the player is warned: beyond it the
// client keeps the turns for the rest of the game.
const int kWarnedTrusteeships = 3;
const char kThirdTrusteeshipLine[] = "系统：您已第三次托管，本盘若再次托管，不可取消\n";

// The hand buttons, in the order ShowHandButtons shows them.
const int kHandButtons[] = {IDC_TABLE_SINGLES,    IDC_TABLE_PAIRS,     IDC_TABLE_TRIPLES,    IDC_TABLE_BOMBS,
                            IDC_TABLE_SORT_RIGHT, IDC_TABLE_SORT_LEFT, IDC_TABLE_SORT_COUNT, IDC_TABLE_TRUSTEESHIP};

int Clamp27(int n)
{
    return n < 0 ? 0 : (n > kPlaces ? kPlaces : n);
}

// Up to 27 ids of a body from a word index, as many as nCount and the body
// hold; the rest -1. The number read.
int ReadCards(const NotifyBody& body, int nFirstWord, int nCount, int anOut[kPlaces])
{
    ClearCardArray(anOut, kPlaces);
    int n = 0;
    // The test of the body's length comes with each word: from word 21 on, the first id sits at
    // byte 84, and if 5 ids are announced but 3 fit, 3 are read and the other 24 places stay -1.
    for (int i = 0; i < Clamp27(nCount) && body.HasInt(4 * (nFirstWord + i)); ++i)
        anOut[n++] = body.Word(nFirstWord + i);
    return n;
}

int Negated(int v)
{
    // INT_MIN has no positive counterpart in an int, so negating it would overflow.
    return v == INT_MIN ? INT_MAX : -v;
}

} // namespace

// The chat part gets this object as its host while the object is still being built; its
// constructor may do no more than keep the reference. pHost is dereferenced at once and must not
// be null.
CTableFlow::CTableFlow(ITeskHost* pHost) : m_chat(pHost->GetGameState(), *this), m_pHost(pHost) {}

CTableFlow::~CTableFlow() = default;

// --- Who and where --------------------------------------------------------------------------

BOOL CTableFlow::IsSeated() const
{
    return !State().IsWatcher();
}

int CTableFlow::OwnChair() const
{
    return State().GetChairNo();
}

int CTableFlow::SeatOfChair(int nId, int nChair) const
{
    // The test comes first: with no own chair, chair -1 would map to seat 3.
    if (!CDrawElement::IsTableChair(nChair)) {
        ZflLogWrite("table: %d dropped: chair %d", nId, nChair);
        return -1;
    }
    return CDrawElement::ChairToSeat(nChair);
}

// Chair -1 is a regular answer, meaning that no turn follows, and passes without a log line;
// another bad chair is logged by SeatOfChair and also gives -1. StartNextTurn accepts either.
int CTableFlow::NextSeatOf(int nId, int nChair) const
{
    if (nChair == -1)
        return -1;
    return SeatOfChair(nId, nChair);
}

CString CTableFlow::GetSettingsPath()
{
    return State().GetAppIniPath();
}

void CTableFlow::GetLocalDate(int& nYear, int& nMonth, int& nDay)
{
    const time_t now = std::time(nullptr);
    struct tm local = {};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    nYear = local.tm_year + 1900;
    nMonth = local.tm_mon + 1;
    nDay = local.tm_mday;
}

void CTableFlow::AppendChatText(LPCTSTR pszMarkup)
{
    ITeskPanes* pPanes = Host().GetTeskPanes();
    if (IChatView* pChat = pPanes ? pPanes->GetChatView() : nullptr)
        pChat->AppendChatMarkup(pszMarkup);
}

// --- Buttons ---------------------------------------------------------------------------------

BOOL CTableFlow::CanThrow() const
{
    return m_cards.CanPlaySelection(m_painter.GetTurnSeat(), m_painter.IsFreeLead());
}

BOOL CTableFlow::CanPass() const
{
    return m_cards.IsPassAllowed(m_painter.IsFreeLead());
}

void CTableFlow::UpdateThrowButton()
{
    EnableControl(IDC_TABLE_THROW, CanThrow());
}

void CTableFlow::UpdatePassButtons()
{
    const BOOL bPass = CanPass();
    EnableControl(IDC_TABLE_PASS, bPass);
    EnableControl(IDC_TABLE_HINT, bPass);
}

void CTableFlow::ShowHandButtons(BOOL bShow)
{
    const BOOL bOn = bShow && IsSeated();
    for (int nId : kHandButtons)
        ShowControl(nId, bOn);
    if (!bOn)
        return;
    // Just one of the two direction buttons may stay after the loop has shown both. Mode 1 is set
    // by the right button and leaves the left one to press; modes 0 and 2 leave the right one.
    const BOOL bLeftShown = GetSortMode() == 1;
    ShowControl(bLeftShown ? IDC_TABLE_SORT_RIGHT : IDC_TABLE_SORT_LEFT, FALSE);
    ShowControl(bLeftShown ? IDC_TABLE_SORT_LEFT : IDC_TABLE_SORT_RIGHT, TRUE);
}

void CTableFlow::ShowPlayButtons(BOOL bShow)
{
    const BOOL bThrow = bShow && IsSeated();
    const BOOL bLeading = m_painter.IsFreeLead();
    const BOOL bPass = bThrow && !bLeading;
    if (bThrow) {
        CRect rect = TableControlRect(IDC_TABLE_THROW, GetViewWidth(), GetViewHeight(), m_cards.CalcHandRect(OWN_SEAT));
        rect.OffsetRect(ThrowButtonLeft(GetViewWidth(), bLeading != FALSE) - rect.left, 0);
        MoveControl(IDC_TABLE_THROW, rect);
    }
    ShowControl(IDC_TABLE_THROW, bThrow);
    ShowControl(IDC_TABLE_PASS, bPass);
    ShowControl(IDC_TABLE_HINT, bPass);
    if (bThrow) {
        UpdateThrowButton();
        UpdatePassButtons();
    }
}

void CTableFlow::ShowTrusteeshipButton()
{
    if (!IsSeated())
        return;
    ShowControl(IDC_TABLE_TRUSTEESHIP, TRUE);
    EnableControl(IDC_TABLE_TRUSTEESHIP, TRUE);
}

void CTableFlow::EnableStartButton(BOOL bEnable)
{
    EnableControl(IDC_TABLE_START, bEnable);
}

void CTableFlow::ShowMemberMark(int nSeat, BOOL bShow)
{
    if (CDrawElement::IsTableSeat(nSeat))
        ShowControl(IDC_TABLE_MEMBER_MARK0 + nSeat, bShow);
}

void CTableFlow::MarkSeatReady(int nSeat)
{
    if (!CDrawElement::IsTableSeat(nSeat))
        return;
    SeatPlate& plate = m_painter.GetPlate(nSeat);
    plate.bActive = 1;
    plate.bReady = 1;
}

void CTableFlow::ClearKindToggles()
{
    for (BOOL& b : m_bKind)
        b = FALSE;
}

void CTableFlow::ClearSelection()
{
    if (m_cards.CountSelected(OWN_SEAT) > 0) {
        PlaySoundFile("hit.mp3");
        m_cards.SelectAll(OWN_SEAT, FALSE);
        m_cards.RedrawHand(OWN_SEAT);
        EnableControl(IDC_TABLE_THROW, FALSE);
        m_cards.SetSmartSelectionDone(FALSE);
    }
    // The toggles are cleared even when no card was selected, so that the next press of a kind
    // button selects again instead of deselecting.
    ClearKindToggles();
}

void CTableFlow::RecordFinishOrder(int nChair, int nCardsLeft)
{
    // A chair keeps the place it took first.
    if (nCardsLeft != 0 || !CDrawElement::IsTableChair(nChair) || m_nFinishPlace[nChair] != 0)
        return;
    // The place is one more than the places already given: with two chairs finished, the next one
    // gets 3. A stored 0 means no place yet.
    int nPlaced = 0;
    for (int c = 0; c < 4; ++c)
        nPlaced += m_nFinishPlace[c] != 0 ? 1 : 0;
    m_nFinishPlace[nChair] = nPlaced + 1;
    RedrawFinishMark(nChair);
}

int CTableFlow::GetFinishPlace(int nChair) const
{
    return CDrawElement::IsTableChair(nChair) ? m_nFinishPlace[nChair] : 0;
}

void CTableFlow::ShowPassTip(BOOL bShow)
{
    m_bPassTip = bShow;
    CRect rcStart = TableControlRect(IDC_TABLE_START, GetViewWidth(), GetViewHeight(), m_cards.CalcHandRect(OWN_SEAT));
    InvalidateTableRect(PassTipRect(m_cards.CalcHandRect(OWN_SEAT), rcStart.top));
}

void CTableFlow::SetWaitingAnim(BOOL bOn)
{
    m_bWaitingAnim = bOn;
    // Stopping first also covers a second switch-on: the frame count and the interval then begin
    // again together.
    StopTimer(TIMER_WAITING);
    if (bOn) {
        m_nWaitingFrame = 0;
        StartTimer(TIMER_WAITING, kWaitingMs);
    }
    InvalidateTableRect(WaitingAnimRect(GetViewWidth(), GetViewHeight()));
}

void CTableFlow::StartStartDeadline()
{
    StartTimer(TIMER_START_DEADLINE, kStartDeadlineMs);
    // Non-zero while the deadline runs; OnPlayerReady looks at it before stopping the timer. If
    // the time runs out, OnTableTimer posts the close of the main window.
    m_nStartTimer = TIMER_START_DEADLINE;
}

void CTableFlow::StopStartDeadline()
{
    StopTimer(TIMER_START_DEADLINE);
    m_nStartTimer = 0;
}

// --- Start, throw, pass, see cards -----------------------------------------------------------

BOOL CTableFlow::OnTableCommand(int nId)
{
    switch (nId) {
    case IDC_TABLE_START: OnStartButton(); return TRUE;
    case IDC_TABLE_THROW: ThrowCards(); return TRUE;
    case IDC_TABLE_PASS: PassCards(); return TRUE;
    case IDC_TABLE_HINT: OnHintButton(); return TRUE;
    case IDC_TABLE_SEE_CARDS: OnSeeCardsButton(); return TRUE;
    case IDC_TABLE_TRUSTEESHIP: OnTrusteeshipButton(); return TRUE;
    case IDC_TABLE_SINGLES:
    case IDC_TABLE_PAIRS:
    case IDC_TABLE_TRIPLES:
    case IDC_TABLE_BOMBS: OnKindButton(nId); return TRUE;
    case IDC_TABLE_SORT_RIGHT:
    case IDC_TABLE_SORT_LEFT:
    case IDC_TABLE_SORT_COUNT: OnSortButton(nId); return TRUE;
    // Links and pop-ups come with the table's sounds and links.
    case IDC_TABLE_EXCHANGE:
    case IDC_TABLE_PHONE_QR:
    case IDC_TABLE_APP_LINK:
    case IDC_TABLE_APP_CLOSE:
    case IDC_TABLE_BUY_MEMBER:
    case IDC_TABLE_QUICK_CHAT: return TRUE;
    default:
        return nId >= IDC_TABLE_MEMBER_MARK0 && nId <= IDC_TABLE_MEMBER_MARK3;
    }
}

void CTableFlow::OnStartButton()
{
    if (!IsSeated() || !IsControlVisible(IDC_TABLE_START))
        return;
    if (TableState().IsFeeNoticeDue())
        ShowFeeNotice();
    // Tested after the fee notice, so a table that is closing by then sends no start.
    if (m_bClosing)
        return;
    m_painter.GetPlate(OWN_SEAT).bActive = 1;
    RedrawSeatPlate(OWN_SEAT);
    HeadOnlyBody body;
    RequestIdentity me;
    State().GetRequestIdentity(me);
    BuildHeadOnlyBody(body, me);
    CString strText;
    // A failed start is not tried again: the answer's text is shown and the main window is asked
    // to close, with the start button still in place.
    if (!Host().GetRequests().SendStartGame(strText, body)) {
        ShowInfoMessage(strText);
        PostCloseToMainWindow();
        return;
    }
    PlaySoundFile("hit.mp3");
    ShowControl(IDC_TABLE_START, FALSE);
    // As if the server had pushed the own start: the chat line and the
    // own ready mark at once.
    if (CTeskNotify* pNotify = TeskNotify())
        pNotify->DispatchGameNotify(GR_START_GAME, &body, (int)sizeof body.head);
}

void CTableFlow::ThrowCards()
{
    // One corrected answer is played again; a second one reloads the table.
    SendThrow(1);
}

void CTableFlow::SendThrow(int nRetries)
{
    if (!IsSeated() || !CanThrow() || m_cards.CountSelected(OWN_SEAT) == 0)
        return;
    int anCards[kPlaces];
    const int nCount = m_cards.GetSelectedCards(OWN_SEAT, anCards);
    CCardArea::SortCardList(anCards, nCount);
    // Must be read before StartNextTurn runs, which replaces the flag with the next player's.
    const BOOL bLeading = m_painter.IsFreeLead();
    int anCorrected[kPlaces];
    int nNextChair = -1, bNextLeads = 0, anPair[2] = {};
    if (!Host().GetRequests().SendThrow(anCards, anCorrected, nNextChair, bNextLeads, anPair)) {
        if (m_bClosing)
            return;
        // Only corrected cards the hand holds are selected again.
        int anHeld[kPlaces];
        ClearCardArray(anHeld, kPlaces);
        int nHeld = 0;
        for (int i = 0; i < kPlaces; ++i)
            if (anCorrected[i] >= 0 && m_cards.FindHandSlot(OWN_SEAT, anCorrected[i]) >= 0)
                anHeld[nHeld++] = anCorrected[i];
        // A refusal can carry corrected cards. With nRetries at 1 the held ones are selected and
        // thrown again with 0 retries; a second refusal, or a correction without a held card,
        // falls through to the reload. Called from ThrowCards, the recursion goes one level deep.
        if (nRetries > 0 && nHeld > 0) {
            m_cards.SelectCards(OWN_SEAT, anHeld);
            m_cards.RedrawHand(OWN_SEAT);
            PlayGameSound(kCorrectedThrowSound, 4);
            SendThrow(nRetries - 1);
            return;
        }
        ReloadGameData();
        return;
    }
    ShowPlayButtons(FALSE);
    int anRest[kPlaces];
    // Has to run while the thrown cards are still selected: what is not selected becomes the new
    // hand.
    const int nRest = m_cards.GetUnselectedCards(OWN_SEAT, anRest);
    m_cards.SetHandCards(OWN_SEAT, nRest, anRest);
    // Taking cards away changes how many of a kind are left, so the order by count is worked out
    // again.
    if (GetSortMode() == 2)
        m_cards.SortHandByCount(OWN_SEAT);
    m_cards.RedrawHand(OWN_SEAT);
    RedrawSeatPlate(OWN_SEAT);
    if (bLeading)
        m_cards.ClearOtherPlayed(OWN_SEAT);
    m_cards.SetPlayToBeatSeat(OWN_SEAT);
    m_cards.SetSmartSelectionDone(FALSE);
    // The own clock goes before StartNextTurn hands the turn to another seat.
    EraseCountdown(OWN_SEAT);
    m_cards.ArrangePlay(OWN_SEAT, anCards);
    m_cards.SetPlayedCards(OWN_SEAT, nCount, anCards);
    m_cards.RedrawPlayedCards(OWN_SEAT);
    // The voice depends on the cards left in the hand, so the hand has been set before this call.
    PlayCardVoice(OwnChair(), anCards, bLeading);
    RedrawSeatPlate(OWN_SEAT);
    StartNextTurn(NextSeatOf(GR_THROW_CARDS, nNextChair), bNextLeads);
    RecordFinishOrder(OwnChair(), nRest);
    if (nRest == 0)
        ShowHandButtons(FALSE);
    RepaintFirstBubble();
}

// Ends without effect for a negative seat, which is how the last play of a game and a bad chair
// arrive here. Otherwise the cards the next seat played before are removed, since its turn begins.
void CTableFlow::StartNextTurn(int nNextSeat, BOOL bFreeLead)
{
    if (nNextSeat < 0)
        return;
    m_painter.StartTurn(nNextSeat);
    m_painter.SetFreeLead(bFreeLead);
    m_cards.ClearPlayed(nNextSeat);
}

void CTableFlow::PassCards()
{
    // Comes ahead of the tests, so even a call that goes no further stops the automatic pass.
    StopTimer(TIMER_AUTO_PASS);
    m_cards.SetAutoPassTimer(0);
    if ((CDrawElement::GetRoomOptions() & 0x60) == 0)
        ShowPassTip(FALSE);
    if (!TableState().IsPlaying() || !IsSeated() || m_painter.GetTurnSeat() != OWN_SEAT || m_painter.IsFreeLead())
        return;
    int nNextChair = -1, bNextLeads = 0, anPair[2] = {};
    if (!Host().GetRequests().SendPass(nNextChair, bNextLeads, anPair)) {
        // A failed pass leaves the table's state in doubt, so the game is loaded anew unless the
        // table is closing.
        if (!m_bClosing)
            ReloadGameData();
        return;
    }
    ShowPlayButtons(FALSE);
    m_cards.SetSmartSelectionDone(FALSE);
    EraseCountdown(OWN_SEAT);
    const int nNextSeat = NextSeatOf(GR_PASS, nNextChair);
    StartNextTurn(nNextSeat, bNextLeads);
    // The turn can come straight back to the own seat. The buttons are then shown for the new
    // turn, or, under trusteeship, hidden again while TIMER_AUTO_PLAY makes the move after 1.7
    // seconds.
    if (nNextSeat == OWN_SEAT && IsSeated()) {
        ShowPlayButtons(TRUE);
        if (m_painter.IsTrusteeship()) {
            StartTimer(TIMER_AUTO_PLAY, kAutoPlayMs);
            m_nAutoPlayTimer = TIMER_AUTO_PLAY;
            m_painter.SetCountdown(TableState().GetThrowTime(FALSE));
            ShowPlayButtons(FALSE);
            return;
        }
    }
    PlayPassVoice(OwnChair());
}

void CTableFlow::OnSeeCardsButton()
{
    if (IsSeated() || m_cards.CountHandCards(OWN_SEAT) == 0 || m_cards.IsHandFaceUp(OWN_SEAT))
        return;
    PlaySoundFile("hit.mp3");
    // The button stays disabled for these 15 seconds, until TIMER_SEE_CARDS enables it again, so
    // requests cannot follow one another faster.
    StartTimer(TIMER_SEE_CARDS, kSeeCardsMs);
    EnableControl(IDC_TABLE_SEE_CARDS, FALSE);
    Host().GetRequests().SendSeeCardsAsk();
    CString line;
    line.Format(" <c=%d>请求%s给我看牌\r\n", (int)kSeeCardsLineColor, (LPCTSTR)State().GetSeatDisplayName(OwnChair()));
    AppendChatText(line);
}

// --- Kind, sort and hint buttons ------------------------------------------------------------

void CTableFlow::OnKindButton(int nId)
{
    // Relies on the ids of the four kind buttons being consecutive in this order. Singles, pairs
    // and triples give 0 to 2 and call SelectCardsOfKind with 1 to 3; bombs give 3 and have a
    // method of their own.
    const int nKind = nId - IDC_TABLE_SINGLES;
    if (nKind < 0 || nKind > 3)
        return;
    PlaySoundFile("hit.mp3");
    // Starting from an empty selection makes the button a switch: pressed while on, it leaves
    // nothing selected.
    m_cards.SelectAll(OWN_SEAT, FALSE);
    const BOOL bWasOn = m_bKind[nKind];
    if (!bWasOn) {
        if (nKind == 3)
            m_cards.SelectBombs();
        else
            m_cards.SelectCardsOfKind(nKind + 1);
        ClearKindToggles();
    }
    m_cards.RedrawHand(OWN_SEAT);
    m_bKind[nKind] = !bWasOn;
    UpdateThrowButton();
}

void CTableFlow::OnSortButton(int nId)
{
    PlaySoundFile("hit.mp3");
    // An open partner hand is sorted along with the own one, in the opposite direction for left
    // and right and alike by count. One card or none needs no sorting.
    const BOOL bTop = CDrawElement::IsPartnerHandOpen() && m_cards.CountHandCards(TOP_SEAT) > 1;
    switch (nId) {
    case IDC_TABLE_SORT_LEFT:
        m_cards.SortHandLeft(OWN_SEAT);
        if (bTop)
            m_cards.SortHandRight(TOP_SEAT);
        ShowControl(IDC_TABLE_SORT_LEFT, FALSE);
        ShowControl(IDC_TABLE_SORT_RIGHT, TRUE);
        SetSortMode(0);
        break;
    case IDC_TABLE_SORT_RIGHT:
        m_cards.SortHandRight(OWN_SEAT);
        if (bTop)
            m_cards.SortHandLeft(TOP_SEAT);
        ShowControl(IDC_TABLE_SORT_RIGHT, FALSE);
        ShowControl(IDC_TABLE_SORT_LEFT, TRUE);
        SetSortMode(1);
        break;
    case IDC_TABLE_SORT_COUNT:
        m_cards.SortHandByCount(OWN_SEAT);
        if (bTop)
            m_cards.SortHandByCount(TOP_SEAT);
        SetSortMode(2);
        break;
    default: return;
    }
    m_cards.RedrawHand(OWN_SEAT);
    if (bTop)
        m_cards.RedrawHand(TOP_SEAT);
}

void CTableFlow::OnHintButton()
{
    if (m_painter.IsFreeLead() || m_painter.GetTurnSeat() != OWN_SEAT)
        return;
    // When no hint comes, the button acts as a pass, which needs the own turn and no free lead,
    // both tested above.
    if (NextHint()) {
        UpdateThrowButton();
        PlaySoundFile("hit.mp3");
    } else {
        PassCards();
    }
}

BOOL CTableFlow::NextHint()
{
    return m_cards.NextHint(IsControlEnabled(IDC_TABLE_THROW));
}

// --- Trusteeship -------------------------------------------------------------------------------

CRect CTableFlow::GetTrusteeshipBannerRect() const
{
    return TrusteeshipBannerRect(GetViewWidth(), GetViewHeight());
}

void CTableFlow::OnTrusteeshipButton()
{
    if (!IsSeated() || m_painter.IsTrusteeship())
        return;
    m_painter.SetTrusteeship(TRUE);
    InvalidateTableRect(GetTrusteeshipBannerRect());
    EnableControl(IDC_TABLE_TRUSTEESHIP, FALSE);
    // On the own turn the move is made at once; on later turns AfterTurnMoved starts the timer
    // that makes it.
    if (m_painter.GetTurnSeat() == OWN_SEAT)
        AutoPlay();
}

void CTableFlow::CancelTrusteeship()
{
    m_painter.SetTrusteeship(FALSE);
    StopTimer(TIMER_AUTO_PLAY);
    // Zero makes OnTableTimer ignore a timer message that was already waiting when the timer was
    // stopped.
    m_nAutoPlayTimer = 0;
    InvalidateTableRect(GetTrusteeshipBannerRect());
    if (m_painter.GetTurnSeat() == OWN_SEAT) {
        ShowPlayButtons(TRUE);
        UpdatePassButtons();
    }
    EnableControl(IDC_TABLE_TRUSTEESHIP, TRUE);
}

void CTableFlow::AutoPlay()
{
    if (m_painter.GetTurnSeat() != OWN_SEAT || !IsSeated() || !TableState().IsPlaying())
        return;
    int anCards[kPlaces];
    if (m_cards.ChooseAutoPlay(m_painter.IsFreeLead(), anCards)) {
        // ThrowCards sends the selection, so the chosen cards have to be selected first.
        m_cards.SelectCards(OWN_SEAT, anCards);
        ThrowCards();
    } else {
        m_cards.SelectAll(OWN_SEAT, FALSE);
        PassCards();
    }
}

void CTableFlow::OnCountdownExpired()
{
    RedrawCountdown();
    if (!IsSeated() || State().IsNoHallMode() || !IsGameRunning() || !TableState().IsPlaying() ||
        m_painter.GetTurnSeat() != OWN_SEAT)
        return;
    // A free lead cannot be passed, so the last card is thrown instead.
    if (m_painter.IsFreeLead()) {
        m_cards.SelectLastCard(OWN_SEAT);
        ThrowCards();
    } else {
        PassCards();
    }
    // Turns that are already played under trusteeship do not add to the count.
    if (m_painter.IsTrusteeship())
        return;
    // Counts the time-outs that switch trusteeship on, not the player's own presses of the button.
    // ClickState hands the count to the card area's click tests.
    ++m_nAutoTrusteeCount;
    m_painter.SetTrusteeship(TRUE);
    InvalidateTableRect(GetTrusteeshipBannerRect());
    EnableControl(IDC_TABLE_TRUSTEESHIP, FALSE);
    // Equality shows the line once, at the third time-out, not at the fourth and later ones.
    if (m_nAutoTrusteeCount == kWarnedTrusteeships)
        AppendChatText(kThirdTrusteeshipLine);
}

// --- Mouse -------------------------------------------------------------------------------------

TableClickState CTableFlow::ClickState() const
{
    // The values fill TableClickState by position, so their order has to follow the order of its
    // fields.
    return {State().IsWatcher(), State().IsNoHallMode(), m_cards.IsDealing(), TableState().IsPlaying(),
            m_nAutoTrusteeCount};
}

void CTableFlow::OnTableLButtonDown(CPoint point)
{
    const TableClickState click = ClickState();
    if (CCardArea::IgnoresLeftClick(click))
        return;
    if (m_painter.IsTrusteeship())
        CancelTrusteeship();
    if (m_cards.LeftClick(point, m_painter.IsFreeLead()) < 0)
        return;
    PlaySoundFile("hit.mp3");
    m_cards.RedrawHand(OWN_SEAT);
    UpdateThrowButton();
}

void CTableFlow::OnTableLButtonDblClk(CPoint point)
{
    const TableClickState click = ClickState();
    if (CCardArea::IgnoresLeftClick(click) || m_cards.DoubleClick(point) < 0)
        return;
    PlaySoundFile("hit.mp3");
    m_cards.RedrawHand(OWN_SEAT);
    UpdateThrowButton();
}

void CTableFlow::OnTableRButtonDown(CPoint point)
{
    const TableClickState click = ClickState();
    if (CCardArea::IgnoresRightClick(click))
        return;
    if (m_painter.IsTrusteeship())
        CancelTrusteeship();
    // Read after CancelTrusteeship, which can show the play buttons again and set the throw
    // button's state.
    const BOOL bThrowReady = IsControlVisible(IDC_TABLE_THROW) && IsControlEnabled(IDC_TABLE_THROW);
    switch (m_cards.DecideRightClick(point, bThrowReady)) {
    case CCardArea::RIGHT_CLEAR_SELECTION: ClearSelection(); break;
    case CCardArea::RIGHT_THROW: ThrowCards(); break;
    case CCardArea::RIGHT_NOTHING: break;
    }
}

// --- Entering, reloading, the next game -------------------------------------------------------

void CTableFlow::OnTableEntered()
{
    m_nStartTimer = 0;
    m_painter.LoadSeatPlayers();
    if (TableState().IsIdle())
        Host().GetRequests().SendQuerySeatFlags();
    const BOOL bJoined = State().HasJoinedAsPlayer();
    // Watchers, and players for whom HasJoinedAsPlayer holds, take over the loaded game: hands,
    // codename flags and finish places. Other players get the deck below, with either the start
    // button or the waiting animation.
    if (!IsSeated() || bJoined) {
        m_cards.LoadFromGameData();
        m_painter.LoadCodenameFlags(GetSettingsPath());
        LoadFinishOrder();
    }
    if (IsSeated() && !bJoined) {
        m_cards.LayoutDeck();
        m_cards.ShowDeck();
        // The room flag puts the player into waiting, without a start button or deadline, unless
        // the client was relaunched.
        if (State().TestRoomFlagBit1() && !State().IsRelaunched()) {
            SetWaitingAnim(TRUE);
        } else {
            SetWaitingAnim(FALSE);
            ShowControl(IDC_TABLE_START, TRUE);
            StartStartDeadline();
        }
    }
    if (!IsSeated()) {
        // In an anonymous room the watcher's client asks for the hand by itself after 100 ms;
        // elsewhere the button lets the watcher ask.
        if (State().IsAnonymousRoom())
            StartTimer(TIMER_WATCHER_HAND, kWatcherHandMs);
        else
            ShowControl(IDC_TABLE_SEE_CARDS, TRUE);
    }
    RepaintTable();
}

void CTableFlow::LoadFinishOrder()
{
    const TableInfoRecord& record = *reinterpret_cast<const TableInfoRecord*>(TableState().GetGameBuffer());
    for (int& place : m_nFinishPlace)
        place = 0;
    // Held to 0 to 4 because it bounds the reads from nFinishOrder. With the order 2, 0 and a
    // count of 2, chair 2 gets place 1 and chair 0 place 2; if a chair is listed twice, its first
    // place stands.
    const int nCount = record.nFinishedCount < 0 ? 0 : (record.nFinishedCount > 4 ? 4 : record.nFinishedCount);
    for (int i = 0; i < nCount; ++i) {
        const int nChair = record.nFinishOrder[i];
        if (CDrawElement::IsTableChair(nChair) && m_nFinishPlace[nChair] == 0)
            m_nFinishPlace[nChair] = i + 1;
    }
}

void CTableFlow::ReloadGameData()
{
    CleanUpTable();
    if (!Host().GetRequests().SendGetGameData()) {
        ZflLogWrite("table: the game data could not be reloaded; the client starts again");
        // Without game data the table cannot go on: the relaunch is marked before the channel and
        // the window close.
        MarkForRelaunch();
        Host().CloseChannel();
        PostCloseToMainWindow();
        return;
    }
    m_cards.LoadFromGameData();
    m_painter.LoadCodenameFlags(GetSettingsPath());
    RepaintTable();
}

void CTableFlow::CleanUpTable()
{
    // A game that ends during its deal: the deal stops where it is and its
    // held-back plays go (the deal's end would start turns and buttons).
    if (m_cards.IsDealing()) {
        m_cards.StopDeal();
        if (CTeskNotify* pNotify = TeskNotify())
            pNotify->ClearDeferredNotifies();
    }
    StopSecondTimer();
    StopTimer(TIMER_AUTO_PLAY);
    m_nAutoPlayTimer = 0;
    StopTimer(TIMER_AUTO_PASS);
    m_cards.SetAutoPassTimer(0);
    ShowPlayButtons(FALSE);
    ShowHandButtons(FALSE);
    ClearKindToggles();
    m_nAutoTrusteeCount = 0;
    m_bPassTip = FALSE;
}

void CTableFlow::PrepareNextGame()
{
    // Does nothing during a game, whose hands and turn state would otherwise be wiped.
    if (IsGameRunning())
        return;
    m_cards.ShowDeck();
    m_cards.ResetPlayedLayout();
    m_cards.ResetHands();
    m_cards.LayoutDeck();
    m_cards.ShowDeck();
    m_cards.ResetPlayState();
    CTableState& state = TableState();
    for (int c = 0; c < 4; ++c) {
        state.SetChairBlockWord(c, 0, -1);
        state.SetChairBlockWord(c, 1, 0);
        state.SetChairBlockWord(c, 2, 0);
    }
    // The deposit unit has to outlive ResetGameData, so it is put aside and set again when it is
    // positive.
    const int nDepositUnit = state.GetDepositUnit();
    state.ResetGameData();
    if (nDepositUnit > 0)
        state.SetDepositUnit(nDepositUnit);
    m_painter.ClearTurnState();
    m_painter.ClearSeatMarks();
    state.ClearTableFlags();
    for (int& place : m_nFinishPlace)
        place = 0;
    RepaintTable();
    if (IsSeated()) {
        ShowControl(IDC_TABLE_START, TRUE);
        StartStartDeadline();
    }
}

// --- Timers ----------------------------------------------------------------------------------

void CTableFlow::OnTableTimer(UINT_PTR nId)
{
    switch (nId) {
    case TIMER_SEE_CARDS:
        StopTimer(TIMER_SEE_CARDS);
        EnableControl(IDC_TABLE_SEE_CARDS, TRUE);
        break;
    case TIMER_AUTO_PASS:
        // A pass by hand has stopped it already: no second pass.
        if (m_cards.GetAutoPassTimer() == 0)
            break;
        StopTimer(TIMER_AUTO_PASS);
        m_cards.SetAutoPassTimer(0);
        if (IsGameRunning())
            PassCards();
        break;
    case TIMER_WATCHER_HAND:
        StopTimer(TIMER_WATCHER_HAND);
        Host().GetRequests().SendWatcherGetHand();
        break;
    case TIMER_AUTO_PLAY:
        if (m_nAutoPlayTimer == 0)
            break;
        StopTimer(TIMER_AUTO_PLAY);
        // Cleared before AutoPlay, because a pass that brings the turn back starts this timer and
        // sets the id again.
        m_nAutoPlayTimer = 0;
        AutoPlay();
        break;
    case TIMER_DEAL:
        m_cards.DealTick();
        break;
    case TIMER_PASS_TIP:
        StopTimer(TIMER_PASS_TIP);
        ShowPassTip(FALSE);
        break;
    case TIMER_WAITING:
        if (m_bWaitingAnim) {
            ++m_nWaitingFrame;
            InvalidateTableRect(WaitingAnimRect(GetViewWidth(), GetViewHeight()));
        }
        break;
    case TIMER_START_DEADLINE:
        PostCloseToMainWindow();
        StopStartDeadline();
        break;
    case TIMER_TICKETS:
        StopTimer(TIMER_TICKETS);
        if (m_nTicketFrame < 0)
            break;
        // Frames 1 to 3 follow at 100 ms, frame 4 stays for 3 seconds, frames 5 to 8 follow at 100
        // ms, and the step after 8 ends the animation with -1, about 3.8 seconds in all. The
        // redraw still runs then, to take the last frame off.
        ++m_nTicketFrame;
        if (m_nTicketFrame > 8)
            m_nTicketFrame = -1;
        else
            StartTimer(TIMER_TICKETS, m_nTicketFrame == 4 ? kTicketHoldMs : kTicketFrameMs);
        RedrawTicketAnim();
        break;
    case TIMER_CLOCK:
        // At zero or below the clock no longer ticks, so OnCountdownExpired runs once for each run
        // down to zero.
        if (State().IsNoHallMode() || !m_painter.IsCountdownRunning() || m_painter.GetCountdown() <= 0)
            break;
        m_painter.TickCountdown();
        RedrawCountdown();
        // The last seconds have a sound each, for the own turn of a seated player: 3 left plays
        // 29003, 0 left plays 29000.
        if (m_painter.GetTurnSeat() == OWN_SEAT && IsSeated() && m_painter.IsTickSoundOn() &&
            m_painter.GetCountdown() < 4)
            PlayGameSound(kCountdownSoundBase + m_painter.GetCountdown(), 1);
        if (m_painter.GetCountdown() == 0)
            OnCountdownExpired();
        break;
    default:
        // Timers 31 to 34: a seat's chat bubble goes.
        m_chat.OnTimer((UINT)nId);
        break;
    }
}

// --- Reactions ----------------------------------------------------------------------------------

void CTableFlow::OnPlayerReady(const NotifyBody& body)
{
    const int nChair = body.Int(12);
    if (SeatOfChair(GR_START_GAME, nChair) < 0)
        return;
    m_bReadyMarks = TRUE;
    // The painter's method is given the chair, while the redraw after it takes the seat.
    m_painter.MarkSeatReady(nChair);
    RedrawSeatPlate(CDrawElement::ChairToSeat(nChair));
    // Once the own chair is ready, the client no longer has to close when the start deadline
    // passes.
    if (nChair == OwnChair() && IsSeated() && m_nStartTimer != 0)
        StopStartDeadline();
    RepaintTable();
}

void CTableFlow::OnNewGame()
{
    StopStartDeadline();
    ShowControl(IDC_TABLE_START, FALSE);
    if (!IsSeated())
        for (int& place : m_nFinishPlace)
            place = 0;
    m_bReadyMarks = FALSE;
    SetWaitingAnim(FALSE);
    m_painter.ResetPlates();
    // Plays held back during an interrupted deal belong to the game before.
    if (CTeskNotify* pNotify = TeskNotify())
        pNotify->ClearDeferredNotifies();
    m_cards.ResetCardArea();
    RepaintTable();
    CTeskRequests& requests = Host().GetRequests();
    if (State().IsMember(State().GetSeatUserId(OwnChair())))
        requests.SendSeatName();
    // The player info goes out with the first new game and not again; the flag is not reset by the
    // other methods here.
    if (IsSeated() && !m_bPlayerInfoSent) {
        requests.SendPlayerInfo();
        m_bPlayerInfoSent = TRUE;
    }
}

void CTableFlow::AfterTurnMoved(int nNextSeat)
{
    if (nNextSeat != OWN_SEAT || !IsSeated())
        return;
    ShowPlayButtons(TRUE);
    if (!m_painter.IsFreeLead()) {
        const int nCannot = CheckCannotBeat();
        // With 1 the tip alone is shown; with 2 the turn is also passed automatically after 2
        // seconds.
        if (nCannot == 1 || nCannot == 2) {
            ShowPassTip(TRUE);
            StartTimer(TIMER_PASS_TIP, kPassTipMs);
        }
        if (nCannot == 2) {
            StartTimer(TIMER_AUTO_PASS, kAutoPassMs);
            m_cards.SetAutoPassTimer(TIMER_AUTO_PASS);
        }
    }
    if (m_painter.IsTrusteeship()) {
        // Its 1.7 seconds end before the 2 of the automatic pass; if AutoPlay passes, PassCards
        // stops that timer as well.
        StartTimer(TIMER_AUTO_PLAY, kAutoPlayMs);
        m_nAutoPlayTimer = TIMER_AUTO_PLAY;
        m_painter.SetCountdown(TableState().GetThrowTime(FALSE));
    }
}

void CTableFlow::OnCardsThrown(const NotifyBody& body)
{
    // Words of the body used here: 1 the chair, 2 the next chair, 3 whether that one leads freely,
    // 5 the cards left, 14 the type of the play, 15 equal to 1 for a lead, 20 the number of cards
    // played and 21 onward their ids.
    const int nChair = body.Word(1);
    const int nSeat = SeatOfChair(GN_CARDS_THROWN, nChair);
    if (nSeat < 0)
        return;
    // The game's last play names no next chair: the play shows, no turn starts.
    const int nNextSeat = NextSeatOf(GN_CARDS_THROWN, body.Word(2));
    ShowPlayButtons(FALSE);
    int anPlayed[kPlaces];
    const int nPlayed = ReadCards(body, 21, body.Word(20), anPlayed);
    const int nLeft = Clamp27(body.Word(5));
    const BOOL bLead = body.Word(15) == 1;
    EraseCountdown(nSeat);
    StartNextTurn(nNextSeat, body.Word(3));
    m_cards.SetPlayToBeat(nSeat, (DWORD)body.Word(14), anPlayed, nPlayed);
    int anHand[kPlaces];
    // A face-up hand is rebuilt from its real cards, a face-down one from placeholders; both take
    // their count from the message.
    if (m_cards.IsHandFaceUp(nSeat)) {
        m_cards.HandWithout(nSeat, anHand, anPlayed);
        // The played cards rise for a moment before they leave the hand.
        m_cards.SelectCards(nSeat, anPlayed);
        m_cards.RedrawHand(nSeat);
        Wait(kRaisedPlayMs);
    } else {
        m_cards.PlaceholderHand(nSeat, anHand, anPlayed);
    }
    m_cards.SetHandCards(nSeat, nLeft, anHand);
    if (nLeft <= 10)
        m_cards.SetSeatCardSpacing(nSeat, FALSE);
    if (nSeat == TOP_SEAT && CDrawElement::IsPartnerHandOpen())
        m_cards.SortHandByMode(TOP_SEAT, GetSortMode(), TRUE);
    else
        m_cards.SortHand(nSeat);
    m_cards.RedrawHand(nSeat);
    if (bLead)
        m_cards.ClearOtherPlayed(nSeat);
    m_cards.ClearPlayed(nSeat);
    m_cards.SetPlayedCards(nSeat, nPlayed, anPlayed);
    m_cards.RedrawPlayedCards(nSeat);
    PlayCardVoice(nChair, anPlayed, bLead);
    RedrawSeatPlate(nSeat);
    RecordFinishOrder(nChair, nLeft);
    RepaintFirstBubble();
    // Comes last, so the play buttons appear after the thrown cards are on the table.
    AfterTurnMoved(nNextSeat);
}

void CTableFlow::OnPassed(const NotifyBody& body)
{
    const int nChair = body.Word(1);
    const int nSeat = SeatOfChair(GN_PASSED, nChair);
    if (nSeat < 0)
        return;
    const int nNextSeat = NextSeatOf(GN_PASSED, body.Word(2));
    ShowPlayButtons(FALSE);
    PlayPassVoice(nChair);
    EraseCountdown(nSeat);
    const BOOL bNextLeads = body.Word(3) != 0;
    // Without a next seat the play on the table is kept.
    if (nNextSeat >= 0)
        m_cards.ClearTablePlay(bNextLeads);
    StartNextTurn(nNextSeat, bNextLeads);
    AfterTurnMoved(nNextSeat);
}

void CTableFlow::OnGameResult(const GameResultRecord& result)
{
    CleanUpTable();
    m_painter.ApplyResultToPlates(result);
    InvalidateTableRect(GetTrusteeshipBannerRect());
    RedrawCountdown();
    for (int c = 0; c < 4; ++c) {
        const int* pHand = result.nCardsHeld[c];
        const int nSeat = CDrawElement::ChairToSeat(c);
        // A first place of -1 means that the result shows no cards for this chair; its hand stays
        // as it is.
        if (pHand[0] == -1 || nSeat < 0)
            continue;
        m_cards.SetSeatCardSpacing(nSeat, FALSE);
        m_cards.SetSeatHand(nSeat, pHand);
        m_cards.SortHand(nSeat);
        m_cards.SetHandFaceDown(nSeat, FALSE);
        if (nSeat == TOP_SEAT) {
            m_cards.ClearPlayed(TOP_SEAT);
            if (!CDrawElement::IsPartnerHandOpen())
                m_cards.SetPartnerShown(TRUE);
            m_cards.RedrawPlayedCards(TOP_SEAT);
        }
        m_cards.RedrawHand(nSeat);
    }
    // The chair still holding cards is fourth, unless it already has a place.
    const int nLast = result.nLastHolder;
    if ((result.dwFinishFlags & 0x20000) == 0 && CDrawElement::IsTableChair(nLast) && m_nFinishPlace[nLast] == 0) {
        m_nFinishPlace[nLast] = 4;
        RedrawFinishMark(nLast);
    }
    if (result.dwFinishFlags & 0x80000) {
        PlaySoundFile("clap.mp3");
        ShowResult(result);
    }
    if (IsSeated())
        CountGamePlayed();
}

void CTableFlow::CountGamePlayed()
{
    int nYear = 0, nMonth = 0, nDay = 0;
    GetLocalDate(nYear, nMonth, nDay);
    const int nGames = CountGameOfDay(GetSettingsPath(), State().GetUserId(), nYear, nMonth, nDay);
    const PlayerRecord* pOwn = State().GetSeatRecord(OwnChair());
    // A missing record counts as a score of 0, which still gets the offer at game 6 but none at
    // game 12.
    const int nKind = OfferKindFor(nGames, pOwn ? pOwn->nScore : 0);
    if (nKind != 0)
        ShowPropOffer(nKind);
}

int CTableFlow::CountGameOfDay(LPCTSTR pszSettingsPath, int nUserId, int nYear, int nMonth, int nDay)
{
    CString key;
    // Month and day take two digits each so that different days cannot share a key: month 1, day
    // 11 ends in 0111 and month 11, day 1 in 1101.
    key.Format("%dAt%d%02d%02d", nUserId, nYear, nMonth, nDay);
    const int nBefore = (int)ZflGetProfileInt("PlayBout", key, 0, pszSettingsPath);
    // Stops at INT_MAX, where adding one would overflow.
    const int nWritten = nBefore == INT_MAX ? nBefore : nBefore + 1;
    CString value;
    value.Format("%d", nWritten);
    ZflWriteProfileString("PlayBout", key, value, pszSettingsPath);
    // Reads the value back from the settings: if the write did not take, the two differ and the
    // count becomes 0, for which OfferKindFor makes no offer.
    return CheckedGameCount(nWritten, (int)ZflGetProfileInt("PlayBout", key, 0, pszSettingsPath));
}

int CTableFlow::CheckedGameCount(int nWritten, int nReadBack)
{
    return nReadBack == nWritten ? nReadBack : 0;
}

int CTableFlow::OfferKindFor(int nGamesToday, int nScore)
{
    // Equality ties the offer to a single game of the day: after game 6 a score of 29 gives kind
    // 2, while a score of 30, or game 7, gives none.
    if (nGamesToday == 6 && nScore < 30)
        return 2;
    if (nGamesToday == 12 && nScore < 0)
        return 1;
    return 0;
}

void CTableFlow::OnTableReset()
{
    m_bReadyMarks = FALSE;
    RepaintTable();
    SetWaitingAnim(TRUE);
}

void CTableFlow::OnSeeCardsChanged(const NotifyBody& body)
{
    // Goes on for a watcher with an open hand when word 4 names the own user and word 5 is 0; the
    // hand is then turned face down again.
    if (IsSeated() || body.Word(4) != State().GetUserId() || body.Word(5) != 0 || !m_cards.IsHandFaceUp(OWN_SEAT))
        return;
    m_cards.SetHandFaceDown(OWN_SEAT, TRUE);
    m_cards.SelectAll(OWN_SEAT, FALSE);
    m_cards.RedrawHand(OWN_SEAT);
    PlaySoundFile("koudi.mp3");
    ShowHandButtons(FALSE);
}

void CTableFlow::OnCardsShown(const NotifyBody& body)
{
    const int nSeat = SeatOfChair(GN_CARDS_SHOWN, body.Word(1));
    if (nSeat < 0)
        return;
    const int nCount = body.Word(2);
    // The ids must match the hand already known for the seat in number; a message for another
    // state of the hand is dropped rather than mixed in.
    if (nCount < 0 || nCount > kPlaces || nCount != m_cards.CountHandCards(nSeat))
        return;
    int anCards[kPlaces];
    if (ReadCards(body, 3, nCount, anCards) != nCount)
        return;
    if (!IsSeated() && State().IsAnonymousRoom() && nCount > 0)
        m_cards.SetPartnerShown(TRUE);
    m_cards.SetSeatHand(nSeat, anCards);
    if (m_cards.CountHandCards(nSeat) == nCount)
        m_cards.SortHand(nSeat);
    m_cards.SetSeatCardSpacing(nSeat, FALSE);
    m_cards.SetHandFaceDown(nSeat, FALSE);
    m_cards.RedrawHand(nSeat);
    ShowHandButtons(TRUE);
    PlaySoundFile("show.mp3");
}

void CTableFlow::OnSeatCardsRevealed(const NotifyBody& body)
{
    const int nSeat = SeatOfChair(GN_SEAT_CARDS_REVEALED, body.Word(1));
    if (nSeat < 0)
        return;
    int anCards[kPlaces];
    const int nCount = ReadCards(body, 21, body.Word(20), anCards);
    // The cards go to the seat's played area while the hand stays unchanged, and Wait leaves them
    // in view for 2 seconds.
    m_cards.ClearOtherPlayed(nSeat);
    m_cards.ClearPlayed(nSeat);
    m_cards.SetPlayedCards(nSeat, nCount, anCards);
    m_cards.RedrawPlayedCards(nSeat);
    PlayGameSound(kCorrectedThrowSound, 5);
    Wait(kRevealedMs);
}

void CTableFlow::OnHandOpened(const NotifyBody& body)
{
    // Played for watchers as well; the cards are handed on for seated players alone.
    PlaySoundFile("koudi.mp3");
    if (!IsSeated())
        return;
    const int nSeat = SeatOfChair(GN_HAND_OPENED, body.Word(0));
    if (nSeat < 0)
        return;
    int anHand[kPlaces];
    // Asks for all 27 places, words 1 to 27; a shorter body leaves the rest at -1.
    ReadCards(body, 1, kPlaces, anHand);
    ShowOpenedHand(nSeat, anHand);
}

void CTableFlow::ShowOpenedHand(int nSeat, const int* pHand)
{
    m_cards.SetSeatCardSpacing(nSeat, FALSE);
    m_cards.SetSeatHand(nSeat, pHand);
    m_cards.SortHand(nSeat);
    m_cards.SetHandFaceDown(nSeat, FALSE);
    m_cards.ClearPlayed(nSeat);
    m_cards.SetPartnerShown(TRUE);
    m_cards.RedrawPlayedCards(nSeat);
    m_cards.RedrawHand(nSeat);
}

void CTableFlow::OnSeatFlags(const NotifyBody& body)
{
    for (int c = 0; c < 4; ++c) {
        const int nSeat = CDrawElement::ChairToSeat(c);
        if (nSeat >= 0 && (body.Word(5 + c) & kSeatReadyBit) != 0)
            MarkSeatReady(nSeat);
    }
    RepaintTable();
}

void CTableFlow::OnSeatGains(const NotifyBody& body)
{
    for (int c = 0; c < 4; ++c)
        m_painter.SetSeatGain(CDrawElement::ChairToSeat(c), body.Word(5 + c));
    RepaintTable();
}

void CTableFlow::OnMemberSkillUsed(const NotifyBody& body)
{
    const int nPoints = body.Word(2);
    // The name ends at its zero or at the body's end.
    const CString name = body.Text(12);
    CString text;
    // Positive points are an addition and negative ones a deduction that was spared, shown without
    // its sign: -30 appears as 30. Zero queues no text.
    if (nPoints > 0)
        text.Format("%s发动会员“双倍积分”功能，额外增加%d积分，嗨翻全场！", (LPCTSTR)name, nPoints);
    else if (nPoints < 0)
        text.Format("%s发动会员“护身符”功能，免扣%d积分，真是坚不可摧！", (LPCTSTR)name, Negated(nPoints));
    if (!text.IsEmpty())
        QueueRollText(text, body.Word(1));
}

void CTableFlow::ShowExchangeButton(const NotifyBody& body)
{
    m_nExchangeId = body.Word(4);
    ShowControl(IDC_TABLE_EXCHANGE, m_nExchangeId > 0);
}

void CTableFlow::OnTicketsGained(const NotifyBody& body)
{
    if (body.Word(0) != State().GetUserId())
        return;
    PlaySoundFile("reward.mp3");
    m_nTicketCount = body.Word(4);
    // Frame 0 starts the animation that TIMER_TICKETS then steps on; a gain during a running one
    // starts it over.
    m_nTicketFrame = 0;
    RedrawTicketAnim();
    StartTimer(TIMER_TICKETS, kTicketFrameMs);
}

// --- Seats -----------------------------------------------------------------------------------------

void CTableFlow::OnSeatEntered(const PlayerRecord& player)
{
    const int nSeat = SeatOfChair(GN_USER_ENTER_TABLE, player.nChairNo);
    if (nSeat < 0)
        return;
    SeatPlate& plate = m_painter.GetPlate(nSeat);
    std::memset(plate.szName, 0, sizeof plate.szName);
    // The name is cut to leave at least one byte of the cleared field, so it stays
    // zero-terminated, and strnlen does not read past that length in the record.
    std::memcpy(plate.szName, player.szName, strnlen(player.szName, sizeof plate.szName - 1));
    m_painter.SetCodenamePick(nSeat, -1);
    m_painter.SetCodenameEnabled(nSeat, TRUE);
    RedrawSeatPlate(nSeat);
    ITeskPanes* pPanes = Host().GetTeskPanes();
    if (IAdvertView* pAdvert = pPanes ? pPanes->GetAdvertView() : nullptr)
        pAdvert->AddBoardRow(player);
    ShowMemberMarksExcept(-1);
}

void CTableFlow::OnSeatLeft(const PlayerRecord& player)
{
    const int nSeat = SeatOfChair(GN_USER_LEAVE_TABLE, player.nChairNo);
    if (nSeat < 0)
        return;
    SeatPlate& plate = m_painter.GetPlate(nSeat);
    std::memset(plate.szName, 0, sizeof plate.szName);
    plate.bActive = 0;
    plate.bReady = 0;
    m_painter.SetCodenameEnabled(nSeat, FALSE);
    m_painter.SetCodenamePick(nSeat, -1);
    RedrawSeatPlate(nSeat);
    RepaintTable();
    ITeskPanes* pPanes = Host().GetTeskPanes();
    if (IAdvertView* pAdvert = pPanes ? pPanes->GetAdvertView() : nullptr)
        pAdvert->RemoveBoardRow(player);
    // The leaving chair is named because the state may still hold its member; its mark goes in any
    // case.
    ShowMemberMarksExcept(player.nChairNo);
}

void CTableFlow::ShowMemberMarksExcept(int nLeavingChair)
{
    for (int c = 0; c < 4; ++c) {
        const int nSeat = CDrawElement::ChairToSeat(c);
        if (nSeat >= 0)
            ShowMemberMark(nSeat, c != nLeavingChair && State().IsMember(State().GetSeatUserId(c)));
    }
}

void CTableFlow::ResetSeatCodeNames()
{
    SetWaitingAnim(FALSE);
    m_painter.LoadSeatPlayers();
    const CString path = GetSettingsPath();
    for (int s = 0; s < 4; ++s) {
        m_painter.SetCodenamePick(s, -1);
        m_painter.SetCodenameEnabled(s, TRUE);
        RedrawSeatPlate(s);
    }
    // Runs after the plates were redrawn and stores what the painter then reports as the pick,
    // under the keys 0 to 3.
    for (int s = 0; s < 4; ++s) {
        char key[2] = {static_cast<char>('0' + s), 0};
        CString value;
        value.Format("%d", m_painter.GetCodenamePick(s));
        ZflWriteProfileString("NEWNAMEID", key, value, path);
    }
    ITeskPanes* pPanes = Host().GetTeskPanes();
    if (IAdvertView* pAdvert = pPanes ? pPanes->GetAdvertView() : nullptr)
        pAdvert->ReloadBoardRows();
}

void CTableFlow::OnSeatMemberChanged(const NotifyBody& body)
{
    if (PlayerRecord* pRecord = State().FindPlayer(body.Word(0)))
        pRecord->nFlags |= 1;
    // The name is sent at once in the middle of a game; otherwise OnNewGame sends it when the next
    // one starts.
    if (State().IsMember(State().GetSeatUserId(OwnChair())) && IsGameRunning())
        Host().GetRequests().SendSeatName();
}

// --- Chat bubbles ------------------------------------------------------------------------------------

void CTableFlow::RepaintChatBubble(int nSeat)
{
    if (CDrawElement::IsTableSeat(nSeat))
        InvalidateTableRect(ChatBubbleRect(nSeat, m_cards.GetPlayedArea(nSeat)));
}

void CTableFlow::RepaintFirstBubble()
{
    // Without a bubble the seat is -1, which RepaintChatBubble ignores. Bubbles are placed by the
    // played cards, so a play just drawn can cover one.
    RepaintChatBubble(m_chat.GetFirstBubbleSeat());
}

// --- The deal's held-back plays ---------------------------------------------------------------------

void CTableFlow::ReplayDeferredNotifies()
{
    CTeskNotify* pNotify = TeskNotify();
    if (pNotify == nullptr)
        return;
    // The record is popped after its replay, not before, because its body is still in use until
    // then.
    while (const DeferredNotify* pRecord = pNotify->PeekDeferredNotify()) {
        pNotify->ReplayDeferredNotify(pRecord->nId, pRecord->pBody, pRecord->nLength);
        pNotify->PopDeferredNotify();
    }
}

// --- Voices ---------------------------------------------------------------------------------

void CTableFlow::PlayCardVoice(int nChair, const int* pCards, BOOL bLead)
{
    if (!CDrawElement::IsTableChair(nChair))
        return;
    const int nSeat = CDrawElement::ChairToSeat(nChair);
    int nCount = 0;
    while (nCount < kPlaces && pCards[nCount] >= 0)
        ++nCount;
    CRoomRules rules;
    PlayRecord rec = {};
    const DWORD dwType = rules.RecognizeCards(nCount, pCards, &rec);
    // Filled by position. The hand count is the one after the play, as both callers set the hand
    // first.
    const CardVoicePlay play = {dwType, nCount, rec.nValue, m_cards.CountHandCards(nSeat),
                                m_cards.GetPlayToBeatType(), bLead};
    const PlayerRecord* pPlayer = State().GetSeatRecord(nChair);
    // Passed to CardVoiceFiles and stored back after the loop, so the mark carries over to the
    // seat's next play.
    BOOL bMark = m_cards.GetTenCardsMark(nSeat) != 0;
    IVoiceRandom& random = m_pVoiceRandom ? *m_pVoiceRandom : m_rulesRandom;
    for (const CString& file :
         CardVoiceFiles(play, VoiceSexOf(pPlayer ? pPlayer->nSex : 0), IsSilenceForCard(), bMark, random))
        PlaySoundFile(file);
    m_cards.SetTenCardsMark(nSeat, bMark);
}

void CTableFlow::PlayPassVoice(int nChair)
{
    if (!CDrawElement::IsTableChair(nChair))
        return;
    const PlayerRecord* pPlayer = State().GetSeatRecord(nChair);
    IVoiceRandom& random = m_pVoiceRandom ? *m_pVoiceRandom : m_rulesRandom;
    PlaySoundFile(PassVoiceFile(VoiceSexOf(pPlayer ? pPlayer->nSex : 0), IsSilenceForCard(), random));
}
