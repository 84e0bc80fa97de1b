// CPlayerAnswerDlg: the sliding notice in which the own player answers
// another player's request: the asker's portrait (his "<n>_0.bmp" in the
// portrait folder, else the default bitmap 162), his name, and the links
// "同意" and "拒绝". The first click releases the capture, plays sound 29010,
// slides the notice away and posts the answer to the owner window
// (message, wParam the asker's user id, lParam 1 agree / 0 refuse). The
// see-cards and quit pop-ups are this notice on their own templates.
// Heap objects, as every notice; UI thread.
#pragma once

#include "GdiObject.h"
#include "HyperLinkStatic.h"
#include "PopupNoticeDlg.h"

class CPlayerAnswerDlg : public CPopupNoticeDlg {
public:
    struct Controls {
        UINT nPortrait;
        UINT nName;
        UINT nAgree;
        UINT nRefuse;
    };

    CPlayerAnswerDlg(CWnd* pOwner, UINT nAnswerMessage, const Controls& controls);

    void SetAsker(int nUserId) { m_nAsker = nUserId; }
    int GetAsker() const { return m_nAsker; }
    // The bitmap the portrait static shows (the file's, or the default).
    HBITMAP GetPortraitBitmap() const;

    BOOL OnInitDialog() override;

protected:
    ~CPlayerAnswerDlg() override = default;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnFullyRisen() override;

private:
    void Answer(BOOL bAgree);

    HWND m_hOwner;
    UINT m_nAnswerMessage;
    Controls m_controls;
    int m_nAsker = 0;
    CBitmap m_bmDefault;
    CBitmap m_bmPortrait;
    CHyperLinkStatic m_name;
    CHyperLinkStatic m_agree;
    CHyperLinkStatic m_refuse;
};
