#include "GameCommThread.h"

#include "CommonHelpers.h"
#include "Dc.h"
#include "GameApp.h"
#include "HallLink.h"
#include "ZflKeys.h"
#include "ZflLog.h"
#include "ZflSystem.h"
#include "dialogs/CommWaitDlg_rc.h"

#include <cstring>

namespace {
const UINT_PTR kHideTimer = 100;
const UINT kColourPeriodMs = 200;
const COLORREF kDefaultBarPeak = 0x1A462E;
const COLORREF kDefaultBarFar = 0x429473;
} // namespace

void FreeGamePacket(WPARAM wParam, LPARAM lParam)
{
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

// --- Wait dialog ---------------------------------------------------------------

BEGIN_MESSAGE_MAP(CCommWaitDlg, CDialog)
    ON_MESSAGE(WM_GAME_SKIN_COMMAND, OnSkinCommand)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
    ON_WM_COPYDATA()
END_MESSAGE_MAP()

CCommWaitDlg::CCommWaitDlg() = default;

CCommWaitDlg::~CCommWaitDlg()
{
    if (m_hBackground)
        ::DeleteObject(m_hBackground);
}

BOOL CCommWaitDlg::Create(CWnd* pParent)
{
    return CDialog::Create(IDD_COMM_WAIT, pParent);
}

BOOL CCommWaitDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bar.SubclassDlgItem(IDC_WAIT_BAR, this);
    m_bar.StartColourCycle(kColourPeriodMs);
    char* pPath = new char[260];
    std::memset(pPath, 0, 260);
    if (CGameApp* pApp = GetGameApp())
        std::strncpy(pPath, pApp->GetSkinPath(), 259);
    SendMessage(WM_GAME_SKIN_COMMAND, reinterpret_cast<WPARAM>(pPath), 0);
    return TRUE;
}

LRESULT CCommWaitDlg::OnSkinCommand(WPARAM wParam, LPARAM)
{
    char* pPath = reinterpret_cast<char*>(wParam);
    m_strSkinIni = pPath ? CString(pPath) : CString();
    delete[] pPath;
    LoadSkinValues();
    Invalidate();
    return 0;
}

void CCommWaitDlg::LoadSkinValues()
{
    if (m_hBackground) {
        ::DeleteObject(m_hBackground);
        m_hBackground = nullptr;
    }
    m_crPeak = kDefaultBarPeak;
    m_crFar = kDefaultBarFar;
    if (!m_strSkinIni.IsEmpty()) {
        char name[258] = {};
        ZflGetProfileString("BitmapResource", "CommDlgBK", "", name, sizeof name, m_strSkinIni);
        if (name[0]) {
            int nSlash = m_strSkinIni.ReverseFind('\\');
            CString path = m_strSkinIni.Left(nSlash + 1) + name;
            m_hBackground = static_cast<HBITMAP>(
                ::LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
        }
        char colour[64] = {};
        ZflGetProfileString("CommColors", "WaitBarfg", "", colour, sizeof colour, m_strSkinIni);
        m_crPeak = ParseRgb(colour, kDefaultBarPeak);
        ZflGetProfileString("CommColors", "WaitBarbg", "", colour, sizeof colour, m_strSkinIni);
        m_crFar = ParseRgb(colour, kDefaultBarFar);
    }
    if (m_bar.GetSafeHwnd())
        m_bar.SetRampColours(m_crPeak, m_crFar);
}

void CCommWaitDlg::PaintBackground(HDC hDC)
{
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    if (m_hBackground) {
        BITMAP bm = {};
        ::GetObjectA(m_hBackground, sizeof bm, &bm);
        HDC hMem = ::CreateCompatibleDC(hDC);
        HGDIOBJ hOld = ::SelectObject(hMem, m_hBackground);
        ::SetStretchBltMode(hDC, COLORONCOLOR);
        ::StretchBlt(hDC, 0, 0, rc.right, rc.bottom, hMem, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
        ::SelectObject(hMem, hOld);
        ::DeleteDC(hMem);
    } else {
        ::FillRect(hDC, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
    }
}

BOOL CCommWaitDlg::OnEraseBkgnd(CDC* pDC)
{
    if (!m_hBackground)
        return static_cast<BOOL>(Default());
    PaintBackground(pDC->GetSafeHdc());
    return TRUE;
}

void CCommWaitDlg::OnPaint()
{
    CPaintDC dc(this);
    PaintBackground(dc.GetSafeHdc());
    if (m_bar.GetSafeHwnd())
        m_bar.DrawBands();
}

void CCommWaitDlg::OnShowWindow(BOOL bShow, UINT nStatus)
{
    Default();
    if (!m_bar.GetSafeHwnd())
        return;
    if (bShow)
        m_bar.StartColourCycle(kColourPeriodMs);
    else
        m_bar.StopColourCycle();
}

void CCommWaitDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kHideTimer && m_nHideTimer) {
        KillTimer(kHideTimer);
        m_nHideTimer = 0;
        ShowWindow(SW_HIDE);
    }
    Default();
}

HBRUSH CCommWaitDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor == CTLCOLOR_STATIC) {
        ::SetBkMode(pDC->GetSafeHdc(), TRANSPARENT);
        return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    }
    return reinterpret_cast<HBRUSH>(Default());
}

void CCommWaitDlg::OnDestroy()
{
    if (m_hBackground) {
        ::DeleteObject(m_hBackground);
        m_hBackground = nullptr;
    }
    if (m_nHideTimer) {
        KillTimer(kHideTimer);
        m_nHideTimer = 0;
    }
    if (m_bar.GetSafeHwnd())
        m_bar.StopColourCycle();
    Default();
}

BOOL CCommWaitDlg::OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCds)
{
    // WM_COPYDATA's wParam names the sender; the application checks it.
    if (pCds && pCds->dwData == WM_GAME_CD_SIGN_ANSWER) {
        if (CGameApp* pApp = GetGameApp())
            pApp->OnHallSignAnswer(pWnd ? pWnd->GetSafeHwnd() : nullptr, pCds);
    }
    return static_cast<BOOL>(Default());
}

void CCommWaitDlg::ShowWait(LPCTSTR pszText, int nSeconds)
{
    Invalidate();
    SetDlgItemText(IDC_WAIT_TEXT, pszText);
    // On top, but never the active window: activation moving off this
    // thread's window at a hide would wait for the user-interface thread,
    // which may itself be waiting for this one.
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (nSeconds > 0)
        m_nHideTimer = SetTimer(kHideTimer, static_cast<UINT>(nSeconds) * 1000u);
}

void CCommWaitDlg::HideWait()
{
    ShowWindow(SW_HIDE);
}

CString CCommWaitDlg::GetStatusText() const
{
    CString s;
    GetDlgItemText(IDC_WAIT_TEXT, s);
    return s;
}

// --- Thread ----------------------------------------------------------------------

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
    m_hReady = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
}

CGameCommThread::~CGameCommThread()
{
    if (m_hReady)
        ::CloseHandle(m_hReady);
}

BOOL CGameCommThread::WaitUntilRunning(DWORD dwMilliseconds)
{
    HANDLE handles[2] = {m_hReady, m_hThread};
    DWORD r = ::WaitForMultipleObjects(2, handles, FALSE, dwMilliseconds);
    return r == WAIT_OBJECT_0 && m_bRunning;
}

BOOL CGameCommThread::InitInstance()
{
    LPCTSTR pszClass = AfxRegisterWndClass(0);
    if (!m_hidden.CreateEx(0, pszClass, "", WS_OVERLAPPED, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, nullptr, nullptr)) {
        ::SetEvent(m_hReady);
        return FALSE;
    }
    m_pMainWnd = &m_hidden;
    m_waitDlg.Create(&m_hidden);
    m_hWaitDlg = m_waitDlg.GetSafeHwnd();
    m_bRunning = true;
    ::SetEvent(m_hReady);
    return TRUE;
}

int CGameCommThread::ExitInstance()
{
    // Packets still queued belong to nobody else.
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, WM_GAME_PACKET, WM_GAME_PACKET, PM_REMOVE)) {
        if (msg.hwnd == nullptr && TakeGamePacket(msg.wParam, msg.lParam))
            FreeGamePacket(msg.wParam, msg.lParam);
    }
    while (::PeekMessageA(&msg, nullptr, WM_GAME_COMM_STATUS, WM_GAME_COMM_STATUS, PM_REMOVE)) {
        if (msg.hwnd == nullptr)
            delete[] reinterpret_cast<char*>(msg.wParam);
    }
    return CWinThread::ExitInstance();
}

void CGameCommThread::OnTarget(WPARAM wParam, LPARAM)
{
    m_hTarget = reinterpret_cast<HWND>(wParam);
}

void CGameCommThread::OnQuit(WPARAM, LPARAM)
{
    m_hWaitDlg = nullptr;
    if (m_waitDlg.GetSafeHwnd())
        m_waitDlg.DestroyWindow();
    m_pMainWnd = nullptr;
    if (m_hidden.GetSafeHwnd())
        m_hidden.DestroyWindow();
    ::PostQuitMessage(0);
}

void CGameCommThread::OnPacket(WPARAM wParam, LPARAM lParam)
{
    if (!TakeGamePacket(wParam, lParam))
        return;
    ZflGivePacket(reinterpret_cast<ZflOrigin*>(wParam), reinterpret_cast<ZflMessage*>(lParam));
    if (m_hTarget && ::IsWindow(m_hTarget) && ::PostMessageA(m_hTarget, WM_GAME_PACKET, wParam, lParam))
        return;
    if (ZflTakePacket(reinterpret_cast<const void*>(wParam), reinterpret_cast<const void*>(lParam)))
        FreeGamePacket(wParam, lParam);
}

void CGameCommThread::OnStatus(WPARAM wParam, LPARAM lParam)
{
    char* pText = reinterpret_cast<char*>(wParam);
    if (!m_waitDlg.GetSafeHwnd()) {
        delete[] pText;
        return;
    }
    if (pText) {
        CString text(pText);
        delete[] pText;
        m_waitDlg.ShowWait(text, static_cast<int>(lParam));
    } else {
        m_waitDlg.HideWait();
    }
}
