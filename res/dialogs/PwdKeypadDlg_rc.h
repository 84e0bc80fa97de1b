// Dialog 347: the purchase's keypad for the protection password.
#pragma once

#define IDD_PWD_KEYPAD 347
// The ten digit buttons, 348 to 357, then delete and OK.
#define IDC_PWD_KEYPAD_DIGIT0 348
#define IDC_PWD_KEYPAD_DELETE 358
#define IDC_PWD_KEYPAD_OK 359
#define IDC_PWD_KEYPAD_DISPLAY 360
