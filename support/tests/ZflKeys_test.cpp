/*
 * Tests reading 16-byte keys from hexadecimal text and from an ini file. A key that is missing or
 * malformed falls back to its own default without affecting the others, and text that does not
 * parse leaves the output buffer alone.
 */
#include "ZflKeys.h"
#include "ZflSystem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

TEST(ZflKeys, ParseHexKey)
{
    const BYTE expected[16] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                               0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    // Blanks around the text are allowed, but exactly 32 hex digits must remain. The 0x row has 32
    // characters, so it is the x that gets it refused and not the length.
    struct Row {
        const char* text;
        bool ok;
    } rows[] = {
        {"00112233445566778899aabbccddeeff", true},
        {"00112233445566778899AABBCCDDEEFF", true},
        {"  00112233445566778899aabbccddeeff  ", true},
        {"00112233445566778899aabbccddeef", false},   // 31 digits
        {"00112233445566778899aabbccddeeff0", false}, // 33 digits
        {"00112233445566778899aabbccddeefg", false},
        {"0x112233445566778899aabbccddeeff", false},
        {"", false},
    };
    for (const Row& r : rows) {
        BYTE key[16];
        // The filler shows whether a failed parse wrote anything: the first byte must still be
        // 0x5C.
        std::memset(key, 0x5C, sizeof(key));
        EXPECT_EQ(ZflParseHexKey(r.text, key) != 0, r.ok) << r.text;
        if (r.ok)
            EXPECT_EQ(0, std::memcmp(key, expected, 16)) << r.text;
        else
            EXPECT_EQ(key[0], 0x5C) << "untouched on failure: " << r.text;
    }
    EXPECT_FALSE(ZflParseHexKey(nullptr, nullptr));
}

TEST(ZflKeys, IniValuesOverrideDefaultsOneByOne)
{
    std::string path = std::string(ZflGetProgramFolder()) + "keys_test.ini";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // One valid key, one malformed and, by leaving HostList out, one missing.
    std::fputs("[KEYS]\r\nMessage=000102030405060708090a0b0c0d0e0f\r\nHallLink=nothex\r\n", f);
    std::fclose(f);

    ZflKeys keys;
    ZflLoadKeys(path.c_str(), &keys);
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(keys.message[i], i);
    EXPECT_EQ(0, std::memcmp(keys.hallLink, ZFL_DEFAULT_KEYS.hallLink, 16)) << "malformed";
    EXPECT_EQ(0, std::memcmp(keys.hostList, ZFL_DEFAULT_KEYS.hostList, 16)) << "missing";
    std::remove(path.c_str());

    // The same structure is loaded again with the file gone, so the message key read before must
    // be replaced by the default and not survive.
    ZflLoadKeys(path.c_str(), &keys);
    EXPECT_EQ(0, std::memcmp(&keys, &ZFL_DEFAULT_KEYS, sizeof(keys))) << "no file";
    EXPECT_NE(0, std::memcmp(ZFL_DEFAULT_KEYS.message, ZFL_DEFAULT_KEYS.hallLink, 16));
}
