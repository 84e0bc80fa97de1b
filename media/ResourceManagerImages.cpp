// The resource manager's image loaders: sprite packages with shared
// palettes, and image files through the platform's image objects.
#include "ResourceManager.h"

#include "DibImage.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The most bytes all frames of a decoded image file may take.
constexpr uint64_t kMaxImageBytes = 256u << 20;

// Matches the extension with its dot, exactly and case-sensitively: ".png" gives FormatPng, while
// ".PNG" or ".jpeg" gives FormatUnknown, which DecodeImageFile treats as a failure. Callers must
// therefore pass lower case.
DWORD FormatOfExtension(LPCSTR pszExtension)
{
    static const struct {
        const char* pszExtension;
        DWORD nFormat;
    } kFormats[] = {
        {".gif", CDibImage::FormatGif}, {".bmp", CDibImage::FormatBmp}, {".png", CDibImage::FormatPng},
        {".jpg", CDibImage::FormatJpg}, {".ico", CDibImage::FormatIco}, {".tif", CDibImage::FormatTif},
        {".tga", CDibImage::FormatTga}, {".pcx", CDibImage::FormatPcx}, {".wbmp", CDibImage::FormatWbmp},
        {".wmf", CDibImage::FormatWmf},
    };
    // ".mng" picks a format the image objects do not read.
    for (const auto& f : kFormats)
        if (strcmp(pszExtension, f.pszExtension) == 0)
            return f.nFormat;
    return CDibImage::FormatUnknown;
}

} // namespace

// Attaches a fresh ImageRecord to the record before anything is read, so after a failure pData
// still holds that empty record and releasing the resource has to free it. An earlier pData is
// overwritten, not freed, so the record must come in unloaded.
int CResourceManager::LoadImageResource(ResourceRecord* pRecord)
{
    auto* pImage = new ImageRecord{};
    pImage->nOwnerKey = pRecord->nKey;
    pImage->nColorKey = 0xFF00FF;
    pImage->nFlags = IMAGE_COLOR_KEY;
    pRecord->pData = pImage;

    if (pRecord->nFormat == KIND_PPS) {
        uint32_t length = pRecord->nLength;
        BYTE* pBytes = ReadResourceBytes(pRecord->path.c_str(), pRecord->nFlags, pRecord->nOffset, &length);
        // A stored length of 0 asked for the whole file; the size found is kept so that later
        // reads know it.
        if (pRecord->nLength == 0)
            pRecord->nLength = length;
        // LoadPpsImage takes over the bytes and accepts null, so nothing is deleted here, unlike
        // in the branches below.
        return LoadPpsImage(pBytes, length, pImage) != 0;
    }
    // With a length set, the path may name a package file, so the format hash supplies the
    // extension. With length 0 the path is the image itself and its own extension decides.
    if (pRecord->nLength != 0) {
        uint32_t length = pRecord->nLength;
        BYTE* pBytes = ReadResourceBytes(pRecord->path.c_str(), pRecord->nFlags, pRecord->nOffset, &length);
        int ok = pBytes && DecodeImageFile(pBytes, length, GetFormatExtension(pRecord->nFormat), pImage);
        delete[] pBytes;
        if (!ok) {
            WriteGameLog("资源包图片%d,%d,%d加载失败!", pRecord->nKey, pRecord->nCheckA, pRecord->nCheckB);
            return 0;
        }
        return 1;
    }
    char extension[ENGINE_PATH_SIZE];
    GetFileExtension(pRecord->path.c_str(), extension);
    LowerCaseAscii(extension);
    // LoadFileData gets a writable, zero-terminated copy, which the const path string could not
    // give.
    std::vector<char> path(pRecord->path.begin(), pRecord->path.end());
    path.push_back('\0');
    size_t length = 0;
    BYTE* pBytes = LoadFileData(path.data(), &length);
    int ok = pBytes && DecodeImageFile(pBytes, length, extension, pImage);
    delete[] pBytes;
    if (!ok) {
        WriteGameLog("图片%s加载失败!", pRecord->path.c_str());
        return 0;
    }
    return 1;
}

// Owns pBytes from the call on and frees them right after parsing, whatever the result. An image
// with a palette of its own, or none, is finished then; one flagged IMAGE_GLOBAL_PALETTE still
// needs its named palette, which must have been entered before.
uint32_t CResourceManager::LoadPpsImage(BYTE* pBytes, size_t nLength, ImageRecord* pImage)
{
    if (pBytes == nullptr)
        return 0;
    uint32_t size = ReadPpsPackage(pBytes, nLength, pImage);
    delete[] pBytes;
    if (size == 0 || !(pImage->nFlags & IMAGE_GLOBAL_PALETTE))
        return size;
    GlobalPalette* pPalette = FindPalette(pImage->szPaletteName);
    if (pPalette == nullptr) {
        WriteGameLog("pps:结构加载错误,全局调色板%s未在内存中!", pImage->szPaletteName);
        return 0;
    }
    // The shared palette may be longer than the image asks for but not shorter: an image of 200
    // colours accepts a palette of 256 and refuses one of 128, whose end its indexes could pass.
    if (pPalette->nCount < pImage->nPaletteCount) {
        WriteGameLog("pps:结构加载错误,全局调色板%s长度不匹配!", pImage->szPaletteName);
        return 0;
    }
    pImage->szPaletteName[0] = '\0';
    // No copy is made here: the image uses the pointer Colours() returns, and IMAGE_GLOBAL_PALETTE
    // stays set to tell it from a palette of the image's own.
    pImage->pPalette = pPalette->Colours();
    return size;
}

// Builds the result in a local record and replaces *pImage only as the last step, so a return of 0
// leaves the caller's record as it was.
int CResourceManager::DecodeImageFile(const BYTE* pBytes, size_t nLength, LPCSTR pszExtension, ImageRecord* pImage)
{
    const DWORD format = FormatOfExtension(pszExtension);
    CDibImage picture;
    if (format == CDibImage::FormatUnknown || !picture.Decode(pBytes, nLength, format))
        return 0;
    const int width = picture.GetWidth(), height = picture.GetHeight();
    const int frames = picture.GetNumFrames();
    // These three are stored in 16-bit fields, where 65536 would turn into 0.
    if (width > 0xFFFF || height > 0xFFFF || frames > 0xFFFF)
        return 0;
    const bool fileKey = format == CDibImage::FormatGif || format == CDibImage::FormatPng;
    const DWORD paletteBytes = picture.GetPaletteSize();
    // At four bytes an entry this range means 1 to 256 colours, as many as a one-byte index can
    // tell apart.
    bool paletted = paletteBytes >= 4 && paletteBytes <= 1027;
    // A frame with colours outside the palette (a table of its own) has no
    // indexes: then every frame is kept in true colour, and the transparent
    // index the palette had is carried by the decoded alpha.
    for (int k = 1; paletted && k < frames; ++k) {
        const CDibImage* pFrame = picture.GetFrame(k);
        paletted = pFrame != nullptr && pFrame->GetPaletteSize() == paletteBytes;
    }
    const bool alpha = picture.AlphaIsValid() || (!paletted && picture.GetTransIndex() >= 0);
    // The first factor is widened so the product is formed in 64 bits and cannot wrap before the
    // limit check. Two frames of 100 x 50 are 10000 pixels: 10000 bytes as indexes, 20000 as index
    // and alpha pairs, 40000 in true colour.
    const uint64_t pixels = static_cast<uint64_t>(frames) * width * height;
    const uint64_t size = pixels * (paletted ? (alpha ? 2 : 1) : 4);
    if (size > kMaxImageBytes)
        return 0;

    ImageRecord image{};
    image.nOwnerKey = pImage->nOwnerKey;
    image.nColorKey = pImage->nColorKey;
    image.nFlags = IMAGE_COLOR_KEY | (alpha ? IMAGE_ALPHA : 0) | (frames > 1 ? IMAGE_DELAYS : 0);
    image.nWidth = static_cast<uint16_t>(width);
    image.nHeight = static_cast<uint16_t>(height);
    image.nFrames = static_cast<uint16_t>(frames);
    image.nSize = static_cast<int32_t>(size);
    // An allocation of 0 bytes may return null, which would look like a lack of memory.
    image.pPixels = static_cast<BYTE*>(std::malloc(size ? size : 1));
    if (image.pPixels == nullptr)
        return 0;

    // What marks a transparent pixel: an index, or a colour.
    int transIndex = -1;
    bool haveKeyColor = false;
    CDibImage::Rgba keyColor{};
    if (paletted) {
        const int entries = picture.GetNumColors();
        image.nFlags |= IMAGE_OWN_PALETTE;
        image.nPaletteCount = static_cast<uint16_t>(entries);
        // Three bytes a colour, red first, so entry 5 lies at bytes 15 to 17. True-colour pixels
        // below run the other way, blue first.
        image.pPalette = static_cast<BYTE*>(std::malloc(static_cast<size_t>(entries) * 3));
        if (image.pPalette == nullptr) {
            FreeImageRecord(&image);
            return 0;
        }
        for (int i = 0; i < entries; ++i) {
            CDibImage::Rgba c = picture.GetPaletteColor(i);
            image.pPalette[3 * i] = c.r;
            image.pPalette[3 * i + 1] = c.g;
            image.pPalette[3 * i + 2] = c.b;
        }
        // GIF and PNG files name their own transparent index and the default key is ignored.
        // Without one, transIndex stays negative and matches no pixel.
        if (fileKey) {
            transIndex = picture.GetTransIndex();
            image.nColorKey = transIndex >= 0 ? transIndex : IMAGE_NO_KEY_INDEX;
        } else {
            const COLORREF key = static_cast<COLORREF>(image.nColorKey);
            const CDibImage::Rgba want{GetRValue(key), GetGValue(key), GetBValue(key), 255};
            const int nearest = picture.GetNearestIndex(want);
            const CDibImage::Rgba got = picture.GetPaletteColor(nearest);
            // Only an exact match counts. For the key 0xFF00FF a nearest entry of 254, 0, 255 is
            // refused and the image loses its colour key, rather than having a similar colour turn
            // transparent.
            if (nearest >= 0 && got.r == want.r && got.g == want.g && got.b == want.b) {
                transIndex = nearest;
                image.nColorKey = nearest;
            } else {
                image.nFlags &= ~IMAGE_COLOR_KEY;
            }
        }
    } else if (fileKey) {
        haveKeyColor = picture.HasTransColor();
        if (haveKeyColor) {
            keyColor = picture.GetTransColor();
            image.nColorKey = static_cast<int32_t>(RGB(keyColor.r, keyColor.g, keyColor.b));
        }
    } else {
        const COLORREF key = static_cast<COLORREF>(image.nColorKey);
        keyColor = {GetRValue(key), GetGValue(key), GetBValue(key), 255};
        haveKeyColor = true;
    }

    if (frames > 1) {
        image.pDelays = static_cast<int32_t*>(std::malloc(sizeof(int32_t) * static_cast<size_t>(frames)));
        if (image.pDelays == nullptr) {
            FreeImageRecord(&image);
            return 0;
        }
        // The first frame gets a fixed 100 ms; only the later ones take their delay from the file.
        image.pDelays[0] = 100;
        // The image objects keep delays in milliseconds already.
        for (int k = 1; k < frames; ++k)
            image.pDelays[k] = picture.GetFrameDelay(k);
    }

    uint64_t counted = 0;
    BYTE* pOut = image.pPixels;
    for (int k = 0; k < frames; ++k) {
        const CDibImage* pFrame = picture.GetFrame(k);
        // The pixel buffer was sized from the first picture's dimensions, so a frame of another
        // size would overrun it or leave a gap.
        if (pFrame == nullptr || pFrame->GetWidth() != width || pFrame->GetHeight() != height) {
            FreeImageRecord(&image);
            return 0;
        }
        const BYTE* pBits = pFrame->GetBits();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Four bytes a pixel with no padding between rows: at width 10, pixel (3, 2)
                // starts at (2 * 10 + 3) * 4 = 92.
                const BYTE* px = pBits + (static_cast<size_t>(y) * width + x) * 4;
                if (paletted) {
                    const BYTE index = pFrame->GetPixelIndex(x, y);
                    *pOut++ = index;
                    // The alpha byte follows its index, which is the factor of 2 in the size
                    // above.
                    if (alpha)
                        *pOut++ = px[3];
                    if (index == transIndex)
                        ++counted;
                    continue;
                }
                pOut[0] = px[0];
                pOut[1] = px[1];
                pOut[2] = px[2];
                if (alpha) {
                    pOut[3] = px[3];
                } else if (haveKeyColor && px[2] == keyColor.r && px[1] == keyColor.g && px[0] == keyColor.b) {
                    // A key pixel keeps its colour and gets alpha 0, so it is see-through even
                    // though IMAGE_ALPHA is not set.
                    pOut[3] = 0;
                    ++counted;
                } else {
                    pOut[3] = 255;
                }
                pOut += 4;
            }
        }
    }
    // A key that no pixel uses is dropped. With alpha the count says nothing, as true-colour
    // pixels are not counted there.
    if (!alpha && counted == 0)
        image.nFlags &= ~IMAGE_COLOR_KEY;
    // Frees what the caller's record held, then hands over the new buffers by plain assignment;
    // from here on they belong to *pImage and must not be freed through the local record.
    FreeImageRecord(pImage);
    *pImage = image;
    return 1;
}
