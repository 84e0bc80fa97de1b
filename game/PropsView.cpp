/*
 * Runs the props pane: it lays out and paints the slots, toggles the purchase dialogs, polls the
 * mouse for the tips and hands purchase results on. The pane owns the tip, both purchase dialogs,
 * the toasts and the result dialog as members and destroys their windows in OnDestroy. A result
 * body is read into a record, RoutePropResult picks the targets, and the pane then ends the wait,
 * shows the toast or dialog and updates the buyer's values in that order.
 */
#include "PropsView.h"

#include "DrawHelpers.h"
#include "TeskApp.h"
#include "Util.h"
#include "dialogs/PropsView_rc.h"
#include "kvSkin.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CPropsView, CGameFormView)

BEGIN_MESSAGE_MAP(CPropsView, CGameFormView)
    ON_COMMAND_RANGE(IDC_PROPS_CLEAR, IDC_PROPS_JUMP, ToggleBuyDialog)
    ON_COMMAND(IDC_PROPS_SHOP, OpenPropsShop)
    ON_WM_ERASEBKGND()
    AFX_WM_ENTRY(WM_SIZE, AfxSig_vwii, void (CWnd::*)(UINT, int, int), OnSizeMessage)
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// Index i belongs to slot i + 1; PlaceButtons relies on this order.
const int kSlotButtons[3] = {IDC_PROPS_CLEAR, IDC_PROPS_JUMP, IDC_PROPS_SHOP};

BOOL CursorIn(CWnd& wnd, CPoint cursor)
{
    // A hidden or uncreated window covers nothing, so it must not hold back a tip.
    if (wnd.GetSafeHwnd() == nullptr || !wnd.IsWindowVisible())
        return FALSE;
    CRect rc;
    wnd.GetWindowRect(&rc);
    return rc.PtInRect(cursor);
}

} // namespace

CPropsView::CPropsView() : CPropsView(GetTeskApp()) {}

CPropsView::CPropsView(ITeskHost* pHost) : CGameFormView(IDD_PROPS_VIEW), m_pHost(pHost)
{
    // The order must match GetBuyDialog and GetToast, which use index 1 for PROP_SCORE_JUMP and
    // index 0 for any other kind.
    m_buy[0].SetPropKind(PROP_CLEAR_NEGATIVE);
    m_buy[1].SetPropKind(PROP_SCORE_JUMP);
    m_toasts[0].SetSuccessKind(PROP_CLEAR_NEGATIVE);
    m_toasts[1].SetSuccessKind(PROP_SCORE_JUMP);
}

CPropsView::~CPropsView() = default;

ITeskHost* CPropsView::Host() const
{
    return m_pHost;
}

int CPropsView::GetScreenWidth() const
{
    return ::GetSystemMetrics(SM_CXSCREEN);
}

void CPropsView::OnInitialUpdate()
{
    CGameFormView::OnInitialUpdate();
    // The tip is created before the timers start, because ShowTipAt would do nothing without its
    // window while the tracker already counted the tip as shown.
    m_tip.CreateTip(this);
    SetTimer(TIMER_TIP_CLEAR, TIP_PERIOD);
    SetTimer(TIMER_TIP_JUMP, TIP_PERIOD);
    LoadPropsImages();
    PlaceButtons();
}

void CPropsView::LoadPropsImages()
{
    m_hbmBackground = skinppGetBitmapRes("PropsBK");
    CString strFolder;
    GetModuleDir(strFolder);
    m_frame.Load(strFolder + "skins\\skin1\\道具底框.bmp", CDibImage::FormatBmp);
    m_placeholder.Load(strFolder + "skins\\skin1\\占位底框.bmp", CDibImage::FormatBmp);
    // The tip fetches its own background handle again, so a skin change reaches it through this
    // one call.
    m_tip.LoadTipBackground();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CPropsView::PlaceButtons()
{
    for (int i = 0; i < 3; ++i) {
        CWnd* pButton = GetDlgItem(kSlotButtons[i]);
        if (pButton == nullptr)
            continue;
        // Slots count from 1, so i = 0 gives the rectangle at (3, 3).
        pButton->MoveWindow(GetPropSlotRect(i + 1));
        pButton->ShowWindow(SW_SHOW);
        pButton->EnableWindow(TRUE);
    }
}

BOOL CPropsView::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    // The table colour is passed along as the ground for a skin without the background bitmap.
    TileBitmap(pDC->GetSafeHdc(), rc, m_hbmBackground, GetSkinTableColor());
    return TRUE;
}

void CPropsView::OnDraw(CDC* pDC)
{
    const HDC hDC = pDC->GetSafeHdc();
    for (int i = 1; i <= 3; ++i)
        m_frame.Draw(hDC, GetPropSlotRect(i));
    if (IsPlaceholderShown(GetScreenWidth()))
        m_placeholder.Draw(hDC, GetPropSlotRect(4));
}

void CPropsView::OnSizeMessage(UINT nType, int cx, int cy)
{
    // The buttons are put back only when the base class reports that it handled the size.
    if (CGameFormView::OnSize(nType, cx, cy))
        PlaceButtons();
}

void CPropsView::OnDestroy()
{
    // The timers stop first, so that no tick works on the tip or the dialogs while they are being
    // destroyed. The pop-ups then go before the base class handles the message, while the pane's
    // own window still exists.
    KillTimer(TIMER_TIP_CLEAR);
    KillTimer(TIMER_TIP_JUMP);
    for (CPropBuyDlg& dlg : m_buy)
        if (dlg.HasWindow())
            dlg.DestroyWindow();
    for (CBuySuccessDlg& toast : m_toasts)
        if (toast.HasWindow())
            toast.DestroyWindow();
    if (m_result.HasWindow())
        m_result.DestroyWindow();
    if (m_tip.GetSafeHwnd() != nullptr)
        m_tip.DestroyWindow();
    CGameFormView::OnDestroy();
}

// --- Commands -----------------------------------------------------------------------------

void CPropsView::ToggleBuyDialog(UINT nId)
{
    const int nKind = nId == IDC_PROPS_CLEAR ? PROP_CLEAR_NEGATIVE : PROP_SCORE_JUMP;
    CPropBuyDlg& dlg = GetBuyDialog(nKind);
    if (dlg.IsShown())
        dlg.HidePopup();
    else
        dlg.ShowPopup(this);
    // Hiding the other dialog after either branch keeps at most one purchase dialog open. Clicking
    // the button of an open dialog therefore leaves both closed.
    CPropBuyDlg& other = GetBuyDialog(nKind == PROP_CLEAR_NEGATIVE ? PROP_SCORE_JUMP : PROP_CLEAR_NEGATIVE);
    if (other.IsShown())
        other.HidePopup();
}

void CPropsView::OpenPropsShop()
{
    OpenPropsPage(PROPS_PAGE_SHOP);
}

// --- The tips -------------------------------------------------------------------------------

void CPropsView::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TIMER_TIP_CLEAR)
        TickTip(1);
    else if (nIDEvent == TIMER_TIP_JUMP)
        TickTip(2);
    else
        CGameFormView::OnTimer(nIDEvent);
}

void CPropsView::TickTip(int nSlot)
{
    CPoint cursor;
    ::GetCursorPos(&cursor);
    // The slot rectangle is in client coordinates, but the cursor and the tip use screen
    // coordinates. Converting on each tick also keeps the corner right after the main window has
    // moved.
    CPoint corner = GetPropSlotRect(nSlot).TopLeft();
    ClientToScreen(&corner);
    const BOOL bInBuy = CursorIn(m_buy[0], cursor) || CursorIn(m_buy[1], cursor);
    const BOOL bInResult = CursorIn(m_result, cursor);
    // Both slots share one tip window, so text and arrow are set anew before each show. The
    // tracker reports a change just once, and most ticks end in the default branch.
    switch (m_tipTracker.Tick(nSlot, cursor, ::GetTickCount(), corner, bInBuy, bInResult)) {
    case CPropTipTracker::TIP_SHOW: {
        const PropTipPlacement tip = GetPropTipPlacement(nSlot, corner);
        m_tip.SetTipText(tip.strText);
        m_tip.SetArrowX(tip.nArrowX);
        m_tip.ShowTipAt(tip.rect);
        break;
    }
    case CPropTipTracker::TIP_HIDE:
        m_tip.HideTip();
        break;
    default:
        break;
    }
}

// --- Results ----------------------------------------------------------------------------------

void CPropsView::OnPropBuyResult(const NotifyBody& body)
{
    ITeskHost* pHost = Host();
    // Without a host or with an empty body there is nothing to route, and the dialogs stay as they
    // are.
    if (pHost == nullptr || body.Length() <= 0)
        return;
    const PropBuyRecord record = ReadPropBuyRecord(body);
    const PropResultRoute route = RoutePropResult(record, pHost->GetGameState());
    ITeskPanes* pPanes = pHost->GetTeskPanes();
    if (route.nWaitKind != 0) {
        // Tells whether a dialog took the result. An offer dialog belongs to the table view, which
        // may be absent or decline; the pane's own purchase dialog counts only while it has a
        // window.
        BOOL bEnded = FALSE;
        if (route.bOfferDialog) {
            ITableView* pTable = pPanes ? pPanes->GetTableView() : nullptr;
            bEnded = pTable != nullptr && pTable->OnOfferResult(route.nWaitKind);
        } else if (GetBuyDialog(route.nWaitKind).HasWindow()) {
            GetBuyDialog(route.nWaitKind).OnPurchaseResult();
            bEnded = TRUE;
        }
        // No dialog was there to end the wait, so the host's status text is taken down here
        // instead.
        if (!bEnded)
            pHost->HideStatusText();
    }
    // The toast is chosen by nWaitKind, the same kind whose wait was ended above.
    if (route.bToast)
        GetToast(route.nWaitKind).ShowToast(this);
    if (route.bResultDialog)
        ShowBuyResult(record, -1);
    // Row user 0 means that nobody's values change.
    if (route.nRowUser != 0)
        ShowBuyerValues(record, route.nRowUser, route.nRecordChair, route.bOnlyWithRow);
}

void CPropsView::ShowBuyResult(const PropBuyRecord& record, int nSafeBoxSilver)
{
    ITeskHost* pHost = Host();
    ITeskPanes* pPanes = pHost ? pHost->GetTeskPanes() : nullptr;
    // The table view is known only by its interface, so the cast looks for the window behind it; a
    // null pointer simply casts to null. If the table has no window, this pane serves instead.
    CWnd* pTableWnd = dynamic_cast<CWnd*>(pPanes ? pPanes->GetTableView() : nullptr);
    m_result.ShowBuyResult(record, nSafeBoxSilver, pTableWnd && pTableWnd->GetSafeHwnd() ? pTableWnd : this);
}

void CPropsView::ShowBuyerValues(const PropBuyRecord& record, int nRowUser, int nRecordChair, BOOL bOnlyWithRow)
{
    ITeskHost* pHost = Host();
    ITeskPanes* pPanes = pHost->GetTeskPanes();
    IPlayerView* pList = pPanes ? pPanes->GetPlayerView() : nullptr;
    // This check comes before both updates, so a record for a user without a row leaves the seat
    // record untouched as well.
    if (bOnlyWithRow && (pList == nullptr || !pList->HasUserRow(nRowUser)))
        return;
    // Chair 0 is a real seat, hence the test for >= 0; -1 skips the seat record but still lets the
    // row be updated.
    if (PlayerRecord* p = nRecordChair >= 0 ? pHost->GetGameState().GetSeatRecord(nRecordChair) : nullptr) {
        p->nLevelId = record.nLevelId;
        std::memcpy(p->szLevelName, record.szLevelText, sizeof p->szLevelName);
        // The copy takes the whole field, so the last byte is forced to zero to keep the name
        // terminated.
        p->szLevelName[sizeof p->szLevelName - 1] = '\0';
        p->nScore = record.nNewScore;
    }
    if (pList != nullptr)
        pList->ShowRowLevelAndScore(nRowUser, record.szLevelText, record.nNewScore);
}
