// The phone-app QR panel at the table (CQrPanel): the text's QR symbol
// (version as small as holds it, level L, byte mode) as an image of 8 x 8
// pixels a module, and the panel's place: the frame "phone_erweima.png" at
// its own size with its left at x 85 and its bottom 29 px above the
// pane's, the code stretched inside it less 31, 30, 33 and 117 px.
// Portable; drawing is win32 (QrPanel_win.cpp).
#pragma once

#include "AfxGeometry.h"
#include "AfxTypes.h"
#include "DibImage.h"

#include <cstddef>
#include <vector>

enum { QR_MODULE_PIXELS = 8 };

// Top-down rows of nSide x nSide BGR pixels (rows of nSide x 3 bytes, a
// multiple of 4), white with a black square for each dark module. False,
// leaving the output alone, when the text does not encode (empty, or more
// than a symbol holds).
bool BuildQrPixels(const void* pText, size_t nLength, std::vector<BYTE>& pixels, int& nSide);

struct QrPanelPlace {
    CRect frame;  // the frame image at its own size
    CRect code;   // the code stretched into it
};
QrPanelPlace QrPanelPlaceFor(CSize frameSize, int nPaneHeight);

class CDC;

class CQrPanel {
public:
    BOOL IsShown() const { return m_bShown; }
    void Show(BOOL bShow) { m_bShown = bShow; }

    // The frame image (a missing file draws no frame).
    void LoadFrame(LPCTSTR pszPath) { m_frame.Load(pszPath, CDibImage::FormatPng); }
    // The code image of the text; a text that does not encode leaves the
    // image as it was (FALSE).
    BOOL SetText(const void* pText, size_t nLength);
    const CDibImage& GetCodeImage() const { return m_code; }
    // Where the panel lies in a pane nPaneHeight high.
    QrPanelPlace PlaceIn(int nPaneHeight) const;

    // The frame, then the code stretched into its place (win32; nothing
    // while hidden).
    void Draw(CDC* pDC, int nPaneHeight) const;

private:
    BOOL m_bShown = FALSE;
    CDibImage m_frame;
    CDibImage m_code;
};
