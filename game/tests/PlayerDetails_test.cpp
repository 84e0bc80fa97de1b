#include "PlayerDetails.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(PlayerDetails, Rates)
{
    struct Row {
        int part, wins, losses, draws;
        const char* none;
        const char* text;
    } rows[] = {
        {3, 3, 1, 0, "100%", "75.00%"},
        {0, 0, 0, 0, "100%", "100%"},
        {0, 0, 0, 0, "0.00%", "0.00%"},
        {1, 1, 1, 1, "0.00%", "33.33%"},
        {2, 1, 1, 1, "0.00%", "66.67%"},
        {5, 5, 0, 0, "100%", "100.00%"},
        // Totals beyond an int, and games that add up to nothing.
        {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0, "100%", "50.00%"},
        {1, 1, -1, 0, "0.00%", "0.00%"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.text, std::string(FormatGameRate(r.part, r.wins, r.losses, r.draws, r.none)))
            << r.part << "/" << r.wins << "-" << r.losses << "-" << r.draws;
}

TEST(PlayerDetails, FieldsOfTheCard)
{
    PlayerRecord r = {};
    std::strcpy(r.szName, "张三");
    std::strcpy(r.szNickName, "小张");
    std::strcpy(r.szLevelName, "高手");
    r.nSilver = 25600;
    r.nScore = -12;
    r.nExpMinutes = 75;
    r.nExpSeconds = 4500;
    r.nDisconnects = 1;
    r.nNetSpeed = 80;
    r.nWins = 3;
    r.nLosses = 1;
    r.nFriend = 1;
    std::strcpy(r.szWatchedName, "李四");
    PlayerDetailsTexts t = MakePlayerDetailsTexts(r);
    EXPECT_EQ("张三", std::string(t.strName));
    EXPECT_EQ("小张", std::string(t.strNickName));
    EXPECT_EQ("总经理", std::string(t.strWealth));
    EXPECT_EQ("25600两", std::string(t.strSilver));
    EXPECT_EQ("高手", std::string(t.strLevel));
    EXPECT_EQ("-12", std::string(t.strScore));
    EXPECT_EQ("75", std::string(t.strExperience));
    EXPECT_EQ("25.00%", std::string(t.strDisconnects));
    EXPECT_EQ("80", std::string(t.strSpeed));
    EXPECT_EQ("3", std::string(t.strWins));
    EXPECT_EQ("1", std::string(t.strLosses));
    EXPECT_EQ("0", std::string(t.strDraws));
    EXPECT_EQ("75.00%", std::string(t.strWinRate));
    EXPECT_EQ("是", std::string(t.strFriend));
    EXPECT_EQ("", std::string(t.strUnwelcome));
    EXPECT_EQ("李四", std::string(t.strWatched));

    // No games; texts that fill their fields end there.
    PlayerRecord empty = {};
    std::memset(empty.szName, 'n', sizeof empty.szName);
    std::memset(empty.szWatchedName, 'w', sizeof empty.szWatchedName);
    empty.nUnwelcome = 7;
    PlayerDetailsTexts e = MakePlayerDetailsTexts(empty);
    EXPECT_EQ("0.00%", std::string(e.strDisconnects));
    EXPECT_EQ("100%", std::string(e.strWinRate));
    EXPECT_EQ(32, e.strName.GetLength());
    EXPECT_EQ(128, e.strWatched.GetLength());
    EXPECT_EQ("是", std::string(e.strUnwelcome));
}

TEST(PlayerDetails, SeeCardsMenuItem)
{
    const int kOwnChair = 1;
    struct Row {
        const char* label;
        BOOL watcher, seated;
        int cards;
        BOOL allowed;
        int watched;
        BOOL greyed;
        const char* text;
    } rows[] = {
        {"watcher of the own chair", TRUE, TRUE, 27, FALSE, kOwnChair, FALSE, "允许zhou看牌"},
        {"already allowed", TRUE, TRUE, 5, TRUE, kOwnChair, FALSE, "禁止zhou看牌"},
        {"watcher of another chair", TRUE, TRUE, 27, FALSE, 2, TRUE, "允许zhou看牌"},
        {"hand empty", TRUE, TRUE, 0, TRUE, kOwnChair, TRUE, ""},
        {"a seated player", FALSE, TRUE, 27, FALSE, kOwnChair, TRUE, ""},
        {"the own player watches", TRUE, FALSE, 27, FALSE, kOwnChair, TRUE, ""},
    };
    for (const Row& r : rows) {
        SeeCardsMenuItem item = DecideSeeCardsItem(r.watcher, r.seated, r.cards, r.allowed, r.watched, kOwnChair, "zhou");
        EXPECT_EQ(r.greyed, item.bGreyed) << r.label;
        EXPECT_EQ(r.text, std::string(item.strText)) << r.label;
    }
}
