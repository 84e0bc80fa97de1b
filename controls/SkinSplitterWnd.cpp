#include "SkinSplitterWnd.h"

#include "Dc.h"
#include "SplitterLayout.h"

IMPLEMENT_DYNAMIC(CSkinSplitterWnd, CSplitterWnd)

CSkinSplitterWnd::CSkinSplitterWnd() : m_crBar(::GetSysColor(COLOR_BTNSHADOW))
{
    m_cxSplitter = m_cySplitter = 5;
    m_cxSplitterGap = m_cySplitterGap = 5;
    m_cxBorderShare = m_cyBorderShare = 0;
    m_cxBorder = m_cyBorder = 1;
}

void CSkinSplitterWnd::SetBarBitmaps(HBITMAP hVertical, HBITMAP hHorizontal)
{
    m_hVerticalBitmap = hVertical;
    m_hHorizontalBitmap = hHorizontal;
}

namespace {
void BlitTiles(CDC* pDC, HBITMAP hBitmap, const std::vector<SplitterTile>& tiles)
{
    if (tiles.empty())
        return;
    HDC hMem = ::CreateCompatibleDC(pDC->GetSafeHdc());
    if (hMem == nullptr)
        return;
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    for (const SplitterTile& t : tiles)
        ::BitBlt(pDC->GetSafeHdc(), t.x, t.y, t.cx, t.cy, hMem, t.xSrc, t.ySrc, SRCCOPY);
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
}

bool BitmapSize(HBITMAP hBitmap, BITMAP& bm)
{
    return hBitmap != nullptr && ::GetObjectA(hBitmap, sizeof bm, &bm) != 0;
}
} // namespace

void SkinTileBitmap(CDC* pDC, HBITMAP hBitmap, const CRect& rect)
{
    BITMAP bm = {};
    if (pDC != nullptr && BitmapSize(hBitmap, bm))
        BlitTiles(pDC, hBitmap, SplitterTileRect(rect, bm.bmWidth, bm.bmHeight));
}

void CSkinSplitterWnd::OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect)
{
    if (pDC == nullptr) {
        CSplitterWnd::OnDrawSplitter(pDC, nType, rect); // invalidates
        return;
    }
    if (m_nDrawStyle < StyleFramework || m_nDrawStyle > StyleFlat)
        return;
    if (nType == splitBorder) {
        switch (m_nDrawStyle) {
        case StyleFramework:
            pDC->Draw3dRect(&rect, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
            break;
        case StyleColour:
            pDC->Draw3dRect(&rect, ::GetSysColor(COLOR_GRAYTEXT), ::GetSysColor(COLOR_BTNHIGHLIGHT));
            break;
        case StyleFlat:
            pDC->Draw3dRect(&rect, m_crBar, m_crBar);
            break;
        default:
            break;
        }
        return;
    }
    CSplitterWnd::OnDrawSplitter(pDC, nType, rect);
    if (nType != splitBar)
        return;
    switch (m_nDrawStyle) {
    case StyleColour:
    case StyleFlat:
        pDC->FillSolidRect(&rect, m_crBar);
        break;
    case StyleTiled:
    case StyleTiledGrip: {
        SkinTileBitmap(pDC, rect.Width() > rect.Height() ? m_hHorizontalBitmap : m_hVerticalBitmap, rect);
        BITMAP bm = {};
        if (m_nDrawStyle == StyleTiledGrip && BitmapSize(m_hGripBitmap, bm))
            BlitTiles(pDC, m_hGripBitmap, {{rect.left, rect.top, bm.bmWidth, bm.bmHeight, 0, 0}});
        break;
    }
    default:
        break;
    }
}

void CSkinSplitterWnd::GetInsideRect(CRect& rect) const
{
    GetClientRect(&rect);
    rect.DeflateRect(m_cxBorder, m_cyBorder);
}

CRect CSkinSplitterWnd::BorderRect(int row, int col) const
{
    CRect rc = CellRect(row, col);
    rc.InflateRect(m_cxBorder, m_cyBorder);
    return rc;
}

void CSkinSplitterWnd::PlacePane(HDWP& hdwp, CWnd* pWnd, int x, int y, int cx, int cy) const
{
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr)
        return;
    CRect rc(x, y, x + cx, y + cy);
    // A client edge or a nested splitter overlaps the border by its own edge.
    if ((::GetWindowLongA(pWnd->m_hWnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0 ||
        pWnd->IsKindOf(RUNTIME_CLASS(CSplitterWnd)))
        rc.InflateRect(1, 1);
    CRect current;
    pWnd->GetWindowRect(&current);
    ScreenToClient(&current);
    if (current == rc)
        return;
    if (hdwp != nullptr)
        hdwp = ::DeferWindowPos(hdwp, pWnd->m_hWnd, nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE);
    else
        ::SetWindowPos(pWnd->m_hWnd, nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
}

void CSkinSplitterWnd::RecalcLayout()
{
    if (m_hWnd == nullptr || m_nRows == 0 || m_nCols == 0)
        return;
    CRect inside;
    GetInsideRect(inside);
    SplitterLayoutLine(m_pColInfo, m_nCols, inside.Width(), m_cxSplitterGap);
    SplitterLayoutLine(m_pRowInfo, m_nRows, inside.Height(), m_cySplitterGap);
    HDWP hdwp = ::BeginDeferWindowPos((m_nCols + 1) * (m_nRows + 1) + 1);
    int x = inside.left;
    for (int col = 0; col < m_nCols; ++col) {
        const int cx = m_pColInfo[col].nCurSize;
        int y = inside.top;
        for (int row = 0; row < m_nRows; ++row) {
            const int cy = m_pRowInfo[row].nCurSize;
            PlacePane(hdwp, GetPane(row, col), x, y, cx, cy);
            y += cy + m_cySplitterGap;
        }
        x += cx + m_cxSplitterGap;
    }
    if (hdwp != nullptr)
        ::EndDeferWindowPos(hdwp);
    InvalidateBars();
}

void CSkinSplitterWnd::InvalidateBars()
{
    CRect client;
    GetClientRect(&client);
    for (int col = 0; col + 1 < m_nCols; ++col) {
        const int left = CellRect(0, col).right;
        OnDrawSplitter(nullptr, splitBar, CRect(left, client.top, left + m_cxSplitterGap, client.bottom));
    }
    for (int row = 0; row + 1 < m_nRows; ++row) {
        const int top = CellRect(row, 0).bottom;
        OnDrawSplitter(nullptr, splitBar, CRect(client.left, top, client.right, top + m_cySplitterGap));
    }
}
