// The cached Windows version flag word: the low byte names the release
// family, higher bits the later NT releases and the product type. A word
// below 16 means Win32s or the 9x family.
#pragma once

#include "AfxTypes.h"

enum : DWORD {
    OSV_WIN32S = 0x01,
    OSV_WIN95 = 0x02,
    OSV_WIN98 = 0x04,
    OSV_WINME = 0x08,
    OSV_NT4 = 0x10,
    OSV_WIN2000 = 0x20,
    OSV_WINXP = 0x40,
    OSV_VISTA = 0x80,
    OSV_WIN7 = 0x0100,
    OSV_WIN8 = 0x0200,
    OSV_SERVER2003 = 0x0400,
    OSV_SERVER2003R2 = 0x0800,
    OSV_SERVER2008 = 0x1000,
    OSV_SERVER2008R2 = 0x2000,
    OSV_SERVER2012 = 0x4000,
    OSV_WIN81 = 0x8000,
    OSV_SERVER2012R2 = 0x100000,
    OSV_WIN10 = 0x200000,
    OSV_SERVER2016 = 0x400000,
    OSV_NT_ABOVE_10 = 0x10000000,
    OSV_WORKSTATION_BIT = 0x10000,
    OSV_PRODUCT_WORKSTATION = 0x30000,
    OSV_PRODUCT_SERVER = 0x40000,
    OSV_PRODUCT_DOMAIN_CONTROLLER = 0x80000,
};

// What the version calls reported.
struct OsVersionFacts {
    DWORD dwPlatformId;
    DWORD dwMajor;
    DWORD dwMinor;
    bool bHaveProductType;   // the extended record was read
    BYTE nProductType;       // 1 workstation, 2 domain controller, 3 server
    DWORD dwRegistryProduct; // GetRegistryProductType, used without the extended record
    int nServerR2;           // GetSystemMetrics(SM_SERVERR2)
};

// The flag word for the reported facts (pure).
DWORD MapOsVersionFlags(const OsVersionFacts& facts);

// Registry "ProductType" text to its flag: "WINNT" 0x10000, "SERVERNT"
// 0x40000 (without case), anything else 0 (pure).
DWORD MapRegistryProductType(LPCSTR pszProductType);

// Win32 only (OsVersion_win.cpp).
// Fills the word; answers non-zero on success (the cached word on later
// calls), 0 when no version could be read.
int GetOsVersionFlags(DWORD* pdwFlags);
// Zeroes the 276-byte record, sets its size and asks ntdll's RtlGetVersion.
bool GetRtlVersion(void* pVersionRecord276);
DWORD GetRegistryProductType();
