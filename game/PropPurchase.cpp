/*
 * Holds the prop and page tables and runs a purchase step by step. Buy goes from the identity
 * through the password challenge and the safe box's silver to the purchase request, and reports to
 * the dialog through m_ui. Two flags carry the state between calls: waiting, which the time-out
 * ends, and outstanding, which lasts until a result or a new opening. Both keep the buy button
 * off.
 */
#include "PropPurchase.h"

#include "SafeBoxRequests.h"
#include "SafeBoxValues.h"
#include "TeskIds.h"
#include "ZflSystem.h"

#include <cstring>

namespace {

// Each price stands twice, in silver and as text in ten thousands (18000 and "1.8"), and the two
// have to change together. The member price is 80 percent: 18000 gives 14400, 38000 gives 30400.
struct PropEntry {
    int nKind;
    const char* pszName;
    int nPrice;
    int nMemberPrice;
    const char* pszPrice;
    const char* pszMemberPrice;
};

const PropEntry kProps[] = {
    {PROP_CLEAR_NEGATIVE, "负分清零", 18000, 14400, "1.8", "1.44"},
    {PROP_SCORE_JUMP, "积分跃龙门", 38000, 30400, "3.8", "3.04"},
};

const PropEntry* FindProp(int nKind)
{
    for (const PropEntry& e : kProps)
        if (e.nKind == nKind)
            return &e;
    return nullptr;
}

struct PageEntry {
    const char* pszKey;
    const char* pszDefaultSite;
    const char* pszPath;
};
// Indexed directly by PropsPage, so the rows keep the order of that enum.
const PageEntry kPages[] = {
    {"Pay", "http://pay.tesk.example", "/game/?cm=19"},
    {"User", "http://user.tesk.example", "/securepwd_modify.html"},
    {"Shop", "http://shop.tesk.example", "/props/"},
};

const char kSilverReadFailed[] = "获取保险箱银两失败，请重试或联系Korvane客服。";

} // namespace

const char CPropPurchase::kWaitText[] = "正在购买中，请稍候...";

int PropPrice(int nKind, BOOL bMember)
{
    const PropEntry* p = FindProp(nKind);
    // 0 doubles as "not sold"; Buy and the result code test for it, so a sold prop needs a price
    // above 0 in both columns.
    return p == nullptr ? 0 : bMember ? p->nMemberPrice : p->nPrice;
}

LPCTSTR PropName(int nKind)
{
    const PropEntry* p = FindProp(nKind);
    return p == nullptr ? "" : p->pszName;
}

LPCTSTR PropPriceText(int nKind, BOOL bMember)
{
    const PropEntry* p = FindProp(nKind);
    return p == nullptr ? "" : bMember ? p->pszMemberPrice : p->pszPrice;
}

CString PropsPageUrl(PropsPage page, LPCTSTR pszSettingsPath)
{
    const PageEntry& e = kPages[page];
    char site[260] = {};
    ZflGetProfileString("WEB", e.pszKey, e.pszDefaultSite, site, sizeof site, pszSettingsPath);
    CString url(site);
    // The paths begin with '/', so a site set with a trailing slash would otherwise give two.
    url.TrimRight('/');
    return url + e.pszPath;
}

void BuildPropBuyRecord(PropBuyRecord& record, const RequestIdentity& me, int nKind, int nPassword,
                        BOOL bMember, BOOL bOffer)
{
    // The whole record is sent, so the reserved and answer fields have to go as zeros and not as
    // leftover stack bytes.
    std::memset(&record, 0, sizeof record);
    record.nUserId = me.nUserId;
    record.nRoomId = me.nRoomId;
    record.nTableNo = me.nTable;
    record.nChairNo = me.nChair;
    record.nWatcher = 0;
    record.nPropKind = nKind;
    record.nPassword = nPassword;
    record.nMember = bMember ? 1 : 0;
    record.nOffer = bOffer ? 1 : 0;
}

PropBuyRecord MakeNotEnoughSilverRecord(int nKind)
{
    PropBuyRecord record;
    std::memset(&record, 0, sizeof record);
    record.nPropKind = nKind;
    // MakePropResultView compares this exact text to find the not-enough case, and nSuccess stays
    // 0. A change here has to be made there too.
    std::strcpy(record.szResultText, "银子不够。");
    return record;
}

CPropPurchase::Outcome CPropPurchase::Buy(IRequestPort& port, BOOL bMember)
{
    const int nPrice = PropPrice(m_nKind, bMember);
    if (nPrice == 0)
        return BUY_NOTHING;
    const RequestIdentity me = GetIdentity(port);
    if (me.bWatcher) {
        m_ui.ShowWatcherRefusal();
        return BUY_WATCHER;
    }

    CString strText;
    BYTE challenge[kSafeBoxChallengeAnswerSize] = {};
    int nCode = 0;
    // Three ways on: a challenge leads to the password question, GA_SAFEBOX_NO_PASSWORD goes on
    // with kPropNoPassword, and another code ends the purchase with the request's text.
    const BOOL bChallenge = RequestSafeBoxChallenge(port, strText, challenge, nCode);
    m_ui.Pause(kPauseMs);
    int nPassword = kPropNoPassword;
    if (bChallenge) {
        int nChallenge = 0;
        if (!ReadChallengeNumber(challenge, nChallenge, strText)) {
            m_ui.ShowFailure(strText);
            return BUY_FAILED;
        }
        if (!m_ui.AskChallengeResponse(nChallenge, nPassword))
            return BUY_CANCELLED;
    } else if (nCode != GA_SAFEBOX_NO_PASSWORD) {
        m_ui.ShowFailure(strText);
        return BUY_FAILED;
    }

    // The wait begins after the password question, so the player's typing does not use up its 10
    // seconds. From here a path that sends nothing has to call EndWait.
    BeginWait();
    BYTE box[kSafeBoxOpenAnswerSize] = {};
    strText.Empty();
    const BOOL bOpened = RequestSafeBoxOpen(port, strText, box);
    m_ui.Pause(kPauseMs);
    if (!bOpened) {
        // Wiped before the message box, which may stay open for long.
        WipeSecret(&nPassword, sizeof nPassword);
        EndWait();
        m_ui.ShowFailure(kSilverReadFailed);
        return BUY_FAILED;
    }
    const int nSilver = SafeBoxSilverOf(box);
    // Exactly the price is enough: 18000 in the box buys a prop at 18000, 17999 does not.
    if (nSilver < nPrice) {
        WipeSecret(&nPassword, sizeof nPassword);
        EndWait();
        m_ui.ShowLocalResult(MakeNotEnoughSilverRecord(m_nKind), nSilver);
        return BUY_NOT_ENOUGH;
    }

    PropBuyRecord record;
    BuildPropBuyRecord(record, me, m_nKind, nPassword, bMember, m_bOffer);
    // The response now lives in the record alone, which is wiped as soon as the request returns,
    // sent or not.
    WipeSecret(&nPassword, sizeof nPassword);
    CRequestAnswer answer;
    strText.Empty();
    const BOOL bSent = CallRequest(port, strText, GR_BUY_PROP, record, FALSE, answer);
    WipeSecret(&record, sizeof record);
    if (!bSent) {
        // Nothing left: the player may try again.
        EndWait();
        m_ui.ShowFailure(strText.IsEmpty() ? "请求发送失败。" : (LPCTSTR)strText);
        return BUY_FAILED;
    }
    // The wait keeps running until OnResult or the time-out. If the timer already ended it during
    // the request, this flag alone keeps the button off.
    m_bOutstanding = TRUE;
    m_ui.UpdateBuyButton();
    return BUY_SENT;
}

void CPropPurchase::BeginWait()
{
    m_bWaiting = TRUE;
    m_ui.UpdateBuyButton();
    m_ui.ShowWaitText(TRUE);
    m_ui.SetWaitTimer(TRUE);
}

// Also called with no wait running, for example when a pop-up hides. m_bOutstanding stays as it
// is, so the button may remain disabled.
void CPropPurchase::EndWait()
{
    m_ui.SetWaitTimer(FALSE);
    m_bWaiting = FALSE;
    m_ui.UpdateBuyButton();
    m_ui.ShowWaitText(FALSE);
}

void CPropPurchase::OnResult()
{
    // Cleared first, because EndWait computes the button's state from both flags.
    m_bOutstanding = FALSE;
    EndWait();
}

void CPropPurchase::OnOpened()
{
    m_bOutstanding = FALSE;
    m_ui.UpdateBuyButton();
}
