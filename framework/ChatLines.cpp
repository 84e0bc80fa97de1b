/*
 * Turns notification bodies and the game state into finished chat markup, with one builder for
 * each kind of line. A builder reads its fields by position, looks names up in the state, formats
 * the text and returns it, and an empty string means that nothing is to be written. Int and Text
 * take byte offsets, while Word takes consecutive field numbers. The builders keep nothing between
 * calls, so they can run in any order.
 */
#include "ChatLines.h"

#include "ChatMarkup.h"

namespace {

// A seated player in an anonymous room sees no table numbers.
bool HidesTables(const CGameState& state)
{
    // A watcher in an anonymous room still gets table numbers; only someone seated there is kept
    // from them.
    return state.IsAnonymousRoom() && !state.IsWatcher();
}

CString NameOrMe(const CGameState& state, int nUserId, LPCTSTR pszMe)
{
    // The own id never reaches the name lookup, so callers that test for an empty name drop a line
    // only for other users.
    return nUserId == state.GetUserId() ? CString(pszMe) : state.GetUserName(nUserId);
}

// The lottery counters' second line, in the order given.
CString CounterLine(int a, int b, int c, int d, int e)
{
    // The labels are fixed as left, played, games per draw, maximum and used. The notifications
    // carry these counters in different orders, so each caller has to sort its words into this
    // one.
    CString s;
    s.Format("剩余：%d, 已玩：%d, %d局一抽, 最大：%d, 已用：%d\r\n", a, b, c, d, e);
    return s;
}

} // namespace

CString ChatFaceText(int nFace)
{
    CString s;
    s.Format("<><z=%d>", nFace);
    return s;
}

CString ChatEchoLine(LPCTSTR pszText)
{
    CString s;
    s.Format(" 我说：<c=%d>%s<>\r\n", CHAT_COLOUR_TEXT, pszText);
    return s;
}

CString ChatFaceEchoLine(int nFace)
{
    CString s;
    // Format takes variable arguments, so a CString must be cast to a pointer. The temporary text
    // lives until the whole statement ends, which is long enough here.
    s.Format(" 我说：%s\r\n", (LPCTSTR)ChatFaceText(nFace));
    return s;
}

CString ChatPeerText(LPCTSTR pszText)
{
    CString text(pszText);
    // The line formats add their own "\r\n", so one at the end of the text would give an extra
    // blank. Only one pair is cut: "hi\r\n\r\n" keeps its first break, which the next step then
    // blanks.
    if (text.Right(2) == "\r\n")
        text = text.Left(text.GetLength() - 2);
    return ChatBlankLineBreaks(text);
}

CString ChatWatcherLine(const CGameState& state, const PlayerRecord& watcher, bool bJoined)
{
    CString s;
    // Both formats must take the same arguments in the same order, the colour and then the name,
    // because they share one argument list.
    s.Format(bJoined ? " <c=%d>%s进入旁观 \r\n" : " <c=%d>%s退出旁观 \r\n", CHAT_COLOUR_WATCHER,
             (LPCTSTR)state.GetUserName(watcher.nUserId));
    return s;
}

CString ChatUserChatLine(const CGameState& state, const NotifyBody& body)
{
    const CString name = state.GetUserName(body.Int(0));
    if (name.IsEmpty())
        return CString();
    CString s;
    // The text field starts at byte 48 and is read for at most 80 bytes.
    s.Format(" %s说：<c=%d>%s\r\n", (LPCTSTR)name, CHAT_COLOUR_TEXT,
             (LPCTSTR)ChatPeerText(body.Text(48, 80)));
    return s;
}

CString ChatNoticeLine(const CGameState& state, const NotifyBody& body)
{
    switch (body.Int(8)) {
    case 2:
        // This text is passed on untouched: no sender, no added line break and no blanking of
        // breaks inside it.
        return body.Text(36);
    case 8: {
        const CString name = NameOrMe(state, body.Int(0), "我");
        if (name.IsEmpty())
            return CString();
        CString s;
        s.Format(" %s说：%s\r\n", (LPCTSTR)name, (LPCTSTR)ChatPeerText(body.Text(36)));
        return s;
    }
    default:
        return CString();
    }
}

CString ChatCallPlayerLine(const CGameState& state, const NotifyBody& body)
{
    CString s;
    s.Format(" %s呼叫 <c=%d>%s\r\n", (LPCTSTR)state.GetUserName(body.Int(0)), CHAT_COLOUR_CALL,
             (LPCTSTR)state.GetUserName(body.Int(16)));
    return s;
}

CString ChatEnterTableLine(const CGameState& state, const PlayerRecord& player)
{
    if (HidesTables(state))
        return CString();
    CString s;
    // Table numbers count from 0 in the state and from 1 on screen, so nTableNo 0 is shown as
    // table 1.
    s.Format(" <c=%d>%s进入第%d桌 \r\n", CHAT_COLOUR_SYSTEM, (LPCTSTR)state.GetUserName(player.nUserId),
             player.nTableNo + 1);
    return s;
}

CString ChatLeaveTableLine(const CGameState& state, const PlayerRecord& player)
{
    if (HidesTables(state))
        return CString();
    CString s;
    s.Format(" <c=%d>%s离开第%d桌 \r\n", CHAT_COLOUR_SYSTEM, (LPCTSTR)NameOrMe(state, player.nUserId, "您"),
             player.nTableNo + 1);
    return s;
}

CString ChatRandomTableLine(const CGameState& state)
{
    // Unlike the enter and leave lines, this one is still written when tables are hidden, but in a
    // wording without the number.
    if (HidesTables(state))
        return " <c=255>随机分桌成功，游戏开始\r\n";
    CString s;
    s.Format(" <c=255>您已经被随机分配到第%d桌\r\n", state.GetTableNo() + 1);
    return s;
}

CString ChatTableChangedLine(const CGameState& state)
{
    // This tests the room alone and not HidesTables, so a watcher in an anonymous room gets no
    // line here either.
    if (state.IsAnonymousRoom())
        return CString();
    CString s;
    s.Format(" <c=255>您已经被换到第%d桌\r\n", state.GetTableNo() + 1);
    return s;
}

CString ChatGameScoreLine(const CGameState& state, const NotifyBody& body)
{
    if (body.Int(0) != state.GetUserId())
        return CString();
    CString s;
    // The table and chair numbers are printed just as the body holds them, without the 1 that the
    // other table lines add.
    s.Format("<c=255>【系统】<>您刚刚进行的[%s]游戏桌号[%d]，椅子号[%d],结果为：积分<c=255>%d<>。 \r\n",
             (LPCTSTR)state.GetWindowTitle(), body.Int(4), body.Int(8), body.Int(12));
    return s;
}

namespace {

// The name for the clothing and member lines: none for another user's
// watcher or an unknown user.
CString OwnerOfChange(const CGameState& state, int nUserId)
{
    // The own id is compared first, so the own user gets a line even while watching.
    if (nUserId != state.GetUserId() && state.IsWatcherUser(nUserId))
        return CString();
    return NameOrMe(state, nUserId, "我");
}

} // namespace

CString ChatClothingLine(const CGameState& state, const NotifyBody& body)
{
    const CString name = OwnerOfChange(state, body.Int(0));
    if (name.IsEmpty())
        return CString();
    CString s;
    s.Format(" <c=255>%s穿上了一件新服装! \r\n", (LPCTSTR)name);
    return s;
}

CString ChatMemberChangedLine(const CGameState& state, const NotifyBody& body)
{
    const CString name = OwnerOfChange(state, body.Int(0));
    if (name.IsEmpty())
        return CString();
    CString s;
    // Any value but 0 at offset 8 means that the membership began; 0 means that it ran out.
    s.Format(body.Int(8) != 0 ? " <c=255>%s成为了会员 \r\n" : " <c=255>%s的会员身份到期 \r\n", (LPCTSTR)name);
    return s;
}

CString ChatSystemTextLine(const NotifyBody& body)
{
    CString s;
    s.Format("<c=255>【系统】<>%s\r\n", (LPCTSTR)body.Text(16));
    return s;
}

CString ChatLotteryBroadcastLine(const NotifyBody& body)
{
    if (body.Int(16) != 1)
        return CString();
    CString s;
    // The sender field takes 32 bytes from offset 20 and so ends at 52, where the message starts.
    // Without the limit, a sender that fills its field would run on into the message.
    s.Format("<c=255>【系统】<>收到广播[抽奖]\r\n来自:%s, 信息:%s\r\n", (LPCTSTR)body.Text(20, 32),
             (LPCTSTR)body.Text(52));
    return s;
}

std::vector<CString> ChatMemberAmuletLines(const CGameState& state, const NotifyBody& body)
{
    std::vector<CString> lines;
    // Bit 0 of the first word switches the whole notification; without it the list stays empty.
    if ((body.Int(0) & 1) == 0)
        return lines;
    // The body holds two parallel arrays of eight: user ids in words 1 to 8 and points in words 9
    // to 16. Entry 2, for example, pairs word 3 with word 11.
    for (int i = 0; i < 8; ++i) {
        const int nUserId = body.Word(1 + i);
        const int nPoints = body.Word(9 + i);
        if (nPoints <= 0 || !state.IsMember(nUserId))
            continue;
        CString s;
        s.Format(" <c=%d>%s<>发动<c=%d>会员积分护身符<>技能，补回<c=%d>%d<>分\r\n", CHAT_COLOUR_AMULET,
                 (LPCTSTR)state.GetUserName(nUserId), CHAT_COLOUR_AMULET, CHAT_COLOUR_SYSTEM, nPoints);
        lines.push_back(s);
    }
    return lines;
}

std::vector<CString> ChatSafeBoxTransferLines(const CGameState& state, const NotifyBody& body)
{
    const CString name = state.GetUserName(body.Word(0));
    const int nKind = body.Word(2), nAmount = body.Word(3), nBalance = body.Word(4);
    const int nBase = body.Word(5);
    CString first;
    switch (nKind) {
    case 1:
        first.Format("【保险箱】<c=255>%s<>从保险箱中取出<c=255>%d<>两银子, 现有<c=255>%d<>两银子 \r\n",
                     (LPCTSTR)name, nAmount, nBalance);
        break;
    case 2:
        first.Format("【保险箱】<c=255>%s<>存入<c=255>%d<>两银子到保险箱, 现有<c=255>%d<>两银子 \r\n",
                     (LPCTSTR)name, nAmount, nBalance);
        break;
    case 3:
        // Word 6 is read for this kind only and picks where the silver went.
        first.Format("<c=255>【系统】<>%s领取了低保到%s, 共<c=255>%d<>两银子 \r\n", (LPCTSTR)name,
                     body.Word(6) != 0 ? "后备箱" : "游戏", nAmount);
        break;
    case 4:
        first.Format(" <z=kv系统通知> <c=255>%s<>领取了<c=255>%d<>两银子奖励到游戏, 现有<c=255>%d<>两银子 \r\n",
                     (LPCTSTR)name, nAmount, nBalance);
        break;
    default:
        break;
    }
    // The first element is put in for an unknown kind too, and is then empty. Callers can
    // therefore count on at least one element, but not on its having text.
    std::vector<CString> lines{first};
    if (nBase > 0) {
        CString second;
        // The prefix follows the kind: 3 and 4 are announced as system messages, and everything
        // else under the safe box heading.
        second.Format(nKind == 3 || nKind == 4 ? "<c=255>【系统】<>当前基础银为<c=255>%d<>两 \r\n"
                                               : "【保险箱】当前基础银为<c=255>%d<>两 \r\n",
                      nBase);
        lines.push_back(second);
    }
    return lines;
}

CString ChatRechargeLine(const CGameState& state, const NotifyBody& body)
{
    const int nUserId = body.Word(0), nTarget = body.Word(1), nKind = body.Word(2);
    const int nGameId = body.Word(3), nNow = body.Word(6), nAmount = body.Word(8);
    // The flags are a single byte at offset 40. A shorter body counts as having no flags and gives
    // a line without a prefix.
    const int nFlags = body.Has(40, 1) ? body.Data()[40] : 0;
    // Bit 0 is tested first, so a flags value of 3 gives the prefix of bit 0 and not that of bit
    // 1.
    const char* pszPrefix = (nFlags & 1) ? "充值成功 " : (nFlags & 2) ? "充值活动奖励成功 " : "";
    static const struct {
        const char* pszItem;
        const char* pszGain;
    } kKinds[] = {
        {"银子<c=255>%d<>两", "%s得到了<c=255>%d<>两银子, 现有<c=255>%d<>两银子 \r\n"},
        {"积分<c=255>%d<>", "%s得到了<c=255>%d<>积分, 现有<c=255>%d<>积分 \r\n"},
        {"通宝<c=255>%d<>", "%s得到了<c=255>%d<>通宝, 现有<c=255>%d<>通宝 \r\n"},
    };
    // nKind indexes kKinds, so this check must come before the first use of the table. A new kind
    // needs both a table row and a higher bound here.
    if (nKind < 0 || nKind > 2)
        return CString();
    CString item, gain, s;
    item.Format(kKinds[nKind].pszItem, nAmount);
    // pszGain takes the prefix, the amount and the new balance, in that order, and already ends
    // the line. pszItem takes the amount only, so the formats for targets 0 and 1 add the prefix
    // and the line break themselves.
    gain.Format(kKinds[nKind].pszGain, pszPrefix, nAmount, nNow);
    switch (nTarget) {
    case 2:
        // The game is compared before the user, so a recharge in another game is worded for the
        // own user without a look at nUserId.
        if (nGameId != state.GetGameId())
            s.Format(" <z=kv系统通知> 您在其他游戏%s", (LPCTSTR)gain);
        else if (nUserId == state.GetUserId())
            s.Format(" <z=kv系统通知> 您%s", (LPCTSTR)gain);
        else
            s.Format(" <z=kv系统通知> 玩家[%s]%s", (LPCTSTR)state.GetUserName(nUserId), (LPCTSTR)gain);
        break;
    case 0:
        s.Format(" <z=kv系统通知> 您%s得到了%s, 请到保险箱领取 \r\n", pszPrefix, (LPCTSTR)item);
        break;
    case 1:
        s.Format(" <z=kv系统通知> 您%s得到了%s, 请到后备箱领取 \r\n", pszPrefix, (LPCTSTR)item);
        break;
    default:
        break;
    }
    return s;
}

CString ChatLotteryStatusLine(const CGameState& state, const NotifyBody& body)
{
    // A text sent with the notification replaces the counters completely, and it is returned
    // without an added line break.
    const CString text = body.Text(40);
    if (!text.IsEmpty())
        return text;
    CString s;
    s.Format("myID=%d, ntfID=%d, \r\n", state.GetUserId(), body.Word(0));
    return s + CounterLine(body.Word(1), body.Word(2), body.Word(3), body.Word(4), body.Word(5));
}

CString ChatLotteryStatusExLine(const CGameState& state, const NotifyBody& body)
{
    const CString text = body.Text(24);
    if (!text.IsEmpty())
        return text;
    CString s;
    s.Format("myID=%d, ntfID=%d, \r\n", state.GetUserId(), body.Word(0));
    // The words lie in another order than in ChatLotteryStatusLine: left is word 3, played 4,
    // games per draw 2, maximum 1 and used 5.
    return s + CounterLine(body.Word(3), body.Word(4), body.Word(2), body.Word(1), body.Word(5));
}

CString ChatLotteryDrawLine(const NotifyBody& body)
{
    const int nResult = body.Word(1), nAmount = body.Word(2);
    CString s;
    if (nResult < 0 || (nResult == 0 && nAmount == 0)) {
        // The prize field holds a whole message then.
        s.Format("<c=255>【系统】<>%s\r\n", (LPCTSTR)body.Text(32));
        return s;
    }
    // Otherwise the same area is split in two: a prize name of at most 16 bytes at 32 and a code
    // from 48 on. A code takes the place of the amount in the line.
    const CString prize = body.Text(32, 16), code = body.Text(48);
    if (!code.IsEmpty())
        s.Format("抽中%s, 代号%s\r\n", (LPCTSTR)prize, (LPCTSTR)code);
    else
        s.Format("抽中%s%d\r\n", (LPCTSTR)prize, nAmount);
    return s + CounterLine(body.Word(3), body.Word(5), body.Word(6), body.Word(7), body.Word(4));
}

CString ChatWelcomeLine(const CGameState& state)
{
    CString s;
    if (HidesTables(state))
        s.Format(" 欢迎来到<s=180,c=%d,e=b>%s\r\n<> 您的位置：%s \r\n", CHAT_COLOUR_WELCOME,
                 (LPCTSTR)state.GetRoomTitle(), (LPCTSTR)state.GetLocationText());
    else
        s.Format(" 欢迎来到<s=180,c=%d,e=b>%s\r\n<> 您的位置：%s 第%d桌\r\n", CHAT_COLOUR_WELCOME,
                 (LPCTSTR)state.GetRoomTitle(), (LPCTSTR)state.GetLocationText(), state.GetTableNo() + 1);
    return s;
}
