/*
 * Works out a gradient as a list of coloured runs along one axis, without drawing anything.
 * BuildBands deals with the offset and calls BuildSegments, which divides the length among the
 * pairs of neighbouring stops and has BuildRamp append each pair's bands to one list. The window
 * [nStart, nEnd) is handed down and cut in the ramps, except with an offset, where the whole
 * pattern is built, rotated and cut last.
 */
#include "GradientBands.h"

#include <algorithm>
#include <cstdlib>

void CGradientBands::SetColours(const COLORREF* pColours, int nCount)
{
    m_colours.clear();
    m_shares.clear();
    if (pColours == nullptr || nCount <= 0)
        return;
    m_colours.assign(pColours, pColours + nCount);
    // A single colour has no segment, hence no share; the test also keeps nCount - 1 from being 0
    // as a divisor.
    if (nCount >= 2)
        m_shares.assign(static_cast<size_t>(nCount - 1), 100.0 / (nCount - 1));
}

void CGradientBands::BuildRamp(COLORREF crFrom, COLORREF crTo, int nLength, int nFrom, int nTo, unsigned nCap,
                               GradientBandList& bands) const
{
    if (nLength <= 0)
        return;
    if (nTo < 0 || nTo > nLength)
        nTo = nLength;
    const int dR = GetRValue(crTo) - GetRValue(crFrom);
    const int dG = GetGValue(crTo) - GetGValue(crFrom);
    const int dB = GetBValue(crTo) - GetBValue(crFrom);
    // The largest channel difference gives the number of distinct colours; the cap and the pixel
    // count can lower it, and the floor of 1 avoids a division by zero for equal colours. RGB(0,
    // 0, 0) to RGB(10, 4, 0) over 100 pixels makes 10 steps of 10 pixels; band 3 is RGB(3, 1, 0)
    // on pixels 30 to 39.
    unsigned steps = static_cast<unsigned>(std::max({std::abs(dR), std::abs(dG), std::abs(dB)}));
    steps = std::min(steps, nCap);
    steps = std::min(steps, static_cast<unsigned>(nLength));
    steps = std::max(steps, 1u);
    const float fR = static_cast<float>(dR) / steps;
    const float fG = static_cast<float>(dG) / steps;
    const float fB = static_cast<float>(dB) / steps;
    const float fLength = static_cast<float>(nLength) / steps;
    for (unsigned k = 0; k < steps; ++k) {
        const int a = static_cast<int>(k * fLength);
        // A band ends where the next one starts, as both come from the same product; the last
        // takes nLength itself so that rounding loses no pixel.
        const int b = k + 1 == steps ? nLength : static_cast<int>((k + 1) * fLength);
        if (b <= nFrom)
            continue;
        const int from = std::max(a, nFrom);
        const int to = std::min(b, nTo);
        if (to > from) {
            // k ends at steps - 1, so a crTo that differs from crFrom is not reached here; it
            // opens the following segment's ramp.
            const COLORREF cr = RGB(GetRValue(crFrom) + static_cast<int>(k * fR),
                                    GetGValue(crFrom) + static_cast<int>(k * fG),
                                    GetBValue(crFrom) + static_cast<int>(k * fB));
            bands.push_back({cr, to - from});
        }
        if (b >= nTo)
            break;
    }
}

GradientBandList CGradientBands::BuildSegments(int nLength, int nStart, int nEnd, unsigned nCap) const
{
    GradientBandList bands;
    if (nEnd < 0)
        nEnd = nLength;
    if (m_colours.empty() || nEnd <= nStart)
        return bands;
    if (m_colours.size() == 1) {
        bands.push_back({m_colours[0], nEnd - nStart});
        return bands;
    }
    const size_t segments = m_colours.size() - 1;
    // The cap covers the whole gradient: 236 over 3 segments leaves 78 bands a ramp.
    const unsigned segmentCap = nCap / static_cast<unsigned>(segments);
    double total = 0;
    int segStart = 0;
    for (size_t i = 0; i < segments; ++i) {
        total += i < m_shares.size() ? m_shares[i] : 0;
        // Ends come from the running total, so rounding errors do not add up. Three stops over 101
        // pixels end the first segment at 50 (50.5 cut down) and leave 51 pixels to the last.
        const int segEnd = i + 1 == segments ? nLength : static_cast<int>(total * nLength * 0.01);
        if (segEnd > nStart) {
            BuildRamp(m_colours[i], m_colours[i + 1], segEnd - segStart, std::max(nStart - segStart, 0),
                      nEnd - segStart, segmentCap, bands);
        }
        if (segEnd >= nEnd)
            break;
        segStart = segEnd;
    }
    return bands;
}

GradientBandList CGradientBands::BuildBands(int nOffset, int nLength, int nStart, int nEnd, unsigned nCap) const
{
    if (nLength == 0 || m_colours.size() < 2)
        return BuildSegments(nLength, nStart, nEnd, nCap);
    // The remainder keeps the offset's sign: -30 over 100 stays -30 and is raised to 70, the same
    // shift.
    int o = nOffset % nLength;
    if (o < 0)
        o += nLength;
    if (o == 0)
        return BuildSegments(nLength, nStart, nEnd, nCap);
    if (nEnd < 0)
        nEnd = nLength;
    GradientBandList bands;
    if (nEnd <= nStart)
        return bands;
    const GradientBandList whole = BuildSegments(nLength, 0, -1, nCap);
    if (whole.size() <= 1) {
        bands.push_back({m_colours[0], nEnd - nStart});
        return bands;
    }
    // The last o pixels go to the front.
    GradientBandList rotated;
    GradientBandList rest;
    int at = 0;
    // With nLength 100 and o 30 the cut lies at 70: a band on [60, 80) is split, 10 pixels going
    // to rest and 10 to the start of rotated.
    const int cut = nLength - o;
    for (const GradientBand& band : whole) {
        const int a = at, b = at + band.nLength;
        at = b;
        if (b <= cut) {
            rest.push_back(band);
        } else if (a >= cut) {
            rotated.push_back(band);
        } else {
            rest.push_back({band.crColour, cut - a});
            rotated.push_back({band.crColour, b - cut});
        }
    }
    rotated.insert(rotated.end(), rest.begin(), rest.end());
    // Cut to [nStart, nEnd).
    at = 0;
    for (const GradientBand& band : rotated) {
        const int a = std::max(at, nStart);
        const int b = std::min(at + band.nLength, nEnd);
        at += band.nLength;
        if (b > a)
            bands.push_back({band.crColour, b - a});
        if (at >= nEnd)
            break;
    }
    return bands;
}
