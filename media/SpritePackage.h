// Sprite packages (".pps"): a header, an own palette or the name of a
// shared one, and frames of up to two compressed planes (colour and alpha)
// under one of six codings, decoded into the engine's ImageRecord. Named
// palettes (".quad") are read here too. Packages are outside input: every
// read and write is bounded by the package's length and the sizes its
// header gives, and a damaged package fails instead of loading.
#pragma once

#include "AfxTypes.h"

#include <cstddef>
#include <cstdint>

enum ImageFlags : int32_t {
    IMAGE_COLOR_KEY = 0x1,
    IMAGE_GLOBAL_PALETTE = 0x2,
    IMAGE_OWN_PALETTE = 0x4,
    IMAGE_ALPHA = 0x8,
    IMAGE_DELAYS = 0x10,
    IMAGE_TRAILER = 0x20,
};

enum { IMAGE_NO_KEY_INDEX = 256, PALETTE_NAME_SIZE = 32, PALETTE_MAX_COLORS = 256 };

// The engine's decoded image. Pixels: true colour 4 bytes a pixel (from a
// package the three stored colour bytes and alpha; from an image file blue,
// green, red, alpha); palette images 1 byte (index), or 2 (index, alpha)
// with IMAGE_ALPHA. Frames lie one after the other, each top row first.
// Pixels, delays and an own palette are malloc'ed; with IMAGE_GLOBAL_PALETTE
// the palette points into a shared GlobalPalette once the manager has
// resolved the package's palette name (kept beside it until then).
struct ImageRecord {
    int32_t nOwnerKey;
    uint16_t nWidth, nHeight;
    BYTE* pPixels;
    int32_t nSize;
    int32_t nColorKey; // a colour (red in the low byte), or an index (256: none)
    uint16_t nFrames;
    int32_t nFlags;
    BYTE* pPalette; // RGB triples
    uint16_t nPaletteCount;
    int32_t* pDelays; // milliseconds, one per frame
    uint16_t nTrailerA, nTrailerB;
    char szPaletteName[PALETTE_NAME_SIZE + 1];
};

// A named palette. The name keeps a terminator after its 32 bytes.
struct GlobalPalette {
    char szName[PALETTE_NAME_SIZE + 1];
    BYTE aColors[PALETTE_MAX_COLORS * 3];
    int32_t nCount;

    BYTE* Colours() { return aColors; }
};

// Frame coding and frame flags.
enum {
    PPS_HEADER_SIZE = 32,
    PPS_FRAME_HEADER_SIZE = 20,
    PPS_FRAME_INDEXES = 0x1,
    PPS_FRAME_ALPHA = 0x4,
    PPS_FRAME_ZLIB = 0x20,
};

// The largest total decoded size a package may ask for.
constexpr uint64_t PPS_MAX_DECODED_SIZE = 64u << 20;

// Decodes a whole package into the image and answers its total decoded
// size; 0 for a wrong magic or a damaged package, and the image is then left
// as it was.
uint32_t ReadPpsPackage(const BYTE* pPackage, size_t nLength, ImageRecord* pImage);

// One plane: zlib's uncompress (frame flag 0x20), else the run-length code
// with 1-byte values (frame flag 1) or 3-byte values. True only when the
// plane decodes to exactly nCapacity bytes from exactly nPartSize bytes.
bool DecodePpsPlane(const BYTE* pPart, BYTE* pOut, size_t nPartSize, size_t nCapacity, int nFrameFlags);
// The run-length code with 3-byte values.
bool DecodeRgbRuns(const BYTE* pPart, BYTE* pOut, size_t nPartSize, size_t nCapacity);
// Interleaves nPixels pixels: mode 8 (index, alpha), any other mode (three
// colour bytes, alpha).
void MergePlanes(const BYTE* pColor, const BYTE* pAlpha, BYTE* pOut, size_t nPixels, int nMode);

// Frees the delays (IMAGE_DELAYS), an owned palette (IMAGE_OWN_PALETTE
// without IMAGE_GLOBAL_PALETTE) and the pixels, then zeroes every field.
void FreeImageRecord(ImageRecord* pImage);

// A ".quad" palette: name (32 bytes), count (u16, at most 256), then count
// RGB triples. False for a count above 256 or a file too short for it.
bool ReadGlobalPalette(GlobalPalette* pPalette, const BYTE* pBytes, size_t nLength);
