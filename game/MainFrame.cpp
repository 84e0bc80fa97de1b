/*
 * Builds the main window's panes and joins them to the rest of the game. Creation runs from the
 * outer splitter to the nested right column, then caches the pane pointers that the getters,
 * message handlers and skin change work through. OnDestroy clears these pointers first, which is
 * why their users test for null. Messages from the hall and the operation pane's commands arrive
 * through the message map and mostly end in a call on the application object or a pane. Leaving a
 * running game is decided by the rules in MainFrameLayout, with the prompts supplied from here.
 */
#include "MainFrame.h"

#include "AdvertBetView.h"
#include "AskQuitDlg.h"
#include "ChatView.h"
#include "CreateContext.h"
#include "EmptyPaneView.h"
#include "GameMessages.h"
#include "MainFrameLayout.h"
#include "OperateView.h"
#include "PlayerInfoDlg.h"
#include "PlayerView.h"
#include "PropsView.h"
#include "SettingDlg.h"
#include "SoundHelpers.h"
#include "TableView.h"
#include "TableEnteredUrl.h"
#include "TeskApp.h"
#include "WaitCursor.h"
#include "ZflHandover.h"
#include "ZflLog.h"
#include "kvSkin.h"
#include "dialogs/MainFrame_rc.h"
#include "dialogs/OperateView_rc.h"
#include "dialogs/PlayerInfoDlg_rc.h"

#include <algorithm>
#include <cstring>

namespace {

// CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY.
const UINT kBarStyle = 0x2830;
// Pixels left free between the player card's right edge and the player list.
const int kInfoGap = 5;

// ConfirmExit's boxes and the quit-request dialog over the main window.
class CFramePrompts : public IExitPrompts {
public:
    CFramePrompts(CTeskApp& app, CWnd* pFrame) : m_app(app), m_pFrame(pFrame) {}
    int ShowBox(LPCTSTR pszText, int nSeconds, int nStyle) override
    {
        return m_app.ShowCloseBox(pszText, nSeconds, nStyle);
    }
    void PlaySound(UINT nSoundId) override { PlayResSound(nSoundId); }
    int AskPlayers() override
    {
        CAskQuitDlg dlg(m_pFrame);
        const int nAnswer = static_cast<int>(dlg.DoModal());
        ZflLogWrite("quit request dialog: answer %d", nAnswer);
        return nAnswer;
    }

private:
    CTeskApp& m_app;
    CWnd* m_pFrame;
};

} // namespace

IMPLEMENT_DYNCREATE(CMainFrame, CGameFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CGameFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_GAME_TABLE_ENTERED, OnTableEntered)
    ON_MESSAGE(WM_GAME_SHOW_PLAYER_INFO, OnShowPlayerInfo)
    ON_COMMAND(IDC_OPERATE_RULES, OnRules)
    ON_COMMAND(IDC_OPERATE_SETTINGS, OnSettings)
    ON_COMMAND(IDC_OPERATE_FORUM, OnForum)
    ON_COMMAND(IDC_OPERATE_CLOSE, OnCloseCommand)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;

// Defined here, where CPlayerInfoDlg is a complete type: the header only declares it, and the
// unique_ptr member needs the full class to delete it.
CMainFrame::~CMainFrame() = default;

// --- Creation ---------------------------------------------------------------------------

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    // An answer of -1 to WM_CREATE makes the window's creation fail, so without the bar there is
    // no frame either.
    if (CGameFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!m_wndDialogBar.Create(this, IDD_MAIN_BAR, kBarStyle, IDD_MAIN_BAR)) {
        ZflLogWrite("frame: no dialog bar");
        return -1;
    }
    return 0;
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    CTeskApp* pApp = GetTeskApp();
    // Without an application object the layout for normal screens is used.
    const MainFrameSizes sizes = MainFrameLayout(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN),
                                                 pApp && pApp->IsSmallScreen());
    // The order matters: the outer splitter has to exist before its table pane, and before the
    // right column, which is created as its child. The first failure skips the remaining steps.
    if (!m_wndSplitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST) ||
        !m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CTableView), CSize(sizes.nTableWidth, sizes.nTableHeight),
                                  pContext) ||
        !CreateRightColumn(pContext, sizes.nOperateHeight, sizes.nAdvertHeight, sizes.nPlayerHeight,
                           sizes.nPropsHeight)) {
        ZflLogWrite("frame: the panes could not be made");
        return FALSE;
    }
    // The casts leave null if a pane is of another class. The chat pointer is absent here because
    // CreateRightColumn has already set it. The skin comes last, since OnSkinChanged reaches the
    // panes through these pointers.
    m_pTableView = dynamic_cast<CTableView*>(m_wndSplitter.GetPane(0, 0));
    m_pOperateView = dynamic_cast<COperateView*>(GetRightPane(ROW_OPERATE));
    m_pAdvertView = GetRightPane(ROW_ADVERT);
    m_pPlayerView = dynamic_cast<CPlayerView*>(GetRightPane(ROW_PLAYERS));
    m_pPropsView = dynamic_cast<CPropsView*>(GetRightPane(ROW_PROPS));
    OnSkinChanged();
    return TRUE;
}

BOOL CMainFrame::CreateRightColumn(CCreateContext* pContext, int nOperate, int nAdvert, int nPlayers, int nProps)
{
    // The inner splitter takes the child ID of the outer one's cell (0, 1); by that ID the outer
    // splitter finds it as its second pane.
    if (!m_wndRightSplitter.CreateStatic(&m_wndSplitter, ROW_COUNT, 1, WS_CHILD | WS_VISIBLE,
                                         static_cast<UINT>(m_wndSplitter.IdFromRowCol(0, 1))))
        return FALSE;
    // The index is the row number, so the entries must keep the order of the ROW_ values, from
    // ROW_OPERATE to ROW_PROPS.
    const struct {
        CRuntimeClass* pClass;
        int nHeight;
    } rows[] = {
        {RUNTIME_CLASS(COperateView), nOperate},
        {RUNTIME_CLASS(CAdvertBetView), nAdvert},
        {RUNTIME_CLASS(CPlayerView), nPlayers},
        {RUNTIME_CLASS(CPropsView), nProps},
    };
    // ROW_CHAT is 4, so this covers exactly the four entries; the chat row is made separately
    // because it has a fallback.
    for (int r = 0; r < ROW_CHAT; ++r) {
        if (!m_wndRightSplitter.CreateView(r, 0, rows[r].pClass, CSize(0, rows[r].nHeight), pContext))
            return FALSE;
    }
    // The chat pane, else the plain chat pane in its place (no chat getter then).
    if (m_wndRightSplitter.CreateView(ROW_CHAT, 0, RUNTIME_CLASS(CChatView), CSize(0, 0), pContext)) {
        CWnd* pChat = GetRightPane(ROW_CHAT);
        // A pane that does not implement IChatView stays in the window, but the getters then
        // answer null.
        m_pChatView = dynamic_cast<IChatView*>(pChat) ? pChat : nullptr;
        return TRUE;
    }
    ZflLogWrite("frame: no chat pane, the blank one instead");
    return m_wndRightSplitter.CreateView(ROW_CHAT, 0, RUNTIME_CLASS(CChatView2), CSize(0, 0), pContext);
}

void CMainFrame::OnDestroy()
{
    // The children go after this message: the handlers reach no pane from now on.
    m_pAdvertView = m_pChatView = nullptr;
    m_pPropsView = nullptr;
    m_pTableView = nullptr;
    m_pPlayerView = nullptr;
    m_pOperateView = nullptr;
    // Only the card's window goes here; the object stays with its unique_ptr until it is released
    // with the frame.
    if (m_pPlayerInfo && m_pPlayerInfo->GetSafeHwnd() != nullptr)
        m_pPlayerInfo->DestroyWindow();
    CGameFrameWnd::OnDestroy();
}

CWnd* CMainFrame::GetRightPane(int nRow) const
{
    // Can be called before the splitter exists; that case and rows outside 0 to 4 give null.
    return m_wndRightSplitter.GetSafeHwnd() != nullptr && nRow >= 0 && nRow < ROW_COUNT
               ? m_wndRightSplitter.GetPane(nRow, 0)
               : nullptr;
}

// --- Getters ------------------------------------------------------------------------------

IGameTablePane* CMainFrame::GetTablePane()
{
    return GetTableView();
}

ITableView* CMainFrame::GetTableView()
{
    return m_pTableView;
}

IGameChatPane* CMainFrame::GetChatPane()
{
    return GetChatView();
}

IChatView* CMainFrame::GetChatView()
{
    // The pointer is kept as a CWnd so that its window can be checked too; a pane without a window
    // counts as no chat pane.
    return m_pChatView != nullptr && m_pChatView->GetSafeHwnd() != nullptr ? dynamic_cast<IChatView*>(m_pChatView)
                                                                             : nullptr;
}

IAdvertView* CMainFrame::GetAdvertView()
{
    // A null pointer passes through the cast as null, so no separate test is needed.
    return dynamic_cast<IAdvertView*>(m_pAdvertView);
}

IPropsView* CMainFrame::GetPropsView()
{
    return m_pPropsView;
}

IGamePlayerPane* CMainFrame::GetPlayerPane()
{
    return m_pPlayerView;
}

IPlayerView* CMainFrame::GetPlayerView()
{
    return m_pPlayerView;
}

// --- Skin ---------------------------------------------------------------------------------

void CMainFrame::OnSkinChanged()
{
    HBITMAP hVertical = skinppGetBitmapRes("SplitterVerBK");
    HBITMAP hHorizontal = skinppGetBitmapRes("SplitterHorBK");
    CSkinSplitterWnd* const splitters[] = {&m_wndSplitter, &m_wndRightSplitter, &m_wndThirdSplitter};
    for (CSkinSplitterWnd* pSplitter : splitters) {
        // Skips a splitter whose window does not exist, so a skin change during or after the
        // frame's life finds only what can be drawn.
        if (pSplitter->GetSafeHwnd() == nullptr)
            continue;
        pSplitter->SetSplitterStyle(CSkinSplitterWnd::StyleTiled);
        pSplitter->SetBarBitmaps(hVertical, hHorizontal);
        pSplitter->Invalidate(TRUE);
    }
    if (m_pTableView != nullptr)
        m_pTableView->LoadTableResources();
    if (m_pOperateView != nullptr)
        m_pOperateView->LoadButtonsSkin();
    if (m_pPropsView != nullptr && m_pPropsView->GetSafeHwnd() != nullptr)
        m_pPropsView->LoadPropsImages();
}

// --- Entering the table and the hall's details -------------------------------------------

LRESULT CMainFrame::OnTableEntered(WPARAM, LPARAM)
{
    CTeskApp* pApp = GetTeskApp();
    if (pApp != nullptr)
        pApp->GetTableState().ShowInfoBoxInGame();
    // SendMessage returns only when the pane has handled the message, so the panes react strictly
    // in this order, the table pane last.
    CWnd* const panes[] = {m_pChatView, m_pOperateView, m_pPlayerView, m_pTableView};
    for (CWnd* pPane : panes) {
        if (pPane != nullptr && pPane->GetSafeHwnd() != nullptr)
            pPane->SendMessage(WM_GAME_TABLE_ENTERED);
    }
    // GetAdvertView answers null for a null m_pAdvertView, so this test must stand before the
    // pointer is used.
    if (pApp != nullptr && GetAdvertView() != nullptr && m_pAdvertView->GetSafeHwnd() != nullptr)
        PostTableEnteredUrl(m_pAdvertView->GetSafeHwnd(), pApp->GetAdvertUrl());
    return 0;
}

LRESULT CMainFrame::OnShowPlayerInfo(WPARAM wParam, LPARAM lParam)
{
    // Only the frame's own copy of a hall block, whole.
    const void* pBlock = reinterpret_cast<const void*>(wParam);
    // wParam carries the block's address and lParam its length. The handover check comes before
    // the first read, because the address alone does not show that it is valid in this process.
    if (!ZflHandoverTake(HandoverKind::PlayerInfo, pBlock)) {
        ZflLogWrite("player info: dropped a block this process did not hand over");
        return 0;
    }
    // The size is cast to the signed type so that a negative length is dropped as well; an
    // unsigned comparison would take it for a huge one.
    if (lParam < static_cast<LPARAM>(sizeof(PlayerRecord))) {
        ZflLogWrite("player info: a block of %ld bytes dropped", static_cast<long>(lParam));
        return 0;
    }
    PlayerRecord record;
    std::memcpy(&record, pBlock, sizeof record);
    ShowPlayerInfo(record);
    return 0;
}

// Takes the record by value because the watched player's name is written into it before the card
// is filled.
void CMainFrame::ShowPlayerInfo(PlayerRecord record)
{
    CTeskApp* pApp = GetTeskApp();
    if (pApp == nullptr)
        return;
    // A chair number outside 0 to kMaxSeats - 1 leaves the name empty instead of asking for a seat
    // that does not exist.
    if (record.nWatcher) {
        // The watched seat player's name, in the record's own field.
        const CString strName =
            record.nChairNo >= 0 && record.nChairNo < kMaxSeats ? pApp->GetSeatPlayerName(record.nChairNo) : CString();
        // The field is cleared whole and at most its size less one is copied, so a long name is
        // cut and the text always ends in a zero byte.
        std::memset(record.szWatchedName, 0, sizeof record.szWatchedName);
        std::memcpy(record.szWatchedName, (LPCTSTR)strName,
                    std::min<size_t>(static_cast<size_t>(strName.GetLength()), sizeof record.szWatchedName - 1));
    }
    // The card is made on first use and then reused. It is stored only after its window was
    // created, so a failed attempt leaves the pointer null and the next request tries again.
    if (!m_pPlayerInfo) {
        std::unique_ptr<CPlayerInfoDlg> pDlg(new CPlayerInfoDlg(this));
        if (!pDlg->Create(IDD_PLAYER_INFO, this)) {
            ZflLogWrite("player info: the card could not be made");
            return;
        }
        m_pPlayerInfo = std::move(pDlg);
    }
    CRect rcList, rcTable;
    // If either pane is gone the card stays where it is.
    if (m_pPlayerView != nullptr && m_pTableView != nullptr) {
        m_pPlayerView->GetWindowRect(&rcList);
        m_pTableView->GetWindowRect(&rcTable);
        CRect rcCard;
        m_pPlayerInfo->GetWindowRect(&rcCard);
        // The card's right edge ends up kInfoGap left of the list: with the list at 900 and a card
        // 300 wide, x is 900 - 5 - 300 = 595. SWP_NOSIZE makes the two zeros after the position
        // meaningless.
        m_pPlayerInfo->SetWindowPos(nullptr, rcList.left - kInfoGap - rcCard.Width(), rcTable.top, 0, 0,
                                    SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Filled before it is shown, so a reused card does not appear with the previous player's
    // details.
    m_pPlayerInfo->Fill(record);
    m_pPlayerInfo->Invalidate(TRUE);
    m_pPlayerInfo->UpdateWindow();
    m_pPlayerInfo->ShowWindow(SW_SHOW);
    ZflLogWrite("player info: %d shown", record.nUserId);
}

// --- Leaving a running game ----------------------------------------------------------------

int CMainFrame::ConfirmExit()
{
    CTeskApp* pApp = GetTeskApp();
    if (pApp == nullptr)
        return CGameFrameWnd::ConfirmExit();
    // Counts the requests made from the player's own chair; this number decides between the box
    // and the dialog.
    const int nQuitRequests = pApp->GetTableState().GetQuitRequestCount(pApp->GetChairNo());
    CFramePrompts prompts(*pApp, this);
    return RunExitConfirmation(
        ChooseExitConfirmStep(nQuitRequests, pApp->TestRoomFlagBit1(), pApp->IsNoEscapeRoom()), prompts);
}

// --- The operation pane's commands ----------------------------------------------------------

void CMainFrame::OnRules()
{
    CTeskApp* pApp = GetTeskApp();
    if (pApp == nullptr)
        return;
    // Shows the wait cursor until the function returns and the object is destroyed.
    CWaitCursor wait;
    CString url;
    // Nothing is put between the root and "rules", so the root has to bring its own final '/':
    // "root/" gives "root/rules/name.html".
    url.Format("%srules/%s.html", (LPCTSTR)pApp->GetWebRoot(), pApp->GetAppName());
    pApp->OpenUrlInBrowser(url, FALSE);
}

void CMainFrame::OnSettings()
{
    CTeskApp* pApp = GetTeskApp();
    if (pApp == nullptr)
        return;
    CSettingDlg dlg(this);
    // The dialog edits a copy, so leaving it without OK changes nothing.
    dlg.m_options = pApp->GetOptions();
    if (dlg.DoModal() != IDOK)
        return;
    // Stored before the repaint, so that the table is drawn with the new options; the file is
    // written last.
    pApp->GetOptions() = dlg.m_options;
    if (m_pTableView != nullptr)
        m_pTableView->RepaintTable();
    pApp->SaveSettings();
}

void CMainFrame::OnForum()
{
    CTeskApp* pApp = GetTeskApp();
    if (pApp == nullptr)
        return;
    CWaitCursor wait;
    pApp->OpenUrlInBrowser(pApp->GetForumUrl(), FALSE);
}

void CMainFrame::OnCloseCommand()
{
    // Sends WM_CLOSE instead of destroying the window, so the main window's close handling still
    // gets its say.
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SendMessage(WM_CLOSE);
}
