/*
 * Checks the CRC-32 functions against the standard check value, empty and null input, and zlib's
 * crc32 on seeded random data.
 */
#include "Crc32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

TEST(Crc32, CheckValueAndEmptyInput)
{
    EXPECT_EQ(Crc32Compute("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(Crc32Compute("", 0), 0u);
    EXPECT_EQ(Crc32Compute(nullptr, 5), 0u);
}

TEST(Crc32, BuiltTableMatchesSharedTableAndZlib)
{
    DWORD table[256];
    Crc32BuildTable(table);
    for (int i = 0; i < 256; i++)
        ASSERT_EQ(table[i], Crc32Table()[i]) << "entry " << i;

    std::mt19937 rng(7);
    for (UINT n : {1u, 3u, 64u, 1000u, 65537u}) {
        std::vector<BYTE> data(n);
        for (auto& b : data)
            b = static_cast<BYTE>(rng());
        EXPECT_EQ(Crc32Compute(table, data.data(), n), crc32(0, data.data(), n)) << n << " bytes";
        // Running form over two halves gives the same value.
        DWORD v = Crc32Update(table, data.data(), n / 2, 0xFFFFFFFFu);
        // The running value is passed on without the final inversion, which is done once at the
        // end. For n = 1 the first half is empty and must leave v at its start value.
        v = Crc32Update(table, data.data() + n / 2, n - n / 2, v);
        EXPECT_EQ(~v, crc32(0, data.data(), n));
    }
}
