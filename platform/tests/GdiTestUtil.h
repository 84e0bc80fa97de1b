// A 32-bit top-down DIB section in a memory DC, for pixel checks that do
// not depend on the screen's depth.
#pragma once

#include "Dc.h"

struct TestCanvas
{
    CDC dc;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    DWORD* bits = nullptr;
    int width, height;

    TestCanvas(int w, int h, COLORREF fill) : width(w), height(h)
    {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* p = nullptr;
        bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
        bits = static_cast<DWORD*>(p);
        dc.CreateCompatibleDC(nullptr);
        old = SelectObject(dc, bitmap);
        dc.FillSolidRect(0, 0, w, h, fill);
    }
    ~TestCanvas()
    {
        if (old)
            SelectObject(dc, old);
        if (bitmap)
            DeleteObject(bitmap);
    }
    COLORREF Pixel(int x, int y)
    {
        GdiFlush();
        DWORD v = bits[y * width + x];
        return RGB((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
    }
    int CountNot(COLORREF c)
    {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                n += Pixel(x, y) != c;
        return n;
    }
    // Hands the bitmap over (deselected) to the caller.
    HBITMAP DetachBitmap()
    {
        SelectObject(dc, old);
        HBITMAP b = bitmap;
        bitmap = nullptr;
        old = nullptr;
        return b;
    }
};
