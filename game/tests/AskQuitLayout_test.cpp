// The quit-request dialog's ask button by the requests made this game.
#include "AskQuitLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(AskQuitLayout, TheAskButtonCountsDownToZeroAndStops)
{
    struct Case {
        int nMade;
        const char* pszText;
        BOOL bAllowed;
    } cases[] = {{0, "请求退出(2)", TRUE},  {1, "请求退出(1)", TRUE},  {2, "请求退出(0)", FALSE},
                 {7, "请求退出(0)", FALSE}, {-3, "请求退出(2)", TRUE}};
    for (const Case& c : cases) {
        EXPECT_STREQ(AskQuitButtonText(c.nMade), c.pszText) << c.nMade;
        EXPECT_EQ(IsAskQuitAllowed(c.nMade), c.bAllowed) << c.nMade;
    }
}

} // namespace
