// The QR panel: a text's symbol as 8 x 8 pixel blocks, and where the frame
// and the code sit in the pane.
#include "QrEncode.h"
#include "QrPanel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(QrPanelTest, SeventeenBytesGiveA168PixelSquareOfBlocks)
{
    const char text[] = "http://t.example/";  // 17 bytes: version 1 at level L
    ASSERT_EQ(17u, std::strlen(text));
    CQrPanel panel;
    ASSERT_TRUE(panel.SetText(text, 17));
    const CDibImage& image = panel.GetCodeImage();
    ASSERT_EQ(168, image.GetWidth());
    ASSERT_EQ(168, image.GetHeight());

    QrSymbol symbol;
    ASSERT_TRUE(QrEncodeBytes(text, 17, 0, QR_LEVEL_L, &symbol));
    ASSERT_EQ(21, symbol.nWidth);
    for (int y = 0; y < 168; ++y) {
        for (int x = 0; x < 168; ++x) {
            const BYTE want = symbol.IsDark(x / 8, y / 8) ? 0 : 255;
            const CDibImage::Rgba p = image.GetPixelColor(x, y);
            ASSERT_TRUE(p.r == want && p.g == want && p.b == want) << x << "," << y;
        }
    }
    // The finder's corner module is dark, the row below the finder light.
    EXPECT_EQ(0, image.GetPixelColor(0, 0).r);
    EXPECT_EQ(255, image.GetPixelColor(0, 7 * 8).r);
}

TEST(QrPanelTest, EighteenBytesTakeVersionTwo)
{
    std::vector<BYTE> px;
    int side = 0;
    ASSERT_TRUE(BuildQrPixels("http://t.example/x", 18, px, side));
    EXPECT_EQ(25 * 8, side);
}

TEST(QrPanelTest, ATextThatDoesNotEncodeLeavesTheImageAlone)
{
    CQrPanel panel;
    ASSERT_TRUE(panel.SetText("abc", 3));
    EXPECT_FALSE(panel.SetText("", 0));
    const std::vector<char> big(2954, 'a');
    EXPECT_FALSE(panel.SetText(big.data(), big.size()));
    EXPECT_EQ(168, panel.GetCodeImage().GetWidth());

    std::vector<BYTE> px(12, 7);
    int side = 2;
    EXPECT_FALSE(BuildQrPixels(big.data(), big.size(), px, side));
    EXPECT_EQ(std::vector<BYTE>(12, 7), px);
    EXPECT_EQ(2, side);
}

TEST(QrPanelTest, FrameAndCodeInThePane)
{
    const QrPanelPlace p = QrPanelPlaceFor(CSize(180, 263), 600);
    EXPECT_EQ(CRect(85, 308, 265, 571), p.frame);
    EXPECT_EQ(CRect(116, 338, 232, 454), p.code);
    EXPECT_EQ(116, p.code.Width());
    EXPECT_EQ(116, p.code.Height());
}

} // namespace
