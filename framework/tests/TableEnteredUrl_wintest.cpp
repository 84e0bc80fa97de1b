// The table-entered message's address: handed over with the post, taken
// once by the receiver, freed when the post fails; a made-up pointer is
// never read.
#include "TableEnteredUrl.h"

#include "GameMessages.h"
#include "ZflHandover.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Written by the window procedure, which has no other way to report to the test; a test clears it
// before posting.
std::vector<std::string> g_received;

LRESULT CALLBACK Receiver(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_GAME_TABLE_ENTERED) {
        g_received.push_back(std::string(TakeTableEnteredUrl(wParam)));
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// The second test's RegisterClassA fails because the class exists already; the result is ignored,
// as the window can be created from the earlier registration. The window is not made visible.
HWND MakeReceiver()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = Receiver;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TableEnteredReceiver";
    RegisterClassA(&wc);
    return CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
}

// Runs the posted messages on this thread and returns once its queue is empty, so a test can check
// the results right afterwards.
void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

} // namespace

TEST(TableEnteredUrl, TheReceiverTakesTheCopyOnce)
{
    g_received.clear();
    HWND hWnd = MakeReceiver();
    ASSERT_NE(nullptr, hWnd);
    // The count belongs to the whole process, so the tests compare with its earlier value instead
    // of zero.
    const int nBefore = ZflHandoverCount(HandoverKind::TableEntered);
    ASSERT_TRUE(PostTableEnteredUrl(hWnd, "http://127.0.0.1/advert/1007.html"));
    // A null address is handed over like any other, which makes two entries, and arrives as an
    // empty string.
    ASSERT_TRUE(PostTableEnteredUrl(hWnd, nullptr));
    EXPECT_EQ(nBefore + 2, ZflHandoverCount(HandoverKind::TableEntered));
    Pump();
    EXPECT_EQ((std::vector<std::string>{"http://127.0.0.1/advert/1007.html", ""}), g_received);
    EXPECT_EQ(nBefore, ZflHandoverCount(HandoverKind::TableEntered));

    // Another program's pointer, or one taken already: nothing is read.
    g_received.clear();
    // This pointer is readable, so its text would show up in g_received if the receiver trusted
    // wParam without looking it up.
    char forged[] = "not handed over";
    PostMessageA(hWnd, WM_GAME_TABLE_ENTERED, reinterpret_cast<WPARAM>(forged), 0);
    PostMessageA(hWnd, WM_GAME_TABLE_ENTERED, 0x1000, 0);
    Pump();
    EXPECT_EQ((std::vector<std::string>{"", ""}), g_received);
    DestroyWindow(hWnd);
}

TEST(TableEnteredUrl, AFailedPostFreesTheCopy)
{
    HWND hWnd = MakeReceiver();
    // Posting to a destroyed window's handle fails, which leaves the sender as the copy's owner.
    DestroyWindow(hWnd);
    const int nBefore = ZflHandoverCount(HandoverKind::TableEntered);
    EXPECT_FALSE(PostTableEnteredUrl(hWnd, "http://127.0.0.1/"));
    EXPECT_EQ(nBefore, ZflHandoverCount(HandoverKind::TableEntered));
}
