// CStartFrame: the client's main window until the main frame with its panes
// exists. It is announced to the hall, runs the close sequence on WM_CLOSE,
// takes the hall's blocks through the link's checks and applies the start
// data, frees relayed packets, and ends the program when the hall window
// goes.
#pragma once

#include "FrameWnd.h"
#include "ZflLogRate.h"

enum { START_FRAME_HALL_TIMER = 1 };

class CStartFrame : public CFrameWnd {
public:
    CStartFrame();
    // Creates and shows the window titled with the launch line's title.
    BOOL CreateFrame(int nCmdShow);
    // The frame's exit confirmation (0 keeps the window open).
    virtual int ConfirmExit();

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnClose();
    void OnTimer(UINT_PTR nIDEvent);
    void OnPaint();
    BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCds);
    LRESULT OnGamePacket(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CString m_strState;
    // A server may push by the thousand: one line a second at most.
    CZflLogRate m_packetLog{"packets received"};
};
