// The phone-app QR panel at the table: the text's QR symbol (version as
// small as holds it, level L, byte mode) as 24-bit pixels, 8 x 8 a module,
// and the panel's place: the frame "phone_erweima.png" with its left at
// x 85 and its bottom 29 px above the pane's, the code inside it less 31,
// 30, 33 and 117 px. Portable; the table pane draws it (win32).
#pragma once

#include "AfxGeometry.h"
#include "AfxTypes.h"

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
