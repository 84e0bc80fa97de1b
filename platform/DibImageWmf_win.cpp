// Placeable WMF by GDI playback: the records are walked first
// (MetafileWalk.h), then the metafile is played into a white 32-bit DIB
// section the size of its picture frame at 96 pixels an inch.
#include "DibImage.h"
#include "MetafileWalk.h"

#include <cstdlib>
#include <cstring>

bool CDibImage::DecodeWmf(const BYTE* d, size_t n)
{
    MetafileInfo info;
    if (!WalkPlaceableMetafile(d, n, info))
        return false;
    const int unitsWide = std::abs(info.right - info.left), unitsHigh = std::abs(info.bottom - info.top);
    const int w = MulDiv(unitsWide, 96, info.unitsPerInch), h = MulDiv(unitsHigh, 96, info.unitsPerInch);
    if (!SizeAccepted(w, h))
        return false;
    HMETAFILE hmf = SetMetaFileBitsEx(static_cast<UINT>(info.size), d + info.offset);
    if (!hmf)
        return false;

    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP hbm = hdc ? CreateDIBSection(hdc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    bool ok = false;
    if (hbm && bits)
    {
        HGDIOBJ old = SelectObject(hdc, hbm);
        memset(bits, 0xFF, size_t(w) * h * 4);
        SetMapMode(hdc, MM_ANISOTROPIC);
        SetWindowOrgEx(hdc, info.left, info.top, nullptr);
        SetWindowExtEx(hdc, info.right - info.left, info.bottom - info.top, nullptr);
        SetViewportExtEx(hdc, w, h, nullptr);
        ok = PlayMetaFile(hdc, hmf) != FALSE;
        GdiFlush();
        SelectObject(hdc, old);
        if (ok)
        {
            SetSize(w, h);
            memcpy(m_pixels.data(), bits, m_pixels.size());
            // GDI leaves the fourth byte as it found it: the picture is opaque.
            for (size_t i = 3; i < m_pixels.size(); i += 4)
                m_pixels[i] = 255;
        }
    }
    if (hbm)
        DeleteObject(hbm);
    if (hdc)
        DeleteDC(hdc);
    DeleteMetaFile(hmf);
    return ok;
}
