// The checks before a placeable metafile is played, on metafiles written
// byte by byte.
#include "MetafileWalk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;

void Put16(Bytes& b, unsigned v)
{
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}

void Put32(Bytes& b, uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// One record: its size in words, its function, its parameters.
Bytes Record(unsigned function, const std::vector<unsigned>& parameters)
{
    Bytes r;
    Put32(r, static_cast<uint32_t>(3 + parameters.size()));
    Put16(r, function);
    for (unsigned p : parameters)
        Put16(r, p);
    return r;
}

const Bytes kEnd = Record(0, {});

struct Metafile
{
    int left = 0, top = 0, right = 100, bottom = 50, inch = 96;
    std::vector<Bytes> records = {Record(0x0102, {1}), Record(0x020B, {0, 0}), kEnd};
    unsigned type = 1, headerWords = 9, version = 0x300;
    int sizeAdjust = 0; // words added to the header's size
    bool badChecksum = false;
};

Bytes Write(const Metafile& m)
{
    Bytes b;
    Put32(b, 0x9AC6CDD7);
    Put16(b, 0);
    Put16(b, static_cast<unsigned>(m.left));
    Put16(b, static_cast<unsigned>(m.top));
    Put16(b, static_cast<unsigned>(m.right));
    Put16(b, static_cast<unsigned>(m.bottom));
    Put16(b, static_cast<unsigned>(m.inch));
    Put32(b, 0);
    unsigned checksum = 0;
    for (size_t i = 0; i < 20; i += 2)
        checksum ^= b[i] | (b[i + 1] << 8);
    Put16(b, m.badChecksum ? checksum ^ 1 : checksum);
    size_t words = 9;
    for (const Bytes& r : m.records)
        words += r.size() / 2;
    Put16(b, m.type);
    Put16(b, m.headerWords);
    Put16(b, m.version);
    Put32(b, static_cast<uint32_t>(static_cast<int>(words) + m.sizeAdjust));
    Put16(b, 0);
    Put32(b, 5);
    Put16(b, 0);
    for (const Bytes& r : m.records)
        b.insert(b.end(), r.begin(), r.end());
    return b;
}
} // namespace

TEST(MetafileWalk, AWellFormedMetafile)
{
    Metafile m;
    m.records.push_back(Record(0x0102, {2})); // after the end: not walked, not passed on
    const Bytes bytes = Write(m);
    MetafileInfo info{};
    ASSERT_TRUE(WalkPlaceableMetafile(bytes.data(), bytes.size(), info));
    EXPECT_EQ(info.right, 100);
    EXPECT_EQ(info.bottom, 50);
    EXPECT_EQ(info.unitsPerInch, 96);
    EXPECT_EQ(info.offset, 22u);
    EXPECT_EQ(info.size, 18u + 8 + 10 + 6);

    // A frame from negative to positive coordinates.
    m = Metafile();
    m.left = -20;
    m.top = -10;
    const Bytes shifted = Write(m);
    ASSERT_TRUE(WalkPlaceableMetafile(shifted.data(), shifted.size(), info));
    EXPECT_EQ(info.left, -20);
}

TEST(MetafileWalk, RefusedMetafiles)
{
    struct Case
    {
        const char* label;
        Metafile m;
    };
    std::vector<Case> cases;
    auto with = [&](const char* label, auto change) {
        Metafile m;
        change(m);
        cases.push_back({label, m});
    };
    with("checksum", [](Metafile& m) { m.badChecksum = true; });
    with("empty frame", [](Metafile& m) { m.right = m.left; });
    with("no units per inch", [](Metafile& m) { m.inch = 0; });
    with("type 3", [](Metafile& m) { m.type = 3; });
    with("header of 8 words", [](Metafile& m) { m.headerWords = 8; });
    with("version 0x200", [](Metafile& m) { m.version = 0x200; });
    with("size past the file", [](Metafile& m) { m.sizeAdjust = 1; });
    with("end record past the claimed size", [](Metafile& m) { m.sizeAdjust = -3; });
    with("no end record", [](Metafile& m) { m.records.pop_back(); });
    with("escape record", [](Metafile& m) { m.records.insert(m.records.begin(), Record(0x0626, {15, 4, 0, 0})); });
    with("record of 2 words", [](Metafile& m) {
        Bytes r;
        Put32(r, 2);
        Put16(r, 0x0102);
        m.records.insert(m.records.begin(), r);
    });
    with("record of 0 words", [](Metafile& m) {
        Bytes r;
        Put32(r, 0);
        Put16(r, 0x0102);
        m.records.insert(m.records.begin(), r);
    });
    with("record past the end", [](Metafile& m) {
        Bytes r = Record(0x0102, {1});
        r[0] = 200;
        m.records.insert(m.records.begin(), r);
    });
    for (const Case& c : cases)
    {
        const Bytes bytes = Write(c.m);
        MetafileInfo info{};
        EXPECT_FALSE(WalkPlaceableMetafile(bytes.data(), bytes.size(), info)) << c.label;
    }

    const Bytes good = Write(Metafile());
    MetafileInfo info{};
    for (size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(WalkPlaceableMetafile(good.data(), n, info)) << "cut at " << n;
    Bytes wrongKey = good;
    wrongKey[0] ^= 1;
    EXPECT_FALSE(WalkPlaceableMetafile(wrongKey.data(), wrongKey.size(), info));
}
