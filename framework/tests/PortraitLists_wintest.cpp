/*
 * Checks that portrait bitmaps are loaded once each into a large and a small image list, with a
 * default icon taking the place of files that are missing or unreadable. The test writes small
 * bitmaps into a folder of its own, loads them by portrait number and compares the returned image
 * indexes. Those indexes follow the order of first loading, so the sequence of calls matters. A
 * subclass supplies the default icon and counts its loads.
 */
#include "PortraitLists.h"

#include "ZflSystem.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Portraits below a fixture folder; the default icon is made here, since
// the test program has no icon resources, and its loads are counted.
class FixturePortraits : public CPortraitLists {
public:
    int m_nDefaultLoads = 0;

protected:
    HICON LoadDefaultIcon() override
    {
        ++m_nDefaultLoads;
        // One bit per pixel, 128 bytes per mask. A clear AND bit with a set XOR bit is an opaque
        // white pixel.
        std::vector<BYTE> andMask(32 * 32 / 8, 0x00), xorMask(32 * 32 / 8, 0xFF);
        return CreateIcon(GetModuleHandleA(nullptr), 32, 32, 1, 1, andMask.data(), xorMask.data());
    }
};

void WriteBmp(const std::string& path, int width, int height)
{
    // Bitmap rows are padded to a multiple of four bytes: a width of 33 needs 99 bytes and takes
    // 100, while 32 needs 96 and takes no padding.
    const int stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER fh = {};
    BITMAPINFOHEADER ih = {};
    ih.biSize = sizeof ih;
    ih.biWidth = width;
    ih.biHeight = height;
    ih.biPlanes = 1;
    ih.biBitCount = 24;
    // The letters "BM" in little-endian order, which mark a bitmap file.
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof fh + sizeof ih;
    fh.bfSize = fh.bfOffBits + (DWORD)(stride * height);
    std::vector<BYTE> pixels((size_t)(stride * height), 0x40);
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    std::fwrite(&fh, sizeof fh, 1, f);
    std::fwrite(&ih, sizeof ih, 1, f);
    std::fwrite(pixels.data(), 1, pixels.size(), f);
    std::fclose(f);
}

} // namespace

TEST(PortraitLists, LoadsFilesOnceAndFallsBackToTheDefaultIcon)
{
    std::string folder = std::string(ZflGetProgramFolder()) + "portrait_fixture\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    WriteBmp(folder + "7_0.bmp", 32, 32);
    WriteBmp(folder + "9_0.bmp", 96, 32); // wider than one image: still one
    FILE* f = std::fopen((folder + "8_0.bmp").c_str(), "wb");
    std::fputs("not a bitmap", f);
    std::fclose(f);
    // Portrait 5 is the missing-file case, so a leftover from an earlier run has to go.
    std::remove((folder + "5_0.bmp").c_str());

    FixturePortraits p;
    // A lookup alone doesn't load anything; an unknown portrait gives -1.
    EXPECT_EQ(-1, p.GetPortraitImage(7));
    EXPECT_EQ(0, p.LoadPortrait(folder.c_str(), 7));
    EXPECT_EQ(0, p.LoadPortrait(folder.c_str(), 7)); // mapped already
    EXPECT_EQ(0, p.m_nDefaultLoads);

    EXPECT_EQ(1, p.LoadPortrait(folder.c_str(), 5)); // missing file: the default icon
    EXPECT_EQ(1, p.LoadPortrait(folder.c_str(), 5));
    EXPECT_EQ(1, p.m_nDefaultLoads); // once per portrait number

    EXPECT_EQ(2, p.LoadPortrait(folder.c_str(), 8)); // unreadable file
    EXPECT_EQ(2, p.m_nDefaultLoads);
    EXPECT_EQ(3, p.LoadPortrait(folder.c_str(), 9));

    // One image per portrait in both lists. If the 96-pixel bitmap were split into 32-pixel
    // images, it would add three and the count would be 6.
    EXPECT_EQ(4, p.GetLargeList().GetImageCount());
    EXPECT_EQ(4, p.GetSmallList().GetImageCount());
    EXPECT_EQ(1, p.GetPortraitImage(5));
    IMAGEINFO info;
    // Index 3 is portrait 9, the wide bitmap, which must also come out 16 pixels wide in the small
    // list.
    ASSERT_TRUE(p.GetSmallList().GetImageInfo(3, &info));
    EXPECT_EQ(16, info.rcImage.right - info.rcImage.left);

    for (const char* name : {"7_0.bmp", "8_0.bmp", "9_0.bmp"})
        std::remove((folder + name).c_str());
    // This only removes an empty folder, so the bitmaps are deleted first.
    RemoveDirectoryA(folder.c_str());
}
