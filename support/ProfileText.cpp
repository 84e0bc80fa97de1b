/*
 * Parses ini text into an ordered list of sections and keys, then answers lookups by scanning that
 * list. Opening by path takes one of three routes: a kept parse whose path and stamp still match,
 * a fresh read and parse, or a stored path that sends each GetInt and GetString to the system's
 * calls. Parsed sections are immutable and held by shared_ptr, so several readers can share one
 * parse. The list of kept parses is process-wide state and is touched only under KeptLock.
 */
#include "ProfileText.h"

#include "ZflCriticalSection.h"
#include "ZflSystem.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsBlank(unsigned char c)
{
    return (c >= 0x09 && c <= 0x0D) || c == ' ' || c == 0x1A;
}

// Bytes that open a two-byte GBK character. The trail byte may equal an ASCII letter or "]", so
// scans that look for those must step over the pair.
bool IsLeadByte(unsigned char c)
{
    return c >= 0x81 && c <= 0xFE;
}

std::string Trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && IsBlank(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

// Strips one pair of matching quotes: "'a b'" gives "a b", while a lone quote or an unmatched pair
// stays as it is. Blanks inside the quotes survive, since trimming came earlier.
std::string Unquote(const std::string& v)
{
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0])
        return v.substr(1, v.size() - 2);
    return v;
}

unsigned char Lower(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

// A file younger than this may change again within one tick of its write
// time (FAT counts in two seconds), so its text is not kept.
const ULONGLONG kSettledAge = 2 * 10000000ull;

// Tests for equality, not for newer, so a file replaced by an older copy also counts as changed.
bool SameStamp(const ZflFileStamp& a, const ZflFileStamp& b)
{
    return a.nSize == b.nSize && a.nWriteTime == b.nWriteTime && a.nOtherTime == b.nOtherTime;
}

// Both live to the process's end: a reader may come during static teardown.
CZflCriticalSection& KeptLock()
{
    static CZflCriticalSection* lock = new CZflCriticalSection;
    return *lock;
}

} // namespace

// One parse, valid only while the file's stamp equals the stored one.
struct CProfileText::KeptText {
    std::string strPath;
    ZflFileStamp stamp;
    std::shared_ptr<const Sections> pSections;
};

// The last few files read; readers are rare beside the settings file.
std::vector<CProfileText::KeptText>& CProfileText::Kept()
{
    static std::vector<KeptText>* kept = new std::vector<KeptText>;
    return *kept;
}

// Starts with the unnamed section alone, so m_pSections is never null and lookups simply find
// nothing.
CProfileText::CProfileText() : m_pSections(std::make_shared<Sections>(1)) {}

// Delegates first, so every early return below leaves a usable empty text.
CProfileText::CProfileText(LPCSTR lpFile) : CProfileText()
{
    if (!lpFile)
        return;
    // The stamp comes before the read: a change in between is seen next time.
    ZflFileStamp stamp;
    const ZflPathKind kind = ZflGetFileStamp(lpFile, &stamp);
    if (kind == ZFL_PATH_MISSING)
        return;
    if (kind != ZFL_PATH_FILE) {
        m_strSystemFile = lpFile;
        return;
    }
    {
        // The lock covers only the search; reading and parsing run without it. Two threads may
        // therefore parse the same file at once, and the later one replaces the other's entry
        // below.
        CZflAutoLock hold(&KeptLock());
        for (const KeptText& k : Kept()) {
            if (k.strPath == lpFile && SameStamp(k.stamp, stamp)) {
                m_pSections = k.pSections;
                return;
            }
        }
    }
    std::string text;
    if (!ZflReadProfileText(lpFile, &text)) {
        m_strSystemFile = lpFile;
        return;
    }
    m_pSections = Parse(text.data(), text.size());
    // Too fresh to keep: this object still uses its parse, but the next reader reads the file
    // again. A write time in the future fails the test too.
    if (stamp.nWriteTime + kSettledAge > ZflGetSystemFileTime())
        return;
    CZflAutoLock hold(&KeptLock());
    std::vector<KeptText>& kept = Kept();
    // Drops entries for this path, so at most one stamp per path is held. The i-- makes up for the
    // element that moves into the erased place; at index 0 it wraps and ++i brings it back to 0.
    for (size_t i = 0; i < kept.size(); ++i) {
        if (kept[i].strPath == lpFile)
            kept.erase(kept.begin() + static_cast<long>(i--));
    }
    // The list holds four entries at most, and the one added first goes. A hit does not move an
    // entry back. Objects still using the dropped parse keep it alive through their own pointer.
    if (kept.size() >= 4)
        kept.erase(kept.begin());
    kept.push_back(KeptText{lpFile, stamp, m_pSections});
}

CProfileText::CProfileText(const char* pText, size_t nLength) : m_pSections(Parse(pText, nLength)) {}

std::shared_ptr<const CProfileText::Sections> CProfileText::Parse(const char* pText, size_t nLength)
{
    // The first element is the unnamed section, so back() below is valid even before any header
    // line.
    auto sections = std::make_shared<Sections>(1);
    size_t at = 0;
    if (nLength >= 3 && std::memcmp(pText, "\xEF\xBB\xBF", 3) == 0)
        at = 3;
    while (at < nLength) {
        size_t end = at;
        while (end < nLength && pText[end] != '\r' && pText[end] != '\n')
            ++end;
        const std::string line = Trim(std::string(pText + at, end - at));
        at = end;
        while (at < nLength && (pText[at] == '\r' || pText[at] == '\n'))
            ++at;
        if (line.empty())
            continue;
        Section section;
        if (ParseSectionLine(line, &section.strName)) {
            sections->push_back(std::move(section));
            continue;
        }
        // A line starting with "[" but lacking a closing "]" also lands here and is read as a key
        // line.
        Key key;
        key.bHasValue = ParseKeyLine(line, &key.strName, &key.strValue);
        sections->back().keys.push_back(std::move(key));
    }
    return sections;
}

bool CProfileText::ParseSectionLine(const std::string& line, std::string* pName)
{
    const std::string t = Trim(line);
    if (t.empty() || t[0] != '[')
        return false;
    // The last "]" that is a character of its own, not a GBK trail byte.
    size_t close = std::string::npos;
    // "[a]b]" gives the name "a]b": close ends at 4, and three characters are taken from position
    // 1.
    for (size_t i = 1; i < t.size(); ++i) {
        if (IsLeadByte(static_cast<unsigned char>(t[i])) && i + 1 < t.size())
            ++i;
        else if (t[i] == ']')
            close = i;
    }
    if (close == std::string::npos)
        return false;
    *pName = Trim(t.substr(1, close - 1));
    return true;
}

bool CProfileText::ParseKeyLine(const std::string& line, std::string* pKey, std::string* pValue)
{
    const std::string t = Trim(line);
    // '=' is below the GBK trail bytes, so the first one is a character.
    const size_t eq = t.find('=');
    if (eq == std::string::npos) {
        *pKey = t;
        pValue->clear();
        return false;
    }
    *pKey = Trim(t.substr(0, eq));
    *pValue = Trim(t.substr(eq + 1));
    return true;
}

bool CProfileText::SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]);
        const unsigned char y = static_cast<unsigned char>(b[i]);
        // Pairs are compared byte for byte, because folding the trail byte would make 0x81 0x41
        // equal to 0x81 0x61, two different characters.
        if (IsLeadByte(x) && i + 1 < a.size()) {
            if (x != y || a[i + 1] != b[i + 1])
                return false;
            ++i;
        } else if (Lower(x) != Lower(y)) {
            return false;
        }
    }
    return true;
}

UINT CProfileText::ParseInt(const std::string& value)
{
    // Leading blanks, sign and prefix count towards the 29 characters.
    const std::string text = value.substr(0, 29);
    const char* p = text.c_str();
    while (*p && static_cast<unsigned char>(*p) <= ' ')
        ++p;
    bool minus = false;
    if (*p == '+' || *p == '-')
        minus = *p++ == '-';
    UINT base = 10;
    if (p[0] == '0' && (p[1] == 'b' || p[1] == 'o' || p[1] == 'x')) {
        base = p[1] == 'b' ? 2 : (p[1] == 'o' ? 8 : 16);
        p += 2;
    }
    UINT total = 0;
    for (;; ++p) {
        UINT digit;
        if (*p >= '0' && *p <= '9')
            digit = static_cast<UINT>(*p - '0');
        else if (*p >= 'a' && *p <= 'z')
            digit = static_cast<UINT>(*p - 'a' + 10);
        else if (*p >= 'A' && *p <= 'Z')
            digit = static_cast<UINT>(*p - 'A' + 10);
        else
            break;
        // For "0b102" the total goes 1, then 2, and the digit 2 stops the loop, giving 2.
        if (digit >= base)
            break;
        total = total * base + digit;
    }
    // Negation is unsigned: "-5" gives 4294967291, which reads as -5 once cast to int.
    return minus ? 0u - total : total;
}

const CProfileText::Section* CProfileText::FindSection(LPCSTR lpSection) const
{
    const std::string name = Trim(lpSection);
    for (const Section& s : *m_pSections) {
        if (SameName(s.strName, name))
            return &s;
    }
    return nullptr;
}

bool CProfileText::Lookup(LPCSTR lpSection, LPCSTR lpKey, std::string* pValue) const
{
    const Section* s = FindSection(lpSection);
    if (!s)
        return false;
    const std::string name = Trim(lpKey);
    for (const Key& k : s->keys) {
        if (SameName(k.strName, name)) {
            // The search ends here, so a bare "a" line hides a later "a=1".
            if (!k.bHasValue)
                return false;
            *pValue = Unquote(k.strValue);
            return true;
        }
    }
    return false;
}

UINT CProfileText::GetInt(LPCSTR lpSection, LPCSTR lpKey, int nDefault) const
{
    if (!lpSection || !lpKey)
        return static_cast<UINT>(nDefault);
    if (!m_strSystemFile.empty())
        return ZflGetProfileInt(lpSection, lpKey, nDefault, m_strSystemFile.c_str());
    std::string value;
    if (!Lookup(lpSection, lpKey, &value))
        return static_cast<UINT>(nDefault);
    value = value.c_str(); // a NUL in the file ends the value
    // Only an empty value gives the default; text without leading digits, such as "abc", gives 0.
    return value.empty() ? static_cast<UINT>(nDefault) : ParseInt(value);
}

DWORD CProfileText::GetString(LPCSTR lpSection, LPCSTR lpKey, LPCSTR lpDefault, LPSTR lpBuffer,
                              DWORD nSize) const
{
    if (!lpBuffer || nSize == 0 || !lpSection || !lpKey)
        return 0;
    if (!m_strSystemFile.empty())
        return ZflGetProfileString(lpSection, lpKey, lpDefault, lpBuffer, nSize, m_strSystemFile.c_str());
    std::string value;
    // A key present with an empty value counts as found and yields an empty string, not the
    // default.
    if (!Lookup(lpSection, lpKey, &value)) {
        // The default loses its trailing spaces.
        value = lpDefault ? lpDefault : "";
        while (!value.empty() && value.back() == ' ')
            value.pop_back();
    }
    value = value.c_str(); // a NUL in the file ends the value
    // One byte is reserved for the terminator: "abcdef" with nSize 5 stores "abcd" and answers 4.
    const size_t n = std::min(value.size(), static_cast<size_t>(nSize) - 1);
    std::memcpy(lpBuffer, value.data(), n);
    lpBuffer[n] = '\0';
    return static_cast<DWORD>(n);
}

std::vector<std::string> CProfileText::SectionNames() const
{
    std::vector<std::string> names;
    for (const Section& s : *m_pSections) {
        if (!s.strName.empty())
            names.push_back(s.strName);
    }
    return names;
}

std::vector<std::string> CProfileText::KeyNames(LPCSTR lpSection) const
{
    std::vector<std::string> names;
    const Section* s = lpSection ? FindSection(lpSection) : nullptr;
    if (!s)
        return names;
    for (const Key& k : s->keys) {
        // A line ";x=1" is stored as a key named ";x", so comments are filtered here and not while
        // parsing. Repeated keys are listed each time they occur.
        if (k.bHasValue && !(k.strName.size() > 0 && k.strName[0] == ';'))
            names.push_back(k.strName);
    }
    return names;
}
