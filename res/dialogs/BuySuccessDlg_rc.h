// Dialog 166: the toast of a purchase made from an offer.
#pragma once

#define IDD_BUY_SUCCESS 166
#define IDC_BUY_SUCCESS_CLOSE 167
#define IDC_BUY_SUCCESS_OK 168
