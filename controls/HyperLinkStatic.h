// CHyperLinkStatic: a static text that looks and acts like a link: link
// colours, a hover colour while the mouse is over it (with capture), a hand
// cursor, an optional underline and a tooltip with the link text. A click
// reaches the parent as STN_CLICKED (SS_NOTIFY is added when it is taken over).
#pragma once

#include "AfxString.h"
#include "GdiObject.h"
#include "Static.h"
#include "ToolTipCtrl.h"

class CHyperLinkStatic : public CStatic {
public:
    CHyperLinkStatic();
    ~CHyperLinkStatic() override;

    // -1 as the hover colour means COLOR_HIGHLIGHT.
    void SetLinkColours(COLORREF crLink, COLORREF crVisited, COLORREF crHover = static_cast<COLORREF>(-1));
    // The cursor over the link; 0 shows the class cursor.
    void SetLinkCursor(HCURSOR hCursor);
    HCURSOR GetLinkCursor() const { return m_hCursor; }
    void SetUnderline(BOOL bUnderline, BOOL bRepaint = TRUE);
    BOOL IsHovering() const { return m_bHovering; }
    COLORREF GetCurrentTextColour() const;
    CToolTipCtrl& GetToolTip() { return m_toolTip; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void PreSubclassWindow() override;
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    void OnMouseMove(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    void MakeLinkFont();
    void Redraw();

    COLORREF m_crLink = RGB(0, 0, 0xEE);
    COLORREF m_crVisited = RGB(0x55, 0x1A, 0x8B);
    COLORREF m_crHover;
    BOOL m_bHovering = FALSE;
    BOOL m_bVisited = FALSE;
    BOOL m_bUnderline = FALSE;
    CString m_strLink;
    CFont m_linkFont;
    HCURSOR m_hCursor = nullptr;
    bool m_bOwnCursor = false;
    CToolTipCtrl m_toolTip;
};
