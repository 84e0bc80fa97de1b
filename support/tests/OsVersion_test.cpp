/*
 * Runs a table of version facts through MapOsVersionFlags and compares the whole flag word, so a
 * stray bit fails as much as a lacking one. The registry string of a row is first mapped by
 * MapRegistryProductType and handed over as one of the facts.
 */
#include "OsVersion.h"

#include <gtest/gtest.h>

TEST(OsVersion, FlagWordTable)
{
    // In want, the first operand depends on the version and the second on the product type.
    // Platform 2, version 5.2, type 3 gives 0x0400, or 0x0800 with r2 set, plus 0x40000. An
    // unlisted version such as 4.50 on platform 1 gives 0, not its nearest neighbour.
    struct Row { DWORD platform, major, minor; bool ext; BYTE type; const char* reg; int r2; DWORD want; };
    const Row rows[] = {
        {0, 3, 10, false, 0, "", 0, 0x01},
        {1, 3, 95, false, 0, "", 0, 0x02},
        {1, 4, 0, false, 0, "", 0, 0x02},
        {1, 4, 10, false, 0, "", 0, 0x04},
        {1, 4, 90, false, 0, "", 0, 0x08},
        {1, 4, 50, false, 0, "", 0, 0x00},
        {2, 4, 0, false, 0, "WinNT", 0, 0x10 | 0x10000},
        {2, 3, 51, false, 0, "LanmanNT", 0, 0x10},
        {2, 5, 0, true, 1, "", 0, 0x20 | 0x30000},
        {2, 5, 1, true, 1, "", 0, 0x40 | 0x30000},
        {2, 5, 2, true, 3, "", 0, 0x0400 | 0x40000},
        {2, 5, 2, true, 3, "", 1, 0x0800 | 0x40000},
        {2, 6, 0, true, 1, "", 0, 0x80 | 0x30000},
        {2, 6, 0, true, 3, "", 0, 0x1000 | 0x40000},
        {2, 6, 0, true, 2, "", 0, 0x1000 | 0x80000}, // a domain controller has no workstation bit
        {2, 6, 1, true, 1, "", 0, 0x0100 | 0x30000}, // Wine's default prefix
        {2, 6, 1, true, 3, "", 0, 0x2000 | 0x40000},
        {2, 6, 2, true, 1, "", 0, 0x0200 | 0x30000},
        {2, 6, 2, true, 3, "", 0, 0x4000 | 0x40000},
        {2, 6, 3, true, 1, "", 0, 0x8000 | 0x30000},
        {2, 6, 3, true, 3, "", 0, 0x100000 | 0x40000},
        {2, 10, 0, true, 1, "", 0, 0x200000 | 0x30000},
        {2, 10, 0, true, 3, "", 0, 0x400000 | 0x40000},
        {2, 11, 0, true, 1, "", 0, 0x10000000 | 0x30000},
        {2, 6, 1, false, 0, "WINNT", 0, 0x0100 | 0x10000},
        {2, 6, 1, false, 0, "ServerNT", 0, 0x2000 | 0x40000},
        {2, 6, 1, true, 3, "WINNT", 0, 0x2000 | 0x40000}, // the registry only counts without the record
    };
    for (const Row& r : rows) {
        OsVersionFacts f = {};
        f.dwPlatformId = r.platform;
        f.dwMajor = r.major;
        f.dwMinor = r.minor;
        f.bHaveProductType = r.ext;
        f.nProductType = r.type;
        // Mapped even when ext is true; the last row shows that type 3 then decides and "WINNT"
        // adds nothing.
        f.dwRegistryProduct = MapRegistryProductType(r.reg);
        f.nServerR2 = r.r2;
        EXPECT_EQ(r.want, MapOsVersionFlags(f))
            << r.platform << " " << r.major << "." << r.minor << " type " << (int)r.type << " reg " << r.reg;
    }
    // A null name is accepted and gives no product bits.
    EXPECT_EQ(0u, MapRegistryProductType(nullptr));
}
