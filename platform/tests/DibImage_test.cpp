// Image objects: decoding of each format from small fixtures, palettes and
// transparency, frames, bad input, rotation and resampling.
#include <gtest/gtest.h>

#include "DibImage.h"
#include "ImageFixtures.h"

#include <cstdint>
#include <cstdio>
#include <string>

using fixture::Bytes;

namespace
{
// Both differences are tested, so the order of a and b does not matter; a difference equal to the
// tolerance still counts as near.
bool Near(int a, int b, int tolerance) { return a - b <= tolerance && b - a <= tolerance; }

// Goes through the constructor, which has no result to return; callers learn of a failure from
// IsValid.
CDibImage FromBytes(const Bytes& b, DWORD format = CDibImage::FormatUnknown)
{
    return CDibImage(b.data(), b.size(), format);
}

// Where the first JPEG marker FF <marker> after the start of image stands, or 0.
size_t FindMarker(const Bytes& jpg, BYTE marker)
{
    // The search begins behind the two bytes of the start marker, which leaves 0 free to mean "not
    // found". It compares byte pairs and does not step from segment to segment.
    for (size_t i = 2; i + 1 < jpg.size(); ++i)
        if (jpg[i] == 0xFF && jpg[i + 1] == marker)
            return i;
    return 0;
}

// The prefix goes in front, so the extension that Load looks at stays: "map.tga" becomes
// "dibimage_map.tga" in the current directory. The path is returned even if the file could not be
// opened, and the caller removes the file.
std::string WriteTemp(const char* name, const Bytes& b)
{
    std::string path = std::string("dibimage_") + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f)
    {
        std::fwrite(b.data(), 1, b.size(), f);
        std::fclose(f);
    }
    return path;
}
} // namespace

// The true-colour formats written by stb_image_write come back pixel for
// pixel (JPEG within its loss), in the right orientation.
TEST(DibImage, DecodesTrueColourFormats)
{
    // The sides differ, so a decoder that swaps them or mixes up rows and columns is caught.
    const int w = 4, h = 3;
    Bytes opaque = fixture::Pattern(w, h, false);
    Bytes alpha = fixture::Pattern(w, h, true);
    struct Case
    {
        const char* name;
        Bytes file;
        DWORD format;
        bool hasAlpha;
        int tolerance;
    } cases[] = {
        {"png rgba", fixture::Png(w, h, alpha), CDibImage::FormatPng, true, 0},
        {"png opaque", fixture::Png(w, h, opaque), CDibImage::FormatPng, false, 0},
        {"bmp 32", fixture::Bmp(w, h, opaque), CDibImage::FormatBmp, false, 0},
        {"tga", fixture::Tga(w, h, alpha), CDibImage::FormatTga, true, 0},
        {"jpg", fixture::Jpg(w, h, opaque), CDibImage::FormatJpg, false, 40},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // TGA has no signature at its start to recognise it by, so its format is given; the others
        // must be detected.
        CDibImage img = FromBytes(c.file, c.format == CDibImage::FormatTga ? c.format : CDibImage::FormatUnknown);
        ASSERT_TRUE(img.IsValid());
        EXPECT_EQ(c.format, img.GetType());
        EXPECT_EQ(w, img.GetWidth());
        EXPECT_EQ(h, img.GetHeight());
        EXPECT_EQ(c.hasAlpha, img.AlphaIsValid());
        EXPECT_EQ(1, img.GetNumFrames());
        EXPECT_EQ(0, img.GetNumColors());
        // The expectation comes from the pixels that went into the file, and those differ in alpha
        // between the two patterns.
        const Bytes& src = c.hasAlpha ? alpha : opaque;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                auto p = img.GetPixelColor(x, y);
                // Four bytes a pixel, row by row from the top: pixel (1, 2) of this 4-wide picture
                // starts at byte (2 * 4 + 1) * 4 = 36.
                const unsigned char* s = &src[(y * w + x) * 4];
                EXPECT_TRUE(Near(p.r, s[0], c.tolerance) && Near(p.g, s[1], c.tolerance) &&
                            Near(p.b, s[2], c.tolerance))
                    << "pixel " << x << "," << y << " = " << int(p.r) << " " << int(p.g) << " " << int(p.b);
                if (c.hasAlpha)
                {
                    EXPECT_EQ(s[3], p.a);
                }
            }
    }
}

TEST(DibImage, PalettePngKeepsItsPaletteAndTransparentIndex)
{
    // Three colours, with index 2 made transparent by the third alpha value below. Pixel (2, 0)
    // has index 2 and (0, 0) has index 0, which is where the effective alphas 0 and 255 come from.
    Bytes rgb = {255, 0, 255, 10, 20, 30, 200, 100, 0};
    Bytes idx = {0, 1, 2, 2, 1, 0};
    CDibImage img = FromBytes(fixture::PalettePng(3, 2, idx, rgb, {255, 255, 0}));
    ASSERT_TRUE(img.IsValid());
    EXPECT_EQ(3, img.GetNumColors());
    // Three entries of four bytes.
    EXPECT_EQ(12u, img.GetPaletteSize());
    EXPECT_EQ(2, img.GetTransIndex()) << "first tRNS entry that is 0";
    EXPECT_FALSE(img.AlphaIsValid()) << "all-or-nothing tRNS is a key, not alpha";
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(idx[i], img.GetPixelIndex(i % 3, i / 3)) << i;
    EXPECT_EQ(10, img.GetPaletteColor(1).r);
    EXPECT_EQ(0, img.EffectiveAlpha(2, 0));
    EXPECT_EQ(255, img.EffectiveAlpha(0, 0));

    // One alpha value covers index 0 alone; PNG treats the entries without one as opaque. As 128
    // is neither 0 nor 255, a single transparent index cannot express it, and the alpha channel
    // has to.
    CDibImage half = FromBytes(fixture::PalettePng(3, 2, idx, rgb, {128}));
    ASSERT_TRUE(half.IsValid());
    EXPECT_TRUE(half.AlphaIsValid()) << "a partial tRNS value is real alpha";
    EXPECT_EQ(-1, half.GetTransIndex());
    EXPECT_EQ(128, half.GetAlpha(0, 0));
}

TEST(DibImage, EightBitBmpKeepsIndexesAndTakesAKey)
{
    Bytes rgb = {0, 0, 0, 255, 0, 255, 9, 8, 7};
    Bytes idx = {0, 1, 2, 1, 1, 0};
    CDibImage img = FromBytes(fixture::Bmp8(3, 2, idx, rgb));
    ASSERT_TRUE(img.IsValid());
    EXPECT_EQ(CDibImage::FormatBmp, img.GetType());
    EXPECT_EQ(3, img.GetNumColors());
    // BMP rows are normally stored bottom up, so reading them in file order would swap the two
    // rows here.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(idx[i], img.GetPixelIndex(i % 3, i / 3)) << "row order " << i;
    EXPECT_FALSE(img.IsTransparent());
    EXPECT_EQ(1, img.GetNearestIndex({255, 0, 255, 255})) << "exact";
    // The measure matters in this example. By squared distance entry 2 is nearer, 121 + 64 + 49 =
    // 234 against 400 for black; by summed differences black would win with 20 against 26.
    EXPECT_EQ(2, img.GetNearestIndex({20, 0, 0, 255})) << "closest";
    EXPECT_EQ(-1, CDibImage().GetNearestIndex({0, 0, 0, 255})) << "no palette";
    // The colour equals entry 1, so pixel (1, 0), whose index is 1, turns transparent while (0, 0)
    // stays opaque.
    img.SetTransColor({255, 0, 255, 255});
    EXPECT_EQ(0, img.EffectiveAlpha(1, 0));
    EXPECT_EQ(255, img.EffectiveAlpha(0, 0));
    // With three entries 7 is out of range. The call does not keep the key set before it but
    // leaves the image without one.
    img.SetTransIndex(7);
    EXPECT_EQ(-1, img.GetTransIndex()) << "index beyond the palette";
}

TEST(DibImage, GifFramesDelaysAndTransparency)
{
    Bytes rgb = {0, 0, 0, 255, 0, 0, 0, 255, 0};
    std::vector<Bytes> frames = {{1, 1, 2, 2}, {2, 0, 0, 1}};
    CDibImage img = FromBytes(fixture::Gif(2, 2, rgb, frames, {10, 25}, 0));
    ASSERT_TRUE(img.IsValid());
    EXPECT_EQ(CDibImage::FormatGif, img.GetType());
    ASSERT_EQ(2, img.GetNumFrames());
    // GIF counts delays in hundredths of a second and the image reports milliseconds, so 10
    // becomes 100. A frame past the end has delay 0.
    EXPECT_EQ(100, img.GetFrameDelay(0));
    EXPECT_EQ(250, img.GetFrameDelay(1));
    EXPECT_EQ(0, img.GetFrameDelay(2));
    // The full 256 entries are reported although three colours were given.
    EXPECT_EQ(256, img.GetNumColors());
    EXPECT_EQ(0, img.GetTransIndex());
    EXPECT_EQ(255, img.GetPixelColor(0, 0).r);
    EXPECT_EQ(255, img.GetPixelColor(0, 1).g);
    // Each frame is the finished canvas, not just its own pixels: where the second frame is
    // transparent, the first one's red shows.
    const CDibImage* second = img.GetFrame(1);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(255, second->GetPixelColor(0, 0).g);
    // Index 0 is transparent: the first frame shows through (no disposal).
    EXPECT_EQ(255, second->GetPixelColor(1, 0).r);
    EXPECT_EQ(nullptr, img.GetFrame(2));
    EXPECT_EQ(nullptr, img.GetFrame(-1));

    CDibImage copy(img);
    // The original is emptied before the copy is read, so shared frames would show up as missing
    // or stale.
    img.Destroy();
    ASSERT_EQ(2, copy.GetNumFrames()) << "copies own their frames";
    EXPECT_EQ(255, copy.GetFrame(1)->GetPixelColor(0, 0).g);
}

// Disposal 3 restores what a frame covered from the image two frames back.
TEST(DibImage, GifFrameRestoredToTheOneBeforeIt)
{
    Bytes rgb = {0, 0, 0, 255, 0, 0, 0, 255, 0};
    Bytes gif = fixture::Gif(2, 2, rgb, {{1, 1, 1, 1}, {2, 0, 0, 0}, {0, 0, 0, 0}}, {10, 10, 10}, 0);
    // Counts the control blocks and patches the second. The increment stands last in the
    // condition, so it runs for matching blocks alone.
    int control = 0;
    for (size_t i = 0; i + 3 < gif.size(); ++i)
        if (gif[i] == 0x21 && gif[i + 1] == 0xF9 && gif[i + 2] == 4 && ++control == 2)
            gif[i + 3] = 0x0D; // restore to previous, index 0 transparent
    // More than three matches would mean that image data looked like a control block and the count
    // had gone astray.
    ASSERT_EQ(3, control);
    CDibImage img = FromBytes(gif);
    ASSERT_TRUE(img.IsValid());
    ASSERT_EQ(3, img.GetNumFrames());
    // Frame 1 has green at (0, 0) over the red of frame 0. Frame 2 is transparent everywhere and
    // so shows what disposal left: red in all four places, with the green gone.
    EXPECT_EQ(255, img.GetFrame(1)->GetPixelColor(0, 0).g);
    EXPECT_EQ(255, img.GetFrame(1)->GetPixelColor(1, 1).r);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
        {
            CDibImage::Rgba c = img.GetFrame(2)->GetPixelColor(x, y);
            EXPECT_EQ(255, c.r) << x << "," << y;
            EXPECT_EQ(0, c.g) << x << "," << y;
        }
}

// A colour-mapped TGA (stb_image_write writes true colour only).
TEST(DibImage, ColourMappedTga)
{
    fixture::Bytes tga = {0, 1, 1, 0, 0, 2, 0, 24, 0, 0, 0, 0, 2, 0, 1, 0, 8, 0x20};
    tga.insert(tga.end(), {0, 0, 255, 0, 255, 0}); // map: red, green (BGR)
    tga.insert(tga.end(), {1, 0});                 // pixels: green, red
    CDibImage img(tga.data(), tga.size(), CDibImage::FormatTga);
    ASSERT_TRUE(img.IsValid());
    // Pixel 0 names map entry 1 and pixel 1 names entry 0, so the colours come out in the opposite
    // order to the map.
    EXPECT_EQ(255, img.GetPixelColor(0, 0).g);
    EXPECT_EQ(255, img.GetPixelColor(1, 0).r);
    // The same bytes once more without a given format: the name alone must identify them.
    std::string path = WriteTemp("map.tga", tga);
    CDibImage byName;
    EXPECT_TRUE(byName.Load(path.c_str())) << "known by its extension";
    EXPECT_EQ(CDibImage::FormatTga, byName.GetType());
    std::remove(path.c_str());
}

TEST(DibImage, Wbmp)
{
    // Nine columns need nine bits, so a row takes a second byte. '#' is black with index 0 and '.'
    // is white with index 1.
    CDibImage img = FromBytes(fixture::Wbmp({"#.#.#.#.#", "........#"}), CDibImage::FormatWbmp);
    ASSERT_TRUE(img.IsValid());
    EXPECT_EQ(9, img.GetWidth());
    EXPECT_EQ(2, img.GetHeight());
    EXPECT_EQ(0, img.GetPixelColor(0, 0).r);
    EXPECT_EQ(255, img.GetPixelColor(1, 0).r);
    EXPECT_EQ(0, img.GetPixelColor(8, 0).r) << "ninth bit in the second byte";
    EXPECT_EQ(0, img.GetPixelColor(8, 1).r);
    EXPECT_EQ(1, img.GetPixelIndex(7, 1));
    EXPECT_EQ(2, img.GetNumColors());
}

TEST(DibImage, FileFormatDetectedOrGiven)
{
    Bytes px = fixture::Pattern(2, 2, false);
    std::string png = WriteTemp("a.png", fixture::Png(2, 2, px));
    // A name that contradicts the content. Detection goes by the content and finds a PNG, while a
    // format given by the caller is binding and fails.
    std::string pngNamedBmp = WriteTemp("b.bmp", fixture::Png(2, 2, px));
    std::string tga = WriteTemp("c.TGA", fixture::Tga(2, 2, px));
    std::string wbmp = WriteTemp("d.wbmp", fixture::Wbmp({"#."}));
    // Neither content nor extension reveals a TGA here, so it loads just when the caller names the
    // format.
    std::string tgaNoExt = WriteTemp("e.dat", fixture::Tga(2, 2, px));
    struct
    {
        std::string path;
        DWORD format;
        bool ok;
        DWORD type;
    } cases[] = {
        {png, CDibImage::FormatUnknown, true, CDibImage::FormatPng},
        {png, CDibImage::FormatPng, true, CDibImage::FormatPng},
        {pngNamedBmp, CDibImage::FormatUnknown, true, CDibImage::FormatPng},
        {pngNamedBmp, CDibImage::FormatBmp, false, 0},
        {tga, CDibImage::FormatUnknown, true, CDibImage::FormatTga},
        {wbmp, CDibImage::FormatUnknown, true, CDibImage::FormatWbmp},
        {tgaNoExt, CDibImage::FormatUnknown, false, 0},
        {tgaNoExt, CDibImage::FormatTga, true, CDibImage::FormatTga},
        {"no_such_file.png", CDibImage::FormatUnknown, false, 0},
    };
    for (auto& c : cases)
    {
        CDibImage img;
        EXPECT_EQ(c.ok, img.Load(c.path.c_str(), c.format)) << c.path << " as " << c.format;
        EXPECT_EQ(c.ok, img.IsValid());
        // After a failed load the type is 0, not the format that was asked for.
        EXPECT_EQ(c.type, img.GetType());
    }
    // The extension is matched without regard to case. In the next line the dot belongs to a
    // directory, so the file has no extension.
    EXPECT_EQ(CDibImage::FormatPng, CDibImage::FormatFromExtension("x\\Card00.PNG"));
    EXPECT_EQ(CDibImage::FormatUnknown, CDibImage::FormatFromExtension("skins.d\\file"));
    for (auto& p : {png, pngNamedBmp, tga, wbmp, tgaNoExt})
        std::remove(p.c_str());
}

TEST(DibImage, BadInputFailsCleanly)
{
    Bytes good = fixture::Png(3, 3, fixture::Pattern(3, 3, true));
    // Half the file keeps the signature, so the data is recognised as PNG and must then fail while
    // decoding.
    Bytes truncated(good.begin(), good.begin() + good.size() / 2);
    Bytes tiff = {'I', 'I', '*', 0, 8, 0, 0, 0};
    Bytes hugeWbmp = {0, 0, 0xFF, 0x7F, 0xFF, 0x7F, 0};
    Bytes shortWbmp = {0, 0, 16, 16, 0xFF};
    Bytes gif = fixture::Gif(2, 2, {0, 0, 0}, {{0, 0, 0, 0}}, {5}, -1);
    Bytes gifCut(gif.begin(), gif.begin() + 20);
    Bytes ico = {0, 0, 1, 0, 1, 0, 16, 16, 0, 0, 1, 0, 32, 0, 0xFF, 0xFF, 0, 0, 22, 0, 0, 0};
    Bytes noise(64, 0x5A);
    struct
    {
        const char* name;
        Bytes bytes;
        DWORD format;
    } cases[] = {
        {"empty", {}, CDibImage::FormatUnknown},
        {"noise", noise, CDibImage::FormatUnknown},
        {"noise as tga", noise, CDibImage::FormatTga},
        {"truncated png", truncated, CDibImage::FormatUnknown},
        {"png named bmp", good, CDibImage::FormatBmp},
        {"tiff is not read", tiff, CDibImage::FormatUnknown},
        {"wbmp too large", hugeWbmp, CDibImage::FormatWbmp},
        {"wbmp short rows", shortWbmp, CDibImage::FormatWbmp},
        {"gif cut in its table", gifCut, CDibImage::FormatUnknown},
        {"icon entry past the end", ico, CDibImage::FormatUnknown},
        {"jpeg 2000 is not read", {0, 0, 0, 0x0C, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A}, CDibImage::FormatUnknown},
    };
    for (auto& c : cases)
    {
        // Each case starts from a valid picture. A failed decode must clear it, so a caller cannot
        // go on with the old image by mistake.
        CDibImage img = FromBytes(good);
        ASSERT_TRUE(img.IsValid());
        EXPECT_FALSE(img.Decode(c.bytes.data(), c.bytes.size(), c.format)) << c.name;
        EXPECT_FALSE(img.IsValid()) << c.name << ": a failed decode empties the image";
        EXPECT_EQ(nullptr, img.GetBits()) << c.name;
    }
    CDibImage none;
    // A null pointer is refused even with a length that is not zero.
    EXPECT_FALSE(none.Decode(nullptr, 10));
    EXPECT_FALSE(none.Decode(good.data(), good.size(), CDibImage::FormatTga)) << "a PNG is no TGA";
    EXPECT_FALSE(none.Load(nullptr));
}

// A Huffman table may hold at most 256 codes; a forged one claiming more must
// be refused before the decoder builds it, in the header and after a scan.
TEST(DibImage, JpegHuffmanTableWithTooManyCodesIsRefused)
{
    const Bytes good = fixture::Jpg(8, 8, fixture::Pattern(8, 8, false));
    const size_t dht = FindMarker(good, 0xC4);
    // 0 means the marker was not found; the slices below would then cut at the wrong place.
    ASSERT_NE(0u, dht);
    // One table whose 16 counts total 16 * 255 codes, the values it promises
    // left out: the decoder would write them past its tables.
    Bytes table = {0xFF, 0xC4, 0x00, 0x13, 0x00};
    // Sixteen counts of 255 claim 4080 codes where 256 are allowed. The segment length 0x13 is 19:
    // two bytes for itself, one for the table's id and these 16.
    table.insert(table.end(), 16, 0xFF);
    Bytes inHeader(good.begin(), good.begin() + dht);
    inHeader.insert(inHeader.end(), table.begin(), table.end());
    inHeader.insert(inHeader.end(), good.begin() + dht, good.end());
    // The end marker comes off, the forged table goes behind the scan and the marker is put back,
    // so a check that stops at the first scan would miss it.
    Bytes afterScan(good.begin(), good.end() - 2);
    afterScan.insert(afterScan.end(), table.begin(), table.end());
    afterScan.insert(afterScan.end(), {0xFF, 0xD9});
    for (const Bytes* b : {&inHeader, &afterScan})
    {
        CDibImage img;
        EXPECT_FALSE(img.Decode(b->data(), b->size()));
        EXPECT_FALSE(img.IsValid());
    }
    // The control: the same picture without the forged table must pass, so the refusals above are
    // not simply a check that is too strict.
    CDibImage img;
    EXPECT_TRUE(img.Decode(good.data(), good.size())) << "a sound JPEG still decodes";
}

// A scan that uses a Huffman table no DHT defined would be decoded from
// memory the decoder never wrote: refused before it sees the file.
TEST(DibImage, JpegScanWithAnUndefinedHuffmanTableIsRefused)
{
    const Bytes good = fixture::Jpg(8, 8, fixture::Pattern(8, 8, false));
    const size_t dht = FindMarker(good, 0xC4), sos = FindMarker(good, 0xDA);
    ASSERT_NE(0u, dht);
    ASSERT_NE(0u, sos);
    // Without its DHT segments.
    Bytes noTables(good.begin(), good.begin() + dht);
    // Steps from segment to segment and copies those that are not DHT. The two length bytes are
    // big-endian and count themselves but not the marker, hence 2 + length. The walk has to start
    // on a marker, and it ends at the scan.
    for (size_t at = dht; at < sos;) {
        const size_t length = (size_t(good[at + 2]) << 8) | good[at + 3];
        if (good[at + 1] != 0xC4)
            noTables.insert(noTables.end(), good.begin() + at, good.begin() + at + 2 + length);
        at += 2 + length;
    }
    noTables.insert(noTables.end(), good.begin() + sos, good.end());
    // The scan's first component pointing at DC and AC tables 3.
    Bytes otherTables = good;
    // Counted from the scan's marker: two bytes of marker, two of length, one component count and
    // one component id put the table selectors at offset 6. DC has the high four bits and AC the
    // low four.
    otherTables[sos + 6] = 0x33;
    for (const Bytes* b : {&noTables, &otherTables})
    {
        CDibImage img;
        EXPECT_FALSE(img.Decode(b->data(), b->size()));
        EXPECT_FALSE(img.IsValid());
    }
}

// An empty IDAT chunk holds nothing: the picture decodes as without it.
TEST(DibImage, PngWithAnEmptyIdatChunk)
{
    const Bytes rgba = fixture::Pattern(3, 3, true);
    const Bytes good = fixture::Png(3, 3, rgba);
    // The 8-byte signature and the IHDR chunk of 4 + 4 + 13 + 4 bytes end at 33. The next chunk
    // starts there with its length, so its type stands at 37.
    ASSERT_EQ(0, memcmp(&good[37], "IDAT", 4)) << "IHDR, then the data";
    // A complete chunk: length 0, the type and its checksum. With a wrong checksum the test could
    // fail for another reason.
    const Bytes empty = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
    Bytes first(good.begin(), good.begin() + 33);
    first.insert(first.end(), empty.begin(), empty.end());
    first.insert(first.end(), good.begin() + 33, good.end());
    Bytes between = first;
    // The closing IEND chunk has no data and is 12 bytes long, so this position is right in front
    // of it.
    between.insert(between.end() - 12, empty.begin(), empty.end()); // also before IEND
    // Cut inside the empty chunk's CRC: no picture, and nothing copied
    // from nowhere on the way.
    Bytes cut(first.begin(), first.begin() + 33 + 10);
    CDibImage none;
    EXPECT_FALSE(none.Decode(cut.data(), cut.size()));
    for (const Bytes* b : {&first, &between})
    {
        CDibImage img;
        ASSERT_TRUE(img.Decode(b->data(), b->size()));
        EXPECT_EQ(3, img.GetWidth());
        CDibImage plain;
        ASSERT_TRUE(plain.Decode(good.data(), good.size()));
        // Nine pixels of four bytes must agree with the plain file's, so the empty chunks changed
        // nothing.
        EXPECT_EQ(0, memcmp(img.GetBits(), plain.GetBits(), 3 * 3 * 4));
    }
}

// An IDAT whose length runs past the data: no picture (and no buffer of
// that length on the way, which the fuzz target's memory limit would catch).
TEST(DibImage, PngWithAnIdatLongerThanTheData)
{
    const Bytes good = fixture::Png(3, 3, fixture::Pattern(3, 3, true));
    ASSERT_EQ(0, memcmp(&good[37], "IDAT", 4));
    // Two lengths are huge; the third is the size of the whole file and exceeds what is left after
    // the chunk's start by just a little, so a check aimed at huge values alone would miss it.
    for (uint32_t length : {0x7FFFFF00u, 0x10000000u, uint32_t(good.size())})
    {
        Bytes bad = good;
        // PNG lengths are big-endian: i = 0 shifts by 24 and writes the highest byte at 33.
        for (int i = 0; i < 4; ++i)
            bad[33 + i] = static_cast<unsigned char>(length >> (24 - 8 * i));
        CDibImage img;
        EXPECT_FALSE(img.Decode(bad.data(), bad.size())) << length;
        EXPECT_FALSE(img.IsValid());
    }
}

namespace
{
// A GIF canvas of w x h (black and white) with `frames` frames of one black
// pixel in its corner, each cleared to the background after its delay.
Bytes SparseGif(int w, int h, int frames)
{
    // The file stays tiny while the canvas grows, because the frames cover one pixel whatever w
    // and h are. That lets the callers ask for large canvases with few bytes.
    Bytes g = {'G', 'I', 'F', '8', '9', 'a'};
    fixture::Le16(g, w);
    fixture::Le16(g, h);
    g.insert(g.end(), {0x80, 0, 0, 0, 0, 0, 255, 255, 255});
    for (int f = 0; f < frames; ++f)
        g.insert(g.end(), {0x21, 0xF9, 4, 0x08, 1, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0});
    g.push_back(0x3B);
    return g;
}

// Overwrites four bytes, lowest first; b must already reach at + 4.
void SetLe32(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}
} // namespace

TEST(DibImage, SizeAccepted)
{
    const struct
    {
        // Both limits are tested at their edges: 4096 x 4096 and 8192 x 2048 are exactly 16777216
        // pixels and pass, one more row fails, and 8193 x 1 fails on its side. Two sides of 2^32
        // would multiply to 2^64, which wraps to 0 in 64 bits, so a check of the product alone
        // could let them through.
        long long w, h;
        bool accepted;
    } cases[] = {
        {1, 1, true},        {4096, 4096, true},   {8192, 2048, true},  {2048, 8192, true},
        {4096, 4097, false}, {8192, 2049, false},  {8193, 1, false},    {1, 8193, false},
        {8192, 8192, false}, {0, 5, false},        {5, -1, false},      {1LL << 32, 1LL << 32, false},
    };
    for (auto& c : cases)
        EXPECT_EQ(c.accepted, CDibImage::SizeAccepted(c.w, c.h)) << c.w << " x " << c.h;

    CDibImage img;
    // Create and Resample have to apply the same limits as SizeAccepted; a refused Resample
    // returns an empty image.
    EXPECT_FALSE(img.Create(4096, 4097, {0, 0, 0, 255}));
    ASSERT_TRUE(img.Create(2, 2, {0, 0, 0, 255}));
    EXPECT_FALSE(img.Resample(4097, 4096, true).IsValid());
    EXPECT_FALSE(img.Resample(8192, 2049, false).IsValid());
    EXPECT_TRUE(img.Resample(8192, 2, false).IsValid());
}

// Headers asking for more pixels than the image objects take, or than the
// file's bytes could hold, are refused before anything is decoded: BMP, TGA
// and JPEG decoders read zeros past the end of a cut file, and a GIF canvas
// need not be covered by its frames, so each of these once decoded 64
// million pixels (seconds) out of a hundred bytes.
TEST(DibImage, PicturesLargerThanTheirBytesOrTheCapAreRefused)
{
    Bytes bmp = fixture::Bmp(4, 4, fixture::Pattern(4, 4, false));
    Bytes bmpCut = bmp;
    bmpCut.resize(bmp.size() - 8); // still no more pixels than its bytes could hold
    Bytes bmpHuge = bmp;
    // In a BMP file the width stands at offset 18 and the height at 22, both little-endian.
    SetLe32(bmpHuge, 18, 4096);
    SetLe32(bmpHuge, 22, 4096);

    Bytes tgaHuge = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0, 0x10, 24, 0x20};
    Bytes tgaRuns = tgaHuge;
    tgaRuns[2] = 10; // run-length true colour: at most 128 pixels a packet
    // A run of 24-bit pixels takes a count byte and three colour bytes. The 4096 bytes thus hold
    // 1024 packets of at most 128 pixels, 131072 in all against the 16777216 the header asks for.
    tgaRuns.resize(tgaRuns.size() + 4096, 0xFF);

    Bytes jpg = fixture::Jpg(8, 8, fixture::Pattern(8, 8, false));
    const size_t sof = FindMarker(jpg, 0xC0);
    ASSERT_NE(0u, sof);
    auto jpgSized = [&](int side) {
        Bytes j = jpg;
        // The height stands at offsets 5 and 6 from the marker and the width at 7 and 8, high byte
        // first. For 4096 the bytes are 0x10 and 0x00.
        j[sof + 5] = j[sof + 7] = static_cast<unsigned char>(side >> 8);
        j[sof + 6] = j[sof + 8] = static_cast<unsigned char>(side);
        return j;
    };

    const struct
    {
        const char* name;
        Bytes bytes;
        DWORD format;
        bool accepted;
    } cases[] = {
        {"bmp", bmp, CDibImage::FormatUnknown, true},
        {"bmp cut a little", bmpCut, CDibImage::FormatUnknown, true},
        {"bmp of 4096 x 4096 without its rows", bmpHuge, CDibImage::FormatUnknown, false},
        {"tga of 4096 x 4096 without its pixels", tgaHuge, CDibImage::FormatTga, false},
        {"tga runs too few for 4096 x 4096", tgaRuns, CDibImage::FormatTga, false},
        {"jpeg of 8 x 8 named 16 x 16", jpgSized(16), CDibImage::FormatUnknown, true},
        {"jpeg of 8 x 8 named 4096 x 4096", jpgSized(4096), CDibImage::FormatUnknown, false},
        {"gif canvas of 8192 x 8192", SparseGif(8192, 8192, 1), CDibImage::FormatUnknown, false},
        {"gif canvas of 4097 x 4096", SparseGif(4097, 4096, 1), CDibImage::FormatUnknown, false},
        {"gif canvas of 16 x 16", SparseGif(16, 16, 3), CDibImage::FormatUnknown, true},
    };
    for (auto& c : cases)
    {
        CDibImage img;
        // The small cases must still decode, so a check that refuses too much fails here as well.
        EXPECT_EQ(c.accepted, img.Decode(c.bytes.data(), c.bytes.size(), c.format)) << c.name;
    }
}

// An animation keeps the frames whose pixels fit in the cap together.
TEST(DibImage, GifFramesBeyondThePixelCapAreDropped)
{
    const Bytes gif = SparseGif(1024, 1024, 20);
    CDibImage img;
    ASSERT_TRUE(img.Decode(gif.data(), gif.size()));
    // A frame has 1024 x 1024 = 1048576 pixels, so 16 of the 20 fit within the cap of 4096 x 4096.
    // The picture as a whole is still accepted.
    EXPECT_EQ(CDibImage::MAX_PIXELS / (1024 * 1024), img.GetNumFrames());
    // The last frame kept must be complete and not half built when the cap was reached.
    const CDibImage* last = img.GetFrame(img.GetNumFrames() - 1);
    ASSERT_NE(nullptr, last);
    EXPECT_EQ(255, last->GetPixelColor(0, 0).a) << "the frame's pixel";
    EXPECT_EQ(0, last->GetPixelColor(1, 0).a) << "the canvas it does not cover";
}

// Every scan is decoded over the whole frame, so a header naming a large
// frame and its scan repeated a few hundred times made seconds of work out of
// 4 KiB. A sequential frame codes each component once; a progressive frame
// may have up to 64 scans.
TEST(DibImage, JpegScansBeyondWhatTheFrameNeedsAreRefused)
{
    // 8 x 8 grey, progressive, six scans of one Huffman code each.
    const char kProgressive[] =
    "ffd8ffe000104a46494600010100000100010000ffdb004300100b0c0e0c0a100e0d0e1211101318281a181616183123"
    "251d283a333d3c3933383740485c4e404457453738506d51575f626768673e4d71797064785c656763ffc2000b080008"
    "000801011100ffc40014000100000000000000000000000000000000ffda00080101000000017fffc400141001000000"
    "00000000000000000000000000ffda00080101000105027fffc40014100100000000000000000000000000000000ffda"
    "0008010100063f027fffc40014100100000000000000000000000000000000ffda0008010100013f217fffda00080101"
    "000000107fffc40014100100000000000000000000000000000000ffda0008010100013f107fffd9";
    Bytes progressive;
    // Two hex digits make one byte, so the text must have an even number of digits.
    for (size_t i = 0; kProgressive[i]; i += 2)
        progressive.push_back(static_cast<unsigned char>(std::stoi(std::string(kProgressive + i, 2), nullptr, 16)));
    // The file ends with a scan of 11 bytes and the 2-byte end marker. The check of its second
    // byte below makes sure that the slice starts on the scan's marker.
    const Bytes lastScan(progressive.end() - 13, progressive.end() - 2);
    ASSERT_EQ(0xDA, lastScan[1]);
    // Repeats the scan in front of a new end marker. The progressive file already has six scans,
    // so 58 more make exactly 64 and 59 make 65.
    auto withScans = [](const Bytes& jpg, const Bytes& scan, int extra) {
        Bytes out(jpg.begin(), jpg.end() - 2); // up to its end marker
        for (int k = 0; k < extra; ++k)
            out.insert(out.end(), scan.begin(), scan.end());
        out.insert(out.end(), {0xFF, 0xD9});
        return out;
    };

    const Bytes baseline = fixture::Jpg(8, 8, fixture::Pattern(8, 8, false));
    const size_t sos = FindMarker(baseline, 0xDA);
    ASSERT_NE(0u, sos);
    ASSERT_EQ(3, baseline[sos + 4]) << "one scan of all three components";
    // Runs from the scan's marker up to the end marker and so takes the header and the coded data
    // together.
    const Bytes baselineScan(baseline.begin() + static_cast<long>(sos), baseline.end() - 2);

    const struct
    {
        const char* name;
        Bytes bytes;
        bool accepted;
    } cases[] = {
        {"sequential", baseline, true},
        {"sequential with its scan twice", withScans(baseline, baselineScan, 1), false},
        {"progressive", progressive, true},
        {"progressive of 64 scans", withScans(progressive, lastScan, 58), true},
        {"progressive of 65 scans", withScans(progressive, lastScan, 59), false},
    };
    for (auto& c : cases)
    {
        CDibImage img;
        EXPECT_EQ(c.accepted, img.Decode(c.bytes.data(), c.bytes.size())) << c.name;
        if (c.accepted)
        {
            EXPECT_EQ(8, img.GetWidth()) << c.name;
        }
    }
}

// Asymmetric 3 x 2 image: A B C / D E F (values in red).
TEST(DibImage, RotatesEitherWayAndHalfRound)
{
    auto make = [] {
        CDibImage img;
        img.Create(3, 2, {0, 0, 0, 255});
        // Pixel i gets the letter 'A' + i in its red channel, so a rotated picture can be read
        // back as text.
        for (int i = 0; i < 6; ++i)
            img.SetPixelColor(i % 3, i / 3, {static_cast<BYTE>('A' + i), 0, 0, 255});
        return img;
    };
    struct
    {
        const char* name;
        // A pointer to the member function lets one loop try all three turns. A quarter turn swaps
        // the sides, a half turn keeps them.
        void (CDibImage::*turn)();
        int w, h;
        const char* rows;
    } cases[] = {
        {"right (clockwise)", &CDibImage::RotateRight, 2, 3, "DAEBFC"},
        {"left", &CDibImage::RotateLeft, 2, 3, "CFBEAD"},
        {"180", &CDibImage::Rotate180, 3, 2, "FEDCBA"},
    };
    for (auto& c : cases)
    {
        CDibImage img = make();
        (img.*c.turn)();
        ASSERT_EQ(c.w, img.GetWidth()) << c.name;
        ASSERT_EQ(c.h, img.GetHeight()) << c.name;
        std::string got;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                got += static_cast<char>(img.GetPixelColor(x, y).r);
        EXPECT_EQ(c.rows, got) << c.name;
    }
    CDibImage left = make(), right = make();
    left.RotateLeft();
    left.RotateLeft();
    right.Rotate180();
    // 24 bytes are six pixels of four bytes.
    EXPECT_EQ(0, memcmp(left.GetBits(), right.GetBits(), 24)) << "two lefts make a half turn";
}

TEST(DibImage, RotationCarriesPaletteIndexes)
{
    // Turning 3 x 2 to the right gives 2 x 3, and the old top-left corner ends at (1, 0). The
    // indexes must move along with the colours.
    CDibImage img = FromBytes(fixture::Wbmp({"#..", "..."}), CDibImage::FormatWbmp);
    img.RotateRight();
    EXPECT_EQ(0, img.GetPixelIndex(1, 0)) << "black corner moves to top-right";
    EXPECT_EQ(1, img.GetPixelIndex(0, 0));
}

TEST(DibImage, SmoothStretchBlendsNearestDoesNot)
{
    CDibImage img;
    img.Create(2, 1, {0, 0, 0, 255});
    img.SetPixelColor(1, 0, {255, 255, 255, 255});

    CDibImage hard = img.Resample(8, 1, false);
    CDibImage soft = img.Resample(8, 1, true);
    ASSERT_TRUE(soft.IsValid());
    // last starts below the lowest red value, so the first comparison holds for black too.
    int between = 0, last = -1;
    for (int x = 0; x < 8; ++x)
    {
        int h = hard.GetPixelColor(x, 0).r, s = soft.GetPixelColor(x, 0).r;
        EXPECT_TRUE(h == 0 || h == 255) << x;
        EXPECT_GE(s, last) << "smooth ramp rises";
        last = s;
        between += s > 0 && s < 255;
    }
    // If pixel centres are matched and colours blended linearly, outputs 2 to 5 fall 1/8, 3/8, 5/8
    // and 7/8 of the way from black to white; the outer ones lie beyond a source centre and keep
    // its colour.
    EXPECT_GE(between, 4);
    EXPECT_EQ(0, soft.GetPixelColor(0, 0).r);
    EXPECT_EQ(255, soft.GetPixelColor(7, 0).r);

    // Shrinking averages areas: a 4 x 4 checker becomes even grey.
    CDibImage checker;
    checker.Create(4, 4, {0, 0, 0, 255});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            if ((x + y) % 2)
                checker.SetPixelColor(x, y, {255, 255, 255, 255});
    // Each output pixel covers a 2 x 2 block with two black and two white pixels, so the mean is
    // 127.5 and may round either way.
    CDibImage small = checker.Resample(2, 2, true);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Near(small.GetPixelColor(i % 2, i / 2).r, 128, 1)) << i;
}

TEST(DibImage, SmoothStretchDoesNotBleedTransparentColour)
{
    CDibImage img;
    img.Create(2, 1, {200, 0, 0, 255});
    img.SetPixelColor(1, 0, {0, 255, 0, 0}); // transparent green
    // The green pixel is transparent twice over, by its own alpha and by the key colour, and
    // neither may let green into the blend.
    img.SetTransColor({0, 255, 0, 255});
    CDibImage soft = img.Resample(6, 1, true);
    ASSERT_TRUE(soft.AlphaIsValid());
    for (int x = 0; x < 6; ++x)
    {
        auto p = soft.GetPixelColor(x, 0);
        // The colour of a fully transparent pixel is not seen, so it is not compared. Where a
        // pixel shows at all, its red must be the full 200, not 200 thinned by the neighbour.
        if (p.a)
        {
            EXPECT_EQ(200, p.r) << x;
            EXPECT_EQ(0, p.g) << x << ": no green fringe";
        }
    }
    EXPECT_EQ(255, soft.GetPixelColor(0, 0).a);
    EXPECT_EQ(0, soft.GetPixelColor(5, 0).a);
    // A target without width and a source without pixels both give an empty image.
    EXPECT_FALSE(img.Resample(0, 4, true).IsValid());
    EXPECT_FALSE(CDibImage().Resample(4, 4, true).IsValid());
}
