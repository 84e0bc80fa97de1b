/*
 * Reads the purchase notification, turns it into the state and text of the result dialog, and
 * decides who sees what. MakePropResultView also takes records made locally for too little silver,
 * so both kinds of result share one set of texts. RoutePropResult looks at the buyer, the offer
 * flag, success and the kind of room.
 */
#include "PropResult.h"

#include "GameState.h"
#include "PropPurchase.h"

#include <cstring>

PropBuyRecord ReadPropBuyRecord(const NotifyBody& body)
{
    PropBuyRecord record;
    body.CopyOut(0, &record, (int)sizeof record);
    // A text that fills its field arrives without a terminating zero; later string calls need one.
    record.szResultText[sizeof record.szResultText - 1] = '\0';
    record.szLevelText[sizeof record.szLevelText - 1] = '\0';
    return record;
}

PropResultView MakePropResultView(const PropBuyRecord& record, int nSafeBoxSilver, BOOL bMember)
{
    PropResultView view;
    view.nKind = record.nPropKind;
    view.nSafeBoxSilver = nSafeBoxSilver;
    const int nPrice = PropPrice(record.nPropKind, bMember);
    // A kind not sold returns before the text is taken, leaving the view's default state.
    if (nPrice == 0)
        return view;
    char text[sizeof record.szResultText];
    std::memcpy(text, record.szResultText, sizeof text);
    // Terminated again here because the record need not come from ReadPropBuyRecord.
    text[sizeof text - 1] = '\0';
    view.strText = text;
    if (record.nSuccess != 0) {
        view.nState = PROP_RESULT_SUCCESS;
        return view;
    }
    view.nState = PROP_RESULT_FAILED;
    // The refusals are told apart by their whole text; one differing character leaves
    // PROP_RESULT_FAILED with the text as received.
    if (std::strcmp(text, "银子不够。") == 0) {
        // With -1 the missing amount is unknown and the plain failure stays. With 5000 in the box
        // and a price of 18000 the text names 13000; for a member, 14400 gives 9400.
        if (nSafeBoxSilver != -1) {
            view.nState = PROP_RESULT_NOT_ENOUGH;
            view.strText.Format("保险箱银两不足（差%d两），请充值后重试！", nPrice - nSafeBoxSilver);
        }
    } else if (std::strcmp(text, "扣除支付金额失败，请重试！") == 0) {
        view.nState = PROP_RESULT_NEED_PASSWORD;
        view.strText = "您今天使用银两将超过200万两，请设置保护密码后再进行购买。";
    } else if (std::strcmp(text, "保护密码与登记的不匹配") == 0 || std::strcmp(text, "保护密码不能为空！") == 0) {
        view.nState = PROP_RESULT_PASSWORD;
        view.strText = "密码输入错误或今日使用银子达上限，请重试或联系Korvane客服！";
    }
    return view;
}

PropResultRoute RoutePropResult(const PropBuyRecord& record, const CGameState& state)
{
    PropResultRoute route;
    const int nOwnUser = state.GetUserId();
    const BOOL bKnownKind = PropPrice(record.nPropKind, FALSE) != 0;
    if (record.nUserId == nOwnUser) {
        route.bOfferDialog = record.nOffer == 1;
        route.nWaitKind = bKnownKind ? record.nPropKind : 0;
        // An own purchase gets one of two: a successful offer the toast, everything else the
        // result dialog. For a successful offer of an unknown kind neither is set here.
        if (route.bOfferDialog && record.nSuccess != 0)
            route.bToast = bKnownKind;
        else
            route.bResultDialog = TRUE;
    }
    // Failures concern the buyer alone, so no row is touched.
    if (record.nSuccess == 0)
        return route;
    // In an anonymous room a player's view takes in the own purchase alone, with the chair from
    // the local state; otherwise user and chair come from the record. Chairs outside 0 to 3 become
    // -1.
    if (state.IsAnonymousRoom() && !state.IsWatcher()) {
        if (record.nUserId != nOwnUser)
            return route;
        route.nRowUser = nOwnUser;
        const int nChair = state.GetChairNo();
        route.nRecordChair = nChair >= 0 && nChair <= 3 ? nChair : -1;
        route.bOnlyWithRow = TRUE;
    } else {
        route.nRowUser = record.nUserId;
        route.nRecordChair = record.nChairNo >= 0 && record.nChairNo <= 3 ? record.nChairNo : -1;
    }
    return route;
}
