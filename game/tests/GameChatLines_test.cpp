// The game's chat lines: the round, a start, a see-cards change.
#include "GameChatLines.h"

#include "TableState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

class State : public CGameState {
public:
    explicit State(int nRoomFlags) : CGameState("Tesk", 31324, 11, 3)
    {
        ApplyHallCommandLine("1007|host|33|1|0|5000|4|2|0|0|T|0|0|0|0");
        // Set after the command line has been applied, so the flags the test asked for are the
        // ones in force.
        m_roomBlock.nRoomFlags = nRoomFlags;
        Put(1, 6001, "Ann", "nick");
        Put(2, 5000, "me", "");
    }
    void Put(int nChair, int nUserId, const char* pszName, const char* pszNick)
    {
        PlayerRecord& r = *GetSeatRecord(nChair);
        r.nUserId = nUserId;
        r.nChairNo = nChair;
        std::strcpy(r.szName, pszName);
        std::strcpy(r.szNickName, pszNick);
    }
};

} // namespace

TEST(GameChatLines, RoundStartAndSeeCards)
{
    // Room flag 8 hides nicknames: the same start line loses its "[nick]" in the second state.
    State state(0), anonymous(8);
    CTableState table;
    // Word 0 is the round number, word 2 the base points and word 6 the chair that leads; chair 1
    // gives "Ann".
    std::vector<int32_t> data(558, 0);
    data[0] = 7;
    data[2] = 30;
    data[6] = 1;
    ASSERT_TRUE(table.LoadGameData(data.data(), (int)(data.size() * 4)));
    EXPECT_STREQ(ChatRoundLine(state, table), "【第7局】基础分<c=255>30<>分,<c=255>Ann<>先出\r\n");
    // A chair without a seat record leaves the name empty, but the line and its colour tags are
    // still written.
    data[6] = 9; // no such chair
    ASSERT_TRUE(table.LoadGameData(data.data(), (int)(data.size() * 4)));
    EXPECT_STREQ(ChatRoundLine(state, table), "【第7局】基础分<c=255>30<>分,<c=255><>先出\r\n");

    EXPECT_STREQ(ChatStartedLine(state, 6001), "<c=8421504> Ann[nick] 已经开始\r\n");
    EXPECT_STREQ(ChatStartedLine(anonymous, 6001), "<c=8421504> Ann 已经开始\r\n");

    // Word 0 is the player who decides, word 4 the one it concerns and word 5 the permission: 1
    // writes "允许", 0 writes "禁止".
    int32_t record[6] = {6001, 0, 0, 0, 5000, 1};
    EXPECT_STREQ(ChatSeeCardsLine(state, NotifyBody(record, sizeof record)), " <c=2906200>Ann允许me看牌 \r\n");
    record[5] = 0;
    EXPECT_STREQ(ChatSeeCardsLine(state, NotifyBody(record, sizeof record)), " <c=2906200>Ann禁止me看牌 \r\n");
    // 20 bytes cover words 0 to 4, so the permission word lies beyond the body's end.
    EXPECT_STREQ(ChatSeeCardsLine(state, NotifyBody(record, 20)), " <c=2906200>Ann禁止me看牌 \r\n")
        << "a short record reads no permission";
}
