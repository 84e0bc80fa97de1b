/*
 * Pins two bars of the column by answering mouse hit tests over their gaps itself and leaving the
 * other points to the base class.
 */
#include "FixedSplitterWnd.h"

namespace {

// The bars that stay: below the operation pane and below the props pane.
const int kFixedGapRows[] = {0, 3};

} // namespace

IMPLEMENT_DYNAMIC(CFixedSplitterWnd, CSkinSplitterWnd)

BEGIN_MESSAGE_MAP(CFixedSplitterWnd, CSkinSplitterWnd)
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

CRect CFixedSplitterWnd::GetGapBelow(int nRow) const
{
    // A gap needs a row beneath it: with 5 rows, nRow 0 to 3 pass and 4 gives the empty rectangle,
    // which contains no point.
    CWnd* pAbove = nRow >= 0 && nRow + 1 < m_nRows ? GetPane(nRow, 0) : nullptr;
    CWnd* pBelow = pAbove ? GetPane(nRow + 1, 0) : nullptr;
    if (pAbove == nullptr || pBelow == nullptr)
        return CRect();
    CRect above, below;
    pAbove->GetWindowRect(&above);
    pBelow->GetWindowRect(&below);
    ScreenToClient(&above);
    ScreenToClient(&below);
    return CRect(above.left, above.bottom, above.right, below.top);
}

LRESULT CFixedSplitterWnd::OnNcHitTest(CPoint point)
{
    CPoint client = point;
    ScreenToClient(&client);
    for (int nRow : kFixedGapRows) {
        if (GetGapBelow(nRow).PtInRect(client))
            return HTNOWHERE;
    }
    return CSkinSplitterWnd::OnNcHitTest(point);
}
