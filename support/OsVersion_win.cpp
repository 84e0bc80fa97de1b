// The version calls behind GetOsVersionFlags.
#include "OsVersion.h"

#include <atomic>
#include <cstring>

bool GetRtlVersion(void* pVersionRecord276)
{
    // The caller passes an untyped buffer of 276 bytes, so the record cleared and filled here must
    // have just that size.
    static_assert(sizeof(OSVERSIONINFOW) == 276, "RtlGetVersion record");
    OSVERSIONINFOW* info = static_cast<OSVERSIONINFOW*>(pVersionRecord276);
    std::memset(info, 0, sizeof *info);
    info->dwOSVersionInfoSize = sizeof *info;
    HMODULE ntdll = LoadLibraryA("ntdll.dll");
    if (!ntdll)
        return false;
    typedef LONG(WINAPI * RtlGetVersionFn)(OSVERSIONINFOW*);
    RtlGetVersionFn fn = reinterpret_cast<RtlGetVersionFn>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
    bool ok = fn && fn(info) == 0;
    FreeLibrary(ntdll);
    return ok;
}

DWORD GetRegistryProductType()
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\ProductOptions", 0,
                      KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return 0;
    char text[80] = {};
    // The last byte is withheld from the query: registry text may come without a terminator, and
    // the zeroed byte then ends it.
    DWORD type = 0, size = sizeof text - 1;
    LONG rc = RegQueryValueExA(key, "ProductType", nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || type != REG_SZ)
        return 0;
    return MapRegistryProductType(text);
}

// The word is computed once; concurrent first calls compute the same value.
static std::atomic<DWORD> g_dwOsVersionFlags{0};

// The first call answers 1, later ones the word itself, so callers may test the answer just for
// zero. A word of 0 looks like an empty cache and is computed again.
int GetOsVersionFlags(DWORD* pdwFlags)
{
    DWORD cached = g_dwOsVersionFlags.load();
    if (cached) {
        if (pdwFlags)
            *pdwFlags = cached;
        return (int)cached;
    }
    OsVersionFacts facts = {};
    OSVERSIONINFOEXA ex = {};
    ex.dwOSVersionInfoSize = sizeof ex;
    static_assert(sizeof(OSVERSIONINFOEXA) == 156 && sizeof(OSVERSIONINFOA) == 148, "version records");
    if (GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&ex))) {
        facts.bHaveProductType = true;
        facts.nProductType = ex.wProductType;
    } else {
        // A system that refuses the 156-byte extended record gets the 148-byte one; that lacks the
        // product type, so the registry supplies it.
        ex.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
        if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&ex)))
            return 0;
        facts.dwRegistryProduct = GetRegistryProductType();
    }
    facts.dwPlatformId = ex.dwPlatformId;
    facts.dwMajor = ex.dwMajorVersion;
    facts.dwMinor = ex.dwMinorVersion;
    OSVERSIONINFOW rtl;
    // GetVersionExA may report an older version to programs whose manifest does not name the
    // running one. RtlGetVersion's numbers therefore replace it where available, while the product
    // type found above stays.
    if (GetRtlVersion(&rtl)) {
        facts.dwPlatformId = rtl.dwPlatformId;
        facts.dwMajor = rtl.dwMajorVersion;
        facts.dwMinor = rtl.dwMinorVersion;
    }
    facts.nServerR2 = GetSystemMetrics(SM_SERVERR2);
    DWORD flags = MapOsVersionFlags(facts);
    g_dwOsVersionFlags.store(flags);
    if (pdwFlags)
        *pdwFlags = flags;
    return 1;
}
