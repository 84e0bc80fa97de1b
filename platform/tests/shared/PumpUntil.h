// Waiting on a condition in a win32 test: the thread's messages are pumped
// until it holds or the time is up.
#pragma once

#include <windows.h>

#include <functional>

// Answers the condition.
inline bool PumpUntil(const std::function<bool()>& condition, DWORD dwTimeoutMs = 10000)
{
    const DWORD start = ::GetTickCount();
    for (;;) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        if (condition())
            return true;
        if (::GetTickCount() - start > dwTimeoutMs)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}
