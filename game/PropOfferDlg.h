// CPropOfferDlg (dialog 163, "推荐"): after a poor game, a small pop-up at
// the main window's bottom right offers one prop with a buy button that
// runs the purchase with the offer flag 1. COfferArt is what the offer and
// the purchase's toast (CBuySuccessDlg) draw alike: background, title,
// the prop's picture and its price in ten thousands (win32).
#pragma once

#include "PropPurchasePopup.h"

class COfferArt {
public:
    // The picture box of both pop-ups.
    static const CRect kPictureBox;
    static const COLORREF kTitleColor;
    static const COLORREF kTextColor;

    COfferArt();
    // Background, the title at (6, 6) and the kind's picture.
    void DrawCard(CDC& dc, const CRect& rcClient, LPCTSTR pszTitle, int nKind);
    // "1.8" (member "1.44") or "3.8" ("3.04") in bold grey at (13, 109),
    // then "(万两)".
    void DrawPrice(CDC& dc, int nKind, BOOL bMember);

    CFont m_font13;
    CFont m_font13Bold;
    CFont m_font15;

private:
    CDibImage m_background;
    CDibImage m_pictures[2];
};

class CPropOfferDlg : public CPropPurchasePopup {
public:
    CPropOfferDlg();

    void SetOfferKind(int nKind) { SetKind(nKind); }

    BOOL OnInitDialog() override;

protected:
    void PaintPopup(CDC& dc, const CRect& rcClient) override;
    DECLARE_MESSAGE_MAP()

private:
    COfferArt m_art;
};
