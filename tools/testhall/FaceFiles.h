// The hall's pictures as the test hall writes them: faces
// Share\Image\face\1.bmp to 256.bmp (20 x 20, 24-bit, each its own colour,
// no white so the picker's white mask keeps every pixel) and face.ini with
// a [Remark] tooltip for each number; portraits
// Share\Image\portrait\<n>_0.bmp (32 x 32, a head on its own ground). Tests
// make face folders with it too.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

const int kTestHallFaceCount = 256;
const int kTestHallFaceSize = 20;

// The two colours of face n: its ground and the darker eyes and mouth.
COLORREF FaceGroundColour(int n);
COLORREF FaceFeatureColour(int n);
// The bytes of the .bmp file of face n.
std::vector<BYTE> MakeFaceBitmap(int n);
bool WriteFaceBitmap(const std::string& strPath, int n);
// Every face and face.ini in a folder (ending in a separator).
bool WriteFaceFolder(const std::string& strFolder);

const int kTestHallPortraitSize = 32;

// The ground colour of portrait n (never the lists' mask colour 0x808000).
COLORREF PortraitGroundColour(int n);
std::vector<BYTE> MakePortraitBitmap(int n);
// "<n>_0.bmp" for each number in a folder (ending in a separator).
bool WritePortraitFiles(const std::string& strFolder, const std::vector<int>& numbers);
