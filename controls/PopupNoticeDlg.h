// CPopupNoticeDlg: a small notice that slides up out of the bottom of the
// work area near its right edge, stays a while and slides back down (timer
// 10 moves it 5 px every 20 ms, timer 100 ends the display). It is a
// modeless dialog on the desktop that never takes the activation and hands
// the foreground back. Its background is a gradient: plain top colour over
// the upper half, then down to the bottom colour. Notices made while others
// are open stand 10 px further left for each, counted at construction.
//
// Heap objects only: from ShowNotice on the notice owns itself. It deletes
// itself when it has slid away, and at once when its dialog cannot be made.
#pragma once

#include "Dialog.h"
#include "GradientFill.h"

class CPopupNoticeDlg : public CDialog {
public:
    enum { TimerSlide = 10, TimerDisplay = 100, SlideStep = 5, SlidePeriod = 20 };

    CPopupNoticeDlg();

    // The baseline (where the notice rises from) n px above the work area's bottom.
    void LiftBaseline(int nPixels);
    void SetNoticeSize(int nWidth, int nHeight);
    void SetShowSeconds(int nSeconds) { m_nDisplayMs = nSeconds * 1000; }
    void SetTopColour(COLORREF cr) { m_crTop = cr; }
    void SetBottomColour(COLORREF cr) { m_crBottom = cr; }
    // Screen x of the notice's left edge, in place of the work area's
    // right - width - 10 - 10 x (notices open at construction).
    void SetLeftEdge(int x);

    // Creates the hidden pop-up template on the desktop, gives the
    // foreground back to pForeground when it still exists, and starts to
    // rise. FALSE when the dialog cannot be made: the object is deleted then.
    // A notice already showing refuses (FALSE) and goes on.
    BOOL ShowNotice(UINT nIDTemplate, CWnd* pForeground);
    // Ends the display at once and falls. The notice takes no more input,
    // so an answer given by a click is given only once.
    void SlideAway();

    int GetLeftEdge() const;
    int GetBaseline() const { return m_nBaseline; }
    CRect GetPlacement() const { return CRect(m_nLeft, m_nTop, m_nRight, m_nBottom); }
    BOOL IsRising() const { return m_bRising; }
    int GetDisplayMs() const { return m_nDisplayMs; }
    static int GetOpenCount() { return s_nOpenNotices; }

    BOOL OnInitDialog() override;

protected:
    ~CPopupNoticeDlg() override = default;

    // Hooks, nothing here: falling with two thirds or less visible, rising
    // with half or more visible, risen completely, falling with half or less
    // visible. All but OnFullyRisen run once per process.
    virtual void OnTwoThirdsVisible() {}
    virtual void OnHalfVisibleRising() {}
    virtual void OnFullyRisen() {}
    virtual void OnHalfVisibleFalling() {}

    void PostNcDestroy() override;
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnTimer(UINT_PTR nIDEvent);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    void PaintBackground(CDC* pDC);
    void MoveToPlacement();

    COLORREF m_crBottom = RGB(255, 255, 255);
    COLORREF m_crTop = 0;
    int m_nLeft = 0, m_nTop = 0, m_nRight = 0, m_nBottom = 0;
    RECT m_rcWorkArea = {};
    int m_nBaseline = 0;
    int m_nOpenAtConstruction = 0;
    bool m_bLeftEdgeSet = false;
    int m_nLeftEdge = 0;
    int m_nWidth = 240;
    int m_nHeight = 120;
    int m_nDisplayMs = 3000;
    BOOL m_bRising = TRUE;
    CGradientFill m_background;

    bool m_bCounted = false;
    bool m_bCreating = false;
    bool m_bDestroyedInCreate = false;

    static int s_nOpenNotices;
    static bool s_bTwoThirdsPending;
    static bool s_bHalfRisingPending;
    static bool s_bHalfFallingPending;
};
