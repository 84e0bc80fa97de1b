// The media engine's own helpers: the program folder and paths below it,
// whole-file reading, GBK-aware lower-casing, file tests, the three name
// hashes that key every engine resource, the engine's log line and the
// system-error box. Outside the engine only EngineFileExists is called.
#pragma once

#include "AfxTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

enum { ENGINE_PATH_SIZE = 260 };

// The program folder with its trailing backslash, looked up once.
LPCSTR EngineModuleDir();
// The program folder followed by the name, in one process-wide buffer that
// the next call overwrites; empty when the two do not fit in 259 bytes.
LPCSTR MakeModulePath(LPCSTR pszName);

// The whole file plus a terminating zero, in a new[] buffer the caller
// deletes, and its length; null for an empty path, a file that does not open
// (logged) or a short read. Turns every '/' of the path into '\'.
BYTE* LoadFileData(char* pszPath, size_t* pLength);

// *pLength bytes at the offset of an open file, plus a zero, in a new[]
// buffer; a length of 0 reads the whole file and stores its size. Null when
// the file holds fewer bytes.
BYTE* ReadOpenFile(FILE* f, uint32_t nOffset, uint32_t* pLength);

// 'A'-'Z' become 'a'-'z'; both bytes of a GBK character stay as they are.
void LowerCaseAscii(char* pszText);
// The extension with its dot, lower-cased, or empty (the output holds 260).
void GetFileExtension(LPCSTR pszPath, char* pszExtension);
// The file name without its folder and extension (the output holds 260).
void GetFileStem(LPCSTR pszPath, char* pszStem);

// 1 when the folder search finds the path (file or folder, wildcards
// allowed); never logs.
int EngineFileExists(LPCSTR pszPath);
int ModuleFileExists(LPCSTR pszName);

// The three keys of a name. RsHash and JsHash read the bytes as signed and
// keep 31 bits; Hash31 reads them unsigned and keeps all 32.
constexpr int32_t RsHash(const char* psz)
{
    uint32_t h = 0, a = 63689;
    for (; *psz; ++psz) {
        h = h * a + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*psz)));
        a *= 378551u;
    }
    return static_cast<int32_t>(h & 0x7FFFFFFF);
}

constexpr int32_t JsHash(const char* psz)
{
    uint32_t h = 1315423911u;
    for (; *psz; ++psz)
        h ^= (h << 5) + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*psz))) + (h >> 2);
    return static_cast<int32_t>(h & 0x7FFFFFFF);
}

constexpr int32_t Hash31(const char* psz)
{
    uint32_t h = 0;
    for (; *psz; ++psz)
        h = h * 31 + static_cast<unsigned char>(*psz);
    return static_cast<int32_t>(h);
}

// Appends "YYYY/MM/DD     hh:mm:ss      message\r\n" to "GameYYYYMMDD.log" in
// the program folder, under the daily log's lock (the support library writes
// the same file). A message over 1023 bytes is cut, never a GBK character in
// two; a file that does not open loses the line.
void WriteGameLog(LPCSTR pszFormat, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// A box without owner: "<what> 由于以下错误而失败: <the system's text of
// the last error>", caption "错误".
void ShowSystemError(LPCSTR pszWhat);
