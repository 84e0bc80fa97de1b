/*
 * Shows the service-fee notice centred on the table; cancelling it also closes the game's main
 * window.
 */
#include "FeeNoticeDlg.h"

#include "TeskPanes.h"
#include "WinApp.h"
#include "ZflLog.h"
#include "dialogs/FeeNoticeDlg_rc.h"

CFeeNoticeDlg::CFeeNoticeDlg(CWnd* pTableWnd, ITableView* pTable)
    : CDialog(IDD_FEE_NOTICE, pTableWnd), m_pTableWnd(pTableWnd), m_pTable(pTable)
{
}

BOOL CFeeNoticeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ZflLogWrite("box: 今天免费次数已用完，下局开始将收取服务费！");
    CenterWindow(m_pTableWnd);
    return TRUE;
}

void CFeeNoticeDlg::OnCancel()
{
    if (m_pTable != nullptr)
        m_pTable->SetClosingFlag();
    // Posting returns at once, so the dialog ends before WM_CLOSE is handled.
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->PostMessage(WM_CLOSE);
    CDialog::OnCancel();
}
