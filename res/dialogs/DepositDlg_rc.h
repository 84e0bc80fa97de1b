// Dialog 171: silver from the game into the safe box.
#pragma once

#include "dialogs/SafeBoxCommon_rc.h"

#define IDD_DEPOSIT 171
#define IDC_DEPOSIT_AMOUNT 209
