/*
 * Computes the ramp, its rotation and the band edges on storage the caller owns, keeping no state
 * between calls. A ramp grows outwards from the peak, each entry derived from its inner neighbour,
 * so the peak has to be written first.
 */
#include "ColorBarRamp.h"

namespace {
int StepToward(int c, int nStep, int nFar)
{
    const int v = c - nStep;
    // The sign of the step tells on which side the far value lies, and so which way to clamp.
    if (nStep > 0)
        return v < nFar ? nFar : v;
    if (nStep < 0)
        return v > nFar ? nFar : v;
    return c;
}

COLORREF MoveToward(COLORREF cr, const ColorBarSteps& s, COLORREF crFar)
{
    return RGB(StepToward(GetRValue(cr), s.nRed, GetRValue(crFar)),
               StepToward(GetGValue(cr), s.nGreen, GetGValue(crFar)),
               StepToward(GetBValue(cr), s.nBlue, GetBValue(crFar)));
}
} // namespace

ColorBarSteps ColorBarBuildRamp(COLORREF crPeak, COLORREF crFar, int nPeakIndex,
                                COLORREF aRamp[COLOR_BAR_BANDS])
{
    if (nPeakIndex < 0)
        nPeakIndex = 0;
    if (nPeakIndex >= COLOR_BAR_BANDS)
        nPeakIndex = COLOR_BAR_BANDS - 1;
    ColorBarSteps s = {0, 0, 0};
    // Index 0 would divide by zero; its steps stay 0 and all entries equal the peak. Peak 255, far
    // 0 and index 3 give step 85 and the channel values 0, 85, 170, 255, 170, 85.
    if (nPeakIndex > 0) {
        s.nRed = (GetRValue(crPeak) - GetRValue(crFar)) / nPeakIndex;
        s.nGreen = (GetGValue(crPeak) - GetGValue(crFar)) / nPeakIndex;
        s.nBlue = (GetBValue(crPeak) - GetBValue(crFar)) / nPeakIndex;
    }
    aRamp[nPeakIndex] = crPeak;
    for (int i = nPeakIndex - 1; i >= 0; --i)
        aRamp[i] = MoveToward(aRamp[i + 1], s, crFar);
    for (int i = nPeakIndex + 1; i < COLOR_BAR_BANDS; ++i)
        aRamp[i] = MoveToward(aRamp[i - 1], s, crFar);
    return s;
}

void ColorBarRotate(COLORREF aRamp[COLOR_BAR_BANDS], bool bRight)
{
    if (bRight) {
        // Saved first because the shift overwrites it.
        const COLORREF last = aRamp[COLOR_BAR_BANDS - 1];
        for (int i = COLOR_BAR_BANDS - 1; i > 0; --i)
            aRamp[i] = aRamp[i - 1];
        aRamp[0] = last;
    } else {
        const COLORREF first = aRamp[0];
        for (int i = 0; i < COLOR_BAR_BANDS - 1; ++i)
            aRamp[i] = aRamp[i + 1];
        aRamp[COLOR_BAR_BANDS - 1] = first;
    }
}

void ColorBarBandSpan(int nIndex, int nTotal, int* pStart, int* pEnd)
{
    const int w = nTotal / COLOR_BAR_BANDS;
    *pStart = nIndex * w;
    *pEnd = nIndex == COLOR_BAR_BANDS - 1 ? nTotal : (nIndex + 1) * w;
}
