#include "AfxPath.h"

#include <gtest/gtest.h>

TEST(AfxPath, NamesThatStayInTheirFolder)
{
    struct Row {
        const char* name;
        bool contained;
    } rows[] = {
        {"back.bmp", true},
        {"img\\back.bmp", true},
        {"img/back.bmp", true},
        {".\\back.bmp", true},
        {"img\\..\\back.bmp", true},
        {"a\\b\\..\\..\\back.bmp", true},
        {"img\\\\back.bmp", true},
        {"back..bmp", true},
        {"皮肤\\背景.bmp", true},
        {"\x95\x5c" "back.bmp", true}, // 0x5C as a trail byte is no separator
        {"", false},
        {"..\\..\\outside.bmp", false},
        {"../outside.bmp", false},
        {"img\\..\\..\\outside.bmp", false},
        {"a\\..\\b\\..\\..\\x.bmp", false},
        {"C:\\outside.bmp", false},
        {"C:outside.bmp", false},
        {"back.bmp:stream", false},
        {"\\outside.bmp", false},
        {"/outside.bmp", false},
        {"\\\\server\\share\\x.bmp", false},
        {".. \\outside.bmp", false}, // read as ".." by Windows
        {"...\\x.bmp", false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(AfxIsContainedName(r.name) != FALSE, r.contained) << r.name;
    EXPECT_FALSE(AfxIsContainedName(nullptr));

    CString path;
    EXPECT_TRUE(AfxJoinContainedPath("C:\\skins\\blue\\", "img\\back.bmp", path));
    EXPECT_STREQ("C:\\skins\\blue\\img\\back.bmp", path);
    EXPECT_FALSE(AfxJoinContainedPath("C:\\skins\\blue\\", "..\\red\\back.bmp", path));
    EXPECT_STREQ("", path);
}
