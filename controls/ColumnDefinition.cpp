/*
 * Reads a column definition as groups of three tokens, a caption and two numbers, and finds a
 * caption's position among those groups.
 */
#include "ColumnDefinition.h"

#include "Util.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {
// atoi's reading, kept within int.
int LeadingNumber(const char* psz)
{
    // Reads leading digits only: "80x" gives 80, and text without a number gives 0.
    const long v = std::strtol(psz, nullptr, 10);
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}
} // namespace

std::vector<ColumnDefinitionItem> ParseColumnDefinition(LPCTSTR pszDefinition)
{
    std::vector<ColumnDefinitionItem> items;
    if (pszDefinition == nullptr)
        return items;
    // The splitter takes writable text, so it gets a copy, terminator included.
    std::vector<char> copy(pszDefinition, pszDefinition + std::strlen(pszDefinition) + 1);
    std::vector<char*> tokens(COLUMN_DEFINITION_MAX_TOKENS);
    const int n = SplitTokens(copy.data(), tokens.data(), COLUMN_DEFINITION_MAX_TOKENS, nullptr);
    // An incomplete last group is dropped: seven tokens give two items.
    for (int i = 0; i + 2 < n; i += 3)
        items.push_back({CString(tokens[i]), LeadingNumber(tokens[i + 1]), LeadingNumber(tokens[i + 2])});
    return items;
}

// The index counts groups, not tokens. Case is ignored, the first of equal captions wins, and a
// null definition gives -1.
int FindColumnInDefinition(LPCTSTR pszDefinition, LPCTSTR pszCaption)
{
    if (pszCaption == nullptr)
        return -1;
    const std::vector<ColumnDefinitionItem> items = ParseColumnDefinition(pszDefinition);
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].strText.CompareNoCase(pszCaption) == 0)
            return static_cast<int>(i);
    }
    return -1;
}
