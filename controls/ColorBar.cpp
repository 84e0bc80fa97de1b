/*
 * Paints a static control as solid bands and animates it by rotating their colours on a timer.
 * SetRampColours fills the ramp and makes one brush per band; a tick then rotates the ramp,
 * remakes the brushes and draws at once. Until the ramp is set, painting stops after the
 * far-colour background and ticks change nothing. Brushes mirror the ramp, so a change to the ramp
 * must be followed by MakeBrushes.
 */
#include "ColorBar.h"

#include "Dc.h"

namespace {
const UINT_PTR kCycleTimer = 1;
} // namespace

BEGIN_MESSAGE_MAP(CColorBarStatic, CStatic)
    ON_WM_TIMER()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CColorBarStatic::CColorBarStatic() = default;

CColorBarStatic::~CColorBarStatic()
{
    FreeBrushes();
}

void CColorBarStatic::FreeBrushes()
{
    // The reference lets the loop null the slot itself, so a second call deletes nothing twice.
    for (HBRUSH& hBrush : m_ahBrushes) {
        if (hBrush)
            ::DeleteObject(hBrush);
        hBrush = nullptr;
    }
}

void CColorBarStatic::MakeBrushes()
{
    FreeBrushes();
    for (int i = 0; i < COLOR_BAR_BANDS; ++i)
        m_ahBrushes[i] = ::CreateSolidBrush(m_aRamp[i]);
}

void CColorBarStatic::SetRampColours(COLORREF crPeak, COLORREF crFar)
{
    m_crPeak = crPeak;
    m_crFar = crFar;
    m_steps = ColorBarBuildRamp(crPeak, crFar, m_nPeakIndex, m_aRamp);
    m_bRampSet = true;
    MakeBrushes();
}

void CColorBarStatic::StartColourCycle(UINT nPeriod)
{
    KillTimer(kCycleTimer);
    SetTimer(kCycleTimer, nPeriod);
}

void CColorBarStatic::StopColourCycle()
{
    KillTimer(kCycleTimer);
}

void CColorBarStatic::Paint(HDC hDC)
{
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    HBRUSH hFar = ::CreateSolidBrush(m_crFar);
    ::FillRect(hDC, &rc, hFar);
    ::DeleteObject(hFar);
    if (!m_bRampSet)
        return;
    const int nTotal = m_bHorizontal ? rc.right - rc.left : rc.bottom - rc.top;
    for (int i = 0; i < COLOR_BAR_BANDS; ++i) {
        int nStart = 0, nEnd = 0;
        // With 100 pixels, bands 0 to 4 take 16 each and band 5 runs from 80 to 100.
        ColorBarBandSpan(i, nTotal, &nStart, &nEnd);
        RECT band = rc;
        if (m_bHorizontal) {
            band.left = rc.left + nStart;
            band.right = rc.left + nEnd;
        } else {
            band.top = rc.top + nStart;
            band.bottom = rc.top + nEnd;
        }
        ::FillRect(hDC, &band, m_ahBrushes[i]);
    }
}

void CColorBarStatic::DrawBands()
{
    if (m_hWnd == nullptr)
        return;
    CClientDC dc(this);
    Paint(dc.GetSafeHdc());
}

void CColorBarStatic::OnPaint()
{
    CPaintDC dc(this);
    Paint(dc.GetSafeHdc());
}

void CColorBarStatic::OnTimer(UINT_PTR nIDEvent)
{
    if (m_bRampSet) {
        ColorBarRotate(m_aRamp, m_bRotateRight != FALSE);
        MakeBrushes();
        DrawBands();
    }
    CStatic::OnTimer(nIDEvent);
}
