// The play-hint search: a lead, or the first candidate of a fixed list that
// beats the play on the table. Used by the hint button, trusteeship and the
// server's timed-out turns.
#pragma once

#include "TableRules.h"

// The caller's input: 63 int32 fields.
struct HintSituation {
    int32_t nPresetAnswer;
    int32_t nToBeat[HAND_SIZE];
    int32_t nHand[HAND_SIZE];
    int32_t bLeading;
    int32_t dwRoomOptions;
    int32_t nBeaterCardsLeft;
    int32_t nUnread1;
    int32_t nUnread2;
    int32_t bNextIsPartner;
    int32_t nLeadStyle;
    int32_t nHoldersLeft;
};
static_assert(sizeof(HintSituation) == 63 * 4, "HintSituation layout");

class CPlayHint {
public:
    CPlayHint();
    CPlayHint(const CPlayHint&) = delete;
    CPlayHint& operator=(const CPlayHint&) = delete;

    virtual ~CPlayHint();
    virtual void HintSearch();
    virtual BOOL SearchSingle();
    virtual BOOL SearchPair();
    virtual BOOL SearchTriple();
    virtual BOOL SearchStraight();
    virtual BOOL SearchPairsRun();
    virtual BOOL SearchTriplesRun();
    virtual BOOL SearchBomb();
    virtual BOOL SearchBombRun();
    virtual BOOL SearchTriplesWithPairs();
    virtual BOOL TryWholeHand();

    void LoadSituation(const HintSituation& situation);
    // Both return the number of cards of the answer (0: no hint) and copy
    // its 27 entries to pOut.
    int SearchPlay(int* pOut);
    int SearchPlayForced(int* pOut);

protected:
    BOOL CheckAnswer();
    void SearchLead();
    // candidate kinds
    BOOL SearchSameUnit(int u);
    BOOL SearchRunOf(int n, int u);
    BOOL FindSameKind(int v, int u);
    BOOL FindRun(int v, int n, int u);
    BOOL FindBomb(int nStart, int s);
    BOOL FindThreeJokers();
    BOOL FindFourJokers();
    BOOL FindBombRun(int nStart, int s);
    BOOL FindWildKind(int v, int u, BOOL bBigOnly);
    BOOL FindWildRun(int v, int n, int u, BOOL bBigOnly);
    BOOL FindWildBomb(int v, int s, BOOL bBigOnly);
    BOOL FindTriplesWithPairs(int v);
    BOOL TryCommonBombs();
    // card operations
    int FindValue(int nStart, int n, int nLimit, BOOL bExact);
    int OwnCount(int v) const { return m_nValueTally[v]; }
    int AnswerCount() const;
    void TakeCardsOfValue(int v, int n);
    void TakeAllOfValue(int v);
    int ListJokers(BOOL bBigOnly, int* pOut);
    BOOL AppendJokers(int n, BOOL bBigOnly);
    void ClearAnswer();
    void TakeTwoUnitRun(int v);

    BOOL m_bLeading;
    int m_nPresetAnswer;
    int m_nToBeat[HAND_SIZE];
    DWORD m_dwBeatType;
    int m_nBeatValue;
    int m_nBeatCount;
    int m_nHand[HAND_SIZE];
    int m_nSuitFaceTally[TALLY_BUFFER_SIZE];
    int m_nValueTally[TALLY_BUFFER_SIZE];
    int m_nCardCount;
    int m_nAnswer[HAND_SIZE];
    CTableRules m_Rules;
    BOOL m_bBigJokersWild;
    BOOL m_bAllJokersWild;
    int m_nSmallestBomb;
    bool m_bForced;
    DWORD m_dwRoomOptions;
    int m_nBeaterCardsLeft;
    int m_nUnread1;
    int m_nUnread2;
    BOOL m_bNextIsPartner;
    int m_nLeadStyle;
    int m_nHoldersLeft;
};
