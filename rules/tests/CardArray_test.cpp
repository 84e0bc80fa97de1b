// Card model: ids, suits, faces, values, tallies and the array helpers.
#include "CardArray.h"
#include "TableRules.h"

#include <gtest/gtest.h>

// Pins the numbering that the rules build on: a plain id gives suit id / 26 and face id % 13 + 1,
// and ids 104 to 107 are jokers of values 15 and 16. The tests then follow cards into the
// suit-face tally, from there into the value tally, and check the helpers for arrays in which -1
// marks a free entry. In the id table the tally index is suit * 14 + face, so id 51 gives 14 + 13
// = 27.
TEST(CardModel, IdTable)
{
    struct Case {
        int id, suit, face, value, index;
    } cases[] = {
        {0, 0, 1, 1, 1},      {12, 0, 13, 13, 13},   {13, 0, 1, 1, 1},     {25, 0, 13, 13, 13},
        {26, 1, 1, 1, 15},    {51, 1, 13, 13, 27},   {78, 3, 1, 1, 43},    {103, 3, 13, 13, 55},
        {104, 4, 1, 15, 57},  {105, 4, 2, 16, 58},   {106, 4, 1, 15, 57},  {107, 4, 2, 16, 58},
        {-1, -1, 0, 0, -1},   {108, -1, 0, 0, -1},   {-200, -1, 0, 0, -1},
    };
    CTableRules rules;
    for (const auto& c : cases) {
        EXPECT_EQ(rules.GetCardSuit(c.id), c.suit) << c.id;
        EXPECT_EQ(rules.GetCardFace(c.id), c.face) << c.id;
        EXPECT_EQ(rules.GetCardValueIndex(c.id), c.value) << c.id;
        EXPECT_EQ(rules.SuitFaceIndex(c.id), c.index) << c.id;
    }
    EXPECT_EQ(rules.GetCardPoints(3), 5);
    EXPECT_EQ(rules.GetCardPoints(7), 0);
    EXPECT_EQ(rules.GetCardPoints(8), 10);
    EXPECT_EQ(rules.GetCardPoints(11), 10);
    int list[CARD_LIST_SIZE];
    ClearCardArray(list, CARD_LIST_SIZE);
    list[3] = 3;
    list[9] = 8;
    list[10] = 108;
    // Entries 3 and 8 bring 5 and 10 points, which already make 15, so neither the filler nor 108,
    // one past the last id, may add to the sum.
    EXPECT_EQ(rules.SumCardPoints(list), 15);
}

TEST(CardModel, TalliesSkipFillerAndFoldJokers)
{
    CTableRules rules;
    int sft[TALLY_BUFFER_SIZE] = {};
    const int cards[] = {-1, 5, -1, 7, 104, 107, 18, -1};
    EXPECT_EQ(rules.CountCardsBySuitFace(cards, 8, sft), 5);
    EXPECT_EQ(rules.SumSuitFaceTally(sft), 5);
    // Ids 5 and 18 are two copies of one card and share index 6, so five cards fill only four
    // entries.
    EXPECT_EQ(rules.CountFilledSuitFaces(sft), 4);
    EXPECT_EQ(rules.FirstSuitFaceEntry(sft), 6);
    int vt[TALLY_BUFFER_SIZE] = {};
    EXPECT_EQ(rules.FoldFaceCounts(sft, vt), 5);
    EXPECT_EQ(vt[6], 2);
    EXPECT_EQ(vt[8], 1);
    EXPECT_EQ(vt[15], 1);
    EXPECT_EQ(vt[16], 1);
    EXPECT_EQ(vt[0], 0);
    EXPECT_EQ(vt[14], 0);
    EXPECT_EQ(rules.SumValueTally(vt), 5);
    EXPECT_EQ(rules.CountFilledValues(vt), 4);
    EXPECT_EQ(rules.FirstValueEntry(vt), 6);
    EXPECT_EQ(rules.LowestValue(vt), 6);
    EXPECT_EQ(rules.HighestValue(vt), 16);
    // Holding means exactly that many cards: value 6 is lower but holds two, so the answer for one
    // is 8.
    EXPECT_EQ(rules.LowestValueHolding(vt, 1), 8);
    EXPECT_EQ(rules.HighestValueHolding(vt, 1), 16);
    EXPECT_EQ(rules.LowestValueHolding(vt, 3), 0);

    int empty[HAND_SIZE];
    ClearCardArray(empty, HAND_SIZE);
    int sft2[TALLY_BUFFER_SIZE] = {}, vt2[TALLY_BUFFER_SIZE] = {};
    EXPECT_EQ(rules.CountCardsBySuitFace(empty, HAND_SIZE, sft2), 0);
    EXPECT_EQ(rules.FoldFaceCounts(sft2, vt2), 0);
    // On an empty tally the entry searches give -1, but the value searches give 0, which is no
    // card's value.
    EXPECT_EQ(rules.FirstSuitFaceEntry(sft2), -1);
    EXPECT_EQ(rules.FirstValueEntry(vt2), -1);
    EXPECT_EQ(rules.LowestValue(vt2), 0);
    EXPECT_EQ(rules.HighestValue(vt2), 0);
    EXPECT_EQ(CountValidCards(empty, HAND_SIZE), 0);
    EXPECT_EQ(rules.GetHighestCard(empty, HAND_SIZE), -1);
}

TEST(CardModel, ArrayHelpers)
{
    int a[6] = {7, 7, 7, 7, 7, 7};
    EXPECT_EQ(ClearCardArray(a, 0), -1);
    EXPECT_EQ(a[0], 7);
    EXPECT_EQ(ClearCardArray(a, 4), -1);
    EXPECT_EQ(a[3], -1);
    EXPECT_EQ(a[4], 7);
    const int b[] = {-1, -1, 9, 3, -1};
    EXPECT_EQ(CountValidCards(b, 5), 2);
    EXPECT_EQ(FirstValidCard(b, 5), 9);
    EXPECT_EQ(FirstValidCard(b, 2), -1);
    // The filler is summed like any other entry: 9 + 3 - 3 = 9.
    EXPECT_EQ(SumValues(b, 5), 9);
    EXPECT_TRUE(HasNoDuplicateIds(b, 5));
    // Unlike the id check, this one counts repeated fillers as equal entries.
    EXPECT_FALSE(AllEntriesDistinct(b, 5));
    const int c[] = {4, -1, 4};
    EXPECT_FALSE(HasNoDuplicateIds(c, 3));
    const int d[] = {4, -1, 5};
    EXPECT_TRUE(AllEntriesDistinct(d, 3));

    int hand[HAND_SIZE];
    ClearCardArray(hand, HAND_SIZE);
    hand[3] = 30;
    hand[10] = 2;
    hand[26] = 107;
    // Cards move to the front in their old order, unsorted, and the rest becomes filler.
    CompactCards(hand);
    EXPECT_EQ(hand[0], 30);
    EXPECT_EQ(hand[1], 2);
    EXPECT_EQ(hand[2], 107);
    for (int i = 3; i < HAND_SIZE; ++i)
        EXPECT_EQ(hand[i], -1);
}
