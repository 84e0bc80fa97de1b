// IGameNotifyHost: what the notification handlers need besides the panes:
// the application state and the main frame, the closing notices,
// the status text, the connection, the hall and the sounds. The
// application implements it on Win32; tests give a recording fake.
#pragma once

#include "AfxTypes.h"
#include "GamePanes.h"

class CGameState;

class IGameNotifyHost {
public:
    virtual ~IGameNotifyHost() = default;

    virtual CGameState& GetGameState() = 0;
    // The main frame; null while there is none.
    virtual IGameFrame* GetFrame() = 0;
    // A modeless countdown notice with style 65 and the captions "确定" and
    // "取消", shown only while the main window exists; it closes the main
    // window when it goes. nExtraHeight grows the box (pixels at 96 dpi).
    virtual void ShowNotice(LPCTSTR pszText, int nSeconds, int nExtraHeight) = 0;
    // The link notice: the text, a link the OK button opens, "查看成绩" and
    // "退出"; it closes the main window when it goes.
    virtual void ShowLinkNotice(LPCTSTR pszText, LPCTSTR pszLink, int nSeconds) = 0;
    virtual void HideStatusText() = 0;
    // Closes the game connection (no reconnection).
    virtual void CloseChannel() = 0;
    // Posts the hall relay message with the value.
    virtual void RelayToHall(int nValue) = 0;
    virtual void PlayGameSound(int nSoundId, int nFlags) = 0;
    // Loads one portrait into the portrait lists.
    virtual void LoadPortraitImage(int nPortrait) = 0;
    // A wealth-set notification was applied (body as received).
    virtual void OnSeatWealthChanged(const NotifyBody& body) = 0;
};
