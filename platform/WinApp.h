// CWinThread and CWinApp: the message loop with idle time, the
// PreTranslateMessage chain and thread-message maps; the one application
// object and the program entry (AppMain.cpp) that runs it; the global Afx*
// functions of the application.
#pragma once

#include "AfxTypes.h"
#include "CmdTarget.h"
#include "Wnd.h"

class CDocTemplate;
class CCommandLineInfo;

typedef UINT(__cdecl* AFX_THREADPROC)(LPVOID);

// Thread messages (posted with a null window) in a CWinThread's map.
#define ON_THREAD_MESSAGE(message, memberFxn)                                                  \
    {static_cast<UINT>(message), 0, 0, 0, AfxSig_vwl,                                          \
     AfxToPmsg(static_cast<void (CWinThread::*)(WPARAM, LPARAM)>(&ThisClass::memberFxn))},

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    // A worker thread running pfnThreadProc(pParam) instead of the loop.
    CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
    // Closes m_hThread (as MFC does, also for a self-deleting thread).
    ~CWinThread() override;

    CWnd* m_pMainWnd = nullptr;
    BOOL m_bAutoDelete = TRUE; // delete the object when the thread ends
    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    MSG m_msgCur = {};

    BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0,
                      LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
    DWORD ResumeThread();
    BOOL SetThreadPriority(int nPriority);
    BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam);
    virtual CWnd* GetMainWnd();

    // --- Overridables ------------------------------------------------------
    virtual BOOL InitInstance();
    // Runs the loop until WM_QUIT, then returns ExitInstance().
    virtual int Run();
    // Window messages go through the windows' PreTranslateMessage from the
    // target up to the main window; thread messages go to the map.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Called while the queue is empty; return TRUE for more idle calls. The
    // base frees the thread's temporary objects.
    virtual BOOL OnIdle(LONG lCount);
    virtual int ExitInstance();
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual void Delete();

    // One GetMessage + PreTranslateMessage + dispatch; FALSE on WM_QUIT.
    virtual BOOL PumpMessage();
    // Thread-message map dispatch; TRUE when an entry took it.
    BOOL DispatchThreadMessageEx(MSG* pMsg);

    // Worker form.
    AFX_THREADPROC m_pfnThreadProc = nullptr;
    LPVOID m_pThreadParams = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    friend struct AfxThreadInternals;
    static unsigned __stdcall ThreadEntry(void* pParam);
    // Keeps the app's main window reachable from this thread (see ThreadEntry).
    CWnd* m_pInheritedMainWnd = nullptr;
    POINT m_ptCursorLast = {};
    UINT m_nMsgLast = 0;

protected:
    bool m_bOwnsHandle = true; // false for the app's own (pseudo) handle
};

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    // The one application object, created before the entry runs.
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    LPCTSTR m_pszAppName = nullptr;
    HINSTANCE m_hInstance = nullptr;
    HINSTANCE m_hPrevInstance = nullptr;
    LPTSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    LPCTSTR m_pszExeName = nullptr;

    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadIcon(LPCTSTR lpszResourceName) const;
    // Nothing to do on Windows versions that draw 3D controls themselves.
    BOOL Enable3dControls() { return TRUE; }

    void AddDocTemplate(CDocTemplate* pTemplate);
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    void OnFileNew();

    // Wait cursor, counted: nCode 1 begins, -1 ends, 0 restores.
    virtual void DoWaitCursor(int nCode);
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);

    BOOL InitInstance() override;
    int Run() override;
    BOOL OnIdle(LONG lCount) override;
    // The WM_QUIT code of the loop.
    int ExitInstance() override;

    DECLARE_MESSAGE_MAP()

private:
    CDocTemplate* m_pDocTemplate = nullptr; // single-document programs hold one
    int m_nWaitCursorCount = 0;
    HCURSOR m_hcurWaitCursorRestore = nullptr;
};

// The global application object and the current thread's object (the app
// on the main thread), or null.
CWinApp* AfxGetApp();
CWinThread* AfxGetThread();
// The current thread's main window, else the application's.
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
HINSTANCE AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);

// A UI thread of a class made by its runtime class, or a worker thread.
// The object deletes itself when the thread ends (m_bAutoDelete).
CWinThread* AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam,
                           int nPriority = THREAD_PRIORITY_NORMAL, UINT nStackSize = 0,
                           DWORD dwCreateFlags = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
// The current thread's PreTranslateMessage (the window chain when the
// thread has no CWinThread); modal loops call it.
BOOL AfxPreTranslateMessage(MSG* pMsg);

// Message boxes go through one replaceable handler so headless runs never
// block: the default shows MessageBoxA, unless the environment variable
// TESK_HEADLESS is set, when it answers the default button at once. Tests
// install their own handler; the previous one is returned.
typedef int (*AFX_MESSAGEBOX_HANDLER)(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption,
                                      UINT nType);
AFX_MESSAGEBOX_HANDLER AfxSetMessageBoxHandler(AFX_MESSAGEBOX_HANDLER pfnHandler);
// Shows a box through the current handler.
int AfxCallMessageBox(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType);
// The answer of a box nobody can see: the default button's id.
int AfxDefaultMessageBoxAnswer(UINT nType);
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// A box with its own owner and caption, through the same handler.
int AfxMessageBoxOwned(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType);
// Text from the string table.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));

// Start-up helpers of the application's InitInstance.
void AfxEnableControlContainer();
BOOL AfxInitRichEdit();
BOOL AfxInitRichEdit2();

// The entry: runs the application object's InitInstance, loop and
// ExitInstance. WinMain (AppMain.cpp) calls it.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
