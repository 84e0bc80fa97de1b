// CView, CScrollView and CFormView.
#include "View.h"

#include "CreateContext.h"
#include "Dc.h"
#include "Dialog.h"
#include "Document.h"
#include "FrameWnd.h"
#include "WinApp.h"

#include <vector>

// Ties view windows to a document and a frame. A view joins the document while its window is
// created and leaves it in its destructor; since PostNcDestroy deletes the object, views must be
// made with new. WM_PAINT goes through OnPrepareDC, where CScrollView shifts the origin by the
// scroll position, and on to OnDraw. WM_INITIALUPDATE leads to OnInitialUpdate and from there to
// OnUpdate, which by default repaints. CFormView gets its window from a dialog template instead
// and joins the document in its own Create.
IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CScrollView, CView)
IMPLEMENT_DYNAMIC(CFormView, CScrollView)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CFormView, CScrollView)
    ON_WM_CREATE()
END_MESSAGE_MAP()

const SIZE CScrollView::sizeDefault = {0, 0};

// --- CView -------------------------------------------------------------------

CView::~CView()
{
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
}

// Supplies a window class only when the caller names none, as CSplitterWnd::CreateView does. The
// redraw styles repaint the whole view on a size change.
BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                           ::LoadCursorA(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // The creation parameter is taken for a CCreateContext unchecked, so a creator must pass that
    // or null.
    CCreateContext* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (pContext != nullptr && pContext->m_pCurrentDoc != nullptr)
        pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnPaint()
{
    CPaintDC dc(m_hWnd);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    const int nResult = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    // A click that does not activate the window must not change the frame's active view either.
    if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT)
        return nResult;
    if (CFrameWnd* pFrame = GetParentFrame()) {
        if (pFrame->GetActiveView() != this)
            pFrame->SetActiveView(this);
    }
    return nResult;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }
void CView::OnPrepareDC(CDC*) {}
void CView::OnActivateView(BOOL, CView*, CView*) {}

// The view's own handlers come first; the document sees only commands they left unhandled.
BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Runs as the last step of a window's life, and from CFormView::Create when no window was made. No
// member may be touched after it.
void CView::PostNcDestroy()
{
    delete this;
}

// --- CScrollView ---------------------------------------------------------------

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    m_nMapMode = nMapMode;
    m_totalLog = sizeTotal;
    m_pageDev = sizePage;
    m_lineDev = sizeLine;
    if (m_hWnd != nullptr)
        UpdateBars();
}

// For a total width of 500 and a client width of 200 the range is 0 to 499 with a page of 200, so
// the bar stops at 300, where the last pixel is just in view. A bar that is not needed gets an
// empty range and is hidden.
void CScrollView::UpdateBars()
{
    CRect rc;
    GetClientRect(&rc);
    const bool needH = m_totalLog.cx > 0 && m_totalLog.cx > rc.Width();
    const bool needV = m_totalLog.cy > 0 && m_totalLog.cy > rc.Height();
    for (int bar = SB_HORZ; bar <= SB_VERT; ++bar) {
        const bool need = bar == SB_HORZ ? needH : needV;
        SCROLLINFO si = {};
        si.cbSize = sizeof si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        if (need) {
            si.nMax = (bar == SB_HORZ ? m_totalLog.cx : m_totalLog.cy) - 1;
            si.nPage = static_cast<UINT>(bar == SB_HORZ ? rc.Width() : rc.Height());
        }
        ::SetScrollInfo(m_hWnd, bar, &si, TRUE);
        ::ShowScrollBar(m_hWnd, bar, need);
    }
}

CPoint CScrollView::GetScrollPosition() const
{
    return CPoint(::GetScrollPos(m_hWnd, SB_HORZ), ::GetScrollPos(m_hWnd, SB_VERT));
}

// At a vertical position of 120, what OnDraw puts at y 120 lands at the top of the client area.
void CScrollView::OnPrepareDC(CDC* pDC)
{
    const CPoint pos = GetScrollPosition();
    ::SetViewportOrgEx(pDC->GetSafeHdc(), -pos.x, -pos.y, nullptr);
}

void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    UpdateBars();
}

// --- CFormView -------------------------------------------------------------------

CFormView::CFormView(UINT nIDTemplate) : m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)) {}
CFormView::CFormView(LPCTSTR lpszTemplateName) : m_lpszTemplateName(lpszTemplateName) {}
CFormView::CFormView(LPCDLGTEMPLATE lpTemplate) : m_lpTemplate(lpTemplate) {}

BOOL CFormView::Create(LPCTSTR, LPCTSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       UINT nID, CCreateContext* pContext)
{
    // A resource template is made a frameless child whatever it was drawn
    // as; an in-memory one is used as it is (its maker gives a child).
    std::vector<BYTE> childTemplate;
    LPCDLGTEMPLATE lpTemplate = m_lpTemplate;
    if (lpTemplate == nullptr) {
        childTemplate = AfxLoadRestyledTemplate(
            m_lpszTemplateName,
            WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE | WS_DISABLED,
            WS_CHILD | DS_CONTROL);
        if (!childTemplate.empty())
            lpTemplate = reinterpret_cast<LPCDLGTEMPLATE>(childTemplate.data());
    }
    if (lpTemplate == nullptr || pParentWnd == nullptr) {
        PostNcDestroy();
        return FALSE;
    }
    HookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamA(AfxGetResourceHandle(), lpTemplate, pParentWnd->m_hWnd,
                                            &CDialog::DialogProc, 0);
    // False is taken to mean that no window was ever attached, so nothing else would delete the
    // object. Once one was attached, its destruction runs PostNcDestroy, which is why the null
    // hWnd case below returns without touching a member.
    if (!UnhookWindowCreate()) {
        PostNcDestroy();
        return FALSE;
    }
    if (hWnd == nullptr)
        return FALSE;
    if (pContext != nullptr && pContext->m_pCurrentDoc != nullptr)
        pContext->m_pCurrentDoc->AddView(this);
    // The dialog call takes no child ID, so it is set here; CSplitterWnd::GetPane finds a form by
    // it.
    SetDlgCtrlID(static_cast<int>(nID));
    ::SetWindowPos(hWnd, nullptr, rect.left, rect.top, rect.right - rect.left,
                   rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    if (dwStyle & WS_VISIBLE)
        ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

int CFormView::OnCreate(LPCREATESTRUCT lpcs)
{
    // A dialog's creation parameters are not a CCreateContext: Create joins
    // the document itself.
    return CWnd::OnCreate(lpcs);
}

void CFormView::OnInitialUpdate()
{
    // Fills the controls first, so an OnUpdate override finds them holding the member values.
    UpdateData(FALSE);
    CScrollView::OnInitialUpdate();
}

// Only keys for the form or a window inside it reach IsDialogMessageA, which handles Tab, the
// arrows and the like. A true result means the message has been dealt with and must not be
// dispatched again.
BOOL CFormView::PreTranslateMessage(MSG* pMsg)
{
    if (CScrollView::PreTranslateMessage(pMsg))
        return TRUE;
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    return ::IsDialogMessageA(m_hWnd, pMsg);
}

void CFormView::OnDraw(CDC*) {}
