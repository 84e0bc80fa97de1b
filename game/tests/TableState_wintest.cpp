// The info box drawn into a DIB with the stand-in skin beside the program:
// each bitmap where it belongs, keyed, and the digits taken from the strip.
#include "DibCanvas.h"
#include "TableFixture.h"
#include "TableState.h"
#include "kvSkin.h"

#include <gtest/gtest.h>

namespace {

const COLORREF kCloth = RGB(0, 100, 0);
const COLORREF kKey = RGB(255, 0, 255);

// Fetches a bitmap by name from the loaded skin, so it works only between KvSkinLoad and
// KvSkinUnload. The tests check IsValid before they compare pixels.
CDibImage Picture(const char* pszName)
{
    CDibImage image;
    image.CreateFromHBITMAP(skinppGetBitmapRes(pszName));
    return image;
}

// The canvas at (x, y) holds the picture's rectangle (sx, sy, w, h), with
// the cloth where the picture is magenta. Answers the mismatches.
int Mismatches(const DibCanvas& canvas, int x, int y, const CDibImage& pic, int sx, int w)
{
    int bad = 0;
    for (int j = 0; j < pic.GetHeight(); ++j)
        for (int i = 0; i < w; ++i) {
            const CDibImage::Rgba p = pic.GetPixelColor(sx + i, j);
            const COLORREF want = RGB(p.r, p.g, p.b) == kKey ? kCloth : RGB(p.r, p.g, p.b);
            // Each differing pixel adds 1, so a failing test tells how far the drawing is off.
            bad += canvas.At(x + i, y + j) != want;
        }
    return bad;
}

// Loads the skin for each test and gives it a fresh canvas in the cloth colour, on which the table
// state draws its box.
class InfoBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(1, KvSkinLoad("skins\\skin1\\skin.ini", 1)) << "the stand-in skin beside the program";
        // The state takes its bitmaps from the skin, so this has to follow the load.
        ctx.state.LoadInfoBitmaps();
    }
    void TearDown() override { KvSkinUnload(); }
    void Start(int nDeposit, int nBase)
    {
        // The zeroed record names chair 0 as banker, which is accepted, and a successful start
        // also makes the box visible.
        GameStartRecord s = {};
        s.nDepositUnit = nDeposit;
        s.nBaseScore = nBase;
        ASSERT_TRUE(ctx.state.SetGameStart(s));
    }
    bool AnyKey(const DibCanvas& canvas)
    {
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 400; ++x)
                if (canvas.At(x, y) == kKey)
                    return true;
        return false;
    }
    TableContext ctx;
    DibCanvas canvas{400, 40, kCloth};
};

} // namespace

TEST_F(InfoBox, BaseScoreZeroShowsOneDigit)
{
    const CDibImage left = Picture("infoleft"), right = Picture("inforight"), digits = Picture("infonum");
    ASSERT_TRUE(left.IsValid() && right.IsValid() && digits.IsValid());
    // The strip holds the ten digits side by side, 13 pixels each, so digit d starts at column 13
    // * d.
    ASSERT_EQ(130, digits.GetWidth());
    // Without a deposit unit the box shows the base score between infoleft and inforight.
    Start(0, 0);
    ctx.state.DrawInfoBox(canvas.DC());
    EXPECT_EQ(0, Mismatches(canvas, 2, 2, left, 0, left.GetWidth()));
    EXPECT_EQ(0, Mismatches(canvas, 2 + left.GetWidth(), 2, digits, 0, 13)) << "the digit 0";
    EXPECT_EQ(0, Mismatches(canvas, 2 + left.GetWidth() + 13, 2, right, 0, right.GetWidth()));
    // Just past the right picture the cloth must be untouched, so no second digit was drawn.
    EXPECT_EQ(kCloth, canvas.At(2 + left.GetWidth() + 13 + right.GetWidth() + 1, 5));
    EXPECT_FALSE(AnyKey(canvas));
    CRect box;
    ctx.state.GetInfoBoxRect(box);
    EXPECT_EQ(0, box.left);
    EXPECT_GE(box.right, 2 + left.GetWidth() + 13 + right.GetWidth());
    EXPECT_GE(box.bottom, 2 + left.GetHeight() + 2);
}

TEST_F(InfoBox, DepositUnitOf1200ShowsFourDigits)
{
    const CDibImage left = Picture("infoleft2"), right = Picture("inforight2"), digits = Picture("infonum");
    ASSERT_TRUE(left.IsValid() && right.IsValid());
    // Both values are set, and the deposit unit wins over the base score of 50.
    Start(1200, 50);
    ctx.state.DrawInfoBox(canvas.DC());
    EXPECT_EQ(0, Mismatches(canvas, 2, 2, left, 0, left.GetWidth()));
    const int x = 2 + left.GetWidth();
    // The digits of 1200 from the left. The 2 is at x + 13 and comes from the strip's columns 26
    // to 38.
    const int shown[] = {1, 2, 0, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(0, Mismatches(canvas, x + 13 * i, 2, digits, 13 * shown[i], 13)) << "digit " << i;
    EXPECT_EQ(0, Mismatches(canvas, x + 52, 2, right, 0, right.GetWidth()));
    EXPECT_FALSE(AnyKey(canvas));
    CRect box;
    ctx.state.GetInfoBoxRect(box);
    EXPECT_GE(box.right, x + 52 + right.GetWidth());
}

TEST_F(InfoBox, HiddenOrWithoutSkinDrawsNothing)
{
    Start(1200, 50);
    ctx.state.SetInfoBoxVisible(FALSE);
    ctx.state.DrawInfoBox(canvas.DC());
    // The left picture starts at (2, 2), so a drawn box would cover this point.
    EXPECT_EQ(kCloth, canvas.At(5, 5));
    KvSkinUnload();
    // Loading again after the unload leaves the state without bitmaps. The box is then made
    // visible, so that only their absence can keep the canvas clear.
    ctx.state.LoadInfoBitmaps();
    ctx.state.SetInfoBoxVisible(TRUE);
    ctx.state.DrawInfoBox(canvas.DC());
    for (int x = 0; x < 200; ++x)
        ASSERT_EQ(kCloth, canvas.At(x, 5)) << x;
}
