#include "MainFrame.h"

IMPLEMENT_DYNCREATE(CMainFrame, CGameFrameWnd)
