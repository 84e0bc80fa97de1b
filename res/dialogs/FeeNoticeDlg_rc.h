// Dialog 273: the service-fee notice before a start.
#pragma once

#define IDD_FEE_NOTICE 273
#define IDC_FEE_NOTICE_TEXT 1094
