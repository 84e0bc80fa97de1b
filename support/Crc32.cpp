/*
 * Computes CRC-32 a byte at a time through a 256-entry table. The compiler works the table out and
 * checks two of its entries, while Crc32BuildTable fills a caller's array with the same values.
 * Crc32Compute complements the register before and after the bytes; Crc32Update does neither, so
 * its result can be passed back in to continue over the next part.
 */
#include "Crc32.h"

#include <array>

namespace {

constexpr DWORD ReflectBits(DWORD dwValue, int nBits)
{
    DWORD dwResult = 0;
    for (int i = 0; i < nBits; i++) {
        if (dwValue & (1u << i))
            dwResult |= 1u << (nBits - 1 - i);
    }
    return dwResult;
}

constexpr DWORD TableEntry(DWORD dwIndex)
{
    // Index 1 reflects to 0x80, so the register starts at 0x80000000; the last reflection gives
    // 0x77073096.
    DWORD dwValue = ReflectBits(dwIndex, 8) << 24;
    for (int i = 0; i < 8; i++)
        dwValue = (dwValue << 1) ^ ((dwValue & 0x80000000u) ? 0x04C11DB7u : 0);
    return ReflectBits(dwValue, 32);
}

constexpr std::array<DWORD, 256> MakeTable()
{
    std::array<DWORD, 256> table{};
    for (DWORD i = 0; i < 256; i++)
        table[i] = TableEntry(i);
    return table;
}

constexpr std::array<DWORD, 256> kTable = MakeTable();
static_assert(kTable[1] == 0x77073096u && kTable[255] == 0x2D02EF8Du, "CRC-32 table");

} // namespace

void Crc32BuildTable(DWORD* pTable)
{
    for (DWORD i = 0; i < 256; i++)
        pTable[i] = TableEntry(i);
}

const DWORD* Crc32Table()
{
    return kTable.data();
}

DWORD Crc32Update(const DWORD* pTable, const void* pData, UINT nLength, DWORD dwValue)
{
    const BYTE* p = static_cast<const BYTE*>(pData);
    for (UINT i = 0; i < nLength; i++)
        dwValue = (dwValue >> 8) ^ pTable[(dwValue ^ p[i]) & 0xFF];
    return dwValue;
}

DWORD Crc32Compute(const DWORD* pTable, const void* pData, UINT nLength)
{
    if (pData == nullptr || nLength == 0)
        return 0;
    return ~Crc32Update(pTable, pData, nLength, 0xFFFFFFFFu);
}

DWORD Crc32Compute(const void* pData, UINT nLength)
{
    return Crc32Compute(Crc32Table(), pData, nLength);
}
