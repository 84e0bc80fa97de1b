// The props' pop-ups in process: the purchase dialog, the result dialog in
// each state, the tip, the offer and the toast placed at the main window's
// corner, layered on magenta, their buttons where they belong and their
// stand-in pictures on screen (with shots to look at: purchase.bmp,
// result.bmp, offer.bmp); the buy button off for a watcher.
#include "BuySuccessDlg.h"
#include "PropBuyDlg.h"
#include "PropBuyResultDlg.h"
#include "PropOfferDlg.h"
#include "PropTipDlg.h"
#include "ScreenShot.h"
#include "TeskApp.h"
#include "TextInk.h"
#include "Util.h"
#include "kvSkin.h"

#include "dialogs/BuySuccessDlg_rc.h"
#include "dialogs/PropBuyDlg_rc.h"
#include "dialogs/PropBuyResultDlg_rc.h"
#include "dialogs/PropOfferDlg_rc.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The stand-in pictures' ground colours (res/art/families/props.py).
const COLORREF kBuyBackground = RGB(236, 242, 250);
// Kind 1's picture; kind 2 has the next colour. One pixel of the picture thus tells which kind a
// dialog was drawn for.
const COLORREF kClearPicture = RGB(70, 150, 230);
const COLORREF kJumpPicture = RGB(240, 120, 40);
// The smile goes with success alone; the four failure states tested below show the other face.
const COLORREF kSmile = RGB(250, 210, 40);
const COLORREF kCry = RGB(110, 140, 200);
const COLORREF kTipBackground = RGB(255, 246, 200);
const COLORREF kOfferBackground = RGB(236, 244, 220);
const COLORREF kOfferClear = RGB(80, 160, 220);
const COLORREF kOfferJump = RGB(230, 130, 50);

// The work area leaves out the taskbar, and the pop-ups are placed from its right and bottom
// edges, so the expected places are worked out from it and not from the screen size.
CRect WorkArea()
{
    CRect rc;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &rc, 0);
    return rc;
}

// A control's place in its dialog's client area.
CRect ClientRectOf(CWnd& dlg, int nId)
{
    CRect rc;
    CWnd* p = dlg.GetDlgItem(nId);
    if (p == nullptr)
        return rc;
    p->GetWindowRect(&rc);
    dlg.ScreenToClient(&rc);
    return rc;
}

// Reads the control's own WS_VISIBLE bit. IsWindowVisible would also ask about the parents, so it
// could not tell a hidden button from a hidden dialog.
BOOL Visible(CWnd& dlg, int nId)
{
    CWnd* p = dlg.GetDlgItem(nId);
    return p != nullptr && (p->GetStyle() & WS_VISIBLE) != 0;
}

void ExpectLayeredMagenta(HWND hWnd)
{
    COLORREF crKey = 0;
    BYTE bAlpha = 0;
    DWORD dwFlags = 0;
    EXPECT_TRUE(GetWindowLongA(hWnd, GWL_EXSTYLE) & WS_EX_LAYERED);
    // This call fails on a window whose layered attributes were never set, so the style bit alone
    // is not enough.
    ASSERT_TRUE(GetLayeredWindowAttributes(hWnd, &crKey, &bAlpha, &dwFlags));
    EXPECT_EQ(crKey, RGB(255, 0, 255));
    // An exact compare: LWA_ALPHA must be off, so the value in bAlpha does not matter and is not
    // checked.
    EXPECT_EQ(dwFlags, DWORD(LWA_COLORKEY));
    EXPECT_FALSE(GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD);
}

PropBuyRecord Record(int nKind, int nSuccess, const char* pszText)
{
    PropBuyRecord r;
    std::memset(&r, 0, sizeof r);
    r.nUserId = 5000;
    r.nPropKind = nKind;
    r.nSuccess = nSuccess;
    // pszText must fit the 256-byte field together with its zero; the texts passed here are far
    // shorter.
    std::strcpy(r.szResultText, pszText);
    return r;
}

CString SkinIni()
{
    CString folder;
    GetModuleDir(folder);
    // The folder must come with its trailing backslash, since the path is appended as it is.
    return folder + "skins\\skin1\\skin.ini";
}

// The skin is loaded once for the whole suite and shared, so a test that unloads it has to load it
// again before it ends. SetUp launches as a player at chair 1; a test that wants a watcher
// launches again.
class PropsDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(1, KvSkinLoad(SkinIni(), 1)); }
    static void TearDownTestSuite() { KvSkinUnload(); }
    void SetUp() override
    {
        // Keeps the real pointer in the top left corner, away from the dialogs at the bottom right
        // whose pixels are read.
        SetCursorPos(0, 0);
        Launch(FALSE);
    }
    void Launch(BOOL bWatcher)
    {
        // The last field is the watcher flag, the one before it the chair. The seat record is then
        // filled to match, with the same user 5000 at chair 1.
        ASSERT_TRUE(app.ApplyHallCommandLine(bWatcher ? "88|127.0.0.1|31|0|0|5000|5|1|1"
                                                      : "88|127.0.0.1|31|0|0|5000|5|1|0"));
        PlayerRecord* pMe = app.GetSeatRecord(1);
        pMe->nUserId = 5000;
        pMe->nChairNo = 1;
        std::strcpy(pMe->szName, "qian");
    }
    CTeskApp app;
};

TEST_F(PropsDialogs, ThePurchaseDialogAtTheCornerWithItsPicturesAndButtons)
{
    const CRect wa = WorkArea();
    for (int nKind : {1, 2}) {
        SCOPED_TRACE(nKind);
        CPropBuyDlg dlg;
        dlg.SetPropKind(nKind);
        dlg.ShowPopup(nullptr);
        ASSERT_TRUE(dlg.IsShown());
        ExpectLayeredMagenta(dlg.GetSafeHwnd());
        CRect rc;
        dlg.GetWindowRect(&rc);
        EXPECT_EQ(rc, CRect(wa.right - 388, wa.bottom - 196, wa.right - 10, wa.bottom - 10));
        EXPECT_EQ(ClientRectOf(dlg, IDC_PROP_BUY_CLOSE), CRect(356, 6, 372, 22));
        EXPECT_EQ(ClientRectOf(dlg, IDC_PROP_BUY_BUY), CRect(283, 142, 368, 176));
        EXPECT_TRUE(dlg.GetDlgItem(IDC_PROP_BUY_BUY)->IsWindowEnabled());
        EXPECT_EQ(ClientRectOf(dlg, IDC_PROP_BUY_MEMBER).Size(), CSize(55, 16));

        // The shot is taken from the screen, so the dialog has to be shown and uncovered by now.
        // At takes coordinates relative to the corner of rc.
        const ScreenShot shot(rc);
        if (nKind == 1)
            shot.Save(L"purchase.bmp");
        EXPECT_EQ(shot.At(370, 100), kBuyBackground);
        // Inside the picture box (16, 38)-(114, 136), clear of its label.
        EXPECT_EQ(shot.At(20, 130), nKind == 1 ? kClearPicture : kJumpPicture);
        CFont font;
        CreatePropsFont(font, 14);
        const InkCheck ink = CompareTextInk(shot, font, kBuyBackground, 10, 6, PropName(nKind), RGB(0, 0, 0));
        EXPECT_EQ(ink.nMismatches, 0) << "the name as the title";
        EXPECT_GT(ink.nTextColour, 20);
        // The next kind opens at the same corner, so this window has to go before the next shot.
        dlg.DestroyWindow();
    }
}

TEST_F(PropsDialogs, AWatchersBuyButtonIsOff)
{
    // Replaces the player launch from SetUp, and has to come before ShowPopup; the dialog itself
    // is handed its kind and nothing about watching.
    Launch(TRUE);
    CPropBuyDlg dlg;
    dlg.SetPropKind(2);
    dlg.ShowPopup(nullptr);
    EXPECT_FALSE(dlg.GetDlgItem(IDC_PROP_BUY_BUY)->IsWindowEnabled());
    CRect rc;
    dlg.GetWindowRect(&rc);
    const ScreenShot shot(rc);
    CFont font;
    CreatePropsFont(font, 14);
    const InkCheck ink = CompareTextInk(shot, font, kBuyBackground, 160, 150, "旁观状态无法购买", RGB(0, 0, 0));
    EXPECT_EQ(ink.nMismatches, 0);
    EXPECT_GT(ink.nTextColour, 20);
    dlg.DestroyWindow();
}

TEST_F(PropsDialogs, TheResultDialogShowsEachStateWithItsButtons)
{
    // 17999 is one short of kind 1's price of 18000; with -1 the same server text ends as
    // PROP_RESULT_FAILED. bOk and bTopUp are opposites, which lets the two buttons share one
    // place, and the forgot button comes with the password state alone.
    struct Case {
        PropBuyRecord record;
        int nSilver;
        int nState;
        BOOL bOk, bTopUp, bForgot;
        COLORREF crFace;
    } cases[] = {
        {Record(1, 1, "购买成功。"), -1, PROP_RESULT_SUCCESS, TRUE, FALSE, FALSE, kSmile},
        {Record(1, 0, "银子不够。"), 17999, PROP_RESULT_NOT_ENOUGH, FALSE, TRUE, FALSE, kCry},
        {Record(2, 0, "银子不够。"), -1, PROP_RESULT_FAILED, TRUE, FALSE, FALSE, kCry},
        {Record(2, 0, "保护密码与登记的不匹配"), -1, PROP_RESULT_PASSWORD, TRUE, FALSE, TRUE, kCry},
        {Record(1, 0, "扣除支付金额失败，请重试！"), -1, PROP_RESULT_NEED_PASSWORD, TRUE, FALSE, FALSE, kCry},
    };
    const CRect wa = WorkArea();
    // One dialog serves all the cases, so each show must also undo the buttons and face of the
    // state before: the top-up button of the second case has to be gone in the third.
    CPropBuyResultDlg dlg;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nState);
        dlg.ShowBuyResult(c.record, c.nSilver, nullptr);
        ASSERT_TRUE(dlg.IsShown());
        EXPECT_EQ(dlg.GetView().nState, c.nState);
        ExpectLayeredMagenta(dlg.GetSafeHwnd());
        CRect rc;
        dlg.GetWindowRect(&rc);
        EXPECT_EQ(rc, CRect(wa.right - 388, wa.bottom - 196, wa.right - 10, wa.bottom - 10));
        EXPECT_EQ(Visible(dlg, IDC_PROP_RESULT_OK), c.bOk);
        EXPECT_EQ(Visible(dlg, IDC_PROP_RESULT_TOP_UP), c.bTopUp);
        EXPECT_EQ(Visible(dlg, IDC_PROP_RESULT_FORGOT), c.bForgot);
        EXPECT_EQ(ClientRectOf(dlg, c.bOk ? IDC_PROP_RESULT_OK : IDC_PROP_RESULT_TOP_UP), CRect(147, 142, 232, 176));
        const ScreenShot shot(rc);
        if (c.nState == PROP_RESULT_NOT_ENOUGH)
            shot.Save(L"result.bmp");
        // The face at (134, 58), 24 x 24: a corner pixel off its features.
        EXPECT_EQ(shot.At(136, 60), c.crFace);
        EXPECT_EQ(shot.At(20, 130), c.record.nPropKind == 1 ? kClearPicture : kJumpPicture);
    }
    // The close button destroys it; state 5 shows nothing and makes none.
    dlg.SendMessage(WM_COMMAND, IDC_PROP_RESULT_CLOSE);
    EXPECT_FALSE(dlg.HasWindow());
    dlg.ShowBuyResult(Record(7, 1, "购买成功。"), -1, nullptr);
    EXPECT_EQ(dlg.GetView().nState, PROP_RESULT_NONE);
    EXPECT_FALSE(dlg.HasWindow());
}

TEST_F(PropsDialogs, TheTipShowsOnlyItsBoxAndArrow)
{
    CPropTipDlg tip;
    ASSERT_TRUE(tip.CreateTip(nullptr));
    ExpectLayeredMagenta(tip.GetSafeHwnd());
    EXPECT_FALSE(tip.IsWindowVisible());
    tip.SetTipText("负分清零");
    tip.SetArrowX(26);
    const CRect rc(200, 300, 270, 330);
    tip.ShowTipAt(rc);
    EXPECT_TRUE(tip.IsWindowVisible());
    CRect got;
    tip.GetWindowRect(&got);
    EXPECT_EQ(got, rc);
    const ScreenShot shot(rc);
    // Right of the text but still inside the box, so the pixel is bare ground.
    EXPECT_EQ(shot.At(65, 2), kTipBackground);
    CFont font;
    CreatePropsFont(font, 13);
    const InkCheck ink = CompareTextInk(shot, font, kTipBackground, 8, 3, "负分清零", RGB(0, 0, 0));
    EXPECT_EQ(ink.nMismatches, 0);
    EXPECT_GT(ink.nTextColour, 10);
    // The arrow's top row under the box is the tip's colour (the art's triangle).
    EXPECT_EQ(shot.At(26 + 7, 22), kTipBackground);
    // Without the skin's bitmap the box takes the table colour.
    KvSkinUnload();
    // Fetches the background again, now with no skin to take it from, while the tip stays on
    // screen.
    tip.LoadTipBackground();
    const ScreenShot plain(rc);
    EXPECT_EQ(plain.At(65, 2), RGB(0, 64, 0));
    // The skin belongs to the whole suite: the tests that run later and the final unload count on
    // it.
    ASSERT_EQ(1, KvSkinLoad(SkinIni(), 1));
    tip.HideTip();
    EXPECT_FALSE(tip.IsWindowVisible());
}

TEST_F(PropsDialogs, TheOfferAndTheToastTakeTheirCorner)
{
    const CRect wa = WorkArea();
    // 226 x 135 pixels, 10 off the two edges; the offer and the toast are both held to it.
    const CRect corner(wa.right - 236, wa.bottom - 145, wa.right - 10, wa.bottom - 10);
    for (int nKind : {1, 2}) {
        SCOPED_TRACE(nKind);
        CPropOfferDlg offer;
        offer.SetOfferKind(nKind);
        offer.ShowPopup(nullptr);
        ExpectLayeredMagenta(offer.GetSafeHwnd());
        CRect rc;
        offer.GetWindowRect(&rc);
        EXPECT_EQ(rc, corner);
        EXPECT_EQ(ClientRectOf(offer, IDC_PROP_OFFER_CLOSE), CRect(210, 4, 222, 16));
        EXPECT_EQ(ClientRectOf(offer, IDC_PROP_OFFER_BUY), CRect(120, 99, 190, 122));
        EXPECT_TRUE(offer.GetDlgItem(IDC_PROP_OFFER_BUY)->IsWindowEnabled());
        const ScreenShot shot(rc);
        if (nKind == 2)
            shot.Save(L"offer.bmp");
        EXPECT_EQ(shot.At(12, 40), nKind == 1 ? kOfferClear : kOfferJump);
        EXPECT_EQ(shot.At(200, 60), kOfferBackground);
        CFont font;
        CreatePropsFont(font, 13);
        // The two leading blanks are part of the text and shift the ink to the right, so the
        // compare needs them too.
        const InkCheck ink = CompareTextInk(shot, font, kOfferBackground, 95, 38,
                                            nKind == 1 ? "  今天发挥不好哦？" : "  游戏积分好像不够",
                                            COfferArt::kTextColor);
        EXPECT_EQ(ink.nMismatches, 0);
        EXPECT_GT(ink.nTextColour, 20);
        // SendMessage returns after the command is handled, so the window is gone by the next
        // line. It must be, as the toast opens at the same corner and is shot from the screen.
        offer.SendMessage(WM_COMMAND, IDC_PROP_OFFER_CLOSE);
        EXPECT_FALSE(offer.HasWindow()) << "the close button destroys it";

        CBuySuccessDlg toast;
        toast.SetSuccessKind(nKind);
        toast.ShowToast(nullptr);
        toast.GetWindowRect(&rc);
        EXPECT_EQ(rc, corner);
        EXPECT_EQ(ClientRectOf(toast, IDC_BUY_SUCCESS_OK), CRect(120, 99, 190, 122));
        const ScreenShot toastShot(rc);
        EXPECT_EQ(toastShot.At(12, 40), nKind == 1 ? kOfferClear : kOfferJump);
        // Kind 1 is closed with OK and kind 2 with the close button, so both ways out are covered.
        toast.SendMessage(WM_COMMAND, nKind == 1 ? IDC_BUY_SUCCESS_OK : IDC_BUY_SUCCESS_CLOSE);
        EXPECT_FALSE(toast.HasWindow());
    }
}

} // namespace
