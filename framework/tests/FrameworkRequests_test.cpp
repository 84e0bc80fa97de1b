// Request bodies byte by byte, and every answer reader against its codes,
// including bodies shorter than the reader needs.
#include "FrameworkRequests.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// Every number differs, so a builder that swaps two fields fails at a definite offset.
RequestIdentity Me()
{
    RequestIdentity me;
    me.nUserId = 7001;
    me.nRoomId = 31;
    me.nTable = 5;
    me.nChair = 2;
    me.nGameId = 88;
    strcpy(me.szMachineId, "001a2b3c4d5e0000000000000000000");
    return me;
}

// Copied out by memcpy, because reading through a cast pointer would depend on the alignment and
// type of what lies there.
int32_t IntAt(const void* p, size_t nOffset)
{
    int32_t v;
    memcpy(&v, static_cast<const BYTE*>(p) + nOffset, 4);
    return v;
}

// Packs the values without gaps in the machine's own byte order, so Body({11, 3}) is 8 bytes long.
// Short answers are made by giving fewer values.
std::vector<BYTE> Body(std::initializer_list<int32_t> values)
{
    std::vector<BYTE> out(values.size() * 4);
    size_t i = 0;
    for (int32_t v : values) {
        memcpy(out.data() + i, &v, 4);
        i += 4;
    }
    return out;
}

// Two 64-bit figures in 16 bytes, as the monthly limit of the withdraw answer needs them.
std::vector<BYTE> Int64Body(long long a, long long b)
{
    std::vector<BYTE> out(16);
    memcpy(out.data(), &a, 8);
    memcpy(out.data() + 8, &b, 8);
    return out;
}

} // namespace

// The request table, written from the protocol description: id, body size,
// time-out in seconds. The sizes are those of the builders' bodies.
TEST(FrameworkRequests, RequestTableSizesAndTimeouts)
{
    struct Row {
        int nId;
        size_t nSize;
        int nTimeout;
    };
    const Row rows[] = {
        {GR_SAFEBOX_OPEN, 76, 10},         {GR_SAFEBOX_WITHDRAW, 112, 10},
        {GR_SAFEBOX_DEPOSIT, 112, 10},     {GR_SAFEBOX_CHALLENGE, 76, 10},
        {GR_ENTER_GAME, 108, 30},          {GR_CHECK_VERSION, 0, 15},
        {GR_KEEP_ALIVE, 16, 10},           {GR_LEAVE_TABLE, 96, 10},
        {GR_LEAVE_GAME, 96, 5},            {GR_QUERY_GAME_RUNNING, 32, 5},
        {GR_GET_GAME_DATA, 32, 10},        {GR_START_GAME, 32, 10},
        {GR_START_GAME_CHECKED, 32, 10},   {GR_SET_TABLE_VALUE, 36, 10},
        {GR_CALL_PLAYER, 40, 10},          {GR_CHAT, 128, 10},
        {GR_CHAT_EX, 128, 10},             {GR_CHANGE_TABLE, 32, 10},
        {GR_START_GAME_EX, 32, 10},        {GR_CLAIM_SILVER_REWARD, 192, 10},
        {GR_CLAIM_WELFARE, 104, 30},       {GR_CLAIM_WELFARE_EX, 136, 30},
        {GR_GET_WELFARE_CONFIG, 320, 30},  {GR_LOTTERY_DRAW, 428, 10},
        {GR_LOTTERY_DRAW_EX, 428, 10},
    };
    // Ids that are not listed fall to HeadOnlyBody. A request with a body of its own needs a case
    // here as well as a row above, or its size is compared with the wrong type.
    auto bodySize = [](int nId) -> size_t {
        switch (nId) {
        case GR_SAFEBOX_OPEN:
        case GR_SAFEBOX_CHALLENGE: return sizeof(SafeBoxOpenBody);
        case GR_SAFEBOX_WITHDRAW:
        case GR_SAFEBOX_DEPOSIT: return sizeof(SafeBoxTransfer);
        case GR_ENTER_GAME: return sizeof(EnterPlayerInfo);
        case GR_CHECK_VERSION: return 0;
        case GR_KEEP_ALIVE: return sizeof(KeepAliveBody);
        case GR_LEAVE_TABLE:
        case GR_LEAVE_GAME: return sizeof(LeaveBody);
        case GR_SET_TABLE_VALUE: return sizeof(TableValueBody);
        case GR_CALL_PLAYER: return sizeof(CallPlayerBody);
        case GR_CHAT:
        case GR_CHAT_EX: return sizeof(ChatBody);
        case GR_CLAIM_SILVER_REWARD: return sizeof(SilverRewardBody);
        case GR_CLAIM_WELFARE: return sizeof(WelfareBody);
        case GR_CLAIM_WELFARE_EX: return sizeof(WelfareExBody);
        case GR_GET_WELFARE_CONFIG: return sizeof(WelfareConfigBody);
        case GR_LOTTERY_DRAW:
        case GR_LOTTERY_DRAW_EX: return sizeof(LotteryBody);
        default: return sizeof(HeadOnlyBody);
        }
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.nId);
        EXPECT_EQ(bodySize(r.nId), r.nSize);
        EXPECT_EQ(GetFrameworkRequestTimeout(r.nId), r.nTimeout);
    }
    // Ids outside the framework's table take the default.
    EXPECT_EQ(GetFrameworkRequestTimeout(221080), 10);
    EXPECT_EQ(GetFrameworkRequestTimeout(0), 10);
}

TEST(FrameworkRequests, EnterPlayerInfoLayout)
{
    RequestIdentity me = Me();
    me.bWatcher = TRUE;
    EnterPlayerInfo info;
    // Filled with a value other than zero, so that a byte the builder forgets cannot pass as zero
    // by chance.
    memset(&info, 0xCC, sizeof(info));
    BuildEnterPlayerInfo(info, me, 1, 0, 4242);
    const BYTE* p = reinterpret_cast<const BYTE*>(&info);
    EXPECT_EQ(IntAt(p, 0), 7001);
    EXPECT_EQ(IntAt(p, 4), 1);
    EXPECT_EQ(IntAt(p, 8), 88);
    // The game comes before the room in this body, 88 and then 31, while LeaveBody has the room at
    // offset 4.
    EXPECT_EQ(IntAt(p, 12), 31);
    EXPECT_EQ(IntAt(p, 16), 5);
    EXPECT_EQ(IntAt(p, 20), 2);
    // The machine id takes the 32 bytes from 24, which puts the next number at 56.
    EXPECT_STREQ(reinterpret_cast<const char*>(p + 24), me.szMachineId);
    EXPECT_EQ(IntAt(p, 56), 1);
    EXPECT_EQ(IntAt(p, 72), 0);
    // The numbers at 56, 72 and 88 leave three gaps, 60 to 71, 76 to 87 and 92 to 107. The check
    // below looks at the first and last byte of each.
    EXPECT_EQ(IntAt(p, 88), 4242);
    // Every byte not named is zero (the sentinel is gone).
    for (size_t i : {60u, 71u, 76u, 87u, 92u, 107u})
        EXPECT_EQ(p[i], 0) << i;
}

TEST(FrameworkRequests, LeaveBodyFlagsTargetOtherThanMe)
{
    RequestIdentity me = Me();
    // The flag is derived and not passed in: 7001 is the sender's own id and gives 0, 9999 is
    // someone else and gives 1.
    struct Case {
        int nTarget, nChair, nFlag;
    } cases[] = {{7001, 2, 0}, {9999, 3, 1}};
    for (const Case& c : cases) {
        LeaveBody body;
        BuildLeaveBody(body, me, c.nTarget, c.nChair);
        const BYTE* p = reinterpret_cast<const BYTE*>(&body);
        EXPECT_EQ(IntAt(p, 0), c.nTarget);
        EXPECT_EQ(IntAt(p, 4), 31);
        // The table stands in the body twice, here beside the target and at 20 beside the sender.
        // Both come from the identity, since BuildLeaveBody takes a target chair but no target
        // table.
        EXPECT_EQ(IntAt(p, 8), 5);
        EXPECT_EQ(IntAt(p, 12), c.nChair);
        EXPECT_EQ(IntAt(p, 16), c.nFlag);
        EXPECT_EQ(IntAt(p, 20), 5);
        EXPECT_EQ(IntAt(p, 24), 2);
        EXPECT_EQ(IntAt(p, 28), 7001);
        EXPECT_STREQ(reinterpret_cast<const char*>(p + 32), me.szMachineId);
        for (size_t i = 64; i < 96; ++i)
            EXPECT_EQ(p[i], 0);
    }
}

TEST(FrameworkRequests, ChatTextIsCutAtACharacterBoundary)
{
    RequestIdentity me = Me();
    std::string ascii70(70, 'a');
    // The pair fills bytes 60 and 61. A plain cut after 61 bytes would keep its first half, so the
    // text has to stop at 60.
    std::string gbk = std::string(60, 'b') + "\xC4\xE3" + "c"; // a double-byte character at 60
    // nSent counts bytes, with 61 as the most that is sent. The lone lead byte after ten letters
    // is dropped too, which leaves 10.
    struct Case {
        const char* name;
        std::string text;
        size_t nSent;
    } cases[] = {
        {"70 characters", ascii70, 61},
        {"exactly 61", std::string(61, 'x'), 61},
        {"double byte across the cut", gbk, 60},
        {"short", "hi", 2},
        {"empty", "", 0},
        // A lone lead byte would take the next byte as its trail.
        {"lead byte at the end", std::string(10, 'd') + "\xC4", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChatBody body;
        // Needed for the loop at the end, which proves that the rest of the text field is cleared
        // and carries no leftover bytes.
        memset(&body, 0xCC, sizeof(body));
        BuildChatBody(body, me, c.text.c_str());
        EXPECT_EQ(body.head.nUserId, 7001);
        EXPECT_STREQ(body.szMachineId, me.szMachineId);
        EXPECT_EQ(strlen(body.szText), c.nSent);
        EXPECT_EQ(std::string(body.szText), c.text.substr(0, c.nSent));
        for (size_t i = c.nSent; i < sizeof(body.szText); ++i)
            EXPECT_EQ(body.szText[i], 0);
    }
}

TEST(FrameworkRequests, SafeBoxTransferLayout)
{
    RequestIdentity me = Me();
    SafeBoxTransfer body;
    // The last four arguments land at 20, 24, 80 and 84. The final one gives the direction, 2 here
    // and 1 for the deposit below.
    BuildSafeBoxTransfer(body, me, 5000, 1234, 777, 2);
    const BYTE* p = reinterpret_cast<const BYTE*>(&body);
    EXPECT_EQ(IntAt(p, 0), 7001);
    EXPECT_EQ(IntAt(p, 4), 88);
    EXPECT_EQ(IntAt(p, 8), 31);
    EXPECT_EQ(IntAt(p, 12), 5);
    EXPECT_EQ(IntAt(p, 16), 2);
    EXPECT_EQ(IntAt(p, 20), 5000);
    EXPECT_EQ(IntAt(p, 24), 1234);
    EXPECT_STREQ(reinterpret_cast<const char*>(p + 48), me.szMachineId);
    EXPECT_EQ(IntAt(p, 80), 777);
    EXPECT_EQ(IntAt(p, 84), 2);
    // A deposit carries no password result.
    BuildSafeBoxTransfer(body, me, 5000, 1234, 777, 1);
    // The same 1234 was passed again; the direction alone makes the builder leave it out.
    EXPECT_EQ(IntAt(p, 24), 0);
    EXPECT_EQ(IntAt(p, 84), 1);
}

TEST(FrameworkRequests, OtherBodies)
{
    RequestIdentity me = Me();
    KeepAliveBody keep;
    // The builder gets a total and a count and works out the mean itself: 400 ms over 2 replies is
    // 200.
    BuildKeepAliveBody(keep, 7001, 400, 2, 300);
    EXPECT_EQ(keep.nUserId, 7001);
    EXPECT_EQ(keep.nMeanReplyMs, 200);
    EXPECT_EQ(keep.nMaxReplyMs, 300);
    EXPECT_EQ(keep.nReserved, 0);

    CallPlayerBody call;
    BuildCallPlayerBody(call, me, 8002, 1);
    EXPECT_EQ(IntAt(&call, 16), 8002);
    EXPECT_EQ(IntAt(&call, 20), 1);

    SafeBoxOpenBody open;
    BuildSafeBoxOpenBody(open, me);
    EXPECT_EQ(IntAt(&open, 0), 7001);
    EXPECT_EQ(IntAt(&open, 4), 88);
    // The number between the game id and the machine id is sent as 0, although the identity has a
    // room to offer.
    EXPECT_EQ(IntAt(&open, 8), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(&open) + 12, me.szMachineId);

    WelfareExBody welfare;
    // The name has 28 characters of two or three bytes each, far more than the field holds.
    BuildWelfareExBody(welfare, me, "一个很长的名字一个很长的名字一个很长的名字一个很长的名字", 3, 1);
    // The last byte of the name must remain zero, so at most 35 bytes of it are kept and the field
    // always ends in a terminator.
    EXPECT_EQ(welfare.szName[35], 0);
    EXPECT_EQ(IntAt(&welfare, 52), 3);
    EXPECT_EQ(IntAt(&welfare, 56), 1);
    EXPECT_STREQ(welfare.szMachineId, me.szMachineId);

    LotteryBody lottery;
    BuildLotteryBody(lottery, me, "名字");
    EXPECT_STREQ(lottery.szName, "名字");
    EXPECT_STREQ(lottery.szMachineId, me.szMachineId);

    // A machine id field without a terminator is cut to 31 characters.
    RequestIdentity full = me;
    memset(full.szMachineId, 'f', sizeof(full.szMachineId));
    BuildSafeBoxOpenBody(open, full);
    // strlen can be used because the builder ends the text itself; the source had no zero among
    // its 32 bytes.
    EXPECT_EQ(strlen(open.szMachineId), 31u);
}

TEST(FrameworkRequests, KeepAliveFiguresAreCapped)
{
    // Both figures stop at 60000: 140000 over 2 is 70000 and is cut to that. A count of 0 gives 0
    // for both, even with a total of 999, so nothing is divided by zero.
    struct Case {
        DWORD total, count, max;
        int mean, maxOut;
    } cases[] = {
        {400, 2, 300, 200, 300},
        {0, 0, 0, 0, 0},
        {999, 0, 999, 0, 0},
        {140000, 2, 70000, 60000, 60000},
    };
    for (const Case& c : cases) {
        // Left unset on purpose of the check: the function has to write both figures on every
        // path, the one without replies included.
        int nMean, nMax;
        KeepAliveFigures(c.total, c.count, c.max, nMean, nMax);
        EXPECT_EQ(nMean, c.mean);
        EXPECT_EQ(nMax, c.maxOut);
    }
}

TEST(FrameworkRequests, VersionAnswers)
{
    // The client is 11.3 in every row. The major number decides first, so a server at 10.9 counts
    // as behind although 9 is above 3. Just the number that is too old is reported: 12 and 0, or 0
    // and 5.
    struct Case {
        const char* name;
        std::vector<BYTE> body;
        BOOL bOk;
        const char* text;
        int nMajor, nMinor;
    } cases[] = {
        {"equal", Body({11, 3, 0, 0, 0, 0, 0}), TRUE, "", 0, 0},
        {"client older, major", Body({12, 0, 0, 0, 0, 0, 0}), FALSE,
         "您的游戏程序太旧了,必须下载新的程序才能玩游戏。", 12, 0},
        {"client newer, major", Body({10, 9, 0, 0, 0, 0, 0}), FALSE, "服务正在更新中，请稍候再试。", 0, 0},
        {"client newer, minor", Body({11, 2, 0, 0, 0, 0, 0}), FALSE, "服务正在更新中，请稍候再试。", 0, 0},
        {"client older, minor", Body({11, 5, 0, 0, 0, 0, 0}), FALSE, "您的游戏程序需要更新。", 0, 5},
        {"no body", {}, FALSE, "服务器繁忙，请稍候再试。", 0, 0},
        {"short body", Body({11}), FALSE, kShortAnswerText, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CString text;
        int nMajor = 0, nMinor = 0;
        // An empty vector's data() may or may not be null, so null is passed explicitly. No body
        // and a short body are separate cases with separate texts.
        BOOL bOk = ReadVersionAnswer(c.body.empty() ? nullptr : c.body.data(), (int)c.body.size(),
                                     11, 3, text, nMajor, nMinor);
        EXPECT_EQ(bOk, c.bOk);
        EXPECT_STREQ(text, c.text);
        EXPECT_EQ(nMajor, c.nMajor);
        EXPECT_EQ(nMinor, c.nMinor);
    }
}

TEST(FrameworkRequests, EnterAndGameRunningAnswers)
{
    CString text;
    std::vector<BYTE> data(kGameDataSize, 1);
    // The same code has two results, and the body decides: without one the player is merely
    // seated, with a block of kGameDataSize bytes the game data came along.
    EXPECT_EQ(ReadEnterAnswer(GA_ENTERED, nullptr, 0, text), ENTER_SEATED);
    EXPECT_EQ(ReadEnterAnswer(GA_ENTERED, data.data(), (int)data.size(), text), ENTER_WITH_DATA);
    EXPECT_EQ(ReadEnterAnswer(GA_ENTERED_EX, data.data(), 8, text), ENTER_WITH_PLAYERS);
    EXPECT_EQ(ReadEnterAnswer(210060, nullptr, 0, text), ENTER_FAILED);
    // A code without a message of its own leaves the text empty and still counts as failed.
    EXPECT_STREQ(text, "");
    EXPECT_EQ(ReadEnterAnswer(GA_WAIT_RESULT_SUBMIT, nullptr, 0, text), ENTER_FAILED);
    EXPECT_STREQ(text, "进入游戏失败，请等待本局结果提交。");

    // Both outputs start with values the first answer must not leave by accident: -5 has to become
    // 0x60.
    BOOL bHas = TRUE;
    int nOptions = -5;
    std::vector<BYTE> options = Body({0x60});
    EXPECT_TRUE(ReadGameRunningAnswer(GA_GAME_RUNNING, options.data(), 4, bHas, nOptions));
    EXPECT_TRUE(bHas);
    EXPECT_EQ(nOptions, 0x60);
    // The options word is taken whatever the code, but only when it is there.
    EXPECT_FALSE(ReadGameRunningAnswer(GA_SUCCESS, options.data(), 3, bHas, nOptions));
    EXPECT_FALSE(bHas);
    EXPECT_FALSE(ReadGameRunningAnswer(GA_SUCCESS, nullptr, 0, bHas, nOptions));
    EXPECT_FALSE(bHas);
}

TEST(FrameworkRequests, LeaveGameAnswers)
{
    std::vector<BYTE> seconds = Body({12});
    // TRUE keeps the player in the game. A code that is not listed, such as 1010, lets him go just
    // like success; holding him takes one of the known refusals. The body {1, 2} is two bytes, too
    // few for the seconds.
    struct Case {
        int nCode;
        std::vector<BYTE> body;
        BOOL bStay;
        const char* text;
    } cases[] = {
        {GA_SUCCESS, {}, FALSE, ""},
        {1010, {}, FALSE, ""},
        {GA_LEAVE_REFUSED_PLAYING, {}, TRUE,
         "生命不息，战斗不止，请继续游戏。\r\n(如果有玩家长时间不活动，请您等待2分钟后再退出)"},
        {GA_LEAVE_WAIT_RANDOM_SEAT, seconds, TRUE,
         "系统已经为您分配了随机桌位，\r\n\r\n必须再等 12 秒钟才能离开。"},
        {GA_LEAVE_WAIT_RANDOM_SEAT, {1, 2}, TRUE, kShortAnswerText},
        {GA_WAIT_RESULT_SUBMIT, {}, TRUE, "离开游戏失败，请等待本局结果提交。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCode);
        CString text;
        EXPECT_EQ(ReadLeaveGameAnswer(c.nCode, c.body.empty() ? nullptr : c.body.data(),
                                      (int)c.body.size(), text),
                  c.bStay);
        EXPECT_STREQ(text, c.text);
    }
}

TEST(FrameworkRequests, DepositAnswers)
{
    // nAmount is what may be moved and starts at 900. Code 60092 alone lowers it: 1000 held less
    // 400 to be kept leaves 600. INT32_MAX less -1 would be 2147483648, one more than an int can
    // hold, so that answer falls back to the general text.
    struct Case {
        int nCode;
        std::vector<BYTE> body;
        BOOL bOk;
        const char* text;
        int nAmount;
    } cases[] = {
        {GA_SUCCESS, {}, TRUE, "", 900},
        {60042, {}, FALSE, "系统禁止在【标题】里存放银子。", 900},
        {60005, {}, FALSE, "您的划帐数额超过现在拥有的金额。", 900},
        {GA_TRANSFER_WHEN_PLAYING, {}, FALSE, "正在玩的游戏不能划帐。", 900},
        {GA_TRANSFER_WHEN_READY, {}, FALSE, "已经准备的游戏不能划帐。", 900},
        {GA_SILVER_UNDER_ROOM_LIMIT, Body({3000}), FALSE, "低于房间最低银子限制【3000两】。", 900},
        {GA_SILVER_UNDER_ROOM_LIMIT, {}, FALSE, kShortAnswerText, 900},
        {60070, Body({5}), FALSE,
         "很抱歉，由于您在初次进入游戏房间时获赠了银两，\r\n请您至少玩 5 局才能转出。", 900},
        {60071, Body({30}), FALSE,
         "很抱歉，由于您在初次进入游戏房间时获赠了银两，\r\n请您至少玩 30 分钟才能转出。", 900},
        {60092, Body({1000, 400}), FALSE,
         "很抱歉，由于您在初次进入游戏房间时获赠了银两,系统只允许你转出600两。(至少保留400两)", 600},
        {60092, Body({1000}), FALSE, kShortAnswerText, 900},
        // Figures whose difference is no int: refused, the amount kept.
        {60092, Body({INT32_MAX, -1}), FALSE, "操作失败！", 900},
        {60092, Body({INT32_MIN, 1}), FALSE, "操作失败！", 900},
        {60101, {}, FALSE, "帐户已被禁用，请与管理员联系。", 900},
        {12345, {}, FALSE, "操作失败！", 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCode);
        CString text;
        // Set again for each row, since the reader changes it in place and must leave it alone in
        // the rows that expect 900.
        int nAmount = 900;
        EXPECT_EQ(ReadDepositAnswer(c.nCode, c.body.empty() ? nullptr : c.body.data(),
                                    (int)c.body.size(), "标题", text, nAmount),
                  c.bOk);
        EXPECT_STREQ(text, c.text);
        EXPECT_EQ(nAmount, c.nAmount);
    }
}

TEST(FrameworkRequests, WithdrawAnswers)
{
    // For 60086 the body holds the amount used and then the limit: 300 of 1000 leaves 700, and
    // equal figures mean that nothing is left. Code 60095 does the same with 64-bit figures and
    // needs 16 bytes, so three ints are too short. The widest room, from INT32_MIN to INT32_MAX,
    // is 4294967295 and fits no signed int.
    struct Case {
        int nCode;
        std::vector<BYTE> body;
        BOOL bOk;
        const char* text;
    } cases[] = {
        {GA_SUCCESS, {}, TRUE, "银子已经成功划入您指定的游戏。"},
        {60005, {}, FALSE, "您的保险箱里的银子不够。"},
        {1011, {}, FALSE, "保护密码计算结果错误。"},
        {GA_SILVER_OVER_ROOM_LIMIT, Body({90000}), FALSE, "高于房间最高银子限制【90000两】。"},
        {60029, {}, FALSE, "由于您连续的保护密码计算结果错误,系统禁止您在这段时间内取银子。"},
        {60086, Body({300, 1000}), FALSE,
         "系统限定每日划入【标题】不能超过1000两，\r\n今天您最多还可以划入700两。"},
        {60086, Body({1000, 1000}), FALSE,
         "系统限定每日划入【标题】不能超过1000两，\r\n今天您已经超限，到明天才能划银。"},
        {60086, Body({1}), FALSE, kShortAnswerText},
        // Hostile figures: the room left is worked out without overflow.
        {60086, Body({INT32_MIN, INT32_MAX}), FALSE,
         "系统限定每日划入【标题】不能超过2147483647两，\r\n今天您最多还可以划入4294967295两。"},
        {60086, Body({1, INT32_MIN}), FALSE,
         "系统限定每日划入【标题】不能超过-2147483648两，\r\n今天您已经超限，到明天才能划银。"},
        {60095, Int64Body(INT64_MIN, INT64_MAX), FALSE,
         "系统限定每月划入游戏总额不能超过9223372036854775807两，\r\n本月您最多还可以划入18446744073709551615两。"},
        {60095, Int64Body(1, INT64_MIN), FALSE,
         "系统限定每月划入游戏不能超过-9223372036854775808两，\r\n本月您已经超限，到下个月才能划银。"},
        {60095, Int64Body(1000, 5000000000LL), FALSE,
         "系统限定每月划入游戏总额不能超过5000000000两，\r\n本月您最多还可以划入4999999000两。"},
        {60095, Int64Body(5000000000LL, 5000000000LL), FALSE,
         "系统限定每月划入游戏不能超过5000000000两，\r\n本月您已经超限，到下个月才能划银。"},
        {60095, Body({1, 2, 3}), FALSE, kShortAnswerText},
        {60092, {}, FALSE, "操作失败！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCode);
        CString text;
        // The title goes into the daily limit's text; the monthly one speaks of all games and does
        // not name it.
        EXPECT_EQ(ReadWithdrawAnswer(c.nCode, c.body.empty() ? nullptr : c.body.data(),
                                     (int)c.body.size(), "标题", text),
                  c.bOk);
        EXPECT_STREQ(text, c.text);
    }
}

TEST(FrameworkRequests, CopiedAnswersNeedTheirWholeLength)
{
    std::vector<BYTE> full(32, 0x5A);
    BYTE out[32];
    CString text;
    memset(out, 0, sizeof(out));
    EXPECT_TRUE(ReadSafeBoxOpenAnswer(GA_SUCCESS, full.data(), 32, out, text));
    EXPECT_EQ(out[31], 0x5A);

    // Cleared again so that a partial copy would show: one byte too few must leave the whole
    // buffer untouched.
    memset(out, 0, sizeof(out));
    EXPECT_FALSE(ReadSafeBoxOpenAnswer(GA_SUCCESS, full.data(), 31, out, text));
    EXPECT_STREQ(text, kShortAnswerText);
    EXPECT_EQ(out[0], 0);

    // An error code is looked up before the missing body matters, so the text is that of the code
    // and not kShortAnswerText.
    EXPECT_FALSE(ReadSafeBoxOpenAnswer(60087, nullptr, 0, out, text));
    EXPECT_STREQ(text, "服务器繁忙！");
    // Success without a body keeps the opening failure's own text.
    EXPECT_FALSE(ReadSafeBoxOpenAnswer(GA_SUCCESS, nullptr, 0, out, text));
    EXPECT_STREQ(text, "操作失败！");

    BYTE challenge[24] = {};
    EXPECT_TRUE(ReadSafeBoxChallengeAnswer(GA_SUCCESS, full.data(), 24, challenge, text));
    // The challenge needs 24 bytes, so 20 are refused although the number itself lies in the first
    // four.
    EXPECT_FALSE(ReadSafeBoxChallengeAnswer(GA_SUCCESS, full.data(), 20, challenge, text));
    EXPECT_STREQ(text, kShortAnswerText);
    EXPECT_FALSE(ReadSafeBoxChallengeAnswer(GA_SAFEBOX_NO_PASSWORD, nullptr, 0, challenge, text));
    EXPECT_STREQ(text, "操作失败！");
    // Only an 8-digit challenge is shown and answered.
    for (int n : {0, 1234, 99999999, -1, 100000000}) {
        std::vector<BYTE> answer = Body({n, 0, 0, 0, 0, 0});
        // A refused number must leave this -7 in place, so the caller's value changes only
        // together with a TRUE result.
        int nChallenge = -7;
        // The text of the refusal before the loop is still there, and an accepted number has to
        // end with an empty one.
        text.Empty();
        const bool bOk = n >= 0 && n <= 99999999;
        EXPECT_EQ(ReadChallengeNumber(answer.data(), nChallenge, text) != FALSE, bOk) << n;
        EXPECT_EQ(nChallenge, bOk ? n : -7);
        EXPECT_STREQ(text, bOk ? "" : "保险箱打开失败。");
    }

    BYTE config[kWelfareConfigAnswerSize];
    std::vector<BYTE> big(200, 1);
    // An answer longer than the buffer is accepted and cut to its size; the 123 bytes of the next
    // check are too few and fail.
    EXPECT_TRUE(CopyAnswerPrefix(GA_SUCCESS, big.data(), 200, config, sizeof(config), text));
    EXPECT_FALSE(CopyAnswerPrefix(GA_SUCCESS, big.data(), 123, config, sizeof(config), text));

    int nResult = -1;
    std::vector<BYTE> one = Body({1});
    EXPECT_TRUE(ReadWelfareAnswer(GA_SUCCESS, one.data(), 4, text, nResult));
    EXPECT_EQ(nResult, 1);
    // Two bytes hold no number. The result falls back to 0, so the 1 of the previous answer does
    // not linger.
    EXPECT_FALSE(ReadWelfareAnswer(GA_SUCCESS, one.data(), 2, text, nResult));
    EXPECT_EQ(nResult, 0);
    // The body is complete and says 1, but a failing code makes the reader ignore it.
    EXPECT_FALSE(ReadWelfareAnswer(1010, one.data(), 4, text, nResult));
    EXPECT_EQ(nResult, 0);
}

TEST(FrameworkRequests, OtherAnswerReaders)
{
    CString text;
    EXPECT_TRUE(ReadChangeTableAnswer(GA_SUCCESS, text));
    EXPECT_FALSE(ReadChangeTableAnswer(GA_CHANGE_TABLE_TOO_OFTEN, text));
    // This text carries the chat pane's own tags and line break, unlike the plain message texts of
    // the other readers.
    EXPECT_STREQ(text, " <z=kv系统通知> <c=255>您的换桌操作过于频繁，请稍等片刻!\r\n");

    std::vector<BYTE> limit = Body({50000});
    // The room limit's text needs the figure in the body; without it the answer counts as short,
    // although the code is known.
    struct Case {
        int nCode;
        std::vector<BYTE> body;
        const char* text;
    } rewards[] = {
        {10100, {}, "请求处理失败。"},
        {GA_SILVER_OVER_ROOM_LIMIT, limit, "高于房间最高银子限制【50000两】。"},
        {GA_SILVER_OVER_ROOM_LIMIT, {}, kShortAnswerText},
        {60042, {}, "系统禁止在【房间】里存放银子。"},
        {1020, {}, "密码错误。"},
    };
    EXPECT_TRUE(ReadSilverRewardAnswer(GA_SUCCESS, nullptr, 0, "房间", text));
    for (const Case& c : rewards) {
        SCOPED_TRACE(c.nCode);
        // Emptied so that the text compared below can come from this row's call alone.
        text.Empty();
        EXPECT_FALSE(ReadSilverRewardAnswer(c.nCode, c.body.empty() ? nullptr : c.body.data(),
                                            (int)c.body.size(), "房间", text));
        EXPECT_STREQ(text, c.text);
    }

    EXPECT_EQ(ReadStartAnswer(GA_SUCCESS), START_ACCEPTED);
    EXPECT_EQ(ReadStartAnswer(GA_SILVER_BELOW_ROOM_MIN), START_SILVER_BELOW_MIN);
    EXPECT_EQ(ReadStartAnswer(GA_SILVER_ABOVE_ROOM_MAX), START_SILVER_ABOVE_MAX);
    // A code without a start result of its own counts as a plain failure.
    EXPECT_EQ(ReadStartAnswer(1010), START_FAILED);
}

TEST(FrameworkRequests, ErrorTables)
{
    // A marker, to show that a lookup which finds nothing does not touch the caller's text.
    CString text = "before";
    // The general table leaves codes it does not list alone.
    EXPECT_FALSE(LookupGeneralErrorText(text, 1020));
    EXPECT_STREQ(text, "before");
    // The same code is listed in the service table, so the two lookups differ in what they know.
    EXPECT_TRUE(LookupServiceErrorText(text, 1020));
    EXPECT_STREQ(text, "密码错误。");
    // A null general text means that the general table lacks the code. The safe box table has its
    // own list: 1000 is unknown to it and gets its fallback, while 60040 is known to it alone.
    struct Case {
        int nCode;
        const char* general;
        const char* safebox;
    } cases[] = {
        {1000, "对象不存在。", "操作失败！"},
        {210020, "没有空余的旁观位置。", "操作失败！"},
        {210078, "进入游戏失败，请重新开始。", "操作失败！"},
        {60040, nullptr, "对不起，此房间已关闭，请到别的房间。"},
        {10, nullptr, "操作失败！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCode);
        text = "x";
        // BOOL is compared with a bool here, so a hit must return exactly 1 and not just any
        // nonzero value.
        EXPECT_EQ(LookupGeneralErrorText(text, c.nCode), c.general != nullptr);
        EXPECT_STREQ(text, c.general ? c.general : "x");
        // The text needs no reset before this call, because the safe box lookup writes one for
        // every code, the fallback included.
        LookupSafeBoxErrorText(text, c.nCode);
        EXPECT_STREQ(text, c.safebox);
    }
}

TEST(FrameworkRequests, ServerTextStaysInsideItsBody)
{
    // An array without a terminator, so the length passed in is the one thing that ends the text:
    // 3 gives "abc" although 'd' follows.
    const char body[] = {'a', 'b', 'c', 'd', 'e'};
    EXPECT_STREQ(ReadServerText(body, 3), "abc");
    EXPECT_STREQ(ReadServerText(body, 5), "abcde");
    // A zero inside the length ends the text early, and the bytes after it are dropped.
    EXPECT_STREQ(ReadServerText("ab\0cd", 5), "ab");
    EXPECT_STREQ(ReadServerText(nullptr, 10), "");
    EXPECT_STREQ(ReadServerText(body, 0), "");
    // A negative length is treated like an empty body and must not turn into a huge unsigned
    // count.
    EXPECT_STREQ(ReadServerText(body, -4), "");
}
