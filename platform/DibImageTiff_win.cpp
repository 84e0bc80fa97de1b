// TIFF through Windows' imaging component (WIC): the first page, converted
// to 32-bit BGRA; indexed pages keep their palette and indexes. Measured
// under Wine 8: uncompressed, LZW, Deflate and PackBits decode; JPEG inside
// TIFF does not (the load then fails cleanly).
#include "DibImage.h"

#include <wincodec.h>

namespace
{
// Releases one COM interface.
template <typename T>
class ComRef
{
public:
    // Starts empty; the pointer is filled later through operator&.
    ComRef() = default;
    ~ComRef()
    {
        if (m_p)
            m_p->Release();
    }
    // A copy would hold the same pointer without an AddRef, and both destructors would release it.
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    // Hands out the slot for a COM out parameter. A pointer already held is not released first, so
    // pass only an empty ComRef; DecodeTif fills each of its own once.
    T** operator&() { return &m_p; }
    T* operator->() const { return m_p; }
    T* get() const { return m_p; }

private:
    T* m_p = nullptr;
};

// COM on this thread for the decode, if nobody started it.
class ComScope
{
public:
    ComScope() : m_hr(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope()
    {
        // S_FALSE (COM already started in this mode) also counts as success and needs its own
        // CoUninitialize. RPC_E_CHANGED_MODE does not, so a thread running in another mode is left
        // as it was.
        if (SUCCEEDED(m_hr))
            CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    HRESULT m_hr;
};

bool IsIndexed(const WICPixelFormatGUID& f)
{
    return IsEqualGUID(f, GUID_WICPixelFormat1bppIndexed) || IsEqualGUID(f, GUID_WICPixelFormat2bppIndexed) ||
           IsEqualGUID(f, GUID_WICPixelFormat4bppIndexed) || IsEqualGUID(f, GUID_WICPixelFormat8bppIndexed);
}
} // namespace

bool CDibImage::DecodeTif(const BYTE* d, size_t n)
{
    // InitializeFromMemory takes a DWORD length, so a larger size would be cut short by the cast
    // below.
    if (n > 0xFFFFFFFFu)
        return false;
    // Declared before the interface holders so that it is destroyed after them: every Release must
    // come before CoUninitialize.
    ComScope com;
    ComRef<IWICImagingFactory> factory;
    // The stream reads from d in place without copying it, so d must stay valid until the last
    // pixel is copied.
    ComRef<IWICStream> stream;
    ComRef<IWICBitmapDecoder> decoder;
    ComRef<IWICBitmapFrameDecode> frame;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(&factory))) ||
        FAILED(factory->CreateStream(&stream)) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(d), static_cast<DWORD>(n))) ||
        FAILED(factory->CreateDecoder(GUID_ContainerFormatTiff, nullptr, &decoder)) ||
        FAILED(decoder->Initialize(stream.get(), WICDecodeMetadataCacheOnDemand)) ||
        FAILED(decoder->GetFrame(0, &frame)))
        return false;
    UINT w = 0, h = 0;
    WICPixelFormatGUID format{};
    // The format is asked of the frame, not of the converted source, which would always answer
    // BGRA and hide an indexed page.
    if (FAILED(frame->GetSize(&w, &h)) || !SizeAccepted(w, h) ||
        FAILED(frame->GetPixelFormat(&format)))
        return false;
    ComRef<IWICBitmapSource> bgra;
    if (FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.get(), &bgra)))
        return false;
    SetSize(static_cast<int>(w), static_cast<int>(h));
    // Rows are packed without padding: a width of 3 gives a stride of 12 bytes.
    if (FAILED(bgra->CopyPixels(nullptr, w * 4, static_cast<UINT>(m_pixels.size()), m_pixels.data())))
        return false;

    // The palette is optional: when a step here fails, the BGRA pixels already copied still make a
    // successful load.
    if (IsIndexed(format))
    {
        ComRef<IWICPalette> palette;
        WICColor colours[256];
        UINT count = 0;
        if (SUCCEEDED(factory->CreatePalette(&palette)) && SUCCEEDED(frame->CopyPalette(palette.get())) &&
            SUCCEEDED(palette->GetColors(256, colours, &count)) && count > 0)
        {
            std::vector<Rgba> entries;
            // WICColor is 0xAARRGGBB: 0xFF336699 gives 0x33, 0x66, 0x99. Its alpha is dropped and
            // each entry is stored as opaque.
            for (UINT i = 0; i < count; ++i)
                entries.push_back({BYTE(colours[i] >> 16), BYTE(colours[i] >> 8), BYTE(colours[i]), 255});
            AttachPalette(entries, -1);
        }
    }
    // One pixel that is not fully opaque is enough to make Draw take alpha into account.
    for (size_t i = 3; i < m_pixels.size(); i += 4)
        if (m_pixels[i] != 255)
            m_alphaValid = true;
    return true;
}
