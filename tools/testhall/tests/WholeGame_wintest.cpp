// The table end to end: a whole game against the test server's three
// computer players played with the real mouse on the client's cards and
// buttons (each play picked from the hand the server reports), checked in
// the server's log and by the hand's marks on the screen; a disconnect in
// the game and the return to the running game.
#include "TableGame.h"

using namespace tablegame;

namespace {

using WholeGame = TableGameTest;

std::vector<std::pair<int, std::string>> Requests(const std::string& log, int nId)
{
    std::vector<std::pair<int, std::string>> out;
    const std::string key = "request id=" + std::to_string(nId) + " ";
    for (size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1)) {
        const std::string line = log.substr(at, log.find('\n', at) - at);
        const size_t len = line.find("len="), body = line.find("body=");
        out.push_back({std::stoi(line.substr(len + 4)), line.substr(body + 5)});
    }
    return out;
}

int32_t HexInt(const std::string& hex, int nOffset)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<uint32_t>(std::stoul(hex.substr(2 * (nOffset + i), 2), nullptr, 16));
    return static_cast<int32_t>(v);
}

} // namespace

TEST_F(WholeGame, AGameAgainstThreeComputerPlayersWithTheMouse)
{
    StartToTable();
    StartGame();
    int nTurns = 0;
    ServerTable t;
    while (WaitOwnTurn(t)) {
        if (nTurns == 2) {
            // Mid-game: the hand on the screen is the server's.
            EXPECT_EQ(PicturesOnScreen(), PicturesOf(t.hands[kOwnChair])) << "turn " << nTurns;
            ScreenShot(PaneOnScreen()).Save(L"wholegame_table.bmp");
        }
        PlayTurn(t);
        if (HasFatalFailure())
            return;
        ++nTurns;
        ASSERT_LT(nTurns, 200) << "the game does not end";
    }
    const std::string log = server.Log();
    EXPECT_GT(nTurns, 0);
    EXPECT_EQ(CountOf(log, " refused"), 0) << log;
    EXPECT_EQ(CountOf(log, "request id=201140 "), 0) << "no reload";
    const auto throws = Requests(log, 221080);
    EXPECT_GT(throws.size(), 0u);
    for (const auto& r : throws) {
        const int nCount = HexInt(r.second, 100);
        EXPECT_EQ(r.first, 104 + 4 * nCount) << r.second;
        EXPECT_GT(nCount, 0);
        EXPECT_NE(HexInt(r.second, 80), 0) << "a play type";
    }
    const size_t at = log.find("result game=");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(log.substr(at, log.find('\n', at) - at).find(" sum=0"), std::string::npos) << log;

    // The result dialog, then the start button again.
    HWND hContinue = nullptr;
    ASSERT_TRUE(hall.PumpUntil(20000, [&] {
        return (hContinue = FindClientControl(hall.GetClientProcessId(), IDC_CONTINUE).hControl) != nullptr;
    })) << ClientLog();
    ClickWindow(hContinue);
    ASSERT_TRUE(hall.PumpUntil(10000, [&] { return Shown(IDC_START); })) << ClientLog();
    Close();
    ASSERT_TRUE(hall.WaitClientExit(20000)) << ClientLog();
}

TEST_F(WholeGame, ADisconnectInTheGameThenBackToTheRunningGame)
{
    StartToTable();
    StartGame();
    server.Say("close");
    ASSERT_TRUE(WaitClientLog("notice: 断线了！请尽快重入房间续玩。")) << ClientLog();
    PressBox(IDOK);
    ASSERT_TRUE(hall.WaitClientExit(20000)) << ClientLog();
    ASSERT_FALSE(hall.GetReports().empty());
    EXPECT_EQ(hall.GetReports().back().dwKind, 5u) << "a disconnect in a game";

    // Back at the chair the server kept: the hand from the record, no start.
    ClearClientLog();
    StartToTable();
    const std::vector<int> hand = ReadTable(server).hands[kOwnChair];
    ASSERT_EQ(hand.size(), 27u);
    ASSERT_TRUE(hall.PumpUntil(10000, [&] { return PicturesOnScreen() == PicturesOf(hand); })) << ClientLog();
    EXPECT_FALSE(Shown(IDC_START));
    CloseRunningClient();
}
