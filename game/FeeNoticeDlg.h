// CFeeNoticeDlg (dialog 273, "双扣"): before a start, tells the player that
// the day's free games are used up and a service fee is charged from the
// next game. "开始" goes on with the start; "退出" (or Escape, or the close
// box) sets the table pane's closing flag and closes the main window
// (win32).
#pragma once

#include "Dialog.h"

class ITableView;

class CFeeNoticeDlg : public CDialog {
public:
    // The table pane's window (the dialog centres over it) and the pane.
    CFeeNoticeDlg(CWnd* pTableWnd, ITableView* pTable);

    BOOL OnInitDialog() override;

protected:
    void OnCancel() override;

private:
    CWnd* m_pTableWnd;
    ITableView* m_pTable;
};
