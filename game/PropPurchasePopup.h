// CPropPurchasePopup: a props pop-up with a buy button that runs the
// purchase (CPropPurchase): the props pane's purchase dialogs (344) and the
// table's offers (163). The wait is timer 1111 of the pop-up (10 s) with
// the application's wait text; the password goes to the keypad (347) or,
// without it, to the protection-password dialog; a result found here goes
// to the props pane's result dialog (win32).
#pragma once

#include "PropPurchase.h"
#include "PropsPopupDlg.h"

class CPropPurchasePopup : public CPropsPopupDlg, public IPropPurchaseUi {
public:
    enum { TIMER_WAIT = 1111 };

    CPropPurchasePopup(UINT nIDTemplate, int nBuyButton, BOOL bOffer, int nRightOffset, int nBottomOffset, int cx,
                       int cy, int nDragStrip);
    ~CPropPurchasePopup() override;

    void SetKind(int nKind) { m_purchase.SetKind(nKind); }
    int GetKind() const { return m_purchase.GetKind(); }
    CPropPurchase& GetPurchase() { return m_purchase; }

    // Creates the pop-up when it has no window, lets the player buy again
    // and shows it.
    void ShowPopup(CWnd* pParent);
    // The wait ends, then the pop-up hides.
    void HidePopup();
    // The own purchase's result arrived: the wait ends; hidden when shown.
    void OnPurchaseResult();

    // --- IPropPurchaseUi ----------------------------------------------------------
    void ShowWatcherRefusal() override;
    BOOL AskChallengeResponse(int nChallenge, int& nResponse) override;
    void ShowFailure(LPCTSTR pszText) override;
    void Pause(UINT nMilliseconds) override;
    void UpdateBuyButton() override;
    void ShowWaitText(BOOL bShow) override;
    void SetWaitTimer(BOOL bRun) override;
    void ShowLocalResult(const PropBuyRecord& record, int nSafeBoxSilver) override;

    BOOL OnInitDialog() override;

protected:
    // The buy button (1154, 165): the purchase for the own user.
    void OnBuy();
    // The close button (1156, 164): the wait ends, the window goes.
    void OnClosePopup();
    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();
    BOOL IsOwnWatcher() const;
    BOOL IsOwnMember() const;
    DECLARE_MESSAGE_MAP()

private:
    int m_nBuyButton;
    CPropPurchase m_purchase;
    UINT_PTR m_nWaitTimer = 0;
};
