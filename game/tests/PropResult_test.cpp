// A purchase's result: the record read within its body with its texts
// terminated, the result dialog's state and text per server text, and
// where the props pane sends each result (own purchase or another
// buyer's, offer or pane, anonymous room or not, watcher).
#include "TeskFakes.h"

#include "PropResult.h"

#include <gtest/gtest.h>

#include <cstring>

using fakes::Bytes;

namespace {

// The launch line names this user as the local player, so a record with the same id is an own
// purchase.
const int kOwnUser = 5000;

// Builds a record with the fields not named here at zero. The text is copied one byte short of its
// field, so the zero from memset always ends it.
PropBuyRecord Record(int nUser, int nChair, int nKind, int nOffer, int nSuccess, const char* pszText = "")
{
    PropBuyRecord r;
    std::memset(&r, 0, sizeof r);
    r.nUserId = nUser;
    r.nChairNo = nChair;
    r.nPropKind = nKind;
    r.nOffer = nOffer;
    r.nSuccess = nSuccess;
    std::strncpy(r.szResultText, pszText, sizeof r.szResultText - 1);
    return r;
}

TEST(PropResult, TheRecordStaysInsideTheBodyAndItsTexts)
{
    // Both texts fill their fields without a zero; the body stops at the level text.
    Bytes b(320);
    // User at 4, chair at 16, kind at 24, success at 40, score at 300. The 256 bytes from 44 end
    // right at the score, and the 16 from 304 end at 320, the body's size, so the level id at 320
    // lies outside.
    b.Int(4, 7000).Int(16, 2).Int(24, 1).Int(40, 1).Int(300, 0);
    std::memset(&b.v[44], 'a', 256);
    std::memset(&b.v[304], 'b', 16);
    const PropBuyRecord r = ReadPropBuyRecord(NotifyBody(b.data(), b.size()));
    EXPECT_EQ(r.nUserId, 7000);
    EXPECT_EQ(r.nChairNo, 2);
    // The last byte of the field gives way to the terminator: 256 letters leave 255 here, and 16
    // leave 15 in the level text.
    EXPECT_EQ(std::string(r.szResultText), std::string(255, 'a'));
    EXPECT_EQ(std::string(r.szLevelText), std::string(15, 'b'));
    EXPECT_EQ(r.nLevelId, 0) << "beyond the body";

    // A null body of size zero still gives a usable record, with zero numbers and empty texts.
    const PropBuyRecord none = ReadPropBuyRecord(NotifyBody(nullptr, 0));
    EXPECT_EQ(none.nUserId, 0);
    EXPECT_STREQ(none.szResultText, "");
}

TEST(PropResult, EachServerTextHasItsState)
{
    // The silver splits one server text into two states: with -1 the text is passed on as a plain
    // failure, otherwise the gap to the price is shown. Kind 1 costs 18000, so 17999 is short by
    // 1; kind 2 costs 38000, or 30400 for a member, so 30399 is short by 1. Kinds 0 and 3 give
    // PROP_RESULT_NONE, even on success.
    struct Case {
        int nKind;
        int nSuccess;
        const char* pszText;
        int nSilver;
        BOOL bMember;
        int nState;
        const char* pszShown;
    } cases[] = {
        {1, 1, "购买成功。", -1, FALSE, PROP_RESULT_SUCCESS, "购买成功。"},
        {2, 5, "", -1, FALSE, PROP_RESULT_SUCCESS, ""},
        {1, 0, "银子不够。", 17999, FALSE, PROP_RESULT_NOT_ENOUGH, "保险箱银两不足（差1两），请充值后重试！"},
        {2, 0, "银子不够。", 30399, TRUE, PROP_RESULT_NOT_ENOUGH, "保险箱银两不足（差1两），请充值后重试！"},
        {2, 0, "银子不够。", 0, FALSE, PROP_RESULT_NOT_ENOUGH, "保险箱银两不足（差38000两），请充值后重试！"},
        {1, 0, "银子不够。", -1, FALSE, PROP_RESULT_FAILED, "银子不够。"},
        {1, 0, "扣除支付金额失败，请重试！", -1, FALSE, PROP_RESULT_NEED_PASSWORD,
         "您今天使用银两将超过200万两，请设置保护密码后再进行购买。"},
        {2, 0, "保护密码与登记的不匹配", -1, FALSE, PROP_RESULT_PASSWORD,
         "密码输入错误或今日使用银子达上限，请重试或联系Korvane客服！"},
        {1, 0, "保护密码不能为空！", -1, TRUE, PROP_RESULT_PASSWORD,
         "密码输入错误或今日使用银子达上限，请重试或联系Korvane客服！"},
        {1, 0, "旁观无法购买道具。", -1, FALSE, PROP_RESULT_FAILED, "旁观无法购买道具。"},
        // Exact bytes: a trailing blank is another text.
        {1, 0, "银子不够。 ", 100, FALSE, PROP_RESULT_FAILED, "银子不够。 "},
        {3, 1, "购买成功。", -1, FALSE, PROP_RESULT_NONE, ""},
        {0, 0, "银子不够。", 5, FALSE, PROP_RESULT_NONE, ""},
    };
    for (const Case& c : cases) {
        const PropResultView v = MakePropResultView(Record(kOwnUser, 2, c.nKind, 0, c.nSuccess, c.pszText),
                                                    c.nSilver, c.bMember);
        EXPECT_EQ(v.nState, c.nState) << c.pszText << " " << c.nSilver;
        EXPECT_STREQ(v.strText, c.pszShown) << c.pszText;
        EXPECT_EQ(v.nKind, c.nKind);
        EXPECT_EQ(v.nSafeBoxSilver, c.nSilver);
    }
}

class PropResultRouteTest : public ::testing::Test {
protected:
    // nChair is the local player's own chair, which may differ from the chair in a record; -1
    // stands for having none.
    void Launch(int nRoomFlags, BOOL bWatcher, int nChair = 2)
    {
        CString line;
        line.Format("88|127.0.0.1|31|0|0|%d|5|%d|%d|0|title|0|0|%d|0", kOwnUser, nChair, bWatcher ? 1 : 0,
                    nRoomFlags);
        ASSERT_TRUE(host.state.ApplyHallCommandLine(line));
    }
    fakes::Host host;
};

TEST_F(PropResultRouteTest, OwnResultsGoToTheirDialogsAndEverySuccessToARow)
{
    // nWaitKind 0 means that no dialog's wait ends, nRowUser 0 that no list row changes and
    // nRecordChair -1 that no seat record changes. Room flag 8 makes the room anonymous. There an
    // own purchase lands on the launch chair: the record says 3, the expected chair is 2. Chair 4
    // is past the last seat, so that buyer keeps his row but has no record.
    struct Case {
        const char* pszName;
        int nRoomFlags;
        BOOL bWatcher;
        PropBuyRecord record;
        int nWaitKind;
        BOOL bOffer, bToast, bResult;
        int nRowUser, nRecordChair;
        BOOL bOnlyWithRow;
    } cases[] = {
        {"own pane purchase", 0, FALSE, Record(kOwnUser, 2, 1, 0, 1), 1, FALSE, FALSE, TRUE, kOwnUser, 2, FALSE},
        {"own pane failure", 0, FALSE, Record(kOwnUser, 2, 2, 0, 0), 2, FALSE, FALSE, TRUE, 0, -1, FALSE},
        {"own offer success: the toast only", 0, FALSE, Record(kOwnUser, 2, 2, 1, 1), 2, TRUE, TRUE, FALSE,
         kOwnUser, 2, FALSE},
        {"own offer failure: the result dialog", 0, FALSE, Record(kOwnUser, 2, 1, 1, 0), 1, TRUE, FALSE, TRUE, 0,
         -1, FALSE},
        {"own, a kind not sold", 0, FALSE, Record(kOwnUser, 2, 9, 0, 0), 0, FALSE, FALSE, TRUE, 0, -1, FALSE},
        {"another buyer in a normal room", 0, FALSE, Record(7000, 0, 1, 0, 1), 0, FALSE, FALSE, FALSE, 7000, 0,
         FALSE},
        {"another buyer's failure", 0, FALSE, Record(7000, 0, 1, 0, 0), 0, FALSE, FALSE, FALSE, 0, -1, FALSE},
        {"another buyer beyond the chairs", 0, FALSE, Record(7000, 4, 1, 0, 1), 0, FALSE, FALSE, FALSE, 7000, -1,
         FALSE},
        {"another buyer in an anonymous room", 8, FALSE, Record(7000, 0, 1, 0, 1), 0, FALSE, FALSE, FALSE, 0, -1,
         FALSE},
        {"own purchase in an anonymous room", 8, FALSE, Record(kOwnUser, 3, 1, 0, 1), 1, FALSE, FALSE, TRUE,
         kOwnUser, 2, TRUE},
        {"a watcher of an anonymous room sees the buyer's row", 8, TRUE, Record(7000, 1, 2, 0, 1), 0, FALSE, FALSE,
         FALSE, 7000, 1, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Each case launches again into the same host, so the room flags and watcher state of the
        // case before are replaced.
        Launch(c.nRoomFlags, c.bWatcher);
        const PropResultRoute r = RoutePropResult(c.record, host.state);
        EXPECT_EQ(r.nWaitKind, c.nWaitKind);
        EXPECT_EQ(r.bOfferDialog, c.bOffer);
        EXPECT_EQ(r.bToast, c.bToast);
        EXPECT_EQ(r.bResultDialog, c.bResult);
        EXPECT_EQ(r.nRowUser, c.nRowUser);
        EXPECT_EQ(r.nRecordChair, c.nRecordChair);
        EXPECT_EQ(r.bOnlyWithRow, c.bOnlyWithRow);
    }
}

TEST_F(PropResultRouteTest, AnAnonymousRoomWithoutAChairChangesNoRecord)
{
    // The record's chair 2 must not stand in for the missing own chair: the row of user 5000 still
    // changes, a seat record does not.
    Launch(8, FALSE, -1);
    const PropResultRoute r = RoutePropResult(Record(kOwnUser, 2, 1, 0, 1), host.state);
    EXPECT_EQ(r.nRowUser, kOwnUser);
    EXPECT_EQ(r.nRecordChair, -1);
}

} // namespace
