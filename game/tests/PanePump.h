// Waiting on a condition in a pane test: the thread's messages go through
// the application's pre-translation (tooltips, the space-bar swallow) as in
// the program's own loop, until the condition holds or the time is up.
#pragma once

#include "WinApp.h"

#include <windows.h>

#include <functional>

inline void PumpPane(const std::function<bool()>& done, DWORD ms = 5000)
{
    const DWORD start = GetTickCount();
    while (!done() && GetTickCount() - start < ms) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (AfxPreTranslateMessage(&msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}
