// The communication thread: packets relayed only once a target window is
// known, status texts shown and hidden on the wait dialog, its skin values,
// and the stop.
#include "GameApp.h"
#include "GameCommThread.h"
#include "LogCapture.h"
#include "ZflHandover.h"

#include "ZflSystem.h"
#include "dialogs/CommWaitDlg_rc.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

int g_nPacketsArrived = 0;

LRESULT CALLBACK TargetProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_GAME_PACKET) {
        if (TakeGamePacket(wParam, lParam)) {
            ++g_nPacketsArrived;
            FreeGamePacket(wParam, lParam);
        }
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// A window of this thread that takes relayed packets through TargetProc.
HWND CreateTargetWindow()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = TargetProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "CommTestTarget";
    RegisterClassA(&wc); // again for a later test: refused, the class stays
    return CreateWindowExA(0, wc.lpszClassName, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance,
                           nullptr);
}

// Delivers messages for this thread's windows while time passes; without it the posted packets
// would not reach TargetProc(). The unsigned subtraction stays right when the tick count wraps:
// from 0xFFFFFFF0 to 0x10 it gives 32 ms.
void PumpFor(DWORD ms)
{
    DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(10);
    }
}

// Asks the condition first and pumps in rounds of 20 ms between questions, so it returns soon
// after the condition holds and gives false once the time is over.
template <class Pred> bool WaitFor(DWORD ms, Pred pred)
{
    DWORD start = GetTickCount();
    while (!pred()) {
        if (GetTickCount() - start > ms)
            return false;
        PumpFor(20);
    }
    return true;
}

void PostPacket(CGameCommThread* pThread, LONG nCode)
{
    ZflOrigin* pOrigin = new ZflOrigin();
    ZflMessage* pMessage = new ZflMessage();
    pMessage->header.nCode = nCode;
    pMessage->nBodyLength = 4;
    pMessage->pBody = new BYTE[4]();
    ZflGivePacket(pOrigin, pMessage);
    pThread->PostThreadMessage(WM_GAME_PACKET, reinterpret_cast<WPARAM>(pOrigin),
                               reinterpret_cast<LPARAM>(pMessage));
}

class TestApp : public CGameApp {
public:
    TestApp() : CGameApp("CommTest", 31324, 11, 3) {}
};

std::string WaitText(HWND hDlg)
{
    char text[256] = {};
    GetDlgItemTextA(hDlg, IDC_WAIT_TEXT, text, sizeof text);
    return text;
}

} // namespace

TEST(GameCommThread, RelaysPacketsOnlyToALiveTarget)
{
    TestApp app;
    ASSERT_TRUE(app.StartCommThread());
    CGameCommThread* pThread = app.GetCommThread();
    HWND hTarget = CreateTargetWindow();
    g_nPacketsArrived = 0;
    // Before the target is known: freed and lost.
    PostPacket(pThread, 1);
    EXPECT_TRUE(WaitFor(5000, [] { return ZflHandoverCount(HandoverKind::Packet) == 0; }));
    EXPECT_EQ(0, g_nPacketsArrived);
    pThread->PostThreadMessage(WM_GAME_COMM_TARGET, reinterpret_cast<WPARAM>(hTarget), 0);
    // Pointers this process never handed over, or already took, are not read.
    pThread->PostThreadMessage(WM_GAME_PACKET, 0x1000, 0x1000);
    pThread->PostThreadMessage(WM_GAME_PACKET, 0x110000, 0x110000);
    pThread->PostThreadMessage(WM_GAME_PACKET, 0, 0);
    ZflOrigin* pTaken = new ZflOrigin();
    ZflMessage* pTakenMessage = new ZflMessage();
    ZflGivePacket(pTaken, pTakenMessage);
    ASSERT_TRUE(ZflTakePacket(pTaken, pTakenMessage));
    pThread->PostThreadMessage(WM_GAME_PACKET, reinterpret_cast<WPARAM>(pTaken),
                               reinterpret_cast<LPARAM>(pTakenMessage));
    PostMessageA(hTarget, WM_GAME_PACKET, 0x1000, 0x1000);
    PostPacket(pThread, 2);
    PostPacket(pThread, 3);
    EXPECT_TRUE(WaitFor(5000, [] { return g_nPacketsArrived == 2; }));
    // The thread took its messages in order: the taken pair was seen and
    // left alone before 2 and 3 came through, so it is freed only now.
    ZflDeletePacket(pTaken, pTakenMessage);
    // A target that is gone: freed on the thread.
    DestroyWindow(hTarget);
    PostPacket(pThread, 4);
    EXPECT_TRUE(WaitFor(5000, [] { return ZflHandoverCount(HandoverKind::Packet) == 0; }));
    EXPECT_EQ(2, g_nPacketsArrived);
    // Packets still queued at the stop are freed by the thread's exit.
    PostPacket(pThread, 5);
    app.StopCommThread();
    EXPECT_EQ(nullptr, app.GetCommThread());
    EXPECT_EQ(0, ZflHandoverCount(HandoverKind::Packet)) << "every packet freed once";
    app.StopCommThread(); // a second stop does nothing
    EXPECT_EQ(0, app.ShowStatusTextFor("x", 1));
}

TEST(GameCommThread, StatusTextsShowAndHideTheWaitDialog)
{
    TestApp app;
    ASSERT_TRUE(app.StartCommThread());
    HWND hDlg = app.GetCommWaitWindow();
    ASSERT_NE(nullptr, hDlg);
    EXPECT_FALSE(IsWindowVisible(hDlg));
    // A text with seconds hides itself again.
    EXPECT_EQ(1, app.ShowStatusTextFor("正在连接游戏服务器......", 1));
    // The dialog lives on the other thread, so showing it is not immediate and has to be awaited.
    EXPECT_TRUE(WaitFor(3000, [&] { return IsWindowVisible(hDlg) != FALSE; }));
    EXPECT_EQ("正在连接游戏服务器......", WaitText(hDlg));
    EXPECT_TRUE(WaitFor(5000, [&] { return !IsWindowVisible(hDlg); }));
    // A text without seconds stays until it is hidden.
    app.ShowStatusText("服务器繁忙，请稍候再试。", TRUE);
    EXPECT_TRUE(WaitFor(3000, [&] { return IsWindowVisible(hDlg) != FALSE; }));
    // Longer than the one second of the first text, so a timer left over from it would show up
    // here.
    PumpFor(1500);
    EXPECT_TRUE(IsWindowVisible(hDlg));
    EXPECT_EQ("服务器繁忙，请稍候再试。", WaitText(hDlg));
    app.ShowStatusText(nullptr, FALSE);
    EXPECT_TRUE(WaitFor(3000, [&] { return !IsWindowVisible(hDlg); }));
    app.StopCommThread();
    EXPECT_FALSE(IsWindow(hDlg));
}

TEST(GameCommThread, TheWaitDialogTakesTheSkinsBackgroundAndBarColours)
{
    TestApp app;
    ASSERT_TRUE(app.StartCommThread());
    HWND hDlg = app.GetCommWaitWindow();
    const CCommWaitDlg& dlg = app.GetCommThread()->GetWaitDialogObject();
    std::string folder = std::string(ZflGetProgramFolder()) + "commskin\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string ini = folder + "skin.ini";
    struct Case {
        const char* pszBackground; // null: no key
        const char* pszPeak;
        const char* pszFar;
        bool bBackground;
        COLORREF crPeak, crFar;
    } cases[] = {
        {nullptr, nullptr, nullptr, false, 0x1A462E, 0x429473},
        {"missing.bmp", "255 0 0", "0 0 255", false, RGB(255, 0, 0), RGB(0, 0, 255)},
        {"back.bmp", "", "7", true, 0x1A462E, RGB(7, 7, 7)},
        {"..\\commskin\\back.bmp", nullptr, nullptr, false, 0x1A462E, 0x429473}, // leaves the folder
    };
    // A 2 x 2 bitmap for the background.
    HDC hScreen = GetDC(nullptr);
    HBITMAP hBmp = CreateCompatibleBitmap(hScreen, 2, 2);
    ReleaseDC(nullptr, hScreen);
    {
        BITMAPINFOHEADER bih = {sizeof bih, 2, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        BYTE pixels[16] = {};
        BITMAPFILEHEADER bfh = {0x4D42, sizeof bfh + sizeof bih + sizeof pixels, 0, 0, sizeof bfh + sizeof bih};
        FILE* f = std::fopen((folder + "back.bmp").c_str(), "wb");
        ASSERT_NE(nullptr, f);
        std::fwrite(&bfh, sizeof bfh, 1, f);
        std::fwrite(&bih, sizeof bih, 1, f);
        std::fwrite(pixels, sizeof pixels, 1, f);
        std::fclose(f);
    }
    DeleteObject(hBmp);
    for (const Case& c : cases) {
        DeleteFileA(ini.c_str());
        ZflWriteProfileString("SKIN", "Name", "test", ini.c_str());
        if (c.pszBackground)
            ZflWriteProfileString("BitmapResource", "CommDlgBK", c.pszBackground, ini.c_str());
        if (c.pszPeak)
            ZflWriteProfileString("CommColors", "WaitBarfg", c.pszPeak, ini.c_str());
        if (c.pszFar)
            ZflWriteProfileString("CommColors", "WaitBarbg", c.pszFar, ini.c_str());
        ASSERT_TRUE(SendCommWaitSkin(hDlg, ini.c_str()));
        SCOPED_TRACE(c.pszBackground ? c.pszBackground : "(none)");
        EXPECT_EQ(c.bBackground, dlg.HasBackground() != FALSE);
        EXPECT_EQ(c.crPeak, dlg.GetBarPeak());
        EXPECT_EQ(c.crFar, dlg.GetBarFar());
    }
    app.StopCommThread();
}

// Every pointer-carrying message of the thread and its dialog, posted or
// sent with values this process never handed over (made up, null, freed,
// already taken, a live object of another kind): nothing is read, each is
// dropped with a log line, and the next real one is handled.
TEST(GameCommThread, ForgedPointersAreDroppedAndLogged)
{
    CLogCapture log("CommForged");

    TestApp app;
    ASSERT_TRUE(app.StartCommThread());
    CGameCommThread* pThread = app.GetCommThread();
    HWND hDlg = app.GetCommWaitWindow();
    const DWORD dwThread = pThread->m_nThreadID;
    HWND hTarget = CreateTargetWindow();
    pThread->PostThreadMessage(WM_GAME_COMM_TARGET, reinterpret_cast<WPARAM>(hTarget), 0);

    // A freed pointer, one handed over and taken back, and a live object
    // handed over as another kind.
    char* pFreed = new char[16];
    const uintptr_t freed = reinterpret_cast<uintptr_t>(pFreed);
    delete[] pFreed;
    char* pTaken = new char[16]();
    ZflHandoverGive(HandoverKind::StatusText, pTaken);
    ASSERT_TRUE(ZflHandoverTake(HandoverKind::StatusText, pTaken));
    char* pOtherKind = new char[260]();
    ZflHandoverGive(HandoverKind::ChatText, pOtherKind);
    const uintptr_t values[] = {0x1000, 0x110000, freed, reinterpret_cast<uintptr_t>(pTaken),
                                reinterpret_cast<uintptr_t>(pOtherKind)};

    g_nPacketsArrived = 0;
    int nForged = 0;
    for (uintptr_t v : values) {
        pThread->PostThreadMessage(WM_GAME_PACKET, v, v);
        pThread->PostThreadMessage(WM_GAME_COMM_STATUS, v, 0);
        SendMessageA(hDlg, WM_GAME_SKIN_COMMAND, v, 0);
        PostMessageA(hDlg, WM_GAME_SKIN_COMMAND, v, 0);
        nForged += 4;
    }
    pThread->PostThreadMessage(WM_GAME_PACKET, 0, 0); // null: dropped too
    PostMessageA(hTarget, WM_GAME_PACKET, 0x1000, 0x1000);
    nForged += 2;

    // The real ones after them still work.
    PostPacket(pThread, 7);
    EXPECT_TRUE(WaitFor(5000, [] { return g_nPacketsArrived == 1; }));
    ASSERT_TRUE(PostCommStatus(dwThread, "正在连接游戏服务器......", 0));
    EXPECT_TRUE(WaitFor(3000, [&] { return WaitText(hDlg) == "正在连接游戏服务器......"; }));
    ASSERT_TRUE(SendCommWaitSkin(hDlg, ""));
    EXPECT_EQ(log.Count("dropped"), nForged) << log.Text();
    EXPECT_EQ(log.Count("packet: dropped"), 7) << log.Text();
    EXPECT_EQ(log.Count("status: dropped"), 5) << log.Text();
    EXPECT_EQ(log.Count("wait dialog: dropped"), 10) << log.Text();
    EXPECT_TRUE(ZflHandoverTake(HandoverKind::ChatText, pOtherKind)) << "the other kind was not taken";
    delete[] pOtherKind;
    delete[] pTaken;
    EXPECT_EQ(0, ZflHandoverCount(HandoverKind::StatusText));
    EXPECT_EQ(0, ZflHandoverCount(HandoverKind::SkinPath));
    app.StopCommThread();
    DestroyWindow(hTarget);
}

// The stop of an idle thread: the quit its exit finds while it frees what
// is queued (a filtered peek still answers WM_QUIT) is no forged packet.
TEST(GameCommThread, AnIdleStopLogsNoDroppedPacket)
{
    CLogCapture log("CommIdleStop");
    TestApp app;
    ASSERT_TRUE(app.StartCommThread());
    // A sent message is handled inside the thread's message wait, where the
    // thread then stays until the quit comes.
    ASSERT_TRUE(SendCommWaitSkin(app.GetCommWaitWindow(), ""));
    app.StopCommThread();
    EXPECT_EQ(log.Count("dropped"), 0) << log.Text();
}

// A stop while packets pour in faster than they are relayed, as from a
// server that floods: the thread stops relaying, ends within the stop's
// wait instead of being terminated, and the packets it no longer takes are
// freed by the poster, whose posts fail once the thread is gone.
TEST(GameCommThread, StopEndsTheThreadDuringAFlood)
{
    TestApp app;
    ASSERT_TRUE(app.StartCommThread());
    CGameCommThread* pThread = app.GetCommThread();
    HANDLE hThread = nullptr;
    DuplicateHandle(GetCurrentProcess(), pThread->m_hThread, GetCurrentProcess(), &hThread, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    const DWORD dwThread = pThread->m_nThreadID;
    HWND hTarget = CreateTargetWindow();
    pThread->PostThreadMessage(WM_GAME_COMM_TARGET, reinterpret_cast<WPARAM>(hTarget), 0);
    std::atomic<bool> flooding{true};
    std::atomic<int> posted{0};
    std::thread poster([&] {
        while (flooding) {
            ZflOrigin* pOrigin = new ZflOrigin();
            ZflMessage* pMessage = new ZflMessage();
            ZflGivePacket(pOrigin, pMessage);
            if (PostThreadMessageA(dwThread, WM_GAME_PACKET, reinterpret_cast<WPARAM>(pOrigin),
                                   reinterpret_cast<LPARAM>(pMessage))) {
                ++posted;
            } else if (ZflTakePacket(pOrigin, pMessage)) {
                ZflDeletePacket(pOrigin, pMessage);
            }
        }
    });
    // A backlog builds up before the stop (this thread's queue takes what
    // is relayed meanwhile; it is pumped only after the stop).
    for (DWORD dwWait = GetTickCount(); posted < 20000 && GetTickCount() - dwWait < 10000;)
        Sleep(10);
    DWORD dwStart = GetTickCount();
    app.StopCommThread();
    DWORD dwTook = GetTickCount() - dwStart;
    flooding = false;
    poster.join();
    EXPECT_LT(dwTook, 1000u);
    DWORD dwExit = 1;
    GetExitCodeThread(hThread, &dwExit);
    EXPECT_EQ(dwExit, 0u) << "ended, not terminated";
    CloseHandle(hThread);
    g_nPacketsArrived = 0;
    PumpFor(300);
    EXPECT_LT(g_nPacketsArrived, posted.load()) << "relaying stopped";
    DestroyWindow(hTarget);
}
