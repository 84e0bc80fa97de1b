// Pixels of a screen rectangle as the display shows them, for tests that
// check drawing end to end (win32). The X server draws behind Wine's back,
// so shots are taken, pumping this thread's messages between them, until
// two in a row agree.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class ScreenShot {
public:
    explicit ScreenShot(const RECT& rc) : m_rc(rc)
    {
        std::vector<DWORD> previous;
        for (int i = 0; i < 60 && (m_px.empty() || m_px != previous); ++i) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            previous.swap(m_px);
            m_px = Take();
            if (m_px != previous)
                Sleep(20);
        }
    }

    int Width() const { return m_rc.right - m_rc.left; }
    int Height() const { return m_rc.bottom - m_rc.top; }
    // The pixel at (x, y) from the rectangle's top-left; CLR_INVALID outside.
    COLORREF At(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= Width() || y >= Height())
            return CLR_INVALID;
        const DWORD p = m_px[y * Width() + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    const std::vector<DWORD>& Pixels() const { return m_px; }

    // A 32-bit BMP beside the test program, for a look by eye.
    void Save(const wchar_t* pszName) const
    {
        BITMAPINFOHEADER bh = Header();
        BITMAPFILEHEADER fh{};
        fh.bfType = 0x4D42;
        fh.bfOffBits = sizeof fh + sizeof bh;
        fh.bfSize = fh.bfOffBits + static_cast<DWORD>(m_px.size() * 4);
        wchar_t path[MAX_PATH];
        DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
        while (n > 0 && path[n - 1] != L'\\')
            --n;
        path[n] = L'\0';
        const std::wstring file = std::wstring(path) + pszName;
        HANDLE f = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (f == INVALID_HANDLE_VALUE)
            return;
        DWORD done;
        WriteFile(f, &fh, sizeof fh, &done, nullptr);
        WriteFile(f, &bh, sizeof bh, &done, nullptr);
        WriteFile(f, m_px.data(), static_cast<DWORD>(m_px.size() * 4), &done, nullptr);
        CloseHandle(f);
    }

private:
    BITMAPINFOHEADER Header() const
    {
        BITMAPINFOHEADER bh{};
        bh.biSize = sizeof bh;
        bh.biWidth = Width();
        bh.biHeight = -Height();
        bh.biPlanes = 1;
        bh.biBitCount = 32;
        return bh;
    }

    std::vector<DWORD> Take() const
    {
        const int w = Width(), h = Height();
        if (w <= 0 || h <= 0)
            return {};
        HDC screen = GetDC(nullptr);
        BITMAPINFO bi{};
        bi.bmiHeader = Header();
        void* bits = nullptr;
        HBITMAP shot = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        HDC mem = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(mem, shot);
        BitBlt(mem, 0, 0, w, h, screen, m_rc.left, m_rc.top, SRCCOPY);
        GdiFlush();
        std::vector<DWORD> px(static_cast<DWORD*>(bits), static_cast<DWORD*>(bits) + w * h);
        SelectObject(mem, old);
        DeleteDC(mem);
        DeleteObject(shot);
        ReleaseDC(nullptr, screen);
        return px;
    }

    RECT m_rc;
    std::vector<DWORD> m_px;
};
