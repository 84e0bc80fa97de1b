// Dialog 163: a props offer after a poor game.
#pragma once

#define IDD_PROP_OFFER 163
#define IDC_PROP_OFFER_CLOSE 164
#define IDC_PROP_OFFER_BUY 165
