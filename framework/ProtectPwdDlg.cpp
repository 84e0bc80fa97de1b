/*
 * Shows the challenge as painted glyphs and turns the typed digits into m_nResult. OnInitDialog
 * builds the glyph bitmaps that the base class's OnPaint later reaches through PaintExtra.
 * SetChallenge belongs before DoModal, since nothing here repaints for a later challenge. OnOK
 * alone stores a result; OnOK and OnCancel both empty the edit before the dialog ends, and
 * m_nResult then stays until WipeResult.
 */
#include "ProtectPwdDlg.h"

#include "ChallengeGlyphs.h"
#include "Dc.h"
#include "DrawHelpers.h"
#include "GameApp.h"
#include "SoundHelpers.h"
#include "WaitCursor.h"

#include "dialogs/ProtectPwdDlg_rc.h"

#include <mmsystem.h>

namespace {

const char kCalculatePage[] = "/security/calculate.html";
const char kBadResult[] = "请输入计算结果：不超过9位的数字。";

} // namespace

BEGIN_MESSAGE_MAP(CProtectPwdDlg, CSafeBoxDialog)
    ON_STN_CLICKED(IDC_PROTECT_LINK, OnLinkClicked)
END_MESSAGE_MAP()

CProtectPwdDlg::CProtectPwdDlg(CWnd* pParent) : CSafeBoxDialog(IDD_PROTECT_PWD, pParent) {}

void CProtectPwdDlg::WipeResult()
{
    WipeSecret(&m_nResult, sizeof m_nResult);
}

BOOL CProtectPwdDlg::OnInitDialog()
{
    CSafeBoxDialog::OnInitDialog();
    PlaceSeparator(3, 4);
    if (CWnd* pPicture = GetDlgItem(IDC_PROTECT_PICTURE)) {
        pPicture->ModifyStyle(0, SS_BITMAP | SS_CENTERIMAGE);
        // The picture control is only lent the handle, so the bitmap is a member and lives as long
        // as the dialog object.
        if (m_picture.LoadBitmap(IDB_PROTECT_PICTURE))
            pPicture->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_picture.GetSafeHandle()));
    }
    m_edit.SubclassDlgItem(IDC_PROTECT_RESULT, this);
    // WM_SETFONT does not copy a font, so this one is a member too and must outlive the edit.
    m_font.CreateFont(28, 0, 0, 0, FW_BOLD, FALSE, FALSE, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "system");
    m_edit.SetFont(&m_font);
    m_edit.LimitText(9);
    m_link.SubclassDlgItem(IDC_PROTECT_LINK, this);
    m_link.SetUnderline(TRUE);
    for (int n = 0; n < kGlyphCount; ++n)
        m_glyphs[n].CreateBitmap(kGlyphWidth, kGlyphHeight, 1, 1, GetChallengeGlyph(n));
    return TRUE;
}

CRect CProtectPwdDlg::GetGlyphRect(int k) const
{
    // From the number's place relative to the window, 28 higher, as the
    // client area is drawn.
    CRect rcWindow, rcPlace;
    GetWindowRect(&rcWindow);
    if (CWnd* pPlace = GetDlgItem(IDC_PROTECT_CHALLENGE))
        pPlace->GetWindowRect(&rcPlace);
    // With the window at screen (200, 250) and the number's place at (300, 400), x is 100 plus the
    // glyph's offset and y is 400 - 250 - 28 = 122.
    const int x = rcPlace.left - rcWindow.left + (k < 8 ? ChallengeDigitOffset(k) : kChallengeSeparatorOffset);
    const int y = rcPlace.top - rcWindow.top - 28;
    return CRect(x, y, x + kGlyphWidth, y + kGlyphHeight);
}

void CProtectPwdDlg::PaintExtra(CDC* pDC)
{
    CDC mem;
    if (!mem.CreateCompatibleDC(pDC))
        return;
    for (int k = 0; k < 9; ++k) {
        const int nGlyph = ChallengeGlyphAt(m_nChallenge, k);
        // A negative index means nothing is drawn at this position; the others keep their places.
        if (nGlyph < 0)
            continue;
        CBitmap* pOld = mem.SelectObject(&m_glyphs[nGlyph]);
        const CRect rc = GetGlyphRect(k);
        ColorKeyBlt(*pDC, rc.left, rc.top, kGlyphWidth, kGlyphHeight, mem, 0, 0, RGB(255, 255, 255));
        // A bitmap can be in only one DC at a time and cannot be deleted while selected, so each
        // glyph is taken out again.
        mem.SelectObject(pOld);
    }
}

void CProtectPwdDlg::OnLinkClicked()
{
    PlayHallSound("common", "hit.wav", SND_ASYNC | SND_NODEFAULT);
    CWaitCursor wait;
    if (CGameApp* pApp = GetGameApp())
        pApp->AskHallOpenUrl(pApp->GetMakerPageUrl(kCalculatePage), 1);
}

void CProtectPwdDlg::ClearEdit()
{
    // The edit's own buffer is overwritten before it is emptied.
    const int n = static_cast<int>(m_edit.SendMessage(WM_GETTEXTLENGTH));
    if (n > 0)
        m_edit.SetWindowText(CString('0', n));
    m_edit.SetWindowText("");
    m_edit.SetReadable(FALSE);
}

void CProtectPwdDlg::OnOK()
{
    char szText[16] = {};
    // The edit hands out its text only between these two calls; keep every read inside them.
    m_edit.SetReadable(TRUE);
    m_edit.GetWindowText(szText, sizeof szText);
    m_edit.SetReadable(FALSE);
    int nResult = 0;
    const BOOL bOk = ParseProtectResult(szText, nResult);
    // Wiped before the check, so the refused input leaves no copy on the stack either.
    WipeSecret(szText, sizeof szText);
    if (!bOk) {
        ShowBox(kBadResult);
        m_edit.SetFocus();
        return;
    }
    m_nResult = nResult;
    WipeSecret(&nResult, sizeof nResult);
    ClearEdit();
    EndDialog(IDOK);
}

void CProtectPwdDlg::OnCancel()
{
    // Has to come first, while the edit control still exists.
    ClearEdit();
    CSafeBoxDialog::OnCancel();
}
