/*
 * Builds the application and its main window. The constructor registers the application and its
 * table state with the drawing code, InitInstance loads the options and code names, runs the
 * framework's start-up and then makes the window, and ExitInstance writes the options back. A
 * failed step ends the start, and when the window is what failed the hall is told 0 first. Later
 * the loaded options decide whether a sound plays, and the watcher state whether a control may be
 * shown.
 */
#include "TeskApp.h"

#include "CommandLineInfo.h"
#include "DocTemplate.h"
#include "DrawElement.h"
#include "GameDoc.h"
#include "GameMsgDlg.h"
#include "GameView.h"
#include "MainFrame.h"
#include "SoundHelpers.h"
#include "ZflLog.h"
#include "kvSkin.h"
#include "resource.h"

// Name (settings file Tesk.ini), default server port, client version 11.3.
// The table's drawable elements read this application and its table state.
CTeskApp::CTeskApp() : CGameApp("Tesk", 31324, 11, 3), m_channel(*this), m_notify(this)
{
    CDrawElement::SetGameState(this);
    CDrawElement::SetTableState(&m_tableState);
}

BOOL CTeskApp::InitInstance()
{
    // Options and code names come before the framework's start-up, so both are in place for
    // whatever that start-up calls.
    LoadSettings();
    FillCodenames();
    if (!CGameApp::InitInstance())
        return FALSE;
    if (!CreateMainWindow()) {
        NotifyHallWindow(0);
        return FALSE;
    }
    return TRUE;
}

int CTeskApp::ExitInstance()
{
    SaveSettings();
    return CGameApp::ExitInstance();
}

void CTeskApp::LoadSettings()
{
    LoadGameOptions(m_options, GetAppIniPath());
}

void CTeskApp::SaveSettings()
{
    SaveGameOptions(m_options, GetAppIniPath());
}

void CTeskApp::FillCodenames()
{
    ::FillCodenames(m_codeNames);
}

LPCTSTR CTeskApp::GetCodeName(int nIndex) const
{
    return nIndex >= 0 && nIndex < kCodeNameCount ? m_codeNames[nIndex] : "";
}

int CTeskApp::CreateMainWindow()
{
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CGameDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CGameView)));
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // The hall's line names no file.
    cmdInfo.m_nShellCommand = CCommandLineInfo::FileNew;
    // Set before ProcessShellCommand, since in MFC the first frame is shown with this value.
    m_nCmdShow = SW_SHOWMAXIMIZED;
    if (!ProcessShellCommand(cmdInfo) || m_pMainWnd == nullptr) {
        ZflLogWrite("start: the main window could not be made");
        return 0;
    }
    // Going topmost and straight back raises the frame over other programs' windows without
    // leaving it pinned above them.
    HWND hMain = m_pMainWnd->GetSafeHwnd();
    ::SetWindowPos(hMain, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetWindowPos(hMain, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    m_pMainWnd->ShowWindow(SW_SHOWMAXIMIZED);
    m_pMainWnd->UpdateWindow();
    ::SetForegroundWindow(hMain);
    m_pMainWnd->SetWindowText(GetWindowTitle());
    AnnounceMainWindow(m_pMainWnd);
    return 1;
}

void CTeskApp::PlayGameSound(int nSoundId, int nFlags)
{
    if (m_options.nSilence)
        return;
    PlayResSoundEx(static_cast<UINT>(nSoundId), static_cast<UINT>(nFlags));
}

void CTeskApp::ShowExitNotice(LPCTSTR pszText, int nSeconds, int nStyle)
{
    GameShowNoticeBox(m_pMainWnd, pszText, "确定", "取消", nSeconds, static_cast<UINT>(nStyle), 0, 0, FALSE,
                      FALSE);
}

void CTeskApp::ShowForPlayer(CWnd* pControl, BOOL bShow)
{
    if (pControl == nullptr || pControl->GetSafeHwnd() == nullptr)
        return;
    // A watcher's request to show becomes a hide before the release below, so the control is
    // released, hidden and disabled like any other hidden one.
    if (IsWatcher())
        bShow = FALSE;
    if (!bShow)
        KvSkinRelease(pControl->GetSafeHwnd());
    pControl->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    pControl->EnableWindow(bShow);
}

void CTeskApp::MarkMember(int nUserId)
{
    if (PlayerRecord* pRecord = FindPlayer(nUserId))
        pRecord->nFlags |= 1;
}
