/*
 * Gives the safe-box dialogs their look and the transfer dialogs their amount box. OnPaint draws
 * the separator where PlaceSeparator moved its control and then calls PaintExtra, so a derived
 * dialog paints on top. In CSilverTransferDlg, m_recent and the combo box hold the same amounts in
 * the same order: LoadRecentAmounts fills both from the settings, and RememberAmount changes both
 * and writes the list back. A derived OnInitDialog calls its base first, because the controls are
 * used right after it.
 */
#include "SafeBoxDialog.h"

#include "Dc.h"
#include "DrawHelpers.h"
#include "GameApp.h"
#include "GameChannel.h"
#include "ZflSystem.h"
#include "kvskin/kvSkin.h"

#include "dialogs/SafeBoxCommon_rc.h"

namespace {

const char kDepositSection[] = "DEPOSIT";
const char kNoAmount[] = "请输入银子数额。";
// The separator's line takes the skin's colour 2.
const int kSeparatorColour = 2;

} // namespace

BEGIN_MESSAGE_MAP(CSafeBoxDialog, CDialog)
    ON_WM_PAINT()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CSafeBoxDialog::CSafeBoxDialog(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

BOOL CSafeBoxDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    skinppSetDialogEraseBkgnd(m_hWnd, TRUE);
    return TRUE;
}

void CSafeBoxDialog::PlaceSeparator(int nNumerator, int nDenominator)
{
    CWnd* pLine = GetDlgItem(IDC_SAFEBOX_SEPARATOR);
    if (pLine == nullptr)
        return;
    CRect rc;
    GetClientRect(&rc);
    // Multiplying before dividing matters in integers: at height 240, 240 * 3 / 4 is 180, while 3
    // / 4 alone would be 0.
    pLine->MoveWindow(10, rc.Height() * nNumerator / nDenominator, rc.Width() - 20, 2);
}

// The skin paints the background; the line goes over it. (The library takes
// the background erase for itself, so the line is drawn with the paint.)
void CSafeBoxDialog::OnPaint()
{
    CPaintDC dc(this);
    if (CWnd* pLine = GetDlgItem(IDC_SAFEBOX_SEPARATOR)) {
        CRect rc;
        // The rectangle comes from the control itself in screen coordinates, so the line follows
        // wherever the control was moved.
        pLine->GetWindowRect(&rc);
        ScreenToClient(&rc);
        DrawHLine(dc, KvSkinGetColor(kSeparatorColour), rc.left, rc.right, rc.top);
    }
    PaintExtra(&dc);
}

HBRUSH CSafeBoxDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hBrush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    // Windows sends this code for read-only and disabled edits as well as for static texts, so
    // they turn transparent too.
    if (nCtlColor == CTLCOLOR_STATIC) {
        pDC->SetBkMode(TRANSPARENT);
        // A stock brush is never deleted, so returning it on each call leaks nothing. The hollow
        // one lets the skinned background show through.
        return static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH));
    }
    return hBrush;
}

CGameChannel* CSafeBoxDialog::GetChannel() const
{
    CGameApp* pApp = GetGameApp();
    return pApp ? pApp->GetChannel() : nullptr;
}

void CSafeBoxDialog::ShowStatus(LPCTSTR pszText)
{
    if (CGameApp* pApp = GetGameApp())
        pApp->ShowStatusText(pszText, TRUE);
}

void CSafeBoxDialog::HideStatus()
{
    if (CGameApp* pApp = GetGameApp())
        pApp->ShowStatusText(nullptr, FALSE);
    // Blocks the UI thread for the pause, even when there is no application object.
    ZflSleep(100);
}

int CSafeBoxDialog::ShowBox(LPCTSTR pszText, UINT nType)
{
    // Answers the button pressed, so nType may also ask a question.
    return MessageBox(pszText, m_strName, nType);
}

// --- CSilverTransferDlg -----------------------------------------------------------

CSilverTransferDlg::CSilverTransferDlg(UINT nIDTemplate, int nAmountId, LPCTSTR pszRecentKey, CWnd* pParent)
    : CSafeBoxDialog(nIDTemplate, pParent), m_nAmountId(nAmountId), m_strRecentKey(pszRecentKey)
{
}

BOOL CSilverTransferDlg::OnInitDialog()
{
    CSafeBoxDialog::OnInitDialog();
    PlaceSeparator(2, 3);
    SetDlgItemText(IDC_SAFEBOX_NAME, m_strName);
    // Both controls share this font, which must outlive them because they hold only its handle.
    m_font.CreateFont(16, 0, 0, 0, FW_BOLD, FALSE, FALSE, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "system");
    for (int nId : {IDC_SAFEBOX_NAME, m_nAmountId})
        if (CWnd* pWnd = GetDlgItem(nId))
            pWnd->SetFont(&m_font);
    LoadRecentAmounts();
    // Zero or less leaves the box without a preset amount.
    if (m_nAmount > 0)
        ShowAmount(m_nAmount);
    return TRUE;
}

CString CSilverTransferDlg::GetSettingsPath() const
{
    CGameApp* pApp = GetGameApp();
    return pApp ? pApp->GetAppIniPath() : CString();
}

void CSilverTransferDlg::LoadRecentAmounts()
{
    // Holds far more than a full list needs: 16 amounts of 10 digits, each with its '|', take 176
    // characters. Without a settings path the buffer stays empty and so does the list.
    char szText[CRecentAmounts::kMaxTextLength + 1] = {};
    const CString strPath = GetSettingsPath();
    if (!strPath.IsEmpty())
        ZflGetProfileString(kDepositSection, m_strRecentKey, "", szText, sizeof szText, strPath);
    m_recent.Load(szText);
    for (int nAmount : m_recent.Amounts())
        AddToAmountBox(nAmount);
}

void CSilverTransferDlg::AddToAmountBox(int nAmount)
{
    HWND hBox = GetDlgItem(m_nAmountId)->GetSafeHwnd();
    CString strAmount;
    strAmount.Format("%d", nAmount);
    const LRESULT nIndex = ::SendMessageA(hBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>((LPCTSTR)strAmount));
    // CB_ERR and CB_ERRSPACE are negative and must not be used as an index below.
    if (nIndex < 0)
        return;
    ::SendMessageA(hBox, CB_SETITEMDATA, static_cast<WPARAM>(nIndex), nAmount);
    ::SendMessageA(hBox, CB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), 16);
}

BOOL CSilverTransferDlg::ReadAmount(int& nAmount)
{
    // The whole text: a cut one could read as another amount.
    CString strText;
    CWnd* pBox = GetAmountBox();
    if (pBox != nullptr)
        pBox->GetWindowText(strText);
    // nAmount is written only on success, so after FALSE the caller's value is unchanged.
    if (ParseSilverAmount(strText, nAmount))
        return TRUE;
    ShowBox(kNoAmount);
    if (pBox != nullptr)
        pBox->SetFocus();
    return FALSE;
}

void CSilverTransferDlg::ShowAmount(int nAmount)
{
    SetDlgItemInt(m_nAmountId, static_cast<UINT>(nAmount), TRUE);
}

void CSilverTransferDlg::RememberAmount(int nAmount)
{
    // Taken before Remember, since the size is the only sign that an old amount was dropped: 5
    // growing to 6 dropped none, 16 staying 16 dropped one.
    const size_t nKept = m_recent.Amounts().size();
    // A duplicate or non-positive amount ends here, with box and settings untouched.
    if (!m_recent.Remember(nAmount))
        return;
    // The box lists what the list holds: the oldest leaves both.
    if (m_recent.Amounts().size() == nKept)
        SendDlgItemMessageA(m_hWnd, m_nAmountId, CB_DELETESTRING, 0, 0);
    AddToAmountBox(nAmount);
    const CString strPath = GetSettingsPath();
    if (!strPath.IsEmpty())
        ZflWriteProfileString(kDepositSection, m_strRecentKey, m_recent.Format(), strPath);
}
