// The thin seam between portable code and the operating system: clock,
// random source, settings files, program folder and file tests. The win32
// build implements it over Win32 (ZflSystem_win.cpp), the host build over
// POSIX (ZflSystem_posix.cpp) with the same profile-file semantics, so the
// rules engine, the codec and the parsers run unchanged under sanitizers.
#pragma once

#include "AfxTypes.h"
#include <cstddef>
#include <string>

struct ZflLocalTime {
    int nYear, nMonth, nDay;
    int nHour, nMinute, nSecond, nMilliseconds;
    int nDayOfWeek;
};

// Milliseconds since an arbitrary start, wrapping like GetTickCount.
DWORD ZflGetTickCount();
void ZflGetLocalTime(ZflLocalTime* pTime);
void ZflSleep(DWORD dwMilliseconds);

// Fills the buffer from the system's cryptographic random source.
void ZflSystemRandom(void* pBuffer, size_t nLength);

// One new UUID's 16 bytes; answers the RPC status of UuidCreate (0 success,
// ZFL_RPC_S_UUID_LOCAL_ONLY when only a locally unique value was made).
enum { ZFL_RPC_S_UUID_LOCAL_ONLY = 1739 };
long ZflCreateUuid(unsigned char aUuid[16]);

// Windows profile (ini) semantics: section and key names compare without
// case, a missing file, section or key gives the default, values are trimmed
// and lose one pair of enclosing quotes; integers take an optional sign and
// a "0b", "0o" or "0x" base prefix, read up to the first non-digit (an empty
// value gives the default). A null key lists the section's keys and a null section the
// section names, each zero-terminated, the list ending in a second zero.
// Writing creates the file, section or key as needed; a null value deletes
// the key and a null key the section.
UINT ZflGetProfileInt(LPCSTR lpSection, LPCSTR lpKey, int nDefault, LPCSTR lpFile);
DWORD ZflGetProfileString(LPCSTR lpSection, LPCSTR lpKey, LPCSTR lpDefault,
                          LPSTR lpBuffer, DWORD nSize, LPCSTR lpFile);
BOOL ZflWriteProfileString(LPCSTR lpSection, LPCSTR lpKey, LPCSTR lpValue, LPCSTR lpFile);
enum ZflPathKind { ZFL_PATH_MISSING = 0, ZFL_PATH_FILE = 1, ZFL_PATH_DIRECTORY = 2 };

// What tells one version of a file from another. Times count 100 ns since
// 1601 (FILETIME); the second is the creation time on Windows, the status
// change time on POSIX.
struct ZflFileStamp {
    ULONGLONG nSize;
    ULONGLONG nWriteTime;
    ULONGLONG nOtherTime;
};
// The stamp is set for a file only. Asks the file system without opening
// the file: under Wine that costs no wineserver request.
ZflPathKind ZflGetFileStamp(LPCSTR lpPath, ZflFileStamp* pStamp);
// Now, in the units of the stamps.
ULONGLONG ZflGetSystemFileTime();
BOOL ZflSetFileWriteTime(LPCSTR lpPath, ULONGLONG nWriteTime);

// The bytes of a profile file for CProfileText, which then answers as the
// calls above: TRUE with the text (empty for a missing file); FALSE when
// only the system's calls read it right (a file with a byte-order mark,
// above 1 MiB, or that cannot be read).
BOOL ZflReadProfileText(LPCSTR lpFile, std::string* pText);

// The program's folder with a trailing path separator (the drive and folder
// of the program file on Windows).
const char* ZflGetProgramFolder();
BOOL ZflFileExists(LPCSTR lpPath);

ZflPathKind ZflGetPathKind(LPCSTR lpPath);
