// The game's small modal dialogs driven from inside (a timer of this
// thread acts on each): the settings' four check boxes over the options,
// the others kept; the quit request's ask button by the requests made,
// "强行退出" hidden and refused with a flagged chair, Enter swallowed, the
// reason limited to 60 bytes; the fee notice's start and quit.
#include "AskQuitDlg.h"
#include "FeeNoticeDlg.h"
#include "ModalScript.h"
#include "SettingDlg.h"
#include "TeskApp.h"
#include "TeskFakes.h"

#include "dialogs/AskQuitDlg_rc.h"
#include "dialogs/FeeNoticeDlg_rc.h"
#include "dialogs/SettingDlg_rc.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Asks the control itself, so it gives what the user would see and not what the options hold.
BOOL Checked(HWND h, int nId)
{
    return ::SendDlgItemMessageA(h, nId, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Keeps messages flowing for about dwMs milliseconds. Each pass waits at most 10 ms, so the loop
// neither spins nor sleeps past its end by much, and the unsigned subtraction stays right when the
// tick count wraps.
void Pump(DWORD dwMs)
{
    const DWORD dwStart = ::GetTickCount();
    while (::GetTickCount() - dwStart < dwMs) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        CModalScript::Pump();
    }
}

TEST(SettingDlg, FourCheckBoxesOverTheOptionsTheRestKept)
{
    CModalScript script;
    std::vector<BOOL> shown;
    // Steps are queued before DoModal, which does not return until a step closes the dialog. They
    // capture locals by reference, so those must live until DoModal is back.
    script.Then(IDC_SETTING_SILENCE, [&](HWND h) {
        for (int nId : {IDC_SETTING_SILENCE, IDC_SETTING_SILENCE_CARDS, IDC_SETTING_REJECT_SEE_CARDS,
                        IDC_SETTING_FORBID_CHAT})
            shown.push_back(Checked(h, nId));
        CModalScript::Click(h, IDC_SETTING_SILENCE);
        CModalScript::Click(h, IDC_SETTING_SILENCE_CARDS);
        CModalScript::Click(h, IDOK);
    });
    CSettingDlg dlg;
    // In field order: silence 0, card silence 1, reserved 77, reject 1, sort 2, reserved 88,
    // forbid 0. The step clicks the first two boxes, so 0 and 1 swap while the other five values
    // must come back unchanged.
    dlg.m_options = {0, 1, 77, 1, 2, 88, 0};
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Read before the clicks, so this is how the dialog opened: 0, 1, 1, 0 from the options.
    EXPECT_EQ(shown, (std::vector<BOOL>{FALSE, TRUE, TRUE, FALSE}));
    const TeskGameOptions& o = dlg.m_options;
    EXPECT_EQ(o.nSilence, 1);
    EXPECT_EQ(o.nSilenceForCard, 0);
    EXPECT_EQ(o.nRejectKanPaiAsk, 1);
    EXPECT_EQ(o.nForbidChat, 0);
    EXPECT_EQ(o.nSortFlag, 2) << "no check box of its own";
    EXPECT_EQ(o.nReserved2, 77);
    EXPECT_EQ(o.nReserved5, 88);

    // Cancel takes nothing back.
    CModalScript cancel;
    cancel.Then(IDC_SETTING_SILENCE, [](HWND h) {
        CModalScript::Click(h, IDC_SETTING_FORBID_CHAT);
        CModalScript::Click(h, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The box was ticked before Cancel, yet the option stays 0: the boxes are taken over on OK,
    // not at the click.
    EXPECT_EQ(dlg.m_options.nForbidChat, 0);
}

class AskQuit : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Puts the own player at chair 2, which is why the request counts below are written and
        // read at index 2.
        ASSERT_TRUE(app.ApplyHallCommandLine("88|127.0.0.1|31|0|0|5000|5|2|0"));
    }
    // The table's record with the own chair's requests and the flag word.
    void Table(int nRequests, int nFlagged)
    {
        // The record is loaded whole, so every other word is zero and nothing remains from an
        // earlier call.
        std::vector<int32_t> words(CTableState::kWordCount, 0);
        words[CTableState::W_QUIT_REQUESTS + 2] = nRequests;
        words[CTableState::W_FLAGGED_CHAIR] = nFlagged;
        ASSERT_TRUE(app.GetTableState().LoadGameData(words.data(), CTableState::kGameDataSize));
    }
    CTeskApp app;
};

// Two requests are allowed and the button shows what is left: one made gives 2 - 1 = "(1)". At
// "(0)" it is disabled, while the force quit stays available.
TEST_F(AskQuit, TheAskButtonCountsTheRequestsLeft)
{
    struct Case {
        int nMade;
        const char* pszText;
        BOOL bEnabled;
    } cases[] = {{0, "请求退出(2)", TRUE}, {1, "请求退出(1)", TRUE}, {2, "请求退出(0)", FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nMade);
        // Loaded before the dialog opens, so that its button can be set up from this count.
        Table(c.nMade, 0);
        CModalScript script;
        std::string text;
        BOOL bEnabled = FALSE, bForceShown = FALSE;
        LRESULT nLimit = 0;
        script.Then(IDC_ASK_QUIT_ASK, [&](HWND h) {
            // The controls exist only while the dialog is up, so the step copies their state and
            // the checks follow after DoModal.
            text = CModalScript::Text(::GetDlgItem(h, IDC_ASK_QUIT_ASK));
            bEnabled = ::IsWindowEnabled(::GetDlgItem(h, IDC_ASK_QUIT_ASK));
            bForceShown = ::IsWindowVisible(::GetDlgItem(h, IDOK));
            nLimit = ::SendDlgItemMessageA(h, IDC_ASK_QUIT_REASON, EM_GETLIMITTEXT, 0, 0);
            CModalScript::Press(h, IDOK);
        });
        CAskQuitDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDOK) << "强行退出";
        EXPECT_EQ(text, c.pszText);
        EXPECT_EQ(bEnabled, c.bEnabled);
        EXPECT_TRUE(bForceShown);
        EXPECT_EQ(nLimit, 60);
    }
}

TEST_F(AskQuit, AFlaggedChairHasNoForceQuit)
{
    Table(0, 1);
    CModalScript script;
    // Both start at the opposite of what is expected, so a step that never ran fails the test.
    BOOL bForceShown = TRUE, bStillUp = FALSE;
    RECT rcAsk = {}, rcStay = {};
    script.Then(IDC_ASK_QUIT_ASK, [&](HWND h) {
        bForceShown = ::IsWindowVisible(::GetDlgItem(h, IDOK));
        ::GetWindowRect(::GetDlgItem(h, IDC_ASK_QUIT_ASK), &rcAsk);
        ::GetWindowRect(::GetDlgItem(h, IDCANCEL), &rcStay);
        // OK by other means than the hidden button: nothing happens.
        CModalScript::Press(h, IDOK);
        // Gives a close that is still under way time to happen before the dialog is looked at;
        // without the wait it could seem to be up when it is not.
        Pump(100);
        bStillUp = ::IsWindow(h) && ::IsWindowVisible(h);
        CModalScript::Press(h, IDCANCEL);
    });
    CAskQuitDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(bForceShown);
    EXPECT_TRUE(bStillUp);
    EXPECT_LT(rcAsk.right, rcStay.left) << "two buttons side by side";
}

TEST_F(AskQuit, EnterDoesNothingAndAskingCountsTheRequest)
{
    // One request made leaves the ask button enabled for one more.
    Table(1, 0);
    CModalScript script;
    std::string reason;
    script.Then(IDC_ASK_QUIT_ASK, [&](HWND h) {
        HWND hEdit = ::GetDlgItem(h, IDC_ASK_QUIT_REASON);
        ::SetFocus(hEdit);
        ::SetWindowTextA(hEdit, "有事先走");
        // As the keyboard gives it, to the dialog's own message loop.
        ::PostMessageA(hEdit, WM_KEYDOWN, VK_RETURN, 0x001C0001);
        ::PostMessageA(hEdit, WM_KEYUP, VK_RETURN, 0xC01C0001);
    });
    // A later tick: the dialog is still there, the reason as typed.
    script.Then(IDC_ASK_QUIT_ASK, [&](HWND h) {
        reason = CModalScript::Text(::GetDlgItem(h, IDC_ASK_QUIT_REASON));
        CModalScript::Click(h, IDC_ASK_QUIT_ASK);
    });
    CAskQuitDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL) << "the game goes on while the others answer";
    // The second step can run only while the dialog is up, so a script that is not done means
    // Enter ended it early.
    EXPECT_TRUE(script.Done()) << "Enter closed the dialog";
    EXPECT_EQ(reason, "有事先走");
    // Asking raised the count from 1 to 2 in the table's own record.
    EXPECT_EQ(app.GetTableState().GetQuitRequestCount(2), 2);
}

// A main window that counts the closes it is asked for.
class CountingMain : public CWnd {
public:
    int nCloses = 0;

protected:
    // Counts and does not pass the message on, so the window survives the close and the test can
    // destroy it itself.
    void OnClose() { ++nCloses; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CountingMain, CWnd)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

TEST(FeeNoticeDlg, StartGoesOnQuitClosesTheMainWindow)
{
    CTeskApp app;
    fakes::Log log;
    fakes::Table table(log);
    CountingMain main;
    ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    app.m_pMainWnd = &main;

    CModalScript start;
    start.Then(IDC_FEE_NOTICE_TEXT, [](HWND h) { CModalScript::Click(h, IDOK); });
    CFeeNoticeDlg first(&main, &table);
    EXPECT_EQ(first.DoModal(), IDOK);
    // Leaves time for a posted close to arrive; the two checks after it would otherwise pass too
    // early.
    Pump(50);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(main.nCloses, 0);

    CModalScript quit;
    quit.Then(IDC_FEE_NOTICE_TEXT, [](HWND h) { CModalScript::Click(h, IDCANCEL); });
    CFeeNoticeDlg second(&main, &table);
    EXPECT_EQ(second.DoModal(), IDCANCEL);
    Pump(50);
    // Quitting marks the table as closing and asks the main window to close once, where starting
    // did neither.
    EXPECT_EQ(log, fakes::Log{"table.SetClosingFlag"});
    EXPECT_EQ(main.nCloses, 1);
    // Cleared before the window goes, as main is a local object that is destroyed before app.
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
}

} // namespace
