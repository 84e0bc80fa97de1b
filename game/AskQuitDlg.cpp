/*
 * Offers leaving, staying or asking for leave, reading the app's table state at each step instead
 * of keeping a copy. OnInitDialog sets the ask button's text and state and places the buttons from
 * AskQuitLayout; OnAsk and OnOK test the same conditions again when clicked. A request is sent
 * first, then counted for the own chair, and then the dialog closes.
 */
#include "AskQuitDlg.h"

#include "AskQuitLayout.h"
#include "DrawHelpers.h"
#include "GameChatLines.h"
#include "SoundHelpers.h"
#include "TeskApp.h"
#include "ZflLog.h"
#include "dialogs/AskQuitDlg_rc.h"

namespace {

void Place(CWnd* pDlg, int nId, const CRect& rc)
{
    if (CWnd* p = pDlg->GetDlgItem(nId))
        MoveWindowDpi(p->GetSafeHwnd(), rc.left, rc.top, rc.Width(), rc.Height(), TRUE);
}

} // namespace

BEGIN_MESSAGE_MAP(CAskQuitDlg, CDialog)
    ON_BN_CLICKED(IDC_ASK_QUIT_ASK, OnAsk)
END_MESSAGE_MAP()

CAskQuitDlg::CAskQuitDlg(CWnd* pParent) : CDialog(IDD_ASK_QUIT, pParent) {}

int CAskQuitDlg::OwnRequests() const
{
    CTeskApp* pApp = GetTeskApp();
    // Without the app the count is 0, which IsAskQuitAllowed accepts; OnAsk therefore tests the
    // app pointer itself.
    return pApp ? pApp->GetTableState().GetQuitRequestCount(pApp->GetChairNo()) : 0;
}

BOOL CAskQuitDlg::HasFlaggedChair() const
{
    CTeskApp* pApp = GetTeskApp();
    return pApp != nullptr && pApp->GetTableState().HasFlaggedChair() != 0;
}

BOOL CAskQuitDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const int nMade = OwnRequests();
    SetDlgItemText(IDC_ASK_QUIT_ASK, AskQuitButtonText(nMade));
    if (CWnd* pAsk = GetDlgItem(IDC_ASK_QUIT_ASK))
        pAsk->EnableWindow(IsAskQuitAllowed(nMade));
    const AskQuitLayout layout = MakeAskQuitLayout(HasFlaggedChair());
    Place(this, IDC_ASK_QUIT_ASK, layout.ask);
    Place(this, IDCANCEL, layout.stay);
    if (layout.bForceQuitShown)
        Place(this, IDOK, layout.forceQuit);
    else if (CWnd* pForce = GetDlgItem(IDOK))
        pForce->ShowWindow(SW_HIDE);
    ::SendDlgItemMessageA(m_hWnd, IDC_ASK_QUIT_REASON, EM_LIMITTEXT, kQuitReasonLimit, 0);
    return TRUE;
}

BOOL CAskQuitDlg::PreTranslateMessage(MSG* pMsg)
{
    // Enter would press the default button or end the dialog.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN)
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CAskQuitDlg::OnOK()
{
    // Hiding the button in OnInitDialog does not stop an IDOK command, and a chair may have been
    // flagged since, so the state is read again.
    if (HasFlaggedChair())
        return;
    CDialog::OnOK();
}

void CAskQuitDlg::OnAsk()
{
    CTeskApp* pApp = GetTeskApp();
    if (pApp == nullptr || !IsAskQuitAllowed(OwnRequests()))
        return;
    PlayResSound(29013);
    CString strReason;
    GetDlgItemText(IDC_ASK_QUIT_REASON, strReason);
    // The request takes 63 bytes, cut at a whole character.
    pApp->GetRequests().SendQuitRequest(strReason);
    // Counted here so that the next opening of the dialog offers one request fewer.
    pApp->GetTableState().AddQuitRequest(pApp->GetChairNo());
    pApp->AppendChatText(ChatQuitRequestLine(*pApp, pApp->GetUserId()));
    ZflLogWrite("quit: asked the others");
    SendMessage(WM_CLOSE);
}
