// CAdvertTabs: the advert pane's two tabs, drawn as trapezoids that
// overlap their right neighbour, the selected one on top: their shapes,
// the hit test of what shows of each, hovering to select, and timer 1,
// which turns to the advert once its page has loaded and the cursor is
// outside the pane. Portable: the pane (CAdvertBetView) measures the
// labels, draws the shapes and runs the timer.
#pragma once

#include "AfxGeometry.h"
#include "AfxString.h"

#include <vector>

class CAdvertTabs {
public:
    enum { TAB_ADVERT = 0, TAB_BOARD = 1 };

    // One tab as drawn: its trapezoid (bottom left, top left, top right,
    // bottom right) and the rectangle its label is centred in.
    struct Shape {
        int nTab;
        CPoint points[4];
        CRect label;
    };

    void SetTabHeight(int nHeight) { m_nHeight = nHeight; }
    int GetTabHeight() const { return m_nHeight; }
    // nWidth: the label's width in the bold font + 10.
    void AddTab(LPCTSTR pszLabel, int nWidth);
    int GetTabCount() const { return static_cast<int>(m_labels.size()); }
    const CString& GetLabel(int nTab) const { return m_labels[nTab]; }
    int GetSelected() const { return m_nSelected; }
    void Select(int nTab) { m_nSelected = nTab; }
    // Timer 1's period and how often resting on the board may arm it again.
    void SetTimerSettings(int nSeconds, int nMaxCount);
    UINT GetTimerMs() const { return static_cast<UINT>(m_nSeconds) * 1000u; }
    int GetRemainingCount() const { return m_nRemaining; }

    // The tabs in drawing order: the others left to right, the selected last.
    std::vector<Shape> Shapes() const;
    // The tab whose visible part holds the point, else the selected one;
    // -1 without tabs.
    int HitTest(CPoint point) const;

    // The mouse moved to the point: the tab under it becomes the selected
    // one. TRUE when the selection changed (the pane repaints); bArmTimer
    // says timer 1 is to be started again.
    BOOL OnHover(CPoint point, BOOL& bArmTimer);

    enum TimerStep { TIMER_KEEP, TIMER_STOP, TIMER_SWITCHED };
    // Timer 1. TIMER_SWITCHED: the advert is selected now (repaint, stop).
    TimerStep OnTimer(BOOL bPageLoaded, BOOL bCursorInPane);

private:
    std::vector<CString> m_labels;
    std::vector<int> m_widths;
    int m_nHeight = 20;
    int m_nSelected = TAB_BOARD;
    int m_nSeconds = 10;
    int m_nRemaining = 3;
};
