#include "ZflLogRate.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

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
    CLogCapture log("LogRate");
    const std::string stamp = CLogCapture::Stamp();

    g_dwNow = 5000;
    CZflLogRate rate("packet", FakeClock);
    for (int i = 0; i < 1000; i++) { // 1000 in the first second
        rate.Count();
        g_dwNow += 1;
    }
    rate.Count(); // a second after the first line
    EXPECT_EQ(log.Text(), stamp + "packet\r\n" + stamp + "packet (1000 times)\r\n");
    rate.Count();
    rate.Count();
    rate.Flush();
    rate.Flush(); // nothing left
    EXPECT_EQ(log.Text(),
              stamp + "packet\r\n" + stamp + "packet (1000 times)\r\n" + stamp + "packet (2 times)\r\n");
    g_dwNow += 5000;
    rate.Count(); // after a quiet spell: at once
    EXPECT_NE(log.Text().find("(2 times)\r\n" + stamp + "packet\r\n"), std::string::npos);
}

// Events with lines of their own: the first of each second is admitted, the
// ones held back before it are counted first.
TEST(ZflLogRate, AdmitsTheFirstOfEachSecond)
{
    CLogCapture log("LogRateAdmit");
    const std::string stamp = CLogCapture::Stamp();
    g_dwNow = 5000;
    CZflLogRate rate("dropped", FakeClock);
    EXPECT_TRUE(rate.Admit());
    for (int i = 0; i < 500; i++) {
        EXPECT_FALSE(rate.Admit());
        g_dwNow += 1;
    }
    EXPECT_EQ(log.Text(), "");
    g_dwNow += 500;
    EXPECT_TRUE(rate.Admit());
    EXPECT_EQ(log.Text(), stamp + "dropped (500 times)\r\n");
    EXPECT_FALSE(rate.Admit());
    rate.Flush();
    EXPECT_EQ(log.Text(), stamp + "dropped (500 times)\r\n" + stamp + "dropped (1 times)\r\n");
}
