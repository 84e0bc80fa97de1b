// Server side of the card level: the deck, dealing, card moves, the test
// deck and bidding.
#include "CardTableLogic.h"
#include "CardArray.h"
#include "GameHelpers.h"
#include "ZflLog.h"
#include "ZflSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The file name is joined on without a separator, so the folder string has to end with one.
std::string TestDeckPath()
{
    return std::string(ZflGetProgramFolder()) + "test.ini";
}

}  // namespace

// The order matters: the banker is drawn before ChooseFirstPlayer, which returns it, and the deal
// start is set before DealDeck reads it. ShuffleDeck appends, so m_Deck has to be empty on entry.
int CCardTableLogic::StartGame()
{
    ShuffleDeck();
    m_nBankerChair = RandomChair();
    // The middle of the deck: with 108 cards this is position 54.
    m_nMarkerIndex = m_nCardCount / 2;
    m_nDealStartPos = 0;
    m_nDealStartChair = ChooseDealStartChair();
    m_nFirstPlayerChair = ChooseFirstPlayer();
    DealDeck();
    // Dealing marks cards but doesn't reorder them, so the position still gives the card that was
    // shuffled there.
    m_nMarkerCard = DeckCard(m_nMarkerIndex);
    return 1;
}

// Both picks are made before the base call, so the first player is the banker as it stood before
// the base class had a chance to change it.
void CCardTableLogic::ChooseNextGameChairs(int a, int b)
{
    const int nDealStart = NextDealStartChair();
    const int nFirst = NextFirstPlayer();
    CTableLogic::ChooseNextGameChairs(a, b);
    m_nDealStartChair = nDealStart;
    m_nFirstPlayerChair = nFirst;
}

int CCardTableLogic::ResultRecordSize() { return static_cast<int>(sizeof(CardResultRecord)); }

// This level adds no values of its own to the base part. pBuffer has to hold ResultRecordSize()
// bytes, not just the base record.
void CCardTableLogic::BuildResultRecord(void* pBuffer, int a, int b)
{
    BuildBaseResult(&static_cast<CardResultRecord*>(pBuffer)->base, a, b);
}

int CCardTableLogic::FirstTurnChair() { return m_nBankerChair; }

// One against the rest: with four chairs and first chair 2 the teams become 1, 1, 0, 1. A chair
// number outside the table puts everyone in team 1.
void CCardTableLogic::AssignTeamsByFirstChair(int nFirstChair)
{
    for (int i = 0; i < m_nChairCount; ++i)
        m_nTeam[i] = i == nFirstChair ? 0 : 1;
}

int CCardTableLogic::CardsPerChair()
{
    // Whole division, so a remainder is neither dealt nor set aside: 54 cards, none set aside and
    // four chairs give 13 each, and 2 stay in the deck.
    return m_nChairCount > 0 ? (m_nCardCount - m_nSetAside) / m_nChairCount : 0;
}

int CCardTableLogic::DeckCard(int nIndex)
{
    return nIndex >= 0 && nIndex < DeckSize() ? m_Deck[nIndex].nCard : INVALID_OBJECT_ID;
}
int CCardTableLogic::DeckHolder(int nIndex)
{
    return nIndex >= 0 && nIndex < DeckSize() ? m_Deck[nIndex].nHolder : INVALID_OBJECT_ID;
}
// Needs its own failure value, since -1 is a real state here.
int CCardTableLogic::DeckState(int nIndex)
{
    return nIndex >= 0 && nIndex < DeckSize() ? m_Deck[nIndex].nState : DECK_STATE_ABSENT;
}
int CCardTableLogic::DeckSize() { return static_cast<int>(m_Deck.size()); }

int CCardTableLogic::ChooseDealStartChair() { return RandomChair(); }
int CCardTableLogic::ChooseFirstPlayer() { return m_nBankerChair; }
int CCardTableLogic::NextDealStartChair() { return RandomChair(); }
int CCardTableLogic::NextFirstPlayer() { return m_nBankerChair; }
BOOL CCardTableLogic::IsBiddingOver() { return (m_dwStatus & STATUS_BIDDING) == 0; }

// Turn order follows PrevChair and skips empty hands. nChair itself is not considered, so the
// result is INVALID_OBJECT_ID when it is the last one holding cards.
int CCardTableLogic::NextHolderChair(int nChair)
{
    if (!IsValidChair(nChair))
        return INVALID_OBJECT_ID;
    for (int c = PrevChair(nChair); c != nChair; c = PrevChair(c))
        if (CardsLeft(c) > 0)
            return c;
    return INVALID_OBJECT_ID;
}

void CCardTableLogic::ShuffleDeck()
{
    std::vector<int> cards(m_nCardCount > 0 ? m_nCardCount : 0);
    const TableUser* pFirst = m_pChairPlayer[0];
    // Two seeds of the user at chair 0 are mixed into the shuffle: 3 and 4 give 43, which
    // RandomPermutation turns into 43000 added to the clock seconds. An empty chair 0 gives 0.
    const int nSeed = pFirst ? pFirst->nSeedA + 10 * pFirst->nSeedB : 0;
    if (!cards.empty())
        RandomPermutation(cards.data(), m_nCardCount, nSeed);
    // Has to run before the cards are appended, as it may rewrite the ids in place, and the deck
    // items copy them along with suit and face.
    ReplayTestDeck(cards.data());
    AppendDeckItems(cards.data(), m_nCardCount);
}

void CCardTableLogic::AppendDeckItems(const int* pCards, int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        DeckItem item = {pCards[i], CardSuit(pCards[i]), CardFace(pCards[i]),
                         DECK_STATE_IN_DECK, INVALID_OBJECT_ID, -1, 0};
        m_Deck.push_back(item);
    }
}

// A replay places the listed cards first, in their order, each by swapping
// it with the place it holds, so the deck stays a whole deck however few are
// listed. An id out of range or listed twice makes the file bad: it is logged
// and the shuffled deck stays. Without a replay the deal is recorded.
int CCardTableLogic::ReplayTestDeck(int* pCards)
{
    const std::string path = TestDeckPath();
    if (ZflGetProfileInt("Card", "Made", 0, path.c_str()) != 0) {
        std::vector<char> text(4097);
        ZflGetProfileString("Card", "Total", "", text.data(), static_cast<DWORD>(text.size()),
                            path.c_str());
        // Works on a copy, so a bad entry found halfway leaves the shuffled ids in pCards
        // untouched.
        std::vector<int> cards(pCards, pCards + m_nCardCount);
        std::vector<char> listed(m_nCardCount, 0);
        const char* p = text.data();
        int nRead = 0;
        bool bBad = false;
        while (*p && nRead < m_nCardCount && nRead < 514) {
            char* pEnd = nullptr;
            const long v = std::strtol(p, &pEnd, 10);
            // The range is tested before listed[v] is read, which keeps the index inside the
            // array. An entry without digits, or one followed by anything but a bar or the end, is
            // bad too.
            if (pEnd == p || (*pEnd != '|' && *pEnd != '\0') || v < 0 || v >= m_nCardCount ||
                listed[v]) {
                bBad = true;
                break;
            }
            listed[v] = 1;
            // Places before nRead hold other listed ids, so the card lies at or after it.
            const auto it = std::find(cards.begin() + nRead, cards.end(), static_cast<int>(v));
            if (it == cards.end()) {
                bBad = true;
                break;
            }
            // With a shuffled deck 2, 0, 5 and the list "5|2|", the first swap gives 5, 0, 2 and
            // the second 5, 2, 0; the unlisted 0 ends up behind them.
            std::iter_swap(cards.begin() + nRead, it);
            ++nRead;
            // Stepping over the bar lets a list end with one, as the recorded form below does.
            p = *pEnd == '|' ? pEnd + 1 : pEnd;
        }
        if (bBad) {
            ZflLogWrite("test.ini: Card/Total lists a card out of range or twice, ignored");
            return 0;
        }
        std::copy(cards.begin(), cards.end(), pCards);
        // The number of cards placed. Zero is also the answer for an empty list, a bad list and a
        // recorded deal.
        return nRead;
    }
    std::string total;
    char buf[16];
    for (int i = 0; i < m_nCardCount; ++i) {
        std::snprintf(buf, sizeof buf, "%d|", pCards[i]);
        total += buf;
    }
    ZflWriteProfileString("Card", "Total", total.c_str(), path.c_str());
    return 0;
}

// Works both ways on *pValue: in replay mode it is overwritten from the file, with 0 for a missing
// key, and 1 is returned; otherwise the caller's value is written to the file and stays as it is.
int CCardTableLogic::TestDeckValue(LPCSTR lpKey, int* pValue)
{
    const std::string path = TestDeckPath();
    if (!pValue)
        return 0;
    if (ZflGetProfileInt("Card", "Made", 0, path.c_str()) != 0) {
        *pValue = static_cast<int>(ZflGetProfileInt("Card", lpKey, 0, path.c_str()));
        return 1;
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", *pValue);
    ZflWriteProfileString("Card", lpKey, buf, path.c_str());
    return 0;
}

// Deals one card at a time round the table in PrevChair order. With four chairs and start position
// 0, the start chair gets positions 0, 4, 8 and so on. The tallies are only added to, so they have
// to be zero beforehand. Returns the set-aside count, which may be 0 just as on failure.
int CCardTableLogic::DealDeck()
{
    const int nSize = DeckSize();
    if (nSize == 0 || !IsValidChair(m_nDealStartChair))
        return 0;
    int p = m_nDealStartPos;
    int c = m_nDealStartChair;
    const int nRounds = CardsPerChair();
    for (int r = 0; r < nRounds; ++r) {
        for (int k = 0; k < m_nChairCount; ++k) {
            // The remainder wraps the deal to the front of the deck when it starts at a later
            // position.
            DeckItem& item = m_Deck[p % nSize];
            item.nState = DECK_STATE_HELD;
            item.nHolder = c;
            AddToTallyAt(c, p % nSize);
            ++p;
            c = PrevChair(c);
        }
    }
    ClearCardArray(m_nSetAsideCards, 32);
    // These cards follow the last dealt one. They keep the in-deck state and no holder, so they
    // belong to no chair's hand or tally.
    for (int i = 0; i < m_nSetAside && i < 32; ++i)
        m_nSetAsideCards[i] = DeckCard((p + i) % nSize);
    return m_nSetAside;
}

// Checks that each real suit-face occurs exactly m_nDecks times, whatever the state or holder of
// the cards; with two decks a count of 1 or 3 fails.
BOOL CCardTableLogic::IsDeckComplete()
{
    int counts[TALLY_BUFFER_SIZE] = {};
    for (const DeckItem& item : m_Deck) {
        const int index = SuitFaceIndex(item.nCard);
        if (index < 0)
            return FALSE;
        ++counts[index];
    }
    for (int i = 0; i < m_nSuitFaceSize && i < TALLY_BUFFER_SIZE; ++i) {
        // Multiples of the stride are gaps in the index, not cards: with a stride of 14, the
        // entries 0, 14, 28 and 42 are passed over, which leaves 13 faces in each of four suits.
        if (m_nStride > 0 && i % m_nStride == 0)
            continue;
        // From 56 on only the two jokers are cards; the other entries stay at zero and would fail
        // the count.
        if (i >= 56 && i != SMALL_JOKER_INDEX && i != BIG_JOKER_INDEX)
            continue;
        if (counts[i] != m_nDecks)
            return FALSE;
    }
    return TRUE;
}

int CCardTableLogic::DeckIndexOf(int nCard)
{
    for (int i = 0; i < DeckSize(); ++i)
        if (m_Deck[i].nCard == nCard)
            return i;
    return INVALID_OBJECT_ID;
}

int CCardTableLogic::HolderOf(int nCard) { return DeckHolder(DeckIndexOf(nCard)); }
int CCardTableLogic::CardState(int nCard) { return DeckState(DeckIndexOf(nCard)); }

// Returns the former state so that a caller can put it back. The tally is left alone: marking a
// held card played here doesn't lower CardsLeft.
int CCardTableLogic::SetCardState(int nCard, int nState)
{
    int nOld = DECK_STATE_ABSENT;
    for (DeckItem& item : m_Deck)
        if (item.nCard == nCard) {
            nOld = item.nState;
            item.nState = nState;
        }
    return nOld;
}

// Changes the holder alone; MoveCard is the call that carries the tally along.
int CCardTableLogic::SetCardHolder(int nCard, int nChair)
{
    int nOld = INVALID_OBJECT_ID;
    for (DeckItem& item : m_Deck)
        if (item.nCard == nCard) {
            nOld = item.nHolder;
            item.nHolder = nChair;
        }
    return nOld;
}

// Looks at cards in any state, so the one returned may already be played. With several decks it is
// the copy that lies first.
int CCardTableLogic::FirstDeckCardOf(int nSuit, int nFace)
{
    for (const DeckItem& item : m_Deck)
        if (item.nSuit == nSuit && item.nFace == nFace)
            return item.nCard;
    return INVALID_OBJECT_ID;
}

// Compares suit and face instead of the id, so with two decks both copies of the marker count. A
// missing marker or an id out of range gives FALSE before CardSuit is asked.
BOOL CCardTableLogic::IsMarkerCard(int nCard)
{
    const int nMarker = DeckCard(m_nMarkerIndex);
    return nMarker >= 0 && nCard >= 0 && nCard < m_nCardCount &&
           CardSuit(nCard) == CardSuit(nMarker) && CardFace(nCard) == CardFace(nMarker);
}

// Read from the tally, not the deck, so it is only right while the two agree.
int CCardTableLogic::CardsLeft(int nChair)
{
    if (nChair < 0 || nChair >= MAX_CHAIRS)
        return 0;
    return SumValues(m_nChairTally[nChair], TALLY_BUFFER_SIZE);
}

BOOL CCardTableLogic::HoldsCard(int nChair, int nCard)
{
    if (!IsValidChair(nChair) || nCard < 0 || nCard >= m_nCardCount)
        return FALSE;
    for (const DeckItem& item : m_Deck)
        if (item.nCard == nCard && item.nState == DECK_STATE_HELD && item.nHolder == nChair)
            return TRUE;
    return FALSE;
}

BOOL CCardTableLogic::HoldsAllCards(int nChair, const int* pCards, int nCount)
{
    // Empty slots are passed over, so a list padded with INVALID_OBJECT_ID can be checked at full
    // length; a list of nothing else gives TRUE.
    for (int i = 0; i < nCount; ++i)
        if (pCards[i] != INVALID_OBJECT_ID && !HoldsCard(nChair, pCards[i]))
            return FALSE;
    return TRUE;
}

// Cards come out in deck order, the rest of pOut stays cleared, and cards beyond nLength are
// dropped without notice.
int CCardTableLogic::ListChairCards(int nChair, int* pOut, int nLength)
{
    ClearCardArray(pOut, nLength);
    int n = 0;
    for (const DeckItem& item : m_Deck)
        if (n < nLength && item.nState == DECK_STATE_HELD && item.nHolder == nChair)
            pOut[n++] = item.nCard;
    return n;
}

int CCardTableLogic::FirstCardOf(int nChair)
{
    for (const DeckItem& item : m_Deck)
        if (item.nState == DECK_STATE_HELD && item.nHolder == nChair)
            return item.nCard;
    return INVALID_OBJECT_ID;
}

// Only a held card changes hands; a played or undealt card, an invalid chair or a move to the
// present holder changes nothing and returns 0.
int CCardTableLogic::MoveCard(int nCard, int nChair)
{
    const int i = DeckIndexOf(nCard);
    if (i < 0 || !IsValidChair(nChair) || m_Deck[i].nState != DECK_STATE_HELD ||
        m_Deck[i].nHolder == nChair)
        return 0;
    // Has to come before nHolder is overwritten, which is where the old chair is read from.
    TakeFromTallyAt(m_Deck[i].nHolder, i);
    m_Deck[i].nHolder = nChair;
    AddToTallyAt(nChair, i);
    return 1;
}

// Only cards the chair holds leave its hand.
int CCardTableLogic::RemovePlayedCards(int nChair, const int* pCards)
{
    int nRemoved = 0;
    for (int k = 0; k < CARD_LIST_SIZE; ++k) {
        if (pCards[k] < 0)
            continue;
        for (int i = 0; i < DeckSize(); ++i) {
            DeckItem& item = m_Deck[i];
            // Once a card is played its state no longer matches, so an id listed twice is removed
            // and counted once.
            if (item.nCard == pCards[k] && item.nState == DECK_STATE_HELD && item.nHolder == nChair) {
                item.nState = DECK_STATE_PLAYED;
                TakeFromTallyAt(nChair, i);
                ++nRemoved;
                break;
            }
        }
    }
    m_dwLastPlayStamp = ZflGetTickCount();
    return nRemoved;
}

void CCardTableLogic::TakeFromTally(int nChair, int nCard)
{
    const int index = SuitFaceIndex(nCard);
    // Stops at zero, since a negative count would cancel out other cards in the sum CardsLeft
    // takes.
    if (nChair >= 0 && nChair < MAX_CHAIRS && index >= 0 && m_nChairTally[nChair][index] > 0)
        --m_nChairTally[nChair][index];
}

void CCardTableLogic::AddToTally(int nChair, int nCard)
{
    const int index = SuitFaceIndex(nCard);
    if (nChair >= 0 && nChair < MAX_CHAIRS && index >= 0)
        ++m_nChairTally[nChair][index];
}

void CCardTableLogic::TakeFromTallyAt(int nChair, int nDeckIndex)
{
    TakeFromTally(nChair, DeckCard(nDeckIndex));
}

void CCardTableLogic::AddToTallyAt(int nChair, int nDeckIndex)
{
    AddToTally(nChair, DeckCard(nDeckIndex));
}

// Picks cards from pList until the tally is used up: a count of 2 against three matching cards
// yields the first two. pTally is read at its full TALLY_BUFFER_SIZE, and the copy keeps it
// unchanged.
int CCardTableLogic::ListCardsOfTally(const int* pTally, const int* pList, int nCount, int* pOut)
{
    int left[TALLY_BUFFER_SIZE];
    std::memcpy(left, pTally, sizeof left);
    int n = 0;
    for (int i = 0; i < nCount; ++i) {
        const int index = SuitFaceIndex(pList[i]);
        if (index >= 0 && left[index] > 0) {
            --left[index];
            pOut[n++] = pList[i];
        }
    }
    return n;
}

// Finds actual cards in the chair's hand for a wanted tally. The hand isn't changed, because marks
// go on a copy; RemovePlayedCards does the real removal. If the chair holds too few, the result is
// smaller than the tally's sum.
int CCardTableLogic::TakeCardsByTally(const int* pTally, int* pOut, int nChair)
{
    std::vector<DeckItem> deck = m_Deck;
    int n = 0;
    for (int index = 0; index < m_nSuitFaceSize && index < TALLY_BUFFER_SIZE; ++index) {
        for (int k = 0; k < pTally[index]; ++k) {
            for (DeckItem& item : deck) {
                if (item.nState == DECK_STATE_HELD && item.nHolder == nChair &&
                    SuitFaceIndex(item.nCard) == index) {
                    item.nState = DECK_STATE_PICKED;
                    pOut[n++] = item.nCard;
                    break;
                }
            }
        }
    }
    return n;
}

int CCardTableLogic::PlayStatus(int nChair) { return CardsLeft(nChair) > 0 ? 1 : 0; }

// When no other chair holds cards, the turn is set to INVALID_OBJECT_ID, and the caller gets that
// value back.
int CCardTableLogic::AdvanceTurn()
{
    const int nNext = NextHolderChair(m_nTurnChair);
    SetTurnChair(nNext);
    return nNext;
}

DWORD CCardTableLogic::RecordFinisher(int) { return m_dwFinishFlags; }

// Bidding ends in two ways: a bid reaches the limit, or each chair has had its say under one of
// the two option bits. Without those bits only the limit ends it. Until then the turn passes on
// and the returned winning bid is the value stored earlier.
int CCardTableLogic::PlaceBid(const BidEntry& bid, BOOL* pDone)
{
    BOOL bDone = FALSE;
    if (m_nBidCount < 32)
        m_Bids[m_nBidCount++] = bid;
    const BOOL bLowest = (m_dwRuleOptions & 0x200000) != 0;
    // Low bids win under bit 0x200000, so the limit is then a floor to reach: with a low limit of
    // 1, a bid of 1 ends it at once. Otherwise a bid at or above the high limit does.
    if (!bid.bPass && (bLowest ? bid.nBid <= m_nBidLowLimit : bid.nBid >= m_nBidHighLimit)) {
        m_nWinningBid = bid.nBid;
        m_nBankerChair = bid.nChair;
        bDone = TRUE;
    } else if (((m_dwRuleOptions & 0x100000) || bLowest) && m_nBidCount >= m_nChairCount) {
        int nBest = -1;
        for (int i = 0; i < m_nBidCount; ++i) {
            if (m_Bids[i].bPass)
                continue;
            // Equality replaces the best so far, so for bids 1, 2, pass, 2 the last chair wins.
            if (nBest < 0 || (bLowest ? m_Bids[i].nBid <= m_Bids[nBest].nBid
                                      : m_Bids[i].nBid >= m_Bids[nBest].nBid))
                nBest = i;
        }
        // When everyone passed, the default bid applies and the banker stays the one chosen
        // before.
        m_nWinningBid = nBest >= 0 ? m_Bids[nBest].nBid : m_nDefaultBid;
        if (nBest >= 0)
            m_nBankerChair = m_Bids[nBest].nChair;
        bDone = TRUE;
    }
    if (!bDone)
        SetTurnChair(PrevChair(bid.nChair));
    if (pDone)
        *pDone = bDone;
    return m_nWinningBid;
}

// Expects the banker to be settled by PlaceBid, as both the turn and the teams are taken from it.
// Clearing the status bit is what makes IsBiddingOver true.
void CCardTableLogic::EndBidding()
{
    ClearStatus(STATUS_BIDDING);
    SetTurnChair(m_nBankerChair);
    AssignTeamsByFirstChair(m_nBankerChair);
}

BOOL CCardTableLogic::TurnOverdue() { return FALSE; }

BOOL CCardTableLogic::ValidatThrow(int, const int* pCards, int, DWORD, int* pOut)
{
    // Copies a full card list whatever the count, so both arrays need CARD_LIST_SIZE entries.
    std::memcpy(pOut, pCards, sizeof(int) * CARD_LIST_SIZE);
    return TRUE;
}
