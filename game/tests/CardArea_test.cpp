// The card area's places, geometry, hit-testing, click decisions, card
// order and judgement.
#include "TableFixture.h"

#include "CardArray.h"
#include "TableRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Works on one card area seen from the own seat 3 at the bottom, with seat 0 on the left, the
// partner's seat 1 at the top and seat 2 on the right. A hand has 27 places and fewer cards lie in
// a centred run, so tests find cards from FirstCardIndex and not from place 0. ctx carries seat,
// options, screen size and the recorded host calls.
class CardAreaTest : public ::testing::Test {
protected:
    CardAreaTest() { area.ResetHands(); area.ResetPlayedLayout(); }

    // A hand list is 27 entries, -1 after the ids.
    void Deal(int nSeat, std::vector<int> ids)
    {
        // Taken before the padding, which makes the vector 27 long. Invalid ids in the list still
        // count: {5, -1, 7, 9} is passed as 4.
        const int n = static_cast<int>(ids.size());
        ids.resize(27, -1);
        area.SetHandCards(nSeat, n, ids.data());
    }
    std::vector<int> Hand(int nSeat) const
    {
        int out[27];
        const int n = area.GetHandCards(nSeat, out);
        return std::vector<int>(out, out + n);
    }
    // Returns the ids in place order without sorting them, so comparisons with it also check where
    // the cards lie.
    std::vector<int> Selected() const
    {
        int out[27];
        const int n = area.GetSelectedCards(3, out);
        return std::vector<int>(out, out + n);
    }
    // A pane point over the left part of an own place.
    CPoint OverPlace(int nPlace, int dx = 5, int dy = 60) const
    {
        // Slot coordinates are relative to the hand's rectangle, which moves by half a step when
        // the number of cards becomes even, so the point has to be worked out after the deal. The
        // 5 px keep it left of the next card, which covers this one from 24 px on, or from 20 px
        // on a small screen.
        const CRect r = area.CalcHandRect(3);
        const CardSlot& s = area.GetHandSlot(3, nPlace);
        return CPoint(r.left + s.x + dx, r.top + s.y + dy);
    }
    TableContext ctx;
    CCardArea area;
};

std::vector<int> Ids(int nFrom, int nCount)
{
    std::vector<int> v;
    for (int i = 0; i < nCount; ++i)
        v.push_back(nFrom + i);
    return v;
}

} // namespace

TEST(CardImage, IndexOfEveryId)
{
    CTableRules rules;
    int uses[54] = {};
    for (int id = 0; id < 108; ++id) {
        const int n = CCardArea::CardImageIndex(id);
        // Checked before the count goes up, because an index outside 0 to 53 would write past the
        // array.
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 54);
        ++uses[n];
        if (id < 104) {
            // Four suits of 13 faces fill images 0 to 51, the face counting from 1: the 2 of suit
            // 0 has face 13 and gets 0 x 13 + 13 - 1 = 12. The jokers take 52 and 53.
            EXPECT_EQ(rules.GetCardSuit(id) * 13 + rules.GetCardFace(id) - 1, n) << id;
        }
    }
    for (int n = 0; n < 54; ++n)
        EXPECT_EQ(2, uses[n]) << "image " << n << " is two cards";
    EXPECT_EQ(52, CCardArea::CardImageIndex(104));
    EXPECT_EQ(52, CCardArea::CardImageIndex(106));
    EXPECT_EQ(53, CCardArea::CardImageIndex(105));
    EXPECT_EQ(53, CCardArea::CardImageIndex(107));
    EXPECT_EQ(12, CCardArea::CardImageIndex(Card(F2, 0, 1))) << "the 2 is face 13";
    EXPECT_EQ(-1, CCardArea::CardImageIndex(-1));
    EXPECT_EQ(-1, CCardArea::CardImageIndex(108));
}

TEST_F(CardAreaTest, HandsAreCentredOnTheirPlaces)
{
    struct Row {
        // The first place is (27 - count) / 2 rounded down, so 26 cards start at 0 like 27, and 2
        // cards start at 12. An empty hand has no first place and gives -1.
        int nCount, nFirst;
    } rows[] = {{27, 0}, {26, 0}, {25, 1}, {2, 12}, {1, 13}, {0, -1}};
    for (const Row& r : rows) {
        Deal(3, Ids(0, r.nCount));
        EXPECT_EQ(r.nFirst, area.FirstCardIndex(3)) << r.nCount;
        EXPECT_EQ(r.nCount, area.CountHandCards(3));
        if (r.nCount) {
            EXPECT_EQ(r.nFirst + r.nCount - 1, area.LastCardIndex(3));
        }
    }
}

TEST_F(CardAreaTest, AnEvenHandShiftsItsRectangleByHalfAStep)
{
    // W 1024, H 700, plates 24 px, margin 20.
    Deal(3, Ids(0, 27));
    // The length is 26 steps of 24 px plus one card of 98 px, 722 in all, centred on 512: 512 -
    // 361 = 151. The bottom is 700 less the 24 px plate, and the height of 158 leaves room for a
    // card to be raised by 26.
    EXPECT_EQ(CRect(151, 518, 873, 676), area.CalcHandRect(3));
    Deal(3, Ids(0, 26));
    // With 26 cards the run takes places 0 to 25, half a step left of the middle. The left edge
    // moves right by 12 to make up for it, while the right edge stays at 873.
    EXPECT_EQ(CRect(163, 518, 873, 676), area.CalcHandRect(3));
    // Left seat, tight (4 px): length 82 + 26 x 4 = 186.
    Deal(0, Ids(0, 27));
    EXPECT_EQ(CRect(27, 237, 137, 423), area.CalcHandRect(0));
    Deal(0, Ids(0, 26));
    EXPECT_EQ(239, area.CalcHandRect(0).top);
    Deal(2, Ids(0, 26));
    // Seat 2's places run from the bottom up, so its even hand is corrected upwards, from 237 to
    // 235, where seat 0's goes down to 239.
    EXPECT_EQ(235, area.CalcHandRect(2).top);
    EXPECT_EQ(CRect(890, 235, 1000, 421), area.CalcHandRect(2));
    // Open spacing: 20 px.
    area.SetSeatCardSpacing(0, FALSE);
    EXPECT_EQ(82 + 26 * 20, area.GetHandLength(0));
    // The seat still holds 26 cards: the middle is 350 - 20 = 330, half the length of 602 is 301,
    // and half of the 20 px step is added, which gives 39.
    EXPECT_EQ(350 - 301 - 20 + 10, area.CalcHandRect(0).top);
    // The top seat's narrow rectangle, and the wide one of a shown partner hand.
    Deal(1, Ids(0, 27));
    EXPECT_EQ(CRect(419, 27, 605, 163), area.CalcHandRect(1));
    area.SetPartnerShown(TRUE);
    EXPECT_EQ(CRect(211, 27, 813, 185), area.CalcHandRect(1));
    Deal(1, Ids(0, 4));
    // The top seat runs right to left, so the correction for an even hand goes left, from 211 to
    // 201. The count given explicitly in the next call replaces the four cards held and brings
    // back 211.
    EXPECT_EQ(201, area.CalcHandRect(1).left);
    // An explicit count, and a small screen.
    EXPECT_EQ(211, area.CalcHandRect(1, 27).left);
    ctx.app.SetSmallScreen(true);
    EXPECT_EQ(CRect(512 - 309 + 10, 518, 512 + 309, 676), area.CalcHandRect(3, 26));
}

TEST_F(CardAreaTest, LayoutOfEachSeat)
{
    // Seat and options are set before ResetHands, which lays out the places for them. Option bit 0
    // opens the partner's hand at seat 1, but not for a watcher, as the second half shows.
    ctx.app.Seat(3, false, 1); // the partner's hand open
    area.ResetHands();
    for (int i = 0; i < 27; ++i) {
        EXPECT_EQ(24 * i, area.GetHandSlot(3, i).x);
        EXPECT_EQ(26, area.GetHandSlot(3, i).y);
        EXPECT_TRUE(area.GetHandSlot(3, i).bSelectable);
        EXPECT_TRUE(area.GetHandSlot(3, i).bFaceUp);
        EXPECT_FALSE(area.GetHandSlot(0, i).bSelectable);
        // Place 0 is at the top for seat 0, at the bottom for seat 2 and at the right end for seat
        // 1. Code that goes through the places in index order therefore meets the cards in a
        // different screen direction at each of these seats.
        EXPECT_EQ(4 * i, area.GetHandSlot(0, i).y);
        EXPECT_EQ(4 * (26 - i), area.GetHandSlot(2, i).y);
        // The top seat runs right to left, open (20 px) with option bit 0.
        EXPECT_EQ(20 * (26 - i), area.GetHandSlot(1, i).x);
        EXPECT_TRUE(area.GetHandSlot(1, i).bFaceUp);
    }
    EXPECT_EQ(20, area.GetSeatStep(1));
    area.SetSeatCardSpacing(1, TRUE);
    EXPECT_EQ(20, area.GetSeatStep(1)) << "always open with option bit 0";
    ctx.app.Seat(3, true, 1);
    ctx.app.SetSmallScreen(true);
    area.ResetHands();
    EXPECT_EQ(20 * 26, area.GetHandSlot(3, 26).x);
    EXPECT_FALSE(area.GetHandSlot(3, 0).bFaceUp) << "a watcher sees backs";
    EXPECT_FALSE(area.GetHandSlot(1, 0).bFaceUp);
    EXPECT_EQ(16, area.GetSeatStep(1));
}

TEST_F(CardAreaTest, HitTestingPrefersTheCardOnTop)
{
    Deal(3, Ids(0, 27));
    // x 30 lies on places 0 and 1 (24 px apart, 98 wide): 1 is on top.
    EXPECT_EQ(1, area.HitTestCard(30, 60));
    EXPECT_EQ(0, area.HitTestCard(10, 60));
    // The last pixel inside: 26 x 24 + 97 = 721 across and 157 down. The right edge is exclusive,
    // so 722 misses.
    EXPECT_EQ(26, area.HitTestCard(24 * 26 + 97, 157));
    EXPECT_EQ(-1, area.HitTestCard(24 * 26 + 98, 60));
    // Above the row only a raised card is hit, over its raised rectangle.
    EXPECT_EQ(-1, area.HitTestCard(24 * 26 + 50, 10));
    area.SetSelected(3, 26, TRUE);
    // A raised own card has y 0 instead of 26 and is 132 px high, so it ends at 132. Height 10 now
    // hits it, and at height 140 the point falls through to card 25, which spans x 600 to 697.
    EXPECT_EQ(0, area.GetHandSlot(3, 26).y);
    EXPECT_EQ(26, area.HitTestCard(24 * 26 + 50, 10));
    EXPECT_EQ(25, area.HitTestCard(24 * 26 + 50, 140)) << "below the raised card";
    // Unoccupied places and other seats are never hit.
    Deal(3, Ids(0, 1));
    EXPECT_EQ(-1, area.HitTestCard(5, 60));
    // One card lies at place 13, so the point over place 0 misses although the row is laid out
    // there.
    EXPECT_EQ(13, area.HitTestCard(24 * 13 + 5, 60));
    EXPECT_EQ(-1, area.HitTestOwnHand(CPoint(0, 0)));
}

TEST_F(CardAreaTest, ServerCountsAreClamped)
{
    std::vector<int> many = Ids(0, 40);
    // The count is far beyond both the 27 places and the 40 entries of the list, so it has to be
    // limited before anything is copied. A negative count gives an empty hand.
    area.SetHandCards(3, 1000, many.data());
    EXPECT_EQ(27, area.CountHandCards(3));
    EXPECT_EQ(Ids(0, 27), Hand(3));
    area.SetHandCards(3, -5, many.data());
    EXPECT_EQ(0, area.CountHandCards(3));
    area.SetPlayedCards(1, 1000, many.data());
    EXPECT_EQ(27, area.CountPlayedCards(1));
    area.SetPlayedCards(1, -1, many.data());
    EXPECT_EQ(0, area.CountPlayedCards(1));
    // A replacing list is written over the occupied run and no further.
    Deal(2, Ids(0, 3)); // places 12..14
    std::vector<int> hand = List27(Ids(50, 27));
    area.SetSeatHand(2, hand.data());
    EXPECT_EQ(3, area.CountHandCards(2));
    EXPECT_EQ((std::vector<int>{50, 51, 52}), Hand(2));
    // Copying starts at the first occupied place, 12, and stops at the last place, 26, which gets
    // entry 14 and so id 64. The places after 14 receive ids but stay unoccupied, which is why the
    // hand still counts three cards.
    EXPECT_EQ(50 + 26 - 12, area.GetHandSlot(2, 26).nCard);
    EXPECT_EQ(-1, area.GetHandSlot(2, 11).nCard);
}

TEST_F(CardAreaTest, HandListsAndPlaceholders)
{
    Deal(0, {5, -1, 7, 9});
    EXPECT_EQ((std::vector<int>{5, 7, 9}), Hand(0)) << "invalid ids are skipped";
    EXPECT_EQ(1, area.FindHandSlot(0, 7) - area.FirstCardIndex(0));
    int out[27];
    std::vector<int> removed = List27({7});
    // The result is indexed by place: the removed card leaves -1 at its own place and the other
    // two do not move up.
    EXPECT_EQ(2, area.HandWithout(0, out, removed.data()));
    EXPECT_EQ(-1, out[area.FindHandSlot(0, 7)]);
    std::vector<int> played = List27({1, 2});
    // The played ids 1 and 2 are not in this hand. What counts is their number: three cards less
    // two leave one placeholder, id 0, packed at the front.
    EXPECT_EQ(1, area.PlaceholderHand(0, out, played.data()));
    EXPECT_EQ(0, out[0]);
    EXPECT_EQ(-1, out[1]);
    area.SetHandFaceDown(0, FALSE);
    EXPECT_TRUE(area.IsHandFaceUp(0));
    EXPECT_FALSE(area.IsHandFaceUp(1)) << "an empty seat";
}

TEST_F(CardAreaTest, PlayedCardsGrowFromTheirSide)
{
    area.SetPlayedCards(2, 1, std::vector<int>{4}.data());
    // Seat 2's played cards start at the right end of an area 550 px wide: 26 steps of 18 px give
    // 468, and the card of 82 px fills the rest.
    EXPECT_EQ(468, area.GetPlayedSlot(2, 0).x);
    EXPECT_TRUE(area.GetPlayedSlot(2, 0).bOccupied);
    // 1024 wide, plates 24, edge 10: seat 2's area is 310..860.
    EXPECT_EQ(CRect(860 - 82, 330 - 55, 860, 330 + 55), area.GetPlayedBounds(2));
    area.SetPlayedCards(3, 1, std::vector<int>{4}.data());
    EXPECT_TRUE(area.GetPlayedSlot(3, 13).bOccupied);
    EXPECT_EQ(CRect(237, 676 - 280, 787, 676 - 170), area.GetPlayedArea(3));
    EXPECT_EQ(512 - 41, area.GetPlayedBounds(3).left) << "one card centred";
    area.SetPlayedCards(3, 2, std::vector<int>{4, 5}.data());
    // Two cards lie at places 12 and 13. Moving the area by half of the 18 px step centres them:
    // 246 + 12 x 18 = 462, which is 512 - 50.
    EXPECT_EQ(246, area.GetPlayedArea(3).left) << "even: 9 px right";
    EXPECT_EQ(512 - 50, area.GetPlayedBounds(3).left);
    EXPECT_EQ(512 + 50, area.GetPlayedBounds(3).right);
    area.ClearOtherPlayed(3);
    EXPECT_EQ(0, area.CountPlayedCards(2));
    EXPECT_EQ(2, area.CountPlayedCards(3));
    // The seat given is the one that keeps its cards, so -1, which matches no seat, clears the
    // whole table.
    area.ClearOtherPlayed(-1);
    EXPECT_TRUE(area.GetPlayedBounds(3).IsRectEmpty());
}

TEST(CardAreaClicks, IgnoredClicks)
{
    // The rows are filled by position, so a change in the order of TableClickState's fields
    // changes what they mean. The fourth flag works together with the number: 3 blocks both
    // buttons and 4 lets both through.
    struct Row {
        TableClickState s;
        BOOL bLeft, bRight;
    } rows[] = {
        {{FALSE, FALSE, FALSE, FALSE, 0}, FALSE, FALSE},
        {{TRUE, FALSE, FALSE, FALSE, 0}, TRUE, FALSE},  // watcher: right clears still
        {{TRUE, TRUE, FALSE, FALSE, 0}, FALSE, FALSE},  // no-hall watcher
        {{FALSE, FALSE, TRUE, FALSE, 0}, TRUE, FALSE},  // during the deal
        {{FALSE, FALSE, FALSE, TRUE, 3}, FALSE, FALSE},
        {{FALSE, FALSE, FALSE, TRUE, 4}, TRUE, TRUE},   // beyond three trusteeships
        {{FALSE, FALSE, FALSE, FALSE, 4}, FALSE, FALSE}, // game over
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.bLeft, CCardArea::IgnoresLeftClick(r.s));
        EXPECT_EQ(r.bRight, CCardArea::IgnoresRightClick(r.s));
    }
}

TEST_F(CardAreaTest, ClickingASelectedCardUnselectsIt)
{
    Deal(3, {Card(F5, 0), Card(F6, 0), Card(F7, 0)});
    const int place = area.FirstCardIndex(3);
    area.SetSelected(3, place, TRUE);
    for (BOOL bLeading : {TRUE, FALSE}) {
        // Raised again in each round, because the click of the round before has lowered it.
        // Unselecting does not depend on whether the player leads.
        area.SetSelected(3, place, TRUE);
        EXPECT_EQ(place, area.LeftClick(OverPlace(place), bLeading));
        EXPECT_FALSE(area.IsSelected(3, place));
    }
    EXPECT_EQ(-1, area.LeftClick(CPoint(2, 2), TRUE)) << "a miss changes nothing";
}

TEST_F(CardAreaTest, LeadingClicksSelectWholeValuesOrPairRuns)
{
    // Hand: 5 5' 6 6' 7 9 (in place order).
    const int f5 = Card(F5, 1), f5b = Card(F5, 1, 1), f6 = Card(F6, 2), f6b = Card(F6, 2, 1);
    const int f7 = Card(F7, 0), f9 = Card(F9, 3), f9b = Card(F9, 0);
    Deal(3, {f5, f5b, f6, f6b, f7, f9, f9b});
    const int first = area.FirstCardIndex(3);
    // Nothing selected: as a double click, the whole value.
    area.LeftClick(OverPlace(first + 5), TRUE);
    EXPECT_EQ((std::vector<int>{f9, f9b}), Selected()) << "both 9s, of two suits";
    area.SelectAll(3, FALSE);
    // 5 5' selected; a 6 whose twin is held makes two consecutive pairs.
    area.SetSelected(3, first, TRUE);
    area.SetSelected(3, first + 1, TRUE);
    area.LeftClick(OverPlace(first + 2), TRUE);
    EXPECT_EQ((std::vector<int>{f5, f5b, f6, f6b}), Selected());
    // A card without a twin: only itself.
    area.LeftClick(OverPlace(first + 4), TRUE);
    EXPECT_EQ((std::vector<int>{f5, f5b, f6, f6b, f7}), Selected());
    // A twin that makes no pair run with the selection: only the clicked card.
    area.SelectAll(3, FALSE);
    area.SetSelected(3, first, TRUE);
    area.LeftClick(OverPlace(first + 2), TRUE);
    // One 5 with two 6s would be no run of pairs, so the twin of the clicked 6 stays down.
    EXPECT_EQ((std::vector<int>{f5, f6}), Selected());
}

TEST_F(CardAreaTest, DoubleClickAddsTheValueAndKeepsTheRest)
{
    const int a = Card(FK, 0), b = Card(FK, 3, 1), c = Card(F4, 1);
    Deal(3, {c, a, b});
    const int first = area.FirstCardIndex(3);
    area.SetSelected(3, first, TRUE);
    EXPECT_EQ(first + 1, area.DoubleClick(OverPlace(first + 1)));
    EXPECT_EQ((std::vector<int>{c, a, b}), Selected());
    EXPECT_EQ(-1, area.DoubleClick(CPoint(0, 0)));
}

TEST_F(CardAreaTest, SmartSelectionAgainstPairsAndTriples)
{
    const int j1 = Card(FJ, 0), j2 = Card(FJ, 1), j3 = Card(FJ, 2), n9 = Card(F9, 3);
    Deal(3, {j1, j2, j3, n9, Card(F3, 0)});
    const int first = area.FirstCardIndex(3);
    const std::vector<int> nines = {Card(F9, 0), Card(F9, 1)};
    area.SetPlayToBeat(1, PLAY_PAIR, nines.data(), 2);
    // The click falls on the second J, yet the first J comes along and not the third: the other
    // card is looked for from the start of the hand.
    area.LeftClick(OverPlace(first + 1), FALSE);
    EXPECT_EQ((std::vector<int>{j1, j2}), Selected()) << "the clicked J and the first other";
    EXPECT_TRUE(area.IsSmartSelectionDone());
    // A second click in the same turn toggles only that card.
    area.LeftClick(OverPlace(first + 4), FALSE);
    EXPECT_EQ(3u, Selected().size());
    area.LeftClick(OverPlace(first + 2), FALSE);
    EXPECT_EQ(4u, Selected().size());
    // Against a pair of Ks a 9 is raised alone.
    area.SelectAll(3, FALSE);
    // The flag was set by the first click of the turn and would turn this click into a plain
    // toggle, so a new turn is imitated by clearing it.
    area.SetSmartSelectionDone(FALSE);
    const std::vector<int> kings = {Card(FK, 0), Card(FK, 1)};
    area.SetPlayToBeat(1, PLAY_PAIR, kings.data(), 2);
    area.LeftClick(OverPlace(first + 3), FALSE);
    EXPECT_EQ((std::vector<int>{n9}), Selected());
    // Against a triple of 9s: three Js.
    area.SelectAll(3, FALSE);
    const std::vector<int> triple = {Card(F9, 0), Card(F9, 1), Card(F9, 2)};
    area.SetPlayToBeat(2, PLAY_TRIPLE, triple.data(), 3);
    EXPECT_EQ(3, area.SmartSelect(first + 2));
    EXPECT_EQ((std::vector<int>{j1, j2, j3}), Selected());
    // Against a single nothing is smart.
    area.SelectAll(3, FALSE);
    area.SetSmartSelectionDone(FALSE);
    area.SetPlayToBeat(2, PLAY_SINGLE, triple.data(), 1);
    EXPECT_EQ(0, area.SmartSelect(first));
}

TEST_F(CardAreaTest, RightClickDecision)
{
    Deal(3, Ids(0, 5));
    const CPoint on = OverPlace(area.FirstCardIndex(3));
    EXPECT_EQ(CCardArea::RIGHT_CLEAR_SELECTION, area.DecideRightClick(CPoint(1, 1), TRUE));
    // The point over a card is the same in both calls. The flag decides between throwing and doing
    // nothing, while a point off the cards clears the selection before.
    EXPECT_EQ(CCardArea::RIGHT_THROW, area.DecideRightClick(on, TRUE));
    EXPECT_EQ(CCardArea::RIGHT_NOTHING, area.DecideRightClick(on, FALSE));
    EXPECT_EQ(1, area.CursorModeAt(on));
    EXPECT_EQ(0, area.CursorModeAt(CPoint(1, 1)));
}

TEST_F(CardAreaTest, LeftSortOrdersHighToLowHigherSuitFirst)
{
    const int hand[] = {Card(F3, 0), SMALL_JOKER, Card(FA, 1), Card(F2, 0), BIG_JOKER,
                        Card(F3, 3), Card(FA, 2), Card(F10, 0)};
    Deal(3, std::vector<int>(std::begin(hand), std::end(hand)));
    area.SortHandLeft(3);
    // Suit decides within a value, the higher first: the ace of suit 2 stands before that of suit
    // 1. The right sort gives exactly the reverse order.
    EXPECT_EQ((std::vector<int>{BIG_JOKER, SMALL_JOKER, Card(F2, 0), Card(FA, 2),
                                Card(FA, 1), Card(F10, 0), Card(F3, 3), Card(F3, 0)}),
              Hand(3));
    area.SortHandRight(3);
    EXPECT_EQ((std::vector<int>{Card(F3, 0), Card(F3, 3), Card(F10, 0), Card(FA, 1), Card(FA, 2),
                                Card(F2, 0), SMALL_JOKER, BIG_JOKER}),
              Hand(3));
}

TEST_F(CardAreaTest, SortingKeepsRaisedCardsRaised)
{
    Deal(3, {Card(F3, 0), Card(FK, 0), Card(F7, 1), Card(FA, 2)});
    area.SelectCards(3, List27({Card(F3, 0), Card(FA, 2)}).data());
    area.SortHandLeft(3);
    // Selection belongs to the card and not to the place. Both raised cards change places here,
    // and the list comes back in the new place order, ace first.
    EXPECT_EQ((std::vector<int>{Card(FA, 2), Card(F3, 0)}), Selected());
    const int first = area.FirstCardIndex(3);
    EXPECT_EQ(0, area.GetHandSlot(3, first).y) << "the ace moved to the front, raised";
    EXPECT_EQ(26, area.GetHandSlot(3, first + 1).y);
    area.SortHandByCount(3);
    EXPECT_EQ(2u, Selected().size());
}

TEST_F(CardAreaTest, SortByCountGroupsTheLargestFirst)
{
    const std::vector<int> hand = {Card(F9, 0), Card(F5, 0), Card(FK, 1), Card(F5, 1), Card(F3, 2),
                                   Card(F5, 2), Card(FK, 3), Card(F5, 3), Card(FA, 0)};
    Deal(3, hand);
    area.SortHandByCount(3);
    // Groups go by size, then by value: four 5s, two Ks, then A, 9 and 3 singly. Within a group
    // the higher suit comes first.
    EXPECT_EQ((std::vector<int>{Card(F5, 3), Card(F5, 2), Card(F5, 1), Card(F5, 0), Card(FK, 3),
                                Card(FK, 1), Card(FA, 0), Card(F9, 0), Card(F3, 2)}),
              Hand(3));
    // The partner's open hand reads the same from left to right, its places
    // running right to left.
    ctx.app.Seat(3, false, 1);
    Deal(1, hand);
    area.SortHandByCount(1);
    std::vector<int> top = Hand(1);
    std::reverse(top.begin(), top.end());
    EXPECT_EQ(Hand(3), top);
    // Placeholder hands (id 0 many times) stay as they are.
    Deal(2, std::vector<int>(12, 0));
    area.SortHandByCount(2);
    // Twelve copies of id 0 stand for unknown cards. Grouping must not treat them as one large
    // group of a real value.
    EXPECT_EQ(std::vector<int>(12, 0), Hand(2));
}

TEST(CardOrder, CompareSortKeysAndSortCardList)
{
    int list[] = {Card(F4, 0), BIG_JOKER, Card(F4, 3), Card(F2, 1), -1};
    CCardArea::SortCardList(list, 4);
    EXPECT_EQ(BIG_JOKER, list[0]);
    // The key covers the value alone, 13 for a 2 of any suit, so the order of the two 4s comes
    // from their suits, compared after the key.
    EXPECT_EQ(Card(F2, 1), list[1]);
    EXPECT_EQ(Card(F4, 3), list[2]);
    EXPECT_EQ(Card(F4, 0), list[3]);
    EXPECT_EQ(-1, list[4]) << "only the first count entries";
    const int a = Card(F8, 2), b = Card(F8, 2, 1);
    EXPECT_EQ(0, CCardArea::CompareSortKeys(&a, &b)) << "twins are equal";
    EXPECT_EQ(16, CCardArea::GetCardSortKey(107));
    EXPECT_EQ(15, CCardArea::GetCardSortKey(106));
    EXPECT_EQ(13, CCardArea::GetCardSortKey(Card(F2, 3, 1)));
    EXPECT_EQ(0, CCardArea::GetCardSortKey(-1));
}

TEST_F(CardAreaTest, ArrangePlayForDisplay)
{
    // The same straight is turned high to low at seat 3 and low to high at seat 2. Seat 0 follows
    // seat 3's direction. A list that is no play, such as 9 with K, keeps the order it came in.
    struct Row {
        int nSeat;
        std::vector<int> in, out;
    } rows[] = {
        {3, {Card(F3, 0), Card(F5, 0), Card(F4, 1), Card(F7, 2), Card(F6, 0)},
         {Card(F7, 2), Card(F6, 0), Card(F5, 0), Card(F4, 1), Card(F3, 0)}},
        {2, {Card(F3, 0), Card(F5, 0), Card(F4, 1), Card(F7, 2), Card(F6, 0)},
         {Card(F3, 0), Card(F4, 1), Card(F5, 0), Card(F6, 0), Card(F7, 2)}},
        {3, {Card(F9, 0)}, {Card(F9, 0)}},                         // a single stays
        {3, {Card(F9, 0), Card(FK, 1)}, {Card(F9, 0), Card(FK, 1)}}, // no play stays
        {0, {Card(F9, 0), Card(F9, 3)}, {Card(F9, 3), Card(F9, 0)}},
    };
    for (const Row& r : rows) {
        std::vector<int> list = List27(r.in);
        area.ArrangePlay(r.nSeat, list.data());
        EXPECT_EQ(List27(r.out), list) << "seat " << r.nSeat;
    }
}

TEST_F(CardAreaTest, CanPlaySelection)
{
    Deal(3, {Card(F9, 0), Card(F9, 1), Card(F3, 0), Card(FK, 2)});
    const int first = area.FirstCardIndex(3);
    EXPECT_FALSE(area.CanPlaySelection(3, TRUE)) << "nothing selected";
    area.SetSelected(3, first + 2, TRUE);
    area.SetSelected(3, first + 3, TRUE);
    EXPECT_FALSE(area.CanPlaySelection(3, TRUE)) << "3 and K are no play";
    area.SelectAll(3, FALSE);
    area.SetSelected(3, first, TRUE);
    area.SetSelected(3, first + 1, TRUE);
    EXPECT_TRUE(area.CanPlaySelection(3, TRUE));
    // The selection at seat 3 is valid at this moment, so the refusal comes from the seat alone.
    EXPECT_FALSE(area.CanPlaySelection(2, TRUE)) << "only the own seat";
    const std::vector<int> eights = {Card(F8, 0), Card(F8, 3)};
    area.SetPlayToBeat(1, PLAY_PAIR, eights.data(), 2);
    EXPECT_TRUE(area.CanPlaySelection(3, FALSE));
    const std::vector<int> tens = {Card(F10, 0), Card(F10, 3)};
    area.SetPlayToBeat(1, PLAY_PAIR, tens.data(), 2);
    EXPECT_FALSE(area.CanPlaySelection(3, FALSE));
    const std::vector<int> single = {Card(F5, 0)};
    area.SetPlayToBeat(1, PLAY_SINGLE, single.data(), 1);
    // The type is compared as well as the value: the pair of 9s is higher than the 5 but has the
    // wrong form.
    EXPECT_FALSE(area.CanPlaySelection(3, FALSE)) << "a pair does not beat a single";
    EXPECT_TRUE(area.IsPassAllowed(FALSE));
    EXPECT_FALSE(area.IsPassAllowed(TRUE));
}

TEST_F(CardAreaTest, DeckLayout)
{
    area.LayoutDeck();
    EXPECT_EQ(CRect(426, 249, 598, 412), area.GetDeckRect());
    for (int i = 0; i < 108; ++i) {
        const CardSlot& d = area.GetDeckSlot(i);
        EXPECT_EQ(i < 54 ? 0 : 90, d.x);
        // The deck is two stacks of 54 cards, 90 px apart, and three cards in a row share a height
        // before the next is 2 px lower. Card 107 is number 53 of its stack: 53 / 3 = 17, and 9 +
        // 34 = 43.
        EXPECT_EQ(9 + 2 * ((i % 54) / 3), d.y) << i;
        EXPECT_FALSE(d.bOccupied);
    }
    EXPECT_EQ(43, area.GetDeckSlot(107).y);
    area.ShowDeck();
    EXPECT_TRUE(area.GetDeckSlot(107).bOccupied);
    area.ClearDeck();
    EXPECT_FALSE(area.GetDeckSlot(0).bOccupied);
}

TEST_F(CardAreaTest, PlayStateAndSelectionHelpers)
{
    area.ResetPlayState();
    // Two states look alike here: a reset play state names seat 3 with type 0, while
    // ClearTablePlay(TRUE) leaves -1. ClearTablePlay(FALSE) keeps the seat to beat.
    EXPECT_EQ(3, area.GetPlayToBeatSeat());
    EXPECT_EQ(0u, area.GetPlayToBeatType());
    EXPECT_EQ(1, area.GetSeatTeam(0));
    area.SetSeatTeams();
    EXPECT_EQ((std::vector<int>{0, 1, 0, 1}),
              (std::vector<int>{area.GetSeatTeam(0), area.GetSeatTeam(1), area.GetSeatTeam(2),
                                area.GetSeatTeam(3)}));
    const std::vector<int> beat = {1, 2};
    area.SetPlayToBeat(0, PLAY_PAIR, beat.data(), 2);
    area.ClearTablePlay(FALSE);
    EXPECT_EQ(0, area.GetPlayToBeatSeat());
    area.ClearTablePlay(TRUE);
    EXPECT_EQ(-1, area.GetPlayToBeatSeat());
    EXPECT_EQ(-1, area.GetPlayToBeat()[0]);
    Deal(3, Ids(10, 4));
    area.SelectLastCard(3);
    EXPECT_EQ((std::vector<int>{13}), Selected());
    area.SelectAll(3, TRUE);
    EXPECT_EQ(4u, Selected().size()) << "only occupied places count";
    int rest[27];
    EXPECT_EQ(0, area.GetUnselectedCards(3, rest));
    area.SetSelected(1, 4, TRUE);
    EXPECT_EQ(26, area.GetHandSlot(1, 4).y) << "the top seat's card moves down";
    // Place 99 lies outside the 27 places. Nothing is checked after it, the call itself is what is
    // exercised.
    area.SetSelected(1, 99, TRUE);
}

// --- The new game, the deal's end and the table from the server's record ---

namespace {

// A table record as the server sends it, own chair 2 by default.
struct RecordFixture {
    TableInfoRecord r = {};
    RecordFixture()
    {
        // In the zeroed record 0 would be a real chair and a real card id, so the last play's
        // chair and the three card lists are set to -1 to mean none.
        r.nLastPlayChair = -1;
        ClearCardArray(r.nLastPlayCards, 27);
        ClearCardArray(r.nOwnCards, 27);
        ClearCardArray(r.nPartnerCards, 27);
    }
    // A failed ASSERT in this helper leaves the helper and not the calling test, so the test goes
    // on and its later checks fail as well.
    void Load(CTableState& state) { ASSERT_TRUE(state.LoadGameData(&r, sizeof r)); }
};

std::vector<int> SortedDesc(std::vector<int> ids)
{
    CCardArea::SortCardList(ids.data(), static_cast<int>(ids.size()));
    return ids;
}

} // namespace

// A game start of own chair 2: the deal starts at chair 1 (seat 2), the
// turn is chair 2's (seat 3), the marker card 77.
class DealTest : public CardAreaTest {
protected:
    DealTest()
    {
        ctx.app.Seat(2, false, 0);
        start.nTurnChair = 2;
        start.nDealStartChair = 1;
        start.nBankerChair = 1;
        start.nFirstThrowTime = 30;
        start.nMarkerCard = 77;
        ClearCardArray(start.nPartnerCards, 27);
        // Gives the 27 different ids 1, 5, 9 up to 26 x 4 + 1 = 105, so the own hand has no id
        // twice and includes a joker.
        for (int i = 0; i < 27; ++i)
            start.nOwnCards[i] = (i * 4 + 1) % 108;
    }
    void NewGame()
    {
        // The start record has to be in the state first, because ResetCardArea begins the deal
        // from what is stored there.
        ASSERT_TRUE(ctx.state.SetGameStart(start));
        area.ResetCardArea();
    }
    std::vector<int> Counts() const
    {
        std::vector<int> v;
        for (int s = 0; s < 4; ++s)
            v.push_back(area.CountHandCards(s));
        return v;
    }
    GameStartRecord start = {};
};

TEST_F(DealTest, FourCardsATickFromTheFirstDealtSeat)
{
    NewGame();
    ASSERT_TRUE(area.IsDealing());
    EXPECT_EQ((std::vector<std::string>{"timer 123 15", "game sound 2000 13"}), ctx.host.calls);
    EXPECT_EQ(108, [&] { int n = 0; for (int i = 0; i < 108; ++i) n += area.GetDeckSlot(i).bOccupied; return n; }());
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), Counts()) << "no place is occupied yet";
    EXPECT_EQ(2, area.GetDealSeat()) << "chair 1 sits at seat 2 of own chair 2";
    ctx.host.calls.clear();
    // One tick deals four cards, one to each seat, starting with the seat of the deal's start
    // chair. After n ticks each seat has n cards, and 27 ticks deal all 108.
    area.DealTick();
    EXPECT_EQ(4, area.GetDealtCount());
    EXPECT_EQ((std::vector<int>{1, 1, 1, 1}), Counts()) << "one each after four";
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(area.GetDeckSlot(i).bOccupied);
    EXPECT_TRUE(area.GetDeckSlot(4).bOccupied);
    EXPECT_EQ(2, area.GetDealSeat()) << "the first dealt seat is served again";
    area.DealTick();
    EXPECT_EQ((std::vector<int>{2, 2, 2, 2}), Counts());
    // Eleven more ticks after the two above make 13, or 52 cards, which is the last stop before
    // the marker. The next tick goes from 52 to 56 and passes the 54th card in the middle.
    for (int t = 2; t < 13; ++t)
        area.DealTick();
    EXPECT_EQ(52, area.GetDealtCount());
    EXPECT_EQ(0, area.CountPlayedCards(3)) << "no marker before the 54th card";
    EXPECT_TRUE(area.GetDeckSlot(54).bFaceUp);
    EXPECT_EQ(77, area.GetDeckSlot(54).nCard);
    area.DealTick();
    EXPECT_EQ(56, area.GetDealtCount());
    ASSERT_EQ(1, area.CountPlayedCards(3)) << "the marker at the turn chair's seat";
    EXPECT_EQ(77, area.GetPlayedSlot(3, 13).nCard);
    EXPECT_EQ((std::vector<int>{14, 14, 14, 14}), Counts());
    // The own hand grows in order.
    int hand[27];
    const int n = area.GetHandCards(3, hand);
    EXPECT_TRUE(std::is_sorted(hand, hand + n, [](int a, int b) { return CCardArea::CompareSortKeys(&a, &b) < 0; }));
    ctx.host.calls.clear();
    for (int t = 14; t < 26; ++t)
        area.DealTick();
    EXPECT_TRUE(area.IsDealing());
    EXPECT_TRUE(ctx.host.calls.empty());
    area.DealTick();
    EXPECT_FALSE(area.IsDealing()) << "the 108th card ends the deal";
    EXPECT_EQ((std::vector<int>{27, 27, 27, 27}), Counts());
    EXPECT_EQ(0, area.CountPlayedCards(3)) << "the marker goes with the deck";
    EXPECT_FALSE(area.GetDeckSlot(107).bOccupied);
    // The order is part of the check: the timer stops before the sounds and buttons follow, and
    // the replay comes last, when the table is complete and can take the plays held back during
    // the deal.
    EXPECT_EQ((std::vector<std::string>{"stop timer 123", "sounds stopped", "sound open.mp3", "hand buttons",
                                        "trusteeship button", "play buttons", "repaint", "replay"}),
              ctx.host.calls)
        << "the deal's sound stops, and the held-back plays come last";
    area.DealTick();
    EXPECT_EQ(0, area.GetDealtCount()) << "a tick after the end does nothing";
}

TEST_F(DealTest, TheDealsEndSortsAndStartsTheFirstTurn)
{
    ctx.host.nSortMode = 1; // right sort: lowest first
    NewGame();
    while (area.IsDealing())
        area.DealTick();
    // The expected hand is sorted high to low and then reversed, to match sort mode 1.
    std::vector<int> own = SortedDesc(std::vector<int>(start.nOwnCards, start.nOwnCards + 27));
    std::reverse(own.begin(), own.end());
    EXPECT_EQ(own, Hand(3));
    EXPECT_TRUE(ctx.state.IsPlaying());
    EXPECT_EQ(0x101, ctx.state.GetWord(4));
    EXPECT_EQ(3, ctx.host.painter.GetTurnSeat());
    EXPECT_TRUE(ctx.host.painter.IsFreeLead());
    EXPECT_EQ(30, ctx.host.painter.GetCountdown());
    // A watcher of an anonymous room asks for the watched hand after 100 ms.
    ctx.app.Seat(2, true, 0, 8);
    ctx.host.calls.clear();
    NewGame();
    while (area.IsDealing())
        area.DealTick();
    // For this watcher the three button calls are gone and timer 10 stands in their place. The
    // list starts with the deal's own timer because the calls were cleared before NewGame.
    EXPECT_EQ((std::vector<std::string>{"timer 123 15", "game sound 2000 13", "stop timer 123", "sounds stopped",
                                        "sound open.mp3", "timer 10 100", "repaint", "replay"}),
              ctx.host.calls);
    EXPECT_FALSE(area.IsHandFaceUp(3));
}

TEST_F(DealTest, AShortOwnHandKeepsOnlyItsCards)
{
    ClearCardArray(start.nOwnCards, 27);
    start.nOwnCards[0] = Card(F9, 0);
    start.nOwnCards[5] = Card(F3, 1);
    NewGame();
    while (area.IsDealing())
        area.DealTick();
    EXPECT_EQ((std::vector<int>{27, 27, 27, 2}), Counts());
    // The two ids lay at entries 0 and 5 with -1 between them. The gaps are closed and the hand is
    // centred for two cards, while the other seats still count 27.
    EXPECT_EQ((std::vector<int>{Card(F9, 0), Card(F3, 1)}), Hand(3));
    EXPECT_EQ(12, area.FirstCardIndex(3)) << "centred from (27 - 2) / 2";
}

TEST_F(DealTest, ServerChairsOutsideTheTable)
{
    // A first dealt chair outside 0..3 ends the deal at once.
    for (int nChair : {-1, 4, 1000}) {
        start.nDealStartChair = nChair;
        ctx.host.calls.clear();
        NewGame();
        EXPECT_FALSE(area.IsDealing()) << nChair;
        EXPECT_EQ((std::vector<int>{27, 27, 27, 27}), Counts());
        // The opening sound is the first call, so the deal's timer was never started for these
        // chairs.
        EXPECT_EQ("sound open.mp3", ctx.host.calls.front());
    }
    // A current chair outside 0..3 shows no turned-up card and starts no turn.
    start.nDealStartChair = 0;
    start.nTurnChair = -1;
    ctx.host.calls.clear();
    NewGame();
    // Fourteen ticks deal 56 cards, past the 54th, where the marker would have appeared at the
    // turn chair's seat.
    for (int t = 0; t < 14; ++t)
        area.DealTick();
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(0, area.CountPlayedCards(s));
    while (area.IsDealing())
        area.DealTick();
    EXPECT_EQ(-1, ctx.host.painter.GetTurnSeat());
    EXPECT_EQ(std::count(ctx.host.calls.begin(), ctx.host.calls.end(), "play buttons"), 0);
}

TEST_F(CardAreaTest, LoadsARunningGameFromTheRecord)
{
    ctx.app.Seat(2, false, 0);
    RecordFixture f;
    f.r.dwStatus = 0x301;
    f.r.nTurnChair = 3;   // seat 0
    f.r.nOwnerValue = 17; // seconds left
    f.r.nPlayCount = 5;
    f.r.nLastPlayChair = 1; // seat 2
    f.r.nLastPlayType = PLAY_PAIR;
    f.r.nLastPlayCards[0] = Card(F9, 0);
    f.r.nLastPlayCards[1] = Card(F9, 2);
    const int left[4] = {20, 8, 12, 1000}; // a hostile count for chair 3
    // With own chair 2, chair 3 sits at seat 0, chair 0 at seat 1 and chair 1 at seat 2. The
    // checks below therefore expect 27, limited from 1000, at seat 0, 20 at seat 1 and 8 at seat
    // 2.
    for (int c = 0; c < 4; ++c)
        f.r.nCardsLeft[c] = left[c];
    for (int i = 0; i < 12; ++i)
        f.r.nOwnCards[i] = i * 3;
    f.Load(ctx.state);
    area.LoadFromGameData();
    EXPECT_EQ(2, area.CountPlayedCards(2));
    EXPECT_EQ(2, area.GetPlayToBeatSeat());
    EXPECT_EQ(static_cast<DWORD>(PLAY_PAIR), area.GetPlayToBeatType());
    EXPECT_EQ(27, area.CountHandCards(0)) << "1000 cards left are 27";
    EXPECT_EQ(8, area.CountHandCards(2));
    EXPECT_EQ(20, area.CountHandCards(1));
    EXPECT_EQ(std::vector<int>(8, 0), Hand(2)) << "placeholders";
    EXPECT_EQ(SortedDesc(Ids(0, 12)).size(), Hand(3).size());
    std::vector<int> own;
    for (int i = 0; i < 12; ++i)
        own.push_back(i * 3);
    EXPECT_EQ(SortedDesc(own), Hand(3));
    EXPECT_EQ(0, ctx.host.painter.GetTurnSeat());
    EXPECT_EQ(17, ctx.host.painter.GetCountdown());
    EXPECT_FALSE(ctx.host.painter.IsFreeLead());
    EXPECT_TRUE(ctx.host.painter.IsCountdownRunning());
    EXPECT_FALSE(area.IsSeatTight(2)) << "10 cards or fewer lie open";
    EXPECT_TRUE(area.IsSeatTight(1));
    // The turn is seat 0's, so no play buttons are shown. In the second load the turn chair is the
    // own chair and they appear between the clock and the hand buttons.
    EXPECT_EQ((std::vector<std::string>{"clock", "hand buttons"}), ctx.host.calls);
    // The own turn brings the play buttons; no plays yet is a free lead.
    f.r.nTurnChair = 2;
    f.r.nPlayCount = 0;
    f.Load(ctx.state);
    ctx.host.calls.clear();
    area.LoadFromGameData();
    EXPECT_TRUE(ctx.host.painter.IsFreeLead());
    EXPECT_EQ((std::vector<std::string>{"clock", "play buttons", "hand buttons"}), ctx.host.calls);
}

TEST_F(CardAreaTest, TheLastPlayNeedsATableChair)
{
    // A player who is not seated: chair -1 would map to the own seat.
    ctx.app.Seat(-1, false, 0);
    for (int nChair : {-1, 4, 1000}) {
        RecordFixture f;
        f.r.dwStatus = 0x301;
        f.r.nLastPlayChair = nChair;
        f.r.nLastPlayType = PLAY_SINGLE;
        f.r.nLastPlayCards[0] = 5;
        f.Load(ctx.state);
        // Clears the table in each round, so that cards found afterwards can only come from this
        // load.
        area.ResetPlayedLayout();
        area.LoadFromGameData();
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(0, area.CountPlayedCards(s)) << "chair " << nChair << " seat " << s;
        EXPECT_EQ(-1, area.GetPlayToBeatSeat());
    }
}

TEST_F(CardAreaTest, LoadsIdleDealtAndShownPartnerTables)
{
    ctx.app.Seat(0, false, 0);
    RecordFixture f;
    // The record's status is 0 here, which is the idle table: the deck lies there and the host is
    // not called at all.
    f.Load(ctx.state);
    area.LoadFromGameData();
    EXPECT_TRUE(area.GetDeckSlot(0).bOccupied) << "an idle table shows the deck";
    EXPECT_TRUE(ctx.host.calls.empty());
    // Dealt and waiting: the deal ends at once.
    f.r.dwStatus = 0x5;
    f.r.nTurnChair = 0;
    for (int c = 0; c < 4; ++c)
        f.r.nCardsLeft[c] = 27;
    for (int i = 0; i < 27; ++i)
        f.r.nOwnCards[i] = 80 - i;
    f.Load(ctx.state);
    area.LoadFromGameData();
    // Loading a dealt table moves the stored status from 0x5 on to 0x101, the same value that a
    // deal run by ticks ends with.
    EXPECT_EQ(0x101, ctx.state.GetWord(4));
    EXPECT_FALSE(area.GetDeckSlot(0).bOccupied);
    EXPECT_EQ(27, area.CountHandCards(3));
    ASSERT_FALSE(ctx.host.calls.empty());
    EXPECT_EQ("sound open.mp3", ctx.host.calls[0]);
    // The own hand played out: the partner's hand lies open on the table.
    RecordFixture g;
    g.r.dwStatus = 0x101;
    // The own chair 0 has no cards left and its partner, chair 2 at seat 1, has three. That brings
    // the record's partner cards onto the table, sorted and open, instead of placeholders.
    g.r.nCardsLeft[0] = 0;
    g.r.nCardsLeft[2] = 3;
    g.r.nCardsLeft[1] = 5;
    g.r.nPartnerCards[0] = Card(F3, 0);
    g.r.nPartnerCards[1] = BIG_JOKER;
    g.r.nPartnerCards[2] = Card(FK, 1);
    g.Load(ctx.state);
    area.ResetHands();
    area.LoadFromGameData();
    EXPECT_TRUE(area.IsPartnerShown());
    EXPECT_TRUE(area.IsHandFaceUp(1));
    EXPECT_EQ((std::vector<int>{BIG_JOKER, Card(FK, 1), Card(F3, 0)}), Hand(1));
    EXPECT_FALSE(area.IsSeatTight(1));
    EXPECT_EQ(0, area.CountHandCards(3));
    // A watcher sees placeholders everywhere.
    ctx.app.Seat(0, true, 0);
    // Cleared by hand so that the check below shows the load did not set it again for a watcher.
    // The partner's three cards then come back as three ids of 0.
    area.SetPartnerShown(FALSE);
    area.LoadFromGameData();
    EXPECT_FALSE(area.IsPartnerShown());
    EXPECT_EQ(std::vector<int>(3, 0), Hand(1));
}
