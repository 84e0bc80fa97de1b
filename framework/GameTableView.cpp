#include "GameTableView.h"

#include "DrawHelpers.h"
#include "GameApp.h"
#include "GameChannel.h"
#include "WinApp.h"

#include <algorithm>
#include <climits>

IMPLEMENT_DYNAMIC(CGameTableView, CGameFormView)

BEGIN_MESSAGE_MAP(CGameTableView, CGameFormView)
    AFX_WM_ENTRY(WM_SIZE, AfxSig_vwii, void (CWnd::*)(UINT, int, int), OnSizeMessage)
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace {

const DWORD kSilverRewardPauseMs = 100;

CGameChannel* Channel()
{
    CGameApp* pApp = ::GetGameApp();
    return pApp ? pApp->GetChannel() : nullptr;
}

} // namespace

CGameTableView::CGameTableView(UINT nIDTemplate)
    : CGameFormView(nIDTemplate), m_hHandCursor(::LoadCursorA(nullptr, IDC_HAND)),
      m_hArrowCursor(::LoadCursorA(nullptr, IDC_ARROW)), m_hSizeAllCursor(::LoadCursorA(nullptr, IDC_SIZEALL))
{
}

// The cursors are the system's shared ones and the background bitmap is the
// skinning library's: neither is destroyed here.
CGameTableView::~CGameTableView() = default;

// --- Clock ------------------------------------------------------------------------------

void CGameTableView::StartSecondTimer()
{
    if (m_hWnd == nullptr)
        return;
    if (m_nSecondTimer != 0)
        KillTimer(SECOND_TIMER);
    m_nSecondTimer = SetTimer(SECOND_TIMER, 1000);
}

void CGameTableView::StopSecondTimer()
{
    if (m_nSecondTimer != 0 && m_hWnd != nullptr)
        KillTimer(SECOND_TIMER);
    m_nSecondTimer = 0;
}

// --- Layers, cursor and size ------------------------------------------------------------

void CGameTableView::TileBackground(CDC* pDC, const CRect& rect)
{
    if (pDC != nullptr)
        TileBitmap(pDC->GetSafeHdc(), rect, m_hbmBackground, m_crBackground);
}

BOOL CGameTableView::OnSetCursor(CWnd*, UINT, UINT)
{
    switch (m_nCursorMode) {
    case CURSOR_ARROW: ::SetCursor(m_hArrowCursor); break;
    case CURSOR_HAND: ::SetCursor(m_hHandCursor); break;
    case CURSOR_SIZEALL: ::SetCursor(m_hSizeAllCursor); break;
    default: break;
    }
    return TRUE;
}

void CGameTableView::OnTableSize(UINT nType, int cx, int cy)
{
    ResizePane(nType, cx, cy);
}

BOOL CGameTableView::ResizePane(UINT nType, int cx, int cy)
{
    if (!CGameFormView::OnSize(nType, cx, cy))
        return FALSE;
    Invalidate(TRUE);
    return TRUE;
}

void CGameTableView::OnInitialUpdate()
{
    CGameFormView::OnInitialUpdate();
    SetScrollSizes(MM_TEXT, CSize(0, 0));
}

// --- Idle limit ---------------------------------------------------------------------------

BOOL CGameTableView::IsIdleLimitRoom()
{
    CGameApp* pApp = GetGameApp();
    return pApp != nullptr && pApp->IsRandomSeatRoom() && pApp->TestRoomFlagBit7();
}

void CGameTableView::SetupIdleLimit()
{
    if (IsIdleLimitRoom())
        m_nIdleSeconds = IDLE_LIMIT_SECONDS;
}

void CGameTableView::RestartIdleTimer()
{
    StartIdleTimer();
}

void CGameTableView::StartIdleTimer()
{
    StopIdleTimer();
    CWnd* pMain = AfxGetMainWnd();
    if (!IsIdleLimitRoom() || m_nIdleSeconds < 1 || pMain == nullptr || pMain->GetSafeHwnd() == nullptr)
        return;
    const UINT nMs = static_cast<UINT>(std::min(m_nIdleSeconds, INT_MAX / 1000)) * 1000u;
    m_nIdleTimer = pMain->SetTimer(IDLE_TIMER, nMs);
}

void CGameTableView::StopIdleTimer()
{
    if (m_nIdleTimer == 0)
        return;
    m_nIdleTimer = 0;
    if (CWnd* pMain = AfxGetMainWnd())
        if (pMain->GetSafeHwnd() != nullptr)
            pMain->KillTimer(IDLE_TIMER);
}

// --- Requests -------------------------------------------------------------------------------

void CGameTableView::RequestChangeTable()
{
    CGameApp* pApp = GetGameApp();
    CGameChannel* pChannel = Channel();
    if (pApp == nullptr || pChannel == nullptr || !IsIdleLimitRoom() || pApp->TestRoomFlagBit1())
        return;
    CString strText;
    if (pChannel->ChangeTable(strText))
        RestartIdleTimer();
}

void CGameTableView::RequestStartGameEx()
{
    CGameApp* pApp = GetGameApp();
    CGameChannel* pChannel = Channel();
    if (pApp == nullptr || pChannel == nullptr || !pApp->TestRoomFlagBit1())
        return;
    CString strText;
    pChannel->StartGameEx(strText);
}

void CGameTableView::RequestWelfareConfig(int nValue)
{
    CGameApp* pApp = GetGameApp();
    CGameChannel* pChannel = Channel();
    if (pApp == nullptr || pChannel == nullptr)
        return;
    pApp->ShowStatusText("正在获取低保配置，请稍等......", TRUE);
    CString strText;
    BYTE result[124] = {};
    const BOOL bOk = pChannel->GetWelfareConfig(strText, nValue, result);
    pApp->ShowStatusText(nullptr, FALSE);
    pApp->ShowWelfareConfigResult(bOk, strText);
}

void CGameTableView::RequestWelfare(int nValue, int nTarget)
{
    ClaimWelfare(FALSE, nValue, nTarget);
}

void CGameTableView::RequestWelfareEx(int nValue, int nTarget)
{
    ClaimWelfare(TRUE, nValue, nTarget);
}

void CGameTableView::ClaimWelfare(BOOL bWithMachineId, int nValue, int nTarget)
{
    CGameApp* pApp = GetGameApp();
    CGameChannel* pChannel = Channel();
    if (pApp == nullptr || pChannel == nullptr)
        return;
    pApp->ShowStatusText("正在领取低保，请稍等......", TRUE);
    CString strText;
    int nResult = 0;
    const BOOL bOk = bWithMachineId ? pChannel->ClaimWelfareEx(strText, nValue, nTarget, nResult)
                                    : pChannel->ClaimWelfare(strText, nValue, nTarget, nResult);
    pApp->ShowStatusText(nullptr, FALSE);
    pApp->ShowWelfareClaimResult(bOk, strText, nResult);
}

void CGameTableView::RequestSilverReward(int nValue)
{
    CGameApp* pApp = GetGameApp();
    CGameChannel* pChannel = Channel();
    if (pApp == nullptr || pChannel == nullptr)
        return;
    pApp->ShowStatusText("正在领取银子奖励，请稍等......", TRUE);
    CString strText;
    const BOOL bOk = pChannel->ClaimSilverReward(strText, nValue);
    pApp->ShowStatusText(nullptr, FALSE);
    ::Sleep(kSilverRewardPauseMs);
    if (bOk)
        return;
    CWnd* pMain = AfxGetMainWnd();
    CString strTitle;
    if (pMain != nullptr && pMain->GetSafeHwnd() != nullptr)
        pMain->GetWindowText(strTitle);
    AfxMessageBoxOwned(pMain ? pMain->GetSafeHwnd() : nullptr, strText, strTitle, MB_ICONINFORMATION);
}
