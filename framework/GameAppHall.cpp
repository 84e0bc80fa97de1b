// CGameApp: the hall link. Messages and blocks to the hall's main window
// (launch field 3), the sign queries, and the checks on blocks the hall sends.
#include "GameApp.h"

#include "AppUrlCommand.h"
#include "GameCommThread.h"
#include "HostFilter.h"
#include "MachineId.h"
#include "WaitCursor.h"
#include "ZflKeys.h"
#include "ZflLog.h"

#include <cstring>

namespace {

HWND ToHwnd(int nHandle)
{
    // The hall link carries handles as 32-bit ints. Going through intptr_t sign-extends the value
    // to pointer width, which is how Windows expects a shortened handle to be restored; 0 becomes
    // null.
    return reinterpret_cast<HWND>(static_cast<intptr_t>(nHandle));
}

int FromHwnd(HWND h)
{
    // The reverse of ToHwnd; the upper half dropped in a 64-bit build carries no information for a
    // window handle.
    return static_cast<int>(reinterpret_cast<intptr_t>(h));
}

BOOL SendCopyData(HWND hTarget, DWORD dwKind, WPARAM wParam, const void* pData, UINT nLength)
{
    COPYDATASTRUCT cds = {};
    cds.dwData = dwKind;
    cds.cbData = nLength;
    cds.lpData = const_cast<void*>(pData);
    DWORD_PTR result = 0;
    // TRUE means that the target processed the message in time, not that it agreed: its own answer
    // lands in result and is not passed on. The time limit keeps a hung hall from freezing the
    // game for good.
    return ::SendMessageTimeoutA(hTarget, WM_COPYDATA, wParam, reinterpret_cast<LPARAM>(&cds), SMTO_NORMAL,
                                 HALL_SEND_TIMEOUT_MS, &result) != 0;
}

} // namespace

HWND CGameApp::GetHallWindowHandle() const
{
    // The handle comes from the launch line and the hall may have closed since. Callers therefore
    // ask again for each operation instead of keeping the result.
    HWND h = ToHwnd(GetHallWnd());
    return (h && ::IsWindow(h)) ? h : nullptr;
}

BOOL CGameApp::SendHallBlock(DWORD dwKind, WPARAM wParam, const void* pData, UINT nLength)
{
    HWND hHall = GetHallWindowHandle();
    // A missing hall, a failed encryption and a timed-out send all give FALSE, so the caller
    // cannot tell them apart.
    if (hHall == nullptr)
        return FALSE;
    std::vector<BYTE> sealed;
    if (!EncryptHallData(ZflGetHallLinkKey(), pData, nLength, sealed))
        return FALSE;
    // The blocks keep their own length; the transform's extra block stays home.
    return SendCopyData(hHall, dwKind, wParam, sealed.data(), nLength);
}

void CGameApp::AnnounceMainWindow(CWnd* pMainWnd)
{
    HWND hMain = pMainWnd ? pMainWnd->GetSafeHwnd() : nullptr;
    // The communication thread gets the window before the hall-mode test, because it needs the
    // target with or without a hall. A null window is passed on as 0.
    if (m_pCommThread)
        m_pCommThread->PostThreadMessage(WM_GAME_COMM_TARGET, reinterpret_cast<WPARAM>(hMain), 0);
    if (IsNoHallMode())
        return;
    if (HWND hHall = GetHallWindowHandle()) {
        DWORD_PTR result = 0;
        ::SendMessageTimeoutA(hHall, WM_GAME_HALL_MAIN_WINDOW, reinterpret_cast<WPARAM>(hMain), GetTableNo(),
                              SMTO_NORMAL, HALL_SEND_TIMEOUT_MS, &result);
        ZflLogWrite("hall: main window %p announced", static_cast<void*>(hMain));
    }
}

void CGameApp::NotifyHallWindow(WPARAM wParam)
{
    // A program about to relaunch itself stays silent, so the hall hears nothing of this exit.
    if (m_bRelaunchOnExit || IsNoHallMode())
        return;
    HWND hHall = GetHallWindowHandle();
    if (hHall == nullptr)
        return;
    HallStatusReport report = {};
    report.nWParam = static_cast<int>(wParam);
    report.nUserId = GetUserId();
    report.nTableNo = GetTableNo();
    report.nChairNo = GetChairNo();
    report.nRequiredMajor = GetRequiredVersionMajor();
    report.nWatcher = IsWatcher();
    report.nDisconnected = GetDisconnectFlag();
    report.nGameId = GetGameId();
    report.nRequiredMinor = GetRequiredVersionMinor();
    report.nRoomId = GetRoomId();
    // The disconnect flag picks the message kind as well as filling its own field. The report goes
    // out through SendCopyData as it stands, not enciphered as SendHallBlock would do.
    DWORD dwKind = report.nDisconnected ? WM_GAME_CD_STATUS_DISCONNECTED : WM_GAME_CD_STATUS;
    SendCopyData(hHall, dwKind, wParam, &report, sizeof report);
    ZflLogWrite("hall: report kind %lu sent", static_cast<unsigned long>(dwKind));
}

int CGameApp::AskHallOpenUrl(LPCTSTR pszUrl, int nValue)
{
    if (GetHallWindowHandle() == nullptr)
        return 0;
    HallOpenUrlRequest request = {};
    HWND hMain = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
    request.nMainWnd = FromHwnd(hMain);
    request.nUserId = GetUserId();
    request.nGameId = GetGameId();
    request.nRoomId = GetRoomId();
    request.nValue = nValue;
    // The request starts zeroed and one byte is held back, so a longer address is cut and still
    // terminated.
    std::strncpy(request.szUrl, pszUrl ? pszUrl : "", sizeof request.szUrl - 1);
    SendHallBlock(WM_GAME_CD_OPEN_URL, reinterpret_cast<WPARAM>(hMain), &request, sizeof request);
    // 1 says that a hall window was there to ask; the outcome of the send is not reported.
    return 1;
}

int CGameApp::SwitchToRoom(int nRoomId)
{
    // A running game blocks the switch, since a successful one closes the main window.
    if (nRoomId < 0 || IsGamePlaying())
        return 0;
    bool bListed = false;
    const CArray<RoomRecord>& rooms = GetRoomList();
    for (int i = 0; i < rooms.GetSize(); ++i)
        bListed = bListed || rooms[i].nRoomId == GetRoomId();
    if (!bListed || GetHallWindowHandle() == nullptr)
        return 0;
    HallSwitchRoomRequest request = {};
    request.nRoomKind = GetRoomKind();
    request.nUserId = GetUserId();
    request.nGameId = GetGameId();
    request.nRoomId = GetRoomId();
    request.nTableNo = GetTableNo();
    request.nChairNo = GetChairNo();
    request.nTargetRoom = nRoomId;
    // The window closes only after the hall has taken the request; otherwise the player stays in
    // the room. WM_CLOSE is posted, not sent, so this method returns before the close sequence
    // starts. The result is 1 in both cases.
    if (SendHallBlock(WM_GAME_CD_SWITCH_ROOM, 0, &request, sizeof request) && m_pMainWnd)
        m_pMainWnd->PostMessage(WM_CLOSE);
    return 1;
}

// Turns a posted question into a blocking call: the query goes on the pending list, the hall is
// asked to answer to the wait window, and OnHallSignAnswer fills the query and signals its event.
// No hall, a failed post or a timeout gives an empty text. It must not run on the thread that
// serves the wait window, or the answer could not be delivered during the wait.
CString CGameApp::QueryHallSign()
{
    HWND hHall = GetHallWindowHandle();
    if (hHall == nullptr)
        return CString();
    CWaitCursor wait;
    HallSignQuery* pQuery = new HallSignQuery();
    // Manual reset and initially unsignalled: an answer that arrives before the wait begins leaves
    // the event set, and the wait then returns at once.
    HANDLE hEvent = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    pQuery->nUserId = GetUserId();
    pQuery->hEvent = static_cast<int>(reinterpret_cast<intptr_t>(hEvent));
    {
        // Pending before it is posted: the answer may come at once.
        std::lock_guard<std::mutex> lock(m_signLock);
        m_signQueries.push_back(pQuery);
    }
    HWND hWait = GetCommWaitWindow();
    BOOL bPosted = ::PostMessageA(hHall, WM_GAME_HALL_SIGN_QUERY, reinterpret_cast<WPARAM>(hWait),
                                  reinterpret_cast<LPARAM>(pQuery));
    // A failed post or a missing event skips the wait, as no signal could come.
    BOOL bAnswered = bPosted && hEvent && ::WaitForSingleObject(hEvent, HALL_SIGN_WAIT_MS) == WAIT_OBJECT_0;
    CString sign;
    {
        // The sign is copied and the event number cleared under one lock. Only then is the handle
        // closed, so OnHallSignAnswer cannot signal a closed or reused handle. The query itself
        // stays in m_signQueries, which owns it until ClearHallQueries.
        std::lock_guard<std::mutex> lock(m_signLock);
        if (bAnswered)
            sign = CString(pQuery->szSign);
        // A late answer finds the block but no event to signal.
        pQuery->hEvent = 0;
    }
    if (hEvent)
        ::CloseHandle(hEvent);
    return sign;
}

void CGameApp::OnHallSignAnswer(HWND hSender, const COPYDATASTRUCT* pCds)
{
    std::vector<BYTE> plain;
    if (!AcceptHallBlock(hSender, pCds, plain))
        return;
    HallSignAnswer answer;
    std::memcpy(&answer, plain.data(), sizeof answer);
    // Held through match, copy and signal, so the asking thread cannot close the event between the
    // test of hEvent and SetEvent.
    std::lock_guard<std::mutex> lock(m_signLock);
    HallSignMatch match = MatchSignAnswer(answer, m_signQueries);
    if (match.pQuery == nullptr) {
        ZflLogWrite("hall: sign answer for an unknown query ignored");
        return;
    }
    if (match.bTakeSign) {
        // 255 bytes and a terminator fill the first 256 bytes of szSign, whatever the answer ends
        // with.
        std::memcpy(match.pQuery->szSign, answer.szSign, 255);
        match.pQuery->szSign[255] = '\0';
    }
    // Also reached when the answer brings no sign to take: the waiting thread wakes at once
    // instead of sitting out the time limit.
    if (match.pQuery->hEvent)
        ::SetEvent(reinterpret_cast<HANDLE>(static_cast<intptr_t>(match.pQuery->hEvent)));
}

CString CGameApp::MakeSignedUrl(LPCTSTR pszUrl, BOOL bSign)
{
    CString url(pszUrl ? pszUrl : "");
    // The signature travels in the address: only to http(s) hosts the
    // hall's host list names, whatever the page or the server asked.
    if (!bSign || !HostListAdmitsHttp(url, GetDomainDatPath(), ZflGetHostListKey()))
        return url;
    CString query;
    // User 7 with the sign "ab" gives "uid=7&sign=ab"; AppendUrlQuery joins it to the address.
    query.Format("uid=%d&sign=%s", GetUserId(), (LPCTSTR)QueryHallSign());
    return AppendUrlQuery(url, query);
}

void CGameApp::ClearHallQueries()
{
    // Frees the queries that QueryHallSign left behind. No QueryHallSign may still be waiting,
    // because it reads its query again after the wait. Clearing the list makes a second call
    // harmless.
    std::lock_guard<std::mutex> lock(m_signLock);
    for (HallSignQuery* p : m_signQueries)
        delete p;
    m_signQueries.clear();
}

int CGameApp::PostToHallFrame(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Looks the frame up by window class, not by the launch line's handle, so it also finds a hall
    // started later. The result tells only whether the message was queued.
    HWND hFrame = ::FindWindowA(HALL_FRAME_CLASS, nullptr);
    if (hFrame == nullptr)
        return 0;
    return ::PostMessageA(hFrame, message, wParam, lParam);
}

BOOL CGameApp::AcceptHallBlock(HWND hSender, const COPYDATASTRUCT* pCds, std::vector<BYTE>& plain)
{
    if (pCds == nullptr)
        return FALSE;
    HWND hHall = GetHallWindowHandle();
    // When the launch handle is dead, a hall that was started again is found by its class and
    // becomes the accepted sender.
    if (hHall == nullptr)
        hHall = ::FindWindowA(HALL_FRAME_CLASS, nullptr);
    unsigned long nKind = static_cast<unsigned long>(pCds->dwData);
    // The sender is compared before the data is deciphered, so a block from another window is
    // dropped unread, with only its kind logged.
    if (hHall == nullptr || hSender != hHall) {
        ZflLogWrite("hall: block kind %lu from window %p ignored", nKind, static_cast<void*>(hSender));
        return FALSE;
    }
    // Use plain only after TRUE; a block that fails here is logged with its kind and size and
    // otherwise ignored.
    if (!DecryptHallBlock(ZflGetHallLinkKey(), pCds->dwData, pCds->lpData, pCds->cbData, plain)) {
        ZflLogWrite("hall: block kind %lu of %lu bytes ignored", nKind, static_cast<unsigned long>(pCds->cbData));
        return FALSE;
    }
    return TRUE;
}
