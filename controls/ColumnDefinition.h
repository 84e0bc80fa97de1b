// Column definitions of CColumnListCtrl, free of windows: a run of
// "caption|width|format|" triples (format an LVCFMT value: 0 left, 1 right,
// 2 centred), as the player lists and the record board write them.
#pragma once

#include "AfxString.h"

#include <vector>

struct ColumnDefinitionItem {
    CString strText;
    int nWidth;
    int nFormat;
};

enum { COLUMN_DEFINITION_MAX_TOKENS = 1024 };

// The complete triples of the definition, in order; at most 1024 tokens are
// read, an incomplete last triple is dropped, a width or format that is no
// number reads as its leading digits (0 without any).
std::vector<ColumnDefinitionItem> ParseColumnDefinition(LPCTSTR pszDefinition);

// The number of the first column whose caption equals the text, ignoring
// case; -1 when none does.
int FindColumnInDefinition(LPCTSTR pszDefinition, LPCTSTR pszCaption);
