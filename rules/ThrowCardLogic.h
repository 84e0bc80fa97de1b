// Play level of the rules chain: wild-card list, last play, finishing order,
// value tallies, the play tests and detectors, recognition, comparison and
// wild-card placement. Its own tests are the forms without wild cards; the
// game's class replaces the ones named in its header.
#pragma once

#include "CardTableLogic.h"

// Decides whether a thrown list of cards is a valid form, whether it beats the play on the table,
// and who throws next. A throw enters through ValidatThrow, which recognises the form and, while
// STATUS_TO_BEAT is set, compares it with the stored last play. That status bit and the last-play
// fields belong together: ClearLastPlay resets them all, so the next throw leads freely. After a
// play, AdvanceAfterPlay passes the turn on and clears the table when it comes round to the last
// player. Recognition and comparison are virtual, so a derived class can replace either and keep
// the rest of the path.
class CThrowCardLogic : public CCardTableLogic {
public:
    CThrowCardLogic(int nRoomID, int nTableNo, int nLevelBase, int nChairCount,
                    DWORD dwRuleOptions, int nKeptValue, int nRequestLimit,
                    int nCardCount, int nDecks, int nHandSize, int nSetAside,
                    int nSuitFaceSize, int nStride, int nValueSize,
                    const int32_t* pMinRunLengths, int nThrowTime, int nReported1,
                    int nReported2, int nBidHighLimit, int nBidLowLimit, int nDefaultBid);
    ~CThrowCardLogic() override;

    int Reset(int bFull) override;
    void MarkStarted() override;
    void MarkPlaying() override;
    void EndPlaying() override;
    int InfoRecordSize() override;
    void BuildInfoRecord(void* pBuffer, int nSize, int nChair, int bHide) override;
    int ResultRecordSize() override;
    void BuildResultRecord(void* pBuffer, int a, int b) override;
    void RecordLastPlay(int nChair, const int* pCards, DWORD dwType) override;
    void ApplyBombBonus(int nChair, const int* pCards, DWORD dwType) override;
    // Call this once the chair's last card is gone, because a chair with cards left is not
    // entered. The result is the finish flags as they stand and does not tell whether the chair
    // was added.
    DWORD RecordFinisher(int nChair) override;
    BOOL TurnOverdue() override;
    // Both pCards and pOut need CARD_LIST_SIZE entries whatever nCount says, because recognition
    // and the final copy work on the full length. pOut is written on success and left untouched on
    // refusal.
    BOOL ValidatThrow(int nChair, const int* pCards, int nCount, DWORD dwType,
                      int* pOut) override;

    // Returns the chair that now has the turn, or INVALID_OBJECT_ID when the turn chair is not
    // valid. pNewLead may be null; otherwise it receives 1 if the table was cleared for a new lead
    // and 0 if not.
    virtual int AdvanceAfterPlay(int* pNewLead);
    virtual int ThrowPlayStatus(int nChair);
    // Call this before the last play is cleared. The points go to m_nLastPlayChair, and that field
    // no longer names a chair afterwards.
    virtual int CollectTablePoints();
    virtual void ClearLastPlay();
    // Unlike AdvanceAfterPlay, this tests the current chair first and leaves the last play in
    // place.
    virtual int AdvanceToHolder();
    // pThrow must reach at least 104 bytes plus four for each of the CARD_LIST_SIZE cards.
    virtual void DefaultAutoPlay(int nChair, void* pThrow);

    virtual int FoldFaceCounts(const int* pSuitFaceTally, int* pValueTally);
    virtual int GetHighestCard(const int* pCards, int nCount);
    virtual BOOL IsCardAtLeastHighest(int nCard, const int* pCards, int nCount);
    virtual int CompareInts(int a, int b);
    virtual int CompareCards(int nCardA, int nCardB);
    // The throw check passes the new play first and the one on the table second, and accepts a
    // result above zero. An override must keep that sign and order, and return zero or less for
    // plays that do not beat the table.
    virtual int ComparePlays(int nCount, const int* pCards1, const PlayRecord* pRec1,
                             const int* pCards2, const PlayRecord* pRec2);
    virtual int CompareHook(int nCount, const int* pCards1, const int* pCards2);
    virtual void SetWildList(const int* pList, int nCount);

    // run check
    virtual BOOL HoldsOnlyCount(const int* pValueTally, int k, int s);
    virtual BOOL CheckRun(const int* pValueTally, int k, int s, int* pOffset);
    virtual BOOL CheckRunStart(const int* pValueTally, int s, BOOL bWrapped);
    virtual BOOL WalkRun(const int* pValueTally, int k, int s, int nStart);

    // tests on a value tally
    virtual BOOL IsSingle(const int* pValueTally);
    virtual BOOL IsPair(const int* pValueTally);
    virtual BOOL IsTriple(const int* pValueTally);
    virtual BOOL IsStraight(const int* pValueTally, int n);
    virtual BOOL IsPairsRun(const int* pValueTally, int n);
    virtual BOOL IsTriplesRun(const int* pValueTally, int n);
    virtual BOOL IsBomb(const int* pValueTally, int a);
    virtual BOOL IsBombRun(const int* pValueTally, int r, int s);
    virtual BOOL IsJokerBomb(const int* pValueTally);
    virtual BOOL IsTriplePair(const int* pValueTally);
    virtual BOOL IsTriplesWithPairs(const int* pValueTally, int n);
    virtual int BombSize(const int* pValueTally);
    virtual int LowestValueCount(const int* pValueTally);

    // detectors on a suit-face tally
    virtual DWORD DetectSingle(const int* pSuitFaceTally, PlayRecord* pRec);
    virtual DWORD DetectPair(const int* pSuitFaceTally, PlayRecord* pRec);
    virtual DWORD DetectTriple(const int* pSuitFaceTally, PlayRecord* pRec);
    virtual DWORD DetectStraight(const int* pSuitFaceTally, PlayRecord* pRec, int n);
    virtual DWORD DetectPairsRun(const int* pSuitFaceTally, PlayRecord* pRec, int n);
    virtual DWORD DetectTriplesRun(const int* pSuitFaceTally, PlayRecord* pRec, int n);
    virtual DWORD DetectBomb(const int* pSuitFaceTally, PlayRecord* pRec, int a);
    virtual DWORD DetectBombRun(const int* pSuitFaceTally, PlayRecord* pRec, int r, int s);
    virtual DWORD DetectJokerBomb(const int* pSuitFaceTally, PlayRecord* pRec);
    virtual DWORD DetectTriplePair(const int* pSuitFaceTally, PlayRecord* pRec);
    virtual DWORD DetectTriplesWithPairs(const int* pSuitFaceTally, PlayRecord* pRec, int n);

    virtual int SingleCardValue(int nCard);
    // The throw check reads a result of 0 as no valid form and compares any other result with the
    // type the caller claimed, so an override must return exactly one type value.
    virtual DWORD RecognizeCards(int nCount, const int* pCards, PlayRecord* pRec);
    virtual int CardsLowestValue(const int* pSuitFaceTally);

    // value tally operations
    virtual int SumValueTally(const int* pValueTally);
    virtual int CountFilledValues(const int* pValueTally);
    virtual int FirstValueEntry(const int* pValueTally);
    virtual int LowestValue(const int* pValueTally);
    virtual int HighestValue(const int* pValueTally);
    virtual int LowestValueHolding(const int* pValueTally, int n);
    virtual int HighestValueHolding(const int* pValueTally, int n);
    virtual int TriplesWithPairsValue(const int* pValueTally);
    virtual int PlayValue(const int* pValueTally, DWORD dwType);
    virtual int RunValue(const int* pValueTally, int s);

    // wild cards
    virtual BOOL IsWildIndex(int nIndex);
    virtual int CountWildCards(const int* pSuitFaceTally);
    virtual int RemoveWildCards(int* pSuitFaceTally);
    virtual int ListMissingCards(const int* pValueTally, int s, int* pMissing);
    virtual DWORD DetectWildPair(const int* pSuitFaceTally, PlayRecord* pRec);
    virtual DWORD DetectWildTriple(const int* pSuitFaceTally, PlayRecord* pRec);
    virtual DWORD DetectWildBomb(const int* pSuitFaceTally, PlayRecord* pRec, int a);
    virtual DWORD DetectWildTriplePair(const int* pSuitFaceTally, PlayRecord* pRec);
    virtual DWORD DetectWildStraight(const int* pSuitFaceTally, PlayRecord* pRec, int n);
    virtual DWORD DetectWildPairsRun(const int* pSuitFaceTally, PlayRecord* pRec, int n);
    virtual DWORD DetectWildTriplesRun(const int* pSuitFaceTally, PlayRecord* pRec, int n);
    virtual BOOL TryWildPlacements(const int* pValueTally, const int* pMissing, int nMissing,
                                   int nWild, int s, PlayRecord* pRec);
    virtual BOOL TryOneWild(const int* pValueTally, const int* pMissing, int nMissing, int s,
                            PlayRecord* pRec);
    virtual BOOL TryTwoWild(const int* pValueTally, const int* pMissing, int nMissing, int s,
                            PlayRecord* pRec);
    virtual BOOL TryThreeWild(const int* pValueTally, const int* pMissing, int nMissing, int s,
                              PlayRecord* pRec);
    virtual BOOL TryFourWild(const int* pValueTally, const int* pMissing, int nMissing, int s,
                             PlayRecord* pRec);
    virtual BOOL TestRunOfSize(const int* pValueTally, int s, PlayRecord* pRec);

    void BuildThrowTableInfo(ThrowTableInfoRecord* pRec, int nChair, int bHide);
    void BuildThrowResult(ThrowResultRecord* pRec, int a, int b);

    int LastPlayChair() const { return m_nLastPlayChair; }
    DWORD LastPlayType() const { return m_dwLastPlayType; }
    const int* LastPlayCards() const { return m_nLastPlayCards; }
    const int* WildList() const { return m_nWildList; }
    int WildCount() const { return m_nWildCount; }

protected:
    void ResetThrows(int bFull);
    // The tally of a card list, folded; returns the card count.
    int ValueTallyOf(int nCount, const int* pCards, int* pValueTally);
    // Tries every choice of d entries of the missing list, each once.
    BOOL TryChoices(const int* pValueTally, const int* pMissing, int nMissing, int d, int s,
                    PlayRecord* pRec);
    // The run check after the count step: wrap, start check, walk.
    BOOL CheckRunSteps(const int* pValueTally, int k, int s, int* pOffset);
    // The end of every throw check: a recognised throw must beat the play on
    // the table when there is one; the accepted list goes to pOut.
    BOOL AcceptThrowAgainstTable(const int* pCards, const PlayRecord& rec, int* pOut);
    // Gives the turn to the next chair, backwards, that still holds cards;
    // when it comes round to the last player, the table is cleared and the
    // new lead goes to nLeadChair(finished chair) when that chair has none left.
    template <typename LeadChooser>
    int PassTurnAfterPlay(int* pNewLead, LeadChooser nLeadChair);

    int m_nWildList[CARD_LIST_SIZE];
    int m_nWildCount;
    // INVALID_OBJECT_ID while no play lies on the table. The turn walk stops at this chair, which
    // is how it notices that nobody else took the turn.
    int m_nLastPlayChair;
    DWORD m_dwLastPlayType;
    int m_nLastPlayCards[CARD_LIST_SIZE];
    // Chairs in the order they ran out of cards, no chair twice. Entries below m_nFinishedCount
    // are in use, and entry 0 is reported as the first one out.
    int m_nFinishOrder[MAX_CHAIRS];
    int m_nFinishedCount;
};

// The chooser is a parameter so that the walk stays the same while the rule for replacing a
// finished leader varies. Example with four chairs, turn at 2 and last play by 0: chair 1 is tried
// first. If it holds cards it gets the turn and the play stays to be beaten; if it is empty the
// walk reaches 0 and a new lead starts.
template <typename LeadChooser>
int CThrowCardLogic::PassTurnAfterPlay(int* pNewLead, LeadChooser nLeadChair)
{
    if (pNewLead)
        *pNewLead = 0;
    if (!IsValidChair(m_nTurnChair))
        return INVALID_OBJECT_ID;
    // Starting one chair further on means that a player who has just thrown is not met until the
    // others have been tried.
    int c = PrevChair(m_nTurnChair);
    // The last player is recognised before his cards are counted, so coming back to him ends the
    // walk even if he still holds some. The step limit ends it when there is no last player and
    // nobody has cards.
    for (int step = 0; step < m_nChairCount && c != m_nLastPlayChair; ++step) {
        if (CardsLeft(c) > 0) {
            SetTurnChair(c);
            return c;
        }
        c = PrevChair(c);
    }
    if (pNewLead)
        *pNewLead = 1;
    // The last player may have won the table with his final card. He cannot lead then, so the
    // chooser names the chair that does.
    if (IsValidChair(c) && CardsLeft(c) == 0)
        c = nLeadChair(c);
    // This has to follow the walk, which compares against m_nLastPlayChair.
    ClearLastPlay();
    SetTurnChair(c);
    return c;
}
