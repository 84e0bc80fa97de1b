// The fixture of the end-to-end tests: the test hall in this process
// launches Tesk.exe against the test game server, which scripts/testserver
// starts beside the program. The client's own daily log (Game<date>.log
// beside Tesk.exe) shows its status, box and notice texts.
#pragma once

#include "ArtMark.h"
#include "LoopbackSocket.h"
#include "ScreenShot.h"
#include "ServerControl.h"
#include "TestHall.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

inline std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path);
    return s.substr(0, s.find_last_of("\\/") + 1);
}

inline std::string ClientPath() { return ProgramFolder() + "..\\..\\game\\Tesk.exe"; }
inline std::string ClientFolder() { return ProgramFolder() + "..\\..\\game\\"; }

// Everything the client (in that folder) has logged since the case began.
inline std::string ClientLog(const std::string& folder = ClientFolder())
{
    std::string all;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "Game*.log").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return all;
    do {
        FILE* f = fopen((folder + fd.cFileName).c_str(), "rb");
        if (!f)
            continue;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0)
            all.append(buf, n);
        fclose(f);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return all;
}

inline void ClearClientLog(const std::string& folder = ClientFolder())
{
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "Game*.log").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do
        DeleteFileA((folder + fd.cFileName).c_str());
    while (FindNextFileA(h, &fd));
    FindClose(h);
}

inline int CountOf(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

// A visible top-level window of the client's process with a child control
// of that id (and of that class, when one is named).
struct ClientControl {
    HWND hWnd = nullptr;
    HWND hControl = nullptr;
};

struct ClientControlSearch {
    DWORD pid;
    int nId;
    const char* pszClass;
    ClientControl found;
};

inline BOOL CALLBACK FindClientControlProc(HWND h, LPARAM l)
{
    ClientControlSearch* s = reinterpret_cast<ClientControlSearch*>(l);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    char cls[32] = {};
    GetClassNameA(h, cls, sizeof cls);
    HWND hControl = GetDlgItem(h, s->nId);
    if (pid != s->pid || (s->pszClass && std::strcmp(cls, s->pszClass) != 0) || !hControl || !IsWindowVisible(h))
        return TRUE;
    s->found = {h, hControl};
    return FALSE;
}

inline ClientControl FindClientControl(DWORD dwProcessId, int nId, const char* pszClass = nullptr)
{
    ClientControlSearch search{dwProcessId, nId, pszClass, {}};
    EnumWindows(FindClientControlProc, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The first window below hParent, at any depth, with that id.
struct DescendantSearch {
    int nId;
    HWND hFound;
};

inline BOOL CALLBACK FindDescendantProc(HWND h, LPARAM l)
{
    DescendantSearch* s = reinterpret_cast<DescendantSearch*>(l);
    if (GetDlgCtrlID(h) != s->nId)
        return TRUE;
    s->hFound = h;
    return FALSE;
}

inline HWND FindDescendant(HWND hParent, int nId)
{
    DescendantSearch search{nId, nullptr};
    if (hParent != nullptr)
        EnumChildWindows(hParent, FindDescendantProc, reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

// The pane of the client's main window that holds a control of that id
// (wherever the frame's splitters put it).
inline HWND FindPaneOf(HWND hMain, int nControlId)
{
    HWND hControl = FindDescendant(hMain, nControlId);
    return hControl ? GetParent(hControl) : nullptr;
}

// One event of the real pointer at a screen point, which the event itself
// carries: under Wine the client forwards the X server's motion of earlier
// warps late, each moving the shared cursor back to where it was, and an
// event taken at the cursor then lands there.
inline void SendMouseAt(POINT pt, DWORD dwFlags)
{
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    INPUT in = {};
    in.type = INPUT_MOUSE;
    // Normalised so that Wine's and Windows' scaling give the pixel back.
    in.mi.dx = static_cast<LONG>((pt.x * 65536LL + cx - 1) / cx);
    in.mi.dy = static_cast<LONG>((pt.y * 65536LL + cy - 1) / cy);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | dwFlags;
    SendInput(1, &in, sizeof in);
}

// One click. A late move in between would leave a button unpressed: the
// release comes back to the point first.
inline void ClickScreen(POINT pt)
{
    SendMouseAt(pt, MOUSEEVENTF_LEFTDOWN);
    SendMouseAt(pt, MOUSEEVENTF_LEFTUP);
}

inline void ClickWindow(HWND hWnd)
{
    RECT r;
    GetWindowRect(hWnd, &r);
    ClickScreen({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

// The whole text of a window in another process (a chat display too).
inline std::string WindowText(HWND h)
{
    std::string text(65536, '\0');
    DWORD_PTR n = 0;
    if (!h || !SendMessageTimeoutA(h, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]), SMTO_NORMAL,
                                   2000, &n))
        return std::string();
    text.resize(n);
    return text;
}

// The text of a dialog's control in another process.
inline std::string ClientItemText(HWND hDlg, int nId)
{
    char text[1024] = {};
    if (HWND hItem = GetDlgItem(hDlg, nId))
        SendMessageTimeoutA(hItem, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 2000, nullptr);
    return text;
}

// A countdown box of the client's process: its message (control 1010).
struct ClientBox {
    HWND hWnd = nullptr;
    std::string text;
};

inline ClientBox FindClientBox(DWORD dwProcessId)
{
    const ClientControl box = FindClientControl(dwProcessId, 1010, "#32770");
    if (!box.hWnd)
        return {};
    char text[1024] = {};
    SendMessageTimeoutA(box.hControl, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 2000,
                        nullptr);
    return {box.hWnd, text};
}

// The own hand's rectangle on the screen: the table pane's bottom seat.
inline RECT HandRectOnScreen(HWND hTablePane)
{
    RECT rc;
    GetClientRect(hTablePane, &rc);
    POINT tl = {rc.right / 2 - 361, rc.bottom - 182};
    ClientToScreen(hTablePane, &tl);
    return {tl.x, tl.y, tl.x + 722, tl.y + 158};
}

// The pictures of the own hand as the screen shows them, left to right (by
// the art's index marks; 54 is the back), with the screen x of each card's
// visible strip.
inline std::vector<std::pair<int, int>> HandPicturesOnScreen(HWND hTablePane)
{
    const RECT rc = HandRectOnScreen(hTablePane);
    const ScreenShot shot(rc);
    std::vector<std::pair<int, int>> cards;
    const int y = 40; // inside the mark of raised and lowered cards
    for (int x = 0; x < shot.Width(); ++x) {
        const int i = MarkIndex(shot.At(x, y));
        if (i >= 0 && i <= 54 && MarkIndex(shot.At(x - 1, y)) != i)
            cards.push_back({i, rc.left + x});
    }
    return cards;
}

class ClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Ok());
        server.Say("reset");
        ClearClientLog(strClientFolder);
        ASSERT_TRUE(CTestHall::PrepareFiles(ProgramFolder() + "TeskHall.exe"));
        ASSERT_TRUE(hall.CreateWindows());
        launch.nPort = EnvPort("TESK_SERVER_PORT");
        launch.strNoticeHost = "127.0.0.1:" + std::to_string(EnvPort("TESK_HTTP_PORT"));
    }
    void TearDown() override
    {
        if (hall.IsClientRunning()) {
            ADD_FAILURE() << "the client was still running";
            hall.KillClient();
        }
        CTestHall::ForgetHallPath();
    }
    void Start()
    {
        hall.SetLaunch(launch);
        ASSERT_TRUE(hall.StartClient(strClientFolder + "Tesk.exe",
                                     CTestHall::MakeLaunchLine(launch, hall.GetWindow())));
    }
    bool WaitClientLog(const std::string& text, DWORD ms = 20000, int nTimes = 1)
    {
        return hall.PumpUntil(ms, [&] { return CountOf(ClientLog(strClientFolder), text) >= nTimes; });
    }
    // Start-up through the version check, the announcement, the start data
    // and the entry to the table.
    void StartToTable()
    {
        Start();
        ASSERT_TRUE(hall.PumpUntil(30000, [&] { return hall.GetClientWindow() != nullptr; }))
            << ClientLog(strClientFolder);
        ASSERT_TRUE(WaitClientLog("hall: start data applied")) << ClientLog(strClientFolder);
        ASSERT_TRUE(WaitClientLog("enter: at the table")) << ClientLog(strClientFolder);
    }
    void Close() { PostMessageA(hall.GetClientWindow(), WM_CLOSE, 0, 0); }
    // Waits for a box of the client and presses a button of it; its text.
    std::string PressBox(int nButton, DWORD ms = 20000)
    {
        ClientBox box;
        hall.PumpUntil(ms, [&] {
            box = FindClientBox(hall.GetClientProcessId());
            return box.hWnd != nullptr;
        });
        if (box.hWnd)
            PostMessageA(box.hWnd, WM_COMMAND, nButton, 0);
        return box.text;
    }
    // Leaving a running game: OK on what the client asks, a countdown box
    // or the quit-request dialog (241, whose OK is "强行退出").
    void PressLeaveOk(DWORD ms = 20000)
    {
        HWND hAsk = nullptr;
        hall.PumpUntil(ms, [&] {
            hAsk = FindClientBox(hall.GetClientProcessId()).hWnd;
            if (hAsk == nullptr)
                hAsk = FindClientControl(hall.GetClientProcessId(), 1037, "#32770").hWnd;
            return hAsk != nullptr;
        });
        if (hAsk)
            PostMessageA(hAsk, WM_COMMAND, IDOK, 0);
    }

    // The folder of the client that Start runs (a test may give its own copy).
    std::string strClientFolder = ClientFolder();
    ServerControl server;
    CTestHall hall;
    TestHallLaunch launch;
};
