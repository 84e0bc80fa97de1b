#include "QuickChatDlg.h"

#include "Dc.h"
#include "KeyedBlt.h"
#include "QuickPhrases.h"
#include "dialogs/QuickChatDlg_rc.h"
#include "kvSkin.h"

namespace {

const CRect kCloseButton(256, 8, 256 + 19, 8 + 28);
const int kPhraseLeft = 12, kPhraseTop = 10, kPhraseWidth = 232, kPhraseHeight = 25;
// The pop-up's size without its bitmap.
const CSize kDefaultSize(290, 420);

} // namespace

BEGIN_MESSAGE_MAP(CQuickChatDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CQuickChatDlg::CQuickChatDlg() : CDialog(IDD_QUICK_CHAT) {}

BOOL CQuickChatDlg::CreateQuickChat(CWnd* pPane, IQuickChatOwner* pOwner)
{
    m_pOwner = pOwner;
    m_hBackground = skinppGetBitmapRes("GameChatBg");
    if (GetSafeHwnd() != nullptr)
        return TRUE;
    return Create(IDD_QUICK_CHAT, pPane);
}

BOOL CQuickChatDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    skinppSetDialogEraseBkgnd(m_hWnd, TRUE);
    // The pop-up takes its bitmap's size, so the region holds all of it.
    const CSize size = m_hBackground ? BitmapSize(m_hBackground) : kDefaultSize;
    SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (CWnd* pClose = GetDlgItem(IDC_QUICK_CLOSE)) {
        pClose->SetWindowText("×");
        pClose->MoveWindow(&kCloseButton);
        pClose->ShowWindow(SW_SHOW);
    }
    for (int i = 0; i < QUICK_PHRASE_COUNT; ++i) {
        CWnd* pButton = GetDlgItem(IDC_QUICK_PHRASE_FIRST + i);
        if (pButton == nullptr)
            continue;
        // The template gives the buttons no text: each shows its phrase.
        pButton->SetWindowText(GetQuickPhrase(i));
        const int y = (i % QUICK_PHRASE_PAGE) * kPhraseHeight + kPhraseTop;
        pButton->MoveWindow(kPhraseLeft, y, kPhraseWidth, kPhraseHeight);
        pButton->ShowWindow(SW_HIDE);
    }
    ApplyBackgroundRegion();
    return TRUE;
}

void CQuickChatDlg::ShowQuickChatPage(int nPage)
{
    if (GetSafeHwnd() == nullptr)
        return;
    const int nFirst = nPage == 0 ? 0 : QUICK_PHRASE_PAGE;
    for (int i = 0; i < QUICK_PHRASE_COUNT; ++i)
        if (CWnd* pButton = GetDlgItem(IDC_QUICK_PHRASE_FIRST + i))
            pButton->ShowWindow(i >= nFirst && i < nFirst + QUICK_PHRASE_PAGE ? SW_SHOW : SW_HIDE);
    ShowWindow(SW_SHOW);
    RedrawWindow(nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CQuickChatDlg::ToggleAtButton(int nSex, const CRect& rcButton)
{
    if (GetSafeHwnd() == nullptr)
        return;
    if (IsWindowVisible()) {
        ShowWindow(SW_HIDE);
        return;
    }
    // Placed before it shows, so it never flashes where it stood.
    CRect rc;
    GetWindowRect(&rc);
    SetWindowPos(nullptr, rcButton.left + 48 - rc.Width(), rcButton.top - rc.Height(), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowQuickChatPage(QuickPhrasePageStart(nSex) == 0 ? 0 : 1);
}

BOOL CQuickChatDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nId = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && nId >= IDC_QUICK_PHRASE_FIRST && nId <= IDC_QUICK_PHRASE_LAST) {
        if (m_pOwner != nullptr && m_pOwner->SendQuickPhrase((int)(nId - IDC_QUICK_PHRASE_FIRST)))
            ShowWindow(SW_HIDE);
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && nId == IDC_QUICK_CLOSE) {
        ShowWindow(SW_HIDE);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// A modeless pop-up: Enter and Escape only hide it.
void CQuickChatDlg::OnOK() { ShowWindow(SW_HIDE); }
void CQuickChatDlg::OnCancel() { ShowWindow(SW_HIDE); }

BOOL CQuickChatDlg::OnEraseBkgnd(CDC*) { return TRUE; }

void CQuickChatDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CMemoryDC mem(&dc, &rc);
    mem.FillSolidRect(&rc, TABLE_KEY_COLOR);
    if (m_hBackground != nullptr) {
        const CSize size = BitmapSize(m_hBackground);
        CDC src;
        src.CreateCompatibleDC(&mem);
        CBitmap* pOld = src.SelectObject(CBitmap::FromHandle(m_hBackground));
        mem.BitBlt(0, 0, size.cx, size.cy, &src, 0, 0, SRCCOPY);
        src.SelectObject(pOld);
    }
    ApplyBackgroundRegion();
}

// The shape follows the bitmap, so it is set only when that changes, and
// without a redraw (inside WM_PAINT it would paint again without end).
void CQuickChatDlg::ApplyBackgroundRegion()
{
    if (m_hBackground == m_hRegionBackground)
        return;
    m_hRegionBackground = m_hBackground;
    HRGN hRgn = m_hBackground ? skinppCreateRgnFromFile(m_hBackground, TABLE_KEY_COLOR) : nullptr;
    SetWindowRgn(hRgn, FALSE); // the window owns the region from here
}
