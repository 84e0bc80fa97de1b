// CSplitterWnd: a static grid of panes with draggable bars. Rows and
// columns keep {minimum, ideal, current} sizes; RecalcLayout gives every
// row and column but the last its ideal size and the last the rest. Bars
// are dragged from clicks in the splitter's own client area (a pane that
// answers HTNOWHERE over a bar pins it). Commands and notifications from
// the panes go on to the parent frame.
#pragma once

#include "AfxGeometry.h"
#include "Wnd.h"

#include <vector>

class CDC;
struct CCreateContext;

class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    enum ESplitType { splitBox, splitBar, splitIntersection, splitBorder };

    struct CRowColInfo {
        int nMinSize;
        int nIdealSize;
        int nCurSize;
    };

    CSplitterWnd();

    BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols,
                      DWORD dwStyle = WS_CHILD | WS_VISIBLE, UINT nID = 0xE900);
    virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit,
                            CCreateContext* pContext);

    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void SetColumnInfo(int col, int cxIdeal, int cxMin);

    CWnd* GetPane(int row, int col) const;
    int IdFromRowCol(int row, int col) const;

    virtual void RecalcLayout();
    virtual void GetInsideRect(CRect& rect) const;
    // pDC null: invalidate the rectangle instead of drawing.
    virtual void OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect);

    // Hit codes: 0 nothing, 100 + n the bar after column n, 200 + n the bar
    // after row n, 300 + row * 16 + col where two bars cross.
    enum { noHit = 0, vSplitterBar1 = 100, hSplitterBar1 = 200, splitterIntersection1 = 300 };
    virtual int HitTest(CPoint pt) const;
    virtual void StartTracking(int ht);
    virtual void StopTracking(BOOL bAccept);
    BOOL IsTracking() const { return m_bTracking; }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    void OnLButtonDown(UINT nFlags, CPoint pt);
    void OnLButtonUp(UINT nFlags, CPoint pt);
    void OnMouseMove(UINT nFlags, CPoint pt);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnCancelMode();
    BOOL OnEraseBkgnd(CDC* pDC);

    int m_nMaxRows = 0;
    int m_nMaxCols = 0;
    int m_nRows = 0;
    int m_nCols = 0;
    int m_cxSplitter;
    int m_cySplitter;
    int m_cxBorderShare;
    int m_cyBorderShare;
    int m_cxSplitterGap;
    int m_cySplitterGap;
    int m_cxBorder;
    int m_cyBorder;
    CRowColInfo* m_pRowInfo = nullptr;
    CRowColInfo* m_pColInfo = nullptr;

protected:
    // The cell of a pane, border included.
    CRect CellRect(int row, int col) const;
    // Where OnPaint draws a pane's border: its cell here; a splitter that
    // puts panes at their whole cell draws the border around it.
    virtual CRect BorderRect(int row, int col) const { return CellRect(row, col); }
    BOOL m_bTracking = FALSE;
    int m_htTrack = noHit;
    CPoint m_ptTrackOffset;
    std::vector<CRowColInfo> m_rowInfo;
    std::vector<CRowColInfo> m_colInfo;
    std::vector<CRowColInfo> m_savedRowInfo;
    std::vector<CRowColInfo> m_savedColInfo;
    DECLARE_MESSAGE_MAP()
};
