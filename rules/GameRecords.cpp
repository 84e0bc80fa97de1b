/*
 * Copies whole records between byte buffers and structs in one step, which works because the
 * structs' memory layout is the wire layout. The parse and write functions share two templates
 * that check pointers and length first, so a failed call leaves the output untouched and returns
 * false or 0. The header's layout checks and the byte order check below are what this rests on.
 */
#include "GameRecords.h"

#include <cstring>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "records are copied as they lie in memory");

namespace {
template <class T> bool ParseRecord(const void* pBody, size_t nLength, T* pOut)
{
    if (pBody == nullptr || pOut == nullptr || nLength < sizeof(T))
        return false;
    std::memcpy(pOut, pBody, sizeof(T));
    return true;
}

template <class T> size_t WriteRecord(const T& rec, void* pOut, size_t nSize)
{
    if (pOut == nullptr || nSize < sizeof(T))
        return 0;
    std::memcpy(pOut, &rec, sizeof(T));
    return sizeof(T);
}
} // namespace

bool ParseGameStartRecord(const void* pBody, size_t nLength, GameStartRecord* pOut)
{
    return ParseRecord(pBody, nLength, pOut);
}

bool ParseTableInfoRecord(const void* pBody, size_t nLength, TableInfoRecord* pOut)
{
    return ParseRecord(pBody, nLength, pOut);
}

bool ParseGameResultRecord(const void* pBody, size_t nLength, GameResultRecord* pOut)
{
    if (!ParseRecord(pBody, nLength, pOut))
        return false;
    // Titles from the wire may fill all 16 bytes, so the last one is forced to zero before they
    // are used as strings.
    for (auto& title : pOut->szLevelTitle)
        title[sizeof(title) - 1] = '\0';
    return true;
}

size_t WriteGameStartRecord(const GameStartRecord& rec, void* pOut, size_t nSize)
{
    return WriteRecord(rec, pOut, nSize);
}

size_t WriteTableInfoRecord(const TableInfoRecord& rec, void* pOut, size_t nSize)
{
    return WriteRecord(rec, pOut, nSize);
}

size_t WriteGameResultRecord(const GameResultRecord& rec, void* pOut, size_t nSize)
{
    return WriteRecord(rec, pOut, nSize);
}
