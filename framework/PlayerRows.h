// The player list's rules, without windows: which records get a row and
// where it stands, the cells of a row, the game result and the scores
// update applied to the seat records, the row's pop-up menu and the
// 40-byte record of the chat's call and see-cards lines. The list pane
// (CGamePlayerView) applies them to its control. Portable.
#pragma once

#include "AfxString.h"
#include "GameState.h"
#include "NotifyBody.h"

#include <array>
#include <cstdint>
#include <vector>

// The column definition by room: silver before the level in silver rooms.
LPCTSTR PlayerListColumns(BOOL bSilverRoom);

// The texts of one row: "用户名", "级别", "积分", "银子", "旁观对象" (for a
// watcher the seat player of the chair he watches).
struct PlayerRowCells {
    CString strName;
    CString strLevel;
    CString strScore;
    CString strSilver;
    CString strWatched;
};
PlayerRowCells MakePlayerRowCells(const CGameState& state, const PlayerRecord& record);

// A record gets a row unless it is missing, has user id 0 or no name; in an
// anonymous room a seated player's list holds only his own row.
BOOL IsPlayerRowShown(const CGameState& state, const PlayerRecord* pRecord);

// What decides a row's place: watcher or the seat's chair.
struct PlayerRowKey {
    BOOL bWatcher;
    int nChair;
};
PlayerRowKey PlayerRowKeyOf(const PlayerRecord& record);
// Where the record's row goes among the rows (its own old row removed): a
// watcher at the end, a seated player before the first watcher or seated
// player on a higher chair.
int PlayerRowPosition(const std::vector<PlayerRowKey>& rows, const PlayerRecord& record);

// The game result (a GameResultRecord read as words) into the seat records:
// level id and text, score and silver before plus their differences, for the
// chairs below the record's chair count, at most 8 and only those the body
// holds; in an anonymous room a seated player takes his own chair only.
// Answers the chairs written, in order.
std::vector<int> ApplyGameResultToSeats(CGameState& state, const NotifyBody& result);

// The users whose rows show the scores update again: entries of 13 ints
// from byte 20, at most 20 and only whole ones; each must be known. In an
// anonymous room a seated player takes only the entry at his chair's
// position, and only when it carries his own user id.
std::vector<int> ScoresUpdateUsers(const CGameState& state, const NotifyBody& body);

// The row's pop-up menu (menu 130).
struct PlayerMenuModel {
    CString strTitle;  // 1900: the name with the remark in brackets
    CString strLevel;  // 1902 "级别：%s"
    CString strScore;  // 1903 "积分：%s分"
    CString strSilver; // 1904 "银子：%s两"
    BOOL bSilverFirst; // silver rooms: 1904 stands before 1902
    BOOL bCallGreyed;  // 1905: oneself, a watcher, or the own player watches
};
PlayerMenuModel BuildPlayerMenuModel(const CGameState& state, int nUserId, const PlayerRowCells& cells);
// Command 1905 calls the user only outside anonymous rooms and when the
// user is known.
BOOL CanCallPlayer(const CGameState& state, int nUserId);

// The chat's 40-byte line record: {own user id, room id, table, own chair,
// user, value}, the rest zero. The call line's value is the called user's
// chair, the see-cards line's the permission.
using PlayerLineRecord = std::array<int32_t, 10>;
PlayerLineRecord MakePlayerLineRecord(const CGameState& state, int nUserId, int nValue);
