/*
 * Formats a line with the local time and appends it to a file named after the day, opening and
 * closing that file for each line. One mutex guards the prefix, flags, clock and folder as well as
 * the write, so a setting cannot change halfway through a line. CZflLogLock holds the same mutex,
 * which is not recursive: a thread inside such a block must not call the log functions.
 */
#include "ZflLog.h"

#include "ZflSystem.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace {

// std::mutex is constant-initialised and never torn down, so writers on
// other threads during exit still find a valid lock.
std::mutex g_lock;
char g_prefix[260] = "ZFLLog";
DWORD g_flags = ZFL_LOG_DEFAULT_FLAGS;
void (*g_clock)(ZflLocalTime*) = nullptr;
std::string g_folder;
bool g_folderSet = false;

// The caller holds g_lock. Folder and prefix are joined without a separator, so a folder that is
// set must end in one.
void FormatFileName(const ZflLocalTime& time, char* pBuffer, size_t nSize)
{
    std::snprintf(pBuffer, nSize, "%s%s%04d%02d%02d.log",
                  g_folderSet ? g_folder.c_str() : ZflGetProgramFolder(), g_prefix,
                  time.nYear, time.nMonth, time.nDay);
}

} // namespace

CZflLogLock::CZflLogLock()
{
    g_lock.lock();
}

CZflLogLock::~CZflLogLock()
{
    g_lock.unlock();
}

void ZflLogInit(LPCSTR lpPrefix, DWORD dwFlags)
{
    std::lock_guard<std::mutex> lock(g_lock);
    if (lpPrefix != nullptr)
        std::snprintf(g_prefix, sizeof(g_prefix), "%s", lpPrefix);
    if (dwFlags != 0)
        g_flags = dwFlags;
}

// The clock and the folder stay as they were set.
void ZflLogTerm()
{
    std::lock_guard<std::mutex> lock(g_lock);
    std::snprintf(g_prefix, sizeof(g_prefix), "%s", "ZFLLog");
    g_flags = ZFL_LOG_DEFAULT_FLAGS;
}

void ZflLogSetClock(void (*pfnClock)(ZflLocalTime*))
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_clock = pfnClock;
}

void ZflLogSetFolder(LPCSTR lpFolder)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_folderSet = lpFolder != nullptr;
    g_folder = lpFolder ? lpFolder : "";
}

void ZflLogFileName(const ZflLocalTime& time, char* pBuffer, size_t nSize)
{
    std::lock_guard<std::mutex> lock(g_lock);
    FormatFileName(time, pBuffer, nSize);
}

void ZflLogWrite(LPCSTR lpFormat, ...)
{
    std::lock_guard<std::mutex> lock(g_lock);
    // At most 3999 characters of message; C99 vsnprintf always terminates.
    char text[4000];
    va_list args;
    va_start(args, lpFormat);
    int n = std::vsnprintf(text, sizeof(text), lpFormat, args);
    va_end(args);
    // After a formatting error the text is not reliable, so the line carries the time stamp alone.
    if (n < 0)
        text[0] = '\0';

    // The clock runs with the lock held and so must not write to the log itself.
    ZflLocalTime now{};
    (g_clock ? g_clock : ZflGetLocalTime)(&now);
    // The stamp takes 22 characters with a four-digit year, so 3999 of text and a CR LF make 4023,
    // which fits, and len is the true length to write.
    char line[4100];
    int len = std::snprintf(line, sizeof(line), "%04d/%02d/%02d  %02d:%02d:%02d  %s%s",
                            now.nYear, now.nMonth, now.nDay, now.nHour, now.nMinute,
                            now.nSecond, text, (g_flags & ZFL_LOG_CRLF) ? "\r\n" : "");
    if (!(g_flags & ZFL_LOG_FILE) || len <= 0)
        return;

    char path[MAX_PATH + 300];
    FormatFileName(now, path, sizeof(path));
    // Binary append: the text mode of the Windows runtime would turn the
    // CR LF into CR CR LF.
    FILE* f = std::fopen(path, "ab");
    // A line whose file cannot be opened is dropped, and the caller is not told.
    if (f == nullptr)
        return;
    std::fwrite(line, 1, static_cast<size_t>(len), f);
    std::fclose(f);
}
