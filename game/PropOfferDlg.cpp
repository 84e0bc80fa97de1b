/*
 * Draws the recommendation card and the offer pop-up built on it. COfferArt loads the images and
 * fonts once and paints the background, title, picture and price; CPropOfferDlg adds the advice
 * lines between DrawCard and DrawPrice. The kind picks the picture, the lines and the price, while
 * the purchase itself runs in the base class.
 */
#include "PropOfferDlg.h"

#include "Dc.h"
#include "TeskApp.h"
#include "dialogs/PropOfferDlg_rc.h"

const CRect COfferArt::kPictureBox(10, 32, 85, 123);
const COLORREF COfferArt::kTitleColor = RGB(210, 249, 162);
const COLORREF COfferArt::kTextColor = RGB(82, 97, 63);

COfferArt::COfferArt()
{
    LoadSkin1Image(m_background, "recommendbk.bmp");
    LoadSkin1Image(m_pictures[0], "recommendffql.bmp");
    LoadSkin1Image(m_pictures[1], "recommendjfylm.bmp");
    CreatePropsFont(m_font13, 13);
    CreatePropsFont(m_font13Bold, 13, FW_BOLD);
    CreatePropsFont(m_font15, 15);
}

void COfferArt::DrawCard(CDC& dc, const CRect& rc, LPCTSTR pszTitle, int nKind)
{
    const HDC hDC = dc.GetSafeHdc();
    m_background.Draw(hDC, rc);
    CFont* pOld = dc.SelectObject(&m_font13);
    dc.SetTextColor(kTitleColor);
    dc.TextOut(6, 6, pszTitle);
    dc.SelectObject(pOld);
    // Another kind gets the card without a picture; the test also keeps the index within the two
    // pictures.
    if (nKind == PROP_CLEAR_NEGATIVE || nKind == PROP_SCORE_JUMP)
        m_pictures[nKind - 1].Draw(hDC, kPictureBox);
}

void COfferArt::DrawPrice(CDC& dc, int nKind, BOOL bMember)
{
    LPCTSTR pszPrice = PropPriceText(nKind, bMember);
    CFont* pOld = dc.SelectObject(&m_font13Bold);
    dc.SetTextColor(RGB(100, 100, 100));
    dc.TextOut(13, 109, pszPrice);
    // The width is taken with the bold font still selected, so the unit starts right after the
    // number: a price 20 pixels wide puts it at 33.
    const int x = 13 + dc.GetTextExtent(pszPrice).cx;
    dc.SelectObject(&m_font13);
    dc.TextOut(x, 109, "(万两)");
    dc.SelectObject(pOld);
}

BEGIN_MESSAGE_MAP(CPropOfferDlg, CPropPurchasePopup)
    ON_BN_CLICKED(IDC_PROP_OFFER_BUY, OnBuy)
    ON_BN_CLICKED(IDC_PROP_OFFER_CLOSE, OnClosePopup)
END_MESSAGE_MAP()

CPropOfferDlg::CPropOfferDlg() : CPropPurchasePopup(IDD_PROP_OFFER, IDC_PROP_OFFER_BUY, TRUE, 236, 145, 226, 135, 26)
{
}

BOOL CPropOfferDlg::OnInitDialog()
{
    CPropPurchasePopup::OnInitDialog();
    SetWindowText("推荐");
    if (CWnd* p = GetDlgItem(IDC_PROP_OFFER_CLOSE))
        p->MoveWindow(210, 4, 12, 12);
    if (CWnd* p = GetDlgItem(IDC_PROP_OFFER_BUY))
        p->MoveWindow(120, 99, 70, 23);
    return TRUE;
}

void CPropOfferDlg::PaintPopup(CDC& dc, const CRect& rc)
{
    const int nKind = GetKind();
    // Kind 0, an offer not yet chosen, paints nothing; kLines below has rows for kinds 1 and 2.
    if (nKind != PROP_CLEAR_NEGATIVE && nKind != PROP_SCORE_JUMP)
        return;
    m_art.DrawCard(dc, rc, "推荐", nKind);
    // One row per kind. The second has three lines and ends with nullptr; the blanks in its third
    // line leave room for the score drawn afterwards.
    static const char* const kLines[2][4] = {
        {"  今天发挥不好哦？", "积分是负的呢>_<！", "试试它马上清除负分", "哦！"},
        {"  游戏积分好像不够", "高呢>_<，试试它，", "马上升到    分哦！", nullptr},
    };
    CFont* pOld = dc.SelectObject(&m_art.m_font13);
    dc.SetTextColor(COfferArt::kTextColor);
    const int x = COfferArt::kPictureBox.right + 10;
    // Line height of the selected font plus 2 pixels, so the font has to be selected first.
    const int nStep = dc.GetTextExtent("dd").cy + 2;
    int y = COfferArt::kPictureBox.top + 6;
    for (const char* pszLine : kLines[nKind - 1]) {
        if (pszLine == nullptr)
            break;
        dc.TextOut(x, y, pszLine);
        y += nStep;
    }
    if (nKind == PROP_SCORE_JUMP) {
        // Puts "30" into the blanks of the third line: past the four characters before them, and
        // two steps below the first line. With a step of 15 that is y = 32 + 6 + 30 = 68. The
        // position depends on the wording in kLines, so change both together.
        const int nGap = dc.GetTextExtent("马上升到").cx + 4;
        dc.SetTextColor(RGB(253, 116, 49));
        dc.TextOut(x + nGap, COfferArt::kPictureBox.top + 6 + 2 * nStep, "30");
    }
    dc.SelectObject(pOld);
    const CTeskApp* pApp = App();
    m_art.DrawPrice(dc, nKind, pApp != nullptr && pApp->IsMember(pApp->GetUserId()));
}
