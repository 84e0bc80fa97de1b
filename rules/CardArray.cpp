/*
 * Plain loops over caller-owned int arrays of card ids or tallies, with no state and no
 * allocation. The helpers differ in what they take for an empty slot: some skip every negative
 * number, others only INVALID_OBJECT_ID. Where a count is passed, zero touches no entry.
 */
#include "CardArray.h"
#include "RulesTypes.h"

const int32_t MIN_RUN_LENGTHS[16] = {0, 5, 3, 2, 3, 3, 3, 3, 3, 3, 3, 0, 0, 0, 0, 0};

int ClearCardArray(int* pCards, int n)
{
    for (int i = 0; i < n; ++i)
        pCards[i] = INVALID_OBJECT_ID;
    return INVALID_OBJECT_ID;
}

int CountValidCards(const int* pCards, int n)
{
    int count = 0;
    for (int i = 0; i < n; ++i)
        if (pCards[i] >= 0)
            ++count;
    return count;
}

int FirstValidCard(const int* pCards, int n)
{
    for (int i = 0; i < n; ++i)
        if (pCards[i] != INVALID_OBJECT_ID)
            return pCards[i];
    return INVALID_OBJECT_ID;
}

int SumValues(const int* pValues, int n)
{
    int sum = 0;
    for (int i = 0; i < n; ++i)
        sum += pValues[i];
    return sum;
}

int CountNonZero(const int* pValues, int n)
{
    int filled = 0;
    for (int i = 0; i < n; ++i)
        if (pValues[i] != 0)
            ++filled;
    return filled;
}

int FirstNonZero(const int* pValues, int n)
{
    for (int i = 0; i < n; ++i)
        if (pValues[i] != 0)
            return i;
    return INVALID_OBJECT_ID;
}

// Works in place: out never overtakes i, so no unread id is overwritten. A hand starting 5, -1, 9
// becomes 5, 9 and the rest is padded.
void CompactCards(int* pHand)
{
    int out = 0;
    for (int i = 0; i < HAND_SIZE; ++i)
        if (pHand[i] != INVALID_OBJECT_ID)
            pHand[out++] = pHand[i];
    while (out < HAND_SIZE)
        pHand[out++] = INVALID_OBJECT_ID;
}

// Empty slots may repeat: 3, -1, -1 gives TRUE here but FALSE in AllEntriesDistinct, which
// compares them too.
BOOL HasNoDuplicateIds(const int* pCards, int n)
{
    for (int i = 0; i < n; ++i) {
        if (pCards[i] < 0)
            continue;
        for (int j = 0; j < i; ++j)
            if (pCards[j] == pCards[i])
                return FALSE;
    }
    return TRUE;
}

BOOL AllEntriesDistinct(const int* pCards, int n)
{
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < i; ++j)
            if (pCards[j] == pCards[i])
                return FALSE;
    return TRUE;
}
