// The client's image objects: decoded pictures kept as 32-bit BGRA rows
// (top row first), with the file's palette and indexes where it had one,
// transparency, alpha and animation frames. Decodes BMP, JPEG, PNG, GIF
// (all frames) and TGA through stb_image, WBMP and PCX itself; ICO through
// the Win32 icon functions, TIFF (its first page) through Windows' imaging
// component and placeable WMF by GDI playback (win32 build only). JPEG 2000
// and MNG are not read: loading them fails cleanly.
#pragma once

#include "AfxTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDibImage
{
public:
    enum Format : DWORD
    {
        FormatUnknown = 0,
        FormatBmp,
        FormatGif,
        FormatJpg,
        FormatPng,
        FormatIco,
        FormatTif,
        FormatTga,
        FormatPcx,
        FormatWbmp,
        FormatWmf,
        FormatJ2k,
        FormatMng,
    };

    struct Rgba
    {
        BYTE r, g, b, a;
    };

    // The largest picture accepted: either side, and the pixels of one
    // picture or of all an animation's frames together, so a forged header
    // can ask neither for gigabytes nor for seconds of decoding.
    enum { MAX_SIDE = 8192, MAX_PIXELS = 4096 * 4096 };
    static bool SizeAccepted(long long width, long long height)
    {
        return width > 0 && height > 0 && width <= MAX_SIDE && height <= MAX_SIDE &&
               width * height <= MAX_PIXELS;
    }

    CDibImage() = default;
    // Decodes a buffer; IsValid tells whether it worked.
    CDibImage(const BYTE* data, size_t size, DWORD format);
    CDibImage(const CDibImage& other) { Copy(other); }
    CDibImage& operator=(const CDibImage& other);
    ~CDibImage();

    // Decoding. FormatUnknown detects the format from the bytes (then, for
    // formats without a signature, from the file's extension). A given format
    // must match the bytes' signature. On failure the image is emptied.
    bool Load(LPCTSTR path, DWORD format = FormatUnknown);
    bool Decode(const BYTE* data, size_t size, DWORD format = FormatUnknown);
    static DWORD FormatFromBytes(const BYTE* data, size_t size);
    static DWORD FormatFromExtension(LPCTSTR path);
    void Destroy();
    void Copy(const CDibImage& other);
    // A blank true-colour image, every pixel the given colour.
    bool Create(int width, int height, Rgba fill);

    bool IsValid() const { return m_width > 0 && m_height > 0; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    DWORD GetType() const { return m_format; }

    // Pixels: BGRA, width * 4 bytes a row, top row first.
    const BYTE* GetBits() const { return m_pixels.empty() ? nullptr : m_pixels.data(); }
    Rgba GetPixelColor(int x, int y) const;
    bool SetPixelColor(int x, int y, Rgba c);

    // Palette: the file's colours for palette formats (BMP up to 8 bits,
    // PNG colour type 3, GIF, WBMP); empty for true colour.
    int GetNumColors() const { return static_cast<int>(m_palette.size()); }
    DWORD GetPaletteSize() const { return static_cast<DWORD>(m_palette.size() * 4); }
    Rgba GetPaletteColor(int index) const;
    // The palette index of a pixel; 0 for true colour or outside the image.
    BYTE GetPixelIndex(int x, int y) const;
    // The palette entry closest to c (squared RGB distance, first of equals);
    // -1 without a palette.
    int GetNearestIndex(Rgba c) const;

    // Transparency: an index (palette images) or a colour that is drawn
    // transparent. GIF and PNG set them from the file.
    int GetTransIndex() const { return m_transIndex; }
    void SetTransIndex(int index);
    bool HasTransColor() const { return m_hasTransColor; }
    Rgba GetTransColor() const { return m_transColor; }
    void SetTransColor(Rgba c);
    void ClearTransparency();
    bool IsTransparent() const { return m_transIndex >= 0 || m_hasTransColor; }

    // Alpha: valid when the file carried a real alpha channel.
    bool AlphaIsValid() const { return m_alphaValid; }
    BYTE GetAlpha(int x, int y) const;
    // What drawing uses: the alpha channel, else 0 where the pixel is the
    // transparent colour or index, else 255.
    BYTE EffectiveAlpha(int x, int y) const;

    // Animation: frame 0 is this image; frames 1.. are kept beside it with
    // their delays in milliseconds.
    int GetNumFrames() const { return 1 + static_cast<int>(m_frames.size()); }
    const CDibImage* GetFrame(int index) const;
    int GetFrameDelay(int index) const;

    // Geometry. Rotations turn frame 0 (and its indexes).
    void RotateLeft();
    void RotateRight();
    void Rotate180();
    // A copy of frame 0 at another size: smooth filters (bilinear when
    // growing, area average when shrinking), else nearest pixel.
    CDibImage Resample(int width, int height, bool smooth) const;

#ifdef _WIN32
    // Drawing (win32): at (x, y) with a size (-1 keeps the image's), or into
    // a rectangle, limited to clip when given; transparent and alpha pixels
    // are blended. Answers false when there is nothing valid to draw.
    bool Draw(HDC hdc, int x, int y, int cx = -1, int cy = -1, const RECT* clip = nullptr,
              bool smooth = false) const;
    bool Draw(HDC hdc, const RECT& rect, const RECT* clip = nullptr, bool smooth = false) const;
    // Copies a device-dependent or DIB bitmap (opaque).
    bool CreateFromHBITMAP(HBITMAP hBitmap);
    // A new 32-bit top-down DIB section of frame 0, for GDI callers.
    HBITMAP MakeBitmap() const;
#endif

private:
    bool DecodeStb(const BYTE* data, size_t size, DWORD format);
    bool DecodeWbmp(const BYTE* data, size_t size);
    bool DecodePcx(const BYTE* data, size_t size);
    bool DecodeIco(const BYTE* data, size_t size); // per platform
    bool DecodeTif(const BYTE* data, size_t size); // per platform
    bool DecodeWmf(const BYTE* data, size_t size); // per platform
    static bool ReadFile(LPCTSTR path, std::vector<BYTE>& out); // per platform
    void AttachPalette(const std::vector<Rgba>& palette, int transIndex);
    void SetSize(int width, int height);

    int m_width = 0;
    int m_height = 0;
    DWORD m_format = FormatUnknown;
    std::vector<BYTE> m_pixels;  // BGRA
    std::vector<BYTE> m_indexes; // one per pixel for palette images
    std::vector<Rgba> m_palette;
    int m_transIndex = -1;
    bool m_hasTransColor = false;
    Rgba m_transColor{0, 0, 0, 0};
    bool m_alphaValid = false;
    std::vector<std::unique_ptr<CDibImage>> m_frames;
    std::vector<int> m_delays; // per frame, frame 0 first
};
