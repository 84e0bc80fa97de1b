// Dialog 146: the details card of one player (modeless, white; the
// portrait is painted at (10, 4), 32 x 32 pixels).
#pragma once

#define IDD_PLAYER_INFO 146
#define IDC_INFO_CLOSE 1034
#define IDC_INFO_REFRESH 1035
#define IDC_INFO_NAME 1040
#define IDC_INFO_NICKNAME 1042
#define IDC_INFO_WEALTH 1043
#define IDC_INFO_SILVER 1044
#define IDC_INFO_EXPERIENCE 1045
#define IDC_INFO_SPEED 1046
#define IDC_INFO_LEVEL 1047
#define IDC_INFO_DISCONNECTS 1048
#define IDC_INFO_SCORE 1049
#define IDC_INFO_WINS 1050
#define IDC_INFO_LOSSES 1051
#define IDC_INFO_DRAWS 1052
#define IDC_INFO_WIN_RATE 1053
#define IDC_INFO_FRIEND 1054
#define IDC_INFO_UNWELCOME 1055
#define IDC_INFO_WATCHED 1056
