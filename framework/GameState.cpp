/*
 * Holds the client's picture of the session: the launch fields, the room and table blocks, the
 * seats and watchers, the level names and the room list. ApplyHallCommandLine has to come first,
 * because ApplyHallEnterData compares the start data with the launch fields; server messages then
 * change single seats or refill the table. Lookups by user id go through FindRecord, and user id 0
 * marks a free record. Message bodies are raw bytes, so their length is checked before fields are
 * copied out at fixed offsets.
 */
#include "GameState.h"

#include "CommonHelpers.h"
#include "MachineId.h"
#include "ZflSystem.h"
#include "Util.h"

#include <algorithm>
#include <cstring>

namespace {

// Copies at most N - 1 bytes and zeroes the rest, so the field ends in a zero and keeps no old
// text. The source need not be terminated, as strnlen stops at nSrcSize. GbkFitLength must not
// return more than N - 1, or N - n would wrap.
template <size_t N>
void SetField(char (&dest)[N], const char* src, size_t nSrcSize)
{
    size_t n = GbkFitLength(src, strnlen(src, nSrcSize), N - 1);
    std::memcpy(dest, src, n);
    std::memset(dest + n, 0, N - n);
}

// Copies the bytes because a body offset need not be aligned for an int. The caller must have
// checked that four bytes from nOffset lie inside the body.
int32_t ReadInt(const BYTE* p, int nOffset)
{
    int32_t v;
    std::memcpy(&v, p + nOffset, sizeof v);
    return v;
}

bool IsChair(int nChair)
{
    return nChair >= 0 && nChair < kMaxSeats;
}

// The count, read at nCountAt, of the WirePlayer entries at nPlayersAt; -1
// when it is negative or the body is shorter than the entries it counts.
int PlayerEntryCount(const BYTE* pBody, int nLength, int nCountAt, int nPlayersAt)
{
    // This test also covers the read of the count, as long as nCountAt + 4 does not pass
    // nPlayersAt. The callers use 8 of 64, 16 of 68 and 8 of 60.
    if (!pBody || nLength < nPlayersAt)
        return -1;
    int nCount = ReadInt(pBody, nCountAt);
    // Calculated in 64 bits, so a huge count cannot wrap to a small size and pass. The count may
    // still exceed kMaxSeats; the callers limit it.
    if (nCount < 0 || (long long)nLength < nPlayersAt + (long long)nCount * (long long)sizeof(WirePlayer))
        return -1;
    return nCount;
}

// nIndex must be below the count that PlayerEntryCount accepted; nothing is checked here.
WirePlayer PlayerEntry(const BYTE* pBody, int nPlayersAt, int nIndex)
{
    WirePlayer w;
    std::memcpy(&w, pBody + nPlayersAt + nIndex * (int)sizeof w, sizeof w);
    return w;
}

} // namespace

CGameState::CGameState(LPCTSTR pszAppName, int nDefaultPort, int nClientMajor, int nClientMinor)
    : m_nClientMajor(nClientMajor), m_nClientMinor(nClientMinor), m_nDefaultPort(nDefaultPort),
      m_strAppName(pszAppName)
{
    // -1 stands for no table and no chair, since 0 is a valid chair.
    m_launch.nTableNo = -1;
    m_launch.nChairNo = -1;
    m_levelNames.InitHashTable(17);
}

CGameState::~CGameState() = default;

// --- Launch fields ------------------------------------------------------------

BOOL CGameState::ApplyHallCommandLine(LPCTSTR pszLine)
{
    // Parsed into a local, so a line with too few fields leaves the launch fields as they were.
    HallCommandLine f;
    if (ParseHallLine(pszLine, m_nDefaultPort, &f) < kHallLineMinFields)
        return FALSE;
    m_launch = f;
    // The room block holds the working copy of these three values. Start data may replace them
    // later, and MakeRelaunchLine takes them back from there.
    m_roomBlock.nRoomOptions = f.nRoomOptions;
    m_roomBlock.nRoomFlags = f.nRoomFlags;
    m_roomBlock.nRoomExtra = f.nRoomExtra;
    return TRUE;
}

CString CGameState::MakeRelaunchLine()
{
    // Changes m_launch itself, not just the copy: after this call the state counts as relaunched
    // and as not watching.
    m_launch.nRelaunched = 1;
    m_launch.nWatcher = 0;
    HallCommandLine f = m_launch;
    f.nRoomOptions = m_roomBlock.nRoomOptions;
    f.nRoomFlags = m_roomBlock.nRoomFlags;
    f.nRoomExtra = m_roomBlock.nRoomExtra;
    return BuildRelaunchLine(f);
}

CString CGameState::GetServerHost() const
{
    return FixedFieldText(m_launch.szServerHost, sizeof m_launch.szServerHost);
}

CString CGameState::GetWindowTitle() const
{
    return FixedFieldText(m_launch.szWindowTitle, sizeof m_launch.szWindowTitle);
}

int CGameState::CanUseSafeBox()
{
    // All three conditions must hold: not watching, a silver room, and bit 24 of the room flags.
    // Flags of 0x01000000 shifted by 24 give 1. The ?: applies to the whole && chain.
    return !IsWatcher() && IsSilverRoom() && ((GetRoomFlags() >> 24) & 1) ? 1 : 0;
}

// --- Paths and texts ------------------------------------------------------------

CString CGameState::GetExeDir() const
{
    CString dir;
    GetModuleDir(dir);
    return dir;
}

CString CGameState::GetAppIniPath() const
{
    CString path;
    path.Format("%s%s.ini", (LPCTSTR)GetExeDir(), (LPCTSTR)m_strAppName);
    return path;
}

CString CGameState::GetSkinPath() const
{
    char buf[260] = {};
    ZflGetProfileString("SKIN", "Path", "", buf, sizeof buf, GetAppIniPath());
    return CString(buf);
}

CString CGameState::GetAdvertUrl() const
{
    char buf[260] = {};
    ZflGetProfileString("ADVERT", "WWW3", "", buf, sizeof buf, GetAppIniPath());
    CString url(buf);
    url.Trim();
    // A value of blanks counts as not set. The fallback takes its host from the room block, so it
    // is complete only once the start data has been applied; game id 7 gives a path ending in
    // "/advert/window/7/xy.htm".
    if (url.IsEmpty()) {
        url.Format("%s/advert/window/%d/xy.htm",
                   (LPCTSTR)FixedFieldText(m_roomBlock.szWebHost, sizeof m_roomBlock.szWebHost), GetGameId());
    }
    return url;
}

CString CGameState::GetNotifyHost() const
{
    return FixedFieldText(m_roomBlock.szNoticeHost, sizeof m_roomBlock.szNoticeHost);
}

CString CGameState::GetRoomTitle() const
{
    return FixedFieldText(m_roomBlock.szRoomTitle, sizeof m_roomBlock.szRoomTitle);
}

CString CGameState::GetLocationText() const
{
    return FixedFieldText(m_roomBlock.szLocation, sizeof m_roomBlock.szLocation);
}

// --- Start data -----------------------------------------------------------------

int CGameState::ApplyHallEnterData(const BYTE* pData, int nLength)
{
    // The data holds the room block, the table block, the seat records, the watcher records, the
    // level-name area and, when the room count is positive, the room list. Up to the last length
    // check a return of 0 leaves the state unchanged.
    const long long kHead = (long long)sizeof(RoomBlock) + (long long)sizeof(TableBlock);
    if (!pData || nLength < kHead)
        return 0;
    RoomBlock room;
    TableBlock table;
    std::memcpy(&room, pData, sizeof room);
    std::memcpy(&table, pData + sizeof room, sizeof table);
    if (table.nSeatCount < 0 || table.nWatcherCount < 0 || room.nRoomCount < 0)
        return 0;
    // The length the counts imply, in 64 bits so no count can wrap it.
    const long long nSeatsAt = kHead;
    // Each part starts where the one before it ends: with 2 seats and 1 watcher the level names
    // begin three PlayerRecords after the head.
    const long long nWatchersAt = nSeatsAt + (long long)table.nSeatCount * (long long)sizeof(PlayerRecord);
    const long long nNamesAt = nWatchersAt + (long long)table.nWatcherCount * (long long)sizeof(PlayerRecord);
    const long long nRoomsAt = nNamesAt + kLevelNameAreaSize;
    long long nNeed = nRoomsAt;
    // The list is read as one RoomListHeader and nRoomCount records, so this check covers it only
    // while the header is no larger than two RoomRecords.
    if (room.nRoomCount > 0)
        nNeed += ((long long)room.nRoomCount + 2) * (long long)sizeof(RoomRecord);
    if (nLength < nNeed)
        return 0;

    m_roomBlock = room;
    m_tableBlock = table;

    // Seats, each into the seat of its chair.
    ClearSeats();
    std::memset(m_watchers, 0, sizeof m_watchers);
    const bool bSkipState12 = IsRandomSeatRoom() && !TestRoomFlagBit1();
    // Seats taken, not records read: records for the same chair replace
    // each other, so the count never exceeds the seats there are.
    bool bTaken[kMaxSeats] = {};
    int nCopied = 0;
    for (int i = 0; i < table.nSeatCount; ++i) {
        PlayerRecord r;
        std::memcpy(&r, pData + nSeatsAt + (long long)i * (long long)sizeof r, sizeof r);
        if (!IsChair(r.nChairNo))
            continue;
        // The own chair is exempt, because the final check looks up the own user's record and
        // would fail if it had been skipped.
        if (bSkipState12 && r.nChairNo != GetChairNo() && r.nState == 12)
            continue;
        m_seats[r.nChairNo] = r;
        // Records for chairs 0, 3 and 3 count as 2, and the last one for chair 3 stays.
        nCopied += bTaken[r.nChairNo] ? 0 : 1;
        bTaken[r.nChairNo] = true;
    }

    // Watchers, from the start of the array.
    const int nWatchers = std::min(table.nWatcherCount, kMaxWatchers);
    for (int i = 0; i < nWatchers; ++i)
        std::memcpy(&m_watchers[i], pData + nWatchersAt + (long long)i * (long long)sizeof(PlayerRecord),
                    sizeof(PlayerRecord));

    // Level names: the area need not hold a zero, so split a terminated copy.
    if (room.nLevelNamesFlag) {
        char area[kLevelNameAreaSize + 1];
        std::memcpy(area, pData + nNamesAt, kLevelNameAreaSize);
        area[kLevelNameAreaSize] = 0;
        char* names[kMaxLevelNames];
        char* rest = nullptr;
        int n = SplitTokens(area, names, kMaxLevelNames, &rest);
        // The position in the list is the level id that GetLevelText looks up. The first empty
        // name ends the list.
        for (int i = 0; i < n && names[i][0]; ++i)
            m_levelNames.SetAt(i, names[i]);
    }

    // Replaces the number of records sent by the number of seats filled: 4 sent with one skipped
    // gives 3.
    m_tableBlock.nSeatCount = nCopied;

    if (room.nRoomCount > 0) {
        RoomListHeader header;
        std::memcpy(&header, pData + nRoomsAt, sizeof header);
        // The length check used the room block's count, so a header that disagrees is not followed
        // and the old list stays.
        if (header.nRoomCount == room.nRoomCount) {
            ResetRoomList(header.nRoomKind);
            for (int i = 0; i < room.nRoomCount; ++i) {
                RoomRecord rec;
                std::memcpy(&rec, pData + nRoomsAt + sizeof header + (long long)i * (long long)sizeof rec,
                            sizeof rec);
                m_roomList.Add(rec);
            }
        }
    }

    // By now the state has been replaced, so 0 here means that the own record is missing or
    // differs from the launch fields in watcher mark or chair, not that nothing was applied.
    const PlayerRecord* own = FindPlayer(GetUserId());
    return own && own->nWatcher == m_launch.nWatcher && own->nChairNo == GetChairNo() ? 1 : 0;
}

// --- Lookups --------------------------------------------------------------------

const PlayerRecord* CGameState::FindRecord(int nUserId, bool* pbOnSeat) const
{
    // Set before any return, so callers may pass an uninitialised bool and read it even when the
    // user is not found.
    if (pbOnSeat)
        *pbOnSeat = false;
    if (nUserId == 0) // 0 marks an empty record
        return nullptr;
    // Seats are searched before watchers: a user who has both records is found on his seat.
    for (const PlayerRecord& r : m_seats) {
        if (r.nUserId == nUserId) {
            if (pbOnSeat)
                *pbOnSeat = true;
            return &r;
        }
    }
    for (const PlayerRecord& r : m_watchers) {
        if (r.nUserId == nUserId)
            return &r;
    }
    return nullptr;
}

const PlayerRecord* CGameState::FindPlayer(int nUserId) const
{
    return FindRecord(nUserId, nullptr);
}

PlayerRecord* CGameState::FindPlayer(int nUserId)
{
    // The cast only removes the const that FindRecord added. The object is not const in this
    // overload, so its records may be written.
    return const_cast<PlayerRecord*>(FindRecord(nUserId, nullptr));
}

BOOL CGameState::IsWatcherUser(int nUserId) const
{
    bool bOnSeat;
    // An unknown user is not a watcher either: the null record ends the test before bOnSeat is
    // looked at.
    return FindRecord(nUserId, &bOnSeat) && !bOnSeat;
}

BOOL CGameState::IsMember(int nUserId) const
{
    const PlayerRecord* r = FindPlayer(nUserId);
    // Bit 0 of nFlags is the same bit that SetPlayerMember sets and clears.
    return r && (r->nFlags & 1);
}

BOOL CGameState::IsFriendUser(int nUserId) const
{
    const PlayerRecord* r = FindPlayer(nUserId);
    return r && r->nFriend;
}

BOOL CGameState::IsUnwelcomeUser(int nUserId) const
{
    const PlayerRecord* r = FindPlayer(nUserId);
    return r && r->nUnwelcome;
}

BOOL CGameState::IsKnownUser(int nUserId) const
{
    const PlayerRecord* r = FindPlayer(nUserId);
    return r && r->nKnown;
}

int CGameState::GetPortraitId(int nUserId) const
{
    const PlayerRecord* r = FindPlayer(nUserId);
    return r ? r->nPortrait : 0;
}

int CGameState::GetPlayerChair(int nUserId) const
{
    const PlayerRecord* r = FindPlayer(nUserId);
    // Unknown users give -1, because 0 would be a real chair.
    return r ? r->nChairNo : -1;
}

static CString DisplayName(const PlayerRecord& r)
{
    CString name = FixedFieldText(r.szName, sizeof r.szName);
    CString nick = FixedFieldText(r.szNickName, sizeof r.szNickName);
    if (nick.IsEmpty())
        return name;
    CString s;
    // Name "abc" with nickname "xy" gives "abc[xy]"; without a nickname the plain name is
    // returned.
    s.Format("%s[%s]", (LPCTSTR)name, (LPCTSTR)nick);
    return s;
}

CString CGameState::GetUserName(int nUserId) const
{
    const PlayerRecord* r = FindPlayer(nUserId);
    return r ? FixedFieldText(r->szName, sizeof r->szName) : CString();
}

CString CGameState::GetUserDisplayName(int nUserId) const
{
    const PlayerRecord* r = FindPlayer(nUserId);
    return r ? DisplayName(*r) : CString();
}

int CGameState::GetSeatUserId(int nChair) const
{
    // An empty seat and a chair out of range both give 0, so one test covers them.
    return IsChair(nChair) ? m_seats[nChair].nUserId : 0;
}

CString CGameState::GetSeatPlayerName(int nChair) const
{
    return IsChair(nChair) ? FixedFieldText(m_seats[nChair].szName, sizeof m_seats[nChair].szName) : CString();
}

CString CGameState::GetSeatDisplayName(int nChair) const
{
    return IsChair(nChair) ? DisplayName(m_seats[nChair]) : CString();
}

PlayerRecord* CGameState::GetSeatRecord(int nChair)
{
    // Null only for a chair out of range. An empty seat gives a record whose nUserId is 0, so
    // callers have to test both.
    return IsChair(nChair) ? &m_seats[nChair] : nullptr;
}

PlayerRecord* CGameState::GetWatcherRecord(int nIndex)
{
    return nIndex >= 0 && nIndex < kMaxWatchers ? &m_watchers[nIndex] : nullptr;
}

PlayerRecord* CGameState::AddWatcherRecord(const PlayerRecord& record)
{
    // Takes the first slot with user id 0 and returns the stored copy, or null when every slot is
    // in use.
    for (PlayerRecord& r : m_watchers) {
        if (r.nUserId == 0) {
            r = record;
            return &r;
        }
    }
    return nullptr;
}

CString CGameState::GetLevelText(int nLevelId) const
{
    CString name;
    // An id without a name leaves the text empty; the result of Lookup is not needed.
    m_levelNames.Lookup(nLevelId, name);
    return name;
}

// --- Conversions ----------------------------------------------------------------

void CGameState::ImportPlayer(PlayerRecord& r, const WirePlayer& w) const
{
    // Fields not assigned here, such as nWatcher, nFriend, nUnwelcome and nKnown, keep what the
    // record held. After StartTable that is zero; in UpdatePlayersFromServer it is the earlier
    // value.
    r.nUserId = w.nUserId;
    r.nFlags = w.nFlags;
    r.nState = w.nState;
    r.nTableNo = w.nTableNo;
    r.nChairNo = w.nChairNo;
    r.nSex = w.nSex;
    r.nPortrait = w.nPortrait;
    r.nNetSpeed = w.nNetSpeed;
    r.nClothing = w.nClothing;
    SetField(r.szName, w.szName, sizeof w.szName);
    SetField(r.szNickName, w.szNickName, sizeof w.szNickName);
    r.nSilver = w.nSilver;
    r.nLevelId = w.nLevelId;
    r.nScore = w.nScore;
    r.nDisconnects = w.nDisconnects;
    r.nWins = w.nWins;
    r.nLosses = w.nLosses;
    r.nDraws = w.nDraws;
    r.nValue = w.nValue;
    r.nExpSeconds = w.nExpSeconds;
    // Derived by whole division, so 150 seconds give 2 minutes.
    r.nExpMinutes = w.nExpSeconds / 60;
    // The level name comes from the client's own table, so the names have to be loaded before
    // players are imported. The + 1 below counts the closing zero, which makes the size valid for
    // an empty name too.
    CString level = GetLevelText(w.nLevelId);
    SetField(r.szLevelName, level, (size_t)level.GetLength() + 1);
}

void CGameState::ExportPlayer(const PlayerRecord& r, WirePlayer& w) const
{
    // The counterpart of ImportPlayer. Fields of w that are not assigned keep their content;
    // BuildEnterGameBody has zeroed the body before it calls this.
    w.nUserId = r.nUserId;
    w.nFlags = r.nFlags;
    w.nState = r.nState;
    w.nTableNo = r.nTableNo;
    w.nChairNo = r.nChairNo;
    w.nSex = r.nSex;
    w.nPortrait = r.nPortrait;
    w.nNetSpeed = r.nNetSpeed;
    w.nClothing = r.nClothing;
    SetField(w.szName, r.szName, sizeof r.szName);
    SetField(w.szNickName, r.szNickName, sizeof r.szNickName);
    w.nSilver = r.nSilver;
    w.nLevelId = r.nLevelId;
    w.nScore = r.nScore;
    w.nDisconnects = r.nDisconnects;
    w.nWins = r.nWins;
    w.nLosses = r.nLosses;
    w.nDraws = r.nDraws;
    w.nValue = r.nValue;
    w.nExpSeconds = r.nExpSeconds;
}

// --- Requests ---------------------------------------------------------------------

void CGameState::GetRequestIdentity(RequestIdentity& me)
{
    me.nUserId = GetUserId();
    me.nRoomId = GetRoomId();
    me.nTable = GetTableNo();
    me.nChair = GetChairNo();
    me.nGameId = GetGameId();
    me.bWatcher = IsWatcher();
    // The id is fetched at the first request and then kept. An id given to SetMachineId beforehand
    // prevents the fetch; setting null or an empty text makes the next request fetch again.
    if (m_szMachineId[0] == '\0')
        GetMachineId(m_szMachineId);
    std::memcpy(me.szMachineId, m_szMachineId, sizeof me.szMachineId);
}

void CGameState::SetMachineId(LPCTSTR pszId)
{
    std::memset(m_szMachineId, 0, sizeof m_szMachineId);
    // The zeroed array and the limit of size - 1 keep the last byte zero even when the id is cut.
    if (pszId)
        std::strncpy(m_szMachineId, pszId, sizeof m_szMachineId - 1);
}

int CGameState::BuildEnterGameBody(EnterGameBody& body)
{
    std::memset(&body, 0, sizeof body);
    const PlayerRecord* pMine = FindPlayer(GetUserId());
    // Without an own record the result is 0 and the body stays zeroed.
    if (pMine == nullptr)
        return 0;
    RequestIdentity me;
    GetRequestIdentity(me);
    BuildEnterPlayerInfo(body.info, me, pMine->nFlags, GetPlayerInfoExtra(), m_roomBlock.nEnterValue);
    // The result is the number of bytes in use, counted from the start of the body. That works
    // only while info is the first member of EnterGameBody.
    if (!IsRandomSeatRoom())
        return (int)sizeof body.info;
    ExportPlayer(*pMine, body.me);
    return (int)sizeof body;
}

void CGameState::StoreGameData(const void* pData, int nLength)
{
    BYTE* pBuffer = GetGameBuffer();
    int nSize = GetGameBufferSize();
    if (pBuffer == nullptr || pData == nullptr || nLength <= 0 || nSize <= 0)
        return;
    // Data longer than the game's buffer is cut. Shorter data leaves the rest of the buffer as it
    // was.
    std::memcpy(pBuffer, pData, (size_t)std::min(nLength, nSize));
}

// --- Updates ----------------------------------------------------------------------

void CGameState::ClearSeats()
{
    // Zero bytes make a seat empty, since its user id becomes 0. PlayerRecord must stay plain data
    // for this and for the memcpy calls.
    std::memset(m_seats, 0, sizeof m_seats);
}

// A new table: its number and seat count, all seats empty.
void CGameState::StartTable(int nTable, int nSeatCount)
{
    // The table number is kept in two places and both must change together. The own chair and the
    // watchers are not touched; the callers set the chair themselves.
    m_launch.nTableNo = nTable;
    m_tableBlock.nTableNo = nTable;
    m_tableBlock.nSeatCount = nSeatCount;
    ClearSeats();
}

// Table information: {4 table, 8 count, 12 the 8 user ids, 64 players}.
BOOL CGameState::SetTablePlayers(const BYTE* pBody, int nLength)
{
    const int kPlayersAt = 64;
    int nCount = PlayerEntryCount(pBody, nLength, 8, kPlayersAt);
    if (nCount < 0)
        return FALSE;
    nCount = std::min(nCount, kMaxSeats);
    for (int i = 0; i < kMaxSeats; ++i) {
        // The index in the id list is the own chair: a match at offset 24 means chair 3. The test
        // for 0 stops an unset own id from matching an empty entry. Without a match the old chair
        // stays.
        if (GetUserId() != 0 && ReadInt(pBody, 12 + 4 * i) == GetUserId()) {
            m_launch.nChairNo = i;
            break;
        }
    }
    // Must come before the imports, because it clears the seats they fill.
    StartTable(ReadInt(pBody, 4), nCount);
    // Entry i goes to seat i; its chair field is copied but does not choose the seat.
    for (int i = 0; i < nCount; ++i)
        ImportPlayer(m_seats[i], PlayerEntry(pBody, kPlayersAt, i));
    return TRUE;
}

// {8 table, 12 own chair, 16 count, 68 players}; each player goes to the
// seat of its own chair field.
BOOL CGameState::SetTablePlayersEx(const BYTE* pBody, int nLength)
{
    const int kPlayersAt = 68;
    int nCount = PlayerEntryCount(pBody, nLength, 16, kPlayersAt);
    if (nCount < 0)
        return FALSE;
    nCount = std::min(nCount, kMaxSeats);
    int nOwnChair = ReadInt(pBody, 12);
    // A value that is no chair leaves the earlier own chair in place.
    if (IsChair(nOwnChair))
        m_launch.nChairNo = nOwnChair;
    StartTable(ReadInt(pBody, 8), nCount);
    for (int i = 0; i < nCount; ++i) {
        WirePlayer w = PlayerEntry(pBody, kPlayersAt, i);
        // The chair comes from the message, so it is checked before it is used as an index; other
        // entries are dropped.
        if (IsChair(w.nChairNo))
            ImportPlayer(m_seats[w.nChairNo], w);
    }
    return TRUE;
}

// {8 count, 60 players, then the game's data}.
BOOL CGameState::UpdatePlayersFromServer(const BYTE* pBody, int nLength)
{
    const int kPlayersAt = 60;
    int nCount = PlayerEntryCount(pBody, nLength, 8, kPlayersAt);
    if (nCount < 0)
        return FALSE;
    // Uses the full count, not the limited one: with 10 entries the game's data starts after the
    // tenth, although only kMaxSeats of them are imported.
    const long long nEnd = kPlayersAt + (long long)nCount * (long long)sizeof(WirePlayer);
    for (int i = 0; i < std::min(nCount, kMaxSeats); ++i) {
        WirePlayer w = PlayerEntry(pBody, kPlayersAt, i);
        // The own record is left as it is. The seats are not cleared first, so those beyond the
        // count keep their players.
        if (w.nUserId != GetUserId())
            ImportPlayer(m_seats[i], w);
    }
    LoadSeatPortraits();
    // Without game data both the joined flag and the game's buffer keep their values. Data longer
    // than the buffer is cut.
    if (nLength > nEnd) {
        m_bJoinedAsPlayer = !IsWatcher();
        BYTE* pBuffer = GetGameBuffer();
        int nSize = GetGameBufferSize();
        if (pBuffer && nSize > 0)
            std::memcpy(pBuffer, pBody + nEnd, (size_t)std::min<long long>(nLength - nEnd, nSize));
    }
    return TRUE;
}

// 8 entries of {user id, name[48]}.
BOOL CGameState::UpdateSeatNames(const BYTE* pBody, int nLength)
{
    const int kEntry = 52;
    if (!pBody || nLength < kEntry * kMaxSeats)
        return FALSE;
    for (int i = 0; i < kMaxSeats; ++i) {
        const BYTE* e = pBody + i * kEntry;
        int nUserId = ReadInt(e, 0);
        // A name is taken only when the entry's id matches the player on that seat, so a message
        // about an earlier player cannot rename the present one.
        if (m_seats[i].nUserId > 0 && m_seats[i].nUserId == nUserId)
            SetField(m_seats[i].szName, reinterpret_cast<const char*>(e + 4), 48);
    }
    return TRUE;
}

// {0 user, 4 target, 8 kind, 12 game id, 24 value}, chair at nChairOffset.
BOOL CGameState::ApplyWealth(const BYTE* pBody, int nLength, int nChairOffset)
{
    // The chair is the last field read, at 112 or 152, so this one test covers the fields at 0 to
    // 27 as well.
    if (!pBody || nLength < nChairOffset + 4)
        return FALSE;
    int nChair = ReadInt(pBody, nChairOffset);
    int nUserId = ReadInt(pBody, 0);
    // The user must sit on the chair named. The test for 0 is needed because an empty seat also
    // holds id 0 and would match.
    if (!IsChair(nChair) || m_seats[nChair].nUserId != nUserId || nUserId == 0)
        return FALSE;
    if (ReadInt(pBody, 4) != 2 || ReadInt(pBody, 12) != GetGameId())
        return FALSE;
    int nKind = ReadInt(pBody, 8);
    int nValue = ReadInt(pBody, 24);
    // The value replaces the old amount, unlike AddSeatScore, which adds a difference.
    if (nKind == 0)
        m_seats[nChair].nSilver = nValue;
    else if (nKind == 1)
        m_seats[nChair].nScore = nValue;
    else
        return FALSE;
    return TRUE;
}

BOOL CGameState::SetSeatWealth(const BYTE* pBody, int nLength)
{
    // Same fields as in SetSeatWealthEx; only the chair's offset differs, 112 here and 152 there.
    return ApplyWealth(pBody, nLength, 112);
}

BOOL CGameState::SetSeatWealthEx(const BYTE* pBody, int nLength)
{
    return ApplyWealth(pBody, nLength, 152);
}

// {0 user, 8 chair, 12 delta}.
BOOL CGameState::AddSeatScore(const BYTE* pBody, int nLength)
{
    if (!pBody || nLength < 16)
        return FALSE;
    int nChair = ReadInt(pBody, 8);
    int nUserId = ReadInt(pBody, 0);
    if (!IsChair(nChair) || nUserId == 0 || m_seats[nChair].nUserId != nUserId)
        return FALSE;
    // Added as unsigned, because signed overflow is undefined in C++. Negative differences still
    // work: 100 and -30 give 70.
    m_seats[nChair].nScore = (int32_t)((uint32_t)m_seats[nChair].nScore + (uint32_t)ReadInt(pBody, 12));
    return TRUE;
}

// {0 user, 4 chair, 8 clothing}.
int CGameState::SetPlayerClothing(const BYTE* pBody, int nLength)
{
    if (!pBody || nLength < 12)
        return 0;
    int nChair = ReadInt(pBody, 4);
    int nClothing = ReadInt(pBody, 8);
    PlayerRecord* r = FindPlayer(ReadInt(pBody, 0));
    // FindPlayer also finds watchers, so the chair is compared with the record rather than used as
    // an index. The result is 1 only when the value really changed.
    if (!IsChair(nChair) || nClothing < 0 || !r || r->nChairNo != nChair || r->nClothing == nClothing)
        return 0;
    r->nClothing = nClothing;
    return 1;
}

// {0 user, 4 chair, 8 member}.
int CGameState::SetPlayerMember(const BYTE* pBody, int nLength)
{
    if (!pBody || nLength < 12)
        return 0;
    int nChair = ReadInt(pBody, 4);
    PlayerRecord* r = FindPlayer(ReadInt(pBody, 0));
    if (!IsChair(nChair) || !r || r->nChairNo != nChair)
        return 0;
    // Only bit 0 changes: flags 6 become 7 for a member and 6 again without. Equal flags return 0,
    // so 1 means a change.
    int32_t nFlags = ReadInt(pBody, 8) ? (r->nFlags | 1) : (r->nFlags & ~1);
    if (nFlags == r->nFlags)
        return 0;
    r->nFlags = nFlags;
    return 1;
}

// --- Rooms ------------------------------------------------------------------------

void CGameState::ResetRoomList(int nKind)
{
    // The kind decides which limits FindAdjacentRoom compares, so it is replaced together with the
    // list.
    m_nRoomKind = nKind;
    m_roomList.RemoveAll();
}

int CGameState::FindAdjacentRoom(int bBefore)
{
    if (IsGamePlaying())
        return -1;
    INT_PTR nCurrent = -1;
    for (INT_PTR i = 0; i < m_roomList.GetSize(); ++i) {
        if (m_roomList[i].nRoomId == GetRoomId()) {
            nCurrent = i;
            break;
        }
    }
    if (nCurrent < 0)
        return -1;
    // 1 takes the entry before the current room in the list, any other value the one after it. The
    // ends do not wrap round.
    INT_PTR nCandidate = bBefore == 1 ? nCurrent - 1 : nCurrent + 1;
    if (nCandidate < 0 || nCandidate >= m_roomList.GetSize())
        return -1;
    const RoomRecord& room = m_roomList[nCandidate];
    // Reads the record on the own chair; if the chair is out of range, score and silver count as
    // 0.
    const PlayerRecord* own = GetSeatRecord(GetChairNo());
    int nScore = own ? own->nScore : 0;
    int nSilver = own ? own->nSilver : 0;
    bool bAdmits = true;
    // The lower limit is exclusive and the upper one inclusive: with 100 and 500, a score of 100
    // is refused while 101 and 500 are admitted. Kinds other than 0 and 1 have no limits. Only the
    // direct neighbour is tested; a refusal does not go on to the next room.
    if (m_nRoomKind == 0)
        bAdmits = room.nScoreMin < nScore && nScore <= room.nScoreMax;
    else if (m_nRoomKind == 1)
        bAdmits = room.nSilverMin < nSilver && nSilver <= room.nSilverMax;
    return bAdmits ? room.nRoomId : -1;
}

// No neighbour (-1) sends nothing.
int CGameState::NextRoom()
{
    int nRoom = FindAdjacentRoom(1);
    return nRoom < 0 ? 0 : SwitchToRoom(nRoom);
}

int CGameState::PrevRoom()
{
    int nRoom = FindAdjacentRoom(0);
    return nRoom < 0 ? 0 : SwitchToRoom(nRoom);
}
