/*
 * Builds chat lines as marked-up strings from the game state, the table's data words or a notify
 * record, and returns them to the caller for display.
 */
#include "GameChatLines.h"

#include "ChatLines.h"
#include "TableState.h"

CString ChatRoundLine(const CGameState& state, const CTableState& table)
{
    CString s;
    // Format is variadic, so the name must go in as a plain LPCTSTR.
    s.Format("【第%d局】基础分<c=255>%d<>分,<c=255>%s<>先出\r\n", table.GetWord(0), table.GetWord(2),
             (LPCTSTR)state.GetSeatPlayerName(table.GetWord(6)));
    return s;
}

CString ChatStartedLine(const CGameState& state, int nUserId)
{
    const CString name = state.IsAnonymousRoom() ? state.GetUserName(nUserId) : state.GetUserDisplayName(nUserId);
    CString s;
    s.Format("<c=%d> %s 已经开始\r\n", CHAT_COLOUR_STARTED, (LPCTSTR)name);
    return s;
}

CString ChatSeeCardsLine(const CGameState& state, const NotifyBody& record)
{
    CString s;
    // Reads as player, "允许" or "禁止", then watcher; a nonzero value at 20 counts as allowed.
    s.Format(" <c=%d>%s%s%s看牌 \r\n", CHAT_COLOUR_WATCHER, (LPCTSTR)state.GetUserName(record.Int(0)),
             record.Int(20) != 0 ? "允许" : "禁止", (LPCTSTR)state.GetUserName(record.Int(16)));
    return s;
}

CString ChatQuitRequestLine(const CGameState& state, int nUserId)
{
    CString line;
    line.Format(" <c=%d>%s请求退出 \r\n", 2906200, (LPCTSTR)state.GetUserName(nUserId));
    return line;
}
