// The script compiler. Keywords are GBK bytes written as escapes.
#include "ScriptHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kStart = "\xbd\xc5\xb1\xbe\xbf\xaa\xca\xbc"; // 脚本开始
const std::string kEnd = "\xbd\xc5\xb1\xbe\xbd\xe1\xca\xf8";   // 脚本结束
const std::string kIn = "\xb4\xab\xc8\xeb";                      // 传入
const std::string kOut = "\xb4\xab\xb3\xf6";                     // 传出
const std::string kOp = "\xd4\xcb\xcb\xe3";                      // 运算
const std::string kFn = "\xba\xaf\xca\xfd";                      // 函数
const std::string kIf = "\xc8\xe7\xb9\xfb";                      // 如果
const std::string kWhile = "\xb5\xb1";                           // 当
const std::string kFor = "\xb4\xd3";                             // 从
const std::string kC0 = "\xbb\xba\xb4\xe6" "0";                  // 缓存0

std::string Lines(const std::vector<std::string>& statements)
{
    std::string out;
    for (const std::string& s : statements)
        out += "       " + s + ";\r\n";
    return out;
}

class RecordingHost : public CScriptHost {
public:
    std::vector<std::string> errors;

protected:
    void ReportScriptError(const CScriptValue& error) override { errors.push_back(error.Text()); }
};

std::string Block(const std::string& body, const std::string& header = "main(a, b)")
{
    return kStart + " " + header + ";\n" + body + "\n" + kEnd + ";";
}

// The flat statements of one block's body, without its header and end lines.
std::string Flat(RecordingHost& host, const std::string& body)
{
    CScriptValue flat = host.PreprocessScript(CScriptValue(Block(body)));
    if (flat.IsEmpty())
        return "<failed>";
    const std::string head = kStart + " main(a, b);\r\n", tail = kEnd + ";\r\n";
    const std::string& t = flat.Text();
    EXPECT_EQ(t.compare(0, head.size(), head), 0) << t;
    EXPECT_GE(t.size(), head.size() + tail.size());
    EXPECT_EQ(t.compare(t.size() - tail.size(), tail.size(), tail), 0) << t;
    return t.substr(head.size(), t.size() - head.size() - tail.size());
}

} // namespace

TEST(ScriptCompiler, StatementsBecomeFlatLines)
{
    const struct {
        const char* label;
        std::string statement;
        std::vector<std::string> lines;
    } cases[] = {
        {"precedence", "x = a + b * c;", {kOut + " b,c", kOp + " *", kIn + " " + kC0, kOut + " a," + kC0, kOp + " +", kIn + " x"}},
        {"call above a stacked /", "y = a / f(b);",
         {kOut + " b", kFn + " f", kIn + " " + kC0, kOut + " a," + kC0, kOp + " /", kIn + " y"}},
        {"unary minus", "z = -a;", {kOut + " 0,a", kOp + " -", kIn + " z"}},
        {"left to right", "a - b - c;", {kOut + " a,b", kOp + " -", kIn + " " + kC0, kOut + " " + kC0 + ",c", kOp + " -"}},
        {"parentheses", "t = (a + b) * c;",
         {kOut + " a,b", kOp + " +", kIn + " " + kC0, kOut + " " + kC0 + ",c", kOp + " *", kIn + " t"}},
        {"nested calls", "v = f(g(a), b);", {kOut + " a", kFn + " g", kIn + " " + kC0, kOut + " " + kC0 + ",b", kFn + " f", kIn + " v"}},
        {"empty call", "w = f();", {kFn + " f", kIn + " w"}},
        {"call as a statement", "f(a, b);", {kOut + " a,b", kFn + " f"}},
        {"operand alone", "x;", {kOut + " x"}},
        {"logic below comparison", "k = a < b && c;",
         {kOut + " a,b", kOp + " <", kIn + " " + kC0, kOut + " " + kC0 + ",c", kOp + " &&", kIn + " k"}},
        // The unary minus binds above every binary operator: a * (0 - b).
        {"times minus", "p = a * -b;", {kOut + " 0,b", kOp + " -", kIn + " " + kC0, kOut + " a," + kC0, kOp + " *", kIn + " p"}},
        {"minus minus", "q = a - -b;", {kOut + " 0,b", kOp + " -", kIn + " " + kC0, kOut + " a," + kC0, kOp + " -", kIn + " q"}},
        {"divided by minus", "d = a / -b;", {kOut + " 0,b", kOp + " -", kIn + " " + kC0, kOut + " a," + kC0, kOp + " /", kIn + " d"}},
        {"leading minus times", "r = -a * b;",
         {kOut + " 0,a", kOp + " -", kIn + " " + kC0, kOut + " " + kC0 + ",b", kOp + " *", kIn + " r"}},
        {"minus a call", "s = -f(b);", {kOut + " b", kFn + " f", kIn + " " + kC0, kOut + " 0," + kC0, kOp + " -", kIn + " s"}},
        {"minus after a comma", "m = f(a, -b);", {kOut + " 0,b", kOp + " -", kIn + " " + kC0, kOut + " a," + kC0, kFn + " f", kIn + " m"}},
        // Quotes hide ';', '//' and operators; a GBK character whose second
        // byte is '|' is one operand.
        {"quoted text", "u = \"a;b//c+\" + d;", {kOut + " \"a;b//c+\",d", kOp + " +", kIn + " u"}},
        {"GBK second byte |", "g = \xb0\x7c;", {kOut + " \xb0\x7c", kIn + " g"}},
        {"comparison not assignment", "a == b;", {kOut + " a,b", kOp + " =="}},
    };
    for (const auto& c : cases) {
        RecordingHost host;
        EXPECT_EQ(Flat(host, c.statement), Lines(c.lines)) << c.label;
        EXPECT_TRUE(host.errors.empty()) << c.label;
    }
}

TEST(ScriptCompiler, ConditionsAndLoops)
{
    RecordingHost host;
    EXPECT_EQ(Flat(host, kIf + " (a == 1) { x = 2; }"),
              Lines({kOut + " a,1", kOp + " ==", kIn + " " + kC0, kIf + " " + kC0, "{", kOut + " 2", kIn + " x", "}"}));
    EXPECT_EQ(Flat(host, kWhile + " (i < n) { i = i + 1; }"),
              Lines({"%WhileStart%", kOut + " i,n", kOp + " <", kIn + " " + kC0, kWhile + " " + kC0, "{", kOut + " i,1",
                     kOp + " +", kIn + " i", "}"}));
    EXPECT_EQ(Flat(host, kFor + " (i = 0; i < 3; i = i + 1) { }"),
              Lines({kOut + " 0", kIn + " i", "%ForStart%", kOut + " i,1", kOp + " +", kIn + " i", "%ForBeGin%",
                     kOut + " i,3", kOp + " <", kIn + " " + kC0, "%ForIF% " + kC0, "{", "}"}));
    // Declarations and low-level statements are copied through their ';'.
    EXPECT_EQ(Flat(host, "\xb1\xe4\xc1\xbf x, \"a;b\";\n\xcc\xf8\xb3\xf6;"),
              "       \xb1\xe4\xc1\xbf x, \"a;b\";\r\n" + Lines({"\xcc\xf8\xb3\xf6"}));
    EXPECT_TRUE(host.errors.empty());
}

TEST(ScriptCompiler, UntranslatableStatementsFailTheBlock)
{
    const std::string deep = "x = (a*b)+((c*d)+((e*f)+((g*h)+((i*j)+(k*l)))));";
    const struct {
        const char* label;
        std::string body, error;
    } cases[] = {
        {"operands run out", "x = a + ;", "运算数不足: a + ;"},
        {"unmatched (", "x = (a + b;", "运算格式括号不匹配!"},
        {"unmatched )", "x = a + b);", "运算格式括号不匹配!"},
        {"unmatched ( of a call", "x = f(a;", "运算格式括号不匹配!"},
        {"empty target", "= a;", "赋值目标为空:= a"},
        {"target too long", std::string(256, 't') + " = a;", "前缀超长:" + std::string(256, 't') + " = a"},
        {"condition without parentheses", kIf + " a == 1 { }", "条件格式错误:" + kIf + " a == 1"},
        {"empty condition", kIf + " ( ) { }", "条件格式错误:" + kIf + " ( )"},
        {"for without three clauses", kFor + " (i = 0; i < 3) { }", "条件格式错误:i = 0; i < 3"},
        {"loop without a body", kWhile + " (x) y = 1;", "条件格式错误:x"},
        {"expression too long", "x = " + std::string(1024, 'e') + ";", "表达式格式错误: " + std::string(1024, 'e') + ";"},
        {"six temporaries at once", deep, "表达式过于复杂:" + deep.substr(3)},
    };
    for (const auto& c : cases) {
        RecordingHost host;
        EXPECT_EQ(Flat(host, c.body), "<failed>") << c.label;
        ASSERT_EQ(host.errors.size(), 1u) << c.label;
        EXPECT_EQ(host.errors[0], c.error) << c.label;
        // Preprocessing errors are the host's own.
        EXPECT_EQ(host.GetErrorValue().Text(), c.error) << c.label;
        EXPECT_EQ(host.CompileScriptText(CScriptValue(Block(c.body))), -1) << c.label;
    }
    // A target of 255 characters, trailing blanks not counted, is read.
    RecordingHost host;
    EXPECT_NE(Flat(host, std::string(255, 't') + "   = a;"), "<failed>");
}

TEST(ScriptCompiler, Blocks)
{
    RecordingHost host;
    const std::string two = Block("x = 1;", "main(a, b)") + "\n" + Block("y = 2;", "main()") + "\n" +
                            Block("z = 3;", "other()");
    EXPECT_EQ(host.CompileScriptText(CScriptValue(two)), 3);
    EXPECT_EQ(host.ScriptCount(), 2u);
    ASSERT_NE(host.FindScript("main"), nullptr);
    // The first block of a name stays.
    EXPECT_EQ(host.FindScript("main")->GetParameterCount(), 2);
    EXPECT_EQ(host.FindScript("main")->GetSource().Text(),
              kStart + " main(a, b);\r\n" + Lines({kOut + " 1", kIn + " x"}) + kEnd + ";\r\n");
    EXPECT_EQ(host.FindScript("other")->GetParameterCount(), 0);
    EXPECT_TRUE(host.errors.empty());

    const struct {
        const char* label;
        std::string text;
        int count;
        size_t scripts;
    } cases[] = {
        {"no end", kStart + " main();\nx = 1;\n", 0, 0},
        {"nothing", "x = 1;", 0, 0},
        // A commented-out end ends nothing; the block runs to the real one.
        {"commented end", kStart + " main();\n// " + kEnd + ";\nx = 1;\n" + kEnd + ";", 1, 1},
        // A comment on the last line without a line feed goes with the rest.
        {"comment at the end", Block("x = 1;") + " // x", 1, 1},
        // An end before the start is not this block's end.
        {"stray end first", kEnd + ";\n" + Block("x = 1;"), 1, 1},
        // Slashes inside quotes are no comment.
        {"quoted address", Block("u = \"http://host/x\";"), 1, 1},
    };
    for (const auto& c : cases) {
        RecordingHost h;
        EXPECT_EQ(h.CompileScriptText(CScriptValue(c.text)), c.count) << c.label;
        EXPECT_EQ(h.ScriptCount(), c.scripts) << c.label;
        EXPECT_TRUE(h.errors.empty()) << c.label;
    }
    RecordingHost quoted;
    quoted.CompileScriptText(CScriptValue(Block("u = \"http://host/x\";")));
    EXPECT_NE(quoted.FindScript("main")->GetSource().Text().find(kOut + " \"http://host/x\";"), std::string::npos);

    std::string text = "a // one\n\"b // two\" // three\nc // four";
    CScriptHost::StripComments(text);
    EXPECT_EQ(text, "a \n\"b // two\" \nc ");
}

TEST(ScriptCompiler, Headers)
{
    const struct {
        const char* label;
        std::string header;
        int result;
        std::string error;
        int parameters;
    } cases[] = {
        {"two parameters", "main(a, b)", 1, "", 2},
        {"none", "main()", 1, "", 0},
        {"quoted comma", "main(a, \"x,y\")", 1, "", 2},
        {"empty name", "(a)", -1, "脚本名为空!", 0},
        {"name of 32", std::string(32, 'n') + "()", -1, "脚本名为空!", 0},
        {"name of 31", std::string(31, 'n') + "()", 1, "", 0},
        // No parameter list: failed, with the script's (empty) error value.
        {"no parentheses", "main", -1, "", 0},
    };
    for (const auto& c : cases) {
        RecordingHost host;
        EXPECT_EQ(host.CompileScriptText(CScriptValue(Block("x = 1;", c.header))), c.result) << c.label;
        if (c.result < 0) {
            ASSERT_EQ(host.errors.size(), 1u) << c.label;
            EXPECT_EQ(host.errors[0], c.error) << c.label;
        } else {
            ASSERT_EQ(host.ScriptCount(), 1u) << c.label;
        }
    }
    RecordingHost host;
    host.CompileScriptText(CScriptValue(Block("x = 1;", "main(a, \"x,y\")")));
    EXPECT_EQ(host.FindScript("main")->GetParameterCount(), 2);
}

TEST(ScriptValues, TypesAndOperations)
{
    CScriptValue i = CScriptValue::FromInt(41, 3), d = CScriptValue::FromDouble(1.5, 7), t("ab");
    EXPECT_EQ(i.Text(), "41");
    EXPECT_EQ(i.GetType(), CScriptValue::TYPE_INTEGER);
    EXPECT_EQ(d.Text(), "1.500000");
    EXPECT_EQ(t.GetType(), CScriptValue::TYPE_TEXT);

    CScriptValue sum = CScriptValue::Sum(i, CScriptValue("1"));
    EXPECT_EQ(sum.Text(), "42");
    EXPECT_EQ(sum.GetFlag(), 3); // a's flag
    sum = CScriptValue::Sum(d, CScriptValue::FromDouble(1.0, 9));
    EXPECT_EQ(sum.Text(), "2.500000");
    EXPECT_EQ(sum.GetFlag(), 9); // b's flag
    sum = CScriptValue::Sum(t, i);
    EXPECT_EQ(sum.Text(), "ab41");
    EXPECT_EQ(sum.GetType(), CScriptValue::TYPE_TEXT);

    EXPECT_TRUE(CScriptValue::Equals(i, CScriptValue("41abc")));
    EXPECT_TRUE(CScriptValue::Less(CScriptValue::FromInt(9), CScriptValue("10")));
    EXPECT_FALSE(CScriptValue::Less(CScriptValue("9"), CScriptValue("10"))); // texts byte by byte
    EXPECT_EQ(CScriptValue("  -12x").AsInt(), -12);
    EXPECT_EQ(CScriptValue("x").AsInt(), 0);
    EXPECT_EQ(CScriptValue("99999999999999").AsInt(), 2147483647);

    CScriptValue v("a");
    v.Append(i);
    EXPECT_EQ(v.Text(), "a41");
    EXPECT_EQ(v.GetType(), CScriptValue::TYPE_INTEGER);
    v.Append(std::string("z"));
    EXPECT_EQ(v.GetType(), CScriptValue::TYPE_TEXT);
    EXPECT_EQ(v.GetFlag(), 3);

    // A GBK character is stepped over whole; a lead byte before ';' is no
    // character.
    const CScriptValue q("a\"b;c\";\xb0\x7c;\xb0;");
    EXPECT_EQ(q.FindOutsideQuotes(';'), 6u);
    EXPECT_EQ(q.FindOutsideQuotes('|', 7), q.Text().size());
    EXPECT_EQ(q.FindOutsideQuotes(';', 7), 9u);
    EXPECT_EQ(q.FindOutsideQuotes(';', 10), 11u);
}
