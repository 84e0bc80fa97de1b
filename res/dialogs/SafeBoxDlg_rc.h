// Dialog 170: the safe box, which opens the deposit and withdraw dialogs.
#pragma once

#include "dialogs/SafeBoxCommon_rc.h"

#define IDD_SAFEBOX 170
#define IDC_SAFEBOX_SILVER 203
#define IDC_SAFEBOX_WITHDRAW 220
#define IDC_SAFEBOX_DEPOSIT 221
