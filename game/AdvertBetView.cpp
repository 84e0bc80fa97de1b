/*
 * Drives a pane with a self-drawn tab strip above two children that share one rectangle: a browser
 * page and a column list. m_tabs holds the selection; mouse moves and the timer change it and
 * invalidate the pane, and the repaint then swaps the visible child. Board data goes from the
 * host's seats and table buffer into m_board, and from there into m_list through ShowBoard, which
 * does nothing until a table entry has built the columns. Addresses reach the page through
 * ShowPage, on table entry or by a posted message that carries a heap copy.
 */
#include "AdvertBetView.h"

#include "GameMessages.h"
#include "GameState.h"
#include "MachineId.h"
#include "TableEnteredUrl.h"
#include "TableState.h"
#include "TeskApp.h"
#include "ZflHandover.h"
#include "ZflLog.h"
#include "dialogs/AdvertBetView_rc.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CAdvertBetView, CGameFormView)

BEGIN_MESSAGE_MAP(CAdvertBetView, CGameFormView)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_MESSAGE(WM_GAME_TABLE_ENTERED, OnTableEntered)
    ON_MESSAGE(WM_GAME_ADVERT_NAVIGATE, OnAdvertNavigate)
END_MESSAGE_MAP()

namespace {

const char kBoardColumns[] = "用户名|100|0|总成绩|75|2|";
const COLORREF kStripColour = RGB(166, 180, 134);

// Gives null when there is no application object or it is not a CTeskApp, so members test m_pHost
// before they call Host(), which dereferences it.
ITeskHost* AppHost()
{
    return dynamic_cast<CTeskApp*>(AfxGetApp());
}

CString NameOf(const PlayerRecord& player)
{
    // The name may fill the whole array with no terminator, so strnlen stops at the array's size.
    return CString(player.szName, static_cast<int>(strnlen(player.szName, sizeof player.szName)));
}

} // namespace

CAdvertBetView::CAdvertBetView() : CAdvertBetView(AppHost()) {}

CAdvertBetView::CAdvertBetView(ITeskHost* pHost) : CGameFormView(IDD_ADVERT_BET_VIEW), m_pHost(pHost) {}

// --- Initial update, size and drawing ---------------------------------------------------------

void CAdvertBetView::OnInitialUpdate()
{
    CGameFormView::OnInitialUpdate();
    if (m_web.CreateFromStatic(IDC_ADVERT_WEB, this)) {
        m_web.SetHostListFile(GetDomainDatPath());
        m_web.EnableHostFilter(TRUE);
    }
    // Sets the tab height, which PlaceChildren needs below, and the selection, which
    // ShowSelectedTab needs.
    InitTabs();
    const BOOL bSmall = m_pHost != nullptr && Host().GetGameState().IsSmallScreen();
    // In a report list the small image list sets the least row height, so the images are one pixel
    // wide and only their height, 16 or 24, matters.
    m_images.Create(1, bSmall ? 16 : 24, ILC_COLOR8, 1, 1);
    m_list.Create(WS_CHILD | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(0, 0, 0, 0), this, LIST_ID);
    m_list.AddExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    CRect rc;
    GetClientRect(&rc);
    PlaceChildren(rc.Width(), rc.Height());
    ShowSelectedTab();
}

void CAdvertBetView::InitTabs()
{
    LOGFONT lf = {};
    CFont* pFont = GetFont();
    if (pFont == nullptr || !::GetObjectA(pFont->GetSafeHandle(), sizeof lf, &lf))
        ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    m_font.DeleteObject();
    m_boldFont.DeleteObject();
    m_font.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    m_boldFont.CreateFontIndirect(&lf);
    SetTabHeight(TAB_HEIGHT);
    // The order of these calls fixes the tab indexes that TAB_ADVERT and TAB_BOARD stand for. The
    // bold font must exist by now, as AddTab measures with it.
    AddTab("Korvane");
    AddTab("战绩榜");
    m_tabs.Select(CAdvertTabs::TAB_BOARD);
    m_settings = LoadAdvertSettings(m_pHost != nullptr ? Host().GetGameState().GetAppIniPath() : CString());
    m_tabs.SetTimerSettings(m_settings.nSeconds, m_settings.nMaxCount);
}

void CAdvertBetView::AddTab(LPCTSTR pszLabel)
{
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(&m_boldFont);
    // Measured in bold, the selected tab's font, so the width does not change with the selection;
    // a text 40 pixels wide gives a tab of 50.
    const int nWidth = dc.GetTextExtent(pszLabel).cx + 10;
    dc.SelectObject(pOld);
    m_tabs.AddTab(pszLabel, nWidth);
}

void CAdvertBetView::SetTabHeight(int nHeight) { m_tabs.SetTabHeight(nHeight); }

int CAdvertBetView::HitTestTab(int x, int y) { return m_tabs.HitTest(CPoint(x, y)); }

void CAdvertBetView::PlaceChildren(int cx, int cy)
{
    const int h = m_tabs.GetTabHeight();
    // A pane lower than the strip gives an empty rectangle, not an inverted one: with h 24 and cy
    // 10 the bottom becomes 24.
    const CRect rc(0, h, cx, cy > h ? cy : h);
    if (CWnd* pPage = GetPageWnd())
        pPage->MoveWindow(&rc);
    if (m_list.GetSafeHwnd() != nullptr)
        m_list.MoveWindow(&rc);
}

void CAdvertBetView::OnSize(UINT nType, int cx, int cy)
{
    if (CGameFormView::OnSize(nType, cx, cy))
        PlaceChildren(cx, cy);
}

BOOL CAdvertBetView::OnEraseBkgnd(CDC*) { return TRUE; }

void CAdvertBetView::OnDraw(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    const CRect strip(0, 0, rc.Width(), m_tabs.GetTabHeight());
    if (!strip.IsRectEmpty()) {
        CMemoryDC mem(pDC, &strip);
        mem.FillSolidRect(&strip, kStripColour);
        DrawTabs(&mem);
    }
    // The handlers that change the selection only invalidate the pane, so the swap of list and
    // page happens here.
    ShowSelectedTab();
}

void CAdvertBetView::DrawTabs(CDC* pDC)
{
    if (m_tabs.GetTabCount() == 0)
        return;
    CBrush brSelected, brOther;
    brSelected.CreateSolidBrush(m_settings.crTabSelected);
    brOther.CreateSolidBrush(m_settings.crTabOther);
    CPen noPen, outline;
    noPen.CreateStockObject(NULL_PEN);
    outline.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush noBrush;
    noBrush.CreateStockObject(NULL_BRUSH);
    pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(&m_font);
    // Shapes gives the selected tab last, so it is painted over its neighbours' slanted edges.
    for (const CAdvertTabs::Shape& s : m_tabs.Shapes()) {
        const BOOL bSelected = s.nTab == m_tabs.GetSelected();
        CPen* pOldPen = pDC->SelectObject(&noPen);
        CBrush* pOldBrush = pDC->SelectObject(bSelected ? &brSelected : &brOther);
        pDC->Polygon(s.points, 4);
        pDC->SelectObject(bSelected ? &m_boldFont : &m_font);
        CRect label(s.label);
        pDC->DrawText(m_tabs.GetLabel(s.nTab), &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        pDC->SelectObject(&outline);
        pDC->SelectObject(&noBrush);
        pDC->Polygon(s.points, 4);
        // The local brushes and pens must leave the DC before they are destroyed at return.
        pDC->SelectObject(pOldBrush);
        pDC->SelectObject(pOldPen);
    }
    pDC->SelectObject(pOldFont);
}

void CAdvertBetView::ShowSelectedTab()
{
    const BOOL bBoard = m_tabs.GetSelected() == CAdvertTabs::TAB_BOARD;
    auto show = [](CWnd& w, BOOL bShow) {
        // ShowWindow is called only on a change, since each repaint comes through here.
        // IsWindowVisible is also false while a parent is hidden, so a hide asked for then is
        // skipped and left to a later repaint.
        if (w.GetSafeHwnd() != nullptr && (w.IsWindowVisible() != FALSE) != (bShow != FALSE))
            w.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    };
    show(m_list, bBoard);
    if (CWnd* pPage = GetPageWnd())
        show(*pPage, !bBoard);
}

// --- Tabs by the mouse and timer 1 ------------------------------------------------------------

void CAdvertBetView::OnMouseMove(UINT nFlags, CPoint point)
{
    BOOL bArm = FALSE;
    if (m_tabs.OnHover(point, bArm)) {
        if (bArm)
            SetTimer(TIMER_ADVERT, m_tabs.GetTimerMs(), nullptr);
        Invalidate(FALSE);
    }
    CGameFormView::OnMouseMove(nFlags, point);
}

BOOL CAdvertBetView::IsCursorInPane()
{
    POINT pt;
    CRect rc;
    GetWindowRect(&rc);
    // Both are screen coordinates, so a cursor over the list or the page counts as inside. If the
    // position cannot be read, the answer is FALSE, as for a cursor outside.
    return ::GetCursorPos(&pt) && rc.PtInRect(pt);
}

void CAdvertBetView::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != TIMER_ADVERT) {
        CGameFormView::OnTimer(nIDEvent);
        return;
    }
    // While the page has not loaded or the cursor is inside, the timer runs on and asks again
    // after the next period; the other two steps end it.
    switch (m_tabs.OnTimer(m_web.IsPageLoaded(), IsCursorInPane())) {
    case CAdvertTabs::TIMER_KEEP: break;
    case CAdvertTabs::TIMER_SWITCHED: Invalidate(TRUE); KillTimer(TIMER_ADVERT); break;
    case CAdvertTabs::TIMER_STOP: KillTimer(TIMER_ADVERT); break;
    }
}

// --- Table entry, navigation and the board ------------------------------------------------------

LRESULT CAdvertBetView::OnTableEntered(WPARAM wParam, LPARAM)
{
    ShowPage(TakeTableEnteredUrl(wParam));
    // The columns are built once. Rows added before the first entry sit in m_board alone and are
    // dropped below.
    if (m_list.GetSafeHwnd() != nullptr && !m_bListColumns) {
        m_list.SetColumnDefinition(kBoardColumns);
        m_list.BuildColumns();
        m_list.SetImageList(&m_images, LVSIL_SMALL);
        m_list.AddExtendedStyle(LVS_EX_FULLROWSELECT);
        m_bListColumns = TRUE;
    }
    // The board is made anew at every entry.
    m_board.RemoveAllRows();
    m_board.Clear();
    AddSeatRows();
    ShowSelectedTab();
    // Arms the timer without spending one of the counted hover switches; if it is already running,
    // its period starts again.
    SetTimer(TIMER_ADVERT, m_tabs.GetTimerMs(), nullptr);
    if (m_pHost != nullptr) {
        const CGameState& state = Host().GetGameState();
        if (state.HasJoinedAsPlayer() || state.IsWatcher()) {
            TableInfoRecord data;
            // The table buffer must hold at least sizeof data bytes; the copy gives Rebuild a
            // properly aligned record.
            std::memcpy(&data, Host().GetTableState().GetGameBuffer(), sizeof data);
            int anUser[4];
            ChairUsers(anUser);
            m_board.Rebuild(data, anUser);
        }
    }
    ShowBoard();
    return 0;
}

void CAdvertBetView::NavigateTo(LPCTSTR pszUrl)
{
    if (GetSafeHwnd() == nullptr)
        return;
    const size_t n = std::strlen(pszUrl);
    // The copy outlives this call, so the caller may free pszUrl at once; pszUrl must not be null.
    char* pCopy = new char[n + 1];
    std::memcpy(pCopy, pszUrl, n + 1);
    // Registered before the post, because OnAdvertNavigate accepts only a pointer the handover
    // knows. After a successful post the handler owns the copy; after a failed one it is withdrawn
    // and freed here.
    ZflHandoverGive(HandoverKind::AdvertUrl, pCopy);
    if (!PostMessage(WM_GAME_ADVERT_NAVIGATE, reinterpret_cast<WPARAM>(pCopy), 0) &&
        ZflHandoverTake(HandoverKind::AdvertUrl, pCopy))
        delete[] pCopy;
}

LRESULT CAdvertBetView::OnAdvertNavigate(WPARAM wParam, LPARAM)
{
    char* pCopy = reinterpret_cast<char*>(wParam);
    // wParam is a bare number, so it is not read as text until the handover confirms it. A null is
    // dropped without a log line.
    if (!ZflHandoverTake(HandoverKind::AdvertUrl, pCopy)) {
        if (pCopy != nullptr)
            ZflLogWrite("advert: dropped an address this process did not hand over");
        return 0;
    }
    ShowPage(pCopy);
    delete[] pCopy;
    return 0;
}

CWnd* CAdvertBetView::GetPageWnd() const { return GetDlgItem(IDC_ADVERT_WEB); }

void CAdvertBetView::ShowPage(const CString& url)
{
    // An empty address leaves the page and the remembered address as they are. Any other is
    // remembered even when there is no web control to send it to.
    if (url.IsEmpty())
        return;
    m_strPageUrl = url;
    if (m_web.GetSafeHwnd() != nullptr)
        m_web.Navigate(url);
}

void CAdvertBetView::ClickLinkByText(LPCTSTR pszText)
{
    if (m_web.GetSafeHwnd() != nullptr)
        m_web.ClickLinkByText(pszText);
}

void CAdvertBetView::ChairUsers(int anUser[4]) const
{
    for (int c = 0; c < 4; ++c)
        anUser[c] = m_pHost != nullptr ? Host().GetGameState().GetSeatUserId(c) : 0;
}

void CAdvertBetView::AddSeatRows()
{
    if (m_pHost == nullptr)
        return;
    CGameState& state = Host().GetGameState();
    for (int c = 0; c < kMaxSeats; ++c)
        if (const PlayerRecord* p = state.GetSeatRecord(c))
            m_board.AddRow(p->nUserId, NameOf(*p));
}

void CAdvertBetView::AddRoundRecord(const GameResultRecord& result)
{
    if (m_pHost == nullptr)
        return;
    int anUser[4];
    ChairUsers(anUser);
    if (m_board.AddRound(result, Host().GetTableState().GetWord(CTableState::W_GAME_NUMBER), anUser))
        ShowBoard();
}

void CAdvertBetView::AddBoardRow(const PlayerRecord& player)
{
    m_board.AddRow(player.nUserId, NameOf(player));
    ShowBoard();
}

void CAdvertBetView::RemoveBoardRow(const PlayerRecord& player)
{
    m_board.RemoveRow(player.nUserId);
    ShowBoard();
}

// Starts over from the present seats. Unlike a table entry it does not call Rebuild, so games held
// in the table buffer are not read back.
void CAdvertBetView::ReloadBoardRows()
{
    m_board.Clear();
    m_board.RemoveAllRows();
    AddSeatRows();
    ShowBoard();
}

void CAdvertBetView::ClearRecordBoard()
{
    m_board.Clear();
    ShowBoard();
}

void CAdvertBetView::ShowBoard()
{
    if (m_list.GetSafeHwnd() == nullptr || !m_bListColumns)
        return;
    m_list.SendMessage(WM_SETREDRAW, FALSE, 0);
    CHeaderCtrl* pHeader = m_list.GetHeaderCtrl();
    // Goes from the right, as deleting a column shifts those after it: with five columns, 4 goes
    // first. Without a header c starts at -1 and nothing is deleted.
    for (int c = pHeader ? pHeader->GetItemCount() - 1 : -1; c >= CRecordBoard::COL_FIRST_GAME; --c)
        m_list.DeleteColumn(c);
    for (int c = CRecordBoard::COL_FIRST_GAME; c < m_board.GetColumnCount(); ++c)
        m_list.InsertColumn(c, m_board.ColumnTitle(c), LVCFMT_CENTER, GAME_COLUMN_WIDTH);
    m_list.DeleteAllItems();
    for (int r = 0; r < m_board.GetRowCount(); ++r) {
        const CRecordBoard::Row& row = m_board.GetRow(r);
        m_list.InsertItem(r, row.cells[CRecordBoard::COL_NAME], 0);
        m_list.SetItemData(r, static_cast<DWORD_PTR>(row.nUserId));
        for (size_t c = CRecordBoard::COL_TOTAL; c < row.cells.size(); ++c)
            m_list.SetItemText(r, static_cast<int>(c), row.cells[c]);
    }
    m_list.SendMessage(WM_SETREDRAW, TRUE, 0);
    // Turning redraw on again does not repaint what changed meanwhile, so the whole list is
    // invalidated.
    m_list.Invalidate();
}
