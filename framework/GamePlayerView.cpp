/*
 * Keeps the player list pane in step with the application's seat and watcher records and answers
 * the mouse on its rows. Each row carries a user id as its item data; handlers find the row again
 * by that id, because row numbers shift as rows come and go. Inserting goes through one method
 * that filters, replaces and places the row. The pushed-message handlers check the chair a body
 * names, then rewrite single cells, mostly from records that already hold the new values. Clicks
 * and the row menu remember the chosen user and pass the name to the chat pane or the id to the
 * hall or the channel.
 */
#include "GamePlayerView.h"

#include "CommonHelpers.h"
#include "DrawHelpers.h"
#include "GameApp.h"
#include "GameChannel.h"
#include "GameMessages.h"
#include "HeaderCtrl.h"
#include "SeeCardsAskDlg.h"
#include "SoundHelpers.h"
#include "ZflLog.h"
#include "resource.h"
#include "dialogs/SeeCardsAskDlg_rc.h"
#include "menus/PlayerMenu_rc.h"

#include <vector>

namespace {

// The captions double as keys: cells are written and read by looking a column up under its
// caption, so these texts must match those in PlayerListColumns or the cell stays unwritten.
const char kNameColumn[] = "用户名";
const char kLevelColumn[] = "级别";
const char kScoreColumn[] = "积分";
const char kSilverColumn[] = "银子";
const char kWatchedColumn[] = "旁观对象";
// A COLORREF holds blue, green, red from the high byte down, so this is red 0, green 128, blue
// 128. The see-cards pop-up uses it for both top and bottom.
const COLORREF kSeeCardsColour = 0x808000;

// GN_SAFEBOX_TRANSFER, GN_RECHARGE, GN_GAME_SCORE and GN_WEALTH_SET: where
// the chair lies and what the rows show.
const int kTransferChairAt = 4;
const int kTransferSilverAt = 16;
const int kRechargeChairAt = 112;
const int kGameScoreChairAt = 8;
const int kWealthChairAt = 152;

// The seat record of the chair a body names at a byte offset, or null
// for a chair outside 0..7.
PlayerRecord* SeatAt(CGameApp* pApp, const NotifyBody& body, int nChairAt)
{
    // The application is tested first, so callers may pass GetGameApp() unchecked; null then means
    // either no application or a chair out of range. Chair 7 gives a record, 8 and -1 give null.
    const int nChair = body.Int(nChairAt);
    return pApp && nChair >= 0 && nChair < kMaxSeats ? pApp->GetSeatRecord(nChair) : nullptr;
}

} // namespace

// The notification entries in the map below are keyed on LIST_ID, the id CreatePlayerList gives
// the control. The two must agree, or custom drawing and clicks on the list reach no handler.
IMPLEMENT_DYNAMIC(CGamePlayerView, CGameFormView)

BEGIN_MESSAGE_MAP(CGamePlayerView, CGameFormView)
    ON_WM_CREATE()
    AFX_WM_ENTRY(WM_SIZE, AfxSig_vwii, void (CWnd::*)(UINT, int, int), OnSizeMessage)
    ON_WM_CONTEXTMENU()
    ON_MESSAGE(WM_GAME_TABLE_ENTERED, OnTableEntered)
    ON_NOTIFY(NM_CUSTOMDRAW, CGamePlayerView::LIST_ID, OnListCustomDraw)
    ON_NOTIFY(NM_CLICK, CGamePlayerView::LIST_ID, OnListClick)
    ON_NOTIFY(NM_DBLCLK, CGamePlayerView::LIST_ID, OnListDoubleClick)
    ON_COMMAND(ID_PLAYER_NAME, OnMenuName)
    ON_COMMAND(ID_PLAYER_DETAILS, OnMenuDetails)
    ON_COMMAND(ID_PLAYER_CALL, OnMenuCall)
END_MESSAGE_MAP()

CGamePlayerView::CGamePlayerView(UINT nIDTemplate) : CGameFormView(nIDTemplate) {}

CGamePlayerView::~CGamePlayerView() = default;

// --- Creation and size ------------------------------------------------------------------

int CGamePlayerView::OnCreate(LPCREATESTRUCT lpcs)
{
    // Returning -1 from WM_CREATE makes the window's creation fail, so a pane that was created has
    // its list control.
    if (CGameFormView::OnCreate(lpcs) == -1 || !CreatePlayerList())
        return -1;
    // The fonts come first because SetFont hands the control a handle it does not own. Both fonts
    // are members, so they last while the list draws with them.
    CreateListFonts();
    m_ctlList.SetFont(&m_fontNormal);
    return 0;
}

BOOL CGamePlayerView::CreatePlayerList()
{
    // Created with an empty rectangle; OnSizeMessage gives the list its real size when the pane is
    // sized.
    if (!m_ctlList.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, CRect(0, 0, 0, 0),
                          this, LIST_ID))
        return FALSE;
    m_ctlList.AddExtendedStyle(LVS_EX_FULLROWSELECT);
    // A report view takes its row icons from the LVSIL_SMALL slot, which is why the large
    // portraits are set there too. Without an application the list still works, with no icons.
    if (CGameApp* pApp = GetGameApp())
        m_ctlList.SetImageList(pApp->IsSmallScreen() ? &pApp->GetSmallPortraits() : &pApp->GetLargePortraits(),
                               LVSIL_SMALL);
    return TRUE;
}

void CGamePlayerView::CreateListFonts()
{
    LOGFONT lf = {};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    m_fontNormal.CreateFontIndirect(&lf);
    // The bold font is made from the same LOGFONT with only the weight changed, so the own row
    // keeps the face and height of the others.
    lf.lfWeight = FW_BOLD;
    m_fontBold.CreateFontIndirect(&lf);
}

void CGamePlayerView::OnSizeMessage(UINT nType, int cx, int cy)
{
    OnSize(nType, cx, cy);
    // WM_SIZE can arrive while the pane is still being created, before the list has a window.
    if (m_ctlList.GetSafeHwnd() != nullptr)
        m_ctlList.MoveWindow(0, 0, cx, cy);
}

void CGamePlayerView::OnInitialUpdate()
{
    CGameFormView::OnInitialUpdate();
    CGameApp* pApp = GetGameApp();
    if (pApp == nullptr)
        return;
    const CString path = pApp->GetUserDataPath();
    // A key missing from the user's profile file gives the default, a COLORREF written in decimal:
    // 8421440 is 0x808040, which is red 64, green 128, blue 128.
    m_crFriend = static_cast<COLORREF>(::GetPrivateProfileIntA("PLAYER", "FriendColor", 8421440, path));
    m_crKnow = static_cast<COLORREF>(::GetPrivateProfileIntA("PLAYER", "KnowColor", 10715996, path));
    m_crUnwelcome = static_cast<COLORREF>(::GetPrivateProfileIntA("PLAYER", "UnwelcomeColor", 3158064, path));
}

void CGamePlayerView::ResetPlayerColumns()
{
    CGameApp* pApp = GetGameApp();
    // The column set depends on whether the room is a silver room, so it is rebuilt on entering a
    // table. A cell whose column is absent is then skipped by SetCell.
    m_ctlList.SetColumnDefinition(PlayerListColumns(pApp && pApp->IsSilverRoom()));
    m_ctlList.BuildColumns();
    m_bRelationColours = FALSE;
}

LRESULT CGamePlayerView::OnTableEntered(WPARAM, LPARAM)
{
    // Columns go first, since cells are found by column caption; then the old rows go, and seats
    // are inserted before watchers. Every watcher slot is offered, used or not, and
    // InsertPlayerRow leaves out those IsPlayerRowShown rejects.
    ResetPlayerColumns();
    m_ctlList.DeleteAllItems();
    CGameApp* pApp = GetGameApp();
    if (pApp == nullptr)
        return 0;
    InsertSeatRows();
    for (int i = 0; i < kMaxWatchers; ++i)
        InsertPlayerRow(*pApp->GetWatcherRecord(i));
    return 0;
}

// --- Rows -------------------------------------------------------------------------------

int CGamePlayerView::FindUserRow(int nUserId) const
{
    // Id 0 answers -1 without a search, the same as a user who has no row. Callers may pass that
    // -1 on to SetCell, which then does nothing.
    return nUserId != 0 ? m_ctlList.FindItemByData(static_cast<DWORD_PTR>(static_cast<UINT>(nUserId))) : -1;
}

int CGamePlayerView::GetRowUser(int nRow) const
{
    return static_cast<int>(static_cast<UINT>(m_ctlList.GetItemData(nRow)));
}

void CGamePlayerView::SetCell(int nRow, LPCTSTR pszCaption, LPCTSTR pszText)
{
    const int nColumn = m_ctlList.FindColumn(pszCaption);
    if (nRow >= 0 && nColumn >= 0)
        m_ctlList.SetItemText(nRow, nColumn, pszText);
}

void CGamePlayerView::FillRow(int nRow, const PlayerRecord& record)
{
    CGameApp* pApp = GetGameApp();
    if (pApp == nullptr)
        return;
    const PlayerRowCells cells = MakePlayerRowCells(*pApp, record);
    SetCell(nRow, kLevelColumn, cells.strLevel);
    SetCell(nRow, kScoreColumn, cells.strScore);
    SetCell(nRow, kSilverColumn, cells.strSilver);
    // Only a watcher's row gets a text in the watched-player column.
    if (record.nWatcher)
        SetCell(nRow, kWatchedColumn, cells.strWatched);
}

void CGamePlayerView::InsertPlayerRow(const PlayerRecord& player)
{
    CGameApp* pApp = GetGameApp();
    if (pApp == nullptr || m_ctlList.GetSafeHwnd() == nullptr || !IsPlayerRowShown(*pApp, &player))
        return;
    // An existing row of the same user is deleted before the rows are counted, so inserting twice
    // leaves one row. The keys below then match the list the new row goes into: with the user at
    // row 1 of four, three keys remain and the position is an index among those three.
    const int nOld = FindUserRow(player.nUserId);
    if (nOld >= 0)
        m_ctlList.DeleteItem(nOld);
    std::vector<PlayerRowKey> rows;
    const int nCount = m_ctlList.GetItemCount();
    for (int i = 0; i < nCount; ++i) {
        const PlayerRecord* pRow = pApp->FindPlayer(GetRowUser(i));
        // A row whose user is no longer found still gets a placeholder key, so that rows[i] keeps
        // describing list row i.
        rows.push_back(pRow ? PlayerRowKeyOf(*pRow) : PlayerRowKey{TRUE, 0});
    }
    const PlayerRowCells cells = MakePlayerRowCells(*pApp, player);
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = PlayerRowPosition(rows, player);
    // The item points into cells.strName, so cells must stay alive until InsertItem returns.
    item.pszText = const_cast<LPSTR>(static_cast<LPCTSTR>(cells.strName));
    // Watchers, and players whose portrait has no image, get I_IMAGENONE; a plain -1 would mean
    // I_IMAGECALLBACK, which makes the control ask for the image.
    const int nImage = player.nWatcher ? -1 : pApp->GetPortraitImage(player.nPortrait);
    item.iImage = nImage >= 0 ? nImage : I_IMAGENONE;
    item.lParam = static_cast<LPARAM>(player.nUserId);
    const int nRow = m_ctlList.InsertItem(&item);
    if (nRow >= 0)
        FillRow(nRow, player);
}

void CGamePlayerView::AddWatcherRow(const PlayerRecord& watcher)
{
    InsertPlayerRow(watcher);
}

void CGamePlayerView::RemovePlayerRow(int nUserId)
{
    const int nRow = FindUserRow(nUserId);
    if (nRow >= 0)
        m_ctlList.DeleteItem(nRow);
}

void CGamePlayerView::RemoveWatcherRow(PlayerRecord& watcher)
{
    // The record is cleared last because both calls before it read the user id from it. Taking the
    // see-cards permission back here means the same user does not keep it on returning as a
    // watcher.
    RemovePlayerRow(watcher.nUserId);
    SetSeeCardsAllowed(watcher.nUserId, FALSE);
    watcher = PlayerRecord{};
}

void CGamePlayerView::InsertSeatRows()
{
    CGameApp* pApp = GetGameApp();
    if (pApp == nullptr)
        return;
    for (int c = 0; c < kMaxSeats; ++c)
        InsertPlayerRow(*pApp->GetSeatRecord(c));
}

void CGamePlayerView::ReloadSeatRows()
{
    m_ctlList.DeleteAllItems();
    InsertSeatRows();
}

void CGamePlayerView::ReloadSeatRowsOnTableChange()
{
    ReloadSeatRows();
}

void CGamePlayerView::RefreshRowValues(int nUserId)
{
    CGameApp* pApp = GetGameApp();
    const PlayerRecord* pRecord = pApp ? pApp->FindPlayer(nUserId) : nullptr;
    const int nRow = FindUserRow(nUserId);
    if (pRecord == nullptr || nRow < 0)
        return;
    // Rewrites the value cells in place. The name, the icon and the row's position stay as they
    // were, so a changed score does not move the row.
    const PlayerRowCells cells = MakePlayerRowCells(*pApp, *pRecord);
    SetCell(nRow, kLevelColumn, cells.strLevel);
    SetCell(nRow, kScoreColumn, cells.strScore);
    SetCell(nRow, kSilverColumn, cells.strSilver);
}

void CGamePlayerView::ApplyGameResult(const NotifyBody& result)
{
    CGameApp* pApp = GetGameApp();
    if (pApp == nullptr)
        return;
    // The range expression runs once, before the first pass, so the whole result is in the seat
    // records when the first row is read back from them.
    for (int c : ApplyGameResultToSeats(*pApp, result))
        RefreshRowValues(pApp->GetSeatUserId(c));
}

void CGamePlayerView::ApplyScoresUpdate(const NotifyBody& body)
{
    CGameApp* pApp = GetGameApp();
    if (pApp == nullptr)
        return;
    for (int nUserId : ScoresUpdateUsers(*pApp, body))
        RefreshRowValues(nUserId);
}

void CGamePlayerView::ApplySafeBoxTransfer(const NotifyBody& body)
{
    PlayerRecord* pSeat = SeatAt(GetGameApp(), body, kTransferChairAt);
    if (pSeat == nullptr)
        return;
    // This handler writes the new silver into the seat record itself; the recharge, score and
    // wealth-set handlers below show what the record already holds.
    pSeat->nSilver = body.Int(kTransferSilverAt);
    SetCell(FindUserRow(body.Int(0)), kSilverColumn, IntToStr(pSeat->nSilver));
}

void CGamePlayerView::ApplyRecharge(const NotifyBody& body)
{
    CGameApp* pApp = GetGameApp();
    const PlayerRecord* pSeat = SeatAt(pApp, body, kRechargeChairAt);
    const int nUserId = body.Int(0);
    // A null seat ends the test first, which also covers a null pApp. Example: user 1001 at offset
    // 0, 2 at offset 4, 0 at offset 8, this game's id at 12 and chair 3 at 112 rewrites 1001's
    // silver cell, provided seat 3 holds user 1001. With 1 at offset 8 it is the score cell.
    if (pSeat == nullptr || pSeat->nUserId != nUserId || body.Int(4) != 2 || body.Int(12) != pApp->GetGameId())
        return;
    if (body.Int(8) == 1)
        SetCell(FindUserRow(nUserId), kScoreColumn, IntToStr(pSeat->nScore));
    else if (body.Int(8) == 0)
        SetCell(FindUserRow(nUserId), kSilverColumn, IntToStr(pSeat->nSilver));
}

void CGamePlayerView::ApplyGameScore(const NotifyBody& body)
{
    const PlayerRecord* pSeat = SeatAt(GetGameApp(), body, kGameScoreChairAt);
    if (pSeat != nullptr)
        SetCell(FindUserRow(body.Int(0)), kScoreColumn, IntToStr(pSeat->nScore));
}

void CGamePlayerView::ApplyWealthSet(const NotifyBody& body)
{
    const PlayerRecord* pSeat = SeatAt(GetGameApp(), body, kWealthChairAt);
    const int nUserId = body.Int(0);
    // The chair may have changed hands since the message was sent; unless the seat still holds the
    // named user, no cell is touched.
    if (pSeat == nullptr || pSeat->nUserId != nUserId)
        return;
    const int nRow = FindUserRow(nUserId);
    SetCell(nRow, kSilverColumn, IntToStr(pSeat->nSilver));
    SetCell(nRow, kScoreColumn, IntToStr(pSeat->nScore));
}

// --- Drawing and the mouse ---------------------------------------------------------------

void CGamePlayerView::OnListCustomDraw(NMHDR* pNotify, LRESULT* pResult)
{
    NMLVCUSTOMDRAW* pDraw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNotify);
    switch (pDraw->nmcd.dwDrawStage) {
    // The list asks in stages: this answer requests a call per row, the next one a call per cell,
    // and the cell stage sets font and background. Dropping either answer would end the chain
    // before any cell is coloured.
    case CDDS_PREPAINT:
        *pResult = CDRF_NOTIFYITEMDRAW;
        return;
    case CDDS_ITEMPREPAINT:
        *pResult = CDRF_NOTIFYSUBITEMDRAW;
        return;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
        CGameApp* pApp = GetGameApp();
        const int nUserId = static_cast<int>(static_cast<UINT>(pDraw->nmcd.lItemlParam));
        const bool bOwn = pApp && nUserId == pApp->GetUserId();
        ::SelectObject(pDraw->nmcd.hdc, bOwn ? m_fontBold.GetSafeHandle() : m_fontNormal.GetSafeHandle());
        if (m_bRelationColours && pApp != nullptr) {
            // The first match wins, so a user who is both a friend and known gets the friend
            // colour.
            if (pApp->IsFriendUser(nUserId))
                pDraw->clrTextBk = m_crFriend;
            else if (pApp->IsKnownUser(nUserId))
                pDraw->clrTextBk = m_crKnow;
            else if (pApp->IsUnwelcomeUser(nUserId))
                pDraw->clrTextBk = m_crUnwelcome;
        }
        *pResult = CDRF_NEWFONT;
        // CDRF_NEWFONT, set just above, tells the control that the font in the device context was
        // changed; it must go with the SelectObject call.
        return;
    }
    default:
        *pResult = CDRF_DODEFAULT;
        return;
    }
}

void CGamePlayerView::OnListClick(NMHDR* pNotify, LRESULT* pResult)
{
    *pResult = 0;
    // A click on the empty part of the list reports item -1 and is ignored, although some row may
    // still have the focus.
    if (reinterpret_cast<NMITEMACTIVATE*>(pNotify)->iItem < 0)
        return;
    const int nRow = m_ctlList.GetNextItem(-1, LVNI_FOCUSED);
    if (nRow >= 0)
        PutNameIntoChat(nRow);
}

void CGamePlayerView::OnListDoubleClick(NMHDR* pNotify, LRESULT* pResult)
{
    *pResult = 0;
    if (reinterpret_cast<NMITEMACTIVATE*>(pNotify)->iItem < 0)
        return;
    const int nRow = m_ctlList.GetNextItem(-1, LVNI_FOCUSED);
    if (nRow < 0)
        return;
    m_nSelItem = nRow;
    m_nSelUser = GetRowUser(nRow);
    RequestUserInfo(nRow);
}

void CGamePlayerView::OnContextMenu(CWnd*, CPoint point)
{
    if (m_ctlList.GetSafeHwnd() == nullptr)
        return;
    int nRow;
    if (point.x == -1 && point.y == -1) {
        // The menu key: the selected row, the menu at its centre.
        nRow = m_ctlList.GetNextItem(-1, LVNI_SELECTED);
        CRect rc;
        if (nRow < 0 || !m_ctlList.GetItemRect(nRow, &rc, LVIR_BOUNDS))
            return;
        // The item rectangle is in the list's client coordinates, while TrackPopupMenu wants
        // screen coordinates, so the centre is converted.
        point = rc.CenterPoint();
        m_ctlList.ClientToScreen(&point);
    } else {
        CRect rcList;
        m_ctlList.GetWindowRect(&rcList);
        // A right click comes in screen coordinates and is compared with window rectangles;
        // outside the list it clears the selection and shows no menu.
        if (!rcList.PtInRect(point)) {
            m_ctlList.DeselectAll();
            return;
        }
        CRect rcHeader;
        CHeaderCtrl* pHeader = m_ctlList.GetHeaderCtrl();
        if (pHeader != nullptr && pHeader->GetSafeHwnd() != nullptr) {
            pHeader->GetWindowRect(&rcHeader);
            // The header lies inside the list's window rectangle, so it is ruled out on its own
            // before the hit test.
            if (rcHeader.PtInRect(point))
                return;
        }
        CPoint client = point;
        m_ctlList.ScreenToClient(&client);
        nRow = m_ctlList.HitTest(client);
        if (nRow < 0)
            return;
    }
    m_nSelItem = nRow;
    // The menu commands work from this user id, because rows can move or vanish while the menu is
    // open.
    m_nSelUser = GetRowUser(nRow);
    ShowPlayerMenu(nRow, point);
}

void CGamePlayerView::PutNameIntoChat(int nRow)
{
    IGameFrame* pFrame = GetGameApp() ? GetGameApp()->GetFrame() : nullptr;
    // The pane is known only by its interface; the cast crosses to its window side and gives null
    // for a pane that is not a CWnd, which is then skipped.
    CWnd* pChat = pFrame ? dynamic_cast<CWnd*>(pFrame->GetChatPane()) : nullptr;
    if (pChat == nullptr || pChat->GetSafeHwnd() == nullptr)
        return;
    CString text;
    text.Format("%s,", (LPCTSTR)m_ctlList.GetItemText(nRow, m_ctlList.FindColumn(kNameColumn)));
    // Sent on this thread: the text outlives the call.
    pChat->SendMessage(WM_GAME_CHAT_SET_INPUT, reinterpret_cast<WPARAM>(static_cast<LPCTSTR>(text)));
}

void CGamePlayerView::RequestUserInfo(int nRow)
{
    CGameApp* pApp = GetGameApp();
    HWND hHall = pApp ? pApp->GetHallWindowHandle() : nullptr;
    CWnd* pMain = AfxGetMainWnd();
    // Posted, so the pane does not wait for the hall. The hall gets the main window's handle and
    // the user id; without a hall window the request is dropped.
    if (hHall != nullptr)
        ::PostMessageA(hHall, WM_GAME_HALL_USER_INFO, reinterpret_cast<WPARAM>(pMain ? pMain->GetSafeHwnd() : nullptr),
                       GetRowUser(nRow));
}

// --- The row's menu ---------------------------------------------------------------------

BOOL CGamePlayerView::BuildPlayerMenu(int nRow, COwnerDrawMenu& menu)
{
    CGameApp* pApp = GetGameApp();
    if (pApp == nullptr || !menu.LoadMenu(IDR_PLAYER_MENU))
        return FALSE;
    COwnerDrawMenu* pPopup = dynamic_cast<COwnerDrawMenu*>(menu.GetSubMenu(0));
    if (pPopup == nullptr)
        return FALSE;
    const int nUserId = GetRowUser(nRow);
    PlayerRowCells cells;
    // The menu takes its values from the texts shown in the row, so both read the same.
    cells.strLevel = m_ctlList.GetItemText(nRow, m_ctlList.FindColumn(kLevelColumn));
    cells.strScore = m_ctlList.GetItemText(nRow, m_ctlList.FindColumn(kScoreColumn));
    cells.strSilver = m_ctlList.GetItemText(nRow, m_ctlList.FindColumn(kSilverColumn));
    const PlayerMenuModel model = BuildPlayerMenuModel(*pApp, nUserId, cells);

    const int nImage = pApp->GetPortraitImage(pApp->GetPortraitId(nUserId));
    menu.ModifyOwnerDrawItem(static_cast<LPCTSTR>(model.strTitle), ID_PLAYER_NAME,
                             nImage >= 0 ? &pApp->GetSmallPortraits() : nullptr, nImage);
    // The silver item is removed before it is inserted at the level item, so its id stays unique
    // and the by-command text call below reaches the one new item.
    if (model.bSilverFirst) {
        menu.RemoveMenu(ID_PLAYER_SILVER, MF_BYCOMMAND);
        menu.InsertOwnerDrawItem(ID_PLAYER_LEVEL, MF_BYCOMMAND, ID_PLAYER_SILVER, static_cast<LPCTSTR>(model.strSilver));
    }
    menu.SetOwnerDrawItemText(ID_PLAYER_LEVEL, static_cast<LPCTSTR>(model.strLevel), MF_BYCOMMAND);
    menu.SetOwnerDrawItemText(ID_PLAYER_SCORE, static_cast<LPCTSTR>(model.strScore), MF_BYCOMMAND);
    menu.SetOwnerDrawItemText(ID_PLAYER_SILVER, static_cast<LPCTSTR>(model.strSilver), MF_BYCOMMAND);
    if (model.bCallGreyed)
        pPopup->EnableMenuItem(ID_PLAYER_CALL, MF_BYCOMMAND | MF_GRAYED);
    menu.SetBoldItemId(ID_PLAYER_DETAILS);
    pPopup->SetBoldItemId(ID_PLAYER_DETAILS);
    // Comes last, so added items meet a popup whose standard items are already filled in.
    AddMenuItems(nRow, *pPopup);
    return TRUE;
}

void CGamePlayerView::ShowPlayerMenu(int nRow, CPoint point)
{
    COwnerDrawMenu menu;
    if (!BuildPlayerMenu(nRow, menu))
        return;
    if (CMenu* pPopup = menu.GetSubMenu(0))
        pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
    // The chosen command arrives as a posted WM_COMMAND after the menu is gone, so its handler
    // relies on m_nSelUser and not on the menu.
    menu.DestroyMenu();
}

void CGamePlayerView::OnMenuName()
{
    const int nRow = FindUserRow(m_nSelUser);
    if (nRow >= 0)
        PutNameIntoChat(nRow);
}

void CGamePlayerView::OnMenuDetails()
{
    const int nRow = FindUserRow(m_nSelUser);
    if (nRow >= 0)
        RequestUserInfo(nRow);
}

void CGamePlayerView::OnMenuCall()
{
    CallPlayer(m_nSelUser);
}

void CGamePlayerView::CallPlayer(int nUserId)
{
    CGameApp* pApp = GetGameApp();
    // Checked again when the call is made, since an item that was enabled when the menu was built
    // says nothing about the state now.
    if (pApp == nullptr || !CanCallPlayer(*pApp, nUserId))
        return;
    if (CGameChannel* pChannel = pApp->GetChannel())
        pChannel->CallPlayer(nUserId);
    PlayResSound(IDW_CALL_SOUND);
    // The chat pane writes this line from a notification body, so a record is built locally and
    // wrapped as one; it must outlive the AddCallPlayerLine call. Sound and line follow even when
    // there is no channel.
    const PlayerLineRecord record = MakePlayerLineRecord(*pApp, nUserId, pApp->GetPlayerChair(nUserId));
    IGameFrame* pFrame = pApp->GetFrame();
    if (IGameChatPane* pChat = pFrame ? pFrame->GetChatPane() : nullptr)
        pChat->AddCallPlayerLine(NotifyBody(record.data(), static_cast<int>(sizeof record)));
}

// --- See-cards ------------------------------------------------------------------------------

void CGamePlayerView::SetSeeCardsAllowed(int nUserId, BOOL bAllowed)
{
    // The permissions form a set: allowing a user twice or withdrawing one who was never allowed
    // changes nothing.
    if (bAllowed)
        m_setSeeCards.insert(nUserId);
    else
        m_setSeeCards.erase(nUserId);
}

void CGamePlayerView::ShowSeeCardsRequest(int nUserId)
{
    // The sound plays before the window checks, so a request is heard even when the pop-up cannot
    // be placed.
    PlayResSound(IDW_REQUEST_SOUND);
    CWnd* pMain = AfxGetMainWnd();
    CRect rcMain;
    if (pMain == nullptr || pMain->GetSafeHwnd() == nullptr || m_hWnd == nullptr)
        return;
    pMain->GetWindowRect(&rcMain);
    RECT rcWork = {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
    const int nWidth = DpiScaleX(SEE_CARDS_WIDTH);
    CSeeCardsAskDlg* pAsk = new CSeeCardsAskDlg(this);
    pAsk->SetAsker(nUserId);
    pAsk->SetTopColour(kSeeCardsColour);
    pAsk->SetBottomColour(kSeeCardsColour);
    pAsk->SetNoticeSize(nWidth, DpiScaleY(SEE_CARDS_HEIGHT));
    // Places the pop-up 10 pixels inside the main window's lower right corner. With a right edge
    // of 1000, a bottom of 700, a scaled width of 200 and a work area ending at 1040, the left
    // edge is 790 and the lift is 1040 - 690 = 350.
    pAsk->SetLeftEdge(rcMain.right - nWidth - 10);
    pAsk->LiftBaseline(rcWork.bottom - (rcMain.bottom - 10));
    pAsk->SetShowSeconds(SEE_CARDS_SECONDS);
    HWND hForeground = ::GetForegroundWindow();
    // A notice that cannot be made deletes itself.
    if (!pAsk->ShowNotice(IDD_SEE_CARDS_ASK, hForeground ? CWnd::FromHandle(hForeground) : nullptr))
        ZflLogWrite("list: see-cards pop-up for %d not shown", nUserId);
}
