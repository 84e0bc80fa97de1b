#include "PropBuyDlg.h"

#include "Dc.h"
#include "TeskApp.h"
#include "TeskPanes.h"
#include "dialogs/PropBuyDlg_rc.h"

namespace {

const COLORREF kGrey = RGB(128, 128, 128);
const COLORREF kPriceBlue = RGB(10, 100, 150);
const COLORREF kRed = RGB(255, 0, 0);
// The text lines right of the picture box.
const int kNameY = 38;
const int kUseY = 58;
const int kPriceY = 82;
const int kMemberY = 105;

LPCTSTR UseText(int nKind)
{
    return nKind == PROP_CLEAR_NEGATIVE ? "（可以使双扣的负分直接变成0）" : "（可以使双扣的积分提升到30）";
}

int TextWidth(CDC& dc, CFont& font, LPCTSTR pszText)
{
    CFont* pOld = dc.SelectObject(&font);
    const int cx = dc.GetTextExtent(pszText).cx;
    dc.SelectObject(pOld);
    return cx;
}

// Text in a font and colour; answers the x after it.
int DrawText(CDC& dc, int x, int y, LPCTSTR pszText, CFont& font, COLORREF cr)
{
    CFont* pOld = dc.SelectObject(&font);
    dc.SetTextColor(cr);
    dc.TextOut(x, y, pszText);
    const int cx = dc.GetTextExtent(pszText).cx;
    dc.SelectObject(pOld);
    return x + cx;
}

} // namespace

BEGIN_MESSAGE_MAP(CPropBuyDlg, CPropPurchasePopup)
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_PROP_BUY_BUY, OnBuy)
    ON_STN_CLICKED(IDC_PROP_BUY_MEMBER, OnBecomeMember)
    ON_BN_CLICKED(IDC_PROP_BUY_CLOSE, OnClosePopup)
END_MESSAGE_MAP()

CPropBuyDlg::CPropBuyDlg() : CPropPurchasePopup(IDD_PROP_BUY, IDC_PROP_BUY_BUY, FALSE, 388, 196, 378, 186, 28)
{
    AddLink(IDC_PROP_BUY_MEMBER);
    LoadSkin1Image(m_background, "buyprops_bk.bmp");
    LoadSkin1Image(m_frame, "PropsBottom.bmp");
    LoadSkin1Image(m_pictures[0], "ffql_props.png");
    LoadSkin1Image(m_pictures[1], "jfylm_props.png");
    LoadSkin1Image(m_badge, "zhe.png");
    LoadSkin1Image(m_memberIcon, "toolzuan.bmp");
    CreatePropsFont(m_font13, 13);
    CreatePropsFont(m_font13Bold, 13, FW_BOLD);
    CreatePropsFont(m_font14, 14);
    CreatePropsFont(m_font14Bold, 14, FW_BOLD);
    CreatePropsFont(m_font12, 12);
}

void CPropBuyDlg::SetPropKind(int nKind)
{
    SetKind(nKind);
    if (HasWindow()) {
        SetWindowText(PropName(nKind));
        PlaceMemberLink();
        Invalidate(FALSE);
    }
}

BOOL CPropBuyDlg::OnInitDialog()
{
    CPropPurchasePopup::OnInitDialog();
    SetWindowText(PropName(GetKind()));
    PlaceMemberLink();
    return TRUE;
}

void CPropBuyDlg::OnSize(UINT nType, int cx, int cy)
{
    CPropPurchasePopup::OnSize(nType, cx, cy);
    if (CWnd* pClose = GetDlgItem(IDC_PROP_BUY_CLOSE))
        pClose->MoveWindow(356, 6, 16, 16);
    if (CWnd* pBuy = GetDlgItem(IDC_PROP_BUY_BUY))
        pBuy->MoveWindow(283, 142, 85, 34);
    UpdateBuyButton();
}

// "成为会员" stands 113 px after the start of the member price.
void CPropBuyDlg::PlaceMemberLink()
{
    CWnd* pLink = GetDlgItem(IDC_PROP_BUY_MEMBER);
    if (pLink == nullptr)
        return;
    CClientDC dc(this);
    const int x = kPropPictureBox.right + 15 + TextWidth(dc, m_font13, "会员价格：");
    pLink->MoveWindow(x + 113, kMemberY, 55, 16);
}

void CPropBuyDlg::OnBecomeMember()
{
    CTeskApp* pApp = App();
    ITeskPanes* pPanes = pApp ? pApp->GetTeskPanes() : nullptr;
    if (ITableView* pTable = pPanes ? pPanes->GetTableView() : nullptr)
        pTable->OpenBuyMemberPage();
}

void CPropBuyDlg::PaintPopup(CDC& dc, const CRect& rc)
{
    const int nKind = GetKind();
    if (nKind != PROP_CLEAR_NEGATIVE && nKind != PROP_SCORE_JUMP)
        return;
    const HDC hDC = dc.GetSafeHdc();
    m_background.Draw(hDC, rc);
    DrawText(dc, 10, 6, PropName(nKind), m_font14, RGB(0, 0, 0));

    const CRect& box = kPropPictureBox;
    m_frame.Draw(hDC, box);
    m_pictures[nKind - 1].Draw(hDC, box);
    DrawText(dc, box.left + 2, box.bottom + 3, "购买成功后，自动", m_font12, kGrey);
    DrawText(dc, box.left + 2, box.bottom + 3 + 14, "在当前游戏中使用", m_font12, kGrey);

    const int x = box.right + 15;
    DrawText(dc, x, kNameY, PropName(nKind), m_font14Bold, RGB(0, 0, 0));
    DrawText(dc, box.right + 9, kUseY, UseText(nKind), m_font12, kGrey);
    CString price;
    price.Format("%s万两", PropPriceText(nKind, FALSE));
    CString member;
    member.Format("%s万两", PropPriceText(nKind, TRUE));
    DrawText(dc, DrawText(dc, x, kPriceY, "道具价格：", m_font13, RGB(0, 0, 0)), kPriceY, price, m_font13Bold,
             kPriceBlue);
    DrawText(dc, DrawText(dc, x, kMemberY, "会员价格：", m_font13, RGB(0, 0, 0)), kMemberY, member, m_font13Bold,
             kRed);
    m_badge.Draw(hDC, box.right + 146, kMemberY - 4, 20, 20);
    m_memberIcon.Draw(hDC, box.right + 176, kMemberY, 15, 12);

    const int y = rc.bottom - 36;
    if (IsOwnWatcher()) {
        DrawText(dc, 160, y, "旁观状态无法购买", m_font14, RGB(0, 0, 0));
    } else if (IsOwnMember()) {
        DrawText(dc, DrawText(dc, 15, y, "您仅需支付：", m_font14, RGB(0, 0, 0)) - 3, y, member, m_font14Bold,
                 kRed);
    } else {
        DrawText(dc, DrawText(dc, 15, y, "您需要支付：", m_font14, RGB(0, 0, 0)) - 3, y, price, m_font14Bold,
                 kPriceBlue);
    }
}
