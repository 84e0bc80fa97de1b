// CGradientFill: paints a CGradientBands gradient into a rectangle, band by
// band along its direction. On a palette device the ramps are capped at
// 236 steps, and with the palette flag set painting goes through a palette
// of its own; below 8 bits per pixel it fills the first colour.
#pragma once

#include "AfxGeometry.h"
#include "GdiObject.h"
#include "GradientBands.h"

class CDC;

class CGradientFill : public CGradientBands {
public:
    using CGradientBands::SetColours;
    void SetColours(const COLORREF* pColours, int nCount) override;
    void SetUsePalette(BOOL bUse) { m_bUsePalette = bUse; }

    // Paints [nStart, nEnd) along the direction (nEnd -1: the whole length)
    // of the rectangle, the pattern moved by nOffset.
    virtual void Paint(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, int nStart = 0, int nEnd = -1,
                       int nOffset = 0);

private:
    CRect BandRect(const CRect& rc, int a, int b) const;
    void MakePalette();

    BOOL m_bUsePalette = FALSE;
    CPalette m_palette;
};
