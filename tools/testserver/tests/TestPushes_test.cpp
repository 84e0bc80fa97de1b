// The named notification layouts and the bodies built from field words.
#include "TestPushes.h"

#include "ZflWire.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

std::vector<uint8_t> Build(const std::string& name, std::vector<std::string> fields)
{
    const PushLayout* pLayout = FindPushLayout(name);
    EXPECT_NE(pLayout, nullptr) << name;
    std::vector<uint8_t> body;
    std::string error;
    EXPECT_TRUE(pLayout && BuildPushBody(*pLayout, fields, body, error)) << error;
    return body;
}

int32_t IntAt(const std::vector<uint8_t>& b, size_t off)
{
    return off + 4 <= b.size() ? ZflGetI32(b.data() + off) : -99999;
}

} // namespace

TEST(TestPushes, OneLayoutPerNameAndIdWithinItsSize)
{
    std::set<std::string> names;
    std::set<int> ids;
    for (const PushLayout& l : PushLayouts()) {
        SCOPED_TRACE(l.pszName);
        EXPECT_TRUE(names.insert(l.pszName).second);
        EXPECT_TRUE(ids.insert(l.nId).second);
        EXPECT_EQ(Build(l.pszName, {}).size(), (size_t)l.nSize);
        // Fixed fields lie within the base size; open texts and players grow it.
        for (const PushField& f : l.fields) {
            int nBytes = f.kind == PushField::INT ? 4 : f.kind == PushField::INTS ? 4 * f.nSize : f.nSize;
            if (f.kind != PushField::PLAYERS && nBytes >= 0) {
                EXPECT_LE(f.nOffset + nBytes, l.nSize) << f.pszName;
            }
        }
    }
    EXPECT_EQ(FindPushLayout("nothing"), nullptr);
}

TEST(TestPushes, FieldsGoToTheirOffsets)
{
    std::vector<uint8_t> b = Build("cards-thrown", {"chair=2", "next=3", "count=3", "ids=7,8,-1", "lead=1"});
    ASSERT_EQ(b.size(), 340u);
    EXPECT_EQ(IntAt(b, 4), 2);
    EXPECT_EQ(IntAt(b, 8), 3);
    EXPECT_EQ(IntAt(b, 60), 1);
    EXPECT_EQ(IntAt(b, 80), 3);
    EXPECT_EQ(IntAt(b, 84), 7);
    EXPECT_EQ(IntAt(b, 92), -1);
    EXPECT_EQ(IntAt(b, 96), 0);

    // An open text grows the body to hold it and its zero.
    b = Build("end-server-text", {"text=a%20b"});
    EXPECT_EQ(b, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 'a', ' ', 'b', 0}));
    // A text that fills its field has no zero; len cuts the body.
    b = Build("ask-quit", {"user=7", "reason=" + std::string(64, 'r'), "len=70"});
    ASSERT_EQ(b.size(), 70u);
    EXPECT_EQ(b[16], 'r');
    EXPECT_EQ(b[69], 'r');
    // len extends with zeros; int@ and hex@ write anywhere.
    b = Build("hall-relay", {"value=5", "len=12", "int@8=-2", "hex@4=aabb"});
    EXPECT_EQ(b, (std::vector<uint8_t>{5, 0, 0, 0, 0xAA, 0xBB, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}));
    // Players: WirePlayer entries.
    b = Build("random-table-assigned", {"table=9", "count=2", "players=5000/0/wu,6000/1"});
    ASSERT_EQ(b.size(), 64u + 2 * 136);
    EXPECT_EQ(IntAt(b, 64), 5000);
    EXPECT_EQ(IntAt(b, 64 + 16), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[64 + 36])), "wu");
    EXPECT_EQ(IntAt(b, 200), 6000);
    EXPECT_EQ(IntAt(b, 200 + 16), 1);
}

TEST(TestPushes, BadWordsAreRefused)
{
    const PushLayout* pLayout = FindPushLayout("passed");
    ASSERT_NE(pLayout, nullptr);
    for (const char* word : {"nothing=1", "chair=x", "chair", "=1", "len=-1", "hex@4=abc", "hex@4=zz", "int@x=1",
                             "blob@4=1"}) {
        SCOPED_TRACE(word);
        std::vector<uint8_t> body;
        std::string error;
        EXPECT_FALSE(BuildPushBody(*pLayout, {word}, body, error));
        EXPECT_FALSE(error.empty());
    }
    std::vector<uint8_t> body;
    std::string error;
    EXPECT_FALSE(BuildPushBody(*FindPushLayout("chat"), {"text=%4"}, body, error));
    EXPECT_FALSE(BuildPushBody(*FindPushLayout("chat"), {"text=" + std::string(81, 'x')}, body, error));
    EXPECT_FALSE(BuildPushBody(*FindPushLayout("seat-flags"), {"flags=1,2,3,4,5"}, body, error));
}
