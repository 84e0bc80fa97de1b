// CPropsView: the props pane (form 343, 60 px high in the main window's
// right column). Four framed slots: the two props' buttons open their
// purchase dialogs, the third opens the shop page, the fourth is an empty
// frame on screens 1366 px wide or more. Resting the mouse on a prop shows
// its name in a tip. The pane takes the purchase results (401404): the own
// purchase's dialog ends its wait, the result dialog or an offer's toast
// shows it, and a success shows the buyer's new level and score in the
// player list. Win32 only; UI thread.
#pragma once

#include "BuySuccessDlg.h"
#include "GameFormView.h"
#include "PropBuyDlg.h"
#include "PropBuyResultDlg.h"
#include "PropTipDlg.h"
#include "PropsPaneLayout.h"
#include "TeskPanes.h"

class ITeskHost;

class CPropsView : public CGameFormView, public IPropsView {
    DECLARE_DYNCREATE(CPropsView)
public:
    enum { TIMER_TIP_CLEAR = 1112, TIMER_TIP_JUMP = 1113, TIP_PERIOD = 100 };

    // Dynamic creation: the application is the host.
    CPropsView();
    // Tests: a host of their own (which outlives the pane).
    explicit CPropsView(ITeskHost* pHost);
    ~CPropsView() override;

    // The skin's background and the slots' frames (again after a skin change).
    virtual void LoadPropsImages();

    // --- IPropsView ----------------------------------------------------------------
    void OnPropBuyResult(const NotifyBody& record) override;
    void ShowBuyResult(const PropBuyRecord& record, int nSafeBoxSilver) override;

    // --- The pane's parts (tests) ----------------------------------------------------
    CPropBuyDlg& GetBuyDialog(int nKind) { return m_buy[nKind == PROP_SCORE_JUMP ? 1 : 0]; }
    CPropBuyResultDlg& GetResultDialog() { return m_result; }
    CBuySuccessDlg& GetToast(int nKind) { return m_toasts[nKind == PROP_SCORE_JUMP ? 1 : 0]; }
    CPropTipDlg& GetTip() { return m_tip; }
    // The screen width the fourth frame is drawn for.
    virtual int GetScreenWidth() const;

    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;

protected:
    // 1152 and 1153: shows or hides the prop's purchase dialog; the other
    // one hides.
    void ToggleBuyDialog(UINT nId);
    // 1157: the shop's props page.
    void OpenPropsShop();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSizeMessage(UINT nType, int cx, int cy);
    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    ITeskHost* Host() const;
    void PlaceButtons();
    void TickTip(int nSlot);
    // The player record and the row of a successful purchase.
    void ShowBuyerValues(const PropBuyRecord& record, int nRowUser, int nRecordChair, BOOL bOnlyWithRow);

    ITeskHost* m_pHost = nullptr;
    HBITMAP m_hbmBackground = nullptr; // the skinning library's
    CDibImage m_frame;
    CDibImage m_placeholder;
    CPropTipDlg m_tip;
    CPropTipTracker m_tipTracker;
    CPropBuyDlg m_buy[2];
    CPropBuyResultDlg m_result;
    CBuySuccessDlg m_toasts[2];
};
