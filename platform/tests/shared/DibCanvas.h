// A 32-bit top-down DIB section in a memory DC, for drawing tests that read
// their pixels back (win32); the art's index marks decode with ArtMark.h.
#pragma once

#include "ArtMark.h"
#include "Dc.h"

#include <cstdint>
#include <initializer_list>

// A top-down 32-bit DIB section of w x h pixels and its bits.
inline HBITMAP CreateTopDownDib(int w, int h, uint32_t** ppBits)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    return CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(ppBits), nullptr, 0);
}

class DibCanvas {
public:
    DibCanvas(int w, int h, COLORREF crFill) : m_w(w), m_h(h)
    {
        m_hDC = CreateCompatibleDC(nullptr);
        m_hBitmap = CreateTopDownDib(w, h, &m_pBits);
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
    void Fill(COLORREF cr)
    {
        GdiFlush();
        for (int i = 0; i < m_w * m_h; ++i)
            m_pBits[i] = (GetRValue(cr) << 16) | (GetGValue(cr) << 8) | GetBValue(cr);
    }
    // The pixel as a COLORREF; CLR_INVALID outside.
    COLORREF At(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= m_w || y >= m_h)
            return CLR_INVALID;
        GdiFlush();
        const uint32_t p = m_pBits[y * m_w + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }

private:
    int m_w, m_h;
    HDC m_hDC = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    uint32_t* m_pBits = nullptr;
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
