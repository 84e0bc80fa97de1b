/*
 * Keeps the tabs' labels, widths and selection, and works out their slanted shapes, which tab a
 * point hits and when the timer may turn to the advert. Shapes and HitTest step through the widths
 * in the same way, so a change to one layout must be made in the other.
 */
#include "AdvertTabs.h"

namespace {

// Even-odd crossing test with pixel centres, as a polygon region fills.
bool InPolygon(const CPoint* p, int n, CPoint pt)
{
    const double x = pt.x + 0.5, y = pt.y + 0.5;
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        // Counts an edge only if its ends lie on different sides of y, so a level edge is skipped
        // and the division below is never by zero.
        if ((p[i].y > y) != (p[j].y > y)) {
            const double cross = p[j].x + (y - p[j].y) * (p[i].x - p[j].x) / double(p[i].y - p[j].y);
            if (x < cross)
                inside = !inside;
        }
    }
    return inside;
}

} // namespace

void CAdvertTabs::AddTab(LPCTSTR pszLabel, int nWidth)
{
    m_labels.emplace_back(pszLabel);
    m_widths.push_back(nWidth);
}

void CAdvertTabs::SetTimerSettings(int nSeconds, int nMaxCount)
{
    m_nSeconds = nSeconds;
    m_nRemaining = nMaxCount;
}

std::vector<CAdvertTabs::Shape> CAdvertTabs::Shapes() const
{
    std::vector<Shape> shapes;
    const int h = m_nHeight;
    Shape selected{-1, {}, CRect()};
    int b = h / 2;
    for (int i = 0; i < GetTabCount(); ++i) {
        const int w = m_widths[i];
        // With height 24 and widths 50 and 60, the first tab's feet are at 0 and 74 and the
        // second's left foot at 62, so neighbours overlap by 12.
        Shape s{i,
                {CPoint(b - h / 2, h), CPoint(b, 0), CPoint(b + w, 0), CPoint(b + w + h / 2, h)},
                CRect(b, 0, b + w, h)};
        if (i == m_nSelected)
            selected = s;
        else
            shapes.push_back(s);
        b += w + h / 2;
    }
    if (selected.nTab >= 0)
        shapes.push_back(selected);
    return shapes;
}

int CAdvertTabs::HitTest(CPoint point) const
{
    if (m_labels.empty())
        return -1;
    const int h = m_nHeight;
    int b = h / 2;
    for (int i = 0; i < GetTabCount(); ++i) {
        const int w = m_widths[i];
        if (i != m_nSelected) {
            // The lower right corner is cut back along the next tab's left edge, which leaves the
            // overlap to that tab.
            const CPoint visible[5] = {CPoint(b - h / 2, h), CPoint(b, 0), CPoint(b + w, 0),
                                       CPoint(b + w + h / 4, h / 2), CPoint(b + w, h)};
            if (InPolygon(visible, 5, point))
                return i;
        }
        b += w + h / 2;
    }
    // A point on no other tab counts as the selected one, so OnHover sees no change.
    return m_nSelected;
}

BOOL CAdvertTabs::OnHover(CPoint point, BOOL& bArmTimer)
{
    bArmTimer = FALSE;
    const int t = HitTest(point);
    if (t == m_nSelected)
        return FALSE;
    m_nSelected = t;
    // With a count of 2, two switches to the board arm the timer and the third does not; turning
    // to the advert spends nothing.
    if (t > TAB_ADVERT && m_nRemaining > 0) {
        bArmTimer = TRUE;
        --m_nRemaining;
    }
    return TRUE;
}

CAdvertTabs::TimerStep CAdvertTabs::OnTimer(BOOL bPageLoaded, BOOL bCursorInPane)
{
    if (m_nSelected == TAB_ADVERT)
        return TIMER_STOP;
    if (!bPageLoaded || bCursorInPane)
        return TIMER_KEEP;
    m_nSelected = TAB_ADVERT;
    return TIMER_SWITCHED;
}
