// Script values: texts with a type and a flag.
#include "ScriptValue.h"

#include "Script.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

CScriptValue CScriptValue::FromInt(int nValue, BYTE nFlag)
{
    CScriptValue v(std::to_string(nValue));
    v.m_type = TYPE_INTEGER;
    v.m_flag = nFlag;
    return v;
}

CScriptValue CScriptValue::FromDouble(double value, BYTE nFlag)
{
    // Large enough for any double: "%f" writes at most 309 digits, a sign, the point and six
    // decimals. Only those six decimals survive in the text, so 0.1234567 is kept as 0.123457.
    char text[512];
    std::snprintf(text, sizeof(text), "%f", value);
    CScriptValue v(text);
    v.m_type = TYPE_DECIMAL;
    v.m_flag = nFlag;
    return v;
}

void CScriptValue::Assign(const std::string& text)
{
    m_text = text;
    m_type = TYPE_TEXT;
}

void CScriptValue::Append(const CScriptValue& value)
{
    m_text += value.m_text;
    m_type = value.m_type;
    m_flag = value.m_flag;
}

void CScriptValue::Append(const std::string& text)
{
    m_text += text;
    m_type = TYPE_TEXT;
}

// Unlike assigning an empty string, which leaves type text, this makes IsEmpty true.
void CScriptValue::Reset()
{
    m_text.clear();
    m_type = TYPE_EMPTY;
    m_flag = 0;
}

int CScriptValue::AsInt() const
{
    const char* p = m_text.c_str();
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
        ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    long long value = 0;
    // Once past INT_MAX further digits are read but not added, so value stays below 2^35 and
    // cannot overflow. Clamping after the sign lets "-2147483648" through exactly.
    for (; *p >= '0' && *p <= '9'; ++p)
        if (value <= INT_MAX)
            value = value * 10 + (*p - '0');
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

double CScriptValue::AsDouble() const
{
    return std::strtod(m_text.c_str(), nullptr);
}

bool CScriptValue::IsIntegerType() const
{
    return m_type == TYPE_INTEGER || m_type == TYPE_INTEGER_20 || m_type == TYPE_INTEGER_40;
}

// Only a's type decides, so the order matters: integer 1 with text "2.5" gives 3, as AsInt stops
// at the point, while the reverse joins to "2.51".
CScriptValue CScriptValue::Sum(const CScriptValue& a, const CScriptValue& b)
{
    if (a.IsIntegerType()) {
        // Wraps like the 32-bit sum it stands for.
        uint32_t sum = static_cast<uint32_t>(a.AsInt()) + static_cast<uint32_t>(b.AsInt());
        return FromInt(static_cast<int>(sum), a.m_flag);
    }
    if (a.m_type == TYPE_DECIMAL)
        return FromDouble(a.AsDouble() + b.AsDouble(), b.m_flag);
    CScriptValue v(a.m_text + b.m_text);
    v.m_flag = a.m_flag;
    return v;
}

// With an integer on the left, the text "10abc" equals 10, since b is read only as far as its
// digits go.
bool CScriptValue::Equals(const CScriptValue& a, const CScriptValue& b)
{
    if (a.IsIntegerType())
        return a.AsInt() == b.AsInt();
    if (a.m_type == TYPE_DECIMAL)
        return a.AsDouble() == b.AsDouble();
    return a.m_text == b.m_text;
}

bool CScriptValue::Less(const CScriptValue& a, const CScriptValue& b)
{
    if (a.IsIntegerType())
        return a.AsInt() < b.AsInt();
    if (a.m_type == TYPE_DECIMAL)
        return a.AsDouble() < b.AsDouble();
    // Numbers held as text compare by their bytes: "10" comes before "9".
    return a.m_text < b.m_text;
}

// The scan starts unquoted whatever stands before nStart, so the caller must pass a position
// outside quotes and on the first byte of a character. A start past the end returns the length.
size_t CScriptValue::FindOutsideQuotes(char c, size_t nStart) const
{
    bool quoted = false;
    const size_t n = m_text.size();
    for (size_t i = nStart; i < n; ++i) {
        if (scripttext::CharLength(m_text.c_str() + i) == 2) {
            ++i; // a GBK character: its second byte is no ASCII sign
            continue;
        }
        // Tested before the quote switches, so a search for '"' itself finds an opening quote.
        if (m_text[i] == c && !quoted)
            return i;
        if (m_text[i] == '"')
            quoted = !quoted;
    }
    return n;
}
