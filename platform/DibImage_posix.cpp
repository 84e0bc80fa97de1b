// Image objects, host build: plain file reading; icons, TIFF and metafiles
// need Win32.
#include "DibImage.h"

#include <cstdio>

bool CDibImage::ReadFile(LPCTSTR path, std::vector<BYTE>& out)
{
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return false;
    BYTE buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.insert(out.end(), buf, buf + n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool CDibImage::DecodeIco(const BYTE*, size_t)
{
    return false;
}

bool CDibImage::DecodeTif(const BYTE*, size_t)
{
    return false;
}

bool CDibImage::DecodeWmf(const BYTE*, size_t)
{
    return false;
}
