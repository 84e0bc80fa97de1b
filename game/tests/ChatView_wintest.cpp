// The game's chat pane on the display: other players' chat reaches the
// table as well unless ForbidChat holds it back, the amulet line is left
// out, Enter keeps nothing in the input's list, only "成为会员" links open a
// page; and the blank pane of its place is white.
#include "ChatView.h"

#include "ChatLines.h"
#include "FrameworkRequests.h"
#include "GameMessages.h"
#include "GameState.h"
#include "RichEditLibrary.h"
#include "TeskFakes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Me (5000) at chair 2, Bob at chair 1.
class ChatState : public CGameState {
public:
    // The sixth field of the hall's command line, 5000, becomes the own user id, which the rows
    // below compare senders against. Bob is put into his seat record afterwards, so that lines
    // from 6001 can be shown with a name.
    ChatState() : CGameState("Tesk", 31324, 11, 3)
    {
        ApplyHallCommandLine("1007|host|33|1|0|5000|4|2|0|0|T|0|0|0|0");
        *GetSeatRecord(1) = fakes::Seat(6001, 1, "Bob");
    }
};

// The table pane's chat hooks, recorded.
class ChatTable : public fakes::Table {
public:
    explicit ChatTable(fakes::Log& log) : fakes::Table(log), m_log(log) {}
    void ShowUserChatOnTable(const NotifyBody& b) override { m_log.push_back("user " + std::to_string(b.Int(0))); }
    void ShowChatNoticeOnTable(const NotifyBody& b) override
    {
        m_log.push_back("notice " + std::to_string(b.Int(0)));
    }
    void OpenBuyMemberPage() override { m_log.push_back("member page"); }

private:
    fakes::Log& m_log;
};

// Replaces the four hooks through which the view reaches the game, so it runs without an
// application: state and table come from members, and the forbid switch is a plain flag that a
// test can turn between calls.
class TestChatView : public CChatView {
public:
    ChatState state;
    // Declared before table, which is constructed with a reference to it.
    fakes::Log log;
    ChatTable table{log};
    BOOL bForbid = FALSE;
    std::vector<std::string> sent;

protected:
    CGameState* GetChatState() override { return &state; }
    ITableView* GetTablePane() override { return &table; }
    BOOL IsChatForbidden() override { return bForbid; }
    BOOL SendChatRequest(int nId, LPCTSTR pszText) override
    {
        // Id and text are joined into one string, so a single comparison checks both, and the
        // length of the list shows how often the view sent.
        sent.push_back(std::to_string(nId) + " " + pszText);
        return TRUE;
    }
};

// Lays out a user chat body: the sender's id at offset 0 and the text at offset 48. At most 79
// characters are copied, so the last of the 128 bytes stays zero and ends the text even when it is
// cut.
std::vector<BYTE> UserChat(int nSender, const char* pszText)
{
    std::vector<BYTE> body(128);
    std::memcpy(body.data(), &nSender, 4);
    std::strncpy(reinterpret_cast<char*>(body.data()) + 48, pszText, 79);
    return body;
}

// A notice differs from user chat in its layout: a kind at offset 8 and the text already at offset
// 36. The rows below use kind 8 for a player's Enter and kind 2 for a server notice.
std::vector<BYTE> ChatNotice(int nSender, int nKind, const char* pszText)
{
    std::vector<BYTE> body(128);
    std::memcpy(body.data(), &nSender, 4);
    std::memcpy(body.data() + 8, &nKind, 4);
    std::strncpy(reinterpret_cast<char*>(body.data()) + 36, pszText, 79);
    return body;
}

class GameChatPane : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes before the view is created, because a rich edit control cannot be made until its
        // library has registered the window class.
        ASSERT_TRUE(InitRichEdit20());
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(50, 50, 350, 450),
                                  nullptr, 0));
        pView = new TestChatView; // a view deletes itself with its window
        ASSERT_TRUE(pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 400), &host, 0xE900,
                                  nullptr));
        // Called by hand, since there is no frame window here to send the initial update to its
        // views.
        pView->OnInitialUpdate();
    }
    // Destroying the host destroys the child view too, and the view then frees itself; pView must
    // not be deleted or used after this.
    void TearDown() override { host.DestroyWindow(); }

    std::string Chat()
    {
        CString text;
        pView->GetChatDisplay().GetWindowText(text);
        return text.str();
    }

    CWnd host;
    TestChatView* pView = nullptr;
};

} // namespace

// Each row feeds one body to the view and checks the display and the table together. Forbidding
// holds back both for Bob (6001), but the own line (5000) still reaches both, and a server notice
// (sender 0) is still displayed.
TEST_F(GameChatPane, OtherPlayersChatReachesTheTableUnlessForbidden)
{
    const int nMe = pView->state.GetUserId();
    struct Row {
        const char* what;
        BOOL bForbid;
        std::vector<BYTE> body;
        bool bNotice; // slot 78, else 77
        const char* pszLine; // nullptr: no line
        const char* pszTable; // nullptr: the table hears nothing
    } rows[] = {
        {"Bob's line", FALSE, UserChat(6001, "hi"), false, " Bob说：hi", "user 6001"},
        {"Bob's line forbidden", TRUE, UserChat(6001, "hi"), false, nullptr, nullptr},
        {"Bob's Enter", FALSE, ChatNotice(6001, 8, "yo"), true, " Bob说：yo", "notice 6001"},
        {"Bob's Enter forbidden", TRUE, ChatNotice(6001, 8, "yo"), true, nullptr, nullptr},
        {"my Enter forbidden", TRUE, ChatNotice(nMe, 8, "mine"), true, " 我说：mine", "notice 5000"},
        {"a server notice forbidden", TRUE, ChatNotice(0, 2, "<c=255>note\r\n"), true, "note", nullptr},
    };
    ASSERT_EQ(nMe, 5000);
    for (const Row& r : rows) {
        // Display and log are emptied for each row, so a line left from the row before cannot
        // satisfy this one.
        pView->SendMessage(WM_GAME_CHAT_CLEAR);
        pView->log.clear();
        pView->bForbid = r.bForbid;
        // Built over the row's own bytes, which stay alive for the whole loop pass.
        const NotifyBody body(r.body.data(), static_cast<int>(r.body.size()));
        if (r.bNotice)
            pView->ShowChatNotice(body);
        else
            pView->ShowUserChat(body);
        // An expected line may have other text around it, such as a line end, but a row without a
        // line demands a wholly empty display.
        if (r.pszLine != nullptr)
            EXPECT_NE(Chat().find(r.pszLine), std::string::npos) << r.what << ": " << Chat();
        else
            EXPECT_EQ(Chat(), "") << r.what;
        // Compares the whole log, so a second call to the table fails as well as a missing one.
        EXPECT_EQ(pView->log, r.pszTable ? fakes::Log{r.pszTable} : fakes::Log{}) << r.what;
    }
}

TEST_F(GameChatPane, NoAmuletLineAndEnterKeepsNothingInTheList)
{
    // The body carries a bit word at offset 0, the user at 4 and the points at 36; the rest stays
    // zero.
    std::vector<BYTE> amulet(68);
    const int32_t bits = 1, nUser = 6001, nPoints = 30;
    std::memcpy(amulet.data(), &bits, 4);
    std::memcpy(amulet.data() + 4, &nUser, 4);
    std::memcpy(amulet.data() + 36, &nPoints, 4);
    pView->state.GetSeatRecord(1)->nFlags |= 1; // a member
    const NotifyBody body(amulet.data(), static_cast<int>(amulet.size()));
    // Shows that this body does yield a line from the shared builder. Without this check, the
    // empty display below could merely mean that the body was malformed.
    ASSERT_EQ(ChatMemberAmuletLines(pView->state, body).size(), 1u) << "the framework's pane writes one";
    pView->AddMemberAmuletLine(body);
    EXPECT_EQ(Chat(), "");

    pView->GetInputBox().SetWindowText("via enter");
    // Enter is played as the IDOK command. SendMessage returns after the view has handled it, so
    // the request is already recorded on the next line.
    pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(pView->sent, std::vector<std::string>{std::to_string(GR_CHAT_EX) + " via enter"});
    EXPECT_EQ(pView->GetInputBox().SendMessage(CB_GETCOUNT), 0);
}

TEST_F(GameChatPane, OnlyTheMembershipLinkOpensAPage)
{
    // The link's text travels as a pointer in WPARAM, which works because the message is sent and
    // not posted. An ordinary web address must open nothing.
    pView->SendMessage(WM_GAME_CHAT_LINK, reinterpret_cast<WPARAM>("http://example.com/"));
    EXPECT_TRUE(pView->log.empty());
    // The link has two more characters in front of the membership words, so the view has to accept
    // them as part of a longer text.
    pView->SendMessage(WM_GAME_CHAT_LINK, reinterpret_cast<WPARAM>("点此成为会员"));
    EXPECT_EQ(pView->log, fakes::Log{"member page"});
}

TEST(BlankChatPane, PaintsItselfWhite)
{
    CWnd host;
    // The host's background is black, so white pixels can come only from the pane's own painting.
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))),
                              "", WS_POPUP | WS_VISIBLE, CRect(400, 50, 600, 250), nullptr, 0));
    CChatView2* pBlank = new CChatView2;
    ASSERT_TRUE(pBlank->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &host, 0xE900,
                               nullptr));
    pBlank->OnInitialUpdate();
    // RDW_UPDATENOW paints before the call returns, so the pixels can be read without running a
    // message loop.
    pBlank->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    HDC hDC = ::GetDC(pBlank->GetSafeHwnd());
    // Two points near opposite corners of the 200 x 200 pane show that the fill covers its full
    // size.
    EXPECT_EQ(::GetPixel(hDC, 10, 10), RGB(255, 255, 255));
    EXPECT_EQ(::GetPixel(hDC, 190, 190), RGB(255, 255, 255));
    ::ReleaseDC(pBlank->GetSafeHwnd(), hDC);
    host.DestroyWindow();
}
