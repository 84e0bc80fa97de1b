// PCX decoding on files from the tests' own writer, cross-checked with
// ImageMagick's reading of the same files (native build).
#include "DibImage.h"
#include "PcxWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{
// bits counts the bits of a pixel in one plane, so the colour depth is bits * planes: 1 bit in
// four planes gives 16 colours. Eight bits in three or four planes means direct colour without a
// palette.
struct Form
{
    const char* label;
    int bits, planes, width, height;
    bool rle;
};

// A picture of the form with a fixed pattern; palettes of distinct colours.
pcx::Picture Make(const Form& f)
{
    pcx::Picture p;
    p.width = f.width;
    p.height = f.height;
    p.bits = f.bits;
    p.planes = f.planes;
    p.rle = f.rle;
    // Direct colour fills rgba and leaves palette and indexes empty. Expected has to make the same
    // choice, or it would read from an empty vector.
    if (f.bits == 8 && f.planes >= 3)
    {
        // Blue is 200 and then 0xC5. PCX marks run counts by the two top bits, so such values have
        // to be written as runs even when they stand alone. Alpha wraps in the cast: 60 * 5 = 300
        // is stored as 44.
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                p.rgba.insert(p.rgba.end(), {static_cast<unsigned char>(40 * x), static_cast<unsigned char>(50 * y),
                                             static_cast<unsigned char>(x < 3 ? 200 : 0xC5),
                                             static_cast<unsigned char>(f.planes == 4 ? 60 * x : 255)});
        return p;
    }
    // At least 2 for the forms here, so the division by colours - 1 below is defined. With 2
    // colours red is 0 and 255; with 256 it equals the index, so no two entries are alike.
    const int colours = 1 << (f.bits * f.planes);
    for (int i = 0; i < colours; ++i)
        p.palette.insert(p.palette.end(), {static_cast<unsigned char>(i * 255 / (colours - 1)),
                                           static_cast<unsigned char>(255 - i * 255 / (colours - 1)),
                                           static_cast<unsigned char>((i * 37) % 256)});
    // Adding 0xC0 past column 4 lifts some 8-bit indexes into the range that needs coding as a
    // run: x = 5, y = 0 gives 35 + 192 = 227. With 2, 4 or 16 colours it changes nothing, as 192
    // is a multiple of each.
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            p.indexes.push_back(static_cast<unsigned char>((x * 7 + y * 13 + (x > 4 ? 0xC0 : 0)) % colours));
    return p;
}

// What the decoder must return for a picture from Make. Palette pictures are opaque throughout,
// hence the fixed 255.
CDibImage::Rgba Expected(const pcx::Picture& p, int x, int y)
{
    const size_t i = size_t(y) * p.width + x;
    if (p.bits == 8 && p.planes >= 3)
        return {p.rgba[4 * i], p.rgba[4 * i + 1], p.rgba[4 * i + 2], p.rgba[4 * i + 3]};
    const int k = p.indexes[i];
    return {p.palette[3 * k], p.palette[3 * k + 1], p.palette[3 * k + 2], 255};
}

// Several widths end inside a byte, so the padding of a row is covered: 19 pixels of 1 bit need 3
// bytes with 5 bits unused, and 7 of 2 bits leave 2 unused.
const Form kForms[] = {
    {"1 bit", 1, 1, 19, 3, true},      {"4 bits in four planes", 1, 4, 10, 3, true},
    {"2 bits", 2, 1, 7, 2, true},      {"4 bits", 4, 1, 9, 2, true},
    {"8 bits", 8, 1, 20, 5, true},     {"8 bits stored", 8, 1, 5, 2, false},
    {"24 bits", 8, 3, 6, 4, true},     {"32 bits", 8, 4, 6, 2, true},
};

#if !defined(_WIN32)
// ImageMagick's RGBA of a file, or empty when it is not installed.
std::string ConvertToRgba(const pcx::Bytes& file)
{
    // An empty result also stands for a temporary file or a pipe that could not be opened, and the
    // caller then skips the test.
    const char* convert = "/usr/bin/convert";
    if (FILE* probe = std::fopen(convert, "rb"))
        std::fclose(probe);
    else
        return std::string();
    // An array and not a pointer to a literal, because mkstemp writes the chosen name over the
    // X's.
    char path[] = "/tmp/tesk-pcx-XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0)
        return std::string();
    FILE* f = fdopen(fd, "wb");
    std::fwrite(file.data(), 1, file.size(), f);
    // Closing flushes the data, which must be on disk before the command reads the file; it also
    // closes fd, which the stream took over.
    std::fclose(f);
    std::string command = std::string(convert) + " pcx:" + path + " -depth 8 rgba:- 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[4096];
        size_t n;
        // The output is binary and may contain zeros, so it is appended by length.
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    std::remove(path);
    return out;
}
#endif
} // namespace

TEST(PcxImage, EveryFormDecodes)
{
    for (const Form& f : kForms)
    {
        const pcx::Picture p = Make(f);
        const pcx::Bytes file = pcx::Write(p);
        // Detection is checked on its own, since the Decode below is told the format.
        ASSERT_EQ(CDibImage::FormatFromBytes(file.data(), file.size()), static_cast<DWORD>(CDibImage::FormatPcx))
            << f.label;
        CDibImage image;
        ASSERT_TRUE(image.Decode(file.data(), file.size(), CDibImage::FormatPcx)) << f.label;
        ASSERT_EQ(image.GetWidth(), f.width) << f.label;
        ASSERT_EQ(image.GetHeight(), f.height) << f.label;
        const bool rgb = f.bits == 8 && f.planes >= 3;
        // Direct colour reports 0 colours, the palette forms their full range: 1 bit in four
        // planes gives 16.
        EXPECT_EQ(image.GetNumColors(), rgb ? 0 : 1 << (f.bits * f.planes)) << f.label;
        EXPECT_EQ(image.AlphaIsValid(), rgb && f.planes == 4) << f.label;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
            {
                const CDibImage::Rgba got = image.GetPixelColor(x, y), want = Expected(p, x, y);
                ASSERT_EQ(std::vector<int>({got.r, got.g, got.b, got.a}), std::vector<int>({want.r, want.g, want.b, want.a}))
                    << f.label << " at " << x << "," << y;
                if (!rgb)
                {
                    // Equal colours could hide a reordered palette, so the indexes are compared as
                    // well.
                    ASSERT_EQ(image.GetPixelIndex(x, y), p.indexes[size_t(y) * f.width + x]) << f.label;
                }
            }
    }
}

#if !defined(_WIN32)
TEST(PcxImage, ReadsAsImageMagickReadsTheSameFiles)
{
    int checked = 0;
    for (const Form& f : kForms)
    {
        if (f.planes == 4 && f.bits == 8)
            continue; // RGBA PCX is not a form ImageMagick reads
        if (f.bits == 2 || (f.bits == 4 && f.planes == 1))
            continue; // packed 2- and 4-bit forms likewise
        const pcx::Picture p = Make(f);
        const pcx::Bytes file = pcx::Write(p);
        const std::string theirs = ConvertToRgba(file);
        if (theirs.empty())
            GTEST_SKIP() << "no /usr/bin/convert (imagemagick)";
        CDibImage image;
        ASSERT_TRUE(image.Decode(file.data(), file.size())) << f.label;
        // The loop below indexes the output by width and height, so its length must match exactly:
        // 19 x 3 pixels make 228 bytes.
        ASSERT_EQ(theirs.size(), size_t(f.width) * f.height * 4) << f.label;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
            {
                const CDibImage::Rgba c = image.GetPixelColor(x, y);
                const unsigned char* t = reinterpret_cast<const unsigned char*>(theirs.data()) + (size_t(y) * f.width + x) * 4;
                if (f.bits == 1 && f.planes == 1)
                {
                    // ImageMagick shows one plane of one bit as white (0) and
                    // black (1) whatever the header's palette says.
                    ASSERT_EQ(t[0], image.GetPixelIndex(x, y) ? 0 : 255) << f.label << " at " << x << "," << y;
                    continue;
                }
                ASSERT_EQ(std::vector<int>({c.r, c.g, c.b}), std::vector<int>({t[0], t[1], t[2]}))
                    << f.label << " at " << x << "," << y;
            }
        ++checked;
    }
    // Eight forms less the three passed over. A form added to kForms or to the exclusions changes
    // this count, which also fails if the loop compares too little.
    EXPECT_EQ(checked, 5); // 1, 4 (planar), 8 (coded and stored) and 24 bits
}
#endif

TEST(PcxImage, DamagedFilesFailAndLeaveNoImage)
{
    // An intact file on which the cases build, so that a refusal comes from the one thing changed.
    const pcx::Bytes good = pcx::Write(Make({"8 bits", 8, 1, 20, 5, true}));
    // Returns a changed copy and leaves good as it is. Offset 2 holds the encoding, 3 the bits, 65
    // the planes and 66 the low byte of the row length.
    auto with = [&](size_t at, unsigned char value) {
        pcx::Bytes b = good;
        b[at] = value;
        return b;
    };
    pcx::Bytes longRows = good; // 65535 bytes a row: more than the data can give
    longRows[66] = longRows[67] = 0xFF;
    pcx::Bytes reversed = good; // x0 = 10, x1 = 0
    reversed[4] = 10;
    reversed[8] = reversed[9] = 0;
    const struct
    {
        const char* label;
        // The cuts count from the 128-byte header: 140 bytes leave 12 of coded rows, 128 leave
        // none.
        pcx::Bytes bytes;
    } cases[] = {
        {"rows cut short", pcx::Bytes(good.begin(), good.begin() + 140)},
        {"header only", pcx::Bytes(good.begin(), good.begin() + 128)},
        {"right edge before the left", reversed},
        {"rows longer than the data can hold", longRows},
        {"3 bits", with(3, 3)},
        {"8 bits in two planes", with(65, 2)},
        {"no planes", with(65, 0)},
        {"rows shorter than the width", with(66, 4)},
        {"encoding 2", with(2, 2)},
    };
    for (const auto& c : cases)
    {
        CDibImage image;
        // The format is given, so the refusal is the decoder's own and not a failed detection.
        EXPECT_FALSE(image.Decode(c.bytes.data(), c.bytes.size(), CDibImage::FormatPcx)) << c.label;
        EXPECT_FALSE(image.IsValid()) << c.label;
    }
    // Wider than the image objects take.
    pcx::Bytes wide = good;
    wide[8] = 0x00;
    wide[9] = 0x21; // x1 = 8448
    CDibImage image;
    EXPECT_FALSE(image.Decode(wide.data(), wide.size(), CDibImage::FormatPcx));
}
