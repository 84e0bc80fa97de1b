// CProtectPwdDlg (template 174): shows the server's challenge as eight
// digit glyphs and takes the calculation result the player works out from
// the protection password and the challenge (the link opens the page that
// tells how). The result is 1 to 9 digits; the edit gives its text to no
// other program and is emptied when the dialog ends.
#pragma once

#include "GdiObject.h"
#include "HyperLinkStatic.h"
#include "ProtectedEdit.h"
#include "SafeBoxDialog.h"

class CProtectPwdDlg : public CSafeBoxDialog {
public:
    explicit CProtectPwdDlg(CWnd* pParent = nullptr);

    void SetChallenge(int nChallenge) { m_nChallenge = nChallenge; }
    // The result, after DoModal answered IDOK.
    int GetResult() const { return m_nResult; }
    void WipeResult();
    // Where glyph k of the challenge goes in client coordinates (k 0..7;
    // 8 the separator), 14 x 18.
    CRect GetGlyphRect(int k) const;

    BOOL OnInitDialog() override;

protected:
    void OnOK() override;
    void OnCancel() override;
    void PaintExtra(CDC* pDC) override;
    void OnLinkClicked();
    DECLARE_MESSAGE_MAP()

private:
    void ClearEdit();

    int m_nChallenge = 0;
    int m_nResult = 0;
    CFont m_font;
    CProtectedEdit m_edit;
    CHyperLinkStatic m_link;
    CBitmap m_picture;
    CBitmap m_glyphs[11];
};
