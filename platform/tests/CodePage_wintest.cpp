// The client's text is GBK: the process code page under the test prefix
// must be 936, and GBK must survive the trip to UTF-16 and back.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>

TEST(CodePage, ProcessCodePageIs936)
{
    EXPECT_EQ(936u, GetACP());
}

TEST(CodePage, GbkRoundTripsThroughUtf16)
{
    const char gbk[] = "\xd3\xce\xcf\xb7\xb4\xf3\xcc\xfc"; // 游戏大厅
    wchar_t wide[16] = {};
    int n = MultiByteToWideChar(936, 0, gbk, -1, wide, 16);
    ASSERT_EQ(5, n);
    EXPECT_EQ(L'\x6e38', wide[0]);
    char back[16] = {};
    WideCharToMultiByte(936, 0, wide, -1, back, sizeof back, nullptr, nullptr);
    EXPECT_STREQ(gbk, back);
}
