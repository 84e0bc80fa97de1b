// CCommWaitDlg: the communication thread's modeless wait dialog (template
// 142): a status text over an animated colour bar, the skin's background
// and bar colours, and the hall's sign answers while the user-interface
// thread waits for them (win32).
#pragma once

#include "AfxString.h"
#include "ColorBar.h"
#include "Dialog.h"

// To the wait dialog: wParam a heap path (new char[260]) handed over as
// HandoverKind::SkinPath; anything not handed over is dropped.
enum : UINT {
    WM_GAME_SKIN_COMMAND = 0x85B4,
};

// Sends the wait dialog the path of the new skin.ini (a heap copy handed
// over with the message); FALSE when there is no dialog.
BOOL SendCommWaitSkin(HWND hWaitDlg, LPCTSTR pszSkinIni);

class CCommWaitDlg : public CDialog {
public:
    CCommWaitDlg();
    ~CCommWaitDlg() override;
    BOOL Create(CWnd* pParent);
    // Shows the text; with seconds above 0 hides it again after them.
    void ShowWait(LPCTSTR pszText, int nSeconds);
    void HideWait();
    CString GetStatusText() const;
    COLORREF GetBarPeak() const { return m_crPeak; }
    COLORREF GetBarFar() const { return m_crFar; }
    BOOL HasBackground() const { return m_hBackground != nullptr; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    LRESULT OnSkinCommand(WPARAM wParam, LPARAM lParam);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnTimer(UINT_PTR nIDEvent);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnDestroy();
    BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCds);
    DECLARE_MESSAGE_MAP()

private:
    void LoadSkinValues();
    void PaintBackground(HDC hDC);

    UINT_PTR m_nHideTimer = 0;
    HBITMAP m_hBackground = nullptr;
    CColorBarStatic m_bar;
    CString m_strSkinIni;
    COLORREF m_crPeak = 0x1A462E;
    COLORREF m_crFar = 0x429473;
};
