// TIFF through Windows' imaging component on ImageMagick's fixtures, and
// placeable metafiles drawn by GDI, decoded and read back by pixel.
#include "DibImage.h"
#include "MetafileFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Keeps the program's path up to and including the last backslash, so fixtures are found whatever
// the current directory is. Without a backslash, npos + 1 wraps to 0 and the bare name is
// returned.
std::string BesideProgram(const char* name)
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string p(path, n);
    return p.substr(0, p.rfind('\\') + 1) + name;
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The fixtures' source picture, fixtures/pattern.ppm, row by row.
const unsigned char kPattern[3][4][3] = {
    {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}},
    {{0, 255, 255}, {255, 0, 255}, {10, 20, 30}, {200, 100, 50}},
    {{0, 0, 0}, {255, 255, 255}, {128, 128, 128}, {60, 70, 80}},
};

// Compares red, green and blue but not alpha, so transparent pixels must keep their colour too.
// The size is asserted first because a wrong one would make the pixel reads meaningless; a failed
// assertion leaves this helper, not the calling test.
void ExpectPattern(const CDibImage& image, const char* label)
{
    ASSERT_EQ(image.GetWidth(), 4) << label;
    ASSERT_EQ(image.GetHeight(), 3) << label;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const CDibImage::Rgba c = image.GetPixelColor(x, y);
            // Vectors of int compare the whole colour at once and print as numbers on failure,
            // where bytes would print as characters.
            EXPECT_EQ(std::vector<int>({c.r, c.g, c.b}),
                      std::vector<int>({kPattern[y][x][0], kPattern[y][x][1], kPattern[y][x][2]}))
                << label << " at " << x << "," << y;
        }
}
} // namespace

TEST(TiffImage, CodingsWicDecodes)
{
    for (const char* name : {"tiff_none.tif", "tiff_lzw.tif", "tiff_zip.tif", "tiff_packbits.tif"})
    {
        const std::string path = BesideProgram(name);
        // The skip leaves the whole test, so one missing fixture also passes over the names after
        // it.
        if (!Exists(path))
            GTEST_SKIP() << "no fixture " << name << " (imagemagick)";
        CDibImage image;
        ASSERT_TRUE(image.Load(path.c_str())) << name;
        EXPECT_EQ(image.GetType(), static_cast<DWORD>(CDibImage::FormatTif)) << name;
        EXPECT_FALSE(image.AlphaIsValid()) << name;
        EXPECT_EQ(image.GetNumColors(), 0) << name;
        ExpectPattern(image, name);
    }
}

TEST(TiffImage, PaletteAndAlpha)
{
    const std::string palette = BesideProgram("tiff_palette.tif"), alpha = BesideProgram("tiff_alpha.tif");
    if (!Exists(palette) || !Exists(alpha))
        GTEST_SKIP() << "no fixtures (imagemagick)";
    // One object takes both files in turn; the second Load must replace the palette picture
    // completely.
    CDibImage image;
    ASSERT_TRUE(image.Load(palette.c_str()));
    ExpectPattern(image, "palette");
    // kPattern holds 12 different colours, so a lossless palette needs at least 12 entries.
    ASSERT_GE(image.GetNumColors(), 12);
    // The palette's order is up to the file's writer, so the test follows the pixel's index into
    // it: column 2 of row 1 is {10, 20, 30}.
    const CDibImage::Rgba entry = image.GetPaletteColor(image.GetPixelIndex(2, 1));
    EXPECT_EQ(std::vector<int>({entry.r, entry.g, entry.b}), std::vector<int>({10, 20, 30}));

    ASSERT_TRUE(image.Load(alpha.c_str()));
    ExpectPattern(image, "alpha");
    EXPECT_TRUE(image.AlphaIsValid());
    EXPECT_EQ(image.GetAlpha(0, 0), 0);
    EXPECT_EQ(image.GetAlpha(1, 0), 255);
}

TEST(TiffImage, JpegInsideTiffDecodesOrFailsCleanly)
{
    // Wine's imaging component has no JPEG codec for TIFF; Windows has.
    const std::string path = BesideProgram("tiff_jpeg.tif");
    if (!Exists(path))
        GTEST_SKIP() << "no fixture (imagemagick)";
    CDibImage image;
    // Both outcomes pass. JPEG is lossy, so a decoded picture is checked by its width and not by
    // its colours; a failed load must leave neither size nor bits behind.
    if (image.Load(path.c_str()))
    {
        EXPECT_EQ(image.GetWidth(), 4);
        return;
    }
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(image.GetBits(), nullptr);
}

TEST(TiffImage, DamagedTiffFails)
{
    const std::string path = BesideProgram("tiff_lzw.tif");
    if (!Exists(path))
        GTEST_SKIP() << "no fixture (imagemagick)";
    std::vector<unsigned char> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // An int, because EOF has to differ from the byte 0xFF.
    int c;
    while ((c = std::fgetc(f)) != EOF)
        bytes.push_back(static_cast<unsigned char>(c));
    std::fclose(f);
    CDibImage image;
    // A TIFF header takes 8 bytes, so the cuts fall inside it, right behind it and shortly after
    // it. The format is given, which leaves the refusal to the decoder and not to detection.
    for (size_t n : {size_t(4), size_t(8), size_t(16)})
        EXPECT_FALSE(image.Decode(bytes.data(), n, CDibImage::FormatTif)) << "cut at " << n;
}

TEST(MetafileImage, GdiPlaysThePictureIntoItsFrame)
{
    const struct
    {
        // The size follows the units per inch: with 48 in place of 96 the same frame is twice as
        // large, 200 x 100 instead of 100 x 50.
        int inch, width, height;
    } cases[] = {{96, 100, 50}, {48, 200, 100}};
    for (const auto& c : cases)
    {
        const std::vector<unsigned char> wmf = fixture::PlaceableMetafile(c.inch);
        CDibImage image;
        ASSERT_TRUE(image.Decode(wmf.data(), wmf.size())) << c.inch;
        EXPECT_EQ(image.GetType(), static_cast<DWORD>(CDibImage::FormatWmf));
        ASSERT_EQ(image.GetWidth(), c.width) << c.inch;
        ASSERT_EQ(image.GetHeight(), c.height) << c.inch;
        // The points scale with the picture and keep off its edges: (10, 25) and (98, 48) in the
        // small one, (20, 50) and (198, 98) in the large one.
        const CDibImage::Rgba left = image.GetPixelColor(c.width / 10, c.height / 2);
        const CDibImage::Rgba right = image.GetPixelColor(c.width - 2, c.height - 2);
        EXPECT_EQ(std::vector<int>({left.r, left.g, left.b, left.a}), std::vector<int>({255, 0, 0, 255})) << c.inch;
        EXPECT_EQ(std::vector<int>({right.r, right.g, right.b, right.a}), std::vector<int>({0, 0, 255, 255})) << c.inch;
    }
}

TEST(MetafileImage, EscapeRecordsAreRefused)
{
    // Differs from the picture accepted above at 96 units in the second argument alone.
    const std::vector<unsigned char> wmf = fixture::PlaceableMetafile(96, true);
    CDibImage image;
    EXPECT_FALSE(image.Decode(wmf.data(), wmf.size()));
    EXPECT_FALSE(image.IsValid());
}
