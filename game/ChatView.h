// CChatView: the game's chat pane, the framework's (form 147) with the
// game's changes: the face button's icon 152, the input sent with the
// second chat request and kept out of its list, other players' chat also
// shown at the table, no amulet lines, three lines of the game, and links
// that only open the membership page. With GAMESET ForbidChat set, other
// players' chat writes no line and sets off nothing at the table (win32).
//
// CChatView2 (form 259): the blank white pane the main frame shows where
// the chat pane could not be made; chat lines then go nowhere.
#pragma once

#include "EmptyPaneView.h"
#include "GameChatView.h"
#include "TeskPanes.h"

class CChatView : public CGameChatView, public IChatView {
    DECLARE_DYNCREATE(CChatView)
public:
    CChatView() = default;

    void OnInitialUpdate() override;

    void ShowUserChat(const NotifyBody& body) override;
    void ShowChatNotice(const NotifyBody& body) override;
    void AddMemberAmuletLine(const NotifyBody& body) override {}

    // IChatView
    void AddRoundLine() override;
    void AddStartedLine(int nUserId) override;
    void AddSeeCardsLine(const NotifyBody& record) override;

    // IGameChatPane through IChatView: the framework pane's lines.
    void AppendChatMarkup(LPCTSTR pszMarkup) override { CGameChatView::AppendChatMarkup(pszMarkup); }
    void AddNoticeText(LPCTSTR pszText) override { CGameChatView::AddNoticeText(pszText); }
    void AddWatcherJoinLine(const PlayerRecord& r) override { CGameChatView::AddWatcherJoinLine(r); }
    void AddWatcherLeaveLine(const PlayerRecord& r) override { CGameChatView::AddWatcherLeaveLine(r); }
    void AddSafeBoxTransferLine(const NotifyBody& b) override { CGameChatView::AddSafeBoxTransferLine(b); }
    void AddRechargeLine(const NotifyBody& b) override { CGameChatView::AddRechargeLine(b); }
    void AddGameScoreLine(const NotifyBody& b) override { CGameChatView::AddGameScoreLine(b); }
    void AddTableChangedLine(const NotifyBody& b) override { CGameChatView::AddTableChangedLine(b); }
    void AddCallPlayerLine(const NotifyBody& b) override { CGameChatView::AddCallPlayerLine(b); }
    void AddUserEnterTableLine(const PlayerRecord& r) override { CGameChatView::AddUserEnterTableLine(r); }
    void AddUserLeaveTableLine(const PlayerRecord& r) override { CGameChatView::AddUserLeaveTableLine(r); }
    void AddRandomTableLine(const NotifyBody& b) override { CGameChatView::AddRandomTableLine(b); }
    void AddPlayerNamesLine(const NotifyBody& b) override { CGameChatView::AddPlayerNamesLine(b); }
    void AddClothingLine(const NotifyBody& b) override { CGameChatView::AddClothingLine(b); }
    void AddMemberChangedLine(const NotifyBody& b) override { CGameChatView::AddMemberChangedLine(b); }
    void AddLotteryStatusLine(const NotifyBody& b) override { CGameChatView::AddLotteryStatusLine(b); }
    void AddLotteryStatusExLine(const NotifyBody& b) override { CGameChatView::AddLotteryStatusExLine(b); }
    void AddLotteryDrawLine(const NotifyBody& b) override { CGameChatView::AddLotteryDrawLine(b); }
    void AddLotteryBroadcastLine(const NotifyBody& b) override { CGameChatView::AddLotteryBroadcastLine(b); }
    void AddSystemTextLine(const NotifyBody& b) override { CGameChatView::AddSystemTextLine(b); }

    // As the base's, without keeping the text in the input's list.
    void ChatSendInputEx() override;

protected:
    // "成为会员" opens the membership page through the table pane; any other
    // link does nothing.
    void OpenChatLink(LPCTSTR pszLinkText) override;
    // The table pane, null without one.
    virtual ITableView* GetTablePane();
    // GAMESET ForbidChat.
    virtual BOOL IsChatForbidden();
    // Another player's chat that ForbidChat holds back.
    BOOL IsForbiddenChat(int nSender);
};

class CChatView2 : public CEmptyPaneView {
    DECLARE_DYNCREATE(CChatView2)
public:
    CChatView2();
};
