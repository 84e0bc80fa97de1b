// Image objects, win32 build: GBK file names, icons through the Win32 icon
// functions, drawing with alpha, and conversion from and to HBITMAP.
#include "DibImage.h"
#include "GbkText.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
// The negative height puts the top row first in memory. At 32 bits a row is exactly w * 4 bytes,
// so buffers can be copied whole between images and DIB sections.
BITMAPINFO TopDown32(int w, int h)
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    return bi;
}

// 32-bit top-down pixels of any bitmap, or empty.
std::vector<BYTE> Pixels32(HBITMAP hbm, int w, int h)
{
    std::vector<BYTE> px(size_t(w) * h * 4);
    BITMAPINFO bi = TopDown32(w, h);
    HDC hdc = GetDC(nullptr);
    // GetDIBits requires that hbm is not selected into a device context at this moment.
    int lines = GetDIBits(hdc, hbm, 0, h, px.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, hdc);
    // A partial read counts as failure; callers test for an empty result.
    if (lines != h)
        px.clear();
    return px;
}
} // namespace

bool CDibImage::ReadFile(LPCTSTR path, std::vector<BYTE>& out)
{
    std::wstring w = AfxGbkToWide(path);
    HANDLE f = CreateFileW(w.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size;
    // The limit is 268,435,456 bytes, exclusive, which keeps the casts to size_t and DWORD below
    // lossless.
    bool ok = GetFileSizeEx(f, &size) && size.QuadPart < (256 << 20);
    if (ok)
    {
        out.resize(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        // An empty file succeeds without a read; a short read fails. The :: is needed because the
        // member ReadFile hides the Win32 function.
        ok = out.empty() || (::ReadFile(f, out.data(), static_cast<DWORD>(out.size()), &got, nullptr) &&
                             got == out.size());
    }
    CloseHandle(f);
    return ok;
}

// The largest (then deepest) image of an icon file, through
// CreateIconFromResourceEx; alpha from the colour bitmap, else the mask.
bool CDibImage::DecodeIco(const BYTE* d, size_t n)
{
    if (n < 6)
        return false;
    int count = d[4] | (d[5] << 8);
    // Dividing avoids overflow in count * 16. With n = 38, 32 bytes follow the header, so at most
    // 2 entries are accepted.
    if (count <= 0 || (n - 6) / 16 < size_t(count))
        return false;
    int best = -1, bestArea = 0, bestBits = 0;
    for (int i = 0; i < count; ++i)
    {
        const BYTE* e = d + 6 + 16 * i;
        // A size byte cannot hold 256, so 0 stands for it.
        int w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256;
        int bits = e[6] | (e[7] << 8);
        // The cast keeps the top byte out of the sign bit of an int.
        DWORD bytes = e[8] | (e[9] << 8) | (e[10] << 16) | (DWORD(e[11]) << 24);
        DWORD offset = e[12] | (e[13] << 8) | (e[14] << 16) | (DWORD(e[15]) << 24);
        // The offset is tested first so that n - offset cannot wrap. With n = 1000 and offset =
        // 900, up to 100 bytes pass. A bad entry is skipped and the others still compete.
        if (offset > n || bytes > n - offset || bytes < 40)
            continue;
        // 48x48 at 4 bits (2304) beats 32x32 at 32 bits (1024); depth decides only between equal
        // areas, and a full tie keeps the earlier entry.
        if (w * h > bestArea || (w * h == bestArea && bits > bestBits))
        {
            best = i;
            bestArea = w * h;
            bestBits = bits;
        }
    }
    if (best < 0)
        return false;
    // The loop has already checked this entry's offset and length against n.
    const BYTE* e = d + 6 + 16 * best;
    int w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256;
    DWORD bytes = e[8] | (e[9] << 8) | (e[10] << 16) | (DWORD(e[11]) << 24);
    DWORD offset = e[12] | (e[13] << 8) | (e[14] << 16) | (DWORD(e[15]) << 24);
    // Asking for the directory's size makes the icon's bitmaps w by h, the size Pixels32 is told
    // to read below.
    HICON icon = CreateIconFromResourceEx(const_cast<BYTE*>(d + offset), bytes, TRUE, 0x00030000, w, h,
                                          LR_DEFAULTCOLOR);
    if (!icon)
        return false;
    ICONINFO info{};
    // GetIconInfo returns copies of the bitmaps, so the icon can go at once, but both copies must
    // be deleted here.
    bool ok = GetIconInfo(icon, &info);
    DestroyIcon(icon);
    if (!ok)
        return false;
    std::vector<BYTE> color, mask;
    if (info.hbmColor)
    {
        color = Pixels32(info.hbmColor, w, h);
        mask = Pixels32(info.hbmMask, w, h);
    }
    else
    {
        // Monochrome icon: the mask bitmap holds AND above XOR.
        std::vector<BYTE> both = Pixels32(info.hbmMask, w, 2 * h);
        // For 32x32, both holds 8192 bytes: the first 4096 are the mask, the rest the colours.
        if (!both.empty())
        {
            mask.assign(both.begin(), both.begin() + both.size() / 2);
            color.assign(both.begin() + both.size() / 2, both.end());
        }
    }
    // Freed before the emptiness test, so the failing return has nothing left to release.
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    if (color.empty() || mask.empty())
        return false;
    // A colour bitmap without alpha reads back with zero in every fourth byte; one non-zero value
    // means the icon brings its own alpha and the mask is ignored.
    bool hasAlpha = false;
    for (size_t i = 3; i < color.size(); i += 4)
        hasAlpha |= color[i] != 0;
    SetSize(w, h);
    m_pixels = color;
    // A set mask bit reads back as white and means transparent, so testing the blue byte is
    // enough.
    for (size_t i = 0; i < m_pixels.size(); i += 4)
        if (!hasAlpha)
            m_pixels[i + 3] = mask[i] ? 0 : 255;
    m_alphaValid = false;
    for (size_t i = 3; i < m_pixels.size(); i += 4)
        m_alphaValid |= m_pixels[i] != 255;
    return true;
}

// A negative cx or cy means the image's own size; zero fails. The image is scaled first, then
// clipped, and finally either copied or blended.
bool CDibImage::Draw(HDC hdc, int x, int y, int cx, int cy, const RECT* clip, bool smooth) const
{
    if (!IsValid() || !hdc)
        return false;
    if (cx < 0)
        cx = m_width;
    if (cy < 0)
        cy = m_height;
    if (cx == 0 || cy == 0)
        return false;
    RECT dst = {x, y, x + cx, y + cy};
    RECT vis = dst;
    if (clip && !IntersectRect(&vis, &dst, clip))
        return true; // wholly clipped away
    const CDibImage* src = this;
    // Declared at this level because src may point to it until the end of the function.
    CDibImage scaled;
    if (cx != m_width || cy != m_height)
    {
        scaled = Resample(cx, cy, smooth);
        if (!scaled.IsValid())
            return false;
        src = &scaled;
    }
    const int vw = vis.right - vis.left, vh = vis.bottom - vis.top;
    // Offset of the visible part inside the drawn image: with x = 10 and a clip starting at 30, ox
    // is 20.
    const int ox = vis.left - x, oy = vis.top - y;
    // Opaque pixels go to the device as they are stored: the visible rows
    // straight from the image, no copy (the table draws every card so).
    const bool transparentIndex = src->m_transIndex >= 0 && !src->m_indexes.empty();
    if (!src->m_alphaValid && !transparentIndex && !src->m_hasTransColor)
    {
        // The header describes only the vh visible rows, and the pointer is moved down oy rows to
        // match. The width stays that of the whole image, so ox is still applied as the source x.
        BITMAPINFO rows = TopDown32(src->m_width, vh);
        return SetDIBitsToDevice(hdc, vis.left, vis.top, vw, vh, ox, 0, 0, vh,
                                 src->GetBits() + size_t(oy) * src->m_width * 4, &rows, DIB_RGB_COLORS) != 0;
    }
    bool blend = false;
    std::vector<BYTE> px(size_t(vw) * vh * 4);
    for (int j = 0; j < vh; ++j)
        for (int i = 0; i < vw; ++i)
        {
            // The source steps by the full image width, while px is packed to the visible width.
            const BYTE* s = src->GetBits() + (size_t(oy + j) * src->m_width + ox + i) * 4;
            BYTE* d = &px[(size_t(j) * vw + i) * 4];
            BYTE a = src->EffectiveAlpha(ox + i, oy + j);
            blend |= a != 255;
            // Premultiplied, as AlphaBlend wants it.
            d[0] = static_cast<BYTE>(s[0] * a / 255);
            // For example, 200 at alpha 128 becomes 25600 / 255 = 100. At alpha 255 the value is
            // unchanged, so an all-opaque result can be copied without blending.
            d[1] = static_cast<BYTE>(s[1] * a / 255);
            d[2] = static_cast<BYTE>(s[2] * a / 255);
            d[3] = a;
        }
    BITMAPINFO bi = TopDown32(vw, vh);
    if (!blend)
        return SetDIBitsToDevice(hdc, vis.left, vis.top, vw, vh, 0, 0, 0, vh, px.data(), &bi,
                                 DIB_RGB_COLORS) != 0;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!section)
        return false;
    memcpy(bits, px.data(), px.size());
    HDC mem = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(mem, section);
    // A constant alpha of 255 leaves the per-pixel alpha as the only factor.
    BLENDFUNCTION bf = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    BOOL ok = AlphaBlend(hdc, vis.left, vis.top, vw, vh, mem, 0, 0, vw, vh, bf);
    // The section must be deselected before it can be deleted.
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(section);
    return ok != FALSE;
}

bool CDibImage::Draw(HDC hdc, const RECT& rect, const RECT* clip, bool smooth) const
{
    // A rect whose right is less than its left gives a negative width, which the other overload
    // reads as the image's own width; the same holds for height.
    return Draw(hdc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, clip, smooth);
}

bool CDibImage::CreateFromHBITMAP(HBITMAP hBitmap)
{
    // The old image is dropped first, so a failure does not bring it back. The caller keeps
    // ownership of hBitmap.
    Destroy();
    BITMAP bm{};
    if (!hBitmap || !GetObjectA(hBitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0 ||
        bm.bmWidth > 8192 || bm.bmHeight > 8192)
        return false;
    std::vector<BYTE> px = Pixels32(hBitmap, bm.bmWidth, bm.bmHeight);
    if (px.empty())
        return false;
    SetSize(bm.bmWidth, bm.bmHeight);
    m_pixels.swap(px);
    for (size_t i = 3; i < m_pixels.size(); i += 4)
        m_pixels[i] = 255; // GDI bitmaps carry no alpha
    m_format = FormatBmp;
    m_delays.assign(1, 0);
    return true;
}

// The caller owns the returned bitmap and frees it with DeleteObject; null when the image is
// invalid or the section cannot be made. Colours are copied as stored, not premultiplied.
HBITMAP CDibImage::MakeBitmap() const
{
    if (!IsValid())
        return nullptr;
    BITMAPINFO bi = TopDown32(m_width, m_height);
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (section)
        memcpy(bits, m_pixels.data(), m_pixels.size());
    return section;
}
