// The daily log: "<prefix>YYYYMMDD.log" in the program folder, one line per
// ZflLogWrite, stamped with local date and time. Any thread may write.
#pragma once

#include "AfxTypes.h"

struct ZflLocalTime;

enum : DWORD {
    ZFL_LOG_CRLF = 0x8,     // end every line with CR LF
    ZFL_LOG_FILE = 0x80000, // write lines to the file
    ZFL_LOG_DEFAULT_FLAGS = ZFL_LOG_FILE | ZFL_LOG_CRLF,
};
// Other bits of a flag word are kept and never read.

// A null prefix keeps the current one ("ZFLLog" at first); zero flags keep
// the current flags.
void ZflLogInit(LPCSTR lpPrefix, DWORD dwFlags);
void ZflLogWrite(LPCSTR lpFormat, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
// The lock lives for the whole process, so a late write from another
// thread after this is still safe; it only restores the defaults.
void ZflLogTerm();

// Holds the daily log's lock for one block, so another writer of the same
// file (the media engine's log) appends whole lines between ours.
class CZflLogLock {
public:
    CZflLogLock();
    ~CZflLogLock();
    CZflLogLock(const CZflLogLock&) = delete;
    CZflLogLock& operator=(const CZflLogLock&) = delete;
};

// Tests: the clock and the folder the file goes to (null restores the
// system clock and the program folder).
void ZflLogSetClock(void (*pfnClock)(ZflLocalTime*));
void ZflLogSetFolder(LPCSTR lpFolder);
// The file name the log would use for that date.
void ZflLogFileName(const ZflLocalTime& time, char* pBuffer, size_t nSize);
