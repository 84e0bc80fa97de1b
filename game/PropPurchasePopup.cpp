/*
 * Connects the purchase logic to a window. A click goes through OnBuy to m_purchase, which calls
 * back into the IPropPurchaseUi methods here for the password, messages, button and timer. Those
 * callbacks can come without a window, so the ones that touch controls or the timer test for it
 * first. The purchase's flags live in the object and not in the window, so they outlast its
 * destruction until ShowPopup resets the outstanding one.
 */
#include "PropPurchasePopup.h"

#include "PwdKeypadDlg.h"
#include "TeskApp.h"
#include "TeskPanes.h"
#include "WithdrawDlg.h"
#include "ZflLog.h"
#include "ZflSystem.h"

BEGIN_MESSAGE_MAP(CPropPurchasePopup, CPropsPopupDlg)
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CPropPurchasePopup::CPropPurchasePopup(UINT nIDTemplate, int nBuyButton, BOOL bOffer, int nRightOffset,
                                       int nBottomOffset, int cx, int cy, int nDragStrip)
    : CPropsPopupDlg(nIDTemplate, nRightOffset, nBottomOffset, cx, cy, nDragStrip), m_nBuyButton(nBuyButton),
      m_purchase(*this, bOffer)
{
}

CPropPurchasePopup::~CPropPurchasePopup()
{
    // Destroyed here, while this class's message map and m_purchase still exist, so that OnDestroy
    // can stop the timer.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CPropPurchasePopup::OnInitDialog()
{
    CPropsPopupDlg::OnInitDialog();
    // A new button starts in its template's state; this gives it the purchase's state and keeps it
    // off for watchers.
    UpdateBuyButton();
    return TRUE;
}

BOOL CPropPurchasePopup::IsOwnWatcher() const
{
    const CTeskApp* pApp = App();
    return pApp != nullptr && pApp->IsWatcher();
}

BOOL CPropPurchasePopup::IsOwnMember() const
{
    const CTeskApp* pApp = App();
    return pApp != nullptr && pApp->IsMember(pApp->GetUserId());
}

void CPropPurchasePopup::ShowPopup(CWnd* pParent)
{
    if (!CreatePopup(pParent))
        return;
    // Comes after CreatePopup so that the button exists when its state is refreshed.
    m_purchase.OnOpened();
    MoveWindow(GetPopupRect(), FALSE);
    ShowWindow(SW_SHOW);
    Invalidate(FALSE);
}

void CPropPurchasePopup::HidePopup()
{
    // The wait text belongs to the application and would stay on screen if the pop-up hid without
    // this.
    m_purchase.EndWait();
    if (HasWindow())
        ShowWindow(SW_HIDE);
}

void CPropPurchasePopup::OnPurchaseResult()
{
    // Runs for a hidden or closed pop-up too, since its purchase may still be outstanding.
    m_purchase.OnResult();
    if (IsShown())
        ShowWindow(SW_HIDE);
}

void CPropPurchasePopup::OnBuy()
{
    CTeskApp* pApp = App();
    if (pApp == nullptr || pApp->GetChannel() == nullptr)
        return;
    // No second purchase meanwhile: the requests pump messages.
    if (m_purchase.IsWaiting() || m_purchase.IsOutstanding())
        return;
    m_purchase.Buy(*pApp->GetChannel(), IsOwnMember());
}

void CPropPurchasePopup::OnClosePopup()
{
    // Comes before DestroyWindow, while the window can still stop its timer. An outstanding
    // purchase stays outstanding.
    m_purchase.EndWait();
    DestroyWindow();
}

void CPropPurchasePopup::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TIMER_WAIT) {
        // The result is unknown: the wait ends, the button stays off.
        m_purchase.EndWait();
        return;
    }
    CPropsPopupDlg::OnTimer(nIDEvent);
}

void CPropPurchasePopup::OnDestroy()
{
    // Covers a window that goes by a way other than OnClosePopup. The zeroed id keeps a later
    // window from killing a timer that is not its own.
    if (m_nWaitTimer != 0) {
        KillTimer(m_nWaitTimer);
        m_nWaitTimer = 0;
    }
    CPropsPopupDlg::OnDestroy();
}

// --- IPropPurchaseUi ---------------------------------------------------------------

void CPropPurchasePopup::ShowWatcherRefusal()
{
    const char kText[] = "旁观无法购买道具。";
    ZflLogWrite("box: %s", kText);
    CTeskApp* pApp = App();
    if (pApp != nullptr && pApp->GetAppUi() != nullptr)
        pApp->GetAppUi()->ShowMessageBox(kText, 10, MB_OKCANCEL | MB_ICONINFORMATION, FALSE);
}

BOOL CPropPurchasePopup::AskChallengeResponse(int nChallenge, int& nResponse)
{
    if (CPwdKeypadDlg::IsAvailable()) {
        CPwdKeypadDlg keypad(this);
        keypad.SetKeypadChallenge(nChallenge);
        return TakeChallengeResponse(keypad, nResponse);
    }
    // Either way a FALSE return makes Buy end as cancelled, before the wait has begun.
    return AskProtectPwdResponse(this, nChallenge, nResponse);
}

void CPropPurchasePopup::ShowFailure(LPCTSTR pszText)
{
    ZflLogWrite("box: %s", pszText);
    CString strTitle;
    // Without a main window the box appears with an empty title.
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->GetWindowText(strTitle);
    MessageBox(pszText, strTitle, MB_ICONINFORMATION);
}

void CPropPurchasePopup::Pause(UINT nMilliseconds)
{
    ZflSleep(nMilliseconds);
}

void CPropPurchasePopup::UpdateBuyButton()
{
    // EndWait reaches this from HidePopup even when the window is gone; OnInitDialog sets the
    // button of the next window.
    if (CWnd* pButton = HasWindow() ? GetDlgItem(m_nBuyButton) : nullptr)
        pButton->EnableWindow(m_purchase.IsBuyEnabled(IsOwnWatcher()));
}

void CPropPurchasePopup::ShowWaitText(BOOL bShow)
{
    if (CTeskApp* pApp = App())
        pApp->ShowStatusText(CPropPurchase::kWaitText, bShow);
}

void CPropPurchasePopup::SetWaitTimer(BOOL bRun)
{
    if (!HasWindow())
        return;
    // An earlier timer goes first, so a restart gets the full 10 seconds and one timer runs at a
    // time.
    if (m_nWaitTimer != 0) {
        KillTimer(m_nWaitTimer);
        m_nWaitTimer = 0;
    }
    if (bRun)
        m_nWaitTimer = SetTimer(TIMER_WAIT, CPropPurchase::kWaitMs);
}

void CPropPurchasePopup::ShowLocalResult(const PropBuyRecord& record, int nSafeBoxSilver)
{
    CTeskApp* pApp = App();
    ITeskPanes* pPanes = pApp ? pApp->GetTeskPanes() : nullptr;
    // Without the panes or the props view the result is dropped and no dialog shows.
    if (IPropsView* pProps = pPanes ? pPanes->GetPropsView() : nullptr)
        pProps->ShowBuyResult(record, nSafeBoxSilver);
}
