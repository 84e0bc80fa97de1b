#include "PlayerRows.h"

#include "CommonHelpers.h"
#include "Util.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

const char kSilverRoomColumns[] = "用户名|140|0|银子|80|0|级别|60|0|积分|60|0|旁观对象|100|0|";
const char kOtherRoomColumns[] = "用户名|140|0|级别|60|0|积分|80|0|银子|60|0|旁观对象|100|0|";

// GameResultRecord words and bytes the list reads.
const int kResultChairCountWord = 2;
const int kResultScoreWord = 40;
const int kResultSilverWord = 48;
const int kResultScoreDiffWord = 72;
const int kResultSilverDiffWord = 80;
const int kResultLevelIdWord = 96;
const int kResultLevelTextAt = 416;
const int kResultLevelTextSize = 16;

const int kScoreEntriesAt = 20;
const int kScoreEntrySize = 52;
const int kMaxScoreEntries = 20;

int ClampedSum(int32_t a, int32_t b)
{
    const long long n = (long long)a + b;
    return (int)std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, n));
}

template <size_t N>
void SetText(char (&dest)[N], const CString& text)
{
    size_t n = GbkFitLength(text, (size_t)text.GetLength(), N - 1);
    std::memcpy(dest, (LPCTSTR)text, n);
    std::memset(dest + n, 0, N - n);
}

bool SeesOnlyHimself(const CGameState& state)
{
    return state.IsAnonymousRoom() && !state.IsWatcher();
}

} // namespace

LPCTSTR PlayerListColumns(BOOL bSilverRoom)
{
    return bSilverRoom ? kSilverRoomColumns : kOtherRoomColumns;
}

PlayerRowCells MakePlayerRowCells(const CGameState& state, const PlayerRecord& record)
{
    PlayerRowCells cells;
    cells.strName = FixedFieldText(record.szName, sizeof record.szName);
    cells.strLevel = FixedFieldText(record.szLevelName, sizeof record.szLevelName);
    cells.strScore = IntToStr(record.nScore);
    cells.strSilver = IntToStr(record.nSilver);
    if (record.nWatcher)
        cells.strWatched = state.GetSeatPlayerName(record.nChairNo);
    return cells;
}

BOOL IsPlayerRowShown(const CGameState& state, const PlayerRecord* pRecord)
{
    if (pRecord == nullptr || pRecord->nUserId == 0 || pRecord->szName[0] == '\0')
        return FALSE;
    if (SeesOnlyHimself(state) && pRecord->nUserId != state.GetUserId())
        return FALSE;
    return TRUE;
}

PlayerRowKey PlayerRowKeyOf(const PlayerRecord& record)
{
    return {record.nWatcher != 0, record.nChairNo};
}

int PlayerRowPosition(const std::vector<PlayerRowKey>& rows, const PlayerRecord& record)
{
    const int nCount = (int)rows.size();
    if (record.nWatcher)
        return nCount;
    for (int i = 0; i < nCount; ++i) {
        if (rows[i].bWatcher || rows[i].nChair > record.nChairNo)
            return i;
    }
    return nCount;
}

std::vector<int> ApplyGameResultToSeats(CGameState& state, const NotifyBody& result)
{
    std::vector<int> chairs;
    const int nCount = std::min<int>(result.Word(kResultChairCountWord), kMaxSeats);
    for (int c = 0; c < nCount; ++c) {
        if (SeesOnlyHimself(state) && c != state.GetChairNo())
            continue;
        const int nTextAt = kResultLevelTextAt + kResultLevelTextSize * c;
        PlayerRecord* pSeat = state.GetSeatRecord(c);
        if (pSeat == nullptr || !result.HasInt(4 * (kResultLevelIdWord + c)) ||
            !result.Has(nTextAt, kResultLevelTextSize))
            break;
        pSeat->nLevelId = result.Word(kResultLevelIdWord + c);
        SetText(pSeat->szLevelName, result.Text(nTextAt, kResultLevelTextSize));
        pSeat->nScore = ClampedSum(result.Word(kResultScoreWord + c), result.Word(kResultScoreDiffWord + c));
        pSeat->nSilver = ClampedSum(result.Word(kResultSilverWord + c), result.Word(kResultSilverDiffWord + c));
        chairs.push_back(c);
    }
    return chairs;
}

std::vector<int> ScoresUpdateUsers(const CGameState& state, const NotifyBody& body)
{
    std::vector<int> users;
    const int nWhole = std::max(0, (body.Length() - kScoreEntriesAt) / kScoreEntrySize);
    const int nCount = std::min({body.Int(0), kMaxScoreEntries, nWhole});
    for (int i = 0; i < nCount; ++i) {
        if (SeesOnlyHimself(state) && i != state.GetChairNo())
            continue;
        const int nUserId = body.Int(kScoreEntriesAt + i * kScoreEntrySize);
        if (SeesOnlyHimself(state) && nUserId != state.GetUserId())
            continue;
        if (nUserId != 0 && state.FindPlayer(nUserId) != nullptr)
            users.push_back(nUserId);
    }
    return users;
}

PlayerMenuModel BuildPlayerMenuModel(const CGameState& state, int nUserId, const PlayerRowCells& cells)
{
    PlayerMenuModel model;
    model.strTitle = state.GetUserDisplayName(nUserId);
    model.strLevel.Format("级别：%s", (LPCTSTR)cells.strLevel);
    model.strScore.Format("积分：%s分", (LPCTSTR)cells.strScore);
    model.strSilver.Format("银子：%s两", (LPCTSTR)cells.strSilver);
    model.bSilverFirst = state.IsSilverRoom();
    model.bCallGreyed = nUserId == state.GetUserId() || state.IsWatcher() || state.IsWatcherUser(nUserId);
    return model;
}

BOOL CanCallPlayer(const CGameState& state, int nUserId)
{
    return !state.IsAnonymousRoom() && state.FindPlayer(nUserId) != nullptr;
}

PlayerLineRecord MakePlayerLineRecord(const CGameState& state, int nUserId, int nValue)
{
    PlayerLineRecord record = {};
    record[0] = state.GetUserId();
    record[1] = state.GetRoomId();
    record[2] = state.GetTableNo();
    record[3] = state.GetChairNo();
    record[4] = nUserId;
    record[5] = nValue;
    return record;
}
