// Image objects: decoding, pixels, palette, transparency, frames, rotation
// and resampling. Portable: the win32-only parts are in DibImage_win.cpp.
#include "DibImage.h"
#include "StbImage.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace
{
// Decodes image bytes into pixels and works on the result. Decode settles the format, passes the
// bytes to one decoder and empties the image if that fails. m_pixels holds four bytes a pixel, in
// the order blue, green, red, alpha; a palette image also has m_indexes and m_palette beside it,
// and SetPixelColor drops both. The image itself is frame 0 and later frames sit in m_frames.
// EffectiveAlpha decides which kind of transparency counts, and the smooth path of Resample builds
// on it. The helpers here read palettes and colour keys from the raw file, since the decoder
// delivers expanded colours.
uint32_t Be32(const BYTE* p) { return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }
// The top byte is widened before the shift, as shifting it in an int could reach the sign bit. The
// caller makes sure that the bytes are there.
uint32_t Le32(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Le16(const BYTE* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

using Palette = std::vector<CDibImage::Rgba>;

// The PLTE colours of a palette PNG, with the first fully transparent tRNS
// entry as the transparent index.
bool PngPalette(const BYTE* d, size_t n, Palette& pal, int& trans)
{
    // 33 bytes are the signature (8) and the whole IHDR chunk (25). Byte 25 is the colour type,
    // where 3 means palette.
    if (n < 33 || d[25] != 3)
        return false;
    size_t pos = 8;
    // A chunk is length (4), type (4), body and checksum (4), so 12 bytes is the smallest. A body
    // of 768 bytes moves pos on by 780.
    while (pos + 12 <= n)
    {
        uint32_t len = Be32(d + pos);
        const BYTE* type = d + pos + 4;
        const BYTE* body = d + pos + 8;
        // Compared with what is left, not added to pos, so a huge length cannot wrap around. A cut
        // file keeps the palette read so far.
        if (len > n - pos - 12)
            break;
        if (!memcmp(type, "PLTE", 4))
        {
            for (uint32_t i = 0; i + 3 <= len && pal.size() < 256; i += 3)
                pal.push_back({body[i], body[i + 1], body[i + 2], 255});
        }
        else if (!memcmp(type, "tRNS", 4))
        {
            // tRNS may be shorter than the palette; the remaining entries keep alpha 255.
            for (uint32_t i = 0; i < len && i < pal.size(); ++i)
            {
                pal[i].a = body[i];
                if (body[i] == 0 && trans < 0)
                    trans = static_cast<int>(i);
            }
        }
        else if (!memcmp(type, "IDAT", 4))
        {
            // tRNS comes before the data; nothing after it matters here.
            if (pal.empty())
                return false;
        }
        pos += 12 + len;
    }
    return !pal.empty();
}

// The colour key of a grey or true-colour PNG (tRNS), 8-bit samples only.
bool PngKey(const BYTE* d, size_t n, CDibImage::Rgba& key)
{
    // Byte 24 is the sample depth; colour type 0 is grey and 2 is true colour.
    if (n < 33 || (d[25] != 0 && d[25] != 2) || d[24] != 8)
        return false;
    size_t pos = 8;
    while (pos + 12 <= n)
    {
        uint32_t len = Be32(d + pos);
        if (len > n - pos - 12)
            return false;
        const BYTE* body = d + pos + 8;
        if (!memcmp(d + pos + 4, "tRNS", 4))
        {
            // Key samples take two bytes each, high byte first, even for 8-bit images. The value
            // is therefore in the odd bytes: 00 FF stands for 255.
            if (d[25] == 0 && len >= 2)
                key = {body[1], body[1], body[1], 255};
            else if (d[25] == 2 && len >= 6)
                key = {body[1], body[3], body[5], 255};
            else
                return false;
            return true;
        }
        // tRNS has to come before the image data, so the search can stop here.
        if (!memcmp(d + pos + 4, "IDAT", 4))
            return false;
        pos += 12 + len;
    }
    return false;
}

bool BmpPalette(const BYTE* d, size_t n, Palette& pal)
{
    if (n < 54)
        return false;
    uint32_t headerSize = Le32(d + 14);
    if (headerSize < 40)
        return false; // OS/2 headers: decoded as true colour
    // Above 8 bits a pixel the pixels hold colours, not palette indexes.
    int bpp = Le16(d + 28);
    if (bpp > 8)
        return false;
    // Zero means a full table, and a larger count is cut to it: at 4 bits a pixel both give 16
    // entries, 64 bytes.
    uint32_t count = Le32(d + 46);
    if (count == 0 || count > (1u << bpp))
        count = 1u << bpp;
    size_t at = 14 + headerSize;
    // Dividing the remaining bytes by the entry size avoids a product that could overflow.
    if (at > n || (n - at) / 4 < count)
        return false;
    // Entries are stored as blue, green, red and an unused byte, so red and blue are swapped here
    // and alpha is set to opaque.
    for (uint32_t i = 0; i < count; ++i)
        pal.push_back({d[at + 4 * i + 2], d[at + 4 * i + 1], d[at + 4 * i], 255});
    return true;
}

// The global colour table of a GIF, or the first image's local table, and
// the transparent index of the first graphic control block.
bool GifPalette(const BYTE* d, size_t n, Palette& pal, int& trans)
{
    if (n < 13)
        return false;
    // The file header takes 6 bytes and the screen descriptor 7; a global table, if there is one,
    // follows directly.
    size_t pos = 13;
    auto table = [&](BYTE packed, size_t at) {
        // The low three bits give the size as a power of two: 0 means 2 colours, 7 means 256
        // colours in 768 bytes.
        size_t count = size_t(2) << (packed & 7);
        if (at + 3 * count > n)
            return false;
        pal.clear();
        for (size_t i = 0; i < count; ++i)
            pal.push_back({d[at + 3 * i], d[at + 3 * i + 1], d[at + 3 * i + 2], 255});
        return true;
    };
    if (d[10] & 0x80)
    {
        if (!table(d[10], 13))
            return false;
        pos += 3 * (size_t(2) << (d[10] & 7));
    }
    while (pos < n)
    {
        if (d[pos] == 0x21 && pos + 1 < n)
        {
            // 0xF9 marks a graphic control block. Bit 0 of its flags, at pos + 3, says whether the
            // index at pos + 6 is in use.
            if (d[pos + 1] == 0xF9 && pos + 7 < n && trans < 0 && (d[pos + 3] & 1))
                trans = d[pos + 6];
            // Skips any extension by its sub-blocks: each starts with its length, and a zero
            // length ends the chain. Each turn moves forward, so damaged data cannot hold the
            // loop.
            pos += 2;
            while (pos < n && d[pos])
                pos += 1 + d[pos];
            ++pos;
        }
        else if (d[pos] == 0x2C)
        {
            // A local table counts only when there is no global one. The walk ends at the first
            // image, so tables of later images are not read.
            if (pal.empty() && pos + 10 <= n && (d[pos + 9] & 0x80))
                table(d[pos + 9], pos + 10);
            break;
        }
        else
            break;
    }
    // An index outside the table names no colour, so it is dropped.
    if (trans >= static_cast<int>(pal.size()))
        trans = -1;
    return !pal.empty();
}

// The most pixels a whole file of n bytes can hold, for the formats whose
// decoder reads zeros past the end of a cut file instead of failing: BMP
// (stored rows of at least a bit a pixel), TGA (a run of at most 128 pixels
// takes two bytes or more; stored, a byte a pixel or more) and JPEG (a bit
// or more for each 8 x 8 block). The PNG decoder wants all its rows; GIF
// frames need not cover their canvas.
uint64_t MostPixels(DWORD format, const BYTE* d, size_t n)
{
    // By these bounds 1000 bytes may hold 8000 BMP pixels, 64000 in a run-length TGA and 512000 in
    // a JPEG. DecodeStb refuses a header that claims more.
    switch (format)
    {
    case CDibImage::FormatBmp:
        return uint64_t(n) * 8;
    case CDibImage::FormatTga:
        return n > 2 && (d[2] & 8) ? uint64_t(n) * 64 : n;
    case CDibImage::FormatJpg:
        return uint64_t(n) * 8 * 64;
    default:
        return UINT64_MAX;
    }
}

// Swaps red and blue, as the decoder delivers RGBA and m_pixels is BGRA. The size is computed in
// size_t so that large images do not overflow an int.
void FromRgba(const BYTE* rgba, int w, int h, std::vector<BYTE>& bgra)
{
    bgra.resize(size_t(w) * h * 4);
    for (size_t i = 0, n = size_t(w) * h; i < n; ++i)
    {
        bgra[4 * i] = rgba[4 * i + 2];
        bgra[4 * i + 1] = rgba[4 * i + 1];
        bgra[4 * i + 2] = rgba[4 * i];
        bgra[4 * i + 3] = rgba[4 * i + 3];
    }
}
} // namespace

// The result of Decode is dropped; after a failure the image is empty.
CDibImage::CDibImage(const BYTE* data, size_t size, DWORD format)
{
    Decode(data, size, format);
}

CDibImage::~CDibImage() = default;

CDibImage& CDibImage::operator=(const CDibImage& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void CDibImage::Copy(const CDibImage& o)
{
    if (this == &o)
        return;
    m_width = o.m_width;
    m_height = o.m_height;
    m_format = o.m_format;
    m_pixels = o.m_pixels;
    m_indexes = o.m_indexes;
    m_palette = o.m_palette;
    m_transIndex = o.m_transIndex;
    m_hasTransColor = o.m_hasTransColor;
    m_transColor = o.m_transColor;
    m_alphaValid = o.m_alphaValid;
    m_delays = o.m_delays;
    m_frames.clear();
    // Frames are held by unique_ptr, so each one is cloned and the two images share no pixels.
    for (auto& f : o.m_frames)
        m_frames.push_back(std::make_unique<CDibImage>(*f));
}

void CDibImage::Destroy()
{
    m_width = m_height = 0;
    m_format = FormatUnknown;
    m_pixels.clear();
    m_indexes.clear();
    m_palette.clear();
    m_transIndex = -1;
    m_hasTransColor = false;
    m_transColor = {0, 0, 0, 0};
    m_alphaValid = false;
    m_frames.clear();
    m_delays.clear();
}

// Sets the size and clears the pixels to zero, alpha included. Callers check the size with
// SizeAccepted first, and handle indexes and palette themselves.
void CDibImage::SetSize(int width, int height)
{
    m_width = width;
    m_height = height;
    m_pixels.assign(size_t(width) * height * 4, 0);
}

// The old content goes first, so a refused size leaves an empty image, not the previous one. The
// format stays FormatUnknown, as no file lies behind it.
bool CDibImage::Create(int width, int height, Rgba fill)
{
    Destroy();
    if (!SizeAccepted(width, height))
        return false;
    SetSize(width, height);
    for (size_t i = 0; i < m_pixels.size(); i += 4)
    {
        m_pixels[i] = fill.b;
        m_pixels[i + 1] = fill.g;
        m_pixels[i + 2] = fill.r;
        m_pixels[i + 3] = fill.a;
    }
    // m_delays has one entry a frame, so a single still picture gets one delay of 0.
    m_delays.assign(1, 0);
    return true;
}

// Each test checks the length before it reads. TGA and WBMP have no signature, so they come back
// as FormatUnknown.
DWORD CDibImage::FormatFromBytes(const BYTE* d, size_t n)
{
    if (!d)
        return FormatUnknown;
    if (n >= 8 && !memcmp(d, "\x89PNG\r\n\x1a\n", 8))
        return FormatPng;
    if (n >= 6 && (!memcmp(d, "GIF87a", 6) || !memcmp(d, "GIF89a", 6)))
        return FormatGif;
    if (n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF)
        return FormatJpg;
    if (n >= 14 && d[0] == 'B' && d[1] == 'M')
        return FormatBmp;
    if (n >= 6 && d[0] == 0 && d[1] == 0 && d[2] == 1 && d[3] == 0 && Le16(d + 4) > 0)
        return FormatIco;
    if (n >= 4 && (!memcmp(d, "II*\0", 4) || !memcmp(d, "MM\0*", 4)))
        return FormatTif;
    if (n >= 12 && !memcmp(d, "\0\0\0\x0CjP  ", 8))
        return FormatJ2k;
    if (n >= 8 && !memcmp(d, "\x8AMNG", 4))
        return FormatMng;
    if (n >= 22 && Le32(d) == 0x9AC6CDD7)
        return FormatWmf; // placeable metafile
    // One fixed byte would match too much by chance, so version, encoding and bits a pixel must
    // also be plausible and the full 128-byte header present. It is tried last for the same
    // reason.
    if (n >= 128 && d[0] == 0x0A && d[1] <= 5 && d[2] <= 1 &&
        (d[3] == 1 || d[3] == 2 || d[3] == 4 || d[3] == 8))
        return FormatPcx;
    return FormatUnknown;
}

DWORD CDibImage::FormatFromExtension(LPCTSTR path)
{
    if (!path)
        return FormatUnknown;
    const char* dot = strrchr(path, '.');
    // A separator after the last dot means that the dot belongs to a folder: "a.b/pic" has no
    // extension.
    if (!dot || strchr(dot, '\\') || strchr(dot, '/'))
        return FormatUnknown;
    std::string ext;
    for (const char* p = dot + 1; *p; ++p)
        ext += static_cast<char>(*p >= 'A' && *p <= 'Z' ? *p - 'A' + 'a' : *p);
    static const struct { const char* ext; DWORD format; } table[] = {
        {"bmp", FormatBmp}, {"gif", FormatGif}, {"jpg", FormatJpg}, {"jpeg", FormatJpg},
        {"png", FormatPng}, {"ico", FormatIco}, {"tif", FormatTif}, {"tiff", FormatTif},
        {"tga", FormatTga}, {"pcx", FormatPcx}, {"wbmp", FormatWbmp}, {"wmf", FormatWmf},
        {"jp2", FormatJ2k}, {"j2k", FormatJ2k}, {"mng", FormatMng},
    };
    for (auto& t : table)
        if (ext == t.ext)
            return t.format;
    return FormatUnknown;
}

bool CDibImage::Load(LPCTSTR path, DWORD format)
{
    Destroy();
    std::vector<BYTE> bytes;
    if (!path || !ReadFile(path, bytes) || bytes.empty())
        return false;
    if (format == FormatUnknown && FormatFromBytes(bytes.data(), bytes.size()) == FormatUnknown)
    {
        // Formats without a signature are known by their name only.
        DWORD byName = FormatFromExtension(path);
        // A name ending in .bmp without a BMP signature stays FormatUnknown, and Decode then
        // refuses it.
        if (byName == FormatTga || byName == FormatWbmp)
            format = byName;
    }
    return Decode(bytes.data(), bytes.size(), format);
}

// An explicit format must agree with the signature: PNG bytes passed as GIF are refused. Only TGA
// and WBMP are accepted without one. data must not point into this image, because Destroy runs
// first.
bool CDibImage::Decode(const BYTE* data, size_t size, DWORD format)
{
    Destroy();
    if (!data || size == 0)
        return false;
    DWORD sniffed = FormatFromBytes(data, size);
    if (format == FormatUnknown)
        format = sniffed;
    else if (format != sniffed && sniffed != FormatUnknown)
        return false; // named one format, holds another
    else if (format != sniffed && format != FormatTga && format != FormatWbmp)
        return false; // signature missing
    bool ok = false;
    switch (format)
    {
    case FormatBmp:
    case FormatGif:
    case FormatJpg:
    case FormatPng:
    case FormatTga:
        ok = DecodeStb(data, size, format);
        break;
    case FormatWbmp:
        ok = DecodeWbmp(data, size);
        break;
    case FormatIco:
        ok = DecodeIco(data, size);
        break;
    case FormatPcx:
        ok = DecodePcx(data, size);
        break;
    case FormatTif:
        ok = DecodeTif(data, size);
        break;
    case FormatWmf:
        ok = DecodeWmf(data, size);
        break;
    default:
        break; // JPEG 2000, MNG: not read
    }
    if (!ok)
    {
        // A decoder may stop halfway with some members already set; this removes them, so a
        // failure always leaves an empty image.
        Destroy();
        return false;
    }
    m_format = format;
    // For decoders that set no delays of their own, keeping at least one entry.
    if (m_delays.empty())
        m_delays.assign(1, 0);
    return true;
}

bool CDibImage::DecodeStb(const BYTE* data, size_t size, DWORD format)
{
    int w = 0, h = 0;
    // Judges the size from the header alone, before the pixels are decoded, so that a tiny file
    // claiming a huge picture costs no large allocation.
    if (!StbInfo(data, size, &w, &h) || !SizeAccepted(w, h) || uint64_t(w) * h > MostPixels(format, data, size))
        return false;
    StbFrames frames;
    // Only GIF asks for more than one frame.
    if (!StbDecode(data, size, format == FormatGif, frames) || frames.count < 1)
        return false;
    w = frames.width;
    h = frames.height;
    // Checked again because the size now comes from the full decode, and the buffer sizes below
    // are computed from it.
    if (!SizeAccepted(w, h))
        return false;
    const size_t frameBytes = size_t(w) * h * 4;
    m_width = w;
    m_height = h;
    FromRgba(frames.pixels, w, h, m_pixels);
    m_delays.assign(1, frames.delays ? frames.delays[0] : 0);
    // Frame 0 is already in this object, so m_frames starts with frame 1. The first image's
    // m_delays collects the delays of the whole set, while a frame keeps just its own.
    for (int k = 1; k < frames.count; ++k)
    {
        auto f = std::make_unique<CDibImage>();
        f->m_width = w;
        f->m_height = h;
        f->m_format = format;
        FromRgba(frames.pixels + k * frameBytes, w, h, f->m_pixels);
        f->m_delays.assign(1, frames.delays ? frames.delays[k] : 0);
        m_delays.push_back(f->m_delays[0]);
        m_frames.push_back(std::move(f));
    }

    Palette pal;
    int trans = -1;
    bool paletted = (format == FormatPng && PngPalette(data, size, pal, trans)) ||
                    (format == FormatBmp && BmpPalette(data, size, pal)) ||
                    (format == FormatGif && GifPalette(data, size, pal, trans));
    Rgba key{};
    // A colour key is looked for only when no palette was found.
    if (!paletted && format == FormatPng && PngKey(data, size, key))
    {
        m_hasTransColor = true;
        m_transColor = key;
        for (auto& f : m_frames)
            f->SetTransColor(key);
    }
    if (paletted)
    {
        AttachPalette(pal, trans);
        for (auto& f : m_frames)
            f->AttachPalette(pal, trans);
    }

    // Real alpha: any partial value, or transparency the key does not explain.
    auto findAlpha = [](CDibImage& img) {
        // Alpha 128 always counts as real. Alpha 0 counts only when IsTransparent says no index or
        // key accounts for it. A fully opaque image gets m_alphaValid false.
        bool any = false;
        for (size_t i = 3; i < img.m_pixels.size(); i += 4)
        {
            BYTE a = img.m_pixels[i];
            if (a == 255)
                continue;
            if (a != 0 || !img.IsTransparent())
            {
                any = true;
                break;
            }
        }
        img.m_alphaValid = any;
    };
    // Has to follow the palette and key steps above, since the test depends on the transparency
    // they set.
    findAlpha(*this);
    for (auto& f : m_frames)
        findAlpha(*f);
    return true;
}

void CDibImage::AttachPalette(const std::vector<Rgba>& palette, int transIndex)
{
    // Map each decoded pixel back to its palette entry; a colour outside the
    // palette (a blended or composed frame) leaves the image true colour.
    std::map<uint32_t, int> lookup;
    // Runs backwards so that the lowest index wins for a repeated colour: if entries 3 and 7 are
    // both black, black maps to 3.
    for (size_t i = palette.size(); i-- > 0;)
        lookup[palette[i].r | (palette[i].g << 8) | (palette[i].b << 16)] = static_cast<int>(i);
    std::vector<BYTE> indexes(size_t(m_width) * m_height);
    // Neighbouring pixels mostly share their colour: the last one found is
    // tried first.
    uint32_t lastColour = UINT32_MAX;
    BYTE lastIndex = 0;
    for (size_t i = 0; i < indexes.size(); ++i)
    {
        const BYTE* p = &m_pixels[4 * i];
        // A fully transparent pixel takes the transparent index whatever its colour, which may be
        // missing from the palette or shared with an opaque entry.
        if (p[3] == 0 && transIndex >= 0)
        {
            indexes[i] = static_cast<BYTE>(transIndex);
            continue;
        }
        const uint32_t colour = p[2] | (p[1] << 8) | (p[0] << 16);
        if (colour != lastColour)
        {
            auto it = lookup.find(colour);
            // Nothing has been stored yet, so leaving here keeps the image as it was.
            if (it == lookup.end())
                return;
            lastColour = colour;
            lastIndex = static_cast<BYTE>(it->second);
        }
        indexes[i] = lastIndex;
    }
    // The palette is set before SetTransIndex, which checks the index against the number of
    // colours.
    m_palette = palette;
    m_indexes.swap(indexes);
    if (transIndex >= 0)
        SetTransIndex(transIndex);
}

// WBMP type 0: multi-byte width and height, then rows of one bit a pixel,
// most significant first, 1 white, each row padded to a byte.
bool CDibImage::DecodeWbmp(const BYTE* d, size_t n)
{
    size_t pos = 0;
    // Seven bits a byte, highest first, and a set top bit means that more follow: 81 00 gives 128.
    // After five bytes without an end the number is refused.
    auto mbInt = [&](uint32_t& v) {
        v = 0;
        for (int i = 0; i < 5; ++i)
        {
            if (pos >= n)
                return false;
            BYTE b = d[pos++];
            v = (v << 7) | (b & 0x7F);
            if (!(b & 0x80))
                return true;
        }
        return false;
    };
    uint32_t type, w, h;
    // The type must be 0, and so must the fixed header byte after it.
    if (!mbInt(type) || type != 0 || pos >= n || d[pos++] != 0)
        return false;
    if (!mbInt(w) || !mbInt(h) || !SizeAccepted(w, h))
        return false;
    // Rounds up to whole bytes: 10 pixels take 2. It is a divisor below, so a zero width must be
    // refused by SizeAccepted above.
    size_t rowBytes = (w + 7) / 8;
    if ((n - pos) / rowBytes < h)
        return false;
    SetSize(static_cast<int>(w), static_cast<int>(h));
    // Black first and white second, so that the bit itself serves as the palette index.
    m_palette = {{0, 0, 0, 255}, {255, 255, 255, 255}};
    m_indexes.resize(size_t(w) * h);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
        {
            // For x = 10 this reads byte 1 of the row and shifts it by 5, giving the third bit
            // from the left.
            BYTE bit = (d[pos + y * rowBytes + x / 8] >> (7 - x % 8)) & 1;
            size_t i = size_t(y) * w + x;
            m_indexes[i] = bit;
            BYTE v = bit ? 255 : 0;
            m_pixels[4 * i] = m_pixels[4 * i + 1] = m_pixels[4 * i + 2] = v;
            m_pixels[4 * i + 3] = 255;
        }
    return true;
}

// Gives the stored alpha, without regard to a transparent index or colour key. Outside the image
// the answer is zero in all four parts, which can also be a real pixel.
CDibImage::Rgba CDibImage::GetPixelColor(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return {0, 0, 0, 0};
    const BYTE* p = &m_pixels[(size_t(y) * m_width + x) * 4];
    return {p[2], p[1], p[0], p[3]};
}

bool CDibImage::SetPixelColor(int x, int y, Rgba c)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return false;
    BYTE* p = &m_pixels[(size_t(y) * m_width + x) * 4];
    p[0] = c.b;
    p[1] = c.g;
    p[2] = c.r;
    p[3] = c.a;
    // A written colour no longer stands for a palette entry.
    m_indexes.clear();
    m_palette.clear();
    // The index means nothing without its palette. A colour key stays in force, as it is compared
    // with the pixels.
    m_transIndex = -1;
    return true;
}

CDibImage::Rgba CDibImage::GetPaletteColor(int index) const
{
    if (index < 0 || index >= GetNumColors())
        return {0, 0, 0, 0};
    return m_palette[index];
}

// Also answers 0 for an image without indexes, so 0 alone does not prove that the pixel uses entry
// 0.
BYTE CDibImage::GetPixelIndex(int x, int y) const
{
    if (m_indexes.empty() || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return m_indexes[size_t(y) * m_width + x];
}

// Compares squared distances in red, green and blue and ignores alpha. On a tie the lower index
// stays. Without a palette the result is -1.
int CDibImage::GetNearestIndex(Rgba c) const
{
    int best = -1, bestDistance = 0;
    for (int i = 0; i < GetNumColors(); ++i)
    {
        int dr = m_palette[i].r - c.r, dg = m_palette[i].g - c.g, db = m_palette[i].b - c.b;
        int d = dr * dr + dg * dg + db * db;
        if (best < 0 || d < bestDistance)
        {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// An index outside the palette, such as -1, switches index transparency off; with no palette any
// index does.
void CDibImage::SetTransIndex(int index)
{
    if (index < 0 || index >= GetNumColors())
    {
        m_transIndex = -1;
        return;
    }
    m_transIndex = index;
}

void CDibImage::SetTransColor(Rgba c)
{
    m_hasTransColor = true;
    // Alpha is fixed at 255 because a key is matched by colour alone.
    m_transColor = {c.r, c.g, c.b, 255};
}

// Removes index and key only. m_alphaValid and the stored alpha stay, so an image with real alpha
// remains transparent.
void CDibImage::ClearTransparency()
{
    m_transIndex = -1;
    m_hasTransColor = false;
}

// The stored byte as it is; EffectiveAlpha is the one that takes index and key into account.
BYTE CDibImage::GetAlpha(int x, int y) const
{
    return IsValid() && x >= 0 && y >= 0 && x < m_width && y < m_height
               ? m_pixels[(size_t(y) * m_width + x) * 4 + 3]
               : 0;
}

BYTE CDibImage::EffectiveAlpha(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    size_t i = size_t(y) * m_width + x;
    // Real alpha comes first, then the transparent index, then the colour key. Index and key give
    // only 0 or 255, and with none of the three the pixel is opaque.
    if (m_alphaValid)
        return m_pixels[4 * i + 3];
    if (m_transIndex >= 0 && !m_indexes.empty())
        return m_indexes[i] == m_transIndex ? 0 : 255;
    if (m_hasTransColor)
    {
        const BYTE* p = &m_pixels[4 * i];
        return p[2] == m_transColor.r && p[1] == m_transColor.g && p[0] == m_transColor.b ? 0 : 255;
    }
    return 255;
}

// Index 0 is this image and index k is m_frames[k - 1], so with two extra frames 0 to 2 are valid.
// The pointer stays owned by this image and dies with its frames.
const CDibImage* CDibImage::GetFrame(int index) const
{
    if (index == 0)
        return IsValid() ? this : nullptr;
    if (index < 0 || index > static_cast<int>(m_frames.size()))
        return nullptr;
    return m_frames[index - 1].get();
}

int CDibImage::GetFrameDelay(int index) const
{
    return index >= 0 && index < static_cast<int>(m_delays.size()) ? m_delays[index] : 0;
}

namespace
{
// Rotates w x h cells of `size` bytes: dst(x', y') = src(map(x', y')).
template <class Map>
std::vector<BYTE> Turn(const std::vector<BYTE>& src, int w, int h, int dw, int dh, size_t size, Map map)
{
    // The result has as many bytes as the source, so dw * dh must equal w * h. Going from target
    // to source fills each target cell exactly once.
    std::vector<BYTE> dst(src.size());
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x)
        {
            int sx, sy;
            map(x, y, sx, sy);
            memcpy(&dst[(size_t(y) * dw + x) * size], &src[(size_t(sy) * w + sx) * size], size);
        }
    return dst;
}
} // namespace

void CDibImage::RotateLeft()
{
    if (!IsValid())
        return;
    // Example with 3 x 2 pixels: the new top-left pixel comes from x = 2, y = 0, the old top-right
    // corner. Pixels and indexes use the same map, so they stay in step.
    int w = m_width, h = m_height;
    // Counter-clockwise: the top row becomes the left column, bottom up.
    auto map = [w](int x, int y, int& sx, int& sy) { sx = w - 1 - y; sy = x; };
    m_pixels = Turn(m_pixels, w, h, h, w, 4, map);
    if (!m_indexes.empty())
        m_indexes = Turn(m_indexes, w, h, h, w, 1, map);
    std::swap(m_width, m_height);
}

void CDibImage::RotateRight()
{
    if (!IsValid())
        return;
    int w = m_width, h = m_height;
    // Clockwise: with 3 x 2 pixels the new top-left pixel comes from x = 0, y = 1, the old
    // bottom-left corner.
    auto map = [h](int x, int y, int& sx, int& sy) { sx = y; sy = h - 1 - x; };
    m_pixels = Turn(m_pixels, w, h, h, w, 4, map);
    if (!m_indexes.empty())
        m_indexes = Turn(m_indexes, w, h, h, w, 1, map);
    std::swap(m_width, m_height);
}

void CDibImage::Rotate180()
{
    if (!IsValid())
        return;
    int w = m_width, h = m_height;
    // Both axes are mirrored and the size stays the same, so width and height are not swapped.
    auto map = [w, h](int x, int y, int& sx, int& sy) { sx = w - 1 - x; sy = h - 1 - y; };
    m_pixels = Turn(m_pixels, w, h, w, h, 4, map);
    if (!m_indexes.empty())
        m_indexes = Turn(m_indexes, w, h, w, h, 1, map);
}

namespace
{
// One source row or column and its share in an output one.
struct Tap
{
    int index;
    float weight;
};

// Filter taps for one axis: bilinear when growing, area coverage when
// shrinking; weights of each output sum to 1.
std::vector<std::vector<Tap>> Taps(int src, int dst)
{
    std::vector<std::vector<Tap>> taps(dst);
    const double scale = double(src) / dst;
    for (int i = 0; i < dst; ++i)
    {
        auto& t = taps[i];
        if (scale <= 1.0)
        {
            // Lines up pixel centres. Growing 2 to 4, output 1 lies at 0.25 and takes 0.75 of
            // pixel 0 and 0.25 of pixel 1. Output 0 lies at -0.25, before the first centre, and
            // takes pixel 0 alone.
            double c = (i + 0.5) * scale - 0.5;
            int i0 = static_cast<int>(c < 0 ? -1 : c);
            double f = c - i0;
            if (c < 0)
            {
                i0 = 0;
                f = 0;
            }
            // Past the last centre both taps name the last pixel, and their weights still add up
            // to 1.
            int i1 = std::min(i0 + 1, src - 1);
            t.push_back({i0, float(1 - f)});
            if (f > 0)
                t.push_back({i1, float(f)});
        }
        else
        {
            // The output covers the source span from a to b. Shrinking 3 to 2, output 0 spans 0 to
            // 1.5 and takes 2/3 of pixel 0 and 1/3 of pixel 1.
            double a = i * scale, b = (i + 1) * scale;
            for (int s = static_cast<int>(a); s < b && s < src; ++s)
            {
                double cover = std::min<double>(s + 1, b) - std::max<double>(s, a);
                if (cover > 0)
                    t.push_back({s, float(cover / scale)});
            }
        }
    }
    return taps;
}
} // namespace

// Returns a new image with a single frame; m_frames is not carried over. It is empty when this
// image is not valid or the size is refused.
CDibImage CDibImage::Resample(int width, int height, bool smooth) const
{
    CDibImage out;
    if (!IsValid() || !SizeAccepted(width, height))
        return out;
    out.m_width = width;
    out.m_height = height;
    out.m_format = m_format;
    out.m_transIndex = -1;
    out.m_hasTransColor = false;
    out.m_delays.assign(1, 0);
    out.m_pixels.resize(size_t(width) * height * 4);
    // Nearest pixel: no colours are mixed, so indexes, palette and transparency carry over
    // unchanged.
    if (!smooth)
    {
        out.m_palette = m_palette;
        if (!m_indexes.empty())
            out.m_indexes.resize(size_t(width) * height);
        for (int y = 0; y < height; ++y)
        {
            // The product is taken in 64 bits, as it can exceed an int. From 4 rows to 2, row 1
            // reads source row 2.
            int sy = static_cast<int>(int64_t(y) * m_height / height);
            for (int x = 0; x < width; ++x)
            {
                int sx = static_cast<int>(int64_t(x) * m_width / width);
                size_t si = size_t(sy) * m_width + sx, di = size_t(y) * width + x;
                memcpy(&out.m_pixels[4 * di], &m_pixels[4 * si], 4);
                if (!m_indexes.empty())
                    out.m_indexes[di] = m_indexes[si];
            }
        }
        out.m_transIndex = m_transIndex;
        out.m_hasTransColor = m_hasTransColor;
        out.m_transColor = m_transColor;
        out.m_alphaValid = m_alphaValid;
        return out;
    }
    // Smooth: premultiplied, with the effective alpha, so that transparent
    // pixels do not bleed their colour into the edges. Source rows are
    // filtered across one at a time and kept while the next output row may
    // still use them: consecutive output rows share at most their boundary
    // rows, so two are enough, whatever the sizes.
    auto tx = Taps(m_width, width);
    auto ty = Taps(m_height, height);
    // A source row already filtered to the output width. The index -1 matches no row, so both
    // slots start out empty.
    struct Across
    {
        int index = -1;
        std::vector<float> px;
    } across[2];
    int replace = 0;
    auto acrossRow = [&](int y) -> const std::vector<float>& {
        for (auto& r : across)
            if (r.index == y)
                return r.px;
        // The slots are refilled in turn, so the older row is the one replaced. The returned
        // reference holds only until its slot is used again, and the caller adds the row up at
        // once.
        Across& r = across[replace];
        replace ^= 1;
        r.index = y;
        r.px.resize(size_t(width) * 4);
        for (int x = 0; x < width; ++x)
        {
            float acc[4] = {0, 0, 0, 0};
            for (auto& t : tx[x])
            {
                const BYTE* p = &m_pixels[(size_t(y) * m_width + t.index) * 4];
                // Weighting the colour by alpha means that a fully transparent pixel adds nothing,
                // whatever colour it stores.
                float a = EffectiveAlpha(t.index, y) / 255.0f;
                acc[0] += t.weight * p[0] * a;
                acc[1] += t.weight * p[1] * a;
                acc[2] += t.weight * p[2] * a;
                acc[3] += t.weight * a;
            }
            memcpy(&r.px[size_t(x) * 4], acc, sizeof acc);
        }
        return r.px;
    };
    std::vector<float> sum(size_t(width) * 4);
    bool partial = false;
    for (int y = 0; y < height; ++y)
    {
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (auto& t : ty[y])
        {
            const std::vector<float>& row = acrossRow(t.index);
            for (size_t i = 0; i < sum.size(); ++i)
                sum[i] += t.weight * row[i];
        }
        for (int x = 0; x < width; ++x)
        {
            const float* acc = &sum[size_t(x) * 4];
            BYTE* d = &out.m_pixels[(size_t(y) * width + x) * 4];
            // Float sums can drift slightly past 1, which would not fit the byte below.
            float a = std::min(1.0f, std::max(0.0f, acc[3]));
            // Divides the alpha out again. Half opaque white and half transparent sums to 127.5 at
            // alpha 0.5, which gives colour 255 and alpha 128. Alpha 0 would divide by zero, so
            // the colour becomes 0.
            for (int c = 0; c < 3; ++c)
                d[c] = a > 0 ? static_cast<BYTE>(std::min(255.0f, acc[c] / a + 0.5f)) : 0;
            d[3] = static_cast<BYTE>(a * 255 + 0.5f);
            partial |= d[3] != 255;
        }
    }
    // The smooth result is true colour without index or key, so any transparency now lives in the
    // alpha bytes. If they are all 255, the image counts as opaque.
    out.m_alphaValid = partial;
    return out;
}
