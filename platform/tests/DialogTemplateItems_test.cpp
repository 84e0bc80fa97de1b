// Control ids read from dialog templates of both forms, and templates cut
// short at every byte.
#include "DialogTemplateItems.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class Writer {
public:
    void Word(unsigned v) { m_b.push_back(static_cast<BYTE>(v)), m_b.push_back(static_cast<BYTE>(v >> 8)); }
    void Dword(unsigned long v) { Word(v & 0xFFFF), Word((v >> 16) & 0xFFFF); }
    void Text(const char* s)
    {
        for (; *s; ++s)
            Word(static_cast<unsigned char>(*s));
        Word(0);
    }
    void Align()
    {
        while (m_b.size() % 4)
            m_b.push_back(0);
    }
    std::vector<BYTE> m_b;
};

const unsigned long kSetFont = 0x40;

// A classic template: a named class, a title, a font; items with a class
// name or an ordinal, a title, and creation data.
std::vector<BYTE> Classic(bool bFont)
{
    Writer w;
    w.Dword(0x80C80000 | (bFont ? kSetFont : 0)); // style
    w.Dword(0);
    w.Word(3);
    for (int i = 0; i < 4; ++i)
        w.Word(10);
    w.Word(0);          // no menu
    w.Text("MyClass");  // class by name
    w.Text("Title");
    if (bFont) {
        w.Word(9);
        w.Text("Tahoma");
    }
    const int ids[] = {230, 0xFFFF, 241};
    for (int i = 0; i < 3; ++i) {
        w.Align();
        w.Dword(0x50000000);
        w.Dword(0);
        for (int k = 0; k < 4; ++k)
            w.Word(5);
        w.Word(ids[i]);
        if (i == 0) {
            w.Word(0xFFFF);
            w.Word(0x0080);
        } else {
            w.Text("Button");
        }
        w.Text(i == 1 ? "" : "7");
        if (i == 2) {
            w.Word(6); // four bytes of data and the count itself
            w.Dword(0xDEADBEEF);
        } else {
            w.Word(0);
        }
    }
    return w.m_b;
}

std::vector<BYTE> Extended()
{
    Writer w;
    w.Word(1);
    w.Word(0xFFFF);
    w.Dword(0);                    // help id
    w.Dword(0);                    // extended style
    w.Dword(0x80C80000 | kSetFont);
    w.Word(2);
    for (int i = 0; i < 4; ++i)
        w.Word(10);
    w.Word(0xFFFF);                // menu by ordinal
    w.Word(7);
    w.Word(0);
    w.Text("请输入");
    w.Word(9);
    w.Word(400);
    w.Word(0x8600);                // italic 0, charset 134
    w.Text("SimSun");
    const unsigned long ids[] = {360, 100000};
    for (int i = 0; i < 2; ++i) {
        w.Align();
        w.Dword(0);
        w.Dword(0);
        w.Dword(0x50000000);
        for (int k = 0; k < 4; ++k)
            w.Word(5);
        w.Dword(ids[i]);
        w.Word(0xFFFF);
        w.Word(0x0081);
        w.Word(0xFFFF);
        w.Word(12);
        w.Word(i == 1 ? 3 : 0);
        if (i == 1)
            w.m_b.insert(w.m_b.end(), {1, 2, 3});
    }
    return w.m_b;
}

} // namespace

TEST(DialogTemplateItems, IdsOfBothForms)
{
    std::vector<int> ids;
    for (bool bFont : {false, true}) {
        std::vector<BYTE> t = Classic(bFont);
        ASSERT_TRUE(ReadDialogTemplateIds(t.data(), t.size(), ids)) << bFont;
        EXPECT_EQ(ids, (std::vector<int>{230, -1, 241})) << bFont;
    }
    std::vector<BYTE> t = Extended();
    ASSERT_TRUE(ReadDialogTemplateIds(t.data(), t.size(), ids));
    EXPECT_EQ(ids, (std::vector<int>{360, 100000}));
}

TEST(DialogTemplateItems, ShortTemplatesAreRefused)
{
    std::vector<int> ids;
    EXPECT_FALSE(ReadDialogTemplateIds(nullptr, 100, ids));
    for (std::vector<BYTE> t : {Classic(true), Extended()}) {
        // The last item's data (or text) is the template's end: every cut fails.
        for (size_t n = 0; n < t.size(); ++n) {
            std::vector<BYTE> cut(t.begin(), t.begin() + n);
            EXPECT_FALSE(ReadDialogTemplateIds(cut.data(), cut.size(), ids)) << n;
        }
    }
    // A title without its end.
    std::vector<BYTE> t = Classic(false);
    std::vector<BYTE> open(t.begin(), t.begin() + 18 + 2 + 16);
    EXPECT_FALSE(ReadDialogTemplateIds(open.data(), open.size(), ids));
}
