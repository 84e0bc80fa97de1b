// CBuySuccessDlg (dialog 166, "购买结果"): the toast that confirms a
// purchase made from an offer, in the offer's place; either button closes
// it (win32).
#pragma once

#include "PropOfferDlg.h"

class CBuySuccessDlg : public CPropsPopupDlg {
public:
    CBuySuccessDlg();
    ~CBuySuccessDlg() override;

    void SetSuccessKind(int nKind) { m_nKind = nKind; }
    int GetSuccessKind() const { return m_nKind; }
    // Created under pParent when needed, placed and shown.
    void ShowToast(CWnd* pParent);

    BOOL OnInitDialog() override;

protected:
    void PaintPopup(CDC& dc, const CRect& rcClient) override;
    void CloseSuccessToast();
    DECLARE_MESSAGE_MAP()

private:
    int m_nKind = 0;
    COfferArt m_art;
};
