// The props offers end to end: the day's games counted in Tesk.ini's
// [PlayBout] under the user and the date, and the 6th result of the day at
// a score of 29 offering the score jump at the main window's corner; at 30
// none.
#include "TableGame.h"

#include <ctime>

using namespace tablegame;

namespace {

const int kOfferBuy = 165;

std::string SettingsPath() { return ClientFolder() + "Tesk.ini"; }

std::string TodaysKey(int nUserId)
{
    SYSTEMTIME t;
    GetLocalTime(&t);
    char key[64];
    std::snprintf(key, sizeof key, "%dAt%d%02d%02d", nUserId, t.wYear, t.wMonth, t.wDay);
    return key;
}

int GamesToday(int nUserId)
{
    return static_cast<int>(
        GetPrivateProfileIntA("PlayBout", TodaysKey(nUserId).c_str(), -1, SettingsPath().c_str()));
}

} // namespace

class PropsOffer : public TableGameTest {
protected:
    void TearDown() override
    {
        WritePrivateProfileStringA("PlayBout", TodaysKey(launch.nUserId).c_str(), nullptr, SettingsPath().c_str());
        TableGameTest::TearDown();
    }
    // At an idle table with the score given, five games played today; then
    // a sixth result.
    void SixthResultAtScore(int nScore)
    {
        server.Say("tables idle");
        ASSERT_EQ("ok", server.Say("safebox " + std::to_string(launch.nUserId) + " box=50000 score=" +
                                   std::to_string(nScore)).substr(0, 2));
        WritePrivateProfileStringA("PlayBout", TodaysKey(launch.nUserId).c_str(), "5", SettingsPath().c_str());
        StartToTable();
        ASSERT_EQ("ok 1", server.Say("notify game-result to=" + std::to_string(launch.nUserId) +
                                     " flags=0x80000 chairs=4"));
        ASSERT_TRUE(hall.PumpUntil(10000, [&] { return GamesToday(launch.nUserId) == 6; })) << GamesToday(launch.nUserId);
    }
};

TEST_F(PropsOffer, TheSixthGameAtScore29OffersTheScoreJump)
{
    SixthResultAtScore(29);
    ASSERT_TRUE(WaitClientLog("props offer: kind 2", 10000)) << ClientLog();
    const ClientControl offer = FindClientControl(hall.GetClientProcessId(), kOfferBuy);
    ASSERT_NE(nullptr, offer.hWnd);
    EXPECT_TRUE(IsWindowVisible(offer.hControl));
    // 226 x 135 at the main window's bottom right, 10 px in.
    RECT rcMain, rcOffer;
    GetWindowRect(hall.GetClientWindow(), &rcMain);
    GetWindowRect(offer.hWnd, &rcOffer);
    EXPECT_EQ(rcMain.right - 236, rcOffer.left);
    EXPECT_EQ(rcMain.bottom - 145, rcOffer.top);
    EXPECT_EQ(226, rcOffer.right - rcOffer.left);
    Close();
    ASSERT_TRUE(hall.WaitClientExit(20000)) << ClientLog();
}

TEST_F(PropsOffer, AtScore30NothingIsOffered)
{
    SixthResultAtScore(30);
    // A seventh result counted means the sixth's handling is over.
    ASSERT_EQ("ok 1", server.Say("notify game-result to=" + std::to_string(launch.nUserId) + " flags=0x80000 chairs=4"));
    ASSERT_TRUE(hall.PumpUntil(10000, [&] { return GamesToday(launch.nUserId) == 7; }));
    EXPECT_EQ(0, CountOf(ClientLog(), "props offer:"));
    EXPECT_EQ(nullptr, FindClientControl(hall.GetClientProcessId(), kOfferBuy).hWnd);
    Close();
    ASSERT_TRUE(hall.WaitClientExit(20000)) << ClientLog();
}
