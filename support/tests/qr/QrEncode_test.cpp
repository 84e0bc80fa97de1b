// The QR encoder against Debian's libqrencode (module for module, at the
// mask libqrencode chose) and, for its own mask choice, against a decoder
// (zbarimg reading a rendered symbol).
#include "QrEncode.h"

#include <gtest/gtest.h>
#include <qrencode.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <unistd.h>

namespace {

const QrLevel kLevels[] = {QR_LEVEL_L, QR_LEVEL_M, QR_LEVEL_Q, QR_LEVEL_H};
const QRecLevel kTheirLevels[] = {QR_ECLEVEL_L, QR_ECLEVEL_M, QR_ECLEVEL_Q, QR_ECLEVEL_H};
const char* const kLevelNames[] = {"L", "M", "Q", "H"};

// n bytes without zeros (libqrencode takes a C string), every other value.
std::string Text(size_t n, unsigned seed = 1)
{
    std::mt19937 rng(seed);
    std::string s(n, ' ');
    for (char& c : s)
        c = static_cast<char>(1 + rng() % 255);
    return s;
}

struct QrcodeFree {
    void operator()(QRcode* p) const { QRcode_free(p); }
};
using Theirs = std::unique_ptr<QRcode, QrcodeFree>;

// The mask from the first copy of the format bits.
int MaskFromFormatBits(const QRcode& q)
{
    const int w = q.width;
    auto dark = [&](int x, int y) { return (q.data[y * w + x] & 1) != 0; };
    int bits = 0;
    auto put = [&](int i, bool on) { bits |= (on ? 1 : 0) << i; };
    for (int i = 0; i <= 5; ++i)
        put(i, dark(8, i));
    put(6, dark(8, 7));
    put(7, dark(8, 8));
    put(8, dark(7, 8));
    for (int i = 9; i < 15; ++i)
        put(i, dark(14 - i, 8));
    return ((bits ^ 0x5412) >> 10) & 7;
}

// Encodes with both; on success ours at libqrencode's mask must equal its
// symbol module for module. Answers libqrencode's mask (-1 when both fail).
int ExpectSameSymbol(const std::string& text, int version, int level, const std::string& label)
{
    Theirs theirs(QRcode_encodeString8bit(text.c_str(), version, kTheirLevels[level]));
    const int mask = theirs ? MaskFromFormatBits(*theirs) : 0;
    QrSymbol ours;
    const bool ok = QrEncodeBytes(text.data(), text.size(), version, kLevels[level], &ours, mask);
    EXPECT_EQ(theirs != nullptr, ok) << label;
    if (!theirs || !ok)
        return -1;
    EXPECT_EQ(theirs->version, ours.nVersion) << label;
    EXPECT_EQ(mask, ours.nMask) << label;
    EXPECT_EQ(theirs->width, ours.nWidth) << label;
    if (theirs->width != ours.nWidth)
        return mask;
    int differing = 0;
    for (int i = 0; i < ours.nWidth * ours.nWidth; ++i)
        differing += (theirs->data[i] & 1) != ours.modules[static_cast<size_t>(i)];
    EXPECT_EQ(0, differing) << label << ": modules that differ";
    return mask;
}

// The bytes zbarimg reads from a rendered symbol (4 light modules around,
// 4 px a module), or an error text starting with '!'.
std::string Decode(const QrSymbol& s)
{
    char path[] = "/tmp/qr_testXXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return "!mkstemp";
    close(fd);
    const int scale = 4, quiet = 4;
    const int side = (s.nWidth + 2 * quiet) * scale;
    FILE* f = fopen(path, "wb");
    fprintf(f, "P5\n%d %d\n255\n", side, side);
    for (int py = 0; py < side; ++py) {
        for (int px = 0; px < side; ++px) {
            const int x = px / scale - quiet, y = py / scale - quiet;
            const bool on = x >= 0 && y >= 0 && x < s.nWidth && y < s.nWidth && s.IsDark(x, y);
            fputc(on ? 0 : 255, f);
        }
    }
    fclose(f);
    const std::string command = std::string("zbarimg --quiet --raw -Sbinary PGM:") + path + " 2>/dev/null";
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        if (pclose(p) != 0)
            out = "!zbarimg failed";
    } else {
        out = "!popen";
    }
    unlink(path);
    return out;
}

} // namespace

TEST(QrEncode, MatchesLibqrencodeAcrossLengthsVersionsAndLevels)
{
    // Each level's capacity at version 40 and one more.
    const size_t lengths[] = {1, 17, 18, 100, 2953, 2954, 2331, 2332, 1663, 1664, 1273, 1274};
    std::set<int> masks;
    for (size_t n : lengths) {
        const std::string text = Text(n, static_cast<unsigned>(n));
        for (int version : {0, 1, 7, 40}) {
            for (int level = 0; level < 4; ++level) {
                const std::string label = std::to_string(n) + " bytes, version " + std::to_string(version) +
                                          ", level " + kLevelNames[level];
                masks.insert(ExpectSameSymbol(text, version, level, label));
            }
        }
    }
    // GBK text, as the server's phone page address may carry.
    const std::string gbk = "扫描二维码下载手机版：http://m.example.com/app?来源=桌面";
    ASSERT_GT(static_cast<unsigned char>(gbk[0]), 0x80) << "built as GBK";
    for (int level = 0; level < 4; ++level)
        masks.insert(ExpectSameSymbol(gbk, 0, level, std::string("GBK, level ") + kLevelNames[level]));
    masks.erase(-1);
    EXPECT_GE(masks.size(), 6u) << "the cases reach most masks";
}

TEST(QrEncode, EveryVersionAndLevelHoldsItsCapacityAndNoMore)
{
    std::set<int> masks;
    for (int version = 1; version <= 40; ++version) {
        for (int level = 0; level < 4; ++level) {
            const size_t cap = static_cast<size_t>(QrByteCapacity(version, kLevels[level]));
            const std::string label = "version " + std::to_string(version) + " " + kLevelNames[level];
            ASSERT_GT(cap, 0u) << label;
            const std::string text = Text(cap + 1, static_cast<unsigned>(version * 4 + level));
            masks.insert(ExpectSameSymbol(text.substr(0, cap), version, level, label + " at capacity"));
            QrSymbol s;
            ASSERT_TRUE(QrEncodeBytes(text.data(), cap, version, kLevels[level], &s, 0)) << label;
            EXPECT_EQ(version, s.nVersion) << label;
            EXPECT_EQ(17 + 4 * version, s.nWidth) << label;
            // One byte more goes to the next version (none after 40).
            masks.insert(ExpectSameSymbol(text, version, level, label + " one over"));
            EXPECT_EQ(version < 40, QrEncodeBytes(text.data(), text.size(), version, kLevels[level], &s, 0))
                << label;
            if (version < 40) {
                EXPECT_EQ(version + 1, s.nVersion) << label;
            }
        }
    }
    masks.erase(-1);
    EXPECT_EQ(8u, masks.size()) << "every mask checked against libqrencode";
}

TEST(QrEncode, PicksTheLeastVersionAtOrAboveTheOneAsked)
{
    struct Row { size_t length; int asked; QrLevel level; int version; } rows[] = {
        {100, 1, QR_LEVEL_L, 5},
        {17, 0, QR_LEVEL_L, 1},
        {18, 0, QR_LEVEL_L, 2},
        {1, 7, QR_LEVEL_H, 7},
        {1, 40, QR_LEVEL_L, 40},
        {2953, 0, QR_LEVEL_L, 40},
        {14, 0, QR_LEVEL_M, 1},
        {15, 0, QR_LEVEL_M, 2},
        {7, 1, QR_LEVEL_H, 1},
        {8, 1, QR_LEVEL_H, 2},
    };
    for (const Row& r : rows) {
        const std::string text = Text(r.length);
        QrSymbol s;
        ASSERT_TRUE(QrEncodeBytes(text.data(), text.size(), r.asked, r.level, &s)) << r.length;
        EXPECT_EQ(r.version, s.nVersion) << r.length << " bytes asked at " << r.asked;
        EXPECT_EQ(r.level, s.level);
        EXPECT_EQ(static_cast<size_t>(s.nWidth * s.nWidth), s.modules.size());
    }
}

TEST(QrEncode, RefusesWhatCannotBeEncoded)
{
    const std::string text = Text(2954);
    QrSymbol s;
    struct Row { const char* label; const void* data; size_t length; int version; int level; int mask; } rows[] = {
        {"empty", "", 0, 0, QR_LEVEL_L, QR_AUTO_MASK},
        {"null data", nullptr, 5, 0, QR_LEVEL_L, QR_AUTO_MASK},
        {"2954 bytes", text.data(), 2954, 0, QR_LEVEL_L, QR_AUTO_MASK},
        {"2332 bytes at M", text.data(), 2332, 0, QR_LEVEL_M, QR_AUTO_MASK},
        {"version 41", text.data(), 1, 41, QR_LEVEL_L, QR_AUTO_MASK},
        {"version -1", text.data(), 1, -1, QR_LEVEL_L, QR_AUTO_MASK},
        {"level 4", text.data(), 1, 0, 4, QR_AUTO_MASK},
        {"mask 8", text.data(), 1, 0, QR_LEVEL_L, 8},
        {"mask -2", text.data(), 1, 0, QR_LEVEL_L, -2},
    };
    for (const Row& r : rows) {
        ASSERT_TRUE(QrEncodeBytes("x", 1, 0, QR_LEVEL_L, &s));
        EXPECT_FALSE(QrEncodeBytes(r.data, r.length, r.version, static_cast<QrLevel>(r.level), &s, r.mask))
            << r.label;
        EXPECT_EQ(0, s.nWidth) << r.label << ": the symbol is cleared";
        EXPECT_TRUE(s.modules.empty()) << r.label;
    }
    EXPECT_FALSE(QrEncodeBytes("x", 1, 0, QR_LEVEL_L, nullptr));
    // libqrencode refuses the same texts.
    errno = 0;
    EXPECT_EQ(nullptr, QRcode_encodeString8bit("", 0, QR_ECLEVEL_L));
    EXPECT_EQ(nullptr, QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_L));
}

TEST(QrEncode, ItsOwnMaskChoiceDecodes)
{
    if (system("command -v zbarimg >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    struct Row { std::string text; int version; QrLevel level; } rows[] = {
        {"A", 0, QR_LEVEL_L},
        {"http://x.example/a?b=1", 0, QR_LEVEL_L},
        {"扫描二维码下载手机版", 0, QR_LEVEL_M},
        {Text(300, 3), 0, QR_LEVEL_Q},
        {Text(1000, 4), 0, QR_LEVEL_H},
        {Text(2953, 5), 0, QR_LEVEL_L},
        {"short text, big symbol", 12, QR_LEVEL_L},
    };
    for (const Row& r : rows) {
        QrSymbol s;
        ASSERT_TRUE(QrEncodeBytes(r.text.data(), r.text.size(), r.version, r.level, &s));
        EXPECT_EQ(r.text, Decode(s)) << "version " << s.nVersion << ", mask " << s.nMask << ", "
                                     << r.text.size() << " bytes";
    }
    // Every forced mask makes a readable symbol too.
    for (int mask = 0; mask < 8; ++mask) {
        QrSymbol s;
        ASSERT_TRUE(QrEncodeBytes("forced mask", 11, 3, QR_LEVEL_Q, &s, mask));
        EXPECT_EQ(mask, s.nMask);
        EXPECT_EQ("forced mask", Decode(s)) << "mask " << mask;
    }
}
