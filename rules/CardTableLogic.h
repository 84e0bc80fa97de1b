// Card level of the rules chain: deck parameters, the deck with each card's
// holder, per-chair tallies, dealing, the test deck, card points, bidding
// and the suit-face tally operations.
#pragma once

#include "TableLogic.h"

#include <vector>

// One place of the deck. The index in m_Deck is the deal order, and suit and face are worked out
// once from the card id in AppendDeckItems, so searches such as FirstDeckCardOf compare stored
// values.
struct DeckItem {
    int32_t nCard;
    int32_t nSuit;
    int32_t nFace;
    int32_t nState;   // 0 in the deck, 1 held, -1 played, -2 taken by a pick
    // Still names the last holder after a play, because RemovePlayedCards changes only nState; a
    // test for a card in hand has to check both nState and nHolder.
    int32_t nHolder;  // -1 none
    int32_t nMark;
    int32_t nValue;
};

enum {
    DECK_STATE_IN_DECK = 0,
    DECK_STATE_HELD = 1,
    DECK_STATE_PLAYED = -1,
    // TakeCardsByTally sets this on its own copy of the deck, to keep one card from being picked
    // twice.
    DECK_STATE_PICKED = -2,
    // Answer for a position or card that is not in the deck. It can't be -1, as that already means
    // played.
    DECK_STATE_ABSENT = -999999
};

// Seven int32 values, 28 bytes, the same shape as one row of nBids in CardTableInfoRecord.
struct BidEntry {
    int32_t nChair;
    int32_t bPass;
    int32_t nBid;
    int32_t nReserved[4];
};

// Two views of the hands have to agree: m_Deck says who holds each card, m_nChairTally counts the
// held cards per suit-face. DealDeck, MoveCard and RemovePlayedCards change both together, while
// SetCardState and SetCardHolder change only the deck, so a caller of those two has to settle the
// tally itself.
class CCardTableLogic : public CTableLogic {
public:
    CCardTableLogic(int nRoomID, int nTableNo, int nLevelBase, int nChairCount,
                    DWORD dwRuleOptions, int nKeptValue, int nRequestLimit,
                    int nCardCount, int nDecks, int nHandSize, int nSetAside,
                    int nSuitFaceSize, int nStride, int nValueSize,
                    const int32_t* pMinRunLengths, int nThrowTime, int nReported1,
                    int nReported2, int nBidHighLimit, int nBidLowLimit, int nDefaultBid);
    ~CCardTableLogic() override;

    int Reset(int bFull) override;
    int StartGame() override;
    void ChooseNextGameChairs(int a, int b) override;
    int InfoRecordSize() override;
    void BuildInfoRecord(void* pBuffer, int nSize, int nChair, int bHide) override;
    int ResultRecordSize() override;
    void BuildResultRecord(void* pBuffer, int a, int b) override;
    int FirstTurnChair() override;

    virtual void AssignTeamsByFirstChair(int nFirstChair);
    virtual int CardsPerChair();
    virtual int DeckCard(int nIndex);
    virtual int DeckHolder(int nIndex);
    virtual int DeckState(int nIndex);
    virtual int DeckSize();
    virtual int ChooseDealStartChair();
    virtual int ChooseFirstPlayer();
    virtual int NextDealStartChair();
    virtual int NextFirstPlayer();
    virtual BOOL IsBiddingOver();
    virtual int NextHolderChair(int nChair);
    virtual void ShuffleDeck();
    virtual void AppendDeckItems(const int* pCards, int nCount);
    virtual int ReplayTestDeck(int* pCards);
    virtual int TestDeckValue(LPCSTR lpKey, int* pValue);
    virtual int DealDeck();
    virtual BOOL IsDeckComplete();
    virtual int DeckIndexOf(int nCard);
    virtual int HolderOf(int nCard);
    virtual int CardState(int nCard);
    virtual int SetCardState(int nCard, int nState);
    virtual int SetCardHolder(int nCard, int nChair);
    virtual int FirstDeckCardOf(int nSuit, int nFace);
    virtual BOOL IsMarkerCard(int nCard);
    virtual int CardsLeft(int nChair);
    virtual BOOL HoldsCard(int nChair, int nCard);
    virtual BOOL HoldsAllCards(int nChair, const int* pCards, int nCount);
    virtual int ListChairCards(int nChair, int* pOut, int nLength);
    virtual int FirstCardOf(int nChair);
    virtual int MoveCard(int nCard, int nChair);
    virtual int RemovePlayedCards(int nChair, const int* pCards);
    virtual void TakeFromTally(int nChair, int nCard);
    virtual void AddToTally(int nChair, int nCard);
    virtual void TakeFromTallyAt(int nChair, int nDeckIndex);
    virtual void AddToTallyAt(int nChair, int nDeckIndex);
    virtual int ListCardsOfTally(const int* pTally, const int* pList, int nCount, int* pOut);
    virtual int TakeCardsByTally(const int* pTally, int* pOut, int nChair);

    // suit-face tally operations
    virtual int CountCardsBySuitFace(const int* pCards, int nCount, int* pSuitFaceTally);
    virtual int SuitFaceIndex(int nCard);
    virtual int SumSuitFaceTally(const int* pSuitFaceTally);
    virtual int CountFilledSuitFaces(const int* pSuitFaceTally);
    virtual int FirstSuitFaceEntry(const int* pSuitFaceTally);
    virtual int CardSuit(int nCard);
    virtual int CardFace(int nCard);
    virtual BOOL CheckRunOfCards(const int* pSuitFaceTally, int k, int s);

    virtual int PlayStatus(int nChair);
    virtual int AdvanceTurn();
    virtual void RecordLastPlay(int nChair, const int* pCards, DWORD dwType);
    virtual int GetCardPoints(int nCard);
    virtual int SumCardPoints(const int* pCards);
    virtual void ApplyBombBonus(int nChair, const int* pCards, DWORD dwType);
    virtual DWORD RecordFinisher(int nChair);
    virtual int PlaceBid(const BidEntry& bid, BOOL* pDone);
    virtual void EndBidding();
    virtual BOOL TurnOverdue();
    virtual BOOL ValidatThrow(int nChair, const int* pCards, int nCount, DWORD dwType,
                              int* pOut);

    void BuildCardTableInfo(CardTableInfoRecord* pRec, int nChair, int bHide);

    int CardCount() const { return m_nCardCount; }

protected:
    void ResetCards(int bFull);

    int m_nCardCount;
    int m_nDecks;
    int m_nHandSize;
    int m_nSetAside;
    int m_nSuitFaceSize;
    int m_nStride;
    int m_nValueSize;
    int32_t m_nMinRunLengths[16];
    int m_nThrowTime;
    int m_nReported1;
    int m_nReported2;
    int m_nBidHighLimit;
    int m_nBidLowLimit;
    int m_nDefaultBid;

    int m_nDealStartChair;
    int m_nFirstPlayerChair;
    // Deck position of the first card dealt; DealDeck wraps round the end of the deck from here.
    int m_nDealStartPos;
    std::vector<DeckItem> m_Deck;
    // One row per chair, indexed by SuitFaceIndex. CardsLeft adds up a whole row, so a stray count
    // makes a chair look as if it still had cards and keeps it in the turn order.
    int m_nChairTally[MAX_CHAIRS][TALLY_BUFFER_SIZE];
    int m_nSetAsideCards[32];
    // Kept in the order placed, which decides ties: PlaceBid lets the later of two equal bids win.
    BidEntry m_Bids[32];
    int m_nBidCount;
    int m_nWinningBid;
    int m_nCardLevelValue;
    // A deck position, whereas m_nMarkerCard is the card id found there once the deck is shuffled.
    int m_nMarkerIndex;
    int m_nMarkerCard;
    int m_nTablePoints;
    int m_nPlayCount;
    // Tick count set by RemovePlayedCards, even when the call removed nothing.
    DWORD m_dwLastPlayStamp;
};
