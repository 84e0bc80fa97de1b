// CQuickChatDlg: the table pane's quick-chat pop-up (dialog 271): 32
// phrase buttons in two pages of 16 on the skin bitmap "GameChatBg", a
// close button, and the window shaped by the bitmap's non-magenta pixels.
// A phrase button asks the owner to send that phrase and hides the pop-up
// when it went (win32).
//
// Wiring in the table pane:
//   OnInitialUpdate: m_quickChat.CreateQuickChat(this, this);
//   command 1123:    m_quickChat.ToggleAtButton(own sex, button's window rect);
#pragma once

#include "Dialog.h"

// What the pop-up asks of the table pane.
class IQuickChatOwner {
public:
    virtual ~IQuickChatOwner() = default;
    // Sends phrase 0..31; FALSE when it was refused.
    virtual BOOL SendQuickPhrase(int nIndex) = 0;
};

class CQuickChatDlg : public CDialog {
public:
    CQuickChatDlg();

    // The hidden pop-up owned by the pane, with the skin's "GameChatBg".
    // FALSE when the dialog cannot be made.
    BOOL CreateQuickChat(CWnd* pPane, IQuickChatOwner* pOwner);
    // Shows page 0 (phrases 0-15) or, for any other page, 16-31, and
    // redraws at once.
    void ShowQuickChatPage(int nPage);
    // The quick-chat button: hides a visible pop-up; otherwise shows the
    // page of the sex (0 the first, any other the second) with its bottom
    // on the button's top and its right edge 48 px right of the button's
    // left edge (screen coordinates).
    void ToggleAtButton(int nSex, const CRect& rcButton);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    void ApplyBackgroundRegion();

    IQuickChatOwner* m_pOwner = nullptr;
    HBITMAP m_hBackground = nullptr; // the skin library's; never freed here
    HBITMAP m_hRegionBackground = nullptr;
};
