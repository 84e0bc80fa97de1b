// Dialog 172: silver from the safe box into the game.
#pragma once

#include "dialogs/SafeBoxCommon_rc.h"

#define IDD_WITHDRAW 172
#define IDC_WITHDRAW_AMOUNT 210
