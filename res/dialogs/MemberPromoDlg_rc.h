// Dialog 177: the membership pop-up, a layered speech bubble (placed and
// sized by its opener).
#pragma once

#define IDD_MEMBER_PROMO 177
#define IDC_PROMO_CLOSE 1096
#define IDC_PROMO_BUY 1122
