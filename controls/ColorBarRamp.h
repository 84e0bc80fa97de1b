// The colour bar's ramp and bands, free of windows: six colours that fade
// from a peak towards a far colour on both sides, rotated one entry per
// tick, drawn as six bands. CColorBarStatic (ColorBar.h) paints with it.
#pragma once

#include "AfxTypes.h"

enum { COLOR_BAR_BANDS = 6 };

struct ColorBarSteps {
    int nRed, nGreen, nBlue;
};

// Puts the peak at nPeakIndex and moves each further entry one step
// towards the far colour, never past it. Steps per channel are
// (peak - far) / nPeakIndex, truncated towards zero (0 for a peak index of 0).
ColorBarSteps ColorBarBuildRamp(COLORREF crPeak, COLORREF crFar, int nPeakIndex,
                                COLORREF aRamp[COLOR_BAR_BANDS]);

// To the right the last entry becomes the first; to the left the first
// becomes the last.
void ColorBarRotate(COLORREF aRamp[COLOR_BAR_BANDS], bool bRight);

// Band nIndex of a bar nTotal pixels long: a sixth each, rounded down, the
// last one reaching the edge.
void ColorBarBandSpan(int nIndex, int nTotal, int* pStart, int* pEnd);
