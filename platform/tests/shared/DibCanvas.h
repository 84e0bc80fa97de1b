// A 32-bit (or 24-bit) top-down DIB section in a memory DC, for drawing
// tests that read their pixels back (win32); the art's index marks decode
// with ArtMark.h.
#pragma once

#include "ArtMark.h"
#include "Dc.h"

#include <cstdint>
#include <initializer_list>

// A top-down DIB section of w x h pixels (32 or 24 bits) and its bits.
inline HBITMAP CreateTopDownDib(int w, int h, uint32_t** ppBits, int nBits = 32)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = static_cast<WORD>(nBits);
    return CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(ppBits), nullptr, 0);
}

class DibCanvas {
public:
    DibCanvas(int w, int h, COLORREF crFill, int nBits = 32)
        : m_w(w), m_h(h), m_nBytes(nBits / 8), m_nStride((w * (nBits / 8) + 3) & ~3)
    {
        m_hDC = CreateCompatibleDC(nullptr);
        uint32_t* pBits = nullptr;
        m_hBitmap = CreateTopDownDib(w, h, &pBits, nBits);
        m_pBits = reinterpret_cast<BYTE*>(pBits);
        m_hOld = SelectObject(m_hDC, m_hBitmap);
        m_dc.Attach(m_hDC);
        Fill(crFill);
    }
    ~DibCanvas()
    {
        m_dc.Detach();
        SelectObject(m_hDC, m_hOld);
        DeleteObject(m_hBitmap);
        DeleteDC(m_hDC);
    }
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    CDC* DC() { return &m_dc; }
    int Width() const { return m_w; }
    int Height() const { return m_h; }
    void Fill(COLORREF cr)
    {
        GdiFlush();
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x) {
                BYTE* p = Pixel(x, y);
                p[0] = GetBValue(cr);
                p[1] = GetGValue(cr);
                p[2] = GetRValue(cr);
            }
    }
    // The pixel as a COLORREF; CLR_INVALID outside.
    COLORREF At(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= m_w || y >= m_h)
            return CLR_INVALID;
        GdiFlush();
        const BYTE* p = const_cast<DibCanvas*>(this)->Pixel(x, y);
        return RGB(p[2], p[1], p[0]);
    }

private:
    BYTE* Pixel(int x, int y) { return m_pBits + y * m_nStride + x * m_nBytes; }

    int m_w, m_h, m_nBytes, m_nStride;
    HDC m_hDC = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    BYTE* m_pBits = nullptr;
    CDC m_dc;
};

// A top-down 32-bit DIB section of w x h pixels given row by row, selected
// into nothing (the caller deletes it).
inline HBITMAP CreateDibBitmap(int w, int h, std::initializer_list<COLORREF> pixels)
{
    uint32_t* pBits = nullptr;
    HBITMAP hBitmap = CreateTopDownDib(w, h, &pBits);
    int i = 0;
    for (COLORREF cr : pixels)
        if (pBits && i < w * h)
            pBits[i++] = (GetRValue(cr) << 16) | (GetGValue(cr) << 8) | GetBValue(cr);
    return hBitmap;
}
