// CAskQuitDlg (dialog 241, "请求退出"): a player who wants to leave a
// running game forces the quit (OK, unless a chair is flagged), goes on
// playing (Cancel), or asks the others for leave with a reason: at most
// two requests a game, counted in the table state. Enter does nothing
// here (win32).
#pragma once

#include "Dialog.h"

class CTeskApp;

class CAskQuitDlg : public CDialog {
public:
    explicit CAskQuitDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnOK() override;
    // Sound 29013, request 401006 with the reason, one more request
    // counted, the chat line; then the dialog ends with Cancel.
    void OnAsk();
    DECLARE_MESSAGE_MAP()

private:
    int OwnRequests() const;
    BOOL HasFlaggedChair() const;
};
