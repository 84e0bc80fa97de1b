// The control ids of a dialog template (DLGTEMPLATE or DLGTEMPLATEEX) read
// from its bytes, every field within the given length. Both builds.
#pragma once

#include "AfxTypes.h"

#include <cstddef>
#include <vector>

// FALSE when the bytes end before the template does; ids gets the items'
// ids in template order.
BOOL ReadDialogTemplateIds(const BYTE* pData, size_t nLength, std::vector<int>& ids);
