// The test server's safe boxes without sockets: challenges used once,
// transfers that move silver or nothing, cued answers, purchases priced by
// the server's member flag, and logs that never show the password.
#include "TestSafeBox.h"

#include "ZflWire.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> w;
    size_t i = 0;
    while (i < line.size()) {
        size_t j = line.find(' ', i);
        if (j == std::string::npos)
            j = line.size();
        if (j > i)
            w.push_back(line.substr(i, j - i));
        i = j + 1;
    }
    return w;
}

std::vector<uint8_t> Body(size_t n, std::initializer_list<std::pair<int, int>> fields)
{
    std::vector<uint8_t> b(n, 0);
    for (const auto& f : fields)
        ZflPutU32(b.data() + f.first, static_cast<DWORD>(f.second));
    return b;
}

int IntAt(const std::vector<uint8_t>& b, int nOffset)
{
    return ZflGetI32(b.data() + nOffset);
}

class SafeBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_box.SetChallengeSource([this] { return m_nChallenge; });
        m_sender.nConnection = 3;
        m_sender.nUserId = 5000;
        m_sender.nTable = 2;
    }
    std::string Say(const std::string& line) { return m_box.Command(Words(line)); }
    CTestSafeBox::Reply Ask(int nId, const std::vector<uint8_t>& body)
    {
        CTestSafeBox::Reply reply;
        EXPECT_TRUE(m_box.Request(m_sender, nId, body.data(), static_cast<int>(body.size()), reply)) << nId;
        return reply;
    }
    int Challenge()
    {
        CTestSafeBox::Reply r = Ask(200043, Body(76, {{0, 5000}}));
        EXPECT_EQ(r.nCode, 10);
        EXPECT_EQ(r.body.size(), 24u);
        return r.body.size() >= 4 ? IntAt(r.body, 0) : -1;
    }
    CTestSafeBox::Reply Withdraw(int nAmount, int nResponse)
    {
        return Ask(200041, Body(112, {{0, 5000}, {16, 1}, {20, nAmount}, {24, nResponse}, {84, 2}}));
    }
    CTestSafeBox::Reply Deposit(int nAmount)
    {
        return Ask(200042, Body(112, {{0, 5000}, {16, 1}, {20, nAmount}, {84, 1}}));
    }
    std::vector<uint8_t> Purchase(int nKind, int nPassword)
    {
        return Body(324, {{4, 5000}, {12, 2}, {16, 1}, {24, nKind}, {28, nPassword}});
    }

    CTestSafeBox m_box;
    CTestSafeBox::Sender m_sender;
    int m_nChallenge = 1234;
};

} // namespace

TEST_F(SafeBoxTest, UnknownUsersKeepThePlainAnswers)
{
    CTestSafeBox::Reply r;
    std::vector<uint8_t> body = Body(76, {{0, 6000}});
    m_sender.nUserId = 0;
    EXPECT_FALSE(m_box.Request(m_sender, 200043, body.data(), 76, r));
    std::vector<uint8_t> buy = Body(324, {{4, 6000}, {24, 1}});
    EXPECT_FALSE(m_box.Request(m_sender, 401404, buy.data(), 324, r));
    EXPECT_EQ(Say("5000 box=100"), "ok user=5000 box=100 silver=0 score=0 member=0 password=none");
    // The body's user counts only when the connection has entered no one.
    body = Body(76, {{0, 5000}});
    EXPECT_TRUE(m_box.Request(m_sender, 200040, body.data(), 76, r));
    EXPECT_EQ(IntAt(r.body, 4), 100);
    m_sender.nUserId = 6000;
    EXPECT_FALSE(m_box.Request(m_sender, 200040, body.data(), 76, r));
}

TEST_F(SafeBoxTest, ControlLinesSetAndReadTheAccount)
{
    struct Case {
        const char* line;
        const char* reply;
    } cases[] = {
        {"5000", "error no safe box for 5000"},
        {"5000 box=50000 silver=2000 score=-40 member=1 password=1234",
         "ok user=5000 box=50000 silver=2000 score=-40 member=1 password=set"},
        {"5000", "ok user=5000 box=50000 silver=2000 score=-40 member=1 password=set"},
        {"5000 password=-", "ok user=5000 box=50000 silver=2000 score=-40 member=1 password=none"},
        {"5000 password=12a", "error the password is 1 to 16 digits, or -"},
        {"5000 password=12345678901234567", "error the password is 1 to 16 digits, or -"},
        {"5000 box=-1", "error bad field box=-1"},
        {"5000 member=2", "error bad field member=2"},
        {"5000 challenge=100000000", "error bad field challenge=100000000"},
        {"5000 colour=3", "error bad field colour=3"},
        {"cue 200041 1011", "ok"},
        {"cue 401404 deduct", "ok"},
        {"cue 401404 hold", "ok"},
        {"cue 201001 10", "error safebox cue ID CODE [VALUE...] | cue 401404 deduct|hold"},
        {"release", "ok released 0"},
        {"5000 level=%D0%C2", "ok user=5000 box=50000 silver=2000 score=-40 member=1 password=none"},
        {"5000 level=0123456789abcdef", "error the level is a text of at most 15 bytes"},
        {"5000 levelid=x", "error bad value for levelid"},
        {"anonymous on", "ok"},
        {"0 box=1", "error safebox USER [box=N] [silver=N] [score=N] [member=0|1] [password=DIGITS|-] [challenge=N]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Say(c.line), c.reply) << c.line;
}

TEST_F(SafeBoxTest, ChallengesAreFreshAndGoodForOneUse)
{
    Say("5000 box=50000 silver=1000");
    EXPECT_EQ(Ask(200043, Body(76, {{0, 5000}})).nCode, 60000) << "no password";
    // Without a password a withdrawal needs no response.
    EXPECT_EQ(Withdraw(100, 0).nCode, 10);

    Say("5000 password=12345 challenge=42");
    EXPECT_EQ(Challenge(), 42) << "the one asked for";
    m_nChallenge = 99999999;
    EXPECT_EQ(Challenge(), 99999999) << "then the source's, and the older one is gone";
    const int nRight = CTestSafeBox::ExpectedResponse("12345", 99999999);
    EXPECT_EQ(nRight, 1239 + 19998);
    EXPECT_EQ(Withdraw(100, nRight).nCode, 10);
    EXPECT_EQ(Withdraw(100, nRight).nCode, 1011) << "the challenge was used";
    Challenge();
    EXPECT_EQ(Withdraw(100, nRight + 1).nCode, 1011);
    EXPECT_EQ(Withdraw(100, nRight).nCode, 1011) << "a wrong answer uses it up too";
    EXPECT_EQ(Say("5000"), "ok user=5000 box=49800 silver=1200 score=0 member=0 password=set");
}

TEST_F(SafeBoxTest, TransfersMoveSilverAndTellTheTable)
{
    Say("5000 box=5000 silver=3000");
    struct Case {
        bool bDeposit;
        int nAmount;
        int nCode;
        int nBox, nSilver;
    } cases[] = {
        {true, 1000, 10, 6000, 2000},
        {true, 2001, 60005, 6000, 2000}, // more than carried
        {true, 0, 60005, 6000, 2000},
        {true, -5, 60005, 6000, 2000},
        {false, 6000, 10, 0, 8000},
        {false, 1, 60005, 0, 8000},      // more than in the box
    };
    for (const Case& c : cases) {
        CTestSafeBox::Reply r = c.bDeposit ? Deposit(c.nAmount) : Withdraw(c.nAmount, 0);
        EXPECT_EQ(r.nCode, c.nCode) << c.nAmount;
        std::vector<CTestSafeBox::Push> pushes = m_box.TakePushes();
        const std::string expected = "ok user=5000 box=" + std::to_string(c.nBox) +
                                     " silver=" + std::to_string(c.nSilver) + " score=0 member=0 password=none";
        EXPECT_EQ(Say("5000"), expected) << c.nAmount;
        if (c.nCode != 10) {
            EXPECT_TRUE(pushes.empty());
            continue;
        }
        ASSERT_EQ(pushes.size(), 1u);
        const CTestSafeBox::Push& p = pushes[0];
        EXPECT_EQ(p.nId, 211420);
        EXPECT_TRUE(p.bTable);
        EXPECT_EQ(p.nTable, 2);
        EXPECT_EQ(p.nConnection, 3);
        ASSERT_EQ(p.body.size(), 28u);
        EXPECT_EQ(IntAt(p.body, 0), 5000);
        EXPECT_EQ(IntAt(p.body, 4), 1) << "the chair";
        EXPECT_EQ(IntAt(p.body, 8), c.bDeposit ? 2 : 1);
        EXPECT_EQ(IntAt(p.body, 12), c.nAmount);
        EXPECT_EQ(IntAt(p.body, 16), c.nSilver);
    }
    // A short body moves nothing.
    EXPECT_EQ(Ask(200042, Body(100, {{0, 5000}, {20, 10}})).nCode, 60005);
}

TEST_F(SafeBoxTest, CuedAnswersComeOnceAndMoveNothing)
{
    Say("5000 box=5000 silver=3000");
    struct Case {
        const char* cue;
        int nId;
        int nCode;
        std::vector<uint8_t> body;
    } cases[] = {
        {"cue 200042 60092 3000 1000", 200042, 60092, Body(8, {{0, 3000}, {4, 1000}})},
        {"cue 200041 60086 500 2000", 200041, 60086, Body(8, {{0, 500}, {4, 2000}})},
        {"cue 200041 1011", 200041, 1011, {}},
        {"cue 200041 60005", 200041, 60005, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Say(c.cue), "ok");
        CTestSafeBox::Reply r = c.nId == 200042 ? Deposit(100) : Withdraw(100, 0);
        EXPECT_EQ(r.nCode, c.nCode) << c.cue;
        EXPECT_EQ(r.body, c.body) << c.cue;
        EXPECT_TRUE(m_box.TakePushes().empty());
        EXPECT_EQ(Say("5000"), "ok user=5000 box=5000 silver=3000 score=0 member=0 password=none") << c.cue;
    }
    // 60095's figures are 64-bit.
    Say("cue 200041 60095 1 5000000000");
    CTestSafeBox::Reply r = Withdraw(100, 0);
    ASSERT_EQ(r.body.size(), 16u);
    long long v[2];
    memcpy(v, r.body.data(), 16);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], 5000000000LL);
    // The cue is gone: the next one moves silver.
    EXPECT_EQ(Withdraw(100, 0).nCode, 10);
}

TEST_F(SafeBoxTest, PurchasesArePricedByTheServersMemberFlag)
{
    struct Case {
        const char* account;
        int nKind;
        int nPassword; // -2: the right response
        bool bWatcher;
        const char* cue;
        bool bSuccess;
        const char* text;
        int nBoxAfter;
        int nScoreAfter;
    } cases[] = {
        {"box=18000 score=-50 member=0 password=-", 1, -1, false, nullptr, true, "购买成功。", 0, 0},
        {"box=17999 score=-50 member=0 password=-", 1, -1, false, nullptr, false, "银子不够。", 17999, -50},
        {"box=30400 score=5 member=1 password=-", 2, -1, false, nullptr, true, "购买成功。", 0, 30},
        {"box=30399 score=5 member=1 password=-", 2, -1, false, nullptr, false, "银子不够。", 30399, 5},
        {"box=50000 score=5 member=0 password=-", 3, -1, false, nullptr, false, "道具不存在。", 50000, 5},
        {"box=50000 score=5 member=0 password=-", 1, -1, true, nullptr, false, "旁观无法购买道具。", 50000, 5},
        {"box=50000 score=5 member=0 password=-", 1, -1, false, "cue 401404 deduct", false,
         "扣除支付金额失败，请重试！", 50000, 5},
        {"box=50000 score=-5 member=0 password=2468", 1, -2, false, nullptr, true, "购买成功。", 32000, 0},
        {"box=50000 score=-5 member=0 password=2468", 1, 7, false, nullptr, false, "保护密码与登记的不匹配", 50000, -5},
        {"box=50000 score=-5 member=0 password=2468", 1, -1, false, nullptr, false, "保护密码不能为空！", 50000, -5},
    };
    for (const Case& c : cases) {
        Say(std::string("5000 ") + c.account);
        if (c.cue)
            Say(c.cue);
        m_sender.bWatcher = c.bWatcher;
        m_nChallenge = 31415926;
        const bool bPassword = std::string(c.account).find("password=-") == std::string::npos;
        if (bPassword)
            Challenge();
        const int nPassword = c.nPassword == -2 ? CTestSafeBox::ExpectedResponse("2468", 31415926) : c.nPassword;
        CTestSafeBox::Reply r = Ask(401404, Purchase(c.nKind, nPassword));
        EXPECT_EQ(r.nCode, 10);
        EXPECT_TRUE(r.body.empty());
        std::vector<CTestSafeBox::Push> pushes = m_box.TakePushes();
        ASSERT_EQ(pushes.size(), 1u) << c.account;
        const CTestSafeBox::Push& p = pushes[0];
        EXPECT_EQ(p.nId, 401404);
        ASSERT_EQ(p.body.size(), 324u);
        EXPECT_EQ(IntAt(p.body, 4), 5000);
        EXPECT_EQ(IntAt(p.body, 16), 1);
        EXPECT_EQ(IntAt(p.body, 24), c.nKind);
        EXPECT_EQ(IntAt(p.body, 40) != 0, c.bSuccess) << c.account << " kind " << c.nKind;
        EXPECT_STREQ(reinterpret_cast<const char*>(p.body.data() + 44), c.text) << c.account;
        EXPECT_EQ(IntAt(p.body, 300), c.nScoreAfter);
        EXPECT_EQ(p.bTable, c.bSuccess) << "refusals go to the buyer alone";
        std::string state = Say("5000");
        EXPECT_NE(state.find(" box=" + std::to_string(c.nBoxAfter) + " "), std::string::npos) << state;
        EXPECT_NE(state.find(" score=" + std::to_string(c.nScoreAfter) + " "), std::string::npos) << state;
    }
    // In anonymous rooms the result goes to the buyer alone.
    m_sender.bWatcher = false;
    Say("5000 box=18000 password=-");
    Say("anonymous on");
    Ask(401404, Purchase(1, -1));
    std::vector<CTestSafeBox::Push> pushes = m_box.TakePushes();
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(IntAt(pushes[0].body, 40), 1);
    EXPECT_FALSE(pushes[0].bTable);
}

TEST_F(SafeBoxTest, AHeldResultWaitsForItsReleaseAndCarriesTheLevel)
{
    Say("5000 box=50000 score=-5 password=- level=%D0%C2%CA%D6 levelid=3");
    Say("cue 401404 hold");
    Ask(401404, Purchase(1, -1));
    EXPECT_TRUE(m_box.TakePushes().empty()) << "held";
    EXPECT_NE(Say("5000").find(" box=32000 "), std::string::npos) << "bought all the same";
    Ask(401404, Purchase(2, -1));
    ASSERT_EQ(m_box.TakePushes().size(), 1u) << "only the next one is held";
    EXPECT_EQ(Say("release"), "ok released 1");
    std::vector<CTestSafeBox::Push> pushes = m_box.TakePushes();
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(IntAt(pushes[0].body, 24), 1);
    EXPECT_EQ(IntAt(pushes[0].body, 300), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(pushes[0].body.data() + 304), "\xD0\xC2\xCA\xD6");
    EXPECT_EQ(IntAt(pushes[0].body, 320), 3);
    EXPECT_EQ(Say("release"), "ok released 0");
}

TEST_F(SafeBoxTest, LogsMaskThePasswordAndTheResponse)
{
    std::vector<uint8_t> transfer = Body(112, {{0, 5000}, {20, 100}, {24, 0x12345678}});
    std::string hex = CTestSafeBox::MaskedBodyHex(200041, transfer.data(), 112);
    EXPECT_EQ(hex.find("78563412"), std::string::npos);
    EXPECT_EQ(hex.substr(48, 8), "********");
    EXPECT_EQ(hex.size(), 224u);
    std::vector<uint8_t> buy = Body(324, {{4, 5000}, {28, 0x0BADCAFE}});
    hex = CTestSafeBox::MaskedBodyHex(401404, buy.data(), 324);
    EXPECT_EQ(hex.find("fecaad0b"), std::string::npos);
    EXPECT_EQ(hex.substr(56, 8), "********");
    // Other bodies, and bodies too short for the field, stay as they are.
    EXPECT_EQ(CTestSafeBox::MaskedBodyHex(200042, transfer.data(), 112).find("********"), std::string::npos);
    EXPECT_EQ(CTestSafeBox::MaskedBodyHex(200041, transfer.data(), 20).find("********"), std::string::npos);

    EXPECT_EQ(CTestSafeBox::MaskedControlLine("safebox 5000 box=1 password=987654 member=1"),
              "safebox 5000 box=1 password=**** member=1");
    EXPECT_EQ(CTestSafeBox::MaskedControlLine("safebox 5000 password=1 password=22"),
              "safebox 5000 password=**** password=****");

    // The safe box's own lines name no digits of either.
    Say("5000 box=900 password=987654");
    m_nChallenge = 55555555;
    Challenge();
    Withdraw(100, CTestSafeBox::ExpectedResponse("987654", 55555555));
    for (const std::string& line : m_box.TakeLog()) {
        EXPECT_EQ(line.find("987654"), std::string::npos) << line;
        EXPECT_EQ(line.find(std::to_string(CTestSafeBox::ExpectedResponse("987654", 55555555))), std::string::npos)
            << line;
    }
}
