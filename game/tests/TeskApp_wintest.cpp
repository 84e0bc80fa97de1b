// The game's application object in process: controls shown only for
// players, code names and member marks.
#include "TeskApp.h"

#include "kvSkin.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The skinning library's last call (its log is cut in half when it grows
// large, so offsets into it do not hold).
std::string LastSkinCall()
{
    // The call without a buffer gives the size to allocate; the extra zeroed byte is there for the
    // terminator.
    std::vector<char> log(static_cast<size_t>(KvSkinReadLog(nullptr, 0)) + 1);
    KvSkinReadLog(log.data(), static_cast<int>(log.size()));
    std::string all(log.data());
    // A trailing newline would make the search below match at the end and return an empty string.
    if (!all.empty() && all.back() == '\n')
        all.pop_back();
    // For "a\nb" this gives "b"; with a single line the search yields npos, and npos + 1 wraps to
    // 0, the whole text.
    return all.substr(all.find_last_of('\n') + 1);
}

std::string ReleaseLine(HWND h)
{
    char sz[64];
    std::snprintf(sz, sizeof sz, "release %p -> 1", static_cast<void*>(h));
    return sz;
}

} // namespace

TEST(TeskApp, AWatcherNeverSeesAControlShownForPlayersAndHidingReleasesIt)
{
    CTeskApp app;
    // IsWindowVisible also looks at the ancestors, so the parent must be visible itself.
    HWND hParent = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                   nullptr, nullptr);
    CWnd button;
    ASSERT_TRUE(button.CreateEx(0, "BUTTON", "开始", WS_CHILD | BS_PUSHBUTTON, 0, 0, 40, 20, hParent, nullptr));
    const HWND hButton = button.GetSafeHwnd();

    // The button starts hidden but enabled, so the disabled state below can only come from
    // ShowForPlayer. Only the line's last field differs from the player's case further down.
    ASSERT_TRUE(app.ApplyHallCommandLine("1007|127.0.0.1|33|0|9|5000|4|2|1"));
    app.ShowForPlayer(&button, TRUE);
    EXPECT_FALSE(IsWindowVisible(hButton));
    EXPECT_FALSE(IsWindowEnabled(hButton));
    EXPECT_STRCASEEQ(ReleaseLine(hButton).c_str(), LastSkinCall().c_str());

    ASSERT_TRUE(app.ApplyHallCommandLine("1007|127.0.0.1|33|0|9|5000|4|2|0"));
    KvSkinGetColor(2); // a call to tell apart from a release
    // Without the colour call the last line would still be this button's release, and a second
    // release would read the same.
    const std::string before = LastSkinCall();
    app.ShowForPlayer(&button, TRUE);
    EXPECT_TRUE(IsWindowVisible(hButton));
    EXPECT_TRUE(IsWindowEnabled(hButton));
    EXPECT_EQ(before, LastSkinCall()) << "showing releases nothing";
    app.ShowForPlayer(&button, FALSE);
    EXPECT_FALSE(IsWindowVisible(hButton));
    EXPECT_FALSE(IsWindowEnabled(hButton));
    EXPECT_STRCASEEQ(ReleaseLine(hButton).c_str(), LastSkinCall().c_str());
    button.DestroyWindow();
    DestroyWindow(hParent);
}

TEST(TeskApp, CodeNamesMembersAndTheFeeNoticeBit)
{
    CTeskApp app;
    app.FillCodenames();
    EXPECT_STREQ("代号:007", app.GetCodeName(18));
    EXPECT_STREQ("", app.GetCodeName(20));
    EXPECT_STREQ("", app.GetCodeName(-1));

    ASSERT_TRUE(app.ApplyHallCommandLine("1007|127.0.0.1|33|0|9|5000|4|2|0"));
    PlayerRecord* pSeat = app.GetSeatRecord(1);
    ASSERT_NE(nullptr, pSeat);
    // Writing through the returned pointer seats user 6001 at chair 1, where MarkMember then finds
    // the id.
    pSeat->nUserId = 6001;
    EXPECT_FALSE(app.IsChairMember(1));
    app.MarkMember(6001);
    EXPECT_TRUE(app.IsChairMember(1));
    app.MarkMember(7777); // nobody: nothing changes
    EXPECT_FALSE(app.IsChairMember(0));

    app.SetRoomOptions(0x4);
    EXPECT_TRUE(app.IsFeeNoticeRoom());
    // Both lower bits are set and 0x4 is not, so the new options must replace the old ones.
    app.SetRoomOptions(0x3);
    EXPECT_FALSE(app.IsFeeNoticeRoom());
}
