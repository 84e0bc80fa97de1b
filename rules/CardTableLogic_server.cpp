// Server side of the card level: the deck, dealing, card moves, the test
// deck and bidding.
#include "CardTableLogic.h"
#include "CardArray.h"

int CCardTableLogic::StartGame() { return 0; }
void CCardTableLogic::ChooseNextGameChairs(int, int) {}
int CCardTableLogic::ResultRecordSize() { return static_cast<int>(sizeof(CardResultRecord)); }
void CCardTableLogic::BuildResultRecord(void*, int, int) {}
int CCardTableLogic::FirstTurnChair() { return m_nBankerChair; }

void CCardTableLogic::AssignTeamsByFirstChair(int) {}
int CCardTableLogic::CardsPerChair()
{
    return m_nChairCount > 0 ? (m_nCardCount - m_nSetAside) / m_nChairCount : 0;
}
int CCardTableLogic::DeckCard(int) { return INVALID_OBJECT_ID; }
int CCardTableLogic::DeckHolder(int) { return INVALID_OBJECT_ID; }
int CCardTableLogic::DeckState(int) { return DECK_STATE_ABSENT; }
int CCardTableLogic::DeckSize() { return static_cast<int>(m_Deck.size()); }
int CCardTableLogic::ChooseDealStartChair() { return 0; }
int CCardTableLogic::ChooseFirstPlayer() { return 0; }
int CCardTableLogic::NextDealStartChair() { return INVALID_OBJECT_ID; }
int CCardTableLogic::NextFirstPlayer() { return INVALID_OBJECT_ID; }
BOOL CCardTableLogic::IsBiddingOver() { return TRUE; }
int CCardTableLogic::NextHolderChair(int) { return INVALID_OBJECT_ID; }
void CCardTableLogic::ShuffleDeck() {}
void CCardTableLogic::AppendDeckItems(const int*, int) {}
int CCardTableLogic::ReplayTestDeck(int*) { return 0; }
int CCardTableLogic::TestDeckValue(LPCSTR, int*) { return 0; }
int CCardTableLogic::DealDeck() { return 0; }
BOOL CCardTableLogic::IsDeckComplete() { return FALSE; }
int CCardTableLogic::DeckIndexOf(int) { return INVALID_OBJECT_ID; }
int CCardTableLogic::HolderOf(int) { return INVALID_OBJECT_ID; }
int CCardTableLogic::CardState(int) { return DECK_STATE_ABSENT; }
int CCardTableLogic::SetCardState(int, int) { return DECK_STATE_ABSENT; }
int CCardTableLogic::SetCardHolder(int, int) { return INVALID_OBJECT_ID; }
int CCardTableLogic::FirstDeckCardOf(int, int) { return INVALID_OBJECT_ID; }
BOOL CCardTableLogic::IsMarkerCard(int) { return FALSE; }
int CCardTableLogic::CardsLeft(int) { return 0; }
BOOL CCardTableLogic::HoldsCard(int, int) { return FALSE; }
BOOL CCardTableLogic::HoldsAllCards(int, const int*, int) { return FALSE; }
int CCardTableLogic::ListChairCards(int, int* pOut, int nLength)
{
    ClearCardArray(pOut, nLength);
    return 0;
}
int CCardTableLogic::FirstCardOf(int) { return INVALID_OBJECT_ID; }
int CCardTableLogic::MoveCard(int, int) { return 0; }
int CCardTableLogic::RemovePlayedCards(int, const int*) { return 0; }
void CCardTableLogic::TakeFromTally(int, int) {}
void CCardTableLogic::AddToTally(int, int) {}
void CCardTableLogic::TakeFromTallyAt(int, int) {}
void CCardTableLogic::AddToTallyAt(int, int) {}
int CCardTableLogic::ListCardsOfTally(const int*, const int*, int, int*) { return 0; }
int CCardTableLogic::TakeCardsByTally(const int*, int*, int) { return 0; }

int CCardTableLogic::PlayStatus(int) { return 0; }
int CCardTableLogic::AdvanceTurn() { return INVALID_OBJECT_ID; }
DWORD CCardTableLogic::RecordFinisher(int) { return 0; }
int CCardTableLogic::PlaceBid(const BidEntry&, BOOL* pDone)
{
    if (pDone)
        *pDone = FALSE;
    return 0;
}
void CCardTableLogic::EndBidding() {}
BOOL CCardTableLogic::TurnOverdue() { return FALSE; }
BOOL CCardTableLogic::ValidatThrow(int, const int*, int, DWORD, int*) { return FALSE; }
