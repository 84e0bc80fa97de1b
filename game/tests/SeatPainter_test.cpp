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

TEST_F(SeatPainterTest, ResultsSkipChairsWithoutASeat)
{
    // Own chair -1: chair 3 has no seat and is left out, nothing is indexed with -1.
    ctx.app.Seat(-1, true, 0);
    GameResultRecord r = {};
    for (int c = 0; c < 4; ++c)
        r.nBonusUnits[c] = c + 1;
    p.ApplyResultToPlates(r);
    EXPECT_EQ(1, p.GetPlate(0).nGain);
    EXPECT_EQ(3, p.GetPlate(2).nGain);
    EXPECT_EQ(0, p.GetPlate(3).nGain);
}

TEST(SeatPlateText, BoundedFormats)
{
    char name[32];
    std::memset(name, 'n', sizeof name); // no terminator
    struct Row {
        const char* pszName;
        int nCount;
        const char* pszText;
    } rows[] = {
        {"东家", 27, "东家(27)"},
        {"东家", 0, "东家"},
        {"", 5, "(5)"},
        {"x", -1, "x(-1)"},
    };
    char text[64];
    for (const Row& r : rows) {
        CSeatPainter::FormatPlateText(r.pszName, r.nCount, text);
        EXPECT_STREQ(r.pszText, text);
    }
    std::memset(text, '?', sizeof text);
    CSeatPainter::FormatPlateText(name, 2147483647, text);
    EXPECT_EQ(std::string(32, 'n') + "(2147483647)", text) << "the name is read within its 32 bytes";
    // The longest name with the longest count fits the 64 bytes.
    char longName[33];
    std::memset(longName, 'm', 32);
    longName[32] = 0;
    CSeatPainter::FormatPlateText(longName, -2147483647 - 1, text);
    EXPECT_EQ(std::string(32, 'm') + "(-2147483648)", text);
}

namespace {

std::vector<int> g_draws;
size_t g_next;
int FakeRand() { return g_draws[g_next++ % g_draws.size()]; }

int Pick(int nSeat, std::vector<int> picks, std::vector<int> draws)
{
    g_draws = draws;
    g_next = 0;
    return CSeatPainter::PickCodename(nSeat, picks.data(), FakeRand);
}

} // namespace

TEST(Codenames, PickWithAnInjectedGenerator)
{
    // The seat's own draw (of i = 0, 1, 2) is its pick; a held name turns
    // to 19 - m once, so {4, -1, -1, 15} and a 15 for seat 1 end on 4 again.
    EXPECT_EQ(4, Pick(1, {4, -1, -1, 15}, {7, 15, 9}));
    EXPECT_EQ(7, Pick(0, {4, -1, -1, 15}, {7, 15, 9}));
    EXPECT_EQ(9, Pick(2, {4, -1, -1, 15}, {7, 15, 9}));
    EXPECT_EQ(2, Pick(2, {-1, -1, -1, -1}, {0, 0, 22}));
    EXPECT_EQ(14, Pick(0, {5, -1, -1, -1}, {25, 0, 0})) << "25 % 20 = 5 is held";
    // Three draws are made whichever seat picks.
    Pick(0, {-1, -1, -1, -1}, {1, 2, 3, 4});
    EXPECT_EQ(3u, g_next);
}

TEST_F(SeatPainterTest, AnonymousRoomPlatesShowCodeNames)
{
    ctx.app.Seat(2, false, 0, 8); // room flag 3: anonymous
    std::strcpy(ctx.app.GetSeatRecord(3)->szName, "左边");
    std::strcpy(ctx.app.GetSeatRecord(2)->szName, "自己");
    p.LoadSeatPlayers();
    for (int s = 0; s < 4; ++s)
        p.SetCodenameEnabled(s, TRUE);
    g_draws = {6, 11, 13};
    g_next = 0;
    p.UpdatePlateName(0, FakeRand);
    EXPECT_EQ(6, p.GetCodenamePick(0));
    EXPECT_STREQ("code6", p.GetPlate(0).szName);
    EXPECT_STREQ("code6", ctx.app.GetSeatRecord(3)->szName) << "the player record shows the same text";
    // A seat with a pick keeps it.
    g_next = 0;
    g_draws = {1, 1, 1};
    p.UpdatePlateName(0, FakeRand);
    EXPECT_EQ(6, p.GetCodenamePick(0));
    // The own plate shows the real name.
    p.UpdatePlateName(3, FakeRand);
    EXPECT_STREQ("自己", p.GetPlate(3).szName);
    // Picking off: the seat is empty.
    p.SetCodenameEnabled(0, FALSE);
    p.UpdatePlateName(0, FakeRand);
    EXPECT_EQ(-1, p.GetCodenamePick(0));
    EXPECT_STREQ("", p.GetPlate(0).szName);
    EXPECT_STREQ("", ctx.app.GetSeatRecord(3)->szName);
    // A watcher sees real names.
    ctx.app.Seat(2, true, 0, 8);
    std::strcpy(ctx.app.GetSeatRecord(0)->szName, "对家");
    p.LoadSeatPlayers();
    p.SetCodenameEnabled(1, TRUE);
    p.UpdatePlateName(1, FakeRand);
    EXPECT_STREQ("对家", p.GetPlate(1).szName);
    EXPECT_EQ(-1, p.GetCodenamePick(1));
}

TEST(SeatGains, GlyphsAndTheirPlaces)
{
    char glyphs[16];
    EXPECT_EQ(4, CSeatPainter::FormatGainGlyphs(35, glyphs, sizeof glyphs));
    EXPECT_STREQ("f+35", glyphs);
    EXPECT_EQ(3, CSeatPainter::FormatGainGlyphs(-7, glyphs, sizeof glyphs));
    EXPECT_STREQ("f-7", glyphs);
    EXPECT_EQ(0, CSeatPainter::FormatGainGlyphs(0, glyphs, sizeof glyphs));
    EXPECT_EQ(12, CSeatPainter::FormatGainGlyphs(-2147483647 - 1, glyphs, sizeof glyphs));
    const char images[] = "f+-0123456789x";
    const int expected[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, -1};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(expected[i], CSeatPainter::GainGlyphImage(images[i])) << images[i];

    // 35 on seat 1: flower, plus, 3, 5 left to right from 4 px right of the
    // plate, centred on its middle; -7 on seat 0 downwards below the plate,
    // turned (a w x h glyph takes h across and w along the way).
    const CRect top(400, 0, 629, 27), left(0, 200, 27, 429);
    const CSize sizes[] = {{20, 16}, {10, 16}, {12, 16}, {12, 16}};
    CPoint at[4];
    CSeatPainter::LayoutGainGlyphs(1, CSeatPainter::GetGainsAnchor(1, top), sizes, 4, at);
    EXPECT_EQ(CPoint(633, 5), at[0]);
    EXPECT_EQ(CPoint(653, 5), at[1]);
    EXPECT_EQ(CPoint(663, 5), at[2]);
    EXPECT_EQ(CPoint(675, 5), at[3]);
    CSeatPainter::LayoutGainGlyphs(0, CSeatPainter::GetGainsAnchor(0, left), sizes, 3, at);
    EXPECT_EQ(CPoint(5, 433), at[0]);
    EXPECT_EQ(CPoint(5, 453), at[1]);
    EXPECT_EQ(CPoint(5, 463), at[2]);
    // Seat 2 runs upwards from above its plate; seat 3 like seat 1.
    const CRect right(997, 200, 1021, 429), bottom(400, 676, 629, 700);
    CSeatPainter::LayoutGainGlyphs(2, CSeatPainter::GetGainsAnchor(2, right), sizes, 2, at);
    EXPECT_EQ(CPoint(1001, 176), at[0]);
    EXPECT_EQ(CPoint(1001, 166), at[1]);
    CSeatPainter::LayoutGainGlyphs(3, CSeatPainter::GetGainsAnchor(3, bottom), sizes, 1, at);
    EXPECT_EQ(CPoint(633, 680), at[0]);
    // A missing image has no size and takes no room.
    const CSize gap[] = {{0, 0}, {12, 16}};
    CSeatPainter::LayoutGainGlyphs(1, CPoint(0, 10), gap, 2, at);
    EXPECT_EQ(at[0].x, at[1].x);
}

TEST(SeatPlateText, PositionsAlongEachPlate)
{
    // cx 60 along the text, cy 16 across it, pane height 700.
    const int H = 700;
    EXPECT_EQ(CPoint(21, 284), CSeatPainter::GetPlateTextPos(0, CRect(0, 200, 27, 429), 60, 16, H));
    EXPECT_EQ(CPoint(484, 4), CSeatPainter::GetPlateTextPos(1, CRect(400, 0, 629, 27), 60, 16, H));
    EXPECT_EQ(CPoint(1001, 344), CSeatPainter::GetPlateTextPos(2, CRect(997, 200, 1021, 429), 60, 16, H));
    EXPECT_EQ(CPoint(484, 680), CSeatPainter::GetPlateTextPos(3, CRect(400, 676, 629, 700), 60, 16, H));
}

TEST_F(SeatPainterTest, CountdownRectanglesAndDigits)
{
    struct Row {
        int W, H;
        bool bSmall;
        CRect r[4];
    } rows[] = {
        {1396, 1030, false,
         {{154, 483, 184, 507}, {683, 170, 713, 194}, {1212, 483, 1242, 507}, {521, 804, 551, 828}}},
        {749, 718, false,
         {{154, 327, 184, 351}, {359, 170, 389, 194}, {565, 327, 595, 351}, {197, 492, 227, 516}}},
        {749, 600, true,
         {{154, 278, 184, 302}, {359, 170, 389, 194}, {565, 278, 595, 302}, {197, 374, 227, 398}}},
    };
    for (const Row& r : rows) {
        ctx.host.nWidth = r.W;
        ctx.host.nHeight = r.H;
        ctx.app.SetSmallScreen(r.bSmall);
        for (int s = 0; s < 4; ++s) {
            CRect got;
            p.GetCountdownRect(s, got);
            EXPECT_EQ(r.r[s], got) << r.W << "x" << r.H << " seat " << s;
            EXPECT_EQ(30, got.Width());
            EXPECT_EQ(24, got.Height());
        }
    }
    CRect untouched(1, 2, 3, 4);
    p.GetCountdownRect(4, untouched);
    EXPECT_EQ(CRect(1, 2, 3, 4), untouched);
    CDrawElement::SetTableHost(nullptr);
    p.GetCountdownRect(0, untouched);
    EXPECT_EQ(CRect(1, 2, 3, 4), untouched) << "without a table pane";
    CDrawElement::SetTableHost(&ctx.host);

    const int digits[][3] = {{5, 0, 5}, {0, 0, 0}, {42, 4, 2}, {99, 9, 9}, {123, 1, 2}, {-3, 0, 0}, {-100, 0, 0}};
    for (const auto& d : digits) {
        int d0 = -1, d1 = -1;
        CSeatPainter::GetCountdownDigits(d[0], d0, d1);
        EXPECT_EQ(d[1], d0) << d[0];
        EXPECT_EQ(d[2], d1) << d[0];
    }
}
