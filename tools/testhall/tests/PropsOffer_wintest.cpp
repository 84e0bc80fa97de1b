// The props offers end to end: the day's games counted in Tesk.ini's
// [PlayBout] under the user and the date, and the 6th result of the day at
// a score of 29 offering the score jump at the main window's corner, whose
// purchase shows only its toast; at 30 no offer.
#include "TableGame.h"

#include <ctime>

using namespace tablegame;

namespace {

const int kOfferBuy = 165;
const int kToastOk = 168;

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
        WritePrivateProfileStringA("PlayBout", TodaysKey(launch.nUserId).c_str(), "5", SettingsPath().c_str());
        StartToTable();
        // The result's scores before (no differences) are the scores after.
        ASSERT_EQ("ok 1", server.Say("notify game-result to=" + std::to_string(launch.nUserId) +
                                     " flags=0x80000 chairs=4 scores=200,201," + std::to_string(nScore) + ",203"));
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

    // Bought (no protection password): only the toast tells of it.
    ASSERT_EQ("ok", server.Say("safebox " + std::to_string(launch.nUserId) + " box=50000").substr(0, 2));
    SetForegroundWindow(hall.GetClientWindow());
    ClickWindow(offer.hControl);
    ClientControl toast;
    ASSERT_TRUE(hall.PumpUntil(20000, [&] {
        return (toast = FindClientControl(hall.GetClientProcessId(), kToastOk)).hWnd != nullptr;
    })) << ClientLog() << server.Log();
    const std::string log = server.Log();
    const size_t body = log.find("body=", log.find("request id=401404"));
    ASSERT_NE(std::string::npos, body);
    EXPECT_EQ("01000000", log.substr(body + 5 + 2 * 36, 8)) << "the offer flag";
    EXPECT_NE(std::string::npos, server.Log().find("safebox user=" + std::to_string(launch.nUserId) + " buy kind=2 bought box=12000"))
        << server.Log();
    EXPECT_EQ(0, CountOf(ClientLog(), "buy result:")) << "no result dialog";
    EXPECT_FALSE(IsWindowVisible(offer.hWnd)) << "the offer ended its wait";
    ClickWindow(toast.hControl);
    EXPECT_TRUE(hall.PumpUntil(5000, [&] { return !IsWindow(toast.hWnd); }));
    Close();
    ASSERT_TRUE(hall.WaitClientExit(20000)) << ClientLog();
}

TEST_F(PropsOffer, AtScore30NothingIsOffered)
{
    SixthResultAtScore(30);
    // A seventh result counted means the sixth's handling is over.
    ASSERT_EQ("ok 1",
              server.Say("notify game-result to=" + std::to_string(launch.nUserId) + " flags=0x80000 chairs=4 scores=0,0,30,0"));
    ASSERT_TRUE(hall.PumpUntil(10000, [&] { return GamesToday(launch.nUserId) == 7; }));
    EXPECT_EQ(0, CountOf(ClientLog(), "props offer:"));
    EXPECT_EQ(nullptr, FindClientControl(hall.GetClientProcessId(), kOfferBuy).hWnd);
    Close();
    ASSERT_TRUE(hall.WaitClientExit(20000)) << ClientLog();
}
