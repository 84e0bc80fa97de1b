// Rules objects: construction values, settings, the rule variant and the
// wild-card list.
#include "TableRules.h"
#include "ZflSystem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string SettingsPath()
{
    return std::string(ZflGetProgramFolder()) + "Tesksvr.ini";
}

// Writes Tesksvr.ini beside the test program for one test and removes it.
class SettingsFile {
public:
    explicit SettingsFile(const std::string& text)
    {
        FILE* f = std::fopen(SettingsPath().c_str(), "wb");
        if (f) {
            std::fputs(text.c_str(), f);
            std::fclose(f);
        }
    }
    ~SettingsFile() { std::remove(SettingsPath().c_str()); }
};

class ExposedRules : public CTableRules {
public:
    using CTableRules::m_nRoomID;
    using CTableRules::m_nChairCount;
    using CTableRules::m_dwRuleOptions;
    using CTableRules::m_nCardCount;
    using CTableRules::m_nHandSize;
    using CTableRules::m_nMinRunLengths;
    using CTableRules::m_nThrowTime;
    using CTableRules::m_nWinningBid;
    using CTableRules::m_nLastPlayChair;
    using CTableRules::m_nTurnChair;
    using CTableRules::m_nTeam;
    using CTableRules::m_nBaseScore;
    using CTableRules::m_nGamesStarted;
    using CTableRules::m_StartParams;
    using CTableRules::m_mapUsers;
    using CTableRules::m_nMultiplier;
    using CTableRules::m_nBonusUnits;
    using CTableRules::m_nBombCounters;
    using CTableRules::m_nLastPlayCards;
};

} // namespace

TEST(RulesObject, ConstructionValuesAndDefaultsWithoutSettingsFile)
{
    std::remove(SettingsPath().c_str());
    ExposedRules rules;
    EXPECT_EQ(rules.m_nRoomID, -1);
    EXPECT_EQ(rules.m_nChairCount, 4);
    EXPECT_EQ(rules.m_dwRuleOptions, 8u);
    EXPECT_EQ(rules.m_nCardCount, 108);
    EXPECT_EQ(rules.m_nHandSize, 27);
    EXPECT_EQ(rules.m_nThrowTime, 30);
    EXPECT_EQ(rules.m_nWinningBid, 100);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(rules.m_nMinRunLengths[i], MIN_RUN_LENGTHS[i]) << i;
    EXPECT_EQ(rules.m_nLastPlayChair, -1);
    EXPECT_EQ(rules.m_nTurnChair, -1);
    const RulesSettings& s = rules.Settings();
    EXPECT_EQ(s.nBaseScoreMin, 1);
    EXPECT_EQ(s.nBaseScoreMul, 1);
    EXPECT_EQ(s.nFirstThrowTime, 30);
    EXPECT_EQ(s.nSecondThrowTime, 30);
    EXPECT_EQ(s.nMobileRoom, 0);
    EXPECT_EQ(s.nKickRoom, 0);
    EXPECT_EQ(s.nZuoPaiRoom, 0);
    EXPECT_EQ(s.nZuoPaiBout1, 2);
    EXPECT_EQ(s.nZuoPaiBout2, 5);
    EXPECT_FALSE(rules.BigJokersWild());
    EXPECT_FALSE(rules.AllJokersWild());
    EXPECT_EQ(rules.WildCount(), 0);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(rules.m_nMultiplier[c], 1);
        EXPECT_EQ(rules.m_nBonusUnits[c], 0);
    }
}

TEST(RulesObject, ReadsTheClientKeyAtEveryConstruction)
{
    {
        SettingsFile file("[ZuoPaiRoom]\r\n-1=1\r\n[KickRoom]\r\n-1=1\r\n7=0\r\n"
                          "[basescoremul]\r\n-1=3\r\n[ZuoPaiBout1]\r\n5=9\r\n");
        CTableRules rules;
        EXPECT_EQ(rules.Settings().nZuoPaiRoom, 1);
        EXPECT_EQ(rules.Settings().nKickRoom, 1);
        EXPECT_EQ(rules.Settings().nBaseScoreMul, 3);
        EXPECT_EQ(rules.Settings().nZuoPaiBout1, 2) << "another room's key";
        // The owner-less reset answers basescoremul.
        EXPECT_EQ(rules.Reset(1), 3);
    }
    CTableRules after;
    EXPECT_EQ(after.Settings().nZuoPaiRoom, 0);
}

TEST(RulesObject, FullResetEmptiesPlayersPartialKeepsThem)
{
    ExposedRules rules;
    TableUser* user = new TableUser;
    user->nUserID = 42;
    rules.m_mapUsers[42] = user;
    rules.m_nTeam[1] = 1;
    rules.m_nBaseScore = 7;
    rules.m_nBombCounters[0][0] = 1;
    rules.Reset(0);
    EXPECT_EQ(rules.m_mapUsers.size(), 1u);
    EXPECT_EQ(rules.m_nTeam[1], 1);
    EXPECT_EQ(rules.m_nBaseScore, 7);
    EXPECT_EQ(rules.m_nBombCounters[0][0], 0);
    rules.m_nBombCounters[0][0] = 1;
    rules.ResetPartial();
    EXPECT_EQ(rules.m_mapUsers.size(), 1u);
    EXPECT_EQ(rules.m_nBaseScore, 0);
    EXPECT_EQ(rules.m_nBombCounters[0][0], 1) << "a partial reset keeps the bomb counters";
    rules.Reset(1);
    EXPECT_TRUE(rules.m_mapUsers.empty());
    EXPECT_EQ(rules.m_nTeam[1], -1);
}

TEST(RulesObject, WildListFollowsTheRoomOptions)
{
    struct Case {
        DWORD options;
        bool big, all;
        std::vector<int> list;
    } cases[] = {
        {0, false, false, {}},
        {0x20, true, false, {58, 58}},
        {0x40, false, true, {57, 57, 58, 58}},
        {0x60, true, false, {58, 58}},
        {0x9F, false, false, {}},
    };
    for (const Case& c : cases) {
        CTableRules rules;
        rules.SetRuleVariant(0x40);
        rules.SetRuleVariant(c.options);
        EXPECT_EQ(!!rules.BigJokersWild(), c.big) << c.options;
        EXPECT_EQ(!!rules.AllJokersWild(), c.all) << c.options;
        ASSERT_EQ(rules.WildCount(), static_cast<int>(c.list.size())) << c.options;
        for (size_t i = 0; i < c.list.size(); ++i)
            EXPECT_EQ(rules.WildList()[i], c.list[i]) << c.options;
        EXPECT_EQ(rules.WildList()[c.list.size()], -1);
    }
}
