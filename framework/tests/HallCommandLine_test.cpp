#include "GameState.h"

#include <gtest/gtest.h>
#include <cstring>
#include <string>

namespace {

// The fallback port: it stands whenever the port field is absent, zero or not a number, so the
// tables expect it in those rows.
const int kPort = 31324;

std::string Repeat(char c, size_t n) { return std::string(n, c); }

} // namespace

TEST(HallCommandLine, ParseTable)
{
    // The fields member is the expected return value, which counts every field in the line, even
    // those past the fifteenth that are ignored. The other members are the expected record after
    // parsing.
    struct Row {
        const char* name;
        std::string line;
        int fields;
        int gameId;
        std::string host;
        int userId, table, chair, watcher, relaunched;
        std::string title;
        int port, options, flags, extra;
    };
    // The smallest line that is accepted. Game id and host come first; user, table, chair and
    // watcher are fields six to nine. Rows append "|..." to it, so their first addition is field
    // ten, the relaunched mark.
    const std::string nine = "1007|10.0.0.5|33|4660|9|123456|4|2|0";
    // Text is cut by bytes but never inside a character. The host keeps at most 31 bytes: 30 'h'
    // plus a two-byte character makes 32, and a cut at 31 would keep half of it, so 30 remain. The
    // title keeps at most 127: 126 't' plus two such characters again falls back to 126. Numbers
    // are read from their leading digits, so "12ab" gives 12 and "x" gives 0, and 99999999999
    // stops at 2147483647.
    const Row rows[] = {
        {"nine fields", nine, 9, 1007, "10.0.0.5", 123456, 4, 2, 0, 0, "", kPort, 0, 0, 0},
        {"ten fields", nine + "|1", 10, 1007, "10.0.0.5", 123456, 4, 2, 0, 1, "", kPort, 0, 0, 0},
        {"fifteen fields", nine + "|0|游戏大厅|5000|16388|72|7", 15, 1007, "10.0.0.5", 123456, 4, 2, 0, 0,
         "游戏大厅", 5000, 16388, 72, 7},
        {"seventeen fields: the rest ignored", nine + "|1|T|6000|1|2|3|x|y", 17, 1007, "10.0.0.5", 123456, 4, 2,
         0, 1, "T", 6000, 1, 2, 3},
        {"quoted", "\"" + nine + "|1|T|0\"", 12, 1007, "10.0.0.5", 123456, 4, 2, 0, 1, "T", kPort, 0, 0, 0},
        {"port 0 given", nine + "|0|T|0", 12, 1007, "10.0.0.5", 123456, 4, 2, 0, 0, "T", kPort, 0, 0, 0},
        {"non-numeric fields give 0", "x|h|y|z|w|u|t|c|v|r|T|p|o|f|e", 15, 0, "h", 0, 0, 0, 0, 0, "T", kPort,
         0, 0, 0},
        {"leading digits", "12ab|h|3|4|5|-6|7x|1|1", 9, 12, "h", -6, 7, 1, 1, 0, "", kPort, 0, 0, 0},
        {"empty fields", "||||||||", 9, 0, "", 0, 0, 0, 0, 0, "", kPort, 0, 0, 0},
        {"long host and title cut", "1|" + Repeat('h', 40) + "|2|3|4|5|6|7|0|0|" + Repeat('t', 200) + "|80",
         12, 1, Repeat('h', 31), 5, 6, 7, 0, 0, Repeat('t', 127), 80, 0, 0, 0},
        {"long GBK host and title cut at a whole character",
         "1|" + Repeat('h', 30) + "中|2|3|4|5|6|7|0|0|" + Repeat('t', 126) + "中文|80", 12, 1, Repeat('h', 30),
         5, 6, 7, 0, 0, Repeat('t', 126), 80, 0, 0, 0},
        {"huge numbers clamp", "99999999999|h|1|1|1|1|1|1|1", 9, 2147483647, "h", 1, 1, 1, 1, 0, "", kPort, 0,
         0, 0},
    };
    for (const Row& r : rows) {
        // A new record for each row, so a value left by an earlier line can't satisfy a later one.
        HallCommandLine f;
        // A wrong count ends the test here, since the field checks below would only repeat the
        // same failure.
        ASSERT_EQ(r.fields, ParseHallLine(r.line.c_str(), kPort, &f)) << r.name;
        EXPECT_EQ(r.gameId, f.nGameId) << r.name;
        EXPECT_EQ(r.host, f.szServerHost) << r.name;
        EXPECT_EQ(r.userId, f.nUserId) << r.name;
        EXPECT_EQ(r.table, f.nTableNo) << r.name;
        EXPECT_EQ(r.chair, f.nChairNo) << r.name;
        EXPECT_EQ(r.watcher, f.nWatcher) << r.name;
        EXPECT_EQ(r.relaunched, f.nRelaunched) << r.name;
        EXPECT_EQ(r.title, f.szWindowTitle) << r.name;
        EXPECT_EQ(r.port, f.nServerPort) << r.name;
        EXPECT_EQ(r.options, f.nRoomOptions) << r.name;
        EXPECT_EQ(r.flags, f.nRoomFlags) << r.name;
        EXPECT_EQ(r.extra, f.nRoomExtra) << r.name;
    }
}

TEST(HallCommandLine, TooFewFieldsAndDegenerateLines)
{
    // The count is returned even when the line is refused, which is how a caller tells a short
    // line from a usable one.
    struct Row { const char* line; int fields; };
    // Splitting gives one more field than there are bars, so empty text and null both count as
    // one. In the quoted row of bars the quotes go first, and the seven bars left make eight
    // fields.
    const Row rows[] = {
        {"1|h|2|3|4|5|6|7", 8},
        {"", 1},
        {"\"", 1},     // a lone quote: dropping both ends leaves nothing
        {"\"\"", 1},
        {"\"|||||||\"", 8},
        {nullptr, 1},
    };
    for (const Row& r : rows) {
        HallCommandLine f;
        // A marker value: if parsing wrote anything to the game id before checking the count, 77
        // would be lost.
        f.nGameId = 77;
        // Streaming a null char pointer is undefined, so the null row prints a word instead.
        EXPECT_EQ(r.fields, ParseHallLine(r.line, kPort, &f)) << (r.line ? r.line : "null");
        EXPECT_EQ(77, f.nGameId) << "untouched below nine fields";
    }
    // A first character other than a quote keeps both ends.
    HallCommandLine f;
    // The closing quote stays in the ninth field, and reading the number stops at it, so the field
    // still gives 0.
    ASSERT_EQ(9, ParseHallLine("1|h|2|3|4|5|6|7|0\"", kPort, &f));
    EXPECT_EQ(0, f.nWatcher);
    ASSERT_EQ(9, ParseHallLine("\"1|h|2|3|4|5|6|7|1x", kPort, &f));
    EXPECT_EQ(1, f.nWatcher); // the last character goes whatever it is
}

TEST(HallCommandLine, RelaunchLineRoundTrips)
{
    CGameState app("Tesk", kPort, 11, 3);
    // The starting state for the round trip: table 4, chair 2, watching, not relaunched. Its port
    // field is 0, so the constructor's port has to appear in the line made later.
    ASSERT_TRUE(app.ApplyHallCommandLine("\"1007|game.example|33|4660|9|123456|4|2|1|0|桌子 5|0|16388|72|7\""));
    EXPECT_TRUE(app.IsWatcher());
    EXPECT_EQ(16388, app.GetRoomOptions());
    EXPECT_EQ(72, app.GetRoomFlags());
    // The server later moves the player; the line carries the new values.
    const BYTE body[64 + 136] = {};
    BYTE moved[sizeof body];
    std::memcpy(moved, body, sizeof body);
    // The player block holds the table at offset 4, a count at 8 and eight user ids from 12. The
    // chair comes from the position of the player's own id: 123456 is at index 3, so chair 2
    // becomes 3, even with a count of 0.
    int32_t table = 9, count = 0, ids[8] = {0, 0, 0, 123456, 0, 0, 0, 0};
    std::memcpy(moved + 4, &table, 4);
    std::memcpy(moved + 8, &count, 4);
    std::memcpy(moved + 12, ids, sizeof ids);
    ASSERT_TRUE(app.SetTablePlayers(moved, sizeof moved));
    // Replaces the 16388 from the line; the flags and the extra value are left as they were
    // parsed.
    app.SetRoomOptions(5);

    CString line = app.MakeRelaunchLine();
    // Against the first line, table 4 became 9, chair 2 became 3, watcher 1 became 0, relaunched 0
    // became 1, port 0 became 31324 and options 16388 became 5. The surrounding quotes are part of
    // the text and are dropped again by the parser.
    EXPECT_STREQ("\"1007|game.example|33|4660|9|123456|9|3|0|1|桌子 5|31324|5|72|7\"", line);
    // The object itself has changed by now, not only the text: it no longer reads as a watcher and
    // counts as relaunched.
    EXPECT_FALSE(app.IsWatcher());
    EXPECT_TRUE(app.IsRelaunched());

    // Plays the restarted program: it knows nothing but the constructor arguments and the line.
    CGameState again("Tesk", kPort, 11, 3);
    ASSERT_TRUE(again.ApplyHallCommandLine(line));
    EXPECT_EQ(1007, again.GetGameId());
    EXPECT_STREQ("game.example", again.GetServerHost());
    EXPECT_EQ(4660, again.GetHallWnd());
    EXPECT_EQ(9, again.GetHallValue());
    EXPECT_EQ(9, again.GetTableNo());
    EXPECT_EQ(3, again.GetChairNo());
    EXPECT_FALSE(again.IsWatcher());
    EXPECT_TRUE(again.IsRelaunched());
    EXPECT_STREQ("桌子 5", again.GetWindowTitle());
    EXPECT_EQ(kPort, again.GetServerPort());
    EXPECT_EQ(5, again.GetRoomOptions());
    EXPECT_EQ(7, again.GetRoomExtra());
}

// A title cut inside a double-byte character would leave a lead byte that
// swallows the next '|' when the relaunch line is parsed.
TEST(HallCommandLine, RelaunchLineKeepsFieldsBehindACutTitle)
{
    CGameState app("Tesk", kPort, 11, 3);
    // The title is 130 bytes in GBK and is cut to 126 when it is applied, before the relaunch line
    // is built from it.
    ASSERT_TRUE(app.ApplyHallCommandLine(
        ("1|h|2|3|4|5|6|7|0|0|" + Repeat('t', 126) + "中文|5000|16388|72|7").c_str()));
    CGameState again("Tesk", kPort, 11, 3);
    ASSERT_TRUE(again.ApplyHallCommandLine(app.MakeRelaunchLine()));
    EXPECT_STREQ(Repeat('t', 126).c_str(), again.GetWindowTitle());
    // 5000 differs from the constructor's port, so a port field lost behind the title would show
    // up as the default.
    EXPECT_EQ(5000, again.GetServerPort());
    EXPECT_EQ(16388, again.GetRoomOptions());
    EXPECT_EQ(72, again.GetRoomFlags());
    EXPECT_EQ(7, again.GetRoomExtra());
}

// A text that ends in a lead byte without its trail: the field keeps the
// whole characters before it, so the relaunch line has all fifteen fields
// (written as it was, the lead byte would take the next '|').
TEST(HallCommandLine, LoneLeadBytesNeverReachTheRelaunchLine)
{
    CGameState app("Tesk", kPort, 11, 3);
    ASSERT_TRUE(app.ApplyHallCommandLine("1|h|2|3|4|5|6|7|0|0|abc\x81"));
    EXPECT_STREQ("abc", app.GetWindowTitle());
    HallCommandLine back = {};
    EXPECT_EQ(15, ParseHallLine(app.MakeRelaunchLine(), kPort, &back));
    EXPECT_STREQ("abc", back.szWindowTitle);
    EXPECT_EQ(kPort, back.nServerPort);

    // Fields filled some other way are cut the same when the line is built.
    HallCommandLine f = {};
    std::strcpy(f.szServerHost, "h\xfe");
    std::strcpy(f.szWindowTitle, "桌\xd6");
    f.nServerPort = 5000;
    f.nRoomOptions = 16388;
    f.nRoomFlags = 72;
    f.nRoomExtra = 7;
    CString line = BuildRelaunchLine(f);
    EXPECT_STREQ("\"0|h|0|0|0|0|0|0|0|1|桌|5000|16388|72|7\"", line);
    EXPECT_EQ(15, ParseHallLine(line, kPort, &back));
    EXPECT_EQ(5000, back.nServerPort);
    EXPECT_EQ(7, back.nRoomExtra);
}

TEST(HallCommandLine, RoomBitTestsReadTheirOwnWords)
{
    // The options and flags go into fields thirteen and fourteen; the remaining members are the
    // expected answers. They are compared as 0 or 1, so a test that returned the masked bit, such
    // as 4, would fail.
    struct Row { int options, flags; int silver, noEscape, bit1, anon, random, bit7, twoWild, fourWild; };
    // The same bit number means different things in the two words: bit 6 of the options is the
    // four-joker rule, bit 6 of the flags is random seating. The two-joker row sets bit 5 of the
    // options together with bit 14 of the flags, and that flag bit must not read as the no-escape
    // bit of the options.
    const Row rows[] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {1 << 2, 0, 1, 0, 0, 0, 0, 0, 0, 0},
        {1 << 14, 0, 0, 1, 0, 0, 0, 0, 0, 0},
        {0, 1 << 3, 0, 0, 0, 1, 0, 0, 0, 0},
        {1 << 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}, // bit 3 of the options is not anonymity
        {0, 1 << 6, 0, 0, 0, 0, 1, 0, 0, 0},
        {1 << 6, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        {0, (1 << 1) | (1 << 7), 0, 0, 1, 0, 0, 1, 0, 0},
        {0x20, 1 << 14, 0, 0, 0, 0, 0, 0, 1, 0},
    };
    for (const Row& r : rows) {
        CGameState app("Tesk", kPort, 11, 3);
        CString line;
        line.Format("1|h|2|3|4|5|6|7|0|0|T|0|%d|%d|0", r.options, r.flags);
        ASSERT_TRUE(app.ApplyHallCommandLine(line));
        EXPECT_EQ(r.silver, app.IsSilverRoom()) << line;
        EXPECT_EQ(r.noEscape, app.IsNoEscapeRoom()) << line;
        EXPECT_EQ(r.bit1, app.TestRoomFlagBit1()) << line;
        EXPECT_EQ(r.anon, app.IsAnonymousRoom()) << line;
        EXPECT_EQ(r.random, app.IsRandomSeatRoom()) << line;
        EXPECT_EQ(r.bit7, app.TestRoomFlagBit7()) << line;
        EXPECT_EQ(r.twoWild, app.IsTwoJokersWildRoom()) << line;
        EXPECT_EQ(r.fourWild, app.IsFourJokersWildRoom()) << line;
    }
    struct SafeRow { int watcher, options, flags, want; };
    // The safe box needs three things at once: not watching, options bit 2 (value 4) and flags bit
    // 24. The first row has them all and each later row takes one away.
    const SafeRow safe[] = {
        {0, 4, 1 << 24, 1}, {1, 4, 1 << 24, 0}, {0, 0, 1 << 24, 0}, {0, 4, 0, 0},
    };
    for (const SafeRow& r : safe) {
        CGameState app("Tesk", kPort, 11, 3);
        CString line;
        line.Format("1|h|2|3|4|5|6|7|%d|0|T|0|%d|%d|0", r.watcher, r.options, r.flags);
        ASSERT_TRUE(app.ApplyHallCommandLine(line));
        EXPECT_EQ(r.want, app.CanUseSafeBox()) << line;
    }
}
