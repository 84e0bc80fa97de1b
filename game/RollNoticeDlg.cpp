/*
 * Gives the notice queue its window: timer messages go to OnNextTimer and OnScrollTimer of the
 * queue class, which call back through the overrides here to repaint, show the bar and reach the
 * chat. CreateRollNotice must run first, since it sets the owner and starts the one-second timer.
 * Painting reads the queue's first text and its current position.
 */
#include "RollNoticeDlg.h"

#include "Dc.h"
#include "GamePanes.h"
#include "LayeredAttributes.h"
#include "Util.h"
#include "dialogs/RollNoticeDlg_rc.h"
#include "kvSkin.h"

BEGIN_MESSAGE_MAP(CRollNoticeDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CRollNoticeDlg::CRollNoticeDlg()
{
    CString strFolder;
    GetModuleDir(strFolder);
    m_bar.Load(strFolder + "skins\\skin1\\rollbar.png", CDibImage::FormatPng);
    // GB2312: with the ANSI character set Wine draws the Chinese text as boxes.
    m_font.CreateFont(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, OUT_STRING_PRECIS,
                      CLIP_STROKE_PRECIS, DRAFT_QUALITY, FIXED_PITCH, "宋体");
}

BOOL CRollNoticeDlg::CreateRollNotice(CWnd* pParent, IRollNoticeOwner* pOwner)
{
    // Set on each call, so a repeated call can change the owner while the window and a running
    // timer stay as they are.
    m_pOwner = pOwner;
    if (GetSafeHwnd() == nullptr && !Create(IDD_ROLL_NOTICE, pParent))
        return FALSE;
    if (m_nNextTimer == 0)
        m_nNextTimer = SetTimer(TIMER_NEXT, NEXT_MS, nullptr);
    return TRUE;
}

BOOL CRollNoticeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    skinppSetDialogEraseBkgnd(m_hWnd, TRUE);
    // The layered style has to be on before the attributes are set, or Windows refuses them.
    ModifyStyleEx(0, WS_EX_LAYERED);
    SetLayeredAttributes(m_hWnd, ROLL_KEY_COLOR, ROLL_ALPHA, LWA_COLORKEY | LWA_ALPHA);
    // No focus: the dialog manager would make the hidden bar the active window.
    return FALSE;
}

void CRollNoticeDlg::OnDestroy()
{
    // Windows drops the timers with the window; the zero lets a later CreateRollNotice start a new
    // one.
    m_nNextTimer = 0;
    CDialog::OnDestroy();
}

void CRollNoticeDlg::OnTimer(UINT_PTR nId)
{
    if (nId == TIMER_NEXT)
        OnNextTimer();
    else if (nId == TIMER_SCROLL)
        OnScrollTimer();
    else
        CDialog::OnTimer(nId);
}

void CRollNoticeDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CMemoryDC mem(&dc, &rc);
    // Pixels the image leaves uncovered keep the key colour and so stay transparent on the screen.
    mem.FillSolidRect(&rc, ROLL_KEY_COLOR);
    m_bar.Draw(mem.GetSafeHdc(), rc);
    if (HasText()) {
        CFont* pOld = mem.SelectObject(&m_font);
        mem.SetBkMode(TRANSPARENT);
        mem.SetTextColor(RGB(255, 255, 255));
        mem.TextOut(GetTextX(), GetTextY(), GetText(0));
        mem.SelectObject(pOld);
    }
}

// OnPaint fills the whole client area, so erasing first would only add flicker.
BOOL CRollNoticeDlg::OnEraseBkgnd(CDC*) { return TRUE; }

DWORD CRollNoticeDlg::GetTick() { return ::GetTickCount(); }

int CRollNoticeDlg::GetClientRight()
{
    CRect rc;
    GetClientRect(&rc);
    return rc.right;
}

void CRollNoticeDlg::StartScrollTimer() { SetTimer(TIMER_SCROLL, SCROLL_MS, nullptr); }

void CRollNoticeDlg::StopScrollTimer() { KillTimer(TIMER_SCROLL); }

void CRollNoticeDlg::RepaintNow()
{
    // Invalidate alone would leave the painting to a later WM_PAINT; UpdateWindow sends it now, so
    // each one-pixel step is drawn.
    Invalidate(FALSE);
    UpdateWindow();
}

// Shown without activation: the bar must not take the focus from the chat
// input or the table.
void CRollNoticeDlg::ShowBar(BOOL bShow) { ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE); }

void CRollNoticeDlg::ShowBuyButton(BOOL bShow)
{
    if (m_pOwner != nullptr)
        m_pOwner->ShowBuyMemberButton(bShow);
}

void CRollNoticeDlg::CopyToChat(const CString& strText)
{
    IGameChatPane* pChat = m_pOwner != nullptr ? m_pOwner->GetRollChatPane() : nullptr;
    if (pChat == nullptr)
        return;
    pChat->AppendChatMarkup(strText);
    pChat->AppendChatMarkup(" ");
    CString link;
    link.Format("<e=l>%s", "成为会员");
    pChat->AddNoticeText(link);
    pChat->AppendChatMarkup("\r\n");
}
