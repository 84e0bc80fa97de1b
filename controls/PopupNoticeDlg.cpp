#include "PopupNoticeDlg.h"

#include "Dc.h"

int CPopupNoticeDlg::s_nOpenNotices = 0;
bool CPopupNoticeDlg::s_bTwoThirdsPending = true;
bool CPopupNoticeDlg::s_bHalfRisingPending = true;
bool CPopupNoticeDlg::s_bHalfFallingPending = true;

BEGIN_MESSAGE_MAP(CPopupNoticeDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPopupNoticeDlg::CPopupNoticeDlg()
{
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &m_rcWorkArea, 0);
    m_nBaseline = m_rcWorkArea.bottom;
    m_nOpenAtConstruction = s_nOpenNotices;
}

void CPopupNoticeDlg::LiftBaseline(int nPixels)
{
    m_nBaseline = m_rcWorkArea.bottom - nPixels;
}

void CPopupNoticeDlg::SetNoticeSize(int nWidth, int nHeight)
{
    m_nWidth = nWidth;
    m_nHeight = nHeight;
}

void CPopupNoticeDlg::SetLeftEdge(int x)
{
    m_bLeftEdgeSet = true;
    m_nLeftEdge = x;
}

int CPopupNoticeDlg::GetLeftEdge() const
{
    // Counted from the notice's own width, so a wide notice stays on screen.
    return m_bLeftEdgeSet ? m_nLeftEdge : m_rcWorkArea.right - m_nWidth - 10 - 10 * m_nOpenAtConstruction;
}

BOOL CPopupNoticeDlg::ShowNotice(UINT nIDTemplate, CWnd* pForeground)
{
    if (m_hWnd != nullptr)
        return FALSE; // already showing: the running notice goes on
    m_nLeft = GetLeftEdge();
    m_nRight = m_nLeft + m_nWidth;
    m_nTop = m_nBottom = m_nBaseline;
    m_background.SetDirection(CGradientBands::DirTop);
    m_background.SetColours({m_crTop, m_crTop, m_crBottom});

    // A window that fails during its creation is destroyed inside Create:
    // PostNcDestroy leaves the object to this function then.
    m_bCreating = true;
    const BOOL bCreated = Create(nIDTemplate, CWnd::GetDesktopWindow());
    m_bCreating = false;
    if (!bCreated || m_bDestroyedInCreate || m_hWnd == nullptr) {
        delete this;
        return FALSE;
    }
    if (pForeground != nullptr && ::IsWindow(pForeground->GetSafeHwnd()))
        ::SetForegroundWindow(pForeground->GetSafeHwnd());
    SetTimer(TimerSlide, SlidePeriod);
    ++s_nOpenNotices;
    m_bCounted = true;
    return TRUE;
}

void CPopupNoticeDlg::SlideAway()
{
    if (m_hWnd == nullptr)
        return;
    KillTimer(TimerDisplay);
    SetTimer(TimerSlide, SlidePeriod);
    m_bRising = FALSE;
    EnableWindow(FALSE);
}

BOOL CPopupNoticeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    return TRUE;
}

void CPopupNoticeDlg::PostNcDestroy()
{
    if (m_bCreating) {
        m_bDestroyedInCreate = true;
        return;
    }
    if (m_bCounted)
        --s_nOpenNotices;
    delete this;
}

void CPopupNoticeDlg::MoveToPlacement()
{
    MoveWindow(m_nLeft, m_nTop, m_nRight - m_nLeft, m_nBaseline - m_nTop, TRUE);
    ShowWindow(SW_SHOWNOACTIVATE);
}

void CPopupNoticeDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TimerDisplay) {
        KillTimer(TimerDisplay);
        SetTimer(TimerSlide, SlidePeriod);
        m_bRising = FALSE;
        return;
    }
    if (nIDEvent != TimerSlide) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    if (m_bRising) {
        m_nTop -= SlideStep;
        if (m_nTop <= m_nBaseline - m_nHeight) {
            m_nTop = m_nBaseline - m_nHeight;
            MoveToPlacement();
            KillTimer(TimerSlide);
            SetTimer(TimerDisplay, static_cast<UINT>(m_nDisplayMs));
            OnFullyRisen();
            return;
        }
        if (s_bHalfRisingPending && m_nBaseline - m_nTop >= m_nHeight / 2) {
            s_bHalfRisingPending = false;
            OnHalfVisibleRising();
        }
    } else {
        m_nTop += SlideStep;
        if (m_nTop >= m_nBaseline) {
            KillTimer(TimerSlide);
            DestroyWindow(); // deletes this
            return;
        }
        const int now = m_nBaseline - m_nTop;
        if (s_bTwoThirdsPending && now <= 2 * m_nHeight / 3) {
            s_bTwoThirdsPending = false;
            OnTwoThirdsVisible();
        }
        if (s_bHalfFallingPending && now <= m_nHeight / 2) {
            s_bHalfFallingPending = false;
            OnHalfVisibleFalling();
        }
    }
    MoveToPlacement();
}

void CPopupNoticeDlg::PaintBackground(CDC* pDC)
{
    m_background.Paint(pDC, 0, 0, m_nRight - m_nLeft, m_nBaseline - m_nTop, 0, -1, 0);
}

void CPopupNoticeDlg::OnPaint()
{
    CPaintDC dc(m_hWnd);
    PaintBackground(&dc);
}

BOOL CPopupNoticeDlg::OnEraseBkgnd(CDC* pDC)
{
    PaintBackground(pDC);
    return TRUE;
}

HBRUSH CPopupNoticeDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor == CTLCOLOR_STATIC) {
        pDC->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH));
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}
