/*
 * Shows four options as check boxes: kBindings pairs each control with an option field,
 * OnInitDialog sets the boxes from m_options, and OnOK writes them back before the dialog closes.
 */
#include "SettingDlg.h"

#include "dialogs/SettingDlg_rc.h"

#include <cstdint>

namespace {

// The check boxes and the options they show.
struct Binding {
    int nId;
    int32_t TeskGameOptions::*pOption;
};
const Binding kBindings[] = {
    {IDC_SETTING_SILENCE, &TeskGameOptions::nSilence},
    {IDC_SETTING_SILENCE_CARDS, &TeskGameOptions::nSilenceForCard},
    {IDC_SETTING_REJECT_SEE_CARDS, &TeskGameOptions::nRejectKanPaiAsk},
    {IDC_SETTING_FORBID_CHAT, &TeskGameOptions::nForbidChat},
};

} // namespace

CSettingDlg::CSettingDlg(CWnd* pParent) : CDialog(IDD_SETTING, pParent) {}

BOOL CSettingDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Any non-zero option shows as checked; after OK it comes back as 1, so a 5 turns into 1.
    for (const Binding& b : kBindings)
        ::SendDlgItemMessageA(m_hWnd, b.nId, BM_SETCHECK, m_options.*b.pOption ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

void CSettingDlg::OnOK()
{
    for (const Binding& b : kBindings)
        m_options.*b.pOption = ::SendDlgItemMessageA(m_hWnd, b.nId, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    CDialog::OnOK();
}
