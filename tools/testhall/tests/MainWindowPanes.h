// The main window of the end-to-end tests, seen from the hall's side: its
// panes by their ids, the player list's rows read out of the client's
// process, real mouse and keys, the server's logged requests, and the
// fixture that enters the table with the three computer players listed.
#pragma once

#include "ClientTest.h"
#include "RemoteList.h"
#include "ScreenShot.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace mainwindow {

const int kPaneFirst = 0xE900;
const int kRows = 5;
const int kBotUserBase = 90000;
// The table pane's start and watcher's see-cards buttons.
const int kStartButton = 1046;
const int kSeeCardsButton = 1078;
// The chat pane's display.
const int kChatDisplay = 1005;

inline bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Rows of the right column.
enum { ROW_OPERATE, ROW_ADVERT, ROW_PLAYERS, ROW_PROPS, ROW_CHAT };

struct Panes {
    HWND hOuter = nullptr;
    HWND hTable = nullptr;
    HWND hRight = nullptr;
    HWND ahRow[kRows] = {};
};

inline Panes FindPanes(HWND hMain)
{
    Panes p;
    p.hOuter = GetDlgItem(hMain, kPaneFirst);
    p.hTable = GetDlgItem(p.hOuter, kPaneFirst);
    p.hRight = GetDlgItem(p.hOuter, kPaneFirst + 1);
    for (int r = 0; r < kRows; ++r)
        p.ahRow[r] = GetDlgItem(p.hRight, kPaneFirst + 16 * r);
    return p;
}

inline RECT WindowRect(HWND hWnd)
{
    RECT rc = {};
    GetWindowRect(hWnd, &rc);
    return rc;
}

inline bool Same(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b) != FALSE;
}

inline std::string Describe(const RECT& rc)
{
    return "(" + std::to_string(rc.left) + "," + std::to_string(rc.top) + ")-(" + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom) + ")";
}

// The list of the player pane (id 1).
inline HWND PlayerList(const Panes& p)
{
    return GetDlgItem(p.ahRow[ROW_PLAYERS], 1);
}

using remotelist::ItemCount;

inline std::vector<std::vector<std::string>> ReadRows(HWND hList, int nColumns)
{
    std::vector<std::vector<std::string>> rows;
    const int nCount = ItemCount(hList);
    for (int i = 0; i < nCount; ++i) {
        std::vector<std::string> row;
        for (int c = 0; c < nColumns; ++c)
            row.push_back(remotelist::ItemText(hList, i, c));
        rows.push_back(row);
    }
    return rows;
}


// Real input from this process; the client's window must be in front.
inline void SendMouse(int x, int y, DWORD dwFlags)
{
    SendMouseAt({x, y}, dwFlags);
}

inline void SendKey(WORD wKey)
{
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[1].ki.wVk = wKey;
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof in[0]);
}

inline POINT Centre(const RECT& rc)
{
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// A left click, or a right one, at the centre of a window or rectangle.
inline void Click(const RECT& rc, DWORD dwDown = MOUSEEVENTF_LEFTDOWN, DWORD dwUp = MOUSEEVENTF_LEFTUP)
{
    const POINT at = Centre(rc);
    SendMouse(at.x, at.y, MOUSEEVENTF_MOVE);
    SendMouse(at.x, at.y, dwDown);
    SendMouse(at.x, at.y, dwUp);
}

// The screen rectangle of a list item in another process (LVIR_BOUNDS).
inline RECT RemoteItemRect(HWND hList, int nItem)
{
    DWORD dwProcess = 0;
    GetWindowThreadProcessId(hList, &dwProcess);
    HANDLE hProcess = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, dwProcess);
    RECT rc = {};
    if (hProcess == nullptr)
        return rc;
    void* pRemote = VirtualAllocEx(hProcess, nullptr, sizeof rc, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (pRemote != nullptr) {
        rc.left = LVIR_BOUNDS;
        SIZE_T n = 0;
        DWORD_PTR result = 0;
        if (!WriteProcessMemory(hProcess, pRemote, &rc, sizeof rc, &n) ||
            !SendMessageTimeoutA(hList, LVM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pRemote),
                                 SMTO_NORMAL, 5000, &result) ||
            !ReadProcessMemory(hProcess, pRemote, &rc, sizeof rc, &n))
            rc = RECT{};
        VirtualFreeEx(hProcess, pRemote, 0, MEM_RELEASE);
    }
    CloseHandle(hProcess);
    MapWindowPoints(hList, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// The screen's colour at (x, y) of a window's client area.
inline COLORREF ClientPixel(HWND hWnd, int x, int y)
{
    POINT at = {x, y};
    ClientToScreen(hWnd, &at);
    ScreenShot shot({at.x, at.y, at.x + 1, at.y + 1});
    return shot.At(0, 0);
}

// The first logged request of an id after a position of the log, or "".
inline std::string RequestLine(const std::string& log, int nId)
{
    const std::string key = "request id=" + std::to_string(nId) + " ";
    const size_t at = log.find(key);
    return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at);
}

// The int at a byte offset of a logged request body.
inline int BodyInt(const std::string& line, int nOffset)
{
    const size_t at = line.find("body=");
    if (at == std::string::npos || line.size() < at + 5 + 2 * (nOffset + 4))
        return -1;
    unsigned v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned>(std::stoul(line.substr(at + 5 + 2 * (nOffset + i), 2), nullptr, 16));
    return static_cast<int>(v);
}

// %XX escapes of a text for the server's control lines.
inline std::string Escaped(const std::string& text)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string s;
    for (unsigned char c : text) {
        s += '%';
        s += kDigits[c >> 4];
        s += kDigits[c & 15];
    }
    return s;
}

} // namespace mainwindow

using namespace mainwindow;

class MainWindowTest : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        server.Say("tables open 0 7");
        server.Say("botdelay 100000");
    }
    // At the table with the three computer players in the list.
    Panes ToTable()
    {
        StartToTable();
        Panes p = FindPanes(hall.GetClientWindow());
        EXPECT_TRUE(hall.PumpUntil(20000, [&] { return ItemCount(PlayerList(p)) == 4; })) << ClientLog();
        return p;
    }
    // The client's sliding pop-up holding the control, once it has risen
    // to its full height.
    HWND RisenPopup(int nControl, int nHeight)
    {
        HWND hPopup = nullptr;
        const DWORD dwClient = hall.GetClientProcessId();
        hall.PumpUntil(10000, [&] {
            hPopup = FindClientControl(dwClient, nControl, "#32770").hWnd;
            const RECT rc = WindowRect(hPopup);
            return hPopup != nullptr && rc.bottom - rc.top == nHeight;
        });
        return hPopup;
    }
    // Waits until the window's client pixel shows the colour (a pop-up may
    // paint after it has risen).
    bool ShowsColour(COLORREF crWanted, HWND hWnd, int x, int y)
    {
        COLORREF cr = CLR_INVALID;
        const bool bShown = hall.PumpUntil(5000, [&] { return (cr = ClientPixel(hWnd, x, y)) == crWanted; });
        if (!bShown)
            ADD_FAILURE() << "colour " << std::hex << cr << " instead of " << crWanted;
        return bShown;
    }
    void CloseClient()
    {
        Close();
        ASSERT_TRUE(hall.WaitClientExit(20000)) << ClientLog();
    }
};
