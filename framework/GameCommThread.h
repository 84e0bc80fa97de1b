// CGameCommThread: the communication thread between the socket engine and
// the main window. The engine posts every pushed message and connection
// event to it as WM_GAME_PACKET; it relays them to the target window. It
// owns the modeless wait dialog CCommWaitDlg (status texts over a colour
// bar), which also takes the hall's sign answers while the user-interface
// thread waits for them.
#pragma once

#include "AfxString.h"
#include "ColorBar.h"
#include "Dialog.h"
#include "ZflNetEngine.h"
#include "WinApp.h"

// Thread messages (PostThreadMessage to the thread's id).
enum : UINT {
    WM_GAME_COMM_TARGET = 0x854D, // wParam: the window packets go to
    WM_GAME_COMM_QUIT = 0x854E,
    WM_GAME_COMM_STATUS = 0x8550, // wParam: heap text (new[]) or 0 to hide; lParam: seconds
    WM_GAME_SKIN_COMMAND = 0x85B4, // to the wait dialog: wParam a heap path (new char[260])
};

// Frees a taken packet: the origin record, the message and its body.
void FreeGamePacket(WPARAM wParam, LPARAM lParam);
// TRUE when WM_GAME_PACKET's pair was handed over in this process and is now
// the caller's; anything else is logged and must not be touched.
BOOL TakeGamePacket(WPARAM wParam, LPARAM lParam);

class CCommWaitDlg : public CDialog {
public:
    CCommWaitDlg();
    ~CCommWaitDlg() override;
    BOOL Create(CWnd* pParent);
    // Shows the text; with seconds above 0 hides it again after them.
    void ShowWait(LPCTSTR pszText, int nSeconds);
    void HideWait();
    CString GetStatusText() const;
    COLORREF GetBarPeak() const { return m_crPeak; }
    COLORREF GetBarFar() const { return m_crFar; }
    BOOL HasBackground() const { return m_hBackground != nullptr; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    LRESULT OnSkinCommand(WPARAM wParam, LPARAM lParam);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnTimer(UINT_PTR nIDEvent);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnDestroy();
    BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCds);
    DECLARE_MESSAGE_MAP()

private:
    void LoadSkinValues();
    void PaintBackground(HDC hDC);

    UINT_PTR m_nHideTimer = 0;
    HBITMAP m_hBackground = nullptr;
    CColorBarStatic m_bar;
    CString m_strSkinIni;
    COLORREF m_crPeak = 0x1A462E;
    COLORREF m_crFar = 0x429473;
};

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

protected:
    void OnTarget(WPARAM wParam, LPARAM lParam);
    void OnQuit(WPARAM wParam, LPARAM lParam);
    void OnPacket(WPARAM wParam, LPARAM lParam);
    void OnStatus(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CWnd m_hidden;
    CCommWaitDlg m_waitDlg;
    HWND m_hTarget = nullptr;
    HWND m_hWaitDlg = nullptr;
    HANDLE m_hReady;
    bool m_bRunning = false;
};
