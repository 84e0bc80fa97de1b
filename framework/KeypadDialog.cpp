#include "KeypadDialog.h"

#include "Dc.h"
#include "SafeBoxValues.h"

BEGIN_MESSAGE_MAP(CKeypadDialog, CDialog)
    ON_WM_DESTROY()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CKeypadDialog::CKeypadDialog(UINT nIDTemplate, const Controls& controls, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_controls(controls),
      m_hWhite(static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)))
{
}

BOOL CKeypadDialog::TemplateHasControls(UINT nIDTemplate, const Controls& controls)
{
    int ids[13];
    for (int i = 0; i < 10; ++i)
        ids[i] = controls.nFirstDigit + i;
    ids[10] = controls.nDelete;
    ids[11] = controls.nOk;
    ids[12] = controls.nDisplay;
    return AfxDialogTemplateHasControls(MAKEINTRESOURCE(nIDTemplate), ids, 13);
}

void CKeypadDialog::WipeResult()
{
    WipeSecret(&m_nResult, sizeof m_nResult);
}

BOOL CKeypadDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_digits.Wipe();
    m_digits.Shuffle();
    for (int i = 0; i < 10; ++i) {
        CString strDigit;
        strDigit.Format("%d", m_digits.DigitAt(i));
        SetDlgItemText(m_controls.nFirstDigit + i, strDigit);
    }
    // Typing into the display would show the digits themselves.
    SendDlgItemMessageA(m_hWnd, m_controls.nDisplay, EM_SETREADONLY, TRUE, 0);
    LayOut();
    ShowTyped();
    return TRUE;
}

void CKeypadDialog::LayOut()
{
    SetWindowPos(nullptr, 0, 0, kKeypadWidth, kKeypadHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rcClient;
    GetClientRect(&rcClient);
    const int cx = rcClient.Width(), cy = rcClient.Height();
    const int ids[CKeypadDigits::kButtons] = {
        m_controls.nFirstDigit,     m_controls.nFirstDigit + 1, m_controls.nFirstDigit + 2,
        m_controls.nFirstDigit + 3, m_controls.nFirstDigit + 4, m_controls.nFirstDigit + 5,
        m_controls.nFirstDigit + 6, m_controls.nFirstDigit + 7, m_controls.nFirstDigit + 8,
        m_controls.nFirstDigit + 9, m_controls.nDelete,         m_controls.nOk,
    };
    for (int i = 0; i < CKeypadDigits::kButtons; ++i)
        if (CWnd* pButton = GetDlgItem(ids[i]))
            pButton->MoveWindow(KeypadButtonRect(i, cx, cy));
    CWnd* pDisplay = GetDlgItem(m_controls.nDisplay);
    if (pDisplay == nullptr)
        return;
    const CRect rcDisplay = KeypadDisplayRect(cx);
    pDisplay->MoveWindow(rcDisplay);
    // The text's rectangle moves down to centre one line of the edit's font.
    CClientDC dc(pDisplay);
    CFont* pOld = dc.SelectObject(pDisplay->GetFont());
    const int nTextHeight = dc.GetTextExtent("abc").cy;
    if (pOld != nullptr)
        dc.SelectObject(pOld);
    CRect rcText;
    pDisplay->GetClientRect(&rcText);
    rcText.top += (rcDisplay.Height() - nTextHeight) / 2;
    pDisplay->SendMessage(EM_SETRECT, 0, reinterpret_cast<LPARAM>(&rcText));
}

void CKeypadDialog::ShowTyped()
{
    SetDlgItemText(m_controls.nDisplay, m_digits.MaskedText());
}

BOOL CKeypadDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nId = LOWORD(wParam);
    const int nCode = HIWORD(wParam);
    const int nButton = nId - m_controls.nFirstDigit;
    if (lParam != 0 && nButton >= 0 && nButton < 10) {
        if (nCode == BN_CLICKED || nCode == BN_DOUBLECLICKED) {
            m_digits.Press(nButton);
            ShowTyped();
        }
        return TRUE;
    }
    if (lParam != 0 && nId == m_controls.nDelete) {
        if (nCode == BN_CLICKED || nCode == BN_DOUBLECLICKED) {
            m_digits.DeleteLast();
            ShowTyped();
        }
        return TRUE;
    }
    if (nId == m_controls.nOk && nId != IDOK) {
        if (nCode == BN_CLICKED)
            OnOK();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CKeypadDialog::OnOK()
{
    m_nResult = m_digits.Response(m_nChallenge);
    m_digits.Wipe();
    ShowTyped();
    EndDialog(IDOK);
}

void CKeypadDialog::OnCancel()
{
    m_digits.Wipe();
    ShowTyped();
    CDialog::OnCancel();
}

void CKeypadDialog::OnDestroy()
{
    m_digits.Wipe();
    CDialog::OnDestroy();
}

HBRUSH CKeypadDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hBrush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    // A read-only edit asks with WM_CTLCOLORSTATIC.
    if (pWnd != nullptr && pWnd->GetDlgCtrlID() == m_controls.nDisplay &&
        (nCtlColor == CTLCOLOR_STATIC || nCtlColor == CTLCOLOR_EDIT)) {
        pDC->SetBkColor(RGB(255, 255, 255));
        return m_hWhite;
    }
    return hBrush;
}
