// The per-thread state of the window layer.
#include "AfxState.h"

#include "Menu.h"
#include "Wnd.h"

namespace {
// A plain pointer: MinGW's thread_local destructors are not to be relied on,
// so the state is freed explicitly when a CWinThread ends.
thread_local AfxThreadState* t_pState = nullptr;
} // namespace

AfxThreadState& AfxGetThreadState()
{
    if (t_pState == nullptr)
        t_pState = new AfxThreadState;
    return *t_pState;
}

void AfxTermThreadState()
{
    if (t_pState == nullptr)
        return;
    CWnd::DeleteTempMap();
    AfxDeleteTempMenus();
    if (t_pState->hHookCbt != nullptr)
        UnhookWindowsHookEx(t_pState->hHookCbt);
    delete t_pState;
    t_pState = nullptr;
}
