// The chat markup reader.
#include "ChatMarkup.h"

#include <climits>
#include <cstring>

namespace {

// "宋体" (written as bytes: the fuzz build's compiler has no GBK charset).
const char kTagFace[] = "\xCB\xCE\xCC\xE5";

bool IsBlank(unsigned char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

// A decimal integer as atoi reads it (blanks, a sign, digits), clamped to
// the int range instead of overflowing.
LONG ReadNumber(const char* p, const char* pEnd)
{
    while (p < pEnd && IsBlank(static_cast<unsigned char>(*p)))
        ++p;
    bool bNegative = false;
    if (p < pEnd && (*p == '+' || *p == '-'))
        bNegative = *p++ == '-';
    long long value = 0;
    for (; p < pEnd && *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (bNegative)
        value = -value;
    if (value > INT_MAX)
        value = INT_MAX;
    return static_cast<LONG>(value);
}

// The first occurrence of a two-byte ASCII key at a character start
// (double-byte characters are stepped over); -1 when there is none.
long FindKey(const char* pTag, size_t nLength, const char key[2])
{
    for (size_t i = 0; i + 1 < nLength;) {
        if (pTag[i] == key[0] && pTag[i + 1] == key[1])
            return static_cast<long>(i);
        i += AfxIsGbkLeadByte(static_cast<unsigned char>(pTag[i])) ? 2 : 1;
    }
    return -1;
}

// Where an attribute's value begins, or null when the attribute is absent:
// only the first occurrence of the key counts, and only after '<', ',' or ' '.
// The key is looked for before the closing '>', so the value starts at or
// before it.
const char* FindValue(const char* pTag, size_t nLength, const char key[2])
{
    const long at = FindKey(pTag, nLength - 1, key);
    if (at <= 0)
        return nullptr;
    const char before = pTag[at - 1];
    if (before != '<' && before != ',' && before != ' ')
        return nullptr;
    return pTag + at + 2;
}

// A text value runs to the first ',' after the key, else to the closing '>'.
const char* ValueEnd(const char* pValue, const char* pClose)
{
    const void* pComma = std::memchr(pValue, ',', static_cast<size_t>(pClose - pValue));
    return pComma ? static_cast<const char*>(pComma) : pClose;
}

// At most nDest - 1 bytes, cut at a whole character.
void CopyValue(char* pDest, size_t nDest, const char* pValue, const char* pEnd)
{
    const size_t nValue = static_cast<size_t>(pEnd - pValue);
    size_t n = 0;
    while (n < nValue) {
        const size_t nChar = AfxIsGbkLeadByte(static_cast<unsigned char>(pValue[n])) && n + 1 < nValue ? 2 : 1;
        if (n + nChar > nDest - 1)
            break;
        n += nChar;
    }
    std::memcpy(pDest, pValue, n);
    pDest[n] = '\0';
}

DWORD ReadEffects(const char* p, const char* pEnd, bool bLinks, int& nExtra)
{
    DWORD dwEffects = 0;
    while (p < pEnd) {
        switch (*p) {
        case 'u': dwEffects |= CHAT_FX_UNDERLINE; break;
        case 'b': dwEffects |= CHAT_FX_BOLD; break;
        case 'i': dwEffects |= CHAT_FX_ITALIC; break;
        case 'l':
            if (bLinks)
                dwEffects |= CHAT_FX_LINK;
            break;
        case 'p': nExtra = 1; break;
        default: break;
        }
        p += AfxIsGbkLeadByte(static_cast<unsigned char>(*p)) && p + 1 < pEnd ? 2 : 1;
    }
    return dwEffects;
}

} // namespace

int ParseChatTag(const char* pTag, size_t nLength, const ChatTagOptions& options, ChatTagFormat& format)
{
    std::memset(&format, 0, sizeof format);
    format.nHeight = CHAT_TAG_HEIGHT;
    std::memcpy(format.szFace, kTagFace, sizeof kTagFace);
    if (pTag == nullptr || nLength < 2)
        return 0;
    // Text values stop at the closing '>' (the tag's last byte).
    const char* pClose = pTag + nLength - 1;

    if (const char* p = FindValue(pTag, nLength, "s=")) {
        const LONG nHeight = ReadNumber(p, pClose);
        format.nHeight = nHeight > options.nMaxHeight ? options.nMaxHeight : nHeight;
    }
    if (const char* p = FindValue(pTag, nLength, "c="))
        format.crColour = static_cast<COLORREF>(ReadNumber(p, pClose)) & 0x00FFFFFF;
    if (const char* p = FindValue(pTag, nLength, "f="))
        CopyValue(format.szFace, sizeof format.szFace, p, ValueEnd(p, pClose));
    if (const char* p = FindValue(pTag, nLength, "l="))
        CopyValue(format.szLink, sizeof format.szLink, p, ValueEnd(p, pClose));
    if (const char* p = FindValue(pTag, nLength, "e="))
        format.dwEffects = ReadEffects(p, ValueEnd(p, pClose), options.bLinks, format.nExtra);
    int nPicture = 0;
    if (const char* p = FindValue(pTag, nLength, "z=")) {
        // Only three characters count: <z=1234> is picture 123.
        const char* pEnd = pClose - p > 3 ? p + 3 : pClose;
        nPicture = ReadNumber(p, pEnd);
    }
    return nPicture > 0 ? nPicture : 0;
}

void CutChatMarkup(const char* pText, size_t nLength, std::vector<size_t>& starts)
{
    starts.clear();
    starts.push_back(0);
    // '<' is never the second byte of a GBK character.
    for (size_t i = 1; i < nLength; ++i) {
        if (pText[i] == '<')
            starts.push_back(i);
    }
}

void ReadChatSegment(const char* pSegment, size_t nLength, const ChatTagOptions& options, ChatSegment& segment)
{
    segment.bHasTag = false;
    segment.nPicture = 0;
    std::memset(&segment.format, 0, sizeof segment.format);
    const void* pClose = nLength > 0 && pSegment[0] == '<' ? std::memchr(pSegment, '>', nLength) : nullptr;
    if (pClose == nullptr) {
        segment.strText = CString(pSegment, static_cast<int>(nLength));
        return;
    }
    const size_t nTag = static_cast<size_t>(static_cast<const char*>(pClose) - pSegment) + 1;
    segment.bHasTag = true;
    segment.nPicture = ParseChatTag(pSegment, nTag, options, segment.format);
    segment.strText = CString(pSegment + nTag, static_cast<int>(nLength - nTag));
}

std::vector<ChatSegment> ReadChatMarkup(const char* pText, size_t nLength, const ChatTagOptions& options)
{
    std::vector<ChatSegment> segments;
    if (pText == nullptr || nLength == 0)
        return segments;
    std::vector<size_t> starts;
    CutChatMarkup(pText, nLength, starts);
    for (size_t k = 0; k < starts.size(); ++k) {
        const size_t nEnd = k + 1 < starts.size() ? starts[k + 1] : nLength;
        if (nEnd == starts[k])
            continue;
        segments.emplace_back();
        ReadChatSegment(pText + starts[k], nEnd - starts[k], options, segments.back());
    }
    return segments;
}

CString ChatBlankLineBreaks(LPCTSTR pszText)
{
    CString strText(pszText);
    strText.Replace('\r', ' ');
    strText.Replace('\n', ' ');
    return strText;
}
