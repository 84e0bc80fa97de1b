// The card area's advice: the hint search's situation for the own hand,
// the beating play, the cannot-beat test, the lead choice, the hint cycle
// and trusteeship's choice. Every judgement is a local rules object with
// the room's variant (CRoomRules) or a local hint search (CPlayHint).
#include "CardArea.h"

#include "CardArray.h"
#include "PlayHint.h"
#include "RoomRules.h"

#include <algorithm>
#include <cstring>

namespace {

// Each step of the cycle beats the one before, so it ends long before this;
// the bound only keeps a faulty comparison from spinning.
const int kMaxCycleSteps = CARD_COUNT;

// The hand's cards per play value (17 entries).
void TallyValues(CTableRules& rules, const int* pHand, int* pValues)
{
    int sft[TALLY_BUFFER_SIZE] = {};
    // The fill covers the whole buffer, so pValues must hold TALLY_BUFFER_SIZE ints, although
    // callers look for values only below VALUE_TALLY_SIZE.
    std::fill(pValues, pValues + TALLY_BUFFER_SIZE, 0);
    rules.CountCardsBySuitFace(pHand, CCardArea::PLACES, sft);
    rules.FoldFaceCounts(sft, pValues);
}

} // namespace

void CCardArea::MakeTablePlay(int nChair, DWORD dwType, const int* pCards, int* pTablePlay)
{
    std::memset(pTablePlay, 0, TABLE_PLAY_INTS * sizeof(int));
    // Card id 0 is a real card, so the zeros left by the memset would read as cards here; this
    // fill has to come after it.
    std::fill(pTablePlay + TP_CARDS, pTablePlay + TABLE_PLAY_INTS, -1);
    pTablePlay[TP_CHAIR] = nChair;
    pTablePlay[TP_TYPE] = static_cast<int>(dwType);
    int n = 0;
    // Gaps are closed up: a list starting 5, -1, 9 puts 5 at int 21 and 9 at int 22, with a count
    // of 2. A null list gives an empty play; any other must have 27 entries.
    for (int i = 0; pCards && i < PLACES; ++i)
        if (pCards[i] >= 0)
            pTablePlay[TP_CARDS + n++] = pCards[i];
    pTablePlay[TP_COUNT] = n;
}

void CCardArea::GetTablePlay(int* pTablePlay) const
{
    MakeTablePlay(SeatToChair(m_nBeatSeat), m_dwBeatType, m_nBeatCards, pTablePlay);
}

void CCardArea::BuildHintSituation(const int* pHand, const int* pTablePlay, HintSituation& s) const
{
    std::memset(&s, 0, sizeof s);
    for (int i = 0; i < PLACES; ++i) {
        // Only the ids and the chair are read from the record, never its type or count, so a
        // caller may leave the type 0.
        s.nToBeat[i] = pTablePlay[TP_CARDS + i];
        s.nHand[i] = pHand[i];
    }
    s.bLeading = CountValidCards(s.nToBeat, PLACES) == 0;
    s.dwRoomOptions = GetRoomOptions();
    const int nBeater = pTablePlay[TP_CHAIR];
    // The count stays 0 from the memset when leading or when the chair is outside the table.
    if (!s.bLeading && IsTableChair(nBeater))
        s.nBeaterCardsLeft = CountHandCards(ChairToSeat(nBeater));
    // Playing order runs own + 3, own + 2, own + 1 (mod 4): the seats 2, 1
    // and 0, whatever the own chair; the partner sits at seat 1.
    for (int nSeat = PrevSeat(OWN_SEAT); nSeat != OWN_SEAT; nSeat = PrevSeat(nSeat))
        if (CountHandCards(nSeat) > 0) {
            // Seats that have run out of cards are passed over: with seat 2 empty and seat 1 still
            // holding cards the partner is next. If no other seat holds any, the flag stays 0.
            s.bNextIsPartner = nSeat == TOP_SEAT;
            break;
        }
    for (int nSeat = 0; nSeat < 4; ++nSeat)
        s.nHoldersLeft += CountHandCards(nSeat) > 0 ? 1 : 0;
}

int CCardArea::SearchHint(int nMode, const int* pHand, const int* pTablePlay, int* pOut) const
{
    HintSituation situation;
    BuildHintSituation(pHand, pTablePlay, situation);
    CPlayHint hint;
    hint.LoadSituation(situation);
    ClearCardArray(pOut, PLACES);
    return nMode == 1 ? hint.SearchPlayForced(pOut) : hint.SearchPlay(pOut);
}

int CCardArea::FindBeatingPlay(int* pOut) const
{
    int hand[PLACES], table[TABLE_PLAY_INTS];
    GetHandCards(OWN_SEAT, hand);
    GetTablePlay(table);
    return SearchHint(0, hand, table, pOut);
}

int CCardArea::CheckCannotBeat() const
{
    const bool bWild = (GetRoomOptions() & (ROOM_OPTION_BIG_JOKERS_WILD | ROOM_OPTION_ALL_JOKERS_WILD)) != 0;
    if (!bWild && m_dwBeatType == PLAY_JOKER_BOMB)
        return 2;
    const int nOwn = CountHandCards(OWN_SEAT);
    // Being shorter than the play is not enough, since a small bomb may still win. Three cards
    // against a five-card play give 2 without wild jokers, but go on to the search with them.
    if (nOwn < CountValidCards(m_nBeatCards, PLACES) && nOwn < (bWild ? 3 : 4))
        return 2;
    int hand[PLACES], table[TABLE_PLAY_INTS], out[PLACES];
    GetHandCards(OWN_SEAT, hand);
    GetTablePlay(table);
    return SearchHint(1, hand, table, out) == 0 ? 1 : 0;
}

int CCardArea::ChooseLeadCards(const int* pHand, int* pOut)
{
    ClearCardArray(pOut, PLACES);
    CRoomRules rules;
    int values[TALLY_BUFFER_SIZE];
    TallyValues(rules, pHand, values);
    // v is both the result and the stop flag of the two passes. With four cards of value 0 and two
    // of value 2, the first pass skips the four and picks 2; the second pass matters only when
    // every value held has four or more. An empty hand leaves v at -1 and returns 0.
    int v = -1;
    for (int i = 0; i < VALUE_TALLY_SIZE && v < 0; ++i)
        if (values[i] >= 1 && values[i] <= 3)
            v = i;
    for (int i = 0; i < VALUE_TALLY_SIZE && v < 0; ++i)
        if (values[i] > 0)
            v = i;
    int n = 0;
    for (int i = 0; v >= 0 && i < PLACES; ++i)
        if (pHand[i] >= 0 && rules.GetCardValueIndex(pHand[i]) == v)
            pOut[n++] = pHand[i];
    return n;
}

int CCardArea::FindLeadPlay(int* pOut) const
{
    int hand[PLACES];
    GetHandCards(OWN_SEAT, hand);
    return ChooseLeadCards(hand, pOut);
}

BOOL CCardArea::BreaksBombs(const int* pHand, const int* pCandidate)
{
    CRoomRules rules;
    PlayRecord rec;
    int allowed;
    switch (rules.RecognizeCards(PLACES, pCandidate, &rec)) {
    case PLAY_SINGLE:
    case PLAY_PAIR:
    case PLAY_TRIPLE: allowed = 0; break;
    case PLAY_STRAIGHT:
    case PLAY_PAIRS_RUN:
    case PLAY_TRIPLES_RUN: allowed = 1; break;
    default: return FALSE;
    }
    int values[TALLY_BUFFER_SIZE];
    TallyValues(rules, pHand, values);
    bool touched[TALLY_BUFFER_SIZE] = {};
    int nTouched = 0;
    for (int i = 0; i < PLACES; ++i) {
        if (pCandidate[i] < 0)
            continue;
        const int v = rules.GetCardValueIndex(pCandidate[i]);
        // The group size comes from the whole hand, not the candidate, and each value counts once.
        // A pair out of five equal cards touches one group, over the limit of 0; a straight
        // through one such group passes, through two it does not.
        if (values[v] >= 4 && !touched[v]) {
            touched[v] = true;
            ++nTouched;
        }
    }
    return nTouched > allowed;
}

BOOL CCardArea::IsHintPlayable(const int* pList) const
{
    return IsPlayableList(pList, CountValidCards(m_nBeatCards, PLACES) > 0);
}

int CCardArea::CycleHint(BOOL bSelectionPlayable, int* pOut) const
{
    int hand[PLACES], table[TABLE_PLAY_INTS], cand[PLACES];
    GetHandCards(OWN_SEAT, hand);
    GetTablePlay(table);
    ClearCardArray(pOut, PLACES);
    int n = SearchHint(1, hand, table, cand);
    if (n == 0)
        return 0;
    const int nChair = table[TP_CHAIR];
    int after[TABLE_PLAY_INTS];
    if (bSelectionPlayable) {
        int sel[PLACES];
        GetSelectedCards(OWN_SEAT, sel);
        // Posing the selection as the play to beat makes the search return the suggestion after
        // it. The chair is kept so that the beater's remaining cards stay the same.
        MakeTablePlay(nChair, 0, sel, after);
        n = SearchHint(1, hand, after, cand);
        // Nothing beats the selection, so the cycle starts again from the table's play.
        if (n == 0)
            n = SearchHint(1, hand, table, cand);
    }
    for (int step = 0; n > 0 && BreaksBombs(hand, cand); ++step) {
        if (step == kMaxCycleSteps)
            return 0;
        // A rejected candidate becomes the next play to beat. When nothing follows it, n is 0 and
        // pOut stays cleared.
        MakeTablePlay(nChair, 0, cand, after);
        n = SearchHint(1, hand, after, cand);
    }
    if (n > 0)
        std::copy(cand, cand + PLACES, pOut);
    return n;
}

BOOL CCardArea::NextHint(BOOL bSelectionPlayable)
{
    int hand[PLACES], cand[PLACES];
    if (GetHandCards(OWN_SEAT, hand) == 0)
        return FALSE;
    // When leading there is no cycle: the whole hand is suggested if it is one play, else the lead
    // choice, whatever is selected now.
    if (CountValidCards(m_nBeatCards, PLACES) == 0) {
        if (IsHintPlayable(hand))
            std::copy(hand, hand + PLACES, cand);
        else if (ChooseLeadCards(hand, cand) == 0 || !IsHintPlayable(cand))
            return FALSE;
    } else if (CycleHint(bSelectionPlayable, cand) == 0 || !IsHintPlayable(cand)) {
        return FALSE;
    }
    // Reached only with a checked candidate, so a failed hint leaves the selection as it was.
    SelectCards(OWN_SEAT, cand);
    RedrawHand(OWN_SEAT);
    return TRUE;
}

BOOL CCardArea::ChooseAutoPlay(BOOL bLeading, int* pOut) const
{
    const BOOL bMustBeat = !bLeading;
    // Going out in one play comes first, even over a partner's play. pOut serves as scratch here
    // and is rewritten on every later path.
    if (GetHandCards(OWN_SEAT, pOut) > 0 && IsPlayableList(pOut, bMustBeat))
        return TRUE;
    if (bLeading) {
        if (FindLeadPlay(pOut) > 0 && IsPlayableList(pOut, FALSE))
            return TRUE;
        // A leader does not pass while holding cards: the last card goes out alone, and only an
        // empty hand gives FALSE.
        const int last = LastCardIndex(OWN_SEAT);
        ClearCardArray(pOut, PLACES);
        if (last < 0)
            return FALSE;
        pOut[0] = m_hand[OWN_SEAT][last].nCard;
        return TRUE;
    }
    // The seat is -1 while none is recorded, so it is tested before its team is looked up. A
    // partner's play is left standing.
    const bool bPartnersPlay = IsSeat(m_nBeatSeat) && GetSeatTeam(m_nBeatSeat) == GetSeatTeam(OWN_SEAT);
    if (!bPartnersPlay && FindBeatingPlay(pOut) > 0 && IsPlayableList(pOut, TRUE))
        return TRUE;
    ClearCardArray(pOut, PLACES);
    return FALSE;
}
