// The web view stand-in against a loopback responder: event order, cancel,
// errors, redirects, links, script and blank addresses, time-out and size
// cap, destroy and re-create, the automation arguments, painting.
#include "HtmlView.h"

#include "GdiTestUtil.h"
#include "PumpUntil.h"
#include "TestHttpResponder.h"
#include "ZflHandover.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Records every event; cancels addresses that contain a refused word.
class CRecordingView : public CHtmlView {
public:
    // One line per event, in order of arrival. The tests compare these strings whole, so a change
    // to their wording or spacing breaks the expected lists.
    std::vector<std::string> events;
    // Matched as substrings anywhere in the address; an empty list refuses nothing.
    std::vector<std::string> refused;
    std::string lastHeaders;
    std::string lastPost;
    DWORD dwLastFlags = 0;
    BOOL bCancelErrors = FALSE;

    void OnBeforeNavigate2(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTarget, CByteArray& post, LPCTSTR lpszHeaders,
                           BOOL* pbCancel) override
    {
        std::string e = std::string("before ") + lpszURL;
        if (*lpszTarget)
            e += std::string(" target=") + lpszTarget;
        events.push_back(e);
        dwLastFlags = nFlags;
        lastHeaders = lpszHeaders;
        // Copied by size, since the posted bytes carry no terminating zero.
        lastPost.assign(reinterpret_cast<const char*>(post.GetData()), static_cast<size_t>(post.GetSize()));
        *pbCancel = FALSE;
        for (const std::string& r : refused)
            if (std::string(lpszURL).find(r) != std::string::npos)
                *pbCancel = TRUE;
    }
    void OnNavigateComplete2(LPCTSTR url) override { events.push_back(std::string("complete ") + url); }
    void OnDocumentComplete(LPCTSTR url) override { events.push_back(std::string("document ") + url); }
    void OnNavigateError(LPCTSTR url, LPCTSTR frame, DWORD dwError, BOOL* pbCancel) override
    {
        // Same format as Hex() below, which the expected strings are built with: status 404 is
        // logged as 194. Eight digits at most, so 16 bytes are enough.
        char code[16];
        std::snprintf(code, sizeof code, "%lX", static_cast<unsigned long>(dwError));
        events.push_back(std::string("error ") + url + " " + code + (*frame ? std::string(" frame=") + frame : ""));
        *pbCancel = bCancelErrors;
    }
    // A member of the test, not deleted with its window.
    void PostNcDestroy() override {}
};

std::string Hex(DWORD v)
{
    char text[16];
    std::snprintf(text, sizeof text, "%lX", static_cast<unsigned long>(v));
    return text;
}

class HtmlViewTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can count on a live
    // window. The parent has to exist before the view is created as its child. The page holds one
    // link of each kind the tests follow: 0 is relative, 1 has a target, 2 is a script.
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "web", WS_POPUP | WS_VISIBLE, 10, 10, 400, 300,
                                    nullptr, nullptr));
        ASSERT_TRUE(Create());
        http.SetPage("/page.html", "<html><head><title>首页</title></head><body>"
                                   "<a href=\"next.html\">下一页</a> <a href=\"/far\" target=\"_blank\">远处</a>"
                                   "<a href=\"javascript:void(0)\">脚本</a></body></html>");
        http.SetPage("/next.html", "<title>next</title>");
        http.SetPage("/far", "<title>far</title>");
    }
    void TearDown() override
    {
        // A test may have destroyed the view already or failed before creating it. Otherwise it
        // goes before its parent.
        if (view.m_hWnd)
            view.DestroyWindow();
        parent.DestroyWindow();
        // No fetch outlives its test: the next one counts its own.
        EXPECT_TRUE(PumpUntil([] { return CHtmlView::GetFetchThreadsAlive() == 0; }));
    }
    // Also called by a test to give the same view object a second window after the first was
    // destroyed.
    BOOL Create()
    {
        return view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 380, 280), &parent, 135);
    }
    // Navigates and waits for the document or an error.
    bool Load(const std::string& url)
    {
        // Only entries added after this point count, so the document event of an earlier page
        // cannot end the wait. rfind with position 0 tests for a prefix. A cancelled navigation or
        // a script address logs neither event, so tests of those call Navigate2 or ClickLink
        // directly.
        const size_t n = view.events.size();
        view.Navigate2(url.c_str());
        return PumpUntil([&] {
            for (size_t i = n; i < view.events.size(); ++i)
                if (view.events[i].rfind("document ", 0) == 0 || view.events[i].rfind("error ", 0) == 0)
                    return true;
            return false;
        });
    }
    // Empties the log as it returns it, so the next comparison sees only what came after.
    std::vector<std::string> Take()
    {
        std::vector<std::string> e;
        e.swap(view.events);
        return e;
    }

    // Declared first and so destroyed last: the responder is still there while the view and its
    // parent are torn down.
    CTestHttpResponder http;
    CWnd parent;
    CRecordingView view;
};

using Events = std::vector<std::string>;

} // namespace

TEST_F(HtmlViewTest, APageLoadsInOrderWithOneFetch)
{
    const std::string url = http.Url("/page.html");
    // The browser object is there as soon as the window is, before any navigation.
    ASSERT_TRUE(view.m_pBrowserApp != nullptr);
    ASSERT_TRUE(Load(url));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((Events{"before " + url, "complete " + url, "document " + url}), Take());
    EXPECT_EQ(1, http.Count("/page.html"));
    EXPECT_STREQ(url.c_str(), view.GetLocationURL());
    EXPECT_STREQ("首页", view.GetLocationName());
    EXPECT_FALSE(view.GetBusy());
    CHtmlDocument* pDoc = view.GetHtmlDocument();
    ASSERT_TRUE(pDoc != nullptr);
    ASSERT_EQ(3, pDoc->GetLinkCount());
    EXPECT_STREQ("下一页", pDoc->GetLink(0).strText);
    // The page says next.html; the document hands out the address already resolved against the
    // page.
    EXPECT_STREQ(http.Url("/next.html").c_str(), pDoc->GetLink(0).strHref);
    EXPECT_STREQ("_blank", pDoc->GetLink(1).strTarget);
}

TEST_F(HtmlViewTest, ACancelFetchesNothing)
{
    view.refused = {"/page.html"};
    view.Navigate2(http.Url("/page.html").c_str());
    // Checked without pumping messages: the refusal takes effect inside the Navigate2 call itself.
    EXPECT_FALSE(view.GetBusy());
    view.refused.clear();
    // The next navigation's completion shows the cancelled one fetched nothing.
    ASSERT_TRUE(Load(http.Url("/next.html")));
    EXPECT_EQ((Events{"before " + http.Url("/page.html"), "before " + http.Url("/next.html"),
                      "complete " + http.Url("/next.html"), "document " + http.Url("/next.html")}),
              Take());
    EXPECT_EQ(0, http.Count("/page.html"));
}

TEST_F(HtmlViewTest, ErrorsCarryTheStatusOrTheNavigationError)
{
    // A server that answers gives its HTTP status as the code; a refused connection or a scheme
    // the view cannot fetch gives one of the view's own codes.
    struct Row { std::string url; std::string code; } rows[] = {
        {http.Url("/missing"), Hex(404)},
        {"http://127.0.0.1:" + std::to_string(RefusingLoopbackPort()) + "/", Hex(HTMLVIEW_E_CANNOT_CONNECT)},
        {"ftp://127.0.0.1/x", Hex(HTMLVIEW_E_UNKNOWN_PROTOCOL)},
        {"kvnapp://changeclothing/", Hex(HTMLVIEW_E_UNKNOWN_PROTOCOL)},
    };
    ASSERT_TRUE(Load(http.Url("/next.html")));
    // An error comes without a complete event. Unless the handler cancels it, it takes the old
    // document away and the failed address becomes the location.
    for (const Row& r : rows) {
        Take();
        ASSERT_TRUE(Load(r.url)) << r.url;
        EXPECT_EQ((Events{"before " + r.url, "error " + r.url + " " + r.code}), Take()) << r.url;
        EXPECT_TRUE(view.GetHtmlDocument() == nullptr);
        EXPECT_STREQ(r.url.c_str(), view.GetLocationURL());
    }
    // A cancelled error keeps the page on show.
    ASSERT_TRUE(Load(http.Url("/next.html")));
    // With the error cancelled, both the document and the location of the earlier page stay.
    view.bCancelErrors = TRUE;
    ASSERT_TRUE(Load(http.Url("/missing")));
    EXPECT_STREQ(http.Url("/next.html").c_str(), view.GetLocationURL());
    EXPECT_TRUE(view.GetHtmlDocument() != nullptr);
}

TEST_F(HtmlViewTest, RedirectsAreNewNavigations)
{
    http.SetRedirect("/moved", "/next.html");
    // The same responder under another host name, so the word refused below matches the redirect's
    // destination but not the address that leads to it.
    http.SetRedirect("/away", "http://localhost:" + std::to_string(http.Port()) + "/far");
    http.SetRedirect("/loop", "/loop");
    ASSERT_TRUE(Load(http.Url("/moved")));
    // Each hop asks through its own before event, but only the final address reports complete and
    // document.
    EXPECT_EQ((Events{"before " + http.Url("/moved"), "before " + http.Url("/next.html"),
                      "complete " + http.Url("/next.html"), "document " + http.Url("/next.html")}),
              Take());
    EXPECT_EQ(1, http.Count("/next.html"));

    // Refused where it leads: nothing fetched there.
    view.refused = {"localhost"};
    // Load would wait in vain here, as a refused redirect ends without a document or an error. Two
    // events and an idle view mark the end instead.
    view.Navigate2(http.Url("/away").c_str());
    ASSERT_TRUE(PumpUntil([&] { return view.events.size() >= 2 && !view.GetBusy(); }));
    EXPECT_EQ((Events{"before " + http.Url("/away"), "before http://localhost:" + std::to_string(http.Port()) + "/far"}),
              Take());
    EXPECT_EQ(0, http.Count("/far"));

    ASSERT_TRUE(Load(http.Url("/loop")));
    const Events loop = Take();
    // The first request plus ten followed redirects make 11; the eleventh redirect answer is
    // turned into the error.
    EXPECT_EQ(11, http.Count("/loop"));
    EXPECT_EQ("error " + http.Url("/loop") + " " + Hex(HTMLVIEW_E_REDIRECT), loop.back());
}

TEST_F(HtmlViewTest, LinksAreFollowedByClickAndByTheDocument)
{
    ASSERT_TRUE(Load(http.Url("/page.html")));
    Take();
    // A real click on the second row: a targeted link stays in this view.
    CRect row;
    ASSERT_TRUE(view.GetLinkRect(1, &row));
    // A point 10 pixels in from the left edge at half the row's height. Button down and up both
    // use it, so they land on the same link.
    const LPARAM at = MAKELPARAM(row.left + 10, row.top + row.Height() / 2);
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    view.SendMessage(WM_LBUTTONUP, 0, at);
    // Three events are before, complete and document, so the load has ended by then.
    ASSERT_TRUE(PumpUntil([&] { return view.events.size() >= 3; }));
    EXPECT_EQ((Events{"before " + http.Url("/far") + " target=_blank", "complete " + http.Url("/far"),
                      "document " + http.Url("/far")}),
              Take());

    ASSERT_TRUE(Load(http.Url("/page.html")));
    Take();
    ASSERT_TRUE(view.GetHtmlDocument()->ClickLink(0));
    ASSERT_TRUE(PumpUntil([&] { return view.events.size() >= 3; }));
    EXPECT_EQ("before " + http.Url("/next.html"), Take().front());
    // The page now on show has no links, so any index is out of range and the click is turned
    // down.
    EXPECT_FALSE(view.GetHtmlDocument()->ClickLink(7));

    // A script address fetches nothing and changes nothing.
    ASSERT_TRUE(Load(http.Url("/page.html")));
    Take();
    ASSERT_TRUE(view.GetHtmlDocument()->ClickLink(2));
    // Read straight after the click: the before event is raised inside the call, and no other
    // follows.
    EXPECT_EQ((Events{"before javascript:void(0)"}), Take());
    EXPECT_FALSE(view.GetBusy());
    EXPECT_STREQ(http.Url("/page.html").c_str(), view.GetLocationURL());
}

TEST_F(HtmlViewTest, BlankFetchesNothingAndRelativeAddressesGoAgainstThePage)
{
    ASSERT_TRUE(Load("about:blank"));
    EXPECT_EQ((Events{"before about:blank", "complete about:blank", "document about:blank"}), Take());
    // A blank page has a document with no links, unlike a failed page, which has no document at
    // all.
    ASSERT_TRUE(view.GetHtmlDocument() != nullptr);
    EXPECT_EQ(0, view.GetHtmlDocument()->GetLinkCount());

    ASSERT_TRUE(Load(http.Url("/page.html")));
    Take();
    // The view resolves the address before it raises the event, so the handler sees it in full.
    ASSERT_TRUE(Load("next.html"));
    EXPECT_EQ("before " + http.Url("/next.html"), Take().front());
}

TEST_F(HtmlViewTest, ASlowPageTimesOutAndItsLatePageIsDropped)
{
    // The page is held back by 1500 against a limit of 300, so the time-out strikes while the
    // fetch is still running.
    http.SetPage("/slow", CTestHttpResponder::Page{200, "", "<title>late</title>", 1500});
    view.SetFetchLimits(300, 1u << 20);
    // Taken before the request, so that the late answer can be told from earlier ones.
    const int nAnswered = http.Answered();
    ASSERT_TRUE(Load(http.Url("/slow")));
    EXPECT_EQ((Events{"before " + http.Url("/slow"), "error " + http.Url("/slow") + " " + Hex(HTMLVIEW_E_TIMEOUT)}),
              Take());
    // The thread ends when the page comes; the view drops it.
    ASSERT_TRUE(PumpUntil([&] { return http.Answered() > nAnswered && view.GetFetchesRunning() == 0; }));
    // This means something only after the wait above: checked sooner, the log would be empty just
    // because the page had not arrived yet.
    EXPECT_TRUE(view.events.empty());
    EXPECT_STRNE("late", view.GetLocationName());
}

TEST_F(HtmlViewTest, OnlyTheCapIsRead)
{
    // The first link takes 20 bytes and blanks fill up to 300, so a cap of 100 falls between the
    // two links. The shortened page still counts as a document, not as an error.
    std::string body = "<a href=/one>one</a>";
    body.resize(300, ' ');
    body += "<a href=/two>two</a>";
    http.SetPage("/big", body);
    view.SetFetchLimits(30000, 100);
    ASSERT_TRUE(Load(http.Url("/big")));
    ASSERT_TRUE(view.GetHtmlDocument() != nullptr);
    ASSERT_EQ(1, view.GetHtmlDocument()->GetLinkCount());
    EXPECT_STREQ("one", view.GetHtmlDocument()->GetLink(0).strText);
}

TEST_F(HtmlViewTest, DestroyedWhileFetchingAndMadeAgain)
{
    http.SetPage("/slow", CTestHttpResponder::Page{200, "", "<title>late</title>", 800});
    const int nAnswered = http.Answered();
    view.Navigate2(http.Url("/slow").c_str());
    // The fetch has to be under way here, or destroying the window would prove nothing about a
    // late page.
    ASSERT_TRUE(view.GetBusy());
    view.DestroyWindow();
    EXPECT_TRUE(view.m_pBrowserApp == nullptr);
    view.Navigate2(http.Url("/next.html").c_str()); // no window: nothing happens
    ASSERT_TRUE(Create());
    // The new window starts idle and without an address, although the old fetch may still be
    // running.
    EXPECT_FALSE(view.GetBusy());
    EXPECT_STREQ("", view.GetLocationURL());
    // Drops the before event of /slow, which was logged ahead of the destruction.
    Take();
    ASSERT_TRUE(Load(http.Url("/page.html")));
    // Two answers are due, the new page and the slow one from the first window, so the count must
    // pass nAnswered + 1. Only then does the comparison show that the late page raised no event in
    // the new window.
    ASSERT_TRUE(PumpUntil([&] { return http.Answered() > nAnswered + 1; }));
    EXPECT_EQ((Events{"before " + http.Url("/page.html"), "complete " + http.Url("/page.html"),
                      "document " + http.Url("/page.html")}),
              Take());
    EXPECT_EQ(0, http.Count("/next.html"));
    EXPECT_STREQ("首页", view.GetLocationName());
}

TEST_F(HtmlViewTest, AForgedPageMessageIsIgnored)
{
    ASSERT_TRUE(Load(http.Url("/page.html")));
    Take();
    // The message carries only the address of these bytes, so they must live until the queue has
    // been worked off; Load below does that.
    std::string junk(256, 'x');
    view.PostMessage(WM_HTMLVIEW_FETCHED, reinterpret_cast<WPARAM>(junk.data()), 0);
    view.PostMessage(WM_HTMLVIEW_FETCHED, 0, 0);
    ASSERT_TRUE(Load(http.Url("/next.html")));
    // Just the three events of /next.html: neither posted message produced one. The count after it
    // shows that no page is left waiting in the handover.
    EXPECT_EQ(3u, Take().size());
    EXPECT_EQ(0, ZflHandoverCount(HandoverKind::WebPage));
}

TEST_F(HtmlViewTest, TheBrowserObjectTakesTheAutomationArguments)
{
    CHtmlBrowser& browser = *view.m_pBrowserApp;
    BSTR url = SysAllocString(L"about:blank");
    VARIANT flags, target, headers, post, empty;
    VariantInit(&empty);
    flags.vt = VT_I4;
    flags.lVal = 0x40;
    target.vt = VT_BSTR;
    target.bstrVal = SysAllocString(L"_top");
    headers.vt = VT_BSTR;
    headers.bstrVal = SysAllocString(L"X-A: 1\r\n");
    // The post data travels as a one-dimensional array of bytes. Three elements hold a=b without a
    // terminating zero, and the length alone marks its end.
    post.vt = VT_ARRAY | VT_UI1;
    post.parray = SafeArrayCreateVector(VT_UI1, 0, 3);
    void* p = nullptr;
    SafeArrayAccessData(post.parray, &p);
    memcpy(p, "a=b", 3);
    // Ends the access begun above, since an array still locked could not be destroyed by
    // VariantClear later.
    SafeArrayUnaccessData(post.parray);

    // The arguments go in as address, flags, target, post data, headers. Only the before event is
    // in the log on return, because completion needs the message loop.
    EXPECT_EQ(S_OK, browser.Navigate(url, &flags, &target, &post, &headers));
    const CHtmlNavigateCall& call = browser.GetLastCall();
    EXPECT_EQ(VT_I4, call.vtFlags);
    EXPECT_EQ(VT_BSTR, call.vtTarget);
    EXPECT_EQ(VT_ARRAY | VT_UI1, call.vtPostData);
    EXPECT_EQ(VT_BSTR, call.vtHeaders);
    EXPECT_EQ((Events{"before about:blank target=_top"}), Take());
    EXPECT_EQ(0x40u, view.dwLastFlags);
    EXPECT_EQ("X-A: 1\r\n", view.lastHeaders);
    EXPECT_EQ("a=b", view.lastPost);

    // An empty VARIANT and a null pointer both count as an argument left out.
    EXPECT_EQ(S_OK, browser.Navigate(url, &empty, nullptr, &empty, nullptr));
    EXPECT_EQ(VT_EMPTY, browser.GetLastCall().vtPostData);
    // Each of these four calls has one fault: no address, text as flags, a number as target, text
    // as post data.
    EXPECT_EQ(E_INVALIDARG, browser.Navigate(nullptr, &flags, nullptr, nullptr, nullptr));
    EXPECT_EQ(E_INVALIDARG, browser.Navigate(url, &target, nullptr, nullptr, nullptr));
    EXPECT_EQ(E_INVALIDARG, browser.Navigate(url, nullptr, &flags, nullptr, nullptr));
    EXPECT_EQ(E_INVALIDARG, browser.Navigate(url, nullptr, nullptr, &target, nullptr));
    // Frees the two strings and the byte array. The flags hold a plain number and need no
    // clearing.
    VariantClear(&target);
    VariantClear(&headers);
    VariantClear(&post);
    SysFreeString(url);
    // Lets the blank page finish before the window is torn down.
    ASSERT_TRUE(PumpUntil([&] { return !view.GetBusy(); }));
}

TEST_F(HtmlViewTest, PaintsTheAddressTheTitleAndOneRowPerLink)
{
    ASSERT_TRUE(Load(http.Url("/page.html")));
    // As large as the view, and filled with a colour the view does not paint with, so a pixel
    // still in that colour was left out by OnDraw.
    TestCanvas canvas(380, 280, RGB(1, 2, 3));
    view.OnDraw(&canvas.dc);
    // Counts exact matches from top up to but not including bottom, over the whole width.
    auto rowHas = [&](int top, int bottom, COLORREF c) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < canvas.width; ++x)
                n += canvas.Pixel(x, y) == c;
        return n;
    };
    CRect first, last;
    ASSERT_TRUE(view.GetLinkRect(0, &first));
    ASSERT_TRUE(view.GetLinkRect(2, &last));
    EXPECT_EQ(0, rowHas(0, canvas.height, RGB(1, 2, 3))); // all painted over
    // The space above the first link is split in half: the address is looked for in the upper part
    // by its grey, the title in the lower part by its black.
    EXPECT_GT(rowHas(0, first.top / 2, RGB(96, 96, 96)), 0);    // the address
    EXPECT_GT(rowHas(first.top / 2, first.top, RGB(0, 0, 0)), 0); // the title
    for (int i = 0; i < 3; ++i) {
        CRect r;
        view.GetLinkRect(i, &r);
        // Asks for more than 10 pixels in the link colour, so a few stray ones do not pass for a
        // line of text.
        EXPECT_GT(rowHas(r.top, r.bottom, RGB(0, 0, 238)), 10) << i;
    }
    // No link colour below the third row, so no more rows are drawn than the page has links.
    EXPECT_EQ(0, rowHas(last.bottom, canvas.height, RGB(0, 0, 238)));
}
