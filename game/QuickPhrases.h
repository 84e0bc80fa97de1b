// The quick-chat phrases: 32 texts in two pages of 16, sent by the quick
// chat dialog and recognised in incoming chat to play their voices. A
// player's sex picks the page: 0 the first, any other value the second,
// for the dialog and for matching alike.
#pragma once

#include "AfxTypes.h"

#include <vector>

enum : int {
    QUICK_PHRASE_COUNT = 32,
    QUICK_PHRASE_PAGE = 16,
    QUICK_PHRASE_SIZE = 260, // each entry's field, terminator included
};

// Phrase i (GBK); null outside 0..31.
LPCTSTR GetQuickPhrase(int nIndex);
// The first index of the page a sex selects.
int QuickPhrasePageStart(int nSex);
// The phrases of the sender's page that agree with the text over the
// shorter of the two lengths, in index order; none for an empty text.
std::vector<int> MatchQuickPhrases(LPCTSTR pszText, int nSex);
