#include "TeskApp.h"

// Name (settings file Tesk.ini), default server port, client version 11.3.
CTeskApp::CTeskApp() : CGameApp("Tesk", 31324, 11, 3) {}

// The framework's start-up; the program runs on only with a main window.
BOOL CTeskApp::InitInstance()
{
    if (!CGameApp::InitInstance())
        return FALSE;
    return m_pMainWnd != nullptr;
}

CTeskApp theApp;
