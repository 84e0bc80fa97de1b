/*
 * Runs the game's countdown message boxes and opens web addresses in a browser. FillBox sets a
 * box's fields before its window exists. OnInitDialog then applies them, sizes the box and starts
 * a one-second timer, whose ticks end in a button press sent as WM_COMMAND, so the counter and a
 * click share one path. The modal box lives on its caller's stack and hands back the seconds left.
 * The notice box owns itself: closing its window deletes the object, so nothing may touch it after
 * a button press. The two function pointers for the shell call and the link signer are shared by
 * all boxes.
 */
#include "GameMsgDlg.h"

#include "Countdown.h"
#include "Dc.h"
#include "SoundHelpers.h"
#include "Menu.h"
#include "dialogs/GameMsgDlg_rc.h"
#include "WinApp.h"
#include "kvSkin.h"

#include <shellapi.h>

#include <cstring>

namespace {

// A plain function with the pointer type's own calling convention, which the system's
// ShellExecuteA does not have in 32-bit builds.
HINSTANCE DefaultShellExecute(HWND hWnd, LPCSTR pszVerb, LPCSTR pszFile, LPCSTR pszParameters,
                              LPCSTR pszDirectory, int nShow)
{
    return ::ShellExecuteA(hWnd, pszVerb, pszFile, pszParameters, pszDirectory, nShow);
}

// Not null at any time: SetGameShellExecute puts the default back for a null argument, so callers
// use it untested.
GameShellExecuteFn g_pfnShellExecute = &DefaultShellExecute;
// May be null, so OnOK tests it before the call.
GameLinkSigner g_pfnLinkSigner = nullptr;

// Moves a child of the box by (dx, dy) and grows it by (dw, dh).
void ShiftChild(CWnd* pDlg, int nID, int dx, int dy, int dw, int dh)
{
    // A control the template lacks is skipped, so the callers can pass their whole list of ids.
    CWnd* pChild = pDlg->GetDlgItem(nID);
    if (pChild == nullptr)
        return;
    CRect rc;
    pChild->GetWindowRect(&rc);
    // GetWindowRect answers screen coordinates while MoveWindow wants the parent's client
    // coordinates; without the conversion the child would jump by the box's position on the
    // screen.
    pDlg->ScreenToClient(&rc);
    pChild->MoveWindow(rc.left + dx, rc.top + dy, rc.Width() + dw, rc.Height() + dh);
}

void GrowWindow(CWnd* pWnd, int dw, int dh)
{
    // Works on the outer rectangle, frame included; the frame keeps its size, so the client area
    // grows by the same dw and dh.
    CRect rc;
    pWnd->GetWindowRect(&rc);
    pWnd->SetWindowPos(nullptr, 0, 0, rc.Width() + dw, rc.Height() + dh,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

// --- CGameMsgDlg ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CGameMsgDlg, CDialog)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CGameMsgDlg::CGameMsgDlg(CWnd* pParent) : CDialog(IDD_GAME_MSG, pParent) {}

// The disabled state of the button is also the flag the rest of the class reads: OnCancel refuses
// to close on it and OnTimer lets the counter press OK instead.
void CGameMsgDlg::DisableCancel()
{
    if (CWnd* pCancel = GetDlgItem(IDCANCEL))
        pCancel->EnableWindow(FALSE);
    if (CMenu* pMenu = GetSystemMenu(FALSE))
        pMenu->EnableMenuItem(SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
}

void CGameMsgDlg::FitTextHeight()
{
    // A size given by the caller wins over the measured one.
    if (m_nExtraWidth != 0 || m_nExtraHeight != 0)
        return;
    CWnd* pText = GetDlgItem(IDC_MSG_TEXT);
    if (pText == nullptr)
        return;
    CRect rcText;
    pText->GetClientRect(&rcText);
    CClientDC dc(this);
    // The text is measured in the dialog's font; with the device context's default font the height
    // would be wrong. The old font goes back before the context is released.
    CFont* pOld = dc.SelectObject(GetFont());
    CRect rcNeeded(0, 0, rcText.Width(), 0);
    // Lines break only where the text breaks them.
    dc.DrawText(m_strText, &rcNeeded, DT_CALCRECT | DT_NOPREFIX | DT_LEFT);
    dc.SelectObject(pOld);
    // Only the missing part is kept: a text of 64 in a field of 40 gives 24, and a text that fits
    // leaves 0, so ApplyExtraHeight does nothing.
    if (rcNeeded.Height() > rcText.Height())
        m_nExtraHeight = rcNeeded.Height() - rcText.Height();
}

void CGameMsgDlg::ApplyExtraHeight()
{
    if (m_nExtraHeight == 0)
        return;
    GrowWindow(this, 0, m_nExtraHeight);
    // The text field grows by the extra height while the controls in the loop below move down by
    // it, so their distance to the text stays the same.
    ShiftChild(this, IDC_MSG_TEXT, 0, 0, 0, m_nExtraHeight);
    for (int nID : {IDOK, IDCANCEL, IDC_MSG_COUNTER})
        ShiftChild(this, nID, 0, m_nExtraHeight, 0, 0);
}

void CGameMsgDlg::ApplyExtraWidth()
{
    if (m_nExtraWidth == 0)
        return;
    GrowWindow(this, m_nExtraWidth, 0);
    // The same scheme sideways: the text widens, and the counter and buttons keep their distance
    // to the right edge.
    ShiftChild(this, IDC_MSG_TEXT, 0, 0, m_nExtraWidth, 0);
    for (int nID : {IDC_MSG_COUNTER, IDOK, IDCANCEL})
        ShiftChild(this, nID, m_nExtraWidth, 0, 0, 0);
}

void CGameMsgDlg::HideCancelButton()
{
    if (!m_bHideCancel)
        return;
    // Hiding does not disable: a hidden Cancel still counts as enabled for the timer.
    if (CWnd* pCancel = GetDlgItem(IDCANCEL))
        pCancel->ShowWindow(SW_HIDE);
    CWnd* pOk = GetDlgItem(IDOK);
    if (pOk == nullptr)
        return;
    CRect rcClient, rcOk;
    GetClientRect(&rcClient);
    pOk->GetWindowRect(&rcOk);
    ScreenToClient(&rcOk);
    // Centres OK in the client area and keeps its height on the box: in a client width of 300 a
    // button of 80 starts at 110.
    pOk->MoveWindow((rcClient.Width() - rcOk.Width()) / 2, rcOk.top, rcOk.Width(), rcOk.Height());
}

BOOL CGameMsgDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    skinppSetDialogEraseBkgnd(m_hWnd, TRUE);
    if (!m_strTitle.IsEmpty())
        SetWindowText(m_strTitle);

    const CountdownStyle style = CountdownStyleFor(m_nStyle);
    if (!style.bCancelEnabled)
        DisableCancel();
    if (style.nIconId != 0) {
        // A null instance loads one of the system's shared icons, which must not be destroyed.
        HICON hIcon = ::LoadIconA(nullptr, MAKEINTRESOURCEA(style.nIconId));
        SendDlgItemMessageA(m_hWnd, IDC_MSG_ICON, STM_SETICON, reinterpret_cast<WPARAM>(hIcon), 0);
    }

    SetDlgItemText(IDC_MSG_TEXT, m_strText);
    if (!m_strOkText.IsEmpty())
        SetDlgItemText(IDOK, m_strOkText);
    if (!m_strCancelText.IsEmpty())
        SetDlgItemText(IDCANCEL, m_strCancelText);

    m_nTimer = SetTimer(GAME_MSG_TIMER, 1000);
    // Shows the starting value at once; the first tick comes only a second later.
    SetDlgItemInt(IDC_MSG_COUNTER, static_cast<UINT>(m_nSeconds), TRUE);

    // The order matters: FitTextHeight may set the extra height that ApplyExtraHeight uses, and
    // HideCancelButton centres OK in the final width, so it runs after the widening.
    FitTextHeight();
    ApplyExtraHeight();
    ApplyExtraWidth();
    HideCancelButton();

    // WM_INITDIALOG's answer: TRUE lets the dialog manager set the focus, FALSE keeps the focus
    // set here.
    BOOL bDefaultFocus = TRUE;
    if (m_bFocusOk) {
        GotoDlgCtrl(GetDlgItem(IDOK));
        bDefaultFocus = FALSE;
    }
    PlayResSound(IDW_GAME_MSG_SOUND);
    return bDefaultFocus;
}

BOOL CGameMsgDlg::PreTranslateMessage(MSG* pMsg)
{
    // Handled before the focused control sees the key, so Space or Enter presses OK even while
    // Cancel has the focus. Messages for windows outside the box go on to the base class.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_SPACE) &&
        m_hWnd != nullptr && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
        SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        // Reads no member: for a notice box the press above has already deleted the object.
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CGameMsgDlg::OnCancel()
{
    // With Cancel disabled, Escape and the greyed Close do not answer either.
    CWnd* pCancel = GetDlgItem(IDCANCEL);
    if (pCancel != nullptr && !pCancel->IsWindowEnabled())
        return;
    CDialog::OnCancel();
}

void CGameMsgDlg::KillCountdown()
{
    // May run several times, from a button and again from OnDestroy; the cleared id makes later
    // calls do nothing.
    if (m_nTimer != 0 && m_hWnd != nullptr)
        KillTimer(m_nTimer);
    m_nTimer = 0;
}

void CGameMsgDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != GAME_MSG_TIMER) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    CWnd* pCancel = GetDlgItem(IDCANCEL);
    const bool bCancelEnabled = pCancel != nullptr && pCancel->IsWindowEnabled();
    // The tick works on m_nSeconds itself, which is also the value the modal call hands back. A
    // missing Cancel button counts as a disabled one.
    switch (CountdownTick(&m_nSeconds, bCancelEnabled)) {
    case COUNTDOWN_SHOW:
        SetDlgItemInt(IDC_MSG_COUNTER, static_cast<UINT>(m_nSeconds), TRUE);
        break;
    case COUNTDOWN_PRESS_OK:
        // The counter is set before the press, since the press can destroy the window and, for a
        // notice box, the object.
        SetDlgItemInt(IDC_MSG_COUNTER, 0, TRUE);
        SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        break;
    case COUNTDOWN_PRESS_CANCEL:
        SetDlgItemInt(IDC_MSG_COUNTER, 0, TRUE);
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        break;
    case COUNTDOWN_IGNORE:
        break;
    }
}

void CGameMsgDlg::OnDestroy()
{
    KillCountdown();
    CDialog::OnDestroy();
}

HBRUSH CGameMsgDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The base class's brush stays in use; only the text colour of the message field changes.
    HBRUSH hbr = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd != nullptr && pWnd->GetDlgCtrlID() == IDC_MSG_TEXT)
        pDC->SetTextColor(m_crText);
    return hbr;
}

// --- CGameNoticeDlg ------------------------------------------------------------------

CGameNoticeDlg::CGameNoticeDlg(CWnd* pMainWnd)
    : CGameMsgDlg(pMainWnd), m_hMainWnd(pMainWnd ? pMainWnd->GetSafeHwnd() : nullptr)
{
}

BOOL CGameNoticeDlg::CreateAndShow()
{
    if (m_hWnd != nullptr)
        return FALSE; // already shown: that box keeps running
    // If Create fails after the window was made, PostNcDestroy runs inside it. The flag keeps that
    // call from deleting the object, which is still used below and deleted here, once.
    m_bCreating = true;
    const BOOL bCreated = Create(IDD_GAME_MSG, m_pParentWnd);
    m_bCreating = false;
    if (!bCreated || m_hWnd == nullptr) {
        delete this;
        return FALSE;
    }
    ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CGameNoticeDlg::OnInitDialog()
{
    // Set before the base class's work, so a window that goes at any later point counts as a shown
    // notice.
    m_bInitDone = true;
    const BOOL bResult = CGameMsgDlg::OnInitDialog();
    // Comes after the base class has grown the box, so that the final size is centred.
    CenterWindow(CWnd::FromHandle(m_hMainWnd));
    return bResult;
}

void CGameNoticeDlg::OnOK()
{
    // Stopped first, so that no new tick presses a button while the link is being opened.
    KillCountdown();
    if (!m_strLink.IsEmpty()) {
        const CString strUrl = g_pfnLinkSigner ? g_pfnLinkSigner(m_strLink, m_nLinkFlag) : m_strLink;
        GameOpenUrlInBrowser(strUrl);
    }
    // A modeless box is ended by DestroyWindow, as EndDialog would only hide it. The object is
    // deleted inside this call, so it must stay the last statement.
    DestroyWindow();
}

void CGameNoticeDlg::OnCancel()
{
    CWnd* pCancel = GetDlgItem(IDCANCEL);
    if (pCancel != nullptr && !pCancel->IsWindowEnabled())
        return;
    KillCountdown();
    DestroyWindow();
}

// The last call the window makes to its object. WM_CLOSE is posted, not sent, so the main window
// does not close in the middle of this destruction; its handle is tested because it may have gone
// first.
void CGameNoticeDlg::PostNcDestroy()
{
    // A box that never had a window was never shown and ends nothing.
    if (m_bInitDone && m_hMainWnd != nullptr && ::IsWindow(m_hMainWnd))
        ::PostMessageA(m_hMainWnd, WM_CLOSE, 0, 0);
    if (!m_bCreating)
        delete this;
}

// --- The application's operations ------------------------------------------------------

namespace {
void FillBox(CGameMsgDlg& dlg, CWnd* pMainWnd, LPCTSTR pszText, LPCTSTR pszOk, LPCTSTR pszCancel,
             int nSeconds, UINT nStyle, int nExtraHeight, int nExtraWidth, BOOL bHideCancel)
{
    dlg.m_strText = pszText;
    dlg.m_strOkText = pszOk;
    dlg.m_strCancelText = pszCancel;
    dlg.m_nSeconds = CountdownStartSeconds(nSeconds);
    dlg.m_nStyle = nStyle;
    dlg.m_nExtraHeight = nExtraHeight;
    dlg.m_nExtraWidth = nExtraWidth;
    dlg.m_bHideCancel = bHideCancel;
    dlg.m_crText = 0;
    if (pMainWnd != nullptr && pMainWnd->GetSafeHwnd() != nullptr)
        pMainWnd->GetWindowText(dlg.m_strTitle);
}
} // namespace

int GameShowMessageBox(CWnd* pMainWnd, LPCTSTR pszText, LPCTSTR pszOk, LPCTSTR pszCancel,
                       int* pnSeconds, UINT nStyle, int nExtraHeight, int nExtraWidth,
                       BOOL bHideCancel)
{
    CGameMsgDlg dlg(pMainWnd);
    // Without a counter from the caller the box starts at 10 seconds.
    FillBox(dlg, pMainWnd, pszText, pszOk, pszCancel, pnSeconds ? *pnSeconds : 10, nStyle,
            nExtraHeight, nExtraWidth, bHideCancel);
    const INT_PTR nResult = dlg.DoModal();
    // The window is gone by now, but the object still holds the count, so a caller can show a next
    // box with the time that was left.
    if (pnSeconds)
        *pnSeconds = dlg.m_nSeconds;
    return static_cast<int>(nResult);
}

CGameNoticeDlg* GameShowNoticeBox(CWnd* pMainWnd, LPCTSTR pszText, LPCTSTR pszOk,
                                  LPCTSTR pszCancel, int nSeconds, UINT nStyle, int nExtraHeight,
                                  int nExtraWidth, BOOL bHideCancel, BOOL bFocusOk)
{
    return GameShowLinkNoticeBox(pMainWnd, pszText, pszOk, pszCancel, "", 0, nSeconds, nStyle,
                                 nExtraHeight, nExtraWidth, bHideCancel, bFocusOk);
}

CGameNoticeDlg* GameShowLinkNoticeBox(CWnd* pMainWnd, LPCTSTR pszText, LPCTSTR pszOk,
                                      LPCTSTR pszCancel, LPCTSTR pszLink, int nLinkFlag,
                                      int nSeconds, UINT nStyle, int nExtraHeight,
                                      int nExtraWidth, BOOL bHideCancel, BOOL bFocusOk)
{
    CGameNoticeDlg* pDlg = new CGameNoticeDlg(pMainWnd);
    FillBox(*pDlg, pMainWnd, pszText, pszOk, pszCancel, nSeconds, nStyle, nExtraHeight,
            nExtraWidth, bHideCancel);
    // The fields must be complete before CreateAndShow, since OnInitDialog reads them while the
    // window is being created.
    pDlg->m_bFocusOk = bFocusOk;
    pDlg->m_strLink = pszLink ? pszLink : "";
    pDlg->m_nLinkFlag = nLinkFlag;
    // The box owns itself: the caller must not delete the pointer, which goes stale once the box
    // closes.
    return pDlg->CreateAndShow() ? pDlg : nullptr;
}

int CGameMsgBoxUi::ShowMessageBox(LPCTSTR pszText, int nSeconds, int nStyle, BOOL bHideCancel)
{
    // The count left is written to the local parameter only, so this caller does not get it back.
    return GameShowMessageBox(AfxGetMainWnd(), pszText, "确定", "取消", &nSeconds,
                              static_cast<UINT>(nStyle), 0, 0, bHideCancel);
}

void CGameMsgBoxUi::ShowNoticeBox(LPCTSTR pszText, int nSeconds, int nStyle)
{
    GameShowNoticeBox(AfxGetMainWnd(), pszText, "确定", "取消", nSeconds, static_cast<UINT>(nStyle), 0,
                      0, FALSE, FALSE);
}

// --- Opening web addresses -----------------------------------------------------------------

GameShellExecuteFn SetGameShellExecute(GameShellExecuteFn pfn)
{
    GameShellExecuteFn pOld = g_pfnShellExecute;
    g_pfnShellExecute = pfn ? pfn : &DefaultShellExecute;
    return pOld;
}

GameLinkSigner SetGameLinkSigner(GameLinkSigner pfn)
{
    GameLinkSigner pOld = g_pfnLinkSigner;
    g_pfnLinkSigner = pfn;
    return pOld;
}

BOOL GameOpenUrlInBrowser(LPCTSTR pszUrl)
{
    if (pszUrl == nullptr)
        return FALSE;
    const bool bHttp = _strnicmp(pszUrl, "http://", 7) == 0 && pszUrl[7] != '\0';
    const bool bHttps = _strnicmp(pszUrl, "https://", 8) == 0 && pszUrl[8] != '\0';
    if (!bHttp && !bHttps)
        return FALSE;
    // Bytes are compared unsigned, as the GBK bytes from 0x80 up would be negative in a signed
    // char and fail the test for control characters. A quote would end the quoted argument built
    // below; a space is allowed, since the quotes hold it.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(pszUrl); *p; ++p)
        if (*p < 0x20 || *p == 0x7F || *p == '"')
            return FALSE;
    CString strQuoted;
    strQuoted.Format("\"%s\"", pszUrl);
    HINSTANCE hResult = g_pfnShellExecute(nullptr, nullptr, "iexplore", strQuoted, nullptr, SW_SHOWNORMAL);
    // ShellExecute reports success with a value above 32; a smaller one, such as 2 for a file not
    // found, leads to the second attempt.
    if (reinterpret_cast<INT_PTR>(hResult) > 32)
        return TRUE;
    hResult = g_pfnShellExecute(nullptr, "open", pszUrl, nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(hResult) > 32;
}
