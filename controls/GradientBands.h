// The bands of a multi-stop colour gradient, free of windows: stops share
// the length equally, each pair of neighbouring stops becomes a ramp of at
// most one band per colour step, and the list can be rotated by an offset
// and cut to a window of the length. CGradientFill (GradientFill.h) paints
// them.
#pragma once

#include "AfxTypes.h"

#include <initializer_list>
#include <vector>

struct GradientBand {
    COLORREF crColour;
    int nLength; // pixels
};
typedef std::vector<GradientBand> GradientBandList;

// No limit on the bands of a ramp (palette devices use 236).
const unsigned GRADIENT_NO_CAP = 0xFFFFFFFFu;

class CGradientBands {
public:
    // Where the first colour stands.
    enum { DirLeft = 0, DirRight = 1, DirTop = 2, DirBottom = 3 };

    virtual ~CGradientBands() = default;

    // Stores the stops; each of the n - 1 segments gets 100 / (n - 1) per cent.
    virtual void SetColours(const COLORREF* pColours, int nCount);
    void SetColours(std::initializer_list<COLORREF> colours)
    {
        SetColours(colours.begin(), static_cast<int>(colours.size()));
    }
    const std::vector<COLORREF>& GetColours() const { return m_colours; }
    void SetDirection(int nDirection) { m_nDirection = nDirection; }
    int GetDirection() const { return m_nDirection; }
    float GetLengthScale() const { return m_fLengthScale; }

    // The bands of [nStart, nEnd) (nEnd -1: the whole length) of a gradient
    // nLength long whose pattern is moved nOffset pixels along it.
    virtual GradientBandList BuildBands(int nOffset, int nLength, int nStart, int nEnd, unsigned nCap) const;
    // The bands of [nStart, nEnd) of the gradient laid over nLength pixels.
    virtual GradientBandList BuildSegments(int nLength, int nStart, int nEnd, unsigned nCap) const;
    // From crFrom to crTo over nLength pixels: one band per colour step (at
    // most nCap, at most one a pixel), only [nFrom, nTo) of it (nTo -1: all).
    virtual void BuildRamp(COLORREF crFrom, COLORREF crTo, int nLength, int nFrom, int nTo, unsigned nCap,
                           GradientBandList& bands) const;

protected:
    std::vector<COLORREF> m_colours;
    std::vector<double> m_shares; // per cent, one per segment
    int m_nDirection = DirLeft;
    float m_fLengthScale = 1.0f;
};
