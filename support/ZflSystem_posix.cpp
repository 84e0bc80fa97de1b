// The system seam over POSIX for the host build. The profile functions
// follow the Windows rules closely enough that settings-file tests give the
// same answers in both builds.
#include "ZflSystem.h"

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

// Cuts blanks and control characters at both ends. The casts to unsigned matter: as signed chars,
// GBK bytes from 0x80 up would be negative and count as blanks. A text of blanks alone gives an
// empty string.
std::string Trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && (unsigned char)s[b] <= ' ')
        ++b;
    while (e > b && (unsigned char)s[e - 1] <= ' ')
        --e;
    return s.substr(b, e - b);
}

// Case folds only where both bytes are ASCII; other bytes must be equal. Lengths are compared
// first, so a prefix does not match.
bool SameName(const std::string& a, const char* b)
{
    size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = (unsigned char)a[i], y = (unsigned char)b[i];
        if (x < 0x80 && y < 0x80) {
            if (std::tolower(x) != std::tolower(y))
                return false;
        } else if (x != y) {
            return false;
        }
    }
    return true;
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

// "[name]" lines open a section; the name is the trimmed text inside.
bool SectionName(const std::string& line, std::string* name)
{
    std::string t = Trim(line);
    if (t.empty() || t[0] != '[')
        return false;
    // The length close - 1 leaves out both brackets: in "[net]" the bracket is at 4, so three
    // characters are taken from index 1. Without a closing bracket the rest of the line is the
    // name; text after the bracket is ignored.
    size_t close = t.find(']');
    *name = Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return true;
}

// Splits at the first '=', so "a=b=c" gives key "a" and value "b=c". Comments, headers and lines
// without '=' are refused and leave both outputs untouched. Quotes stay on the value; LookupValue
// removes them.
bool KeyLine(const std::string& line, std::string* key, std::string* value)
{
    std::string t = Trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '[')
        return false;
    size_t eq = t.find('=');
    if (eq == std::string::npos)
        return false;
    *key = Trim(t.substr(0, eq));
    *value = Trim(t.substr(eq + 1));
    return true;
}

// Index range [begin, end) of the section's body, begin pointing at the
// header line; false when the section is missing.
bool FindSection(const std::vector<std::string>& lines, const char* section, size_t* begin, size_t* end)
{
    std::string name;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The first section of that name wins, and a later one with the same name is not looked
        // at. Once matched, name serves only as scratch space in the search for the next header.
        if (SectionName(lines[i], &name) && SameName(name, section)) {
            size_t j = i + 1;
            while (j < lines.size() && !SectionName(lines[j], &name))
                ++j;
            *begin = i;
            *end = j;
            return true;
        }
    }
    return false;
}

std::string Unquote(const std::string& v)
{
    // The size test keeps a lone quote character from counting as its own partner. Since KeyLine
    // trimmed outside the quotes, blanks inside them survive: the quoted text " a " keeps both
    // blanks.
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0])
        return v.substr(1, v.size() - 2);
    return v;
}

// Stops at the first matching key. A key with an empty value still answers true, so
// ZflGetProfileString returns the empty text and not the default.
bool LookupValue(LPCSTR section, LPCSTR key, LPCSTR file, std::string* value)
{
    std::vector<std::string> lines = ReadLines(file);
    size_t b, e;
    if (!FindSection(lines, section, &b, &e))
        return false;
    std::string k, v;
    for (size_t i = b + 1; i < e; ++i) {
        if (KeyLine(lines[i], &k, &v) && SameName(k, key)) {
            *value = Unquote(v);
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

DWORD ZflGetProfileString(LPCSTR lpSection, LPCSTR lpKey, LPCSTR lpDefault,
                          LPSTR lpBuffer, DWORD nSize, LPCSTR lpFile)
{
    if (!lpBuffer || nSize == 0 || !lpFile)
        return 0;
    if (!lpSection || !lpKey) {
        std::vector<std::string> lines = ReadLines(lpFile), names;
        std::string name, k, v;
        // A null section is tested first, so it lists section names whatever the key is. Names
        // come in file order, and repeated ones are listed again.
        if (!lpSection) {
            for (const std::string& l : lines) {
                if (SectionName(l, &name))
                    names.push_back(name);
            }
        } else {
            size_t b, e;
            if (FindSection(lines, lpSection, &b, &e)) {
                for (size_t i = b + 1; i < e; ++i) {
                    if (KeyLine(lines[i], &k, &v))
                        names.push_back(k);
                }
            }
        }
        return CopyList(names, lpBuffer, nSize);
    }
    std::string value;
    if (!LookupValue(lpSection, lpKey, lpFile, &value)) {
        // Windows drops trailing blanks of the default.
        value = lpDefault ? lpDefault : "";
        while (!value.empty() && value.back() == ' ')
            value.pop_back();
    }
    // One byte is kept for the zero; nSize is at least 1 after the check above. A cut text returns
    // nSize - 1, the same as a text that fits exactly.
    size_t n = std::min(value.size(), (size_t)nSize - 1);
    std::memcpy(lpBuffer, value.data(), n);
    lpBuffer[n] = 0;
    return (DWORD)n;
}

UINT ZflGetProfileInt(LPCSTR lpSection, LPCSTR lpKey, int nDefault, LPCSTR lpFile)
{
    char buf[256];
    // The default passed on is empty, so a length of 0 means a missing key or an empty value, and
    // both give nDefault. A value that merely starts with a non-digit reads as 0 instead.
    if (!lpSection || !lpKey || ZflGetProfileString(lpSection, lpKey, "", buf, sizeof buf, lpFile) == 0)
        return (UINT)nDefault;
    const char* p = buf;
    // LookupValue trims before it unquotes, so a quoted number can still have leading blanks here.
    while (*p && (unsigned char)*p <= ' ')
        ++p;
    bool minus = false;
    if (*p == '+' || *p == '-')
        minus = *p++ == '-';
    // As Windows reads it: "0b", "0o" and "0x" choose the base.
    UINT base = 10;
    if (p[0] == '0' && (p[1] == 'b' || p[1] == 'o' || p[1] == 'x')) {
        base = p[1] == 'b' ? 2 : (p[1] == 'o' ? 8 : 16);
        p += 2;
    }
    UINT total = 0;
    for (;; ++p) {
        UINT digit;
        if (*p >= '0' && *p <= '9')
            digit = (UINT)(*p - '0');
        else if (*p >= 'a' && *p <= 'z')
            digit = (UINT)(*p - 'a' + 10);
        else if (*p >= 'A' && *p <= 'Z')
            digit = (UINT)(*p - 'A' + 10);
        else
            break;
        // Letters map to 10 and up, so this test ends the number at a digit too big for the base:
        // "0x1F" gives 1 * 16 + 15 = 31, while "0b102" stops at the 2 and gives 2.
        if (digit >= base)
            break;
        total = total * base + digit;
    }
    // Unsigned arithmetic wraps without undefined behaviour, so "-5" gives 0xFFFFFFFB, which reads
    // as -5 once cast to int.
    return minus ? 0u - total : total;
}

// Reads all lines, changes the list in memory and writes the file back, so comments and unrelated
// keys keep their place.
BOOL ZflWriteProfileString(LPCSTR lpSection, LPCSTR lpKey, LPCSTR lpValue, LPCSTR lpFile)
{
    if (!lpSection || !lpFile)
        return FALSE;
    std::vector<std::string> lines = ReadLines(lpFile);
    size_t b, e;
    bool have = FindSection(lines, lpSection, &b, &e);
    if (!lpKey) {
        // The range starts at the header line, so the header goes together with the body.
        if (have)
            lines.erase(lines.begin() + (long)b, lines.begin() + (long)e);
        return WriteLines(lpFile, lines);
    }
    if (!have) {
        // Nothing to delete, so the file is neither created nor rewritten.
        if (!lpValue)
            return TRUE;
        lines.push_back(std::string("[") + lpSection + "]");
        lines.push_back(std::string(lpKey) + "=" + lpValue);
        return WriteLines(lpFile, lines);
    }
    std::string k, v;
    // A new key goes after this line, so blank lines before the next header stay there. With lines
    // "[a]", "x=1", "" and "[b]", last is 1 and the key is inserted at index 2. In a section
    // without content it follows the header.
    size_t last = b; // the last non-blank line of the section
    for (size_t i = b + 1; i < e; ++i) {
        // The first match is changed, the same one LookupValue finds. Writing k back keeps the
        // key's spelling from the file. The return follows the erase at once, so the outdated
        // index range is not used again.
        if (KeyLine(lines[i], &k, &v) && SameName(k, lpKey)) {
            if (lpValue)
                lines[i] = k + "=" + lpValue;
            else
                lines.erase(lines.begin() + (long)i);
            return WriteLines(lpFile, lines);
        }
        if (!Trim(lines[i]).empty())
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
