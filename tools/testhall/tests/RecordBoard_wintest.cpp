// The record board end to end: after a whole game against the computer
// players the advert pane's board, read out of the client's process, holds
// a row per chair with the game's column "第1局" next to the total, both
// the score differences the server logged for that chair.
#include "TableGame.h"

#include "RemoteList.h"

using namespace tablegame;

namespace {

const int kAdvertPage = 135; // the advert pane's page, beside the board

BOOL CALLBACK MatchBoard(HWND h, LPARAM l)
{
    char cls[32] = {};
    GetClassNameA(h, cls, sizeof cls);
    if (lstrcmpiA(cls, "SysListView32") == 0 && GetDlgItem(GetParent(h), kAdvertPage) != nullptr) {
        *reinterpret_cast<HWND*>(l) = h;
        return FALSE;
    }
    return TRUE;
}

// The chairs' score differences of the server's log line of that game.
std::vector<std::string> LoggedDiffs(const std::string& log, int nGame)
{
    const std::string key = "result game=" + std::to_string(nGame) + " ";
    const size_t at = log.find(key);
    if (at == std::string::npos)
        return {};
    const size_t from = log.find("diffs=", at) + 6;
    std::stringstream in(log.substr(from, log.find(' ', from) - from));
    std::vector<std::string> out;
    std::string d;
    while (std::getline(in, d, ','))
        out.push_back(d);
    return out;
}

class RecordBoard : public TableGameTest {};

} // namespace

TEST_F(RecordBoard, AFinishedGameStandsOnTheBoardWithTheServersScores)
{
    StartToTable();
    HWND hBoard = nullptr;
    ASSERT_TRUE(hall.PumpUntil(10000, [&] {
        EnumChildWindows(hall.GetClientWindow(), MatchBoard, reinterpret_cast<LPARAM>(&hBoard));
        return hBoard != nullptr && remotelist::ItemCount(hBoard) == 4;
    })) << ClientLog();
    EXPECT_EQ("用户名", remotelist::ColumnTitle(hBoard, 0));
    EXPECT_EQ("总成绩", remotelist::ColumnTitle(hBoard, 1));
    EXPECT_EQ("?", remotelist::ColumnTitle(hBoard, 2)) << "no game yet";

    StartGame();
    ServerTable t;
    for (int nTurns = 0; WaitOwnTurn(t); ++nTurns) {
        PlayTurn(t);
        if (HasFatalFailure())
            return;
        ASSERT_LT(nTurns, 200) << "the game does not end";
    }
    std::vector<std::string> diffs;
    ASSERT_TRUE(hall.PumpUntil(10000, [&] { return (diffs = LoggedDiffs(server.Log(), 1)).size() == 4; }));
    ASSERT_TRUE(hall.PumpUntil(10000, [&] { return remotelist::ColumnTitle(hBoard, 2) == "第1局"; }));
    EXPECT_EQ("?", remotelist::ColumnTitle(hBoard, 3));
    ASSERT_EQ(4, remotelist::ItemCount(hBoard));
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(diffs[c], remotelist::ItemText(hBoard, c, 1)) << "chair " << c;
        EXPECT_EQ(diffs[c], remotelist::ItemText(hBoard, c, 2)) << "chair " << c;
    }
    CloseRunningClient();
}
