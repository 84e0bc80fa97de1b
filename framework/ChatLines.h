// The chat pane's lines as markup, built from a notification body and the
// application state without any window: the pane appends what these give
// (an empty result writes nothing). Names come from the state's
// GetUserName; "我" and "您" stand for the own user where a line says so.
//
// Other players' text is kept as markup, so their faces ("<><z=n>") show,
// but its line breaks become blanks: it cannot start a line of its own and
// pass for a system line. The display masks colours and clamps numbers.
#pragma once

#include "AfxString.h"
#include "GameState.h"
#include "NotifyBody.h"

#include <vector>

// Colours of the lines, decimal COLORREF values in the markup.
enum : int {
    CHAT_COLOUR_TEXT = 8421440,
    CHAT_COLOUR_WATCHER = 2906200,
    CHAT_COLOUR_SYSTEM = 255,
    CHAT_COLOUR_WELCOME = 10715996,
    CHAT_COLOUR_CALL = 32768,
    CHAT_COLOUR_STARTED = 8421504,
    CHAT_COLOUR_AMULET = 15114240,
};

// The text that sends face n: "<><z=n>".
CString ChatFaceText(int nFace);
// The echoes of the own chat and face.
CString ChatEchoLine(LPCTSTR pszText);
CString ChatFaceEchoLine(int nFace);
// Another player's text for one line: a trailing line break dropped, the
// others shown as blanks.
CString ChatPeerText(LPCTSTR pszText);

CString ChatWatcherLine(const CGameState& state, const PlayerRecord& watcher, bool bJoined);
// 201210 {0 sender, 48 text}: nothing when the sender's name is unknown.
CString ChatUserChatLine(const CGameState& state, const NotifyBody& body);
// 211200 {0 sender, 8 kind, 36 text}: kind 2 the text as it is; kind 8 the
// sender's line ("我" for the own user) ending in a line break; else nothing.
CString ChatNoticeLine(const CGameState& state, const NotifyBody& body);
CString ChatCallPlayerLine(const CGameState& state, const NotifyBody& body);
// Nothing for the own seated player in an anonymous room.
CString ChatEnterTableLine(const CGameState& state, const PlayerRecord& player);
CString ChatLeaveTableLine(const CGameState& state, const PlayerRecord& player);
CString ChatRandomTableLine(const CGameState& state);
CString ChatTableChangedLine(const CGameState& state);
// Only for the own user id.
CString ChatGameScoreLine(const CGameState& state, const NotifyBody& body);
CString ChatClothingLine(const CGameState& state, const NotifyBody& body);
CString ChatMemberChangedLine(const CGameState& state, const NotifyBody& body);
CString ChatSystemTextLine(const NotifyBody& body);
CString ChatLotteryBroadcastLine(const NotifyBody& body);
// One line per member entry with points above 0.
std::vector<CString> ChatMemberAmuletLines(const CGameState& state, const NotifyBody& body);
// The transfer line, then the base silver line when that is positive.
std::vector<CString> ChatSafeBoxTransferLines(const CGameState& state, const NotifyBody& body);
CString ChatRechargeLine(const CGameState& state, const NotifyBody& body);
CString ChatLotteryStatusLine(const CGameState& state, const NotifyBody& body);
CString ChatLotteryStatusExLine(const CGameState& state, const NotifyBody& body);
CString ChatLotteryDrawLine(const NotifyBody& body);
// The table-entered line: the room and, unless the own player sits in an
// anonymous room, the table.
CString ChatWelcomeLine(const CGameState& state);
