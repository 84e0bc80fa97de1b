// CRC-32 of IEEE 802.3 and zlib (reflected 0xEDB88320, start and final
// complement 0xFFFFFFFF). Frames carry it; the worker form lives in
// Crc32Worker.h (win32).
#pragma once

#include "AfxTypes.h"

// Fills a 256-entry table by the textbook construction from 0x04C11DB7.
void Crc32BuildTable(DWORD* pTable);
// One table built at compile time, shared by every thread.
const DWORD* Crc32Table();

DWORD Crc32Update(const DWORD* pTable, const void* pData, UINT nLength, DWORD dwValue);
// Null data or zero length gives 0, without the final complement.
DWORD Crc32Compute(const DWORD* pTable, const void* pData, UINT nLength);
DWORD Crc32Compute(const void* pData, UINT nLength);
