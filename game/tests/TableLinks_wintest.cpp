// The table's links and pop-ups with a recording host: the QR panel from
// the notification's text within its body, drawn in the pane by pixels and
// toggled by its buttons; the app page; the membership pop-up beside each
// plate and hidden by a click; the exchange button without an activity;
// the notice bar's place and its purchase button.
#include "DibCanvas.h"
#include "TableLinks.h"
#include "TeskFakes.h"
#include "WinTestUtil.h"
#include "dialogs/TableView_rc.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

const COLORREF kQrFrame = RGB(70, 74, 84);  // res/art/families/popups.py

// Stands in for the table view: each answer is a fixed value and each request leaves a trace in a
// field, so a test checks what the links asked for without a real table.
class RecordingLinksHost : public ITableLinksHost {
public:
    CWnd* pPane = nullptr;
    // operator[] adds a missing id as false, so a check that a control is hidden also passes when
    // the links have never reported on that control.
    std::map<int, bool> shown;
    int nExchangeId = -1;
    int nRepaints = 0;
    std::vector<std::string> opened, notices;
    // chat is built from this log, so the log has to stand first: members are initialised in the
    // order of their declaration.
    fakes::Log chatLog;
    fakes::Chat chat{chatLog};

    CWnd* GetLinksPane() override { return pPane; }
    void ShowLinkControl(int nId, BOOL bShow) override { shown[nId] = bShow != FALSE; }
    // Plates 100 x 30 at (100 + 200 s, 300).
    CRect GetSeatPlateRect(int nSeat) override { return CRect(CPoint(100 + 200 * nSeat, 300), CSize(100, 30)); }
    int GetExchangeActivityId() override { return nExchangeId; }
    void RepaintLinks(const CRect&) override { ++nRepaints; }
    // The suffix marks an address that went through signing. The tests tell by it that the
    // membership and exchange pages are signed and the app page is not.
    CString SignUrl(LPCTSTR pszUrl) override { return CString(pszUrl) + "?uid=5000&sign=s"; }
    void OpenInBrowser(LPCTSTR pszUrl) override { opened.push_back(pszUrl); }
    void ShowTimedNotice(LPCTSTR pszText, int nSeconds) override
    {
        // Text and seconds go into one string, so a single comparison checks both. The conversion
        // needs a narrow TCHAR, as do the other std::string uses here.
        notices.push_back(std::string(pszText) + " " + std::to_string(nSeconds));
    }
    TeskWebAddresses GetWebAddresses() override { return LoadWebAddresses("http://w.example/", ""); }
    IGameChatPane* GetLinksChatPane() override { return &chat; }
    // The pane doubles as the main window, so positions taken from the main window's corner can be
    // worked out from the pane's rectangle.
    CWnd* GetLinksMainWindow() override { return pPane; }
    // A fixed tick, because it becomes part of the exchange page's address, which is compared as a
    // whole.
    DWORD GetLinksTick() override { return 777; }
};

// The pane: a 900 x 700 pop-up at (20, 10).
class TableLinksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pane ends at (920, 710), so on a large enough screen the pointer rests outside it
        // and over none of the pop-ups placed within it.
        SetCursorPos(1020, 760);
        ASSERT_TRUE(pane.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(20, 10, 920, 710),
                                  nullptr, 0));
        host.pPane = &pane;
        links.Create();
    }
    void TearDown() override
    {
        // The links go first, while the pane that the host still hands out is a live window.
        links.Destroy();
        pane.DestroyWindow();
    }
    // Builds a notification body: the flag as an int at byte 0, zeros up to byte 32, then the
    // text. With bZero one more byte, already 0, ends the text: "abcde" gives 38 bytes with it and
    // 37 without.
    static std::vector<BYTE> QrBody(int nFlag, const std::string& text, bool bZero = true)
    {
        std::vector<BYTE> b(32 + text.size() + (bZero ? 1 : 0), 0);
        std::memcpy(b.data(), &nFlag, 4);
        std::memcpy(b.data() + 32, text.data(), text.size());
        return b;
    }
    static bool SameImage(const CDibImage& a, const CDibImage& b)
    {
        // The sizes have to agree before the bits are compared, since the byte count comes from a
        // alone. At 4 bytes a pixel the fourth byte counts as well.
        if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
            return false;
        return std::memcmp(a.GetBits(), b.GetBits(), static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 4) == 0;
    }

    CWnd pane;
    RecordingLinksHost host;
    // Built from host, so it is declared after it. Destruction runs in reverse, which keeps the
    // host alive for as long as the links exist.
    CTableLinks links{host};
};

} // namespace

TEST_F(TableLinksTest, TheQrNotificationShowsItsButtonAndEncodesTheTextWithinTheBody)
{
    // Flag 0 comes with a full text, so it is the flag and not a missing text that leaves the code
    // image unmade.
    std::vector<BYTE> off = QrBody(0, "http://t.example/");
    links.ShowPhoneQrCode(NotifyBody(off.data(), (int)off.size()));
    EXPECT_FALSE(host.shown[IDC_TABLE_PHONE_QR]);
    EXPECT_FALSE(links.GetQrPanel().GetCodeImage().IsValid());

    std::vector<BYTE> on = QrBody(1, "http://t.example/");
    links.ShowPhoneQrCode(NotifyBody(on.data(), (int)on.size()));
    EXPECT_TRUE(host.shown[IDC_TABLE_PHONE_QR]);
    EXPECT_EQ(168, links.GetQrPanel().GetCodeImage().GetWidth());

    // A text that runs to the body's end without its zero: only its bytes.
    std::vector<BYTE> open = QrBody(1, "abcde", false);
    links.ShowPhoneQrCode(NotifyBody(open.data(), (int)open.size()));
    // A second panel, given exactly 5 characters, supplies the expected image. One byte read past
    // the body's end would encode another text and change the picture.
    CQrPanel want;
    ASSERT_TRUE(want.SetText("abcde", 5));
    EXPECT_TRUE(SameImage(want.GetCodeImage(), links.GetQrPanel().GetCodeImage()));

    // An empty text keeps the code as it was.
    std::vector<BYTE> empty = QrBody(1, "");
    links.ShowPhoneQrCode(NotifyBody(empty.data(), (int)empty.size()));
    EXPECT_TRUE(SameImage(want.GetCodeImage(), links.GetQrPanel().GetCodeImage()));
}

TEST_F(TableLinksTest, ThePanelTogglesWithItsButtonsAndDrawsTheCodeInItsFrame)
{
    std::vector<BYTE> on = QrBody(1, "http://t.example/");
    links.ShowPhoneQrCode(NotifyBody(on.data(), (int)on.size()));
    // The ground colour is neither black, white nor the frame's colour, so an untouched pixel can
    // be told from a drawn one.
    DibCanvas hidden(900, 700, RGB(1, 2, 3));
    links.DrawQrPanel(hidden.DC(), 700);
    // (90, 600) lies within the frame's later place, so the ground colour here proves that nothing
    // was drawn although a code is already loaded.
    EXPECT_EQ(RGB(1, 2, 3), hidden.At(90, 600)) << "nothing while the flag is off";

    ASSERT_TRUE(links.OnCommand(IDC_TABLE_PHONE_QR));
    EXPECT_TRUE(links.GetQrPanel().IsShown());
    EXPECT_TRUE(host.shown[IDC_TABLE_APP_LINK]);
    EXPECT_TRUE(host.shown[IDC_TABLE_APP_CLOSE]);

    DibCanvas canvas(900, 700, RGB(1, 2, 3));
    links.DrawQrPanel(canvas.DC(), 700);
    // The frame 180 x 263 from (85, 408); the code in (116, 438) - (232, 554).
    EXPECT_EQ(kQrFrame, canvas.At(86, 409));
    // The frame's last pixel: 85 + 180 - 1 = 264 and 408 + 263 - 1 = 670. The next check, at x =
    // 84, is one pixel outside the left edge.
    EXPECT_EQ(kQrFrame, canvas.At(264, 670));
    EXPECT_EQ(RGB(1, 2, 3), canvas.At(84, 500));
    EXPECT_EQ(RGB(0, 0, 0), canvas.At(117, 439)) << "the finder's corner";
    int dark = 0, light = 0;
    for (int y = 438; y < 554; ++y)
        for (int x = 116; x < 232; ++x) {
            const COLORREF c = canvas.At(x, y);
            dark += c == RGB(0, 0, 0);
            light += c == RGB(255, 255, 255);
        }
    // All 13456 pixels must be pure black or pure white, so scaling the 168 pixel wide image down
    // to 116 may not blend in any greys, nor may the frame show through.
    EXPECT_EQ(116 * 116, dark + light);
    EXPECT_GT(dark, 116 * 116 / 4);

    ASSERT_TRUE(links.OnCommand(IDC_TABLE_PHONE_QR));
    EXPECT_FALSE(links.GetQrPanel().IsShown());
    EXPECT_FALSE(host.shown[IDC_TABLE_APP_LINK]);
    // Opens the panel again, so that the close button has something to close.
    links.OnCommand(IDC_TABLE_PHONE_QR);
    ASSERT_TRUE(links.OnCommand(IDC_TABLE_APP_CLOSE));
    EXPECT_FALSE(links.GetQrPanel().IsShown());
    EXPECT_FALSE(host.shown[IDC_TABLE_APP_CLOSE]);
    // One repaint for each of the four presses: on, off, on, closed. Neither the notification nor
    // the drawing adds one.
    EXPECT_EQ(4, host.nRepaints);
    // A command that is not the links' own is answered with FALSE, which leaves it to the caller.
    EXPECT_FALSE(links.OnCommand(IDC_TABLE_START));
}

TEST_F(TableLinksTest, TheAppLinkOpensTheAppPage)
{
    ASSERT_TRUE(links.OnCommand(IDC_TABLE_APP_LINK));
    EXPECT_EQ((std::vector<std::string>{"http://w.example/app/"}), host.opened);
}

TEST_F(TableLinksTest, TheMembershipPopupStandsBesideEachPlate)
{
    // One row for each seat: the position code the pop-up must report and its place in pane
    // coordinates. The place is 225 x 135 and touches the plate: on its right for seat 0, below
    // for 1, on its left for 2 and above for 3.
    struct Row { int seat; int code; CRect rect; };
    // Plates at (100 + 200 s, 300) - (200 + 200 s, 330), the pane at (20, 10).
    const Row rows[] = {
        {0, 2, CRect(200, 208, 425, 343)},
        {1, 3, CRect(325, 330, 550, 465)},
        {2, 1, CRect(275, 215, 500, 350)},
        {3, 4, CRect(516, 165, 741, 300)},
    };
    CMemberPromoDlg& promo = links.GetMemberPromo();
    for (const Row& r : rows) {
        EXPECT_EQ(r.rect, CTableLinks::PromoRectBeside(r.seat, host.GetSeatPlateRect(r.seat))) << r.seat;
        // The mark buttons' ids follow one another by seat. The pop-up is not hidden between the
        // rows, so from seat 1 on a press has to move one that already shows.
        ASSERT_TRUE(links.OnCommand(IDC_TABLE_MEMBER_MARK0 + r.seat));
        EXPECT_TRUE(promo.IsWindowVisible());
        EXPECT_EQ(r.code, promo.GetPositionCode());
        CRect rc;
        promo.GetWindowRect(&rc);
        // The window's rectangle is in screen coordinates, hence the shift by the pane's origin:
        // seat 0 expects (220, 218) - (445, 353).
        EXPECT_EQ(r.rect + CPoint(20, 10), rc) << r.seat;
    }
    links.HideMemberPromo();
    EXPECT_FALSE(promo.IsWindowVisible());
}

TEST_F(TableLinksTest, ExchangeWithoutAnActivityIsATenSecondNotice)
{
    host.nExchangeId = -1;
    // The command counts as handled even though it brings up only the notice.
    ASSERT_TRUE(links.OnCommand(IDC_TABLE_EXCHANGE));
    EXPECT_EQ((std::vector<std::string>{"兑换活动已失效！ 10"}), host.notices);
}

TEST_F(TableLinksTest, TheNoticeBarLiesOverTheTableAndShowsThePurchaseButton)
{
    links.PlaceRollNotice(900);
    CRect rc;
    links.GetRollNotice().GetWindowRect(&rc);
    // The bar is 240 x 25 and centred for the width passed in: (900 - 240) / 2 = 330, with its top
    // at 140. The pane's origin (20, 10) is added for the screen.
    EXPECT_EQ(CRect(20 + 330, 10 + 140, 20 + 570, 10 + 165), rc);
    links.QueueRollText("x", 0);
    // The messages have to be pumped while waiting, for at most 3 seconds, since the button may be
    // shown only once the bar's own messages have run.
    ASSERT_TRUE(PumpUntil([&] { return host.shown[IDC_TABLE_BUY_MEMBER]; }, 3000));
    EXPECT_EQ("chat.Append x", host.chatLog.front());
}

TEST_F(TableLinksTest, TheMembershipPageOpensSignedNearTheMainWindowsCornerAndASecondPressClosesIt)
{
    const std::string page = std::string(MembershipPageUrl(host.GetWebAddresses())) + "?uid=5000&sign=s";
    CInnerWebDlg& web = links.GetInnerWeb();
    // The second round proves that the page opens again after it has been closed.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(links.OnCommand(IDC_TABLE_BUY_MEMBER));
        ASSERT_NE(nullptr, web.GetSafeHwnd());
        EXPECT_TRUE(web.IsWindowVisible());
        CRect rc;
        web.GetWindowRect(&rc);
        // The main window (the pane here) 900 x 700 at (20, 10).
        EXPECT_EQ(CRect(CPoint(20 + 900 - 350, 10 + 700 - 300), CSize(326, 263)), rc);
        // The window exists before its page address is set, so the address is awaited and not read
        // at once.
        ASSERT_TRUE(PumpUntil([&] { return !web.GetPageUrl().IsEmpty(); }, 3000));
        EXPECT_EQ(page, std::string(web.GetPageUrl()));
        // The direct call shares the button's toggle: with the window open it destroys it, and a
        // null handle shows that it is not merely hidden.
        links.OpenBuyMemberPage();
        EXPECT_EQ(nullptr, web.GetSafeHwnd()) << "a second press closes it";
    }
}

TEST_F(TableLinksTest, TheExchangeButtonTogglesAFreshPopupOverTheTable)
{
    host.nExchangeId = 12;
    CExchangeDlg& ex = links.GetExchange();
    ASSERT_TRUE(links.OnCommand(IDC_TABLE_EXCHANGE));
    ASSERT_NE(nullptr, ex.GetSafeHwnd());
    CRect rc;
    // The pop-up is 580 x 460, so its corner is 20 + (900 - 580) / 2 = 180 and 10 + (700 - 460) /
    // 2 = 130.
    ex.GetWindowRect(&rc);
    // Centred over the pane (20, 10) - (920, 710).
    EXPECT_EQ(CRect(CPoint(180, 130), CSize(580, 460)), rc);
    ASSERT_TRUE(PumpUntil([&] { return !ex.GetPageUrl().IsEmpty(); }, 3000));
    EXPECT_EQ(std::string(ExchangePageUrl(host.GetWebAddresses(), 12, 777)) + "?uid=5000&sign=s",
              std::string(ex.GetPageUrl()));

    ASSERT_TRUE(links.OnCommand(IDC_TABLE_EXCHANGE));
    EXPECT_EQ(nullptr, ex.GetSafeHwnd()) << "a press while it shows closes it";
    ASSERT_TRUE(links.OnCommand(IDC_TABLE_EXCHANGE));
    ASSERT_NE(nullptr, ex.GetSafeHwnd());
    EXPECT_TRUE(ex.IsWindowVisible());
    // Hidden, it is made afresh.
    const HWND hOld = ex.GetSafeHwnd();
    // Hiding leaves the window alive. The next press must go by visibility and not by the handle,
    // or it would close the hidden window and show nothing.
    ex.ShowWindow(SW_HIDE);
    ASSERT_TRUE(links.OnCommand(IDC_TABLE_EXCHANGE));
    EXPECT_FALSE(IsWindow(hOld));
    ASSERT_NE(nullptr, ex.GetSafeHwnd());
    EXPECT_TRUE(ex.IsWindowVisible());
    EXPECT_TRUE(host.notices.empty());
}
