/*
 * Paints the bands of CGradientBands onto a device context, with BandRect turning positions along
 * the gradient into rectangles. Paint chooses by device: one flat fill at low colour depth,
 * brushes on a palette device, solid fills otherwise. MakePalette builds the palette at the first
 * paint that needs it, and it is kept until SetColours drops it.
 */
#include "GradientFill.h"

#include "Dc.h"

#include <vector>

namespace {
const int kPaletteSteps = 236;
} // namespace

void CGradientFill::SetColours(const COLORREF* pColours, int nCount)
{
    CGradientBands::SetColours(pColours, nCount);
    // The palette holds the old colours; with its handle gone, MakePalette builds a new one at the
    // next paint that uses it.
    m_palette.DeleteObject();
}

CRect CGradientFill::BandRect(const CRect& rc, int a, int b) const
{
    // a and b are distances from the edge where the first colour stands, so right and bottom are
    // mirrored: DirRight with rc.right 200, a 10 and b 30 gives x from 170 to 190.
    switch (m_nDirection) {
    case DirRight:
        return CRect(rc.right - b, rc.top, rc.right - a, rc.bottom);
    case DirTop:
        return CRect(rc.left, rc.top + a, rc.right, rc.top + b);
    case DirBottom:
        return CRect(rc.left, rc.bottom - b, rc.right, rc.bottom - a);
    default:
        return CRect(rc.left + a, rc.top, rc.left + b, rc.bottom);
    }
}

void CGradientFill::MakePalette()
{
    if (m_palette.GetSafeHandle() != nullptr)
        return;
    // The offset can stay 0, since rotation changes the order of the colours and not their set. As
    // length and cap are both kPaletteSteps, there are at most 236 entries.
    const GradientBandList bands = BuildBands(0, kPaletteSteps, 0, -1, kPaletteSteps);
    if (bands.empty())
        return;
    // LOGPALETTE already contains one entry, so the buffer has room for one more than is used.
    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + bands.size() * sizeof(PALETTEENTRY));
    LOGPALETTE* pLog = reinterpret_cast<LOGPALETTE*>(buffer.data());
    pLog->palVersion = 0x300;
    pLog->palNumEntries = static_cast<WORD>(bands.size());
    for (size_t i = 0; i < bands.size(); ++i) {
        PALETTEENTRY& e = pLog->palPalEntry[i];
        e.peRed = GetRValue(bands[i].crColour);
        e.peGreen = GetGValue(bands[i].crColour);
        e.peBlue = GetBValue(bands[i].crColour);
        e.peFlags = 0;
    }
    m_palette.CreatePalette(pLog);
}

void CGradientFill::Paint(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, int nStart, int nEnd,
                          int nOffset)
{
    if (pDC == nullptr || m_colours.empty())
        return;
    const CRect rc(nLeft, nTop, nRight, nBottom);
    const int length = m_nDirection == DirTop || m_nDirection == DirBottom ? rc.Height() : rc.Width();
    const bool palette = (pDC->GetDeviceCaps(RASTERCAPS) & RC_PALETTE) != 0;
    if (!palette && pDC->GetDeviceCaps(BITSPIXEL) * pDC->GetDeviceCaps(PLANES) < 8) {
        pDC->FillSolidRect(BandRect(rc, nStart, nEnd < 0 ? length : nEnd), m_colours[0]);
        return;
    }
    if (nEnd < 0)
        nEnd = length;
    const GradientBandList bands = BuildBands(nOffset, static_cast<int>(length * m_fLengthScale), nStart, nEnd,
                                              palette ? kPaletteSteps : GRADIENT_NO_CAP);
    CPalette* pOldPalette = nullptr;
    const bool usePalette = palette && m_bUsePalette;
    if (usePalette) {
        MakePalette();
        if (m_palette.GetSafeHandle() != nullptr) {
            pOldPalette = pDC->SelectPalette(&m_palette, TRUE);
            pDC->RealizePalette();
        }
    }
    int p = nStart;
    for (const GradientBand& band : bands) {
        const int q = p + band.nLength;
        const CRect rcBand = BandRect(rc, p, q);
        if (palette) {
            // Palette-relative colours through a real brush.
            const COLORREF cr = usePalette ? (band.crColour | 0x02000000) : band.crColour;
            // With the PALETTERGB bit 0x02000000 set, GDI takes the nearest entry of the selected
            // palette.
            CBrush brush(cr);
            pDC->FillRect(&rcBand, &brush);
        } else {
            pDC->FillSolidRect(&rcBand, band.crColour);
        }
        p = q;
    }
    // Puts the old palette back, so that m_palette is no longer selected here when it is deleted
    // later.
    if (pOldPalette != nullptr)
        pDC->SelectPalette(pOldPalette, TRUE);
}
