/*
 * Tests the CRC-32 call that takes a window handle: without a window it returns the checksum at
 * once, with one it returns a thread handle and reports by messages. The second test creates a
 * parent and a child window, starts the worker, pumps the queue and compares what arrives with an
 * exact, ordered list.
 */
#include "Crc32Worker.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

struct Posted {
    HWND hWnd;
    UINT uMsg;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Posted& o) const
    {
        return hWnd == o.hWnd && uMsg == o.uMsg && wParam == o.wParam && lParam == o.lParam;
    }
};

} // namespace

TEST(Crc32Worker, ImmediateWithoutAWindow)
{
    // The return value is the checksum here but a thread handle when a window is given, so the
    // caller must know which form it asked for.
    EXPECT_EQ(Crc32Compute(Crc32Table(), "123456789", 9, nullptr), 0xCBF43926u);
    EXPECT_EQ(Crc32Compute(Crc32Table(), "123456789", 0, nullptr), 0u);
}

// 250000 bytes: positions 0, 40 and 81 after SETPOS 0 and the range, then the
// result to the parent; the caller's table may be gone by then.
TEST(Crc32Worker, ReportsProgressAndResult)
{
    HWND hParent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // A STATIC control is enough, as the PBM_ messages are taken from the queue and recorded, not
    // dispatched.
    HWND hBar = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, hParent, nullptr, nullptr, nullptr);
    ASSERT_TRUE(hParent && hBar);
    std::vector<BYTE> data(250000);
    for (size_t i = 0; i < data.size(); i++)
        data[i] = static_cast<BYTE>(i * 31 + (i >> 8));
    ULONG_PTR hThread;
    {
        std::vector<DWORD> table(256);
        Crc32BuildTable(table.data());
        hThread = Crc32Compute(table.data(), data.data(), static_cast<UINT>(data.size()), hBar);
        std::fill(table.begin(), table.end(), 0); // the worker has its own copy
    }
    ASSERT_NE(hThread, 0u);
    const DWORD dwCrc = Crc32Compute(data.data(), static_cast<UINT>(data.size()));

    std::vector<Posted> seen;
    DWORD dwStart = GetTickCount();
    // Ends at the result message or after ten seconds. The unsigned subtraction stays right when
    // the tick count wraps.
    while (GetTickCount() - dwStart < 10000 && (seen.empty() || seen.back().uMsg != WM_ZFL_CRC_DONE)) {
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.hwnd == hBar || msg.hwnd == hParent) {
                if (msg.message == PBM_SETPOS || msg.message == PBM_SETRANGE32 || msg.message == WM_ZFL_CRC_DONE)
                    seen.push_back({msg.hwnd, msg.message, msg.wParam, msg.lParam});
                else
                    DispatchMessageA(&msg);
            }
        } else {
            // Sleeps until input arrives, at most 50 ms, so the time limit is checked again even
            // if nothing comes.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        }
    }
    // The result message carries the thread handle in wParam and the checksum in lParam.
    std::vector<Posted> expected = {
        {hBar, PBM_SETPOS, 0, 0},  {hBar, PBM_SETRANGE32, 0, 100}, {hBar, PBM_SETPOS, 0, 0},
        {hBar, PBM_SETPOS, 40, 0}, {hBar, PBM_SETPOS, 81, 0},
        {hParent, WM_ZFL_CRC_DONE, static_cast<WPARAM>(hThread), static_cast<LPARAM>(dwCrc)},
    };
    EXPECT_TRUE(seen == expected) << "got " << seen.size() << " messages";
    HANDLE h = reinterpret_cast<HANDLE>(hThread);
    // The result message can arrive before the thread has ended, and until then GetExitCodeThread
    // would report STILL_ACTIVE.
    ASSERT_EQ(WaitForSingleObject(h, 5000), WAIT_OBJECT_0);
    DWORD dwExit = 0;
    GetExitCodeThread(h, &dwExit);
    EXPECT_EQ(dwExit, dwCrc);
    CloseHandle(h);
    // Destroying the parent destroys its child hBar too.
    DestroyWindow(hParent);
}
