// CFrameWnd.
#include "FrameWnd.h"

#include "CreateContext.h"
#include "DialogBar.h"
#include "Document.h"
#include "View.h"
#include "WinApp.h"

#include <algorithm>
#include <cstring>

// Carries a frame window from creation to its own deletion. LoadFrame gathers the resources and
// calls Create; while the window is being made, OnCreate builds the client view from the
// CCreateContext and lays it out. InitialUpdateFrame then settles the active view, and
// m_pViewActive steers commands, focus and the caption. m_controlBars holds pointers the frame
// does not own, so a bar must be removed before it dies. PostNcDestroy deletes the object, so
// frames must come from new.
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

// The walk starts at the parent, so a frame never finds itself. Windows without a permanent
// wrapper are stepped over and do not end the search.
CFrameWnd* CWnd::GetParentFrame() const
{
    for (HWND h = ::GetParent(m_hWnd); h != nullptr; h = ::GetParent(h)) {
        CWnd* pWnd = FromHandlePermanent(h);
        if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(pWnd);
    }
    return nullptr;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // LoadFrame passes a class of its own that carries the icon; this one serves a Create call
    // without a class name.
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                       const RECT& rect, CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle,
                       CCreateContext* pContext)
{
    HMENU hMenu = nullptr;
    if (lpszMenuName != nullptr) {
        hMenu = ::LoadMenuA(AfxFindResourceHandle(lpszMenuName, RT_MENU), lpszMenuName);
        // Kept apart from the window so that PostNcDestroy can free the menu after the window has
        // gone.
        m_hMenuDefault = hMenu;
    }
    m_strTitle = lpszWindowName;
    // rectDefault has CW_USEDEFAULT on the left and 0 on the right, so a subtraction would
    // overflow; a default position therefore means a default size as well.
    const int cx = rect.left == CW_USEDEFAULT ? CW_USEDEFAULT : rect.right - rect.left;
    const int cy = rect.left == CW_USEDEFAULT ? CW_USEDEFAULT : rect.bottom - rect.top;
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, cx, cy,
                    pParentWnd->GetSafeHwnd(), hMenu, pContext);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext)
{
    // Title from the string table (up to the first '\n'), icon and menu of
    // the same id when the program has them.
    char title[256] = {};
    ::LoadStringA(AfxGetResourceHandle(), nIDResource, title, sizeof title);
    if (char* nl = std::strchr(title, '\n'))
        *nl = '\0';
    LPCSTR name = MAKEINTRESOURCEA(nIDResource);
    HINSTANCE hInst = AfxGetResourceHandle();
    HICON hIcon = ::FindResourceA(hInst, name, RT_GROUP_ICON) ? ::LoadIconA(hInst, name) : nullptr;
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), hIcon);
    const bool hasMenu = ::FindResourceA(hInst, name, RT_MENU) != nullptr;
    return Create(lpszClass, title, dwDefaultStyle, rectDefault, pParentWnd, hasMenu ? name : nullptr,
                  0, pContext);
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // Answering -1 to WM_CREATE makes Windows abandon the window, so a failed client view fails
    // the whole Create.
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    CCreateContext* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (!OnCreateClient(lpcs, pContext))
        return -1;
    // CreateView gives the view an empty rectangle; this call gives it its real size.
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // Having no context or no view class is not an error: the frame just starts without a client
    // pane.
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    CWnd* pView = dynamic_cast<CWnd*>(pObject);
    // Covers both a failed CreateObject and a class that is not a CWnd; deleting a null pointer
    // does nothing.
    if (pView == nullptr) {
        delete pObject;
        return nullptr;
    }
    // A failed Create deletes the view (PostNcDestroy).
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID, pContext))
        return nullptr;
    return pView;
}

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    // A bar listed twice would have its height taken from the client area twice.
    if (std::find(m_controlBars.begin(), m_controlBars.end(), pBar) == m_controlBars.end())
        m_controlBars.push_back(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    m_controlBars.erase(std::remove(m_controlBars.begin(), m_controlBars.end(), pBar), m_controlBars.end());
}

void CFrameWnd::RecalcLayout(BOOL)
{
    if (m_hWnd == nullptr)
        return;
    CRect rc;
    GetClientRect(&rc);
    // Bars cut full-width strips off rc in the order they were added, so earlier ones lie nearer
    // the edge. In a client area 600 high, a top bar of 30 and a bottom bar of 20 leave the pane
    // from 30 to 580.
    for (CControlBar* pBar : m_controlBars) {
        if (pBar->m_hWnd == nullptr || !pBar->IsWindowVisible())
            continue;
        const int cy = pBar->m_sizeDefault.cy;
        if (pBar->m_dwStyle & CBRS_ALIGN_BOTTOM) {
            pBar->MoveWindow(rc.left, rc.bottom - cy, rc.Width(), cy);
            rc.bottom -= cy;
        } else {
            pBar->MoveWindow(rc.left, rc.top, rc.Width(), cy);
            rc.top += cy;
        }
    }
    // Bars taller than the client area would otherwise give the pane a negative height.
    if (rc.bottom < rc.top)
        rc.bottom = rc.top;
    if (HWND hPane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))
        ::MoveWindow(hPane, rc.left, rc.top, rc.Width(), rc.Height(), TRUE);
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized frame has no useful client area; restoring it sends another WM_SIZE, which does
    // the layout.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // With -1 the present state decides: a hidden frame is shown, a minimized one restored, and a
    // visible one keeps -1 and is left as it is.
    if (nCmdShow == -1) {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1) {
        ShowWindow(nCmdShow);
        BringWindowToTop();
    }
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    CDocument* pDoc = GetActiveDocument();
    CString title = m_strTitle;
    if (bAddToTitle && pDoc != nullptr && !pDoc->GetTitle().IsEmpty()) {
        // "Document - Program", as the prefix style asks.
        title = pDoc->GetTitle();
        if (!m_strTitle.IsEmpty()) {
            title += " - ";
            title += m_strTitle;
        }
    }
    CString current;
    GetWindowText(current);
    // The comparison avoids redrawing the caption for the same text.
    if (current != title)
        SetWindowText(title);
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    CView* pView = GetActiveView();
    if (pView == nullptr) {
        pView = dynamic_cast<CView*>(GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
        // No notification here, because the view is told of its activation below, after the frame
        // is shown.
        if (pView != nullptr)
            SetActiveView(pView, FALSE);
    }
    if (bMakeVisible) {
        // Sent before ActivateFrame, so the views have done their initial update by the time the
        // frame appears.
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        int nCmdShow = -1;
        CWinApp* pApp = AfxGetApp();
        if (pApp != nullptr && pApp->m_pMainWnd == this) {
            nCmdShow = pApp->m_nCmdShow;
            pApp->m_nCmdShow = -1; // only the first frame takes the start-up state
        }
        ActivateFrame(nCmdShow);
        if (pView != nullptr)
            pView->OnActivateView(TRUE, pView, pView);
    }
    (void)pDoc;
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    // Stored before the notifications, so a view that calls GetActiveView from OnActivateView
    // already gets the new one.
    m_pViewActive = pViewNew;
    if (bNotify) {
        if (pViewOld != nullptr)
            pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
        if (pViewNew != nullptr)
            pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
    }
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pViewActive != nullptr ? m_pViewActive->GetDocument() : nullptr;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Active view (then its document), the frame, the application.
    if (CView* pView = GetActiveView()) {
        if (pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::OnClose()
{
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    // The views go with their windows; a view that outlives this call is
    // not the frame's to route to any more.
    m_pViewActive = nullptr;
    // Windows destroys a menu that is still attached to a dying window. Detaching it here leaves
    // PostNcDestroy as the one place that frees it.
    if (m_hMenuDefault != nullptr && ::GetMenu(m_hWnd) == m_hMenuDefault)
        ::SetMenu(m_hWnd, nullptr);
    CWnd::OnDestroy();
}

void CFrameWnd::PostNcDestroy()
{
    if (m_hMenuDefault != nullptr)
        ::DestroyMenu(m_hMenuDefault);
    // No member may be touched after this, and an override must do its own work before calling the
    // base.
    delete this;
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    // The frame hands keyboard focus on to the active view, provided that view still has a window.
    if (m_pViewActive != nullptr && ::IsWindow(m_pViewActive->m_hWnd))
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}
