/*
 * Runs a chat pane: a read-only display above an input row, with typed text and faces going out
 * through the game channel and events coming back as display lines. Event methods pass a builder
 * function to WriteStateLine or WriteStateLines, which end in WriteLine, and that sends the markup
 * to the pane's own window as WM_GAME_CHAT_APPEND. Typed lines and faces share one send clock,
 * m_dwLastSend. The child controls are set up in OnInitialUpdate, so much of the code tests for a
 * window handle before it touches one.
 */
#include "GameChatView.h"

#include "ChatLines.h"
#include "FrameworkRequests.h"
#include "GameApp.h"
#include "GameChannel.h"
#include "GameFrameWnd.h"
#include "GameMessages.h"
#include "MachineId.h"
#include "WaitCursor.h"
#include "ZflLog.h"
#include "dialogs/ChatView_rc.h"

#include <cstdio>

IMPLEMENT_DYNCREATE(CGameChatView, CGameFormView)

BEGIN_MESSAGE_MAP(CGameChatView, CGameFormView)
    AFX_WM_ENTRY(WM_SIZE, AfxSig_vwii, void (CWnd::*)(UINT, int, int), OnPaneSize)
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_GAME_TABLE_ENTERED, OnTableEntered)
    ON_MESSAGE(WM_GAME_CHAT_APPEND, OnChatAppend)
    ON_MESSAGE(WM_GAME_CHAT_SET_INPUT, OnChatSetInput)
    ON_MESSAGE(WM_GAME_CHAT_CLEAR, OnChatClear)
    ON_MESSAGE(WM_GAME_CHAT_FACE, OnChatFace)
    ON_MESSAGE(WM_GAME_CHAT_LINK, OnChatLink)
END_MESSAGE_MAP()

namespace {

const int kInputDropHeight = 200;
const int kDefaultRowHeight = 20;
// This and kNoticeMaxSize are limits for SetMaxCharSize in twips, 20 to a point: 300 is 15 points
// for ordinary chat, 3000 is 150 points for a notice.
const int kChatMaxSize = 300;
const int kNoticeMaxSize = 3000;

// A message sent from another thread or process (its pointer names memory
// of the sender's).
bool IsForeignSend()
{
    // A SendMessage within one thread calls the window procedure directly and does not set
    // ISMEX_SEND, so WriteLine's own messages pass.
    return (::InSendMessageEx(nullptr) & ISMEX_SEND) != 0;
}

bool IsPointerMessage(UINT message)
{
    // Keep this in step with the handlers that cast wParam to text. The face message stays out
    // because its wParam is a number, and the clear message uses neither parameter.
    return message == WM_GAME_CHAT_APPEND || message == WM_GAME_CHAT_SET_INPUT || message == WM_GAME_CHAT_LINK;
}

// One hook per thread, for as long as a pane lives on it.
thread_local HHOOK t_hPostedFilter = nullptr;
thread_local int t_nPostedFilterUsers = 0;

LRESULT CALLBACK PostedFilterProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    // A peek that leaves the message queued is passed over; the same message comes by again when
    // it is really removed.
    if (nCode == HC_ACTION && wParam == PM_REMOVE) {
        MSG* pMsg = reinterpret_cast<MSG*>(lParam);
        if (IsPointerMessage(pMsg->message)) {
            ZflLogWrite("chat: posted message 0x%X dropped", pMsg->message);
            // A WH_GETMESSAGE hook cannot hold a message back, but it may change it. The loop
            // still gets a message, now a WM_NULL with no pointer in it.
            pMsg->message = WM_NULL;
            pMsg->wParam = 0;
            pMsg->lParam = 0;
        }
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

} // namespace

CGameChatView::CPostedPointerFilter::CPostedPointerFilter()
{
    // Only the step from 0 to 1 installs the hook; a second pane on the same thread just raises
    // the count. The count is thread-local, so a pane must be destroyed on the thread that built
    // it.
    if (t_nPostedFilterUsers++ == 0)
        t_hPostedFilter = ::SetWindowsHookExA(WH_GETMESSAGE, &PostedFilterProc, nullptr, ::GetCurrentThreadId());
}

CGameChatView::CPostedPointerFilter::~CPostedPointerFilter()
{
    // The last pane of the thread takes the hook away. The handle is tested too, since the
    // installation may have failed while the count still went up.
    if (--t_nPostedFilterUsers == 0 && t_hPostedFilter != nullptr) {
        ::UnhookWindowsHookEx(t_hPostedFilter);
        t_hPostedFilter = nullptr;
    }
}

CGameChatView::CGameChatView() : CGameFormView(IDD_CHAT_VIEW) {}

CGameChatView::~CGameChatView() = default;

// --- Set-up --------------------------------------------------------------------------------

void CGameChatView::OnInitialUpdate()
{
    CGameFormView::OnInitialUpdate();
    // With a scroll size of zero the form shows no scroll bars; LayoutControls fits the controls
    // to the client area instead.
    SetScrollSizes(MM_TEXT, CSize(0, 0));
    // The font comes first because the input and the button are given it below. The three Create
    // methods return early when their object exists, so a repeated initial update makes nothing
    // twice.
    CreateInputFont();
    CreateFaceButton();
    CreateInputBox();
    // A picked face comes back as this message and ends in OnChatFace. The picker's window itself
    // is made on first use, in OnCommand.
    m_wndFaces.SetOwnerPane(this, WM_GAME_CHAT_FACE);
    if (m_ctlChat.GetSafeHwnd() == nullptr)
        m_ctlChat.SubclassDlgItem(IDC_CHAT_DISPLAY, this);
    if (m_ctlChat.GetSafeHwnd() != nullptr) {
        m_ctlChat.SetReadOnly(TRUE);
        m_ctlChat.SetMaxCharSize(kChatMaxSize);
        m_ctlChat.SetDefaultChatFont();
        // Links are off for ordinary chat; AddNoticeText turns them on for its own line only.
        m_ctlChat.EnableLinks(FALSE);
    }
    if (m_ctlInput.GetSafeHwnd() != nullptr) {
        m_ctlInput.SetFont(&m_fontInput);
        m_ctlInput.SetFocus();
    }
    if (m_btnFace.GetSafeHwnd() != nullptr)
        m_btnFace.SetFont(&m_fontInput);
    // The parts are joined as they are, so the hall directory has to end in a separator.
    SetChatFaceFolder(GetHallDir() + "Share\\Image\\face\\");
    CRect rc;
    GetClientRect(&rc);
    // Sizes that arrived before the controls existed were ignored by LayoutControls, so the first
    // real layout is done here.
    LayoutControls(rc.Width(), rc.Height());
}

void CGameChatView::CreateInputFont()
{
    if (m_fontInput.GetSafeHandle() != nullptr)
        return;
    // Zeroed first, so a failed GetObject still leaves defined values. The result is the pane's
    // own font with the look of the stock one, and m_fontInput can delete it.
    LOGFONT lf = {};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    m_fontInput.CreateFontIndirect(&lf);
}

void CGameChatView::CreateInputBox()
{
    if (m_ctlInput.GetSafeHwnd() != nullptr)
        return;
    m_ctlInput.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                      CRect(0, 0, 100, kInputDropHeight), this, IDC_CHAT_INPUT);
}

void CGameChatView::CreateFaceButton()
{
    if (m_btnFace.GetSafeHwnd() != nullptr)
        return;
    // The rectangle is only a start: LayoutControls turns the button into a square as high as the
    // input row.
    m_btnFace.Create("BUTTON", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, CRect(0, 0, 20, 20), this,
                     IDC_CHAT_FACE);
}

void CGameChatView::SetChatMaxSize(int nTwips)
{
    m_ctlChat.SetMaxCharSize(nTwips);
}

void CGameChatView::SetFaceButtonIcon(UINT nIconId)
{
    m_btnFace.LoadStateIcons((int)nIconId, 0);
}

void CGameChatView::SetChatFaceFolder(LPCTSTR pszFolder)
{
    m_wndFaces.SetFaceFolder(pszFolder);
    m_ctlChat.SetFaceFolder(pszFolder);
}

void CGameChatView::LoadInputPhrases(LPCTSTR pszFile)
{
    FILE* f = std::fopen(pszFile, "rb");
    // One exit for both failures; a file that did open must still be closed when there is no input
    // to fill.
    if (f == nullptr || m_ctlInput.GetSafeHwnd() == nullptr) {
        if (f != nullptr)
            std::fclose(f);
        return;
    }
    // fgets stores at most 1023 bytes at a time, so a longer line becomes two or more entries,
    // each trimmed by itself.
    char line[1024];
    while (std::fgets(line, sizeof line, f) != nullptr) {
        CString text(line);
        // The file is opened in binary mode, so the carriage return and line feed are still in the
        // text and go here. A line of blanks adds nothing.
        text.Trim();
        if (!text.IsEmpty())
            m_ctlInput.AddString(text);
    }
    std::fclose(f);
}

void CGameChatView::EnableChatLinks(BOOL bOn)
{
    // Set before the window test, so the choice reaches the display object even when it has no
    // window yet.
    m_ctlChat.EnableLinks(bOn);
    if (m_ctlChat.GetSafeHwnd() == nullptr)
        return;
    // Without ENM_LINK the control reports no clicks to OnNotify. The bit is not removed when
    // links go off, as that would silence the links of notices already shown.
    m_ctlChat.SetEventMask(m_ctlChat.GetEventMask() | ENM_LINK);
    m_ctlChat.SetAutoUrlDetect(bOn);
}

void CGameChatView::ShowFaceButton(BOOL bShow)
{
    // Stored before the layout, which reads it to decide whether the button gets room.
    m_bShowFaceButton = bShow;
    CRect rc;
    GetClientRect(&rc);
    LayoutControls(rc.Width(), rc.Height());
}

// --- Layout and background ------------------------------------------------------------------

void CGameChatView::OnPaneSize(UINT nType, int cx, int cy)
{
    if (CGameFormView::OnSize(nType, cx, cy))
        LayoutControls(cx, cy);
}

void CGameChatView::LayoutControls(int cx, int cy)
{
    // Nothing moves until all three controls exist, because the row is shared out between them.
    if (cx <= 0 || cy <= 0 || m_ctlChat.GetSafeHwnd() == nullptr || m_ctlInput.GetSafeHwnd() == nullptr ||
        m_btnFace.GetSafeHwnd() == nullptr)
        return;
    CRect rcInput;
    m_ctlInput.GetWindowRect(&rcInput);
    // A closed drop-down combo reports only its visible row here, not its list. With a pane of 300
    // by 200 and a row of 20, the display gets 300 by 180, the input starts at y 180 with width
    // 280, and the button fills the last 20 by 20.
    const int h = rcInput.Height() > 0 ? rcInput.Height() : kDefaultRowHeight;
    m_ctlChat.MoveWindow(0, 0, cx, cy - h);
    if (m_bShowFaceButton) {
        // The combo's height counts its drop-down list.
        m_ctlInput.MoveWindow(0, cy - h, cx - h, kInputDropHeight);
        m_btnFace.MoveWindow(cx - h, cy - h, h, h);
    } else {
        m_ctlInput.MoveWindow(0, cy - h, cx, kInputDropHeight);
        // An empty rectangle hides the button but keeps its window, which the handle test above
        // needs for later layouts.
        m_btnFace.MoveWindow(0, 0, 0, 0);
    }
}

BOOL CGameChatView::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, GAME_CHAT_BACKGROUND);
    // TRUE tells Windows that the background is done, so no default erasing follows.
    return TRUE;
}

// --- Sending --------------------------------------------------------------------------------

CString CGameChatView::ReadInput()
{
    if (m_ctlInput.GetSafeHwnd() == nullptr)
        return CString();
    CString text;
    m_ctlInput.GetWindowText(text);
    // CutGbkText gives a byte count that does not split a two-byte character: 31 such characters
    // take 62 bytes, and 60 go out, not 61.
    return text.Left(CutGbkText(text, kChatTextMax));
}

BOOL CGameChatView::CanSendNow()
{
    // Zero means nothing was sent yet. The unsigned difference survives the wrap of the tick
    // count: from 0xFFFFFF00 to 0x500 it is 0x600, or 1536 ms, still inside the guard.
    return m_dwLastSend == 0 || GetTickNow() - m_dwLastSend >= SEND_GUARD_MS;
}

void CGameChatView::SendInput(int nRequestId, BOOL bEcho, BOOL bKeepInList)
{
    const CString text = ReadInput();
    // Text held back by the guard stays in the input, so the player can send it again later.
    if (text.IsEmpty() || !CanSendNow())
        return;
    if (!SendChatRequest(nRequestId, text))
        return; // nothing went out: the input keeps its text
    if (bEcho)
        WriteLine(ChatEchoLine(text));
    m_ctlInput.SetWindowText("");
    if (bKeepInList)
        m_ctlInput.AddString(text);
    // Stamped only after a successful send; a refused or failed attempt does not start a new
    // waiting time.
    m_dwLastSend = GetTickNow();
}

void CGameChatView::ChatSendInput()
{
    SendInput(GR_CHAT, TRUE, TRUE);
}

void CGameChatView::ChatSendInputEx()
{
    SendInput(GR_CHAT_EX, FALSE, TRUE);
}

void CGameChatView::ChatSendFace(int nFace)
{
    // Uses the same clock as SendInput, so a face picked within two seconds of a typed line is
    // dropped, and the other way round.
    if (!CanSendNow() || !SendChatRequest(GR_CHAT, ChatFaceText(nFace)))
        return;
    WriteLine(ChatFaceEchoLine(nFace));
    m_dwLastSend = GetTickNow();
}

CGameState* CGameChatView::GetChatState()
{
    return GetGameApp();
}

BOOL CGameChatView::SendChatRequest(int nRequestId, LPCTSTR pszText)
{
    CGameApp* pApp = GetGameApp();
    CGameChannel* pChannel = pApp ? pApp->GetChannel() : nullptr;
    // FALSE counts as not sent: callers then write no echo and leave the clock alone.
    if (pChannel == nullptr)
        return FALSE;
    // Every id other than GR_CHAT_EX goes out as plain chat.
    return nRequestId == GR_CHAT_EX ? pChannel->SendChatEx(pszText) : pChannel->SendChat(pszText);
}

DWORD CGameChatView::GetTickNow()
{
    return ::GetTickCount();
}

BOOL CGameChatView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The input's own notifications (focus, edits) carry its id 1 as well:
    // only a click, Enter or Escape (code 0) is a command.
    if (HIWORD(wParam) != BN_CLICKED)
        return CGameFormView::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDOK:
        ChatSendInputEx();
        return TRUE;
    case IDCANCEL: // Escape, and the face button
        // A failed creation also returns TRUE, so IDCANCEL does not reach the base class.
        if (m_wndFaces.GetSafeHwnd() == nullptr && !m_wndFaces.CreatePicker())
            return TRUE;
        if (m_btnFace.GetSafeHwnd() != nullptr) {
            CRect rc;
            m_btnFace.GetWindowRect(&rc);
            m_wndFaces.ShowAbove(rc);
        }
        return TRUE;
    default:
        return CGameFormView::OnCommand(wParam, lParam);
    }
}

// --- Lines ----------------------------------------------------------------------------------

void CGameChatView::WriteLine(const CString& strMarkup)
{
    // SendMessage returns only after OnChatAppend has run, so the string's buffer outlives its
    // use. A posted message would be emptied by the thread's hook.
    if (!strMarkup.IsEmpty() && m_hWnd != nullptr)
        SendMessage(WM_GAME_CHAT_APPEND, reinterpret_cast<WPARAM>((LPCTSTR)strMarkup));
}

void CGameChatView::AppendChatMarkup(LPCTSTR pszMarkup)
{
    WriteLine(pszMarkup);
}

void CGameChatView::AddNoticeText(LPCTSTR pszText)
{
    // The larger size and the links must be set before the line is written and put back after it.
    // This works because WriteLine returns only once the append has been handled.
    m_ctlChat.SetMaxCharSize(kNoticeMaxSize);
    EnableChatLinks(TRUE);
    WriteLine(pszText);
    EnableChatLinks(FALSE);
    m_ctlChat.SetMaxCharSize(kChatMaxSize);
}

void CGameChatView::AddWatcherJoinLine(const PlayerRecord& watcher)
{
    // Joining and leaving share one builder; the last argument picks the wording.
    WriteStateLine(&ChatWatcherLine, watcher, true);
}

void CGameChatView::AddWatcherLeaveLine(const PlayerRecord& watcher)
{
    WriteStateLine(&ChatWatcherLine, watcher, false);
}

void CGameChatView::ShowUserChat(const NotifyBody& body)
{
    WriteStateLine(&ChatUserChatLine, body);
}

void CGameChatView::ShowChatNotice(const NotifyBody& body)
{
    WriteStateLine(&ChatNoticeLine, body);
}

void CGameChatView::AddSafeBoxTransferLine(const NotifyBody& body)
{
    // This builder returns a list, so one event may give several lines, each sent as its own
    // append message, or none.
    WriteStateLines(&ChatSafeBoxTransferLines, body);
}

void CGameChatView::AddRechargeLine(const NotifyBody& body)
{
    WriteStateLine(&ChatRechargeLine, body);
}

void CGameChatView::AddGameScoreLine(const NotifyBody& body)
{
    WriteStateLine(&ChatGameScoreLine, body);
}

void CGameChatView::AddTableChangedLine(const NotifyBody&)
{
    // The line comes from the application state alone; the body is there for the interface.
    WriteStateLine(&ChatTableChangedLine);
}

void CGameChatView::AddCallPlayerLine(const NotifyBody& body)
{
    WriteStateLine(&ChatCallPlayerLine, body);
}

void CGameChatView::AddUserEnterTableLine(const PlayerRecord& player)
{
    WriteStateLine(&ChatEnterTableLine, player);
}

void CGameChatView::AddUserLeaveTableLine(const PlayerRecord& player)
{
    WriteStateLine(&ChatLeaveTableLine, player);
}

void CGameChatView::AddRandomTableLine(const NotifyBody&)
{
    WriteStateLine(&ChatRandomTableLine);
}

void CGameChatView::AddMemberAmuletLine(const NotifyBody& body)
{
    WriteStateLines(&ChatMemberAmuletLines, body);
}

void CGameChatView::AddClothingLine(const NotifyBody& body)
{
    WriteStateLine(&ChatClothingLine, body);
}

void CGameChatView::AddMemberChangedLine(const NotifyBody& body)
{
    WriteStateLine(&ChatMemberChangedLine, body);
}

void CGameChatView::AddLotteryStatusLine(const NotifyBody& body)
{
    WriteStateLine(&ChatLotteryStatusLine, body);
}

void CGameChatView::AddLotteryStatusExLine(const NotifyBody& body)
{
    WriteStateLine(&ChatLotteryStatusExLine, body);
}

void CGameChatView::AddLotteryDrawLine(const NotifyBody& body)
{
    // This builder and the next two need no application state, so their lines appear even when
    // GetChatState gives null.
    WriteLine(ChatLotteryDrawLine(body));
}

void CGameChatView::AddLotteryBroadcastLine(const NotifyBody& body)
{
    WriteLine(ChatLotteryBroadcastLine(body));
}

void CGameChatView::AddSystemTextLine(const NotifyBody& body)
{
    WriteLine(ChatSystemTextLine(body));
}

// --- Private messages -----------------------------------------------------------------------

LRESULT CGameChatView::OnTableEntered(WPARAM, LPARAM)
{
    if (m_ctlInput.GetSafeHwnd() != nullptr)
        m_ctlInput.ShowWindow(SW_SHOW);
    WriteStateLine(&ChatWelcomeLine);
    // The cast gives null for a missing parent or another kind of frame, and then no download
    // starts.
    if (CGameFrameWnd* pFrame = dynamic_cast<CGameFrameWnd*>(GetParentFrame()))
        pFrame->StartNotifyDownload();
    return 0;
}

BOOL CGameChatView::IsOwnThreadText(UINT message, WPARAM wParam)
{
    // Tested before anyone reads the text, since a pointer from another process means nothing
    // here. For the same reason the log names the message but not its text.
    if (IsForeignSend()) {
        ZflLogWrite("chat: message 0x%X from another thread dropped", message);
        return FALSE;
    }
    return wParam != 0;
}

LRESULT CGameChatView::OnChatAppend(WPARAM wParam, LPARAM)
{
    if (!IsOwnThreadText(WM_GAME_CHAT_APPEND, wParam))
        return 0;
    m_ctlChat.AppendChatMarkup(reinterpret_cast<LPCTSTR>(wParam));
    return 0;
}

LRESULT CGameChatView::OnChatSetInput(WPARAM wParam, LPARAM)
{
    if (!IsOwnThreadText(WM_GAME_CHAT_SET_INPUT, wParam) || m_ctlInput.GetSafeHwnd() == nullptr)
        return 0;
    // Replaces whatever was typed. The length limit is not applied here but in ReadInput, when the
    // text is sent.
    m_ctlInput.SetWindowText(reinterpret_cast<LPCTSTR>(wParam));
    m_ctlInput.SetFocus();
    return 0;
}

LRESULT CGameChatView::OnChatClear(WPARAM, LPARAM)
{
    if (m_ctlChat.GetSafeHwnd() != nullptr)
        m_ctlChat.SetWindowText("");
    return 0;
}

LRESULT CGameChatView::OnChatFace(WPARAM wParam, LPARAM)
{
    // wParam is the face number, not a pointer, so the thread test of the text messages is not
    // needed.
    ChatSendFace(static_cast<int>(wParam));
    return 0;
}

LRESULT CGameChatView::OnChatLink(WPARAM wParam, LPARAM)
{
    if (!IsOwnThreadText(WM_GAME_CHAT_LINK, wParam))
        return 0;
    ::ReleaseCapture();
    // The mouse capture is given up first, so no window of this thread keeps the mouse while the
    // browser opens.
    OpenChatLink(reinterpret_cast<LPCTSTR>(wParam));
    return 0;
}

void CGameChatView::OpenChatLink(LPCTSTR pszLinkText)
{
    // The flag starts at 0: only a link whose markup asks for it is signed.
    int nExtra = 0;
    CString target = m_ctlChat.GetLinkTarget(pszLinkText, nExtra);
    // A link without a stored target is opened by its visible text.
    if (target.IsEmpty())
        target = pszLinkText;
    target.Trim();
    // A link of blanks only opens nothing. Signing needs the flag to be exactly 1; other values
    // open the address unsigned.
    if (!target.IsEmpty())
        OpenChatUrl(target, nExtra == 1);
}

void CGameChatView::OpenChatUrl(LPCTSTR pszUrl, BOOL bSign)
{
    CGameApp* pApp = GetGameApp();
    if (pApp == nullptr)
        return;
    // Shows the wait cursor until the function returns, when its destructor restores the old one.
    CWaitCursor wait;
    pApp->OpenUrlInBrowser(pszUrl, bSign);
}

BOOL CGameChatView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    if (pHdr != nullptr && pHdr->idFrom == IDC_CHAT_DISPLAY && pHdr->code == EN_LINK) {
        // ENLINK begins with the NMHDR, so the cast is valid once the code is known to be EN_LINK.
        const ENLINK* pLink = reinterpret_cast<const ENLINK*>(lParam);
        if (pLink->msg == WM_LBUTTONDOWN) {
            // The local copy lives until SendMessage returns, as the handler gets only a pointer
            // to it.
            const CString text = m_ctlChat.GetLinkText(pLink->chrg);
            SendMessage(WM_GAME_CHAT_LINK, reinterpret_cast<WPARAM>((LPCTSTR)text));
        }
        // The link opens on the press, but the release is claimed as well; the nonzero result
        // keeps the control from handling either. Other mouse messages go on to the base class.
        if (pLink->msg == WM_LBUTTONDOWN || pLink->msg == WM_LBUTTONUP) {
            *pResult = 1;
            return TRUE;
        }
    }
    return CGameFormView::OnNotify(wParam, lParam, pResult);
}
