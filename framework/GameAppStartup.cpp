// CGameApp: start-up, the close sequence, the exit, and the communication
// thread with its status texts.
#include "GameApp.h"

#include "AsyncSocket.h"
#include "GameChannel.h"
#include "GameCommThread.h"
#include "GameMsgDlg.h"
#include "GameNotifyBase.h"
#include "GameSkin.h"
#include "NoticeDownload.h"
#include "RichEditLibrary.h"
#include "ZflNetEngine.h"
#include "ZflLog.h"

#include <cstring>

namespace {

const DWORD kLogFlags = ZFL_LOG_FILE | ZFL_LOG_CRLF;
// ConnectGameServer sleeps this long after posting its failure text, so that the text can be read
// before start-up ends.
const DWORD kFailurePauseMs = 3000;
const DWORD kThreadStopWaitMs = 1000;
// A notice download normally ends in milliseconds; a stalled host costs
// the exit this much at most.
const DWORD kNoticeExitWaitMs = 3000;
const int kCloseBoxSeconds = 5;

const char kConnecting[] = "正在连接游戏服务器......";
const char kNoEscape[] =
    "生命不息，战斗不止，请继续游戏。\r\n(如果有玩家长时间不活动，请您等待2分钟后再退出)";

// Waits for a thread while answering messages other threads send to this
// one: destroying the thread's windows may send to ours.
bool WaitThreadEnd(HANDLE hThread, DWORD dwMilliseconds)
{
    // The unsigned subtraction below stays right when the tick count wraps: from 0xFFFFFF00 to
    // 0x100 it gives 0x200, or 512 ms.
    DWORD dwStart = ::GetTickCount();
    for (;;) {
        DWORD dwElapsed = ::GetTickCount() - dwStart;
        // Tested before the wait, so the remaining time below never goes under zero: with 1000 ms
        // allowed and 400 gone, the next wait gets 600. Once time is up, a wait of zero still
        // reports a thread that has just ended.
        if (dwElapsed >= dwMilliseconds)
            return ::WaitForSingleObject(hThread, 0) == WAIT_OBJECT_0;
        // Only messages sent from other threads wake this wait. Posted messages stay in the queue,
        // so no command or close request runs in the middle of it.
        DWORD r = ::MsgWaitForMultipleObjects(1, &hThread, FALSE, dwMilliseconds - dwElapsed, QS_SENDMESSAGE);
        if (r == WAIT_OBJECT_0)
            return true;
        // Neither the thread nor a sent message: the wait timed out or failed, and the handle
        // itself gives the final word.
        if (r != WAIT_OBJECT_0 + 1)
            return ::WaitForSingleObject(hThread, 0) == WAIT_OBJECT_0;
        // Delivering pending sent messages is a side effect of PeekMessage, and the reason for
        // this call. Nothing is removed from the queue and msg is never read.
        MSG msg;
        ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

// The link notices' signer: the application's, so listed hosts only.
CString SignNoticeLink(LPCTSTR pszLink, int nFlag)
{
    CGameApp* pApp = GetGameApp();
    return pApp ? pApp->MakeSignedUrl(pszLink, nFlag) : CString(pszLink);
}

} // namespace

// The order matters: the log opens before the steps that write to it, and the communication thread
// runs before ConnectGameServer, which needs its id and its status texts. On FALSE, MFC skips the
// message loop and calls ExitInstance, so the clean-up there must cope with a start-up that
// stopped half-way.
BOOL CGameApp::InitInstance()
{
    ZflLogInit("Game", kLogFlags);
    if (CGameSkin* pSkin = GetSkinManager())
        pSkin->LoadSkin();
    if (!ParseHallCommandLine())
        return FALSE;
    SetGameLinkSigner(&SignNoticeLink);
    ZflLogWrite("start: game %d room %d user %d table %d chair %d watcher %d", GetGameId(), GetRoomId(),
                GetUserId(), GetTableNo(), GetChairNo(), IsWatcher());
    AfxEnableControlContainer();
    Enable3dControls();
    // Remembered so that ExitInstance unregisters the class only if this call registered it.
    m_bSocketClassRegistered = RegisterZflWindowClass() != FALSE;
    if (!AfxSocketInit()) {
        AfxMessageBox("Windows通信端口初始化失败。", MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    // The chat display's class; start-up goes on without it.
    if (!InitRichEdit20())
        ZflLogWrite("start: RichEdit 2.0 could not be loaded");
    if (!StartCommThread())
        return FALSE;
    return ConnectGameServer();
}

// Returns 1 when start-up may go on, which includes the mode without a hall, where no connection
// is made. Every failure leaves its reason in strText and falls through to the common tail, which
// shows it, pauses and tells the hall.
int CGameApp::ConnectGameServer()
{
    if (IsNoHallMode())
        return 1;
    ShowStatusText(kConnecting, TRUE);
    CString strText;
    CGameChannel* pChannel = GetChannel();
    if (pChannel == nullptr) {
        strText = "无法连接游戏服务器，请稍后再试。";
    } else {
        pChannel->ReadProxySettings(GetHallIniPath());
        pChannel->SetChannelCipher();
        // ConnectServer hands the stored thread id to the engine, so this has to come before it,
        // as do the proxy settings that choose its route.
        pChannel->SetNotifyThread(m_pCommThread ? m_pCommThread->m_nThreadID : 0);
        pChannel->SetClientVersion(GetClientVersionMajor(), GetClientVersionMinor());
        BOOL bProxyFailed = FALSE;
        if (!pChannel->ConnectServer(GetServerHost(), GetServerHost(), GetServerPort(), bProxyFailed)) {
            if (bProxyFailed)
                strText.Format("无法连接代理服务器【%s】，请检查设置是否正确。", (LPCTSTR)pChannel->GetProxyHost());
            else
                strText = "无法连接游戏服务器，请稍后再试。";
        } else {
            int nMajor = 0, nMinor = 0;
            // A connection alone is not enough: the server must also accept this version. On
            // refusal strText already holds the reason.
            if (pChannel->CheckClientVersion(strText, nMajor, nMinor)) {
                if (!IsKeepStatus())
                    ShowStatusText(nullptr, FALSE);
                ZflLogWrite("connected to %s:%d", (LPCTSTR)GetServerHost(), GetServerPort());
                return 1;
            }
            // Both still zero means that no required version was named, for instance because the
            // request failed.
            if (nMajor || nMinor)
                SetRequiredVersion(nMajor, nMinor);
        }
    }
    ZflLogWrite("status: %s", (LPCTSTR)strText);
    ShowStatusText(strText, TRUE);
    Sleep(kFailurePauseMs);
    NotifyHallWindow(0);
    return 0;
}

int CGameApp::ShowCloseBox(LPCTSTR pszText, int nSeconds, int nStyle)
{
    ZflLogWrite("box: %s", pszText);
    int nAnswer;
    if (m_pUi) {
        nAnswer = m_pUi->ShowMessageBox(pszText, nSeconds, nStyle, FALSE);
    } else {
        nAnswer = GameShowMessageBox(m_pMainWnd, pszText, "确定", "取消", &nSeconds, static_cast<UINT>(nStyle), 0,
                                     0, FALSE);
    }
    ZflLogWrite("box: answer %d", nAnswer);
    return nAnswer;
}

int CGameApp::ConfirmExitDefault()
{
    if (IsNoEscapeRoom()) {
        ShowCloseBox(kNoEscape, kCloseBoxSeconds, 0);
        return 0;
    }
    // Any answer except 2 lets the exit go on: 1 gives 1, 2 gives 0.
    return ShowCloseBox("游戏还没有结束，现在退出要扣你分，还要扣你银子。确定退出吗？", kCloseBoxSeconds, 33) != 2;
}

// TRUE means that the caller may close the window. Every FALSE returns before the hall is told and
// the communication thread stopped, so the game can carry on after a refusal.
BOOL CGameApp::RunCloseSequence(CWnd* pMainWnd, const std::function<int()>& confirmExit)
{
    // A notice box expiring under a modal box of this sequence posts
    // WM_CLOSE again; that one is dropped.
    if (m_bInClose)
        return FALSE;
    m_bInClose = true;
    // Clears the flag on every way out, so a refused close can be tried again.
    struct Reset {
        bool& b;
        ~Reset() { b = false; }
    } reset{m_bInClose};

    CGameChannel* pChannel = GetChannel();
    if (pChannel && !IsWatcher()) {
        BOOL bHasOptions = FALSE;
        int nOptions = 0;
        // Also FALSE when the request fails, so a lost connection asks no question and does not
        // hold up the exit.
        BOOL bRunning = pChannel->QueryGameRunning(bHasOptions, nOptions);
        if (bHasOptions)
            SetRoomOptions(nOptions);
        ZflLogWrite("close: game running %d", bRunning);
        if (bRunning && !(confirmExit ? confirmExit() : ConfirmExitDefault()))
            return FALSE;
    }
    if (pChannel && IsRandomSeatRoom()) {
        CString strText;
        // TRUE here means that the server refuses to let the player go. A failed request gives
        // FALSE and the close continues.
        if (pChannel->LeaveGame(strText, GetUserId(), GetChairNo())) {
            ShowCloseBox(strText, kCloseBoxSeconds, 0);
            return FALSE;
        }
    } else if (pChannel) {
        pChannel->LeaveTable(GetUserId(), GetChairNo());
    }
    NotifyHallWindow(reinterpret_cast<WPARAM>(pMainWnd ? pMainWnd->GetSafeHwnd() : nullptr));
    StopCommThread();
    ZflLogWrite("close: leaving");
    return TRUE;
}

int CGameApp::ExitInstance()
{
    // The socket thread must be gone before the log and its window class.
    CloseChannel();
    if (CGameSkin* pSkin = GetSkinManager())
        pSkin->UnloadSkin();
    // Also after the hall's end, which skips the close sequence.
    if (CGameNotifyBase* pHandler = GetNotifyHandler())
        pHandler->FlushDropLog();
    if (const int nLeft = WaitNoticeDownloads(kNoticeExitWaitMs))
        ZflLogWrite("notice: %d downloads still running at the exit", nLeft);
    ZflLogWrite("exit");
    ZflLogTerm();
    if (m_bSocketClassRegistered) {
        UnregisterZflWindowClass();
        m_bSocketClassRegistered = false;
    }
    // Returns at once after a normal close, which has already stopped the thread. It does its work
    // when the close sequence did not run to its end, such as after a failed connection at
    // start-up.
    StopCommThread();
    SetGameLinkSigner(nullptr);
    return CWinApp::ExitInstance();
}

// --- Communication thread ---------------------------------------------------------

int CGameApp::StartCommThread()
{
    CWinThread* pThread = AfxBeginThread(RUNTIME_CLASS(CGameCommThread), THREAD_PRIORITY_NORMAL, 0, 0);
    CGameCommThread* pComm = dynamic_cast<CGameCommThread*>(pThread);
    // A thread that does not report in time is asked to quit, then ended by force, and
    // m_pCommThread stays null. Deleting the object here and in StopCommThread requires that it
    // does not delete itself when its thread ends (m_bAutoDelete off).
    if (pComm && !pComm->WaitUntilRunning(10000)) {
        pComm->PostThreadMessage(WM_GAME_COMM_QUIT, 0, 0);
        if (!WaitThreadEnd(pComm->m_hThread, kThreadStopWaitMs))
            ::TerminateThread(pComm->m_hThread, 1);
        delete pComm;
        pComm = nullptr;
    }
    m_pCommThread = pComm;
    if (m_pCommThread == nullptr) {
        AfxMessageBox("通讯线程创建失败。", MB_OK | MB_ICONSTOP);
        return 0;
    }
    return 1;
}

void CGameApp::StopCommThread()
{
    CGameCommThread* pThread = m_pCommThread;
    if (pThread == nullptr)
        return;
    // Cleared before the wait, because WaitThreadEnd lets sent messages in: a handler that calls
    // ShowStatusText or StopCommThread then finds null and returns.
    m_pCommThread = nullptr;
    pThread->BeginStop();
    pThread->PostThreadMessage(WM_GAME_COMM_QUIT, 0, 0);
    if (!WaitThreadEnd(pThread->m_hThread, kThreadStopWaitMs)) {
        ZflLogWrite("communication thread did not end: terminated");
        ::TerminateThread(pThread->m_hThread, 1);
    }
    delete pThread;
}

HWND CGameApp::GetCommWaitWindow() const
{
    return m_pCommThread ? m_pCommThread->GetWaitDialog() : nullptr;
}

void CGameApp::ShowStatusText(LPCTSTR pszText, BOOL bShow)
{
    if (m_pCommThread == nullptr)
        return;
    // With bShow FALSE a null text is posted whatever pszText holds. A null pszText with bShow
    // TRUE becomes an empty string, so showing and hiding stay distinct.
    PostCommStatus(m_pCommThread->m_nThreadID, bShow ? (pszText ? pszText : "") : nullptr, 0);
}

int CGameApp::ShowStatusTextFor(LPCTSTR pszText, int nSeconds)
{
    if (m_pCommThread == nullptr)
        return 0;
    return PostCommStatus(m_pCommThread->m_nThreadID, pszText ? pszText : "", nSeconds) ? 1 : 0;
}
