#include "ZflLogRate.h"
#include "ZflLog.h"
#include "ZflSystem.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

DWORD g_dwNow = 0;
DWORD FakeClock()
{
    return g_dwNow;
}

} // namespace

// A flood writes one line a second, each with its count; the first after a
// quiet second is written at once.
TEST(ZflLogRate, OneLineASecond)
{
    ZflLogInit("LogRate", ZFL_LOG_DEFAULT_FLAGS);
    ZflLogSetClock([](ZflLocalTime* t) { *t = ZflLocalTime{2026, 12, 18, 10, 20, 30, 0, 5}; });
    char path[300];
    ZflLogFileName(ZflLocalTime{2026, 12, 18, 10, 20, 30, 0, 5}, path, sizeof path);
    std::remove(path);
    const std::string stamp = "2026/12/18  10:20:30  ";

    g_dwNow = 5000;
    CZflLogRate rate("packet", FakeClock);
    for (int i = 0; i < 1000; i++) { // 1000 in the first second
        rate.Count();
        g_dwNow += 1;
    }
    rate.Count(); // a second after the first line
    EXPECT_EQ(ReadFileText(path), stamp + "packet\r\n" + stamp + "packet (1000 times)\r\n");
    rate.Count();
    rate.Count();
    rate.Flush();
    rate.Flush(); // nothing left
    EXPECT_EQ(ReadFileText(path),
              stamp + "packet\r\n" + stamp + "packet (1000 times)\r\n" + stamp + "packet (2 times)\r\n");
    g_dwNow += 5000;
    rate.Count(); // after a quiet spell: at once
    EXPECT_NE(ReadFileText(path).find("(2 times)\r\n" + stamp + "packet\r\n"), std::string::npos);
    std::remove(path);
    ZflLogSetClock(nullptr);
    ZflLogTerm();
}
