// The result dialog's content from a GameResultRecord: which words become
// the values, the banner, the doubling icons, each row's place, colour,
// icons and texts in both layouts, the dialog's place and the tip's steps.
#include "GameRecords.h"
#include "ResultLayout.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Word i holds 1000 + i, so every value shows the word it came from.
GameResultRecord NumberedResult(int nFeeRule)
{
    int32_t w[sizeof(GameResultRecord) / 4];
    for (size_t i = 0; i < sizeof w / 4; ++i)
        w[i] = 1000 + static_cast<int32_t>(i);
    w[276] = nFeeRule;
    GameResultRecord r;
    std::memcpy(&r, w, sizeof r);
    return r;
}

// The stand-in art's sizes.
ResultImageSizes ArtSizes()
{
    ResultImageSizes s = {};
    s.banner[0] = CSize(160, 48);
    s.banner[1] = CSize(150, 48);
    s.banner[2] = CSize(140, 48);
    s.jiabei = CSize(60, 40);
    s.bomb[0] = CSize(40, 36);
    s.bomb[1] = CSize(44, 36);
    s.member = CSize(20, 20);
    s.sword = CSize(30, 30);
    s.shield = CSize(30, 30);
    return s;
}

const CSize kSmall(400, 300), kBig(480, 300);

// Chair c: name "P<c>" of width 10 c + 20; chairs 1 and 3 are members.
struct Players {
    ResultPlayer p[4];
    Players()
    {
        for (int c = 0; c < 4; ++c) {
            p[c].strName.Format("P%d", c);
            p[c].bMember = c % 2 == 1;
            p[c].nNameWidth = 10 * c + 20;
        }
    }
};

// Totals 100 c + 7, member changes +5, 0, -3, 0, bonus units c.
GameResultValues Values(BOOL bSilver = FALSE)
{
    GameResultValues v = {};
    v.bSilver = bSilver;
    const int m[4] = {5, 0, -3, 0};
    for (int c = 0; c < 4; ++c) {
        v.nTotal[c] = 100 * c + 7;
        v.nMemberChange[c] = m[c];
        v.nBonusUnits[c] = c;
    }
    return v;
}

std::vector<std::string> Texts(const ResultRow& row)
{
    std::vector<std::string> out;
    for (int i = 0; i < row.nTexts; ++i)
        out.push_back(std::to_string(row.texts[i].x) + ":" + (LPCTSTR)row.texts[i].strText);
    return out;
}

const ResultRow& RowOf(const ResultLayout& l, int nChair)
{
    for (int i = 0; i < l.nRows; ++i)
        if (l.rows[i].nChair == nChair)
            return l.rows[i];
    ADD_FAILURE() << "no row for chair " << nChair;
    return l.rows[0];
}

} // namespace

TEST(ResultLayout, ValuesComeFromTheirWordsInSilverOrScore)
{
    struct Case {
        int nFeeRule;
        BOOL bSilver;
    } cases[] = {{7, TRUE}, {8, TRUE}, {9, TRUE}, {0, FALSE}, {6, FALSE}, {10, FALSE}, {-7, FALSE}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nFeeRule);
        const GameResultValues v = ResultValuesFromRecord(NumberedResult(k.nFeeRule));
        EXPECT_EQ(v.bSilver, k.bSilver);
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(v.nTotal[c], k.bSilver ? 1080 + c : 1072 + c) << "deposit or score difference";
            EXPECT_EQ(v.nMemberChange[c], 1259 + c);
            EXPECT_EQ(v.nBonusUnits[c], 1263 + c);
        }
        EXPECT_EQ(v.dwFinishFlags, 1000);
        EXPECT_EQ(v.nFirstOut, 1145);
        EXPECT_EQ(v.nMultiplier, 1267);
    }
}

TEST(ResultLayout, BannerFollowsTheOutcomeFlags)
{
    struct Case {
        int32_t dwFlags;
        int nBanner;
    } cases[] = {
        {0x30000, 0}, {0, 0},        {0x20000, 0}, {0x10000, 1}, {0x40000, 2},
        {0x50000, 1}, {0x60000, 0},  {0xC0000, 2}, {0x80000, 0},
    };
    for (const Case& k : cases) {
        GameResultValues v = Values();
        v.dwFinishFlags = k.dwFlags;
        const ResultLayout l = BuildResultLayout(v, 0, 3, kSmall, ArtSizes(), Players().p);
        EXPECT_EQ(l.nBanner, k.nBanner) << std::hex << k.dwFlags;
        const int w = ArtSizes().banner[k.nBanner].cx;
        EXPECT_EQ(l.ptBanner, CPoint(200 - w / 2 - 2, 0));
    }
}

TEST(ResultLayout, DoublingIconsOnlyWithAMultiplier)
{
    struct Case {
        int nMultiplier;
        BOOL bDoubling;
        int nBomb;
    } cases[] = {{3, TRUE, 1}, {1, TRUE, 0}, {2, TRUE, 1}, {0, FALSE, 0}, {-1, FALSE, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nMultiplier);
        GameResultValues v = Values();
        v.nMultiplier = k.nMultiplier;
        const ResultLayout l = BuildResultLayout(v, 0, 3, kSmall, ArtSizes(), Players().p);
        EXPECT_EQ(l.bDoubling, k.bDoubling);
        if (!k.bDoubling)
            continue;
        EXPECT_EQ(l.nBomb, k.nBomb);
        EXPECT_EQ(l.ptJiabei, CPoint(200 - 2 * 60 / 3, 56));
        EXPECT_EQ(l.ptBomb, CPoint(160 + 60 + 5, 58));
    }
}

TEST(ResultLayout, SmallRoomRowsOwnChairFirstInRed)
{
    // Own chair 2: then chair 0 across, chair 1 right, chair 3 left.
    const ResultLayout l = BuildResultLayout(Values(), 0x1, 2, kSmall, ArtSizes(), Players().p);
    EXPECT_FALSE(l.bBig);
    EXPECT_STREQ(l.pszBackground, "resultSmall");
    ASSERT_EQ(l.nRows, 4);
    const int chairs[4] = {2, 0, 1, 3}, ys[4] = {122, 153, 184, 215};
    for (int i = 0; i < 4; ++i) {
        const ResultRow& r = l.rows[i];
        const int c = chairs[i];
        SCOPED_TRACE(c);
        EXPECT_EQ(r.nChair, c);
        EXPECT_EQ(r.y, ys[i]);
        EXPECT_EQ(r.crText, i == 0 ? RGB(220, 20, 10) : RGB(0, 0, 0));
        EXPECT_EQ(r.bMemberIcon, c % 2 == 1);
        EXPECT_EQ(r.ptMember, CPoint(68, ys[i]));
        EXPECT_EQ(r.ptName, CPoint(88, ys[i]));
        EXPECT_STREQ((LPCTSTR)r.strName, (LPCTSTR)Players().p[c].strName);
    }
    // T - M - U at x + 218: 7 - 5 - 0, 107 - 0 - 1, 207 + 3 - 2, 307 - 0 - 3.
    EXPECT_EQ(Texts(RowOf(l, 0)), std::vector<std::string>{"306:2"});
    EXPECT_EQ(Texts(RowOf(l, 1)), std::vector<std::string>{"306:106"});
    EXPECT_EQ(Texts(RowOf(l, 2)), std::vector<std::string>{"306:208"});
    EXPECT_EQ(Texts(RowOf(l, 3)), std::vector<std::string>{"306:304"});
}

TEST(ResultLayout, SwordShieldOrNothingAfterTheName)
{
    const ResultLayout l = BuildResultLayout(Values(), 0, 3, kSmall, ArtSizes(), Players().p);
    const ResultRow& sword = RowOf(l, 0);  // M = 5, name width 20
    EXPECT_EQ(sword.nMark, RESULT_MARK_SWORD);
    EXPECT_EQ(sword.rcMark, CRect(CPoint(88 + 20, sword.y - 5), CSize(30, 30)));
    const ResultRow& shield = RowOf(l, 2); // M = -3, name width 40
    EXPECT_EQ(shield.nMark, RESULT_MARK_SHIELD);
    EXPECT_EQ(shield.rcMark, CRect(CPoint(88 + 40, shield.y - 5), CSize(30, 30)));
    for (int c : {1, 3}) {
        EXPECT_EQ(RowOf(l, c).nMark, RESULT_MARK_NONE);
        EXPECT_TRUE(RowOf(l, c).rcMark.IsRectEmpty()) << "no tip for a change of 0";
    }
    // A missing sword image leaves nothing to hover.
    ResultImageSizes none = ArtSizes();
    none.sword = CSize(0, 0);
    EXPECT_TRUE(RowOf(BuildResultLayout(Values(), 0, 3, kSmall, none, Players().p), 0)
                    .rcMark.IsRectEmpty());
}

TEST(ResultLayout, WildRoomsThreeColumnsInSilverOrScore)
{
    for (int nOptions : {0x20, 0x40, 0x60 | 0x4}) {
        SCOPED_TRACE(nOptions);
        for (BOOL bSilver : {TRUE, FALSE}) {
            const ResultLayout l = BuildResultLayout(Values(bSilver), nOptions, 0, kBig, ArtSizes(),
                                                     Players().p);
            EXPECT_TRUE(l.bBig);
            EXPECT_STREQ(l.pszBackground, "resultBig");
            const ResultRow& r = RowOf(l, 2);
            EXPECT_EQ(r.ptMember, CPoint(44, r.y));
            EXPECT_EQ(r.ptName, CPoint(64, r.y));
            EXPECT_EQ(r.rcMark.TopLeft(), CPoint(64 + 40, r.y - 5));
            const std::string unit = bSilver ? "两" : "分";
            EXPECT_EQ(Texts(r), (std::vector<std::string>{"234:208", "314:2", "384:207" + unit}));
        }
    }
}

TEST(ResultLayout, NetValueIsComputedIn64Bits)
{
    GameResultValues v = Values();
    v.nTotal[3] = INT32_MIN;
    v.nMemberChange[3] = 1;
    v.nBonusUnits[3] = INT32_MAX;
    v.nTotal[0] = INT32_MAX;
    v.nMemberChange[0] = INT32_MIN;
    v.nBonusUnits[0] = -1;
    const ResultLayout l = BuildResultLayout(v, 0x20, 3, kBig, ArtSizes(), Players().p);
    EXPECT_EQ(Texts(RowOf(l, 3))[0], "234:-4294967296");
    EXPECT_EQ(Texts(RowOf(l, 3))[2], "384:-2147483648分");
    EXPECT_EQ(Texts(RowOf(l, 0))[0], "234:4294967296");
}

TEST(ResultLayout, WatcherWithoutAChairGetsOnlyRealChairs)
{
    // Own chair -1 maps seats 0..2 to chairs 0..2 and seat 3 to chair -1.
    const ResultLayout l = BuildResultLayout(Values(), 0, -1, kSmall, ArtSizes(), Players().p);
    ASSERT_EQ(l.nRows, 3);
    EXPECT_EQ(l.rows[0].nChair, 1);
    EXPECT_EQ(l.rows[0].y, 153) << "the places stay; the missing own row is left out";
    EXPECT_EQ(l.rows[2].nChair, 0);
}

TEST(ResultLayout, CountdownButtonAndPlacement)
{
    const ResultLayout l = BuildResultLayout(Values(), 0, 3, kSmall, ArtSizes(), Players().p);
    EXPECT_EQ(l.rcCountdown, CRect(280, 260, 300, 280));
    EXPECT_EQ(l.rcButton, CRect(137, 244, 263, 287));
    // Centred over the pane's screen rectangle, 20 px low.
    EXPECT_EQ(PlaceResultDialog(CRect(100, 50, 1124, 750), kSmall), CRect(412, 270, 812, 570));
    EXPECT_EQ(PlaceResultDialog(CRect(0, 0, 300, 200), kBig), CRect(-90, -30, 390, 270));
    // A missing background: a zero-size dialog at the pane's centre.
    EXPECT_EQ(PlaceResultDialog(CRect(0, 0, 600, 400), CSize(0, 0)), CRect(300, 220, 300, 220));
    EXPECT_EQ(ResultTipRect(CRect(100, 200, 130, 230)), CRect(-45, 95, 155, 205));
}

TEST(ResultLayout, TipFollowsTheIcons)
{
    // Own chair 3: chair 1 across, chair 2 (shield) right, chair 0 (sword) left.
    const ResultLayout l = BuildResultLayout(Values(), 0, 3, kSmall, ArtSizes(), Players().p);
    const CPoint onSword = RowOf(l, 0).rcMark.CenterPoint();
    const CPoint onShield = RowOf(l, 2).rcMark.CenterPoint();
    const CPoint onName = RowOf(l, 1).ptName;
    int last = 0;

    ResultTipStep s = StepResultTip(onSword, l, last, FALSE, FALSE);
    EXPECT_TRUE(s.bShow);
    EXPECT_FALSE(s.bHide) << "chair 0 is the one hovered last at first";
    EXPECT_EQ(s.nKind, 5);
    EXPECT_EQ(s.nChair, 0);

    // Straight to the other icon: hidden, then shown there.
    s = StepResultTip(onShield, l, last, TRUE, FALSE);
    EXPECT_TRUE(s.bHide);
    EXPECT_TRUE(s.bShow);
    EXPECT_EQ(s.nKind, 6);
    EXPECT_EQ(last, 2);

    // Off the icons: the hide timer starts once.
    s = StepResultTip(onName, l, last, TRUE, FALSE);
    EXPECT_FALSE(s.bShow);
    EXPECT_TRUE(s.bStartTimer);
    EXPECT_FALSE(StepResultTip(onName, l, last, TRUE, TRUE).bStartTimer);
    EXPECT_FALSE(StepResultTip(onName, l, last, FALSE, FALSE).bStartTimer) << "no tip, no timer";

    // Back on the same icon before the timer fires: shown again, the hide dropped.
    s = StepResultTip(onShield, l, last, TRUE, TRUE);
    EXPECT_FALSE(s.bHide);
    EXPECT_TRUE(s.bShow);
    EXPECT_TRUE(s.bStopTimer);
}
