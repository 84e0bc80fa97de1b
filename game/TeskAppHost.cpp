// CTeskApp as the host of the game's notification handler and requests:
// the notices over the main window, the hall relay, sounds and panes.
#include "TeskApp.h"

#include "DrawHelpers.h"
#include "SoundHelpers.h"
#include "GameMsgDlg.h"
#include "HallLink.h"
#include "TeskPanes.h"

namespace {

const UINT kNoticeStyle = 65;

// Notices are shown only while the main window exists.
CWnd* LiveMainWindow(CWnd* pMainWnd)
{
    return pMainWnd != nullptr && ::IsWindow(pMainWnd->GetSafeHwnd()) ? pMainWnd : nullptr;
}

} // namespace

void CTeskApp::ShowNotice(LPCTSTR pszText, int nSeconds, int nExtraHeight)
{
    if (CWnd* pMain = LiveMainWindow(m_pMainWnd))
        GameShowNoticeBox(pMain, pszText, "确定", "取消", nSeconds, kNoticeStyle,
                          nExtraHeight > 0 ? DpiScaleY(nExtraHeight) : 0, 0, FALSE, FALSE);
}

void CTeskApp::ShowLinkNotice(LPCTSTR pszText, LPCTSTR pszLink, int nSeconds)
{
    // The link is signed when OK opens it (the link signer, 1).
    if (CWnd* pMain = LiveMainWindow(m_pMainWnd))
        GameShowLinkNoticeBox(pMain, pszText, "查看成绩", "退出", pszLink, 1, nSeconds, kNoticeStyle, 0, 0,
                              FALSE, FALSE);
}

void CTeskApp::HideStatusText()
{
    ShowStatusText(nullptr, FALSE);
}

void CTeskApp::RelayToHall(int nValue)
{
    HWND hHall = GetHallWindowHandle();
    if (hHall != nullptr)
        ::PostMessageA(hHall, WM_GAME_HALL_RELAY, reinterpret_cast<WPARAM>(m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr),
                       static_cast<LPARAM>(nValue));
}

void CTeskApp::OnSeatWealthChanged(const NotifyBody& body)
{
    CGameApp::OnSeatWealthChanged(body.Data(), body.Length());
}

ITeskPanes* CTeskApp::GetTeskPanes()
{
    return dynamic_cast<ITeskPanes*>(m_pMainWnd);
}

void CTeskApp::BringMainWindowToFront()
{
    if (CWnd* pMain = LiveMainWindow(m_pMainWnd))
        ::SetForegroundWindow(pMain->GetSafeHwnd());
}
