// Base64 (RFC 4648, standard alphabet) for the HTTP proxy's Basic credentials.
#pragma once

#include "AfxTypes.h"
#include <cstddef>
#include <string>
#include <vector>

class CBase64Coder {
public:
    CBase64Coder();
    CBase64Coder(const CBase64Coder&) = delete;
    CBase64Coder& operator=(const CBase64Coder&) = delete;

protected:
    // Maps every byte to its 6-bit value, or to one of the marks below.
    virtual void BuildDecodeTable();

public:
    virtual ~CBase64Coder();

    // Decoding skips TAB, LF, CR and blanks; "=" ends the data. The answer is
    // TRUE for well-formed input, padded or not. An invalid character empties
    // the output and answers FALSE; a lone trailing character (6 bits, no
    // whole byte) answers FALSE with the bytes before it kept.
    virtual BOOL DecodeBase64Text(const std::string& text, std::vector<BYTE>& out);
    virtual BOOL DecodeBase64Bytes(const BYTE* pData, size_t nLength, std::vector<BYTE>& out);

    // EncodeBase64Text breaks the output once, with "\r\n" after its first
    // 72 characters; EncodeBase64Bytes gives one line.
    virtual void EncodeBase64Text(const BYTE* pData, size_t nLength, std::string& out);
    virtual void EncodeBase64Bytes(const BYTE* pData, size_t nLength, std::vector<BYTE>& out);

    enum { decodeSkip = 0xFE, decodeInvalid = 0xFF };

protected:
    BYTE m_decode[256];
    bool m_bTableBuilt;

private:
    void Encode(const BYTE* pData, size_t nLength, size_t nBreakAfter, std::string& out);
};
