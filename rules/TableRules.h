// This game's rules: the rule variant (wild jokers), recognition with the
// wild forms, comparison by bomb class or level, bombs' bonuses, the three
// game records, the settings of Tesksvr.ini and the server's game flow.
// The client builds one on its stack per check, sets the room's variant
// and discards it.
#pragma once

#include "ThrowCardLogic.h"

class CTableRules;

// The server's table object; every call is skipped when there is none.
class CRulesOwner {
public:
    virtual ~CRulesOwner() = default;
    virtual int OnRulesReset(CTableRules* pRules) = 0;
    virtual void StartTimer(CTableRules* pRules, int nKind, int nSeconds) = 0;
    virtual int TableRecordValue(CTableRules* pRules, int nChair, int nFlag) = 0;
    virtual void OnAutoPlay(CTableRules* pRules, int nChair, BOOL bOn) = 0;
};

// Settings read from Tesksvr.ini, key = room id in decimal.
struct RulesSettings {
    int nMobileRoom;
    int nKickRoom;
    int nZuoPaiRoom;
    int nZuoPaiBout1;
    int nZuoPaiBout2;
    int nBaseScoreMin;
    int nBaseScoreMul;
    int nFirstThrowTime;
    int nSecondThrowTime;
};

// BombCounters slots.
enum {
    BOMB_COUNT_JOKER = 0,
    BOMB_COUNT_RUN = 1,
    BOMB_COUNT_UNUSED = 2,
    BOMB_COUNT_4 = 3,
    BOMB_COUNT_5 = 4,
    BOMB_COUNT_6 = 5,
    BOMB_COUNT_7 = 6,
    BOMB_COUNT_8_UP = 7
};

// Finishing flags of this game.
enum : DWORD {
    FINISH_FIRST_SECOND_PARTNERS = 0x20000,
    FINISH_FIRST_THIRD_PARTNERS = 0x10000,
    FINISH_SECOND_THIRD_PARTNERS = 0x40000,
    FINISH_GAME_OVER = 0x80000
};

class CTableRules : public CThrowCardLogic {
public:
    // The construction values every site of this system uses.
    explicit CTableRules(CRulesOwner* pOwner = nullptr);
    CTableRules(CRulesOwner* pOwner, int nRoomID, int nTableNo, int nLevelBase,
                int nChairCount, DWORD dwRuleOptions, int nKeptValue, int nRequestLimit,
                int nCardCount, int nDecks, int nHandSize, int nSetAside,
                int nSuitFaceSize, int nStride, int nValueSize,
                const int32_t* pMinRunLengths, int nThrowTime, int nReported1,
                int nReported2, int nBidHighLimit, int nBidLowLimit, int nDefaultBid);
    ~CTableRules() override;

    // table level
    int Reset(int bFull) override;
    void ResetPartial() override;
    int StartGame() override;
    void BuildTableBrief(void* pBuffer, int nSize, int nChair, int nFlag) override;
    int TableInfoSize() override;
    void BuildTableInfo(void* pBuffer, int nSize, int nChair, int bHide) override;
    int GameStartSize() override;
    void BuildGameStart(void* pBuffer, int nSize, int nChair, int bHide) override;
    int ResultRecordSize() override;
    void BuildResultRecord(void* pBuffer, int a, int b) override;
    void AssignTeams() override;
    void SetTurnChair(int nChair) override;
    void MarkStarted() override;
    void ApplyTableFees(int* pScoreDiffs, int* pFees) override;
    void CalcScoreDiffs(void* pResult, int* pScoreDiffs, int* pDepositDiffs) override;
    int ChairUnits(int nChair, int nRefChair, int nAmount) override;
    BOOL MemberFunctionsOpen() override;
    void ApplyMemberFunctions(int* pScoreDiffs) override;
    int ListMemberChanges(void* pBuffer, int nSize) override;
    int FirstTurnChair() override;

    // card level
    int ChooseDealStartChair() override;
    int ChooseFirstPlayer() override;
    int NextDealStartChair() override;
    int NextFirstPlayer() override;
    int DealDeck() override;
    int CardSuit(int nCard) override;
    int CardFace(int nCard) override;
    void RecordLastPlay(int nChair, const int* pCards, DWORD dwType) override;
    void ApplyBombBonus(int nChair, const int* pCards, DWORD dwType) override;
    DWORD RecordFinisher(int nChair) override;
    BOOL TurnOverdue() override;
    BOOL ValidatThrow(int nChair, const int* pCards, int nCount, DWORD dwType,
                      int* pOut) override;

    // play level
    int AdvanceAfterPlay(int* pNewLead) override;
    void DefaultAutoPlay(int nChair, void* pThrow) override;
    int ComparePlays(int nCount, const int* pCards1, const PlayRecord* pRec1,
                     const int* pCards2, const PlayRecord* pRec2) override;
    BOOL CheckRun(const int* pValueTally, int k, int s, int* pOffset) override;
    BOOL WalkRun(const int* pValueTally, int k, int s, int nStart) override;
    BOOL IsPair(const int* pValueTally) override;
    BOOL IsTriple(const int* pValueTally) override;
    BOOL IsBomb(const int* pValueTally, int a) override;
    BOOL IsBombRun(const int* pValueTally, int r, int s) override;
    BOOL IsTriplesWithPairs(const int* pValueTally, int n) override;
    DWORD RecognizeCards(int nCount, const int* pCards, PlayRecord* pRec) override;
    int TriplesWithPairsValue(const int* pValueTally) override;
    int PlayValue(const int* pValueTally, DWORD dwType) override;
    int RunValue(const int* pValueTally, int s) override;

    // game level
    virtual BOOL IsAutoPlay(int nChair);
    virtual void SetAutoPlay(int nChair, BOOL bOn);
    virtual void StartTurnTimer();
    virtual int TurnTimeLimit(int nChair, DWORD dwKind);
    virtual BOOL OnGameTimer(int* pRequestID, int* pSize, void* pBody);

    // Called directly by the client.
    static BOOL IsBombType(DWORD dwType);
    void SetRuleVariant(DWORD dwRoomOptions);
    int GetCardSuit(int nCard) const;
    int GetCardFace(int nCard) const;
    int GetCardValueIndex(int nCard) const;
    static int GetBombLevel(DWORD dwType, int nCardCount);

    DWORD DetectThreeJokerBomb(const int* pSuitFaceTally, PlayRecord* pRec);
    BOOL IsThreeJokers(const int* pValueTally);
    DWORD DetectWildBombRun(const int* pSuitFaceTally, PlayRecord* pRec, int r, int s);

    BOOL AddBombBonus(DWORD dwType, int nCardCount, int nChair, int* pMultipliers,
                      int* pBonusUnits);
    BOOL UpdateBombMultipliers(int* pMultipliers);
    void CountBomb(int nChair, DWORD dwType);
    int WinningSideMultiplier();

    BOOL BigJokersWild() const { return m_bBigJokersWild; }
    BOOL AllJokersWild() const { return m_bAllJokersWild; }
    const RulesSettings& Settings() const { return m_Settings; }
    int BaseScore() const { return m_nBaseScore; }
    const int* Multipliers() const { return m_nMultiplier; }
    const int* BonusUnits() const { return m_nBonusUnits; }
    const int* BombCounters(int nChair) const { return m_nBombCounters[nChair]; }

    // server side
    int DealCards();
    void PlaceBombs(int nChair, int nCount, int (*pTable)[HAND_SIZE], char* pUsed,
                    int* pFaceUses);
    void AppendArrangedDeck(int (*pTable)[HAND_SIZE]);
    int HintForChair(int nChair, int* pOut);
    int ChooseAutoLead(const int* pHand, int* pOut);
    void UpdateWinStreaks(int nFirstOut, DWORD dwFlags);
    int UpdateWinRecord(int nUserID, BOOL bWon);
    int ReadWinRecord(int nChair);
    void WriteScoreLog(int nUserID, int nRoomType, int nBaseScore, int nWinOrLose,
                       int nDouble, int nMultiply, int nContribute, int nScoreDiff,
                       int nOldScore);
    double MemberRatio(int nChair);
    void MemberShares(int* pShares);

protected:
    void ResetRules(int bFull);
    int ReadSetting(LPCSTR lpSection, int nDefault);
    int ReadSetting(LPCSTR lpSection, LPCSTR lpKey, int nDefault);
    // One read of Tesksvr.ini: the five room values with bAll, the base
    // score pair always.
    void ReadSettings(BOOL bAll);
    void RebuildWildList();
    // Wild cards in a value tally under the variant.
    int JokersWild(const int* pValueTally) const;
    BOOL IsWildVariant() const { return m_bBigJokersWild || m_bAllJokersWild; }
    // The groups of a triples-with-pairs play; returns the triples group's
    // first value or 0.
    int TriplesWithPairsStart(const int* pValueTally, int n);
    int GroupedTriplesWithPairs(const int* pValueTally, int n, int count);
    int PlacedTriplesWithPairs(const int* pValueTally);
    // The first 27 cards a chair holds, -1 filled.
    void ListHand(int nChair, int* pOut);
    // Fees of the result record, by the table's fee rule.
    void ApplyResultFees(int* pScoreDiffs, int* pDepositDiffs, int* pFees);

    CRulesOwner* m_pOwner;
    BOOL m_bBigJokersWild;
    BOOL m_bAllJokersWild;
    RulesSettings m_Settings;
    // The constructor's read is fresh until the next reset; the variant's
    // reset right after it reuses it instead of reading the file again.
    enum { SETTINGS_STALE, SETTINGS_FRESH, SETTINGS_REUSE } m_eSettings;
    int m_nBombCounters[MAX_CHAIRS][8];
    int m_nMultiplier[4];
    int m_nBonusUnits[4];
    int m_nMemberChange[4];
    int m_nFirstThrowTime;
    int m_nChairRecord[4][4];
    int m_nReportedOne;
    int m_nRecordedMarkerCard;
    int m_nSettleMultiplier;
    int m_nLastDiff[4];
    int m_nRunningTotal[4];
    int m_nExtraScore[4];
    int m_nScoreHistory[4][100];
    int m_nHistoryTotal[4];
    int m_nWelfareValue;
    BOOL m_bShareSwitch;
    int m_nShareThreshold;
    int m_nShareValue[4];
    char m_szGiveFenPath[MAX_PATH];
};

// The settlement's score log ("积分记录_<date>.log" beside the program) is
// written only while this process-wide switch is on; it starts off.
void EnableScoreLog(BOOL bOn);
