// CFontCanvas: the memory surface the engine renders text glyphs into, a
// memory DC holding a 300 x 300 32-bit top-down DIB section whose pixels the
// engine reads directly. The client draws no glyph on it: it is prepared
// with the resource manager and released with it.
#pragma once

#include "AfxString.h"
#include "AfxTypes.h"
#include "Collections.h"

#include <cstdint>

class CFontCanvas {
public:
    enum { CELL_SIZE = 150, SURFACE_HEIGHT = 300 };

    CFontCanvas();
    ~CFontCanvas();
    CFontCanvas(const CFontCanvas&) = delete;
    CFontCanvas& operator=(const CFontCanvas&) = delete;

    // Frees a surface made before, then makes a new one. A failed DIB
    // section is logged and shown; the canvas then stays without pixels.
    void Prepare();
    // Selects back what the canvas replaced in its DC, then deletes the
    // font, the bitmap and the DC.
    void Release();

    void* GetDC() const { return m_hDC; }
    void* GetBitmap() const { return m_hBitmap; }
    BYTE* GetPixels() const { return m_pPixels; }
    int GetWidth() const { return 2 * m_nCellSize; }
    int GetHeight() const { return m_nHeight; }
    int GetPixelCount() const { return m_nPixelCount; }
    uint32_t GetTextColor() const { return m_textColor; }
    int GetTextIndex() const { return m_nTextIndex; }

private:
    uint32_t m_textColor = 0;
    int m_nCounters[2] = {0, 0};
    void* m_hDC = nullptr;
    void* m_hBitmap = nullptr;
    void* m_hOldBitmap = nullptr;
    BYTE* m_pPixels = nullptr;
    int m_nCellSize = 0;
    int m_nHeight = 0;
    int m_nPixelCount = 0;
    void* m_hFont = nullptr;
    void* m_hOldFont = nullptr;
    BYTE m_glyphState[76] = {};
    CStringList m_texts;
    int m_nTextIndex = -1;
};
