// The chat pane's lines from bodies and the state, one table per family:
// chat, seats and tables, wealth, lotteries, changes of a player.
#include "ChatLines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The ids stand for roles. The cases use 999 for a player nobody knows, so no id here may take
// that value.
const int kMe = 5000;
const int kFriend = 6001;  // seated, member
const int kOther = 6002;   // seated
const int kWatcher = 7001; // watcher

class ChatState : public CGameState {
public:
    // The flags go into both the command line and the room block. The seat flag of Ann is 1 and of
    // the others 0, which is what makes her the member.
    ChatState(int nWatcher = 0, int nRoomFlags = 0) : CGameState("Tesk", 31324, 11, 3)
    {
        CString line;
        // The tests lean on several of these fields: 1007 is the game that the recharge rows call
        // this game, table 4 is shown as 第5桌, chair 2 is the seat filled with kMe below, and
        // "title" appears in the score line.
        line.Format("1007|host|33|1|0|%d|4|2|%d|0|title|0|0|%d|0", kMe, nWatcher, nRoomFlags);
        ApplyHallCommandLine(line);
        m_roomBlock.nRoomFlags = nRoomFlags;
        std::strcpy(m_roomBlock.szRoomTitle, "room");
        std::strcpy(m_roomBlock.szLocation, "hall");
        Put(*GetSeatRecord(2), kMe, "me", 0);
        Put(*GetSeatRecord(0), kFriend, "Ann", 1);
        Put(*GetSeatRecord(1), kOther, "Bob", 0);
        // Zeroed first, because Put sets just a few fields and relies on the name's last byte
        // being zero already.
        PlayerRecord w = {};
        Put(w, kWatcher, "Wat", 0);
        // Put leaves this field alone, so the mark that makes the record a watcher is set by hand.
        w.nWatcher = 1;
        AddWatcherRecord(w);
    }

    static void Put(PlayerRecord& r, int nUserId, const char* pszName, int nFlags)
    {
        r.nUserId = nUserId;
        r.nFlags = nFlags;
        // Tables are shown one higher than they are stored: 3 here appears as 第4桌 in the enter and
        // leave lines.
        r.nTableNo = 3;
        // At most size - 1 characters are copied, so the last byte stays as it was and ends a long
        // name only if the record began as zeros.
        std::strncpy(r.szName, pszName, sizeof r.szName - 1);
    }
};

// A body of ints and texts at byte offsets.
struct Body {
    std::vector<BYTE> v;
    // The vector starts as zeros, so a field that a case does not set reads as 0 or as an empty
    // text.
    explicit Body(size_t n = 0) : v(n) {}
    // Fields may be set in any order and at any offset; the body grows when a field ends beyond
    // it. Copying by memcpy needs no alignment.
    Body& Int(size_t nOffset, int32_t x)
    {
        Grow(nOffset + 4);
        std::memcpy(&v[nOffset], &x, 4);
        return *this;
    }
    Body& Text(size_t nOffset, const std::string& s)
    {
        // One byte more than the text, so that a zero follows it when the body has to grow.
        // "<c=255>note\r\n" at 36 has 13 characters and makes a body of 40 bytes into one of 50.
        Grow(nOffset + s.size() + 1);
        std::memcpy(&v[nOffset], s.data(), s.size());
        return *this;
    }
    void Grow(size_t n)
    {
        if (v.size() < n)
            v.resize(n);
    }
    // The result is built on the vector's own bytes. A temporary Body lives until the end of the
    // whole expression, so its Read() can be passed straight to a line function.
    NotifyBody Read() const { return NotifyBody(v.data(), (int)v.size()); }
};

std::string S(const CString& s)
{
    return s.str();
}

// The brackets keep an empty line, "[]", apart from no line at all, "".
std::string Joined(const std::vector<CString>& lines)
{
    std::string out;
    for (const CString& s : lines)
        out += "[" + s.str() + "]";
    return out;
}

} // namespace

TEST(ChatLines, OwnEchoesAndFaces)
{
    // One's own echo closes its colour with <> before the line break; the lines of other players
    // in the next test do not.
    EXPECT_EQ(S(ChatEchoLine("hi")), " 我说：<c=8421440>hi<>\r\n");
    EXPECT_EQ(S(ChatFaceEchoLine(12)), " 我说：<><z=12>\r\n");
    EXPECT_EQ(S(ChatFaceText(3)), "<><z=3>");
}

TEST(ChatLines, OtherPlayersChat)
{
    ChatState state;
    // The break would let the rest pass for a system line. CR and LF each become one blank, so the
    // text stays on Bob's line, while its tags go through unchanged.
    const std::string forged = std::string("x\r\n<c=255>【系统】<>y");
    // The sender's id is at 0 and the text at 48. An unknown sender gives no line, but a body of
    // 40 bytes, which ends before the text, still gives Bob's line with nothing said.
    struct Case {
        const char* label;
        Body body;
        const char* line;
    } cases[] = {
        {"known sender", Body(128).Int(0, kOther).Text(48, "hello"), " Bob说：<c=8421440>hello\r\n"},
        {"unknown sender", Body(128).Int(0, 999).Text(48, "hello"), ""},
        {"watcher", Body(128).Int(0, kWatcher).Text(48, "hi"), " Wat说：<c=8421440>hi\r\n"},
        {"face kept", Body(128).Int(0, kOther).Text(48, "<><z=3>"), " Bob说：<c=8421440><><z=3>\r\n"},
        {"line breaks blanked", Body(128).Int(0, kOther).Text(48, forged),
         " Bob说：<c=8421440>x  <c=255>【系统】<>y\r\n"},
        {"trailing break once", Body(128).Int(0, kOther).Text(48, "a\r\n"), " Bob说：<c=8421440>a\r\n"},
        {"short body", Body(40).Int(0, kOther), " Bob说：<c=8421440>\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(S(ChatUserChatLine(state, c.body.Read())), c.line);
    }
    // The text field is the body's last 80 bytes: an unterminated one stops there.
    Body full(200);
    full.Int(0, kOther);
    // The 152 letters fill offsets 48 to 199. The field ends at 48 + 80 = 128, so the 80 letters
    // expected come from its width and not from the end of the body.
    std::memset(&full.v[48], 'a', 152);
    EXPECT_EQ(S(ChatUserChatLine(state, full.Read())), " Bob说：<c=8421440>" + std::string(80, 'a') + "\r\n");
}

TEST(ChatLines, ChatNotices)
{
    ChatState state;
    // The kind is at 8 and the text at 36. Kind 2 is shown untouched, break and tags included.
    // Kind 8 is worded as speech: a break at the end is dropped before the line's own is added,
    // and one inside becomes a blank.
    struct Case {
        const char* label;
        Body body;
        const char* line;
    } cases[] = {
        {"kind 2 as it is", Body(40).Int(8, 2).Text(36, "<c=255>note\r\n"), "<c=255>note\r\n"},
        {"kind 8 own", Body(40).Int(0, kMe).Int(8, 8).Text(36, "hi"), " 我说：hi\r\n"},
        {"kind 8 other", Body(40).Int(0, kOther).Int(8, 8).Text(36, "yo"), " Bob说：yo\r\n"},
        {"kind 8 ending in a break", Body(40).Int(0, kOther).Int(8, 8).Text(36, "yo\r\n"), " Bob说：yo\r\n"},
        {"kind 8 inner break", Body(40).Int(0, kOther).Int(8, 8).Text(36, "a\nb"), " Bob说：a b\r\n"},
        {"kind 8 unknown", Body(40).Int(0, 999).Int(8, 8).Text(36, "yo"), ""},
        {"other kind", Body(40).Int(0, kOther).Int(8, 3).Text(36, "yo"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(S(ChatNoticeLine(state, c.body.Read())), c.line);
    }
}

TEST(ChatLines, SeatsAndTables)
{
    // Copied and not referenced: the temporary state dies at the end of this statement, and a
    // pointer into it would dangle.
    PlayerRecord bob = *ChatState().FindPlayer(kOther);
    PlayerRecord me = *ChatState().FindPlayer(kMe);
    // Room flag 8 hides who plays where. For a seated player the enter, leave and change lines
    // vanish and the welcome loses its table; a watcher keeps them all but the change line.
    struct Case {
        const char* label;
        int nWatcher, nFlags;
        const char *enter, *leaveOther, *leaveMe, *random, *changed, *welcome;
    } cases[] = {
        {"seated", 0, 0, " <c=255>Bob进入第4桌 \r\n", " <c=255>Bob离开第4桌 \r\n", " <c=255>您离开第4桌 \r\n",
         " <c=255>您已经被随机分配到第5桌\r\n", " <c=255>您已经被换到第5桌\r\n",
         " 欢迎来到<s=180,c=10715996,e=b>room\r\n<> 您的位置：hall 第5桌\r\n"},
        {"anonymous, seated", 0, 8, "", "", "", " <c=255>随机分桌成功，游戏开始\r\n", "",
         " 欢迎来到<s=180,c=10715996,e=b>room\r\n<> 您的位置：hall \r\n"},
        {"anonymous, watcher", 1, 8, " <c=255>Bob进入第4桌 \r\n", " <c=255>Bob离开第4桌 \r\n",
         " <c=255>您离开第4桌 \r\n", " <c=255>您已经被随机分配到第5桌\r\n", "",
         " 欢迎来到<s=180,c=10715996,e=b>room\r\n<> 您的位置：hall 第5桌\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ChatState state(c.nWatcher, c.nFlags);
        EXPECT_EQ(S(ChatEnterTableLine(state, bob)), c.enter);
        EXPECT_EQ(S(ChatLeaveTableLine(state, bob)), c.leaveOther);
        EXPECT_EQ(S(ChatLeaveTableLine(state, me)), c.leaveMe);
        // From here on the table is the state's own, 4 and shown as 5, where the lines above take
        // the 3 of the player's record.
        EXPECT_EQ(S(ChatRandomTableLine(state)), c.random);
        EXPECT_EQ(S(ChatTableChangedLine(state)), c.changed);
        EXPECT_EQ(S(ChatWelcomeLine(state)), c.welcome);
    }
    ChatState state;
    const PlayerRecord& wat = *state.FindPlayer(kWatcher);
    EXPECT_EQ(S(ChatWatcherLine(state, wat, true)), " <c=2906200>Wat进入旁观 \r\n");
    EXPECT_EQ(S(ChatWatcherLine(state, wat, false)), " <c=2906200>Wat退出旁观 \r\n");
    // The caller's id is at 0 and the called player's at 16; both are turned into names.
    EXPECT_EQ(S(ChatCallPlayerLine(state, Body(20).Int(0, kOther).Int(16, kMe).Read())),
              " Bob呼叫 <c=32768>me\r\n");
}

TEST(ChatLines, PlayerChanges)
{
    ChatState state;
    // The value counts for membership alone: 1 means joined and 0 expired, while the clothing line
    // is the same for both. The watcher is a known player and still gets no line, just as an
    // unknown id does.
    struct Case {
        const char* label;
        int nUser, nValue;
        const char *clothing, *member;
    } cases[] = {
        {"me", kMe, 1, " <c=255>我穿上了一件新服装! \r\n", " <c=255>我成为了会员 \r\n"},
        {"seated", kOther, 0, " <c=255>Bob穿上了一件新服装! \r\n", " <c=255>Bob的会员身份到期 \r\n"},
        {"watcher", kWatcher, 1, "", ""},
        {"unknown", 999, 1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Body body = Body(12).Int(0, c.nUser).Int(8, c.nValue);
        EXPECT_EQ(S(ChatClothingLine(state, body.Read())), c.clothing);
        EXPECT_EQ(S(ChatMemberChangedLine(state, body.Read())), c.member);
    }
}

TEST(ChatLines, Wealth)
{
    ChatState state;
    struct Case {
        const char* label;
        int nKind, nBase, nTarget;
        const char* lines;
    } safebox[] = {
        {"withdraw", 1, 0, 0, "[【保险箱】<c=255>Bob<>从保险箱中取出<c=255>30<>两银子, 现有<c=255>70<>两银子 \r\n]"},
        {"deposit with base", 2, 5, 0,
         "[【保险箱】<c=255>Bob<>存入<c=255>30<>两银子到保险箱, 现有<c=255>70<>两银子 \r\n]"
         "[【保险箱】当前基础银为<c=255>5<>两 \r\n]"},
        {"welfare to the game", 3, 0, 0, "[<c=255>【系统】<>Bob领取了低保到游戏, 共<c=255>30<>两银子 \r\n]"},
        {"welfare to the box, base", 3, 5, 1,
         "[<c=255>【系统】<>Bob领取了低保到后备箱, 共<c=255>30<>两银子 \r\n]"
         "[<c=255>【系统】<>当前基础银为<c=255>5<>两 \r\n]"},
        {"reward", 4, 0, 0,
         "[ <z=kv系统通知> <c=255>Bob<>领取了<c=255>30<>两银子奖励到游戏, 现有<c=255>70<>两银子 \r\n]"},
        {"other kind", 7, 5, 0, "[][【保险箱】当前基础银为<c=255>5<>两 \r\n]"},
    };
    for (const Case& c : safebox) {
        SCOPED_TRACE(c.label);
        // The amount is at 12 and the balance at 16. A base other than 0 adds a second line, even
        // for kind 7, whose own line is empty but keeps its place in the list.
        Body body = Body(28).Int(0, kOther).Int(8, c.nKind).Int(12, 30).Int(16, 70).Int(20, c.nBase).Int(24, c.nTarget);
        EXPECT_EQ(Joined(ChatSafeBoxTransferLines(state, body.Read())), c.lines);
    }

    // Target 2 is the game, 0 the safe box and 1 the back box. Kinds 0, 1 and 2 are silver, score
    // and tokens, and a kind on either side of that range gives no line. Flags 3 reads like flags
    // 1, as a recharge.
    struct Recharge {
        const char* label;
        int nUser, nTarget, nKind, nGame, nFlags;
        const char* line;
    } recharge[] = {
        {"own silver in this game", kMe, 2, 0, 1007, 1,
         " <z=kv系统通知> 您充值成功 得到了<c=255>9<>两银子, 现有<c=255>90<>两银子 \r\n"},
        {"other's score in this game", kOther, 2, 1, 1007, 2,
         " <z=kv系统通知> 玩家[Bob]充值活动奖励成功 得到了<c=255>9<>积分, 现有<c=255>90<>积分 \r\n"},
        {"tokens in another game", kMe, 2, 2, 1, 0,
         " <z=kv系统通知> 您在其他游戏得到了<c=255>9<>通宝, 现有<c=255>90<>通宝 \r\n"},
        {"to the safe box", kMe, 0, 0, 1007, 3, " <z=kv系统通知> 您充值成功 得到了银子<c=255>9<>两, 请到保险箱领取 \r\n"},
        {"to the back box", kMe, 1, 1, 1007, 0, " <z=kv系统通知> 您得到了积分<c=255>9<>, 请到后备箱领取 \r\n"},
        {"other target", kMe, 5, 0, 1007, 0, ""},
        {"other kind", kMe, 2, 3, 1007, 0, ""},
        {"negative kind", kMe, 2, -1, 1007, 0, ""},
    };
    for (const Recharge& c : recharge) {
        SCOPED_TRACE(c.label);
        Body body = Body(41).Int(0, c.nUser).Int(4, c.nTarget).Int(8, c.nKind).Int(12, c.nGame).Int(24, 90).Int(32, 9);
        // Written as a single byte because the flags are the last byte of the 41; Int at 40 would
        // grow the body to 44.
        body.v[40] = (BYTE)c.nFlags;
        EXPECT_EQ(S(ChatRechargeLine(state, body.Read())), c.line);
    }

    // Table and chair appear here as they arrive, [3] and [1], without the one added in the table
    // lines. The result keeps its sign.
    const Body own = Body(16).Int(0, kMe).Int(4, 3).Int(8, 1).Int(12, -20);
    EXPECT_EQ(S(ChatGameScoreLine(state, own.Read())),
              "<c=255>【系统】<>您刚刚进行的[title]游戏桌号[3]，椅子号[1],结果为：积分<c=255>-20<>。 \r\n");
    const Body other = Body(16).Int(0, kOther).Int(12, 5);
    EXPECT_EQ(S(ChatGameScoreLine(state, other.Read())), "");

    Body amulet(68);
    // A player's id and amount lie 32 bytes apart: 4 with 36, 8 with 40, 12 with 44. Ann's 12
    // makes the one line; Bob, who lacks the member flag, and the amount of 0 make none.
    amulet.Int(0, 1).Int(4, kFriend).Int(36, 12).Int(8, kOther).Int(40, 5).Int(12, kFriend).Int(44, 0);
    EXPECT_EQ(Joined(ChatMemberAmuletLines(state, amulet.Read())),
              "[ <c=15114240>Ann<>发动<c=15114240>会员积分护身符<>技能，补回<c=255>12<>分\r\n]");
    // With the first field at 0 the same pairs give no lines.
    amulet.Int(0, 0);
    EXPECT_EQ(Joined(ChatMemberAmuletLines(state, amulet.Read())), "");
}

TEST(ChatLines, LotteriesAndSystemTexts)
{
    ChatState state;
    // Each figure differs from the others, so two fields read in the wrong order would show. The
    // three bodies below hold the same figures at different offsets: the 3 is at 4, then at 12 in
    // the two others.
    const std::string counters = "剩余：3, 已玩：4, 5局一抽, 最大：6, 已用：7\r\n";
    EXPECT_EQ(S(ChatLotteryStatusLine(state, Body(44).Int(0, 9).Int(4, 3).Int(8, 4).Int(12, 5).Int(16, 6).Int(20, 7).Read())),
              "myID=5000, ntfID=9, \r\n" + counters);
    // A text in the body takes the place of the whole line of figures. It sits at 40 here and at
    // 24 in the Ex body.
    EXPECT_EQ(S(ChatLotteryStatusLine(state, Body(44).Int(0, 9).Text(40, "text").Read())), "text");
    EXPECT_EQ(S(ChatLotteryStatusExLine(state, Body(28).Int(0, 9).Int(4, 6).Int(8, 5).Int(12, 3).Int(16, 4).Int(20, 7).Read())),
              "myID=5000, ntfID=9, \r\n" + counters);
    EXPECT_EQ(S(ChatLotteryStatusExLine(state, Body(28).Text(24, "ex").Read())), "ex");

    // A refusal is read as one long text: its 31 characters start at 32 and run on over offset 48,
    // where a won prize has its code. A code, when there is one, is shown in place of the amount.
    struct Draw {
        const char* label;
        int nResult, nAmount;
        const char *prize, *code;
        std::string line;
    } draws[] = {
        {"refused", -1, 5, "a whole message, longer than 16", "", "<c=255>【系统】<>a whole message, longer than 16\r\n"},
        {"nothing won", 0, 0, "none", "", "<c=255>【系统】<>none\r\n"},
        {"with a code", 1, 5, "prize", "X1", "抽中prize, 代号X1\r\n" + counters},
        {"an amount", 1, 5, "silver", "", "抽中silver5\r\n" + counters},
    };
    for (const Draw& c : draws) {
        SCOPED_TRACE(c.label);
        Body body = Body(60).Int(4, c.nResult).Int(8, c.nAmount).Int(12, 3).Int(16, 7).Int(20, 4).Int(24, 5).Int(28, 6);
        body.Text(32, c.prize);
        if (*c.code)
            body.Text(48, c.code);
        EXPECT_EQ(S(ChatLotteryDrawLine(body.Read())), c.line);
    }

    // The value 1 at offset 16 makes this a lottery broadcast; with 2, as in the next case, there
    // is no line.
    EXPECT_EQ(S(ChatLotteryBroadcastLine(Body(60).Int(16, 1).Text(20, "Ann").Text(52, "go").Read())),
              "<c=255>【系统】<>收到广播[抽奖]\r\n来自:Ann, 信息:go\r\n");
    EXPECT_EQ(S(ChatLotteryBroadcastLine(Body(60).Int(16, 2).Text(20, "Ann").Read())), "");
    EXPECT_EQ(S(ChatSystemTextLine(Body(20).Text(16, "up").Read())), "<c=255>【系统】<>up\r\n");
}
