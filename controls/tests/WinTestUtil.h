// Helpers of the controls' win32 tests: the message pump, waiting on a
// condition, and real mouse input. Memory DCs to draw into come from the
// layer's tests (GdiTestUtil.h).
#pragma once

#include <windows.h>

#include <functional>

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
