// TIFF (ImageMagick's fixtures) and placeable WMF (drawn by GDI) into the
// engine's image records, pixels read back.
#include "ResourceManager.h"

#include "MetafileFixtures.h"
#include "MediaTestUtil.h"

#include <gtest/gtest.h>

namespace {

struct Decoded {
    int ok;
    ImageRecord image;
};

// Takes a string because ReadBytes returns one. The magenta key is offered on every call, and the
// flags that come back tell whether it was used.
Decoded DecodeBytes(const std::string& bytes, const char* extension)
{
    CResourceManager manager;
    Decoded d{0, ImageRecord{}};
    d.image.nColorKey = 0xFF00FF;
    d.image.nFlags = IMAGE_COLOR_KEY;
    d.ok = manager.DecodeImageFile(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), extension, &d.image);
    return d;
}

// Copies one pixel of the first frame into ints, so a failed comparison prints numbers. In a 100 x
// 50 image of four bytes per pixel, (99, 49) starts at (49 * 100 + 99) * 4 = 19996, the last pixel
// of 20000 bytes.
std::vector<int> At(const ImageRecord& image, int x, int y, int bytes)
{
    const BYTE* p = image.pPixels + (static_cast<size_t>(y) * image.nWidth + x) * bytes;
    return std::vector<int>(p, p + bytes);
}

} // namespace

TEST(DecodeImageFileWin, TiffTrueColourPaletteAndAlpha)
{
    const std::string lzw = ReadBytes(ProgramDir() + "tiff_lzw.tif");
    const std::string palette = ReadBytes(ProgramDir() + "tiff_palette.tif");
    const std::string alpha = ReadBytes(ProgramDir() + "tiff_alpha.tif");
    // ReadBytes gives an empty string for a file that does not open, so one absent fixture skips
    // the whole test.
    if (lzw.empty() || palette.empty() || alpha.empty())
        GTEST_SKIP() << "no TIFF fixtures (imagemagick)";

    // Magenta at (1, 1) is the colour key: transparent, so the key stays.
    Decoded d = DecodeBytes(lzw, ".tif");
    ASSERT_EQ(d.ok, 1);
    EXPECT_EQ(d.image.nFlags, IMAGE_COLOR_KEY);
    EXPECT_EQ(d.image.nWidth, 4);
    EXPECT_EQ(d.image.nHeight, 3);
    EXPECT_EQ(At(d.image, 2, 1, 4), (std::vector<int>{30, 20, 10, 255})); // blue, green, red, alpha
    EXPECT_EQ(At(d.image, 1, 1, 4)[3], 0);
    FreeImageRecord(&d.image);

    // A palette file: indexes, the palette, and the magenta entry as key.
    d = DecodeBytes(palette, ".tif");
    ASSERT_EQ(d.ok, 1);
    EXPECT_EQ(d.image.nFlags, IMAGE_COLOR_KEY | IMAGE_OWN_PALETTE);
    // A lower bound, since a TIFF colour map is sized by the bit depth and can hold more entries
    // than the picture uses.
    ASSERT_GE(d.image.nPaletteCount, 12);
    // The order of the palette is up to the program that wrote the file, so the key is read back
    // and compared with the pixel known to be magenta.
    const int key = d.image.nColorKey;
    EXPECT_EQ(At(d.image, 1, 1, 1), std::vector<int>{key});
    // Follows the index at (3, 0) into the palette, three bytes per entry with red first: 255,
    // 255, 0 is yellow.
    const BYTE* entry = d.image.pPalette + 3 * At(d.image, 3, 0, 1)[0];
    EXPECT_EQ(std::vector<int>(entry, entry + 3), (std::vector<int>{255, 255, 0}));
    FreeImageRecord(&d.image);

    d = DecodeBytes(alpha, ".tif");
    ASSERT_EQ(d.ok, 1);
    EXPECT_EQ(d.image.nFlags, IMAGE_COLOR_KEY | IMAGE_ALPHA);
    EXPECT_EQ(At(d.image, 0, 0, 4)[3], 0);
    // Blue, green, red again: the opaque corner has red 60, green 70 and blue 80.
    EXPECT_EQ(At(d.image, 3, 2, 4), (std::vector<int>{80, 70, 60, 255}));
    FreeImageRecord(&d.image);
}

TEST(DecodeImageFileWin, PlaceableMetafiles)
{
    const std::vector<unsigned char> wmf = fixture::PlaceableMetafile(96);
    Decoded d = DecodeBytes(std::string(wmf.begin(), wmf.end()), ".wmf");
    ASSERT_EQ(d.ok, 1);
    EXPECT_EQ(d.image.nWidth, 100);
    EXPECT_EQ(d.image.nHeight, 50);
    EXPECT_EQ(d.image.nFlags, 0); // opaque, no magenta: no key
    EXPECT_EQ(At(d.image, 10, 0, 4), (std::vector<int>{0, 0, 255, 255}));
    // Red near the top left and blue in the bottom right corner together catch a picture that is
    // drawn upside down or stored red first.
    EXPECT_EQ(At(d.image, 99, 49, 4), (std::vector<int>{255, 0, 0, 255}));
    FreeImageRecord(&d.image);

    const std::vector<unsigned char> escape = fixture::PlaceableMetafile(96, true);
    d = DecodeBytes(std::string(escape.begin(), escape.end()), ".wmf");
    // The variant built with the second argument set is refused as a whole: the result is 0.
    EXPECT_EQ(d.ok, 0);
}
