// The client's text is GBK: the process code page under the test prefix
// must be 936, and GBK must survive the trip to UTF-16 and back.
#include "GbkText.h"

#include <gtest/gtest.h>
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

TEST(CodePage, ChineseCStringRoundTripsThroughWideApis)
{
    const CString name("游戏大厅·测试");
    std::wstring wide = AfxGbkToWide(name);
    ASSERT_EQ(7u, wide.size());
    EXPECT_EQ(L'\x6e38', wide[0]);
    EXPECT_EQ(name, AfxWideToGbk(wide.c_str()));
    EXPECT_EQ(name.Left(4), AfxWideToGbk(wide.c_str(), 2));
    EXPECT_TRUE(AfxGbkToWide(nullptr).empty());
    EXPECT_TRUE(AfxWideToGbk(L"").IsEmpty());

    // Wide in, narrow out: the A entry points see the same GBK bytes.
    HWND hwnd = CreateWindowExW(0, L"STATIC", wide.c_str(), 0, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(nullptr, hwnd);
    char narrow[64] = {};
    GetWindowTextA(hwnd, narrow, sizeof narrow);
    EXPECT_STREQ(name, narrow);
    SetWindowTextA(hwnd, name + "2");
    wchar_t back[64] = {};
    GetWindowTextW(hwnd, back, 64);
    EXPECT_EQ(wide + L"2", back);
    DestroyWindow(hwnd);
}

// Needs the UTF-8 Unix locale that scripts/winerun sets up, so that Wine can
// map the name to a Unix file name.
TEST(CodePage, ChineseFileNameRoundTripsThroughWideAndNarrowCalls)
{
    const CString name("游戏测试.txt");
    HANDLE h = CreateFileW(AfxGbkToWide(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h) << GetLastError();
    CloseHandle(h);
    WIN32_FIND_DATAA fd;
    HANDLE hFind = FindFirstFileA(name, &fd);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFind);
    FindClose(hFind);
    EXPECT_EQ(name, CString(fd.cFileName));
    EXPECT_TRUE(DeleteFileA(name));
}
