// Helpers of the controls' win32 tests: a 24-bit memory DC to draw into,
// the message pump, waiting on a condition, and real mouse input.
#pragma once

#include <windows.h>

#include <functional>

// A 24-bit top-down DIB section selected into a memory DC, optionally
// filled with one colour first.
struct Canvas {
    HDC hDC = nullptr;
    HBITMAP hBmp = nullptr;
    HGDIOBJ hOld = nullptr;
    Canvas(int w, int h)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 24;
        void* pBits = nullptr;
        hDC = ::CreateCompatibleDC(nullptr);
        hBmp = ::CreateDIBSection(hDC, &bi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        hOld = ::SelectObject(hDC, hBmp);
    }
    Canvas(int w, int h, COLORREF crFill) : Canvas(w, h)
    {
        RECT rc = {0, 0, w, h};
        ::SetBkColor(hDC, crFill);
        ::ExtTextOutA(hDC, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    }
    ~Canvas()
    {
        ::SelectObject(hDC, hOld);
        ::DeleteObject(hBmp);
        ::DeleteDC(hDC);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    COLORREF At(int x, int y) const { return ::GetPixel(hDC, x, y); }
};

inline void PumpMessages()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// Pumps until the condition holds or the time is up; answers the condition.
inline bool PumpUntil(const std::function<bool()>& condition, DWORD dwTimeoutMs = 5000)
{
    const DWORD start = ::GetTickCount();
    while (!condition()) {
        if (::GetTickCount() - start > dwTimeoutMs)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        PumpMessages();
    }
    return true;
}

// Moves the real pointer to the screen point, sends the mouse flags, and
// pumps until the input has been taken from the queue.
inline void MouseAtScreen(int x, int y, DWORD dwFlags)
{
    ::SetCursorPos(x, y);
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = dwFlags;
    ::SendInput(1, &in, sizeof in);
    PumpUntil([] { return HIWORD(::GetQueueStatus(QS_INPUT)) == 0; }, 1000);
    PumpMessages();
}

inline void MouseAtClient(HWND hWnd, int x, int y, DWORD dwFlags)
{
    POINT pt = {x, y};
    ::ClientToScreen(hWnd, &pt);
    MouseAtScreen(pt.x, pt.y, dwFlags);
}
