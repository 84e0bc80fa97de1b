/*
 * Finds a playable set of cards for one hand, either as a lead or as a reply to the play on the
 * table. LoadSituation must run first: it fills the hand, the tallies per value and the type,
 * value and size of the play to beat. A search then runs through HintSearch, which tries the whole
 * hand, then a lead or the routine for the type to beat. The Find routines read the tallies to
 * pick a candidate and build it in the shared m_nAnswer, where the Take and Append helpers depend
 * on what is already there. For a reply, CheckAnswer has the last word.
 */
#include "PlayHint.h"
#include "CardArray.h"
#include "GameHelpers.h"

#include <cstring>

// Until a situation is loaded the card count stays 0, so a search returns an empty answer.
// LoadSituation does not set m_nSmallestBomb, so the 4 given here is the size the bomb searches
// start from.
CPlayHint::CPlayHint()
    : m_bLeading(FALSE),
      m_nPresetAnswer(0),
      m_dwBeatType(0),
      m_nBeatValue(0),
      m_nBeatCount(0),
      m_nCardCount(0),
      m_bBigJokersWild(FALSE),
      m_bAllJokersWild(FALSE),
      m_nSmallestBomb(4),
      m_bForced(false),
      m_dwRoomOptions(0),
      m_nBeaterCardsLeft(0),
      m_nUnread1(0),
      m_nUnread2(0),
      m_bNextIsPartner(FALSE),
      m_nLeadStyle(0),
      m_nHoldersLeft(0)
{
    ClearCardArray(m_nToBeat, HAND_SIZE);
    ClearCardArray(m_nHand, HAND_SIZE);
    ClearCardArray(m_nAnswer, HAND_SIZE);
    std::memset(m_nSuitFaceTally, 0, sizeof(m_nSuitFaceTally));
    std::memset(m_nValueTally, 0, sizeof(m_nValueTally));
}

CPlayHint::~CPlayHint() = default;

void CPlayHint::LoadSituation(const HintSituation& situation)
{
    RulesSeedRandom(0);
    m_nPresetAnswer = situation.nPresetAnswer;
    m_bLeading = situation.bLeading;
    m_dwRoomOptions = static_cast<DWORD>(situation.dwRoomOptions);
    m_nBeaterCardsLeft = situation.nBeaterCardsLeft;
    m_nUnread1 = situation.nUnread1;
    m_nUnread2 = situation.nUnread2;
    m_bNextIsPartner = situation.bNextIsPartner;
    m_nLeadStyle = situation.nLeadStyle;
    m_nHoldersLeft = situation.nHoldersLeft;

    std::memcpy(m_nToBeat, situation.nToBeat, sizeof(m_nToBeat));
    CompactCards(m_nToBeat);
    // The variant has to be set before the two wild flags are read and before the table play is
    // recognized, because m_Rules answers all three.
    m_Rules.SetRuleVariant(m_dwRoomOptions);
    m_bBigJokersWild = m_Rules.BigJokersWild();
    m_bAllJokersWild = m_Rules.AllJokersWild();
    PlayRecord rec = {};
    m_dwBeatType = m_Rules.RecognizeCards(HAND_SIZE, m_nToBeat, &rec);
    m_nBeatValue = rec.nValue;
    m_nBeatCount = CountValidCards(m_nToBeat, HAND_SIZE);

    // The hand keeps each valid id once; anything else cannot be played.
    ClearCardArray(m_nHand, HAND_SIZE);
    // Kept cards are packed to the front: 5, 5, -1, 9 becomes 5, 9. At most one card is written
    // per card read, so out cannot pass HAND_SIZE.
    int out = 0;
    for (int i = 0; i < HAND_SIZE; ++i) {
        const int card = situation.nHand[i];
        if (card < 0 || card >= CARD_COUNT)
            continue;
        BOOL seen = FALSE;
        for (int j = 0; j < out; ++j)
            if (m_nHand[j] == card)
                seen = TRUE;
        if (!seen)
            m_nHand[out++] = card;
    }
    std::memset(m_nSuitFaceTally, 0, sizeof(m_nSuitFaceTally));
    std::memset(m_nValueTally, 0, sizeof(m_nValueTally));
    m_Rules.CountCardsBySuitFace(m_nHand, HAND_SIZE, m_nSuitFaceTally);
    // The searches choose values from these tallies but take the cards from m_nHand, so the two
    // must always describe the same cards.
    m_nCardCount = m_Rules.FoldFaceCounts(m_nSuitFaceTally, m_nValueTally);
    ClearCardArray(m_nAnswer, HAND_SIZE);
}

// Respects a preset answer: when following with a nonzero m_nPresetAnswer, only a winning whole
// hand is returned, otherwise the count is 0. pOut needs room for HAND_SIZE ints, since the full
// array is copied even when there is no hint.
int CPlayHint::SearchPlay(int* pOut)
{
    m_bForced = false;
    HintSearch();
    CompactCards(m_nAnswer);
    std::memcpy(pOut, m_nAnswer, sizeof(m_nAnswer));
    return AnswerCount();
}

// Differs from SearchPlay only in the flag, which makes HintSearch go on to the search by type
// even if a preset answer exists.
int CPlayHint::SearchPlayForced(int* pOut)
{
    m_bForced = true;
    HintSearch();
    CompactCards(m_nAnswer);
    std::memcpy(pOut, m_nAnswer, sizeof(m_nAnswer));
    return AnswerCount();
}

void CPlayHint::HintSearch()
{
    ClearAnswer();
    if (m_nCardCount == 0)
        return;
    // Playing every card at once comes before all else, even before the preset answer is
    // considered.
    if (TryWholeHand())
        return;
    // A lead has nothing to beat, so SearchLead's choice stands without the CheckAnswer call at
    // the end.
    if (m_bLeading) {
        SearchLead();
        return;
    }
    if (!m_bForced && m_nPresetAnswer != 0)
        return;
    switch (m_dwBeatType) {
    case PLAY_SINGLE:
        SearchSingle();
        break;
    case PLAY_PAIR:
        SearchPair();
        break;
    case PLAY_TRIPLE:
        SearchTriple();
        break;
    case PLAY_STRAIGHT:
        SearchStraight();
        break;
    case PLAY_PAIRS_RUN:
        SearchPairsRun();
        break;
    case PLAY_TRIPLES_RUN:
        SearchTriplesRun();
        break;
    case PLAY_BOMB:
        SearchBomb();
        break;
    case PLAY_BOMB_RUN:
        SearchBombRun();
        break;
    case PLAY_TRIPLES_WITH_PAIRS:
        SearchTriplesWithPairs();
        break;
    default:
        break;
    }
    // The results of the Search routines are ignored; this check decides. It also rejects the
    // empty answer left by a failed search or by a type without a case. A rejected candidate is
    // cleared and no further one is tried.
    if (!CheckAnswer())
        ClearAnswer();
}

BOOL CPlayHint::TryWholeHand()
{
    std::memcpy(m_nAnswer, m_nHand, sizeof(m_nAnswer));
    if (CheckAnswer())
        return TRUE;
    ClearAnswer();
    return FALSE;
}

// Accepts an answer only if it has at least one card, repeats no id, uses only cards from the hand
// and is recognized as a play. When leading that is enough; otherwise it must also compare as
// higher than the table play.
BOOL CPlayHint::CheckAnswer()
{
    if (AnswerCount() < 1 || !HasNoDuplicateIds(m_nAnswer, HAND_SIZE))
        return FALSE;
    for (int i = 0; i < HAND_SIZE; ++i) {
        if (m_nAnswer[i] < 0)
            continue;
        BOOL held = FALSE;
        for (int j = 0; j < HAND_SIZE && !held; ++j)
            held = m_nHand[j] == m_nAnswer[i];
        if (!held)
            return FALSE;
    }
    PlayRecord answer = {};
    if (m_Rules.RecognizeCards(HAND_SIZE, m_nAnswer, &answer) == 0)
        return FALSE;
    if (m_bLeading)
        return TRUE;
    // ComparePlays needs a full record for both sides, and LoadSituation keeps only the type and
    // value, so the table play is recognized again.
    PlayRecord beat = {};
    m_Rules.RecognizeCards(HAND_SIZE, m_nToBeat, &beat);
    return m_Rules.ComparePlays(HAND_SIZE, m_nAnswer, &answer, m_nToBeat, &beat) ==
           COMPARE_HIGHER;
}

// ---- card operations -----------------------------------------------------

int CPlayHint::AnswerCount() const
{
    return CountValidCards(m_nAnswer, HAND_SIZE);
}

void CPlayHint::ClearAnswer()
{
    ClearCardArray(m_nAnswer, HAND_SIZE);
}

// Returns the lowest value strictly between nStart and nLimit that is held exactly n times, or at
// least n times without bExact. Both bounds are exclusive, and 0 means none, which is why 0 also
// serves as the start for "any value".
int CPlayHint::FindValue(int nStart, int n, int nLimit, BOOL bExact)
{
    if (m_nCardCount < n)
        return 0;
    if (nLimit > VALUE_TALLY_SIZE)
        nLimit = VALUE_TALLY_SIZE;
    for (int v = nStart + 1; v < nLimit; ++v) {
        if (v <= 0 || v == 14)
            continue;
        if (bExact ? m_nValueTally[v] == n : m_nValueTally[v] >= n)
            return v;
    }
    return 0;
}

// Appends after the last used slot, so several calls build up a run. It takes at most n cards and
// quietly fewer if the hand is short, which FindWildRun relies on when jokers fill the gaps.
void CPlayHint::TakeCardsOfValue(int v, int n)
{
    int pos = 0;
    for (int i = 0; i < HAND_SIZE; ++i)
        if (m_nAnswer[i] >= 0)
            pos = i + 1;
    for (int i = 0; i < HAND_SIZE && n > 0 && pos < HAND_SIZE; ++i)
        if (m_nHand[i] >= 0 && m_Rules.GetCardValueIndex(m_nHand[i]) == v) {
            m_nAnswer[pos++] = m_nHand[i];
            --n;
        }
}

// Writes from slot 0 rather than appending, so the answer must be empty beforehand and any jokers
// must be added afterwards.
void CPlayHint::TakeAllOfValue(int v)
{
    int pos = 0;
    for (int i = 0; i < HAND_SIZE; ++i)
        if (m_nHand[i] >= 0 && m_Rules.GetCardValueIndex(m_nHand[i]) == v)
            m_nAnswer[pos++] = m_nHand[i];
}

int CPlayHint::ListJokers(BOOL bBigOnly, int* pOut)
{
    int n = 0;
    for (int i = 0; i < HAND_SIZE; ++i) {
        const int v = m_nHand[i] >= 0 ? m_Rules.GetCardValueIndex(m_nHand[i]) : 0;
        if (v == BIG_JOKER_VALUE || (!bBigOnly && v == SMALL_JOKER_VALUE))
            pOut[n++] = m_nHand[i];
    }
    return n;
}

// Adds n jokers in hand order after the last used slot, or leaves the answer untouched and returns
// FALSE if fewer are held.
BOOL CPlayHint::AppendJokers(int n, BOOL bBigOnly)
{
    int jokers[HAND_SIZE];
    if (ListJokers(bBigOnly, jokers) < n)
        return FALSE;
    int pos = 0;
    for (int i = 0; i < HAND_SIZE; ++i)
        if (m_nAnswer[i] >= 0)
            pos = i + 1;
    for (int i = 0; i < n && pos < HAND_SIZE; ++i)
        m_nAnswer[pos++] = jokers[i];
    return TRUE;
}

// ---- candidate kinds -------------------------------------------------------

BOOL CPlayHint::FindSameKind(int v, int u)
{
    // An exact count is preferred so that larger groups stay whole. To beat value 5 with a single,
    // holding two of 7 and one of 9 gives the 9. Only if no exact match exists is a bigger group
    // split, and then only below value 14. For triples the loop does not run, so a larger group is
    // never split for one.
    int x = FindValue(v, u, 17, TRUE);
    for (int n = u + 1; x == 0 && n <= 3; ++n)
        x = FindValue(v, n, 14, FALSE);
    if (x == 0)
        return FALSE;
    TakeCardsOfValue(x, u);
    return TRUE;
}

// Looks for n neighbouring values with at least u cards each, starting above v. With v = 3, n = 5
// and u = 1 the first try is values 4 to 8. Larger groups may be split to fill the run.
BOOL CPlayHint::FindRun(int v, int n, int u)
{
    if (n <= 0)
        return FALSE;
    // The run may not reach the 2.
    for (int t = v + 1; t >= 1 && t + n - 1 <= VALUE_ACE; ++t) {
        BOOL ok = TRUE;
        for (int i = 0; i < n && ok; ++i)
            ok = OwnCount(t + i) >= u;
        if (!ok)
            continue;
        ClearAnswer();
        for (int i = 0; i < n; ++i)
            TakeCardsOfValue(t + i, u);
        return TRUE;
    }
    return FALSE;
}

// Tries size s above nStart first, then each larger size up to 8 from the lowest value, since a
// larger bomb need not have a higher value. With nStart 6 and s 4, four of value 9 are chosen
// before five of value 2. Counts are matched exactly, so a bomb is taken whole.
BOOL CPlayHint::FindBomb(int nStart, int s)
{
    ClearAnswer();
    int x = FindValue(nStart, s, 17, TRUE);
    for (int size = s + 1; x == 0 && size <= 8; ++size)
        x = FindValue(0, size, 17, TRUE);
    if (x == 0)
        return FALSE;
    TakeAllOfValue(x);
    return TRUE;
}

BOOL CPlayHint::FindThreeJokers()
{
    if (OwnCount(SMALL_JOKER_VALUE) + OwnCount(BIG_JOKER_VALUE) != 3)
        return FALSE;
    ClearAnswer();
    AppendJokers(3, FALSE);
    return TRUE;
}

BOOL CPlayHint::FindFourJokers()
{
    if (OwnCount(SMALL_JOKER_VALUE) != 2 || OwnCount(BIG_JOKER_VALUE) != 2)
        return FALSE;
    ClearAnswer();
    // These ids are written directly instead of being collected from the hand; CheckAnswer later
    // confirms that each one is held.
    const int ids[] = {104, 105, 106, 107};
    std::memcpy(m_nAnswer, ids, sizeof(ids));
    return TRUE;
}

BOOL CPlayHint::FindBombRun(int nStart, int s)
{
    // One qualifying candidate, whole: starts upward, then sizes upward.
    for (int size = s; size <= 8; ++size) {
        // Only a run of the same size has to start above nStart; a larger size may start at 1.
        const int from = size == s ? nStart + 1 : 1;
        for (int t = from < 1 ? 1 : from; t <= 9; ++t) {
            // The smallest of the three counts sets how many cards each value gives. Counts 4, 5,
            // 4 give four of each, 12 cards, and one card of the middle value stays behind.
            int m = OwnCount(t);
            for (int i = 1; i < 3; ++i)
                if (OwnCount(t + i) < m)
                    m = OwnCount(t + i);
            if (m < size)
                continue;
            ClearAnswer();
            for (int i = 0; i < 3; ++i)
                TakeCardsOfValue(t + i, m);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CPlayHint::FindWildKind(int v, int u, BOOL bBigOnly)
{
    int jokers[HAND_SIZE];
    const int held = ListJokers(bBigOnly, jokers);
    // The limit is exclusive. With only big jokers wild, value 15 can still be the base; with all
    // jokers wild, neither 15 nor 16 can.
    const int limit = bBigOnly ? 16 : 15;
    // With i = u the jokers make the whole play (a small with a big joker
    // for a pair when all jokers are wild).
    for (int i = 1; i <= held && u - i >= 0; ++i) {
        // Fewer jokers are tried first. For a pair above value 5, i = 1 looks for a value held
        // once, say 8, and adds one joker. When i equals u the count sought is 0, so the value
        // found gives no cards and the jokers form the play.
        const int x = FindValue(v, u - i, limit, TRUE);
        if (x == 0)
            continue;
        ClearAnswer();
        TakeAllOfValue(x);
        AppendJokers(i, bBigOnly);
        return TRUE;
    }
    return FALSE;
}

BOOL CPlayHint::FindWildRun(int v, int n, int u, BOOL bBigOnly)
{
    if (n <= 0 || v >= VALUE_TWO - n)
        return FALSE;
    int jokers[HAND_SIZE];
    const int held = ListJokers(bBigOnly, jokers);
    // Only starts whose n values end at the A at the latest.
    for (int t = v + 1; t + n - 1 <= VALUE_ACE; ++t) {
        if (t < 1)
            continue;
        // Counts the cards missing over the whole run. For three pairs with counts 2, 1, 0 that is
        // 0 + 1 + 2 = 3 jokers.
        int needed = 0;
        for (int i = 0; i < n; ++i)
            if (OwnCount(t + i) < u)
                needed += u - OwnCount(t + i);
        if (needed > held)
            continue;
        ClearAnswer();
        for (int i = 0; i < n; ++i)
            TakeCardsOfValue(t + i, u);
        AppendJokers(needed, bBigOnly);
        return TRUE;
    }
    return FALSE;
}

BOOL CPlayHint::FindWildBomb(int v, int s, BOOL bBigOnly)
{
    ClearAnswer();
    int jokers[HAND_SIZE];
    const int held = ListJokers(bBigOnly, jokers);
    if (held == 0)
        return FALSE;
    const int limit = bBigOnly ? 16 : 15;
    // The value's cards must go in before the jokers, because TakeAllOfValue starts at slot 0 and
    // would overwrite them.
    auto take = [&](int x, int j) {
        TakeAllOfValue(x);
        AppendJokers(j, bBigOnly);
        return TRUE;
    };
    // One joker raises s - 1 cards to size s, which still needs a value above v.
    int x = FindValue(v, s - 1, limit, TRUE);
    if (x != 0)
        return take(x, 1);
    // Here s cards plus a joker make s + 1, a larger bomb, so any value will do.
    x = FindValue(0, s, limit, TRUE);
    if (x != 0)
        return take(x, 1);
    // With s = 4 and j = 2, three cards of any value plus two jokers make five; failing that, two
    // cards of a value above v plus two jokers make four.
    for (int j = 2; j <= held && s - j + 1 > 1; ++j) {
        x = FindValue(0, s - j + 1, limit, TRUE);
        if (x != 0)
            return take(x, j);
        x = FindValue(v, s - j, limit, TRUE);
        if (x != 0)
            return take(x, j);
    }
    return FALSE;
}

// Builds 15 cards: three neighbouring triples starting above v, and three neighbouring pairs
// elsewhere. Triples must be held exactly three times and pairs two or three times, so a triple
// may be split for a pair but a group of four or more is left alone.
BOOL CPlayHint::FindTriplesWithPairs(int v)
{
    for (int t = v + 1; t >= 1 && t + 2 <= 11; ++t) {
        if (OwnCount(t) != 3 || OwnCount(t + 1) != 3 || OwnCount(t + 2) != 3)
            continue;
        for (int p = 1; p + 2 <= 11; ++p) {
            // Skips pairs that would share a value with the triples. For t = 5 this rules out p
            // from 3 to 7, leaving p = 2 (values 2 to 4) or p = 8 and up.
            if (p + 2 >= t && p <= t + 2)
                continue;
            BOOL ok = TRUE;
            for (int i = 0; i < 3 && ok; ++i)
                ok = OwnCount(p + i) == 2 || OwnCount(p + i) == 3;
            if (!ok)
                continue;
            ClearAnswer();
            for (int i = 0; i < 3; ++i)
                TakeCardsOfValue(t + i, 3);
            for (int i = 0; i < 3; ++i)
                TakeCardsOfValue(p + i, 2);
            return TRUE;
        }
    }
    return FALSE;
}

// bomb (0, B); three jokers; four jokers; linked bombs (0, B)
BOOL CPlayHint::TryCommonBombs()
{
    // Evaluation stops at the first success, so the order of the calls is the order of preference,
    // and m_nAnswer holds that candidate.
    return FindBomb(0, m_nSmallestBomb) || FindThreeJokers() || FindFourJokers() ||
           FindBombRun(0, m_nSmallestBomb);
}

// Jokers are used as wild cards only after the natural plays and the common bombs have failed.
// Singles skip FindWildKind, as a joker there would just stand for itself and FindSameKind already
// considers it.
BOOL CPlayHint::SearchSameUnit(int u)
{
    const int v = m_nBeatValue;
    if (FindSameKind(v, u) || TryCommonBombs())
        return TRUE;
    if (m_bBigJokersWild)
        return (u > 1 && FindWildKind(v, u, TRUE)) || FindWildBomb(0, m_nSmallestBomb, TRUE);
    if (m_bAllJokersWild)
        return (u > 1 && FindWildKind(v, u, FALSE)) || FindWildBomb(0, m_nSmallestBomb, FALSE);
    return FALSE;
}

BOOL CPlayHint::SearchRunOf(int n, int u)
{
    const int v = m_nBeatValue;
    if (FindRun(v, n, u) || TryCommonBombs())
        return TRUE;
    if (m_bBigJokersWild)
        return FindWildRun(v, n, u, TRUE) || FindWildBomb(0, m_nSmallestBomb, TRUE);
    if (m_bAllJokersWild)
        return FindWildRun(v, n, u, FALSE) || FindWildBomb(0, m_nSmallestBomb, FALSE);
    return FALSE;
}

BOOL CPlayHint::SearchSingle() { return SearchSameUnit(1); }
BOOL CPlayHint::SearchPair() { return SearchSameUnit(2); }
BOOL CPlayHint::SearchTriple() { return SearchSameUnit(3); }
BOOL CPlayHint::SearchStraight() { return SearchRunOf(m_nBeatCount, 1); }
// The reply must have as many units as the table play: 6 cards mean 3 pairs.
BOOL CPlayHint::SearchPairsRun() { return SearchRunOf(m_nBeatCount / 2, 2); }
BOOL CPlayHint::SearchTriplesRun() { return SearchRunOf(m_nBeatCount / 3, 3); }

// Starts from the size and value on the table instead of the smallest bomb. A linked run of bombs
// is accepted from any start, because it is not compared by the single bomb's value.
BOOL CPlayHint::SearchBomb()
{
    const int v = m_nBeatValue, k = m_nBeatCount;
    if (FindBomb(v, k) || FindBombRun(0, m_nSmallestBomb) || FindFourJokers())
        return TRUE;
    if (m_bBigJokersWild)
        return FindWildBomb(v, k, TRUE);
    if (m_bAllJokersWild)
        return FindWildBomb(v, k, FALSE);
    return FALSE;
}

BOOL CPlayHint::SearchBombRun()
{
    // A linked run spans three values, so a third of its cards is the size per value: 12 cards
    // mean size 4.
    return FindBombRun(m_nBeatValue, m_nBeatCount / 3) || FindFourJokers();
}

BOOL CPlayHint::SearchTriplesWithPairs()
{
    if (FindTriplesWithPairs(m_nBeatValue) || TryCommonBombs())
        return TRUE;
    if (m_bBigJokersWild)
        return FindWildBomb(0, m_nSmallestBomb, TRUE);
    if (m_bAllJokersWild)
        return FindWildBomb(0, m_nSmallestBomb, FALSE);
    return FALSE;
}

// ---- leading ----------------------------------------------------------------

void CPlayHint::TakeTwoUnitRun(int v)
{
    ClearAnswer();
    // Tries triples before pairs, counting upward from v while each value is held exactly n times.
    // Counts 2, 2, 2, 1 from v give no triples but three pairs, so six cards are led. Without a
    // run, every card of v goes out.
    for (int n = 3; n >= 2; --n) {
        int units = 0;
        while (v + units <= VALUE_ACE && OwnCount(v + units) == n)
            ++units;
        // Two units are no play in this game; a run starts at three.
        if (units >= 3) {
            for (int i = 0; i < units; ++i)
                TakeCardsOfValue(v + i, n);
            return;
        }
    }
    TakeAllOfValue(v);
}

void CPlayHint::SearchLead()
{
    ClearAnswer();
    const int style = m_nLeadStyle;
    auto lowestHolding = [&](int lo, int hi, int a, int b) {
        for (int v = lo; v <= hi; ++v)
            if (OwnCount(v) == a || OwnCount(v) == b)
                return v;
        return 0;
    };
    auto highestHolding = [&](int lo, int hi, int a, int b) {
        for (int v = hi; v >= lo; --v)
            if (OwnCount(v) == a || OwnCount(v) == b)
                return v;
        return 0;
    };
    auto lowestOneToThree = [&]() {
        for (int v = 1; v <= VALUE_TWO; ++v)
            if (OwnCount(v) >= 1 && OwnCount(v) <= 3)
                return v;
        return 0;
    };
    // With the partner next, one card of the lowest value is led, even if that splits a larger
    // group.
    if (m_bNextIsPartner && style == 1) {
        for (int v = 1; v <= VALUE_TWO; ++v)
            if (OwnCount(v) > 0) {
                TakeCardsOfValue(v, 1);
                return;
            }
    } else if (!m_bNextIsPartner && style == 1) {
        int v = lowestHolding(1, VALUE_TWO, 2, 3);
        // No pair or triple was found, so this walks down and stops at the highest value held:
        // with single cards at 3 and 11, the 11 is led.
        for (int w = VALUE_TWO; w >= 1 && v == 0; --w)
            if (OwnCount(w) >= 1 && OwnCount(w) <= 3)
                v = w;
        if (v != 0) {
            TakeTwoUnitRun(v);
            return;
        }
    } else if (!m_bNextIsPartner && style == 2) {
        int v = lowestHolding(1, VALUE_TWO, 1, 3);
        // Reached only when no value is held once or three times, so this yields the highest pair.
        if (v == 0)
            v = highestHolding(1, VALUE_TWO, 2, 3);
        if (v != 0) {
            TakeTwoUnitRun(v);
            return;
        }
    }
    // Serves the other styles and any style above that found nothing. Groups of four or more are
    // passed over to keep bombs together.
    const int v = lowestOneToThree();
    if (v != 0) {
        TakeTwoUnitRun(v);
        return;
    }
    // What remains is a hand of only jokers and groups of four or more. Its last card is led
    // alone; HintSearch has already turned away an empty hand.
    int last = INVALID_OBJECT_ID;
    for (int i = 0; i < HAND_SIZE; ++i)
        if (m_nHand[i] >= 0)
            last = m_nHand[i];
    m_nAnswer[0] = last;
}
