// AES (FIPS-197) with 128-bit blocks and 128, 192 or 256-bit keys, ECB only.
// The rounds run on the processor's AES instructions where CPUID shows them
// (ZflAesNi.cpp), else on tables built at compile time; both give the same
// bytes, and any thread may use the cipher from the first instant on.
#pragma once

#include "AfxTypes.h"

class CZflAes {
public:
    CZflAes();
    virtual ~CZflAes();
    CZflAes(const CZflAes&) = delete;
    CZflAes& operator=(const CZflAes&) = delete;

    // Key lengths in (96,128], (160,192] and (224,256] bits give 10, 12 and
    // 14 rounds; any other length fails.
    virtual BOOL AesSetKey(const BYTE* pKey, int nBits);
    virtual void AesEncryptBlock(const BYTE* pIn, BYTE* pOut) const;
    virtual void AesDecryptBlock(const BYTE* pIn, BYTE* pOut) const;

    // Output length for n input bytes: n rounded down to a multiple of 16,
    // plus 16. Encryption writes all of it (the last, partial or empty block
    // zero-padded); decryption takes whole blocks only and writes n bytes.
    static UINT EcbOutputLength(UINT nLength) { return nLength / 16 * 16 + 16; }
    // Input and output may be the same buffer.
    void AesEcbEncrypt(const BYTE* pIn, UINT nLength, BYTE* pOut) const;
    BOOL AesEcbDecrypt(const BYTE* pIn, UINT nLength, BYTE* pOut) const;

    // Whether the processor has the AES instructions.
    static BOOL HardwareAvailable();
    // Whether ciphers use them when there are: on at first; tests and
    // benchmarks switch to the tables. Answers the setting before.
    static BOOL UseHardware(BOOL bUse);

private:
    void ExpandEncryptionKeys(const BYTE* pKey, int nRounds);
    void EncryptWholeBlocks(const BYTE* pIn, UINT nBlocks, BYTE* pOut) const;

    int m_nRounds;
    DWORD m_encKeys[60];
    DWORD m_decKeys[60];
};
