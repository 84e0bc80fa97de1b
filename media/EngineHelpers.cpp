// The media engine's helpers over its system seam.
#include "EngineHelpers.h"

#include "EngineSystem.h"
#include "ZflLog.h"
#include "ZflSystem.h"
#include "Util.h"

#include <cstdarg>
#include <cstring>
#include <new>

namespace {

// Builds program-folder paths, parses file names, reads files and writes the log, and reaches the
// operating system through whichever object EngineSystem() returns. That is the object last set,
// or the platform's own, built on first use. The program folder is cached in static storage, and
// JoinModulePath puts a name behind it for both MakeModulePath and the log. Changing the system
// object drops that cache, so later paths follow the new object. The text walks go forward from
// the start of the string, because a GBK trail byte can only be told from plain ASCII by its
// position.
CEngineSystem& PlatformSystem()
{
    static CEngineSystem s_platform;
    return s_platform;
}

// Null selects the platform's own object. The pointer is not owned: nothing here deletes it, so
// the object must live until another one or null is set.
CEngineSystem* g_pSystem = nullptr;
char g_moduleDir[ENGINE_PATH_SIZE];
// A separate flag, since an empty folder is also a valid cached answer and could not mark "not
// looked up yet".
bool g_haveModuleDir = false;
char g_modulePath[ENGINE_PATH_SIZE];

bool IsLeadByte(char c)
{
    return (static_cast<unsigned char>(c) & 0x80) != 0;
}

// Where the file name starts: after the last '\' or '/' that is not the
// second byte of a GBK character.
const char* FileNameStart(LPCSTR pszPath)
{
    // A ':' ends the folder part too, so "C:x.png" gives "x.png". A path ending in a separator
    // gives an empty name.
    const char* pStart = pszPath;
    for (const char* p = pszPath; *p; ++p) {
        if (IsLeadByte(*p)) {
            // A lead byte right before the terminator has no partner; skipping two bytes would
            // carry the loop past the end of the string.
            if (p[1] == '\0')
                break;
            ++p;
        } else if (*p == '\\' || *p == '/' || *p == ':') {
            pStart = p + 1;
        }
    }
    return pStart;
}

// The last '.' of the file name, or its end.
const char* ExtensionStart(const char* pszName)
{
    // "a.tar.gz" gives ".gz". A name such as ".ini" is all extension, which leaves its stem empty.
    const char* pDot = nullptr;
    const char* p = pszName;
    for (; *p; ++p) {
        if (IsLeadByte(*p)) {
            if (p[1] == '\0') {
                // Steps onto the terminator, so that a name without a dot still ends after this
                // last byte and the stem keeps it.
                ++p;
                break;
            }
            ++p;
        } else if (*p == '.') {
            pDot = p;
        }
    }
    return pDot ? pDot : p;
}

void CopyBounded(char* pOut, const char* pBegin, size_t nLength)
{
    // 259 bytes still fit with their zero; from 260 on the text is shortened.
    if (nLength >= ENGINE_PATH_SIZE)
        nLength = GbkFitLength(pBegin, nLength, ENGINE_PATH_SIZE - 1);
    memcpy(pOut, pBegin, nLength);
    pOut[nLength] = '\0';
}

bool JoinModulePath(LPCSTR pszName, char* pOut)
{
    LPCSTR pszDir = EngineModuleDir();
    size_t nDir = strlen(pszDir), nName = strlen(pszName);
    // A folder of 250 bytes takes a name of 9 (259 plus the zero fills the buffer), but not one of
    // 10.
    if (nDir + nName >= ENGINE_PATH_SIZE) {
        pOut[0] = '\0';
        return false;
    }
    memcpy(pOut, pszDir, nDir);
    memcpy(pOut + nDir, pszName, nName + 1);
    return true;
}

} // namespace

CEngineSystem& EngineSystem()
{
    return g_pSystem ? *g_pSystem : PlatformSystem();
}

void SetEngineSystem(CEngineSystem* pSystem)
{
    g_pSystem = pSystem;
    g_haveModuleDir = false;
}

LPCSTR EngineModuleDir()
{
    if (!g_haveModuleDir) {
        char path[ENGINE_PATH_SIZE] = {};
        DWORD n = EngineSystem().ModuleFileName(path, ENGINE_PATH_SIZE);
        // A count that reaches the buffer size means the path did not fit, so it is treated like a
        // failure and the folder becomes empty.
        path[n < ENGINE_PATH_SIZE ? n : 0] = '\0';
        // Just after the last backslash; the folder is empty without one.
        size_t cut = 0;
        // For "C:\Game\play.exe" the last cut is 8, which keeps "C:\Game\". A GBK trail byte may
        // have the value of a backslash, so pairs are stepped over whole.
        for (size_t i = 0; path[i]; ++i) {
            if (IsLeadByte(path[i]) && path[i + 1] != '\0')
                ++i;
            else if (path[i] == '\\')
                cut = i + 1;
        }
        memcpy(g_moduleDir, path, cut);
        g_moduleDir[cut] = '\0';
        g_haveModuleDir = true;
    }
    return g_moduleDir;
}

LPCSTR MakeModulePath(LPCSTR pszName)
{
    JoinModulePath(pszName ? pszName : "", g_modulePath);
    return g_modulePath;
}

BYTE* LoadFileData(char* pszPath, size_t* pLength)
{
    *pLength = 0;
    // Rewrites the caller's buffer, so a string literal must not be passed. Going byte by byte is
    // enough here: '/' is 0x2F, below the range of GBK trail bytes.
    for (char* p = pszPath; *p; ++p)
        if (*p == '/')
            *p = '\\';
    if (pszPath[0] == '\0')
        return nullptr;
    FILE* f = EngineSystem().OpenFile(pszPath, "rb");
    if (f == nullptr) {
        WriteGameLog("文件%s 打开失败!", pszPath);
        return nullptr;
    }
    // Zero asks ReadOpenFile for the whole file and receives its size.
    uint32_t length = 0;
    BYTE* pData = ReadOpenFile(f, 0, &length);
    std::fclose(f);
    if (pData)
        *pLength = length;
    return pData;
}

BYTE* ReadOpenFile(FILE* f, uint32_t nOffset, uint32_t* pLength)
{
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0)
        size = std::ftell(f);
    // A negative size covers a failed seek or tell; a size over 32 bits could not be stored in
    // *pLength.
    if (size < 0 || static_cast<uint64_t>(size) > 0xFFFFFFFFu)
        return nullptr;
    // An empty file keeps length 0 and still yields a one-byte buffer holding the zero, so null is
    // left to mean failure.
    if (*pLength == 0)
        *pLength = static_cast<uint32_t>(size);
    // Only what the file holds: a short read gives nothing.
    if (static_cast<uint64_t>(nOffset) + *pLength > static_cast<uint64_t>(size) ||
        std::fseek(f, static_cast<long>(nOffset), SEEK_SET) != 0)
        return nullptr;
    // The extra byte for the zero is added after widening to size_t, and a failed allocation comes
    // back as null instead of an exception.
    BYTE* pData = new (std::nothrow) BYTE[static_cast<size_t>(*pLength) + 1];
    if (pData == nullptr)
        return nullptr;
    if (std::fread(pData, 1, *pLength, f) != *pLength) {
        delete[] pData;
        return nullptr;
    }
    pData[*pLength] = 0;
    return pData;
}

void LowerCaseAscii(char* pszText)
{
    // GBK trail bytes can lie in 'A'-'Z'; changing one would turn the character into another.
    for (char* p = pszText; *p; ++p) {
        if (IsLeadByte(*p)) {
            if (p[1] == '\0')
                return;
            ++p;
        } else if (*p >= 'A' && *p <= 'Z') {
            *p = static_cast<char>(*p + 32);
        }
    }
}

void GetFileExtension(LPCSTR pszPath, char* pszExtension)
{
    const char* pName = FileNameStart(pszPath);
    const char* pExt = ExtensionStart(pName);
    CopyBounded(pszExtension, pExt, strlen(pExt));
    LowerCaseAscii(pszExtension);
}

void GetFileStem(LPCSTR pszPath, char* pszStem)
{
    const char* pName = FileNameStart(pszPath);
    CopyBounded(pszStem, pName, static_cast<size_t>(ExtensionStart(pName) - pName));
}

int EngineFileExists(LPCSTR pszPath)
{
    return pszPath && pszPath[0] && EngineSystem().FindFile(pszPath) ? 1 : 0;
}

int ModuleFileExists(LPCSTR pszName)
{
    return EngineFileExists(MakeModulePath(pszName));
}

void WriteGameLog(LPCSTR pszFormat, ...)
{
    char message[1024];
    va_list args;
    va_start(args, pszFormat);
    int n = std::vsnprintf(message, sizeof(message), pszFormat, args);
    va_end(args);
    if (n < 0)
        message[0] = '\0';
    else if (static_cast<size_t>(n) >= sizeof(message))
        message[GbkFitLength(message, sizeof(message), sizeof(message) - 1)] = '\0';

    ZflLocalTime now{};
    EngineSystem().LocalTime(&now);
    char name[32];
    std::snprintf(name, sizeof(name), "Game%d%02d%02d.log", now.nYear, now.nMonth, now.nDay);
    char path[ENGINE_PATH_SIZE];
    // Uses its own buffer and not MakeModulePath, so that logging does not overwrite a path a
    // caller still holds from there.
    if (!JoinModulePath(name, path))
        return;
    // The date, time and spaces take 29 bytes, the message at most 1023 and the line end 2: 1054
    // in all, so the line fits.
    char line[1100];
    int length = std::snprintf(line, sizeof(line), "%04d/%02d/%02d     %02d:%02d:%02d      %s\r\n",
                               now.nYear, now.nMonth, now.nDay, now.nHour, now.nMinute,
                               now.nSecond, message);
    if (length <= 0)
        return;
    // Binary: the Windows runtime's text mode would write CR CR LF.
    CZflLogLock lock;
    FILE* f = EngineSystem().OpenFile(path, "ab");
    if (f == nullptr)
        return;
    std::fwrite(line, 1, static_cast<size_t>(length), f);
    std::fclose(f);
}

void ShowSystemError(LPCSTR pszWhat)
{
    CEngineSystem& system = EngineSystem();
    // The error code is fetched first, before the formatting and the box can change it.
    CString reason = system.ErrorText(system.LastError());
    CString text;
    text.Format("%s 由于以下错误而失败: %s", pszWhat, static_cast<LPCSTR>(reason));
    system.ShowBox(text, "错误", 0x10 /* MB_ICONERROR */);
}
