/*
 * Does the arithmetic and text checks behind the safe-box dialogs. The parsers write their output
 * only on success, and CRecentAmounts puts loaded text through the same parser as typed amounts.
 */
#include "SafeBoxValues.h"

#include "Util.h"

#include <climits>
#include <cstring>

int ComputeChallengeResponse(const char* pszDigits, int nChallenge)
{
    int nSum = 0, nGroup = 0, nInGroup = 0, nDigits = 0;
    for (const char* p = pszDigits ? pszDigits : ""; *p && nDigits < 16; ++p) {
        if (*p < '0' || *p > '9')
            continue;
        nGroup = nGroup * 10 + (*p - '0');
        ++nDigits;
        if (++nInGroup == 4) {
            nSum += nGroup;
            nGroup = nInGroup = 0;
        }
    }
    // Adds the last, shorter group. "12345678901" with challenge 20250607 gives 1234 + 5678 + 901
    // = 7813, plus 2025 and 607, so 10445.
    nSum += nGroup;
    if (nChallenge < 0)
        nChallenge = 0;
    return nSum + nChallenge / 10000 + nChallenge % 10000;
}

void WipeSecret(void* p, size_t n)
{
    // Through volatile the writes are kept even when the memory is not read again.
    volatile unsigned char* q = static_cast<volatile unsigned char*>(p);
    while (n-- > 0)
        *q++ = 0;
}

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Digits only, at most nMaxDigits of them, within nMin..INT_MAX.
BOOL ParseDigits(const char* p, const char* pEnd, int nMaxDigits, int nMin, int& nValue)
{
    if (p == pEnd || pEnd - p > nMaxDigits)
        return FALSE;
    long long v = 0;
    for (; p < pEnd; ++p) {
        if (*p < '0' || *p > '9')
            return FALSE;
        v = v * 10 + (*p - '0');
        // Checked at every digit, so v cannot overflow: "2147483648" fails on its last digit.
        if (v > INT_MAX)
            return FALSE;
    }
    if (v < nMin)
        return FALSE;
    nValue = static_cast<int>(v);
    return TRUE;
}

} // namespace

BOOL ParseSilverAmount(const char* pszText, int& nAmount)
{
    // The limit counts the blanks as well, before they are trimmed.
    if (pszText == nullptr || std::strlen(pszText) > 29)
        return FALSE;
    const char* p = pszText;
    const char* pEnd = pszText + std::strlen(pszText);
    while (p < pEnd && IsBlank(*p))
        ++p;
    while (pEnd > p && IsBlank(pEnd[-1]))
        --pEnd;
    return ParseDigits(p, pEnd, 29, 1, nAmount);
}

BOOL ParseProtectResult(const char* pszText, int& nResult)
{
    if (pszText == nullptr)
        return FALSE;
    // Looking at 10 characters is enough to see that a text is longer than 9. Zero is allowed
    // here, blanks are not.
    return ParseDigits(pszText, pszText + strnlen(pszText, 10), 9, 0, nResult);
}

void CRecentAmounts::Load(const char* pszText)
{
    m_amounts.clear();
    char szText[kMaxTextLength + 1] = {};
    // The copy stops one short of the zeroed buffer, so it stays terminated.
    std::strncpy(szText, pszText ? pszText : "", kMaxTextLength);
    char* apTokens[100];
    char* pRest = nullptr;
    const int n = SplitTokens(szText, apTokens, 100, &pRest);
    for (int i = 0; i < n; ++i) {
        int nAmount;
        if (ParseSilverAmount(apTokens[i], nAmount))
            m_amounts.push_back(nAmount);
    }
    if (m_amounts.size() > kMaxAmounts)
        m_amounts.erase(m_amounts.begin(), m_amounts.end() - kMaxAmounts);
}

BOOL CRecentAmounts::Remember(int nAmount)
{
    if (nAmount <= 0)
        return FALSE;
    for (int n : m_amounts)
        if (n == nAmount)
            return FALSE;
    if (m_amounts.size() >= kMaxAmounts)
        m_amounts.erase(m_amounts.begin());
    m_amounts.push_back(nAmount);
    return TRUE;
}

CString CRecentAmounts::Format() const
{
    CString text;
    for (int n : m_amounts) {
        CString one;
        // 100 and 2500 give "100|2500|", which Load reads back in the same order.
        one.Format("%d|", n);
        text += one;
    }
    return text;
}
