#include "ZflLog.h"
#include "ZflSystem.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

namespace {

ZflLocalTime g_now;
void FixedClock(ZflLocalTime* t)
{
    *t = g_now;
}

// Each test logs beside the program under its own prefix and removes its files.
class ZflLogTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Month, day and time are single digits here, so the expected "2026/03/07  09:05:01" also
        // checks the zero padding.
        g_now = ZflLocalTime{2026, 3, 7, 9, 5, 1, 0, 6};
        ZflLogSetClock(FixedClock);
    }
    void TearDown() override
    {
        for (const std::string& f : m_files)
            std::remove(f.c_str());
        ZflLogSetClock(nullptr);
        ZflLogTerm();
    }
    std::string FileFor(const char* prefix, const ZflLocalTime& t)
    {
        std::string name = std::string(ZflGetProgramFolder()) + prefix;
        char date[16];
        std::snprintf(date, sizeof(date), "%04d%02d%02d.log", t.nYear, t.nMonth, t.nDay);
        name += date;
        m_files.push_back(name);
        std::remove(name.c_str());
        return name;
    }
    std::vector<std::string> m_files;
};

} // namespace

TEST_F(ZflLogTest, LineBytesAreExact)
{
    std::string file = FileFor("LogBytes", g_now);
    ZflLogInit("LogBytes", ZFL_LOG_FILE | ZFL_LOG_CRLF | 0x20015); // bits nobody reads
    ZflLogWrite("packet length error! len = %ld", 4001L);
    ZflLogWrite("%s", "二");
    EXPECT_EQ(ReadFileText(file), "2026/03/07  09:05:01  packet length error! len = 4001\r\n"
                                  "2026/03/07  09:05:01  \xb6\xfe\r\n");
}

TEST_F(ZflLogTest, LongMessageIsCutTo3999)
{
    std::string file = FileFor("LogLong", g_now);
    ZflLogInit("LogLong", 0);
    std::string text(5000, 'x');
    ZflLogWrite("%s", text.c_str());
    // The limit counts the message alone: 22 bytes of stamp and spaces, 3999 of text and the CRLF
    // make 4023 bytes.
    EXPECT_EQ(ReadFileText(file), "2026/03/07  09:05:01  " + std::string(3999, 'x') + "\r\n");
}

TEST_F(ZflLogTest, TwoDatesGiveTwoFiles)
{
    ZflLocalTime second{2026, 12, 31, 23, 59, 59, 0, 4};
    std::string first = FileFor("LogDays", g_now);
    std::string last = FileFor("LogDays", second);
    ZflLogInit("LogDays", 0);
    ZflLogWrite("one");
    g_now = second;
    ZflLogWrite("two");
    EXPECT_EQ(ReadFileText(first), "2026/03/07  09:05:01  one\r\n");
    EXPECT_EQ(ReadFileText(last), "2026/12/31  23:59:59  two\r\n");
}

TEST_F(ZflLogTest, FlagsWithoutFileBitWriteNothingAndWithoutCrlfNoLineEnd)
{
    std::string none = FileFor("LogNone", g_now);
    ZflLogInit("LogNone", ZFL_LOG_CRLF);
    ZflLogWrite("lost");
    EXPECT_EQ(std::fopen(none.c_str(), "rb"), nullptr);

    std::string bare = FileFor("LogBare", g_now);
    ZflLogInit("LogBare", ZFL_LOG_FILE);
    ZflLogWrite("a");
    ZflLogWrite("b");
    EXPECT_EQ(ReadFileText(bare), "2026/03/07  09:05:01  a2026/03/07  09:05:01  b");
}

// The lock outlives ZflLogTerm: a late line from another thread still lands
// safely, under the default prefix.
TEST_F(ZflLogTest, WriteAfterTermIsSafe)
{
    std::string file = FileFor("ZFLLog", g_now);
    ZflLogInit("LogTerm", 0);
    ZflLogTerm();
    std::thread late([] { ZflLogWrite("late %d", 1); });
    late.join();
    EXPECT_EQ(ReadFileText(file), "2026/03/07  09:05:01  late 1\r\n");
}
