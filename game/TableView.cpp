/*
 * Connects the table's game flow to a real window: it owns the buttons, timers, sounds, pop-ups
 * and images, and answers the flow's requests to show, enable, move or repaint them. Button
 * clicks, mouse events and timer ticks are handed on to the flow or the link helper.
 * OnInitialUpdate registers the pane as the table host, loads the skin's resources and only then
 * allows layout on resizing; OnDestroy undoes the registration. Painting composes the table in a
 * memory bitmap from the bottom layer up and copies it to the screen once. Application services
 * are reached through App(), with a fallback when there is none.
 */
#include "TableView.h"

#include "Dialog.h"
#include "FeeNoticeDlg.h"
#include "GameChannel.h"
#include "GameMessages.h"
#include "KeyedBlt.h"
#include "TableLayout.h"
#include "TableState.h"
#include "TeskApp.h"
#include "WinApp.h"
#include "ZflLog.h"
#include "dialogs/TableView_rc.h"
#include "kvSkin.h"

#include <cstdio>

IMPLEMENT_DYNCREATE(CTableView, CGameTableView)

BEGIN_MESSAGE_MAP(CTableView, CGameTableView)
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_GAME_TABLE_ENTERED, OnTableEnteredMessage)
END_MESSAGE_MAP()

namespace {

// Every control of form 140, in the order of the pane's members.
const int kControlIds[] = {
    IDC_TABLE_START,        IDC_TABLE_THROW,        IDC_TABLE_PASS,         IDC_TABLE_HINT,
    IDC_TABLE_SEE_CARDS,    IDC_TABLE_TRUSTEESHIP,  IDC_TABLE_SINGLES,      IDC_TABLE_PAIRS,
    IDC_TABLE_TRIPLES,      IDC_TABLE_BOMBS,        IDC_TABLE_SORT_RIGHT,   IDC_TABLE_SORT_LEFT,
    IDC_TABLE_SORT_COUNT,   IDC_TABLE_EXCHANGE,     IDC_TABLE_PHONE_QR,     IDC_TABLE_APP_LINK,
    IDC_TABLE_APP_CLOSE,    IDC_TABLE_QUICK_CHAT,   IDC_TABLE_MEMBER_MARK0, IDC_TABLE_MEMBER_MARK1,
    IDC_TABLE_MEMBER_MARK2, IDC_TABLE_MEMBER_MARK3, IDC_TABLE_BUY_MEMBER,
};
// DoDataExchange and FindControl pair kControlIds[i] with m_controls[i], so a new control must be
// added at the same position in both.
static_assert(sizeof kControlIds / sizeof kControlIds[0] == 23, "one member per control");

// The buttons that take the bold table font.
const int kBoldButtons[] = {IDC_TABLE_START, IDC_TABLE_THROW,    IDC_TABLE_PASS,     IDC_TABLE_HINT,
                            IDC_TABLE_SEE_CARDS, IDC_TABLE_PHONE_QR, IDC_TABLE_APP_LINK, IDC_TABLE_APP_CLOSE};

struct Tip {
    int nId;
    const char* pszText;
};
const Tip kTips[] = {
    {IDC_TABLE_SORT_COUNT, "张数排序"}, {IDC_TABLE_SINGLES, "单张"},   {IDC_TABLE_PAIRS, "对子"},
    {IDC_TABLE_TRIPLES, "三张"},        {IDC_TABLE_SORT_LEFT, "左排序"}, {IDC_TABLE_SORT_RIGHT, "右排序"},
    {IDC_TABLE_BOMBS, "炸弹"},
};

// A COLORREF is 0x00bbggrr, so this is a dark green (green 64), used when the skin names no table
// colour.
const COLORREF kDefaultTableColor = 0x4000;
const int kBubbleCx = 187, kBubbleCy = 144;

// The game's application object; null in a test program, which gives the
// pane a host of its own.
CTeskApp* App()
{
    return dynamic_cast<CTeskApp*>(AfxGetApp());
}

} // namespace

// Dynamic creation needs a constructor without arguments; it takes the application object as the
// host.
CTableView::CTableView() : CTableView(App()) {}

// The sounds keep a reference to the options, not a copy, so a later change of Silence counts from
// the next sound on.
CTableView::CTableView(ITeskHost* pHost)
    : CGameTableView(IDD_TABLE_VIEW), CTableFlow(pHost), m_sounds(App() ? App()->GetOptions() : m_defaultOptions)
{
}

CTableView::~CTableView()
{
    // Unregisters only itself: another pane may have become the host since. This covers a pane
    // whose OnDestroy has not already done so.
    if (CDrawElement::GetTableView() == this)
        CDrawElement::SetTableHost(nullptr);
}

// --- The form ---------------------------------------------------------------------------------

void CTableView::DoDataExchange(CDataExchange* pDX)
{
    CGameTableView::DoDataExchange(pDX);
    // Ties each button to its member; until then FindControl gives null for it.
    for (int i = 0; i < CONTROL_COUNT; ++i)
        DDX_Control(pDX, kControlIds[i], m_controls[i]);
}

CButton* CTableView::FindControl(int nId)
{
    for (int i = 0; i < CONTROL_COUNT; ++i)
        if (kControlIds[i] == nId)
            return m_controls[i].GetSafeHwnd() ? &m_controls[i] : nullptr;
    return nullptr;
}

void CTableView::OnInitialUpdate()
{
    // Registered before the rest of the setup, so that drawing code which looks up the table host
    // finds this pane.
    CDrawElement::SetTableHost(this);
    CGameTableView::OnInitialUpdate();
    m_buttonFont.CreateFont(-16, 0, 0, 0, FW_BOLD, FALSE, FALSE, 0, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "楷体_GB2312");
    // A window only borrows the font it is given, which is why m_buttonFont is a member that
    // outlives this method.
    for (int nId : kBoldButtons)
        if (CButton* pButton = FindControl(nId))
            pButton->SetFont(&m_buttonFont);
    m_cards.LayoutDeck();
    m_cards.ResetHands();
    m_cards.ResetPlayedLayout();
    m_painter.ClearTurnState();
    m_sounds.Init();
    // The skin's images have to be there before the first layout and paint below.
    LoadTableResources();
    if (CGameSkin* pSkin = App() ? App()->GetSkinManager() : nullptr)
        m_resultDlg.LoadResultImages(this, this, pSkin->GetSkinFolder());
    m_quickChat.CreateQuickChat(this, this);
    if (m_tooltip.Create(this)) {
        for (const Tip& tip : kTips)
            if (CButton* pButton = FindControl(tip.nId))
                m_tooltip.AddTool(pButton, tip.pszText);
        m_tooltip.Activate(TRUE);
    }
    ShowControl(IDC_TABLE_PHONE_QR, FALSE);
    m_links.Create();
    // Set once everything that layout touches exists; a resize that arrives earlier does not move
    // the controls.
    m_bControlsReady = TRUE;
    LayoutControls();
}

// Can run again after a skin switch: each handle and image is replaced, and the pane is repainted
// if it has a window.
void CTableView::LoadTableResources()
{
    CGameSkin* pSkin = App() ? App()->GetSkinManager() : nullptr;
    m_crBackground = pSkin ? pSkin->GetColor("CommColors", "TableColor", kDefaultTableColor) : kDefaultTableColor;
    m_hbmBackground = skinppGetBitmapRes("TableCloth");
    m_hbmReady = skinppGetBitmapRes("ready");
    m_hbmFinish = skinppGetBitmapRes("sy");
    m_hbmPassTip = skinppGetBitmapRes("PassTip");
    m_hbmMaxDelay = skinppGetBitmapRes("MaxDelay");
    TableState().LoadInfoBitmaps();
    m_painter.LoadGainsImages();
    // Must come before LoadTableImages, which takes its skin folder from the sound base folder.
    m_sounds.SetSkinPath(State().GetSkinPath(), State().GetExeDir());
    LoadTableImages(m_sounds.GetBaseFolder(), State().GetExeDir());
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

BOOL CTableView::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip has to see the mouse messages meant for the buttons, which do not pass through
    // the pane's own handlers.
    if (m_tooltip.GetSafeHwnd())
        m_tooltip.RelayEvent(pMsg);
    // The space bar never presses a focused table button.
    if (pMsg->message >= WM_KEYDOWN && pMsg->message <= WM_SYSDEADCHAR && pMsg->wParam == VK_SPACE)
        return TRUE;
    return CGameTableView::PreTranslateMessage(pMsg);
}

BOOL CTableView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The quick-chat button is handled ahead of the general path because the panel needs the
    // button's screen rectangle; lParam is the button's window handle.
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_TABLE_QUICK_CHAT && m_quickChat.GetSafeHwnd()) {
        const PlayerRecord* pOwn = State().GetSeatRecord(State().GetChairNo());
        CRect rcButton;
        ::GetWindowRect(reinterpret_cast<HWND>(lParam), &rcButton);
        // Without an own seat record the panel opens with sex 0.
        m_quickChat.ToggleAtButton(pOwn ? pOwn->nSex : 0, rcButton);
        return TRUE;
    }
    // BN_CLICKED is 0, the same high word a menu command has; a nonzero lParam shows that a
    // control sent it. The links are asked first, and the table sees only what they did not take.
    if (HIWORD(wParam) == BN_CLICKED && lParam != 0 && (m_links.OnCommand(LOWORD(wParam)) || OnTableCommand(LOWORD(wParam))))
        return TRUE;
    return CGameTableView::OnCommand(wParam, lParam);
}

// --- Controls -----------------------------------------------------------------------------------

void CTableView::ShowControl(int nId, BOOL bShow)
{
    CButton* pButton = FindControl(nId);
    if (pButton == nullptr)
        return;
    if (!bShow)
        KvSkinRelease(pButton->GetSafeHwnd());
    pButton->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CTableView::EnableControl(int nId, BOOL bEnable)
{
    if (CButton* pButton = FindControl(nId))
        pButton->EnableWindow(bEnable);
}

// Reads the button's own style bit. IsWindowVisible would also be false while a parent window is
// hidden, though the button itself is shown.
BOOL CTableView::IsControlVisible(int nId)
{
    CButton* pButton = FindControl(nId);
    return pButton != nullptr && (pButton->GetStyle() & WS_VISIBLE) != 0;
}

BOOL CTableView::IsControlEnabled(int nId)
{
    CButton* pButton = FindControl(nId);
    return pButton != nullptr && pButton->IsWindowEnabled();
}

void CTableView::MoveControl(int nId, const CRect& rect)
{
    if (CButton* pButton = FindControl(nId))
        pButton->MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
}

CRect CTableView::StartButtonRect() const
{
    // Calculated from the layout rather than read from the button, so the marks placed by it do
    // not depend on the button's window.
    return TableControlRect(IDC_TABLE_START, GetViewWidth(), GetViewHeight(), m_cards.CalcHandRect(OWN_SEAT));
}

void CTableView::LayoutControls()
{
    const int W = GetViewWidth(), H = GetViewHeight();
    const CRect rcHand = m_cards.CalcHandRect(OWN_SEAT);
    for (int nId : kControlIds) {
        const CRect rect = TableControlRect(nId, W, H, rcHand);
        // An empty rectangle means that TableControlRect has no place for this control, which then
        // stays where it is.
        if (!rect.IsRectEmpty())
            MoveControl(nId, rect);
    }
    // The member marks follow the seat plates, not the hand. The four IDC_TABLE_MEMBER_MARK ids
    // must be consecutive for the + s to work.
    for (int s = 0; s < 4; ++s) {
        CRect rcPlate;
        m_painter.GetPlateRect(s, rcPlate);
        MoveControl(IDC_TABLE_MEMBER_MARK0 + s, MemberMarkRect(s, rcPlate));
    }
}

void CTableView::OnTableSize(UINT nType, int cx, int cy)
{
    // ResizePane is called first in any case, so the pane's size is taken over even while the
    // controls are not ready.
    if (ResizePane(nType, cx, cy) && m_bControlsReady) {
        LayoutControls();
        m_links.PlaceRollNotice(cx);
    }
}

// --- Timers, boxes, the main window ---------------------------------------------------------------

void CTableView::StartTimer(UINT nId, UINT nMilliseconds)
{
    // SetTimer needs a window, so a request made before creation or after destruction is dropped.
    if (GetSafeHwnd())
        SetTimer(nId, nMilliseconds);
}

void CTableView::StopTimer(UINT nId)
{
    if (GetSafeHwnd())
        KillTimer(nId);
}

CString CTableView::GetCodeName(int nIndex)
{
    return App() ? CString(App()->GetCodeName(nIndex)) : CString();
}

void CTableView::StopGameSounds()
{
    ::sndPlaySoundA(nullptr, 0);
}

void CTableView::OnTimer(UINT_PTR nIDEvent)
{
    OnTableTimer(nIDEvent);
}

void CTableView::InvalidateTableRect(const CRect& rect)
{
    // No background erase is asked for, because OnDraw covers the whole client area by itself.
    if (GetSafeHwnd() && !rect.IsRectEmpty())
        InvalidateRect(&rect, FALSE);
}

// Blocks the calling thread: no timer, paint or mouse message of that thread is handled until it
// returns.
void CTableView::Wait(UINT nMilliseconds)
{
    ::Sleep(nMilliseconds);
}

void CTableView::ShowInfoMessage(LPCTSTR pszText)
{
    AfxMessageBox(pszText, MB_ICONINFORMATION);
}

void CTableView::PostCloseToMainWindow()
{
    CWnd* pMain = AfxGetMainWnd();
    // Posted, not sent, so the caller finishes its work before the main window handles the close.
    if (pMain && pMain->GetSafeHwnd())
        pMain->PostMessage(WM_CLOSE);
}

void CTableView::MarkForRelaunch()
{
    // Only sets the mark; closing the program is a separate step.
    if (CTeskApp* pApp = App())
        pApp->SetRelaunchOnExit(TRUE);
}

CTeskNotify* CTableView::TeskNotify()
{
    return App() ? &App()->GetTeskNotify() : nullptr;
}

int CTableView::GetSortMode() const
{
    return App() ? App()->GetOptions().nSortFlag : 0;
}

void CTableView::SetSortMode(int nMode)
{
    // Without an application object the mode is dropped, and GetSortMode goes on giving 0.
    if (CTeskApp* pApp = App())
        pApp->GetOptions().nSortFlag = nMode;
}

BOOL CTableView::IsSilenceForCard()
{
    return (App() ? App()->GetOptions() : m_defaultOptions).nSilenceForCard != 0;
}

void CTableView::ShowResult(const GameResultRecord& result)
{
    // The flow's own handling stands in when the result window was not created.
    if (m_resultDlg.GetSafeHwnd())
        m_resultDlg.ShowResult(ResultValuesFromRecord(result));
    else
        CTableFlow::ShowResult(result);
}

void CTableView::ShowFeeNotice()
{
    CFeeNoticeDlg dlg(this, this);
    // Modal: the caller continues only after the notice is closed.
    dlg.DoModal();
}

void CTableView::ShowPropOffer(int nKind)
{
    // Other kinds have no offer window and are ignored, here and in OnOfferResult.
    if (nKind != PROP_CLEAR_NEGATIVE && nKind != PROP_SCORE_JUMP)
        return;
    CPropOfferDlg& offer = GetOfferDlg(nKind);
    // The kind is set before the pop-up opens, so it is known when the window is shown.
    offer.SetOfferKind(nKind);
    offer.ShowPopup(this);
    ZflLogWrite("props offer: kind %d", nKind);
}

BOOL CTableView::OnOfferResult(int nKind)
{
    if (nKind != PROP_CLEAR_NEGATIVE && nKind != PROP_SCORE_JUMP)
        return FALSE;
    CPropOfferDlg& offer = GetOfferDlg(nKind);
    // FALSE tells the caller that no open offer window took the purchase result.
    if (!offer.HasWindow())
        return FALSE;
    offer.OnPurchaseResult();
    return TRUE;
}

// --- Mouse, colours, destruction -------------------------------------------------------------

void CTableView::OnMouseMove(UINT, CPoint point)
{
    m_nCursorMode = CursorModeAt(point);
}

void CTableView::OnLButtonDown(UINT, CPoint point)
{
    // Any left click on the pane first puts away the member promotion, then counts as a normal
    // table click.
    m_links.HideMemberPromo();
    OnTableLButtonDown(point);
}

void CTableView::OnLButtonDblClk(UINT, CPoint point)
{
    OnTableLButtonDblClk(point);
}

void CTableView::OnRButtonDown(UINT, CPoint point)
{
    OnTableRButtonDown(point);
}

HBRUSH CTableView::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor != CTLCOLOR_STATIC)
        return CGameTableView::OnCtlColor(pDC, pWnd, nCtlColor);
    // Static texts are yellow with no background of their own, so the table picture shows through.
    // The brush is a stock object and need not be deleted.
    pDC->SetTextColor(RGB(255, 255, 0));
    pDC->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

BOOL CTableView::SendChatEx(LPCTSTR pszText)
{
    CGameChannel* pChannel = App() ? App()->GetChannel() : nullptr;
    return pChannel != nullptr && pChannel->SendChatEx(pszText);
}

void CTableView::OnDestroy()
{
    // The window handle is still valid during WM_DESTROY, so timers and child windows are ended
    // here and not in the destructor.
    StopSecondTimer();
    m_chat.ClearBubbles();
    m_sounds.Close();
    m_links.Destroy();
    for (CPropOfferDlg& offer : m_offers)
        if (offer.HasWindow())
            offer.DestroyWindow();
    CGameTableView::OnDestroy();
    // From here on GetTableView no longer gives this pane, so a late RedrawInfoBox returns without
    // painting.
    if (CDrawElement::GetTableView() == this)
        CDrawElement::SetTableHost(nullptr);
}

LRESULT CTableView::OnTableEnteredMessage(WPARAM, LPARAM)
{
    OnTableEntered();
    return 0;
}

// --- Drawing --------------------------------------------------------------------------------------

void CTableView::LoadTableImages(const CString& strSkinFolder, const CString& strExeDir)
{
    static const char* const kBubbles[4] = {"chatleft.png", "chatup.png", "chatright.png", "chatbottom.png"};
    const auto load = [](CDibImage& image, const CString& path) {
        if (!image.Load(path, CDibImage::FormatPng))
            image.Destroy();
    };
    for (int s = 0; s < 4; ++s) {
        CDibImage image;
        load(image, strSkinFolder + kBubbles[s]);
        // Scaled to 187 x 144 whatever the file's size, because DrawChatBubble uses fixed text
        // offsets. A missing file leaves an empty image.
        m_bubbles[s] = image.IsValid() ? image.Resample(kBubbleCx, kBubbleCy, true) : CDibImage();
    }
    load(m_banner, strSkinFolder + "tuog.png");
    const CString skin1 = strExeDir + "skins\\skin1\\";
    load(m_waiting, skin1 + "waitsolo3.png");
    CString path;
    for (int k = 0; k < 9; ++k) {
        path.Format("%sGetTicketsTip\\GetTicketsTip%d.png", (LPCTSTR)skin1, k);
        load(m_ticketFrames[k], path);
    }
    for (int n = 0; n < 10; ++n) {
        path.Format("%sGetTicketsTip\\Digit%d.png", (LPCTSTR)skin1, n);
        load(m_ticketDigits[n], path);
    }
}

// The layers below the cards, shared by the full paint and the info box's partial repaint. The
// background must come first, as it covers everything in rect.
void CTableView::DrawTableLayers(CDC* pDC, const CRect& rect)
{
    TileBackground(pDC, rect);
    DrawWaitingAnim(pDC, rect);
    m_links.DrawQrPanel(pDC, GetViewHeight());
    DrawTicketAnim(pDC, rect);
}

void CTableView::DrawWaitingAnim(CDC* pDC, const CRect& rect)
{
    if (!m_bWaitingAnim || IsGameRunning() || !m_waiting.IsValid())
        return;
    static const int kWidths[4] = {260, 272, 284, 295};
    const CRect strip = WaitingAnimRect(GetViewWidth(), GetViewHeight());
    // One picture is shown at four widths in turn: frame 5 gives 5 % 4 = 1, so 272 px are visible.
    CRect clip(strip.left, strip.top, strip.left + kWidths[m_nWaitingFrame % 4], strip.bottom);
    if (!clip.IntersectRect(&clip, &rect))
        return;
    m_waiting.Draw(pDC->GetSafeHdc(), strip.left, strip.top, -1, -1, &clip);
}

CRect CTableView::GetTicketAnimRect() const
{
    const CRect rcExchange = TableControlRect(IDC_TABLE_EXCHANGE, GetViewWidth(), GetViewHeight(),
                                              m_cards.CalcHandRect(OWN_SEAT));
    // Frame 0 gives the size for the whole animation.
    return TicketAnimRect(rcExchange, m_ticketFrames[0].GetWidth(), m_ticketFrames[0].GetHeight());
}

void CTableView::DrawTicketAnim(CDC* pDC, const CRect& rect)
{
    if (m_nTicketFrame < 0 || m_nTicketFrame > 8)
        return;
    const CRect anim = GetTicketAnimRect();
    CRect meet;
    if (!meet.IntersectRect(&anim, &rect))
        return;
    const HDC hDC = pDC->GetSafeHdc();
    m_ticketFrames[m_nTicketFrame].Draw(hDC, anim.left, anim.top);
    // The count appears only on frames 2 to 6; the frames before and after are drawn without it.
    if (m_nTicketFrame < 2 || m_nTicketFrame > 6)
        return;
    char digits[16];
    const int n = std::snprintf(digits, sizeof digits, "%d", m_nTicketCount < 0 ? 0 : m_nTicketCount);
    const int dw = m_ticketDigits[0].GetWidth();
    // A count of 305 gives n = 3 and draws digit images 3, 0 and 5. All are spaced by the width of
    // digit 0.
    for (int i = 0; i < n; ++i)
        m_ticketDigits[digits[i] - '0'].Draw(hDC, TicketDigitLeft(anim, dw, n, i), anim.top + 18);
}

void CTableView::RedrawTicketAnim()
{
    InvalidateTableRect(GetTicketAnimRect());
}

void CTableView::DrawTrusteeshipBanner(CDC* pDC)
{
    if (!m_painter.IsTrusteeship())
        return;
    const CRect r = GetTrusteeshipBannerRect();
    // From the fourth automatic takeover on, the MaxDelay bitmap replaces the usual banner.
    if (m_nAutoTrusteeCount > 3) {
        const CSize size = BitmapSize(m_hbmMaxDelay);
        DrawKeyedBitmap(pDC, r.left, r.top, size.cx, size.cy, m_hbmMaxDelay, 0, 0, size.cx, size.cy,
                        TABLE_KEY_COLOR);
    } else {
        m_banner.Draw(pDC->GetSafeHdc(), r.left, r.top);
    }
}

void CTableView::DrawChatBubble(CDC* pDC, int nSeat)
{
    if (!pDC || nSeat < 0 || nSeat > 3 || !m_chat.IsBubbleShown(nSeat))
        return;
    const CRect r = ChatBubbleRect(nSeat, m_cards.GetPlayedArea(nSeat));
    const HDC hDC = pDC->GetSafeHdc();
    m_bubbles[nSeat].Draw(hDC, r.left, r.top);
    // The top seat's bubble points up: its text starts lower.
    CRect text(r.left + 25, r.top + 25, r.left + 162, r.top + 99);
    // Both rectangles are 137 x 74; the top seat's is just 25 px lower.
    if (nSeat == TOP_SEAT)
        text.SetRect(r.left + 25, r.top + 50, r.left + 162, r.top + 124);
    // The font belongs to the painter, so the old one is selected back before returning.
    const HGDIOBJ hOld = ::SelectObject(hDC, static_cast<HGDIOBJ>(m_painter.GetSeatFont(1)));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(255, 255, 255));
    // Long text wraps at words; DT_EDITCONTROL leaves out a last line that would be only partly
    // visible.
    pDC->DrawText(m_chat.GetBubbleText(nSeat), &text, DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS);
    ::SelectObject(hDC, hOld);
}

void CTableView::OnDraw(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    if (rcClient.IsRectEmpty())
        return;
    // Made anew on every paint; kept until the next, as the skinning
    // library's background of the skinned controls.
    m_bmBackground.DeleteObject();
    m_memDC.DeleteDC();
    if (!m_memDC.CreateCompatibleDC(pDC) ||
        !m_bmBackground.CreateCompatibleBitmap(pDC, rcClient.Width(), rcClient.Height()))
        return;
    CBitmap* pOld = m_memDC.SelectObject(&m_bmBackground);
    // Later calls cover earlier ones, so the order here is the stacking order on the table.
    DrawTableLayers(&m_memDC, rcClient);
    TableState().DrawInfoBox(&m_memDC);
    m_cards.DrawDeck(&m_memDC);
    // Each kind gets its own loop over the seats, so that all plates lie under all hands and all
    // hands under all played cards.
    for (int s = 0; s < 4; ++s)
        DrawSeatPlate(&m_memDC, s);
    for (int s = 0; s < 4; ++s)
        m_cards.PaintHand(&m_memDC, s);
    for (int s = 0; s < 4; ++s)
        m_cards.PaintPlayedCards(&m_memDC, s);
    m_painter.DrawCountdown(&m_memDC);
    for (int s = 0; s < 4; ++s)
        DrawChatBubble(&m_memDC, s);
    DrawTrusteeshipBanner(&m_memDC);
    DrawReadyMarks(&m_memDC);
    DrawFinishMarks(&m_memDC);
    DrawPassTip(&m_memDC);
    // Already drawn with the table layers; this second time puts the panel above the cards and
    // marks.
    m_links.DrawQrPanel(&m_memDC, GetViewHeight());
    // The screen changes in this single copy, so no half-drawn table is seen.
    pDC->BitBlt(0, 0, rcClient.Width(), rcClient.Height(), &m_memDC, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted while selected into a DC; this lets the next paint's DeleteObject
    // succeed.
    m_memDC.SelectObject(pOld);
    // The skinned controls take their background from the finished picture.
    skinppSetBackgroundDC(m_hWnd, m_memDC.GetSafeHdc());
}

void CTableView::DrawReadyMarks(CDC* pDC)
{
    const CSize size(BitmapSize(m_hbmReady));
    // A width of 0 means that the skin gave no ready bitmap.
    if (!m_bReadyMarks || size.cx == 0)
        return;
    const int nStartTop = StartButtonRect().top;
    for (int s = 0; s < 4; ++s) {
        if (!m_painter.IsSeatReady(s))
            continue;
        const CRect r = ReadyMarkRect(s, GetViewWidth(), GetViewHeight(), nStartTop, size.cx, size.cy);
        DrawKeyedBitmap(pDC, r.left, r.top, r.Width(), r.Height(), m_hbmReady, 0, 0, size.cx, size.cy,
                        TABLE_KEY_COLOR);
    }
}

void CTableView::DrawFinishMarks(CDC* pDC)
{
    const CSize size(BitmapSize(m_hbmFinish));
    if (size.cx < 4)
        return;
    for (int c = 0; c < 4; ++c) {
        const int nPlace = GetFinishPlace(c);
        const int nSeat = CDrawElement::ChairToSeat(c);
        // Skips chairs that have not finished and chairs without a seat on screen.
        if (nPlace < 1 || nPlace > 4 || nSeat < 0)
            continue;
        CRect rcPlate;
        m_painter.GetPlateRect(nSeat, rcPlate);
        const CRect r = FinishMarkRect(nSeat, rcPlate, size.cx, size.cy);
        // The strip holds one 60 x 24 mark per place: third place is copied from x = 60 * 2 = 120.
        DrawKeyedBitmap(pDC, r.left, r.top, r.Width(), r.Height(), m_hbmFinish, 60 * (nPlace - 1), 0, 60, 24,
                        TABLE_KEY_COLOR);
    }
}

void CTableView::DrawPassTip(CDC* pDC)
{
    if (!m_bPassTip || m_hbmPassTip == nullptr)
        return;
    const CRect r = PassTipRect(m_cards.CalcHandRect(OWN_SEAT), StartButtonRect().top);
    DrawKeyedBitmap(pDC, r.left, r.top, r.Width(), r.Height(), m_hbmPassTip, 0, 0, 115, 25, TABLE_KEY_COLOR);
}

void CTableView::RedrawFinishMark(int nChair)
{
    const CSize size(BitmapSize(m_hbmFinish));
    // The chair is checked before it is converted, so a chair number off the table repaints
    // nothing.
    const int nSeat = CDrawElement::IsTableChair(nChair) ? CDrawElement::ChairToSeat(nChair) : -1;
    if (nSeat < 0 || size.cx < 4)
        return;
    CRect rcPlate;
    m_painter.GetPlateRect(nSeat, rcPlate);
    InvalidateTableRect(FinishMarkRect(nSeat, rcPlate, size.cx, size.cy));
}

// --- Links and pop-ups -----------------------------------------------------------------------------

CRect CTableView::GetSeatPlateRect(int nSeat)
{
    CRect rc;
    m_painter.GetPlateRect(nSeat, rc);
    return rc;
}

void CTableView::RepaintLinks(const CRect& rect)
{
    // An empty rectangle stands for the whole table; InvalidateTableRect alone would ignore it.
    if (rect.IsRectEmpty())
        RepaintTable();
    else
        InvalidateTableRect(rect);
}

CString CTableView::SignUrl(LPCTSTR pszUrl)
{
    // Without an application object the address is returned unsigned.
    return App() ? App()->MakeSignedUrl(pszUrl, TRUE) : CString(pszUrl);
}

void CTableView::OpenInBrowser(LPCTSTR pszUrl)
{
    if (CTeskApp* pApp = App())
        pApp->OpenUrlInBrowser(pszUrl, FALSE);
}

void CTableView::ShowTimedNotice(LPCTSTR pszText, int nSeconds)
{
    IAppUi* pUi = App() ? App()->GetAppUi() : nullptr;
    if (pUi != nullptr)
        pUi->ShowMessageBox(pszText, nSeconds, MB_OK, TRUE);
}

TeskWebAddresses CTableView::GetWebAddresses()
{
    return LoadWebAddresses(App() ? App()->GetWebRoot() : CString(), State().GetAppIniPath());
}

CWnd* CTableView::GetLinksMainWindow() { return AfxGetMainWnd(); }

IGameChatPane* CTableView::GetLinksChatPane()
{
    // The chat pane is looked up at each call and not kept; null when the host has no panes.
    ITeskPanes* pPanes = Host().GetTeskPanes();
    return pPanes != nullptr ? pPanes->GetChatView() : nullptr;
}
