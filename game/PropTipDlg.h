// CPropTipDlg (dialog 346): the props pane's hover tip, a small box with the
// prop's name over an arrow that points at the slot, layered so that only
// the box and the arrow show (magenta transparent). The pane places it in
// screen coordinates (win32).
#pragma once

#include "AfxString.h"
#include "Dialog.h"
#include "DibImage.h"
#include "GdiObject.h"

class CPropTipDlg : public CDialog {
public:
    enum { ARROW_WIDTH = 15, ARROW_HEIGHT = 8 };

    CPropTipDlg();
    ~CPropTipDlg() override;

    // The hidden pop-up under pParent.
    BOOL CreateTip(CWnd* pParent);
    void SetTipText(LPCTSTR pszText);
    void SetArrowX(int x) { m_nArrowX = x; }
    // Takes the screen rectangle and shows without taking the focus.
    void ShowTipAt(const CRect& rect);
    void HideTip();
    LPCTSTR GetTipText() const { return m_strText; }
    // The skin's background bitmap again (after a skin change).
    void LoadTipBackground();

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    CString m_strText;
    CFont m_font;
    HBITMAP m_hBackground = nullptr; // the skinning library's
    CDibImage m_arrow;
    int m_nArrowX = 0;
};
