#include "PlayerView.h"

#include "GameApp.h"
#include "GameMessages.h"
#include "PlayerDetails.h"
#include "QuitReplyDlg.h"
#include "SoundHelpers.h"
#include "TableFlow.h"
#include "TeskHost.h"
#include "TeskRequests.h"
#include "ZflLog.h"
#include "DrawHelpers.h"
#include "resource.h"
#include "dialogs/MainFrame_rc.h"
#include "dialogs/QuitReplyDlg_rc.h"
#include "menus/PlayerMenu_rc.h"

namespace {

const COLORREF kQuitColour = 0x808000;
const COLORREF kQuitLineColour = 2906200;

ITeskHost* TeskHost()
{
    return dynamic_cast<ITeskHost*>(AfxGetApp());
}

} // namespace

IMPLEMENT_DYNCREATE(CPlayerView, CGamePlayerView)

BEGIN_MESSAGE_MAP(CPlayerView, CGamePlayerView)
    ON_COMMAND(ID_PLAYER_ALLOW_SEE_CARDS, OnSeeCardsCommand)
    ON_MESSAGE(WM_GAME_SEE_CARDS_ANSWER, OnSeeCardsAnswer)
    ON_MESSAGE(WM_GAME_QUIT_ANSWER, OnQuitAnswer)
END_MESSAGE_MAP()

CPlayerView::CPlayerView() : CGamePlayerView(IDD_PLAYER_VIEW) {}

int CPlayerView::CountOwnHandCards()
{
    ITeskHost* pHost = TeskHost();
    ITeskPanes* pPanes = pHost ? pHost->GetTeskPanes() : nullptr;
    CTableFlow* pTable = pPanes ? dynamic_cast<CTableFlow*>(pPanes->GetTableView()) : nullptr;
    return pTable ? pTable->GetCardArea().CountHandCards(CTableFlow::OWN_SEAT) : 0;
}

void CPlayerView::AddMenuItems(int nRow, COwnerDrawMenu& menu)
{
    CGameApp* pApp = GetGameApp();
    if (pApp == nullptr)
        return;
    const int nUserId = GetRowUser(nRow);
    const PlayerRecord* pRecord = pApp->FindPlayer(nUserId);
    const CString strName = m_ctlList.GetItemText(nRow, m_ctlList.FindColumn("用户名"));
    const SeeCardsMenuItem item =
        DecideSeeCardsItem(pApp->IsWatcherUser(nUserId), !pApp->IsWatcher(), CountOwnHandCards(),
                           IsSeeCardsAllowed(nUserId), pRecord ? pRecord->nChairNo : -1, pApp->GetChairNo(), strName);
    if (!item.strText.IsEmpty())
        menu.SetOwnerDrawItemText(ID_PLAYER_ALLOW_SEE_CARDS, static_cast<LPCTSTR>(item.strText), MF_BYCOMMAND);
    menu.EnableMenuItem(ID_PLAYER_ALLOW_SEE_CARDS, MF_BYCOMMAND | (item.bGreyed ? MF_GRAYED : MF_ENABLED));
}

void CPlayerView::OnSeeCardsCommand()
{
    if (FindUserRow(m_nSelUser) < 0)
        return;
    SendMessage(WM_GAME_SEE_CARDS_ANSWER, static_cast<WPARAM>(m_nSelUser), IsSeeCardsAllowed(m_nSelUser) ? 0 : 1);
}

LRESULT CPlayerView::OnSeeCardsAnswer(WPARAM wParam, LPARAM lParam)
{
    const int nUserId = static_cast<int>(wParam);
    const BOOL bAllow = lParam != 0;
    ITeskHost* pHost = TeskHost();
    if (pHost == nullptr || !pHost->GetRequests().SendSeeCardsPermit(nUserId, bAllow)) {
        ZflLogWrite("list: see-cards permit for %d not sent", nUserId);
        return 0;
    }
    SetSeeCardsAllowed(nUserId, bAllow);
    const PlayerLineRecord record = MakePlayerLineRecord(pHost->GetGameState(), nUserId, bAllow ? 1 : 0);
    ITeskPanes* pPanes = pHost->GetTeskPanes();
    if (IChatView* pChat = pPanes ? pPanes->GetChatView() : nullptr)
        pChat->AddSeeCardsLine(NotifyBody(record.data(), static_cast<int>(sizeof record)));
    return 0;
}

LRESULT CPlayerView::OnQuitAnswer(WPARAM wParam, LPARAM lParam)
{
    const int nRequester = static_cast<int>(wParam);
    const BOOL bAgree = lParam != 0;
    ITeskHost* pHost = TeskHost();
    CGameApp* pApp = GetGameApp();
    if (pHost == nullptr || pApp == nullptr)
        return 0;
    CString line;
    line.Format(" <c=%d>%s%s%s的退出请求 \r\n", (int)kQuitLineColour, (LPCTSTR)pApp->GetUserName(pApp->GetUserId()),
                bAgree ? "答应" : "拒绝", (LPCTSTR)pApp->GetUserName(nRequester));
    pApp->AppendChatText(line);
    pHost->GetRequests().SendQuitReply(nRequester, bAgree);
    return 0;
}

void CPlayerView::ShowQuitRequest(int nRequester, LPCTSTR pszReason)
{
    PlayResSound(IDW_REQUEST_SOUND);
    if (m_hWnd == nullptr)
        return;
    CQuitReplyDlg* pReply = new CQuitReplyDlg(this);
    pReply->SetAsker(nRequester);
    pReply->SetReason(pszReason);
    pReply->SetTopColour(kQuitColour);
    pReply->SetBottomColour(kQuitColour);
    pReply->SetNoticeSize(DpiScaleX(QUIT_WIDTH), DpiScaleY(QUIT_HEIGHT));
    pReply->SetShowSeconds(QUIT_SECONDS);
    HWND hForeground = ::GetForegroundWindow();
    // A notice that cannot be made deletes itself.
    if (!pReply->ShowNotice(IDD_QUIT_REPLY, hForeground ? CWnd::FromHandle(hForeground) : nullptr))
        ZflLogWrite("list: quit pop-up for %d not shown", nRequester);
}

// --- Props results ---------------------------------------------------------------------------

BOOL CPlayerView::HasUserRow(int nUserId)
{
    return FindUserRow(nUserId) >= 0;
}

void CPlayerView::ShowRowLevelAndScore(int nUserId, LPCTSTR pszLevel, int nScore)
{
    const int nRow = FindUserRow(nUserId);
    if (nRow < 0)
        return;
    CString strScore;
    strScore.Format("%d", nScore);
    const int nLevel = m_ctlList.FindColumn("级别");
    const int nScoreColumn = m_ctlList.FindColumn("积分");
    if (nLevel >= 0)
        m_ctlList.SetItemText(nRow, nLevel, pszLevel ? pszLevel : "");
    if (nScoreColumn >= 0)
        m_ctlList.SetItemText(nRow, nScoreColumn, strScore);
}
