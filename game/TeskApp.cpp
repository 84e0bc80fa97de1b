#include "TeskApp.h"

#include "DrawElement.h"
#include "StartFrame.h"

// Name (settings file Tesk.ini), default server port, client version 11.3.
// The table's drawable elements read this application and its table state.
CTeskApp::CTeskApp() : CGameApp("Tesk", 31324, 11, 3), m_channel(*this), m_notify(this)
{
    CDrawElement::SetGameState(this);
    CDrawElement::SetTableState(&m_tableState);
}

// The framework's start-up, then the main window, announced to the hall.
BOOL CTeskApp::InitInstance()
{
    if (!CGameApp::InitInstance())
        return FALSE;
    CStartFrame* pFrame = new CStartFrame;
    if (!pFrame->CreateFrame(m_nCmdShow)) {
        delete pFrame;
        NotifyHallWindow(0);
        return FALSE;
    }
    m_pMainWnd = pFrame;
    AnnounceMainWindow(pFrame);
    return TRUE;
}

CTeskApp theApp;
