// Free helpers over card arrays (ids filled up with -1).
#pragma once

#include "AfxTypes.h"

int ClearCardArray(int* pCards, int n);
int CountValidCards(const int* pCards, int n);
int FirstValidCard(const int* pCards, int n);
int SumValues(const int* pValues, int n);
// Tallies: how many entries are not 0, and the index of the first (-1 for none).
int CountNonZero(const int* pValues, int n);
int FirstNonZero(const int* pValues, int n);
// Moves the ids that are not -1 to the front in their order (27 entries).
void CompactCards(int* pHand);
BOOL HasNoDuplicateIds(const int* pCards, int n);
BOOL AllEntriesDistinct(const int* pCards, int n);
