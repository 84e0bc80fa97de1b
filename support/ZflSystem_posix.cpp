// The system seam over POSIX for the host build. The profile functions
// follow the Windows rules closely enough that settings-file tests give the
// same answers in both builds.
#include "ZflSystem.h"

#include "ProfileText.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/random.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

DWORD ZflGetTickCount()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // The arithmetic runs in 64 bits, so the count wraps only at the final cut to 32 bits, after
    // 2^32 ms or about 49.7 days. An unsigned difference of two ticks stays right across one wrap.
    return (DWORD)((unsigned long long)ts.tv_sec * 1000u + (unsigned long long)ts.tv_nsec / 1000000u);
}

void ZflGetLocalTime(ZflLocalTime* pTime)
{
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    tm t;
    time_t secs = ts.tv_sec;
    localtime_r(&secs, &t);
    // struct tm counts years from 1900 and months from 0, so a tm_year of 100 with tm_mon 0
    // becomes January 2000. Weekdays need no shift: both sides start with 0 for Sunday.
    pTime->nYear = t.tm_year + 1900;
    pTime->nMonth = t.tm_mon + 1;
    pTime->nDay = t.tm_mday;
    pTime->nHour = t.tm_hour;
    pTime->nMinute = t.tm_min;
    pTime->nSecond = t.tm_sec;
    pTime->nMilliseconds = (int)(ts.tv_nsec / 1000000);
    pTime->nDayOfWeek = t.tm_wday;
}

void ZflSleep(DWORD dwMilliseconds)
{
    timespec ts;
    ts.tv_sec = dwMilliseconds / 1000;
    // tv_nsec must stay below one billion, so whole seconds are split off first: 2500 ms gives 2 s
    // and 500,000,000 ns.
    ts.tv_nsec = (long)(dwMilliseconds % 1000) * 1000000L;
    // When a signal interrupts the sleep, nanosleep stores the remaining time in ts, so the next
    // pass waits for the rest and not the full time again.
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

void ZflSystemRandom(void* pBuffer, size_t nLength)
{
    unsigned char* p = static_cast<unsigned char*>(pBuffer);
    // getrandom may deliver fewer bytes than asked, so the loop moves on by the count it got until
    // nothing is left.
    while (nLength > 0) {
        ssize_t n = getrandom(p, nLength, 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            std::memset(p, 0, nLength);
            return;
        }
        p += n;
        nLength -= (size_t)n;
    }
}

// A version 4 UUID, as UuidCreate makes them.
long ZflCreateUuid(unsigned char aUuid[16])
{
    ZflSystemRandom(aUuid, 16);
    // The first three UUID fields lie little-endian in memory, so the version digit is the high
    // half of byte 7, not byte 6: 0xAB becomes 0x4B. The top two bits of byte 8 become binary 10
    // for the variant, so 0xFF becomes 0xBF.
    aUuid[7] = (unsigned char)((aUuid[7] & 0x0F) | 0x40);
    aUuid[8] = (unsigned char)((aUuid[8] & 0x3F) | 0x80);
    return 0;
}

// --- Profile files ---------------------------------------------------------

namespace {

const size_t kMaxProfileBytes = 1u << 20;

bool ReadBytes(const char* file, std::string* text)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    *text = all.str();
    return true;
}

CProfileText LoadProfile(const char* file)
{
    std::string text;
    ReadBytes(file, &text);
    return CProfileText(text.data(), text.size());
}

// A missing file gives an empty list, which callers treat like an empty file. Binary mode leaves
// the line ends alone, so a CR before the LF is dropped here by hand, and files with either line
// end read the same.
std::vector<std::string> ReadLines(const char* file)
{
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Replaces the whole file. Each line ends in CR LF, so a file that came with bare LF ends is
// converted by its first write.
bool WriteLines(const char* file, const std::vector<std::string>& lines)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    for (const std::string& l : lines)
        out << l << "\r\n";
    return (bool)out;
}

// Index range [begin, end) of the section's body, begin pointing at the
// header line; false when the section is missing.
bool FindSection(const std::vector<std::string>& lines, const char* section, size_t* begin, size_t* end)
{
    std::string name;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (CProfileText::ParseSectionLine(lines[i], &name) && CProfileText::SameName(name, section)) {
            size_t j = i + 1;
            while (j < lines.size() && !CProfileText::ParseSectionLine(lines[j], &name))
                ++j;
            *begin = i;
            *end = j;
            return true;
        }
    }
    return false;
}

// Copies a list of names, each zero-terminated, with a final second zero.
DWORD CopyList(const std::vector<std::string>& names, LPSTR buffer, DWORD size)
{
    if (size == 0)
        return 0;
    if (size == 1) {
        buffer[0] = 0;
        return 0;
    }
    DWORD used = 0;
    for (const std::string& n : names) {
        // As Windows counts: a name stays whole only when it, its zero and
        // the closing zero leave a byte spare.
        if (used + n.size() + 1 >= size - 1) {
            // Each whole name copied leaves used at most size - 2, so this subtraction cannot go
            // below zero. With size 10, "abc" brings used to 4; "defgh" then needs 6 more, so its
            // first 4 bytes are kept, zeros go to 8 and 9, and the result is 8.
            size_t room = size - 2 - used;
            std::memcpy(buffer + used, n.data(), std::min(room, n.size()));
            buffer[size - 2] = 0;
            buffer[size - 1] = 0;
            return size - 2;
        }
        std::memcpy(buffer + used, n.c_str(), n.size() + 1);
        used += (DWORD)n.size() + 1;
    }
    buffer[used] = 0;
    return used;
}

} // namespace

namespace {

// 1970 in 100 ns units since 1601.
const ULONGLONG kUnixEpoch = 11644473600ull * 10000000ull;

ULONGLONG FileTimeValue(const timespec& ts)
{
    return kUnixEpoch + (ULONGLONG)ts.tv_sec * 10000000ull + (ULONGLONG)ts.tv_nsec / 100;
}

} // namespace

ZflPathKind ZflGetFileStamp(LPCSTR lpPath, ZflFileStamp* pStamp)
{
    struct stat st;
    if (!lpPath || stat(lpPath, &st) != 0)
        return ZFL_PATH_MISSING;
    if (S_ISDIR(st.st_mode))
        return ZFL_PATH_DIRECTORY;
    pStamp->nSize = (ULONGLONG)st.st_size;
    pStamp->nWriteTime = FileTimeValue(st.st_mtim);
    pStamp->nOtherTime = FileTimeValue(st.st_ctim);
    return ZFL_PATH_FILE;
}

ULONGLONG ZflGetSystemFileTime()
{
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return FileTimeValue(ts);
}

BOOL ZflSetFileWriteTime(LPCSTR lpPath, ULONGLONG nWriteTime)
{
    if (!lpPath || nWriteTime < kUnixEpoch)
        return FALSE;
    timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = (time_t)((nWriteTime - kUnixEpoch) / 10000000ull);
    times[1].tv_nsec = (long)((nWriteTime - kUnixEpoch) % 10000000ull) * 100;
    return utimensat(AT_FDCWD, lpPath, times, 0) == 0;
}

BOOL ZflReadProfileText(LPCSTR lpFile, std::string* pText)
{
    pText->clear();
    if (!lpFile)
        return FALSE;
    struct stat st;
    if (stat(lpFile, &st) != 0)
        return errno == ENOENT || errno == ENOTDIR;
    if (!S_ISREG(st.st_mode) || (size_t)st.st_size > kMaxProfileBytes)
        return FALSE;
    return ReadBytes(lpFile, pText) && pText->size() <= kMaxProfileBytes;
}

DWORD ZflGetProfileString(LPCSTR lpSection, LPCSTR lpKey, LPCSTR lpDefault,
                          LPSTR lpBuffer, DWORD nSize, LPCSTR lpFile)
{
    if (!lpBuffer || nSize == 0 || !lpFile)
        return 0;
    const CProfileText profile = LoadProfile(lpFile);
    if (!lpSection)
        return CopyList(profile.SectionNames(), lpBuffer, nSize);
    if (!lpKey)
        return CopyList(profile.KeyNames(lpSection), lpBuffer, nSize);
    return profile.GetString(lpSection, lpKey, lpDefault, lpBuffer, nSize);
}

UINT ZflGetProfileInt(LPCSTR lpSection, LPCSTR lpKey, int nDefault, LPCSTR lpFile)
{
    if (!lpFile)
        return (UINT)nDefault;
    return LoadProfile(lpFile).GetInt(lpSection, lpKey, nDefault);
}

BOOL ZflWriteProfileString(LPCSTR lpSection, LPCSTR lpKey, LPCSTR lpValue, LPCSTR lpFile)
{
    if (!lpSection || !lpFile)
        return FALSE;
    std::vector<std::string> lines = ReadLines(lpFile);
    size_t b, e;
    bool have = FindSection(lines, lpSection, &b, &e);
    if (!lpKey) {
        if (have)
            lines.erase(lines.begin() + (long)b, lines.begin() + (long)e);
        return WriteLines(lpFile, lines);
    }
    if (!have) {
        if (!lpValue)
            return TRUE;
        lines.push_back(std::string("[") + lpSection + "]");
        lines.push_back(std::string(lpKey) + "=" + lpValue);
        return WriteLines(lpFile, lines);
    }
    std::string k, v;
    size_t last = b; // the last non-blank line of the section
    for (size_t i = b + 1; i < e; ++i) {
        if (CProfileText::ParseKeyLine(lines[i], &k, &v) && CProfileText::SameName(k, lpKey)) {
            if (lpValue)
                lines[i] = k + "=" + lpValue;
            else
                lines.erase(lines.begin() + (long)i);
            return WriteLines(lpFile, lines);
        }
        if (lines[i].find_first_not_of(" \t") != std::string::npos)
            last = i;
    }
    if (lpValue)
        lines.insert(lines.begin() + (long)last + 1, std::string(lpKey) + "=" + lpValue);
    return WriteLines(lpFile, lines);
}

// --- Files -----------------------------------------------------------------

const char* ZflGetProgramFolder()
{
    // Worked out on the first call and kept in a static, so the returned pointer stays valid for
    // later callers.
    static const std::string folder = [] {
        char path[PATH_MAX];
        // readlink adds no terminating zero, so the string is built from the returned length.
        ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
        std::string p = n > 0 ? std::string(path, (size_t)n) : std::string("./");
        // Cutting just after the last slash keeps it: "/opt/app/zfl" gives "/opt/app/".
        return p.substr(0, p.rfind('/') + 1);
    }();
    return folder.c_str();
}

ZflPathKind ZflGetPathKind(LPCSTR lpPath)
{
    struct stat st;
    // stat follows symbolic links, so a link counts as what it points to, and a dangling one as
    // missing.
    if (!lpPath || stat(lpPath, &st) != 0)
        return ZFL_PATH_MISSING;
    return S_ISDIR(st.st_mode) ? ZFL_PATH_DIRECTORY : ZFL_PATH_FILE;
}

BOOL ZflFileExists(LPCSTR lpPath)
{
    return ZflGetPathKind(lpPath) == ZFL_PATH_FILE;
}
