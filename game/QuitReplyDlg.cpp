/*
 * Keeps a bounded copy of the quit reason and puts it in the edit while the dialog initialises, so
 * SetReason must run before creation for its text to appear.
 */
#include "QuitReplyDlg.h"

#include "GameMessages.h"
#include "Util.h"
#include "dialogs/QuitReplyDlg_rc.h"

#include <cstring>

CQuitReplyDlg::CQuitReplyDlg(CWnd* pOwner)
    : CPlayerAnswerDlg(pOwner, WM_GAME_QUIT_ANSWER, {IDC_QUIT_PORTRAIT, IDC_QUIT_NAME, IDC_QUIT_AGREE, IDC_QUIT_REFUSE})
{
}

void CQuitReplyDlg::SetReason(LPCTSTR pszReason)
{
    const char* p = pszReason ? pszReason : "";
    // A 100-byte reason measures as 64 here and is cut to 63 or less, leaving room for the
    // terminator.
    const size_t n = GbkFitLength(p, strnlen(p, REASON_SIZE), REASON_SIZE - 1);
    std::memcpy(m_szReason, p, n);
    std::memset(m_szReason + n, 0, REASON_SIZE - n);
}

BOOL CQuitReplyDlg::OnInitDialog()
{
    CPlayerAnswerDlg::OnInitDialog();
    SetDlgItemText(IDC_QUIT_REASON, m_szReason);
    if (CWnd* pReason = GetDlgItem(IDC_QUIT_REASON))
        pReason->EnableWindow(FALSE);
    return TRUE;
}
