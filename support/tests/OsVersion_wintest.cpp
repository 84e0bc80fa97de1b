/*
 * Checks the Windows version flags word: a repeated call must return the first call's 0x30100, and
 * the structure size of 276 is 5 × 4 + 128 × 2 bytes.
 */
#include "OsVersion.h"

#include <gtest/gtest.h>

// Wine's default prefix reports Windows 7 workstation.
TEST(OsVersion, WordUnderWineIsCachedAfterTheFirstCall)
{
    DWORD flags = 0;
    ASSERT_NE(0, GetOsVersionFlags(&flags));
    EXPECT_EQ(0x30100u, flags);
    DWORD again = 0;
    EXPECT_EQ((int)flags, GetOsVersionFlags(&again));
    EXPECT_EQ(flags, again);

    OSVERSIONINFOW rtl;
    ASSERT_TRUE(GetRtlVersion(&rtl));
    EXPECT_EQ(276u, rtl.dwOSVersionInfoSize);
    EXPECT_EQ(2u, rtl.dwPlatformId);
    EXPECT_EQ(0x10000u, GetRegistryProductType()); // "WinNT"
}
