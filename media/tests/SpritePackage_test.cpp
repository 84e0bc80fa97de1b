#include "SpritePackage.h"
#include "PpsWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using pps::Frame;
using pps::Package;

std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

// Decodes into a record that starts with sentinels, so a refused package
// shows whether it touched the record.
struct Decoded {
    uint32_t size;
    ImageRecord image;
    std::string pixels;
};

ImageRecord Sentinel()
{
    ImageRecord image{};
    image.nOwnerKey = 77;
    image.nColorKey = 0x123456;
    image.nFlags = 1;
    image.nWidth = 9;
    return image;
}

Decoded Decode(const std::string& package)
{
    Decoded d{};
    d.image = Sentinel();
    d.size = ReadPpsPackage(reinterpret_cast<const BYTE*>(package.data()), package.size(), &d.image);
    if (d.size && d.image.pPixels)
        d.pixels.assign(reinterpret_cast<char*>(d.image.pPixels), static_cast<size_t>(d.image.nSize));
    return d;
}

void ExpectUntouched(const ImageRecord& image, const std::string& label)
{
    EXPECT_EQ(image.nOwnerKey, 77) << label;
    EXPECT_EQ(image.nColorKey, 0x123456) << label;
    EXPECT_EQ(image.nFlags, 1) << label;
    EXPECT_EQ(image.nWidth, 9) << label;
    EXPECT_EQ(image.pPixels, nullptr) << label;
}

// One frame of 3 x 2 pixels in each of the four forms.
const int kPixels = 6;
const std::string kIndexes = Bytes({7, 7, 7, 1, 2, 3});
const std::string kAlpha = Bytes({200, 200, 0, 0, 0, 255});
const std::string kColors = Bytes({1, 2, 3, 1, 2, 3, 1, 2, 3, 9, 9, 9, 9, 9, 9, 4, 5, 6});

struct Form {
    const char* name;
    uint16_t flags;
};
const Form kForms[] = {
    {"index+alpha", PPS_FRAME_INDEXES | PPS_FRAME_ALPHA},
    {"index", PPS_FRAME_INDEXES},
    {"colour+alpha", PPS_FRAME_ALPHA},
    {"colour", 0},
};

std::string Expected(uint16_t flags)
{
    std::string out;
    for (int i = 0; i < kPixels; ++i) {
        if (flags & PPS_FRAME_INDEXES) {
            out += kIndexes[i];
            if (flags & PPS_FRAME_ALPHA)
                out += kAlpha[i];
        } else {
            out += kColors.substr(3 * i, 3);
            out += (flags & PPS_FRAME_ALPHA) ? kAlpha[i] : '\xff';
        }
    }
    return out;
}

// The frame as the coding stores it.
Frame Encode(int coding, uint16_t flags, bool zlibColor)
{
    Frame f;
    f.flags = flags | (zlibColor ? PPS_FRAME_ZLIB : 0);
    const std::string expected = Expected(flags);
    f.decodedSize = static_cast<uint32_t>(expected.size());
    const bool indexes = flags & PPS_FRAME_INDEXES;
    const std::string& colorPlane = indexes ? kIndexes : kColors;
    const size_t value = indexes ? 1 : 3;
    if (coding == 1) {
        f.color = expected;
        return f;
    }
    if (coding == 2)
        return f;
    const bool colorZlib = coding == 5 || (coding == 6 && zlibColor);
    f.color = colorZlib ? pps::Zlib(colorPlane) : pps::EncodeRuns(colorPlane, value);
    if (flags & PPS_FRAME_ALPHA)
        f.alpha = coding == 3 ? pps::EncodeRuns(kAlpha, 1) : pps::Zlib(kAlpha);
    return f;
}

Package TwoFrames(int coding, uint16_t flags, bool zlibColor)
{
    Package p;
    p.coding = static_cast<uint8_t>(coding);
    p.width = 3;
    p.height = 2;
    p.frames = {Encode(coding, flags, zlibColor), Encode(coding, flags, zlibColor)};
    p.frames[1].delay = 40;
    return p;
}

} // namespace

TEST(SpritePackage, EveryCodingDecodesEveryFrameForm)
{
    const struct {
        int coding;
        bool zlibColor;
    } codings[] = {{1, false}, {2, false}, {3, false}, {4, false}, {5, false}, {6, false}, {6, true}};
    for (const auto& c : codings) {
        for (const Form& form : kForms) {
            const std::string label = "coding " + std::to_string(c.coding) + (c.zlibColor ? " zlib " : " ") + form.name;
            Decoded d = Decode(pps::Write(TwoFrames(c.coding, form.flags, c.zlibColor)));
            const std::string expected = Expected(form.flags);
            ASSERT_EQ(d.size, 2 * expected.size()) << label;
            EXPECT_EQ(d.image.nFrames, 2) << label;
            EXPECT_EQ(d.image.nWidth, 3) << label;
            EXPECT_EQ(d.image.nHeight, 2) << label;
            EXPECT_EQ(d.image.nOwnerKey, 77) << label;
            // Coding 2 stores nothing: its frames stay zero.
            const std::string frame = c.coding == 2 ? std::string(expected.size(), '\0') : expected;
            EXPECT_EQ(d.pixels, frame + frame) << label;
            FreeImageRecord(&d.image);
        }
    }
}

TEST(SpritePackage, HeaderPaletteKeyDelaysAndTrailer)
{
    EXPECT_EQ(Decode(pps::Write([] { Package p = TwoFrames(1, 0, false); p.magic = "ppt"; return p; }())).size, 0u);

    // Flags 2 and 4: a 32-byte palette name and no palette entries.
    Package named = TwoFrames(1, PPS_FRAME_INDEXES, false);
    named.flags = IMAGE_GLOBAL_PALETTE | IMAGE_OWN_PALETTE;
    named.paletteCount = 16;
    named.palette = std::string("shared") + std::string(26, '\0');
    Decoded d = Decode(pps::Write(named));
    ASSERT_NE(d.size, 0u);
    EXPECT_STREQ(d.image.szPaletteName, "shared");
    EXPECT_EQ(d.image.pPalette, nullptr);
    EXPECT_EQ(d.image.nColorKey, IMAGE_NO_KEY_INDEX);
    FreeImageRecord(&d.image);

    // A name of 32 bytes without a zero keeps a terminator after it.
    named.palette = std::string(32, 'n');
    d = Decode(pps::Write(named));
    EXPECT_EQ(std::string(d.image.szPaletteName), std::string(32, 'n'));
    FreeImageRecord(&d.image);

    // An own palette of 16 entries: the key becomes 256 without flag 1 and
    // stays with it.
    Package own = TwoFrames(1, PPS_FRAME_INDEXES, false);
    own.flags = IMAGE_OWN_PALETTE;
    own.paletteCount = 16;
    own.colorKey = 5;
    for (int i = 0; i < 16; ++i)
        own.palette += Bytes({i, 2 * i, 3 * i});
    d = Decode(pps::Write(own));
    ASSERT_NE(d.size, 0u);
    EXPECT_EQ(d.image.nColorKey, IMAGE_NO_KEY_INDEX);
    ASSERT_NE(d.image.pPalette, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(d.image.pPalette), 48), own.palette);
    FreeImageRecord(&d.image);
    own.flags |= IMAGE_COLOR_KEY;
    d = Decode(pps::Write(own));
    EXPECT_EQ(d.image.nColorKey, 5);
    FreeImageRecord(&d.image);

    // Delays only with flag 0x10; the trailer's halves with flag 0x20.
    Package timed = TwoFrames(1, 0, false);
    d = Decode(pps::Write(timed));
    EXPECT_EQ(d.image.pDelays, nullptr);
    FreeImageRecord(&d.image);
    timed.flags = IMAGE_DELAYS | IMAGE_TRAILER;
    timed.trailer = (5u << 16) | 3u;
    d = Decode(pps::Write(timed));
    ASSERT_NE(d.image.pDelays, nullptr);
    EXPECT_EQ(d.image.pDelays[0], 0);
    EXPECT_EQ(d.image.pDelays[1], 40);
    EXPECT_EQ(d.image.nTrailerA, 5);
    EXPECT_EQ(d.image.nTrailerB, 3);
    FreeImageRecord(&d.image);
}

TEST(SpritePackage, RunLengthForms)
{
    // Index runs (tag 0x08, value 7) and alpha runs (tag 0x08, value 200)
    // over two pixels.
    Package p;
    p.width = 2;
    p.frames = {Frame{PPS_FRAME_INDEXES | PPS_FRAME_ALPHA, 0, Bytes({0x08, 7}), Bytes({0x08, 200}), 4}};
    Decoded d = Decode(pps::Write(p));
    EXPECT_EQ(d.pixels, Bytes({7, 200, 7, 200}));
    FreeImageRecord(&d.image);

    // A colour long run: tag 0x06, count byte 0x01, value 1 2 3: 65 copies.
    BYTE plane[65 * 3 + 3] = {};
    const std::string run = Bytes({0x06, 0x01, 1, 2, 3});
    ASSERT_TRUE(DecodeRgbRuns(reinterpret_cast<const BYTE*>(run.data()), plane, run.size(), 65 * 3));
    for (int i = 0; i < 65; ++i)
        ASSERT_EQ(std::string(reinterpret_cast<char*>(plane) + 3 * i, 3), Bytes({1, 2, 3})) << i;
    EXPECT_EQ(plane[65 * 3], 0); // nothing past the plane

    // Long literals and short literals, 1-byte values.
    std::string values(100, '\0');
    for (int i = 0; i < 100; ++i)
        values[i] = static_cast<char>(i);
    const std::string items = pps::LongLiteral(values.substr(0, 70), 1) + pps::ShortLiteral(values.substr(70), 1);
    BYTE out[100];
    ASSERT_TRUE(DecodePpsPlane(reinterpret_cast<const BYTE*>(items.data()), out, items.size(), 100, PPS_FRAME_INDEXES));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 100), values);
}

TEST(SpritePackage, DamagedPackagesAreRefusedAndLeaveTheImage)
{
    const Package good = TwoFrames(3, PPS_FRAME_INDEXES | PPS_FRAME_ALPHA, false);
    const uint32_t frameSize = good.frames[0].decodedSize;
    struct Case {
        const char* label;
        Package package;
    };
    std::vector<Case> cases;
    auto with = [&](const char* label, auto change) {
        Package p = good;
        change(p);
        cases.push_back({label, p});
    };
    with("total below the sum of D", [&](Package& p) { p.totalSize = 2 * frameSize - 1; });
    with("total above the cap", [&](Package& p) { p.totalSize = static_cast<uint32_t>(PPS_MAX_DECODED_SIZE) + 1; });
    with("run past its plane", [](Package& p) { p.frames[0].color = pps::ShortRun(kPixels + 1, "\x07"); });
    with("plane short of its size", [](Package& p) { p.frames[0].color = pps::ShortRun(kPixels - 1, "\x07"); });
    with("literal past its part", [](Package& p) { p.frames[0].color = Bytes({(kPixels << 2) | 1, 1, 2}); });
    with("long run without its count byte", [](Package& p) { p.frames[0].color = Bytes({0x02}); });
    with("run without its value", [](Package& p) { p.frames[0].alpha = Bytes({0x04}); });
    with("short zlib plane", [](Package& p) {
        p.coding = 5;
        p.frames[0].color = pps::Zlib(kIndexes.substr(1));
        p.frames[0].alpha = pps::Zlib(kAlpha);
    });
    with("long zlib plane", [](Package& p) {
        p.coding = 5;
        p.frames[0].color = pps::Zlib(kIndexes + "x");
        p.frames[0].alpha = pps::Zlib(kAlpha);
    });
    with("zlib garbage", [](Package& p) {
        p.coding = 4;
        p.frames[0].alpha = "not zlib";
    });
    with("alpha flag without an alpha part", [](Package& p) { p.frames[0].alpha.clear(); });
    with("D smaller than the frame's form", [&](Package& p) { p.frames[0].decodedSize = kPixels; });
    with("coding 7", [](Package& p) { p.coding = 7; });
    with("coding 0", [](Package& p) { p.coding = 0; });
    with("raw frame past the package", [](Package& p) {
        p.coding = 1;
        p.frames.resize(1);
        p.frames[0].color = "ab";
        p.frames[0].decodedSize = 100;
    });
    for (Case& c : cases) {
        Decoded d = Decode(pps::Write(c.package));
        EXPECT_EQ(d.size, 0u) << c.label;
        ExpectUntouched(d.image, c.label);
    }

    // Every truncation of a package with a palette, two frames and a trailer.
    Package full = good;
    full.flags = IMAGE_OWN_PALETTE | IMAGE_DELAYS | IMAGE_TRAILER;
    full.paletteCount = 2;
    full.palette = Bytes({1, 2, 3, 4, 5, 6});
    const std::string bytes = pps::Write(full);
    Decoded whole = Decode(bytes);
    ASSERT_NE(whole.size, 0u);
    FreeImageRecord(&whole.image);
    for (size_t n = 0; n < bytes.size(); ++n) {
        Decoded d = Decode(bytes.substr(0, n));
        EXPECT_EQ(d.size, 0u) << "cut at " << n;
        ExpectUntouched(d.image, "cut at " + std::to_string(n));
    }
}

TEST(SpritePackage, FreeImageRecordFreesOnlyWhatTheImageOwns)
{
    // A palette shared from a GlobalPalette (flags 2 and 4) is not freed:
    // freeing it would be an invalid free under the sanitizers.
    GlobalPalette shared{};
    ImageRecord image{};
    image.nFlags = IMAGE_GLOBAL_PALETTE | IMAGE_OWN_PALETTE | IMAGE_DELAYS;
    image.pPalette = shared.Colours();
    image.pDelays = static_cast<int32_t*>(std::malloc(8));
    image.pPixels = static_cast<BYTE*>(std::malloc(4));
    image.nSize = 4;
    FreeImageRecord(&image);
    EXPECT_EQ(image.pPalette, nullptr);
    EXPECT_EQ(image.nFlags, 0);

    image.nFlags = IMAGE_OWN_PALETTE;
    image.pPalette = static_cast<BYTE*>(std::malloc(3));
    FreeImageRecord(&image); // the leak checker sees it freed
    EXPECT_EQ(image.pPalette, nullptr);
}

TEST(SpritePackage, QuadPalettes)
{
    GlobalPalette palette;
    std::vector<uint32_t> colors(16);
    for (int i = 0; i < 16; ++i)
        colors[i] = 0x010203u * i;
    std::string quad = pps::WriteQuad("wood", colors);
    ASSERT_TRUE(ReadGlobalPalette(&palette, reinterpret_cast<const BYTE*>(quad.data()), quad.size()));
    EXPECT_STREQ(palette.szName, "wood");
    EXPECT_EQ(palette.nCount, 16);
    EXPECT_EQ(palette.aColors[3 * 15], 15);
    EXPECT_EQ(palette.aColors[3 * 15 + 2], 45);

    const std::string full = pps::WriteQuad(std::string(32, 'q'), std::vector<uint32_t>(256, 0xFFFFFF));
    ASSERT_TRUE(ReadGlobalPalette(&palette, reinterpret_cast<const BYTE*>(full.data()), full.size()));
    EXPECT_EQ(std::string(palette.szName), std::string(32, 'q'));
    EXPECT_EQ(palette.nCount, 256);

    const struct {
        const char* label;
        std::string bytes;
    } refused[] = {
        {"count 257", pps::WriteQuad("big", std::vector<uint32_t>(257, 0))},
        {"one byte short", pps::WriteQuad("short", colors).substr(0, quad.size() - 1)},
        {"no count", quad.substr(0, 33)},
        {"count over the bytes", pps::WriteQuad("liar", colors, 17)},
    };
    for (const auto& r : refused)
        EXPECT_FALSE(ReadGlobalPalette(&palette, reinterpret_cast<const BYTE*>(r.bytes.data()), r.bytes.size()))
            << r.label;
}
