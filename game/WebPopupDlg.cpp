/*
 * Runs a bitmap-framed web page from the creation of its window to its end. CreatePopup builds the
 * window, and OnInitDialog asks the derived class for the place on screen. An address then travels
 * by message: PostPage queues it, and OnPageArrived makes the web control if there is none and
 * navigates it. The fixed layout table given to the constructor drives child placement and
 * painting alike, so a new pop-up needs a table, a PlaceOnScreen and perhaps a title.
 */
#include "WebPopupDlg.h"

#include "Dc.h"
#include "GameMessages.h"
#include "MachineId.h"
#include "TableEnteredUrl.h"
#include "Util.h"
#include "dialogs/ExchangeDlg_rc.h"
#include "dialogs/InnerWebDlg_rc.h"

#include <algorithm>
#include <memory>

// Both close ids lead to one handler, so the base class serves either dialog template.
BEGIN_MESSAGE_MAP(CWebPopupDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_NCHITTEST()
    ON_COMMAND(IDC_INNER_WEB_CLOSE, OnCloseButton)
    ON_COMMAND(IDC_EXCHANGE_CLOSE, OnCloseButton)
    ON_MESSAGE(WM_GAME_TABLE_ENTERED, OnPageArrived)
    ON_MESSAGE(WM_GAME_URL_COMMAND, OnUrlCommand)
END_MESSAGE_MAP()

const WebPopupLayout CInnerWebDlg::kLayout = {
    IDD_INNER_WEB, IDC_INNER_WEB_CLOSE, {326, 263},
    {"InnerWeb_Top1.bmp", "InnerWeb_Bottom1.bmp", "InnerWeb_Left1.bmp", "InnerWeb_Right1.bmp"},
    {{0, 0, 326, 30}, {3, 263, 323, 265}, {0, 0, 2, 265}, {324, 0, 326, 265}},
    {3, 30, 323, 260},
    {305, 5, 325, 25},
};

// The page fills just what the borders leave: x from 5 to 575, y from 30 to 456.
const WebPopupLayout CExchangeDlg::kLayout = {
    IDD_EXCHANGE, IDC_EXCHANGE_CLOSE, {580, 460},
    {"ExchAct_Top.bmp", "ExchAct_Bottom.bmp", "ExchAct_Left.bmp", "ExchAct_Right.bmp"},
    {{0, 0, 580, 30}, {0, 456, 580, 460}, {0, 0, 5, 480}, {575, 0, 580, 480}},
    {5, 30, 575, 456},
    {540, 0, 574, 23},
};

// The layout is kept by reference and must outlive the object; both derived classes pass a static
// table.
CWebPopupDlg::CWebPopupDlg(const WebPopupLayout& layout) : m_layout(layout)
{
    CString strFolder;
    GetModuleDir(strFolder);
    for (int i = 0; i < 4; ++i)
        m_borders[i].Load(strFolder + "skins\\skin1\\" + layout.borderFiles[i], CDibImage::FormatBmp);
}

CWebPopupDlg::~CWebPopupDlg()
{
    // The window goes while m_page and the border images still exist, since members are destroyed
    // after this body.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CWebPopupDlg::CreatePopup(CWnd* pPane, CWnd* pMainWnd)
{
    // Stored before Create, because OnInitDialog runs inside it and passes both to PlaceOnScreen.
    // A window already open is kept where it is.
    m_pPane = pPane;
    m_pMainWnd = pMainWnd;
    m_strPageUrl.Empty();
    if (GetSafeHwnd() != nullptr)
        return TRUE;
    return Create(m_layout.nTemplate, pPane);
}

BOOL CWebPopupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const CRect rc = PlaceOnScreen(m_pPane, m_pMainWnd);
    SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceChildren();
    return TRUE;
}

BOOL CWebPopupDlg::PostPage(LPCTSTR pszUrl)
{
    return GetSafeHwnd() != nullptr && PostTableEnteredUrl(GetSafeHwnd(), pszUrl);
}

// The web control takes the place of static 3002 and goes to the address.
LRESULT CWebPopupDlg::OnPageArrived(WPARAM wParam, LPARAM)
{
    // A message that yields no address leaves the page and m_strPageUrl as they were.
    const CString url = TakeTableEnteredUrl(wParam);
    if (url.IsEmpty())
        return 0;
    // Later addresses reuse the control. The host list and filter are set before the first
    // Navigate, so that page is already subject to them.
    if (m_page.GetSafeHwnd() == nullptr && m_page.CreateFromStatic(IDC_INNER_WEB_PAGE, this)) {
        m_page.SetPostToParent(TRUE);
        m_page.SetHostListFile(GetDomainDatPath());
        m_page.EnableHostFilter(TRUE);
    }
    m_strPageUrl = url;
    if (m_page.GetSafeHwnd() != nullptr)
        m_page.Navigate(url);
    PlaceChildren();
    if (CWnd* pPage = GetDlgItem(IDC_INNER_WEB_PAGE))
        pPage->ShowWindow(SW_SHOW);
    return 0;
}

void CWebPopupDlg::PlaceChildren()
{
    // A child that does not exist yet is skipped, as a size message can come during creation.
    if (CWnd* pPage = GetDlgItem(IDC_INNER_WEB_PAGE))
        pPage->MoveWindow(&m_layout.page);
    if (CWnd* pClose = GetDlgItem(m_layout.nCloseId))
        pClose->MoveWindow(&m_layout.close);
}

void CWebPopupDlg::OnSize(UINT, int, int)
{
    if (GetSafeHwnd() != nullptr)
        PlaceChildren();
}

void CWebPopupDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CMemoryDC mem(&dc, &rc);
    mem.FillSolidRect(&rc, ::GetSysColor(COLOR_3DFACE));
    for (int i = 0; i < 4; ++i)
        m_borders[i].Draw(mem.GetSafeHdc(), m_layout.borders[i]);
    // Last, because the exchange title at (8, 7) lies on the top border, which would cover it.
    DrawTitle(mem);
}

// Any point of the client area drags the pop-up.
LRESULT CWebPopupDlg::OnNcHitTest(CPoint point)
{
    // The point comes in screen coordinates, so the client rectangle is converted to match.
    CRect rc;
    GetClientRect(&rc);
    ClientToScreen(&rc);
    if (rc.PtInRect(point))
        return HTCAPTION;
    return CDialog::OnNcHitTest(point);
}

// The page's member-close link closes the pop-up; any command taken is freed.
LRESULT CWebPopupDlg::OnUrlCommand(WPARAM wParam, LPARAM)
{
    std::unique_ptr<CAppUrlCommand> pCommand(TakeUrlCommand(wParam));
    if (pCommand && pCommand->IsMemberCloseCommand())
        DestroyWindow();
    return 0;
}

// The dialog is modeless, so DestroyWindow ends it; EndDialog would only hide it.
void CWebPopupDlg::OnCloseButton()
{
    ShowWindow(SW_HIDE);
    DestroyWindow();
}

// Escape closes the pop-up as its button does; the object stays.
void CWebPopupDlg::OnCancel() { OnCloseButton(); }

CRect CInnerWebDlg::PlaceOnScreen(CWnd*, CWnd* pMainWnd)
{
    CRect main(0, 0, 0, 0);
    if (pMainWnd != nullptr && pMainWnd->GetSafeHwnd() != nullptr)
        pMainWnd->GetWindowRect(&main);
    // A main window at (0, 0) sized 1024 x 768 gives (674, 468), leaving 24 pixels to its right
    // edge and 37 below.
    const CPoint at(main.left + main.Width() - 350, main.top + main.Height() - 300);
    return CRect(at, CSize(kLayout.size));
}

CExchangeDlg::CExchangeDlg()
    : CWebPopupDlg(kLayout)
{
    // GB2312: with the ANSI character set Wine draws the Chinese text as boxes.
    m_font.CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, OUT_STRING_PRECIS, CLIP_STROKE_PRECIS,
                      DRAFT_QUALITY, FIXED_PITCH, "宋体");
}

CRect CExchangeDlg::PlaceOnScreen(CWnd* pPane, CWnd*)
{
    CRect pane(0, 0, 0, 0);
    if (pPane != nullptr && pPane->GetSafeHwnd() != nullptr)
        pPane->GetWindowRect(&pane);
    // Half of the edges' sum less the width centres it: a pane from 100 to 900 gives 210. A
    // negative result becomes 0, also without a pane.
    const int x = std::max(0L, (pane.left + pane.right - kLayout.size.cx) / 2);
    const int y = std::max(0L, (pane.top + pane.bottom - kLayout.size.cy) / 2);
    return CRect(CPoint(x, y), CSize(kLayout.size));
}

void CExchangeDlg::DrawTitle(CDC& dc)
{
    CFont* pOld = dc.SelectObject(&m_font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.TextOut(8, 7, "奖品兑换");
    // m_font must not stay selected, as GDI cannot delete a font still in use by a device context.
    dc.SelectObject(pOld);
}
