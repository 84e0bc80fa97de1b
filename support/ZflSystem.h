// The thin seam between portable code and the operating system: clock,
// random source, settings files, program folder and file tests. The win32
// build implements it over Win32 (ZflSystem_win.cpp), the host build over
// POSIX (ZflSystem_posix.cpp) with the same profile-file semantics, so the
// rules engine, the codec and the parsers run unchanged under sanitizers.
#pragma once

#include "AfxTypes.h"
#include <cstddef>

struct ZflLocalTime {
    int nYear, nMonth, nDay;
    int nHour, nMinute, nSecond, nMilliseconds;
    int nDayOfWeek;
};

// Milliseconds since an arbitrary start, wrapping like GetTickCount.
DWORD ZflGetTickCount();
void ZflGetLocalTime(ZflLocalTime* pTime);
void ZflSleep(DWORD dwMilliseconds);

// Fills the buffer from the system's random source (UuidCreate on Windows).
void ZflSystemRandom(void* pBuffer, size_t nLength);

// Windows profile (ini) semantics: section and key names compare without
// case, a missing file, section or key gives the default, values are trimmed.
UINT ZflGetProfileInt(LPCSTR lpSection, LPCSTR lpKey, int nDefault, LPCSTR lpFile);
DWORD ZflGetProfileString(LPCSTR lpSection, LPCSTR lpKey, LPCSTR lpDefault,
                          LPSTR lpBuffer, DWORD nSize, LPCSTR lpFile);
BOOL ZflWriteProfileString(LPCSTR lpSection, LPCSTR lpKey, LPCSTR lpValue, LPCSTR lpFile);

// The program's folder with a trailing path separator.
const char* ZflGetProgramFolder();
BOOL ZflFileExists(LPCSTR lpPath);
