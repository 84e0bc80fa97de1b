// Menu arithmetic: shell versions, lightening, the look, item sizes,
// accelerator padding and template reading, including cut-short templates.
#include "MenuMetrics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

TEST(MenuMetrics, ShellVersion)
{
    struct Row { DWORD dwVersion; int nNtMajor; int expected; } rows[] = {
        {0x80000003u, -1, 0}, // Win32s: high bit, major 3
        {0xC0000004u, -1, 1}, // Windows 9x: high bit, major 4
        {0x00000003u, 3, 2},
        {0x00000003u, -1, 2}, // no version record
        {0x00000004u, 4, 3},
        {0x23F00206u, 10, 3},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.expected, MenuShellVersion(r.dwVersion, r.nNtMajor)) << std::hex << r.dwVersion;
    EXPECT_TRUE(MenuIsNewShell(1));
    EXPECT_TRUE(MenuIsNewShell(3));
    EXPECT_FALSE(MenuIsNewShell(0));
    EXPECT_FALSE(MenuIsNewShell(2));
}

TEST(MenuMetrics, LightenColor)
{
    struct Row { COLORREF cr; double f; COLORREF expected; } rows[] = {
        {RGB(0, 0, 0), 0.85, RGB(216, 216, 216)}, // trunc(255 * 0.85)
        {RGB(0, 0, 0), 1.0, RGB(255, 255, 255)},
        {RGB(10, 128, 255), 0.5, RGB(132, 191, 255)},
        {RGB(10, 20, 30), 0.0, RGB(10, 20, 30)},  // outside (0, 1]: unchanged
        {RGB(10, 20, 30), -0.5, RGB(10, 20, 30)},
        {RGB(10, 20, 30), 1.5, RGB(10, 20, 30)},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.expected, MenuLightenColor(r.cr, r.f)) << r.f;
}

TEST(MenuMetrics, LookChoice)
{
    const COLORREF white = RGB(255, 255, 255), grey = RGB(212, 208, 200);
    EXPECT_TRUE(MenuUsesFlatLook(false, grey, white));
    EXPECT_FALSE(MenuUsesFlatLook(false, grey, grey));
    EXPECT_FALSE(MenuUsesFlatLook(true, grey, white)); // palette devices stay classic
}

TEST(MenuMetrics, ItemSizes)
{
    struct Row {
        bool bSeparator; int nText, nIconW, nIconH, nMenuH, nStrip, nStripW; int cx, cy;
    } rows[] = {
        {true, 100, 16, 15, 19, 0, 0, 0, 9},      // separator: half the menu height
        {true, 100, 16, 15, 20, 0, 0, 0, 10},
        {false, 50, 16, 15, 19, 0, 0, 83, 19},    // text + 2 icon widths + 1
        {false, 50, 16, 20, 19, 0, 0, 83, 24},    // a tall icon sets the height
        {false, 50, 16, 15, 19, 1, 10, 97, 19},   // strip: lead + image
        {false, 50, 16, 15, 19, 3, 10, 125, 19},  // lead + 3 images + 2 spacings
    };
    for (const Row& r : rows) {
        const MenuItemSize s = MenuMeasureItem(r.bSeparator, r.nText, r.nIconW, r.nIconH, r.nMenuH,
                                               r.nStrip, r.nStripW);
        EXPECT_EQ(r.cx, s.cx) << r.nText << "/" << r.nStrip;
        EXPECT_EQ(r.cy, s.cy) << r.nIconH << "/" << r.nMenuH;
    }
    EXPECT_EQ(2, MenuIconOffset(23, 15));
    EXPECT_EQ(0, MenuIconOffset(19, 15));
    EXPECT_EQ(0, MenuIconOffset(10, 15)); // never negative
}

TEST(MenuMetrics, AcceleratorsPadToTheWidest)
{
    // One unit per character.
    auto width = [](const std::u16string& s) { return static_cast<int>(s.size()); };
    std::vector<std::u16string> texts = {u"Open\tCtrl+O", u"Save as...", u"Quit\tAlt+F4", u"X"};
    MenuAlignAccelerators(texts, width);
    // Widest is "Save as..." + blank = 11.
    EXPECT_EQ(u"Open       \tCtrl+O", texts[0]);
    EXPECT_EQ(u"Save as...", texts[1]); // no tab: left alone
    EXPECT_EQ(u"Quit       \tAlt+F4", texts[2]);
    EXPECT_EQ(u"X", texts[3]);

    // A blank that measures nothing cannot hang the padding.
    std::vector<std::u16string> odd = {u"a\tb", u"wide text"};
    MenuAlignAccelerators(odd, [](const std::u16string& s) {
        int n = 0;
        for (char16_t c : s)
            n += c == u' ' ? 0 : 1;
        return n;
    });
    EXPECT_EQ(u'a', odd[0][0]);
}

namespace {
// Writes a MENU template the way windres lays it out.
struct TemplateWriter {
    std::vector<uint8_t> bytes{0, 0, 0, 0};
    void Word(unsigned w) { bytes.push_back(w & 0xFF); bytes.push_back((w >> 8) & 0xFF); }
    void Item(unsigned flags, unsigned id, const std::u16string& text)
    {
        Word(flags);
        if (!(flags & 0x10))
            Word(id);
        for (char16_t c : text)
            Word(c);
        Word(0);
    }
};
const unsigned kPopup = 0x10, kEnd = 0x80, kGrayed = 0x01;
} // namespace

TEST(MenuMetrics, TemplateLevels)
{
    // A bar with a pop-up holding a nested pop-up, then a last plain item.
    TemplateWriter w;
    w.Item(kPopup, 0, u"&File");
    w.Item(0, 101, u"Open\tCtrl+O");
    w.Item(0, 0, u"");                     // separator
    w.Item(kPopup | kEnd, 0, u"Recent");   // last of File's level
    w.Item(kGrayed | kEnd, 102, u"一");
    w.Item(kEnd, 103, u"Help");            // last of the bar
    std::vector<MenuTemplateItem> items;
    ASSERT_TRUE(MenuParseTemplate(w.bytes.data(), w.bytes.size(), items));
    struct Want { unsigned flags, id; std::u16string text; int depth; } want[] = {
        {kPopup, 0, u"&File", 0}, {0, 101, u"Open\tCtrl+O", 1}, {0, 0, u"", 1},
        {kPopup, 0, u"Recent", 1}, {kGrayed, 102, u"一", 2}, {0, 103, u"Help", 0},
    };
    ASSERT_EQ(6u, items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(want[i].flags, items[i].nFlags) << i;
        EXPECT_EQ(want[i].id, items[i].nID) << i;
        EXPECT_EQ(want[i].text, items[i].strText) << i;
        EXPECT_EQ(want[i].depth, items[i].nDepth) << i;
    }
}

TEST(MenuMetrics, TemplateRefusesBadInput)
{
    TemplateWriter w;
    w.Item(kPopup | kEnd, 0, u"P");
    w.Item(0, 1900, u"hello");
    w.Item(kEnd, 1901, u"详细信息");
    std::vector<MenuTemplateItem> items;
    ASSERT_TRUE(MenuParseTemplate(w.bytes.data(), w.bytes.size(), items));
    EXPECT_EQ(3u, items.size());
    // Every cut of the template short of its end is refused, never overrun.
    for (size_t n = 0; n < w.bytes.size(); ++n) {
        std::vector<uint8_t> cut(w.bytes.begin(), w.bytes.begin() + static_cast<long>(n));
        EXPECT_FALSE(MenuParseTemplate(cut.data(), cut.size(), items)) << n;
    }
    std::vector<uint8_t> ex = w.bytes;
    ex[0] = 1; // MENUEX
    EXPECT_FALSE(MenuParseTemplate(ex.data(), ex.size(), items));
    std::vector<uint8_t> offset = w.bytes;
    offset[2] = 0xF0; // items beyond the end
    EXPECT_FALSE(MenuParseTemplate(offset.data(), offset.size(), items));
    EXPECT_FALSE(MenuParseTemplate(nullptr, 0, items));
}
