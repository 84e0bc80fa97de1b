#include "FaceFiles.h"

#include <cstdio>
#include <cstring>

namespace {

void PutLe(std::vector<BYTE>& out, DWORD value, int nBytes)
{
    for (int i = 0; i < nBytes; ++i)
        out.push_back(static_cast<BYTE>(value >> (8 * i)));
}

// Two eyes and a mouth, in face coordinates (top row first).
bool IsFeature(int x, int y)
{
    const bool eye = y >= 6 && y <= 8 && ((x >= 5 && x <= 7) || (x >= 12 && x <= 14));
    const bool mouth = y >= 13 && y <= 14 && x >= 6 && x <= 13;
    return eye || mouth;
}

// A 24-bit bottom-up .bmp of w x h pixels, features in one colour on a ground.
std::vector<BYTE> MakeFeatureBitmap(int w, int h, COLORREF ground, COLORREF feature, bool (*pIsFeature)(int, int))
{
    const int nStride = (w * 3 + 3) & ~3;
    const DWORD nPixels = static_cast<DWORD>(nStride * h);
    std::vector<BYTE> out;
    out.push_back('B');
    out.push_back('M');
    PutLe(out, 54 + nPixels, 4);
    PutLe(out, 0, 4);
    PutLe(out, 54, 4);
    PutLe(out, 40, 4);
    PutLe(out, static_cast<DWORD>(w), 4);
    PutLe(out, static_cast<DWORD>(h), 4);
    PutLe(out, 1, 2);
    PutLe(out, 24, 2);
    PutLe(out, 0, 4);
    PutLe(out, nPixels, 4);
    PutLe(out, 2835, 4);
    PutLe(out, 2835, 4);
    PutLe(out, 0, 4);
    PutLe(out, 0, 4);
    // Rows bottom-up, pixels blue, green, red.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const COLORREF c = pIsFeature(x, y) ? feature : ground;
            out.push_back(GetBValue(c));
            out.push_back(GetGValue(c));
            out.push_back(GetRValue(c));
        }
        for (int pad = w * 3; pad < nStride; ++pad)
            out.push_back(0);
    }
    return out;
}

bool WriteBytes(const std::string& strPath, const std::vector<BYTE>& bytes)
{
    FILE* f = std::fopen(strPath.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool bWritten = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && bWritten;
}

// A head and shoulders, in portrait coordinates.
bool IsPortraitFeature(int x, int y)
{
    const int dx = x - 16, dy = y - 12;
    const bool head = dx * dx + dy * dy <= 49;
    const bool body = y >= 22 && x >= 6 && x <= 25;
    return head || body;
}

} // namespace

COLORREF FaceGroundColour(int n)
{
    // The blue channel alone tells the 256 faces apart.
    return RGB(60 + (n * 53) % 180, 60 + (n * 97) % 180, (n - 1) & 0xFF);
}

COLORREF FaceFeatureColour(int n)
{
    const COLORREF c = FaceGroundColour(n);
    return RGB(GetRValue(c) / 3, GetGValue(c) / 3, GetBValue(c) / 3);
}

std::vector<BYTE> MakeFaceBitmap(int n)
{
    return MakeFeatureBitmap(kTestHallFaceSize, kTestHallFaceSize, FaceGroundColour(n), FaceFeatureColour(n),
                             IsFeature);
}

bool WriteFaceBitmap(const std::string& strPath, int n)
{
    return WriteBytes(strPath, MakeFaceBitmap(n));
}

bool WriteFaceFolder(const std::string& strFolder)
{
    CreateDirectoryA(strFolder.c_str(), nullptr);
    bool bOk = true;
    std::string strIni = "[Remark]\r\n";
    for (int n = 1; n <= kTestHallFaceCount; ++n) {
        char szName[16];
        std::snprintf(szName, sizeof szName, "%d.bmp", n);
        bOk = WriteFaceBitmap(strFolder + szName, n) && bOk;
        char szLine[32];
        std::snprintf(szLine, sizeof szLine, "%d=表情%d\r\n", n, n);
        strIni += szLine;
    }
    FILE* f = std::fopen((strFolder + "face.ini").c_str(), "wb");
    if (f == nullptr)
        return false;
    bOk = std::fwrite(strIni.data(), 1, strIni.size(), f) == strIni.size() && bOk;
    return std::fclose(f) == 0 && bOk;
}

COLORREF PortraitGroundColour(int n)
{
    return RGB(200 - (n * 41) % 120, 170 + (n * 29) % 80, 90 + (n * 67) % 150);
}

std::vector<BYTE> MakePortraitBitmap(int n)
{
    const COLORREF c = PortraitGroundColour(n);
    return MakeFeatureBitmap(kTestHallPortraitSize, kTestHallPortraitSize, c,
                             RGB(GetRValue(c) / 2, GetGValue(c) / 2, GetBValue(c) / 2), IsPortraitFeature);
}

bool WritePortraitFiles(const std::string& strFolder, const std::vector<int>& numbers)
{
    CreateDirectoryA(strFolder.c_str(), nullptr);
    bool bOk = true;
    for (int n : numbers)
        bOk = WriteBytes(strFolder + std::to_string(n) + "_0.bmp", MakePortraitBitmap(n)) && bOk;
    return bOk;
}
