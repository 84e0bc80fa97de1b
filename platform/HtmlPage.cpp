// The page reader and address resolution of the web view.
#include "HtmlPage.h"

#include <cstring>
#include <string>

namespace {

bool IsBlank(unsigned char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\f'; }
bool IsAsciiAlpha(unsigned char ch) { return (ch | 0x20) >= 'a' && (ch | 0x20) <= 'z'; }
bool IsAsciiDigit(unsigned char ch) { return ch >= '0' && ch <= '9'; }
bool IsAsciiAlnum(unsigned char ch) { return IsAsciiAlpha(ch) || IsAsciiDigit(ch); }
char Lower(char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch + 32) : ch; }

// Bytes of the character at p (a lead byte takes its trail when there is one).
size_t CharBytes(const char* p, const char* pEnd)
{
    return (AfxIsGbkLeadByte(static_cast<unsigned char>(*p)) && p + 1 < pEnd) ? 2 : 1;
}

bool StartsNoCase(const char* p, const char* pEnd, const char* pszWord)
{
    for (; *pszWord; ++p, ++pszWord)
        if (p >= pEnd || Lower(*p) != *pszWord)
            return false;
    return true;
}

// At most nMax bytes, never half a character.
std::string CutWhole(const std::string& s, size_t nMax)
{
    if (s.size() <= nMax)
        return s;
    size_t n = 0;
    while (n < nMax) {
        size_t k = CharBytes(s.data() + n, s.data() + s.size());
        if (n + k > nMax)
            break;
        n += k;
    }
    return s.substr(0, n);
}

// "&amp;" and friends, and numeric references to ASCII; anything else
// stays as written.
std::string DecodeEntities(const std::string& s)
{
    static const struct { const char* name; char ch; } kNamed[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", ' '},
    };
    std::string out;
    out.reserve(s.size());
    const char* p = s.data();
    const char* pEnd = p + s.size();
    while (p < pEnd) {
        if (*p != '&') {
            size_t k = CharBytes(p, pEnd);
            out.append(p, k);
            p += k;
            continue;
        }
        const char* q = p + 1;
        const bool bNumeric = q < pEnd && *q == '#';
        if (bNumeric)
            ++q;
        const bool bHex = bNumeric && q < pEnd && (*q == 'x' || *q == 'X');
        if (bHex)
            ++q;
        const char* pName = q;
        while (q < pEnd && q - pName < 8 && IsAsciiAlnum(static_cast<unsigned char>(*q)))
            ++q;
        bool bDone = false;
        if (q > pName && q < pEnd && *q == ';') {
            const std::string name(pName, q);
            if (bNumeric) {
                unsigned long v = 0;
                bool bOk = true;
                for (char c : name) {
                    int d = IsAsciiDigit(static_cast<unsigned char>(c)) ? c - '0'
                          : (bHex && (Lower(c) >= 'a' && Lower(c) <= 'f')) ? Lower(c) - 'a' + 10 : -1;
                    if (d < 0) { bOk = false; break; }
                    v = v * (bHex ? 16 : 10) + static_cast<unsigned long>(d);
                    if (v > 0x7F) { bOk = false; break; }
                }
                if (bOk && v > 0) {
                    out += static_cast<char>(v);
                    bDone = true;
                }
            } else {
                for (const auto& e : kNamed)
                    if (name.size() == std::strlen(e.name) && StartsNoCase(name.data(), name.data() + name.size(), e.name)) {
                        out += e.ch;
                        bDone = true;
                        break;
                    }
            }
        }
        if (bDone) {
            p = q + 1;
        } else {
            out += '&';
            ++p;
        }
    }
    return out;
}

// Entities decoded, blank runs folded into one space, trimmed, cut.
CString CleanText(const std::string& raw)
{
    const std::string decoded = DecodeEntities(raw);
    std::string out;
    bool bBlank = false;
    for (char c : decoded) {
        if (IsBlank(static_cast<unsigned char>(c)) || c == '\0') {
            bBlank = !out.empty();
            continue;
        }
        if (bBlank)
            out += ' ';
        bBlank = false;
        out += c;
    }
    return CString(CutWhole(out, HTML_MAX_TEXT));
}

struct Tag {
    std::string name; // lower case, "/a" for a closing tag
    std::vector<std::pair<std::string, std::string>> attrs;
};

// Reads the tag at p ('<'); answers the byte after it, or null when the
// '<' starts no tag (it is text then).
const char* ReadTag(const char* p, const char* pEnd, Tag& tag)
{
    const char* q = p + 1;
    if (q < pEnd && *q == '/') {
        tag.name = "/";
        ++q;
    }
    if (q >= pEnd || !IsAsciiAlpha(static_cast<unsigned char>(*q)))
        return nullptr;
    while (q < pEnd && IsAsciiAlnum(static_cast<unsigned char>(*q)))
        tag.name += Lower(*q++);
    while (q < pEnd && *q != '>') {
        if (IsBlank(static_cast<unsigned char>(*q)) || *q == '/') {
            ++q;
            continue;
        }
        std::string name;
        while (q < pEnd && !IsBlank(static_cast<unsigned char>(*q)) && *q != '>' && *q != '=' && *q != '/') {
            size_t k = CharBytes(q, pEnd);
            for (size_t i = 0; i < k; ++i)
                name += Lower(q[i]);
            q += k;
        }
        while (q < pEnd && IsBlank(static_cast<unsigned char>(*q)))
            ++q;
        std::string value;
        if (q < pEnd && *q == '=') {
            ++q;
            while (q < pEnd && IsBlank(static_cast<unsigned char>(*q)))
                ++q;
            if (q < pEnd && (*q == '"' || *q == '\'')) {
                const char quote = *q++;
                const char* pValue = q;
                while (q < pEnd && *q != quote)
                    ++q;
                value.assign(pValue, q);
                if (q < pEnd)
                    ++q;
            } else {
                const char* pValue = q;
                while (q < pEnd && !IsBlank(static_cast<unsigned char>(*q)) && *q != '>')
                    ++q;
                value.assign(pValue, q);
            }
        }
        if (name.empty()) {
            ++q; // a stray '=' or quote
            continue;
        }
        tag.attrs.emplace_back(name, DecodeEntities(value));
    }
    return q < pEnd ? q + 1 : pEnd;
}

const std::string* FindAttr(const Tag& tag, const char* pszName)
{
    for (const auto& a : tag.attrs)
        if (a.first == pszName)
            return &a.second;
    return nullptr;
}

// Where the raw text of an element whose content is no markup ends: at
// "</name" or the end.
const char* SkipRawText(const char* p, const char* pEnd, const std::string& name)
{
    const std::string close = "</" + name;
    for (; p < pEnd; ++p)
        if (*p == '<' && StartsNoCase(p, pEnd, close.c_str()))
            return p;
    return pEnd;
}

} // namespace

HtmlPage ReadHtmlPage(const char* pData, size_t nLength)
{
    HtmlPage page;
    if (pData == nullptr)
        return page;
    const char* p = pData;
    const char* pEnd = pData + nLength;
    // Raw texts are collected up to a bound well above what is kept.
    const size_t kRawMax = 4 * HTML_MAX_TEXT;
    std::string title;
    bool bInTitle = false, bTitleDone = false;
    bool bInLink = false;
    HtmlPageLink link;
    std::string linkText;
    auto closeLink = [&]() {
        if (!bInLink)
            return;
        bInLink = false;
        if (static_cast<int>(page.links.size()) >= HTML_MAX_LINKS)
            return;
        link.strText = CleanText(linkText);
        page.links.push_back(link);
    };
    while (p < pEnd) {
        if (*p == '<') {
            if (StartsNoCase(p, pEnd, "<!--")) {
                const char* q = p + 4;
                while (q < pEnd && !(q + 2 < pEnd && q[0] == '-' && q[1] == '-' && q[2] == '>'))
                    ++q;
                p = q < pEnd ? q + 3 : pEnd;
                continue;
            }
            if (p + 1 < pEnd && (p[1] == '!' || p[1] == '?')) {
                const char* q = static_cast<const char*>(std::memchr(p, '>', static_cast<size_t>(pEnd - p)));
                p = q ? q + 1 : pEnd;
                continue;
            }
            Tag tag;
            const char* pAfter = ReadTag(p, pEnd, tag);
            if (pAfter != nullptr) {
                p = pAfter;
                if (tag.name == "title" && !bTitleDone) {
                    bInTitle = true;
                } else if (tag.name == "/title") {
                    bTitleDone = bTitleDone || bInTitle;
                    bInTitle = false;
                } else if (tag.name == "script" || tag.name == "style") {
                    p = SkipRawText(p, pEnd, tag.name);
                } else if (tag.name == "a") {
                    closeLink();
                    const std::string* pHref = FindAttr(tag, "href");
                    if (pHref != nullptr && static_cast<int>(pHref->size()) <= HTML_MAX_URL) {
                        const std::string* pTarget = FindAttr(tag, "target");
                        bInLink = true;
                        link = HtmlPageLink();
                        link.strHref = CString(*pHref);
                        link.strTarget = CString(pTarget ? CutWhole(*pTarget, HTML_MAX_TEXT) : std::string());
                        linkText.clear();
                    }
                } else if (tag.name == "/a") {
                    closeLink();
                }
                continue;
            }
        }
        const size_t k = CharBytes(p, pEnd);
        if (bInTitle && title.size() < kRawMax)
            title.append(p, k);
        if (bInLink && linkText.size() < kRawMax)
            linkText.append(p, k);
        p += k;
    }
    closeLink();
    page.strTitle = CleanText(title);
    return page;
}

CString HtmlUrlScheme(LPCTSTR pszUrl)
{
    if (pszUrl == nullptr || !IsAsciiAlpha(static_cast<unsigned char>(pszUrl[0])))
        return CString();
    size_t n = 1;
    while (IsAsciiAlnum(static_cast<unsigned char>(pszUrl[n])) || pszUrl[n] == '+' || pszUrl[n] == '-' ||
           pszUrl[n] == '.')
        ++n;
    if (pszUrl[n] != ':')
        return CString();
    std::string scheme(pszUrl, n + 1);
    for (char& c : scheme)
        c = Lower(c);
    return CString(scheme);
}

namespace {

std::string CleanUrl(LPCTSTR pszUrl, bool bWebBase = false)
{
    std::string s;
    for (const char* p = pszUrl ? pszUrl : ""; *p; ++p)
        if (*p != '\t' && *p != '\r' && *p != '\n')
            s += *p;
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 0x20)
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 0x20)
        --e;
    s = s.substr(b, e - b);
    const CString scheme = HtmlUrlScheme(s.c_str());
    if (scheme == "http:" || scheme == "https:" || (scheme.IsEmpty() && bWebBase)) {
        const char* pEnd = s.data() + s.size();
        for (char* p = &s[0]; p < pEnd;) {
            const size_t k = CharBytes(p, pEnd);
            if (k == 1 && *p == '\\')
                *p = '/';
            p += k;
        }
    }
    return s;
}

// "." and ".." segments of a path that begins with '/'.
std::string RemoveDotSegments(const std::string& path)
{
    std::vector<std::string> segs;
    size_t i = 1;
    bool bTrailing = false;
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos)
            j = path.size();
        const std::string seg = path.substr(i, j - i);
        bTrailing = false;
        if (seg == ".") {
            bTrailing = true;
        } else if (seg == "..") {
            if (!segs.empty())
                segs.pop_back();
            bTrailing = true;
        } else {
            segs.push_back(seg);
        }
        i = j + 1;
    }
    std::string out;
    for (const auto& s : segs)
        out += "/" + s;
    if (bTrailing || out.empty())
        out += "/";
    return out;
}

} // namespace

CString HtmlCleanUrl(LPCTSTR pszUrl)
{
    return CString(CleanUrl(pszUrl));
}

CString HtmlResolveUrl(LPCTSTR pszBase, LPCTSTR pszRef)
{
    const std::string base = CleanUrl(pszBase);
    const CString scheme = HtmlUrlScheme(base.c_str());
    const std::string ref = CleanUrl(pszRef, scheme == "http:" || scheme == "https:");
    if (!HtmlUrlScheme(ref.c_str()).IsEmpty())
        return CString(ref);
    const size_t nScheme = static_cast<size_t>(scheme.GetLength());
    if (scheme.IsEmpty() || base.compare(nScheme, 2, "//") != 0)
        return CString(ref);
    size_t nAuthEnd = base.find_first_of("/?#", nScheme + 2);
    if (nAuthEnd == std::string::npos)
        nAuthEnd = base.size();
    const std::string prefix = base.substr(0, nAuthEnd);
    const std::string rest = base.substr(nAuthEnd);
    size_t nPathEnd = rest.find_first_of("?#");
    if (nPathEnd == std::string::npos)
        nPathEnd = rest.size();
    const std::string path = rest.substr(0, nPathEnd);
    size_t nQueryEnd = rest.find('#');
    if (nQueryEnd == std::string::npos)
        nQueryEnd = rest.size();
    const std::string pathAndQuery = rest.substr(0, nQueryEnd);

    if (ref.empty())
        return CString(prefix + pathAndQuery);
    if (ref.compare(0, 2, "//") == 0)
        return CString(base.substr(0, nScheme) + ref);
    if (ref[0] == '#')
        return CString(prefix + pathAndQuery + ref);
    if (ref[0] == '?')
        return CString(prefix + (path.empty() ? "/" : path) + ref);
    // A path: its own if it begins with '/', else beside the base's last segment.
    size_t nRefPathEnd = ref.find_first_of("?#");
    if (nRefPathEnd == std::string::npos)
        nRefPathEnd = ref.size();
    std::string refPath = ref.substr(0, nRefPathEnd);
    if (refPath[0] != '/') {
        const size_t nSlash = path.rfind('/');
        refPath = (nSlash == std::string::npos ? std::string("/") : path.substr(0, nSlash + 1)) + refPath;
    }
    return CString(prefix + RemoveDotSegments(refPath) + ref.substr(nRefPathEnd));
}
