// The card area's drawing into a DIB with the stand-in art beside the test
// program, read back through the index marks: which card was drawn at each
// place, and how it was turned.
#include "DibCanvas.h"
#include "TableFixture.h"

#include <gtest/gtest.h>

namespace {

const COLORREF kCloth = RGB(0, 100, 0);

// Where a picture's mark lands, relative to its top-left, as it is turned.
enum Turn { UPRIGHT, CLOCKWISE, COUNTER, HALF };
CPoint MarkPoint(Turn t, int w, int h)
{
    switch (t) {
    case CLOCKWISE: return CPoint(w - 10, 1);  // the left edge on top
    case COUNTER: return CPoint(10, h - 2);    // on the bottom
    case HALF: return CPoint(w - 2, h - 10);   // on the right
    default: return CPoint(1, 5);
    }
}

class CardDrawing : public ::testing::Test {
protected:
    CardDrawing() : canvas(1024, 700, kCloth) {}
    void SetUp() override
    {
        area.ResetHands();
        area.ResetPlayedLayout();
        ASSERT_TRUE(area.HasCardImages()) << "the art is drawn beside the program";
    }
    void Deal(int nSeat, std::vector<int> ids)
    {
        area.SetHandCards(nSeat, static_cast<int>(ids.size()), ids.data());
    }
    // The index read at every occupied place (the card drawn on top there).
    std::vector<int> ReadHand(int nSeat, Turn t, int w, int h, bool bTopOnly = false)
    {
        const CRect r = area.CalcHandRect(nSeat);
        std::vector<int> out;
        const int last = nSeat == 1 ? area.FirstCardIndex(nSeat) : area.LastCardIndex(nSeat);
        for (int i = 0; i < 27; ++i) {
            const CardSlot& s = area.GetHandSlot(nSeat, i);
            if (!s.bOccupied || (bTopOnly && i != last))
                continue;
            const CPoint p = MarkPoint(t, w, h);
            out.push_back(MarkIndex(canvas.At(r.left + s.x + p.x, r.top + s.y + p.y)));
        }
        return out;
    }
    std::vector<int> Images(int nSeat)
    {
        std::vector<int> out;
        for (int i = 0; i < 27; ++i)
            if (area.GetHandSlot(nSeat, i).bOccupied)
                out.push_back(CCardArea::CardImageIndex(area.GetHandSlot(nSeat, i).nCard));
        return out;
    }

    TableContext ctx;
    CCardArea area;
    DibCanvas canvas;
};

std::vector<int> Spread(int nFrom, int nCount, int nStride)
{
    std::vector<int> v;
    for (int i = 0; i < nCount; ++i)
        v.push_back((nFrom + i * nStride) % 108);
    return v;
}

} // namespace

TEST_F(CardDrawing, OwnHandFacesUprightRaisedOrNot)
{
    Deal(3, Spread(3, 27, 4));
    area.SetSelected(3, 5, TRUE);
    area.PaintHand(canvas.DC(), 3);
    EXPECT_EQ(Images(3), ReadHand(3, UPRIGHT, 98, 132));
    // A watcher's own seat shows the back.
    area.SetHandFaceDown(3, TRUE);
    canvas.Fill(kCloth);
    area.PaintHand(canvas.DC(), 3);
    EXPECT_EQ(std::vector<int>(27, 54), ReadHand(3, UPRIGHT, 98, 132));
}

TEST_F(CardDrawing, SideSeatsTurnTheirFaces)
{
    Deal(0, Spread(7, 27, 5));
    Deal(2, Spread(60, 26, 3));
    area.SetHandFaceDown(0, FALSE);
    area.SetHandFaceDown(2, FALSE);
    area.PaintHand(canvas.DC(), 0);
    area.PaintHand(canvas.DC(), 2);
    EXPECT_EQ(Images(0), ReadHand(0, CLOCKWISE, 110, 82));
    EXPECT_EQ(Images(2), ReadHand(2, COUNTER, 110, 82));
    // The faces were turned back after drawing.
    canvas.Fill(kCloth);
    area.SetHandFaceDown(2, TRUE);
    area.PaintHand(canvas.DC(), 2);
    area.PaintHand(canvas.DC(), 0);
    EXPECT_EQ(Images(0), ReadHand(0, CLOCKWISE, 110, 82));
    EXPECT_EQ(std::vector<int>(26, 54), ReadHand(2, COUNTER, 110, 82)) << "backs turned the same way";
}

TEST_F(CardDrawing, TopSeatRightToLeftFacesOrBacks)
{
    ctx.app.Seat(3, false, 1); // the partner's hand open: faces
    area.ResetHands();
    Deal(1, Spread(11, 9, 7));
    area.PaintHand(canvas.DC(), 1);
    EXPECT_EQ(Images(1), ReadHand(1, UPRIGHT, 82, 110));
    ctx.app.Seat(3, false, 0);
    area.ResetHands();
    Deal(1, Spread(11, 27, 7));
    canvas.Fill(kCloth);
    area.PaintHand(canvas.DC(), 1);
    // Only the last drawn (place 0, rightmost) shows its whole back, turned half round.
    EXPECT_EQ(std::vector<int>(1, 54), ReadHand(1, HALF, 82, 110, true));
}

TEST_F(CardDrawing, PlayedCardsAndDeck)
{
    const std::vector<int> play = {5, 18, 31, 44, 57};
    for (int s = 0; s < 4; ++s)
        area.SetPlayedCards(s, 5, play.data());
    for (int s = 0; s < 4; ++s)
        area.PaintPlayedCards(canvas.DC(), s);
    for (int s = 0; s < 4; ++s) {
        const CRect a = area.GetPlayedArea(s);
        for (int i = 0; i < 27; ++i) {
            const CardSlot& p = area.GetPlayedSlot(s, i);
            if (p.bOccupied) {
                EXPECT_EQ(CCardArea::CardImageIndex(p.nCard), MarkIndex(canvas.At(a.left + p.x + 1, a.top + p.y + 5)))
                    << "seat " << s << " place " << i;
            }
        }
    }
    canvas.Fill(kCloth);
    area.LayoutDeck();
    area.ShowDeck();
    area.DrawDeck(canvas.DC());
    const CRect d = area.GetDeckRect();
    // Place 0 is drawn last, on top of each stack's first layer.
    EXPECT_EQ(54, MarkIndex(canvas.At(d.left + 1, d.top + area.GetDeckSlot(0).y + 5)));
    EXPECT_EQ(54, MarkIndex(canvas.At(d.left + 91, d.top + area.GetDeckSlot(54).y + 5)));
    EXPECT_EQ(kCloth, canvas.At(d.left + 1, d.top + 2)) << "the stacks start 9 px down";
}
