#include "GameFrameWnd.h"

#include "File.h"
#include "CommWaitDlg.h"
#include "GameApp.h"
#include "GameChannel.h"
#include "GameCommThread.h"
#include "GameMessages.h"
#include "GameNotifyBase.h"
#include "GameSkin.h"
#include "ZflHandover.h"
#include "OsVersion.h"
#include "WaitCursor.h"
#include "ZflLog.h"
#include "ZflSystem.h"
#include "kvSkin.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

const UINT kHallWatchMs = 1000;
const UINT kPlayerExitMs = 3000;
const UINT kEnterFailedMs = 3000;
const int kPlayerExitSeconds = 3;
const int kDisconnectSeconds = 30;
const int kIdleNoticeSeconds = 10;
const int kNoticeStyle = 65;
const int kAttachFlags = 128;

// Windows after XP (major version above 5): a maximised frame covers the
// work area with its borders outside it.
bool IsAfterXp()
{
    BYTE record[276] = {};
    if (!GetRtlVersion(record))
        return false;
    DWORD dwMajor;
    std::memcpy(&dwMajor, record + 4, sizeof dwMajor);
    return dwMajor > 5;
}

CString ReadWholeFile(LPCTSTR pszPath)
{
    CFile file;
    if (!file.Open(pszPath, CFile::modeRead | CFile::typeBinary))
        return CString();
    const ULONGLONG nLength = std::min<ULONGLONG>(file.GetLength(), kMaxNoticeBytes);
    std::vector<char> data(static_cast<size_t>(nLength) + 1, '\0');
    const UINT nRead = file.Read(data.data(), static_cast<UINT>(nLength));
    data[nRead] = '\0';
    return CString(data.data());
}

} // namespace

IMPLEMENT_DYNCREATE(CGameFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CGameFrameWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_TIMER()
    ON_WM_SIZE()
    ON_WM_COPYDATA()
    ON_MESSAGE(WM_GAME_HALL_ENTERED, OnHallEntered)
    ON_MESSAGE(WM_GAME_ENTER_GAME, OnEnterGame)
    ON_MESSAGE(WM_GAME_SKIN_MENU, OnSkinMenu)
    ON_MESSAGE(WM_GAME_SKIN_COMMAND, OnSkinCommand)
    ON_MESSAGE(WM_GAME_NOTIFY_READY, OnNotifyReady)
    ON_MESSAGE(WM_GAME_BROWSER_DONE, OnBrowserDone)
    ON_MESSAGE(WM_GAME_PACKET, OnGamePacket)
END_MESSAGE_MAP()

CGameFrameWnd::CGameFrameWnd() : m_ui(*this) {}

CGameFrameWnd::~CGameFrameWnd()
{
    CGameApp* pApp = GetGameApp();
    if (pApp && pApp->GetAppUi() == &m_ui)
        pApp->SetAppUi(nullptr);
}

BOOL CGameFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // The title is the room's, without the document's name.
    cs.style &= ~FWS_ADDTOTITLE;
    return TRUE;
}

void CGameFrameWnd::ActivateFrame(int nCmdShow)
{
    ::SetMenu(m_hWnd, nullptr);
    CFrameWnd::ActivateFrame(nCmdShow);
}

int CGameFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    KvSkinAttachFrame(m_hWnd, kAttachFlags);
    StartFrameTimer(GAME_TIMER_HALL_WATCH, kHallWatchMs);
    if (CGameApp* pApp = GetGameApp())
        pApp->SetAppUi(&m_ui);
    return 0;
}

void CGameFrameWnd::OnDestroy()
{
    for (UINT_PTR nId : std::vector<UINT_PTR>(m_timers))
        StopFrameTimer(nId);
    // Running downloads keep their jobs and report to nobody.
    for (const auto& job : m_jobs) {
        __atomic_store_n(&job->bCancelled, 1, __ATOMIC_SEQ_CST);
        ZflHandoverTake(HandoverKind::NoticeJob, job.get());
    }
    m_jobs.clear();
    CGameApp* pApp = GetGameApp();
    if (pApp && pApp->GetAppUi() == &m_ui)
        pApp->SetAppUi(nullptr);
    CFrameWnd::OnDestroy();
}

void CGameFrameWnd::OnClose()
{
    CGameApp* pApp = GetGameApp();
    if (pApp && !pApp->RunCloseSequence(this, [this] { return ConfirmExit(); }))
        return;
    CFrameWnd::OnClose();
}

int CGameFrameWnd::ConfirmExit()
{
    CGameApp* pApp = GetGameApp();
    return pApp ? pApp->ConfirmExitDefault() : 1;
}

// --- Timers -------------------------------------------------------------------------

void CGameFrameWnd::StartFrameTimer(UINT_PTR nId, UINT nElapse)
{
    if (SetTimer(nId, nElapse) == 0)
        return;
    if (std::find(m_timers.begin(), m_timers.end(), nId) == m_timers.end())
        m_timers.push_back(nId);
}

void CGameFrameWnd::StopFrameTimer(UINT_PTR nId)
{
    auto it = std::find(m_timers.begin(), m_timers.end(), nId);
    if (it == m_timers.end())
        return;
    KillTimer(nId);
    m_timers.erase(it);
}

UINT_PTR CGameFrameWnd::GetTimerId(UINT_PTR nId) const
{
    return std::find(m_timers.begin(), m_timers.end(), nId) != m_timers.end() ? nId : 0;
}

void CGameFrameWnd::OnTimer(UINT_PTR nIDEvent)
{
    CGameApp* pApp = GetGameApp();
    switch (nIDEvent) {
    case GAME_TIMER_HALL_WATCH:
        if (pApp && !pApp->IsNoHallMode() && pApp->GetHallWindowHandle() == nullptr) {
            // The hall is gone: no requests, no report.
            ZflLogWrite("hall: window gone, ending");
            StopFrameTimer(GAME_TIMER_HALL_WATCH);
            ::PostQuitMessage(0);
        }
        break;
    case GAME_TIMER_NOTICE:
        StartNotifyDownload();
        break;
    case GAME_TIMER_PLAYER_EXIT:
        StopFrameTimer(GAME_TIMER_PLAYER_EXIT);
        if (m_bTableOpen && AfxGetMainWnd() && AfxGetMainWnd()->GetSafeHwnd())
            AfxGetMainWnd()->PostMessage(WM_CLOSE);
        break;
    case GAME_TIMER_SKIN:
        StopFrameTimer(GAME_TIMER_SKIN);
        ApplyPendingSkin();
        break;
    case GAME_TIMER_KEEP_ALIVE:
        if (CGameChannel* pChannel = pApp ? pApp->GetChannel() : nullptr)
            pChannel->SendKeepAlive();
        break;
    case GAME_TIMER_ENTER_FAILED:
        StopFrameTimer(GAME_TIMER_ENTER_FAILED);
        PostMessage(WM_CLOSE);
        break;
    case GAME_TIMER_IDLE:
        StopFrameTimer(GAME_TIMER_IDLE);
        if (IGameTablePane* pTable = GetTablePane())
            pTable->StopIdleTimer();
        ShowGameNotice("由于您长时间没有开始，系统请您离开游戏！", kIdleNoticeSeconds);
        break;
    default:
        Default();
        break;
    }
}

void CGameFrameWnd::StartKeepAlive(int nSeconds)
{
    StopFrameTimer(GAME_TIMER_KEEP_ALIVE);
    if (nSeconds > 0)
        StartFrameTimer(GAME_TIMER_KEEP_ALIVE, static_cast<UINT>(std::min(nSeconds, INT_MAX / 1000)) * 1000u);
}

// --- Sizing ---------------------------------------------------------------------------

void CGameFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    if (nType == SIZE_MAXIMIZED && !m_bSizing && IsAfterXp()) {
        RECT rcWork;
        if (::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0)) {
            const int nBorderX = ::GetSystemMetrics(SM_CXFRAME);
            const int nBorderY = ::GetSystemMetrics(SM_CYFRAME);
            m_bSizing = true;
            ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, rcWork.left - nBorderX, rcWork.top - nBorderY,
                           rcWork.right - rcWork.left + 2 * nBorderX, rcWork.bottom - rcWork.top + 2 * nBorderY,
                           SWP_NOACTIVATE);
            m_bSizing = false;
        }
    }
    CFrameWnd::OnSize(nType, cx, cy);
}

int CGameFrameWnd::GetSidePaneHeight()
{
    CGameApp* pApp = GetGameApp();
    if (pApp == nullptr)
        return 0;
    const bool bSmall = pApp->IsSmallScreen() != FALSE;
    if (pApp->IsAnonymousRoom() && !pApp->IsWatcher())
        return bSmall ? 72 : 104;
    const int n = std::min(pApp->GetSeatCount(), 4);
    return bSmall ? n * 16 + 56 : n * 32 + 72;
}

// --- Entering the table -------------------------------------------------------------

LRESULT CGameFrameWnd::OnHallEntered(WPARAM, LPARAM)
{
    CGameApp* pApp = GetGameApp();
    if (pApp == nullptr)
        return 0;
    // A period of 0 or less would fetch without pause.
    const int nPeriod = pApp->GetRoomBlock().nNoticePeriod;
    if (nPeriod > 0)
        StartFrameTimer(GAME_TIMER_NOTICE, static_cast<UINT>(std::min(nPeriod, INT_MAX / 1000)) * 1000u);
    pApp->LoadSeatPortraits();
    PostMessage(WM_GAME_ENTER_GAME);
    return 0;
}

LRESULT CGameFrameWnd::OnEnterGame(WPARAM, LPARAM)
{
    CGameApp* pApp = GetGameApp();
    CGameChannel* pChannel = pApp ? pApp->GetChannel() : nullptr;
    if (pChannel == nullptr)
        return 0;
    CString strText;
    if (pChannel->EnterGame(strText)) {
        ZflLogWrite("enter: at the table");
        SendMessage(WM_GAME_TABLE_ENTERED);
        StartKeepAliveDefault();
        return 0;
    }
    ZflLogWrite("enter: refused: %s", (LPCTSTR)strText);
    pApp->ShowStatusText(strText, TRUE);
    StartFrameTimer(GAME_TIMER_ENTER_FAILED, kEnterFailedMs);
    return 0;
}

// --- Packets -------------------------------------------------------------------------

LRESULT CGameFrameWnd::OnGamePacket(WPARAM wParam, LPARAM lParam)
{
    if (!TakeGamePacket(wParam, lParam))
        return 0;
    m_dwLastPacket = ::GetTickCount();
    CGameApp* pApp = GetGameApp();
    CGameChannel* pChannel = pApp ? pApp->GetChannel() : nullptr;
    const LONG nCurrent = pChannel ? pChannel->GetConnectionNumber() : 0;
    DeliverGamePacket(reinterpret_cast<ZflOrigin*>(wParam), reinterpret_cast<ZflMessage*>(lParam), nCurrent,
                      *this);
    return 0;
}

void CGameFrameWnd::OnConnectionLost()
{
    OnDisconnected();
}

void CGameFrameWnd::OnGameNotify(int nId, const BYTE* pBody, int nLength)
{
    DispatchNotify(nId, pBody, nLength);
}

void CGameFrameWnd::DispatchNotify(int nId, const BYTE* pBody, int nLength)
{
    CGameApp* pApp = GetGameApp();
    if (CGameNotifyBase* pHandler = pApp ? pApp->GetNotifyHandler() : nullptr)
        pHandler->DispatchGameNotify(nId, pBody, nLength);
    else
        ZflLogWrite("packet: notification %d of %d bytes, no handler", nId, nLength);
}

void CGameFrameWnd::OnDisconnected()
{
    CGameApp* pApp = GetGameApp();
    if (pApp == nullptr)
        return;
    const BOOL bPlaying = pApp->IsGamePlaying();
    pApp->SetDisconnectFlag(bPlaying);
    pApp->CloseChannel();
    CString strText = "与服务器连接断开。";
    int nExtraHeight = 0;
    if (bPlaying && !pApp->IsWatcher()) {
        strText.Format("断线了！请尽快重入房间续玩。\r\n\r\n您的位置【%s_%s】。", (LPCTSTR)pApp->GetRoomTitle(),
                       (LPCTSTR)pApp->GetLocationText());
        nExtraHeight = 16;
    }
    pApp->ResetTablePane();
    if (::IsWindow(m_hWnd))
        ShowGameNotice(strText, kDisconnectSeconds, nExtraHeight);
}

void CGameFrameWnd::ShowGameNotice(LPCTSTR pszText, int nSeconds, int nExtraHeight)
{
    ZflLogWrite("notice: %s", pszText);
    GameShowNoticeBox(this, pszText, "确定", "取消", nSeconds, kNoticeStyle, nExtraHeight, 0, FALSE, FALSE);
}

// --- The hall's blocks ------------------------------------------------------------

BOOL CGameFrameWnd::OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCds)
{
    CGameApp* pApp = GetGameApp();
    const DWORD dwKind = pCds ? pCds->dwData : 0;
    const bool bOurs = dwKind == WM_GAME_CD_ENTER_DATA || dwKind == WM_GAME_CD_WATCHER_JOIN ||
                       dwKind == WM_GAME_CD_REMOVE_USER || dwKind == WM_GAME_CD_PLAYER_INFO ||
                       dwKind == WM_GAME_CD_HALL_DATA;
    std::vector<BYTE> plain;
    if (pApp && bOurs && pApp->AcceptHallBlock(pWnd ? pWnd->GetSafeHwnd() : nullptr, pCds, plain)) {
        const int nLength = static_cast<int>(plain.size());
        switch (dwKind) {
        case WM_GAME_CD_ENTER_DATA: {
            const int nApplied = pApp->ApplyHallEnterData(plain.data(), nLength);
            ZflLogWrite("hall: start data %s", nApplied ? "applied" : "refused");
            if (nApplied)
                PostMessage(WM_GAME_HALL_ENTERED);
            break;
        }
        case WM_GAME_CD_WATCHER_JOIN: {
            PlayerRecord record;
            std::memcpy(&record, plain.data(), sizeof record);
            if (const PlayerRecord* pStored = pApp->AddWatcherRecord(record))
                OnWatcherJoined(*pStored);
            else
                ZflLogWrite("hall: no free watcher record");
            break;
        }
        case WM_GAME_CD_REMOVE_USER: {
            HallRemoveUser block;
            std::memcpy(&block, plain.data(), sizeof block);
            OnRemoveUser(block);
            break;
        }
        case WM_GAME_CD_PLAYER_INFO:
            // Sent, so the buffer outlives the handler; handed over, so a
            // message from elsewhere with a made-up pointer is not read.
            ZflHandoverGive(HandoverKind::PlayerInfo, plain.data());
            SendMessage(WM_GAME_SHOW_PLAYER_INFO, reinterpret_cast<WPARAM>(plain.data()), nLength);
            ZflHandoverTake(HandoverKind::PlayerInfo, plain.data());
            break;
        case WM_GAME_CD_HALL_DATA:
            OnHallData(plain.data(), nLength);
            break;
        }
    }
    return static_cast<BOOL>(Default());
}

void CGameFrameWnd::OnRemoveUser(const HallRemoveUser& block)
{
    CGameApp* pApp = GetGameApp();
    if (!m_bTableOpen || block.nTableNo != pApp->GetTableNo() || block.nHallWnd != pApp->GetHallWnd() ||
        block.nChairNo < 0 || block.nChairNo >= kMaxSeats) {
        ZflLogWrite("hall: remove-user block for table %d chair %d ignored", block.nTableNo, block.nChairNo);
        return;
    }
    if (!pApp->IsWatcher()) {
        if (CGameChannel* pChannel = pApp->GetChannel())
            pChannel->LeaveTable(block.nUserId, block.nChairNo);
    }
    pApp->ResetTablePane();
    OnPlayerExit(block);
}

void CGameFrameWnd::OnPlayerExit(const HallRemoveUser& block)
{
    CGameApp* pApp = GetGameApp();
    if (pApp == nullptr || block.nChairNo < 0 || block.nChairNo >= kMaxSeats)
        return;
    CString strText;
    strText.Format("%s已经退出,游戏结束。", (LPCTSTR)pApp->GetSeatDisplayName(block.nChairNo));
    ZflLogWrite("status: %s", (LPCTSTR)strText);
    pApp->ShowStatusTextFor(strText, kPlayerExitSeconds);
    StartFrameTimer(GAME_TIMER_PLAYER_EXIT, kPlayerExitMs);
}

void CGameFrameWnd::OnWatcherJoined(const PlayerRecord& record)
{
    ZflLogWrite("hall: watcher %d joined", record.nUserId);
    if (IGamePlayerPane* pList = GetPlayerPane())
        pList->AddWatcherRow(record);
    if (IGameChatPane* pChat = GetChatPane())
        pChat->AddWatcherJoinLine(record);
}

BOOL CGameFrameWnd::AppendChatText(LPCTSTR pszMarkup)
{
    IGameChatPane* pChat = GetChatPane();
    if (pChat == nullptr)
        return FALSE;
    pChat->AppendChatMarkup(pszMarkup);
    return TRUE;
}

// --- Notice file ---------------------------------------------------------------------

void CGameFrameWnd::StartNotifyDownload()
{
    CGameApp* pApp = GetGameApp();
    if (pApp == nullptr)
        return;
    const CString strLocal = MakeNoticeFileName(pApp->GetTempDir(), pApp->GetRoomBlock().nNoticeNumber,
                                                pApp->GetGameId(), ++m_nJobSerial);
    auto job = MakeNotifyJob(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(m_hWnd)), pApp->GetNotifyHost(),
                             MakeNoticePath(pApp->GetGameId()), strLocal);
    m_jobs.push_back(job);
    if (!StartNoticeDownload(job)) {
        m_jobs.pop_back();
        ZflLogWrite("notice: no download thread");
    }
}

LRESULT CGameFrameWnd::OnNotifyReady(WPARAM wParam, LPARAM)
{
    NotifyDownloadJob* pJob = reinterpret_cast<NotifyDownloadJob*>(wParam);
    if (!ZflHandoverTake(HandoverKind::NoticeJob, pJob)) {
        ZflLogWrite("notice: report of an unknown job dropped");
        return 0;
    }
    auto it = std::find_if(m_jobs.begin(), m_jobs.end(), [pJob](const auto& job) { return job.get() == pJob; });
    if (it == m_jobs.end()) {
        ZflLogWrite("notice: report of an unknown job dropped");
        return 0;
    }
    // The thread holds the job until it ends; the list lets go of it here.
    std::shared_ptr<NotifyDownloadJob> job = *it;
    m_jobs.erase(it);
    if (!__atomic_load_n(&job->bDone, __ATOMIC_SEQ_CST) || __atomic_load_n(&job->bCancelled, __ATOMIC_SEQ_CST)) {
        ZflLogWrite("notice: refused");
        return 0;
    }
    CString strText = ReadWholeFile(job->szLocalFile);
    ::DeleteFileA(job->szLocalFile);
    ZflLogWrite("notice: %d bytes shown", strText.GetLength());
    ShowNoticeText(strText);
    return 0;
}

void CGameFrameWnd::ShowNoticeText(const CString& strText)
{
    if (IGameChatPane* pChat = GetChatPane())
        pChat->AddNoticeText(strText);
}

// --- Skin switch ---------------------------------------------------------------------

LRESULT CGameFrameWnd::OnSkinMenu(WPARAM wParam, LPARAM)
{
    CGameApp* pApp = GetGameApp();
    CGameSkin* pSkin = pApp ? pApp->GetSkinManager() : nullptr;
    if (pSkin == nullptr)
        return 0;
    CRect rc;
    GetWindowRect(&rc);
    const int x = std::min<int>(::GetSystemMetrics(SM_CXSCREEN), rc.right);
    const int y = rc.top + static_cast<int>(wParam);
    CWnd* pOwner = GetBarPane() ? GetBarPane() : this;
    const UINT nCommand = pSkin->ShowSkinMenu(x, y, pOwner);
    if (nCommand > 0)
        PostMessage(WM_GAME_SKIN_COMMAND, nCommand);
    return 0;
}

LRESULT CGameFrameWnd::OnSkinCommand(WPARAM wParam, LPARAM)
{
    CWaitCursor wait;
    CGameApp* pApp = GetGameApp();
    CGameSkin* pSkin = pApp ? pApp->GetSkinManager() : nullptr;
    if (pSkin == nullptr)
        return 0;
    const UINT nCommand = static_cast<UINT>(wParam);
    if (nCommand == ID_SKIN_MORE) {
        pApp->OpenUrlInBrowser(pApp->GetSkinWebUrl(), FALSE);
        return 0;
    }
    CString strPath;
    if (!pSkin->GetSkinPathForCommand(nCommand, strPath))
        return 0;
    ShowWindow(SW_MINIMIZE);
    pSkin->m_strPendingPath = strPath;
    StartFrameTimer(GAME_TIMER_SKIN, 1);
    return 0;
}

void CGameFrameWnd::ApplyPendingSkin()
{
    CGameApp* pApp = GetGameApp();
    CGameSkin* pSkin = pApp ? pApp->GetSkinManager() : nullptr;
    if (pSkin != nullptr) {
        try {
            const CString strPath = pSkin->m_strPendingPath;
            pSkin->SwitchSkin(strPath);
            ZflLogWrite("skin: %s", (LPCTSTR)strPath);
            SendCommWaitSkin(pApp->GetCommWaitWindow(), strPath);
            OnSkinChanged();
        } catch (...) {
            ZflLogWrite("skin: switch failed");
        }
    }
    ShowWindow(SW_RESTORE);
    CRect rc;
    GetClientRect(&rc);
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.Width(), rc.Height()));
}

LRESULT CGameFrameWnd::OnBrowserDone(WPARAM wParam, LPARAM)
{
    if (!ZflHandoverTake(HandoverKind::BrowserJob, reinterpret_cast<void*>(wParam)))
        return 0;
    delete[] reinterpret_cast<BYTE*>(wParam);
    if (CGameApp* pApp = GetGameApp())
        pApp->ShowStatusText(nullptr, FALSE);
    return 0;
}
