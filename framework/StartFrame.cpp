/*
 * Shows one line of state text while the program waits for the hall's start data. Hall blocks must
 * pass AcceptHallBlock before use, and start data that applies replaces the text with room and
 * table. A timer watches the hall window, and closing runs through the application's close
 * sequence.
 */
#include "StartFrame.h"

#include "Dc.h"
#include "GameApp.h"
#include "GameCommThread.h"
#include "HallLink.h"
#include "ZflLog.h"

BEGIN_MESSAGE_MAP(CStartFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_TIMER()
    ON_WM_PAINT()
    ON_WM_COPYDATA()
    ON_MESSAGE(WM_GAME_PACKET, OnGamePacket)
END_MESSAGE_MAP()

CStartFrame::CStartFrame() : m_strState("已连接游戏服务器，等待游戏大厅的开局数据……") {}

BOOL CStartFrame::CreateFrame(int nCmdShow)
{
    CGameApp* pApp = GetGameApp();
    CString title = pApp ? pApp->GetWindowTitle() : CString();
    if (title.IsEmpty() && pApp)
        title = pApp->GetAppName();
    // The text is centred, so a resize must repaint the whole window. Windows takes a system
    // colour as class brush only as its index plus one.
    LPCTSTR pszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    if (!CreateEx(0, pszClass, title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 800, 600, nullptr,
                  nullptr))
        return FALSE;
    ShowWindow(nCmdShow);
    UpdateWindow();
    return TRUE;
}

int CStartFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    // The timer needs the window handle, so it starts here and not in the constructor.
    SetTimer(START_FRAME_HALL_TIMER, 1000);
    return 0;
}

int CStartFrame::ConfirmExit()
{
    CGameApp* pApp = GetGameApp();
    return pApp ? pApp->ConfirmExitDefault() : 1;
}

void CStartFrame::OnClose()
{
    CGameApp* pApp = GetGameApp();
    // ConfirmExit goes in as a callback, so a derived frame's override is the one asked. When the
    // sequence returns false, the window stays open and the timer keeps watching the hall.
    if (pApp && !pApp->RunCloseSequence(this, [this] { return ConfirmExit(); }))
        return;
    KillTimer(START_FRAME_HALL_TIMER);
    CFrameWnd::OnClose();
}

void CStartFrame::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != START_FRAME_HALL_TIMER) {
        Default();
        return;
    }
    CGameApp* pApp = GetGameApp();
    // Without a hall there is no window to find, so no-hall mode must be left out or the first
    // tick would end the program.
    if (pApp && !pApp->IsNoHallMode() && pApp->GetHallWindowHandle() == nullptr) {
        // The hall is gone: no requests, no report.
        ZflLogWrite("hall: window gone, ending");
        // Stopped first, so that a later tick does not log and post the quit again.
        KillTimer(START_FRAME_HALL_TIMER);
        ::PostQuitMessage(0);
    }
}

void CStartFrame::OnPaint()
{
    CPaintDC dc(this);
    RECT rc;
    GetClientRect(&rc);
    ::SetBkMode(dc.GetSafeHdc(), TRANSPARENT);
    ::DrawTextA(dc.GetSafeHdc(), m_strState, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

BOOL CStartFrame::OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCds)
{
    CGameApp* pApp = GetGameApp();
    DWORD dwKind = pCds ? pCds->dwData : 0;
    bool bOurs = dwKind == WM_GAME_CD_ENTER_DATA || dwKind == WM_GAME_CD_WATCHER_JOIN ||
                 dwKind == WM_GAME_CD_REMOVE_USER || dwKind == WM_GAME_CD_PLAYER_INFO ||
                 dwKind == WM_GAME_CD_HALL_DATA;
    std::vector<BYTE> plain;
    // The kind is tested first, so a block of another kind never reaches AcceptHallBlock, which
    // fills plain for the code below.
    if (pApp && bOurs && pApp->AcceptHallBlock(pWnd ? pWnd->GetSafeHwnd() : nullptr, pCds, plain)) {
        if (dwKind == WM_GAME_CD_ENTER_DATA) {
            int nApplied = pApp->ApplyHallEnterData(plain.data(), static_cast<int>(plain.size()));
            ZflLogWrite("hall: start data %s", nApplied ? "applied" : "refused");
            if (nApplied) {
                // Table numbers count from zero: table 4 is shown as 5.
                m_strState.Format("%s 第%d桌", (LPCTSTR)pApp->GetRoomTitle(), pApp->GetTableNo() + 1);
                Invalidate();
            }
        } else {
            ZflLogWrite("hall: block kind %lu taken", static_cast<unsigned long>(dwKind));
        }
    }
    return static_cast<BOOL>(Default());
}

LRESULT CStartFrame::OnGamePacket(WPARAM wParam, LPARAM lParam)
{
    // A packet that TakeGamePacket turns down is neither counted nor freed here.
    if (!TakeGamePacket(wParam, lParam))
        return 0;
    m_packetLog.Count();
    FreeGamePacket(wParam, lParam);
    return 0;
}
