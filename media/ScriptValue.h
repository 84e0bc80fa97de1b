// CScriptValue: a script's value, a GBK text with a type and a flag byte.
// Numbers are kept as their text; the type says how to read it.
#pragma once

#include "AfxTypes.h"

#include <cstddef>
#include <string>

class CScriptValue {
public:
    enum Type : BYTE {
        TYPE_EMPTY = 0, // reset, or a reader that found nothing
        TYPE_TEXT = 5,
        TYPE_INTEGER = 10,
        TYPE_INTEGER_20 = 20, // integer-like
        TYPE_DECIMAL = 30,
        TYPE_INTEGER_40 = 40, // integer-like
    };

    CScriptValue() = default;
    explicit CScriptValue(const char* pszText) : m_text(pszText ? pszText : ""), m_type(TYPE_TEXT) {}
    explicit CScriptValue(const std::string& text) : m_text(text), m_type(TYPE_TEXT) {}
    CScriptValue(const char* pText, size_t nLength) : m_text(pText, nLength), m_type(TYPE_TEXT) {}
    static CScriptValue FromInt(int nValue, BYTE nFlag = 0);
    static CScriptValue FromDouble(double value, BYTE nFlag = 0);

    // The text becomes the value's, type text, flag unchanged.
    void Assign(const std::string& text);
    // Joined; type and flag from the appended value.
    void Append(const CScriptValue& value);
    // Joined; type text, flag unchanged.
    void Append(const std::string& text);
    void Reset();

    // The text read as a number: leading blanks, a sign, digits (0 when none).
    int AsInt() const;
    double AsDouble() const;

    // By a's type: integers summed (a's flag), decimals summed (b's flag),
    // else the texts joined (a's flag).
    static CScriptValue Sum(const CScriptValue& a, const CScriptValue& b);
    // By a's type: as integers, as decimals, else the texts byte by byte.
    static bool Equals(const CScriptValue& a, const CScriptValue& b);
    static bool Less(const CScriptValue& a, const CScriptValue& b);
    bool operator==(const char* pszText) const { return m_text == pszText; }
    bool operator!=(const char* pszText) const { return m_text != pszText; }

    // The first position at or after nStart holding c outside double quotes
    // (each quote switches; both bytes of a GBK character are stepped over),
    // or the length of the text.
    size_t FindOutsideQuotes(char c, size_t nStart = 0) const;

    const std::string& Text() const { return m_text; }
    BYTE GetType() const { return m_type; }
    BYTE GetFlag() const { return m_flag; }
    bool IsEmpty() const { return m_type == TYPE_EMPTY; }

private:
    bool IsIntegerType() const;

    std::string m_text;
    BYTE m_type = TYPE_EMPTY;
    BYTE m_flag = 0;
};
