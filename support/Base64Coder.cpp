// Base64 encoding and decoding over the standard alphabet.
#include "Base64Coder.h"

#include <cstring>

namespace {
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const size_t kTextLineLength = 72;
// The largest size_t, a length the output can't reach, so the break test in Encode never matches.
const size_t kNoBreak = static_cast<size_t>(-1);
}

// The first decode builds the real table. Called from here, the virtual BuildDecodeTable would not
// reach a derived class's version.
CBase64Coder::CBase64Coder() : m_bTableBuilt(false)
{
    memset(m_decode, decodeInvalid, sizeof m_decode);
}

CBase64Coder::~CBase64Coder() = default;

void CBase64Coder::BuildDecodeTable()
{
    // Both marks lie above 63, so they can't collide with a 6-bit value. The "=" sign stays
    // invalid here because the decoder tests for it before the lookup.
    memset(m_decode, decodeInvalid, sizeof m_decode);
    for (int i = 0; i < 64; ++i)
        m_decode[static_cast<BYTE>(kAlphabet[i])] = static_cast<BYTE>(i);
    m_decode[static_cast<BYTE>('\t')] = decodeSkip;
    m_decode[static_cast<BYTE>('\n')] = decodeSkip;
    m_decode[static_cast<BYTE>('\r')] = decodeSkip;
    m_decode[static_cast<BYTE>(' ')] = decodeSkip;
    m_bTableBuilt = true;
}

void CBase64Coder::Encode(const BYTE* pData, size_t nLength, size_t nBreakAfter, std::string& out)
{
    out.clear();
    out.reserve((nLength + 2) / 3 * 4 + 2);
    // The size equals nBreakAfter only once, as the break itself moves it 2 further. For 54 input
    // bytes the 72nd character is the last, and the break added here is cut off again at the end.
    auto put = [&](char c) {
        out += c;
        if (out.size() == nBreakAfter)
            out += "\r\n";
    };
    size_t i = 0;
    for (; i + 3 <= nLength; i += 3) {
        DWORD v = (DWORD(pData[i]) << 16) | (DWORD(pData[i + 1]) << 8) | pData[i + 2];
        put(kAlphabet[(v >> 18) & 63]);
        put(kAlphabet[(v >> 12) & 63]);
        put(kAlphabet[(v >> 6) & 63]);
        put(kAlphabet[v & 63]);
    }
    size_t rest = nLength - i;
    // One byte left over fills two characters, the second padded with zero bits: 0x4D gives
    // "TQ==".
    if (rest == 1) {
        DWORD v = DWORD(pData[i]) << 16;
        put(kAlphabet[(v >> 18) & 63]);
        put(kAlphabet[(v >> 12) & 63]);
        put('=');
        put('=');
    } else if (rest == 2) {
        DWORD v = (DWORD(pData[i]) << 16) | (DWORD(pData[i + 1]) << 8);
        put(kAlphabet[(v >> 18) & 63]);
        put(kAlphabet[(v >> 12) & 63]);
        put(kAlphabet[(v >> 6) & 63]);
        put('=');
    }
    // A break that would end the text is no break between lines.
    if (nBreakAfter != kNoBreak && out.size() == nBreakAfter + 2)
        out.resize(nBreakAfter);
}

void CBase64Coder::EncodeBase64Text(const BYTE* pData, size_t nLength, std::string& out)
{
    Encode(pData, nLength, kTextLineLength, out);
}

void CBase64Coder::EncodeBase64Bytes(const BYTE* pData, size_t nLength, std::vector<BYTE>& out)
{
    std::string text;
    Encode(pData, nLength, kNoBreak, text);
    out.assign(text.begin(), text.end());
}

BOOL CBase64Coder::DecodeBase64Text(const std::string& text, std::vector<BYTE>& out)
{
    return DecodeBase64Bytes(reinterpret_cast<const BYTE*>(text.data()), text.size(), out);
}

// pData must not point into out, which is cleared before the input is read. The first call also
// writes the table, so threads sharing a coder must not make it concurrently.
BOOL CBase64Coder::DecodeBase64Bytes(const BYTE* pData, size_t nLength, std::vector<BYTE>& out)
{
    if (!m_bTableBuilt)
        BuildDecodeTable();
    out.clear();
    out.reserve(nLength / 4 * 3 + 3);
    DWORD group = 0;
    int count = 0;
    for (size_t i = 0; i < nLength; ++i) {
        BYTE c = pData[i];
        if (c == '=')
            break;
        BYTE v = m_decode[c];
        if (v == decodeSkip)
            continue;
        if (v == decodeInvalid) {
            out.clear();
            return FALSE;
        }
        // Skipped characters don't count, so a group may span line breaks.
        group = (group << 6) | v;
        if (++count == 4) {
            out.push_back(static_cast<BYTE>(group >> 16));
            out.push_back(static_cast<BYTE>(group >> 8));
            out.push_back(static_cast<BYTE>(group));
            group = 0;
            count = 0;
        }
    }
    // A final group of 2 or 3 characters carries 1 or 2 bytes; one character
    // alone carries none.
    if (count == 2) {
        // Two characters hold 12 bits, of which the low 4 are padding and are dropped: "TQ" gives
        // 0x4D0, then 0x4D.
        out.push_back(static_cast<BYTE>(group >> 4));
    } else if (count == 3) {
        // Three characters hold 18 bits: two bytes and 2 padding bits, which are dropped without a
        // check.
        out.push_back(static_cast<BYTE>(group >> 10));
        out.push_back(static_cast<BYTE>(group >> 2));
    }
    return count != 1;
}
