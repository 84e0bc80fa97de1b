// CSplitterWnd.
#include "SplitterWnd.h"

#include "CreateContext.h"
#include "Dc.h"
#include "FrameWnd.h"
#include "GdiObject.h"
#include "WinApp.h"

#include <algorithm>

// Lays out a grid of child windows, paints the bars between them and lets the mouse drag those
// bars. CreateStatic sizes the row and column tables and makes the window, then CreateView fills
// one cell at a time, finding its pane again by child id. RecalcLayout turns ideal sizes into
// current ones, and CellRect derives positions from these for layout, painting and dragging alike.
// A drag runs from OnLButtonDown through StartTracking and OnMouseMove, which rewrites ideal sizes
// and lays out again, to StopTracking, which keeps the result or restores the saved tables.
IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_CANCELMODE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CSplitterWnd::CSplitterWnd()
    : m_cxSplitter(7), m_cySplitter(7), m_cxBorderShare(0), m_cyBorderShare(0),
      m_cxSplitterGap(7), m_cySplitterGap(7), m_cxBorder(2), m_cyBorder(2)
{
}

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    // Sixteen is the limit because pane ids and crossing codes pack a cell as row * 16 + col; a
    // seventeenth column would share its codes with the next row.
    if (pParentWnd == nullptr || nRows < 1 || nCols < 1 || nRows > 16 || nCols > 16 || m_hWnd)
        return FALSE;
    m_nMaxRows = m_nRows = nRows;
    m_nMaxCols = m_nCols = nCols;
    m_rowInfo.assign(static_cast<size_t>(nRows), CRowColInfo{0, 0, 0});
    m_colInfo.assign(static_cast<size_t>(nCols), CRowColInfo{0, 0, 0});
    // The raw pointers look into the vectors, so they must be fetched again whenever a vector is
    // assigned. They are set before CreateEx because WM_SIZE can arrive during creation and lead
    // to RecalcLayout.
    m_pRowInfo = m_rowInfo.data();
    m_pColInfo = m_colInfo.data();
    CRect rc;
    pParentWnd->GetClientRect(&rc);
    return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, nullptr, nullptr), nullptr,
                    dwStyle | WS_CHILD | WS_CLIPCHILDREN, rc, pParentWnd, nID);
}

BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit,
                              CCreateContext* pContext)
{
    // A cell holds one pane: a second view for an occupied cell is refused, since both would carry
    // the same child id.
    if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols || pViewClass == nullptr ||
        GetPane(row, col) != nullptr)
        return FALSE;
    // The size belongs to the whole column and row, so the view created last in a column decides
    // its ideal width. Nothing is laid out here; the new size counts from the next RecalcLayout.
    m_pColInfo[col].nIdealSize = sizeInit.cx;
    m_pRowInfo[row].nIdealSize = sizeInit.cy;
    CObject* pObject = pViewClass->CreateObject();
    // A class that cannot be created gives null, and an object that is not a window casts to null;
    // deleting pObject covers both cases, as deleting null does nothing.
    CWnd* pWnd = dynamic_cast<CWnd*>(pObject);
    if (pWnd == nullptr) {
        delete pObject;
        return FALSE;
    }
    // Works on a local copy, so the caller's context keeps its own view class.
    CCreateContext context;
    if (pContext != nullptr)
        context = *pContext;
    context.m_pNewViewClass = pViewClass;
    // A failed Create deletes the view (PostNcDestroy).
    return pWnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, sizeInit.cx, sizeInit.cy),
                        this, static_cast<UINT>(IdFromRowCol(row, col)), &context);
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const
{
    cyCur = m_pRowInfo[row].nCurSize;
    cyMin = m_pRowInfo[row].nMinSize;
}

// Stores the sizes only; the panes move at the next RecalcLayout. The row must lie within the grid
// made by CreateStatic, as the index is not checked.
void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin)
{
    m_pRowInfo[row].nIdealSize = cyIdeal;
    m_pRowInfo[row].nMinSize = cyMin;
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const
{
    cxCur = m_pColInfo[col].nCurSize;
    cxMin = m_pColInfo[col].nMinSize;
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin)
{
    m_pColInfo[col].nIdealSize = cxIdeal;
    m_pColInfo[col].nMinSize = cxMin;
}

int CSplitterWnd::IdFromRowCol(int row, int col) const
{
    // Row 1, column 2 gives AFX_IDW_PANE_FIRST + 18.
    return AFX_IDW_PANE_FIRST + row * 16 + col;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    return GetDlgItem(IdFromRowCol(row, col));
}

// Layout, cell positions and hit testing all start from this rectangle, so an override that leaves
// a margin shifts the three together.
void CSplitterWnd::GetInsideRect(CRect& rect) const
{
    GetClientRect(&rect);
}

namespace {
// Every row (column) but the last gets its ideal size, as far as there is
// room; the last gets what is left. Sizes below the minimum become zero.
void LayoutLine(CSplitterWnd::CRowColInfo* pInfo, int nCount, int nSize, int nGap)
{
    for (int i = 0; i < nCount; ++i) {
        CSplitterWnd::CRowColInfo& info = pInfo[i];
        if (nSize <= 0) {
            info.nCurSize = 0;
            continue;
        }
        // With 300 pixels, gaps of 7 and ideal sizes of 100, three columns get 100, 100 and 86:
        // 300 - 107 leaves 193, and 193 - 107 leaves 86.
        int cur = i == nCount - 1 ? nSize : std::min(info.nIdealSize, nSize);
        // The last entry is exempt from the minimum because it has to take whatever remains.
        if (cur < info.nMinSize && i != nCount - 1)
            cur = 0;
        info.nCurSize = std::max(cur, 0);
        // The gap is charged even after an entry that collapsed to zero, which matches CellRect
        // and keeps its bar there to be dragged open again.
        nSize -= info.nCurSize + nGap;
    }
}
} // namespace

// Adds up the current sizes and gaps before the cell, so it is right only once LayoutLine has
// filled nCurSize.
CRect CSplitterWnd::CellRect(int row, int col) const
{
    CRect inside;
    GetInsideRect(inside);
    int x = inside.left;
    for (int c = 0; c < col; ++c)
        x += m_pColInfo[c].nCurSize + m_cxSplitterGap;
    int y = inside.top;
    for (int r = 0; r < row; ++r)
        y += m_pRowInfo[r].nCurSize + m_cySplitterGap;
    return CRect(x, y, x + m_pColInfo[col].nCurSize, y + m_pRowInfo[row].nCurSize);
}

void CSplitterWnd::RecalcLayout()
{
    if (m_hWnd == nullptr || m_nRows == 0 || m_nCols == 0)
        return;
    CRect inside;
    GetInsideRect(inside);
    // Current sizes must be settled before the loop below, which places panes through CellRect.
    LayoutLine(m_pColInfo, m_nCols, inside.Width(), m_cxSplitterGap);
    LayoutLine(m_pRowInfo, m_nRows, inside.Height(), m_cySplitterGap);
    HDWP hdwp = ::BeginDeferWindowPos(m_nRows * m_nCols);
    for (int row = 0; row < m_nRows; ++row) {
        for (int col = 0; col < m_nCols; ++col) {
            HWND hPane = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col));
            if (hPane == nullptr)
                continue;
            CRect rc = CellRect(row, col);
            rc.DeflateRect(m_cxBorder, m_cyBorder);
            // A cell narrower than its two borders turns inside out: 3 pixels less 2 on both sides
            // is -1. Such a pane gets an empty rectangle instead of a negative size.
            if (rc.IsRectEmpty())
                rc.SetRectEmpty();
            // DeferWindowPos may return a different handle, or null on failure, so its result
            // replaces the old one and a null is never passed on.
            if (hdwp != nullptr)
                hdwp = ::DeferWindowPos(hdwp, hPane, nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                                        SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    if (hdwp != nullptr)
        ::EndDeferWindowPos(hdwp);
    Invalidate();
}

void CSplitterWnd::OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect)
{
    if (pDC == nullptr) {
        RedrawWindow(&rect, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
        return;
    }
    CRect rc = rect;
    switch (nType) {
    // Two nested one-pixel frames, which fill the default border width of 2 that RecalcLayout
    // leaves around a pane.
    case splitBorder:
        pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
        rc.InflateRect(-1, -1);
        pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_WINDOWFRAME), ::GetSysColor(COLOR_BTNFACE));
        break;
    case splitBox:
    case splitBar:
    case splitIntersection:
        pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
        break;
    }
}

void CSplitterWnd::OnPaint()
{
    CPaintDC dc(m_hWnd);
    // Bars run on to the client's edges, past any margin of the inside.
    CRect client;
    GetClientRect(&client);
    for (int col = 0; col + 1 < m_nCols; ++col) {
        const CRect cell = CellRect(0, col);
        OnDrawSplitter(&dc, splitBar, CRect(cell.right, client.top, cell.right + m_cxSplitterGap, client.bottom));
    }
    for (int row = 0; row + 1 < m_nRows; ++row) {
        const CRect cell = CellRect(row, 0);
        OnDrawSplitter(&dc, splitBar, CRect(client.left, cell.bottom, client.right, cell.bottom + m_cySplitterGap));
    }
    // Crossings come after the bars, which run the full length of the client and would otherwise
    // paint over them.
    for (int row = 0; row + 1 < m_nRows; ++row) {
        for (int col = 0; col + 1 < m_nCols; ++col) {
            const CRect cell = CellRect(row, col);
            OnDrawSplitter(&dc, splitIntersection,
                           CRect(cell.right, cell.bottom, cell.right + m_cxSplitterGap, cell.bottom + m_cySplitterGap));
        }
    }
    for (int row = 0; row < m_nRows; ++row) {
        for (int col = 0; col < m_nCols; ++col) {
            // A collapsed row or column has empty cells and gets no border.
            if (!CellRect(row, col).IsRectEmpty() && (m_cxBorder > 0 || m_cyBorder > 0))
                OnDrawSplitter(&dc, splitBorder, BorderRect(row, col));
        }
    }
}

BOOL CSplitterWnd::OnEraseBkgnd(CDC*)
{
    return TRUE; // the panes and OnPaint cover everything
}

void CSplitterWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // Minimising or an empty client leaves the current sizes untouched instead of collapsing them
    // all to zero.
    if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0)
        RecalcLayout();
}

// Walks the gaps between current sizes; the last row and column have no bar after them. With a
// first column of 100 and a gap of 7, x from 100 to 106 hits its bar.
int CSplitterWnd::HitTest(CPoint pt) const
{
    CRect inside;
    GetInsideRect(inside);
    if (!inside.PtInRect(pt))
        return noHit;
    int col = -1;
    int x = inside.left;
    for (int c = 0; c + 1 < m_nCols; ++c) {
        x += m_pColInfo[c].nCurSize;
        if (pt.x >= x && pt.x < x + m_cxSplitterGap) {
            col = c;
            break;
        }
        x += m_cxSplitterGap;
    }
    int row = -1;
    int y = inside.top;
    for (int r = 0; r + 1 < m_nRows; ++r) {
        y += m_pRowInfo[r].nCurSize;
        if (pt.y >= y && pt.y < y + m_cySplitterGap) {
            row = r;
            break;
        }
        y += m_cySplitterGap;
    }
    // Tested first, because a point on a crossing lies in both a row's and a column's bar. Row 1,
    // column 2 gives 300 + 18 = 318. With at most 16 rows and columns the three code ranges cannot
    // overlap.
    if (row >= 0 && col >= 0)
        return splitterIntersection1 + row * 16 + col;
    if (col >= 0)
        return vSplitterBar1 + col;
    if (row >= 0)
        return hSplitterBar1 + row;
    return noHit;
}

void CSplitterWnd::StartTracking(int ht)
{
    if (ht == noHit)
        return;
    // Saved whole so that a cancelled drag can put back every size it changed.
    m_savedRowInfo = m_rowInfo;
    m_savedColInfo = m_colInfo;
    m_htTrack = ht;
    m_bTracking = TRUE;
    SetCapture();
}

void CSplitterWnd::StopTracking(BOOL bAccept)
{
    if (!m_bTracking)
        return;
    // Cleared before the capture is released, so that a call arriving meanwhile returns at the
    // check above.
    m_bTracking = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (!bAccept) {
        m_rowInfo = m_savedRowInfo;
        m_colInfo = m_savedColInfo;
        // Assigning a vector may move its storage, so the raw pointers are refreshed before
        // RecalcLayout reads through them.
        m_pRowInfo = m_rowInfo.data();
        m_pColInfo = m_colInfo.data();
        RecalcLayout();
    }
    m_htTrack = noHit;
}

void CSplitterWnd::OnLButtonDown(UINT nFlags, CPoint pt)
{
    const int ht = HitTest(pt);
    if (ht == noHit) {
        CWnd::OnLButtonDown(nFlags, pt);
        return;
    }
    // Where in the bar it was taken, so the bar does not jump to the mouse.
    m_ptTrackOffset = CPoint(0, 0);
    // True for a column bar or a crossing; the test after it takes row bars and crossings, so a
    // crossing sets both offsets. Code 318 unpacks as 18 % 16 = column 2 and 18 / 16 = row 1.
    if (ht < hSplitterBar1 || ht >= splitterIntersection1) {
        const int col = ht >= splitterIntersection1 ? (ht - splitterIntersection1) % 16 : ht - vSplitterBar1;
        m_ptTrackOffset.x = pt.x - CellRect(0, col).right;
    }
    if (ht >= hSplitterBar1) {
        const int row = ht >= splitterIntersection1 ? (ht - splitterIntersection1) / 16 : ht - hSplitterBar1;
        m_ptTrackOffset.y = pt.y - CellRect(row, 0).bottom;
    }
    StartTracking(ht);
}

void CSplitterWnd::OnMouseMove(UINT nFlags, CPoint pt)
{
    if (!m_bTracking) {
        CWnd::OnMouseMove(nFlags, pt);
        return;
    }
    // The bar follows the mouse: the row or column before it takes the
    // new size (never below zero), the last one the rest.
    int col = -1;
    int row = -1;
    if (m_htTrack >= splitterIntersection1) {
        row = (m_htTrack - splitterIntersection1) / 16;
        col = (m_htTrack - splitterIntersection1) % 16;
    } else if (m_htTrack >= hSplitterBar1) {
        row = m_htTrack - hSplitterBar1;
    } else {
        col = m_htTrack - vSplitterBar1;
    }
    if (col >= 0) {
        const CRect cell = CellRect(0, col);
        // Taken at x = 103 on a bar starting at 100, the offset is 3; moving to 153 in a column
        // starting at 0 gives 153 - 3 - 0 = 150. Only the ideal size is written: LayoutLine cuts
        // it to the room there is and drops it to zero below the minimum.
        m_pColInfo[col].nIdealSize = std::max(0, static_cast<int>(pt.x - m_ptTrackOffset.x - cell.left));
    }
    if (row >= 0) {
        const CRect cell = CellRect(row, 0);
        m_pRowInfo[row].nIdealSize = std::max(0, static_cast<int>(pt.y - m_ptTrackOffset.y - cell.top));
    }
    RecalcLayout();
}

void CSplitterWnd::OnLButtonUp(UINT nFlags, CPoint pt)
{
    if (m_bTracking)
        StopTracking(TRUE);
    else
        CWnd::OnLButtonUp(nFlags, pt);
}

// Windows is ending the mouse operation, so the sizes from before the drag return. Without a drag
// StopTracking does nothing.
void CSplitterWnd::OnCancelMode()
{
    StopTracking(FALSE);
    CWnd::OnCancelMode();
}

BOOL CSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // Panes pass WM_SETCURSOR up to their parent, so pWnd is compared to leave the cursor over a
    // pane alone.
    if (nHitTest == HTCLIENT && pWnd == this) {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        const int ht = m_bTracking ? m_htTrack : HitTest(pt);
        LPCSTR cursor = nullptr;
        // The code ranges ascend, so the highest has to be tested first.
        if (ht >= splitterIntersection1)
            cursor = IDC_SIZEALL;
        else if (ht >= hSplitterBar1)
            cursor = IDC_SIZENS;
        else if (ht >= vSplitterBar1)
            cursor = IDC_SIZEWE;
        if (cursor != nullptr) {
            ::SetCursor(::LoadCursorA(nullptr, cursor));
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// The base class gets the command first; only what it leaves unhandled goes to the parent frame,
// whose nonzero answer counts as handled.
BOOL CSplitterWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    CFrameWnd* pFrame = GetParentFrame();
    return pFrame != nullptr && pFrame->SendMessage(WM_COMMAND, wParam, lParam) != 0;
}

BOOL CSplitterWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CWnd::OnNotify(wParam, lParam, pResult))
        return TRUE;
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == nullptr)
        return FALSE;
    *pResult = pFrame->SendMessage(WM_NOTIFY, wParam, lParam);
    // Once a frame was asked, the notification counts as handled whatever it answered; its answer
    // travels back in *pResult.
    return TRUE;
}
