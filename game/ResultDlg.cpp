/*
 * Shows a finished game's result and hands control back to the owner when it closes. ShowResult
 * turns the values, seat names and image sizes into m_layout once; painting, the button's place
 * and the tip's hover test then all read that layout. Two timers run on the window, one for the
 * countdown and one for the membership tip. Countdown end and continue both pass through
 * m_countdown, which lets just one of them reach Close. LoadResultImages has to come first,
 * because ShowResult does nothing without a window.
 */
#include "ResultDlg.h"

#include "Dc.h"
#include "DrawElement.h"
#include "GameState.h"
#include "KeyedBlt.h"
#include "Util.h"
#include "dialogs/ResultDlg_rc.h"
#include "kvSkin.h"

BEGIN_MESSAGE_MAP(CResultDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_NCHITTEST()
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_BN_CLICKED(IDC_RESULT_CONTINUE, OnContinue)
END_MESSAGE_MAP()

namespace {

CSize ImageSize(const CDibImage& image) { return CSize(image.GetWidth(), image.GetHeight()); }

} // namespace

// Builds the one font used both to measure names in ShowResult and to paint them, so the measured
// widths fit the drawn text. The negative height asks for 14-pixel characters rather than a
// 14-pixel line cell.
CResultDlg::CResultDlg()
{
    LOGFONT lf = {};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    lf.lfHeight = -14;
    lf.lfWidth = 0;
    lf.lfWeight = FW_NORMAL;
    m_font.CreateFontIndirect(&lf);
}

BOOL CResultDlg::LoadResultImages(CWnd* pPane, IResultDlgOwner* pOwner, LPCTSTR pszSkinFolder)
{
    // Both pointers are set before Create, because OnInitDialog runs inside it and passes m_pOwner
    // to the tip.
    m_pPane = pPane;
    m_pOwner = pOwner;
    // A null folder becomes an empty prefix, so the names are then relative paths.
    const CString skin(pszSkinFolder ? pszSkinFolder : "");
    const char* const banners[3] = {"sk.png", "dk.png", "zk.png"};
    for (int i = 0; i < 3; ++i)
        m_banners[i].Load(skin + banners[i], CDibImage::FormatPng);
    m_jiabei.Load(skin + "jiabei.png", CDibImage::FormatPng);
    m_bombs[0].Load(skin + "bombDouble1.png");
    m_bombs[1].Load(skin + "bombDouble2.png");

    CString icons;
    GetModuleDir(icons);
    icons += "skins\\skin1\\";
    m_member.Load(icons + "会员20.png", CDibImage::FormatPng);
    m_sword.Load(icons + "剑30.png", CDibImage::FormatPng);
    m_shield.Load(icons + "盾30.png", CDibImage::FormatPng);

    m_hBackground = skinppGetBitmapRes("resultBig");
    // On a repeated call the existing window is kept and only the tip's creation is requested
    // again; the images above have been reloaded by then.
    if (GetSafeHwnd() != nullptr)
        return m_promo.CreateMemberPromo(this, pOwner);
    return Create(IDD_RESULT, pPane);
}

BOOL CResultDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    skinppSetDialogEraseBkgnd(m_hWnd, TRUE);
    m_promo.CreateMemberPromo(this, m_pOwner);
    return TRUE;
}

// Gathers the pixel sizes that BuildResultLayout needs, so the layout is computed from numbers and
// never touches the images.
ResultImageSizes CResultDlg::ImageSizes() const
{
    ResultImageSizes s = {};
    for (int i = 0; i < 3; ++i)
        s.banner[i] = ImageSize(m_banners[i]);
    s.jiabei = ImageSize(m_jiabei);
    s.bomb[0] = ImageSize(m_bombs[0]);
    s.bomb[1] = ImageSize(m_bombs[1]);
    s.member = ImageSize(m_member);
    s.sword = ImageSize(m_sword);
    s.shield = ImageSize(m_shield);
    return s;
}

// Prepares everything while the window may still be hidden: background, layout, countdown, button,
// shape and place, in that order, and only then shows and paints it. The layout needs the
// background's size, and the button needs the layout.
void CResultDlg::ShowResult(const GameResultValues& values)
{
    if (GetSafeHwnd() == nullptr)
        return;
    m_values = values;
    const int nOptions = CDrawElement::GetRoomOptions();
    m_hBackground = skinppGetBitmapRes(IsBigResultLayout(nOptions) ? "resultBig" : "resultSmall");
    const CSize size = BitmapSize(m_hBackground);

    // Names and member marks as they stand at the game's end.
    ResultPlayer players[4] = {};
    // Without application state the four players keep empty names, no member mark and width 0.
    CGameState* pApp = CDrawElement::GetGameApp();
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(&m_font);
    for (int c = 0; c < 4 && pApp; ++c) {
        players[c].strName = pApp->GetSeatPlayerName(c);
        players[c].bMember = pApp->IsMember(pApp->GetSeatUserId(c));
        players[c].nNameWidth = players[c].strName.IsEmpty() ? 0 : dc.GetTextExtent(players[c].strName).cx;
    }
    // The window's DC must not be left holding m_font when it is released.
    dc.SelectObject(pOld);
    m_layout = BuildResultLayout(values, nOptions, CDrawElement::GetOwnChair(), size, ImageSizes(),
                                 players);

    // A new result can arrive while the last one is still counting; dropping the old timer gives
    // the new showing a full first second.
    if (m_nCountdownTimer != 0)
        KillTimer(m_nCountdownTimer);
    m_countdown.Start();
    m_nCountdownTimer = SetTimer(TIMER_COUNTDOWN, COUNTDOWN_PERIOD);

    if (CWnd* pButton = GetDlgItem(IDC_RESULT_CONTINUE))
        pButton->MoveWindow(&m_layout.rcButton);
    CRect rcPane(0, 0, 0, 0);
    if (m_pPane != nullptr && m_pPane->GetSafeHwnd() != nullptr)
        m_pPane->GetWindowRect(&rcPane);
    ApplyBackgroundRegion(m_hBackground, size);
    // No repaint is asked for here, since the RedrawWindow below paints the window once at its
    // final place.
    MoveWindow(PlaceResultDialog(rcPane, size), FALSE);
    ShowWindow(SW_SHOW);
    RedrawWindow(nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
}

// The shape follows the background, so it is set only when that changes,
// and without a redraw: inside WM_PAINT it would paint again without end.
void CResultDlg::ApplyBackgroundRegion(HBITMAP hBackground, CSize size)
{
    // Both handle and size must match, so a different bitmap that comes back under a reused handle
    // value still gets a new shape if its size differs.
    if (hBackground == m_hRegionBackground && size == m_regionSize)
        return;
    m_hRegionBackground = hBackground;
    m_regionSize = size;
    HRGN hRgn = hBackground ? skinppCreateRgnFromFile(hBackground, TABLE_KEY_COLOR) : nullptr;
    SetWindowRgn(hRgn, FALSE); // the window owns the region from here
}

CRect CResultDlg::GetCountdownTextRect() const { return m_layout.rcCountdown; }

// Composes the whole picture in a memory DC, back to front: background, banner, doubling icons,
// rows, then the count. Positions come from m_layout, so nothing is measured here.
void CResultDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CMemoryDC mem(&dc, &rc);
    const HDC hDC = mem.GetSafeHdc();
    if (m_hBackground != nullptr) {
        const CSize size = BitmapSize(m_hBackground);
        CDC src;
        src.CreateCompatibleDC(&mem);
        CBitmap* pOld = src.SelectObject(CBitmap::FromHandle(m_hBackground));
        mem.BitBlt(0, 0, size.cx, size.cy, &src, 0, 0, SRCCOPY);
        // The skin's bitmap has to leave the DC before src is destroyed, as a bitmap can be
        // selected into only one DC at a time.
        src.SelectObject(pOld);
    }
    const ResultLayout& l = m_layout;
    m_banners[l.nBanner].Draw(hDC, l.ptBanner.x, l.ptBanner.y);
    if (l.bDoubling) {
        m_jiabei.Draw(hDC, l.ptJiabei.x, l.ptJiabei.y);
        m_bombs[l.nBomb].Draw(hDC, l.ptBomb.x, l.ptBomb.y);
    }
    CFont* pOld = mem.SelectObject(&m_font);
    mem.SetBkMode(TRANSPARENT);
    for (int i = 0; i < l.nRows; ++i)
        DrawResultRow(&mem, l.rows[i]);
    CString s;
    s.Format("%d", m_countdown.GetSeconds());
    mem.SetTextColor(RESULT_OTHER_COLOR);
    mem.TextOut(l.rcCountdown.left, l.rcCountdown.top, s);
    mem.SelectObject(pOld);
}

// Draws one row at the places the layout chose. The name has its own point, while the other texts
// share row.y and differ only in x.
void CResultDlg::DrawResultRow(CDC* pDC, const ResultRow& row)
{
    const HDC hDC = pDC->GetSafeHdc();
    if (row.bMemberIcon)
        m_member.Draw(hDC, row.ptMember.x, row.ptMember.y);
    pDC->SetTextColor(row.crText);
    pDC->TextOut(row.ptName.x, row.ptName.y, row.strName);
    if (row.nMark != RESULT_MARK_NONE)
        (row.nMark == RESULT_MARK_SWORD ? m_sword : m_shield).Draw(hDC, row.rcMark.left, row.rcMark.top);
    for (int i = 0; i < row.nTexts; ++i)
        pDC->TextOut(row.texts[i].x, row.y, row.texts[i].strText);
}

// Makes the top 35 client pixels act as a title bar, so the captionless window can be dragged: y =
// 34 drags, y = 35 does not. The point arrives in screen coordinates and is converted first.
LRESULT CResultDlg::OnNcHitTest(CPoint point)
{
    const LRESULT hit = CDialog::OnNcHitTest(point);
    CPoint client = point;
    ScreenToClient(&client);
    if (hit == HTCLIENT && client.y >= 0 && client.y < DRAG_STRIP)
        return HTCAPTION;
    return hit;
}

void CResultDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TIMER_TIP) {
        // Windows timers repeat, so the tip's is stopped at its first firing to act as a one-shot.
        StopTipTimer();
        m_promo.ShowWindow(SW_HIDE);
        return;
    }
    if (nIDEvent != TIMER_COUNTDOWN) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    switch (m_countdown.OnTick()) {
    case CResultCountdown::TICK_REDRAW: {
        const CRect rc = GetCountdownTextRect();
        // Only the number's rectangle is invalidated, which clips the repaint to it and avoids
        // redrawing the whole dialog each second.
        InvalidateRect(&rc, FALSE);
        break;
    }
    case CResultCountdown::TICK_CLOSE:
        // The timer is stopped before Close, so the owner's code runs with the countdown already
        // finished.
        KillTimer(TIMER_COUNTDOWN);
        m_nCountdownTimer = 0;
        m_promo.ShowWindow(SW_HIDE);
        Close();
        break;
    case CResultCountdown::TICK_IGNORED:
        break;
    }
}

void CResultDlg::OnContinue()
{
    if (m_nCountdownTimer != 0) {
        KillTimer(TIMER_COUNTDOWN);
        m_nCountdownTimer = 0;
    }
    // A pop-up tip outlives a hidden owner, unlike a child window.
    m_promo.ShowWindow(SW_HIDE);
    // The countdown answers TRUE only for the press that ends an open showing; a repeated press
    // still hides the tip but does not call the owner again.
    if (m_countdown.OnContinue())
        Close();
}

void CResultDlg::OnOK() { OnContinue(); }
void CResultDlg::OnCancel() { OnContinue(); }

// The window is hidden before the owner is told, so the next game is prepared with the result
// already off the screen.
void CResultDlg::Close()
{
    ShowWindow(SW_HIDE);
    if (m_pOwner != nullptr)
        m_pOwner->PrepareNextGame();
}

void CResultDlg::StopTipTimer()
{
    if (m_nTipTimer != 0)
        KillTimer(TIMER_TIP);
    m_nTipTimer = 0;
}

// Passes the mouse position and the tip's current state to StepResultTip, then carries out the
// returned step: hide, stop the timer, show, start the timer. Stopping comes before starting, so a
// step asking for both ends with a fresh delay.
void CResultDlg::OnMouseMove(UINT nFlags, CPoint point)
{
    const BOOL bVisible = m_promo.GetSafeHwnd() != nullptr && m_promo.IsWindowVisible();
    const ResultTipStep step = StepResultTip(point, m_layout, m_nLastTipChair, bVisible,
                                             m_nTipTimer != 0);
    if (step.bHide)
        m_promo.ShowWindow(SW_HIDE);
    if (step.bStopTimer)
        StopTipTimer();
    if (step.bShow) {
        for (int i = 0; i < m_layout.nRows; ++i) {
            if (m_layout.rows[i].nChair != step.nChair)
                continue;
            CRect rcIcon = m_layout.rows[i].rcMark;
            // The tip is a pop-up placed in screen coordinates, while the layout's mark rectangle
            // is in the dialog's client coordinates.
            ClientToScreen(&rcIcon);
            m_promo.SetPositionCode(step.nKind);
            m_promo.MoveWindow(ResultTipRect(rcIcon));
            // Showing without activation keeps the keyboard focus where it was while the mouse
            // passes over a mark.
            m_promo.ShowWindow(SW_SHOWNOACTIVATE);
        }
    }
    if (step.bStartTimer)
        m_nTipTimer = SetTimer(TIMER_TIP, TIP_DELAY);
    CDialog::OnMouseMove(nFlags, point);
}
