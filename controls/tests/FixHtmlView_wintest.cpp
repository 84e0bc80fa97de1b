// The system's web view and control: Navigate's arguments as the browser
// object receives them, the host filter on navigations, the control in the
// place of a static, and the control outliving its window.
#include "FixHtmlView.h"
#include "HtmlCtrl.h"

#include "DlgTemplate.h"
#include "Dialog.h"
#include "FrameWnd.h"
#include "HostListFile.h"
#include "TestHttpResponder.h"
#include "WinTestUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A control that records what reaches the browser's own handling.
class CRecordingCtrl : public CHtmlCtrl {
public:
    std::vector<std::string> completed;
    // Each completed address is appended, so the size of the vector tells how many pages have
    // loaded.
    void OnNavigateComplete2(LPCTSTR url) override { completed.push_back(url); }
};

class WebCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The responder's port is known only at run time, so the list is written for each test.
        // One entry names a host with its port, the other a bare domain.
        ASSERT_TRUE(WriteHostListFile(kList, {"127.0.0.1:" + std::to_string(http.Port()), "a.b"}));
        dlg.Item(DlgTemplate::Static, 3002, SS_LEFT, 3, 30, 160, 115, "web");
        ASSERT_TRUE(parent.CreateIndirect(dlg.Get(), nullptr));
        parent.ShowWindow(SW_SHOW);
        // The link leads to the same responder under the name localhost, which is not in the list.
        // Only the host's name can get it refused.
        http.SetPage("/a.html", "<title>a</title><a href=\"http://localhost:" + std::to_string(http.Port()) +
                                    "/b.html\">elsewhere</a>");
        http.SetPage("/b.html", "<title>b</title>");
    }
    void TearDown() override
    {
        // A test may have destroyed the control's window already, and then m_hWnd is null.
        if (ctrl.m_hWnd)
            ctrl.DestroyWindow();
        parent.DestroyWindow();
        std::remove(kList);
        // Fetch threads can outlast the window that started them. Waiting here keeps them out of
        // the next test, and the responder, a member, is still alive meanwhile.
        EXPECT_TRUE(PumpUntil([] { return CHtmlView::GetFetchThreadsAlive() == 0; }, 10000));
    }
    // n is the total since the start of the test and not the number of further pages.
    bool WaitLoaded(size_t n)
    {
        return PumpUntil([&] { return ctrl.completed.size() >= n; }, 10000);
    }

    static constexpr const char* kList = "webctrl_domain.dat";
    CTestHttpResponder http;
    DlgTemplate dlg{WS_POPUP | WS_CAPTION, 200, 160, "pop-up"};
    CDialog parent;
    CRecordingCtrl ctrl;
};

} // namespace

TEST_F(WebCtrlTest, TakesThePlaceOfTheStatic)
{
    // Measured before the control is created, since the static is replaced then.
    CRect expected;
    parent.GetDlgItem(3002)->GetWindowRect(&expected);
    parent.ScreenToClient(&expected);
    ASSERT_TRUE(ctrl.CreateFromStatic(3002, &parent));
    EXPECT_EQ(ctrl.m_hWnd, parent.GetDlgItem(3002)->GetSafeHwnd());
    EXPECT_EQ(3002, ctrl.GetDlgCtrlID());
    CRect got;
    ctrl.GetWindowRect(&got);
    parent.ScreenToClient(&got);
    EXPECT_EQ(expected, got);
    // The upper 16 bits hold the general window styles, so no border or scroll bar may have been
    // added. The lower half depends on the window class and is left out.
    EXPECT_EQ(static_cast<DWORD>(WS_CHILD | WS_VISIBLE), ctrl.GetStyle() & 0xFFFF0000u);
    // An id that the dialog does not have and a null parent are both answered with FALSE.
    EXPECT_FALSE(CRecordingCtrl().CreateFromStatic(4444, &parent));
    EXPECT_FALSE(CRecordingCtrl().CreateFromStatic(3002, nullptr));
}

TEST_F(WebCtrlTest, NavigatePassesEveryArgumentAsTheBrowserTakesIt)
{
    ASSERT_TRUE(ctrl.CreateFromStatic(3002, &parent));
    char post[] = "k=v&x=y";
    // The data is 7 characters long, but the length 3 passes on only k=v.
    ctrl.Navigate("about:blank", 0x12, "_self", "X-Test: 1\r\n", post, 3);
    const CHtmlNavigateCall& call = ctrl.m_pBrowserApp->GetLastCall();
    EXPECT_STREQ("about:blank", call.strUrl);
    EXPECT_EQ(VT_I4, call.vtFlags);
    EXPECT_EQ(0x12u, call.dwFlags);
    EXPECT_EQ(VT_BSTR, call.vtTarget);
    EXPECT_STREQ("_self", call.strTarget);
    EXPECT_EQ(VT_BSTR, call.vtHeaders);
    EXPECT_STREQ("X-Test: 1\r\n", call.strHeaders);
    EXPECT_EQ(VT_ARRAY | VT_UI1, call.vtPostData);
    EXPECT_EQ("k=v", std::string(call.postData.begin(), call.postData.end()));

    // A length of 0 takes the data as a text; no data, an empty variant.
    ctrl.Navigate("about:blank", 0, nullptr, nullptr, post, 0);
    EXPECT_EQ("k=v&x=y", std::string(ctrl.m_pBrowserApp->GetLastCall().postData.begin(),
                                     ctrl.m_pBrowserApp->GetLastCall().postData.end()));
    ctrl.Navigate("http://127.0.0.1:1/首页");
    const CHtmlNavigateCall& plain = ctrl.m_pBrowserApp->GetLastCall();
    EXPECT_STREQ("http://127.0.0.1:1/首页", plain.strUrl);
    // Missing post data stays an empty variant, whereas a missing target is still passed as a
    // string, an empty one.
    EXPECT_EQ(VT_EMPTY, plain.vtPostData);
    EXPECT_EQ(VT_BSTR, plain.vtTarget);
    EXPECT_STREQ("", plain.strTarget);
    EXPECT_EQ(0u, plain.dwFlags);
    ctrl.Stop();
}

TEST_F(WebCtrlTest, TheFilterDecidesEveryNavigation)
{
    ASSERT_TRUE(ctrl.CreateFromStatic(3002, &parent));
    const std::string port = std::to_string(http.Port());
    struct Row { const char* file; int filter; std::string url; BOOL cancel; } rows[] = {
        {kList, 1, http.Url("/a.html"), FALSE},
        {kList, 1, "https://x.a.b/", FALSE},
        {kList, 1, "http://localhost:" + port + "/a.html", TRUE},
        {kList, 1, "http://127.0.0.1/a.html", TRUE},
        {kList, 1, "about:blank", TRUE},
        {kList, 1, "javascript:void(0)", FALSE},
        {kList, 0, "http://localhost:" + port + "/a.html", FALSE},
        {"missing.dat", 1, http.Url("/a.html"), TRUE},
        {"missing.dat", 1, "javascript:void(0)", FALSE},
        {"", 1, "https://x.a.b/", TRUE},
    };
    for (const Row& r : rows) {
        ctrl.SetHostListFile(r.file);
        ctrl.EnableHostFilter(r.filter);
        CByteArray none;
        // 2 is neither TRUE nor FALSE, so a handler that left the value alone would fail the row.
        BOOL bCancel = 2;
        // The handler is called directly and nothing is loaded, so the https rows need no server.
        ctrl.OnBeforeNavigate2(r.url.c_str(), 0, "", none, "", &bCancel);
        EXPECT_EQ(r.cancel, bCancel) << r.file << " " << r.filter << " " << r.url;
    }
    CStringList list;
    ctrl.SetHostListFile(kList);
    EXPECT_EQ(2, ctrl.LoadHostList(list));
    EXPECT_STREQ(kList, ctrl.GetHostListFile());
}

TEST_F(WebCtrlTest, AFilteredControlLoadsListedPagesOnly)
{
    ASSERT_TRUE(ctrl.CreateFromStatic(3002, &parent));
    ctrl.SetHostListFile(kList);
    ctrl.EnableHostFilter(1);
    ctrl.Navigate(http.Url("/a.html").c_str());
    ASSERT_TRUE(WaitLoaded(1));
    EXPECT_EQ(http.Url("/a.html"), ctrl.completed[0]);
    // The page's link to the unlisted host is refused where it is clicked.
    ASSERT_TRUE(ctrl.GetHtmlDocument()->ClickLink(0));
    // ClickLink found the link and returned true, but no navigation is under way after it.
    EXPECT_FALSE(ctrl.GetBusy());
    // Loading the listed page again shows that a refusal does not block the control. It also gives
    // a stray request for /b.html time to show up in the counts below.
    ctrl.Navigate(http.Url("/a.html").c_str());
    ASSERT_TRUE(WaitLoaded(2));
    EXPECT_EQ(0, http.Count("/b.html"));
    EXPECT_EQ(2, http.Count("/a.html"));
}

TEST_F(WebCtrlTest, TheControlOutlivesItsWindowAndComesBack)
{
    CFrameWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    // The same C++ object gets a new window in each round. An MFC view normally deletes itself
    // with its window; that would be fatal here, as ctrl is a member of the fixture.
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(ctrl.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &frame, 135))
            << round;
        // A click answers as a plain window: it does not become the frame's view.
        EXPECT_EQ(MA_ACTIVATE, ctrl.SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(frame.m_hWnd),
                                                MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)));
        EXPECT_TRUE(frame.GetActiveView() == nullptr);
        ctrl.Navigate(http.Url("/b.html").c_str());
        // The record is not cleared between rounds, so round 0 waits for one page, round 1 for two
        // and round 2 for three.
        ASSERT_TRUE(WaitLoaded(static_cast<size_t>(round + 1)));
        ctrl.DestroyWindow();
        // The handle has to be null again before the next Create, and it tells TearDown that there
        // is nothing left to destroy.
        EXPECT_TRUE(ctrl.m_hWnd == nullptr);
    }
    frame.DestroyWindow();
}
