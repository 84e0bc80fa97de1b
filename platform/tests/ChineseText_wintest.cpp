// End to end: a window paints GBK text through CPaintDC in the fonts the
// client asks for ("宋体", "楷体_GB2312"); a screenshot of the display shows
// real glyphs: two different characters leave different ink, and neither is
// the hollow box of a missing glyph.
#include <gtest/gtest.h>

#include "Dc.h"
#include "GdiObject.h"
#include "ScreenShot.h"

#include <vector>

namespace
{
const int kCell = 48;                 // one character cell, pixels
const char* const kFaces[] = {"宋体", "楷体_GB2312"};
const char* const kChars[] = {"双", "扣"};
const wchar_t kMissing = 0x0378;      // unassigned: no font has it

LRESULT CALLBACK PaintProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != WM_PAINT)
        return DefWindowProcW(hWnd, msg, wParam, lParam);
    CPaintDC dc(hWnd);
    RECT all;
    GetClientRect(hWnd, &all);
    dc.FillSolidRect(&all, RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    for (int row = 0; row < 2; ++row)
    {
        CFont font;
        font.CreateFont(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, kFaces[row]);
        CFont* old = dc.SelectObject(&font);
        for (int col = 0; col < 2; ++col)
            dc.TextOut(col * kCell + 4, row * kCell + 4, kChars[col]);
        // The missing glyph, drawn the same way through the wide call.
        TextOutW(dc, 2 * kCell + 4, row * kCell + 4, &kMissing, 1);
        dc.SelectObject(old);
    }
    return 0;
}

struct Cell
{
    std::vector<bool> ink; // kCell x kCell
    int count = 0;
    RECT box = {kCell, kCell, -1, -1};

    // Ink strictly inside the bounding box, two pixels in from its edge: a
    // missing-glyph box is hollow there, a Chinese character is not.
    int Inner() const
    {
        int n = 0;
        for (int y = box.top + 2; y < box.bottom - 2; ++y)
            for (int x = box.left + 2; x < box.right - 2; ++x)
                n += ink[y * kCell + x];
        return n;
    }
};

int Difference(const Cell& a, const Cell& b)
{
    int d = 0;
    for (size_t i = 0; i < a.ink.size(); ++i)
        d += a.ink[i] != b.ink[i];
    return d;
}

} // namespace

TEST(ChineseText, GlyphsAreDrawnNotBoxes)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = PaintProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TeskGlyphTest";
    RegisterClassW(&wc);
    const int w = 3 * kCell, h = 2 * kCell;
    RECT frame = {0, 0, w, h};
    AdjustWindowRect(&frame, WS_POPUP | WS_BORDER, FALSE);
    HWND wnd = CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"", WS_POPUP | WS_BORDER, 40, 40,
                               frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                               wc.hInstance, nullptr);
    ASSERT_NE(nullptr, wnd);
    ShowWindow(wnd, SW_SHOWNOACTIVATE);
    UpdateWindow(wnd);
    // The client area as the display shows it, kept for a look by eye.
    POINT origin = {0, 0};
    ClientToScreen(wnd, &origin);
    const ScreenShot shot(RECT{origin.x, origin.y, origin.x + w, origin.y + h});
    shot.Save(L"chinese_text.bmp");
    const std::vector<DWORD>& px = shot.Pixels();
    DestroyWindow(wnd);

    Cell cells[2][3];
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
        {
            Cell& c = cells[row][col];
            c.ink.assign(kCell * kCell, false);
            for (int y = 0; y < kCell; ++y)
                for (int x = 0; x < kCell; ++x)
                {
                    DWORD v = px[(row * kCell + y) * w + col * kCell + x];
                    int lum = ((v >> 16) & 0xFF) + ((v >> 8) & 0xFF) + (v & 0xFF);
                    if (lum < 3 * 128)
                    {
                        c.ink[y * kCell + x] = true;
                        ++c.count;
                        c.box.left = std::min<LONG>(c.box.left, x);
                        c.box.top = std::min<LONG>(c.box.top, y);
                        c.box.right = std::max<LONG>(c.box.right, x + 1);
                        c.box.bottom = std::max<LONG>(c.box.bottom, y + 1);
                    }
                }
        }
    for (int row = 0; row < 2; ++row)
    {
        SCOPED_TRACE(kFaces[row]);
        const Cell& a = cells[row][0];
        const Cell& b = cells[row][1];
        const Cell& missing = cells[row][2];
        EXPECT_GT(a.count, 60) << "ink of the first character";
        EXPECT_GT(b.count, 60) << "ink of the second character";
        EXPECT_GT(Difference(a, b), 60) << "two characters, two shapes";
        EXPECT_GT(a.Inner(), 20) << "strokes inside the outline, not a hollow box";
        EXPECT_GT(b.Inner(), 20);
        if (missing.count > 0)
        {
            EXPECT_GT(Difference(a, missing), 60) << "not the missing glyph";
            EXPECT_GT(Difference(b, missing), 60);
        }
    }
}
