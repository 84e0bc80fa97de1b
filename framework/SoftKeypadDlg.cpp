/*
 * One control table serves both the constructor and IsAvailable, so the template is tested for the
 * very ids the keypad uses.
 */
#include "SoftKeypadDlg.h"

namespace {

const CKeypadDialog::Controls kControls = {IDC_SOFT_KEYPAD_DIGIT0, IDC_SOFT_KEYPAD_DELETE, IDC_SOFT_KEYPAD_OK,
                                           IDC_SOFT_KEYPAD_DISPLAY};

} // namespace

CSoftKeypadDlg::CSoftKeypadDlg(CWnd* pParent, UINT nIDTemplate) : CKeypadDialog(nIDTemplate, kControls, pParent) {}

BOOL CSoftKeypadDlg::IsAvailable(UINT nIDTemplate)
{
    return TemplateHasControls(nIDTemplate, kControls);
}
