/*
 * Makes the test system refuse the bitmap before a CFontCanvas is constructed, then checks that
 * the canvas has no pixels and that one log line and one error box report it.
 */
#include "FontCanvas.h"
#include "MediaTestUtil.h"

#include <gtest/gtest.h>

TEST(FontCanvas, AFailedSurfaceIsLoggedAndShown)
{
    CTestEngineSystem system;
    ScopedEngineSystem scope(system);
    UseTestClock(system);
    system.bFailBitmap = true;
    CFontCanvas canvas;
    EXPECT_EQ(canvas.GetPixels(), nullptr);
    EXPECT_EQ(LogMessages(), std::vector<std::string>{"字体创建错误，m_hBitmap==NULL||m_data==NULL"});
    ASSERT_EQ(system.boxes.size(), 1u);
    EXPECT_EQ(system.boxes[0].text, "字体创建 由于以下错误而失败: access denied");
    EXPECT_EQ(system.boxes[0].caption, "错误");
    RemoveFile(TestLogPath());
}
