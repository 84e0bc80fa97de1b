// CString over std::string; GBK-aware where a byte could be a trail byte.
#include "AfxString.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// msvcrt reads the "I64" size prefix itself; glibc knows only "ll".
#ifdef _WIN32
const bool kPrintfKnowsI64 = true;
#else
const bool kPrintfKnowsI64 = false;
#endif

// Length of the character starting at byte i (1 or 2 bytes; a lead byte at the
// very end counts as one).
inline size_t CharLen(const std::string& s, size_t i)
{
    // i must be below s.size(). Loops that advance by this length visit only character starts: for
    // the bytes B0 5C 41 they stop at 0 and 2, and never see 5C as a backslash.
    return (AfxIsGbkLeadByte((unsigned char)s[i]) && i + 1 < s.size()) ? 2 : 1;
}

// Only ASCII letters change, whatever the C locale; the two cases lie 32 apart.
inline char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }
inline char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }

// Bytes above 0x7F, negative where char is signed, simply fail to match, whereas isspace needs an
// argument in unsigned char range.
inline bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Rewrites the Microsoft size prefixes for a C library without them.
std::string PortableFormat(const char* fmt)
{
    // Turns "%08I64X" into "%08llX", "%I32d" into "%d" and "%Id" into "%zd".
    std::string out;
    for (const char* p = fmt; *p; ++p) {
        out += *p;
        if (*p != '%')
            continue;
        ++p;
        // Flags, width and precision come before the size prefix, so they are copied first. The
        // test of *p is needed because strchr also finds the terminating zero.
        while (*p && std::strchr("-+ #0123456789.*", *p))
            out += *p++;
        // The longer prefixes must be tried before the bare I. Each test reads the next byte only
        // if the previous one matched, so none reads past the terminator.
        if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
            out += "ll";
            p += 3;
        } else if (p[0] == 'I' && p[1] == '3' && p[2] == '2') {
            p += 3;
        } else if (p[0] == 'I') {
            out += 'z';
            ++p;
        }
        // A format that ends inside a specification stops here; otherwise the loop's ++p would
        // step over the terminator.
        if (!*p)
            break;
        // Consuming the conversion character here keeps the second '%' of "%%" from starting a new
        // specification, so "%%I64d" stays literal text.
        out += *p;
    }
    return out;
}

} // namespace

// nLength counts bytes, and pch must have that many readable; zero bytes are copied too. A null
// pointer or a length of zero or less leaves the string empty.
CString::CString(LPCTSTR pch, int nLength)
{
    if (pch && nLength > 0)
        m_str.assign(pch, (size_t)nLength);
}

CString::CString(char ch, int nRepeat)
{
    if (nRepeat > 0)
        m_str.assign((size_t)nRepeat, ch);
}

// An index outside the string gives 0, so reading at GetLength() looks like reading the
// terminator.
char CString::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetLength())
        return 0;
    return m_str[(size_t)nIndex];
}

void CString::SetAt(int nIndex, char ch)
{
    if (nIndex >= 0 && nIndex < GetLength())
        m_str[(size_t)nIndex] = ch;
}

// A null psz compares as an empty string. strcmp stops at the first zero byte, so anything stored
// after one is ignored.
int CString::Compare(LPCTSTR psz) const
{
    int r = std::strcmp(m_str.c_str(), psz ? psz : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// Folding to lower case decides the order around punctuation: '_' (0x5F) sorts before 'A', folded
// to 0x61, while Compare puts 'A' (0x41) first.
int CString::CompareNoCase(LPCTSTR psz) const
{
    CString la(*this), lb(psz);
    la.MakeLower();
    lb.MakeLower();
    return la.Compare(lb);
}

CString CString::Mid(int nFirst) const
{
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const
{
    int n = GetLength();
    // A negative start moves to 0 without shortening nCount, so Mid(-2, 3) gives the first three
    // bytes.
    nFirst = std::max(0, nFirst);
    if (nFirst >= n || nCount <= 0)
        return CString();
    // With 5 bytes, Mid(3, 10) takes min(10, 2) = 2. Subtracting avoids the overflow that nFirst +
    // nCount could cause.
    nCount = std::min(nCount, n - nFirst);
    return CString(m_str.substr((size_t)nFirst, (size_t)nCount));
}

CString CString::Left(int nCount) const
{
    return Mid(0, nCount);
}

CString CString::Right(int nCount) const
{
    int n = GetLength();
    // Clamped before the subtraction below, so Right(10) of a 4-byte string becomes Mid(0, 4).
    nCount = std::min(std::max(0, nCount), n);
    return Mid(n - nCount, nCount);
}

int CString::Find(char ch, int nStart) const
{
    if (nStart < 0)
        nStart = 0;
    // The walk starts at byte 0 even when nStart is larger, because only a scan from the front can
    // tell a lead byte from a trail byte.
    for (size_t i = 0; i < m_str.size(); i += CharLen(m_str, i)) {
        if ((int)i >= nStart && m_str[i] == ch && CharLen(m_str, i) == 1)
            return (int)i;
    }
    return -1;
}

int CString::Find(LPCTSTR pszSub, int nStart) const
{
    if (!pszSub)
        return -1;
    if (nStart < 0)
        nStart = 0;
    // nStart may equal the length: an empty pszSub matches at the first character boundary at or
    // after nStart, including the end.
    if (nStart > GetLength())
        return -1;
    size_t nSub = std::strlen(pszSub);
    // Written as a sum because size() - nSub would wrap around when pszSub is the longer one.
    for (size_t i = 0; i + nSub <= m_str.size(); i += CharLen(m_str, i)) {
        if ((int)i >= nStart && m_str.compare(i, nSub, pszSub) == 0)
            return (int)i;
    }
    return -1;
}

// Goes forward and remembers the last hit, since a backward scan could not recognize trail bytes.
// In "a\b\c" the last backslash is at 3.
int CString::ReverseFind(char ch) const
{
    int found = -1;
    for (size_t i = 0; i < m_str.size(); i += CharLen(m_str, i)) {
        if (m_str[i] == ch && CharLen(m_str, i) == 1)
            found = (int)i;
    }
    return found;
}

int CString::FindOneOf(LPCTSTR pszCharSet) const
{
    if (!pszCharSet)
        return -1;
    for (size_t i = 0; i < m_str.size(); i += CharLen(m_str, i)) {
        // The test for a zero byte keeps strchr from matching the terminator of pszCharSet.
        if (CharLen(m_str, i) == 1 && m_str[i] && std::strchr(pszCharSet, m_str[i]))
            return (int)i;
    }
    return -1;
}

void CString::MakeUpper()
{
    // The step measures the byte after it was changed, which works because an ASCII letter never
    // turns into a lead byte.
    for (size_t i = 0; i < m_str.size(); i += CharLen(m_str, i)) {
        if (CharLen(m_str, i) == 1)
            m_str[i] = AsciiUpper(m_str[i]);
    }
}

void CString::MakeLower()
{
    for (size_t i = 0; i < m_str.size(); i += CharLen(m_str, i)) {
        if (CharLen(m_str, i) == 1)
            m_str[i] = AsciiLower(m_str[i]);
    }
}

CString& CString::Trim()
{
    return TrimRight().TrimLeft();
}

CString& CString::Trim(char chTarget)
{
    return TrimRight(chTarget).TrimLeft(chTarget);
}

CString& CString::Trim(LPCTSTR pszTargets)
{
    return TrimRight(pszTargets).TrimLeft(pszTargets);
}

CString& CString::TrimLeft()
{
    size_t i = 0;
    // No character lengths are needed: the scan stops at the first byte that is not whitespace, so
    // it never gets to a trail byte.
    while (i < m_str.size() && IsSpace(m_str[i]))
        ++i;
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(char chTarget)
{
    size_t i = 0;
    while (i < m_str.size() && m_str[i] == chTarget)
        ++i;
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(LPCTSTR pszTargets)
{
    if (!pszTargets || !*pszTargets)
        return *this;
    size_t i = 0;
    while (i < m_str.size() && CharLen(m_str, i) == 1 && m_str[i] && std::strchr(pszTargets, m_str[i]))
        ++i;
    m_str.erase(0, i);
    return *this;
}

// Right trims walk forward so that a trail byte equal to a target survives.
CString& CString::TrimRight()
{
    // end is the offset just after the last character to keep: 2 for "ab" followed by blanks, 0 if
    // everything is trimmed.
    size_t end = 0;
    for (size_t i = 0; i < m_str.size(); i += CharLen(m_str, i)) {
        if (!(CharLen(m_str, i) == 1 && IsSpace(m_str[i])))
            end = i + CharLen(m_str, i);
    }
    m_str.resize(end);
    return *this;
}

CString& CString::TrimRight(char chTarget)
{
    size_t end = 0;
    for (size_t i = 0; i < m_str.size(); i += CharLen(m_str, i)) {
        if (!(CharLen(m_str, i) == 1 && m_str[i] == chTarget))
            end = i + CharLen(m_str, i);
    }
    m_str.resize(end);
    return *this;
}

CString& CString::TrimRight(LPCTSTR pszTargets)
{
    if (!pszTargets || !*pszTargets)
        return *this;
    size_t end = 0;
    for (size_t i = 0; i < m_str.size(); i += CharLen(m_str, i)) {
        bool target = CharLen(m_str, i) == 1 && m_str[i] && std::strchr(pszTargets, m_str[i]);
        if (!target)
            end = i + CharLen(m_str, i);
    }
    m_str.resize(end);
    return *this;
}

int CString::Replace(char chOld, char chNew)
{
    int n = 0;
    for (size_t i = 0; i < m_str.size(); i += CharLen(m_str, i)) {
        if (CharLen(m_str, i) == 1 && m_str[i] == chOld) {
            m_str[i] = chNew;
            ++n;
        }
    }
    return n;
}

int CString::Replace(LPCTSTR pszOld, LPCTSTR pszNew)
{
    // An empty pattern would match everywhere without advancing i, and the loop would never end.
    if (!pszOld || !*pszOld)
        return 0;
    std::string repl = pszNew ? pszNew : "";
    size_t nOld = std::strlen(pszOld);
    std::string out;
    int n = 0;
    size_t i = 0;
    while (i < m_str.size()) {
        // Near the end compare sees a shorter piece, which cannot equal the pattern. Replaced text
        // is not searched again: "aaa" with "aa" replaced by "a" gives "aa" and a count of 1.
        if (m_str.compare(i, nOld, pszOld) == 0) {
            out += repl;
            i += nOld;
            ++n;
        } else {
            size_t len = CharLen(m_str, i);
            out.append(m_str, i, len);
            i += len;
        }
    }
    if (n)
        m_str.swap(out);
    return n;
}

int CString::Remove(char ch)
{
    std::string out;
    int n = 0;
    for (size_t i = 0; i < m_str.size();) {
        size_t len = CharLen(m_str, i);
        if (len == 1 && m_str[i] == ch)
            ++n;
        else
            out.append(m_str, i, len);
        i += len;
    }
    if (n)
        m_str.swap(out);
    return n;
}

int CString::Insert(int nIndex, char ch)
{
    // nIndex is a byte offset; one past the end appends.
    nIndex = std::min(std::max(0, nIndex), GetLength());
    m_str.insert((size_t)nIndex, 1, ch);
    return GetLength();
}

int CString::Insert(int nIndex, LPCTSTR psz)
{
    nIndex = std::min(std::max(0, nIndex), GetLength());
    if (psz)
        m_str.insert((size_t)nIndex, psz);
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    if (nIndex < 0)
        nIndex = 0;
    // The count is cut to what remains: Delete(4, 10) on "abcdef" removes 2 bytes and returns 4.
    if (nIndex < GetLength() && nCount > 0)
        m_str.erase((size_t)nIndex, (size_t)std::min(nCount, GetLength() - nIndex));
    return GetLength();
}

// Turns the argument pack of the Format templates into a va_list; their compile-time check has
// already refused class objects.
void CString::FormatArgs(LPCTSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::FormatV(LPCTSTR pszFormat, va_list args)
{
    if (!pszFormat) {
        Empty();
        return;
    }
    std::string fmt = kPrintfKnowsI64 ? std::string(pszFormat) : PortableFormat(pszFormat);
    // Some C libraries answer -1 rather than the needed length on truncation.
    std::vector<char> buf(256);
    // A 300-byte result takes two passes: the first returns 300, the buffer grows to 301, the
    // second fits. m_str is assigned only after formatting, so an argument may point into this
    // string.
    for (;;) {
        va_list copy;
        // vsnprintf uses up its va_list, so each pass needs a fresh copy.
        va_copy(copy, args);
        int n = std::vsnprintf(buf.data(), buf.size(), fmt.c_str(), copy);
        va_end(copy);
        if (n >= 0 && (size_t)n < buf.size()) {
            m_str.assign(buf.data(), (size_t)n);
            return;
        }
        // Ends the doubling when the library keeps answering -1; at 64 MiB whatever text was
        // written is kept.
        if (buf.size() >= (1u << 26)) {
            m_str.assign(buf.data(), std::strlen(buf.data()));
            return;
        }
        buf.resize(n >= 0 ? (size_t)n + 1 : buf.size() * 2);
    }
}

// After growth GetLength() reports the enlarged size until ReleaseBuffer is called: "abc" with
// GetBuffer(10) has length 11, then 3 again. The pointer is valid until the string is next
// changed.
LPTSTR CString::GetBuffer(int nMinBufLength)
{
    if (nMinBufLength > GetLength())
        m_str.resize((size_t)nMinBufLength + 1);
    return &m_str[0];
}

LPTSTR CString::GetBufferSetLength(int nNewLength)
{
    m_str.resize((size_t)std::max(0, nNewLength));
    return &m_str[0];
}

void CString::ReleaseBuffer(int nNewLength)
{
    // The scan is bounded by the size, so a buffer filled without a zero byte keeps its full
    // length.
    if (nNewLength < 0)
        nNewLength = (int)strnlen(m_str.c_str(), m_str.size());
    // Can only shorten the string; a larger nNewLength leaves the size as it is.
    m_str.resize((size_t)std::min(nNewLength, GetLength()));
}
