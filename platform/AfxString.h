// CString: a byte string holding GBK text, with the MFC member names the
// client uses. Character searches, case changes and case-blind comparison
// step over double-byte characters, so a trail byte such as 0x5C ('\') or an
// ASCII letter inside a GBK character is never matched or changed.
//
// Pass a CString to variadic calls as (LPCTSTR)str: a class object cannot
// travel through "..." (Format refuses one at compile time).
#pragma once

#include "AfxTypes.h"
#include <cstdarg>
#include <string>
#include <type_traits>

// GBK lead byte: the first byte of a double-byte character.
inline bool AfxIsGbkLeadByte(unsigned char ch) { return ch >= 0x81 && ch <= 0xFE; }

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(LPCTSTR psz) { if (psz) m_str = psz; }
    CString(LPCTSTR pch, int nLength);
    CString(char ch, int nRepeat = 1);
    explicit CString(const std::string& s) : m_str(s) {}

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCTSTR psz) { m_str = psz ? psz : ""; return *this; }
    CString& operator=(char ch) { m_str.assign(1, ch); return *this; }

    // Size and access
    int GetLength() const { return (int)m_str.size(); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    char GetAt(int nIndex) const;
    void SetAt(int nIndex, char ch);
    template <typename I, typename = std::enable_if_t<std::is_integral<I>::value>>
    char operator[](I nIndex) const { return GetAt((int)nIndex); }
    operator LPCTSTR() const { return m_str.c_str(); }
    const std::string& str() const { return m_str; }

    // Concatenation
    CString& operator+=(const CString& s) { m_str += s.m_str; return *this; }
    CString& operator+=(LPCTSTR psz) { if (psz) m_str += psz; return *this; }
    CString& operator+=(char ch) { m_str += ch; return *this; }

    // Comparison: negative, zero or positive, bytes compared unsigned.
    int Compare(LPCTSTR psz) const;
    int CompareNoCase(LPCTSTR psz) const;

    // Extraction (byte counts and offsets, clamped to the string)
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;

    // Searching: byte offset of the match or -1.
    int Find(char ch, int nStart = 0) const;
    int Find(LPCTSTR pszSub, int nStart = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(LPCTSTR pszCharSet) const;

    // Changes
    void MakeUpper();
    void MakeLower();
    CString& Trim();
    CString& Trim(char chTarget);
    CString& Trim(LPCTSTR pszTargets);
    CString& TrimLeft();
    CString& TrimLeft(char chTarget);
    CString& TrimLeft(LPCTSTR pszTargets);
    CString& TrimRight();
    CString& TrimRight(char chTarget);
    CString& TrimRight(LPCTSTR pszTargets);
    int Replace(char chOld, char chNew);
    int Replace(LPCTSTR pszOld, LPCTSTR pszNew);
    int Remove(char ch);
    int Insert(int nIndex, char ch);
    int Insert(int nIndex, LPCTSTR psz);
    int Delete(int nIndex, int nCount = 1);

    // printf formatting; %I64d, %I64u and %I64x take 64-bit values. A class
    // object (a CString too) in the arguments does not compile: it cannot
    // travel through "...", so pass (LPCTSTR)str.
    template <typename... Args>
    void Format(LPCTSTR pszFormat, const Args&... args)
    {
        static_assert(NoClassArgs<Args...>(), "pass (LPCTSTR)str, not a class object, to Format");
        FormatArgs(pszFormat, args...);
    }
    template <typename... Args>
    void AppendFormat(LPCTSTR pszFormat, const Args&... args)
    {
        static_assert(NoClassArgs<Args...>(), "pass (LPCTSTR)str, not a class object, to AppendFormat");
        CString more;
        more.FormatArgs(pszFormat, args...);
        *this += more;
    }
    void FormatV(LPCTSTR pszFormat, va_list args);

    // Direct buffer access. GetBuffer keeps the text and makes room for at
    // least nMinBufLength bytes plus a terminator; ReleaseBuffer(-1) ends the
    // text at its first zero byte.
    LPTSTR GetBuffer(int nMinBufLength = 0);
    LPTSTR GetBufferSetLength(int nNewLength);
    void ReleaseBuffer(int nNewLength = -1);

private:
    template <typename... Args>
    static constexpr bool NoClassArgs()
    {
        return !(false || ... || std::is_class<std::decay_t<Args>>::value);
    }
    void FormatArgs(LPCTSTR pszFormat, ...);

    std::string m_str;
};

inline CString operator+(const CString& a, const CString& b) { CString s(a); s += b; return s; }
inline CString operator+(const CString& a, LPCTSTR b) { CString s(a); s += b; return s; }
inline CString operator+(LPCTSTR a, const CString& b) { CString s(a); s += b; return s; }
inline CString operator+(const CString& a, char b) { CString s(a); s += b; return s; }
inline CString operator+(char a, const CString& b) { CString s(a); s += b; return s; }

inline bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
inline bool operator==(const CString& a, LPCTSTR b) { return a.Compare(b) == 0; }
inline bool operator==(LPCTSTR a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return a.Compare(b) != 0; }
inline bool operator!=(const CString& a, LPCTSTR b) { return a.Compare(b) != 0; }
inline bool operator!=(LPCTSTR a, const CString& b) { return b.Compare(a) != 0; }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator<(const CString& a, LPCTSTR b) { return a.Compare(b) < 0; }
inline bool operator<(LPCTSTR a, const CString& b) { return b.Compare(a) > 0; }
inline bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
inline bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
inline bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
