/*
 * Connects the pane's link buttons to the QR panel, the browser and four pop-up windows, reaching
 * the pane and application only through the host. Button presses enter at OnCommand, which hands
 * them to the matching opener or toggle. The notice bar and membership pop-up get their windows in
 * Create and are then moved, shown or hidden; the two web pop-ups are created on demand and
 * destroyed on closing. Whether a pop-up exists is judged by its window handle, so methods called
 * before Create or after Destroy skip the missing windows.
 */
#include "TableLinks.h"

#include "Dc.h"
#include "Util.h"
#include "WaitCursor.h"
#include "Wnd.h"
#include "dialogs/TableView_rc.h"

// Indexed by seat and paired with PromoRectBeside: seat 0's pop-up lies right of its plate and
// takes CODE_LEFT. Change both together.
const int CTableLinks::kPromoCodes[4] = {CMemberPromoDlg::CODE_LEFT, CMemberPromoDlg::CODE_UP,
                                         CMemberPromoDlg::CODE_RIGHT, CMemberPromoDlg::CODE_DOWN};

void ShowAndRedraw(CWnd* pPopup)
{
    if (pPopup == nullptr || pPopup->GetSafeHwnd() == nullptr)
        return;
    pPopup->ShowWindow(SW_SHOW);
    // RDW_UPDATENOW paints before returning, so a web pop-up is already drawn when its page is
    // requested.
    pPopup->RedrawWindow(nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
}

CTableLinks::CTableLinks(ITableLinksHost& host) : m_host(host)
{
    CString strFolder;
    GetModuleDir(strFolder);
    // The path is joined without a separator, so the folder must already end in one.
    m_qr.LoadFrame(strFolder + "skins\\skin1\\phone_erweima.png");
}

void CTableLinks::Create()
{
    CWnd* pPane = m_host.GetLinksPane();
    m_roll.CreateRollNotice(pPane, this);
    m_promo.CreateMemberPromo(pPane, this);
}

void CTableLinks::Destroy()
{
    CWnd* const popups[] = {&m_roll, &m_promo, &m_innerWeb, &m_exchange};
    for (CWnd* p : popups)
        if (p->GetSafeHwnd() != nullptr)
            p->DestroyWindow();
}

BOOL CTableLinks::OnCommand(int nId)
{
    switch (nId) {
    case IDC_TABLE_PHONE_QR: ToggleQrPanel(!m_qr.IsShown()); return TRUE;
    case IDC_TABLE_APP_CLOSE: ToggleQrPanel(FALSE); return TRUE;
    case IDC_TABLE_APP_LINK: {
        // The wait cursor lasts until the block ends, covering the browser call; the braces also
        // keep later case labels from jumping over its initialisation.
        CWaitCursor wait;
        m_host.OpenInBrowser(m_host.GetWebAddresses().strAppPage);
        return TRUE;
    }
    case IDC_TABLE_BUY_MEMBER: OpenBuyMemberPage(); return TRUE;
    case IDC_TABLE_EXCHANGE: OnExchangeButton(); return TRUE;
    default:
        // Relies on the four mark ids being consecutive in seat order; the range check also keeps
        // the seat within kPromoCodes.
        if (nId >= IDC_TABLE_MEMBER_MARK0 && nId <= IDC_TABLE_MEMBER_MARK3) {
            ShowMemberPromo(nId - IDC_TABLE_MEMBER_MARK0);
            return TRUE;
        }
        return FALSE;
    }
}

void CTableLinks::ToggleQrPanel(BOOL bOn)
{
    // The flag is set before the repaint, because drawing the panel depends on it.
    m_qr.Show(bOn);
    m_host.ShowLinkControl(IDC_TABLE_APP_LINK, bOn);
    m_host.ShowLinkControl(IDC_TABLE_APP_CLOSE, bOn);
    m_host.RepaintLinks(CRect());
}

void CTableLinks::ShowPhoneQrCode(const NotifyBody& body)
{
    // A count of zero or less leaves the button and any earlier code as they are.
    if (body.Int(0) <= 0)
        return;
    m_host.ShowLinkControl(IDC_TABLE_PHONE_QR, TRUE);
    const CString text = body.Text(32);
    // The new text is stored even while the panel is closed; only an open panel needs a repaint.
    if (m_qr.SetText(static_cast<LPCTSTR>(text), static_cast<size_t>(text.GetLength())) && m_qr.IsShown())
        m_host.RepaintLinks(CRect());
}

void CTableLinks::DrawQrPanel(CDC* pDC, int nPaneHeight) { m_qr.Draw(pDC, nPaneHeight); }

CRect CTableLinks::PaneToScreen(const CRect& rect)
{
    CRect r(rect);
    CWnd* pPane = m_host.GetLinksPane();
    // Without a pane window the rectangle comes back unchanged, still in pane coordinates.
    if (pPane != nullptr && pPane->GetSafeHwnd() != nullptr)
        pPane->ClientToScreen(&r);
    return r;
}

CRect CTableLinks::PromoRectBeside(int nSeat, const CRect& P)
{
    // Each result is 225 x 135 and touches the plate on one side. For seat 0, a plate with right
    // 110 and top 300 gives (110, 208) to (335, 343).
    switch (nSeat) {
    case 0: return CRect(P.right, P.top - 92, P.right + 225, P.top + 43);
    case 1: return CRect(P.left + 25, P.bottom, P.left + 250, P.bottom + 135);
    case 2: return CRect(P.left - 225, P.bottom - 115, P.left, P.bottom + 20);
    default: return CRect(P.left - 184, P.top - 135, P.left + 41, P.top);
    }
}

void CTableLinks::ShowMemberPromo(int nSeat)
{
    if (m_promo.GetSafeHwnd() == nullptr)
        return;
    // Hidden first, so that switching from one seat to another does not show the new direction at
    // the old place. The move skips repainting since ShowAndRedraw does it.
    m_promo.ShowWindow(SW_HIDE);
    m_promo.SetPositionCode(kPromoCodes[nSeat]);
    const CRect rc = PaneToScreen(PromoRectBeside(nSeat, m_host.GetSeatPlateRect(nSeat)));
    m_promo.MoveWindow(&rc, FALSE);
    ShowAndRedraw(&m_promo);
}

void CTableLinks::HideMemberPromo()
{
    if (m_promo.GetSafeHwnd() != nullptr && m_promo.IsWindowVisible())
        m_promo.ShowWindow(SW_HIDE);
}

void CTableLinks::PlaceRollNotice(int nPaneWidth)
{
    if (m_roll.GetSafeHwnd() == nullptr)
        return;
    const CRect rc = PaneToScreen(CRect(nPaneWidth / 2 - 120, 140, nPaneWidth / 2 + 120, 165));
    m_roll.MoveWindow(&rc, TRUE);
}

void CTableLinks::ShowBuyMemberButton(BOOL bShow) { m_host.ShowLinkControl(IDC_TABLE_BUY_MEMBER, bShow); }

IGameChatPane* CTableLinks::GetRollChatPane() { return m_host.GetLinksChatPane(); }

void CTableLinks::OpenBuyMemberPage()
{
    // Acts as a toggle: a call that finds the window only closes it, and the next call opens a new
    // one.
    if (m_innerWeb.GetSafeHwnd() != nullptr) {
        m_innerWeb.DestroyWindow();
        return;
    }
    if (!m_innerWeb.CreatePopup(m_host.GetLinksPane(), m_host.GetLinksMainWindow()))
        return;
    ShowAndRedraw(&m_innerWeb);
    m_innerWeb.PostPage(m_host.SignUrl(MembershipPageUrl(m_host.GetWebAddresses())));
}

void CTableLinks::OnExchangeButton()
{
    const int nActivity = m_host.GetExchangeActivityId();
    if (nActivity < 0) {
        m_host.ShowTimedNotice("兑换活动已失效！", 10);
        return;
    }
    if (m_exchange.GetSafeHwnd() != nullptr) {
        // Visibility has to be read before hiding. A visible pop-up is just closed by the click,
        // while a hidden leftover is discarded and replaced by a new one at once.
        const BOOL bWasVisible = m_exchange.IsWindowVisible();
        m_exchange.ShowWindow(SW_HIDE);
        m_exchange.DestroyWindow();
        if (bWasVisible)
            return;
    }
    if (!m_exchange.CreatePopup(m_host.GetLinksPane(), m_host.GetLinksMainWindow()))
        return;
    ShowAndRedraw(&m_exchange);
    // The address is complete, with activity id and tick, before it is signed.
    const CString url = ExchangePageUrl(m_host.GetWebAddresses(), nActivity, m_host.GetLinksTick());
    m_exchange.PostPage(m_host.SignUrl(url));
}
