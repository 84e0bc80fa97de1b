// Sprite-package decoding: header, palette, frames of run-length or zlib
// planes, trailer; and ".quad" palettes.
#include "SpritePackage.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Puts the low byte first whatever the alignment of p: bytes 0x34, 0x12 give 0x1234. The caller
// has already checked that the bytes are there.
uint16_t Le16(const BYTE* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t Le32(const BYTE* p)
{
    // The top byte is widened to unsigned before its shift: as an int, a value of 0x80 or more
    // would be shifted into the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The run-length code: a tag byte (low 2 bits the form, high 6 bits count
// bits 0-5), then for the long forms a count byte (bits 6-13), then one value
// (runs) or count values (literals). Values are nValue bytes.
bool DecodeRuns(const BYTE* pIn, size_t nIn, BYTE* pOut, size_t nCapacity, size_t nValue)
{
    // Neither cursor ever passes its limit, so the subtractions nIn - in and nCapacity - out below
    // cannot wrap.
    size_t in = 0, out = 0;
    while (in < nIn) {
        BYTE tag = pIn[in++];
        // Tag 0x0D is form 1 with count 3: three literal values follow. Tag 0x0E with count byte
        // 0x02 is form 2 with count 3 + 2 * 64 = 131: one value, repeated 131 times.
        size_t count = tag >> 2;
        int form = tag & 3;
        if (form >= 2) {
            if (in >= nIn)
                return false;
            count |= static_cast<size_t>(pIn[in++]) << 6;
        }
        // The division rounds down, so with 3-byte values and 2 bytes of room left it gives 0 and
        // any count above zero fails.
        if (count > (nCapacity - out) / nValue)
            return false;
        if (form == 0 || form == 2) {
            // A run has its value stored even when its count is 0, so the value must be present
            // and is stepped over either way.
            if (nIn - in < nValue)
                return false;
            for (size_t k = 0; k < count; ++k, out += nValue)
                memcpy(pOut + out, pIn + in, nValue);
            in += nValue;
        } else {
            size_t bytes = count * nValue;
            if (nIn - in < bytes)
                return false;
            // An empty plane may come with a null pOut, which memcpy must not get even for zero
            // bytes.
            if (bytes > 0)
                memcpy(pOut + out, pIn + in, bytes);
            in += bytes;
            out += bytes;
        }
    }
    // Output that stops short is a failure too; empty input passes only for a plane of zero bytes.
    return out == nCapacity;
}

bool Inflate(const BYTE* pIn, size_t nIn, BYTE* pOut, size_t nCapacity)
{
    uLongf length = static_cast<uLongf>(nCapacity);
    if (nCapacity == 0) {
        // uncompress needs room for at least one byte of output.
        BYTE scratch;
        // The one byte of room lets uncompress run; the length test then refuses a stream that
        // really produces a byte.
        length = 1;
        return uncompress(&scratch, &length, pIn, static_cast<uLong>(nIn)) == Z_OK && length == 0;
    }
    // uncompress also answers Z_OK for a stream shorter than the room given, so the length it
    // wrote back has to be compared as well.
    return uncompress(pOut, &length, pIn, static_cast<uLong>(nIn)) == Z_OK && length == nCapacity;
}

enum PlaneCode { CODE_RUNS, CODE_ZLIB };

bool DecodePlane(PlaneCode code, const BYTE* pIn, size_t nIn, BYTE* pOut, size_t nCapacity, size_t nValue)
{
    return code == CODE_ZLIB ? Inflate(pIn, nIn, pOut, nCapacity)
                             : DecodeRuns(pIn, nIn, pOut, nCapacity, nValue);
}

// One frame at pOut (D bytes there are the frame's). The colour part is the
// first c bytes of the frame data, the alpha part the next a.
bool DecodePpsFrame(const BYTE* pData, size_t nAvailable, uint32_t c, uint32_t a, uint32_t d,
                    int nFrameFlags, int nCoding, uint64_t nPixels, BYTE* pOut)
{
    PlaneCode colorCode, alphaCode;
    switch (nCoding) {
    case 1:
        // The decoded frame itself.
        if (d > nAvailable)
            return false;
        memcpy(pOut, pData, d);
        return true;
    // The zeros come from the calloc of the pixel buffer in ReadPpsPackage.
    case 2:
        return true; // nothing stored: the frame stays zero
    case 3:
        colorCode = CODE_RUNS;
        alphaCode = CODE_RUNS;
        break;
    case 4:
        colorCode = CODE_RUNS;
        alphaCode = CODE_ZLIB;
        break;
    case 5:
        colorCode = CODE_ZLIB;
        alphaCode = CODE_ZLIB;
        break;
    // The only coding that looks at the frame's own zlib flag, and only for the colour plane.
    case 6:
        colorCode = (nFrameFlags & PPS_FRAME_ZLIB) ? CODE_ZLIB : CODE_RUNS;
        alphaCode = CODE_ZLIB;
        break;
    default:
        return false;
    }

    const BYTE* pColor = pData;
    // Stays inside the package because ReadPpsPackage has checked c and a against the bytes left.
    const BYTE* pAlpha = pData + c;
    const bool indexes = (nFrameFlags & PPS_FRAME_INDEXES) != 0;
    const bool alpha = (nFrameFlags & PPS_FRAME_ALPHA) != 0;
    // Ten by ten pixels need 100 bytes as indexes, 200 as indexes with alpha, and 400 as true
    // colour, with or without stored alpha. The product is 64-bit because 65535 x 65535 pixels of
    // 4 bytes do not fit in 32.
    const uint64_t needed = nPixels * (indexes ? (alpha ? 2 : 1) : 4);
    // From here on d / 2 or d / 4 is at least the pixel count, which keeps MergePlanes inside the
    // planes and inside the frame's d bytes. A larger d is accepted.
    if (d < needed)
        return false;
    const size_t pixels = static_cast<size_t>(nPixels);

    // A lone index plane already has its final layout, so it is decoded straight into the image.
    if (indexes && !alpha)
        return DecodePlane(colorCode, pColor, c, pOut, d, 1);
    if (indexes) {
        std::vector<BYTE> colorPlane(d / 2), alphaPlane(d / 2);
        if (!DecodePlane(colorCode, pColor, c, colorPlane.data(), colorPlane.size(), 1) ||
            !DecodePlane(alphaCode, pAlpha, a, alphaPlane.data(), alphaPlane.size(), 1))
            return false;
        MergePlanes(colorPlane.data(), alphaPlane.data(), pOut, pixels, 8);
        return true;
    }
    // Three quarters of the frame is colour and one quarter alpha: d = 400 gives planes of 300 and
    // 100 bytes.
    std::vector<BYTE> colorPlane(static_cast<size_t>(d / 4) * 3);
    std::vector<BYTE> alphaPlane;
    if (!DecodePlane(colorCode, pColor, c, colorPlane.data(), colorPlane.size(), 3))
        return false;
    if (alpha) {
        alphaPlane.resize(d / 4);
        if (!DecodePlane(alphaCode, pAlpha, a, alphaPlane.data(), alphaPlane.size(), 1))
            return false;
    } else {
        // Without the alpha flag every pixel becomes opaque and the a bytes are not read; the
        // caller still steps over them.
        alphaPlane.assign(pixels, 255);
    }
    MergePlanes(colorPlane.data(), alphaPlane.data(), pOut, pixels, 0x20);
    return true;
}

} // namespace

bool DecodePpsPlane(const BYTE* pPart, BYTE* pOut, size_t nPartSize, size_t nCapacity, int nFrameFlags)
{
    // The zlib flag is tested first, so the index flag matters only to run-length planes, where it
    // sets the value size.
    if (nFrameFlags & PPS_FRAME_ZLIB)
        return Inflate(pPart, nPartSize, pOut, nCapacity);
    return DecodeRuns(pPart, nPartSize, pOut, nCapacity, (nFrameFlags & PPS_FRAME_INDEXES) ? 1 : 3);
}

bool DecodeRgbRuns(const BYTE* pPart, BYTE* pOut, size_t nPartSize, size_t nCapacity)
{
    return DecodeRuns(pPart, nPartSize, pOut, nCapacity, 3);
}

// Nothing is checked here: the caller must supply planes and output large enough for nPixels.
void MergePlanes(const BYTE* pColor, const BYTE* pAlpha, BYTE* pOut, size_t nPixels, int nMode)
{
    if (nMode == 8) {
        for (size_t i = 0; i < nPixels; ++i) {
            pOut[2 * i] = pColor[i];
            pOut[2 * i + 1] = pAlpha[i];
        }
        return;
    }
    for (size_t i = 0; i < nPixels; ++i) {
        // Pixel 2 takes colour bytes 6 to 8 into output bytes 8 to 10, and its alpha goes to byte
        // 11.
        memcpy(pOut + 4 * i, pColor + 3 * i, 3);
        pOut[4 * i + 3] = pAlpha[i];
    }
}

// Everything is built in a local record and copied to pImage only at the end. Buffers the caller's
// record held before are overwritten, not freed.
uint32_t ReadPpsPackage(const BYTE* p, size_t n, ImageRecord* pImage)
{
    if (p == nullptr || n < PPS_HEADER_SIZE || memcmp(p, "pps", 3) != 0)
        return 0;
    const int coding = p[3];
    const uint32_t total = Le32(p + 20);
    // Zero is refused because 0 is also the failure answer. The upper limit holds before anything
    // is allocated and keeps nSize positive.
    if (total == 0 || total > PPS_MAX_DECODED_SIZE)
        return 0;

    ImageRecord image{};
    // The one field taken from the caller's record, so the final copy does not lose it.
    image.nOwnerKey = pImage->nOwnerKey;
    image.nFlags = static_cast<int32_t>(Le32(p + 4));
    image.nFrames = Le16(p + 8);
    image.nWidth = Le16(p + 10);
    image.nHeight = Le16(p + 12);
    image.nColorKey = static_cast<int32_t>(Le32(p + 16));
    image.nSize = static_cast<int32_t>(total);
    image.nPaletteCount = Le16(p + 28);
    // Works at any stage: the record starts zeroed, so buffers not yet allocated are null and
    // freeing them does nothing.
    auto fail = [&image] {
        FreeImageRecord(&image);
        return 0u;
    };

    size_t at = PPS_HEADER_SIZE;
    // The shared palette wins when both flags are set; FreeImageRecord keeps the same precedence.
    if (image.nFlags & IMAGE_GLOBAL_PALETTE) {
        if (n - at < PALETTE_NAME_SIZE)
            return fail();
        memcpy(image.szPaletteName, p + at, PALETTE_NAME_SIZE);
        at += PALETTE_NAME_SIZE;
    } else if (image.nFlags & IMAGE_OWN_PALETTE) {
        size_t bytes = static_cast<size_t>(image.nPaletteCount) * 3;
        if (n - at < bytes)
            return fail();
        // malloc(0) may answer null, which would look like running out of memory; an empty palette
        // keeps a null pointer instead.
        if (bytes > 0) {
            image.pPalette = static_cast<BYTE*>(std::malloc(bytes));
            if (image.pPalette == nullptr)
                return fail();
            memcpy(image.pPalette, p + at, bytes);
        }
        at += bytes;
    }
    // 256 can never equal a one-byte index, so no pixel matches; the header's key is dropped.
    if ((image.nFlags & (IMAGE_GLOBAL_PALETTE | IMAGE_OWN_PALETTE)) && !(image.nFlags & IMAGE_COLOR_KEY))
        image.nColorKey = IMAGE_NO_KEY_INDEX;
    if ((image.nFlags & IMAGE_DELAYS) && image.nFrames > 0) {
        image.pDelays = static_cast<int32_t*>(std::calloc(image.nFrames, sizeof(int32_t)));
        if (image.pDelays == nullptr)
            return fail();
    }
    // Zeroed because some frames store nothing, and bytes no frame covers stay as they are here.
    image.pPixels = static_cast<BYTE*>(std::calloc(total, 1));
    if (image.pPixels == nullptr)
        return fail();

    const uint64_t pixels = static_cast<uint64_t>(image.nWidth) * image.nHeight;
    uint32_t out = 0;
    for (int k = 0; k < image.nFrames; ++k) {
        if (n - at < PPS_FRAME_HEADER_SIZE)
            return fail();
        const BYTE* h = p + at;
        const int frameFlags = Le16(h);
        const uint32_t delay = Le32(h + 4), c = Le32(h + 8), a = Le32(h + 12), d = Le32(h + 16);
        const size_t available = n - at - PPS_FRAME_HEADER_SIZE;
        // Compared by subtraction because c + a could wrap: 0xFFFFFFFF and 1 would add up to 0 and
        // pass.
        if (c > available || a > available - c || d > total - out)
            return fail();
        if (!DecodePpsFrame(h + PPS_FRAME_HEADER_SIZE, available, c, a, d, frameFlags, coding, pixels,
                            image.pPixels + out))
            return fail();
        if (image.pDelays)
            image.pDelays[k] = static_cast<int32_t>(delay);
        // Frames are packed by their decoded size d, not by the pixel count.
        out += d;
        at += PPS_FRAME_HEADER_SIZE + c + a;
    }
    if (image.nFlags & IMAGE_TRAILER) {
        if (n - at < 4)
            return fail();
        uint32_t trailer = Le32(p + at);
        // A trailer of 0x00010002 gives nTrailerA 1 and nTrailerB 2.
        image.nTrailerA = static_cast<uint16_t>(trailer >> 16);
        image.nTrailerB = static_cast<uint16_t>(trailer & 0xFFFF);
    }
    *pImage = image;
    return total;
}

void FreeImageRecord(ImageRecord* pImage)
{
    if (pImage->nFlags & IMAGE_DELAYS)
        std::free(pImage->pDelays);
    // A shared palette belongs to its GlobalPalette. nFlags must therefore still be what it was
    // when the buffers were set up.
    if ((pImage->nFlags & IMAGE_OWN_PALETTE) && !(pImage->nFlags & IMAGE_GLOBAL_PALETTE))
        std::free(pImage->pPalette);
    std::free(pImage->pPixels);
    *pImage = ImageRecord{};
}

bool ReadGlobalPalette(GlobalPalette* pPalette, const BYTE* pBytes, size_t nLength)
{
    if (pBytes == nullptr || nLength < PALETTE_NAME_SIZE + 2)
        return false;
    const uint16_t count = Le16(pBytes + PALETTE_NAME_SIZE);
    // The count is limited first, then the rest of the file must hold it: 256 colours need 34 +
    // 768 = 802 bytes. Further bytes are ignored, and a failure leaves pPalette untouched.
    if (count > PALETTE_MAX_COLORS || nLength - (PALETTE_NAME_SIZE + 2) < count * 3u)
        return false;
    *pPalette = GlobalPalette{};
    memcpy(pPalette->szName, pBytes, PALETTE_NAME_SIZE);
    memcpy(pPalette->aColors, pBytes + PALETTE_NAME_SIZE + 2, count * 3u);
    pPalette->nCount = count;
    return true;
}
