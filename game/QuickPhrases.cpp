/*
 * Looks quick-chat phrases up in one fixed table, by index for display and by leading bytes for
 * incoming text, with one sex-to-page rule behind the search.
 */
#include "QuickPhrases.h"

#include <algorithm>
#include <cstring>

namespace {

const char kPhrases[QUICK_PHRASE_COUNT][QUICK_PHRASE_SIZE] = {
#include "QuickPhrases.inc"
};

} // namespace

LPCTSTR GetQuickPhrase(int nIndex)
{
    return nIndex >= 0 && nIndex < QUICK_PHRASE_COUNT ? kPhrases[nIndex] : nullptr;
}

int QuickPhrasePageStart(int nSex)
{
    return nSex == 0 ? 0 : QUICK_PHRASE_PAGE;
}

std::vector<int> MatchQuickPhrases(LPCTSTR pszText, int nSex)
{
    std::vector<int> matches;
    const size_t nText = pszText ? std::strlen(pszText) : 0;
    if (nText == 0)
        return matches;
    const int nFirst = QuickPhrasePageStart(nSex);
    for (int i = nFirst; i < nFirst + QUICK_PHRASE_PAGE; ++i) {
        // Whichever ends first sets the length: a 3-byte text matches each phrase of the page that
        // starts with those bytes.
        const size_t n = std::min(nText, std::strlen(kPhrases[i]));
        if (std::memcmp(pszText, kPhrases[i], n) == 0)
            matches.push_back(i);
    }
    return matches;
}
