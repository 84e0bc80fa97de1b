// Placeable metafiles drawn through GDI's own metafile DC (win32 tests): a
// 100 x 50 unit picture, red on the left half, blue on the right.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace fixture
{
// The metafile's records with a placeable header for the frame and units
// per inch; an escape record too when asked.
inline std::vector<unsigned char> PlaceableMetafile(int unitsPerInch, bool withEscape = false)
{
    HDC mdc = CreateMetaFileA(nullptr);
    SetWindowOrgEx(mdc, 0, 0, nullptr);
    SetWindowExtEx(mdc, 100, 50, nullptr);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0)), blue = CreateSolidBrush(RGB(0, 0, 255));
    RECT left = {0, 0, 50, 50}, right = {50, 0, 100, 50};
    FillRect(mdc, &left, red);
    FillRect(mdc, &right, blue);
    if (withEscape)
        Escape(mdc, MFCOMMENT, 4, "note", nullptr);
    HMETAFILE hmf = CloseMetaFile(mdc);
    DeleteObject(red);
    DeleteObject(blue);
    std::vector<unsigned char> records(GetMetaFileBitsEx(hmf, 0, nullptr));
    GetMetaFileBitsEx(hmf, static_cast<UINT>(records.size()), records.data());
    DeleteMetaFile(hmf);

    std::vector<unsigned char> b;
    auto put16 = [&](unsigned v) {
        b.push_back(static_cast<unsigned char>(v));
        b.push_back(static_cast<unsigned char>(v >> 8));
    };
    put16(0xCDD7);
    put16(0x9AC6);
    for (unsigned v : {0u, 0u, 0u, 100u, 50u, static_cast<unsigned>(unitsPerInch), 0u, 0u})
        put16(v);
    unsigned checksum = 0;
    for (size_t i = 0; i < 20; i += 2)
        checksum ^= b[i] | (b[i + 1] << 8);
    put16(checksum);
    b.insert(b.end(), records.begin(), records.end());
    return b;
}
} // namespace fixture
