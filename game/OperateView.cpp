#include "OperateView.h"

#include "Dc.h"
#include "DrawHelpers.h"
#include "GameMessages.h"
#include "GameTableView.h"
#include "MainFrameLayout.h"
#include "TeskApp.h"
#include "TeskPanes.h"
#include "kvSkin.h"
#include "dialogs/OperateView_rc.h"

namespace {

const UINT kButtonIds[COperateView::BUTTON_COUNT] = {IDC_OPERATE_RULES, IDC_OPERATE_SETTINGS, IDC_OPERATE_FORUM,
                                                     IDC_OPERATE_CLOSE};
const COLORREF kCornerKey = RGB(255, 0, 255);
const COLORREF kDefaultFill = RGB(0, 64, 0);

CTeskSkin* TeskSkin()
{
    CTeskApp* pApp = dynamic_cast<CTeskApp*>(AfxGetApp());
    return pApp ? &pApp->GetTeskSkin() : nullptr;
}

} // namespace

IMPLEMENT_DYNCREATE(COperateView, CGameFormView)

BEGIN_MESSAGE_MAP(COperateView, CGameFormView)
    ON_WM_ERASEBKGND()
    AFX_WM_ENTRY(WM_SIZE, AfxSig_vwii, void (CWnd::*)(UINT, int, int), OnSizeMessage)
    ON_MESSAGE(WM_GAME_TABLE_ENTERED, OnTableEntered)
END_MESSAGE_MAP()

COperateView::COperateView() : CGameFormView(IDD_OPERATE_VIEW) {}

void COperateView::OnInitialUpdate()
{
    CGameFormView::OnInitialUpdate();
    m_bButtons = true;
    for (int k = 0; k < BUTTON_COUNT; ++k) {
        if (!m_buttons[k].SubclassDlgItem(kButtonIds[k], this))
            m_bButtons = false;
    }
    LoadButtonsSkin();
    CRect rc;
    GetClientRect(&rc);
    LayOutButtons(rc.Width(), rc.Height());
}

void COperateView::LoadButtonsSkin()
{
    m_hBackground = skinppGetBitmapRes("OperateBK");
    m_hCorner = skinppGetBitmapRes("CornerRightTop");
    if (CTeskSkin* pSkin = TeskSkin()) {
        m_nButtonWidth = pSkin->GetButtonWidth();
        m_nButtonHeight = pSkin->GetButtonHeight();
        m_nButtonTopOffset = pSkin->GetButtonTopOffset();
        m_nButtonInterval = pSkin->GetButtonInterval();
    }
    if (m_hWnd != nullptr) {
        CRect rc;
        GetClientRect(&rc);
        LayOutButtons(rc.Width(), rc.Height());
        Invalidate(TRUE);
    }
}

void COperateView::LayOutButtons(int cx, int cy)
{
    if (cx == 0 || !m_bButtons)
        return;
    for (int k = 0; k < BUTTON_COUNT; ++k) {
        const CRect rc = OperateButtonRect(k, cx, cy, m_nButtonWidth, m_nButtonHeight);
        m_buttons[k].MoveWindow(rc.left, rc.top, rc.Width(), rc.Height());
    }
}

void COperateView::OnSizeMessage(UINT nType, int cx, int cy)
{
    OnSize(nType, cx, cy);
    CRect rc(0, 0, cx, cy);
    InvalidateRect(&rc);
    LayOutButtons(cx, cy);
}

COLORREF COperateView::GetFillColour() const
{
    CTeskApp* pApp = dynamic_cast<CTeskApp*>(AfxGetApp());
    ITeskPanes* pPanes = pApp ? pApp->GetTeskPanes() : nullptr;
    const CGameTableView* pTable = pPanes ? dynamic_cast<CGameTableView*>(pPanes->GetTableView()) : nullptr;
    return pTable ? pTable->m_crBackground : kDefaultFill;
}

BOOL COperateView::OnEraseBkgnd(CDC* pDC)
{
    if (AfxGetMainWnd() == nullptr)
        return TRUE;
    CRect rc;
    GetClientRect(&rc);
    TileBitmap(pDC->GetSafeHdc(), rc, m_hBackground, GetFillColour());
    BITMAP bm = {};
    if (m_hCorner != nullptr && ::GetObjectA(m_hCorner, sizeof bm, &bm) != 0) {
        CDC memDC;
        memDC.CreateCompatibleDC(pDC);
        HGDIOBJ hOld = ::SelectObject(memDC.GetSafeHdc(), m_hCorner);
        ColorKeyBlt(pDC->GetSafeHdc(), rc.Width() - CORNER_INSET, 0, bm.bmWidth, bm.bmHeight, memDC.GetSafeHdc(), 0, 0,
                    kCornerKey);
        ::SelectObject(memDC.GetSafeHdc(), hOld);
    }
    return TRUE;
}

LRESULT COperateView::OnTableEntered(WPARAM, LPARAM)
{
    return 0;
}

BOOL COperateView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nId = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && nId >= IDC_OPERATE_RULES && nId <= IDC_OPERATE_CLOSE) {
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), 0);
        return TRUE;
    }
    return CGameFormView::OnCommand(wParam, lParam);
}
