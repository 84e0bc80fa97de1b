// Dialog 145: the player's game settings.
#pragma once

#define IDD_SETTING 145
#define IDC_SETTING_SILENCE 1032
#define IDC_SETTING_FORBID_CHAT 1033
#define IDC_SETTING_REJECT_SEE_CARDS 1067
#define IDC_SETTING_SILENCE_CARDS 1069
