// The program's resources as the code finds them: icons with both sizes,
// the title string and the version block, with their Chinese text intact.
#include <gtest/gtest.h>

#include "resource.h"

#include <windows.h>

#include <string>
#include <vector>

// Each test reads the running executable's own resources through the Win32 API and compares them
// with fixed values. The tests share no state and can run in any order. ASSERT stops a test where
// later lines need the result, and EXPECT lets it carry on.
TEST(Resources, IconsInBothSizes)
{
    HINSTANCE self = GetModuleHandleA(nullptr);
    for (int id : {IDR_MAINFRAME, IDI_DEFAULT_PORTRAIT})
        for (int size : {32, 16})
        {
            // Without LR_SHARED each call returns an icon the test owns, hence the DestroyIcon
            // below.
            HICON icon = static_cast<HICON>(LoadImageA(self, MAKEINTRESOURCEA(id), IMAGE_ICON, size, size, 0));
            ASSERT_NE(nullptr, icon) << id << " at " << size;
            ICONINFO info{};
            ASSERT_TRUE(GetIconInfo(icon, &info));
            BITMAP bm{};
            GetObjectA(info.hbmColor, sizeof bm, &bm);
            EXPECT_EQ(size, bm.bmWidth) << id;
            // GetIconInfo creates both bitmaps as copies, so they are deleted separately from the
            // icon.
            DeleteObject(info.hbmColor);
            DeleteObject(info.hbmMask);
            DestroyIcon(icon);
        }
    EXPECT_EQ(nullptr, LoadIconA(self, MAKEINTRESOURCEA(9999)));
}

TEST(Resources, TitleStringIsChinese)
{
    wchar_t wide[32] = {};
    // LoadStringW returns the characters copied without the terminator: 2 for two ideographs.
    ASSERT_EQ(2, LoadStringW(GetModuleHandleA(nullptr), IDR_MAINFRAME, wide, 32));
    EXPECT_EQ(std::wstring(L"\x53CC\x6263"), wide); // 双扣
    char narrow[32] = {};
    LoadStringA(GetModuleHandleA(nullptr), IDR_MAINFRAME, narrow, 32);
    EXPECT_STREQ("双扣", narrow) << "GBK under code page 936";
}

TEST(Resources, VersionBlock)
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    DWORD handle = 0, size = GetFileVersionInfoSizeW(path, &handle);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, size, block.data()));
    wchar_t* text = nullptr;
    UINT len = 0;
    // 0804 is simplified Chinese and 04b0 is Unicode (1200). The returned pointer points into
    // block, which must stay alive while text is used.
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\StringFileInfo\\080404b0\\FileDescription",
                               reinterpret_cast<void**>(&text), &len));
    EXPECT_EQ(std::wstring(L"\x53CC\x6263\x6E38\x620F"), text); // 双扣游戏
    VS_FIXEDFILEINFO* fixed = nullptr;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &len));
    // The major version is in the high word and the minor in the low one, so this is 1.0.
    EXPECT_EQ(0x00010000u, fixed->dwFileVersionMS);
}
