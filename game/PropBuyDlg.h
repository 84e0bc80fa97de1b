// CPropBuyDlg (dialog 344): one prop's purchase, opened from the props
// pane: the prop's picture, name, use and prices, the price the player
// pays, "成为会员" (the membership page) and the buy button, which runs
// the purchase with the offer flag 0 (win32).
#pragma once

#include "PropPurchasePopup.h"

class CPropBuyDlg : public CPropPurchasePopup {
public:
    CPropBuyDlg();

    // Kind 1 or 2; the name is the title.
    void SetPropKind(int nKind);

    BOOL OnInitDialog() override;

protected:
    void PaintPopup(CDC& dc, const CRect& rcClient) override;
    void OnSize(UINT nType, int cx, int cy);
    void OnBecomeMember();
    DECLARE_MESSAGE_MAP()

private:
    void PlaceMemberLink();

    CDibImage m_background;
    CDibImage m_frame;
    CDibImage m_pictures[2];
    CDibImage m_badge;
    CDibImage m_memberIcon;
    CFont m_font13;
    CFont m_font13Bold;
    CFont m_font14;
    CFont m_font14Bold;
    CFont m_font12;
};

// The picture box of the purchase and result dialogs.
const CRect kPropPictureBox(16, 38, 114, 136);
