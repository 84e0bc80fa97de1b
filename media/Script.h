// CScript: one compiled script, the flat statements of one script block
// with its name and parameter count read from its header. Running the
// statements belongs to an interpreter the client does not have.
#pragma once

#include "ScriptValue.h"

#include <functional>
#include <string>

class CScript {
public:
    enum { MAX_NAME_LENGTH = 31 };

    // Stores the flat text (resetting a script compiled before) and reads
    // its header: 1, or 0 with the error value set for an empty or overlong
    // name.
    int Compile(const CScriptValue& flatText);
    // The name after "脚本开始" and the parameters between the first '(' and
    // the next ')' after it.
    int ParseScriptHeader();
    void Reset();

    const CScriptValue& GetSource() const { return m_source; }
    const std::string& GetName() const { return m_name; }
    int GetParameterCount() const { return m_nParameters; }
    const CScriptValue& GetErrorValue() const { return m_error; }

private:
    CScriptValue m_source;
    std::string m_name;
    int m_nParameters = 0;
    CScriptValue m_error;
    double m_number = 1.0;
    int m_nCounters[2] = {0, 0};
};

// Script text helpers shared by the script and its host. Each walks GBK
// text a character at a time, so a second byte is never taken for a sign.
namespace scripttext {

// The keywords as GBK bytes (written as escapes: the fuzz build's compiler
// knows no GBK execution character set).
extern const char kScriptStart[];  // 脚本开始
extern const char kScriptEnd[];    // 脚本结束

bool IsBlank(char c);
bool IsDelimiter(char c);
bool IsOperatorChar(char c);
// The length of the character at p: 2 for a GBK lead byte (0x81-0xFE)
// followed by a second byte (0x40-0xFE but 0x7F), else 1.
size_t CharLength(const char* p);
// The first occurrence of the needle at a character boundary at or after
// nFrom, or npos.
size_t Find(const std::string& text, const char* pszNeedle, size_t nFrom);
// Calls visit(position, depth) for each character outside double quotes
// from nFrom on, depth counting the parentheses open after it; the position
// where visit answers true, or npos.
size_t WalkOutsideQuotes(const std::string& text, size_t nFrom, const std::function<bool(size_t, int)>& visit);
// Arguments of a parameter list: the commas outside quotes and inner
// parentheses, plus one when something neither blank nor delimiter stands
// after the last of them.
int CountArguments(const std::string& text);

} // namespace scripttext
