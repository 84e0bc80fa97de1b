/*
 * Checks the AES block cipher against published answers, then the table and instruction paths
 * against each other, and last the padding and length rules of the CipherTransform wrapper. Which
 * path runs is a setting of the class, not of an object, so CipherPath switches it for one scope
 * and Paths lists what the processor can run. Hex turns the published strings into bytes. On a
 * processor without AES instructions the known answers still run on the tables, while the
 * comparison of both paths is skipped.
 */
#include "ZflAes.h"
#include "ZflCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Two digits make one byte; an odd last digit is dropped.
std::vector<BYTE> Hex(const std::string& s)
{
    std::vector<BYTE> out;
    for (size_t i = 0; i + 1 < s.size(); i += 2)
        out.push_back(static_cast<BYTE>(std::stoi(s.substr(i, 2), nullptr, 16)));
    return out;
}

struct Vector {
    const char* label;
    const char* key;
    const char* plain;
    const char* cipher;
};

// FIPS-197 appendices B and C, SP 800-38A F.1.1 (ECB-AES128).
const Vector kVectors[] = {
    {"FIPS-197 B", "2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734",
     "3925841d02dc09fbdc118597196a0b32"},
    {"FIPS-197 C.1", "000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
     "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {"FIPS-197 C.2", "000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
     "dda97ca4864cdfe06eaf70a0ec0d7191"},
    {"FIPS-197 C.3", "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
    {"SP 800-38A ECB-AES128", "2b7e151628aed2a6abf7158809cf4f3c",
     "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
     "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710",
     "3ad77bb40d7a3660a89ecaf32466ef97f5d3d58503b9699de785895a96fdbaaf"
     "43b1cd7f598ece23881b00e3ed0306887b0c785e27e8ad3f8223207104725dd4"},
};

// Runs a block with the AES instructions on or off, then restores the setting.
class CipherPath {
public:
    // UseHardware returns the setting it replaces. The destructor puts that back even when an
    // ASSERT leaves the test early; otherwise later tests would run on whichever path was left
    // set.
    explicit CipherPath(bool bHardware) : m_bWas(CZflAes::UseHardware(bHardware)) {}
    ~CipherPath() { CZflAes::UseHardware(m_bWas); }

private:
    BOOL m_bWas;
};

// The paths this processor has: the tables always, the instructions when
// CPUID shows them.
std::vector<bool> Paths()
{
    std::vector<bool> paths{false};
    if (CZflAes::HardwareAvailable())
        paths.push_back(true);
    return paths;
}

} // namespace

TEST(Aes, KnownAnswers)
{
    for (bool bHardware : Paths())
    for (const Vector& v : kVectors) {
        // Declared before aes, so the choice covers the key set-up as well as all block calls.
        CipherPath path(bHardware);
        SCOPED_TRACE(std::string(v.label) + (bHardware ? " (AES instructions)" : " (tables)"));
        std::vector<BYTE> key = Hex(v.key), plain = Hex(v.plain), cipher = Hex(v.cipher);
        CZflAes aes;
        // The bit count follows from the hex text: 48 digits make 24 bytes, hence 192 bits.
        ASSERT_TRUE(aes.AesSetKey(key.data(), static_cast<int>(key.size() * 8)));
        std::vector<BYTE> out(plain.size());
        for (size_t i = 0; i < plain.size(); i += 16)
            aes.AesEncryptBlock(plain.data() + i, out.data() + i);
        EXPECT_EQ(out, cipher);
        std::vector<BYTE> back(plain.size());
        ASSERT_TRUE(aes.AesEcbDecrypt(cipher.data(), static_cast<UINT>(cipher.size()), back.data()));
        EXPECT_EQ(back, plain);
        // ECB over all blocks, in place, and block by block back.
        std::vector<BYTE> ecb(plain);
        // Encryption adds a padding block even to whole blocks, so 16 bytes become 32. The buffer
        // must grow before the in-place call, and only the leading bytes are compared with the
        // published answer.
        ecb.resize(CZflAes::EcbOutputLength(static_cast<UINT>(plain.size())));
        aes.AesEcbEncrypt(ecb.data(), static_cast<UINT>(plain.size()), ecb.data());
        EXPECT_EQ(std::vector<BYTE>(ecb.begin(), ecb.begin() + static_cast<long>(cipher.size())), cipher);
        for (size_t i = 0; i < cipher.size(); i += 16)
            aes.AesDecryptBlock(cipher.data() + i, back.data() + i);
        EXPECT_EQ(back, plain);
    }
}

// Both paths give the same bytes for every key length and for runs of
// blocks around the instructions' eight-block stride, in place or not.
TEST(Aes, InstructionsAndTablesAgree)
{
    if (!CZflAes::HardwareAvailable())
        GTEST_SKIP() << "no AES instructions on this processor";
    // A fixed seed makes a failure repeatable. It must not be zero, because this xorshift
    // generator would then yield only zeros.
    unsigned x = 0x2545F491u;
    auto next = [&x] { x ^= x << 13; x ^= x >> 17; x ^= x << 5; return static_cast<BYTE>(x); };
    // 100 shows that a key length need not be one of the three standard sizes; 96 and 129 are
    // refused in the next test.
    for (int bits : {128, 100, 192, 256}) {
        // What counts is the padded size: 127 bytes make 8 blocks, 128 make 9 and 144 make 10,
        // while 0 still makes one.
        for (UINT n : {0u, 1u, 15u, 16u, 17u, 127u, 128u, 129u, 143u, 144u, 4000u}) {
            SCOPED_TRACE(std::to_string(bits) + " bits, " + std::to_string(n) + " bytes");
            BYTE key[32];
            for (BYTE& b : key)
                b = next();
            std::vector<BYTE> plain(n);
            for (BYTE& b : plain)
                b = next();
            const UINT nOut = CZflAes::EcbOutputLength(n);
            std::vector<BYTE> sealed[2], opened[2];
            // Index 0 holds the results of the tables, index 1 those of the instructions.
            for (int hw = 0; hw < 2; hw++) {
                CipherPath path(hw != 0);
                CZflAes aes;
                ASSERT_TRUE(aes.AesSetKey(key, bits));
                sealed[hw].assign(nOut, 0);
                aes.AesEcbEncrypt(plain.data(), n, sealed[hw].data());
                // Decryption runs in place on a copy, so the sealed bytes remain for the
                // comparison below.
                opened[hw] = sealed[hw];
                ASSERT_TRUE(aes.AesEcbDecrypt(opened[hw].data(), nOut, opened[hw].data()));
            }
            EXPECT_EQ(sealed[0], sealed[1]);
            EXPECT_EQ(opened[0], opened[1]);
            // The opened text is longer than plain by its zero padding, so only the first n bytes
            // are compared.
            EXPECT_TRUE(std::equal(plain.begin(), plain.end(), opened[1].begin()));
        }
    }
}

TEST(Aes, KeyLengthsOutsideTheRangesFail)
{
    BYTE key[32] = {};
    CZflAes aes;
    for (int bits : {0, 64, 96, 129, 160, 193, 224, 257})
        EXPECT_FALSE(aes.AesSetKey(key, bits)) << bits;
    EXPECT_FALSE(aes.AesSetKey(nullptr, 128));
}

// Encryption writes n/16*16+16 bytes (zero-padded, a whole extra block for a
// multiple of 16); decryption takes whole blocks only and writes exactly n.
TEST(Aes, CipherTransformLengthContract)
{
    std::vector<BYTE> key = Hex("2b7e151628aed2a6abf7158809cf4f3c");
    struct Row {
        UINT n, expected;
    } rows[] = {{0, 16}, {1, 16}, {15, 16}, {16, 32}, {17, 32}, {544, 560}, {160, 176}};
    for (const Row& r : rows) {
        std::vector<BYTE> in(r.n, 0xA5);
        UINT nOut = 0;
        // A null output only asks for the length; the second call, with a buffer of that size,
        // does the work. In the last argument 0x100 is the method, 1 encrypts and 2 decrypts.
        ASSERT_TRUE(CZflCipher::CipherTransform(key.data(), 128, in.data(), r.n, nullptr, &nOut, 0x101));
        EXPECT_EQ(nOut, r.expected) << r.n;
        std::vector<BYTE> out(nOut + 8, 0xEE); // sentinel beyond the reported length
        ASSERT_TRUE(CZflCipher::CipherTransform(key.data(), 128, in.data(), r.n, out.data(), &nOut, 0x101));
        EXPECT_EQ(out[nOut], 0xEE);
        // The padded tail is the encipherment of zeros after the data.
        std::vector<BYTE> padded(in);
        // For 17 bytes the last 15 of 32 are zeros; for 16 the whole second block is.
        padded.resize(nOut, 0);
        CZflAes aes;
        aes.AesSetKey(key.data(), 128);
        BYTE last[16];
        aes.AesEncryptBlock(padded.data() + nOut - 16, last);
        EXPECT_EQ(0, memcmp(last, out.data() + nOut - 16, 16)) << r.n;

        std::vector<BYTE> back(nOut + 8, 0xEE);
        // The padding comes back with the data: 17 bytes return as 32. A caller that needs the
        // exact length has to keep it elsewhere.
        ASSERT_TRUE(CZflCipher::CipherTransform(key.data(), 128, out.data(), nOut, back.data(), nullptr, 0x102));
        EXPECT_EQ(back[nOut], 0xEE);
        EXPECT_EQ(0, memcmp(back.data(), padded.data(), nOut));
    }
    // Large enough for all three calls, even for encrypting 16 bytes into 32, so only the length
    // or the mode word can cause the refusal.
    BYTE buf[32] = {};
    EXPECT_FALSE(CZflCipher::CipherTransform(key.data(), 128, buf, 17, buf, nullptr, 0x102)) << "partial block";
    EXPECT_FALSE(CZflCipher::CipherTransform(key.data(), 128, buf, 16, buf, nullptr, 0x001)) << "no method bit";
    EXPECT_FALSE(CZflCipher::CipherTransform(key.data(), 128, buf, 16, buf, nullptr, 0x103)) << "both modes";
}
