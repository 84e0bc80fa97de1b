// CScriptHost: the script compiler. A script text holds blocks from
// "脚本开始" to "脚本结束" and its ';'. Each block loses its comments, its
// structured statements (conditions, loops, assignments, expressions) are
// rewritten into flat statements, one a line ("       <statement>;\r\n"),
// and the script is entered in the host's table by its name (the first of
// a name stays). A block that cannot be translated fails the whole text;
// the reason goes to ReportScriptError.
#pragma once

#include "Script.h"
#include "ScriptValue.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// The next block of the text at or after *pPosition: from "脚本开始" through
// the first ';' after the "脚本结束" that follows it; *pPosition moves past
// it. An empty value when there is none.
CScriptValue ReadScriptBlock(const CScriptValue& text, size_t* pPosition);

class CScriptHost {
public:
    // Entries of one expression's operator stack, output queue and operand
    // stack each.
    enum { STACK_CAPACITY = 256, CONDITION_LIMIT = 1023, EXPRESSION_LIMIT = 1023, TARGET_LIMIT = 255 };

    CScriptHost() = default;
    virtual ~CScriptHost() = default;
    CScriptHost(const CScriptHost&) = delete;
    CScriptHost& operator=(const CScriptHost&) = delete;

    // The number of blocks compiled, or -1 at the first failure.
    int CompileScriptText(const CScriptValue& text);
    // Deletes every "//" outside double quotes up to the end of its line
    // (the line feed stays).
    static void StripComments(std::string& text);
    // The flat statements of one block, or an empty value (reported).
    CScriptValue PreprocessScript(const CScriptValue& block);
    // One statement (an assignment, or an expression) and an expression
    // ending in ';' into flat statements appended to out; false when they
    // cannot be translated (reported).
    bool RewriteAssignment(const std::string& statement, std::string& out);
    bool ExpandExpression(const std::string& expression, std::string& out);

    const CScript* FindScript(const std::string& name) const;
    size_t ScriptCount() const { return m_scripts.size(); }
    // The last preprocessing error.
    const CScriptValue& GetErrorValue() const { return m_error; }

protected:
    virtual void ReportScriptError(const CScriptValue& error) {}

private:
    enum EntryClass { ENTRY_OPERAND, ENTRY_OPERATOR, ENTRY_UNARY, ENTRY_CALL, ENTRY_RESERVED, ENTRY_OPEN };
    struct Entry {
        std::string token;
        int nKind; // operands -1, operators 2, calls their argument count, others 0
        EntryClass cls;
    };

    // Sets the error value from the format and the text, reports it.
    bool Fail(const char* pszFormat, const std::string& text);
    CScriptValue FailBlock(const char* pszFormat, const std::string& text);
    bool Push(const Entry& entry);
    // Moves stacked entries binding above the level to the output.
    bool PopAbove(int nLevel);
    bool Put(const Entry& entry);
    // The statements of the output queue; null, or the error's format.
    const char* EmitStatements(std::string& out);
    bool ReadCondition(const std::string& text, size_t* pPosition, std::string& condition);

    std::map<std::string, std::unique_ptr<CScript>> m_scripts;
    std::vector<Entry> m_operators;
    std::vector<Entry> m_output;
    std::vector<std::string> m_operands;
    CScriptValue m_error;
};
