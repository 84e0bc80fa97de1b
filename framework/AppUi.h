// What the application object needs from parts of the user interface that
// live elsewhere: the countdown message boxes, the chat pane's text and the
// frame's safe-box pane. The main frame installs an implementation with
// CGameApp::SetAppUi; until then these calls show nothing.
#pragma once

#include "AfxTypes.h"

class IAppUi {
public:
    virtual ~IAppUi() = default;
    // A modal countdown box: 1 for OK, 2 for Cancel.
    virtual int ShowMessageBox(LPCTSTR pszText, int nSeconds, int nStyle, BOOL bHideCancel) = 0;
    // A modeless countdown notice; it ends the game when it goes.
    virtual void ShowNoticeBox(LPCTSTR pszText, int nSeconds, int nStyle) = 0;
    // Appends chat markup to the chat pane; FALSE without one.
    virtual BOOL AppendChatText(LPCTSTR pszMarkup) = 0;
    // The frame's safe-box pane moves the amount; FALSE when there is none.
    virtual BOOL SafeBoxTransfer(int nAmount) = 0;
};
