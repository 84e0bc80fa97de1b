// CMemberPromoDlg: the membership pop-up (dialog 177), a semi-transparent
// speech bubble. Beside a seat plate it lists the member privileges; in the
// result dialog it names a member result (sword: double score, shield: no
// loss). Button 1122 asks the owner for the purchase page, 1096 hides it.
// It is a layered pop-up (the key colour 0x4A6A49 transparent, the rest at
// alpha 240) placed by its opener in screen coordinates (win32).
#pragma once

#include "Dialog.h"
#include "DibImage.h"
#include "GdiObject.h"

// Colour key of the bubble (the fill around the frame image).
const COLORREF PROMO_KEY_COLOR = 0x4A6A49;
const BYTE PROMO_ALPHA = 240;

// Who opened the pop-up: the table pane, which holds the purchase page.
class IMemberPromoOwner {
public:
    virtual ~IMemberPromoOwner() = default;
    virtual void OpenBuyMemberPage() = 0;
};

class CMemberPromoDlg : public CDialog {
public:
    // Bubble directions beside a seat, and the two result kinds.
    enum { CODE_RIGHT = 1, CODE_LEFT = 2, CODE_UP = 3, CODE_DOWN = 4, CODE_SWORD = 5,
           CODE_SHIELD = 6 };

    // Loads the six frame images from the program folder's "skins\skin1\".
    CMemberPromoDlg();

    // Creates the hidden pop-up under pParent unless it exists; the owner
    // gets button 1122 (null: the button does nothing).
    BOOL CreateMemberPromo(CWnd* pParent, IMemberPromoOwner* pOwner = nullptr);
    // Which bubble and text are drawn; a change repaints.
    void SetPositionCode(int nCode);
    int GetPositionCode() const { return m_nPositionCode; }
    // The frame image a code draws: 0 "框", 1 "框right", 2 "框left", 3 "框up",
    // 4 "框down", 5 "小框".
    static int FrameIndexForCode(int nCode);

    BOOL OnInitDialog() override;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnBuy();
    void OnCloseButton();
    DECLARE_MESSAGE_MAP()

private:
    CDibImage m_frames[6];
    int m_nPositionCode = 0;
    CFont m_font;
    IMemberPromoOwner* m_pOwner = nullptr;
};
