// Table level of the rules chain: chairs, players and watchers, teams, the
// status word, turns and timing, start checks and the generic records. The
// client's local objects hold no players; the server side drives the rest.
#pragma once

#include "AfxTypes.h"
#include "GameRecords.h"
#include "RulesTypes.h"
#include "WirePlayer.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

// A user known to the table (the server's player object). The table owns
// the objects of its user map.
struct TableUser {
    int nUserID = 0;
    // Watchers share the user map with the players but get no chair pointer.
    BOOL bWatcher = FALSE;
    // When a removed host had this mark, ReassignTableHost prefers another user who has it.
    BOOL bHostMark = FALSE;
    int nChair = INVALID_OBJECT_ID;
    int nScore = 0;
    int nDeposit = 0;
    // Raised by CheckStartConditions once all its tests have passed.
    int nGames = 0;
    int nLevel = 0;
    DWORD dwFlags = 0;       // 1 member, 0x800 mobile client
    BOOL bConnected = TRUE;
    int nSeedA = 0;          // the two values that seed the shuffle
    int nSeedB = 0;
    int nPlayMinutes = 0;
    int nMapValue = 0;
    char szName[32] = {};
};

// Start parameters in the order CheckStartConditions receives them.
struct StartParameters {
    int nDepositMultiplier;
    // Tested when all chairs have flag bit 4 and rule option 0x400000 is off.
    int nMinDeposit;
    // Fee rule 6: charged per full hundred of a win, before the raise for large wins.
    int nFeeAmount;
    // Zero or less means no cap in PenaltyFor.
    int nLossCap;
    int nLossPercent;
    // Has an effect only with rule option 0x2000000; see DepositThresholdReached.
    int nDepositThreshold;
    // TakeWinnerFees handles rules 1 and 6, TakeDepositFees rules 7, 8 and 9. Other values charge
    // no fee in either.
    int nFeeRule;
    // Amount per chair for fee rules 1 and 7.
    int nFixedFee;
    // Zero or less means no cap. Rules 0 and 1 use it as an upper bound, rules 7 to 9 as a
    // replacement value; see DepositUnitFor.
    int nDepositUnitCap;
    // Zero or less makes ElapsedGameSeconds pass 60000 instead.
    int nGameTimeCap;
    // Zero or less makes BaseScoreFor derive the score from the lowest seated player.
    int nBaseScore;
    int nMinScore;
    int nMaxScore;
    int nGamesPerPlayer;
    int nGamesPerTable;
    // In ten-thousandths, so 50 means 0.5 percent. Used by fee rules 8 and 9.
    int nFeeRate;
    // Deposits below this are free of charge under rules 8 and 9.
    int nFeeFloor;
};

// Start check results.
enum {
    // CheckStartConditions tests for an empty chair first, then deposit, score, player limit and
    // table limit, and returns the first failure.
    START_OK = 1,
    START_DEPOSIT_LOW = -10001,
    START_CHAIR_EMPTY = -10010,
    START_SCORE_LOW = -10100,
    START_SCORE_HIGH = -10200,
    START_PLAYER_LIMIT = -10300,
    START_TABLE_LIMIT = -10400
};

// Status word bits.
enum : DWORD {
    // The bits combine: SetStatus300 sets STATUS_PLAYING and STATUS_TO_BEAT together.
    STATUS_STARTED = 1,
    STATUS_BIDDING = 2,
    STATUS_PLAYING = 0x100,
    STATUS_TO_BEAT = 0x200,
    STATUS_MARK_1000 = 0x1000,
    STATUS_MARK_2000 = 0x2000
};

// Chair state bits.
enum : DWORD {
    CHAIR_STATE_BIT2 = 2,
    CHAIR_STATE_AUTO_PLAY = 0x800
};

class CTableLogic {
public:
    CTableLogic(int nRoomID, int nTableNo, int nLevelBase, int nChairCount,
                DWORD dwRuleOptions, int nKeptValue, int nRequestLimit);
    // Copying is ruled out because the table owns raw pointers; two copies would delete the same
    // objects.
    CTableLogic(const CTableLogic&) = delete;
    CTableLogic& operator=(const CTableLogic&) = delete;

    virtual ~CTableLogic();
    virtual void OnCreated();
    virtual int Reset(int bFull);
    virtual int ResetAll();
    virtual void ClearChair(int nChair);
    virtual void ResetPartial();

    // players and watchers
    virtual BOOL AddUser(TableUser* pUser, int nChair);
    virtual BOOL RemoveUser(int nUserID, int nChair);
    virtual void RemoveWatcherEverywhere(int nUserID, BOOL bAlsoFromMap);
    virtual int RemovePlayer(int nUserID, BOOL bDestroy);
    virtual void ReassignTableHost(int nRemovedUserID, BOOL bHadMark);
    virtual BOOL IsSeatedPlayer(int nUserID);
    virtual BOOL IsWatcherUser(int nUserID);
    virtual TableUser* FindPlayer(int nUserID);
    virtual TableUser* FindWatcher(int nUserID);
    virtual BOOL IsValidChair(int nChair);
    virtual int StartGame();

    // constant hooks
    virtual BOOL HookTrue();
    virtual BOOL HookTrueFor(int nChair);
    virtual int HookZero(int a, int b);
    virtual int HookInvalid();
    virtual BOOL IsSameValue(int a, int b);
    virtual int Negate(int a);
    virtual int WinnerFeeCapFactor();
    virtual int BriefConstant();
    virtual int MaskBufferSize();

    // dice and start
    virtual int RollTableDice();
    virtual int CheckStartConditions(int* pOutChair, const StartParameters& params);
    virtual void ChooseNextGameChairs(int a, int b);

    // table brief
    virtual int TableBriefSize();
    virtual void BuildTableBrief(void* pBuffer, int nSize, int nChair, int nFlag);
    virtual void MarkChairBit2(int nChair);

    // records: size and builder pairs
    virtual int InfoRecordSize();
    virtual void BuildInfoRecord(void* pBuffer, int nSize, int nChair, int bHide);
    virtual int TableInfoSize();
    virtual void BuildTableInfo(void* pBuffer, int nSize, int nChair, int bHide);
    virtual int GameStartSize();
    virtual void BuildGameStart(void* pBuffer, int nSize, int nChair, int bHide);
    virtual int ResultRecordSize();
    virtual void BuildResultRecord(void* pBuffer, int a, int b);
    virtual DWORD ResultHookA(DWORD dwFlags);
    virtual DWORD ResultHookB(DWORD dwFlags);

    // teams
    virtual int CountTeams();
    virtual int CountTeamMembers(int nTeam);
    virtual int CountOutsideTeam(int nTeam);
    virtual int NextChairSameTeam(int nChair);
    virtual int NextChairOtherTeam(int nChair);
    virtual void AssignTeams();

    // turns
    virtual int GetTurnChair();
    virtual void SetTurnChair(int nChair);
    virtual void StampTurn();
    virtual int PrevChair(int nChair);
    virtual int FollowingChair(int nChair);
    virtual int RandomChair();
    virtual int FirstTurnChair();
    virtual int UserIDOfChair(int nChair);
    virtual int TurnUserID();

    // status word
    virtual void AddStatus(DWORD dwBits);
    virtual void ClearStatus(DWORD dwBits);
    virtual void ReplaceStatus(DWORD dwStatus);
    virtual void MarkStarted();
    virtual void MarkPlaying();
    virtual void EndPlaying();
    virtual void SetStatus300();
    virtual void ClearStatus200();
    virtual void SetStatus1000();
    virtual void ClearStatus1000();
    virtual BOOL IsStarted();
    virtual BOOL IsNotStarted();
    virtual BOOL IsNotToBeat();
    virtual BOOL NoGameYet();
    virtual BOOL IsSameTeam(int nChairA, int nChairB);
    virtual BOOL CountRequest(int nChair);
    virtual void SetFinishFlag(BOOL bEight);
    virtual void SetFinishFlag2();
    virtual int TurnTimedOut(int nChair, int nSeconds);
    virtual BOOL RecentlyActive(int nChair, int nSeconds);

    // flag word tests
    virtual BOOL AnyFlagA1024();
    virtual BOOL AnyFlagA80000();
    virtual BOOL AnyFlagA512();
    virtual BOOL AnyFlagA100000();
    virtual BOOL NotAllFlagA4();
    virtual BOOL AnyFlagB1();
    virtual BOOL AnyFlagB8000000();
    virtual BOOL DepositThresholdReached();

    // settlement and fees
    virtual int BaseScoreFor(int nGiven);
    virtual int DepositUnitFor(int nMultiplier);
    virtual void CalcScoreDiffs(void* pResult, int* pScoreDiffs, int* pDepositDiffs);
    virtual int ChairUnits(int nChair, int nRefChair, int nAmount);
    virtual void ApplyTableFees(int* pScoreDiffs, int* pFees);
    virtual void TakeDepositFees(int* pDepositDiffs, int* pFees);
    virtual void TakeWinnerFees(int* pDiffs, int* pFees);
    virtual void CapLosses(int* pDiffs, const int* pDeposits);
    virtual BOOL CheckFeeBalance(int* pDiffs, int* pFees, int nTotalFee);
    virtual int FeeRule();
    virtual void ApplyResultToPlayers(const void* pResult);
    virtual void ApplyNoResultToPlayers(void* pResult);
    virtual int FillResultEntries(void* pBuffer, int nSize);
    virtual int BuildResultMessage(void* pBuffer, int nSize, int nValue);
    virtual void AddPlayTime(const void* pEntries, int nCount);
    virtual int BuildPlayerTitles(void* pBuffer, int nSize);
    virtual int PenaltyFor(int nChair, int nUnits, int* pCompanion);
    virtual void ShareAmong(int nChair, int nAmount, int* pShares);

    // levels and multipliers
    virtual int LevelOf(int nAmount);
    virtual int MultiplierOfPlayers();
    virtual int LowestPlayerScore();
    virtual int LowestPlayerDeposit();

    // player map helpers
    virtual int CountSeatedUsers();
    virtual BOOL HasAnyUser();
    virtual int UserMapValue(int nUserID);
    virtual BOOL StartedWithin(int nSeconds);
    virtual int ElapsedGameSeconds(int* pMinutes);

    // member functions
    virtual BOOL MemberFunctionsOpen();
    virtual void ApplyMemberFunctions(int* pScoreDiffs);
    virtual int ListMemberChanges(void* pBuffer, int nSize);
    virtual int ReduceMemberLoss(int nLoss);

    // seat names and filler players
    virtual void SeatPlayerName(int nChair, char* pOut, int nSize);
    // Anonymous rooms: pPlayers holds nCount entries in chair order (user id
    // 0 empty); the viewing chair's own entry is never touched, and a chair
    // outside the table (a watcher) sees everyone.
    virtual void MaskOtherPlayers(WirePlayer* pPlayers, int nCount, int nViewingChair);
    virtual void KeepMasks(const WirePlayer* pPlayers, int nCount, int nViewingChair);
    virtual void ApplyMasks(WirePlayer* pPlayers, int nCount, int nViewingChair);

    // locked status value
    virtual int GetLockedStatus();
    virtual void SetLockedStatus(int nValue);
    virtual int CountConnectedChairs();

    // Table level's own builders (generic records).
    void BuildBaseTableInfo(BaseTableInfoRecord* pRec, int nChair, int bHide);
    void BuildBaseResult(BaseResultRecord* pRec, int a, int b);

    int GetRoomID() const { return m_nRoomID; }
    int GetChairCount() const { return m_nChairCount; }

protected:
    void ResetTable(int bFull);
    void WriteMask(WirePlayer& w, int nChair, BOOL bMember, int nSex, int nPortrait,
                   int nNetSpeed, int nClothing);
    void WriteFreshMask(WirePlayer& w, int nChair);

    int m_nRoomID;
    int m_nTableNo;
    int m_nLevelBase;
    int m_nChairCount;
    DWORD m_dwRuleOptions;
    int m_nKeptValue;
    int m_nRequestLimit;

    // Owns its objects. Removal deletes them, except when RemovePlayer is told to leave the object
    // alive.
    std::map<int, TableUser*> m_mapUsers;
    // Borrowed pointers by user id, one map per chair; the objects belong to m_mapUsers.
    std::map<int, TableUser*> m_mapWatchers[MAX_CHAIRS];
    // Borrowed too, with null for an empty chair. Must be nulled whenever its object is deleted.
    TableUser* m_pChairPlayer[MAX_CHAIRS];
    // 0 means no host. The first user added takes the place, player or watcher.
    int m_nHostUserID;
    BOOL m_bHostReassigned;

    DWORD m_dwFlagsA[MAX_CHAIRS];
    DWORD m_dwFlagsB[MAX_CHAIRS];
    // INVALID_OBJECT_ID means no team; IsSameTeam is then false even for the chair with itself.
    int m_nTeam[MAX_CHAIRS];
    // Tick count at which the player was seated, 0 when unset.
    DWORD m_dwChairStamp[MAX_CHAIRS];
    // Milliseconds, added up by SetTurnChair as the turn moves on.
    int m_nThinkTime[MAX_CHAIRS];
    int m_nPointsWon[MAX_CHAIRS];
    int m_nChairFactor[MAX_CHAIRS];
    int m_nRequestCount[MAX_CHAIRS];
    DWORD m_dwChairState[MAX_CHAIRS];
    int m_nChairValue[MAX_CHAIRS];
    int m_nChairArrayA[MAX_CHAIRS];
    int m_nChairArrayB[MAX_CHAIRS];
    // Old minus new difference from ApplyMemberFunctions: a loss cut from 200 to 180 is stored as
    // -20.
    int m_nMemberChangeTable[MAX_CHAIRS];

    StartParameters m_StartParams;
    BOOL m_bAllBit2;
    BOOL m_bAllBit4;
    BOOL m_bAllBit4000;
    // Copies taken at the start when m_bPlayersKept is set, so a result can use the starting
    // values even if a player has left since.
    TableUser m_KeptPlayers[MAX_CHAIRS];
    BOOL m_bPlayersKept;

    int m_nDice[4];
    DWORD m_dwStatus;
    DWORD m_dwStatusStamp;
    int m_nTurnChair;
    DWORD m_dwTurnStart;
    DWORD m_dwThinkStamp;
    DWORD m_dwGameStart;
    int m_nBankerChair;
    int m_nBaseScore;
    int m_nDepositUnit;
    DWORD m_dwFinishFlags;
    std::vector<unsigned char> m_resultBuffer; // nothing fills it; freed at resets
    int m_nGamesStarted;
    int m_nFirstGameMark;
    int m_nTableValue;
    BOOL m_bTableSwitch;
    char m_szGameID[32];
    DWORD m_dwResetStamp;
    unsigned char m_OwnedBuffer[256];
    std::vector<unsigned char> m_maskBuffer; // KeptMask per viewing and shown chair

    // The one lock of the object, which is otherwise used by one thread at a
    // time: it guards m_nLockedStatus, and CountConnectedChairs counts the
    // chairs' connected flags under it. The client never contends for it.
    std::mutex m_lock;
    int m_nLockedStatus;
};
