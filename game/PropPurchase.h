// The two props sold for safe-box silver and one purchase's road, without
// windows: prices and names, the purchase record, and CPropPurchase, which
// runs a buy button's steps (watcher refusal, the challenge and its
// response, the wait, the safe box's silver against the price, the
// request) through a request port and the dialog that owns it. The props
// pane's purchase dialogs and the table's offer dialogs each hold one.
// Portable; user-interface thread only.
#pragma once

#include "AfxString.h"
#include "AfxTypes.h"
#include "PropBuyRecord.h"
#include "RequestPort.h"

// The two props.
enum { PROP_CLEAR_NEGATIVE = 1, PROP_SCORE_JUMP = 2 };

// The price in silver of a kind (member price for members); 0 for a kind
// that is not sold.
int PropPrice(int nKind, BOOL bMember);
// "负分清零", "积分跃龙门"; empty for another kind.
LPCTSTR PropName(int nKind);
// The price in ten thousands as the dialogs write it: "1.8", "1.44", "3.8",
// "3.04"; empty for another kind.
LPCTSTR PropPriceText(int nKind, BOOL bMember);

// The web pages of the purchase: the pay site's top-up page "/game/?cm=19",
// the user site's "/securepwd_modify.html" and the shop site's "/props/".
// The sites are settings of the program's settings file: [WEB] Pay, User
// and Shop (a trailing '/' is dropped).
enum PropsPage { PROPS_PAGE_TOP_UP, PROPS_PAGE_PROTECT_PWD, PROPS_PAGE_SHOP };
CString PropsPageUrl(PropsPage page, LPCTSTR pszSettingsPath);

// The request for "me" (zeroed first): kind, the challenge's response (or
// kPropNoPassword), the member and offer flags.
void BuildPropBuyRecord(PropBuyRecord& record, const RequestIdentity& me, int nKind, int nPassword,
                        BOOL bMember, BOOL bOffer);
// The purchase's local refusal for too little silver ("银子不够。").
PropBuyRecord MakeNotEnoughSilverRecord(int nKind);

// What a purchase needs from the dialog that runs it.
class IPropPurchaseUi {
public:
    virtual ~IPropPurchaseUi() = default;
    // The 10-second countdown box "旁观无法购买道具。".
    virtual void ShowWatcherRefusal() = 0;
    // The response to the challenge: the keypad, or the protection-password
    // dialog without it. FALSE unless the player confirmed.
    virtual BOOL AskChallengeResponse(int nChallenge, int& nResponse) = 0;
    // A message box with the main window's title and the information icon.
    virtual void ShowFailure(LPCTSTR pszText) = 0;
    // The 100-ms pause after each safe-box request.
    virtual void Pause(UINT nMilliseconds) = 0;
    // The buy button takes CPropPurchase::IsBuyEnabled.
    virtual void UpdateBuyButton() = 0;
    // The wait text "正在购买中，请稍候..." shown or hidden; the wait's
    // timer (1111, 10 s) started or stopped.
    virtual void ShowWaitText(BOOL bShow) = 0;
    virtual void SetWaitTimer(BOOL bRun) = 0;
    // The props pane's result dialog shows a result found here (the
    // safe box's silver with it).
    virtual void ShowLocalResult(const PropBuyRecord& record, int nSafeBoxSilver) = 0;
};

class CPropPurchase {
public:
    enum Outcome {
        BUY_NOTHING,      // no kind, or a kind not sold
        BUY_WATCHER,      // refused: a watcher
        BUY_CANCELLED,    // the player left the password dialog
        BUY_FAILED,       // a safe-box request failed (told in a box)
        BUY_NOT_ENOUGH,   // the box holds less than the price (the local result)
        BUY_SENT,         // the request went; the result comes as a notification
    };
    enum { kWaitMs = 10000, kPauseMs = 100 };

    // The wait text of every purchase.
    static const char kWaitText[];

    CPropPurchase(IPropPurchaseUi& ui, BOOL bOffer) : m_ui(ui), m_bOffer(bOffer) {}
    CPropPurchase(const CPropPurchase&) = delete;
    CPropPurchase& operator=(const CPropPurchase&) = delete;

    void SetKind(int nKind) { m_nKind = nKind; }
    int GetKind() const { return m_nKind; }

    // The buy button's steps for "me" (the port's identity) with the
    // membership given.
    Outcome Buy(IRequestPort& port, BOOL bMember);

    // Waiting: from the safe box's request until a result, the local
    // silver check or the time-out.
    BOOL IsWaiting() const { return m_bWaiting; }
    // A request went and its result has not come: the buy button stays
    // disabled through the time-out, so that a purchase that still lands
    // cannot be made twice.
    BOOL IsOutstanding() const { return m_bOutstanding; }
    BOOL IsBuyEnabled(BOOL bWatcher) const { return !bWatcher && !m_bWaiting && !m_bOutstanding; }

    // The wait's end (timer, hiding, closing): timer and wait text stop;
    // the button comes back unless a request is outstanding.
    void EndWait();
    // The result of this dialog's purchase arrived.
    void OnResult();
    // The dialog opens again: the player may buy again.
    void OnOpened();

private:
    void BeginWait();

    IPropPurchaseUi& m_ui;
    BOOL m_bOffer;
    int m_nKind = 0;
    BOOL m_bWaiting = FALSE;
    BOOL m_bOutstanding = FALSE;
};
