/*
 * Adapts the framework's chat pane to this game. Incoming chat passes the ForbidChat test, is
 * written by the base class and is then handed to the table pane, in that order, so held-back chat
 * reaches neither. The table pane is looked up through the main window at each use, and without
 * one the chat is still written.
 */
#include "ChatView.h"

#include "DrawElement.h"
#include "FrameworkRequests.h"
#include "GameChatLines.h"
#include "TableState.h"
#include "TeskApp.h"
#include "dialogs/ChatView2_rc.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CChatView, CGameChatView)
IMPLEMENT_DYNCREATE(CChatView2, CEmptyPaneView)

void CChatView::OnInitialUpdate()
{
    CGameChatView::OnInitialUpdate();
    SetFaceButtonIcon(IDI_CHAT_FACE);
}

void CChatView::ChatSendInputEx()
{
    SendInput(GR_CHAT_EX, FALSE, FALSE);
}

ITableView* CChatView::GetTablePane()
{
    ITeskPanes* pPanes = dynamic_cast<ITeskPanes*>(AfxGetMainWnd());
    return pPanes ? pPanes->GetTableView() : nullptr;
}

BOOL CChatView::IsChatForbidden()
{
    CTeskApp* pApp = dynamic_cast<CTeskApp*>(GetGameApp());
    return pApp != nullptr && pApp->GetOptions().nForbidChat != 0;
}

BOOL CChatView::IsForbiddenChat(int nSender)
{
    CGameState* pState = GetChatState();
    // Without a chat state the own user cannot be recognised, so a ban then holds back every
    // sender.
    return IsChatForbidden() && (pState == nullptr || nSender != pState->GetUserId());
}

void CChatView::ShowUserChat(const NotifyBody& body)
{
    if (IsForbiddenChat(body.Int(0)))
        return;
    CGameChatView::ShowUserChat(body);
    if (ITableView* pTable = GetTablePane())
        pTable->ShowUserChatOnTable(body);
}

void CChatView::ShowChatNotice(const NotifyBody& body)
{
    // Only notices with 8 in field 8 count as user chat; all others ignore the ban and are not
    // passed to the table.
    const bool bUserChat = body.Int(8) == 8;
    if (bUserChat && IsForbiddenChat(body.Int(0)))
        return;
    CGameChatView::ShowChatNotice(body);
    if (bUserChat)
        if (ITableView* pTable = GetTablePane())
            pTable->ShowChatNoticeOnTable(body);
}

void CChatView::AddRoundLine()
{
    CGameState* pState = GetChatState();
    CTableState* pTable = CDrawElement::GetTableState();
    // The line reads both states, so it is left out when either is missing.
    if (pState != nullptr && pTable != nullptr)
        WriteLine(ChatRoundLine(*pState, *pTable));
}

void CChatView::AddStartedLine(int nUserId)
{
    WriteStateLine(&ChatStartedLine, nUserId);
}

void CChatView::AddSeeCardsLine(const NotifyBody& record)
{
    WriteStateLine(&ChatSeeCardsLine, record);
}

void CChatView::OpenChatLink(LPCTSTR pszLinkText)
{
    // Find returns -1 when the text is absent; the words may stand anywhere in the link.
    if (CString(pszLinkText).Find("成为会员") < 0)
        return;
    if (ITableView* pTable = GetTablePane())
        pTable->OpenBuyMemberPage();
}

CChatView2::CChatView2() : CEmptyPaneView(IDD_CHAT_VIEW2) {}
