// Server side of this game's rules: game start, dealing, play checks, turn
// time-outs, settlement, member functions and win records.
#include "TableRules.h"
#include "CardArray.h"
#include "GameHelpers.h"
#include "PlayHint.h"
#include "ZflLog.h"
#include "ZflSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace {

const int PASS_REQUEST = 223000;
const int THROW_REQUEST = 221080;
// Body sizes in bytes. A pass has a fixed size; a throw is the head plus four bytes for each card,
// so five cards make 104 + 20 = 124.
const int PASS_BODY_SIZE = 96;
const int THROW_BODY_HEAD = 104;
// Byte positions inside the throw body. The four-byte count ends exactly where the card list
// begins: 100 + 4 = THROW_BODY_HEAD.
const int THROW_TYPE_OFFSET = 80;
const int THROW_COUNT_OFFSET = 100;
// Deck position whose holder leads when no earlier game has named a first player; DealDeck looks
// it up after dealing.
const int MARKER_DECK_INDEX = CARD_COUNT / 2;

// The score log: off unless the process turns it on.
std::mutex g_ScoreLogLock;
bool g_bScoreLogOn = false;

std::string ProgramPath(const char* pName)
{
    // The two parts are joined with no separator between them, so the folder text has to end in
    // one for the file to land inside that folder.
    return std::string(ZflGetProgramFolder()) + pName;
}

void PutInt(void* pBody, int nOffset, int32_t nValue)
{
    // Copying bytes puts no alignment demand on the offset. The value goes out in the byte order
    // of the host.
    std::memcpy(static_cast<char*>(pBody) + nOffset, &nValue, 4);
}

void LogCardList(const char* pText, const int* pCards, int nCount)
{
    std::string line = pText;
    line += ' ';
    // Negative ids are skipped below, so the longest text is a comma, a space, ten digits and the
    // end mark: 13 of the 16 bytes.
    char buf[16];
    for (int i = 0; i < nCount; ++i) {
        if (pCards[i] < 0)
            continue;
        std::snprintf(buf, sizeof buf, ", %d", pCards[i]);
        line += buf;
    }
    // The list is passed as an argument, not as the format, so a percent sign in the text could
    // not be read as a conversion.
    ZflLogWrite("%s", line.c_str());
}

}  // namespace

void EnableScoreLog(BOOL bOn)
{
    std::lock_guard<std::mutex> guard(g_ScoreLogLock);
    g_bScoreLogOn = bOn != FALSE;
}

// Prepares one game in a fixed order: settings, then status, then the deck, then the start chair
// and marker, and the deal last, because DealDeck reads all that was set before it.
int CTableRules::StartGame()
{
    // The field is both input and result. With a multiplier of 10, a base of 3 becomes 30, unless
    // the minimum is 50, which then wins.
    m_nBaseScore = std::max(m_Settings.nBaseScoreMin, m_Settings.nBaseScoreMul * m_nBaseScore);
    // Both limits are asked for again at each start, so they are not tied to what an earlier game
    // used.
    m_Settings.nFirstThrowTime = ReadSetting("FirstThrowTime", 30);
    m_Settings.nSecondThrowTime = ReadSetting("SecondThrowTime", 30);
    m_nFirstThrowTime = m_Settings.nFirstThrowTime;
    m_nThrowTime = m_Settings.nSecondThrowTime;
    // The chair values outlive a game; they are cleared only while the count of started games is
    // at most one.
    if (m_nGamesStarted <= 1)
        for (int c = 0; c < 4; ++c)
            m_nChairValue[c] = 0;
    BOOL bArranged = FALSE;
    if (m_Settings.nZuoPaiRoom) {
        // One seated player with fewer than nZuoPaiBout2 games is enough to give the whole table
        // the arranged deck.
        for (int c = 0; c < m_nChairCount; ++c)
            if (m_pChairPlayer[c] && m_pChairPlayer[c]->nGames < m_Settings.nZuoPaiBout2)
                bArranged = TRUE;
    }
    ReplaceStatus(0);
    if (bArranged)
        DealCards();
    else
        ShuffleDeck();
    // Provisional: DealDeck replaces it with the first player's chair, and it stays only if
    // DealDeck returns before dealing.
    m_nBankerChair = RandomChair();
    m_nDealStartPos = 0;
    // Must come before DealDeck, which begins at this chair. The choice itself reads the old value
    // of the same field, so that must not be cleared earlier.
    m_nDealStartChair = ChooseDealStartChair();
    m_nMarkerIndex = MARKER_DECK_INDEX;
    m_nMarkerCard = DeckCard(m_nMarkerIndex);
    DealDeck();
    return 1;
}

void CTableRules::AssignTeams()
{
    // Opposite chairs share a team: 0 and 2 against 1 and 3. The settlement code works out
    // partners by the same parity.
    for (int c = 0; c < m_nChairCount; ++c)
        m_nTeam[c] = c % 2;
}

void CTableRules::SetTurnChair(int nChair)
{
    // The base call goes first, since StartTurnTimer reads the turn chair from the member and not
    // from an argument.
    CTableLogic::SetTurnChair(nChair);
    StartTurnTimer();
}

// StartTurnTimer does nothing until STATUS_PLAYING is set, so this has to run before the
// SetTurnChair call whose turn is to be timed.
void CTableRules::MarkStarted()
{
    ClearStatus(STATUS_MARK_2000);
    AddStatus(STATUS_STARTED | STATUS_PLAYING);
}

// Charges each seated chair the same fee, taking it from the score diffs and adding it to the fee
// list. If the lowest score at the table is under the floor, nobody pays.
void CTableRules::ApplyTableFees(int* pScoreDiffs, int* pFees)
{
    const int nRule = m_StartParams.nFeeRule;
    const int nLowest = LowestPlayerScore();
    if (nLowest < m_StartParams.nFeeFloor)
        return;
    for (int c = 0; c < m_nChairCount; ++c) {
        if (!m_pChairPlayer[c])
            continue;
        int nFee = 0;
        // Rule 12 takes a rate in ten-thousandths of the lowest score: 50000 at a rate of 200
        // gives 50000 * 200 / 10000 = 1000. The product is formed in 64 bits because it can exceed
        // an int before the division.
        if (nRule == 11)
            nFee = m_StartParams.nFixedFee;
        else if (nRule == 12 && nLowest >= 0)
            nFee = static_cast<int>(static_cast<long long>(nLowest) * m_StartParams.nFeeRate / 10000);
        pScoreDiffs[c] -= nFee;
        pFees[c] += nFee;
    }
}

// Rules 11 and 12 charge scores and stop there. The other rules work on deposits, which needs bit
// 4 on all chairs and a deposit unit other than zero.
void CTableRules::ApplyResultFees(int* pScoreDiffs, int* pDepositDiffs, int* pFees)
{
    const int nRule = m_StartParams.nFeeRule;
    if (nRule == 11 || nRule == 12) {
        ApplyTableFees(pScoreDiffs, pFees);
        return;
    }
    if (!AllChairsHaveBits(m_dwFlagsA, m_nChairCount, 4) || m_nDepositUnit == 0)
        return;
    int nDeposits[MAX_CHAIRS] = {};
    for (int c = 0; c < m_nChairCount; ++c)
        nDeposits[c] = m_pChairPlayer[c] ? m_pChairPlayer[c]->nDeposit : 0;
    // In the second branch losses are capped before the winners' fees are taken, so the fees are
    // worked out from the diffs as the cap leaves them.
    if (nRule == 7 || nRule == 8 || nRule == 9) {
        TakeDepositFees(pDepositDiffs, pFees);
    } else {
        CapLosses(pDepositDiffs, nDeposits);
        TakeWinnerFees(pDepositDiffs, pFees);
    }
}

void CTableRules::CalcScoreDiffs(void* pResult, int* pScoreDiffs, int* pDepositDiffs)
{
    // The first to go out and the chair opposite are the winning side, so nothing is settled until
    // RecordFinisher has raised the game-over flag.
    const int F = m_nFinishedCount > 0 ? m_nFinishOrder[0] : INVALID_OBJECT_ID;
    if (!(m_dwFinishFlags & FINISH_GAME_OVER) || F < 0 || F >= 4)
        return;
    const int P = (F + 2) % 4;
    // The sooner the partner follows the first finisher, the more the win counts: 4 for first and
    // second, 2 for first and third, otherwise 1.
    const int d = (m_dwFinishFlags & FINISH_FIRST_SECOND_PARTNERS) ? 4
                : (m_dwFinishFlags & FINISH_FIRST_THIRD_PARTNERS) ? 2 : 1;
    const BOOL bDeposits = AllChairsHaveBits(m_dwFlagsA, m_nChairCount, 4) && m_nDepositUnit != 0;
    if (IsWildVariant()) {
        const int m = m_nMultiplier[F];
        m_nSettleMultiplier = m;
        for (int c = 0; c < 4; ++c) {
            const int s = (c == F || c == P) ? 1 : -1;
            // The chair's bonus is added after the sign and is not multiplied. With m = 3, d = 2
            // and 2 bonus units, a loser gets -6 + 2 = -4 units and a winner 6 + 2 = 8.
            const int bracket = s * m * d + m_nBonusUnits[c];
            const int nOld = m_pChairPlayer[c] ? m_pChairPlayer[c]->nScore : 0;
            pScoreDiffs[c] += bracket * m_nBaseScore;
            // Deposits move only when all jokers are wild, and they use the same units as the
            // score with the deposit unit as price.
            if (m_bAllJokersWild && bDeposits)
                pDepositDiffs[c] += bracket * m_nDepositUnit;
            WriteScoreLog(UserIDOfChair(c), m_bAllJokersWild ? 2 : 1, m_nBaseScore, s > 0 ? 1 : 0,
                          d, m, m_nBonusUnits[c], pScoreDiffs[c], nOld);
        }
    } else {
        const int m = WinningSideMultiplier();
        m_nSettleMultiplier = m;
        const int n = d * m;
        const int cUnits = n * m_nBaseScore;
        for (int c = 0; c < 4; ++c) {
            const int nOld = m_pChairPlayer[c] ? m_pChairPlayer[c]->nScore : 0;
            // A winner gets an extra MemberRatio share, rounded up: 15 units at a ratio of 0.5
            // give 15 + 8 = 23. Losers pay the plain 15, so the four diffs need not add up to
            // zero.
            if (c == F || c == P)
                pScoreDiffs[c] += cUnits + static_cast<int>(std::ceil(MemberRatio(c) * cUnits));
            else
                pScoreDiffs[c] -= cUnits;
            WriteScoreLog(UserIDOfChair(c), 0, m_nBaseScore, (c == F || c == P) ? 1 : 0, n / m, m,
                          0, pScoreDiffs[c], nOld);
        }
    }
    UpdateWinStreaks(F, m_dwFinishFlags);
    const int nGame = m_nGamesStarted;
    // The totals copy the diffs as they stand here; a later change to the array does not reach
    // them. The history and its total cover games 1 to 99, while the running total goes on after
    // that.
    for (int c = 0; c < 4; ++c) {
        m_nLastDiff[c] = pScoreDiffs[c];
        m_nRunningTotal[c] += pScoreDiffs[c];
        if (nGame > 0 && nGame < 100) {
            m_nScoreHistory[c][nGame] = pScoreDiffs[c];
            m_nHistoryTotal[c] += pScoreDiffs[c];
        }
    }
    (void)pResult;
}

// Gives one chair's units as seen from a reference chair that carries nAmount. If chair 0 went out
// first, the reference is 2 and the amount 3, chair 2 gets 1 - 3 = -2, chair 0 gets 1, and chairs
// 1 and 3 get -1 each.
int CTableRules::ChairUnits(int nChair, int nRefChair, int nAmount)
{
    if (!IsValidChair(nChair) || !IsValidChair(nRefChair))
        return 0;
    int h = 0;
    // With a finisher known, h is 1 if the reference side went out first and -2 if not. Before
    // that h stays 0, and the amount doubles once more than 54 cards have left the hands.
    if (m_nFinishedCount > 0)
        h = (m_nFinishOrder[0] % 2 == nRefChair % 2) ? 1 : -2;
    else if (CARD_COUNT - CardsLeft(0) - CardsLeft(1) - CardsLeft(2) - CardsLeft(3) > 54)
        nAmount *= 2;
    if (nChair == nRefChair)
        return h - nAmount;
    if (nChair % 2 == nRefChair % 2)
        return h;
    return -h;
}

BOOL CTableRules::MemberFunctionsOpen()
{
    return ReadSetting("memberfunction", "openfunction", 0) == 1;
}

// Gives chairs with flag bit 1 a chance to double a win or cancel a loss, and notes the change for
// ListMemberChanges.
void CTableRules::ApplyMemberFunctions(int* pScoreDiffs)
{
    // Cleared first for all four chairs, so that a change from an earlier settlement is not listed
    // again.
    for (int c = 0; c < 4; ++c)
        m_nMemberChange[c] = 0;
    RulesSeedRandom(ZflGetTickCount());
    for (int c = 0; c < m_nChairCount && c < 4; ++c) {
        if (!m_pChairPlayer[c] || !(m_pChairPlayer[c]->dwFlags & 1))
            continue;
        const int nDoubleOpen = ReadSetting("memberfunction", "Doubleopen", 0);
        const int nDoubleChance = ReadSetting("memberfunction", "Doublechance", 0);
        const int nReduceOpen = ReadSetting("memberfunction", "Reduceopen", 0);
        const int nReduceChance = ReadSetting("memberfunction", "Reducechance", 0);
        const int nOld = pScoreDiffs[c];
        // The roll is 99 at most, so a chance of 100 hits each time. The roll is made only when
        // the function is open and the sign of the diff fits.
        if (nOld > 0 && nDoubleOpen != 0 && RulesRandom() % 100 < nDoubleChance) {
            pScoreDiffs[c] = nOld * 2;
            m_nMemberChange[c] = pScoreDiffs[c] - nOld;
        } else if (nOld < 0 && nReduceOpen != 0 && RulesRandom() % 100 < nReduceChance) {
            pScoreDiffs[c] = 0;
            // Keeps the sign of the loss: a cancelled -80 is noted as -80, while a doubled 80 is
            // noted as +80, so the sign tells the two cases apart.
            m_nMemberChange[c] = nOld - pScoreDiffs[c];
        }
    }
}

// Writes pairs of user id and change, eight bytes each, and returns the number of pairs, not
// bytes.
int CTableRules::ListMemberChanges(void* pBuffer, int nSize)
{
    if (!pBuffer || !MemberFunctionsOpen())
        return 0;
    int32_t* p = static_cast<int32_t*>(pBuffer);
    int n = 0;
    for (int c = 0; c < 4; ++c) {
        if (m_nMemberChange[c] == 0 || !m_pChairPlayer[c] || !(m_pChairPlayer[c]->dwFlags & 1))
            continue;
        // Stops before a pair that would not fit whole: a size of 20 takes two pairs and leaves
        // four bytes unused.
        if ((n + 1) * 8 > nSize)
            break;
        p[2 * n] = m_pChairPlayer[c]->nUserID;
        p[2 * n + 1] = m_nMemberChange[c];
        ++n;
    }
    return n;
}

int CTableRules::FirstTurnChair() { return m_nFirstPlayerChair; }

// A ZuoPai room starts at chair 0 because AppendArrangedDeck lays the cards out with chair 0 first
// in each round. Elsewhere later games keep the stored chair, and a random one is drawn if there
// is none.
int CTableRules::ChooseDealStartChair()
{
    if (m_Settings.nZuoPaiRoom)
        return 0;
    if (m_nGamesStarted > 1 && IsValidChair(m_nDealStartChair))
        return m_nDealStartChair;
    return RandomChair();
}

int CTableRules::ChooseFirstPlayer()
{
    return m_nGamesStarted <= 1 ? RandomChair() : m_nFirstPlayerChair;
}

int CTableRules::NextDealStartChair()
{
    return m_nFinishedCount > 0 ? m_nFinishOrder[0] : INVALID_OBJECT_ID;
}

// Gives no chair when the first two out were partners. With an invalid first player stored,
// DealDeck falls back to the holder of the marker card.
int CTableRules::NextFirstPlayer()
{
    if (m_nFinishedCount <= 0 || (m_dwFinishFlags & FINISH_FIRST_SECOND_PARTNERS))
        return INVALID_OBJECT_ID;
    return m_nFinishOrder[0];
}

int CTableRules::DealDeck()
{
    const int nSize = DeckSize();
    if (nSize == 0 || !IsValidChair(m_nDealStartChair))
        return 0;
    int p = m_nDealStartPos;
    int c = m_nDealStartChair;
    // Deals one card to each chair per round, wrapping at the end of the deck. The deck item and
    // the chair's tally must change together, with the same deck index for both.
    for (int r = 0; r < m_nHandSize; ++r) {
        for (int k = 0; k < m_nChairCount; ++k) {
            DeckItem& item = m_Deck[p % nSize];
            item.nState = DECK_STATE_HELD;
            item.nHolder = c;
            AddToTallyAt(c, p % nSize);
            ++p;
            c = FollowingChair(c);
        }
    }
    // Has to follow the loop, since the marker position has a holder only once it is dealt. Later
    // games with a valid first player leave the recorded marker card alone.
    if (m_nGamesStarted <= 1 || !IsValidChair(m_nFirstPlayerChair)) {
        m_nFirstPlayerChair = DeckHolder(MARKER_DECK_INDEX);
        m_nRecordedMarkerCard = DeckCard(MARKER_DECK_INDEX);
    }
    m_nBankerChair = m_nFirstPlayerChair;
    return 0;
}

// Returns the full set of finish flags, not just the new ones. A chair that still holds cards, or
// is already listed, changes nothing, so a repeated call does no harm to the order.
DWORD CTableRules::RecordFinisher(int nChair)
{
    if (!IsValidChair(nChair) || CardsLeft(nChair) > 0)
        return m_dwFinishFlags;
    for (int i = 0; i < m_nFinishedCount; ++i)
        if (m_nFinishOrder[i] == nChair)
            return m_dwFinishFlags;
    if (m_nFinishedCount >= MAX_CHAIRS)
        return m_dwFinishFlags;
    m_nFinishOrder[m_nFinishedCount++] = nChair;
    DWORD dwNew = 0;
    // With four chairs the third finisher settles it at the latest: if the first two are not
    // partners, the third is partner to one of them. The order 1, 2, 3 gives first and third; 1,
    // 2, 0 gives second and third.
    if (m_nFinishedCount == 2 && (m_nFinishOrder[0] + 2) % 4 == nChair)
        dwNew = FINISH_FIRST_SECOND_PARTNERS;
    else if (m_nFinishedCount == 3 && (m_nFinishOrder[0] + 2) % 4 == nChair)
        dwNew = FINISH_FIRST_THIRD_PARTNERS;
    else if (m_nFinishedCount == 3 && (m_nFinishOrder[1] + 2) % 4 == nChair)
        dwNew = FINISH_SECOND_THIRD_PARTNERS;
    if (dwNew) {
        CollectTablePoints();
        m_dwFinishFlags |= dwNew | FINISH_GAME_OVER;
        StampTurn();
    }
    return m_dwFinishFlags;
}

BOOL CTableRules::TurnOverdue() { return TRUE; }

// Besides the claimed type and the play to beat, a throw must consist of
// distinct card ids that the chair holds: a request is never trusted to name
// its own cards.
BOOL CTableRules::ValidatThrow(int nChair, const int* pCards, int nCount, DWORD dwType, int* pOut)
{
    int nValid = 0;
    // Looks at all CARD_LIST_SIZE slots whatever nCount says, so the caller's array must be that
    // long, with unused slots set to INVALID_OBJECT_ID.
    for (int i = 0; i < CARD_LIST_SIZE; ++i) {
        if (pCards[i] == INVALID_OBJECT_ID)
            continue;
        if (pCards[i] < 0 || pCards[i] >= m_nCardCount)
            return FALSE;
        // Without this check one held card could be named several times and be recognised as a
        // pair or a bomb.
        for (int j = 0; j < i; ++j)
            if (pCards[j] == pCards[i])
                return FALSE;
        ++nValid;
    }
    if (nValid == 0 || !HoldsAllCards(nChair, pCards, CARD_LIST_SIZE))
        return FALSE;
    PlayRecord rec;
    // The type is worked out afresh and must equal the claimed one; 0 means that the cards form no
    // play.
    const DWORD dwRecognised = RecognizeCards(CARD_LIST_SIZE, pCards, &rec);
    if (dwRecognised != dwType || dwRecognised == 0) {
        LogCardList("ValidatThrow失败", pCards, CARD_LIST_SIZE);
        if (IsValidChair(nChair) && m_pChairPlayer[nChair])
            ZflLogWrite("m_nRoomID=%d, %s", m_nRoomID,
                        (m_pChairPlayer[nChair]->dwFlags & 0x800) ? "手机端" : "PC客户端");
        ZflLogWrite(" === Type error === : client dwtype=0x%x,  server type=0x%x",
                    static_cast<unsigned>(dwType), static_cast<unsigned>(dwRecognised));
        return FALSE;
    }
    (void)nCount;
    return AcceptThrowAgainstTable(pCards, rec, pOut);
}

// When the player who went out is not followed, the lead goes to the
// partner while the partner still holds cards.
int CTableRules::AdvanceAfterPlay(int* pNewLead)
{
    return PassTurnAfterPlay(pNewLead, [this](int c) {
        const int partner = (c + 2) % 4;
        return CardsLeft(partner) > 0 ? partner : NextHolderChair(c);
    });
}

void CTableRules::DefaultAutoPlay(int, void*) {}

BOOL CTableRules::IsAutoPlay(int nChair)
{
    return IsValidChair(nChair) && (m_dwChairState[nChair] & CHAIR_STATE_AUTO_PLAY) != 0;
}

void CTableRules::SetAutoPlay(int nChair, BOOL bOn)
{
    if (!IsValidChair(nChair))
        return;
    if (bOn)
        m_dwChairState[nChair] |= CHAIR_STATE_AUTO_PLAY;
    else
        m_dwChairState[nChair] &= ~static_cast<DWORD>(CHAIR_STATE_AUTO_PLAY);
    // The owner is told on each call for a valid chair, even if the state was already the same.
    if (m_pOwner)
        m_pOwner->OnAutoPlay(this, nChair, bOn);
}

void CTableRules::StartTurnTimer()
{
    if ((m_dwStatus & STATUS_PLAYING) && IsValidChair(m_nTurnChair) && m_pOwner)
        m_pOwner->StartTimer(this, STATUS_PLAYING, TurnTimeLimit(m_nTurnChair, STATUS_PLAYING));
}

// Auto play gives a limit of 0, so that turn has no waiting time. While all hands are still full
// the first limit plus 5 applies, for example 30 + 5 = 35; once any chair has played a card, the
// second limit does.
int CTableRules::TurnTimeLimit(int nChair, DWORD dwKind)
{
    if (IsAutoPlay(nChair) || !(dwKind & STATUS_PLAYING))
        return 0;
    for (int c = 0; c < m_nChairCount; ++c)
        if (CardsLeft(c) < m_nHandSize)
            return m_Settings.nSecondThrowTime;
    return m_Settings.nFirstThrowTime + 5;
}

// Plays for the chair whose time ran out by building the pass or throw request that its player
// could have sent. On FALSE the outputs are left unset. The body needs room for the head and a
// full card list, because the whole list is copied even when few cards are chosen.
BOOL CTableRules::OnGameTimer(int* pRequestID, int* pSize, void* pBody)
{
    const int nChair = m_nTurnChair;
    if (!IsValidChair(nChair)) {
        ZflLogWrite("OnGameTimer, chairno is INVALID_OBJECT_ID, return FALSE");
        return FALSE;
    }
    SetAutoPlay(nChair, TRUE);
    if (!(m_dwStatus & STATUS_PLAYING))
        return FALSE;
    ZflLogWrite("------OnGameTimer start, table=%d, chairno=%d", m_nTableNo, nChair);
    int nHand[CARD_LIST_SIZE];
    ListChairCards(nChair, nHand, CARD_LIST_SIZE);
    int nChosen[CARD_LIST_SIZE];
    ClearCardArray(nChosen, CARD_LIST_SIZE);
    int nOut[CARD_LIST_SIZE];
    PlayRecord rec;
    // First choice: throw the entire hand if it forms one legal play, which ends the hand at once.
    DWORD dwType = RecognizeCards(CARD_LIST_SIZE, nHand, &rec);
    if (dwType != 0 && ValidatThrow(nChair, nHand, CountValidCards(nHand, CARD_LIST_SIZE), dwType, nOut)) {
        std::memcpy(nChosen, nHand, sizeof nChosen);
    } else if (m_dwStatus & STATUS_TO_BEAT) {
        dwType = 0;
        // A chair is not made to beat its own last play. With no usable hint the list stays empty,
        // and that becomes a pass.
        if (m_nLastPlayChair != nChair) {
            int nHint[HAND_SIZE];
            const int n = HintForChair(nChair, nHint);
            if (n > 0) {
                std::copy(nHint, nHint + HAND_SIZE, nChosen);
                dwType = RecognizeCards(CARD_LIST_SIZE, nChosen, &rec);
                if (dwType == 0 || !ValidatThrow(nChair, nChosen, n, dwType, nOut)) {
                    ClearCardArray(nChosen, CARD_LIST_SIZE);
                    dwType = 0;
                }
            }
        }
    } else {
        // On a lead a pass is not an option, so if the chosen group is refused, a single card goes
        // out instead.
        int nLead[HAND_SIZE];
        int nHand27[HAND_SIZE];
        ListHand(nChair, nHand27);
        ChooseAutoLead(nHand27, nLead);
        std::copy(nLead, nLead + HAND_SIZE, nChosen);
        dwType = RecognizeCards(CARD_LIST_SIZE, nChosen, &rec);
        if (dwType == 0 || !ValidatThrow(nChair, nChosen, CountValidCards(nChosen, CARD_LIST_SIZE),
                                         dwType, nOut)) {
            ClearCardArray(nChosen, CARD_LIST_SIZE);
            nChosen[0] = FirstCardOf(nChair);
            dwType = RecognizeCards(CARD_LIST_SIZE, nChosen, &rec);
        }
    }
    const int nCount = CountValidCards(nChosen, CARD_LIST_SIZE);
    const int nBodySize = nCount == 0 ? PASS_BODY_SIZE : THROW_BODY_HEAD + 4 * nCount;
    std::memset(pBody, 0, nCount == 0 ? PASS_BODY_SIZE : THROW_BODY_HEAD + 4 * CARD_LIST_SIZE);
    PutInt(pBody, 0, UserIDOfChair(nChair));
    PutInt(pBody, 4, m_nRoomID);
    PutInt(pBody, 8, m_nTableNo);
    PutInt(pBody, 12, nChair);
    PutInt(pBody, 24, INVALID_OBJECT_ID);
    if (nCount == 0) {
        ZflLogWrite("------OnGameTimer end, pass cards");
        *pRequestID = PASS_REQUEST;
    } else {
        ZflLogWrite("------OnGameTimer end, throw cards");
        *pRequestID = THROW_REQUEST;
        PutInt(pBody, THROW_TYPE_OFFSET, static_cast<int32_t>(dwType));
        PutInt(pBody, THROW_COUNT_OFFSET, nCount);
        std::memcpy(static_cast<char*>(pBody) + THROW_BODY_HEAD, nChosen, sizeof nChosen);
    }
    *pSize = nBodySize;
    return TRUE;
}

int CTableRules::DealCards()
{
    int nTable[4][HAND_SIZE];
    for (auto& row : nTable)
        ClearCardArray(row, HAND_SIZE);
    char bUsed[CARD_COUNT] = {};
    int nFaceUses[13] = {};
    for (int c = 0; c < 4; ++c) {
        // Fewer games mean more bombs. With limits of 5 and 10, a player with 4 games gets three,
        // one with 8 gets two, one with 20 gets one. An empty chair counts as 0 games.
        const int g = m_pChairPlayer[c] ? m_pChairPlayer[c]->nGames : 0;
        const int nBombs = g <= m_Settings.nZuoPaiBout1 ? 3 : g <= m_Settings.nZuoPaiBout2 ? 2 : 1;
        PlaceBombs(c, nBombs, nTable, bUsed, nFaceUses);
    }
    // Filling starts only after all bombs are placed, so a random card cannot take an id that a
    // bomb needs. The search for a free id ends as long as the four hands need no more cards than
    // the deck has.
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i < HAND_SIZE; ++i) {
            if (nTable[c][i] != INVALID_OBJECT_ID)
                continue;
            int id = RulesRandom() % CARD_COUNT;
            while (bUsed[id])
                id = (id + 1) % CARD_COUNT;
            bUsed[id] = 1;
            nTable[c][i] = id;
        }
    }
    AppendArrangedDeck(nTable);
    return 1;
}

void CTableRules::PlaceBombs(int nChair, int nCount, int (*pTable)[HAND_SIZE], char* pUsed,
                             int* pFaceUses)
{
    bool bDrawn[13] = {};
    for (int b = 0; b < nCount; ++b) {
        int f = RulesRandom() % 13;
        int steps = 0;
        // Looks for a face that has a set left and that this chair has not drawn yet. After 13
        // steps all faces have been tried.
        while ((pFaceUses[f] >= 2 || bDrawn[f]) && steps < 13) {
            f = (f + 1) % 13;
            ++steps;
        }
        // Second pass: a face this chair already drew is allowed again, as long as one of its two
        // sets is left.
        if (steps >= 13) {
            while (pFaceUses[f] >= 2 && steps < 26) {
                f = (f + 1) % 13;
                ++steps;
            }
            if (pFaceUses[f] >= 2)
                return;
        }
        bDrawn[f] = true;
        const int nCopy = pFaceUses[f]++ == 0 ? 0 : 13;
        for (int s = 0; s < 4; ++s) {
            // The four ids of a set lie 26 apart, and the second set of a face lies 13 higher.
            // Face 4 gives 4, 30, 56, 82 on first use and 17, 43, 69, 95 on the second.
            const int id = f + nCopy + 26 * s;
            int place = RulesRandom() % HAND_SIZE;
            int tries = 0;
            while (pTable[nChair][place] != INVALID_OBJECT_ID && tries++ < HAND_SIZE)
                place = (place + 1) % HAND_SIZE;
            pTable[nChair][place] = id;
            pUsed[id] = 1;
        }
    }
}

// Interleaves the hands so that a deal from position 0 returns them: slot i of chair j lands at 4
// * i + j, so slot 2 of chair 1 is at 9. This holds only if m_Deck is empty at the start.
void CTableRules::AppendArrangedDeck(int (*pTable)[HAND_SIZE])
{
    for (int i = 0; i < HAND_SIZE; ++i) {
        for (int j = 0; j < 4; ++j) {
            const int id = pTable[j][i];
            DeckItem item = {id, CardSuit(id), CardFace(id), DECK_STATE_IN_DECK, INVALID_OBJECT_ID, 0, 0};
            m_Deck.push_back(item);
        }
    }
}

int CTableRules::HintForChair(int nChair, int* pOut)
{
    ClearCardArray(pOut, HAND_SIZE);
    HintSituation s = {};
    int nLast[HAND_SIZE];
    ClearCardArray(nLast, HAND_SIZE);
    int k = 0;
    // Closes the gaps in the last play. If no card is found, the hint is asked for a lead instead
    // of an answer.
    for (int i = 0; i < CARD_LIST_SIZE && k < HAND_SIZE; ++i)
        if (m_nLastPlayCards[i] >= 0)
            nLast[k++] = m_nLastPlayCards[i];
    std::copy(nLast, nLast + HAND_SIZE, s.nToBeat);
    ListHand(nChair, s.nHand);
    s.bLeading = k == 0 ? 1 : 0;
    s.dwRoomOptions = 0;
    s.nBeaterCardsLeft = IsValidChair(m_nLastPlayChair) ? CardsLeft(m_nLastPlayChair) : 0;
    int nHolders = 0;
    for (int c = 0; c < m_nChairCount; ++c)
        nHolders += CardsLeft(c) > 0 ? 1 : 0;
    s.nHoldersLeft = nHolders;
    CPlayHint hint;
    hint.LoadSituation(s);
    return hint.SearchPlay(pOut);
}

int CTableRules::ChooseAutoLead(const int* pHand, int* pOut)
{
    ClearCardArray(pOut, HAND_SIZE);
    int counts[TALLY_BUFFER_SIZE] = {};
    for (int i = 0; i < HAND_SIZE; ++i)
        if (pHand[i] >= 0)
            ++counts[GetCardValueIndex(pHand[i])];
    int v = 0;
    // Takes the lowest value held one to three times, which spares groups of four or more. With
    // four cards of value 1 and two of value 3, the pair of 3 is led. The next loop breaks up a
    // larger group only if nothing else is left.
    for (int x = 1; x <= BIG_JOKER_VALUE && v == 0; ++x)
        if (counts[x] >= 1 && counts[x] <= 3)
            v = x;
    for (int x = 1; x <= BIG_JOKER_VALUE && v == 0; ++x)
        if (counts[x] > 0)
            v = x;
    int n = 0;
    for (int i = 0; i < HAND_SIZE && v != 0; ++i)
        if (pHand[i] >= 0 && GetCardValueIndex(pHand[i]) == v)
            pOut[n++] = pHand[i];
    return n;
}

void CTableRules::UpdateWinStreaks(int nFirstOut, DWORD)
{
    if (!m_Settings.nMobileRoom || nFirstOut < 0 || nFirstOut >= 4)
        return;
    for (int c = 0; c < 4; ++c) {
        const int nUser = UserIDOfChair(c);
        if (nUser > 0)
            UpdateWinRecord(nUser, c % 2 == nFirstOut % 2);
    }
}

// Packs a record into one number: best streak times 1000, current streak times 10, last result.
// From 3021 a win gives 3031 and a loss gives 3000, so the best streak outlives a loss.
int CTableRules::UpdateWinRecord(int nUserID, BOOL bWon)
{
    const std::string path = ProgramPath("TeskRecord.ini");
    char section[32], key[32], value[32];
    // Users are grouped by thousands: id 123456 is stored under key 123456 in section Record123.
    std::snprintf(section, sizeof section, "Record%ld", static_cast<long>(nUserID / 1000));
    std::snprintf(key, sizeof key, "%ld", static_cast<long>(nUserID));
    const int v = static_cast<int>(ZflGetProfileInt(section, key, 0, path.c_str()));
    int best = v / 1000, streak = v / 10 % 100, last = v % 10;
    if (last == 1) {
        if (bWon) {
            ++streak;
            best = std::max(best, streak);
        } else {
            streak = 0;
            last = 0;
        }
    } else if (bWon) {
        best = std::max(best, 1);
        streak = 1;
        last = 1;
    }
    const int nNew = best * 1000 + streak * 10 + last;
    std::snprintf(value, sizeof value, "%d", nNew);
    ZflWriteProfileString(section, key, value, path.c_str());
    return nNew;
}

// Returns the packed number as UpdateWinRecord stores it, so file, section and key must be built
// the same way in both. A chair without a user gives 0.
int CTableRules::ReadWinRecord(int nChair)
{
    const int nUser = UserIDOfChair(nChair);
    if (nUser <= 0)
        return 0;
    const std::string path = ProgramPath("TeskRecord.ini");
    char section[32], key[32];
    std::snprintf(section, sizeof section, "Record%ld", static_cast<long>(nUser / 1000));
    std::snprintf(key, sizeof key, "%ld", static_cast<long>(nUser));
    return static_cast<int>(ZflGetProfileInt(section, key, 0, path.c_str()));
}

void CTableRules::WriteScoreLog(int nUserID, int nRoomType, int nBaseScore, int nWinOrLose,
                                int nDouble, int nMultiply, int nContribute, int nScoreDiff,
                                int nOldScore)
{
    // Held from reading the switch to closing the file. A file that cannot be opened drops the
    // line without stopping the settlement.
    std::lock_guard<std::mutex> guard(g_ScoreLogLock);
    if (!g_bScoreLogOn)
        return;
    ZflLocalTime t;
    ZflGetLocalTime(&t);
    char name[64];
    std::snprintf(name, sizeof name, "积分记录_%04d_%02d_%02d.log", t.nYear, t.nMonth, t.nDay);
    FILE* f = std::fopen(ProgramPath(name).c_str(), "ab");
    if (!f)
        return;
    std::fprintf(f,
                 "UserID:%d roomtype:%d BaseScore:%d winorlose:%d nDouble:%d mutiply:%d "
                 "contribute:%d ScoreDiffs:%d OldScore:%d\r\n",
                 nUserID, nRoomType, nBaseScore, nWinOrLose, nDouble, nMultiply, nContribute,
                 nScoreDiff, nOldScore);
    std::fclose(f);
}

// Gives the fraction by which CalcScoreDiffs raises a winner's gain. Outside rule 8 it is 0; with
// no share to cover it is 1; otherwise a deposit of 100 against a share of 400 gives 0.25, with 1
// as the upper limit.
double CTableRules::MemberRatio(int nChair)
{
    if (m_StartParams.nFeeRule != 8 || !IsValidChair(nChair))
        return 0.0;
    int nShares[4];
    MemberShares(nShares);
    const int nShare = nChair < 4 ? nShares[nChair] : 0;
    if (nShare == 0)
        return 1.0;
    const int nDeposit = m_pChairPlayer[nChair] ? m_pChairPlayer[nChair]->nDeposit : 0;
    return nDeposit < nShare ? static_cast<double>(nDeposit) / nShare : 1.0;
}

void CTableRules::MemberShares(int* pShares)
{
    for (int c = 0; c < 4; ++c) {
        pShares[c] = 0;
        // A chair has a share only while the switch is off and its value is above the threshold. A
        // base score of 20 and a multiplier of 2 give 20 * 20 * 2 = 800.
        if (!m_bShareSwitch && m_nShareThreshold < m_nShareValue[c])
            pShares[c] = m_nBaseScore * m_nBaseScore * m_Settings.nBaseScoreMul;
    }
}
