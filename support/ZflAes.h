// AES (FIPS-197) with 128-bit blocks and 128, 192 or 256-bit keys, ECB only.
// The tables are built at compile time, so any thread may use the cipher
// from the first instant on.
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
    void AesEcbEncrypt(const BYTE* pIn, UINT nLength, BYTE* pOut) const;
    BOOL AesEcbDecrypt(const BYTE* pIn, UINT nLength, BYTE* pOut) const;

private:
    int m_nRounds;
    DWORD m_encKeys[60];
    DWORD m_decKeys[60];
};
