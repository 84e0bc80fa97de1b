/*
 * Passes one template and one set of control IDs to the shared keypad dialog, and checks that same
 * pair in IsAvailable.
 */
#include "PwdKeypadDlg.h"

#include "dialogs/PwdKeypadDlg_rc.h"

namespace {

const CKeypadDialog::Controls kControls = {IDC_PWD_KEYPAD_DIGIT0, IDC_PWD_KEYPAD_DELETE, IDC_PWD_KEYPAD_OK,
                                           IDC_PWD_KEYPAD_DISPLAY};

} // namespace

CPwdKeypadDlg::CPwdKeypadDlg(CWnd* pParent) : CKeypadDialog(IDD_PWD_KEYPAD, kControls, pParent) {}

BOOL CPwdKeypadDlg::IsAvailable()
{
    return TemplateHasControls(IDD_PWD_KEYPAD, kControls);
}
