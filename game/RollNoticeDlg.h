// CRollNoticeDlg: the notice bar (dialog 176), a semi-transparent pop-up
// over the table that scrolls the queued notices (CRollNotice) from right
// to left over "rollbar.png": the key colour 0x4A6A49 transparent, the
// rest at alpha 230. Its owner, the table pane, places it, shows the
// purchase button beside it and gives the chat pane the notice is copied
// into (win32).
#pragma once

#include "Dialog.h"
#include "DibImage.h"
#include "GdiObject.h"
#include "RollNotice.h"

class IGameChatPane;

const COLORREF ROLL_KEY_COLOR = 0x4A6A49;
const BYTE ROLL_ALPHA = 230;

class IRollNoticeOwner {
public:
    virtual ~IRollNoticeOwner() = default;
    // The purchase button 1111; hiding it repaints the table beneath.
    virtual void ShowBuyMemberButton(BOOL bShow) = 0;
    // Where a shown notice is copied to; null for nowhere.
    virtual IGameChatPane* GetRollChatPane() = 0;
};

class CRollNoticeDlg : public CDialog, public CRollNotice {
public:
    // Loads "rollbar.png" from the program folder's "skins\skin1\".
    CRollNoticeDlg();

    // Creates the hidden bar under pParent unless it exists, and starts
    // timer 111 unless it runs.
    BOOL CreateRollNotice(CWnd* pParent, IRollNoticeOwner* pOwner);

    BOOL OnInitDialog() override;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnTimer(UINT_PTR nId);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    DWORD GetTick() override;
    int GetClientRight() override;
    void StartScrollTimer() override;
    void StopScrollTimer() override;
    void RepaintNow() override;
    void ShowBar(BOOL bShow) override;
    void ShowBuyButton(BOOL bShow) override;
    void CopyToChat(const CString& strText) override;

private:
    CDibImage m_bar;
    CFont m_font;
    IRollNoticeOwner* m_pOwner = nullptr;
    UINT_PTR m_nNextTimer = 0;
};
