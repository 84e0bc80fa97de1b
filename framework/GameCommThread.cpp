/*
 * Runs a thread with its own message loop that passes game packets on to a target window and shows
 * status texts in a wait dialog. The packets and texts are heap memory carried in message
 * parameters, so a pointer is registered before it is posted and must be taken back before it is
 * used or freed. One that cannot be taken is left alone. The thread ends by OnQuit or by the
 * m_bStopping flag, and ExitInstance then frees what is still queued.
 */
#include "GameCommThread.h"

#include "ZflHandover.h"
#include "ZflLog.h"

#include <cstring>

namespace {
// What the thread's exit frees of its queue before it ends; a flood that
// goes on is not followed further.
const DWORD kExitDrainMs = 250;
} // namespace

BOOL PostCommStatus(DWORD dwThreadId, LPCTSTR pszText, int nSeconds)
{
    char* pCopy = nullptr;
    if (pszText) {
        size_t n = std::strlen(pszText);
        pCopy = new char[n + 1];
        std::memcpy(pCopy, pszText, n + 1);
        // Registered before the post, because the receiver may take the text before
        // PostThreadMessage even returns.
        ZflHandoverGive(HandoverKind::StatusText, pCopy);
    }
    // After a successful post the copy belongs to the receiver and must not be touched here; after
    // a failed one it is taken back and freed.
    if (::PostThreadMessageA(dwThreadId, WM_GAME_COMM_STATUS, reinterpret_cast<WPARAM>(pCopy), nSeconds))
        return TRUE;
    if (ZflHandoverTake(HandoverKind::StatusText, pCopy))
        delete[] pCopy;
    return FALSE;
}

void FreeGamePacket(WPARAM wParam, LPARAM lParam)
{
    // Call this only after TakeGamePacket returned TRUE for the same pair.
    ZflDeletePacket(reinterpret_cast<ZflOrigin*>(wParam), reinterpret_cast<ZflMessage*>(lParam));
}

BOOL TakeGamePacket(WPARAM wParam, LPARAM lParam)
{
    if (ZflTakePacket(reinterpret_cast<const void*>(wParam), reinterpret_cast<const void*>(lParam)))
        return TRUE;
    ZflLogWrite("packet: dropped one this process did not hand over (%#lx, %#lx)",
                static_cast<unsigned long>(wParam), static_cast<unsigned long>(lParam));
    return FALSE;
}

IMPLEMENT_DYNCREATE(CGameCommThread, CWinThread)

BEGIN_MESSAGE_MAP(CGameCommThread, CWinThread)
    ON_THREAD_MESSAGE(WM_GAME_COMM_TARGET, OnTarget)
    ON_THREAD_MESSAGE(WM_GAME_COMM_QUIT, OnQuit)
    ON_THREAD_MESSAGE(WM_GAME_PACKET, OnPacket)
    ON_THREAD_MESSAGE(WM_GAME_COMM_STATUS, OnStatus)
END_MESSAGE_MAP()

CGameCommThread::CGameCommThread()
{
    // The application deletes the object, after the thread has ended or
    // been terminated: one owner.
    m_bAutoDelete = FALSE;
    // Manual reset: once set it stays set, so a later WaitUntilRunning returns at once.
    m_hReady = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
}

CGameCommThread::~CGameCommThread()
{
    if (m_hReady)
        ::CloseHandle(m_hReady);
}

BOOL CGameCommThread::WaitUntilRunning(DWORD dwMilliseconds)
{
    // The thread's own handle is waited on too, so a thread that ends early does not cost the
    // caller the full timeout.
    HANDLE handles[2] = {m_hReady, m_hThread};
    DWORD r = ::WaitForMultipleObjects(2, handles, FALSE, dwMilliseconds);
    // The event is also set when InitInstance fails, so the flag has to tell success from failure.
    return r == WAIT_OBJECT_0 && m_bRunning;
}

BOOL CGameCommThread::InitInstance()
{
    LPCTSTR pszClass = AfxRegisterWndClass(0);
    // Windows belong to the thread that creates them, so they are made here, and DestroyWindows
    // has to run on this thread as well.
    if (!m_hidden.CreateEx(0, pszClass, "", WS_OVERLAPPED, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, nullptr, nullptr)) {
        ::SetEvent(m_hReady);
        return FALSE;
    }
    m_pMainWnd = &m_hidden;
    m_waitDlg.Create(&m_hidden);
    m_hWaitDlg = m_waitDlg.GetSafeHwnd();
    // Must precede SetEvent, or a woken waiter could still read false.
    m_bRunning = true;
    ::SetEvent(m_hReady);
    return TRUE;
}

BOOL CGameCommThread::PumpMessage()
{
    // Looked at before each message, so a stop overtakes what is queued. The flag alone does not
    // wake a thread blocked in the base class's wait.
    if (m_bStopping) {
        // As WM_QUIT(0) ends it: the exit code is the quit's.
        DestroyWindows();
        // Cleared because MFC takes the exit code from this message's wParam, which could still
        // hold an old pointer.
        m_msgCur = MSG{};
        m_msgCur.message = WM_QUIT;
        return FALSE;
    }
    return CWinThread::PumpMessage();
}

int CGameCommThread::ExitInstance()
{
    // What is still queued belongs to nobody else. A filtered peek also
    // answers the WM_QUIT of OnQuit, which carries nothing.
    const DWORD dwStart = ::GetTickCount();
    MSG msg;
    while (::GetTickCount() - dwStart < kExitDrainMs &&
           ::PeekMessageA(&msg, nullptr, WM_GAME_PACKET, WM_GAME_PACKET, PM_REMOVE)) {
        // The test for a null window limits this to messages posted to the thread itself.
        if (msg.message == WM_GAME_PACKET && msg.hwnd == nullptr && TakeGamePacket(msg.wParam, msg.lParam))
            FreeGamePacket(msg.wParam, msg.lParam);
    }
    while (::PeekMessageA(&msg, nullptr, WM_GAME_COMM_STATUS, WM_GAME_COMM_STATUS, PM_REMOVE)) {
        char* pText = reinterpret_cast<char*>(msg.wParam);
        if (msg.message == WM_GAME_COMM_STATUS && msg.hwnd == nullptr &&
            ZflHandoverTake(HandoverKind::StatusText, pText))
            delete[] pText;
    }
    return CWinThread::ExitInstance();
}

void CGameCommThread::OnTarget(WPARAM wParam, LPARAM)
{
    // Until a target is set, OnPacket frees what it receives.
    m_hTarget = reinterpret_cast<HWND>(wParam);
}

void CGameCommThread::DestroyWindows()
{
    m_hWaitDlg = nullptr;
    if (m_waitDlg.GetSafeHwnd())
        m_waitDlg.DestroyWindow();
    // MFC posts a quit of its own when the thread's main window is destroyed; clearing the pointer
    // first prevents that. The handle tests allow a second call.
    m_pMainWnd = nullptr;
    if (m_hidden.GetSafeHwnd())
        m_hidden.DestroyWindow();
}

void CGameCommThread::OnQuit(WPARAM, LPARAM)
{
    DestroyWindows();
    ::PostQuitMessage(0);
}

void CGameCommThread::OnPacket(WPARAM wParam, LPARAM lParam)
{
    if (!TakeGamePacket(wParam, lParam))
        return;
    if (!m_bStopping) {
        // Registered again for the target window before the post. If the post fails, the packet is
        // taken back and freed below; if it cannot be taken back, it is no longer this thread's to
        // free.
        ZflGivePacket(reinterpret_cast<ZflOrigin*>(wParam), reinterpret_cast<ZflMessage*>(lParam));
        if (m_hTarget && ::IsWindow(m_hTarget) && ::PostMessageA(m_hTarget, WM_GAME_PACKET, wParam, lParam))
            return;
        if (!ZflTakePacket(reinterpret_cast<const void*>(wParam), reinterpret_cast<const void*>(lParam)))
            return;
    }
    FreeGamePacket(wParam, lParam);
}

void CGameCommThread::OnStatus(WPARAM wParam, LPARAM lParam)
{
    char* pText = reinterpret_cast<char*>(wParam);
    if (pText && !ZflHandoverTake(HandoverKind::StatusText, pText)) {
        ZflLogWrite("status: dropped a text this process did not hand over (%#lx)",
                    static_cast<unsigned long>(wParam));
        return;
    }
    // Without a dialog the text is still freed, since it was already taken.
    if (!m_waitDlg.GetSafeHwnd()) {
        delete[] pText;
        return;
    }
    if (pText) {
        // Copied so that the buffer is freed before the dialog is called.
        CString text(pText);
        delete[] pText;
        m_waitDlg.ShowWait(text, static_cast<int>(lParam));
    } else {
        // A null text is the request to hide the dialog.
        m_waitDlg.HideWait();
    }
}
