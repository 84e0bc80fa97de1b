// The quick-chat pop-up on the display with the stand-in skin: its shape
// (the bubble's pixels, not the magenta), its place at the button, its two
// pages, and what a phrase click sends through the table's chat: nothing
// for a watcher or while the own bubble shows.
#include "QuickChatDlg.h"

#include "QuickPhrases.h"
#include "ScreenShot.h"
#include "TableChat.h"
#include "TableFixture.h"
#include "dialogs/QuickChatDlg_rc.h"
#include "kvSkin.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// res/art/families/quickchat.py
const COLORREF kGround = RGB(255, 246, 214);
const COLORREF kPaneColor = RGB(0, 80, 0);

// Cuts the program's path just after its last backslash, so "C:\t\a.exe" becomes "C:\t\" and a
// relative skin path can be appended as it is. If the call returns 0 the loop does not run and the
// result is empty, which leaves the skin path relative to the current directory.
CString ProgramFolder()
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    while (n > 0 && path[n - 1] != '\\')
        --n;
    path[n] = '\0';
    return CString(path);
}

// The table pane's side of the chat, recording what is sent.
class RecordingTable : public ITableChatHost, public IQuickChatOwner {
public:
    // chat is declared before sent and so is built first: while its constructor runs, the list
    // does not exist yet.
    explicit RecordingTable(CGameState& state) : chat(state, *this) {}
    CTableChat chat;
    std::vector<std::string> sent;

    // The pop-up's click comes in here, passes through the real CTableChat and comes out at
    // SendChatEx, so an entry in sent means that the chat let the phrase through.
    BOOL SendQuickPhrase(int nIndex) override { return chat.SendQuickPhrase(nIndex); }
    void RepaintChatBubble(int) override {}
    void StartPaneTimer(UINT, UINT) override {}
    void StopPaneTimer(UINT) override {}
    void PlaySoundFile(LPCTSTR) override {}
    BOOL SoundFileExists(LPCTSTR) override { return FALSE; }
    BOOL SendChatEx(LPCTSTR pszText) override
    {
        sent.push_back(pszText);
        return TRUE;
    }
};

class QuickChat : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(1, KvSkinLoad(ProgramFolder() + "skins\\skin1\\skin.ini", 1))
            << "the stand-in skin is drawn beside the program";
    }
    static void TearDownTestSuite() { KvSkinUnload(); }

    void SetUp() override
    {
        // Parks the pointer outside the pane, which covers (40, 30) to (840, 630), so that the
        // pop-up does not open under it.
        SetCursorPos(1020, 760);
        ctx.app.Seat(2, false, 0);
        PlayerRecord* me = ctx.app.GetSeatRecord(2);
        // The refusal test puts the same id into a chat message, which makes that message the
        // player's own.
        me->nUserId = 5000;
        me->nChairNo = 2;
        m_brush = CreateSolidBrush(kPaneColor);
        ASSERT_TRUE(pane.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0, nullptr, m_brush), "",
                                  WS_POPUP | WS_VISIBLE, CRect(40, 30, 840, 630), nullptr, 0));
        ASSERT_TRUE(dlg.CreateQuickChat(&pane, &table));
        ASSERT_FALSE(dlg.IsWindowVisible()) << "created hidden";
    }
    void TearDown() override
    {
        // The pop-up is owned by the pane, and Windows destroys owned windows along with their
        // owner, so it goes first. The brush goes last because the pane's class paints with it.
        dlg.DestroyWindow();
        pane.DestroyWindow();
        DeleteObject(m_brush);
    }

    CRect WindowRect() const
    {
        CRect rc;
        dlg.GetWindowRect(&rc);
        return rc;
    }
    // Reads the WS_VISIBLE bit of each button's own style. IsWindowVisible would also ask the
    // parents and find no button while the pop-up is hidden.
    std::vector<UINT> VisiblePhrases() const
    {
        std::vector<UINT> ids;
        for (UINT id = IDC_QUICK_PHRASE_FIRST; id <= IDC_QUICK_PHRASE_LAST; ++id)
            if (GetWindowLongA(GetDlgItem(dlg.GetSafeHwnd(), id), GWL_STYLE) & WS_VISIBLE)
                ids.push_back(id);
        return ids;
    }
    // SendMessage returns after the click has been handled, so its effect can be checked on the
    // next line without a message loop.
    void Click(UINT nId) { SendMessageA(GetDlgItem(dlg.GetSafeHwnd(), nId), BM_CLICK, 0, 0); }

    // Order matters: table's initialiser takes ctx.app, so ctx has to stay declared above it.
    TableContext ctx;
    CWnd pane;
    RecordingTable table{ctx.app};
    CQuickChatDlg dlg;
    HBRUSH m_brush = nullptr;
    const CRect m_button{500, 600, 540, 630};
};

// Both ends are included: Range(2100, 2115) gives 16 ids.
std::vector<UINT> Range(UINT first, UINT last)
{
    std::vector<UINT> ids;
    for (UINT id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

} // namespace

TEST_F(QuickChat, ShapedByItsBubbleAndPlacedAtTheButton)
{
    dlg.ToggleAtButton(0, m_button);
    ASSERT_TRUE(dlg.IsWindowVisible());
    // 290 x 420: right edge 48 px right of the button's left, bottom on its top.
    EXPECT_EQ(WindowRect(), CRect(258, 180, 548, 600));
    EXPECT_EQ(GetWindow(dlg.GetSafeHwnd(), GW_OWNER), pane.GetSafeHwnd());

    // GetWindowRgn copies into a region that must already exist, hence the empty one. It returns
    // ERROR when the window has no region.
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, GetWindowRgn(dlg.GetSafeHwnd(), rgn));
    for (POINT p : {POINT{0, 0}, POINT{289, 0}, POINT{0, 419}, POINT{289, 419}, POINT{100, 415}})
        EXPECT_FALSE(PtInRegion(rgn, p.x, p.y)) << "magenta " << p.x << "," << p.y;
    for (POINT p : {POINT{145, 200}, POINT{2, 200}, POINT{287, 200}, POINT{145, 2}, POINT{240, 414}})
        EXPECT_TRUE(PtInRegion(rgn, p.x, p.y)) << p.x << "," << p.y;
    DeleteObject(rgn);

    const ScreenShot shot(WindowRect());
    EXPECT_EQ(shot.At(0, 0), kPaneColor) << "the pane shows through a corner";
    EXPECT_EQ(shot.At(265, 300), kGround) << "the bubble beside the buttons";

    CRect rcClose;
    GetWindowRect(GetDlgItem(dlg.GetSafeHwnd(), IDC_QUICK_CLOSE), &rcClose);
    // Window rectangles are in screen coordinates; taking off the pop-up's corner gives offsets
    // that hold wherever it opens.
    EXPECT_EQ(rcClose - WindowRect().TopLeft(), CRect(256, 8, 275, 36));
    CRect rcPhrase;
    GetWindowRect(GetDlgItem(dlg.GetSafeHwnd(), IDC_QUICK_PHRASE_FIRST + 17), &rcPhrase);
    EXPECT_EQ(rcPhrase - WindowRect().TopLeft(), CRect(12, 35, 244, 60));
    char text[300] = {};
    GetDlgItemTextA(dlg.GetSafeHwnd(), IDC_QUICK_PHRASE_FIRST + 17, text, sizeof text);
    EXPECT_STREQ(text, GetQuickPhrase(17));

    dlg.ToggleAtButton(0, m_button);
    EXPECT_FALSE(dlg.IsWindowVisible()) << "the button toggles";
}

TEST_F(QuickChat, PagesFollowTheSex)
{
    // Sex 0 gets the first sixteen phrases; 1 and 2 share the second sixteen.
    struct Case {
        int nSex;
        std::vector<UINT> ids;
    } cases[] = {{0, Range(2100, 2115)}, {1, Range(2116, 2131)}, {2, Range(2116, 2131)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nSex);
        dlg.ToggleAtButton(c.nSex, m_button);
        ASSERT_TRUE(dlg.IsWindowVisible());
        EXPECT_EQ(VisiblePhrases(), c.ids);
        // Hides the pop-up again; left open, it would be closed by the next case's first toggle.
        dlg.ToggleAtButton(c.nSex, m_button);
    }
    dlg.ShowQuickChatPage(1);
    EXPECT_EQ(VisiblePhrases(), Range(2116, 2131));
    Click(IDC_QUICK_CLOSE);
    EXPECT_FALSE(dlg.IsWindowVisible());
}

TEST_F(QuickChat, APhraseIsSentOnceAndHidesThePopUp)
{
    dlg.ToggleAtButton(0, m_button);
    Click(IDC_QUICK_PHRASE_FIRST + 3);
    // Comparing the whole list checks the number of sends as well as the text.
    EXPECT_EQ(table.sent, std::vector<std::string>{GetQuickPhrase(3)});
    EXPECT_FALSE(dlg.IsWindowVisible());
}

TEST_F(QuickChat, RefusedClicksSendNothingAndKeepThePopUp)
{
    // A watcher.
    ctx.app.Seat(2, true, 0);
    dlg.ToggleAtButton(0, m_button);
    Click(IDC_QUICK_PHRASE_FIRST + 3);
    EXPECT_TRUE(table.sent.empty());
    EXPECT_TRUE(dlg.IsWindowVisible());

    // A player whose own bubble shows.
    ctx.app.Seat(2, false, 0);
    // The sender's id fills the first 4 bytes and the text starts at byte 48; the vector's zeros
    // end it after "hi".
    std::vector<BYTE> own(128);
    const int32_t nMe = 5000;
    std::memcpy(own.data(), &nMe, 4);
    std::memcpy(own.data() + 48, "hi", 2);
    table.chat.ShowUserChatOnTable(NotifyBody(own.data(), (int)own.size()));
    // The bubble of the player in chair 2 has number 3 here. It is asserted because the refusal
    // below would show nothing without it.
    ASSERT_TRUE(table.chat.IsBubbleShown(3));
    // The pop-up is still open from the watcher's part, so no toggle comes first; one would close
    // it.
    Click(IDC_QUICK_PHRASE_FIRST + 3);
    EXPECT_TRUE(table.sent.empty());
    EXPECT_TRUE(dlg.IsWindowVisible());
}
