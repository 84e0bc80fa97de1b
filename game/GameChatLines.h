// The game's own chat lines as markup (ChatLines.h has the framework's):
// the round that starts, a player who pressed start, a see-cards change.
#pragma once

#include "AfxString.h"
#include "GameState.h"
#include "NotifyBody.h"

class CTableState;

// "【第n局】…": the game number, base score and first leader's name
// (words 0, 2 and 6 of the table's game data).
CString ChatRoundLine(const CGameState& state, const CTableState& table);
// The starter's name, with his remark outside anonymous rooms.
CString ChatStartedLine(const CGameState& state, int nUserId);
// The user asks the others for leave: " <c=2906200>name请求退出 \r\n".
CString ChatQuitRequestLine(const CGameState& state, int nUserId);
// A see-cards record {0 player, 16 watcher, 20 allowed}.
CString ChatSeeCardsLine(const CGameState& state, const NotifyBody& record);
