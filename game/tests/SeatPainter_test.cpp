// The seat painter's plates and turn state.
#include "TableFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class SeatPainterTest : public ::testing::Test {
protected:
    SeatPainterTest() { ctx.app.Seat(2, false, 0); }
    TableContext ctx;
    CSeatPainter& p = ctx.host.painter;
};

} // namespace

TEST_F(SeatPainterTest, ReadyMarksOnlyForTableChairs)
{
    p.MarkSeatReady(3); // own chair 2: chair 3 sits left
    EXPECT_TRUE(p.IsSeatReady(0));
    EXPECT_TRUE(p.GetPlate(0).bActive);
    for (int c : {-1, 4, 100})
        p.MarkSeatReady(c);
    EXPECT_FALSE(p.IsSeatReady(1));
    EXPECT_FALSE(p.IsSeatReady(2));
    EXPECT_FALSE(p.IsSeatReady(3));
    // Not seated: chair -1 would map to the own seat, and is refused.
    ctx.app.Seat(-1, false, 0);
    p.MarkSeatReady(-1);
    EXPECT_FALSE(p.IsSeatReady(3));
    p.SetSeatsActive(TRUE);
    for (int s = 0; s < 4; ++s) {
        EXPECT_TRUE(p.GetPlate(s).bActive);
        EXPECT_FALSE(p.IsSeatReady(s));
    }
}

TEST_F(SeatPainterTest, MarksClearedResultsApplied)
{
    for (int s = 0; s < 4; ++s)
        p.SetSeatGain(s, 5 + s);
    p.SetSeatGain(7, 1);
    p.ClearSeatMarks();
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(0, p.GetPlate(s).nGain);
        EXPECT_EQ(-1, ctx.state.GetWord(88 + 4 * s)) << "chair block of chair " << s;
        EXPECT_EQ(1, ctx.state.GetWord(91 + 4 * s)) << "the block's last word stays";
    }
    GameResultRecord r = {};
    for (int c = 0; c < 4; ++c)
        r.nBonusUnits[c] = 10 * (c + 1);
    p.SetTrusteeship(TRUE);
    p.SetCountdown(12);
    p.SetClockShown(TRUE);
    p.ApplyResultToPlates(r);
    // Own chair 2: seats 0..3 hold chairs 3, 0, 1, 2.
    EXPECT_EQ(40, p.GetPlate(0).nGain);
    EXPECT_EQ(10, p.GetPlate(1).nGain);
    EXPECT_EQ(30, p.GetPlate(3).nGain);
    EXPECT_FALSE(p.IsTrusteeship());
    EXPECT_EQ(0, p.GetCountdown());
    EXPECT_FALSE(p.IsClockShown());
    p.ResetPlates();
    EXPECT_EQ(0, p.GetPlate(0).nGain);
    EXPECT_TRUE(p.GetPlate(2).bActive);
    EXPECT_EQ((std::vector<std::string>{"clock"}), ctx.host.calls);
}

TEST_F(SeatPainterTest, SeatPlayersFromTheApplication)
{
    std::strcpy(ctx.app.GetSeatRecord(3)->szName, "左边");
    std::memset(ctx.app.GetSeatRecord(1)->szName, 'x', sizeof ctx.app.GetSeatRecord(1)->szName);
    p.LoadSeatPlayers();
    EXPECT_EQ(3, p.GetPlate(0).nChair);
    EXPECT_STREQ("左边", p.GetPlate(0).szName);
    EXPECT_EQ(1, p.GetPlate(2).nChair);
    EXPECT_EQ(31u, strlen(p.GetPlate(2).szName)) << "an unterminated name is cut";
    EXPECT_EQ(2, p.GetPlate(3).nChair);
}

TEST_F(SeatPainterTest, TurnState)
{
    GameStartRecord start = {};
    start.nTurnChair = 3;
    start.nBankerChair = 0;
    start.nFirstThrowTime = 25;
    start.nThrowTime = 15;
    ASSERT_TRUE(ctx.state.SetGameStart(start));
    p.StartFirstTurn();
    EXPECT_EQ(0, p.GetTurnSeat());
    EXPECT_EQ(25, p.GetCountdown());
    EXPECT_TRUE(p.IsFreeLead());
    EXPECT_TRUE(p.IsCountdownRunning());
    EXPECT_TRUE(p.IsTickSoundOn());
    p.StartTurn(2);
    EXPECT_EQ(2, p.GetTurnSeat());
    EXPECT_EQ(15, p.GetCountdown());
    p.TickCountdown();
    EXPECT_EQ(14, p.GetCountdown());
    // A turn chair outside the table gives no seat on turn.
    start.nTurnChair = -1;
    ctx.state.SetGameStart(start);
    p.StartFirstTurn();
    EXPECT_EQ(-1, p.GetTurnSeat());
    // The clock shows two digits: seconds from the server are kept within them.
    const int seconds[][2] = {{-5, 0}, {0, 0}, {30, 30}, {99, 99}, {123, 99}};
    for (const auto& s : seconds) {
        p.RestoreTurn(1, s[0], FALSE);
        EXPECT_EQ(s[1], p.GetCountdown()) << s[0];
    }
    EXPECT_FALSE(p.IsFreeLead());
    p.ClearTurnState();
    EXPECT_EQ(0, p.GetTurnSeat());
    EXPECT_FALSE(p.IsClockShown());
}
