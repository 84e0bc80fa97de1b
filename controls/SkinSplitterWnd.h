// CSkinSplitterWnd: the main frame's splitter. Bars and gaps are 5 px, the
// client border 1 px; bars draw in one of five styles (the layer's look,
// a colour fill, a tiled skin bitmap with or without a grip, or bars and
// borders in one colour); any other style draws nothing. Rows and columns
// follow SplitterLayoutLine (SplitterLayout.h). The bitmaps stay the
// caller's (the skin's): the splitter never frees them.
#pragma once

#include "SplitterWnd.h"

class CSkinSplitterWnd : public CSplitterWnd {
    DECLARE_DYNAMIC(CSkinSplitterWnd)
public:
    enum {
        StyleFramework = 0, // the layer's drawing, a 3-D border
        StyleColour = 1,    // bars filled with the bar colour
        StyleTiled = 2,     // bars tiled with the bar bitmaps, no border
        StyleTiledGrip = 3, // as 2, and the grip bitmap at each bar's corner
        StyleFlat = 4,      // bars and borders in the bar colour
    };

    CSkinSplitterWnd();

    // No repaint: callers set the style and bitmaps before the next paint.
    void SetSplitterStyle(int nStyle) { m_nDrawStyle = nStyle; }
    int GetSplitterStyle() const { return m_nDrawStyle; }
    // Tiled on bars taller than wide (vertical) and wider than tall.
    void SetBarBitmaps(HBITMAP hVertical, HBITMAP hHorizontal);
    void SetGripBitmap(HBITMAP hGrip) { m_hGripBitmap = hGrip; }
    COLORREF GetBarColour() const { return m_crBar; }

    void OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect) override;
    void RecalcLayout() override;
    // The client less the client border (static panes, no scroll bars).
    void GetInsideRect(CRect& rect) const override;

protected:
    CRect BorderRect(int row, int col) const override;

private:
    void PlacePane(HDWP& hdwp, CWnd* pWnd, int x, int y, int cx, int cy) const;
    void InvalidateBars();

    int m_nDrawStyle = StyleFramework;
    COLORREF m_crBar;
    HBITMAP m_hVerticalBitmap = nullptr;
    HBITMAP m_hHorizontalBitmap = nullptr;
    HBITMAP m_hGripBitmap = nullptr;
};

// Tiles the bitmap over the rectangle, the pattern anchored at the device
// context's origin; nothing for a null or empty bitmap.
void SkinTileBitmap(CDC* pDC, HBITMAP hBitmap, const CRect& rect);
