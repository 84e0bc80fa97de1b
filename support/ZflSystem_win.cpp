// The system seam over Win32 (narrow entry points: paths and texts are GBK).
#include "ZflSystem.h"

#include <rpc.h>
#include <ntsecapi.h>

#include <algorithm>
#include <cstring>
#include <string>

DWORD ZflGetTickCount()
{
    return GetTickCount();
}

void ZflGetLocalTime(ZflLocalTime* pTime)
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    // SYSTEMTIME holds the full year, months from 1 and Sunday as 0, so the fields are copied
    // without shifts.
    pTime->nYear = st.wYear;
    pTime->nMonth = st.wMonth;
    pTime->nDay = st.wDay;
    pTime->nHour = st.wHour;
    pTime->nMinute = st.wMinute;
    pTime->nSecond = st.wSecond;
    pTime->nMilliseconds = st.wMilliseconds;
    pTime->nDayOfWeek = st.wDayOfWeek;
}

void ZflSleep(DWORD dwMilliseconds)
{
    Sleep(dwMilliseconds);
}

void ZflSystemRandom(void* pBuffer, size_t nLength)
{
    unsigned char* p = static_cast<unsigned char*>(pBuffer);
    while (nLength > 0) {
        // RtlGenRandom takes a ULONG length, which can be narrower than size_t. Asking for at most
        // 64 KB at a time keeps the cast from losing bits.
        ULONG chunk = (ULONG)std::min<size_t>(nLength, 0x10000);
        if (!RtlGenRandom(p, chunk)) {
            std::memset(p, 0, nLength);
            return;
        }
        p += chunk;
        nLength -= chunk;
    }
}

long ZflCreateUuid(unsigned char aUuid[16])
{
    UUID id;
    RPC_STATUS status = UuidCreate(&id);
    // Copies the UUID in memory order, with its first three fields little-endian, so the version
    // digit lands in byte 7. The status goes back unchanged, so callers can tell a locally unique
    // value.
    std::memcpy(aUuid, &id, 16);
    return status;
}

// Windows looks for a file name without a path in the Windows folder, so the profile functions
// need a full path to reach a file elsewhere.
UINT ZflGetProfileInt(LPCSTR lpSection, LPCSTR lpKey, int nDefault, LPCSTR lpFile)
{
    return GetPrivateProfileIntA(lpSection, lpKey, nDefault, lpFile);
}

DWORD ZflGetProfileString(LPCSTR lpSection, LPCSTR lpKey, LPCSTR lpDefault,
                          LPSTR lpBuffer, DWORD nSize, LPCSTR lpFile)
{
    return GetPrivateProfileStringA(lpSection, lpKey, lpDefault, lpBuffer, nSize, lpFile);
}

BOOL ZflWriteProfileString(LPCSTR lpSection, LPCSTR lpKey, LPCSTR lpValue, LPCSTR lpFile)
{
    return WritePrivateProfileStringA(lpSection, lpKey, lpValue, lpFile);
}

namespace {

ULONGLONG FileTimeValue(const FILETIME& ft)
{
    return (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

} // namespace

ZflPathKind ZflGetFileStamp(LPCSTR lpPath, ZflFileStamp* pStamp)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!lpPath || !GetFileAttributesExA(lpPath, GetFileExInfoStandard, &data))
        return ZFL_PATH_MISSING;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return ZFL_PATH_DIRECTORY;
    pStamp->nSize = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    pStamp->nWriteTime = FileTimeValue(data.ftLastWriteTime);
    pStamp->nOtherTime = FileTimeValue(data.ftCreationTime);
    return ZFL_PATH_FILE;
}

ULONGLONG ZflGetSystemFileTime()
{
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    return FileTimeValue(ft);
}

BOOL ZflSetFileWriteTime(LPCSTR lpPath, ULONGLONG nWriteTime)
{
    HANDLE h = CreateFileA(lpPath, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return FALSE;
    const FILETIME ft = {static_cast<DWORD>(nWriteTime), static_cast<DWORD>(nWriteTime >> 32)};
    const BOOL ok = SetFileTime(h, nullptr, nullptr, &ft);
    CloseHandle(h);
    return ok;
}

BOOL ZflReadProfileText(LPCSTR lpFile, std::string* pText)
{
    const DWORD kMaxBytes = 1u << 20;
    pText->clear();
    if (!lpFile)
        return FALSE;
    HANDLE h = CreateFileA(lpFile, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD err = GetLastError();
        return err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND;
    }
    // A short read of a disk file is its end.
    char chunk[4096];
    DWORD n = 0;
    BOOL ok;
    while ((ok = ReadFile(h, chunk, sizeof chunk, &n, nullptr)) && n > 0) {
        pText->append(chunk, n);
        if (n < sizeof chunk || pText->size() > kMaxBytes)
            break;
    }
    CloseHandle(h);
    if (!ok || pText->size() > kMaxBytes)
        return FALSE;
    // The system decodes files with a byte-order mark as Unicode.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(pText->data());
    n = static_cast<DWORD>(pText->size());
    if ((n >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF))) ||
        (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF))
        return FALSE;
    return TRUE;
}

const char* ZflGetProgramFolder()
{
    static const std::string folder = [] {
        char path[MAX_PATH] = {};
        DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
        // A result of MAX_PATH means the path was cut, so it is dropped like a failure, and the
        // folder is then empty.
        std::string p(path, n < MAX_PATH ? n : 0);
        // The last separator that is not a GBK trail byte.
        size_t cut = 0;
        // The scan runs forward because a byte seen from the end could be a separator or the
        // second half of a character. Stepping over each pair, 936 being the GBK code page,
        // settles it; cut ends just past the last real separator.
        for (size_t i = 0; i < p.size(); ++i) {
            if (IsDBCSLeadByteEx(936, (BYTE)p[i]) && i + 1 < p.size())
                ++i;
            else if (p[i] == '\\' || p[i] == '/')
                cut = i + 1;
        }
        return p.substr(0, cut);
    }();
    return folder.c_str();
}

ZflPathKind ZflGetPathKind(LPCSTR lpPath)
{
    if (!lpPath)
        return ZFL_PATH_MISSING;
    DWORD attr = GetFileAttributesA(lpPath);
    // Tested before the directory bit, because the error value has all bits set and would pass for
    // a folder.
    if (attr == INVALID_FILE_ATTRIBUTES)
        return ZFL_PATH_MISSING;
    return (attr & FILE_ATTRIBUTE_DIRECTORY) ? ZFL_PATH_DIRECTORY : ZFL_PATH_FILE;
}

BOOL ZflFileExists(LPCSTR lpPath)
{
    return ZflGetPathKind(lpPath) == ZFL_PATH_FILE;
}
