// Dialog 174: the protection password's calculation result for a challenge.
#pragma once

#include "dialogs/SafeBoxCommon_rc.h"

#define IDD_PROTECT_PWD 174
#define IDC_PROTECT_RESULT_LABEL 184
// The link to the page that tells how the result is calculated.
#define IDC_PROTECT_LINK 205
#define IDC_PROTECT_PICTURE 206
#define IDC_PROTECT_RESULT 207
// Where the challenge's digits are drawn.
#define IDC_PROTECT_CHALLENGE 211
// The picture of 206; the program has none, so 206 stays empty.
#define IDB_PROTECT_PICTURE 229
