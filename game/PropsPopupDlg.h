// CPropsPopupDlg: the common ground of the props' pop-ups (the purchase and
// result dialogs, the offers and the toast): placed at the main window's
// bottom-right corner in screen coordinates, dragged by a strip along the
// top, layered with magenta (0xFF00FF) transparent, painted off screen,
// pictures from the program folder's "skins\skin1\", and link statics
// drawn transparent in blue with an underlined font and the hand cursor
// (win32).
#pragma once

#include "AfxString.h"
#include "Dialog.h"
#include "DibImage.h"
#include "GdiObject.h"
#include "PropPurchase.h"

#include <vector>

class CTeskApp;

const COLORREF PROPS_KEY_COLOR = RGB(255, 0, 255);

// A "宋体" font of nPixels (GB2312 characters).
void CreatePropsFont(CFont& font, int nPixels, int nWeight = FW_NORMAL, BOOL bUnderline = FALSE,
                     LPCTSTR pszFace = "宋体");
// The table colour of the current skin ([CommColors] TableColor), the
// ground where a props background bitmap is missing.
COLORREF GetSkinTableColor();
// A picture of the program folder's "skins\skin1\"; a missing one stays empty.
void LoadSkin1Image(CDibImage& image, LPCTSTR pszName);

// Opens a page of the purchase: in the default browser in no-hall mode,
// else the hall is asked to open it.
void OpenPropsPage(PropsPage page);

class CPropsPopupDlg : public CDialog {
public:
    // The window is cx x cy at (main right - nRightOffset, main bottom -
    // nBottomOffset); the top nDragStrip pixels drag it.
    CPropsPopupDlg(UINT nIDTemplate, int nRightOffset, int nBottomOffset, int cx, int cy, int nDragStrip);

    // Creates the hidden pop-up under pParent unless its window exists.
    BOOL CreatePopup(CWnd* pParent);
    BOOL HasWindow() const { return GetSafeHwnd() != nullptr; }
    BOOL IsShown() const { return HasWindow() && IsWindowVisible(); }
    // The screen rectangle the pop-up takes.
    CRect GetPopupRect() const;

    BOOL OnInitDialog() override;
    // Enter and Escape close nothing: the pop-ups' own buttons do.
    void OnOK() override {}
    void OnCancel() override {}

protected:
    // What the pop-up draws over a magenta ground, off screen.
    virtual void PaintPopup(CDC& dc, const CRect& rcClient) = 0;
    // Link statics: transparent, blue, underlined 13-px font, hand cursor.
    void AddLink(int nId) { m_links.push_back(nId); }
    CTeskApp* App() const;
    // The main window's rectangle (the work area without one).
    static CRect MainRect();

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnNcHitTest(CPoint point);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

    CFont m_linkFont;

private:
    BOOL IsLink(int nId) const;

    int m_nRightOffset;
    int m_nBottomOffset;
    CSize m_size;
    int m_nDragStrip;
    std::vector<int> m_links;
};
