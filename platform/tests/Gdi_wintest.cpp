// GDI wrappers: ownership of handles, painting into memory DCs, keyed
// blits through a mask, regions, fonts with GBK face names, image lists.
#include <gtest/gtest.h>

#include "Dc.h"
#include "GdiObject.h"
#include "ImageList.h"
#include "GdiTestUtil.h"

namespace
{
// The key colour of the masked blit: source pixels of exactly this value become 1 bits in the
// mask.
const COLORREF kMagenta = RGB(255, 0, 255);
}

TEST(GdiObject, OwnsItsHandleUnlessBorrowed)
{
    // Declared outside the block so that the raw handle value can still be examined once the
    // wrapper has been destroyed.
    HGDIOBJ owned;
    {
        CBrush brush(RGB(1, 2, 3));
        owned = brush.m_hObject;
        ASSERT_NE(nullptr, owned);
        EXPECT_EQ(static_cast<UINT>(OBJ_BRUSH), brush.GetObjectType());
    }
    // GDI answers 0 for a handle that no longer names an object. The check comes before another
    // brush is created, because GDI may reuse a freed handle value.
    EXPECT_EQ(0u, GetObjectType(owned)) << "destructor frees an owned handle";

    // This brush belongs to the test, not to a wrapper, so it has to outlive each step below until
    // the DeleteObject that ends them.
    HBRUSH raw = CreateSolidBrush(RGB(4, 5, 6));
    CBrush* temp = CBrush::FromHandle(raw);
    ASSERT_NE(nullptr, temp);
    EXPECT_EQ(temp, CBrush::FromHandle(raw)) << "one wrapper per handle";
    // From here on temp must not be used; only the raw handle is examined.
    AfxDeleteTempGdiObjects();
    EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), GetObjectType(raw)) << "temporaries do not free";

    {
        CBrush keep;
        ASSERT_TRUE(keep.Attach(raw));
        EXPECT_FALSE(keep.Attach(raw)) << "a second attach is refused";
        // Detach gives the handle back and leaves keep without one, so the end of the block frees
        // nothing.
        EXPECT_EQ(raw, keep.Detach());
    }
    EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), GetObjectType(raw)) << "detached handles survive";
    DeleteObject(raw);

    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap(9999)) << "no such resource";
    EXPECT_EQ(nullptr, missing.m_hObject);
}

TEST(Dc, FillsAndFramesInAMemoryDc)
{
    TestCanvas c(20, 20, RGB(0, 0, 0));
    c.dc.FillSolidRect(2, 2, 5, 5, RGB(10, 20, 30));
    // The rectangle is given as position and size: 2 + 5 = 7, so columns and rows 2 to 6 are
    // filled and (7, 7) is the first pixel outside on the diagonal.
    EXPECT_EQ(RGB(10, 20, 30), c.Pixel(2, 2));
    EXPECT_EQ(RGB(10, 20, 30), c.Pixel(6, 6));
    EXPECT_EQ(RGB(0, 0, 0), c.Pixel(7, 7));

    // Right and bottom are exclusive, so the frame's last column and row are 15. The cases pin
    // down who owns the shared corners: (15, 10) and (10, 15) both take the second colour, which
    // leaves the first colour only columns 10 to 14 of the top edge.
    RECT r = {10, 10, 16, 16};
    c.dc.Draw3dRect(&r, RGB(255, 255, 255), RGB(128, 128, 128));
    struct { int x, y; COLORREF want; const char* what; } cases[] = {
        {10, 10, RGB(255, 255, 255), "top-left corner"},
        {14, 10, RGB(255, 255, 255), "top edge"},
        {15, 10, RGB(128, 128, 128), "top-right corner"},
        {10, 15, RGB(128, 128, 128), "bottom-left corner"},
        {15, 15, RGB(128, 128, 128), "bottom-right corner"},
        {12, 12, RGB(0, 0, 0), "inside untouched"},
    };
    for (auto& k : cases)
        EXPECT_EQ(k.want, c.Pixel(k.x, k.y)) << k.what;

    CBrush brush(RGB(0, 255, 0));
    RECT f = {0, 18, 20, 20};
    c.dc.FillRect(&f, &brush);
    EXPECT_EQ(RGB(0, 255, 0), c.Pixel(19, 19));
}

TEST(Dc, SelectObjectAnswersTheDisplacedObject)
{
    TestCanvas c(4, 4, RGB(0, 0, 0));
    // The pen is declared after the canvas and so is destroyed before it; it must be out of the DC
    // by then, which the second SelectObject below takes care of.
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* old = c.dc.SelectObject(&red);
    ASSERT_NE(nullptr, old);
    EXPECT_EQ(static_cast<DWORD>(OBJ_PEN), GetObjectType(old->m_hObject));
    c.dc.MoveTo(0, 1);
    // LineTo leaves out its end point, so the line covers x = 0 to 3 and (3, 1) is its last pixel.
    c.dc.LineTo(4, 1);
    EXPECT_EQ(RGB(255, 0, 0), c.Pixel(3, 1));
    // Putting the old pen back answers the red one, which shows that the wrapper reports what was
    // displaced in both directions.
    EXPECT_EQ(red.m_hObject, c.dc.SelectObject(old)->m_hObject);
    // The state is saved while the old pen is selected, so RestoreDC must bring that pen back in
    // place of the stock white one.
    int saved = c.dc.SaveDC();
    c.dc.SelectStockObject(WHITE_PEN);
    c.dc.RestoreDC(saved);
    EXPECT_EQ(old->m_hObject, GetCurrentObject(c.dc, OBJ_PEN));
}

// Magenta-keyed drawing as the table does it: a monochrome mask cuts the
// shape out of the destination, the source with a black key is ORed in.
TEST(Dc, KeyedBlitThroughAMonochromeMask)
{
    TestCanvas src(8, 8, kMagenta);
    src.dc.FillSolidRect(2, 2, 4, 4, RGB(200, 0, 0));
    TestCanvas dst(8, 8, RGB(0, 0, 90));

    CDC maskDc;
    ASSERT_TRUE(maskDc.CreateCompatibleDC(&dst.dc));
    CBitmap mask;
    // One plane of one bit per pixel. A blit between this bitmap and a colour one converts by the
    // text and background colours of the colour DC, and the steps below depend on that.
    ASSERT_TRUE(mask.CreateBitmap(8, 8, 1, 1, nullptr));
    CBitmap* oldMask = maskDc.SelectObject(&mask);
    // In a colour to monochrome blit, pixels equal to the source DC's background colour become 1
    // and the others 0. This has to be set before the mask is made.
    src.dc.SetBkColor(kMagenta);
    maskDc.BitBlt(0, 0, 8, 8, &src.dc, 0, 0, SRCCOPY); // key -> 1

    // In the other direction 1 bits take the background colour and 0 bits the text colour. White
    // under AND keeps the destination around the shape, and black clears it where the shape goes.
    dst.dc.SetBkColor(RGB(255, 255, 255));
    dst.dc.SetTextColor(RGB(0, 0, 0));
    dst.dc.BitBlt(0, 0, 8, 8, &maskDc, 0, 0, SRCAND); // shape -> black
    // The same mask with the colours swapped: the key area is ANDed with black and the shape with
    // white. It can only follow the mask blit, since it overwrites the background colour that
    // selected the key.
    src.dc.SetBkColor(RGB(0, 0, 0));
    src.dc.SetTextColor(RGB(255, 255, 255));
    src.dc.BitBlt(0, 0, 8, 8, &maskDc, 0, 0, SRCAND); // key -> black
    // Each pixel now has black on one side of the OR, so nothing mixes: outside the shape (0, 0,
    // 90) | 0 stays as it was, inside it 0 | (200, 0, 0) gives the source colour.
    dst.dc.BitBlt(0, 0, 8, 8, &src.dc, 0, 0, SRCPAINT);
    // The mask is taken out of its DC before both wrappers are destroyed at the end of the test.
    maskDc.SelectObject(oldMask);

    EXPECT_EQ(RGB(0, 0, 90), dst.Pixel(0, 0)) << "key shows the destination";
    EXPECT_EQ(RGB(0, 0, 90), dst.Pixel(7, 1));
    EXPECT_EQ(RGB(200, 0, 0), dst.Pixel(2, 2)) << "shape is drawn";
    EXPECT_EQ(RGB(200, 0, 0), dst.Pixel(5, 5));
    // The shape covers 2 to 5 in both directions, so this is the first pixel past its corner.
    EXPECT_EQ(RGB(0, 0, 90), dst.Pixel(6, 6));
}

TEST(Dc, StretchBltColorOnColorKeepsHardEdges)
{
    TestCanvas src(2, 1, RGB(0, 0, 0));
    src.dc.SetPixel(1, 0, RGB(255, 255, 255));
    TestCanvas dst(8, 2, RGB(9, 9, 9));
    // The mode belongs to the DC that is drawn to, not to the source.
    dst.dc.SetStretchBltMode(COLORONCOLOR);
    EXPECT_EQ(COLORONCOLOR, dst.dc.GetStretchBltMode());
    // Two source pixels become eight, four columns each: 0 to 3 black and 4 to 7 white. Columns 3
    // and 4 are the two sides of the seam, where a blending mode could leave a grey.
    dst.dc.StretchBlt(0, 0, 8, 2, &src.dc, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(RGB(0, 0, 0), dst.Pixel(3, 1));
    EXPECT_EQ(RGB(255, 255, 255), dst.Pixel(4, 0));
}

TEST(Dc, ClippingLimitsPainting)
{
    TestCanvas c(10, 10, RGB(0, 0, 0));
    // The clip keeps columns 0 to 4. The fill after it asks for the whole canvas, so an untouched
    // column 5 can only come from the clip.
    c.dc.IntersectClipRect(0, 0, 5, 10);
    c.dc.FillSolidRect(0, 0, 10, 10, RGB(255, 255, 255));
    EXPECT_EQ(RGB(255, 255, 255), c.Pixel(4, 4));
    EXPECT_EQ(RGB(0, 0, 0), c.Pixel(5, 4));
}

TEST(Dc, GbkTextIsMeasuredAndDrawn)
{
    TestCanvas c(200, 40, RGB(255, 255, 255));
    CFont font;
    // A negative height asks for a character height of 16 pixels, without the internal leading
    // that a positive cell height includes.
    ASSERT_TRUE(font.CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "宋体"));
    c.dc.SelectObject(&font);
    SIZE two = c.dc.GetTextExtent("双扣");
    SIZE four = c.dc.GetTextExtent("双扣双扣");
    EXPECT_GT(two.cx, 0);
    EXPECT_EQ(2 * two.cx, four.cx) << "two characters, not four bytes' worth";
    // Each of these characters takes two bytes in GBK, so a count of 4 covers the first two of the
    // four.
    EXPECT_EQ(two.cx, c.dc.GetTextExtent("双扣双扣", 4).cx) << "count is in bytes";

    // DT_CALCRECT draws nothing and writes the measured size into the rectangle, so its right side
    // must agree with GetTextExtent.
    RECT calc = {0, 0, 1000, 0};
    c.dc.DrawText("双扣", &calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(two.cx, calc.right);

    c.dc.SetTextColor(RGB(0, 0, 0));
    c.dc.SetBkMode(TRANSPARENT);
    c.dc.TextOut(2, 2, "双扣");
    // Only a lower bound is checked, as the exact number of inked pixels depends on the font and
    // on smoothing.
    EXPECT_GT(c.CountNot(RGB(255, 255, 255)), 10) << "glyphs leave ink";
}

TEST(Font, GbkFaceNameSurvivesGetLogFont)
{
    LOGFONT lf{};
    lf.lfHeight = -12;
    lf.lfCharSet = GB2312_CHARSET;
    // The name takes 11 bytes in GBK, 12 with its terminator, well within the 32 bytes of
    // lfFaceName.
    lstrcpyA(lf.lfFaceName, "楷体_GB2312");
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    LOGFONT back{};
    // GDI hands back the LOGFONT the font was made from, not the face chosen for drawing, so the
    // name should survive even where that face is not installed.
    ASSERT_NE(0, font.GetLogFont(&back));
    EXPECT_STREQ("楷体_GB2312", back.lfFaceName);
    EXPECT_EQ(-12, back.lfHeight);
}

TEST(Rgn, PolygonHitTestingAndCombining)
{
    // The slanted side is the line x + y = 10: (2, 2) with sum 4 lies inside, (9, 9) with sum 18
    // outside.
    POINT tri[] = {{0, 0}, {10, 0}, {0, 10}};
    CRgn a;
    ASSERT_TRUE(a.CreatePolygonRgn(tri, 3, ALTERNATE));
    EXPECT_TRUE(a.PtInRegion(2, 2));
    EXPECT_FALSE(a.PtInRegion(9, 9));
    CRgn b;
    ASSERT_TRUE(b.CreateRectRgn(8, 8, 12, 12));
    CRgn both;
    // CombineRgn writes into an existing region, so an empty rectangle is made first to hold the
    // result.
    ASSERT_TRUE(both.CreateRectRgn(0, 0, 0, 0));
    EXPECT_NE(ERROR, both.CombineRgn(&a, &b, RGN_OR));
    // (9, 9) lies only in the rectangle and (2, 2) only in the triangle, so the two checks
    // together show a union.
    EXPECT_TRUE(both.PtInRegion(9, 9));
    EXPECT_TRUE(both.PtInRegion(2, 2));
    CRgn unmade;
    EXPECT_EQ(ERROR, unmade.CombineRgn(&a, &b, RGN_OR)) << "target must exist";
    EXPECT_FALSE(a.CreatePolygonRgn(tri, 1, ALTERNATE)) << "a made region is not replaced";
}

TEST(Dc, MemoryDcCopiesBackToItsRectangle)
{
    TestCanvas target(20, 20, RGB(0, 0, 0));
    RECT r = {5, 5, 15, 15};
    {
        // The painting goes to an off-screen bitmap, and the copy to the target happens when mem
        // is destroyed. The inner block fixes that moment, with checks on either side of it.
        CMemoryDC mem(&target.dc, &r);
        mem.FillSolidRect(5, 5, 10, 10, RGB(1, 100, 1)); // target coordinates
        // This covers rows 0 to 4, while the copied rectangle starts at row 5, so no red may reach
        // the target.
        mem.FillSolidRect(0, 0, 20, 20 - 15, RGB(255, 0, 0)); // outside: lost
        EXPECT_EQ(RGB(0, 0, 0), target.Pixel(6, 6)) << "nothing before the copy";
    }
    EXPECT_EQ(RGB(1, 100, 1), target.Pixel(14, 14));
    EXPECT_EQ(RGB(0, 0, 0), target.Pixel(4, 4));
    EXPECT_EQ(RGB(0, 0, 0), target.Pixel(15, 15));
}

TEST(ImageList, MaskColourAndIcons)
{
    // Two 4x4 images in one strip; 0x808000 is transparent, as the
    // portrait lists use it.
    const COLORREF key = RGB(0x00, 0x80, 0x80);
    // A COLORREF is laid out as 0x00BBGGRR, so the key reads 0x808000 as a number. Image 0 is a
    // red 2x2 centre in a key-coloured border; image 1 is blue all over.
    TestCanvas strip(8, 4, key);
    strip.dc.FillSolidRect(1, 1, 2, 2, RGB(250, 0, 0));
    strip.dc.FillSolidRect(4, 0, 4, 4, RGB(0, 0, 250));
    CBitmap bmp;
    // An image list cannot read a bitmap that is still selected into a DC, hence the detach. From
    // here bmp holds the handle and the canvas no longer frees it.
    bmp.Attach(strip.DetachBitmap());

    CImageList list;
    ASSERT_TRUE(list.Create(4, 4, ILC_COLOR24 | ILC_MASK, 2, 2));
    EXPECT_FALSE(list.Create(4, 4, ILC_COLOR24, 1, 1)) << "one list per object";
    // Add answers the index of the first new image. The strip is 8 pixels wide and an image 4, so
    // one call adds two.
    EXPECT_EQ(0, list.Add(&bmp, key));
    EXPECT_EQ(2, list.GetImageCount());

    TestCanvas out(4, 4, RGB(7, 7, 7));
    ASSERT_TRUE(list.Draw(&out.dc, 0, POINT{0, 0}, ILD_TRANSPARENT));
    EXPECT_EQ(RGB(7, 7, 7), out.Pixel(0, 0)) << "mask colour is transparent";
    EXPECT_EQ(RGB(250, 0, 0), out.Pixel(1, 1));

    HICON icon = list.ExtractIcon(1);
    ASSERT_NE(nullptr, icon);
    // The icon's image is copied into the list as number 2, so the icon can be destroyed right
    // after.
    EXPECT_EQ(2, list.Add(icon));
    DestroyIcon(icon);
    // Indexes 0 to 2 are in use now; 3 and -1 are the nearest ones outside on either side.
    EXPECT_EQ(nullptr, list.ExtractIcon(3));
    EXPECT_EQ(nullptr, list.ExtractIcon(-1));
    CBitmap empty;
    EXPECT_EQ(-1, list.Add(&empty, key));
    EXPECT_TRUE(list.DeleteImageList());
    EXPECT_EQ(0, list.GetImageCount());
}

TEST(Dc, WordBreakAndEllipsisOnGbkText)
{
    TestCanvas c(120, 80, RGB(255, 255, 255));
    CFont font;
    ASSERT_TRUE(font.CreateFont(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "宋体"));
    c.dc.SelectObject(&font);
    // 19 full-width characters without a space. At about 14 pixels each they need some 266 pixels,
    // so a 60-pixel width holds four to a line and gives about five lines; the check for three
    // leaves room for other font metrics.
    const char* text = "游戏还没结束，强退操作将扣除大量积分。";
    CSize line = c.dc.GetTextExtent(text);
    RECT one = {0, 0, 1000, 0};
    c.dc.DrawText(text, &one, DT_CALCRECT | DT_SINGLELINE);
    RECT wrapped = {0, 0, 60, 0};
    c.dc.DrawText(text, &wrapped, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL);
    EXPECT_GE(wrapped.bottom, 3 * line.cy) << "breaks between Chinese characters";
    // When measuring, DrawText widens the rectangle for a run it cannot break, so an unchanged
    // limit of 60 confirms the breaks as well.
    EXPECT_LE(wrapped.right, 60);
    EXPECT_EQ(line.cy, one.bottom);

    RECT box = {0, 0, 60, 20};
    c.dc.SetBkMode(TRANSPARENT);
    c.dc.DrawText(text, &box, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING);
    // The scan covers the full canvas width, not just the box, so text running past column 59
    // would be found. The -1 makes an empty drawing fail the lower bound.
    int inkRight = -1;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 120; ++x)
            if (c.Pixel(x, y) != RGB(255, 255, 255))
                inkRight = std::max(inkRight, x);
    EXPECT_GT(inkRight, 20);
    EXPECT_LT(inkRight, 60) << "cut with an ellipsis inside the box";
}

TEST(Dc, PaletteSelection)
{
    // LOGPALETTE is declared with a single entry; the member after it supplies the second,
    // directly behind the first in memory. The count of 2 in the header covers both.
    struct
    {
        LOGPALETTE head;
        PALETTEENTRY more[1];
    } lp = {{0x300, 2, {{255, 0, 0, 0}}}, {{0, 0, 255, 0}}};
    CPalette pal;
    ASSERT_TRUE(pal.CreatePalette(&lp.head));
    EXPECT_EQ(2, pal.GetEntryCount());
    TestCanvas c(2, 2, RGB(0, 0, 0));
    CPalette* old = c.dc.SelectPalette(&pal, FALSE);
    ASSERT_NE(nullptr, old) << "the default palette was displaced";
    c.dc.RealizePalette();
    EXPECT_EQ(pal.m_hObject, GetCurrentObject(c.dc, OBJ_PAL));
    // The default palette goes back in so that pal is no longer selected when its wrapper frees
    // it.
    c.dc.SelectPalette(old, FALSE);
    EXPECT_EQ(nullptr, c.dc.SelectPalette(nullptr, FALSE));
}

TEST(Dc, ShapesEdgesAndStates)
{
    TestCanvas c(60, 20, RGB(255, 255, 255));
    CBrush red(RGB(255, 0, 0));
    // A null pen draws no outline, so the ellipse and the triangle show the brush alone.
    CPen none(PS_NULL, 0, 0);
    c.dc.SelectObject(&red);
    c.dc.SelectObject(&none);
    c.dc.Ellipse(0, 0, 10, 10);
    // The slanted side is x + y = 20: (12, 2) with sum 14 is filled, (19, 9) with sum 28 is not.
    POINT tri[] = {{10, 0}, {20, 0}, {10, 10}};
    c.dc.Polygon(tri, 3);
    RECT frame = {22, 0, 30, 8};
    CBrush blue(RGB(0, 0, 255));
    c.dc.FrameRect(&frame, &blue);
    RECT edge = {32, 0, 40, 8};
    c.dc.DrawEdge(&edge, EDGE_SUNKEN, BF_RECT);
    RECT focus = {42, 0, 50, 8};
    c.dc.DrawFocusRect(&focus);
    struct
    {
        int x, y;
        COLORREF want;
        // False turns the comparison round: the sunken edge uses system colours that vary, so its
        // pixel need only differ from the white ground.
        bool equal;
        const char* what;
    } cases[] = {
        {5, 5, RGB(255, 0, 0), true, "ellipse filled"},
        {0, 0, RGB(255, 255, 255), true, "ellipse corner outside"},
        {12, 2, RGB(255, 0, 0), true, "polygon filled"},
        {19, 9, RGB(255, 255, 255), true, "outside the triangle"},
        {22, 4, RGB(0, 0, 255), true, "frame edge"},
        {26, 4, RGB(255, 255, 255), true, "frame inside"},
        {32, 0, RGB(255, 255, 255), false, "edge drawn"},
    };
    for (auto& k : cases)
        EXPECT_EQ(k.equal, k.want == c.Pixel(k.x, k.y)) << k.what;
    // A focus rectangle is a dotted line, so about every other one of the eight columns should
    // change; two are enough to pass.
    int dots = 0;
    for (int x = 42; x < 50; ++x)
        dots += c.Pixel(x, 0) != RGB(255, 255, 255);
    EXPECT_GE(dots, 2) << "focus dots along the top";

    // An icon through DrawState, normal and disabled.
    CImageList list;
    list.Create(8, 8, ILC_COLOR24 | ILC_MASK, 1, 1);
    TestCanvas green(8, 8, RGB(0, 160, 0));
    CBitmap bmp;
    bmp.Attach(green.DetachBitmap());
    // The key colour does not occur in the green bitmap, so the whole image is opaque.
    list.Add(&bmp, RGB(255, 0, 255));
    HICON icon = list.ExtractIcon(0);
    ASSERT_NE(nullptr, icon);
    EXPECT_TRUE(c.dc.DrawState(CPoint(52, 10), CSize(8, 8), icon, DSS_NORMAL));
    EXPECT_EQ(RGB(0, 160, 0), c.Pixel(55, 13));
    // Drawn ten rows higher than the normal one. (55, 3) and (55, 13) are both offset (3, 3) in
    // the icon, so the two states are compared at the same spot.
    EXPECT_TRUE(c.dc.DrawState(CPoint(52, 0), CSize(8, 8), icon, DSS_DISABLED));
    EXPECT_NE(RGB(0, 160, 0), c.Pixel(55, 3)) << "disabled looks different";
    DestroyIcon(icon);
}
