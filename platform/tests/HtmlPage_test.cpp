// The web view's page reader and address resolution.
#include "HtmlPage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Passes the length along with the data, so a zero byte inside a test string reaches the reader
// instead of ending the page there.
HtmlPage Read(const std::string& s) { return ReadHtmlPage(s.data(), s.size()); }

struct LinkRow {
    const char* text;
    const char* href;
    const char* target;
};

// A wrong count ends only this helper, before page.links could be indexed past its end; the
// calling test goes on. The index is raised before the messages are built, so "link 1" in a
// failure means the first row.
void ExpectLinks(const HtmlPage& page, std::initializer_list<LinkRow> rows)
{
    ASSERT_EQ(rows.size(), page.links.size());
    size_t i = 0;
    for (const LinkRow& r : rows) {
        const HtmlPageLink& l = page.links[i++];
        EXPECT_STREQ(r.text, l.strText) << "link " << i;
        EXPECT_STREQ(r.href, l.strHref) << "link " << i;
        EXPECT_STREQ(r.target, l.strTarget) << "link " << i;
    }
}

} // namespace

TEST(HtmlPage, TitleAndLinksOfEveryForm)
{
    const HtmlPage page = Read(
        "<!DOCTYPE html><HTML><head><Title> 排名 &amp; 积分 </TITLE><title>second</title>"
        "<script>var s = '<a href=\"/in-script\">x</a>';</script><style>a{}</style></head><body>\n"
        "<!-- <a href=\"/in-comment\">hidden</a> -->"
        "<a href=\"/rank?a=1&amp;b=2\">刷新排名</a>\n"
        "<A HREF='kvnapp://changeclothing/'>换装</A>"
        "<a href=kvnold://127.0.0.1/p.html target=_blank>old <b>bold</b>\n  link</a>"
        "<a name=\"anchor\">no href</a>"
        "<a target=\"main\" href=\"javascript:void(0)\">&lt;js&gt;&#33;&#x3F;&bogus;&#1234;</a>"
        "<a href=\"http://x/\">unclosed <a href=\"https://y/\">next</a>"
        "<a href=\"\">empty</a><a href=\"/last\">end of page");
    // The first title wins, its outer blanks are trimmed, and its tags match in any mix of case.
    EXPECT_STREQ("排名 & 积分", page.strTitle);
    // Nine anchors stand outside the script and the comment, and eight come back: the one with a
    // name but no href is left out. Tags inside a link vanish and white space shrinks to single
    // blanks. References 33 and x3F become ! and ?, while an unknown name and 1234 stay as
    // written. A link without an end tag stops at the next link or at the end of the page.
    ExpectLinks(page, {
                          {"刷新排名", "/rank?a=1&b=2", ""},
                          {"换装", "kvnapp://changeclothing/", ""},
                          {"old bold link", "kvnold://127.0.0.1/p.html", "_blank"},
                          {"<js>!?&bogus;&#1234;", "javascript:void(0)", "main"},
                          {"unclosed", "http://x/", ""},
                          {"next", "https://y/", ""},
                          {"empty", "", ""},
                          {"end of page", "/last", ""},
                      });
}

TEST(HtmlPage, LimitsKeepWholeCharacters)
{
    // 600 two-byte characters: the text is cut at 1024 bytes, 512 of them.
    std::string wide;
    for (int i = 0; i < 600; ++i)
        wide += "排";
    HtmlPage page = Read("<title>" + wide + "</title><a href=/w>" + wide + "</a>");
    EXPECT_EQ(HTML_MAX_TEXT, page.strTitle.GetLength());
    ASSERT_EQ(1u, page.links.size());
    EXPECT_EQ(wide.substr(0, HTML_MAX_TEXT), page.links[0].strText.str());

    // 600 links numbered from 0: the first 512 are kept and the rest dropped, so the last one kept
    // reads 511.
    std::string many;
    for (int i = 0; i < HTML_MAX_LINKS + 88; ++i)
        many += "<a href=/n" + std::to_string(i) + ">" + std::to_string(i) + "</a>";
    page = Read(many);
    ASSERT_EQ(static_cast<size_t>(HTML_MAX_LINKS), page.links.size());
    EXPECT_STREQ("511", page.links.back().strText);

    // The leading slash makes this address one byte longer than HTML_MAX_URL. Such a link is
    // dropped whole, not cut, and the link after it is still read.
    page = Read("<a href=\"/" + std::string(HTML_MAX_URL, 'x') + "\">too long</a><a href=/ok>ok</a>");
    ExpectLinks(page, {{"ok", "/ok", ""}});
}

TEST(HtmlPage, BrokenMarkupEndsQuietly)
{
    // The case with a zero byte needs its explicit length, because a string built from the plain
    // literal would end at that byte.
    const std::string cases[] = {
        "", "<", "<a", "<a href=", "<a href='x", "<a href=\"x\"", "<title>t", "<!--", "<script>",
        "</", "<>", "< a href=x>", std::string("<a href=\"/z\">\0zero\xCB", 18), "\xCB",
        "<a href=/a>&", "<a href=/a>&#", "<a href=/a>&#x;", "<a =x href=/q '>q</a>",
    };
    for (const std::string& c : cases) {
        const HtmlPage page = Read(c);
        for (const HtmlPageLink& l : page.links)
            EXPECT_LE(l.strText.GetLength(), HTML_MAX_TEXT) << c;
    }
    EXPECT_STREQ("t", Read("<title>t").strTitle);
    // Neither the nameless =x nor the lone quote hides the href or swallows the closing bracket.
    ExpectLinks(Read("<a =x href=/q '>q</a>"), {{"q", "/q", ""}});
    // A lead byte at the very end stays a byte of its own.
    ExpectLinks(Read(std::string("<a href=/z>ab\xCB", 14)), {{"ab\xCB", "/z", ""}});
    ExpectLinks(Read("< a href=x>not a tag</a>"), {});
}

TEST(HtmlPage, ResolvesAgainstThePage)
{
    // The long base has a port, a directory, a query and a fragment, so each row shows which of
    // them survive. Surplus ".." steps stop at the root. In "./a/./b/../c" the ".." takes back b,
    // which leaves /dir/a/c. An empty reference keeps the query but loses the fragment. In the row
    // with \x95 the backslash is the second byte of a character and has to stay.
    struct Row { const char* base; const char* ref; const char* expected; } rows[] = {
        {"http://h:81/dir/page.html?q=1#f", "other.html", "http://h:81/dir/other.html"},
        {"http://h:81/dir/page.html?q=1#f", "../up.html", "http://h:81/up.html"},
        {"http://h:81/dir/page.html?q=1#f", "../../../x", "http://h:81/x"},
        {"http://h:81/dir/page.html?q=1#f", "./a/./b/../c?k#z", "http://h:81/dir/a/c?k#z"},
        {"http://h:81/dir/page.html?q=1#f", "/abs?x", "http://h:81/abs?x"},
        {"http://h:81/dir/page.html?q=1#f", "//other/p", "http://other/p"},
        {"http://h:81/dir/page.html?q=1#f", "?z=2", "http://h:81/dir/page.html?z=2"},
        {"http://h:81/dir/page.html?q=1#f", "#top", "http://h:81/dir/page.html?q=1#top"},
        {"http://h:81/dir/page.html?q=1#f", "", "http://h:81/dir/page.html?q=1"},
        {"http://h:81/dir/page.html?q=1#f", "kvnapp://changeclothing/", "kvnapp://changeclothing/"},
        {"http://h:81/dir/page.html?q=1#f", "JavaScript:void(0)", "JavaScript:void(0)"},
        {"http://h:81/dir/page.html?q=1#f", " \thttp://x/\n ", "http://x/"},
        {"http://h:81/dir/", "..", "http://h:81/"},
        {"https://h", "x", "https://h/x"},
        {"https://h", "?q", "https://h/?q"},
        {"about:blank", "x", "x"},
        {"", "/p", "/p"},
        // A backslash is a path separator in web addresses, never inside a
        // double-byte character.
        {"http://h/", "http://a.b\\@evil/", "http://a.b/@evil/"},
        {"http://h/", "\\\\evil/p", "http://evil/p"},
        {"http://h/", "/\x95\\x", "http://h/\x95\\x"},
        {"kvnold://h/", "a\\b", "kvnold://h/a\\b"},
    };
    for (const Row& r : rows)
        EXPECT_STREQ(r.expected, HtmlResolveUrl(r.base, r.ref)) << r.base << " + " << r.ref;
}

TEST(HtmlPage, SchemeOfAnAddress)
{
    struct Row { const char* url; const char* scheme; } rows[] = {
        {"HTTP://x", "http:"}, {"kvnNew://x", "kvnnew:"}, {"about:blank", "about:"},
        {"javascript:void(0)", "javascript:"}, {"a+b-c.d:x", "a+b-c.d:"}, {"/path", ""},
        {"127.0.0.1:80/", ""}, {"x", ""}, {"", ""}, {":x", ""},
    };
    for (const Row& r : rows)
        EXPECT_STREQ(r.scheme, HtmlUrlScheme(r.url)) << r.url;
    EXPECT_STREQ("", HtmlUrlScheme(nullptr));
}
