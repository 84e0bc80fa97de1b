/*
 * Turns lists of card ids into typed plays and ranks one play against another. Cards are counted
 * by suit and face, then folded into a tally by value; shape tests read that tally, and the
 * detectors write type and value into a PlayRecord when a shape fits. Where wild cards are
 * present, they are taken out and the faces they could stand for are tried. Ranking needs records
 * already filled by RecognizeCards for both plays. The object also keeps the last play and the
 * finish order, which a reset clears and the table info record copies out.
 */
#include "ThrowCardLogic.h"
#include "CardArray.h"

#include <cstring>

namespace {
// Upper bound for ListMissingCards. The wild run detectors ask for at most three cards per face
// and so use only a small part of it.
const int MISSING_LIST_SIZE = 13 * 16;
}

CThrowCardLogic::CThrowCardLogic(int nRoomID, int nTableNo, int nLevelBase, int nChairCount,
                                 DWORD dwRuleOptions, int nKeptValue, int nRequestLimit,
                                 int nCardCount, int nDecks, int nHandSize, int nSetAside,
                                 int nSuitFaceSize, int nStride, int nValueSize,
                                 const int32_t* pMinRunLengths, int nThrowTime,
                                 int nReported1, int nReported2, int nBidHighLimit,
                                 int nBidLowLimit, int nDefaultBid)
    : CCardTableLogic(nRoomID, nTableNo, nLevelBase, nChairCount, dwRuleOptions, nKeptValue,
                      nRequestLimit, nCardCount, nDecks, nHandSize, nSetAside, nSuitFaceSize,
                      nStride, nValueSize, pMinRunLengths, nThrowTime, nReported1, nReported2,
                      nBidHighLimit, nBidLowLimit, nDefaultBid)
{
    // A derived part does not exist yet while this constructor runs, so only the state of this
    // level and its bases is reset here.
    ResetThrows(1);
}

CThrowCardLogic::~CThrowCardLogic()
{
    ResetThrows(1);
}

int CThrowCardLogic::Reset(int bFull)
{
    ResetThrows(bFull);
    return 1;
}

void CThrowCardLogic::ResetThrows(int bFull)
{
    ResetCards(bFull);
    ClearCardArray(m_nWildList, CARD_LIST_SIZE);
    m_nWildCount = 0;
    m_nLastPlayChair = INVALID_OBJECT_ID;
    m_dwLastPlayType = 0;
    ClearCardArray(m_nLastPlayCards, CARD_LIST_SIZE);
    // 0 is also a real chair number, so the entries say nothing by themselves; m_nFinishedCount
    // tells how many are valid.
    for (int& chair : m_nFinishOrder)
        chair = 0;
    m_nFinishedCount = 0;
}

// Clears and fills pValueTally, which must have TALLY_BUFFER_SIZE entries. The result is the
// number of cards counted, which ComparePlays uses as the size of a play.
int CThrowCardLogic::ValueTallyOf(int nCount, const int* pCards, int* pValueTally)
{
    int sft[TALLY_BUFFER_SIZE] = {};
    std::memset(pValueTally, 0, sizeof(int) * TALLY_BUFFER_SIZE);
    CountCardsBySuitFace(pCards, nCount, sft);
    return FoldFaceCounts(sft, pValueTally);
}

// Merges the suits into one count per value. It adds to pValueTally without clearing it, so the
// caller must pass zeros.
int CThrowCardLogic::FoldFaceCounts(const int* pSuitFaceTally, int* pValueTally)
{
    int total = 0;
    const int limit = m_nSuitFaceSize < TALLY_BUFFER_SIZE ? m_nSuitFaceSize : TALLY_BUFFER_SIZE;
    for (int i = 0; i < limit; ++i) {
        // Slot 0 of each suit stands for no face. Skipping it keeps value 0 empty, which lets the
        // searches further down return 0 for not found.
        if (m_nStride <= 0 || i % m_nStride == 0)
            continue;
        // The entries after the four suits are moved up by one stride so that they do not fall on
        // ordinary faces. With a stride of 14, index 31 gives value 3 and index 57 gives 1 + 14 =
        // 15.
        const int v = i >= 4 * m_nStride ? i % m_nStride + m_nStride : i % m_nStride;
        if (v >= VALUE_TALLY_SIZE)
            continue;
        pValueTally[v] += pSuitFaceTally[i];
        total += pSuitFaceTally[i];
    }
    return total;
}

// Empty slots are skipped, and of equal cards the first one stays. A list without cards gives
// INVALID_OBJECT_ID.
int CThrowCardLogic::GetHighestCard(const int* pCards, int nCount)
{
    int highest = INVALID_OBJECT_ID;
    for (int i = 0; i < nCount; ++i) {
        if (pCards[i] < 0)
            continue;
        if (highest < 0 || CompareCards(pCards[i], highest) == COMPARE_HIGHER)
            highest = pCards[i];
    }
    return highest;
}

// An empty list gives FALSE, not TRUE. The last test relies on the equal and higher results not
// being negative.
BOOL CThrowCardLogic::IsCardAtLeastHighest(int nCard, const int* pCards, int nCount)
{
    const int highest = GetHighestCard(pCards, nCount);
    if (highest < 0)
        return FALSE;
    return CompareCards(nCard, highest) >= 0;
}

int CThrowCardLogic::CompareInts(int a, int b)
{
    return a > b ? COMPARE_HIGHER : (a < b ? COMPARE_LOWER : COMPARE_EQUAL);
}

// Ranks two cards as if each were thrown alone, so it follows whatever RecognizeCards makes of a
// single card and not the order of the ids.
int CThrowCardLogic::CompareCards(int nCardA, int nCardB)
{
    int a[CARD_LIST_SIZE], b[CARD_LIST_SIZE];
    ClearCardArray(a, CARD_LIST_SIZE);
    ClearCardArray(b, CARD_LIST_SIZE);
    a[0] = nCardA;
    b[0] = nCardB;
    PlayRecord ra = {}, rb = {};
    RecognizeCards(CARD_LIST_SIZE, a, &ra);
    RecognizeCards(CARD_LIST_SIZE, b, &rb);
    return ComparePlays(CARD_LIST_SIZE, a, &ra, b, &rb);
}

// Says how the first play stands to the second. COMPARE_NONE means that the two cannot be ranked
// at all, which differs from being equal or lower.
int CThrowCardLogic::ComparePlays(int nCount, const int* pCards1, const PlayRecord* pRec1,
                                  const int* pCards2, const PlayRecord* pRec2)
{
    int vt1[TALLY_BUFFER_SIZE], vt2[TALLY_BUFFER_SIZE];
    const int m = ValueTallyOf(nCount, pCards1, vt1);
    const int n = ValueTallyOf(nCount, pCards2, vt2);
    const DWORD t1 = static_cast<DWORD>(pRec1->nType);
    const DWORD t2 = static_cast<DWORD>(pRec2->nType);
    const BOOL bomb1 = (t1 & (PLAY_BOMB | PLAY_JOKER_BOMB)) != 0;
    const BOOL bomb2 = (t2 & (PLAY_BOMB | PLAY_JOKER_BOMB)) != 0;
    // Plays of different types can be ranked only if a bomb is involved.
    if (t1 != t2 && !bomb1 && !bomb2)
        return COMPARE_NONE;
    // The second play need not be looked at: a joker bomb takes all the jokers of all decks, so
    // there cannot be two of them.
    if (t1 & PLAY_JOKER_BOMB)
        return COMPARE_HIGHER;
    if (t1 & PLAY_BOMB) {
        if (t2 & PLAY_BOMB) {
            // Size goes before value: five cards of the lowest value beat four of the highest.
            // Values decide only between bombs of equal size.
            if (m != n)
                return m > n ? COMPARE_HIGHER : COMPARE_LOWER;
            return CompareInts(pRec1->nValue, pRec2->nValue);
        }
        if (t2 & PLAY_JOKER_BOMB)
            return COMPARE_LOWER;
        return COMPARE_HIGHER;
    }
    if (bomb2)
        return COMPARE_LOWER;
    // Ordinary plays must also match in length: a straight of five and one of six cannot be
    // ranked.
    if (m != n)
        return COMPARE_NONE;
    return CompareInts(pRec1->nValue, pRec2->nValue);
}

int CThrowCardLogic::CompareHook(int nCount, const int* pCards1, const int* pCards2)
{
    int vt1[TALLY_BUFFER_SIZE], vt2[TALLY_BUFFER_SIZE];
    ValueTallyOf(nCount, pCards1, vt1);
    ValueTallyOf(nCount, pCards2, vt2);
    return 0;
}

// The entries are indices into the suit and face tally, as CountWildCards uses them. The count is
// forced into 0 to CARD_LIST_SIZE, and the old list is cleared first so that none of it shows
// behind a shorter one.
void CThrowCardLogic::SetWildList(const int* pList, int nCount)
{
    ClearCardArray(m_nWildList, CARD_LIST_SIZE);
    if (nCount < 0)
        nCount = 0;
    if (nCount > CARD_LIST_SIZE)
        nCount = CARD_LIST_SIZE;
    for (int i = 0; i < nCount; ++i)
        m_nWildList[i] = pList[i];
    m_nWildCount = nCount;
}

// True if exactly k values are filled and each has exactly s cards. An empty tally passes only for
// k = 0.
BOOL CThrowCardLogic::HoldsOnlyCount(const int* pValueTally, int k, int s)
{
    int holding = 0;
    for (int v = 0; v < VALUE_TALLY_SIZE; ++v) {
        if (pValueTally[v] == 0)
            continue;
        if (pValueTally[v] != s)
            return FALSE;
        ++holding;
    }
    return holding == k;
}

// The count test has to pass first: it proves that no card lies outside the k values, so WalkRun
// needs to check just one window of k. The offset means something only when the result is TRUE.
BOOL CThrowCardLogic::CheckRun(const int* pValueTally, int k, int s, int* pOffset)
{
    if (pOffset)
        *pOffset = 0;
    return HoldsOnlyCount(pValueTally, k, s) && CheckRunSteps(pValueTally, k, s, pOffset);
}

BOOL CThrowCardLogic::CheckRunSteps(const int* pValueTally, int k, int s, int* pOffset)
{
    int copy[TALLY_BUFFER_SIZE];
    std::memcpy(copy, pValueTally, sizeof(copy));
    int start = 0;
    BOOL bWrapped = FALSE;
    if (pOffset)
        *pOffset = 0;
    // If 2 may stand below 3, it is taken out, and an A with it, and the rest is tested as a run
    // from 3. A-2-3-4-5 leaves k = 3 with offset -2; 2-3-4-5-6 leaves k = 4 with offset -1.
    if ((m_dwRuleOptions & RULE_RUN_WRAPS) && copy[VALUE_TWO] > 0) {
        copy[VALUE_TWO] = 0;
        int offset = -1;
        --k;
        if (copy[VALUE_ACE] > 0) {
            copy[VALUE_ACE] = 0;
            --k;
            offset = -2;
        }
        if (pOffset)
            *pOffset = offset;
        start = 1;
        bWrapped = TRUE;
    }
    if (!CheckRunStart(copy, s, bWrapped))
        return FALSE;
    return WalkRun(copy, k, s, start);
}

// Works on the copy from which a wrapped 2 has been removed, so the ban on 2 hits only a 2 that
// was not used as a low card. A wrapped run must go on at index 1, the 3.
BOOL CThrowCardLogic::CheckRunStart(const int* pValueTally, int s, BOOL bWrapped)
{
    if ((m_dwRuleOptions & RULE_NO_TWO_IN_RUN) && pValueTally[VALUE_TWO] > 0)
        return FALSE;
    if (bWrapped && pValueTally[1] != s)
        return FALSE;
    return TRUE;
}

BOOL CThrowCardLogic::WalkRun(const int* pValueTally, int k, int s, int nStart)
{
    // A run has at most 12 units (3 up to the A).
    if (k <= 0 || k > VALUE_ACE)
        return FALSE;
    int v = nStart < 0 ? 0 : nStart;
    // Last start that still ends at the A: for five units it is index 8, which covers 10 to A. The
    // window therefore does not reach the 2, and a 2 still counted in k makes the run fail.
    const int cap = VALUE_TWO - k;
    while (v < cap && pValueTally[v] == 0)
        ++v;
    if (v > cap)
        v = cap;
    for (int i = 0; i < k; ++i)
        if (pValueTally[v + i] != s)
            return FALSE;
    return TRUE;
}

BOOL CThrowCardLogic::IsSingle(const int* pValueTally)
{
    return SumValueTally(pValueTally) == 1;
}

// With two cards in total, one value holding two leaves no room for others. The result 0 can mean
// none because value 0 is not filled.
BOOL CThrowCardLogic::IsPair(const int* pValueTally)
{
    return SumValueTally(pValueTally) == 2 && LowestValueHolding(pValueTally, 2) != 0;
}

BOOL CThrowCardLogic::IsTriple(const int* pValueTally)
{
    return SumValueTally(pValueTally) == 3 && LowestValueHolding(pValueTally, 3) != 0;
}

// With one card per value, the number of cards is also the number of units. The test for more than
// zero keeps an empty tally out even if n is 0.
BOOL CThrowCardLogic::IsStraight(const int* pValueTally, int n)
{
    const int count = SumValueTally(pValueTally);
    return count >= n && count > 0 && CheckRun(pValueTally, count, 1, nullptr);
}

// n counts pairs, not cards: with n = 3 the smallest run has six cards.
BOOL CThrowCardLogic::IsPairsRun(const int* pValueTally, int n)
{
    const int count = SumValueTally(pValueTally);
    return count > 0 && count % 2 == 0 && count >= 2 * n &&
           CheckRun(pValueTally, count / 2, 2, nullptr);
}

BOOL CThrowCardLogic::IsTriplesRun(const int* pValueTally, int n)
{
    const int count = SumValueTally(pValueTally);
    return count > 0 && count % 3 == 0 && count >= 3 * n &&
           CheckRun(pValueTally, count / 3, 3, nullptr);
}

// Accepts a or more cards of one value, so a bomb may be larger than four. Under
// RULE_BOMB_EXTRA_CARD one stray card may go along with it.
BOOL CThrowCardLogic::IsBomb(const int* pValueTally, int a)
{
    const int count = SumValueTally(pValueTally);
    if (count < a || a <= 0)
        return FALSE;
    for (int v = 0; v < VALUE_TALLY_SIZE; ++v) {
        if (pValueTally[v] < a)
            continue;
        const int rest = count - pValueTally[v];
        return rest == 0 || ((m_dwRuleOptions & RULE_BOMB_EXTRA_CARD) && rest == 1);
    }
    return FALSE;
}

// r is the least number of values and s the least size of each bomb. All bombs must have one
// common size e, which may be above s: with r = 3 and s = 4, three values of five cards pass with
// e = 5.
BOOL CThrowCardLogic::IsBombRun(const int* pValueTally, int r, int s)
{
    const int count = SumValueTally(pValueTally);
    if (s <= 0 || count < r * s)
        return FALSE;
    int e = 0;
    for (int v = 0; v < VALUE_TALLY_SIZE; ++v) {
        if (pValueTally[v] == 0)
            continue;
        if (pValueTally[v] < s || (e != 0 && pValueTally[v] != e))
            return FALSE;
        e = pValueTally[v];
    }
    if (e == 0 || count % e != 0 || count / e < r)
        return FALSE;
    return CheckRun(pValueTally, count / e, e, nullptr);
}

// Needs every joker of every deck and nothing else: with two decks, two small and two big ones.
BOOL CThrowCardLogic::IsJokerBomb(const int* pValueTally)
{
    return SumValueTally(pValueTally) == 2 * m_nDecks &&
           pValueTally[SMALL_JOKER_VALUE] == m_nDecks && pValueTally[BIG_JOKER_VALUE] == m_nDecks;
}

BOOL CThrowCardLogic::IsTriplePair(const int* pValueTally)
{
    if (SumValueTally(pValueTally) != 5)
        return FALSE;
    return LowestValueHolding(pValueTally, 3) != 0 && LowestValueHolding(pValueTally, 2) != 0;
}

// Splits the tally into pairs and triples and tests each part as a run by itself, so the two runs
// need not touch: 333 444 with 77 88 passes for n = 2. A value held in any other number fails at
// once.
BOOL CThrowCardLogic::IsTriplesWithPairs(const int* pValueTally, int n)
{
    const int count = SumValueTally(pValueTally);
    if (count == 0 || count % 5 != 0 || count < 5 * n)
        return FALSE;
    int pairs[TALLY_BUFFER_SIZE] = {}, triples[TALLY_BUFFER_SIZE] = {};
    for (int v = 0; v < VALUE_TALLY_SIZE; ++v) {
        if (pValueTally[v] == 0)
            continue;
        if (pValueTally[v] == 2)
            pairs[v] = 2;
        else if (pValueTally[v] == 3)
            triples[v] = 3;
        else
            return FALSE;
    }
    return IsPairsRun(pairs, n) && IsTriplesRun(triples, n);
}

// Takes the first value with more than one card, so a stray single card is passed over. PlayValue
// then uses this size to find the bomb's own value.
int CThrowCardLogic::BombSize(const int* pValueTally)
{
    for (int v = 0; v < VALUE_TALLY_SIZE; ++v)
        if (pValueTally[v] > 1)
            return pValueTally[v];
    return 4;
}

int CThrowCardLogic::LowestValueCount(const int* pValueTally)
{
    const int v = LowestValue(pValueTally);
    return v ? pValueTally[v] : 0;
}

// Common frame of the detectors: fold the tally, test the shape, and on success fill the record
// and return the type. On failure the record stays untouched, so RecognizeCards can hand the same
// one to the next detector. nWild is not written here and stays as the caller set it.
#define TESK_DETECTOR(Name, Test, Type)                                              \
    DWORD CThrowCardLogic::Name(const int* pSuitFaceTally, PlayRecord* pRec)        \
    {                                                                                \
        int vt[TALLY_BUFFER_SIZE] = {};                                              \
        FoldFaceCounts(pSuitFaceTally, vt);                                          \
        if (!Test(vt))                                                               \
            return 0;                                                                \
        pRec->nType = Type;                                                          \
        pRec->nValue = PlayValue(vt, Type);                                          \
        return Type;                                                                 \
    }
// Same frame for shapes with a lower limit; n is passed on to the test, which reads it as units
// for runs and as cards for bombs.
#define TESK_DETECTOR_N(Name, Test, Type)                                            \
    DWORD CThrowCardLogic::Name(const int* pSuitFaceTally, PlayRecord* pRec, int n) \
    {                                                                                \
        int vt[TALLY_BUFFER_SIZE] = {};                                              \
        FoldFaceCounts(pSuitFaceTally, vt);                                          \
        if (!Test(vt, n))                                                            \
            return 0;                                                                \
        pRec->nType = Type;                                                          \
        pRec->nValue = PlayValue(vt, Type);                                          \
        return Type;                                                                 \
    }

TESK_DETECTOR(DetectSingle, IsSingle, PLAY_SINGLE)
TESK_DETECTOR(DetectPair, IsPair, PLAY_PAIR)
TESK_DETECTOR(DetectTriple, IsTriple, PLAY_TRIPLE)
TESK_DETECTOR_N(DetectStraight, IsStraight, PLAY_STRAIGHT)
TESK_DETECTOR_N(DetectPairsRun, IsPairsRun, PLAY_PAIRS_RUN)
TESK_DETECTOR_N(DetectTriplesRun, IsTriplesRun, PLAY_TRIPLES_RUN)
TESK_DETECTOR_N(DetectBomb, IsBomb, PLAY_BOMB)
TESK_DETECTOR(DetectJokerBomb, IsJokerBomb, PLAY_JOKER_BOMB)
TESK_DETECTOR(DetectTriplePair, IsTriplePair, PLAY_TRIPLE_PAIR)
TESK_DETECTOR_N(DetectTriplesWithPairs, IsTriplesWithPairs, PLAY_TRIPLES_WITH_PAIRS)

#undef TESK_DETECTOR
#undef TESK_DETECTOR_N

DWORD CThrowCardLogic::DetectBombRun(const int* pSuitFaceTally, PlayRecord* pRec, int r, int s)
{
    // Written out by hand because its test takes two limits, which neither macro can pass on.
    int vt[TALLY_BUFFER_SIZE] = {};
    FoldFaceCounts(pSuitFaceTally, vt);
    if (!IsBombRun(vt, r, s))
        return 0;
    pRec->nType = PLAY_BOMB_RUN;
    pRec->nValue = PlayValue(vt, PLAY_BOMB_RUN);
    return PLAY_BOMB_RUN;
}

// Recognises the card as a play of its own and returns the value from that record, or 0 if it was
// not recognised.
int CThrowCardLogic::SingleCardValue(int nCard)
{
    int cards[CARD_LIST_SIZE];
    ClearCardArray(cards, CARD_LIST_SIZE);
    cards[0] = nCard;
    PlayRecord rec = {};
    RecognizeCards(CARD_LIST_SIZE, cards, &rec);
    return rec.nValue;
}

// The play level's own recogniser; this game's class replaces it.
DWORD CThrowCardLogic::RecognizeCards(int nCount, const int* pCards, PlayRecord* pRec)
{
    std::memset(pRec, 0, sizeof(*pRec));
    int sft[TALLY_BUFFER_SIZE] = {};
    CountCardsBySuitFace(pCards, nCount, sft);
    DWORD type = 0;
    // The first match wins, so the order is part of the rules. Bombs are tried first, and most
    // natural forms come right before their wild form, so that cards which need no substitution
    // are not marked as wild. The numbers are the least lengths: 4 equal cards, 5 singles, 3
    // pairs, 2 triples.
    if ((type = DetectJokerBomb(sft, pRec)) || (type = DetectBomb(sft, pRec, 4)) ||
        (type = DetectWildBomb(sft, pRec, 4)) || (type = DetectSingle(sft, pRec)) ||
        (type = DetectPair(sft, pRec)) || (type = DetectWildPair(sft, pRec)) ||
        (type = DetectTriple(sft, pRec)) || (type = DetectWildTriple(sft, pRec)) ||
        (type = DetectStraight(sft, pRec, 5)) || (type = DetectWildStraight(sft, pRec, 5)) ||
        (type = DetectPairsRun(sft, pRec, 3)) || (type = DetectWildPairsRun(sft, pRec, 3)) ||
        (type = DetectTriplesRun(sft, pRec, 2)) || (type = DetectWildTriplesRun(sft, pRec, 2)) ||
        (type = DetectTriplePair(sft, pRec)) || (type = DetectWildTriplePair(sft, pRec)) ||
        (type = DetectTriplesWithPairs(sft, pRec, 2)))
        return type;
    return 0;
}

// Takes the tally by suit and face, unlike LowestValue, which expects it already folded. Gives 0
// if there are no cards.
int CThrowCardLogic::CardsLowestValue(const int* pSuitFaceTally)
{
    int vt[TALLY_BUFFER_SIZE] = {};
    FoldFaceCounts(pSuitFaceTally, vt);
    return LowestValue(vt);
}

int CThrowCardLogic::SumValueTally(const int* pValueTally)
{
    return SumValues(pValueTally, VALUE_TALLY_SIZE);
}

int CThrowCardLogic::CountFilledValues(const int* pValueTally)
{
    return CountNonZero(pValueTally, VALUE_TALLY_SIZE);
}

int CThrowCardLogic::FirstValueEntry(const int* pValueTally)
{
    return FirstNonZero(pValueTally, VALUE_TALLY_SIZE);
}

int CThrowCardLogic::LowestValue(const int* pValueTally)
{
    for (int v = 0; v < VALUE_TALLY_SIZE; ++v)
        if (pValueTally[v] != 0)
            return v;
    return 0;
}

int CThrowCardLogic::HighestValue(const int* pValueTally)
{
    for (int v = VALUE_TALLY_SIZE - 1; v >= 0; --v)
        if (pValueTally[v] != 0)
            return v;
    return 0;
}

// Looks for exactly n cards, not at least n: a value held four times is not found for n = 3.
// Returns 0 when nothing fits.
int CThrowCardLogic::LowestValueHolding(const int* pValueTally, int n)
{
    for (int v = 0; v < VALUE_TALLY_SIZE; ++v)
        if (pValueTally[v] == n)
            return v;
    return 0;
}

int CThrowCardLogic::HighestValueHolding(const int* pValueTally, int n)
{
    for (int v = VALUE_TALLY_SIZE - 1; v >= 0; --v)
        if (pValueTally[v] == n)
            return v;
    return 0;
}

int CThrowCardLogic::TriplesWithPairsValue(const int* pValueTally)
{
    return HighestValueHolding(pValueTally, 3);
}

// Gives the number by which plays of one type are ranked. It must be called with a tally that has
// passed the test for that type.
int CThrowCardLogic::PlayValue(const int* pValueTally, DWORD dwType)
{
    int value = 0;
    switch (dwType) {
    case PLAY_JOKER_BOMB:
        return 17;
    case PLAY_SINGLE:
    case PLAY_PAIR:
    case PLAY_TRIPLE:
        value = LowestValue(pValueTally);
        break;
    // Takes the lowest value that reaches the bomb's size. For four 9s with a stray 3 the size is
    // 4, so the 3 is passed over and the 9 counts.
    case PLAY_BOMB: {
        const int size = BombSize(pValueTally);
        for (int v = 0; v < VALUE_TALLY_SIZE; ++v)
            if (pValueTally[v] >= size) {
                value = v;
                break;
            }
        break;
    }
    // Runs return at once and so skip the wild adjustment at the end; a wild face inside a run
    // keeps its natural place.
    case PLAY_STRAIGHT:
        return RunValue(pValueTally, 1);
    case PLAY_PAIRS_RUN:
        return RunValue(pValueTally, 2);
    case PLAY_TRIPLES_RUN:
        return RunValue(pValueTally, 3);
    case PLAY_BOMB_RUN:
        return RunValue(pValueTally, LowestValueCount(pValueTally));
    case PLAY_TRIPLE_PAIR:
    case PLAY_TRIPLES_WITH_PAIRS:
        value = HighestValueHolding(pValueTally, 3);
        break;
    default:
        return 0;
    }
    // A group whose value is on the wild list ranks as 14 in place of its own value: with 5 on the
    // list, a pair of value 5 ranks 14.
    if (dwType != PLAY_TRIPLES_WITH_PAIRS && IsWildIndex(value))
        return 14;
    return value;
}

int CThrowCardLogic::RunValue(const int* pValueTally, int s)
{
    // An empty tally reaches this point with s = 0 through LowestValueCount; returning here avoids
    // a division by zero.
    if (s <= 0)
        return 0;
    int offset = 0;
    const int k = SumValueTally(pValueTally) / s;
    // A wrapped run is ranked by its offset, not by its lowest filled value. So A-2-3-4-5 at -2
    // lies below 2-3-4-5-6 at -1, and both lie below 3-4-5-6-7 at 1.
    if (CheckRun(pValueTally, k, s, &offset) && offset != 0)
        return offset;
    return LowestValue(pValueTally);
}

BOOL CThrowCardLogic::IsWildIndex(int nIndex)
{
    for (int i = 0; i < m_nWildCount; ++i)
        if (m_nWildList[i] == nIndex)
            return TRUE;
    return FALSE;
}

int CThrowCardLogic::CountWildCards(const int* pSuitFaceTally)
{
    int count = 0;
    for (int i = 0; i < m_nWildCount; ++i) {
        const int index = m_nWildList[i];
        if (index < 0 || index >= TALLY_BUFFER_SIZE)
            continue;
        // An index listed twice is counted once; otherwise the same cards would be added again and
        // the total would be too high.
        BOOL seen = FALSE;
        for (int j = 0; j < i; ++j)
            if (m_nWildList[j] == index)
                seen = TRUE;
        if (!seen)
            count += pSuitFaceTally[index];
    }
    return count;
}

// Counts before it clears, and changes the tally it is given. The detectors therefore pass a copy,
// since the original is still needed for the forms tried after them.
int CThrowCardLogic::RemoveWildCards(int* pSuitFaceTally)
{
    const int count = CountWildCards(pSuitFaceTally);
    for (int i = 0; i < m_nWildCount; ++i)
        if (m_nWildList[i] >= 0 && m_nWildList[i] < TALLY_BUFFER_SIZE)
            pSuitFaceTally[m_nWildList[i]] = 0;
    return count;
}

// Lists each face once for every card it lacks to reach s: for s = 2, a face held once appears
// once and an empty face twice. Jokers are not listed. The order by face matters, because
// PlacementWalk expects equal entries side by side.
int CThrowCardLogic::ListMissingCards(const int* pValueTally, int s, int* pMissing)
{
    int n = 0;
    for (int face = 1; face <= VALUE_TWO; ++face)
        for (int c = pValueTally[face]; c < s && n < MISSING_LIST_SIZE; ++c)
            pMissing[n++] = face;
    return n;
}

// The base level's wild forms: remove the wild cards, test the rest.
DWORD CThrowCardLogic::DetectWildPair(const int* pSuitFaceTally, PlayRecord* pRec)
{
    int sft[TALLY_BUFFER_SIZE];
    std::memcpy(sft, pSuitFaceTally, sizeof(sft));
    const int wild = RemoveWildCards(sft);
    // Takes exactly one wild card next to one other card. Two wild cards are left to the natural
    // pair test.
    if (m_nWildCount == 0 || wild != 1)
        return 0;
    int vt[TALLY_BUFFER_SIZE] = {};
    FoldFaceCounts(sft, vt);
    if (!IsSingle(vt))
        return 0;
    pRec->nType = PLAY_PAIR;
    pRec->nWild = 1;
    pRec->nValue = LowestValue(vt);
    return PLAY_PAIR;
}

DWORD CThrowCardLogic::DetectWildTriple(const int* pSuitFaceTally, PlayRecord* pRec)
{
    int sft[TALLY_BUFFER_SIZE];
    std::memcpy(sft, pSuitFaceTally, sizeof(sft));
    const int wild = RemoveWildCards(sft);
    if (m_nWildCount == 0 || wild < 1)
        return 0;
    int vt[TALLY_BUFFER_SIZE] = {};
    FoldFaceCounts(sft, vt);
    // Allows one wild card with a pair or two with a single. Three wild cards fail, because no
    // card is left to give the value.
    if (wild + SumValueTally(vt) != 3 || !(IsPair(vt) || IsSingle(vt)))
        return 0;
    pRec->nType = PLAY_TRIPLE;
    // A mark and not a count: it is 1 even when two wild cards were used.
    pRec->nWild = 1;
    pRec->nValue = LowestValue(vt);
    return PLAY_TRIPLE;
}

DWORD CThrowCardLogic::DetectWildBomb(const int* pSuitFaceTally, PlayRecord* pRec, int a)
{
    int sft[TALLY_BUFFER_SIZE];
    std::memcpy(sft, pSuitFaceTally, sizeof(sft));
    const int wild = RemoveWildCards(sft);
    if (m_nWildCount == 0 || wild < 1)
        return 0;
    int vt[TALLY_BUFFER_SIZE] = {};
    const int rest = FoldFaceCounts(sft, vt);
    // All remaining cards must share one value, and there must be at least one. Two wild cards and
    // three 9s make a bomb of five; its size in a comparison comes from all the cards, wild ones
    // included.
    if (wild + rest < a || rest == 0 || CountFilledValues(vt) != 1)
        return 0;
    pRec->nType = PLAY_BOMB;
    pRec->nWild = 1;
    pRec->nValue = LowestValue(vt);
    return PLAY_BOMB;
}

DWORD CThrowCardLogic::DetectWildTriplePair(const int* pSuitFaceTally, PlayRecord* pRec)
{
    int sft[TALLY_BUFFER_SIZE];
    std::memcpy(sft, pSuitFaceTally, sizeof(sft));
    const int wild = RemoveWildCards(sft);
    if (m_nWildCount == 0 || wild < 1 || wild > 2)
        return 0;
    int vt[TALLY_BUFFER_SIZE] = {};
    const int rest = FoldFaceCounts(sft, vt);
    if (wild + rest != 5 || CountFilledValues(vt) > 2)
        return 0;
    for (int v = 0; v < VALUE_TALLY_SIZE; ++v)
        if (vt[v] >= 4)
            return 0;
    int value = 0;
    // With one wild card the other four are 3 + 1, where the triple gives the value, or 2 + 2,
    // where the lower pair does. With two they must be 2 + 1, and the higher value counts: 5 5 8
    // takes both wild cards at the 8. Three equal cards with two wild ones are refused.
    if (wild == 1) {
        value = LowestValueHolding(vt, 3);
        if (value == 0)
            value = LowestValueHolding(vt, 2);
    } else if (LowestValueHolding(vt, 3) == 0 && LowestValueHolding(vt, 2) != 0) {
        value = HighestValue(vt);
    }
    if (value == 0)
        return 0;
    pRec->nType = PLAY_TRIPLE_PAIR;
    pRec->nWild = 1;
    pRec->nValue = value;
    return PLAY_TRIPLE_PAIR;
}

// Frame for runs with one to four wild cards. Without them no value may exceed Unit cards, and the
// total must split into at least n units. Then every face that could be filled is listed and
// tried: 3 4 6 7 with one wild card becomes a straight by adding a 5. The placement test also
// applies the limits in m_nMinRunLengths, so both limits must be met.
#define TESK_WILD_RUN(Name, Unit, Type)                                                      \
    DWORD CThrowCardLogic::Name(const int* pSuitFaceTally, PlayRecord* pRec, int n)         \
    {                                                                                        \
        int sft[TALLY_BUFFER_SIZE];                                                          \
        std::memcpy(sft, pSuitFaceTally, sizeof(sft));                                       \
        const int wild = RemoveWildCards(sft);                                               \
        if (m_nWildCount == 0 || wild < 1 || wild > 4)                                       \
            return 0;                                                                        \
        int vt[TALLY_BUFFER_SIZE] = {};                                                      \
        const int rest = FoldFaceCounts(sft, vt);                                            \
        if ((rest + wild) % Unit != 0 || (rest + wild) / Unit < n)                           \
            return 0;                                                                        \
        for (int v = 0; v < VALUE_TALLY_SIZE; ++v)                                           \
            if (vt[v] > Unit)                                                                \
                return 0;                                                                    \
        int missing[MISSING_LIST_SIZE];                                                      \
        const int nMissing = ListMissingCards(vt, Unit, missing);                            \
        PlayRecord rec = {};                                                                 \
        if (nMissing < wild || !TryWildPlacements(vt, missing, nMissing, wild, Unit, &rec) || \
            static_cast<DWORD>(rec.nType) != Type)                                           \
            return 0;                                                                        \
        pRec->nType = Type;                                                                  \
        pRec->nWild = 1;                                                                     \
        pRec->nValue = rec.nValue;                                                           \
        return Type;                                                                         \
    }

TESK_WILD_RUN(DetectWildStraight, 1, PLAY_STRAIGHT)
TESK_WILD_RUN(DetectWildPairsRun, 2, PLAY_PAIRS_RUN)
TESK_WILD_RUN(DetectWildTriplesRun, 3, PLAY_TRIPLES_RUN)

#undef TESK_WILD_RUN

BOOL CThrowCardLogic::TryWildPlacements(const int* pValueTally, const int* pMissing,
                                        int nMissing, int nWild, int s, PlayRecord* pRec)
{
    // Covers the same range of one to four that the wild run detectors let through; any other
    // number finds nothing.
    switch (nWild) {
    case 1:
        return TryOneWild(pValueTally, pMissing, nMissing, s, pRec);
    case 2:
        return TryTwoWild(pValueTally, pMissing, nMissing, s, pRec);
    case 3:
        return TryThreeWild(pValueTally, pMissing, nMissing, s, pRec);
    case 4:
        return TryFourWild(pValueTally, pMissing, nMissing, s, pRec);
    default:
        return FALSE;
    }
}

BOOL CThrowCardLogic::TryOneWild(const int* pValueTally, const int* pMissing, int nMissing,
                                 int s, PlayRecord* pRec)
{
    return TryChoices(pValueTally, pMissing, nMissing, 1, s, pRec);
}

BOOL CThrowCardLogic::TryTwoWild(const int* pValueTally, const int* pMissing, int nMissing,
                                 int s, PlayRecord* pRec)
{
    return TryChoices(pValueTally, pMissing, nMissing, 2, s, pRec);
}

BOOL CThrowCardLogic::TryThreeWild(const int* pValueTally, const int* pMissing, int nMissing,
                                   int s, PlayRecord* pRec)
{
    return TryChoices(pValueTally, pMissing, nMissing, 3, s, pRec);
}

BOOL CThrowCardLogic::TryFourWild(const int* pValueTally, const int* pMissing, int nMissing,
                                  int s, PlayRecord* pRec)
{
    return TryChoices(pValueTally, pMissing, nMissing, 4, s, pRec);
}

namespace {
// Walks the distinct multisets of d entries of a list sorted by face: two
// choices that add the same faces give the same tally, so each is tested once.
struct PlacementWalk {
    const int* pMissing;
    int nMissing;
    // Working copy that Walk changes in place; each added face is taken out again, so it is back
    // to its start state when the walk ends.
    int tally[TALLY_BUFFER_SIZE];
    BOOL bFound;
    // Valid only once bFound is set.
    PlayRecord best;

    // Adds left more faces, chosen from the list at or after position from, and tests each
    // complete choice.
    template <class Test> void Walk(int from, int left, Test& test)
    {
        if (left == 0) {
            PlayRecord rec = {};
            // Keeps the placement of highest value. For 4 5 6 7 with one wild card, adding 3 gives
            // value 1 and adding 8 gives value 2, so the run from 4 to 8 is kept.
            if (test(tally, rec) && (!bFound || rec.nValue > best.nValue)) {
                best = rec;
                bFound = TRUE;
            }
            return;
        }
        // Stops where too few entries would be left to complete the choice.
        for (int i = from; i <= nMissing - left; ++i) {
            // Skips an equal neighbour at the same depth only. From 5 5 7 with two to place, the
            // walk tests 5 5 and 5 7 once each.
            if (i > from && pMissing[i] == pMissing[i - 1])
                continue;
            ++tally[pMissing[i]];
            // Going on from i + 1 uses each list entry at most once, so a face is added no more
            // often than it is missing.
            Walk(i + 1, left - 1, test);
            --tally[pMissing[i]];
        }
    }
};
} // namespace

BOOL CThrowCardLogic::TryChoices(const int* pValueTally, const int* pMissing, int nMissing,
                                 int d, int s, PlayRecord* pRec)
{
    if (d <= 0 || d > nMissing)
        return FALSE;
    PlacementWalk walk;
    walk.pMissing = pMissing;
    walk.nMissing = nMissing;
    // Copies a full TALLY_BUFFER_SIZE entries, so the caller's tally must be that long even if the
    // upper part is empty.
    std::memcpy(walk.tally, pValueTally, sizeof(walk.tally));
    walk.bFound = FALSE;
    walk.best = PlayRecord{};
    auto test = [this, s](const int* tally, PlayRecord& rec) {
        return TestRunOfSize(tally, s, &rec);
    };
    walk.Walk(0, d, test);
    if (!walk.bFound)
        return FALSE;
    // Only type and value are handed back; the wild mark is left for the detector to set.
    pRec->nType = walk.best.nType;
    pRec->nValue = walk.best.nValue;
    return TRUE;
}

BOOL CThrowCardLogic::TestRunOfSize(const int* pValueTally, int s, PlayRecord* pRec)
{
    // s also serves as an index into m_nMinRunLengths, so it is held within 1 to 15 before any
    // lookup.
    if (s <= 0 || s > 15)
        return FALSE;
    DWORD type = 0;
    if (s == 1 && IsStraight(pValueTally, m_nMinRunLengths[1]))
        type = PLAY_STRAIGHT;
    else if (s == 2 && IsPairsRun(pValueTally, m_nMinRunLengths[2]))
        type = PLAY_PAIRS_RUN;
    else if (s == 3 && IsTriplesRun(pValueTally, m_nMinRunLengths[3]))
        type = PLAY_TRIPLES_RUN;
    else if (s >= 4 && IsBombRun(pValueTally, m_nMinRunLengths[s], s))
        type = PLAY_BOMB_RUN;
    if (type == 0)
        return FALSE;
    pRec->nType = static_cast<int32_t>(type);
    pRec->nValue = PlayValue(pValueTally, type);
    return TRUE;
}

void CThrowCardLogic::RecordLastPlay(int nChair, const int* pCards, DWORD dwType)
{
    m_nLastPlayChair = nChair;
    m_dwLastPlayType = dwType;
    // The length comes from the member array, so pCards must have as many entries as it; a shorter
    // list would be read past its end.
    std::memcpy(m_nLastPlayCards, pCards, sizeof(m_nLastPlayCards));
    ++m_nPlayCount;
}

void CThrowCardLogic::ApplyBombBonus(int, const int* pCards, DWORD)
{
    // Adds the points of the cards without looking at the chair or the type, so the choice of
    // which plays count lies with the caller.
    m_nTablePoints += SumCardPoints(pCards);
}

int CThrowCardLogic::InfoRecordSize() { return static_cast<int>(sizeof(ThrowTableInfoRecord)); }

void CThrowCardLogic::BuildInfoRecord(void* pBuffer, int nSize, int nChair, int bHide)
{
    if (pBuffer == nullptr || nSize <= 0)
        return;
    // Cleared first, so a buffer too small for the whole record goes back as zeros and not half
    // filled.
    std::memset(pBuffer, 0, nSize);
    if (nSize >= static_cast<int>(sizeof(ThrowTableInfoRecord)))
        BuildThrowTableInfo(static_cast<ThrowTableInfoRecord*>(pBuffer), nChair, bHide);
}

void CThrowCardLogic::BuildThrowTableInfo(ThrowTableInfoRecord* p, int nChair, int bHide)
{
    BuildCardTableInfo(&p->card, nChair, bHide);
    // These fields are copied whatever bHide says; that choice is passed only to the card part
    // above.
    p->nLastPlayChair = m_nLastPlayChair;
    p->nLastPlayType = static_cast<int32_t>(m_dwLastPlayType);
    std::memcpy(p->nLastPlayCards, m_nLastPlayCards, sizeof(p->nLastPlayCards));
    // Copies all chairs, including entries beyond the finishers so far, so a reader must go by
    // nFinishedCount.
    for (int i = 0; i < MAX_CHAIRS; ++i)
        p->nFinishOrder[i] = m_nFinishOrder[i];
    p->nFinishedCount = m_nFinishedCount;
}

int CThrowCardLogic::ResultRecordSize() { return static_cast<int>(sizeof(ThrowResultRecord)); }
