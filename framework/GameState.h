// CGameState: what the client knows about itself and its place in the hall,
// the portable half of the application object (CGameApp adds the Win32
// half). Launch fields from the hall's line, the room and table blocks and
// player records of the hall's start data, the level names, the room list,
// and the lookups and updates the panes and notifications use.
//
// "Seat" here is an entry of the seat array, indexed by chair 0..7; the
// screen positions of the table are another thing.
//
// Every body handed to an update carries its length; a body shorter than
// its counts imply is refused as a whole, and chairs are range-checked
// before they index the seats.
#pragma once

#include "Collections.h"
#include "FrameworkRequests.h"
#include "HallRecords.h"
#include "HallCommandLine.h"

// <windows.h> renames GetUserName to GetUserNameA; the lookup below keeps
// its own name.
#undef GetUserName

class CGameState {
public:
    CGameState(LPCTSTR pszAppName, int nDefaultPort, int nClientMajor, int nClientMinor);
    virtual ~CGameState();
    CGameState(const CGameState&) = delete;
    CGameState& operator=(const CGameState&) = delete;

    // --- Launch fields ------------------------------------------------------
    // Stores the hall's line; FALSE (nothing stored) with fewer than 9 fields.
    BOOL ApplyHallCommandLine(LPCTSTR pszLine);
    // Marks the relaunch (relaunched 1, watcher 0) and builds its line from
    // the current values.
    CString MakeRelaunchLine();

    int GetGameId() const { return m_launch.nGameId; }
    CString GetServerHost() const;
    int GetRoomId() const { return m_launch.nRoomId; }
    int GetHallWnd() const { return m_launch.nHallWnd; }
    int GetHallValue() const { return m_launch.nHallValue; }
    int GetUserId() const { return m_launch.nUserId; }
    int GetTableNo() const { return m_launch.nTableNo; }
    int GetChairNo() const { return m_launch.nChairNo; }
    BOOL IsWatcher() const { return m_launch.nWatcher; }
    BOOL IsRelaunched() const { return m_launch.nRelaunched; }
    CString GetWindowTitle() const;
    int GetServerPort() const { return m_launch.nServerPort; }
    int GetRoomOptions() const { return m_roomBlock.nRoomOptions; }
    int GetRoomFlags() const { return m_roomBlock.nRoomFlags; }
    int GetRoomExtra() const { return m_roomBlock.nRoomExtra; }
    // The running-game answer replaces the options word.
    void SetRoomOptions(int nOptions) { m_roomBlock.nRoomOptions = nOptions; }

    BOOL IsSmallScreen() const { return m_bSmallScreen; }
    BOOL IsNoHallMode() const { return m_bNoHallMode; }
    int GetClientVersionMajor() const { return m_nClientMajor; }
    int GetClientVersionMinor() const { return m_nClientMinor; }
    int GetDefaultPort() const { return m_nDefaultPort; }
    LPCTSTR GetAppName() const { return m_strAppName; }
    void SetJoinedAsPlayer(BOOL bFlag) { m_bJoinedAsPlayer = bFlag; }
    BOOL HasJoinedAsPlayer() const { return m_bJoinedAsPlayer; }
    // Set when the connection drops: whether a game was running then.
    void SetDisconnectFlag(BOOL bGameWasRunning) { m_bDisconnected = bGameWasRunning; }
    BOOL GetDisconnectFlag() const { return m_bDisconnected; }
    // The server's version that the version check asked for (0: none).
    void SetRequiredVersion(int nMajor, int nMinor) { m_nRequiredMajor = nMajor; m_nRequiredMinor = nMinor; }
    int GetRequiredVersionMajor() const { return m_nRequiredMajor; }
    int GetRequiredVersionMinor() const { return m_nRequiredMinor; }
    BOOL IsKeepStatus() const { return m_bKeepStatus; }

    // --- Room option and flag tests (0 or 1) -----------------------------------
    BOOL IsSilverRoom() const { return (GetRoomOptions() >> 2) & 1; }
    BOOL IsNoEscapeRoom() const { return (GetRoomOptions() >> 14) & 1; }
    BOOL IsTwoJokersWildRoom() const { return (GetRoomOptions() >> 5) & 1; }
    BOOL IsFourJokersWildRoom() const { return (GetRoomOptions() >> 6) & 1; }
    BOOL TestRoomFlagBit1() const { return (GetRoomFlags() >> 1) & 1; }
    BOOL IsAnonymousRoom() const { return (GetRoomFlags() >> 3) & 1; }
    BOOL IsRandomSeatRoom() const { return (GetRoomFlags() >> 6) & 1; }
    BOOL TestRoomFlagBit7() const { return (GetRoomFlags() >> 7) & 1; }
    virtual int CanUseSafeBox();
    virtual int GetSeatCount() { return kMaxSeats; }

    // --- Paths and room texts ---------------------------------------------------
    CString GetExeDir() const;
    CString GetAppIniPath() const;
    CString GetSkinPath() const;
    CString GetAdvertUrl() const;
    CString GetNotifyHost() const;
    CString GetRoomTitle() const;
    CString GetLocationText() const;
    const RoomBlock& GetRoomBlock() const { return m_roomBlock; }
    const TableBlock& GetTableBlock() const { return m_tableBlock; }
    char* GetAdvertBuffer() { return m_szAdvertUrl; }

    // --- Start data -------------------------------------------------------------
    // 1 when the own record is there with the launch watcher flag and chair;
    // 0 otherwise, and for a block shorter than its counts imply (then
    // nothing is applied).
    int ApplyHallEnterData(const BYTE* pData, int nLength);

    // --- Lookups (seats first, then watchers, by user id) -------------------
    PlayerRecord* FindPlayer(int nUserId);
    const PlayerRecord* FindPlayer(int nUserId) const;
    BOOL IsWatcherUser(int nUserId) const;
    BOOL IsMember(int nUserId) const;
    BOOL IsFriendUser(int nUserId) const;
    BOOL IsUnwelcomeUser(int nUserId) const;
    BOOL IsKnownUser(int nUserId) const;
    int GetPortraitId(int nUserId) const;
    int GetPlayerChair(int nUserId) const;
    CString GetUserName(int nUserId) const;
    CString GetUserDisplayName(int nUserId) const;
    int GetSeatUserId(int nChair) const;
    CString GetSeatPlayerName(int nChair) const;
    CString GetSeatDisplayName(int nChair) const;
    // Null for a chair outside 0..7 / an index outside 0..63.
    PlayerRecord* GetSeatRecord(int nChair);
    PlayerRecord* GetWatcherRecord(int nIndex);
    CString GetLevelText(int nLevelId) const;
    // A watcher who joins takes the first free watcher record; null (and
    // nothing stored) when all are taken.
    PlayerRecord* AddWatcherRecord(const PlayerRecord& record);

    // --- Updates from server bodies (FALSE / 0: refused) ---------------------
    virtual BOOL SetTablePlayers(const BYTE* pBody, int nLength);
    virtual BOOL SetTablePlayersEx(const BYTE* pBody, int nLength);
    virtual BOOL UpdatePlayersFromServer(const BYTE* pBody, int nLength);
    virtual BOOL UpdateSeatNames(const BYTE* pBody, int nLength);
    virtual BOOL SetSeatWealth(const BYTE* pBody, int nLength);
    virtual BOOL SetSeatWealthEx(const BYTE* pBody, int nLength);
    virtual BOOL AddSeatScore(const BYTE* pBody, int nLength);
    // 1 when the stored value changed.
    virtual int SetPlayerClothing(const BYTE* pBody, int nLength);
    virtual int SetPlayerMember(const BYTE* pBody, int nLength);

    void ImportPlayer(PlayerRecord& record, const WirePlayer& wire) const;
    void ExportPlayer(const PlayerRecord& record, WirePlayer& wire) const;

    // --- Requests -----------------------------------------------------------------
    // Who "I" am in every request body: the launch fields as they stand
    // and the machine id (read once, or what SetMachineId gave).
    void GetRequestIdentity(RequestIdentity& me);
    void SetMachineId(LPCTSTR pszId);
    // The extra player info of the enter-game request (0 in this program).
    virtual int GetPlayerInfoExtra() { return 0; }
    // The enter-game body from my record: 244 bytes in random-seat rooms,
    // else the first 108; 0 (block zero) when my user id has no record.
    int BuildEnterGameBody(EnterGameBody& body);
    // Copies an answer's game data into the game buffer, never beyond it.
    void StoreGameData(const void* pData, int nLength);

    // --- Rooms ------------------------------------------------------------------
    // The neighbour of the current room that admits the own seat's score or
    // silver: the entry before it (bBefore 1) or after it; -1 when there is
    // none, it does not admit the player, or a game is running.
    int FindAdjacentRoom(int bBefore);
    virtual int NextRoom();
    virtual int PrevRoom();
    void ResetRoomList(int nKind);
    int GetRoomKind() const { return m_nRoomKind; }
    const CArray<RoomRecord>& GetRoomList() const { return m_roomList; }

    // --- Hooks filled by the Win32 application and later parts ---------------
    virtual int IsGamePlaying() { return 0; }
    // The game's data buffer and its size (none in the framework).
    virtual BYTE* GetGameBuffer() { return nullptr; }
    virtual int GetGameBufferSize() { return 0; }
    virtual void LoadSeatPortraits() {}
    // The hall link asks the hall to move to the room; 1 when sent.
    virtual int SwitchToRoom(int nRoomId) { return 0; }

protected:
    void ClearSeats();
    void StartTable(int nTable, int nSeatCount);
    const PlayerRecord* FindRecord(int nUserId, bool* pbOnSeat) const;
    BOOL ApplyWealth(const BYTE* pBody, int nLength, int nChairOffset);

    // Flags (see the accessors)
    BOOL m_bSmallScreen = FALSE;
    BOOL m_bNoHallMode = FALSE;
    BOOL m_bRelaunchOnExit = FALSE;
    int m_nRequiredMajor = 0;
    int m_nRequiredMinor = 0;
    int m_nClientMajor;
    int m_nClientMinor;
    int m_nDefaultPort;
    CString m_strAppName;
    BOOL m_bDisconnected = FALSE;
    BOOL m_bJoinedAsPlayer = FALSE;
    BOOL m_bKeepStatus = FALSE;

    // Launch fields 12..14 live in the room block; the copies here are unused.
    HallCommandLine m_launch = {};
    RoomBlock m_roomBlock = {};
    TableBlock m_tableBlock = {};
    PlayerRecord m_seats[kMaxSeats] = {};
    PlayerRecord m_watchers[kMaxWatchers] = {};

    CMap<int, int, CString, LPCTSTR> m_levelNames;
    char m_szAdvertUrl[256] = {};
    CArray<RoomRecord> m_roomList;
    int m_nRoomKind = 0;
    char m_szMachineId[kMachineIdSize] = {};
};
