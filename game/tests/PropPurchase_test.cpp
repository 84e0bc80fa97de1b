// A buy button's road through a recording port and a recording dialog:
// the watcher's refusal, the challenge (answered, no password, failed, a
// bad number), the keypad's cancel, the safe box's silver against the
// price (failed, one below, equal, member prices), the 324-byte request
// and the buy button through the wait, the time-out and the result.
#include "TeskFakes.h"

#include "PropPurchase.h"

#include "ZflSystem.h"

#include <gtest/gtest.h>

#include <cstdio>

using fakes::Log;
using fakes::Request;

namespace {

const int kOwnUser = 5000;

class RecordingUi : public IPropPurchaseUi {
public:
    RecordingUi(Log& log) : m_log(log) {}
    CPropPurchase* pPurchase = nullptr;
    BOOL bKeypadOk = TRUE;
    int nResponse = 4321;
    BOOL bButtonEnabled = TRUE;
    int nLocalSilver = 0;
    PropBuyRecord local = {};

    void ShowWatcherRefusal() override { m_log.push_back("ui.WatcherRefusal"); }
    BOOL AskChallengeResponse(int nChallenge, int& n) override
    {
        m_log.push_back("ui.Keypad " + std::to_string(nChallenge));
        if (bKeypadOk)
            n = nResponse;
        return bKeypadOk;
    }
    void ShowFailure(LPCTSTR t) override { m_log.push_back(std::string("ui.Failure ") + t); }
    void Pause(UINT ms) override { m_log.push_back("ui.Pause " + std::to_string(ms)); }
    void UpdateBuyButton() override { bButtonEnabled = pPurchase->IsBuyEnabled(FALSE); }
    void ShowWaitText(BOOL b) override { m_log.push_back("ui.WaitText " + std::to_string(b)); }
    void SetWaitTimer(BOOL b) override { m_log.push_back("ui.WaitTimer " + std::to_string(b)); }
    void ShowLocalResult(const PropBuyRecord& r, int nSilver) override
    {
        local = r;
        nLocalSilver = nSilver;
        m_log.push_back("ui.LocalResult " + std::to_string(nSilver));
    }

private:
    Log& m_log;
};

std::vector<BYTE> Ints(std::initializer_list<int32_t> values)
{
    std::vector<BYTE> b(values.size() * 4);
    std::memcpy(b.data(), std::data(values), b.size());
    return b;
}

class PropPurchaseTest : public ::testing::Test {
protected:
    explicit PropPurchaseTest(BOOL bOffer = FALSE) : ui(host.log), purchase(ui, bOffer) { ui.pPurchase = &purchase; }

    void SetUp() override { Launch(FALSE); }
    void Launch(BOOL bWatcher)
    {
        CString line;
        line.Format("88|127.0.0.1|31|0|0|%d|5|2|%d|0|title|0|4|0|0", kOwnUser, bWatcher ? 1 : 0);
        ASSERT_TRUE(host.state.ApplyHallCommandLine(line));
        host.state.SetMachineId("00112233445566778899aabbccddeef");
    }
    // 200043 answers the challenge (or the code), 200040 the silver.
    void Challenge(int nCode, int32_t nChallenge = 0)
    {
        // -1: no answer in time.
        if (nCode == -1) {
            host.port.answers[200043] = {FALSE, 0, {}, "请求处理超时。"};
            return;
        }
        host.port.answers[200043].nCode = nCode;
        host.port.answers[200043].body = nCode == 10 ? Ints({nChallenge, 0, 0, 0, 0, 0}) : std::vector<BYTE>{};
    }
    void Silver(int32_t nSilver) { host.port.answers[200040].body = Ints({0, nSilver, 0, 0, 0, 0, 0, 0}); }
    std::vector<int> SentIds() const
    {
        std::vector<int> ids;
        for (const Request& r : host.port.sent)
            ids.push_back(r.nId);
        return ids;
    }
    bool Logged(const std::string& line) const
    {
        return std::find(host.log.begin(), host.log.end(), line) != host.log.end();
    }

    fakes::Host host;
    RecordingUi ui;
    CPropPurchase purchase;
};

class OfferPurchaseTest : public PropPurchaseTest {
protected:
    OfferPurchaseTest() : PropPurchaseTest(TRUE) {}
};

TEST_F(PropPurchaseTest, PricesAndNames)
{
    struct Case {
        int nKind;
        BOOL bMember;
        int nPrice;
        const char* pszPrice;
    } cases[] = {{1, FALSE, 18000, "1.8"}, {1, TRUE, 14400, "1.44"}, {2, FALSE, 38000, "3.8"},
                 {2, TRUE, 30400, "3.04"}, {0, FALSE, 0, ""},       {3, TRUE, 0, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(PropPrice(c.nKind, c.bMember), c.nPrice) << c.nKind << " " << c.bMember;
        EXPECT_STREQ(PropPriceText(c.nKind, c.bMember), c.pszPrice) << c.nKind << " " << c.bMember;
    }
    EXPECT_STREQ(PropName(1), "负分清零");
    EXPECT_STREQ(PropName(2), "积分跃龙门");
    EXPECT_STREQ(PropName(7), "");
}

TEST(PropsPages, SitesAreSettingsAndThePathsStay)
{
    const std::string path = std::string(ZflGetProgramFolder()) + "PropsPages_test.ini";
    std::remove(path.c_str());
    EXPECT_STREQ(PropsPageUrl(PROPS_PAGE_TOP_UP, path.c_str()), "http://pay.tesk.example/game/?cm=19");
    EXPECT_STREQ(PropsPageUrl(PROPS_PAGE_PROTECT_PWD, path.c_str()),
                 "http://user.tesk.example/securepwd_modify.html");
    EXPECT_STREQ(PropsPageUrl(PROPS_PAGE_SHOP, path.c_str()), "http://shop.tesk.example/props/");
    ZflWriteProfileString("WEB", "Pay", "http://127.0.0.1:8080/", path.c_str());
    ZflWriteProfileString("WEB", "Shop", "https://shop.example.org", path.c_str());
    EXPECT_STREQ(PropsPageUrl(PROPS_PAGE_TOP_UP, path.c_str()), "http://127.0.0.1:8080/game/?cm=19");
    EXPECT_STREQ(PropsPageUrl(PROPS_PAGE_SHOP, path.c_str()), "https://shop.example.org/props/");
    std::remove(path.c_str());
}

TEST_F(PropPurchaseTest, TheRequestAnswersTheChallengeAndCarriesEveryField)
{
    purchase.SetKind(1);
    Challenge(10, 1234);
    Silver(18000);
    EXPECT_EQ(purchase.Buy(host.port, FALSE), CPropPurchase::BUY_SENT);

    EXPECT_EQ(SentIds(), (std::vector<int>{200043, 200040, 401404}));
    const Request& buy = host.port.sent.back();
    EXPECT_FALSE(buy.bWait) << "the result comes as a notification";
    ASSERT_EQ(buy.body.size(), 324u);
    // 0 reserved, 4 user, 8 room, 12 table, 16 chair, 20 watcher, 24 kind,
    // 28 the response, 32 member, 36 offer; the notification's part zero.
    const int32_t expected[] = {0, kOwnUser, 31, 5, 2, 0, 1, 4321, 0, 0};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(buy.Int(4 * i), expected[i]) << "offset " << 4 * i;
    EXPECT_TRUE(std::all_of(buy.body.begin() + 40, buy.body.end(), [](BYTE b) { return b == 0; }));
    for (int id : {200043, 200040}) {
        const Request& r = host.port.sent[id == 200043 ? 0 : 1];
        EXPECT_TRUE(r.bWait);
        EXPECT_EQ(r.body.size(), 76u);
        EXPECT_EQ(r.Int(0), kOwnUser);
    }

    // Keypad with the challenge, a pause after each safe-box request, the
    // wait from before the silver is read.
    const Log expectedUi = {"ui.Pause 100", "ui.Keypad 1234", "ui.WaitText 1", "ui.WaitTimer 1", "ui.Pause 100"};
    Log uiLines;
    for (const std::string& line : host.log)
        if (line.rfind("ui.", 0) == 0)
            uiLines.push_back(line);
    EXPECT_EQ(uiLines, expectedUi);
    EXPECT_TRUE(purchase.IsWaiting());
    EXPECT_FALSE(ui.bButtonEnabled);
}

TEST_F(PropPurchaseTest, TheStepsStopWhereTheyMust)
{
    struct Case {
        const char* pszName;
        int nKind;
        BOOL bWatcher;
        int nChallengeCode;
        int32_t nChallenge;
        BOOL bKeypadOk;
        BOOL bSafeBoxOk;
        int32_t nSilver;
        BOOL bMember;
        CPropPurchase::Outcome outcome;
        std::vector<int> sent;
        int32_t nPassword;  // of the request, when sent
        const char* pszLine; // a line the ui must have seen ("" none)
    } cases[] = {
        {"no kind", 0, FALSE, 10, 1, TRUE, TRUE, 99999, FALSE, CPropPurchase::BUY_NOTHING, {}, 0, ""},
        {"a kind not sold", 3, FALSE, 10, 1, TRUE, TRUE, 99999, FALSE, CPropPurchase::BUY_NOTHING, {}, 0, ""},
        {"watcher", 1, TRUE, 10, 1, TRUE, TRUE, 99999, FALSE, CPropPurchase::BUY_WATCHER, {}, 0,
         "ui.WatcherRefusal"},
        {"no password", 2, FALSE, 60000, 0, TRUE, TRUE, 38000, FALSE, CPropPurchase::BUY_SENT,
         {200043, 200040, 401404}, -1, ""},
        {"challenge refused", 1, FALSE, 60777, 0, TRUE, TRUE, 99999, FALSE, CPropPurchase::BUY_FAILED, {200043}, 0,
         "ui.Failure 操作失败！"},
        {"challenge timed out", 1, FALSE, -1, 0, TRUE, TRUE, 99999, FALSE, CPropPurchase::BUY_FAILED, {200043}, 0,
         "ui.Failure 请求处理超时。"},
        {"challenge beyond 8 digits", 1, FALSE, 10, 100000000, TRUE, TRUE, 99999, FALSE,
         CPropPurchase::BUY_FAILED, {200043}, 0, "ui.Failure 保险箱打开失败。"},
        {"keypad cancelled", 1, FALSE, 10, 7, FALSE, TRUE, 99999, FALSE, CPropPurchase::BUY_CANCELLED, {200043}, 0,
         "ui.Keypad 7"},
        {"safe box not read", 1, FALSE, 60000, 0, TRUE, FALSE, 99999, FALSE, CPropPurchase::BUY_FAILED,
         {200043, 200040}, 0, "ui.Failure 获取保险箱银两失败，请重试或联系Korvane客服。"},
        {"one below the price", 1, FALSE, 60000, 0, TRUE, TRUE, 17999, FALSE, CPropPurchase::BUY_NOT_ENOUGH,
         {200043, 200040}, 0, "ui.LocalResult 17999"},
        {"exactly the price", 1, FALSE, 60000, 0, TRUE, TRUE, 18000, FALSE, CPropPurchase::BUY_SENT,
         {200043, 200040, 401404}, -1, ""},
        {"member one below", 2, FALSE, 10, 99999999, TRUE, TRUE, 30399, TRUE, CPropPurchase::BUY_NOT_ENOUGH,
         {200043, 200040}, 0, "ui.LocalResult 30399"},
        {"member at the member price", 2, FALSE, 10, 0, TRUE, TRUE, 30400, TRUE, CPropPurchase::BUY_SENT,
         {200043, 200040, 401404}, 4321, "ui.Keypad 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        host.log.clear();
        host.port.sent.clear();
        host.port.answers.clear();
        Launch(c.bWatcher);
        CPropPurchase p(ui, FALSE);
        ui.pPurchase = &p;
        p.SetKind(c.nKind);
        ui.bKeypadOk = c.bKeypadOk;
        ui.bButtonEnabled = TRUE;
        Challenge(c.nChallengeCode, c.nChallenge);
        Silver(c.nSilver);
        if (!c.bSafeBoxOk)
            host.port.answers[200040] = {TRUE, 60005, {}, ""};

        EXPECT_EQ(p.Buy(host.port, c.bMember), c.outcome);
        EXPECT_EQ(SentIds(), c.sent);
        if (*c.pszLine)
            EXPECT_TRUE(Logged(c.pszLine)) << testing::PrintToString(host.log);
        if (c.outcome == CPropPurchase::BUY_SENT) {
            EXPECT_EQ(host.port.sent.back().Int(28), c.nPassword);
            EXPECT_EQ(host.port.sent.back().Int(32), c.bMember ? 1 : 0);
        }
        // A wait that began ended unless the request went.
        EXPECT_EQ(p.IsWaiting(), c.outcome == CPropPurchase::BUY_SENT);
        EXPECT_EQ(Logged("ui.WaitTimer 1"), Logged("ui.WaitTimer 0") || c.outcome == CPropPurchase::BUY_SENT);
        EXPECT_EQ(ui.bButtonEnabled, c.outcome != CPropPurchase::BUY_SENT);
        if (c.outcome == CPropPurchase::BUY_NOT_ENOUGH) {
            EXPECT_EQ(ui.local.nPropKind, c.nKind);
            EXPECT_EQ(ui.local.nSuccess, 0);
            EXPECT_STREQ(ui.local.szResultText, "银子不够。");
        }
    }
}

TEST_F(PropPurchaseTest, AFailedSendLeavesNothingOutstanding)
{
    purchase.SetKind(1);
    Challenge(60000);
    Silver(20000);
    host.port.answers[401404] = {FALSE, 0, {}, "与服务器连接断开。"};
    EXPECT_EQ(purchase.Buy(host.port, FALSE), CPropPurchase::BUY_FAILED);
    EXPECT_TRUE(Logged("ui.Failure 与服务器连接断开。"));
    EXPECT_FALSE(purchase.IsWaiting());
    EXPECT_FALSE(purchase.IsOutstanding());
    EXPECT_TRUE(ui.bButtonEnabled);
}

TEST_F(PropPurchaseTest, TheButtonStaysOffThroughTheTimeOutUntilTheResultOrTheNextOpening)
{
    purchase.SetKind(2);
    Challenge(60000);
    Silver(40000);
    ASSERT_EQ(purchase.Buy(host.port, FALSE), CPropPurchase::BUY_SENT);
    EXPECT_FALSE(ui.bButtonEnabled);

    // Timer 1111: the wait text goes, the button stays off.
    purchase.EndWait();
    EXPECT_FALSE(purchase.IsWaiting());
    EXPECT_TRUE(Logged("ui.WaitText 0"));
    EXPECT_TRUE(purchase.IsOutstanding());
    EXPECT_FALSE(ui.bButtonEnabled);
    // A late result brings it back.
    purchase.OnResult();
    EXPECT_TRUE(ui.bButtonEnabled);

    ASSERT_EQ(purchase.Buy(host.port, FALSE), CPropPurchase::BUY_SENT);
    purchase.EndWait();
    EXPECT_FALSE(ui.bButtonEnabled);
    purchase.OnOpened();
    EXPECT_TRUE(ui.bButtonEnabled);
    EXPECT_FALSE(purchase.IsBuyEnabled(TRUE)) << "never for a watcher";
}

TEST_F(OfferPurchaseTest, AnOfferCarriesTheOfferFlag)
{
    purchase.SetKind(2);
    Challenge(60000);
    Silver(38000);
    ASSERT_EQ(purchase.Buy(host.port, FALSE), CPropPurchase::BUY_SENT);
    EXPECT_EQ(host.port.sent.back().Int(36), 1);
    EXPECT_EQ(host.port.sent.back().Int(24), 2);
}

} // namespace
