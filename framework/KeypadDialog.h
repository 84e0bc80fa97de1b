// CKeypadDialog: a modal keypad for the protection password. The digits
// 0..9 are shuffled onto ten buttons; a click (or a double click) types
// the shown digit, up to 16; delete takes the last one back; the display
// shows one '*' per digit on white. OK answers the challenge with the
// response of the typed digits (ComputeChallengeResponse), so the digits
// never leave the dialog; they are wiped however it ends. A template gives
// the ten digit buttons (consecutive ids), delete, OK and the display edit;
// the window becomes 200 x 220 with the buttons in rows of four.
#pragma once

#include "Dialog.h"
#include "KeypadDigits.h"

class CKeypadDialog : public CDialog {
public:
    struct Controls {
        int nFirstDigit; // the ten digit buttons: nFirstDigit .. nFirstDigit + 9
        int nDelete;
        int nOk;
        int nDisplay;
    };
    CKeypadDialog(UINT nIDTemplate, const Controls& controls, CWnd* pParent);

    // TRUE when the program holds the template with all of these controls.
    static BOOL TemplateHasControls(UINT nIDTemplate, const Controls& controls);

    void SetKeypadChallenge(int nChallenge) { m_nChallenge = nChallenge; }
    // The response, after DoModal answered IDOK.
    int GetResult() const { return m_nResult; }
    // Forgets the response once the caller has used it.
    void WipeResult();
    // The digit shown on digit button n (0..9).
    int GetButtonDigit(int nButton) const { return m_digits.DigitAt(nButton); }

    BOOL OnInitDialog() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;
    void OnDestroy();
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    void LayOut();
    void ShowTyped();

    Controls m_controls;
    CKeypadDigits m_digits;
    int m_nChallenge = 0;
    int m_nResult = 0;
    HBRUSH m_hWhite;
};
