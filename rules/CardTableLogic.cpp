/*
 * Adds card parameters, bidding state and card tallies to the base table logic, and packs them
 * into a record made for one chair. The constructor stores the parameters, then ResetCards puts
 * the state of a deal into its starting condition, as Reset does later. Card ids pass through
 * CardSuit and CardFace to a suit-face index, and tallies over that index feed the sums and the
 * run check.
 */
#include "CardTableLogic.h"
#include "CardArray.h"

#include <cstring>

CCardTableLogic::CCardTableLogic(int nRoomID, int nTableNo, int nLevelBase, int nChairCount,
                                 DWORD dwRuleOptions, int nKeptValue, int nRequestLimit,
                                 int nCardCount, int nDecks, int nHandSize, int nSetAside,
                                 int nSuitFaceSize, int nStride, int nValueSize,
                                 const int32_t* pMinRunLengths, int nThrowTime,
                                 int nReported1, int nReported2, int nBidHighLimit,
                                 int nBidLowLimit, int nDefaultBid)
    : CTableLogic(nRoomID, nTableNo, nLevelBase, nChairCount, dwRuleOptions, nKeptValue,
                  nRequestLimit),
      m_nCardCount(nCardCount),
      m_nDecks(nDecks),
      m_nHandSize(nHandSize),
      m_nSetAside(nSetAside),
      m_nSuitFaceSize(nSuitFaceSize),
      m_nStride(nStride),
      m_nValueSize(nValueSize),
      m_nThrowTime(nThrowTime),
      m_nReported1(nReported1),
      m_nReported2(nReported2),
      m_nBidHighLimit(nBidHighLimit),
      m_nBidLowLimit(nBidLowLimit),
      m_nDefaultBid(nDefaultBid)
{
    // Zeroed first, so a null pointer leaves every minimum length at 0. A pointer that is given
    // must cover the whole array.
    std::memset(m_nMinRunLengths, 0, sizeof(m_nMinRunLengths));
    if (pMinRunLengths != nullptr)
        std::memcpy(m_nMinRunLengths, pMinRunLengths, sizeof(m_nMinRunLengths));
    m_nDealStartPos = 0;
    m_nCardLevelValue = 0;
    m_dwLastPlayStamp = 0;
    // Comes after the members are set, because ResetCards copies m_nDefaultBid into the winning
    // bid.
    ResetCards(1);
}

CCardTableLogic::~CCardTableLogic()
{
    ResetCards(1);
}

int CCardTableLogic::Reset(int bFull)
{
    ResetCards(bFull);
    return 1;
}

void CCardTableLogic::ResetCards(int bFull)
{
    ResetTable(bFull);
    // The two chairs survive a partial reset and so carry over to the next deal; everything below
    // is cleared either way.
    if (bFull) {
        m_nDealStartChair = INVALID_OBJECT_ID;
        m_nFirstPlayerChair = INVALID_OBJECT_ID;
    }
    m_Deck.clear();
    std::memset(m_nChairTally, 0, sizeof(m_nChairTally));
    ClearCardArray(m_nSetAsideCards, 32);
    std::memset(m_Bids, 0, sizeof(m_Bids));
    m_nBidCount = 0;
    m_nWinningBid = m_nDefaultBid;
    m_nMarkerIndex = INVALID_OBJECT_ID;
    m_nMarkerCard = INVALID_OBJECT_ID;
    m_nTablePoints = 0;
    m_nPlayCount = 0;
}

// The base level's card model; this game's class replaces suit and face.
int CCardTableLogic::CardSuit(int) { return 0; }
int CCardTableLogic::CardFace(int nCard) { return nCard + 1; }

// Suit picks a block of m_nStride entries and face the place in it: with stride 16, suit 2 and
// face 5 give 37. Unknown ids and indexes outside the tally buffer give INVALID_OBJECT_ID, so
// callers need only test for a negative result.
int CCardTableLogic::SuitFaceIndex(int nCard)
{
    if (nCard < 0 || nCard >= m_nCardCount)
        return INVALID_OBJECT_ID;
    const int index = CardSuit(nCard) * m_nStride + CardFace(nCard);
    return index >= 0 && index < TALLY_BUFFER_SIZE ? index : INVALID_OBJECT_ID;
}

// Adds to the tally without clearing it, so several lists can be summed up and the caller must
// zero it first. The buffer needs TALLY_BUFFER_SIZE entries, since an index can reach that far.
// The result leaves out cards without an index.
int CCardTableLogic::CountCardsBySuitFace(const int* pCards, int nCount, int* pSuitFaceTally)
{
    int added = 0;
    for (int i = 0; i < nCount; ++i) {
        const int index = SuitFaceIndex(pCards[i]);
        if (index < 0)
            continue;
        ++pSuitFaceTally[index];
        ++added;
    }
    return added;
}

int CCardTableLogic::SumSuitFaceTally(const int* pSuitFaceTally)
{
    return SumValues(pSuitFaceTally, m_nSuitFaceSize);
}

int CCardTableLogic::CountFilledSuitFaces(const int* pSuitFaceTally)
{
    return CountNonZero(pSuitFaceTally, m_nSuitFaceSize);
}

int CCardTableLogic::FirstSuitFaceEntry(const int* pSuitFaceTally)
{
    return FirstNonZero(pSuitFaceTally, m_nSuitFaceSize);
}

// TRUE when the tally is exactly k consecutive values with s cards each, suits ignored. With k = 5
// and s = 1, one card on each of the values 3 to 7 passes; a further card on 9 makes the sum 6
// against a run total of 5 and fails.
BOOL CCardTableLogic::CheckRunOfCards(const int* pSuitFaceTally, int k, int s)
{
    int values[TALLY_BUFFER_SIZE] = {};
    for (int i = 0; i < m_nSuitFaceSize; ++i) {
        // The stride is tested first so that the modulo can't divide by zero.
        if (m_nStride <= 0 || i % m_nStride == 0)
            continue;
        // Entries from the fifth block on are moved up by one stride to keep them apart from the
        // same faces of the four suits: with stride 16, index 65 becomes 17, not 1.
        const int v = i >= 4 * m_nStride ? i % m_nStride + m_nStride : i % m_nStride;
        if (v < TALLY_BUFFER_SIZE)
            values[v] += pSuitFaceTally[i];
    }
    if (k <= 0 || k > VALUE_ACE)
        return FALSE;
    int first = 0;
    while (first < VALUE_TALLY_SIZE && values[first] == 0)
        ++first;
    // A run may end on VALUE_ACE but not go past it.
    if (first + k - 1 > VALUE_ACE)
        return FALSE;
    int total = 0;
    for (int v = first; v < first + k; ++v) {
        if (values[v] != s)
            return FALSE;
        total += values[v];
    }
    return total == SumValues(values, VALUE_TALLY_SIZE);
}

int CCardTableLogic::GetCardPoints(int nCard)
{
    switch (CardFace(nCard)) {
    case 4:
        return 5;
    case 9:
    case 12:
        return 10;
    default:
        return 0;
    }
}

// Reads CARD_LIST_SIZE entries whatever the number of cards, so shorter lists must be padded with
// negative ids.
int CCardTableLogic::SumCardPoints(const int* pCards)
{
    int sum = 0;
    for (int i = 0; i < CARD_LIST_SIZE; ++i)
        if (pCards[i] >= 0)
            sum += GetCardPoints(pCards[i]);
    return sum;
}

// This level only counts the play; chair, cards and time stamp are unused.
void CCardTableLogic::RecordLastPlay(int, const int*, DWORD)
{
    ++m_nPlayCount;
}

void CCardTableLogic::ApplyBombBonus(int, const int*, DWORD) {}

int CCardTableLogic::InfoRecordSize() { return static_cast<int>(sizeof(CardTableInfoRecord)); }

// The whole buffer is zeroed before the size check, so one too small for the record comes back as
// zeros, not as a partial record, and a larger one has a zero tail.
void CCardTableLogic::BuildInfoRecord(void* pBuffer, int nSize, int nChair, int bHide)
{
    if (pBuffer == nullptr || nSize <= 0)
        return;
    std::memset(pBuffer, 0, nSize);
    if (nSize >= static_cast<int>(sizeof(CardTableInfoRecord)))
        BuildCardTableInfo(static_cast<CardTableInfoRecord*>(pBuffer), nChair, bHide);
}

void CCardTableLogic::BuildCardTableInfo(CardTableInfoRecord* p, int nChair, int bHide)
{
    BuildBaseTableInfo(&p->base, nChair, bHide);
    p->nCardCount = m_nCardCount;
    p->nDecks = m_nDecks;
    p->nHandSize = m_nHandSize;
    p->nSetAside = m_nSetAside;
    p->nSuitFaceSize = m_nSuitFaceSize;
    p->nStride = m_nStride;
    p->nValueSize = m_nValueSize;
    std::memcpy(p->nMinRunLengths, m_nMinRunLengths, sizeof(p->nMinRunLengths));
    p->nThrowTime = m_nThrowTime;
    p->nReported1 = m_nReported1;
    p->nReported2 = m_nReported2;
    p->nBidHighLimit = m_nBidHighLimit;
    p->nBidLowLimit = m_nBidLowLimit;
    p->nDefaultBid = m_nDefaultBid;
    p->nDealStartChair = m_nDealStartChair;
    p->nFirstPlayerChair = m_nFirstPlayerChair;
    // Only a record built for the banker's chair carries these ids.
    for (int i = 0; i < 32; ++i)
        p->nSetAsideCards[i] = nChair == m_nBankerChair ? m_nSetAsideCards[i] : INVALID_OBJECT_ID;
    // Every list starts out empty and only the receiver's own is filled, unless bHide is set, so
    // other hands never enter the record.
    for (int c = 0; c < MAX_CHAIRS; ++c) {
        ClearCardArray(p->nChairCards[c], CARD_LIST_SIZE);
        if (c == nChair && !bHide && IsValidChair(c))
            ListChairCards(c, p->nChairCards[c], CARD_LIST_SIZE);
    }
    p->nBidCount = m_nBidCount;
    // Each bid is flattened to seven ints: chair, pass flag, bid, then the four reserved values at
    // 3 to 6. All 32 slots are copied, used or not.
    for (int i = 0; i < 32; ++i) {
        p->nBids[i][0] = m_Bids[i].nChair;
        p->nBids[i][1] = m_Bids[i].bPass;
        p->nBids[i][2] = m_Bids[i].nBid;
        for (int j = 0; j < 4; ++j)
            p->nBids[i][3 + j] = m_Bids[i].nReserved[j];
    }
    p->nWinningBid = m_nWinningBid;
    p->nCardLevelValue = m_nCardLevelValue;
    p->nMarkerIndex = m_nMarkerIndex;
    p->nMarkerCard = m_nMarkerCard;
    p->nTablePoints = m_nTablePoints;
    p->nPlayCount = m_nPlayCount;
}
