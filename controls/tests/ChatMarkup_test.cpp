// The chat markup reader: segments, tags and their defaults, and hostile
// lines (unterminated tags, huge numbers, overlong values, cut characters).
#include "ChatMarkup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// One expected segment; a null face means the tag default "宋体".
struct Seg {
    const char* text;
    bool tag;
    LONG height;
    COLORREF colour;
    DWORD fx;
    int extra;
    const char* face;
    const char* link;
    int picture;
};

// The order follows Seg: text, tag, height, colour, effects, extra, face, link, picture. The link
// is an empty string and not null because EXPECT_STREQ tells the two apart.
const Seg kDefaults = {"", true, CHAT_TAG_HEIGHT, 0, 0, 0, nullptr, "", 0};

// A tagged segment: the defaults with the text and a few fields changed.
Seg Tagged(const char* text, LONG height = CHAT_TAG_HEIGHT, COLORREF colour = 0, DWORD fx = 0)
{
    Seg s = kDefaults;
    s.text = text;
    s.height = height;
    s.colour = colour;
    s.fx = fx;
    return s;
}

Seg Plain(const char* text)
{
    // Zeroing leaves face and link null, which ExpectSegments never reads when tag is false. The
    // text must still be set, since a std::string is built from it there.
    Seg s = {};
    s.text = text;
    s.tag = false;
    return s;
}

// Works on a copy, so calls nest around Tagged and kDefaults stays as it is. Just the pointer to
// link is kept: a caller passing c_str() must keep its string alive and unchanged until the rows
// are compared.
Seg WithLink(Seg s, const char* link, int extra = 0)
{
    s.link = link;
    s.extra = extra;
    return s;
}

// An empty string expects an empty face name, while null expects the tag default.
Seg WithFace(Seg s, const char* face)
{
    s.face = face;
    return s;
}

Seg WithPicture(Seg s, int picture)
{
    s.picture = picture;
    return s;
}

// Reads one line and compares it segment by segment with the row. A wrong segment count ends this
// helper at the ASSERT, before the loop could index past the shorter list, but does not stop the
// calling test, so its later rows still run.
void ExpectSegments(const char* label, const std::string& markup, const ChatTagOptions& options,
                    const std::vector<Seg>& expected)
{
    const std::vector<ChatSegment> got = ReadChatMarkup(markup.data(), markup.size(), options);
    ASSERT_EQ(expected.size(), got.size()) << label;
    for (size_t i = 0; i < got.size(); ++i) {
        const Seg& e = expected[i];
        const ChatSegment& g = got[i];
        EXPECT_EQ(std::string(e.text), g.strText.str()) << label << " segment " << i;
        EXPECT_EQ(e.tag, g.bHasTag) << label << " segment " << i;
        EXPECT_EQ(e.picture, g.nPicture) << label << " segment " << i;
        if (!e.tag)
            continue;
        EXPECT_EQ(e.height, g.format.nHeight) << label << " segment " << i;
        EXPECT_EQ(e.colour, g.format.crColour) << label << " segment " << i;
        EXPECT_EQ(e.fx, g.format.dwEffects) << label << " segment " << i;
        EXPECT_EQ(e.extra, g.format.nExtra) << label << " segment " << i;
        EXPECT_STREQ(e.face ? e.face : "宋体", g.format.szFace) << label << " segment " << i;
        EXPECT_STREQ(e.link, g.format.szLink) << label << " segment " << i;
    }
}

ChatTagOptions Options(LONG nMax, bool bLinks)
{
    ChatTagOptions o;
    o.nMaxHeight = nMax;
    o.bLinks = bLinks;
    return o;
}

} // namespace

// The s= rows pin how a key is found: in ids=3,s=240 the first s= follows a letter, so it does not
// count and the later one is not used, leaving the default height. After a blank or a comma the
// key counts. A z value is cut to three characters, so 1234 gives picture 123, and a result of 0
// or less means no picture.
TEST(ChatMarkup, LinesAsTheyRender)
{
    // With the pane options a size of 5000 is cut to 300 and e=l has no effect; with the links
    // options e=l sets the link effect. The l= target is stored in the segment either way.
    const ChatTagOptions pane = Options(300, false);
    const ChatTagOptions links = Options(3000, true);
    struct Row {
        const char* label;
        std::string markup;
        ChatTagOptions options;
        std::vector<Seg> segments;
    } rows[] = {
        {"empty tag takes every default", "<>x", pane, {Tagged("x")}},
        {"size above the largest", "<s=5000>x", pane, {Tagged("x", 300)}},
        {"size below the largest", "<s=100>x", pane, {Tagged("x", 100)}},
        {"no lower bound", "<s=-40>x", pane, {Tagged("x", -40)}},
        {"s= after a letter is no attribute", "<l=a.htm?ids=3,s=240>x", pane,
         {WithLink(Tagged("x"), "a.htm?ids=3")}},
        {"as= hides a later s=", "<l=has=1,s=240>x", pane, {WithLink(Tagged("x"), "has=1")}},
        {"attributes after a blank", "< s=240 c=255>x", pane, {Tagged("x", 240, 255)}},
        {"a '<' without '>' is text", "a<b", pane, {Plain("a"), Plain("<b")}},
        {"text, literal '<', tag without attributes", "a<b<c>d", pane, {Plain("a"), Plain("<b"), Tagged("d")}},
        {"bold and underline", "<e=bu>x", pane, {Tagged("x", CHAT_TAG_HEIGHT, 0, CHAT_FX_BOLD | CHAT_FX_UNDERLINE)}},
        {"italic; unknown letters ignored", "<e=xiq>x", pane, {Tagged("x", CHAT_TAG_HEIGHT, 0, CHAT_FX_ITALIC)}},
        {"link letter with links off", "<e=l>x", pane, {Tagged("x")}},
        {"link letter with links on", "<e=l>x", links, {Tagged("x", CHAT_TAG_HEIGHT, 0, CHAT_FX_LINK)}},
        {"extra flag travels with the link", "<l=http://a.b/c,e=lp>go", links,
         {WithLink(Tagged("go", CHAT_TAG_HEIGHT, 0, CHAT_FX_LINK), "http://a.b/c", 1)}},
        {"effects end at the comma", "<e=b,s=240>x", pane, {Tagged("x", 240, 0, CHAT_FX_BOLD)}},
        {"face runs to the tag's end", "<f=黑体>x", pane, {WithFace(Tagged("x"), "黑体")}},
        {"empty face", "<f=,c=5>x", pane, {WithFace(Tagged("x", CHAT_TAG_HEIGHT, 5), "")}},
        {"only three characters of z", "<z=1234>", pane, {WithPicture(Tagged(""), 123)}},
        {"z with a blank", "<z= 7>x", pane, {WithPicture(Tagged("x"), 7)}},
        {"z of letters inserts nothing", "<z=kv系统通知> 领取", pane, {Tagged(" 领取")}},
        {"z of 0 inserts nothing", "<z=0>x", pane, {Tagged("x")}},
        {"negative z inserts nothing", "<z=-5>x", pane, {Tagged("x")}},
        {"face line as players send it", "<><z=12>", pane, {Tagged(""), WithPicture(Tagged(""), 12)}},
        {"text before the first tag keeps the control's format", "我说：<c=8421440>你好<>\r\n", pane,
         {Plain("我说："), Tagged("你好", CHAT_TAG_HEIGHT, 8421440), Tagged("\r\n")}},
        {"a format never carries over", "<s=240,c=255,e=b>a<>b", pane,
         {Tagged("a", 240, 255, CHAT_FX_BOLD), Tagged("b")}},
        {"welcome line", "欢迎来到<s=180,c=10715996,e=b>房间\r\n<> 您的位置", pane,
         {Plain("欢迎来到"), Tagged("房间\r\n", 180, 10715996, CHAT_FX_BOLD), Tagged(" 您的位置")}},
    };
    for (const Row& r : rows)
        ExpectSegments(r.label, r.markup, r.options, r.segments);
}

// The colour rows follow from 32-bit limits and a 24-bit mask: twenty nines stop at 0x7FFFFFFF,
// which masks to 0xFFFFFF; the negative run stops at 0x80000000, which masks to 0; 33554687 is
// 0x020000FF and keeps 0x0000FF. A size is capped instead of masked, and s= without digits gives 0
// while s without '=' leaves the default.
TEST(ChatMarkup, HostileLines)
{
    const ChatTagOptions pane = Options(300, false);
    const std::string twentyNines(20, '9');
    const std::string longFace(40, 'F');
    const std::string longLink(300, 'L');
    // This and the strings below are declared ahead of rows because the Seg entries keep c_str()
    // pointers into them.
    const std::string link255(255, 'L');
    // 16 and 128 double-byte characters: one byte over each limit.
    std::string wideFace, wideLink;
    for (int i = 0; i < 16; ++i)
        wideFace += "黑";
    for (int i = 0; i < 128; ++i)
        wideLink += "链";
    // A face holds 31 bytes and a link 255, besides the terminator. Cutting 16 characters (32
    // bytes) at 31 would split the last one, so 30 bytes remain; 128 characters (256 bytes)
    // likewise leave 254. face31, one letter and 15 characters, fills the 31 bytes exactly and
    // must come back whole.
    const std::string face30 = wideFace.substr(0, 30), link254 = wideLink.substr(0, 254), face31 = "A" + face30;
    struct Row {
        const char* label;
        std::string markup;
        std::vector<Seg> segments;
    } rows[] = {
        {"unterminated tag is text", "<s=240,c=255", {Plain("<s=240,c=255")}},
        {"'<' last", "abc<", {Plain("abc"), Plain("<")}},
        {"'<' alone", "<", {Plain("<")}},
        {"key last before the close", "<s=>x", {Tagged("x", 0)}},
        {"key without '='", "<s>x", {Tagged("x")}},
        {"colour key last", "<c=", {Plain("<c=")}},
        {"z key last", "<z=>x", {Tagged("x")}},
        {"'>' in the text after a tag", "<>a>b", {Tagged("a>b")}},
        {"20-digit size clamps to the largest", "<s=" + twentyNines + ">x", {Tagged("x", 300)}},
        {"20-digit colour masked to 24 bits", "<c=" + twentyNines + ">x", {Tagged("x", CHAT_TAG_HEIGHT, 0xFFFFFF)}},
        {"negative 20-digit colour", "<c=-" + twentyNines + ">x", {Tagged("x", CHAT_TAG_HEIGHT, 0)}},
        {"colour above 24 bits", "<c=33554687>x", {Tagged("x", CHAT_TAG_HEIGHT, 0x0000FF)}},
        {"minus one is white", "<c=-1>x", {Tagged("x", CHAT_TAG_HEIGHT, 0xFFFFFF)}},
        {"20-digit z reads three", "<z=" + twentyNines + ">", {WithPicture(Tagged(""), 999)}},
        {"overlong face keeps 31 bytes", "<f=" + longFace + ">x", {WithFace(Tagged("x"), "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF")}},
        {"overlong link keeps 255 bytes", "<l=" + longLink + ">x", {WithLink(Tagged("x"), link255.c_str())}},
        // A cut never keeps the first byte of a character without its second.
        {"overlong GBK face keeps 15 whole characters", "<f=" + wideFace + ">x",
         {WithFace(Tagged("x"), face30.c_str())}},
        {"overlong GBK link keeps 127 whole characters", "<l=" + wideLink + ",e=b>x",
         {WithLink(Tagged("x", CHAT_TAG_HEIGHT, 0, CHAT_FX_BOLD), link254.c_str())}},
        {"GBK face one byte short of the limit", "<f=" + face31 + ">x", {WithFace(Tagged("x"), face31.c_str())}},
        {"GBK lead byte last", "abc\x81", {Plain("abc\x81")}},
        {"GBK lead byte last in a tag", "<e=b\x81>x", {Tagged("x", CHAT_TAG_HEIGHT, 0, CHAT_FX_BOLD)}},
        // 0x81 0x73 is one character whose second byte is 's': the search
        // steps over it to the s= after it; 'u' as a second byte is no underline.
        {"key inside a double-byte character", "<\x81s=1, s=240>x", {Tagged("x", 240)}},
        {"effect letter inside a double-byte character", "<e=\x81ub>x", {Tagged("x", CHAT_TAG_HEIGHT, 0, CHAT_FX_BOLD)}},
        {"cut at the lead byte before the key", "<\x81", {Plain("<\x81")}},
    };
    for (const Row& r : rows)
        ExpectSegments(r.label, r.markup, pane, r.segments);
}

TEST(ChatMarkup, EmbeddedZeroAndEmptyInput)
{
    EXPECT_TRUE(ReadChatMarkup("", 0, ChatTagOptions()).empty());
    EXPECT_TRUE(ReadChatMarkup(nullptr, 5, ChatTagOptions()).empty());
    // The zero ends the number after the 1 but neither the tag nor the line: the '>' behind it
    // still closes the tag.
    const char line[] = "<c=1\0>x<s=9>y";
    // sizeof counts the embedded zero and the literal's own terminator; taking one off drops just
    // the latter. strlen would end the line inside the first tag.
    const std::vector<ChatSegment> got = ReadChatMarkup(line, sizeof line - 1, ChatTagOptions());
    ASSERT_EQ(2u, got.size());
    EXPECT_EQ(1u, got[0].format.crColour);
    EXPECT_EQ(std::string("x"), got[0].strText.str());
    EXPECT_EQ(9, got[1].format.nHeight);
}

// Carriage return and line feed each become one blank, so a pair turns into two. Tags come through
// unchanged: this step does not turn them into plain text.
TEST(ChatMarkup, PeerTextStaysOnItsLine)
{
    struct Row { const char* in; const char* out; } rows[] = {
        {"hi", "hi"},
        {"a\r\n<c=255>【系统】<>you won", "a  <c=255>【系统】<>you won"},
        {"\n\n", "  "},
        {"", ""},
    };
    for (const Row& r : rows)
        EXPECT_STREQ(r.out, ChatBlankLineBreaks(r.in)) << r.in;
}
