// CGameFormView: the base of every pane of the main window, a form view on
// a child template. It hides the splitter's pane borders under its
// neighbours (one pixel more on every side), tells real size changes from
// repeated ones, and gives the frame and the handlers three operations on
// any pane. Win32 only; UI thread.
#pragma once

#include "Dc.h"
#include "GdiObject.h"
#include "InterfaceHolder.h"
#include "View.h"

class CGameApp;

class CGameFormView : public CFormView {
    DECLARE_DYNAMIC(CGameFormView)
public:
    explicit CGameFormView(UINT nIDTemplate);
    ~CGameFormView() override;

    // Hiding releases the window from the skinning library first.
    virtual void ShowPane(int nCmdShow);
    // Invalidates the whole window (erasing) and updates it.
    virtual void RepaintPane();
    virtual CGameApp* GetGameApp();

    // The size test of a pane's size handler: 1 when cx and cy are both
    // non-zero and differ from the kept size (which then takes them), else 0.
    int OnSize(UINT nType, int cx, int cy);
    int GetKeptWidth() const { return m_nClientWidth; }
    int GetKeptHeight() const { return m_nClientHeight; }

protected:
    void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    DECLARE_MESSAGE_MAP()

    int m_nClientWidth = 0;
    int m_nClientHeight = 0;
    // For the panes' own drawing; empty until a pane makes them.
    CDC m_memDC;
    CBitmap m_bmBackground;
    CInterfaceHolder m_interface;
};
