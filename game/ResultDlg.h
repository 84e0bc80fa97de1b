// CResultDlg: the end-of-game result (dialog 270): a pop-up shaped by its
// skin background ("resultSmall", or "resultBig" in the wild-joker rooms)
// with the outcome banner, the doubling icons, one row per player and a
// 30-second countdown. The countdown's end or button 1084 hides it, and
// the owner prepares the next game once per showing. The membership tip
// shows over a row's sword or shield. The table pane creates it at its
// initial update and shows it from its result reaction (win32).
//
// Wiring in the table pane (CTableView, which implements IResultDlgOwner):
//   OnInitialUpdate: m_resultDlg.LoadResultImages(this, this, skin folder);
//   OnGameResult, game over: m_resultDlg.ShowResult(ResultValuesFromRecord(r));
//   IResultDlgOwner::PrepareNextGame: the pane's own PrepareNextGame.
// Room options, own chair, names and members come from the table context
// (CDrawElement's application state).
#pragma once

#include "Dialog.h"
#include "DibImage.h"
#include "GdiObject.h"
#include "MemberPromoDlg.h"
#include "ResultCountdown.h"
#include "ResultLayout.h"

// What the dialog asks of the table pane that owns it.
class IResultDlgOwner : public IMemberPromoOwner {
public:
    // The dialog closed: the start button comes back (called once a showing).
    virtual void PrepareNextGame() = 0;
};

class CResultDlg : public CDialog {
public:
    enum { TIMER_COUNTDOWN = 100, TIMER_TIP = 101, COUNTDOWN_PERIOD = 1000, TIP_DELAY = 200,
           DRAG_STRIP = 35 };

    CResultDlg();

    // Once, at the pane's initial update: the banners and doubling icons from
    // the current skin's folder (with its backslash), the member, sword and
    // shield icons from the program folder's "skins\skin1\", and the hidden
    // pop-up under pPane. FALSE when the dialog cannot be made.
    BOOL LoadResultImages(CWnd* pPane, IResultDlgOwner* pOwner, LPCTSTR pszSkinFolder);
    // Shows the result centred over the pane, 20 px low, and starts the countdown.
    void ShowResult(const GameResultValues& values);
    // Button 1084 (and Escape).
    void OnContinue();

    // --- State (tests) --------------------------------------------------------
    const ResultLayout& GetLayout() const { return m_layout; }
    int GetCountdown() const { return m_countdown.GetSeconds(); }
    BOOL IsCountdownRunning() const { return m_nCountdownTimer != 0; }
    BOOL IsTipTimerRunning() const { return m_nTipTimer != 0; }
    CMemberPromoDlg& GetPromo() { return m_promo; }
    // The countdown text's rectangle in client coordinates.
    CRect GetCountdownTextRect() const;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    void OnPaint();
    LRESULT OnNcHitTest(CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void Close();
    void StopTipTimer();
    void DrawResultRow(CDC* pDC, const ResultRow& row);
    void ApplyBackgroundRegion(HBITMAP hBackground, CSize size);
    ResultImageSizes ImageSizes() const;

    IResultDlgOwner* m_pOwner = nullptr;
    CWnd* m_pPane = nullptr;
    HBITMAP m_hBackground = nullptr; // the skin library's; never freed here
    HBITMAP m_hRegionBackground = nullptr;
    CSize m_regionSize;
    GameResultValues m_values = {};
    ResultLayout m_layout = {};
    CResultCountdown m_countdown;
    UINT_PTR m_nCountdownTimer = 0;
    UINT_PTR m_nTipTimer = 0;
    int m_nLastTipChair = 0;
    CFont m_font;

    CDibImage m_banners[3]; // sk, dk, zk
    CDibImage m_jiabei;
    CDibImage m_bombs[2];
    CDibImage m_member;
    CDibImage m_sword;
    CDibImage m_shield;
    CMemberPromoDlg m_promo;
};
