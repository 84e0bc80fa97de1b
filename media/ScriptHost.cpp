// The script compiler: blocks, comments, statement rewriting and the
// expression translation (operators to postfix with a stack, then flat
// statements over an operand stack).
#include "ScriptHost.h"

#include <cstdio>
#include <cstring>

using namespace scripttext;

namespace {

// Keywords, as GBK bytes.
const char kPassIn[] = "\xb4\xab\xc8\xeb";   // 传入
const char kPassOut[] = "\xb4\xab\xb3\xf6";  // 传出
const char kOperate[] = "\xd4\xcb\xcb\xe3";  // 运算
const char kFunction[] = "\xba\xaf\xca\xfd"; // 函数
const char kIf[] = "\xc8\xe7\xb9\xfb";       // 如果
const char kOrIf[] = "\xbb\xf2\xd5\xdf";     // 或者
const char kElse[] = "\xb7\xf1\xd4\xf2";     // 否则
const char kWhile[] = "\xb5\xb1";            // 当
const char kFor[] = "\xb4\xd3";              // 从
const char kCache[] = "\xbb\xba\xb4\xe6";    // 缓存, then a digit 0-4

// Copied through their ';': declarations and transfers, then the
// low-level statements.
const char* const kCopied[] = {
    "\xbd\xe2\xca\xcd\xc6\xf7",         // 解释器
    kPassIn, kPassOut,
    "\xb1\xe4\xc1\xbf",                 // 变量
    "\xc8\xab\xbe\xd6\xb1\xe4\xc1\xbf", // 全局变量
    kFunction,
    "\xcc\xf8\xd7\xaa", // 跳转
    "\xb1\xea\xbc\xc7", // 标记
    kOperate,
    "\xb7\xb5\xbb\xd8", // 返回
    "\xc6\xa5\xc5\xe4", // 匹配
};

// Copied as statements of their own.
const char* const kReserved[] = {
    "\xb2\xa2\xd0\xd0",                 // 并行
    "\xd5\xfb\xca\xfd",                 // 整数
    "\xd0\xa1\xca\xfd",                 // 小数
    "\xbe\xe4\xb1\xfa",                 // 句柄
    "\xd7\xd6\xb7\xfb",                 // 字符
    "\xc4\xac\xc8\xcf\xc0\xe0\xd0\xcd", // 默认类型
    "\xc6\xa5\xc5\xe4\xcd\xea\xb1\xcf", // 匹配完毕
    "\xcc\xf8\xb3\xf6",                 // 跳出
    "{", "}",
};

const char kIndent[] = "       ";

// The array is taken by reference so that N is deduced; an entry added to a list needs no count
// changed elsewhere. Only whole words match, so an empty word matches nothing.
template <size_t N>
bool IsOneOf(const std::string& word, const char* const (&list)[N])
{
    for (const char* p : list)
        if (word == p)
            return true;
    return false;
}

void Statement(std::string& out, const std::string& statement)
{
    out += kIndent;
    out += statement;
    out += ";\r\n";
}

std::string Trim(const std::string& text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// The ')' that closes the '(' at nOpen, outside quotes, or npos.
size_t MatchingParen(const std::string& text, size_t nOpen)
{
    return WalkOutsideQuotes(text, nOpen, [&](size_t i, int depth) { return text[i] == ')' && depth == 0; });
}

// The level of a stacked entry's token (see OperatorPrecedes), and the level
// above which an incoming one pops stacked entries.
int BinaryLevel(const std::string& op)
{
    // A higher level binds tighter. && and || share one level and equal levels group from the
    // left, so "a || b && c" becomes a b || c &&, that is (a || b) && c.
    if (op == "&&" || op == "||")
        return 2;
    if (op == "&" || op == "|")
        return 3;
    if (op == "==" || op == "!=" || op == ">" || op == "<" || op == ">=" || op == "<=")
        return 4;
    if (op == "+" || op == "-")
        return 5;
    if (op == "*" || op == "/" || op == "%")
        return 10;
    // An operator not listed above ranks with a call: as an incoming token it pops only stacked
    // entries of level 15 and leaves a unary minus waiting.
    return 15;
}

// A unary minus binds above every binary operator, yet a call or another
// unary minus after it does not pop it.
const int kUnaryLevel = 12;
// An incoming call pops above kCallLevel - 1 = 14, so a stacked unary minus (12) stays. "-f(x)"
// therefore queues 0 x f -, and the call runs before the negation.
const int kCallLevel = 15;

const char* const kTwoCharOperators[] = {"==", "&&", "||", ">=", "<=", "!="};

} // namespace

// *pPosition moves only when a whole block was found. A start without its end, or an end without a
// ';', reads as no block and leaves the position where it was.
CScriptValue ReadScriptBlock(const CScriptValue& text, size_t* pPosition)
{
    const std::string& t = text.Text();
    const size_t start = Find(t, kScriptStart, *pPosition);
    if (start == std::string::npos)
        return CScriptValue();
    // The end is sought after the start, not anywhere at or after the position.
    const size_t end = Find(t, kScriptEnd, start + strlen(kScriptStart));
    if (end == std::string::npos)
        return CScriptValue();
    // A plain byte search will do here: the second byte of a GBK character is 0x40 or higher, so
    // it cannot be mistaken for ';'.
    const size_t semicolon = t.find(';', end + strlen(kScriptEnd));
    if (semicolon == std::string::npos)
        return CScriptValue();
    *pPosition = semicolon + 1;
    return CScriptValue(t.substr(start, semicolon + 1 - start));
}

void CScriptHost::StripComments(std::string& text)
{
    // The quote state runs on across line ends, so a "//" on a later line still counts as quoted
    // text until the closing '"' is met.
    bool quoted = false;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            const size_t lineEnd = text.find('\n', i);
            // The index stays put after the erase, because the line feed (or the new end of the
            // text) now stands at i. A carriage return before the line feed goes with the comment.
            text.erase(i, lineEnd == std::string::npos ? std::string::npos : lineEnd - i);
            continue;
        }
        i += CharLength(text.c_str() + i);
    }
}

int CScriptHost::CompileScriptText(const CScriptValue& text)
{
    // Comments go first, so a commented-out block end ends nothing.
    std::string stripped = text.Text();
    StripComments(stripped);
    const CScriptValue all(stripped);
    size_t position = 0;
    int count = 0;
    for (;;) {
        CScriptValue block = ReadScriptBlock(all, &position);
        // Running out of blocks is the normal end, so a text without a block gives 0, not -1.
        if (block.IsEmpty())
            break;
        ++count;
        CScriptValue flat = PreprocessScript(block);
        // Only a reported failure has the empty type; a translated block is of type text. Scripts
        // entered from earlier blocks stay in the table when a later one fails.
        if (flat.IsEmpty())
            return -1;
        auto script = std::make_unique<CScript>();
        if (!script->Compile(flat)) {
            ReportScriptError(script->GetErrorValue());
            return -1;
        }
        // The name is copied before the script is moved into the table. A later script with a name
        // already taken is still compiled and counted, then dropped.
        const std::string name = script->GetName();
        if (!m_scripts.count(name))
            m_scripts.emplace(name, std::move(script));
    }
    return count;
}

// The host keeps ownership. Entries are added but not removed or replaced, so the pointer holds
// for as long as the host does.
const CScript* CScriptHost::FindScript(const std::string& name) const
{
    auto it = m_scripts.find(name);
    return it == m_scripts.end() ? nullptr : it->second.get();
}

bool CScriptHost::Fail(const char* pszFormat, const std::string& text)
{
    std::string message(pszFormat);
    // The text is spliced in, not run through printf, so a '%' in script text is left as it is. A
    // format without "%s" is reported unchanged. The constant false result lets callers return the
    // failure in one step.
    const size_t at = message.find("%s");
    if (at != std::string::npos)
        message.replace(at, 2, text);
    m_error.Assign(message);
    ReportScriptError(m_error);
    return false;
}

bool CScriptHost::ReadCondition(const std::string& text, size_t* pPosition, std::string& condition)
{
    size_t open = *pPosition;
    while (open < text.size() && IsBlank(text[open]))
        ++open;
    const size_t close = open < text.size() && text[open] == '(' ? MatchingParen(text, open) : std::string::npos;
    // The limit counts the bytes between the parentheses, so 1023 of them pass and 1024 fail.
    if (close == std::string::npos || close - open - 1 > CONDITION_LIMIT)
        return false;
    condition = text.substr(open + 1, close - open - 1);
    *pPosition = close + 1;
    // A blank condition such as "( )" fails too, but by then the position has already moved past
    // the ')'.
    return !Trim(condition).empty();
}

// Reads one word at a time and picks a route by it: copied through its ';', written as a statement
// of its own, expanded as a condition, or else translated as an assignment or expression. Each
// route appends to out and moves p past what it used, so the output keeps the order of the source.
CScriptValue CScriptHost::PreprocessScript(const CScriptValue& block)
{
    const std::string& t = block.Text();
    const size_t n = t.size();
    std::string out;
    size_t p = 0;
    for (;;) {
        while (p < n && IsBlank(t[p]))
            ++p;
        if (p >= n)
            break;
        // Stray semicolons are dropped here, including the one that may follow a reserved word,
        // since that route stops at the end of the word.
        if (t[p] == ';') {
            ++p;
            continue;
        }
        const size_t wordStart = p;
        size_t wordEnd = p + 1;
        // A brace is a word by itself even with no blank around it. A statement that begins with
        // '(' gives an empty word, which matches no list and falls through to the expression
        // route.
        if (t[p] != '{' && t[p] != '}') {
            wordEnd = p;
            while (wordEnd < n && !IsBlank(t[wordEnd]) && !strchr(";({}", t[wordEnd]))
                wordEnd += CharLength(t.c_str() + wordEnd);
        }
        const std::string word = t.substr(wordStart, wordEnd - wordStart);

        if (word == kScriptStart || word == kScriptEnd || IsOneOf(word, kCopied)) {
            const size_t semicolon = block.FindOutsideQuotes(';', wordStart);
            // FindOutsideQuotes reports a miss as the text's length, not as npos.
            if (semicolon == n)
                return FailBlock("表达式格式错误:%s", t.substr(wordStart));
            if (word != kScriptStart && word != kScriptEnd)
                out += kIndent;
            out += t.substr(wordStart, semicolon + 1 - wordStart);
            out += "\r\n";
            p = semicolon + 1;
            continue;
        }
        if (word == kElse || IsOneOf(word, kReserved)) {
            Statement(out, word);
            p = wordEnd;
            continue;
        }
        if (word == kFor || word == kWhile || word == kIf || word == kOrIf) {
            size_t after = wordEnd;
            std::string condition;
            if (!ReadCondition(t, &after, condition)) {
                // With neither sign found, stop is npos and substr simply takes the rest of the
                // block for the message.
                const size_t stop = t.find_first_of("{;", after);
                return FailBlock("条件格式错误:%s", Trim(t.substr(wordStart, stop - wordStart)));
            }
            // The condition's result is taken into 缓存0 right after its statements. No temporary is
            // live between two expressions, so this one is free by then.
            const std::string cache0 = std::string(kCache) + "0";
            if (word == kFor) {
                // ( init ; condition ; step )
                const CScriptValue clauses(condition);
                const size_t first = clauses.FindOutsideQuotes(';');
                const size_t second = first < condition.size() ? clauses.FindOutsideQuotes(';', first + 1)
                                                               : condition.size();
                // The order of these tests matters. With fewer than two ';' the first one is true
                // and the substr, whose start could lie past the end, is not reached. A third ';'
                // or a blank middle clause is refused as well.
                if (second == condition.size() ||
                    clauses.FindOutsideQuotes(';', second + 1) != condition.size() ||
                    Trim(condition.substr(first + 1, second - first - 1)).empty())
                    return FailBlock("条件格式错误:%s", condition);
                // A blank first or last clause is accepted: it expands to no statements.
                if (!RewriteAssignment(condition.substr(0, first), out))
                    return CScriptValue();
                Statement(out, "%ForStart%");
                // The step is written before the condition, between the two markers. For
                // (i=0;i<3;i=i+1) the output is 传出 0, 传入 i, %ForStart%, 传出 i,1, 运算 +, 传入 i,
                // %ForBeGin%, 传出 i,3, 运算 <, 传入 缓存0, %ForIF% 缓存0.
                if (!RewriteAssignment(condition.substr(second + 1), out))
                    return CScriptValue();
                Statement(out, "%ForBeGin%");
                if (!ExpandExpression(condition.substr(first + 1, second - first - 1) + ";", out))
                    return CScriptValue();
                Statement(out, std::string(kPassIn) + " " + cache0);
                Statement(out, "%ForIF% " + cache0);
            } else {
                if (word == kWhile)
                    Statement(out, "%WhileStart%");
                if (!ExpandExpression(condition + ";", out))
                    return CScriptValue();
                Statement(out, std::string(kPassIn) + " " + cache0);
                Statement(out, word + " " + cache0);
            }
            // Whatever lies between the loop's ')' and its '{' is skipped, and a loop without a
            // brace is an error. The brace itself is left for the next round to write out. After
            // 如果 or 或者, reading goes on directly behind the ')'.
            if (word == kFor || word == kWhile) {
                // The loop's body starts at its brace.
                after = t.find('{', after);
                if (after == std::string::npos)
                    return FailBlock("条件格式错误:%s", condition);
            }
            p = after;
            continue;
        }
        const size_t semicolon = block.FindOutsideQuotes(';', wordStart);
        if (semicolon == n)
            return FailBlock("表达式格式错误:%s", t.substr(wordStart));
        // The ';' is left out because RewriteAssignment adds its own before expanding.
        if (!RewriteAssignment(t.substr(wordStart, semicolon - wordStart), out))
            return CScriptValue();
        p = semicolon + 1;
    }
    return CScriptValue(out);
}

// Splits at the first lone '='. The value's statements come first and leave their result to be
// taken by the 传入 that names the target, so "x=5" gives 传出 5, 传入 x.
bool CScriptHost::RewriteAssignment(const std::string& statement, std::string& out)
{
    // A lone '=' outside quotes, not part of "==", ">=", "<=" or "!=".
    bool quoted = false;
    size_t equals = std::string::npos;
    for (size_t i = 0; i < statement.size(); i += CharLength(statement.c_str() + i)) {
        const char c = statement[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == '=') {
            // Both neighbours are checked: the one before rules out ">=", "<=", "!=" and the
            // second half of "==", the one after rules out its first half. "x=a==b" thus splits at
            // its first '=' and leaves "a==b" as the value.
            const bool joined = (i > 0 && strchr("=<>!", statement[i - 1])) ||
                                (i + 1 < statement.size() && statement[i + 1] == '=');
            if (!joined) {
                equals = i;
                break;
            }
            if (i + 1 < statement.size() && statement[i + 1] == '=')
                ++i;
        }
    }
    // Without an assignment the whole statement is an expression, for instance a bare call, and no
    // 传入 follows it.
    if (equals == std::string::npos)
        return ExpandExpression(statement + ";", out);
    const std::string target = Trim(statement.substr(0, equals));
    if (target.empty())
        return Fail("赋值目标为空:%s", statement);
    if (target.size() > TARGET_LIMIT)
        return Fail("前缀超长:%s", statement);
    if (!ExpandExpression(statement.substr(equals + 1) + ";", out))
        return false;
    Statement(out, std::string(kPassIn) + " " + target);
    return true;
}

bool CScriptHost::Put(const Entry& entry)
{
    // A full queue is refused, not grown. Callers turn the false into the "too complex" error, as
    // they do for Push.
    if (m_output.size() >= STACK_CAPACITY)
        return false;
    m_output.push_back(entry);
    return true;
}

bool CScriptHost::Push(const Entry& entry)
{
    if (m_operators.size() >= STACK_CAPACITY)
        return false;
    m_operators.push_back(entry);
    return true;
}

// Entries whose level equals nLevel stay. A binary operator passes its own level less one, so that
// its equals do pop and "a-b-c" becomes a b - c -, grouped from the left.
bool CScriptHost::PopAbove(int nLevel)
{
    // A stacked '(' never pops.
    while (!m_operators.empty() && m_operators.back().cls != ENTRY_OPEN) {
        const Entry& top = m_operators.back();
        const int level = top.cls == ENTRY_OPERATOR ? BinaryLevel(top.token)
                          : top.cls == ENTRY_UNARY  ? kUnaryLevel
                                                    : kCallLevel;
        if (level <= nLevel)
            break;
        // The entry has to be copied to the output before the pop, since top refers into the
        // operator stack.
        if (!Put(top))
            return false;
        m_operators.pop_back();
    }
    return true;
}

CScriptValue CScriptHost::FailBlock(const char* pszFormat, const std::string& text)
{
    Fail(pszFormat, text);
    return CScriptValue();
}

// Operands go straight to the output, while operators and calls wait on the stack until something
// weaker, a ',' or ')' or the end releases them. "a+b*c-f(x,y)" is queued as a b c * + x y f -.
// The three stacks are members reused by each call, hence the clearing; a call made while another
// is still running would wipe its work.
bool CScriptHost::ExpandExpression(const std::string& expression, std::string& out)
{
    m_operators.clear();
    m_output.clear();
    m_operands.clear();
    const std::string& e = expression;
    const size_t n = e.size();
    // Measures the bytes before the first ';' outside quotes; 1023 of them are still accepted.
    if (CScriptValue(e).FindOutsideQuotes(';') > EXPRESSION_LIMIT)
        return Fail("表达式格式错误:%s", e);
    const char* const tooComplex = "表达式过于复杂:%s";
    const char* const unmatched = "运算格式括号不匹配!";
    // Whether the last token ends a value (a '-' after one is binary).
    bool afterValue = false;
    size_t i = 0;
    while (i < n) {
        const char c = e[i];
        if (IsBlank(c)) {
            ++i;
            continue;
        }
        if (c == ';')
            break;
        if (c == '(') {
            if (!Push({"(", 0, ENTRY_OPEN}))
                return Fail(tooComplex, e);
            afterValue = false;
            ++i;
            continue;
        }
        if (c == ')') {
            while (!m_operators.empty() && m_operators.back().cls != ENTRY_OPEN) {
                if (!Put(m_operators.back()))
                    return Fail(tooComplex, e);
                m_operators.pop_back();
            }
            if (m_operators.empty())
                return Fail(unmatched, e);
            // The '(' is dropped and does not reach the output. If it belonged to a call, the
            // call's entry is now on top and is released by the next weaker operator, ',' or ')'
            // or by the end.
            m_operators.pop_back();
            afterValue = true;
            ++i;
            continue;
        }
        if (c == ',') {
            // Level 0 releases everything down to the nearest '(', so one argument is fully worked
            // out before the next begins. A ',' outside parentheses separates values in the same
            // way.
            if (!PopAbove(0))
                return Fail(tooComplex, e);
            afterValue = false;
            ++i;
            continue;
        }
        if (IsOperatorChar(c)) {
            std::string op(1, c);
            for (const char* two : kTwoCharOperators)
                if (e.compare(i, 2, two) == 0)
                    op = two;
            i += op.size();
            bool pushed;
            // The 0 is queued at once so that it stands before the operand, and nothing is popped
            // because a prefix sign ends no left operand. "a*-b" gives a 0 b - *.
            if (op == "-" && !afterValue) {
                // 0 - operand, the minus binding above every binary operator.
                pushed = Put({"0", -1, ENTRY_OPERAND}) && Push({"-", 2, ENTRY_UNARY});
            } else {
                pushed = PopAbove(BinaryLevel(op) - 1) && Push({op, 2, ENTRY_OPERATOR});
            }
            if (!pushed)
                return Fail(tooComplex, e);
            afterValue = false;
            continue;
        }
        // A word, running to an operator, parenthesis, ';', ',' or blank
        // outside quotes.
        const size_t start = i;
        bool quoted = false;
        // The first character is none of the stop characters, which were handled above, so the
        // word takes at least one character and the outer loop advances. Quoted text keeps its
        // quotes and may hold operators and blanks.
        while (i < n) {
            const char d = e[i];
            if (d == '"')
                quoted = !quoted;
            else if (!quoted && (IsOperatorChar(d) || IsBlank(d) || strchr("(),;", d)))
                break;
            i += CharLength(e.c_str() + i);
        }
        const std::string word = e.substr(start, i - start);
        // Looks past blanks, so "f (x)" is a call just like "f(x)".
        size_t next = i;
        while (next < n && IsBlank(e[next]))
            ++next;
        bool ok;
        if (next < n && e[next] == '(') {
            const size_t close = MatchingParen(e, next);
            if (close == std::string::npos)
                return Fail(unmatched, e);
            // The postfix queue does not show where a call's arguments begin, so their number is
            // counted now and kept in the entry for EmitStatements.
            const int arguments = CountArguments(e.substr(next + 1, close - next - 1));
            ok = PopAbove(kCallLevel - 1) && Push({word, arguments, ENTRY_CALL}) &&
                 Push({"(", 0, ENTRY_OPEN});
            // The call is pushed beneath its '(', which is already on the stack; reading therefore
            // resumes behind that sign.
            i = next + 1;
            afterValue = false;
        } else if (IsOneOf(word, kReserved)) {
            ok = PopAbove(kCallLevel - 1) && Push({word, 0, ENTRY_RESERVED});
            afterValue = true;
        } else {
            ok = Put({word, -1, ENTRY_OPERAND});
            afterValue = true;
        }
        if (!ok)
            return Fail(tooComplex, e);
    }
    // The end pops everything; a '(' left over was never closed.
    while (!m_operators.empty()) {
        if (m_operators.back().cls == ENTRY_OPEN)
            return Fail(unmatched, e);
        if (!Put(m_operators.back()))
            return Fail(tooComplex, e);
        m_operators.pop_back();
    }
    const char* pszError = EmitStatements(out);
    return pszError == nullptr || Fail(pszError, e);
}

// Replays the queue over a stack of operand names. For a b c * + it writes 传出 b,c, 运算 *, 传入 缓存0,
// then 传出 a,缓存0, 运算 +. The statements are collected apart, so out is unchanged when an error is
// returned.
const char* CScriptHost::EmitStatements(std::string& out)
{
    const char* const tooComplex = "表达式过于复杂:%s";
    std::string statements;
    for (size_t k = 0; k < m_output.size(); ++k) {
        const Entry& entry = m_output[k];
        if (entry.cls == ENTRY_OPERAND) {
            if (m_operands.size() >= STACK_CAPACITY)
                return tooComplex;
            m_operands.push_back(entry.token);
            continue;
        }
        // Reserved words and calls without arguments take no operands and put no result on the
        // stack. For "x=f()" the 函数 f written here is followed directly by the caller's 传入 x.
        if (entry.nKind <= 0) {
            Statement(statements, entry.cls == ENTRY_RESERVED ? entry.token
                                                              : std::string(kFunction) + " " + entry.token);
            continue;
        }
        const size_t count = static_cast<size_t>(entry.nKind);
        if (m_operands.size() < count)
            return "运算数不足:%s";
        std::string arguments;
        for (size_t a = m_operands.size() - count; a < m_operands.size(); ++a)
            arguments += (arguments.empty() ? "" : ",") + m_operands[a];
        // The operands are released before a temporary is chosen, so a name just used up can be
        // taken again: "a*b*c" needs only 缓存0, while "(a+b)*(c+d)" holds 缓存0 and takes 缓存1.
        m_operands.resize(m_operands.size() - count);
        Statement(statements, std::string(kPassOut) + " " + arguments);
        // The first temporary not on the operand stack.
        std::string result;
        for (char digit = '0'; digit <= '4' && result.empty(); ++digit) {
            std::string name = std::string(kCache) + digit;
            bool used = false;
            for (const std::string& operand : m_operands)
                used = used || operand == name;
            if (!used)
                result = name;
        }
        // With all five temporaries still waiting as operands there is no place for another
        // result.
        if (result.empty())
            return tooComplex;
        Statement(statements, entry.cls == ENTRY_CALL ? std::string(kFunction) + " " + entry.token
                                                      : std::string(kOperate) + " " + entry.token);
        // The last result is not stored when nothing else waits: the caller's own 传入 takes it.
        if (k + 1 < m_output.size() || !m_operands.empty()) {
            Statement(statements, std::string(kPassIn) + " " + result);
            m_operands.push_back(result);
        }
    }
    // Values no operator consumed are passed out together, in source order: "5" gives 传出 5, and
    // "a,b*c" ends in 传出 a,缓存0.
    if (!m_operands.empty()) {
        std::string all;
        for (const std::string& operand : m_operands)
            all += (all.empty() ? "" : ",") + operand;
        Statement(statements, std::string(kPassOut) + " " + all);
    }
    out += statements;
    return nullptr;
}
