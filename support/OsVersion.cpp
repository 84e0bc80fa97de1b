/*
 * Folds the reported platform, version numbers and product type into one flag word, without asking
 * the system itself. The product bits are settled first, from the extended record or else from the
 * mapped registry text, because client and server releases share version numbers from 6.0 on and
 * NtReleaseBits needs the workstation bit to part them.
 */
#include "OsVersion.h"

#include "AfxString.h"

DWORD MapRegistryProductType(LPCSTR pszProductType)
{
    CString s(pszProductType);
    if (s.CompareNoCase("WINNT") == 0)
        return OSV_WORKSTATION_BIT;
    if (s.CompareNoCase("SERVERNT") == 0)
        return OSV_PRODUCT_SERVER;
    return 0;
}

static DWORD NtReleaseBits(DWORD major, DWORD minor, bool workstation, int serverR2)
{
    // NT releases before 4 are counted as NT4 too.
    if (major <= 4)
        return OSV_NT4;
    if (major == 5) {
        switch (minor) {
        case 0: return OSV_WIN2000;
        case 1: return OSV_WINXP;
        case 2: return serverR2 ? OSV_SERVER2003R2 : OSV_SERVER2003;
        default: return 0;
        }
    }
    if (major == 6) {
        switch (minor) {
        case 0: return workstation ? OSV_VISTA : OSV_SERVER2008;
        case 1: return workstation ? OSV_WIN7 : OSV_SERVER2008R2;
        case 2: return workstation ? OSV_WIN8 : OSV_SERVER2012;
        case 3: return workstation ? OSV_WIN81 : OSV_SERVER2012R2;
        default: return 0;
        }
    }
    if (major == 10 && minor == 0)
        return workstation ? OSV_WIN10 : OSV_SERVER2016;
    if (major > 10)
        return OSV_NT_ABOVE_10;
    return 0;
}

DWORD MapOsVersionFlags(const OsVersionFacts& f)
{
    DWORD flags = 0;
    if (f.bHaveProductType) {
        switch (f.nProductType) {
        case 1: flags |= OSV_PRODUCT_WORKSTATION; break;
        case 2: flags |= OSV_PRODUCT_DOMAIN_CONTROLLER; break;
        case 3: flags |= OSV_PRODUCT_SERVER; break;
        default: break;
        }
    } else {
        flags |= f.dwRegistryProduct;
    }
    switch (f.dwPlatformId) {
    case 0:
        flags |= OSV_WIN32S;
        break;
    case 1:
        if (f.dwMajor < 4 || (f.dwMajor == 4 && f.dwMinor == 0))
            flags |= OSV_WIN95;
        else if (f.dwMajor == 4 && f.dwMinor == 10)
            flags |= OSV_WIN98;
        else if (f.dwMajor == 4 && f.dwMinor == 90)
            flags |= OSV_WINME;
        break;
    case 2:
        // Both workstation flags, 0x30000 from the record and 0x10000 from the registry, contain
        // the tested bit. Version 6.1 with product type 1 gives 0x30100, with type 3 0x42000.
        flags |= NtReleaseBits(f.dwMajor, f.dwMinor, (flags & OSV_WORKSTATION_BIT) != 0, f.nServerR2);
        break;
    default:
        break;
    }
    return flags;
}
