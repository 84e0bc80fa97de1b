// Image files into the engine's ImageRecord through the platform's image
// objects: true colour and palette forms, the colour key, alpha, frames.
#include "ResourceManager.h"

#include "ImageFixtures.h"
#include "MediaTestUtil.h"
#include "PcxWriter.h"

#include <gtest/gtest.h>

namespace {

// Carries the return value of DecodeImageFile together with the record it filled. The record holds
// buffers that belong to the caller, so each test hands it to FreeImageRecord before assigning a
// new result over it.
struct Decoded {
    int ok;
    ImageRecord image;
};

Decoded DecodeFile(const fixture::Bytes& bytes, const char* extension)
{
    // The manager is gone when this function returns, yet the tests read the pixels afterwards.
    // The record must therefore not point into anything the manager owns.
    CResourceManager manager;
    Decoded d{0, ImageRecord{}};
    // Key and flag are input as well as output. The decoder looks for magenta, then drops the flag
    // if nothing matches, or replaces the key with a palette index.
    d.image.nColorKey = 0xFF00FF;
    d.image.nFlags = IMAGE_COLOR_KEY;
    d.ok = manager.DecodeImageFile(bytes.data(), bytes.size(), extension, &d.image);
    return d;
}

// Frames lie one below the other with no padding between rows, so a frame is skipped by adding its
// height in rows. In a 2 x 1 image with one byte per pixel, frame 2 at (1, 0) is byte (2 * 1 + 0)
// * 2 + 1 = 5, the last of six. Coordinates are not checked.
const BYTE* Pixel(const ImageRecord& image, int frame, int x, int y, int bytes)
{
    return image.pPixels + ((static_cast<size_t>(frame) * image.nHeight + y) * image.nWidth + x) * bytes;
}

} // namespace

TEST(DecodeImageFile, TrueColourWithTheColourKey)
{
    // 2 x 2, pixel (1, 0) magenta: it becomes transparent and keeps the key.
    fixture::Bytes rgba = {10, 20, 30, 255, 255, 0, 255, 255, 1, 2, 3, 255, 4, 5, 6, 255};
    Decoded d = DecodeFile(fixture::Bmp(2, 2, rgba), ".bmp");
    ASSERT_EQ(d.ok, 1);
    EXPECT_EQ(d.image.nFlags, IMAGE_COLOR_KEY);
    EXPECT_EQ(d.image.nColorKey, 0xFF00FF);
    // 2 * 2 pixels at four bytes each; nSize counts bytes, not pixels.
    EXPECT_EQ(d.image.nSize, 16);
    EXPECT_EQ(d.image.nFrames, 1);
    const BYTE* p = Pixel(d.image, 0, 0, 0, 4); // top row first, blue green red alpha
    EXPECT_EQ(std::vector<int>(p, p + 4), (std::vector<int>{30, 20, 10, 255}));
    EXPECT_EQ(Pixel(d.image, 0, 1, 0, 4)[3], 0);
    // Pixel (1, 1) went in as red 4, green 5, blue 6. Red is the third byte of the stored order,
    // so index 2 reads 4.
    EXPECT_EQ(Pixel(d.image, 0, 1, 1, 4)[2], 4);
    FreeImageRecord(&d.image);

    // No magenta pixel: the key goes.
    rgba[4] = 254;
    // Only the red byte of pixel (1, 0) changed, from 255 to 254. The match is exact: one step off
    // the key keeps the pixel opaque.
    d = DecodeFile(fixture::Bmp(2, 2, rgba), ".bmp");
    EXPECT_EQ(d.image.nFlags, 0);
    EXPECT_EQ(Pixel(d.image, 0, 1, 0, 4)[3], 255);
    FreeImageRecord(&d.image);

    // Real alpha: flag 8 and the file's alpha.
    d = DecodeFile(fixture::Png(3, 2, fixture::Pattern(3, 2, true)), ".png");
    ASSERT_EQ(d.ok, 1);
    EXPECT_EQ(d.image.nFlags, IMAGE_COLOR_KEY | IMAGE_ALPHA);
    EXPECT_EQ(Pixel(d.image, 0, 0, 1, 4)[3], 0);
    // A partial alpha of 128 comes through unchanged, so alpha is not reduced to transparent or
    // opaque.
    EXPECT_EQ(Pixel(d.image, 0, 2, 1, 4)[3], 128);
    EXPECT_EQ(Pixel(d.image, 0, 2, 1, 4)[1], 50);
    FreeImageRecord(&d.image);
}

TEST(DecodeImageFile, PaletteImages)
{
    // An 8-bit BMP whose entry 2 is magenta: that index is the key.
    const fixture::Bytes rgb = {0, 0, 0, 255, 255, 255, 255, 0, 255};
    Decoded d = DecodeFile(fixture::Bmp8(2, 2, {0, 1, 2, 1}, rgb), ".bmp");
    ASSERT_EQ(d.ok, 1);
    EXPECT_EQ(d.image.nFlags, IMAGE_COLOR_KEY | IMAGE_OWN_PALETTE);
    // The key changes its meaning here: it went in as the colour 0xFF00FF and comes back as the
    // index 2, because the pixels are now indexes.
    EXPECT_EQ(d.image.nColorKey, 2);
    EXPECT_EQ(d.image.nPaletteCount, 3);
    EXPECT_EQ(d.image.nSize, 4);
    // BMP files pad each row to four bytes. The record holds the two rows of two indexes back to
    // back, which also gives the size of 4 above.
    EXPECT_EQ(std::vector<int>(d.image.pPixels, d.image.pPixels + 4), (std::vector<int>{0, 1, 2, 1}));
    // Palette entries stay in red, green, blue order, unlike true colour pixels, which are stored
    // blue first.
    EXPECT_EQ(std::vector<int>(d.image.pPalette, d.image.pPalette + 9), std::vector<int>(rgb.begin(), rgb.end()));
    FreeImageRecord(&d.image);

    // No entry is exactly the key: no key.
    d = DecodeFile(fixture::Bmp8(2, 2, {0, 1, 0, 1}, {0, 0, 0, 255, 0, 254}), ".bmp");
    EXPECT_EQ(d.image.nFlags, IMAGE_OWN_PALETTE);
    FreeImageRecord(&d.image);

    // A palette PNG keeps the file's transparent index.
    d = DecodeFile(fixture::PalettePng(2, 1, {0, 1}, {9, 9, 9, 8, 8, 8}, {255, 0}), ".png");
    ASSERT_EQ(d.ok, 1);
    // The alpha list {255, 0} makes entry 1 transparent. Neither entry is magenta, so the key can
    // only come from the file and replaces the one asked for.
    EXPECT_EQ(d.image.nColorKey, 1);
    EXPECT_TRUE(d.image.nFlags & IMAGE_COLOR_KEY);
    FreeImageRecord(&d.image);
}

TEST(DecodeImageFile, FramesCarryTheirDelays)
{
    fixture::Bytes rgb = {255, 0, 0, 0, 255, 0};
    Decoded d = DecodeFile(fixture::Gif(2, 1, rgb, {{0, 1}, {1, 0}, {1, 1}}, {5, 7, 9}, -1), ".gif");
    ASSERT_EQ(d.ok, 1);
    EXPECT_EQ(d.image.nFrames, 3);
    EXPECT_TRUE(d.image.nFlags & IMAGE_DELAYS);
    ASSERT_NE(d.image.pDelays, nullptr);
    // GIF delays count hundredths of a second, so 7 and 9 become 70 and 90 milliseconds. The
    // shortest one, 5, is expected as 100 and not as 50.
    EXPECT_EQ(d.image.pDelays[0], 100);
    EXPECT_EQ(d.image.pDelays[1], 70);
    EXPECT_EQ(d.image.pDelays[2], 90);
    // Three frames of 2 x 1 pixels at one byte each: nSize covers all frames, not one.
    EXPECT_EQ(d.image.nSize, 6);
    EXPECT_EQ(*Pixel(d.image, 1, 0, 0, 1), 1);
    EXPECT_EQ(*Pixel(d.image, 2, 1, 0, 1), 1);
    FreeImageRecord(&d.image);
}

// A frame with a colour table of its own has colours outside the image's
// palette: the whole image is kept in true colour, and a transparent index
// becomes alpha, instead of that frame reading as index 0 throughout.
TEST(DecodeImageFile, FrameOutsideThePaletteMakesTrueColour)
{
    const fixture::Bytes rgb = {255, 0, 0, 0, 255, 0};
    fixture::Bytes gif = fixture::Gif(2, 1, rgb, {{0, 1}, {1, 0}}, {5, 7}, 1);
    // Finds the image descriptor of the second frame. Each frame is preceded by a graphic control
    // extension of eight bytes (0x21, 0xF9, the length 4, four data bytes, a terminator), so the
    // descriptor starts eight bytes after the second match. Zero can mean "not found" because a
    // match gives at least 8.
    size_t descriptor = 0;
    for (size_t i = 0, seen = 0; i + 3 < gif.size() && !descriptor; ++i)
        if (gif[i] == 0x21 && gif[i + 1] == 0xF9 && gif[i + 2] == 4 && ++seen == 2)
            descriptor = i + 8;
    ASSERT_NE(descriptor, 0u);
    ASSERT_EQ(gif[descriptor], 0x2C);
    // The descriptor is the byte 0x2C, four 16-bit numbers for position and size, then the packed
    // flags at offset 9. In 0x87 the top bit announces a local table and the low three bits, 7,
    // give 2 to the power of 7 + 1 = 256 entries.
    gif[descriptor + 9] = 0x87; // a local table of 256 colours follows
    fixture::Bytes local(256 * 3, 0);
    local[2] = 255; // entry 0 blue
    // The table belongs directly after the flags byte and before the compressed pixels. Its 768
    // bytes must match the size announced there, or the decoder would read pixel data as colours.
    gif.insert(gif.begin() + static_cast<long>(descriptor) + 10, local.begin(), local.end());

    Decoded d = DecodeFile(gif, ".gif");
    ASSERT_EQ(d.ok, 1);
    EXPECT_EQ(d.image.nFrames, 2);
    EXPECT_FALSE(d.image.nFlags & IMAGE_OWN_PALETTE);
    EXPECT_TRUE(d.image.nFlags & IMAGE_ALPHA);
    // Two frames of two pixels at four bytes each, 16 in all, where indexes would have needed 4.
    EXPECT_EQ(d.image.nSize, 2 * 2 * 4);
    const BYTE* red = Pixel(d.image, 0, 0, 0, 4);
    EXPECT_EQ(std::vector<int>(red, red + 4), (std::vector<int>{0, 0, 255, 255}));
    EXPECT_EQ(Pixel(d.image, 0, 1, 0, 4)[3], 0) << "index 1 is transparent";
    // Frame 1 holds the indexes 1 and 0. Index 1 lets the red of frame 0 show through, so frames
    // are stored as they appear on screen, not as the file's raw pieces.
    const BYTE* under = Pixel(d.image, 1, 0, 0, 4); // frame 0 through the transparent index
    EXPECT_EQ(std::vector<int>(under, under + 4), (std::vector<int>{0, 0, 255, 255}));
    // Index 0 is red in the shared table and blue in the frame's own, so blue first in memory
    // shows that the local table was used.
    const BYTE* blue = Pixel(d.image, 1, 1, 0, 4);
    EXPECT_EQ(std::vector<int>(blue, blue + 4), (std::vector<int>{255, 0, 0, 255}));
    FreeImageRecord(&d.image);
}

TEST(DecodeImageFile, FormatsByExtension)
{
    const fixture::Bytes png = fixture::Png(2, 2, fixture::Pattern(2, 2, false));
    const struct {
        const char* extension;
        fixture::Bytes bytes;
        int ok;
    } cases[] = {
        {".png", png, 1},
        {".jpg", fixture::Jpg(4, 4, fixture::Pattern(4, 4, false)), 1},
        {".tga", fixture::Tga(2, 2, fixture::Pattern(2, 2, false)), 1},
        {".wbmp", fixture::Wbmp({"#.", ".#"}), 1},
        {".pcx", pcx::Write([] {
             pcx::Picture p;
             p.width = p.height = 2;
             p.indexes = {0, 1, 1, 0};
             p.palette = {1, 2, 3, 4, 5, 6};
             return p;
         }()),
         1},
        {".gif", png, 0},   // named one format, holds another
        {".jpeg", png, 0},  // not among the extensions
        {".mng", png, 0},   // not read
        {".PNG", png, 0},   // callers lower-case first
        {"", png, 0},
    };
    for (const auto& c : cases) {
        Decoded d = DecodeFile(c.bytes, c.extension);
        EXPECT_EQ(d.ok, c.ok) << c.extension;
        // Cases that failed to decode are released too, so FreeImageRecord has to accept the
        // record a failed call leaves behind.
        FreeImageRecord(&d.image);
    }
}

TEST(DecodeImageFile, ImageRecordsFromFiles)
{
    CTestEngineSystem system;
    // Declared after the system it installs, so it is destroyed first and the seam never points at
    // a dead object.
    ScopedEngineSystem scope(system);
    UseTestClock(system);
    const std::string path = ProgramDir() + "probe_face.PNG";
    const fixture::Bytes png = fixture::Png(2, 2, fixture::Pattern(2, 2, false));
    WriteBytes(path, std::string(png.begin(), png.end()));
    CResourceManager manager;
    // The file name ends in upper case, while the format is given as the hash of the lower-case
    // ".png" that the decoder expects.
    manager.AddResourceRecord("face", path.c_str(), KIND_IMAGE, RsHash(".png"));
    ResourceRecord* pRecord = manager.LookupResource("face");
    ASSERT_NE(pRecord, nullptr);
    auto* pImage = static_cast<ImageRecord*>(pRecord->pData);
    EXPECT_EQ(pImage->nOwnerKey, pRecord->nKey);
    EXPECT_EQ(pImage->nWidth, 2);

    // A piece of a package file: the format hash names the decoder.
    const std::string package = ProgramDir() + "probe_images.bin";
    WriteBytes(package, "junk" + std::string(png.begin(), png.end()) + "tail");
    ASSERT_TRUE(manager.OpenPackageFile(package.c_str()));
    // Offset 4 skips "junk" and the length stops before "tail", so the decoder sees exactly the
    // PNG.
    manager.AddResourceRecord("inner", package.c_str(), KIND_IMAGE, RsHash(".png"), RESOURCE_IN_PACKAGE, 4,
                              static_cast<uint32_t>(png.size()));
    // These eight bytes are "junk" and the first four of the PNG, which no longer start with a PNG
    // signature.
    manager.AddResourceRecord("bad", package.c_str(), KIND_IMAGE, RsHash(".png"), RESOURCE_IN_PACKAGE, 0, 8);
    ASSERT_NE(manager.LookupResource("inner"), nullptr);
    EXPECT_EQ(static_cast<ImageRecord*>(manager.LookupResource("inner")->pData)->nHeight, 2);
    EXPECT_TRUE(LogMessages().empty());
    try {
        // A failed image ends in ExitProcess, which the test system turns into a throw. Reaching
        // the next line means the lookup returned instead.
        manager.LookupResource("bad");
        ADD_FAILURE() << "no exit";
    } catch (const ExitCalled&) {
    }
    std::vector<std::string> log = LogMessages();
    ASSERT_EQ(log.size(), 2u);
    char expected[80];
    // For a piece of a package the message names the three hashes of the resource, in this order,
    // and not its path.
    std::snprintf(expected, sizeof(expected), "资源包图片%d,%d,%d加载失败!", RsHash("bad"), JsHash("bad"), Hash31("bad"));
    EXPECT_EQ(log[0], expected);
    // The manager holds the package file open. Releasing comes before the removals because Windows
    // can refuse to delete an open file.
    manager.ReleaseAll();
    RemoveFile(path);
    RemoveFile(package);
    RemoveFile(TestLogPath());
}
