// Ids that the safe-box dialogs (170 to 175) share.
#pragma once

#define IDC_SAFEBOX_TEXT 182
#define IDC_SAFEBOX_HINT 183
// The separator: a line along its top in the skin's colour 2.
#define IDC_SAFEBOX_SEPARATOR 204
// The game's name, the source of a deposit or the target of a withdrawal.
#define IDC_SAFEBOX_NAME 208
