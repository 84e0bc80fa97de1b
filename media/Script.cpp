// Compiled scripts and the script text helpers.
#include "Script.h"

#include <cstring>
#include <functional>

namespace scripttext {

const char kScriptStart[] = "\xbd\xc5\xb1\xbe\xbf\xaa\xca\xbc";
const char kScriptEnd[] = "\xbd\xc5\xb1\xbe\xbd\xe1\xca\xf8";

bool IsBlank(char c)
{
    return c == '\n' || c == '\r' || c == ' ';
}

bool IsDelimiter(char c)
{
    return c == '\0' || c == ' ' || c == '(' || c == ')' || c == ',' || c == ';' || c == '=';
}

bool IsOperatorChar(char c)
{
    // strchr also finds the terminating zero of its string, so '\0' has to be ruled out first.
    return c != '\0' && strchr("!%&*+-/<=>|", c) != nullptr;
}

// Reads p[1] as well, so the text must be zero-terminated. A lead byte at the very end sees the
// zero, counts as 1, and a walk cannot step past the end.
size_t CharLength(const char* p)
{
    const unsigned char lead = static_cast<unsigned char>(p[0]), trail = static_cast<unsigned char>(p[1]);
    return lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE && trail != 0x7F ? 2 : 1;
}

size_t Find(const std::string& text, const char* pszNeedle, size_t nFrom)
{
    const size_t n = strlen(pszNeedle);
    for (size_t i = nFrom; i < text.size(); i += CharLength(text.c_str() + i))
        if (text.compare(i, n, pszNeedle) == 0)
            return i;
    return std::string::npos;
}

// Depth is updated before the visit: '(' is seen with its own level counted, ')' with it already
// closed. Quote marks are not visited.
size_t WalkOutsideQuotes(const std::string& text, size_t nFrom, const std::function<bool(size_t, int)>& visit)
{
    int depth = 0;
    bool quoted = false;
    for (size_t i = nFrom; i < text.size(); i += CharLength(text.c_str() + i)) {
        const char c = text[i];
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        if (visit(i, depth))
            return i;
    }
    return std::string::npos;
}

// For "a, f(b, c)" the first comma counts, the one at depth 1 does not, and "f" after it makes 2.
// "a," gives 1 and an empty list 0.
int CountArguments(const std::string& text)
{
    int commas = 0;
    size_t afterLast = 0;
    WalkOutsideQuotes(text, 0, [&](size_t i, int depth) {
        if (text[i] == ',' && depth == 0) {
            ++commas;
            afterLast = i + 1;
        }
        return false;
    });
    for (size_t i = afterLast; i < text.size(); ++i)
        if (!IsBlank(text[i]) && !IsDelimiter(text[i]))
            return commas + 1;
    return commas;
}

} // namespace scripttext

using namespace scripttext;

void CScript::Reset()
{
    m_source.Reset();
    m_name.clear();
    m_nParameters = 0;
    m_error.Reset();
    m_nCounters[0] = m_nCounters[1] = 0;
}

int CScript::Compile(const CScriptValue& flatText)
{
    if (!m_source.Text().empty())
        Reset();
    m_source = flatText;
    m_nCounters[0] = m_nCounters[1] = 0;
    m_number = 1.0;
    return ParseScriptHeader();
}

int CScript::ParseScriptHeader()
{
    const std::string& text = m_source.Text();
    size_t at = Find(text, kScriptStart, 0);
    // Without the start keyword the name begins at the end of the text, is therefore empty, and
    // fails below.
    size_t start = at == std::string::npos ? text.size() : at + strlen(kScriptStart);
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    size_t end = start;
    while (end < text.size() && !IsDelimiter(text[end]) && !IsBlank(text[end]))
        end += CharLength(text.c_str() + end);
    // The limit is in bytes: 15 two-byte characters (30) fit, 16 (32) do not.
    if (end == start || end - start > MAX_NAME_LENGTH) {
        m_error.Assign("脚本名为空!");
        return 0;
    }
    m_name = text.substr(start, end - start);
    // A plain byte search is enough here, since parentheses lie below 0x40 and cannot be the
    // second byte of a character. If either is missing the result is 0, with the name already
    // stored and no error text set.
    const size_t open = text.find('(', end);
    const size_t close = open == std::string::npos ? open : text.find(')', open + 1);
    if (close == std::string::npos)
        return 0;
    m_nParameters = CountArguments(text.substr(open + 1, close - open - 1));
    return 1;
}
