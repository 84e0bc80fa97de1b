// CColorBarStatic: the animated wait bar, six coloured bands on a ramp from
// a peak colour towards a far colour, rotated one band per timer tick. It
// draws its bands once the ramp colours are set; before that it shows the
// far colour. It runs on whichever thread owns its dialog.
#pragma once

#include "ColorBarRamp.h"
#include "Static.h"

class CColorBarStatic : public CStatic {
public:
    CColorBarStatic();
    ~CColorBarStatic() override;

    // Rebuilds the ramp around the peak colour and the brushes.
    void SetRampColours(COLORREF crPeak, COLORREF crFar);
    // Timer 1 with this period, restarted.
    void StartColourCycle(UINT nPeriod);
    void StopColourCycle();
    // Draws the bar at once on a client DC.
    void DrawBands();
    // Stacked bands instead of side by side; rotation to the left.
    void SetHorizontal(BOOL bHorizontal) { m_bHorizontal = bHorizontal; }
    void SetRotateRight(BOOL bRight) { m_bRotateRight = bRight; }
    COLORREF GetRampColour(int nIndex) const { return m_aRamp[nIndex]; }

protected:
    void OnTimer(UINT_PTR nIDEvent);
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void MakeBrushes();
    void FreeBrushes();
    void Paint(HDC hDC);

    COLORREF m_aRamp[COLOR_BAR_BANDS] = {};
    COLORREF m_crPeak = 0;
    COLORREF m_crFar = RGB(255, 255, 255);
    HBRUSH m_ahBrushes[COLOR_BAR_BANDS] = {};
    BOOL m_bHorizontal = TRUE;
    BOOL m_bRotateRight = TRUE;
    int m_nPeakIndex = 3;
    ColorBarSteps m_steps = {0, 0, 0};
    bool m_bRampSet = false;
};
