/*
 * Turns bytes into a QR picture and computes where the panel's frame and code go. SetText encodes
 * to a pixel buffer, copies that into an image and replaces the stored code only when both steps
 * have worked.
 */
#include "QrPanel.h"

#include "QrEncode.h"

#include <algorithm>

bool BuildQrPixels(const void* pText, size_t nLength, std::vector<BYTE>& pixels, int& nSide)
{
    QrSymbol symbol;
    // On failure pixels and nSide keep their old values.
    if (!QrEncodeBytes(pText, nLength, 0, QR_LEVEL_L, &symbol))
        return false;
    const int side = symbol.nWidth * QR_MODULE_PIXELS;
    // Three bytes per pixel, with no padding at the row ends.
    const size_t stride = static_cast<size_t>(side) * 3;
    pixels.assign(stride * side, 0xFF);
    for (int y = 0; y < symbol.nWidth; ++y) {
        for (int x = 0; x < symbol.nWidth; ++x) {
            if (!symbol.IsDark(x, y))
                continue;
            for (int dy = 0; dy < QR_MODULE_PIXELS; ++dy) {
                BYTE* row = &pixels[(static_cast<size_t>(y) * QR_MODULE_PIXELS + dy) * stride];
                std::fill_n(row + static_cast<size_t>(x) * QR_MODULE_PIXELS * 3,
                            QR_MODULE_PIXELS * 3, BYTE(0));
            }
        }
    }
    nSide = side;
    return true;
}

QrPanelPlace QrPanelPlaceFor(CSize frameSize, int nPaneHeight)
{
    QrPanelPlace p;
    const int bottom = nPaneHeight - 29;
    p.frame = CRect(85, bottom - frameSize.cy, 85 + frameSize.cx, bottom);
    // A 200 x 300 frame in a pane 700 high spans (85, 371) to (285, 671), and its code area (116,
    // 401) to (252, 554).
    p.code = CRect(p.frame.left + 31, p.frame.top + 30, p.frame.right - 33, p.frame.bottom - 117);
    return p;
}

BOOL CQrPanel::SetText(const void* pText, size_t nLength)
{
    std::vector<BYTE> px;
    int side = 0;
    if (!BuildQrPixels(pText, nLength, px, side))
        return FALSE;
    CDibImage image;
    if (!image.Create(side, side, CDibImage::Rgba{255, 255, 255, 255}))
        return FALSE;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (px[(static_cast<size_t>(y) * side + x) * 3] == 0)
                image.SetPixelColor(x, y, CDibImage::Rgba{0, 0, 0, 255});
    // Reached only after success, so a failed call leaves the previous code in place.
    m_code = image;
    return TRUE;
}

QrPanelPlace CQrPanel::PlaceIn(int nPaneHeight) const
{
    return QrPanelPlaceFor(CSize(m_frame.GetWidth(), m_frame.GetHeight()), nPaneHeight);
}
