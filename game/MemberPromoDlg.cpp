#include "MemberPromoDlg.h"

#include "Dc.h"
#include "LayeredAttributes.h"
#include "Util.h"
#include "dialogs/MemberPromoDlg_rc.h"
#include "kvSkin.h"

namespace {
const char* const kFrameFiles[6] = {"框.png", "框right.png", "框left.png",
                                    "框up.png", "框down.png", "小框.png"};
} // namespace

BEGIN_MESSAGE_MAP(CMemberPromoDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_PROMO_BUY, OnBuy)
    ON_BN_CLICKED(IDC_PROMO_CLOSE, OnCloseButton)
END_MESSAGE_MAP()

CMemberPromoDlg::CMemberPromoDlg()
{
    CString strFolder;
    GetModuleDir(strFolder);
    for (int i = 0; i < 6; ++i)
        m_frames[i].Load(strFolder + "skins\\skin1\\" + kFrameFiles[i], CDibImage::FormatPng);
    // GB2312: with the ANSI character set Wine draws the Chinese text as boxes.
    m_font.CreateFont(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, OUT_STRING_PRECIS,
                      CLIP_STROKE_PRECIS, DRAFT_QUALITY, FIXED_PITCH, "宋体");
}

BOOL CMemberPromoDlg::CreateMemberPromo(CWnd* pParent, IMemberPromoOwner* pOwner)
{
    m_pOwner = pOwner;
    if (GetSafeHwnd() != nullptr)
        return TRUE;
    return Create(IDD_MEMBER_PROMO, pParent);
}

BOOL CMemberPromoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    skinppSetDialogEraseBkgnd(m_hWnd, TRUE);
    ModifyStyleEx(0, WS_EX_LAYERED);
    SetLayeredAttributes(m_hWnd, PROMO_KEY_COLOR, PROMO_ALPHA, LWA_COLORKEY | LWA_ALPHA);
    return TRUE;
}

void CMemberPromoDlg::SetPositionCode(int nCode)
{
    if (nCode == m_nPositionCode)
        return;
    m_nPositionCode = nCode;
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

int CMemberPromoDlg::FrameIndexForCode(int nCode)
{
    if (nCode >= CODE_RIGHT && nCode <= CODE_DOWN)
        return nCode;
    if (nCode == CODE_SWORD || nCode == CODE_SHIELD)
        return 5;
    return 0;
}

void CMemberPromoDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CMemoryDC mem(&dc, &rc);
    mem.FillSolidRect(&rc, PROMO_KEY_COLOR);
    m_frames[FrameIndexForCode(m_nPositionCode)].Draw(mem.GetSafeHdc(), rc);
    CFont* pOld = mem.SelectObject(&m_font);
    mem.SetBkMode(TRANSPARENT);
    mem.SetTextColor(RGB(255, 255, 255));
    if (m_nPositionCode == CODE_SWORD) {
        mem.TextOut(50, 40, "Saphel会员，双倍积分");
    } else if (m_nPositionCode == CODE_SHIELD) {
        mem.TextOut(50, 40, "Saphel会员，免扣积分");
    } else {
        CString s;
        mem.TextOut(20, 15, "会员特权：");
        s.Format("%d.一定概率积分翻倍", 1);
        mem.TextOut(50, 35, s);
        s.Format("%d.一定概率输分减免", 2);
        mem.TextOut(50, 55, s);
    }
    mem.SelectObject(pOld);
}

BOOL CMemberPromoDlg::OnEraseBkgnd(CDC*) { return TRUE; }

void CMemberPromoDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (CWnd* pBuy = GetDlgItem(IDC_PROMO_BUY))
        pBuy->MoveWindow((cx - 78) / 2, cy - 44, 78, 30);
    if (CWnd* pClose = GetDlgItem(IDC_PROMO_CLOSE))
        pClose->MoveWindow(cx - 28, 10, 19, 16);
}

void CMemberPromoDlg::OnBuy()
{
    if (m_pOwner != nullptr)
        m_pOwner->OpenBuyMemberPage();
}

void CMemberPromoDlg::OnCloseButton() { ShowWindow(SW_HIDE); }
