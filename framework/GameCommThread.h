// CGameCommThread: the communication thread between the socket engine and
// the main window. The engine posts every pushed message and connection
// event to it as WM_GAME_PACKET; it relays them to the target window. It
// owns the modeless wait dialog CCommWaitDlg (status texts over a colour
// bar), which also takes the hall's sign answers while the user-interface
// thread waits for them.
#pragma once

#include "CommWaitDlg.h"
#include "WinApp.h"
#include "ZflNetEngine.h"

#include <atomic>

// Thread messages (PostThreadMessage to the thread's id).
enum : UINT {
    WM_GAME_COMM_TARGET = 0x854D, // wParam: the window packets go to
    WM_GAME_COMM_QUIT = 0x854E,
    // wParam: a heap text (new[]) handed over as HandoverKind::StatusText,
    // or 0 to hide; lParam: seconds.
    WM_GAME_COMM_STATUS = 0x8550,
};

// Posts a heap copy of the text (null: hide) to the thread, handed over;
// FALSE (and the copy freed) when the post fails.
BOOL PostCommStatus(DWORD dwThreadId, LPCTSTR pszText, int nSeconds);

// Frees a taken packet: the origin record, the message and its body.
void FreeGamePacket(WPARAM wParam, LPARAM lParam);
// TRUE when WM_GAME_PACKET's pair was handed over in this process and is now
// the caller's; anything else is logged and must not be touched.
BOOL TakeGamePacket(WPARAM wParam, LPARAM lParam);

class CGameCommThread : public CWinThread {
    DECLARE_DYNCREATE(CGameCommThread)
public:
    CGameCommThread();
    ~CGameCommThread() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    // Waits until the thread has its windows and its queue (or has ended);
    // TRUE when it runs.
    BOOL WaitUntilRunning(DWORD dwMilliseconds);
    HWND GetWaitDialog() const { return m_hWaitDlg; }
    // Read it only while the thread waits for a sent message or has ended.
    const CCommWaitDlg& GetWaitDialogObject() const { return m_waitDlg; }
    HWND GetTargetWindow() const { return m_hTarget; }
    // From the stopping thread, before WM_GAME_COMM_QUIT: nothing is relayed
    // any more, and the thread ends at its next message, also when packets
    // are queued before the quit.
    void BeginStop() { m_bStopping = true; }

protected:
    BOOL PumpMessage() override;
    void OnTarget(WPARAM wParam, LPARAM lParam);
    void OnQuit(WPARAM wParam, LPARAM lParam);
    void OnPacket(WPARAM wParam, LPARAM lParam);
    void OnStatus(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void DestroyWindows();

    CWnd m_hidden;
    CCommWaitDlg m_waitDlg;
    HWND m_hTarget = nullptr;
    HWND m_hWaitDlg = nullptr;
    HANDLE m_hReady;
    bool m_bRunning = false;
    std::atomic<bool> m_bStopping{false};
};
