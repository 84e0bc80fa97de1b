// COperateView: the operation pane at the top of the main window's right
// column (form 257): the skin's "OperateBK" tiled with "CornerRightTop" at
// its right edge, and four skinned buttons sized by the skin's DLGBAR
// BTNWidth and BTNHeight, spread with equal gaps: rules, settings, forum,
// close. Its buttons' commands go to the main frame. UI thread only.
#pragma once

#include "GameFormView.h"
#include "SkinButton.h"

class COperateView : public CGameFormView {
    DECLARE_DYNCREATE(COperateView)
public:
    enum { BUTTON_COUNT = 4, CORNER_INSET = 5 };

    COperateView();

    // The bitmaps and button sizes of the current skin (again after a switch).
    void LoadButtonsSkin();
    CSkinButton& GetButton(int k) { return m_buttons[k]; }
    int GetButtonWidth() const { return m_nButtonWidth; }
    int GetButtonHeight() const { return m_nButtonHeight; }

    void OnInitialUpdate() override;

protected:
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSizeMessage(UINT nType, int cx, int cy);
    LRESULT OnTableEntered(WPARAM wParam, LPARAM lParam);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    void LayOutButtons(int cx, int cy);
    // The table pane's background colour, where no "OperateBK" is.
    COLORREF GetFillColour() const;

    CSkinButton m_buttons[BUTTON_COUNT];
    bool m_bButtons = false;
    // Borrowed from the skinning library, which owns them.
    HBITMAP m_hBackground = nullptr;
    HBITMAP m_hCorner = nullptr;
    int m_nButtonWidth = 0;
    int m_nButtonHeight = 0;
    int m_nButtonTopOffset = 0;
    int m_nButtonInterval = 4;
};
