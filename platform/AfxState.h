// Per-thread state of the window layer: handle maps of windows and menus,
// the window being created, the message being handled. Internal to
// platform/.
#pragma once

#include "AfxTypes.h"
#include <map>

class CWnd;
class CMenu;
class CWinThread;

struct AfxThreadState {
    std::map<HWND, CWnd*> permanentWnds;
    std::map<HWND, CWnd*> temporaryWnds;
    std::map<HMENU, CMenu*> permanentMenus;
    std::map<HMENU, CMenu*> temporaryMenus;
    CWnd* pWndInit = nullptr;      // bound by the creation hook
    HHOOK hHookCbt = nullptr;
    MSG lastSentMsg = {};          // what Default() passes on
    CWinThread* pThread = nullptr; // the thread's CWinThread, if any
    HMENU hTrackingMenu = nullptr; // the menu of a TrackPopupMenu in progress
};

// The calling thread's state, made on first use and freed by AfxTermThreadState.
AfxThreadState& AfxGetThreadState();
void AfxTermThreadState();
// Temporary menu objects are freed with the windows' at idle time.
void AfxDeleteTempMenus();
